#pragma once

#include "cItemDBBase.h"

#include <QList>
#include <QString>
#include <memory>

// One parameter of the live production view: which weighing attribute
// carries the operator, the product, the counts and the averages. Stored as
// one CONFIGURATION row under Key: the value text in VALUE_STR, the active
// flag in VALUE_INT. Id is the parameter number, Name its display name.
class TLiveViewParam : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(QString Value READ Value WRITE SetValue)
    Q_PROPERTY(QString Key READ Key WRITE SetKey)
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)

public:
    explicit TLiveViewParam(QObject* parent = nullptr) : TItemDBBase(parent) {}

    // Every field, the base fields included.
    void Assign(const TLiveViewParam& source);

    QString Value() const { return m_value; }
    QString Key() const { return m_key; }
    bool IsActive() const { return m_isActive; }

    // A different value marks the parameter modified.
    void SetValue(const QString& value);
    void SetKey(const QString& value);
    void SetIsActive(bool value);

private:
    QString m_value;
    QString m_key;
    bool m_isActive = false;
};

using TLiveViewParamPtr = std::shared_ptr<TLiveViewParam>;
using TLiveViewParamList = QList<TLiveViewParamPtr>;

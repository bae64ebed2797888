#pragma once

#include "cItemDBBase.h"

#include <QList>
#include <memory>

// A note kept for a scale (the scale window's notepad), with the computer
// that saved it last.
class TItemNotepad : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(QString ValueStr READ ValueStr WRITE SetValueStr)
    Q_PROPERTY(QString CompName READ CompName WRITE SetCompName)
    Q_PROPERTY(qint32 IdScale READ IdScale WRITE SetIdScale)
public:
    explicit TItemNotepad(QObject* parent = nullptr) : TItemDBBase(parent) {}

    QString ValueStr() const { return m_valueStr; }
    QString CompName() const { return m_compName; }
    qint32 IdScale() const { return m_idScale; }

    // Each marks the note modified only on a real change.
    void SetValueStr(const QString& value);
    void SetCompName(const QString& value);
    void SetIdScale(qint32 value);

private:
    QString m_valueStr;
    QString m_compName;
    qint32 m_idScale = 0;
};

using TItemNotepadPtr = std::shared_ptr<TItemNotepad>;
using TItemNotepadList = QList<TItemNotepadPtr>;

#pragma once

#include "cItemDBBase.h"

#include <QList>
#include <memory>

// One entry of a dictionary. Item IDs are one numbering across all
// dictionaries, so the program uses them as codes (units, rights, data types).
class TDictionaryItem : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(qint32 IdDictionary READ IdDictionary WRITE SetIdDictionary)

public:
    TDictionaryItem();

    void CopyFrom(const TDictionaryItem& source);

    // An inactive item stays in its dictionary but is not offered for new values.
    bool IsActive() const { return isActive_; }
    qint32 IdDictionary() const { return idDictionary_; }
    void SetIsActive(bool value);
    void SetIdDictionary(qint32 value);

private:
    bool isActive_ = true;
    qint32 idDictionary_ = 0;
};

using TDictionaryItemPtr = std::shared_ptr<TDictionaryItem>;
using TDictionaryItemList = QList<TDictionaryItemPtr>;

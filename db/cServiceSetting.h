#pragma once

#include "cItemConfigDb.h"
#include "uResultRec.h"

class TConnectionFb;

// Reads and writes CONFIGURATION rows and the weighing-number counter through
// their stored procedures on the shared connection. Every operation first
// clears the result; without an open connection it does nothing and leaves
// IsOk false with an empty Info.
class TServiceSetting {
public:
    // The shared connection unless another is given (tests, tools).
    explicit TServiceSetting(TConnectionFb* connection = nullptr);

    // CONFIGURATION_SELECT: copies the row of item.KeyField into item. A key
    // without a row gives empty texts and zeros; the key itself is kept so
    // that a later save of the item writes under the same key.
    void SelectConfig(TItemConfigDb& item, TResultRec& result);
    // CONFIGURATION_INSERT_UPDATE; Value := the row's ID. Joins the
    // transaction running on the connection, else runs in one of its own.
    // On error the running transaction is rolled back (the caller's too).
    void InsertUpdateConfig(const TItemConfigDb& item, TResultRec& result);
    // The number the next weighing of this year gets; nothing changes.
    void SelectNextWeighingNbr(TResultRec& result);
    // Makes number the number of the next weighing of this year; 0 resets
    // the year's counter (the next weighing is then number 1). A negative
    // number is refused. Value := the counter stored.
    void SaveNextWeighingNbr(qint32 number, TResultRec& result);

private:
    void Fail(const QString& error, TResultRec& result, bool rollback);
    TConnectionFb* connection_;
};

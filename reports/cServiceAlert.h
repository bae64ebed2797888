#pragma once

#include "cItemAlert.h"
#include "uResultRec.h"

class TConnectionFb;

// The alert rules in the database. Loads leave the list empty and saves
// fail without a text while the connection is closed.
class TServiceAlert {
public:
    // connection null: the shared one.
    explicit TServiceAlert(TConnectionFb* connection = nullptr);

    // Why a no-weighing rule is refused on save.
    static QString WindowEndsBeforeStartText();

    // The rules not deleted: all for idScale -1, else the scale's and those
    // of every scale. False when the query failed (logged).
    bool LoadNoWgtAlerts(qint32 idScale, TAlertNoWgtList& list);
    bool LoadXhErrors(qint32 idScale, TAlertXhErrorList& list);

    // The modified rows in one transaction: the first that fails stores
    // nothing, Value is its index and every row keeps its ID and modified
    // flag. A no-weighing rule whose window ends before it starts is
    // refused before anything is written.
    void SaveNoWgtAlerts(const TAlertNoWgtList& list, TResultRec& result);
    void SaveXhErrors(const TAlertXhErrorList& list, TResultRec& result);

private:
    TConnectionFb* Connection() const;

    TConnectionFb* connection_;
};

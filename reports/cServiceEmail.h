#pragma once

#include "cItemEmail.h"
#include "uResultRec.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>

class TConnectionFb;

using TItemEmailList = QList<std::shared_ptr<TItemEmail>>;

// The report subscriptions due for sending and their e-mail history.
// Nothing happens while the database connection is closed.
class TServiceEmail {
public:
    // The history keeps this much of a row's texts.
    static constexpr int InfoLength = 420;
    static constexpr int AddressLength = 200;
    static constexpr int SubjectLength = 200;

    // connection null: the shared one; now: the clock the periods and the
    // due check count from (the system's unless given).
    explicit TServiceEmail(TConnectionFb* connection = nullptr, std::function<QDateTime()> now = {});

    // The subscriptions due now: every one (templateId 0, a period already
    // sent successfully left out) or that template's with all its periods.
    // False when the query failed (logged).
    bool LoadToSend(qint32 templateId, TItemEmailList& list);
    // A new history row when item is modified; Value is its ID.
    void SaveHistory(TItemEmail& item, int sendType, TResultRec& result);

private:
    TConnectionFb* Connection() const;
    QDateTime Now() const;

    TConnectionFb* connection_;
    std::function<QDateTime()> now_;
};

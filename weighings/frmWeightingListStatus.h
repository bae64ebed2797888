#pragma once

#include "uResultRec.h"

#include <QList>
#include <QMenu>
#include <QVariant>

#include <functional>

// The weighing status: the value of a weighing's attribute type 400, kept
// as the status number in text. Who may move a weighing to which status.
class TWeighingStatusRules {
public:
    static constexpr qint32 StatusAttributeType = 400;
    enum TStatus { StatusWeight = 0, StatusChecked = 1, StatusExported = 2, StatusRemoved = 3 };

    // The status a stored value stands for; -1 when it is no number.
    static int CurrentStatus(const QVariant& value);
    // Level 10 sets any status; level 9 only moves "Weight" to
    // "Incorrect/removed"; lower levels nothing.
    static bool CanChange(int level, int currentStatus, int chosenStatus);
};

// Sets the chosen status on a set of weighings, one save per weighing as an
// edit of the logged-in user. Rows the level does not allow are skipped and
// counted, so the caller can tell the user.
class TWeighingStatusChanger {
public:
    struct TOutcome {
        int Changed = 0;
        int Skipped = 0; // not allowed, deleted, or without a status value
        int Failed = 0;
        QString FirstError;
    };
    // Called before each row with its position; false stops the loop.
    using TProgress = std::function<bool(int position)>;

    static TOutcome Apply(const QList<qint32>& weighingIds, int chosenStatus, int level,
                          const TProgress& progress = {});
};

// The status menu of the weighings list: one item per status except
// "Exported", each carrying its number; triggered(status) on a choice.
class TWeighingStatusMenu : public QMenu {
    Q_OBJECT
public:
    explicit TWeighingStatusMenu(QWidget* parent = nullptr);
    void Retranslate();

signals:
    void StatusChosen(int status);
};

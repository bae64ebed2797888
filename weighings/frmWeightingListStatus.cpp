/*
 * Decides who may give a weighing a new status, applies it to a list of weighings and offers the
 * statuses in a menu. The menu only emits the chosen number; Apply then loads, checks and saves
 * each weighing separately, so one failure does not stop the others.
 */
#include "frmWeightingListStatus.h"

#include "cManagerAccessGroups.h"
#include "cManagerSettings.h"
#include "frmWeightingListEdit.h"

#include <QAction>

// Text such as " 2 " gives 2; empty or non-numeric text gives -1, which equals no known status and
// so fails the own-rows rule.
int TWeighingStatusRules::CurrentStatus(const QVariant& value) {
    bool ok = false;
    const int status = value.toString().trimmed().toInt(&ok);
    return ok ? status : -1;
}

// At the own-rows level 0 to 3 is allowed, but 1 to 3 is not. From the full level on, the current
// status is not looked at, so even an unreadable one can be replaced.
bool TWeighingStatusRules::CanChange(int level, int currentStatus, int chosenStatus) {
    if (level >= TManagerAccessGroups::LevelFull)
        return true;
    return level == TManagerAccessGroups::LevelOwnRows && currentStatus == StatusWeight &&
           chosenStatus == StatusRemoved;
}

TWeighingStatusChanger::TOutcome TWeighingStatusChanger::Apply(const QList<qint32>& weighingIds,
                                                               int chosenStatus, int level,
                                                               const TProgress& progress) {
    TOutcome outcome;
    for (int i = 0; i < weighingIds.size(); ++i) {
        // The position counts list entries, including IDs skipped below. Stopping keeps the
        // weighings already saved and returns the counts so far.
        if (progress && !progress(i + 1))
            break;
        const qint32 id = weighingIds.at(i);
        if (id <= 0)
            continue;
        TCustomScaleWeighing scale;
        TResultRec result;
        if (!TWeighingEdit::Load(id, scale, result)) {
            ++outcome.Failed;
            if (outcome.FirstError.isEmpty())
                outcome.FirstError = result.Info;
            continue;
        }
        const TWeightingAttribTypeValuePtr value =
            scale.FindAttributeValue(TWeighingStatusRules::StatusAttributeType);
        // The test for a missing value has to precede CanChange, whose argument dereferences it.
        if (scale.WeightingItem.IsDeleted() || !value ||
            !TWeighingStatusRules::CanChange(level, TWeighingStatusRules::CurrentStatus(value->AttrValue()),
                                             chosenStatus)) {
            ++outcome.Skipped;
            continue;
        }
        value->SetAttrValue(QString::number(chosenStatus));
        if (TWeighingEdit::Save(scale, result)) {
            ++outcome.Changed;
        } else {
            ++outcome.Failed;
            if (outcome.FirstError.isEmpty())
                outcome.FirstError = result.Info;
        }
    }
    return outcome;
}

TWeighingStatusMenu::TWeighingStatusMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("pmStatus"));
    Retranslate();
}

void TWeighingStatusMenu::Retranslate() {
    // clear() deletes the menu's own actions with their connections, so a repeated call leaves no
    // duplicates.
    clear();
    for (const TItemDBBase* status : TManagerSettings::GetInstance()->ListWeighingStatuses()) {
        if (status->Id() == TWeighingStatusRules::StatusExported)
            continue;
        QAction* item = addAction(status->Name());
        const int number = status->Id();
        item->setData(number);
        connect(item, &QAction::triggered, this, [this, number] { emit StatusChosen(number); });
    }
}

/*
 * Keeps two sets of alert rules, the no-weighing rules and the watched indicator error texts, and
 * decides in memory which of them apply to a scale. The rules come from the database on first use
 * and again after a reload mark; the due check, the count and the scale filter read these loaded
 * lists. The alert window works on separate copies that DataSource fills and Save hands to the
 * service, so unsaved edits do not reach the checks. The rest moves the alert settings between
 * database and program settings and composes the two e-mails.
 */
#include "cManagerAlert.h"

#include "cItemSettings.h"
#include "cManagerAccessGroups.h"
#include "cManagerDbSettings.h"
#include "cManagerSettings.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

#include <QLocale>

namespace {

// A time of day within this of a window's edge counts as inside (1e-6 day).
constexpr int kEdgeToleranceMs = 86;

// Rule scale 0 stands for every scale: 0 matches scale 5, while 3 does not.
bool WatchesScale(qint32 ruleScale, qint32 idScale) {
    return ruleScale == 0 || ruleScale == idScale;
}

} // namespace

// Refills the edit copy, so edits not yet saved are lost with this call. The rules are copied one
// by one because editing a shared object would change what the due check reads. The returned
// source stays owned by the set.
template <typename T, typename TSource> TSource* TAlertRuleSet<T, TSource>::DataSource() {
    Loaded();
    // The source was built over FEdit itself, so the list is changed only between BeginRebuild and
    // EndRebuild.
    FSource->BeginRebuild();
    FEdit.clear();
    for (const auto& rule : FLoaded) {
        auto copy = std::make_shared<T>();
        copy->Assign(*rule);
        FEdit.append(copy);
    }
    FSource->EndRebuild();
    FSource->SetModified(false);
    return FSource.get();
}

template <typename T, typename TSource> TResultRec TAlertRuleSet<T, TSource>::Add() {
    TResultRec result;
    result.Value = FSource->Append();
    result.IsOk = true;
    return result;
}

// Removes a row of the edit copy, not of the loaded rules. An index outside the list fails without
// setting Value; a missing right or a refused removal fails with Value holding the index.
template <typename T, typename TSource>
TResultRec TAlertRuleSet<T, TSource>::Delete(int index, const std::function<bool(qint32)>& canModify) {
    TResultRec result;
    if (index < 0 || index >= FEdit.size()) {
        result.Info = strtxtDeleteMessage001();
        return result;
    }
    // The right is asked first: without it DeleteRow is not called.
    if (!canModify(FEdit[index]->IdAuthor()) || !FSource->DeleteRow(index)) {
        result.Value = index;
        result.Info = strtxtManagerAccessGroup004();
        return result;
    }
    result.IsOk = true;
    return result;
}

// An unmodified edit copy counts as saved without calling the service; otherwise the whole list is
// handed over, not just the changed rows.
template <typename T, typename TSource> TResultRec TAlertRuleSet<T, TSource>::Save() {
    TResultRec result;
    if (!FSource->IsModified()) {
        result.IsOk = true;
        return result;
    }
    FSave(FEdit, result);
    return result;
}

// Drops the edit copy and its modified state; the loaded rules stay, so the checks go on working.
template <typename T, typename TSource> void TAlertRuleSet<T, TSource>::ClearEdit() {
    FSource->BeginRebuild();
    FEdit.clear();
    FSource->EndRebuild();
    FSource->SetModified(false);
}

TManagerAlert* TManagerAlert::FInstance = nullptr;

TManagerAlert* TManagerAlert::GetInstance() {
    if (!FInstance)
        FInstance = new TManagerAlert();
    return FInstance;
}

// Pointers and list references obtained earlier are invalid afterwards. The null pointer lets the
// next GetInstance build a new manager, which loads its rules again.
void TManagerAlert::FreeInstance() {
    delete FInstance;
    FInstance = nullptr;
}

// The loads always ask for every scale; the scale is chosen in memory.
TManagerAlert::TManagerAlert()
    : FNoWgt([this](TAlertNoWgtList& list) { return FService.LoadNoWgtAlerts(-1, list); },
             [this](const TAlertNoWgtList& list, TResultRec& result) {
                 // The lambdas use FService through this; it is declared before both rule sets, so
                 // it is built before them and destroyed after them.
                 FService.SaveNoWgtAlerts(list, result);
             }),
      FXhErrors([this](TAlertXhErrorList& list) { return FService.LoadXhErrors(-1, list); },
                [this](const TAlertXhErrorList& list, TResultRec& result) {
                    FService.SaveXhErrors(list, result);
                }) {}

namespace {
// An empty function is replaced by the check for the current user, which is made when a row is
// deleted, not here.
std::function<bool(qint32)> OrCurrentUser(const std::function<bool(qint32)>& canModify) {
    if (canModify)
        return canModify;
    return [](qint32 idAuthor) {
        return TManagerAccessGroups::GetInstance()->CanModify(idAuthor, TManagerAccessGroups::RightAlerts);
    };
}
} // namespace

TResultRec TManagerAlert::DeleteNoWgtAlert(int index, const std::function<bool(qint32)>& canModify) {
    return FNoWgt.Delete(index, OrCurrentUser(canModify));
}

TResultRec TManagerAlert::DeleteXhError(int index, const std::function<bool(qint32)>& canModify) {
    return FXhErrors.Delete(index, OrCurrentUser(canModify));
}

// Weekday and time window are not looked at, so a count above zero does not mean that a rule is
// due now.
int TManagerAlert::CountNoWgtAlerts(qint32 idScale) {
    int count = 0;
    for (const auto& rule : GetNoWgtAlerts())
        if (rule->IsActive() && WatchesScale(rule->IdScale(), idScale) && rule->IntervalMin() > 0)
            ++count;
    return count;
}

// A rule is due when weekday and window fit and both the last weighing and the window's start lie
// at least the interval back. Example: Monday (2 in the rules) 08:00 to 16:00, 30 minutes, last
// weighing 08:15: at 08:40 only 25 minutes have passed, at 08:50 it is due.
TAlertNoWgtList TManagerAlert::GetDueNoWgtAlerts(qint32 idScale, const QDateTime& lastWeighing,
                                                 const QDateTime& now) {
    // Qt counts Monday 1 ... Sunday 7; the rules Sunday 1 ... Saturday 7.
    const int weekDay = now.date().dayOfWeek() % 7 + 1;
    const int nowMs = now.time().msecsSinceStartOfDay();
    TAlertNoWgtList due;
    for (const auto& rule : GetNoWgtAlerts()) {
        if (!rule->IsActive() || !WatchesScale(rule->IdScale(), idScale) || rule->IntervalMin() <= 0 ||
            rule->WeekDay() != weekDay)
            continue;
        // Both edges are taken on the same day's clock, so a window from 22:00 to 06:00 contains
        // no time.
        const int startMs = rule->HourStart().msecsSinceStartOfDay();
        if (startMs - kEdgeToleranceMs > nowMs ||
            rule->HourStop().msecsSinceStartOfDay() + kEdgeToleranceMs < nowMs)
            continue;
        // Whole minutes count: 29 min 59 s is 29 and not yet 30. The absolute distance also covers
        // a weighing stamped later than now.
        const qint64 interval = rule->IntervalMin();
        if (lastWeighing.isValid() && qAbs(lastWeighing.msecsTo(now)) / 60000 < interval)
            continue;
        // Without this, a scale last used yesterday would raise the alert the moment the window
        // opens.
        if ((nowMs - startMs) / 60000 < interval)
            continue;
        // Callers get copies, so a later reload or a change on their side does not affect the
        // other list.
        auto copy = std::make_shared<TAlertNoWgt>();
        copy->Assign(*rule);
        due.append(copy);
    }
    return due;
}

TAlertXhErrorList TManagerAlert::GetXhErrorsForScale(qint32 idScale) {
    TAlertXhErrorList rules;
    for (const auto& rule : GetXhErrors()) {
        // MatchXhError finds a text anywhere in the error, so very short ones would hit unrelated
        // errors: " E1 " is left out, "E12" stays.
        if (!rule->IsActive() || !WatchesScale(rule->IdScale(), idScale) ||
            rule->TextEr().trimmed().size() <= 2)
            continue;
        auto copy = std::make_shared<TAlertXhError>();
        copy->Assign(*rule);
        rules.append(copy);
    }
    return rules;
}

namespace {
// Both the settings in use and the edit copy take the values; one that does not exist is skipped.
void TakeAlertSettings(const TAlertNoWgtSettings& stored) {
    TManagerSettings* manager = TManagerSettings::GetInstance();
    for (TItemSettings* settings : {manager->Settings(), manager->EditSettings()}) {
        if (!settings)
            continue;
        settings->SetAlertNoWgtActive(stored.Active);
        settings->SetAlertNoWgtReceiver(stored.Receiver);
        // Database values: nothing for the settings file to write.
        settings->SetAlertNoWgtIsModified(false);
    }
}
} // namespace

// The database manager fills two records, but just the current one is taken. On failure the
// settings keep their values.
bool TManagerAlert::LoadAlertSettings() {
    TAlertNoWgtSettings current;
    TAlertNoWgtSettings edit;
    if (!TManagerDbSettings::GetInstance()->LoadAlertNoWgtSettings(current, edit))
        return false;
    TakeAlertSettings(current);
    return true;
}

// Stores first and changes the program settings only afterwards, so a failed save leaves them as
// they were.
bool TManagerAlert::SaveAlertSettings(bool active, const QString& receiver) {
    const TAlertNoWgtSettings edit{receiver, active, true};
    TAlertNoWgtSettings current;
    if (!TManagerDbSettings::GetInstance()->SaveAlertNoWgtSettings(edit, current))
        return false;
    TakeAlertSettings(edit);
    return true;
}

bool TManagerAlert::AlertMailsReady(const TItemSettings& settings) {
    return settings.AlertNoWgtActive() && settings.EmailIsActive() &&
           !settings.AlertNoWgtReceiver().trimmed().isEmpty() && !settings.EmailHost().trimmed().isEmpty() &&
           !settings.EmailSender().trimmed().isEmpty();
}

// The order of the rules decides when several match. Without a match the result is null and
// remainder is left untouched. Example: "E12" in "Fault e12" leaves "Fault".
std::shared_ptr<TAlertXhError> TManagerAlert::MatchXhError(const TAlertXhErrorList& rules,
                                                           const QString& errorText, QString& remainder) {
    for (const auto& rule : rules) {
        const QString watched = rule->TextEr().trimmed();
        // An empty text is found at position 0 of any string, hence the extra isEmpty check before
        // the rule may match.
        const qsizetype at = errorText.indexOf(watched, 0, Qt::CaseInsensitive);
        if (watched.isEmpty() || at < 0)
            continue;
        remainder = (errorText.left(at) + errorText.mid(at + watched.size())).trimmed();
        return rule;
    }
    return nullptr;
}

TEmailMessage TManagerAlert::NoWgtMail(const QString& recipients, const QString& scaleName) {
    const QString product = QLatin1String(TEmailHelper::ProductTitle);
    return {recipients.trimmed(), FormatMessageText(strtxtEmailTextNoWgtOlrikvan(), {product, scaleName}),
            FormatMessageText(strtxtEmailSubjectNoWgtOlrikvan(), {product, scaleName}), QString(), false};
}

TEmailMessage TManagerAlert::XhErrorMail(const QString& recipients, const QString& scaleName,
                                         const QString& errorText, const QString& remainder,
                                         const QDateTime& now) {
    // Date and time follow the program's default locale, not a fixed format.
    const QLocale locale;
    const QString body = FormatMessageText(strtxtEmailBodyXHErrorOlrikvan_001(),
                                           {locale.toString(now.date(), QLocale::ShortFormat),
                                            locale.toString(now.time(), QLocale::LongFormat), errorText}) +
                         u'\n' + FormatMessageText(strtxtEmailBodyXHErrorOlrikvan_002(), {remainder}) +
                         QLatin1String("\n\n") + strtxtEmailBodyXHErrorOlrikvan_003() + u'\n';
    return {recipients.trimmed(), body, FormatMessageText(strtxtEmailSubjectXHErrorOlrikvan(), {scaleName}),
            QString(), false};
}

// The member templates are defined in this source file, so each rule kind needs its instantiation
// here; a new kind without one fails at link time.
template class TAlertRuleSet<TAlertNoWgt, TDataSourceAlertNoWgt>;
template class TAlertRuleSet<TAlertXhError, TDataSourceAlertXhErrors>;

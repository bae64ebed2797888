/*
 * Decides when a scale's alert mails are due and hands them to a background send. Wire plugs the
 * due check and the send into the window's timers, and Start sets the check going if a rule
 * watches the scale; error texts from the indicator come in separately through
 * SendIndicatorErrorMail. The settings are fetched again for each mail, and without settings or
 * with alert mails not ready nothing is sent.
 */
#include "uScaleAlertMails.h"

#include "cManagerAlert.h"
#include "cManagerSettings.h"
#include "uEmailHelper.h"
#include "uExceptionHandler.h"
#include "uScaleWindowTimers.h"
#include "uTimeSource.h"
#include "uWeighingTriggers.h"

#include <QPointer>

namespace {

const TItemSettings* Settings() {
    TManagerSettings* manager = TManagerSettings::GetInstance();
    return manager ? manager->Settings() : nullptr;
}

// Sends one alert mail on a worker; failed (on the window thread) after a
// failure, which is logged.
void SendAlertMail(const TEmailMessage& message, QObject* context, const char* sender,
                   std::function<void()> failed = {}) {
    const TItemSettings* settings = Settings();
    if (!settings)
        return;
    TEmailHelper::SendAsync(TEmailServer::FromSettings(*settings), {message}, context,
                            [sender, failed](const QStringList& errors) {
                                // One message was sent, so the first entry is its result. value(0)
                                // also gives an empty text for an empty list, which therefore
                                // counts as success.
                                if (errors.value(0).isEmpty())
                                    return;
                                TExceptionLog::Write(errors.value(0), QStringLiteral("EEmailError"),
                                                     QLatin1String(sender));
                                if (failed)
                                    failed();
                            });
}

} // namespace

TScaleAlertMails::TScaleAlertMails(qint32 idScale, const QString& scaleName, TWeighingState& state,
                                   ITimeSource& time, QObject* owner)
    : QObject(owner), FIdScale(idScale), FScaleName(scaleName), FState(state), FTime(time) {}

void TScaleAlertMails::Wire(TScaleWindowTimers& timers) {
    // Both hooks keep a bare pointer to this object, so it has to live for as long as the timers
    // can call them.
    timers.DueNoWgtAlerts = [this](const QDateTime& lastWeighing) { return DueRuleIds(lastWeighing); };
    timers.SendNoWgtAlert = [this](qint32 ruleId) { SendNoWgtAlert(ruleId); };
}

void TScaleAlertMails::Start(TScaleWindowTimers& timers) {
    TManagerAlert::LoadAlertSettings();
    const TItemSettings* settings = Settings();
    if (!settings || !TManagerAlert::AlertMailsReady(*settings))
        return;
    TManagerAlert* alerts = TManagerAlert::GetInstance();
    // Marked before the count, so that the count rests on rules read again and not on those kept
    // from before.
    alerts->MarkNoWgtForReload();
    if (alerts->CountNoWgtAlerts(FIdScale) > 0)
        timers.StartAlertNoWgt();
}

QList<qint32> TScaleAlertMails::DueRuleIds(const QDateTime& lastWeighing) {
    QList<qint32> ids;
    // The rules' order is kept because the timer's tick acts on the first id alone.
    for (const auto& rule :
         TManagerAlert::GetInstance()->GetDueNoWgtAlerts(FIdScale, lastWeighing, FTime.LocalNow()))
        ids << rule->Id();
    return ids;
}

void TScaleAlertMails::SendNoWgtAlert(qint32 ruleId) {
    const TItemSettings* settings = Settings();
    if (!settings || !TManagerAlert::AlertMailsReady(*settings))
        return;
    SendAlertMail(TManagerAlert::NoWgtMail(settings->AlertNoWgtReceiver(), FScaleName), this,
                  "SendNoWgtAlert", [this, ruleId] {
                      // The failure arrives later, when another rule may already be remembered. If
                      // rule 7 failed and 7 is still remembered, it goes back to 0 and the next
                      // check treats 7 as new; if 9 is remembered by then, 9 stays.
                      if (FState.LastNoWgtAlertId == ruleId)
                          FState.LastNoWgtAlertId = 0;
                  });
}

void TScaleAlertMails::SendIndicatorErrorMail(int code, const QString& text) {
    const TItemSettings* settings = Settings();
    if (code != 2 || !settings || !TManagerAlert::AlertMailsReady(*settings))
        return;
    TManagerAlert* alerts = TManagerAlert::GetInstance();
    QString remainder;
    if (!TManagerAlert::MatchXhError(alerts->GetXhErrorsForScale(FIdScale), text, remainder))
        return;
    SendAlertMail(TManagerAlert::XhErrorMail(settings->AlertNoWgtReceiver(), FScaleName, text, remainder,
                                             FTime.LocalNow()),
                  this, "SendIndicatorErrorMail");
}

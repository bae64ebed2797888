/*
 * Connects e-mail sending to two windows: the settings window's test waits for its single result,
 * while the main window's timer starts the due report mails and gets a failure through a callback.
 */
#include "uEmailHooks.h"

#include "cItemSettings.h"
#include "cManagerReports.h"
#include "frmMainVagomir.h"
#include "frmManagingAlerts.h"
#include "uEmailHelper.h"
#include "uExceptionHandler.h"
#include "uMessageTexts.h"

#include <QCoreApplication>

QString SendSettingsTestEmail(const TItemSettings& settings) {
    TEmailServer server = TEmailServer::FromSettings(settings);
    server.Password = server.Password.trimmed();
    const QString text = QStringLiteral("%1 test").arg(QLatin1String(TEmailHelper::ProductTitle));
    // One message gives one error text; value(0) returns an empty string should the list be empty.
    return TEmailHelper::SendAndWait(server, {{settings.EmailReceiver().trimmed(), text, text, {}, false}})
        .value(0);
}

void InstallReportEmailHooks() {
    InstallAlertsCommand();
    TFormMainVagomir::Hooks().SendReportEmails = [] {
        TManagerReports::GetInstance()->SendReportEmails(0, qApp, [](const QString& errorText) {
            // An empty text means success, and this one fixed text is also kept out of the log.
            if (!errorText.isEmpty() && errorText != strtxtManagerCustomTerminal_008())
                TExceptionLog::Write(errorText, QStringLiteral("EEmailError"),
                                     QStringLiteral("SendReportEmails"));
        });
    };
}

#pragma once

#include <QString>

class TItemSettings;

// The settings window's test e-mail: "Brenvo ZQ test" to the receivers,
// with the values being edited; the error text, empty when sent. The
// window goes on painting while it is sent.
QString SendSettingsTestEmail(const TItemSettings& settings);

// The main window's e-mail timer sends the due report e-mails (a failure
// goes to the exceptions log, never into a message box), and its "Alerts"
// opens the alert rules window. Called once at start.
void InstallReportEmailHooks();

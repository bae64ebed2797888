#pragma once

#include <QString>

class QWidget;

// Asks for the local administrator's password (TLocalAdministrator) where no
// database user can log in.
class TLocalAdministratorDialog {
public:
    TLocalAdministratorDialog() = delete;

    // Asks for the password; a wrong one is reported. True when confirmed.
    static bool Confirm(QWidget* owner, const QString& settingsFile);
};

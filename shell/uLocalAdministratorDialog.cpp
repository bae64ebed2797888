/*
 * Asks for a password in a modal input dialog and lets TLocalAdministrator::Verify check it
 * against the given settings file.
 */
#include "uLocalAdministratorDialog.h"

#include "frmAppMessages.h"
#include "uLocalAdministrator.h"
#include "uMessageTexts.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

bool TLocalAdministratorDialog::Confirm(QWidget* owner, const QString& settingsFile) {
    bool accepted = false;
    const QString password = QInputDialog::getText(
        owner, QCoreApplication::translate("TLocalAdministrator", "Settings"),
        QCoreApplication::translate("TLocalAdministrator",
                                    "No database connection. Password of the local administrator:"),
        QLineEdit::Password, QString(), &accepted);
    // Cancelling ends quietly with false; the error message is kept for a password that was
    // entered and did not match.
    if (!accepted)
        return false;
    if (TLocalAdministrator::Verify(settingsFile, password))
        return true;
    ShowErrorMessage(strtxtFormSettings014());
    return false;
}

#include "uLocalAdministrator.h"

#include "frmAppMessages.h"
#include "uIniXml.h"
#include "uMessageTexts.h"
#include "uPasswordHash.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

bool TLocalAdministrator::Store(TIniXml& settings, const QString& password, int hashIterations) {
    if (password.isEmpty())
        return false;
    const QString hash =
        hashIterations > 0 ? TPasswordHash::Hash(password, hashIterations) : TPasswordHash::Hash(password);
    return !hash.isEmpty() && settings.WriteString(SettingsKey(), hash);
}

bool TLocalAdministrator::Verify(const QString& settingsFile, const QString& password) {
    if (password.isEmpty() || !QFileInfo::exists(settingsFile))
        return false;
    TIniXml settings(settingsFile);
    if (!settings.IsLoaded())
        return false;
    const QString stored = settings.ReadString(SettingsKey());
    return TPasswordHash::IsHash(stored) && TPasswordHash::Verify(password, stored);
}

bool TLocalAdministrator::Confirm(QWidget* owner, const QString& settingsFile) {
    bool accepted = false;
    const QString password = QInputDialog::getText(
        owner, QCoreApplication::translate("TLocalAdministrator", "Settings"),
        QCoreApplication::translate("TLocalAdministrator",
                                    "No database connection. Password of the local administrator:"),
        QLineEdit::Password, QString(), &accepted);
    if (!accepted)
        return false;
    if (Verify(settingsFile, password))
        return true;
    ShowErrorMessage(strtxtFormSettings014());
    return false;
}

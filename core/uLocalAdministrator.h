#pragma once

#include <QString>

class TIniXml;

// The installation's local administrator: the password given when the
// installation was created, kept only as a salted hash in settings.tkv. It is
// the one way into the database settings while no database user can log in
// (the database is down or unreachable), so that path is not open to anyone
// who can make the database unreachable.
class TLocalAdministrator {
public:
    TLocalAdministrator() = delete;

    static QString SettingsKey() { return QStringLiteral("GENERAL/LOCAL_ADMIN_HASH"); }

    // Writes the hash of password into the (not yet saved) settings file.
    static bool Store(TIniXml& settings, const QString& password, int hashIterations = -1);
    // True only when the settings file holds a hash and password matches it.
    static bool Verify(const QString& settingsFile, const QString& password);
};

/*
 * Keeps one password hash under a single settings key: storing hashes and writes it, checking
 * reads it back and leaves the comparison to TPasswordHash.
 */
#include "uLocalAdministrator.h"

#include "uIniXml.h"
#include "uPasswordHash.h"

#include <QFileInfo>

bool TLocalAdministrator::Store(TIniXml& settings, const QString& password, int hashIterations) {
    if (password.isEmpty())
        return false;
    const QString hash =
        hashIterations > 0 ? TPasswordHash::Hash(password, hashIterations) : TPasswordHash::Hash(password);
    // Hashing reports failure as an empty text, which must not be written as if it were a hash.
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

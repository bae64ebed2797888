/*
 * Hashes an access code into the settings file and tells what an entered text opens. Storing and
 * checking both pass the text through Normalized, so the two sides compare the same form. Store
 * works on settings the caller has open and leaves saving to the caller; the methods given a path
 * load the file themselves.
 */
#include "uConsoleAccessCode.h"

#include "uIniXml.h"
#include "uPasswordHash.h"

#include <QFileInfo>
#include <QRegularExpression>

QString TConsoleAccessCode::Normalized(const QString& code) {
    return code.trimmed().toLower();
}

bool TConsoleAccessCode::IsValidCode(const QString& code) {
    // The underscore is not allowed, so a valid code can never end in the export suffix.
    static const QRegularExpression kCode(QStringLiteral("^[a-z0-9]{8,}$"));
    return kCode.match(Normalized(code)).hasMatch();
}

bool TConsoleAccessCode::Store(TIniXml& settings, const QString& code, int hashIterations) {
    if (!IsValidCode(code))
        return false;
    const QString normalized = Normalized(code);
    // Zero or a negative count selects the hash function's own default.
    const QString hash = hashIterations > 0 ? TPasswordHash::Hash(normalized, hashIterations)
                                            : TPasswordHash::Hash(normalized);
    return !hash.isEmpty() && settings.WriteString(SettingsKey(), hash);
}

bool TConsoleAccessCode::StoreInFile(const QString& settingsFile, const QString& code, int hashIterations) {
    if (!QFileInfo::exists(settingsFile))
        return false;
    TIniXml settings(settingsFile);
    return settings.IsLoaded() && Store(settings, code, hashIterations) && settings.Save().IsOk;
}

bool TConsoleAccessCode::IsSet(const QString& settingsFile) {
    if (!QFileInfo::exists(settingsFile))
        return false;
    TIniXml settings(settingsFile);
    return settings.IsLoaded() && TPasswordHash::IsHash(settings.ReadString(SettingsKey()));
}

TConsoleAccessCode::TAccess TConsoleAccessCode::Check(const QString& settingsFile, const QString& entered) {
    const QString code = Normalized(entered);
    if (code.isEmpty() || !QFileInfo::exists(settingsFile))
        return TAccess::None;
    TIniXml settings(settingsFile);
    if (!settings.IsLoaded())
        return TAccess::None;
    const QString stored = settings.ReadString(SettingsKey());
    if (!TPasswordHash::IsHash(stored))
        return TAccess::None;
    if (TPasswordHash::Verify(code, stored))
        return TAccess::Console;
    // With the code "abcd1234" stored, "abcd1234_s" fails the first test, loses its last two
    // characters here and then matches.
    if (code.endsWith(StructureExportSuffix()) &&
        TPasswordHash::Verify(code.chopped(StructureExportSuffix().size()), stored))
        return TAccess::StructureExport;
    return TAccess::None;
}

#pragma once

#include <QString>

class TIniXml;

// The access code of the SQL console, set when the installation is created
// (or the first time the console is asked for) and kept only as a salted
// hash in settings.tkv. The structure export opens with the same code
// followed by "_s". Codes are compared trimmed and in lower case.
class TConsoleAccessCode {
public:
    TConsoleAccessCode() = delete;

    enum class TAccess { None, Console, StructureExport };

    static QString SettingsKey() { return QStringLiteral("GENERAL/SQL_CONSOLE_HASH"); }
    static QString StructureExportSuffix() { return QStringLiteral("_s"); }
    // Trimmed and in lower case, as the code is stored and compared.
    static QString Normalized(const QString& code);
    // A code is at least 8 letters and digits.
    static bool IsValidCode(const QString& code);

    // Writes the hash of the (normalised) code into the settings file, not
    // yet saved; false for a code that is not valid.
    static bool Store(TIniXml& settings, const QString& code, int hashIterations = -1);
    // Stores and saves the file at once.
    static bool StoreInFile(const QString& settingsFile, const QString& code, int hashIterations = -1);
    static bool IsSet(const QString& settingsFile);
    // What the entered text opens.
    static TAccess Check(const QString& settingsFile, const QString& entered);
};

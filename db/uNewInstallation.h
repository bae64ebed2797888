#pragma once

#include "uResultRec.h"

#include <QSqlDatabase>
#include <QString>

// A new installation: the data folder, a new database built from the
// scripts the program carries (starting schema + every upgrade step, so it
// ends at the program's version), the administrator's password and a minimal
// settings.tkv that points at the local database.
//
// Nothing that exists is overwritten: an existing database file or
// settings.tkv stops the installation before anything is written.
class TNewInstallation {
public:
    TNewInstallation() = delete;

    // The whole installation in dataFolder: database/Vagomir.fdb, logs/,
    // the administrator's password and settings.tkv. hashIterations below 1
    // takes the default (tests pass fewer). languageId (1..9, the interface
    // languages' numbering) is the language of the database, whose built-in
    // rows are named in it where the program carries their names, and the
    // interface language the settings start with.
    static bool Create(const QString& dataFolder, const QString& adminPassword, TResultRec& result,
                       int hashIterations = -1, qint32 languageId = kPolishLanguageId);
    static constexpr qint32 kPolishLanguageId = 1;
    // The database's name of an interface language (DB_LANGUAGE: "POLISH",
    // "ENGLISH", ...); empty for an unknown ID.
    static QString DbLanguageName(qint32 languageId);

    // An empty database file: page size 8192, WIN1250 with PXW_PLK collation,
    // owned by SYSDBA, created through the embedded engine. Fails when the
    // file exists.
    static bool CreateDatabaseFile(const QString& path, TResultRec& result);
    // Forced writes make the engine wait for the disk at every commit: off
    // while a new database is built, on before it is handed over. The
    // database must not be open elsewhere.
    static bool SetForcedWrites(const QString& path, bool on, TResultRec& result);
    // CreateDatabaseFile + base scripts + every step. On failure the
    // half-built file is removed.
    static bool BuildDatabase(const QString& path, TResultRec& result);
    // The installation's administrator: an ordinary user (login "admin",
    // the salted hash of the password) in the administrators group, so the
    // users window lists it and its password can be changed there. The
    // built-in user 1 stays what the users window never shows: the author
    // of the built-in rows, without a login.
    static bool CreateAdministrator(QSqlDatabase& db, const QString& password, TResultRec& result,
                                    int hashIterations = -1);
    static constexpr const char* kAdministratorLogin = "admin";
    // The scripts name the built-in rows in English; this renames them to
    // the database's language (DB_LANGUAGE) where the program carries the
    // names of that language (database/languages/<language>.sql). A
    // language without such a file keeps the English names.
    static bool NameBuiltInRows(QSqlDatabase& db, TResultRec& result);
    // An embedded attachment to a local database file (UTF8), under the given
    // connection name; the caller removes the connection.
    static QSqlDatabase OpenEmbedded(const QString& path, const QString& connectionName, TResultRec& result);
    // A new settings.tkv that selects the local database and, when given,
    // holds the local administrator's password hash (fails when the file
    // exists).
    // Creates the empty exceptions log (owner only) unless it exists.
    static bool CreateExceptionLog(const QString& path, TResultRec& result);
    static bool WriteSettings(const QString& settingsPath, const QString& databasePath, TResultRec& result,
                              const QString& localAdminPassword = QString(), int hashIterations = -1,
                              qint32 languageId = 0);
};

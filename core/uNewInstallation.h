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
    // takes the default (tests pass fewer).
    static bool Create(const QString& dataFolder, const QString& adminPassword, TResultRec& result,
                       int hashIterations = -1);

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
    // Stores the administrator's (user 1) salted password hash.
    static bool WriteAdministratorPassword(QSqlDatabase& db, const QString& password, TResultRec& result,
                                           int hashIterations = -1);
    // An embedded attachment to a local database file (UTF8), under the given
    // connection name; the caller removes the connection.
    static QSqlDatabase OpenEmbedded(const QString& path, const QString& connectionName, TResultRec& result);
    // A new settings.tkv that selects the local database and, when given,
    // holds the local administrator's password hash (fails when the file
    // exists).
    static bool WriteSettings(const QString& settingsPath, const QString& databasePath, TResultRec& result,
                              const QString& localAdminPassword = QString(), int hashIterations = -1);
};

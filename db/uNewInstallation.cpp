/*
 * Sets up a data folder with a new Firebird database, an administrator and a settings file. Create
 * runs the whole sequence: it checks the folder, makes the log, has BuildDatabase create and
 * upgrade the file, then opens a second connection for the language, the built-in rows and the
 * administrator, and writes the settings last. The Firebird C API creates the file and switches
 * its forced writes; SQL on the finished file goes through Qt connections. Steps report through a
 * TResultRec, and the first failure stops the sequence.
 */
#include "uNewInstallation.h"

#include "cAppUpdate.h"
#include "cConnectionFb.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uLocalAdministrator.h"
#include "uPasswordHash.h"
#include "uSqlScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <ibase.h>

#include <atomic>
#include <iterator>

namespace {

// Numbers the Qt connection names, since addDatabase replaces a connection whose name is already
// in use. The first installation of a process takes vagomir_install_1 to build the database and
// vagomir_install_2 to set it up.
std::atomic<int> gInstallCounter{0};

QString FirebirdError(const ISC_STATUS* status) {
    QString text;
    char buffer[512];
    const ISC_STATUS* vector = status;
    // Each call writes one message of the status vector and moves the pointer on to the next; 0
    // means none is left. An error with two messages reads "first; second".
    while (fb_interpret(buffer, sizeof buffer, &vector)) {
        if (!text.isEmpty())
            text += QStringLiteral("; ");
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

// Removes a connection name once every handle to it is gone.
class TConnectionGuard {
public:
    explicit TConnectionGuard(QString name) : name_(std::move(name)) {}
    ~TConnectionGuard() { QSqlDatabase::removeDatabase(name_); }

private:
    QString name_;
};

// The database's language, which names its built-in rows and the character
// sets of later upgrade steps.
bool SetDbLanguage(QSqlDatabase& db, const QString& language, TResultRec& result) {
    if (!db.transaction()) {
        result.IsOk = false;
        result.Info = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("UPDATE CONFIGURATION SET VALUE_STR_FIELD = ? WHERE KEY_FIELD = 'DB_LANGUAGE'"));
    query.addBindValue(language);
    const bool ok = query.exec();
    query.finish();
    if (!ok || !db.commit()) {
        // The flag tells which step failed: a failed commit leaves its error on the connection, a
        // failed update on the query. Both are read before the rollback, which could replace the
        // connection's error.
        const QString error = ok ? db.lastError().text() : query.lastError().text();
        db.rollback();
        result.IsOk = false;
        result.Info = QStringLiteral("The database language could not be set.\n%1").arg(error);
        return false;
    }
    return true;
}

} // namespace

// Leaves the new file detached and with forced writes off, so whoever calls this directly has to
// switch them on before the database goes into use, as BuildDatabase does at its end.
bool TNewInstallation::CreateDatabaseFile(const QString& path, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (QFileInfo::exists(path)) {
        result.Info = QStringLiteral("The database file %1 already exists.").arg(path);
        return false;
    }
    // The weighings and the password hashes are the owner's alone: the
    // folder and the file are private whatever the umask and the group.
    const QString folder = QFileInfo(path).absolutePath();
    // The permissions are set on a folder that existed before as well, so other users lose their
    // access to everything in it. It happens before the file is created, which keeps the folder
    // closed while the file still has its default permissions.
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        result.Info = QStringLiteral("Cannot create the folder of %1.").arg(path);
        return false;
    }
    // The path is a literal of the statement: quotes are doubled.
    QString literal = QFileInfo(path).absoluteFilePath();
    // For example /data/it's/a.fdb becomes /data/it''s/a.fdb; a single quote would end the literal
    // early and break the statement.
    literal.replace('\'', QStringLiteral("''"));
    const QByteArray sql = QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PAGE_SIZE 8192 "
                                          "DEFAULT CHARACTER SET WIN1250 COLLATION PXW_PLK")
                               .arg(literal)
                               .toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // CREATE DATABASE runs without an attachment or a transaction, so both handles go in as 0; db
    // comes back attached to the new file. The length 0 says that the statement ends at its null
    // byte.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr)) {
        result.Info = QStringLiteral("Cannot create the database %1: %2").arg(path, FirebirdError(status));
        return false;
    }
    // The statement left the database attached. It is released here because SetForcedWrites makes
    // its own attachment and needs the file not to be open elsewhere.
    if (isc_detach_database(status, &db)) {
        result.Info = QStringLiteral("Cannot close the new database %1: %2").arg(path, FirebirdError(status));
        return false;
    }
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        result.Info = QStringLiteral("Cannot make the new database %1 private to its owner.").arg(path);
        return false;
    }
    return SetForcedWrites(path, false, result);
}

// The setting is kept in the database file itself, so attaching with the wanted value and
// detaching again is the whole change; later attachments find it there.
bool TNewInstallation::SetForcedWrites(const QString& path, bool on, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const QByteArray file = QFile::encodeName(path);
    const QByteArray user = QByteArrayLiteral("SYSDBA");
    QByteArray dpb;
    // The parameter block is a version byte followed by entries of tag, length and value. Here
    // that makes 1 byte, then 2 + 6 for the user name SYSDBA, then 3 for the switch: 12 bytes in
    // all. A length that doesn't match its value would make the engine misread the entries after
    // it.
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(user.size())).append(user);
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(on ? 1 : 0));
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (isc_attach_database(status, 0, file.constData(), &db, short(dpb.size()), dpb.constData())) {
        result.Info = QStringLiteral("Cannot open the database %1: %2").arg(path, FirebirdError(status));
        return false;
    }
    isc_detach_database(status, &db);
    result.IsOk = true;
    return true;
}

QSqlDatabase TNewInstallation::OpenEmbedded(const QString& path, const QString& connectionName,
                                            TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // The name is registered even when the open below fails, and the handle is returned in both
    // cases. Callers therefore look at result.IsOk, not at the handle, and set up their
    // TConnectionGuard before the call.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    db.setDatabaseName(path);
    db.setUserName(QString::fromLatin1(TConnectionFb::kLocalUser));
    // Text crosses the connection as UTF-8 and the engine converts it to and from the database's
    // WIN1250.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        result.Info = QStringLiteral("Cannot open the database %1: %2").arg(path, db.lastError().text());
        return db;
    }
    result.IsOk = true;
    return db;
}

bool TNewInstallation::BuildDatabase(const QString& path, TResultRec& result) {
    if (!CreateDatabaseFile(path, result))
        return false;
    const QString name = QStringLiteral("vagomir_install_%1").arg(++gInstallCounter);
    bool ok = false;
    {
        // Declared before db so that it is destroyed after it: removeDatabase expects that no
        // handle of the connection is left. Swapping the two lines would remove a connection still
        // in use.
        TConnectionGuard guard(name);
        QSqlDatabase db = OpenEmbedded(path, name, result);
        if (result.IsOk) {
            // Clears the success OpenEmbedded reported. A failure of the base scripts sets only
            // Info, and ok is read from IsOk further down.
            THelpFunctions::InitResultRec(result);
            TdmAppUpdate update(db);
            QString error;
            if (!update.RunBaseScripts(error)) {
                result.Info = QStringLiteral("Creating the starting schema failed.\n%1").arg(error);
            } else {
                // The upgrade starts from the version the base scripts wrote. Its success alone
                // isn't enough: a chain that stops early without an error is caught by comparing
                // the version reached with the target. The last branch supplies a text when the
                // upgrade fails without giving one.
                update.UpgradeDatabase(update.ReadDbVersion(), result);
                if (result.IsOk && update.ReadDbVersion() != TdmAppUpdate::TargetVersion()) {
                    result.IsOk = false;
                    result.Info = QStringLiteral("The new database reports version \"%1\" instead of %2.")
                                      .arg(update.ReadDbVersion(), TdmAppUpdate::TargetVersion());
                } else if (!result.IsOk && result.Info.isEmpty()) {
                    result.Info = QStringLiteral("The starting schema reports version \"%1\", which the "
                                                 "upgrade chain does not take.")
                                      .arg(update.ReadDbVersion());
                }
            }
            ok = result.IsOk;
            // Closed before the block ends, because SetForcedWrites below attaches to the file
            // anew.
            db.close();
        }
    }
    // Handed over with every commit on disk before it is reported.
    if (ok)
        ok = SetForcedWrites(path, true, result);
    // Also reached when only the switch to forced writes failed: a complete database without them
    // is not handed over either.
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool TNewInstallation::CreateAdministrator(QSqlDatabase& db, const QString& password, TResultRec& result,
                                           int hashIterations) {
    THelpFunctions::InitResultRec(result);
    if (password.isEmpty()) {
        result.Info = QStringLiteral("The administrator's password must not be empty.");
        return false;
    }
    // Computed before the transaction starts, so a failed hash leaves nothing to roll back. An
    // iteration count of 0 or below takes the default.
    const QString hash = TPasswordHash::Hash(
        password, hashIterations > 0 ? hashIterations : TPasswordHash::kDefaultIterations);
    if (hash.isEmpty()) {
        result.Info = QStringLiteral("The password hash could not be computed.");
        return false;
    }
    if (!db.transaction()) {
        result.Info = db.lastError().text();
        return false;
    }
    // Callers pass the error text as an argument, so it is read before the rollback can replace
    // it. From here to the commit each failure goes through this, and the login change, the user
    // and the group membership are stored together or not at all.
    const auto fail = [&](const QString& info) {
        result.Info = info;
        db.rollback();
        return false;
    };
    QSqlQuery query(db);
    // The built-in user keeps no login, so the administrator's is free and
    // nobody can ever log in as the author of the built-in rows.
    if (!query.exec(QStringLiteral("UPDATE USERS SET LOGIN = '' WHERE ID = 1")))
        return fail(query.lastError().text());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE USER_INSERT_UPDATE(NULL, ?, ?, ?, ?, 1, 0, 1)"));
    query.addBindValue(QStringLiteral("Administrator"));
    query.addBindValue(QStringLiteral("Vagomir"));
    query.addBindValue(QLatin1String(kAdministratorLogin));
    query.addBindValue(hash);
    // The procedure returns its STATUS and NEW_ID as a row, so a run without a row counts as a
    // failure too.
    if (!query.exec() || !query.next())
        return fail(query.lastError().text());
    const int status = query.value(QStringLiteral("STATUS")).toInt();
    const int idUser = query.value(QStringLiteral("NEW_ID")).toInt();
    // Only status 1, a newly inserted row, is accepted, and its ID must be positive because the
    // group membership below is stored under it. Any other status rolls back, which also gives
    // user 1 its login back.
    if (status != 1 || idUser <= 0)
        return fail(QStringLiteral("The database already has a user with the login \"%1\".")
                        .arg(QLatin1String(kAdministratorLogin)));
    query.prepare(QStringLiteral("EXECUTE PROCEDURE ACCESS_GR_USER_INSERT_UPDATE(?, 1, 0, 1)"));
    query.addBindValue(idUser);
    if (!query.exec())
        return fail(query.lastError().text());
    query.finish();
    if (!db.commit())
        return fail(db.lastError().text());
    // The caller finds the new user's ID in Value, set only once the commit has succeeded.
    result.Value = idUser;
    result.IsOk = true;
    return true;
}

QString TNewInstallation::DbLanguageName(qint32 languageId) {
    // The names the upgrade steps' character-set rules and the scripts of
    // database/languages/ know.
    static const char* const kNames[] = {"POLISH",     "ENGLISH", "DEUTSCH", "SPAIN",  "ROMANIAN",
                                         "LITHUANIAN", "DUTCH",   "SLOVAK",  "FINNISH"};
    // IDs count from 1 and the array from 0: 1 gives POLISH, 3 gives DEUTSCH and 9 gives FINNISH,
    // while 0 and 10 give an empty name. The order of the names is thus the numbering; a new
    // language goes at the end.
    if (languageId < 1 || languageId > qint32(std::size(kNames)))
        return QString();
    return QString::fromLatin1(kNames[languageId - 1]);
}

// Reads the language from the database rather than taking it as a parameter, so Create has to
// store it with SetDbLanguage first.
bool TNewInstallation::NameBuiltInRows(QSqlDatabase& db, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const QString language = TdmAppUpdate(db).ReadDbLanguage();
    // The language names a resource: only a plain word can.
    static const QRegularExpression plainWord(QStringLiteral("^[A-Z]+$"));
    const QString path = QStringLiteral(":/database/languages/%1.sql").arg(language);
    // Both cases count as success and leave the rows as they are. For ENGLISH the resource looked
    // for is :/database/languages/ENGLISH.sql.
    if (!plainWord.match(language).hasMatch() || !QFileInfo::exists(path)) {
        result.IsOk = true;
        return true;
    }
    QString script;
    if (!TSqlScript::ReadScriptFile(path, script, result))
        return false;
    TSqlScript::RunScript(db, script, result);
    if (!result.IsOk)
        result.Info = QStringLiteral("Naming the built-in rows failed.\n%1").arg(result.Info);
    return result.IsOk;
}

bool TNewInstallation::Create(const QString& dataFolder, const QString& adminPassword, TResultRec& result,
                              int hashIterations, qint32 languageId) {
    THelpFunctions::InitResultRec(result);
    const QString dbLanguage = DbLanguageName(languageId);
    if (dbLanguage.isEmpty()) {
        result.Info = QStringLiteral("Unknown language %1.").arg(languageId);
        return false;
    }
    // Brings the folder to one form with a single slash at its end: /data//app and /data/app/ both
    // become /data/app/. The check keeps the root folder, which already ends in a slash, from
    // getting a second one.
    QString folder = QDir::cleanPath(dataFolder);
    if (!folder.endsWith('/'))
        folder += '/';
    const QString databasePath =
        folder + QStringLiteral("database/") + QLatin1String(TConnectionFb::kLocalDatabaseFile);
    const QString settingsPath = folder + QStringLiteral("settings.tkv");
    if (adminPassword.isEmpty()) {
        result.Info = QStringLiteral("The administrator's password must not be empty.");
        return false;
    }
    // The settings file marks a finished installation, which is why it is written last. Failures
    // after BuildDatabase remove the database again, so a retry in the same folder passes both
    // existence checks; the folders and the log may stay, as they are accepted when present.
    if (QFileInfo::exists(settingsPath)) {
        result.Info =
            QStringLiteral("%1 already exists: this data folder holds an installation.").arg(settingsPath);
        return false;
    }
    if (QFileInfo::exists(databasePath)) {
        result.Info =
            QStringLiteral("%1 already exists: this data folder holds a database.").arg(databasePath);
        return false;
    }
    if (!QDir().mkpath(folder + QStringLiteral("database")) ||
        !QDir().mkpath(folder + QStringLiteral("logs"))) {
        result.Info = QStringLiteral("Cannot create the data folder %1.").arg(folder);
        return false;
    }
    if (!CreateExceptionLog(folder + QStringLiteral("logs/") + THelpFunctions::ExceptionLogFileName(),
                            result))
        return false;
    if (!BuildDatabase(databasePath, result))
        return false;
    const QString name = QStringLiteral("vagomir_install_%1").arg(++gInstallCounter);
    bool ok = false;
    {
        TConnectionGuard guard(name);
        QSqlDatabase db = OpenEmbedded(databasePath, name, result);
        // The order matters: the renaming reads the language stored just before it. The first step
        // that fails skips the others and leaves its message in result.
        if (result.IsOk)
            ok = SetDbLanguage(db, dbLanguage, result) && NameBuiltInRows(db, result) &&
                 CreateAdministrator(db, adminPassword, result, hashIterations);
        // The embedded engine has to let go of the file before it can be removed below or used by
        // the program.
        db.close();
    }
    if (!ok) {
        QFile::remove(databasePath);
        return false;
    }
    if (!WriteSettings(settingsPath, databasePath, result, adminPassword, hashIterations, languageId)) {
        QFile::remove(databasePath);
        return false;
    }
    result.IsOk = true;
    return true;
}

// Writes to result only on failure; on success it stays as the caller had it. A log that exists is
// kept with its content and permissions.
bool TNewInstallation::CreateExceptionLog(const QString& path, TResultRec& result) {
    // The exceptions log is written only while it exists; an installation
    // starts with it, so failed logins are recorded from the first day. It
    // names login names: only the owner reads it.
    QFile file(path);
    if (file.exists())
        return true;
    // NewOnly makes the open fail if the file has appeared since the check above, instead of
    // emptying it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        result.Info = QStringLiteral("Cannot create the exceptions log %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool TNewInstallation::WriteSettings(const QString& settingsPath, const QString& databasePath,
                                     TResultRec& result, const QString& localAdminPassword,
                                     int hashIterations, qint32 languageId) {
    THelpFunctions::InitResultRec(result);
    if (QFileInfo::exists(settingsPath)) {
        result.Info = QStringLiteral("%1 already exists.").arg(settingsPath);
        return false;
    }
    TIniXml ini(settingsPath);
    if (!ini.IsLoaded()) {
        result = ini.OpenResult();
        return false;
    }
    // A local database needs nothing else: the embedded engine opens
    // database/Vagomir.fdb of the data folder.
    ini.WriteBool(QStringLiteral("DATABASE/IS_LOCAL"), true);
    ini.WriteString(QStringLiteral("DATABASE/PATH"), databasePath);
    // The default 0 leaves the language out of the file.
    if (languageId > 0)
        ini.WriteInteger(QStringLiteral("GENERAL/LANGUAGE"), languageId);
    // The same password opens the database settings when the database is down.
    if (!localAdminPassword.isEmpty() &&
        !TLocalAdministrator::Store(ini, localAdminPassword, hashIterations)) {
        result.Info = QStringLiteral("The local administrator's password could not be stored.");
        return false;
    }
    // A password that can't be stored returns before this point, so Save is not called for
    // incomplete settings.
    result = ini.Save();
    return result.IsOk;
}

/*
 * Creates installations in temporary data folders, first by calling TNewInstallation directly and
 * then by running the program with --create-database, and inspects what is left on disk. The
 * helpers open the finished database under their own connection names, read one value and close it
 * again, so each check sees committed data. The password hash tests come first because the later
 * checks rely on TPasswordHash to recognise the administrator's password. Refused runs are checked
 * twice: by their answer, and by files that were not created or not changed.
 */
#include "TestPaths.h"
#include "cAppUpdate.h"
#include "support/FirebirdTestDb.h"
#include "support/TempDataFolder.h"
#include "uConsoleAccessCode.h"
#include "uIniXml.h"
#include "uLocalAdministrator.h"
#include "uNewInstallation.h"
#include "uPasswordHash.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Returns the stored hash of the user admin. An empty text stands for a failed open, a failed
// query or no such user, and since an empty text verifies no password, the checks built on it fail
// in those cases too.
QString AdminHash(const QString& databasePath) {
    QString hash;
    {
        // The inner block destroys the database and query objects before removeDatabase runs; Qt
        // requires that no object still uses a connection when its name is removed.
        TResultRec open;
        QSqlDatabase db = TNewInstallation::OpenEmbedded(databasePath, "install_check", open);
        QSqlQuery q(db);
        if (open.IsOk && q.exec("SELECT PASSW_HASH FROM USERS WHERE LOGIN = 'admin'") && q.next())
            hash = q.value(0).toString();
        // Replacing the query with an empty one releases its statement before the connection is
        // closed.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("install_check");
    return hash;
}

// One text column of the first row a query answers on the installation's database.
QString QueryText(const QString& databasePath, const QString& sql) {
    // Stays empty when the open or the query fails, when there is no row, and when the column is
    // NULL. A query that expects an empty column has to make that visible in its own result.
    QString text;
    {
        TResultRec open;
        QSqlDatabase db = TNewInstallation::OpenEmbedded(databasePath, "install_query", open);
        QSqlQuery q(db);
        if (open.IsOk && q.exec(sql) && q.next())
            text = q.value(0).toString();
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("install_query");
    return text;
}

QString DbVersion(const QString& databasePath) {
    QString version;
    {
        // The version reader works on a handle of the same connection, so it too is created and
        // gone inside this block before the name is removed.
        TResultRec open;
        QSqlDatabase db = TNewInstallation::OpenEmbedded(databasePath, "install_version", open);
        if (open.IsOk)
            version = TdmAppUpdate(db).ReadDbVersion();
        db.close();
    }
    QSqlDatabase::removeDatabase("install_version");
    return version;
}

// The permission bits of a file or folder, as the system keeps them.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    // The mask 07777 drops the file type bits, leaving just the permissions, so the result can be
    // compared with values like 0600. A path that cannot be examined gives -1, which matches no
    // real mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

} // namespace

TEST(PasswordHashTest, SaltedHashVerifiesOnlyItsPassword) {
    const QString hash = TPasswordHash::Hash("Zażółć 1", 1000);
    ASSERT_TRUE(TPasswordHash::IsHash(hash)) << hash.toStdString();
    // The iteration count passed in is written into the text, so a hash can be verified later
    // without knowing which count was used to make it.
    EXPECT_TRUE(hash.startsWith("pbkdf2_sha256$1000$"));
    EXPECT_FALSE(hash.contains("Zażółć"));
    EXPECT_TRUE(TPasswordHash::Verify("Zażółć 1", hash));
    EXPECT_FALSE(TPasswordHash::Verify("Zażółć 2", hash));
    EXPECT_FALSE(TPasswordHash::Verify("", hash));
    // A fresh salt each time.
    EXPECT_NE(TPasswordHash::Hash("Zażółć 1", 1000), hash);
}

TEST(PasswordHashTest, MalformedStoredTextsNeverVerify) {
    const QString good = TPasswordHash::Hash("pw", 1000);
    // The four parts are scheme, iteration count, salt and derived key, in that order.
    const QStringList parts = good.split('$');
    // Apart from the first two and the last, each text changes one part of a good hash and keeps
    // the others, so a rejection can be put down to that part. 99999999999 consists of digits but
    // does not fit in 32 bits, and the last entry has five parts instead of four.
    const QString malformed[] = {
        "",
        "pw",
        "md5$1000$" + parts[2] + "$" + parts[3],
        "pbkdf2_sha256$x$" + parts[2] + "$" + parts[3],
        "pbkdf2_sha256$0$" + parts[2] + "$" + parts[3],
        "pbkdf2_sha256$99999999999$" + parts[2] + "$" + parts[3],
        "pbkdf2_sha256$1000$$" + parts[3],
        "pbkdf2_sha256$1000$" + parts[2] + "$!!!",
        good + "$extra",
    };
    for (const QString& stored : malformed) {
        EXPECT_FALSE(TPasswordHash::IsHash(stored)) << stored.toStdString();
        EXPECT_FALSE(TPasswordHash::Verify("pw", stored)) << stored.toStdString();
    }
}

class DbNewInstallationTest : public DataFolderTest {};

TEST_F(DbNewInstallationTest, CreatesDatabaseAdministratorAndSettings) {
    const QString folder = dataFolder.filePath("install");
    TResultRec result;
    // Even with a umask that hides nothing, the database and its folder
    // are their owner's alone.
    const mode_t umask = ::umask(0);
    // The old mask is put back before the result is asserted. A failing ASSERT leaves the test at
    // once, and the whole process would otherwise go on creating files with mask 0.
    const bool created = TNewInstallation::Create(folder, "Adm1n pass", result, 1000);
    ::umask(umask);
    ASSERT_TRUE(created) << result.Info.toStdString();
    const QString database = folder + "/database/Vagomir.fdb";
    EXPECT_EQ(ModeOf(folder + "/database"), 0700);
    EXPECT_EQ(ModeOf(database), 0600);
    EXPECT_EQ(DbVersion(database), "1.3.5.90");
    EXPECT_TRUE(QFileInfo(folder + "/logs").isDir());
    // The exceptions log is written only while it exists: failed logins are
    // recorded from the first day, readable by the owner alone.
    const QFileInfo exceptionLog(folder + "/logs/qlx_exceptions.slog");
    ASSERT_TRUE(exceptionLog.isFile());
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto all = QFileDevice::Permissions(0x7777);
    // Qt reports the rights of the current user in bits of their own, 0x0F00, beside those of the
    // owner. A file with mode 0600 read by its owner gives 0x6600; without the user bits 0x6000
    // remains, which is exactly owner read and write. Group or other rights would stay in the
    // value and fail the comparison.
    EXPECT_EQ(exceptionLog.permissions() & all & ~QFileDevice::Permissions(0x0F00), ownerOnly);
    const QString hash = AdminHash(database);
    EXPECT_TRUE(TPasswordHash::Verify("Adm1n pass", hash)) << hash.toStdString();
    // The administrator is a user the users window lists, in the
    // administrators group; the built-in user 1 cannot log in at all.
    const QString adminId = QueryText(database, "SELECT ID FROM USERS WHERE LOGIN = 'admin'");
    // The new user's id lies above 300, well apart from the built-in user 1.
    EXPECT_GT(adminId.toInt(), 300);
    EXPECT_EQ(QueryText(database, "SELECT COUNT(*) FROM USER_SELECT_LIST WHERE ID <> 1 AND LOGIN = 'admin'"),
              "1");
    // The id goes into the text as it was read. Were it empty, the statement would be invalid and
    // the answer "" instead of "1".
    EXPECT_EQ(
        QueryText(database, "SELECT COUNT(*) FROM ACCESS_GR_USER_SELECT_LIST(1) WHERE ID_USER = " + adminId),
        "1");
    // The brackets tell an empty login from a failed query: the first gives "[]", the second gives
    // "".
    EXPECT_EQ(QueryText(database, "SELECT '[' || LOGIN || ']' FROM USERS WHERE ID = 1"), "[]");
    // A Polish database names its built-in rows in Polish.
    EXPECT_EQ(QueryText(database, "SELECT NAME FROM WEIGHTING_TYPES WHERE ID = 1"), "Ważenie");
    EXPECT_EQ(QueryText(database, "SELECT NAME FROM ATTRIBUTE_TYPES WHERE ID = 8"), "Kontrahent");
    TIniXml settings(folder + "/settings.tkv");
    ASSERT_TRUE(settings.IsLoaded());
    // The default is false, so true can only come from the file.
    EXPECT_TRUE(settings.ReadBool("DATABASE/IS_LOCAL", false));
    // The database settings open without a database only for this password,
    // which the settings file holds as a hash, never as it stands.
    EXPECT_TRUE(TLocalAdministrator::Verify(folder + "/settings.tkv", "Adm1n pass"));
    // One letter in another case is already a different password.
    EXPECT_FALSE(TLocalAdministrator::Verify(folder + "/settings.tkv", "adm1n pass"));
    EXPECT_FALSE(TLocalAdministrator::Verify(folder + "/settings.tkv", ""));
    EXPECT_FALSE(TLocalAdministrator::Verify(folder + "/missing.tkv", "Adm1n pass"));

    // A second run finds the installation and changes nothing.
    const QByteArray before = [&] {
        // The file object ends with the lambda, so the settings are closed again before the second
        // run.
        QFile f(folder + "/settings.tkv");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_FALSE(TNewInstallation::Create(folder, "other", result, 1000));
    // The refusal has to name the file that shows an installation is already there.
    EXPECT_TRUE(result.Info.contains("settings.tkv")) << result.Info.toStdString();
    QFile after(folder + "/settings.tkv");
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // The second run was given the password "other"; the first one still has to be valid.
    EXPECT_TRUE(TPasswordHash::Verify("Adm1n pass", AdminHash(database)));
}

TEST_F(DbNewInstallationTest, RefusesEmptyPasswordAndExistingDatabase) {
    TResultRec result;
    const QString folder = dataFolder.filePath("a");
    EXPECT_FALSE(TNewInstallation::Create(folder, "", result, 1000));
    EXPECT_FALSE(result.Info.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + "/database/Vagomir.fdb"));

    // A database without settings.tkv (e.g. restored by hand) is not replaced.
    const QString other = dataFolder.filePath("b");
    // The content is no database at all, and comparing it afterwards shows whether anything wrote
    // over the file.
    const QString database = dataFolder.writeFile("b/database/Vagomir.fdb", "keep me");
    EXPECT_FALSE(TNewInstallation::Create(other, "pw", result, 1000));
    QFile f(database);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
    EXPECT_FALSE(QFileInfo::exists(other + "/settings.tkv"));
}

// The command a first start runs: the password comes through the
// environment or a file, never as an argument.
class DbCreateDatabaseCommandTest : public DataFolderTest {
protected:
    // Returns the program's exit code, or -1 when it could not be started or did not finish within
    // two minutes; output is then left as it was, so it may still hold the text of an earlier run.
    int Run(const QStringList& arguments, const QProcessEnvironment& env, QString& output) {
        QProcess process;
        process.setProcessEnvironment(env);
        // Errors and normal output arrive in one text, so a check need not know which of the two a
        // message was written to.
        process.setProcessChannelMode(QProcess::MergedChannels);
        // Reading from the null device ends at once, so a program that asks for a password gets
        // empty input instead of waiting until the timeout.
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(TestPaths::Binary(QStringLiteral("/bin/Vagomir")), arguments);
        if (!process.waitForFinished(120000))
            return -1;
        output = QString::fromLocal8Bit(process.readAll());
        return process.exitCode();
    }
};

TEST_F(DbCreateDatabaseCommandTest, PasswordFromEnvironmentOrFile) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The environment is copied from the one running the tests, so a password set there has to be
    // taken out before the cases choose their own source.
    env.remove("VAGOMIR_ADMIN_PASSWORD");
    QString output;

    env.insert("VAGOMIR_DATA_DIR", dataFolder.filePath("by-env"));
    env.insert("VAGOMIR_ADMIN_PASSWORD", "from env");
    ASSERT_EQ(Run({"--create-database"}, env, output), 0) << output.toStdString();
    EXPECT_TRUE(
        TPasswordHash::Verify("from env", AdminHash(dataFolder.filePath("by-env/database/Vagomir.fdb"))));
    // Run again: refused, the installation stays.
    EXPECT_EQ(Run({"--create-database"}, env, output), 1);
    EXPECT_TRUE(output.contains("settings.tkv")) << output.toStdString();

    // With the variable gone, the file is the sole source of the password.
    env.remove("VAGOMIR_ADMIN_PASSWORD");
    env.insert("VAGOMIR_DATA_DIR", dataFolder.filePath("by-file"));
    // The line break at the end is not part of the password: the check below verifies "from file"
    // without it.
    const QString file = dataFolder.writeFile("secret.txt", "from file\n");
    ASSERT_EQ(Run({"--create-database", "--admin-password-file", file}, env, output), 0)
        << output.toStdString();
    EXPECT_TRUE(
        TPasswordHash::Verify("from file", AdminHash(dataFolder.filePath("by-file/database/Vagomir.fdb"))));

    // No password at all (empty input): nothing is created.
    env.insert("VAGOMIR_DATA_DIR", dataFolder.filePath("none"));
    // The variable was removed above, no file is named and the input is empty, so each source of a
    // password is exhausted.
    EXPECT_EQ(Run({"--create-database"}, env, output), 1);
    EXPECT_FALSE(QFileInfo::exists(dataFolder.filePath("none/settings.tkv")));
}

// The installation's language: the option's, else the system's where the
// program has it, else Polish. It names the built-in rows (the database
// language) and is the interface language the settings start with.
TEST_F(DbCreateDatabaseCommandTest, LanguageNamesTheBuiltInRowsAndTheInterface) {
    struct Case {
        const char* folder;
        QStringList arguments;
        const char* systemLocale;
        const char* weighingType;
        const char* virtualScale;
        const char* dbLanguage;
        int interfaceLanguage;
    };
    // The first and last cases set the option against the system's language, so the option has to
    // win; "PL" also shows that its case does not matter. French is a valid system locale the
    // program does not have, and it ends in Polish instead of an error.
    const Case cases[] = {
        {"option-en", {"--language", "en"}, "pl_PL.UTF-8", "Weighing", "Virtual scale", "ENGLISH", 2},
        {"system-en", {}, "en_GB.UTF-8", "Weighing", "Virtual scale", "ENGLISH", 2},
        {"system-fr", {}, "fr_FR.UTF-8", "Ważenie", "Waga wirtualna", "POLISH", 1},
        {"option-pl", {"--language", "PL"}, "en_GB.UTF-8", "Ważenie", "Waga wirtualna", "POLISH", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VAGOMIR_ADMIN_PASSWORD", "admin pw");
        // An inherited console code would become part of the installation, or stop it if it were
        // unsuitable.
        env.remove("VAGOMIR_CONSOLE_CODE");
        // LANGUAGE can take precedence over LANG and LC_ALL when the language of messages is
        // chosen, so an inherited one could override the locale under test.
        env.remove("LANGUAGE");
        env.insert("LANG", c.systemLocale);
        env.insert("LC_ALL", c.systemLocale);
        env.insert("VAGOMIR_DATA_DIR", dataFolder.filePath(c.folder));
        QString output;
        ASSERT_EQ(Run(QStringList{"--create-database"} + c.arguments, env, output), 0)
            << output.toStdString();
        const QString database = dataFolder.filePath(QString(c.folder) + "/database/Vagomir.fdb");
        EXPECT_EQ(QueryText(database, "SELECT NAME FROM WEIGHTING_TYPES WHERE ID = 1"), c.weighingType);
        EXPECT_EQ(QueryText(database, "SELECT NAME FROM SCALES WHERE ID = 2"), c.virtualScale);
        EXPECT_EQ(
            QueryText(database, "SELECT VALUE_STR_FIELD FROM CONFIGURATION WHERE KEY_FIELD = 'DB_LANGUAGE'"),
            c.dbLanguage);
        TIniXml settings(dataFolder.filePath(QString(c.folder) + "/settings.tkv"));
        // The default 0 is neither of the expected numbers, so a missing entry fails the check.
        EXPECT_EQ(settings.ReadInteger("GENERAL/LANGUAGE", 0), c.interfaceLanguage);
    }

    // A language the program does not have creates nothing.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VAGOMIR_ADMIN_PASSWORD", "admin pw");
    env.insert("VAGOMIR_DATA_DIR", dataFolder.filePath("unknown"));
    QString output;
    // Unlike an unsupported system language, which falls back to Polish, an unsupported option is
    // an error.
    EXPECT_EQ(Run({"--create-database", "--language", "xx"}, env, output), 1);
    EXPECT_TRUE(output.contains("xx")) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dataFolder.filePath("unknown/settings.tkv")));
}

// The scripts name the built-in rows in English; the installation renames
// them to the database's language, but never a name the customer chose.
class DbBuiltInRowNamesTest : public DataFolderTest {};

TEST_F(DbBuiltInRowNamesTest, RenamesToTheDatabaseLanguageOnlyWhatStillHasItsEnglishName) {
    struct Case {
        const char* language;
        const char* weighingType; // weighing type 1 after the renaming
        const char* contractor;   // attribute type 8, renamed by the customer beforehand
        const char* product;      // attribute type 9
        const char* comment;      // attribute type 10
    };
    // Type 8 keeps "Dostawca" in each case, as it no longer has its English name when the renaming
    // runs. With an empty language, or one written as a path, the English names stay; "../POLISH"
    // must not be taken for POLISH.
    const Case cases[] = {
        {"POLISH", "Ważenie", "Dostawca", "Produkt", "Uwagi"},
        {"ENGLISH", "Weighing", "Dostawca", "Product", "Comment"},
        {"", "Weighing", "Dostawca", "Product", "Comment"},
        {"../POLISH", "Weighing", "Dostawca", "Product", "Comment"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        QString error;
        // The counter gives each case its own folder, and through the name below its own
        // connection, so no case sees the rows of another.
        const QString path = dataFolder.filePath(QString("db%1/Vagomir.fdb").arg(++n));
        // The copy starts with the English names, which is what makes a renaming visible.
        ASSERT_TRUE(FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Full, path, error))
            << error.toStdString();
        const QString name = QString("names_%1").arg(n);
        {
            TResultRec result;
            QSqlDatabase db = TNewInstallation::OpenEmbedded(path, name, result);
            ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
            QSqlQuery q(db);
            q.prepare("UPDATE CONFIGURATION SET VALUE_STR_FIELD = ? WHERE KEY_FIELD = 'DB_LANGUAGE'");
            // The language is stored in the database first because the renaming is handed no
            // language and has to read it from there.
            q.addBindValue(QString::fromUtf8(c.language));
            ASSERT_TRUE(q.exec());
            // Stands for a customer's own name and has to be in place before the renaming runs.
            ASSERT_TRUE(q.exec("UPDATE ATTRIBUTE_TYPES SET NAME = 'Dostawca' WHERE ID = 8"));
            // The finished statement is released before the renaming works on the same connection.
            q = QSqlQuery();
            // Twice: the second run finds nothing left to rename.
            for (int run = 0; run < 2; ++run)
                EXPECT_TRUE(TNewInstallation::NameBuiltInRows(db, result)) << result.Info.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        // The file is opened again under another connection, so these checks see what was really
        // stored and not the state of an open transaction.
        EXPECT_EQ(QueryText(path, "SELECT NAME FROM WEIGHTING_TYPES WHERE ID = 1"),
                  QString::fromUtf8(c.weighingType));
        EXPECT_EQ(QueryText(path, "SELECT NAME FROM ATTRIBUTE_TYPES WHERE ID = 8"),
                  QString::fromUtf8(c.contractor));
        EXPECT_EQ(QueryText(path, "SELECT NAME FROM ATTRIBUTE_TYPES WHERE ID = 9"),
                  QString::fromUtf8(c.product));
        EXPECT_EQ(QueryText(path, "SELECT NAME FROM ATTRIBUTE_TYPES WHERE ID = 10"),
                  QString::fromUtf8(c.comment));
    }
}

TEST_F(DbCreateDatabaseCommandTest, ConsoleCodeIsStoredOnlyAsItsHashAndABadOneCreatesNothing) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VAGOMIR_ADMIN_PASSWORD", "admin pw");
    QString output;

    env.insert("VAGOMIR_DATA_DIR", dataFolder.filePath("short"));
    env.insert("VAGOMIR_CONSOLE_CODE", "abc");
    // The password is valid, so the refusal is due to the code "abc", and it has to come before
    // the settings file is written.
    EXPECT_EQ(Run({"--create-database"}, env, output), 1);
    EXPECT_FALSE(QFileInfo::exists(dataFolder.filePath("short/settings.tkv")));

    env.insert("VAGOMIR_DATA_DIR", dataFolder.filePath("coded"));
    env.insert("VAGOMIR_CONSOLE_CODE", "Serwis2026");
    ASSERT_EQ(Run({"--create-database"}, env, output), 0) << output.toStdString();
    const QString settings = dataFolder.filePath("coded/settings.tkv");
    // Spaces around the code and its letter case are ignored: " SERWIS2026 " opens what was set as
    // "Serwis2026".
    EXPECT_EQ(TConsoleAccessCode::Check(settings, " SERWIS2026 "), TConsoleAccessCode::TAccess::Console);
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The content is put in lower case first, so the code would be found in whatever case it had
    // been written.
    EXPECT_FALSE(file.readAll().toLower().contains("serwis2026"));
}

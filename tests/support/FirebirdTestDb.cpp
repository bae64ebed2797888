/*
 * Builds template databases from the compiled-in scripts, copies them for tests and opens such a
 * copy for a database fixture. CopyTemplate asks TemplatePath for the source, which returns a path
 * remembered in this process, a file left by an earlier run, or a new build made under a lock file
 * shared between processes. The name of the template carries a hash of scripts and program
 * version, so a match on disk means it is current. Failures travel back through the error string,
 * which the fixture turns into a test failure.
 */
#include "FirebirdTestDb.h"
#include "TestPaths.h"

#include "cAppUpdate.h"
#include "cConnectionFb.h"
#include "uNewInstallation.h"
#include "uVersion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <map>

namespace {

QString TemplateFolder() {
    return TestPaths::Binary(QStringLiteral("/test-databases/"));
}

// Hash of every compiled-in script (names and contents) and the program
// version: a change to any of them means a new template.
QString ScriptsHash() {
    // A static initialised by a lambda: the scripts are read and hashed on the first call, and
    // later calls return the stored text.
    static const QString hash = [] {
        QCryptographicHash sha(QCryptographicHash::Sha256);
        sha.addData(QByteArray(vagomir::kProgramVersion));
        QStringList files;
        QDirIterator it(QStringLiteral(":/database"), {QStringLiteral("*.sql")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        // The order in which a directory is walked is not specified, so the names are sorted to
        // give equal scripts an equal hash.
        files.sort();
        for (const QString& file : files) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly)) {
                sha.addData(file.toUtf8());
                sha.addData(f.readAll());
            }
        }
        // The first 16 hex digits, 64 bits of the digest, keep the file name short.
        return QString::fromLatin1(sha.result().toHex().left(16));
    }();
    return hash;
}

bool BuildBase(const QString& path, QString& error) {
    TResultRec result;
    if (!TNewInstallation::CreateDatabaseFile(path, result)) {
        error = result.Info;
        return false;
    }
    const QString name = QStringLiteral("vagomir_test_template_base");
    bool ok = false;
    {
        // The handle lives in an inner block so that it is gone before removeDatabase, which
        // otherwise warns that the connection is still in use.
        QSqlDatabase db = TNewInstallation::OpenEmbedded(path, name, result);
        if (!result.IsOk) {
            error = result.Info;
        } else {
            TdmAppUpdate update(db);
            ok = update.RunBaseScripts(error);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Base runs the starting scripts alone through BuildBase, while Full goes through the program's
// own BuildDatabase.
bool Build(FirebirdTestDb::Kind kind, const QString& path, QString& error) {
    if (kind == FirebirdTestDb::Kind::Base) {
        if (!BuildBase(path, error))
            return false;
    } else {
        TResultRec result;
        if (!TNewInstallation::BuildDatabase(path, result)) {
            error = result.Info;
            return false;
        }
    }
    // Test copies need not wait for the disk at every commit.
    TResultRec result;
    if (!TNewInstallation::SetForcedWrites(path, false, result)) {
        error = result.Info;
        return false;
    }
    return true;
}

} // namespace

bool FirebirdTestDb::HasAllUpgradeSteps() {
    const QStringList steps = TdmAppUpdate::StepVersions();
    QString version = QLatin1String(TdmAppUpdate::kFirstUpgradableVersion);
    // Walks from the first upgradable version to the target, asking NextVersion for the next one;
    // a single version without a step ends the walk with false.
    while (TdmAppUpdate::CompareVersions(version, TdmAppUpdate::TargetVersion()) < 0) {
        if (!steps.contains(version))
            return false;
        version = TdmAppUpdate::NextVersion(version);
    }
    return true;
}

QString FirebirdTestDb::TemplatePath(Kind kind, QString& error) {
    // Built at most once per process; the lock file covers other processes.
    static std::map<Kind, QString> built;
    // Only successful results are stored, so a call after a failure tries the build again.
    if (const auto it = built.find(kind); it != built.end())
        return it->second;

    const QString folder = TemplateFolder();
    QDir().mkpath(folder);
    const QString prefix = kind == Kind::Base ? QStringLiteral("base-") : QStringLiteral("full-");
    const QString path = folder + prefix + ScriptsHash() + QStringLiteral(".fdb");

    QLockFile lock(folder + QStringLiteral("template.lock"));
    lock.setStaleLockTime(0); // stale only when its owner is gone
    // Waits up to 600000 ms, ten minutes, because another process may be in the middle of a build.
    // The lock is released when this function returns.
    if (!lock.tryLock(10 * 60 * 1000)) {
        error = QStringLiteral("Could not lock %1").arg(lock.fileName());
        return {};
    }
    // Looked up only once the lock is held: the process that held it before may have just finished
    // this very template.
    if (!QFileInfo::exists(path)) {
        // Older templates of this kind are of no more use.
        for (const QString& old : QDir(folder).entryList({prefix + QStringLiteral("*.fdb")}, QDir::Files))
            QFile::remove(folder + old);
        // The build runs under a ".part" name and is renamed when complete, so an interrupted
        // build is not taken for a finished template by the check above.
        const QString partial = path + QStringLiteral(".part");
        QFile::remove(partial);
        if (!Build(kind, partial, error)) {
            QFile::remove(partial);
            error = QStringLiteral("Building the test database failed: %1").arg(error);
            return {};
        }
        if (!QFile::rename(partial, path)) {
            error = QStringLiteral("Could not rename %1").arg(partial);
            return {};
        }
    }
    built[kind] = path;
    return path;
}

bool FirebirdTestDb::CopyTemplate(Kind kind, const QString& destination, QString& error) {
    const QString source = TemplatePath(kind, error);
    if (source.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(destination).absolutePath());
    // QFile::copy refuses to overwrite, so a copy left at the destination has to go first.
    QFile::remove(destination);
    if (!QFile::copy(source, destination)) {
        error = QStringLiteral("Could not copy %1 to %2").arg(source, destination);
        return false;
    }
    QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    return true;
}

bool FirebirdTestDb::CreateEmpty(const QString& path, QString& error) {
    TResultRec result;
    if (!TNewInstallation::CreateDatabaseFile(path, result)) {
        error = result.Info;
        return false;
    }
    return true;
}

void LocalDatabaseTest::SetUp() {
    if (!FirebirdTestDb::HasAllUpgradeSteps())
        GTEST_SKIP()
            << "The program does not carry every upgrade step yet, so no full database can be built.";
    QString error;
    // The copy must be in place before the connection opens it. A failed assertion leaves SetUp
    // here, with connection still null.
    ASSERT_TRUE(
        FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Full, TConnectionFb::LocalDatabasePath(), error))
        << error.toStdString();
    connection = TConnectionFb::GetInstance();
    ASSERT_TRUE(connection->Connect({}, {}, {}, {}, true)) << connection->LastError().toStdString();
}

void LocalDatabaseTest::TearDown() {
    TConnectionFb::ReleaseInstance();
}

void LocalDatabaseTest::Sql(const QString& sql) {
    QSqlQuery query(connection->Connection());
    // A fatal assertion returns from this helper only; the calling test carries on with its next
    // line unless it checks for the failure.
    ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString() << "\n" << sql.toStdString();
}

QVariant LocalDatabaseTest::Scalar(const QString& sql) {
    QSqlQuery query(connection->Connection());
    // A failing statement and an empty result both give an invalid value, so the caller cannot
    // tell them apart.
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}

// The built program as a process: help without a display, one instance per
// installation, a normal user's installation that weighs, and the ending
// signals taking the closing road.
#include "TestPaths.h"
#include "cConnectionFb.h"
#include "cManagerDbSettings.h"
#include "cServiceScale.h"
#include "frmScaleMemory.h"
#include "support/TempDataFolder.h"
#include "uEmbeddedFirebird.h"
#include "uIndicatorSimulator.h"
#include "uIniXml.h"
#include "uNewInstallation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

const QString kProgram = TestPaths::Binary(QStringLiteral("/bin/Vagomir"));
// The same 3 stands as a literal in Configure's SQL, in the log folder that LogHas searches and in
// the final count query, so a new value has to be changed in all of them.
constexpr int kScaleId = 3;
// An upper limit, not a delay: WaitFor returns as soon as its condition holds, so a generous value
// costs time only when a test fails.
constexpr int kStartMs = 60000;

// An environment for the program: its data folder, no display, and none of
// this test process's engine settings (the program sets its own).
QProcessEnvironment ProgramEnvironment(const QString& dataFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD"));
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VAGOMIR_DATA_DIR"), dataFolder);
    return env;
}

// Blocks until the process ends and returns its exit code. -1 means it did not start or ran past
// the limit and was killed, -2 that it was ended by a signal or crash. A caller comparing with 0
// therefore catches all three kinds of failure. The output is filled only when the process ended
// by itself; with -1 it keeps its former content.
int RunToEnd(QProcess& process, const QString& program, const QStringList& arguments,
             const QProcessEnvironment& env, QString& output, int limitMs = 120000) {
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A program that asks for input gets end of file at once instead of waiting until the limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(limitMs)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

// Runs the event loop (the simulator lives on it) until done or the limit.
bool WaitFor(const std::function<bool()>& done, int limitMs) {
    // The condition is tested before the clock, so one that already holds succeeds at any limit.
    // With a 50 ms pause between tests, the wait can run slightly past limitMs.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        // A plain sleep here would stop the simulator's stream and keep QProcess from noticing
        // that a child has ended.
        QTest::qWait(50);
    }
    return true;
}

// Polls the state instead of calling waitForFinished, so events go on being handled while the
// program closes. A process that never started also counts as ended, so callers check
// waitForStarted first.
bool EndsWithin(QProcess& program, int limitMs) {
    return WaitFor([&program] { return program.state() == QProcess::NotRunning; }, limitMs);
}

// Clean-up for a program that ignored its signal. The kill skips the closing road and turns the
// exit status into a crash, so the tests read status and code before calling this.
void StopIfRunning(QProcess& program) {
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(5000);
    }
}

} // namespace

TEST(E2eProgram, HelpAndVersionPrintWithoutADisplay) {
    TempDataFolder data;
    QProcessEnvironment env = ProgramEnvironment(data.path());
    // With no display variable and no platform plugin named, a run that went on to open a window
    // would find nothing to connect to. The options must be answered before that point.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Each expected text is a fragment of the output. The two help spellings look for different
    // options, so together they also check that both options are listed.
    const struct {
        const char* argument;
        const char* expected;
    } cases[] = {{"--help", "--create-database"}, {"-h", "--admin-password-file"}, {"--version", "Vagomir"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        QProcess process;
        QString output;
        EXPECT_EQ(RunToEnd(process, kProgram, {QString::fromLatin1(c.argument)}, env, output, 30000), 0)
            << output.toStdString();
        EXPECT_TRUE(output.contains(QLatin1String(c.expected))) << output.toStdString();
    }
}

// Two installations of one user run side by side; a second start of one of
// them hands over and ends with 0; SIGTERM and SIGHUP end the running ones
// by their closing road.
TEST(E2eProgram, OneInstancePerInstallation) {
    TempDataFolder base;
    const QString folders[] = {base.filePath(QStringLiteral("one")), base.filePath(QStringLiteral("two"))};
    for (const QString& folder : folders) {
        QProcessEnvironment env = ProgramEnvironment(folder);
        // Added for the creating run alone; the later starts build a new environment and do not
        // add the password.
        env.insert(QStringLiteral("VAGOMIR_ADMIN_PASSWORD"), QStringLiteral("admin-pw"));
        QProcess create;
        QString output;
        ASSERT_EQ(RunToEnd(create, kProgram, {QStringLiteral("--create-database")}, env, output), 0)
            << output.toStdString();
    }
    QProcess first;
    QProcess second;
    first.setProcessEnvironment(ProgramEnvironment(folders[0]));
    second.setProcessEnvironment(ProgramEnvironment(folders[1]));
    first.start(kProgram, {});
    second.start(kProgram, {});
    // This confirms only that the process was launched, not that it got through its own start; the
    // wait for the lock files covers that.
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(second.waitForStarted(10000));
    // Both hold their installation's instance lock: both run.
    EXPECT_TRUE(WaitFor(
        [&] {
            return QFileInfo::exists(folders[0] + QStringLiteral("/instance.lock")) &&
                   QFileInfo::exists(folders[1] + QStringLiteral("/instance.lock"));
        },
        kStartMs));
    // A lock file can outlive the program that made it, so its existence alone does not show that
    // the program still runs.
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(second.state(), QProcess::Running);

    QProcess again;
    QString output;
    // Uses the first folder again while its program is running. A second instance that stayed open
    // would be killed after 30 s and give -1 instead of 0.
    EXPECT_EQ(RunToEnd(again, kProgram, {}, ProgramEnvironment(folders[0]), output, 30000), 0)
        << output.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(pid_t(first.processId()), SIGTERM);
    ::kill(pid_t(second.processId()), SIGHUP);
    EXPECT_TRUE(EndsWithin(first, 20000));
    EXPECT_TRUE(EndsWithin(second, 20000));
    // An unhandled SIGTERM or SIGHUP would end the process by the signal itself, which Qt reports
    // as CrashExit. NormalExit with code 0 shows that the program caught the signal and returned
    // by itself.
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAll().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
    StopIfRunning(first);
    StopIfRunning(second);
}

// A normal user's installation: created by that user, the program started
// as that user logs in (auto-login), opens its scale window at start and
// stores a weighing; while it runs, an engine with the machine's default
// lock folder cannot open the database; SIGTERM ends it by its closing
// road, which saves the scale window's values.
class E2eNormalUser : public ::testing::Test {
protected:
    // Builds the folder tree as root and then hands it over. A skip or fatal failure here keeps
    // the test body from running.
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "SKIPPED: running the program as another user needs root (CI runs as root)";
        for (const char* tool : {"runuser", "setpriv", "chown"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << "SKIPPED: " << tool << " is missing";
        ASSERT_TRUE(base.isValid());
        // QTemporaryDir creates its folder for the owner alone; the others need read and execute
        // rights to pass through it.
        QFile::setPermissions(base.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup);
        // Home and runtime folder stay private to their owner, as a login session would have them.
        for (const QString& folder : {home(), runtime()}) {
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile::setPermissions(folder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        ASSERT_TRUE(QDir().mkpath(data()));
        // A copy the other user can reach wherever the build folder lies.
        ASSERT_TRUE(QFile::copy(kProgram, program()));
        // The recursive chown reaches only what exists by now, so the folders and the program copy
        // have to be made before it.
        GiveToUser(base.path());
        QProcess probe;
        QString output;
        // Root can switch users here, so a program the user cannot reach is a fault of the set-up.
        ASSERT_EQ(RunToEnd(probe, QStringLiteral("runuser"), {"-u", kUser, "--", "test", "-x", program()}, {},
                           output),
                  0)
            << kUser.toStdString() << " cannot run " << program().toStdString();
    }

    QString program() const { return base.filePath(QStringLiteral("Vagomir")); }

    QString home() const { return base.filePath(QStringLiteral("home")); }
    QString runtime() const { return base.filePath(QStringLiteral("run")); }
    QString data() const { return base.filePath(QStringLiteral("data")); }
    QString database() const { return data() + QStringLiteral("/database/Vagomir.fdb"); }

    // The inherited values of these variables describe the user running the tests, whose folders
    // the other user may not enter, so they are replaced.
    QProcessEnvironment UserEnvironment() const {
        QProcessEnvironment env = ProgramEnvironment(data());
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("USER"), kUser);
        return env;
    }

    // "nobody:" with nothing after the colon also sets the group, to that user's login group. The
    // ASSERT leaves only this helper, not the test that called it.
    static void GiveToUser(const QString& path) {
        QProcess chown;
        QString output;
        ASSERT_EQ(
            RunToEnd(chown, QStringLiteral("chown"), {"-R", kUser + QStringLiteral(":"), path}, {}, output),
            0)
            << output.toStdString();
    }

    // The scale, its weighing type and auto-login of the administrator.
    void Configure(const QString& port) {
        {
            // This block ends before removeDatabase below: Qt wants no QSqlDatabase or QSqlQuery
            // object of a connection left when it is removed.
            TResultRec result;
            QSqlDatabase db = TNewInstallation::OpenEmbedded(database(), QStringLiteral("e2e-user"), result);
            ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
            {
                QSqlQuery sql(db);
                // The order matters to the third row, which links scale 3 with weighing type 700
                // and so comes after both.
                for (const QString& statement :
                     {QStringLiteral(
                          "INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (3, 'Truck scale', 0)"),
                      QStringLiteral(
                          "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (700, "
                          "'Delivery', 1, 0)"),
                      QStringLiteral(
                          "INSERT INTO SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, "
                          "IS_DEFAULT, IS_SERIES, IS_DOUBLE, IS_DELETED) VALUES (703, 3, 700, 1, 1, 0, 0, "
                          "0)")})
                    ASSERT_TRUE(sql.exec(statement)) << statement.toStdString();
                // The administrator was created by the --create-database run, so the ID is looked
                // up rather than assumed; the auto-login setting below needs it.
                ASSERT_TRUE(sql.exec(QStringLiteral("SELECT ID FROM USERS WHERE LOGIN = 'admin'")) &&
                            sql.next());
                adminId = sql.value(0).toString();
            }
            // With no query left, no transaction keeps the file attached.
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("e2e-user"));
        TIniXml xml(data() + QStringLiteral("/settings.tkv"));
        xml.WriteString(QStringLiteral("GENERAL/IS_AUTO_LOGIN"), QStringLiteral("1"));
        xml.WriteString(QStringLiteral("GENERAL/AUTO_LOGIN_USER_ID"), adminId);
        // These values have to agree with the simulator: accuracy 2 goes with its two decimals,
        // and the threshold of 5 lies between the empty scale at 0 and the load of 12.34, so only
        // the load triggers a weighing.
        const QMap<QString, QString> keys{{"IS_ACTIVE", "1"},
                                          {"ID_UNIT", "23"},
                                          {"ID_MEASURER", "55"},
                                          {"ID_MEASURE_CONN", "1"},
                                          {"PORT_COM", port},
                                          {"ACCURACY", "2"},
                                          {"LOG_INFOS_2_FILE", "2"},
                                          {"MEASURER_INTERVAL_SEND", "10"},
                                          {"MEASURER_INTERVAL_TIMEOUT", "100"},
                                          {"AUTO_START", "1"},
                                          {"AUTO_STABLE_WEIGHING", "1"},
                                          {"IS_THRESHOLD_WEIGHING", "1"},
                                          {"THRESHOLD_WEIGHING_VALUE", "5"}};
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            xml.WriteString(TServiceScale::ScaleKeyPath(kScaleId, it.key()), it.value());
        // The program is started after this, so the settings must be in the file by then.
        ASSERT_TRUE(xml.Save().IsOk);
    }

    // Reads all log files of the scale anew on each call, so it can be polled while the program
    // writes. A folder that does not exist yet simply gives false. A text once logged keeps
    // matching, so each stage of the test has to wait for a text of its own.
    bool LogHas(const QString& text) const {
        QDirIterator files(data() + QStringLiteral("/logs/3"), {QStringLiteral("*.log")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                return true;
        }
        return false;
    }

    // A static member because the static GiveToUser uses it as well.
    static inline const QString kUser = QStringLiteral("nobody");
    QTemporaryDir base;
    // Empty until Configure has read it from USERS.
    QString adminId;
};

TEST_F(E2eNormalUser, CreatesWeighsAndEndsOnSigtermByTheClosingRoad) {
    QProcess create;
    QString output;
    QProcessEnvironment createEnv = UserEnvironment();
    createEnv.insert(QStringLiteral("VAGOMIR_ADMIN_PASSWORD"), QStringLiteral("admin-pw"));
    ASSERT_EQ(RunToEnd(create, QStringLiteral("runuser"), {"-u", kUser, "--", program(), "--create-database"},
                       createEnv, output),
              0)
        << output.toStdString();
    // SetUp gave the home folder to the user, so its owner serves as the expected ID without
    // looking up the number.
    EXPECT_EQ(QFileInfo(data() + QStringLiteral("/settings.tkv")).ownerId(), QFileInfo(home()).ownerId());
    // The mask keeps Qt's owner, group and other bits and drops the 0x0700 ones, which tell what
    // the current user may do. The expected 0x7000 means full rights for the owner and none for
    // group or others.
    EXPECT_EQ(QFile::permissions(data() + QStringLiteral("/firebird-lock")) & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    TIndicatorSimulator simulator(CreateSimulatedModel(QStringLiteral("TSerialDiniArgeo_Cont")));
    simulator.SetStreamInterval(10);
    simulator.State.Decimals = 2;
    // Stable but under the threshold of 5: the station has to show the empty scale first and must
    // not weigh yet.
    simulator.State.Gross = 0;
    simulator.State.Stable = true;
    ASSERT_TRUE(simulator.OpenPty()) << simulator.ErrorText.toStdString();
    // The pseudo terminal is opened by root, while the station opens its other end as the normal
    // user.
    QFile::setPermissions(simulator.PtyName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                   QFileDevice::ReadOther | QFileDevice::WriteOther);
    Configure(simulator.PtyName());
    // An ASSERT that fails inside Configure returns from Configure alone; without this check the
    // test would go on with a half-configured station.
    if (HasFatalFailure())
        return;
    // Configure worked as root, so files it created would belong to root and be closed to the
    // station's writes.
    GiveToUser(data());

    // setpriv runs the program itself (no session process in between), so
    // the signal below reaches it and nothing else.
    QProcess station;
    station.setProcessEnvironment(UserEnvironment());
    station.setProcessChannelMode(QProcess::MergedChannels);
    // --clear-groups drops root's supplementary groups, which would otherwise stay with the
    // program and lend it extra rights.
    station.start(QStringLiteral("setpriv"),
                  {"--reuid=" + kUser, "--regid=nogroup", "--clear-groups", "--", program()});
    ASSERT_TRUE(station.waitForStarted(10000));
    // Logged in and the scale window open: its log shows the empty scale.
    EXPECT_TRUE(WaitFor([&] { return LogHas(QStringLiteral("+0000.00kg")); }, kStartMs))
        << station.readAll().toStdString();
    // A load, weighed once it is stable over the threshold.
    simulator.State.Gross = 12.34;
    // Kept in a variable instead of asserted, so that the engine check and the closing by SIGTERM
    // still run when no weighing was logged.
    const bool weighed = WaitFor([&] { return LogHas(QStringLiteral("DoWeighting IsOk: 1")); }, kStartMs);
    EXPECT_TRUE(weighed) << station.readAll().toStdString();

    // The engine with the machine's lock folder and configuration is kept out.
    QProcess isql;
    QProcessEnvironment isqlEnv = QProcessEnvironment::systemEnvironment();
    isqlEnv.remove(QStringLiteral("FIREBIRD"));
    isqlEnv.remove(QStringLiteral("FIREBIRD_LOCK"));
    isql.setProcessEnvironment(isqlEnv);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {"-q", "-user", "SYSDBA", database()});
    // Where isql-fb is not installed the start fails and this check is left out without failing
    // the test.
    if (isql.waitForStarted(10000)) {
        isql.write("SELECT COUNT(*) FROM WEIGHTINGS;\n");
        // End of input makes isql quit after the query; with the channel open it would wait for
        // more.
        isql.closeWriteChannel();
        ASSERT_TRUE(isql.waitForFinished(30000));
        const QString isqlOutput = QString::fromLocal8Bit(isql.readAll());
        EXPECT_NE(isql.exitCode(), 0) << isqlOutput.toStdString();
        // COUNT would be the column heading of a result, so its absence shows that the query was
        // not answered.
        EXPECT_FALSE(isqlOutput.contains(QStringLiteral("COUNT"))) << isqlOutput.toStdString();
    }

    ::kill(pid_t(station.processId()), SIGTERM);
    EXPECT_TRUE(EndsWithin(station, 20000));
    // Read once into a variable, because readAll empties the buffer and both messages below need
    // the text.
    const QString programOutput = QString::fromLocal8Bit(station.readAll());
    EXPECT_EQ(station.exitStatus(), QProcess::NormalExit) << programOutput.toStdString();
    EXPECT_EQ(station.exitCode(), 0) << programOutput.toStdString();
    StopIfRunning(station);
    // The checks below rest on a stored weighing; its absence has already been reported above.
    if (!weighed)
        return;

    // Stored, and the scale window's values saved when it was closed.
    const QByteArray previousFolder = qgetenv("VAGOMIR_DATA_DIR");
    // From here on this process itself opens the installation, which is possible now that the
    // station has ended, so it takes over the same data folder.
    qputenv("VAGOMIR_DATA_DIR", QFile::encodeName(data()));
    // A guard, because the ASSERTs below can leave the test early and later tests need the former
    // folder.
    const auto restoreFolder =
        qScopeGuard([&previousFolder] { qputenv("VAGOMIR_DATA_DIR", previousFolder); });
    TConnectionFb* connection = TConnectionFb::GetInstance();
    ASSERT_TRUE(connection->Connect({}, {}, {}, {}, true)) << connection->LastError().toStdString();
    QSqlQuery count(connection->Connection());
    ASSERT_TRUE(
        count.exec(QStringLiteral("SELECT COUNT(*), MAX(CREATION_DATE) FROM WEIGHTINGS WHERE ID_SCALE = 3")));
    // An aggregate query gives one row even for an empty table, so a missing weighing shows up in
    // the count and not here.
    ASSERT_TRUE(count.next());
    // Exactly one: the load stays on the scale and stable until the program ends, and the readings
    // that follow must not be stored as further weighings.
    EXPECT_EQ(count.value(0).toInt(), 1);
    QDateTime lastDate;
    // Both variables start with values that mean nothing was loaded, an invalid date and -1, so
    // the date check below proves that a saved value came back.
    qint32 alertId = -1;
    EXPECT_TRUE(TScaleWindowMemory::LoadLastWeighing(kScaleId, lastDate, alertId));
    EXPECT_TRUE(lastDate.isValid());
    // Both are shared instances that would otherwise outlive this test and stay tied to its
    // temporary folder.
    TManagerDbSettings::ReleaseInstance();
    TConnectionFb::ReleaseInstance();
}

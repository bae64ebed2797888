#include "cAppUpdate.h"
#include "cAppUpdateSafety.h"
#include "cConnectionFb.h"
#include "cManagerSettings.h"
#include "frmAppMessages.h"
#include "frmMainVagomir.h"
#include "support/FirebirdTestDb.h"
#include "support/FirebirdTestServer.h"
#include "support/ModalDialogs.h"
#include "uMessageTexts.h"
#include "uNewInstallation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The structure of a database as sorted lines from the system catalogue:
// tables and their columns with types, domains, indexes with their columns,
// constraints, generators, triggers and procedures with their parameters and
// source. Names the engine makes up itself (RDB$… domains and indexes) are
// replaced by what they stand for.
QStringList Catalogue(QSqlDatabase& db) {
    // Each query gives one text per row, so objects of every kind fit into one list. Fields that
    // may be NULL, such as scale or collation, go through COALESCE because in SQL one NULL makes
    // the whole concatenated text NULL, and the line would lose its content. A NOT NULL column at
    // position 2 ends in " nn1 p2", so a different column order counts as a difference too.
    const char* queries[] = {
        // columns with their type
        "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || ' ' || "
        "IIF(RF.RDB$FIELD_SOURCE STARTING WITH 'RDB$', '', TRIM(RF.RDB$FIELD_SOURCE)) || ' t' || "
        "F.RDB$FIELD_TYPE || "
        "' l' || COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) || ' s' || COALESCE(F.RDB$FIELD_SCALE, "
        "0) || "
        "' cs' || COALESCE(F.RDB$CHARACTER_SET_ID, -1) || ' co' || COALESCE(RF.RDB$COLLATION_ID, "
        "F.RDB$COLLATION_ID, -1) || "
        "' nn' || COALESCE(RF.RDB$NULL_FLAG, 0) || ' p' || RF.RDB$FIELD_POSITION "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME WHERE "
        "COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0",
        // user domains
        "SELECT 'domain ' || TRIM(F.RDB$FIELD_NAME) || ' t' || F.RDB$FIELD_TYPE || ' l' || "
        "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) || ' cs' || COALESCE(F.RDB$CHARACTER_SET_ID, "
        "-1) || "
        "' co' || COALESCE(F.RDB$COLLATION_ID, -1) FROM RDB$FIELDS F "
        "WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_NAME NOT STARTING WITH 'RDB$'",
        // indexes by their columns (engine-named ones stand for their constraint)
        "SELECT 'index ' || TRIM(I.RDB$RELATION_NAME) || ' ' || "
        "IIF(I.RDB$INDEX_NAME STARTING WITH 'RDB$', COALESCE(TRIM(C.RDB$CONSTRAINT_NAME), '?'), "
        "TRIM(I.RDB$INDEX_NAME)) "
        "|| ' u' || COALESCE(I.RDB$UNIQUE_FLAG, 0) || ' ' || TRIM(S.RDB$FIELD_NAME) || ' ' || "
        "S.RDB$FIELD_POSITION "
        "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "LEFT JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0",
        "SELECT 'constraint ' || TRIM(RDB$RELATION_NAME) || ' ' || TRIM(RDB$CONSTRAINT_TYPE) || ' ' || "
        "IIF(RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_', '', TRIM(RDB$CONSTRAINT_NAME)) "
        "FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE <> 'NOT NULL'",
        "SELECT 'generator ' || TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, "
        "0) = 0",
        "SELECT 'trigger ' || TRIM(RDB$TRIGGER_NAME) || ' ' || TRIM(RDB$RELATION_NAME) || ' ' || "
        "RDB$TRIGGER_TYPE || "
        "' ' || HASH(RDB$TRIGGER_SOURCE) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
        "SELECT 'procedure ' || TRIM(RDB$PROCEDURE_NAME) || ' ' || HASH(RDB$PROCEDURE_SOURCE) FROM "
        "RDB$PROCEDURES "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
        "SELECT 'parameter ' || TRIM(RDB$PROCEDURE_NAME) || ' ' || TRIM(RDB$PARAMETER_NAME) || ' ' || "
        "RDB$PARAMETER_TYPE || ' ' || RDB$PARAMETER_NUMBER FROM RDB$PROCEDURE_PARAMETERS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    };
    QStringList lines;
    for (const char* sql : queries) {
        QSqlQuery q(db);
        // A fatal gtest assertion cannot be used in a function that returns a value, so a failing
        // query is only recorded here. Its next() then gives false and the listing goes on without
        // its lines.
        EXPECT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        while (q.next())
            lines.append(q.value(0).toString());
    }
    // The queries have no ORDER BY, so without sorting two equal databases could give their lines
    // in a different order and fail a comparison with ==.
    lines.sort();
    return lines;
}

// Owns a template copy's connection for the length of a scope. Declare it before any TdmAppUpdate
// or QSqlQuery that uses db, so that those are destroyed first. Two objects alive at once need
// different connection names; a name can be used again as soon as the earlier object is gone.
class OpenedCopy {
public:
    // Fatal assertions do not compile in a constructor. If copying fails, opening is still tried,
    // and the test goes on with whatever db holds.
    OpenedCopy(FirebirdTestDb::Kind kind, const QString& path, const QString& name) : name_(name) {
        QString error;
        EXPECT_TRUE(FirebirdTestDb::CopyTemplate(kind, path, error)) << error.toStdString();
        TResultRec open;
        db = TNewInstallation::OpenEmbedded(path, name, open);
        EXPECT_TRUE(open.IsOk) << open.Info.toStdString();
    }
    ~OpenedCopy() {
        db.close();
        // A member lives on until after the destructor's body, so db is first replaced by an empty
        // handle. Otherwise removeDatabase would find the connection still in use and warn.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    // Public because the tests build their queries and TdmAppUpdate objects directly on it.
    QSqlDatabase db;

private:
    QString name_;
};

} // namespace

// ---- Pure parts ------------------------------------------------------------

TEST(AppUpdateLanguageTest, RewritesCharsetAndCollationByLanguage) {
    // The case of the letters matters: the column clause has "win1250" and "Pxw_Plk", and the data
    // has "WIN1250". QString::contains is case-sensitive, so finding the small-letter spelling
    // again proves that an unknown language leaves the clause as it was.
    const QString script = "ALTER TABLE T ADD N VARCHAR(10) CHARACTER SET win1250 COLLATE Pxw_Plk; "
                           "INSERT INTO T VALUES ('WIN1250');";
    struct Case {
        const char* language;
        const char* charset;
        const char* collation;
    };
    // Expected result for each language. For DUTCH the clause must read "CHARACTER SET ISO8859_1
    // COLLATE DU_NL". A name that is not recognised, or an empty one, keeps the Polish setting of
    // the script.
    const Case cases[] = {
        {"POLISH", "win1250", "Pxw_Plk"},
        {"DEUTSCH", "ISO8859_1", "DE_DE"},
        {"DUTCH", "ISO8859_1", "DU_NL"},
        {"ENGLISH", "ISO8859_1", "EN_UK"},
        {"LITHUANIAN", "ISO8859_13", "LT_LT"},
        {"ROMANIAN", "WIN1250", "WIN1250"},
        {"SPAIN", "ISO8859_1", "ES_ES"},
        {"SLOVAK", "ISO8859_2", "ISO8859_2"},
        {"FINNISH", "ISO8859_1", "FI_FI"},
        {"deutsch", "win1250", "Pxw_Plk"}, // exact names only
        {"", "win1250", "Pxw_Plk"},
    };
    for (const Case& c : cases) {
        const QString out = TdmAppUpdate::ApplyLanguage(script, c.language);
        EXPECT_TRUE(out.contains(QStringLiteral("CHARACTER SET %1 COLLATE %2").arg(c.charset, c.collation)))
            << c.language << ": " << out.toStdString();
    }
    // The rewrite covers the whole text, string literals included: step
    // authors keep these words out of data.
    EXPECT_TRUE(TdmAppUpdate::ApplyLanguage(script, "DEUTSCH").contains("VALUES ('ISO8859_1')"));
}

TEST(AppUpdateVersionTest, RangeAndOrder) {
    // The last of the four numbers goes up by one. A version with three numbers has no successor
    // and gives an empty text.
    EXPECT_EQ(TdmAppUpdate::NextVersion("1.3.5.40"), "1.3.5.41");
    EXPECT_EQ(TdmAppUpdate::NextVersion("1.3.5"), "");
    // The range includes both ends, 31 and 89. A database at 90 has no step left, and one at 30 or
    // with another prefix has no step to start from.
    EXPECT_TRUE(TdmAppUpdate::IsUpgradable("1.3.5.31"));
    EXPECT_TRUE(TdmAppUpdate::IsUpgradable("1.3.5.89"));
    for (const char* v : {"1.3.5.30", "1.3.5.90", "", "1.3.5.x", "1.3.6.31"})
        EXPECT_FALSE(TdmAppUpdate::IsUpgradable(v)) << v;
    EXPECT_LT(TdmAppUpdate::CompareVersions("1.3.5.9", "1.3.5.10"), 0);
    EXPECT_EQ(TdmAppUpdate::TargetVersion(), "1.3.5.90");
}

TEST(AppUpdateVersionTest, ProgramCarriesEveryStep) {
    const QStringList steps = TdmAppUpdate::StepVersions();
    // Fatal, because first() and last() must not be called on an empty list.
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.first(), "1.3.5.31");
    EXPECT_EQ(steps.last(), "1.3.5.89");
    EXPECT_TRUE(FirebirdTestDb::HasAllUpgradeSteps());
    EXPECT_FALSE(TdmAppUpdate::BaseScript().isEmpty());
}

// ---- On real databases -----------------------------------------------------

class DbAppUpdateTest : public DataFolderTest {};

TEST_F(DbAppUpdateTest, NewDatabaseIsBuiltAtTheProgramVersionInSeconds) {
    QElapsedTimer timer;
    timer.start();
    TResultRec result;
    const QString path = dataFolder.filePath("new.fdb");
    ASSERT_TRUE(TNewInstallation::BuildDatabase(path, result)) << result.Info.toStdString();
    // The time only goes into the test report. There is no limit on it, so a slow machine does not
    // fail the test.
    RecordProperty("build_ms", int(timer.elapsed()));
    TResultRec open;
    QSqlDatabase db = TNewInstallation::OpenEmbedded(path, "new_db", open);
    ASSERT_TRUE(open.IsOk);
    {
        // update and q both hold the connection. They end with this block, before the connection
        // is closed and its name removed.
        TdmAppUpdate update(db);
        EXPECT_EQ(update.ReadDbVersion(), "1.3.5.90");
        EXPECT_EQ(update.ReadDbLanguage(), "POLISH");
        EXPECT_TRUE(TdmAppUpdate::DbVersionMatchesProgram(update.ReadDbVersion()));
        // Built quickly, but handed over with every commit going to disk.
        QSqlQuery q(db);
        // value() is valid only once next() has moved to a row, so both calls belong to the same
        // assertion.
        ASSERT_TRUE(q.exec("SELECT MON$FORCED_WRITES, MON$PAGE_SIZE FROM MON$DATABASE") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        EXPECT_EQ(q.value(1).toInt(), 8192);
        // At the program's version the chain does nothing and asks nothing.
        bool asked = false;
        // The lambda notes the question and answers yes with the same expression, since an
        // assignment yields the assigned value.
        update.SetAskUser([&] { return asked = true; });
        update.UpgradeDatabase(update.ReadDbVersion(), result);
        // IsOk false with an empty Info means that nothing was done and nothing went wrong. A
        // failure differs from this by a text in Info.
        EXPECT_FALSE(result.IsOk);
        EXPECT_TRUE(result.Info.isEmpty());
        EXPECT_FALSE(asked);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("new_db");
    // A second build never overwrites the file.
    EXPECT_FALSE(TNewInstallation::BuildDatabase(path, result));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(AppUpdateVersionTest, VersionCheckAcceptsOnlyTheProgramVersionOrNone) {
    EXPECT_TRUE(TdmAppUpdate::DbVersionMatchesProgram("1.3.5.90"));
    // Blanks around the stamp do not count.
    EXPECT_TRUE(TdmAppUpdate::DbVersionMatchesProgram(" 1.3.5.90 "));
    EXPECT_TRUE(TdmAppUpdate::DbVersionMatchesProgram("")); // no stamp: no check
    // The match is exact, not "at least": an older database is refused, and so is a newer one.
    EXPECT_FALSE(TdmAppUpdate::DbVersionMatchesProgram("1.3.5.89"));
    EXPECT_FALSE(TdmAppUpdate::DbVersionMatchesProgram("1.3.5.91"));
}

// Compares two ways to the same schema: the old database taken through the steps, and the finished
// template. A step that leaves out a column, or gives it another type or position, shows up as a
// difference in the catalogue lines.
TEST_F(DbAppUpdateTest, BaseUpgradedStepByStepTwiceMatchesNewDatabase) {
    OpenedCopy full(FirebirdTestDb::Kind::Full, dataFolder.filePath("full.fdb"), "full_db");
    OpenedCopy base(FirebirdTestDb::Kind::Base, dataFolder.filePath("base.fdb"), "base_db");
    TdmAppUpdate update(base.db);
    // The loop below starts from this version by name, so a template with another stamp would run
    // the wrong steps.
    ASSERT_EQ(update.ReadDbVersion(), "1.3.5.31");
    const QString language = update.ReadDbLanguage();
    QString version = "1.3.5.31";
    // From 31 to 90 these are 59 steps, and with two runs each 118 calls of RunUpgradeStep.
    while (version != "1.3.5.90") {
        const QString next = TdmAppUpdate::NextVersion(version);
        // Every step can run again without harm.
        for (int run = 0; run < 2; ++run) {
            QString error;
            // The last argument is the version to stamp when the step succeeds. The second run
            // therefore meets a database that already has both the changes and the new stamp, and
            // must still succeed.
            ASSERT_TRUE(update.RunUpgradeStep(TdmAppUpdate::StepScript(version), language, error, next))
                << version.toStdString() << " run " << run << ": " << error.toStdString();
            ASSERT_EQ(update.ReadDbVersion(), next);
        }
        // Moves on only after both runs, since StepScript is asked for by the version the step
        // starts from.
        version = next;
    }
    const QStringList expected = Catalogue(full.db);
    const QStringList actual = Catalogue(base.db);
    // Two empty listings would also match each other. This makes sure that there was something to
    // compare.
    EXPECT_GT(expected.size(), 100);
    // Both directions are needed. A column with a changed length appears once in missing with the
    // expected form and once in extra with the actual one, while an object that is simply absent
    // appears in missing alone.
    QStringList missing, extra;
    for (const QString& line : expected)
        if (!actual.contains(line))
            missing.append(line);
    for (const QString& line : actual)
        if (!expected.contains(line))
            extra.append(line);
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
    EXPECT_TRUE(extra.isEmpty()) << extra.join('\n').toStdString();
}

TEST_F(DbAppUpdateTest, StepFailingMidwayStopsTheChainAndTheNextRunCompletesIt) {
    OpenedCopy full(FirebirdTestDb::Kind::Full, dataFolder.filePath("full.fdb"), "full_db");
    OpenedCopy base(FirebirdTestDb::Kind::Base, dataFolder.filePath("base.fdb"), "base_db");
    TdmAppUpdate update(base.db);

    // Bring the database to 1.3.5.48 with the chain itself…
    {
        // Runs the 17 steps from 31 to 48 one by one, without the question or the final check that
        // belong to UpgradeDatabase.
        QString version = "1.3.5.31";
        while (version != "1.3.5.48") {
            QString error;
            const QString next = TdmAppUpdate::NextVersion(version);
            ASSERT_TRUE(update.RunUpgradeStep(TdmAppUpdate::StepScript(version), "POLISH", error, next))
                << error.toStdString();
            version = next;
        }
    }
    // …then the step 48 -> 49 fails after its schema part was committed.
    QList<TScriptFile> broken = TdmAppUpdate::StepScript("1.3.5.48");
    // Added behind the step's own files, so their work comes first. The COMMIT makes that work
    // permanent before the INSERT fails, and a rollback can no longer take it back.
    broken.append(TScriptFile{"99_broken.sql", "COMMIT WORK;\nINSERT INTO NO_SUCH_TABLE VALUES (1);\n"});
    QString error;
    EXPECT_FALSE(update.RunUpgradeStep(broken, "POLISH", error, "1.3.5.49"));
    // The message must lead to the cause: it names the script file as well as the object the
    // statement failed on.
    EXPECT_TRUE(error.contains("99_broken.sql")) << error.toStdString();
    EXPECT_TRUE(error.contains("NO_SUCH_TABLE")) << error.toStdString();
    // The stamp stays at 48 although parts of the step are already in the schema. The next run
    // therefore repeats the whole step on top of them, which works only because steps can be run
    // again.
    EXPECT_EQ(update.ReadDbVersion(), "1.3.5.48");

    // The next start upgrades from 1.3.5.48 and gets to the end.
    int steps = 0;
    bool asked = false;
    update.SetAskUser([&] { return asked = true; });
    update.SetOnStep([&](const QString&, const QString&) { ++steps; });
    TResultRec result;
    update.UpgradeDatabase("1.3.5.48", result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_TRUE(asked);
    // 90 - 48 = 42 steps, with the repeated one counted once. The callback and result.Value must
    // agree on it, and ValueVar carries the version reached.
    EXPECT_EQ(steps, 90 - 48);
    EXPECT_EQ(result.Value, 90 - 48);
    EXPECT_EQ(result.ValueVar.toString(), "1.3.5.90");
    EXPECT_EQ(update.ReadDbVersion(), "1.3.5.90");
    // The step that was run one and a half times must leave the same schema as the template.
    EXPECT_EQ(Catalogue(base.db), Catalogue(full.db));
}

TEST_F(DbAppUpdateTest, DeclinedOrFailedChainNeverReportsSuccess) {
    OpenedCopy base(FirebirdTestDb::Kind::Base, dataFolder.filePath("base.fdb"), "base_db");
    TdmAppUpdate update(base.db);
    TResultRec result;

    // A refusal must leave the database alone and give no error text, so that it can be told apart
    // from a failed step.
    update.SetAskUser([] { return false; });
    update.UpgradeDatabase("1.3.5.31", result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.isEmpty());
    EXPECT_EQ(update.ReadDbVersion(), "1.3.5.31");

    // A view in the place of a table that step 1.3.5.32 creates and then
    // alters: its statements fail, the chain stops after the first step.
    QSqlQuery q(base.db);
    // Tables and views share one set of names in Firebird, so the view keeps the step from
    // creating its table.
    ASSERT_TRUE(q.exec("CREATE VIEW WEIGHT_ATTR_CUSTOM_VAL (ID) AS SELECT 1 FROM RDB$DATABASE"));
    // With an empty callback there is nobody to ask, and the upgrade goes ahead.
    update.SetAskUser({});
    update.UpgradeDatabase("1.3.5.31", result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains("1.3.5.32 -> 1.3.5.33")) << result.Info.toStdString();
    EXPECT_TRUE(result.Info.contains("00_schema.sql")) << result.Info.toStdString();
    // One step was finished, 31 to 32, and the next one failed. Value and ValueVar report the
    // progress even when IsOk is false, and they agree with the stamp in the database.
    EXPECT_EQ(result.Value, 1);
    EXPECT_EQ(result.ValueVar.toString(), "1.3.5.32");
    EXPECT_EQ(update.ReadDbVersion(), "1.3.5.32");
}

TEST_F(DbAppUpdateTest, OneStepFromTheLastVersion) {
    OpenedCopy full(FirebirdTestDb::Kind::Full, dataFolder.filePath("full.fdb"), "full_db");
    QSqlQuery q(full.db);
    // Only the stamp is set back; the schema is already the finished one. The last step thus runs
    // over its own results, which it must tolerate.
    ASSERT_TRUE(
        q.exec("UPDATE CONFIGURATION SET VALUE_STR_FIELD = '1.3.5.89' WHERE KEY_FIELD = 'DB_VERSION'"));
    TdmAppUpdate update(full.db);
    int steps = 0;
    update.SetOnStep([&](const QString& from, const QString& to) {
        ++steps;
        EXPECT_EQ(from, "1.3.5.89");
        EXPECT_EQ(to, "1.3.5.90");
    });
    TResultRec result;
    // Neither a question nor a copy callback is set here: the chain runs without them.
    update.UpgradeDatabase(update.ReadDbVersion(), result);
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(update.ReadDbVersion(), "1.3.5.90");
}

// ---- The upgrade as the program runs it: a copy first, a check last -------

namespace {

// A database as an older program left it: the starting schema brought to
// version by the chain's own steps.
void MakeDatabaseAt(const QString& path, const QString& version, const QString& extraSql = {}) {
    QString error;
    // A fatal failure leaves only this helper, not the test that called it. The callers therefore
    // check HasFatalFailure() before going on.
    ASSERT_TRUE(FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Base, path, error)) << error.toStdString();
    {
        TResultRec open;
        QSqlDatabase db = TNewInstallation::OpenEmbedded(path, "older_db", open);
        ASSERT_TRUE(open.IsOk) << open.Info.toStdString();
        TdmAppUpdate update(db);
        for (QString v = "1.3.5.31"; v != version; v = TdmAppUpdate::NextVersion(v))
            ASSERT_TRUE(update.RunUpgradeStep(TdmAppUpdate::StepScript(v), "POLISH", error,
                                              TdmAppUpdate::NextVersion(v)))
                << v.toStdString() << ": " << error.toStdString();
        // Runs after the steps, so the statement finds the schema of that version, as a site's own
        // addition would.
        if (!extraSql.isEmpty()) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(extraSql)) << q.lastError().text().toStdString();
        }
        db.close();
    }
    // Stands outside the block so that db, update and q are already gone.
    QSqlDatabase::removeDatabase("older_db");
}

// Reads the stamp through a short connection of its own. A file that cannot be opened gives an
// empty text, which differs from every version the tests expect, so their comparison fails.
QString VersionOf(const QString& path) {
    QString version;
    {
        TResultRec open;
        QSqlDatabase db = TNewInstallation::OpenEmbedded(path, "version_of", open);
        if (open.IsOk)
            version = TdmAppUpdate(db).ReadDbVersion();
        db.close();
    }
    QSqlDatabase::removeDatabase("version_of");
    return version;
}

// Answers every message box of the start as the user would (Yes to the
// question) and keeps their texts in order.
class TBoxAnswers {
public:
    TBoxAnswers() {
        // A modal box holds up the code that opened it but runs its own event loop. The timer
        // keeps firing inside that loop, so the answer can come while Start() is still waiting for
        // it.
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            // The cast gives null for any other kind of dialog, which is then left alone.
            auto* box = qobject_cast<TFormAppMessages*>(QApplication::activeModalWidget());
            if (!box)
                return;
            QString text;
            // The box is read through its labels, joined into one text, so the tests look for
            // parts of it and do not compare the whole.
            for (QLabel* label : box->findChildren<QLabel*>())
                text += label->text();
            Texts << text;
            // The question is recognised by its message text in the active language. Every other
            // box is closed with OK.
            box->done(text.contains(strtxtAppUpdateQ()) ? TFormAppMessages::mrYes : TFormAppMessages::mrOk);
        });
        poll_.start(5);
    }
    QStringList Texts;

private:
    QTimer poll_;
};

// The program started on a local database of an older version.
class DbStartUpgradeTest : public DataFolderTest {
protected:
    void SetUp() override {
        // The hooks are shared by all windows, so anything an earlier test set would also act on
        // this start.
        TFormMainVagomir::Hooks() = {};
        // Drops settings already held in memory, so that the start works with the file written
        // below.
        TManagerSettings::ReleaseInstance();
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        // The settings point to the local database path, but no file is made there yet. Each test
        // creates the database at the version it needs.
        path = TConnectionFb::LocalDatabasePath();
        TResultRec result;
        ASSERT_TRUE(TNewInstallation::WriteSettings(dataFolder.filePath("settings.tkv"), path, result))
            << result.Info.toStdString();
    }
    void TearDown() override {
        TFormMainVagomir::Hooks() = {};
        TConnectionFb::ReleaseInstance();
        TManagerSettings::ReleaseInstance();
        TFormResources::ReleaseInstance();
    }
    // Starts the program; its exit code.
    int Start() {
        TModalWatchdog watchdog(60000);
        TFormMainVagomir window;
        EXPECT_TRUE(window.Create());
        // Called directly, so the whole start, with its boxes and upgrade, is over when it
        // returns. The boxes are answered meanwhile by the fixture's TBoxAnswers.
        window.WmAppStart();
        EXPECT_TRUE(window.IsTerminating());
        return window.ExitCode();
    }
    QString path;
    TBoxAnswers boxes;
};

} // namespace

TEST_F(DbStartUpgradeTest, GoodUpgradeLeavesTheCopyAndValidProceduresAndEndsWithZero) {
    MakeDatabaseAt(path, "1.3.5.60");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Start(), 0);
    // Fatal, because the texts are read by index below: the first is the question with both
    // versions, the third the outcome.
    ASSERT_EQ(boxes.Texts.size(), 3) << boxes.Texts.join("\n|").toStdString();
    EXPECT_TRUE(boxes.Texts[0].contains("APPLICATION: 1.3.5.90   <--->   DB: 1.3.5.60"));
    EXPECT_TRUE(boxes.Texts[2].contains(strtxtAppUpdateOK())) << boxes.Texts[2].toStdString();

    const QString copy = dataFolder.filePath("database/Vagomir.before-1.3.5.60.fdb");
    // The copy is taken before the first step, so it keeps version 60 while the original goes on
    // to 90. Its name carries the version it holds.
    EXPECT_EQ(VersionOf(copy), "1.3.5.60");
    EXPECT_EQ(VersionOf(path), "1.3.5.90");
    TResultRec open;
    QSqlDatabase db = TNewInstallation::OpenEmbedded(path, "upgraded", open);
    ASSERT_TRUE(open.IsOk);
    {
        QString error;
        // The list names modules that do not compile, and error tells of trouble with the check
        // itself. Both must be empty.
        EXPECT_EQ(TdmAppUpdate(db).InvalidModules(error), QStringList());
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("upgraded");
}

TEST_F(DbStartUpgradeTest, FailedStepKeepsTheLastGoodStepNamesTheCopyAndEndsNonZero) {
    // A site's own view in the place of the table a later step creates.
    MakeDatabaseAt(path, "1.3.5.60", "CREATE VIEW WEIGHTING_CHANNEL (ID) AS SELECT 1 FROM RDB$DATABASE");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(Start(), 0);
    ASSERT_EQ(boxes.Texts.size(), 3) << boxes.Texts.join("\n|").toStdString();
    const QString copy = dataFolder.filePath("database/Vagomir.before-1.3.5.60.fdb");
    EXPECT_TRUE(boxes.Texts[2].contains("1.3.5.73 -> 1.3.5.74")) << boxes.Texts[2].toStdString();
    // After a failure the user needs the full path of the copy to go back to the old state.
    EXPECT_TRUE(boxes.Texts[2].contains(FormatMessageText(strtxtAppUpdateCopy(), {copy})))
        << boxes.Texts[2].toStdString();
    EXPECT_FALSE(boxes.Texts[2].contains(strtxtAppUpdateOK()));
    // The steps that succeeded are kept; the database is not set back to 60.
    EXPECT_EQ(VersionOf(path), "1.3.5.73");
    EXPECT_EQ(VersionOf(copy), "1.3.5.60");

    // Started again, the program offers the rest from 1.3.5.73 and keeps
    // the first copy: the second one gets its own name.
    boxes.Texts.clear();
    // The view is still there, so this start stops at the same step again.
    EXPECT_NE(Start(), 0);
    EXPECT_EQ(VersionOf(copy), "1.3.5.60");
    EXPECT_EQ(VersionOf(dataFolder.filePath("database/Vagomir.before-1.3.5.73.fdb")), "1.3.5.73");
}

TEST_F(DbAppUpdateTest, ModulesBrokenAfterTheChainFailTheUpgradeAndNameTheCopy) {
    struct Case {
        const char* name;
        const char* module; // the site's own module that reads SITE_BASE's output X
        const char* expected;
    };
    const Case cases[] = {
        {"procedure",
         "CREATE PROCEDURE SITE_REPORT RETURNS (Y INTEGER) AS BEGIN FOR SELECT X FROM SITE_BASE INTO :Y DO "
         "SUSPEND; END",
         "procedure SITE_REPORT"},
        {"trigger",
         "CREATE TRIGGER SITE_STAMP FOR SITE_ROWS BEFORE INSERT AS BEGIN NEW.N = (SELECT FIRST 1 X FROM "
         "SITE_BASE); END",
         "triggers of SITE_ROWS"},
    };
    // The connection name is the same in both passes, which works because OpenedCopy gives it up
    // at the end of each pass. The files have different names.
    for (const Case& c : cases) {
        OpenedCopy full(FirebirdTestDb::Kind::Full, dataFolder.filePath(QString("%1.fdb").arg(c.name)),
                        "full_db");
        QSqlQuery q(full.db);
        ASSERT_TRUE(q.exec("CREATE TABLE SITE_ROWS (N INTEGER)"));
        ASSERT_TRUE(q.exec("CREATE PROCEDURE SITE_BASE RETURNS (X INTEGER) AS BEGIN X = 1; SUSPEND; END"));
        ASSERT_TRUE(q.exec(c.module)) << q.lastError().text().toStdString();
        TdmAppUpdate update(full.db);
        QString error;
        // Nothing may be reported before the change, so that a later report can only come from it.
        ASSERT_EQ(update.InvalidModules(error), QStringList()) << c.name;
        // SITE_BASE changes its output; the engine lets it and keeps the
        // reader flagged valid, but the reader no longer compiles.
        ASSERT_TRUE(q.exec("ALTER PROCEDURE SITE_BASE RETURNS (Z INTEGER) AS BEGIN Z = 1; SUSPEND; END"));
        // Leaves a single step to run, after which the chain reaches its final check.
        ASSERT_TRUE(
            q.exec("UPDATE CONFIGURATION SET VALUE_STR_FIELD = '1.3.5.89' WHERE KEY_FIELD = 'DB_VERSION'"));
        // Stands in for a real copy: it reports success and a path but writes no file. This is
        // enough to see whether the path reaches the message and CopyPath().
        update.SetMakeCopy([](const QString& version, QString& copyPath, QString&) {
            copyPath = "/copies/db.before-" + version + ".fdb";
            return true;
        });
        TResultRec result;
        update.UpgradeDatabase("1.3.5.89", result);
        EXPECT_FALSE(result.IsOk) << c.name;
        // A broken trigger is reported through its table, a broken procedure by its own name.
        EXPECT_TRUE(result.Info.contains(c.expected)) << result.Info.toStdString();
        EXPECT_TRUE(result.Info.contains("/copies/db.before-1.3.5.89.fdb")) << result.Info.toStdString();
        EXPECT_EQ(update.CopyPath(), "/copies/db.before-1.3.5.89.fdb");
    }
}

TEST_F(DbAppUpdateTest, CopyThatCannotBeMadeStopsTheUpgradeBeforeAnyStep) {
    OpenedCopy full(FirebirdTestDb::Kind::Full, dataFolder.filePath("full.fdb"), "full_db");
    QSqlQuery q(full.db);
    ASSERT_TRUE(
        q.exec("UPDATE CONFIGURATION SET VALUE_STR_FIELD = '1.3.5.89' WHERE KEY_FIELD = 'DB_VERSION'"));
    TdmAppUpdate update(full.db);
    int steps = 0;
    update.SetOnStep([&](const QString&, const QString&) { ++steps; });
    // The callback's error text must come back inside the message for the user.
    update.SetMakeCopy([](const QString&, QString&, QString& error) {
        error = "disk full";
        return false;
    });
    TResultRec result;
    update.UpgradeDatabase("1.3.5.89", result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, FormatMessageText(strtxtAppUpdateCopyFailed(), {"disk full"}));
    // The copy is made before the first step, so a failed copy leaves both the step callback and
    // the stamp untouched.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(update.ReadDbVersion(), "1.3.5.89");
}

TEST(AppUpdateSafetyTest, CopyNamesNeverReplaceAnEarlierCopy) {
    TempDataFolder folder;
    const QString db = folder.filePath("Vagomir.fdb");
    // The function only works out a name and creates nothing. While no such file exists the name
    // has no number.
    EXPECT_EQ(TAppUpdateSafety::LocalCopyPath(db, "1.3.5.60"),
              folder.filePath("Vagomir.before-1.3.5.60.fdb"));
    QString error;
    QFile original(db);
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    // 3 << 20 is 3,145,728 bytes. The size is compared after copying, so a copy cut short would be
    // noticed.
    original.write(QByteArray(3 << 20, 'x')); // more than one chunk
    original.close();
    ASSERT_TRUE(TAppUpdateSafety::CopyFile(db, TAppUpdateSafety::LocalCopyPath(db, "1.3.5.60"), error));
    // The first name is taken now, so the next one gets "-2".
    EXPECT_EQ(TAppUpdateSafety::LocalCopyPath(db, "1.3.5.60"),
              folder.filePath("Vagomir.before-1.3.5.60-2.fdb"));
    EXPECT_EQ(QFileInfo(folder.filePath("Vagomir.before-1.3.5.60.fdb")).size(), 3 << 20);
    // CopyFile refuses a target that exists, so an earlier copy survives even if a caller passes
    // its name.
    EXPECT_FALSE(TAppUpdateSafety::CopyFile(db, folder.filePath("Vagomir.before-1.3.5.60.fdb"), error));
    // A server backup is told apart by date and time instead of a counter. Single digits are
    // padded, so 5:06:07 becomes 050607. The path keeps its Windows separators on any platform.
    EXPECT_EQ(TAppUpdateSafety::ServerBackupPath("C:\\data\\DB.FDB", "1.3.5.60",
                                                 QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
              "C:\\data\\DB.before-1.3.5.60-20260304-050607.fbk");
}

// ---- A server database: backup through the server, never under others ----

TEST_F(DbAppUpdateTest, ServerDatabaseIsBackedUpByTheServerAndNeverWhileOthersWork) {
    if (const QString why = FirebirdTestServer::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << "No Firebird server here: " << why.toStdString();
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
    // Declared before connection, so it is destroyed after it and the server outlives its client.
    FirebirdTestServer server;
    QString error;
    ASSERT_TRUE(server.Start(error)) << error.toStdString();
    const QString remotePath = server.DataFolder() + "station.fdb";
    ASSERT_TRUE(FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Base, remotePath, error));
    TConnectionFb connection;
    ASSERT_TRUE(connection.Connect(server.Server(), remotePath, server.User(), server.Password(), false))
        << connection.LastError().toStdString();
    TAppUpdateSafety safety(connection);
    QString copyPath;
    {
        // A second station works on the database.
        QSqlDatabase other = QSqlDatabase::addDatabase("QIBASE", "other_station");
        other.setHostName(server.Server());
        other.setDatabaseName(remotePath);
        other.setUserName(server.User());
        other.setPassword(server.Password());
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
        // The other attachment is counted, so the message must say 1, and copyPath stays empty
        // because no backup was started.
        EXPECT_FALSE(safety.MakeCopy("1.3.5.31", copyPath, error));
        EXPECT_EQ(error, FormatMessageText(strtxtAppUpdateOtherStations(), {1}));
        EXPECT_TRUE(copyPath.isEmpty());
        other.close();
    }
    QSqlDatabase::removeDatabase("other_station");
    // The same call succeeds once the second station is gone.
    ASSERT_TRUE(safety.MakeCopy("1.3.5.31", copyPath, error)) << error.toStdString();
    // Only the beginning is compared, since the time of the backup follows it.
    EXPECT_TRUE(copyPath.startsWith(server.DataFolder() + "station.before-1.3.5.31-"))
        << copyPath.toStdString();
    // The server runs on this machine, so its backup can be looked at as a local file. The size
    // tells a real backup from an empty file.
    EXPECT_GT(QFileInfo(copyPath).size(), 100000);
    EXPECT_TRUE(connection.IsConnected());
    connection.Disconnect();
    TFormResources::ReleaseInstance();
}

// The schema scripts on a real embedded Firebird database: what a new
// database holds, that every step can run again, that an upgraded starting
// schema ends where a new database does, and the save contract of the core
// procedures.

#include "cAppUpdate.h"
#include "support/FirebirdTestDb.h"
#include "support/TempDataFolder.h"
#include "uNewInstallation.h"
#include "uSqlScript.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One private copy of a template, open on its own connection.
class SchemaDb {
public:
    // The copy comes first and the connection second. If the copy fails, the constructor returns
    // with db_ still an unconnected default object, so IsOpen() is false and Error() holds
    // whatever CopyTemplate reported. Tests must therefore assert IsOpen() before they run any
    // statement.
    SchemaDb(FirebirdTestDb::Kind kind, const QString& path) {
        // Qt keeps connections in a registry by name, and adding a name twice replaces the earlier
        // connection. The counter gives schema_test_1, schema_test_2 and so on, so a test can hold
        // two databases open at once, as the upgrade comparison does.
        name_ = QStringLiteral("schema_test_%1").arg(++counter_);
        if (!FirebirdTestDb::CopyTemplate(kind, path, error_))
            return;
        TResultRec result;
        db_ = TNewInstallation::OpenEmbedded(path, name_, result);
        if (!result.IsOk)
            error_ = result.Info;
    }
    // The order matters: Qt expects no QSqlDatabase object to refer to a connection when it is
    // removed. The connection is closed, db_ is replaced by an empty object to drop its reference,
    // and only then is the name taken out of the registry. A query still alive on Db() would break
    // the same rule.
    ~SchemaDb() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    // Both conditions are needed: error_ covers a reported failure of the copy or the open, while
    // isOpen() also catches a connection that never came to exist.
    bool IsOpen() const { return error_.isEmpty() && db_.isOpen(); }
    std::string Error() const { return error_.toStdString(); }
    QSqlDatabase& Db() { return db_; }

    // Runs one statement in its own transaction; the first row (if any) is
    // returned by name.
    QVariantMap Exec(const QString& sql, const QVariantList& values = {}) {
        // Stays empty when the statement fails or returns no row. Callers that read a missing
        // column get an invalid QVariant, which converts to 0 or an empty string, so a test that
        // needs a row has to check for it or expect some other value.
        QVariantMap row;
        // The explicit transaction makes each call complete in itself. Schema changes such as
        // "alter table" take effect in Firebird at commit, so the next statement or an upgrade
        // started afterwards sees them.
        db_.transaction();
        QSqlQuery query(db_);
        query.prepare(sql);
        // Values are bound by position, so the list must follow the order of the question marks in
        // the statement.
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            // ADD_FAILURE marks the test as failed but does not leave it. The work is rolled back
            // and the caller goes on with an empty row, so one bad statement can cause several
            // further failures; the first message is the one to read.
            ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
            db_.rollback();
            return row;
        }
        if (query.next()) {
            const QSqlRecord record = query.record();
            // Column names are turned to upper case, so lookups have to use upper case whatever
            // the statement wrote, such as VALUE_STR_FIELD or an alias like MAX_ID.
            for (int i = 0; i < record.count(); ++i)
                row.insert(record.fieldName(i).toUpper(), query.value(i));
        }
        // The first row has already been copied into the map, so the result set can be closed
        // before the transaction ends. Rows after the first are dropped.
        query.finish();
        db_.commit();
        return row;
    }

    // Reads the first field of every row as text. Values are trimmed because Firebird pads the
    // names in its system tables with blanks, and a null becomes an empty string. After a failed
    // statement next() yields nothing, so the caller gets an empty list besides the recorded
    // failure.
    QStringList Column(const QString& sql) {
        QStringList lines;
        QSqlQuery query(db_);
        if (!query.exec(sql))
            ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        while (query.next())
            lines.append(query.value(0).toString().trimmed());
        return lines;
    }

    // What the schema consists of: columns with their types, indexes, keys,
    // generators, triggers, procedures, domains, and the rows the scripts
    // ship. Names Firebird makes up for plain column types (RDB$123) depend
    // on how often a script ran, so they are left out.
    QStringList Snapshot() {
        // The snapshot is a flat list of text lines, so two databases compare with a plain ==, and
        // a mismatch prints readable lines. The sections come in a fixed order and every query
        // sorts its rows; without that, equal schemas could differ merely in the order Firebird
        // returns them.
        QStringList lines;
        // One line per column: table, name, position, domain, then type (t), length (l), scale (s)
        // and the not-null flag (n). The position is included, so a column added in another order
        // counts as a difference. In SQL a null operand makes the whole concatenation null, hence
        // the coalesce around the fields that may be unset.
        lines << Column(QStringLiteral(
            "select trim(rf.rdb$relation_name) || '.' || trim(rf.rdb$field_name) || ' #' || "
            "rf.rdb$field_position"
            " || ' ' || iif(f.rdb$field_name starting 'RDB$', '', trim(f.rdb$field_name)) || ' t' || "
            "f.rdb$field_type"
            " || ' l' || coalesce(f.rdb$character_length, f.rdb$field_length) || ' s' || "
            "coalesce(f.rdb$field_scale, 0)"
            " || ' n' || coalesce(rf.rdb$null_flag, 0)"
            " from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
            " join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name"
            " where coalesce(r.rdb$system_flag, 0) = 0 order by 1"));
        // An index over several columns gives one line for each of them. Indexes whose names start
        // with RDB$ are named by Firebird and left out, while the unique and inactive flags of the
        // others are part of the comparison.
        lines << Column(QStringLiteral(
            "select 'index ' || trim(i.rdb$index_name) || ' ' || trim(i.rdb$relation_name) || ' ' || "
            "trim(s.rdb$field_name)"
            " || ' u' || coalesce(i.rdb$unique_flag, 0) || ' a' || coalesce(i.rdb$index_inactive, 0)"
            " from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name"
            " where coalesce(i.rdb$system_flag, 0) = 0 and i.rdb$index_name not starting 'RDB$' order by 1"));
        // Constraints declared without a name get one from Firebird that starts with INTEG_ and a
        // running number. That number depends on the order of creation, so only constraints named
        // by the scripts are compared.
        lines << Column(QStringLiteral(
            "select 'constraint ' || trim(c.rdb$constraint_name) || ' ' || trim(c.rdb$relation_name) || ' '"
            " || trim(c.rdb$constraint_type) from rdb$relation_constraints c"
            " where c.rdb$constraint_name not starting 'INTEG_' order by 1"));
        // Only the existence of a generator is recorded, not its current value, which the
        // generator test checks separately.
        lines << Column(QStringLiteral("select 'generator ' || trim(rdb$generator_name) from rdb$generators"
                                       " where coalesce(rdb$system_flag, 0) = 0 order by 1"));
        // A trigger is represented by its name and table, and a procedure further down by its name
        // alone; their source text is not part of the snapshot.
        lines << Column(
            QStringLiteral("select 'trigger ' || trim(rdb$trigger_name) || ' ' || trim(rdb$relation_name)"
                           " from rdb$triggers where coalesce(rdb$system_flag, 0) = 0 order by 1"));
        lines << Column(QStringLiteral("select 'procedure ' || trim(rdb$procedure_name) from rdb$procedures"
                                       " where coalesce(rdb$system_flag, 0) = 0 order by 1"));
        // Firebird keeps its own domains in the same table under the prefixes RDB$, MON$ and SEC$.
        // Filtering by prefix leaves the domains that the scripts define.
        lines << Column(
            QStringLiteral("select 'domain ' || trim(rdb$field_name) || ' t' || rdb$field_type || ' l'"
                           " || coalesce(rdb$character_length, rdb$field_length) from rdb$fields"
                           " where rdb$field_name not starting 'RDB$' and rdb$field_name not starting 'MON$'"
                           " and rdb$field_name not starting 'SEC$' order by 1"));
        // Each pair holds a table and an SQL expression for the columns worth comparing. The
        // expression is pasted into the query below, so a column that may be null needs a
        // coalesce, as id_kind has; otherwise the null would wipe out the whole line.
        const std::pair<const char*, const char*> rows[] = {
            {"DICTIONARIES", "name || ' ' || is_active"},
            {"DICTIONARY_ITEMS", "id_dictionary || ' ' || name || ' ' || is_active"},
            {"ATTRIBUTE_TYPES",
             "name || ' ' || id_dict_data_type || ' ' || coalesce(id_kind, 0) || ' ' || is_active"},
            {"ELEMENT_TYPES", "name || ' ' || is_active"},
            {"ELEMENT_ATTRIBUTE_TYPES",
             "id_element_type || ' ' || id_attribute_type || ' ' || number_on_list"},
            {"WEIGHTING_TYPES", "name || ' ' || is_active"},
            {"WEIGHTING_ATTR_TYPES",
             "id_weighting_type || ' ' || id_attribute_type || ' ' || number_on_list"},
            {"SCALE_WEIGHT_TYPES", "id_scale || ' ' || id_weighting_type || ' ' || is_default"},
            {"SCALES", "name"},
            {"USERS", "login || ' ' || is_enabled"},
        };
        for (const auto& [table, columns] : rows) {
            // The table name is used both as the label and in the from clause, and both places are
            // filled by the same argument. No filter on is_deleted is applied, so deleted rows are
            // compared too. Creation and edit dates are included, which makes a step that stamps
            // an existing row again visible.
            lines << Column(
                QStringLiteral("select '%1 ' || id || ' ' || %2 || ' ' || is_deleted || ' '"
                               " || creation_date || ' ' || coalesce(edit_date, '') from %1 order by id")
                    .arg(QLatin1String(table), QLatin1String(columns)));
        }
        // The configuration rows include DB_VERSION and DB_LANGUAGE, so two snapshots also differ
        // when the recorded version or language does.
        lines << Column(
            QStringLiteral("select 'configuration ' || key_field || ' ' || coalesce(value_str_field, '')"
                           " from configuration order by key_field"));
        // A last pass over all lines cuts the running number from generated names that are still
        // in them: RDB$123 and RDB$245 both become RDB$.
        lines.replaceInStrings(QRegularExpression(QStringLiteral("RDB\\$\\d+")), QStringLiteral("RDB$"));
        return lines;
    }

    // Runs the steps from `from` up to the program's version, as an upgrade
    // of a Polish database does.
    bool RunSteps(const QString& from, QString& error) {
        // The starting point comes from the argument and not from the database. That is what lets
        // a test run old steps against a database that is already at the newest version.
        TdmAppUpdate update(db_);
        QString version = from;
        while (TdmAppUpdate::CompareVersions(version, TdmAppUpdate::TargetVersion()) < 0) {
            const QString next = TdmAppUpdate::NextVersion(version);
            // A step is looked up by the version it starts from, while the version it leads to is
            // passed along as the last argument. The language is fixed to POLISH, which fits the
            // language recorded in the Full template.
            if (!update.RunUpgradeStep(TdmAppUpdate::StepScript(version), QStringLiteral("POLISH"), error,
                                       next)) {
                error = version + QStringLiteral(": ") + error;
                return false;
            }
            version = next;
        }
        return true;
    }

private:
    // Shared by all instances in the test program, so a name is not used again even after an
    // earlier SchemaDb is gone.
    static inline int counter_ = 0;
    QString name_;
    // Empty means that neither the copy nor the open reported a failure; IsOpen() relies on this.
    QString error_;
    QSqlDatabase db_;
};

class DbSchemaTest : public DataFolderTest {
protected:
    void SetUp() override {
        // Without the full set of steps the templates cannot represent the program's schema, so
        // the tests are skipped rather than failed. GTEST_SKIP returns from this function only; a
        // derived SetUp has to ask IsSkipped() itself before it goes on.
        if (!FirebirdTestDb::HasAllUpgradeSteps())
            GTEST_SKIP() << "The program does not carry every upgrade step.";
    }
    // Places the database file in the fixture's data folder. Two databases in one test need two
    // names, as new.fdb and upgraded.fdb have.
    QString DbPath(const char* name) const { return dataFolder.filePath(QLatin1String(name)); }
};

TEST_F(DbSchemaTest, NewDatabaseIsAtProgramVersionInPolish) {
    SchemaDb db(FirebirdTestDb::Kind::Full, DbPath("new.fdb"));
    ASSERT_TRUE(db.IsOpen()) << db.Error();
    // "execute procedure" returns its output parameters as a single row, so Exec() can read a
    // procedure result just like a select.
    const auto version = db.Exec(QStringLiteral("execute procedure CONFIGURATION_SELECT('DB_VERSION')"));
    EXPECT_EQ(version.value(QStringLiteral("VALUE_STR_FIELD")).toString(), TdmAppUpdate::TargetVersion());
    const auto language = db.Exec(QStringLiteral("execute procedure CONFIGURATION_SELECT('DB_LANGUAGE')"));
    EXPECT_EQ(language.value(QStringLiteral("VALUE_STR_FIELD")).toString(), QStringLiteral("POLISH"));
    // WIN1250 is the Windows code page for Central European languages and goes with the language
    // POLISH checked above. The German test below expects another character set.
    const auto charset = db.Exec(QStringLiteral("execute procedure DB_CHARSET_SELECT"));
    EXPECT_EQ(charset.value(QStringLiteral("CHARSET")).toString(), QStringLiteral("WIN1250"));
}

TEST_F(DbSchemaTest, GeneratorsStartAboveTheBuiltInRows) {
    SchemaDb db(FirebirdTestDb::Kind::Full, DbPath("new.fdb"));
    ASSERT_TRUE(db.IsOpen()) << db.Error();
    // Views are listed in rdb$relations as well, but they carry a definition in rdb$view_blr.
    // Keeping the rows where it is null leaves the real tables.
    const QStringList tables = db.Column(QStringLiteral(
        "select trim(rdb$relation_name) from rdb$relations where coalesce(rdb$system_flag, 0) = 0"
        " and rdb$view_blr is null order by 1"));
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_FALSE(tables.isEmpty());
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        // gen_id with an increment of 0 reads the generator without moving it, and rdb$database
        // supplies exactly one row to select from. The query also fixes a naming rule: every table
        // needs an ID column and a generator GEN_<table>_ID, or the statement fails and the test
        // with it.
        const auto row =
            db.Exec(QStringLiteral("select gen_id(GEN_%1_ID, 0) as CURRENT_VALUE,"
                                   " (select coalesce(max(ID), 0) from %1) as MAX_ID from rdb$database")
                        .arg(table));
        const int current = row.value(QStringLiteral("CURRENT_VALUE")).toInt();
        // The range up to the limit is reserved for rows shipped by the scripts. With a generator
        // at 350 an increment of 1 yields 351, so later built-in rows with lower IDs cannot
        // collide with rows of a user. ATTRIBUTE_TYPES has a larger range and starts at 449 or
        // above.
        EXPECT_GE(current, table == QLatin1String("ATTRIBUTE_TYPES") ? 449 : 350);
        // The fixed limit alone is not enough: if a script shipped a row with an ID above the
        // generator, a later insert would reach that ID and violate the primary key. An empty
        // table counts as 0.
        EXPECT_GE(current, row.value(QStringLiteral("MAX_ID")).toInt());
    }
}

TEST_F(DbSchemaTest, RowsAddedByStepsAreBuiltInWithAuthorAndEditor) {
    SchemaDb db(FirebirdTestDb::Kind::Full, DbPath("new.fdb"));
    ASSERT_TRUE(db.IsOpen()) << db.Error();
    struct Row {
        const char* table;
        int id;
        const char* parentColumn;
        int parent;
        const char* name;
    };
    // The parent column differs by table: a dictionary item is checked against its dictionary, an
    // attribute type against its data type. A new built-in row can be covered by adding one line
    // here.
    const Row rows[] = {
        {"DICTIONARY_ITEMS", 29, "ID_DICTIONARY", 2, "Weeg verwijderen"},
        {"DICTIONARY_ITEMS", 53, "ID_DICTIONARY", 2, "Alerts"},
        {"DICTIONARY_ITEMS", 54, "ID_DICTIONARY", 2, "Status ZQ software"},
        {"ATTRIBUTE_TYPES", 98, "ID_DICT_DATA_TYPE", 17, "Simple printout format"},
        {"ATTRIBUTE_TYPES", 104, "ID_DICT_DATA_TYPE", 17, "Scales filled and stable"},
        {"ATTRIBUTE_TYPES", 109, "ID_DICT_DATA_TYPE", 17, "Allowed value for speed"},
        {"ATTRIBUTE_TYPES", 110, "ID_DICT_DATA_TYPE", 19, "Weighing minus"},
        {"ATTRIBUTE_TYPES", 111, "ID_DICT_DATA_TYPE", 17, "Arbeitercode"},
        // the tare became a four-decimal weight
        {"ATTRIBUTE_TYPES", 13, "ID_DICT_DATA_TYPE", 27, "Tare"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.table) + " " + std::to_string(row.id));
        // Table and column names cannot be bound as parameters in SQL, so they are inserted into
        // the text, while the ID is bound as a value.
        const auto found =
            db.Exec(QStringLiteral("select NAME, %1 as PARENT, ID_AUTHOR, ID_EDITOR, IS_ACTIVE, IS_DELETED,"
                                   " CREATION_DATE from %2 where ID = ?")
                        .arg(QLatin1String(row.parentColumn), QLatin1String(row.table)),
                    {row.id});
        // An assertion and not an expectation, because a missing row would read as 0 and empty
        // text in all the checks below and bury the real cause. It ends the whole test at the
        // first missing row.
        ASSERT_FALSE(found.isEmpty());
        EXPECT_EQ(found.value(QStringLiteral("NAME")).toString(), QLatin1String(row.name));
        EXPECT_EQ(found.value(QStringLiteral("PARENT")).toInt(), row.parent);
        EXPECT_EQ(found.value(QStringLiteral("ID_AUTHOR")).toInt(), 1);
        EXPECT_EQ(found.value(QStringLiteral("ID_EDITOR")).toInt(), 1);
        EXPECT_EQ(found.value(QStringLiteral("IS_ACTIVE")).toInt(), 1);
        EXPECT_EQ(found.value(QStringLiteral("IS_DELETED")).toInt(), 0);
        EXPECT_FALSE(found.value(QStringLiteral("CREATION_DATE")).isNull());
    }
    // The range 98 to 111 has 111 - 98 + 1 = 14 IDs, so a count of 14 means there is no gap. This
    // covers the IDs that the table above does not list one by one.
    EXPECT_EQ(
        db.Column(QStringLiteral("select ID from ATTRIBUTE_TYPES where ID between 98 and 111 order by ID"))
            .size(),
        14);
}

TEST_F(DbSchemaTest, TablesOfTheStepsExistWithTheirLaterColumns) {
    SchemaDb db(FirebirdTestDb::Kind::Full, DbPath("new.fdb"));
    ASSERT_TRUE(db.IsOpen()) << db.Error();
    const QStringList tables = {"WEIGHT_ATTR_CUSTOM_VAL", "NOTEPAD",          "EWEIGHTING_LAST_DATA",
                                "ALERT_NO_WGT",           "EMAIL_HISTORY",    "QJ_FORMULA_ACTIVITY",
                                "ALERT_XH_ERROR",         "SCALE_CAM_L_CONF", "IND_ELEMENTS",
                                "WEIGHTING_CHANNEL"};
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        // key, generator above the built-in range and the ID trigger of every new table
        EXPECT_EQ(db.Column(QStringLiteral(
                                "select rdb$constraint_name from rdb$relation_constraints"
                                " where rdb$relation_name = '%1' and rdb$constraint_type = 'PRIMARY KEY'")
                                .arg(table)),
                  QStringList{QStringLiteral("PK_") + table});
        // If the generator is missing, Exec() records the SQL error and the value reads as 0,
        // which fails the limit as well.
        const auto next = db.Exec(
            QStringLiteral("select gen_id(GEN_%1_ID, 0) as CURRENT_VALUE from rdb$database").arg(table));
        EXPECT_GE(next.value(QStringLiteral("CURRENT_VALUE")).toInt(), 350);
        EXPECT_EQ(db.Column(QStringLiteral(
                                "select rdb$trigger_name from rdb$triggers where rdb$relation_name = '%1'"
                                " and coalesce(rdb$system_flag, 0) = 0")
                                .arg(table)),
                  QStringList{table + QStringLiteral("_BI")});
    }
    // This is a sample of the columns, not the full set. contains() compares whole names, so
    // VAL_1, VAL_01 and VAL_014 are separate columns and one cannot stand in for another.
    const QStringList columns =
        db.Column(QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields where "
                                 "rdb$relation_name = 'WEIGHT_ATTR_CUSTOM_VAL'"));
    for (const char* column :
         {"ID_WEIGHTING", "VAL_1",  "VAL_50",  "INT_1", "INT_2", "INT_3",     "INT_4",  "INT_8",
          "INT_9",        "INT_17", "INT_39",  "TXT_8", "TXT_9", "DBL_24",    "DBL_62", "NOTE_10",
          "VAL_01",       "VAL_06", "VAL_014", "DT_1",  "DT_2",  "VAL_DICT_1"})
        EXPECT_TRUE(columns.contains(QLatin1String(column))) << column;
    // flags added by the steps are the 0/1 domain, not the native boolean type
    const auto isSum =
        db.Exec(QStringLiteral("select trim(rdb$field_source) as SOURCE from rdb$relation_fields"
                               " where rdb$relation_name = 'ATTRIBUTE_TYPES' and rdb$field_name = 'IS_SUM'"));
    EXPECT_EQ(isSum.value(QStringLiteral("SOURCE")).toString(), QStringLiteral("BOOLEAN"));
}

TEST_F(DbSchemaTest, RunningEveryStepAgainChangesNothing) {
    SchemaDb db(FirebirdTestDb::Kind::Full, DbPath("again.fdb"));
    ASSERT_TRUE(db.IsOpen()) << db.Error();
    // Taken with the dates left in, unlike in the upgrade comparison below. A step that inserts a
    // row twice, or updates one and stamps its edit date again, changes a line and fails the test.
    const QStringList before = db.Snapshot();
    QString error;
    // Every step from the oldest supported version runs against a schema that already contains its
    // result, so each script must cope with tables, columns and rows that exist.
    ASSERT_TRUE(db.RunSteps(QLatin1String(TdmAppUpdate::kFirstUpgradableVersion), error))
        << error.toStdString();
    EXPECT_EQ(db.Snapshot(), before);
}

TEST_F(DbSchemaTest, StartingSchemaUpgradedThroughTheChainEqualsNewDatabase) {
    // Both databases are open at the same time, each with its own file and connection name. One is
    // a finished new database, the other holds the starting schema before any step.
    SchemaDb fresh(FirebirdTestDb::Kind::Full, DbPath("new.fdb"));
    SchemaDb upgraded(FirebirdTestDb::Kind::Base, DbPath("upgraded.fdb"));
    ASSERT_TRUE(fresh.IsOpen()) << fresh.Error();
    ASSERT_TRUE(upgraded.IsOpen()) << upgraded.Error();
    const auto baseVersion =
        upgraded.Exec(QStringLiteral("execute procedure CONFIGURATION_SELECT('DB_VERSION')"));
    // The version recorded in the starting schema has to be the one handed to UpgradeDatabase
    // below; otherwise the chain would start at the wrong step.
    EXPECT_EQ(baseVersion.value(QStringLiteral("VALUE_STR_FIELD")).toString(), QStringLiteral("1.3.5.31"));

    TdmAppUpdate update(upgraded.Db());
    TResultRec result;
    update.UpgradeDatabase(QStringLiteral("1.3.5.31"), result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

    // Rows stamped at upgrade time carry other dates than those of the new
    // database; everything else must match.
    const auto withoutDates = [](QStringList lines) {
        // Matches a timestamp as Firebird writes it in text, with a fraction after the seconds:
        // "2020-01-02 03:04:05.6780" becomes "<date>". Whether a date is set at all is still
        // compared, since an empty edit date stays empty on its side.
        lines.replaceInStrings(
            QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d+")),
            QStringLiteral("<date>"));
        return lines;
    };
    EXPECT_EQ(withoutDates(upgraded.Snapshot()), withoutDates(fresh.Snapshot()));
}

TEST_F(DbSchemaTest, StepThatStoppedHalfWayCompletesOnTheNextRun) {
    SchemaDb db(FirebirdTestDb::Kind::Full, DbPath("half.fdb"));
    ASSERT_TRUE(db.IsOpen()) << db.Error();
    // The step from 1.3.5.76 added its first column and failed before the
    // second: the version still names 1.3.5.76.
    db.Exec(QStringLiteral("alter table IND_ELEMENTS drop LINES_NR"));
    db.Exec(QStringLiteral(
        "update CONFIGURATION set VALUE_STR_FIELD = '1.3.5.76' where KEY_FIELD = 'DB_VERSION'"));

    TdmAppUpdate update(db.Db());
    TResultRec result;
    // The first step meets one column that exists and one that does not. The steps after it run
    // over a schema that already has their results, so this also depends on every step being
    // repeatable.
    update.UpgradeDatabase(QStringLiteral("1.3.5.76"), result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(result.Value, 14);
    const QStringList columns = db.Column(QStringLiteral(
        "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = 'IND_ELEMENTS'"
        " and rdb$field_name in ('LINE_NR', 'LINES_NR') order by rdb$field_position"));
    // Sorted by position, LINE_NR comes first because it was never dropped, while LINES_NR was
    // added again behind it. The list also shows that neither column is missing.
    EXPECT_EQ(columns, (QStringList{"LINE_NR", "LINES_NR"}));
    const auto version = db.Exec(QStringLiteral("execute procedure CONFIGURATION_SELECT('DB_VERSION')"));
    EXPECT_EQ(version.value(QStringLiteral("VALUE_STR_FIELD")).toString(), TdmAppUpdate::TargetVersion());
}

TEST_F(DbSchemaTest, GermanDatabaseGetsItsCharacterSetInEveryTextColumn) {
    const QString path = DbPath("deutsch.fdb");
    QString error;
    // A new database file is used instead of a template copy, because the character set is decided
    // when the base scripts create the columns. The scripts must therefore run here with the
    // German settings from the start.
    ASSERT_TRUE(FirebirdTestDb::CreateEmpty(path, error)) << error.toStdString();
    // The test manages its own connection without SchemaDb. The word at the end keeps the name
    // apart from the numbered ones that SchemaDb hands out.
    const QString name = QStringLiteral("schema_test_deutsch");
    {
        // The inner block ends the lifetime of db and query before the connection is removed at
        // the end of the test; Qt wants no object to use the connection at that point.
        TResultRec result;
        QSqlDatabase db = TNewInstallation::OpenEmbedded(path, name, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        // The base schema comes in several files that are run in the given order. The loop stops
        // at the first failure and names the file, since later files may build on earlier ones.
        for (const TScriptFile& file : TdmAppUpdate::BaseScript()) {
            TSqlScript::RunScript(db, TdmAppUpdate::ApplyLanguage(file.Text, QStringLiteral("DEUTSCH")),
                                  result);
            ASSERT_TRUE(result.IsOk) << file.Name.toStdString() << ": " << result.Info.toStdString();
        }
        // UpgradeDatabase is given only a version and no language, so DEUTSCH has to be recorded
        // in CONFIGURATION before the upgrade starts.
        TSqlScript::RunScript(db,
                              QStringLiteral("update CONFIGURATION set VALUE_STR_FIELD = 'DEUTSCH'"
                                             " where KEY_FIELD = 'DB_LANGUAGE';"),
                              result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

        TdmAppUpdate update(db);
        update.UpgradeDatabase(QStringLiteral("1.3.5.31"), result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

        // character set and collation of every text column and text blob
        QSqlQuery query(db);
        // Field types 14 and 37 are Firebird's CHAR and VARCHAR. A collation set on the column
        // wins over the one of its domain, and 0 is the default of the character set. The join
        // needs the character set too, because collation numbers are unique only within one
        // character set.
        ASSERT_TRUE(query.exec(QStringLiteral(
            "select distinct trim(cs.rdb$character_set_name) || ' ' || trim(co.rdb$collation_name)"
            " from rdb$relation_fields rf"
            " join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name"
            " join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
            " join rdb$character_sets cs on cs.rdb$character_set_id = f.rdb$character_set_id"
            " join rdb$collations co on co.rdb$character_set_id = f.rdb$character_set_id"
            "  and co.rdb$collation_id = coalesce(rf.rdb$collation_id, f.rdb$collation_id, 0)"
            " where coalesce(r.rdb$system_flag, 0) = 0 and f.rdb$field_type in (14, 37)")));
        QStringList textColumns;
        while (query.next())
            textColumns.append(query.value(0).toString());
        // The query selects distinct pairs, so a single line means that all text columns agree.
        // One column left in another character set or collation, by a base script or by any step,
        // would add a second line.
        EXPECT_EQ(textColumns, QStringList{QStringLiteral("ISO8859_1 DE_DE")});
        // Text blobs, type 261 with subtype 1, are checked separately and for the character set
        // only.
        ASSERT_TRUE(query.exec(
            QStringLiteral("select distinct trim(cs.rdb$character_set_name) from rdb$relation_fields rf"
                           " join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name"
                           " join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
                           " join rdb$character_sets cs on cs.rdb$character_set_id = f.rdb$character_set_id"
                           " where coalesce(r.rdb$system_flag, 0) = 0 and f.rdb$field_type = 261 and "
                           "f.rdb$field_sub_type = 1")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("ISO8859_1"));
        // Together with the two checks above this demands exactly one row: at least one text blob
        // exists, and none of them uses another character set.
        EXPECT_FALSE(query.next());
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Every procedure that the upgrade steps create exists in a new database, so
// the services that call them never meet a missing one.
TEST_F(DbSchemaTest, NewDatabaseHasEveryProcedureOfTheUpgradeSteps) {
    SchemaDb db(FirebirdTestDb::Kind::Full, DbPath("procedures.fdb"));
    ASSERT_TRUE(db.IsOpen()) << db.Error();
    const QStringList defined = db.Column(QStringLiteral(
        "select trim(rdb$procedure_name) from rdb$procedures where coalesce(rdb$system_flag, 0) = 0"));
    // The list is kept by hand. A procedure added by a new step is only covered once its name is
    // entered here. Procedures in the database that are not on the list do not fail the test.
    const QStringList expected = {"AAA_DEV_RECALCULATE_GENERATORS",
                                  "AAA_DEV_RECALCULATE_INDEXES",
                                  "AAA_FILL_WORKER_CODE_TMP",
                                  "ALERT_NO_WGT_INSERT_UPDATE",
                                  "ALERT_NO_WGT_SELECT_LIST",
                                  "ALERT_XH_ERROR_INSERT_UPDATE",
                                  "ALERT_XH_ERROR_SELECT_LIST",
                                  "ATTRIBUTE_EXPORT_INSERT_UPDATE",
                                  "ATTRIBUTE_EXPORT_SELECT",
                                  "ATTRIBUTE_TYPE_INSERT_UPDATE",
                                  "ATTRIBUTE_TYPE_SELECT_LIST",
                                  "ELEMENT_IMPORT_DATA",
                                  "ELEMENT_SEARCH_LIST",
                                  "ELEMENT_SELECT_BY_BARCODE",
                                  "ELEMENT_SELECT_BY_NAME",
                                  "ELEMENT_SELECT_LIST",
                                  "ELEMENT_TYPE_CAN_DELETE",
                                  "ELEMENT_TYPE_INSERT_UPDATE",
                                  "ELEM_ATTR_VALUE_INSERT_UPDATE",
                                  "ELEM_ATTR_VALUE_SELECT_FOR_ELEM",
                                  "ELEM_SELECT_SEARCHER_LIST",
                                  "EMAIL_HISTORY_INSERT_UPDATE",
                                  "EMAIL_SELECT_TO_SEND",
                                  "EWEIGHING_ELEMENT_INSERT",
                                  "EWEIGHING_ELEMENT_TARE_UPDATE",
                                  "EWEIGHING_IMPORT_DATA",
                                  "EWEIGHING_REPORT_WEIGHTINGS",
                                  "EWEIGHING_SERIES_UPDATE",
                                  "EWEIGHING_SERIES_WGT_CURRENT",
                                  "EWEIGHING_SERIES_WGT_FINISH",
                                  "EWEIGHTING_LAST_DATA_INSERT",
                                  "EWEIGHTING_LAST_DATA_SELECT",
                                  "EWEIGHTING_SCALE_LINE_SELECT",
                                  "EWEIGHTING_WGT_PARAM_COUNT",
                                  "IND_ELEM_INSERT_UPDATE",
                                  "IND_ELEM_SELECT_LIST",
                                  "NOTEPAD_INSERT_UPDATE",
                                  "NOTEPAD_SELECT",
                                  "QJ_ACTIVITY_SELECT",
                                  "QJ_ELEM_ACTIVITIES_SELECT",
                                  "QJ_FORMULA_ORDER_INSERT",
                                  "QJ_FORMULA_SELECT",
                                  "QJ_PRODUCTION_SERIES_SELECT",
                                  "QJ_WEIGHTING_SELECT_FOR_SERIES",
                                  "QJ_WEIGHT_ATTR_PRINT_UPDATE",
                                  "REPORT_BARCODE_SCANNER_WGT",
                                  "REPORT_TELTEK_C80_WGT",
                                  "REPORT_WEIGHTINGS_LIST_2",
                                  "REPORT_WEIGHTINGS_LIST_3",
                                  "REPORT_WEIGHTINGS_LIST_4",
                                  "SCALE_CAM_L_CONF_INSERT_UPDATE",
                                  "SCALE_CAM_L_CONF_SELECT",
                                  "SCALE_CAN_DELETE",
                                  "SCALE_INSERT_UPDATE",
                                  "SCALE_SELECT_LIST",
                                  "SCALE_WEIGHTING_SELECT",
                                  "SERIALIZATION_INSERT_UPDATE",
                                  "SERIALIZATION_SELECT",
                                  "TERMINAL_CARDS_INSERT_UPDATE",
                                  "TERMINAL_CARDS_SELECT",
                                  "TERMINAL_ELEMENT_SELECT",
                                  "TERM_ATTR_TYPE_SELECT_LIST",
                                  "TEXT_2_IDS",
                                  "TEXT_2_SPLIT",
                                  "WEIGHING_VALUE_2_UNIT",
                                  "WEIGHTING_CHANNEL_INSERT_UPDATE",
                                  "WEIGHTING_CHANNEL_SELECT",
                                  "WEIGHTING_CUSTOM_VAL_4_SELECT",
                                  "WEIGHTING_INC_CUSTOM_VAL_4",
                                  "WEIGHTING_INSERT_UPDATE",
                                  "WEIGHTING_SEARCH_LIST",
                                  "WEIGHTING_SEARCH_LIST_02",
                                  "WEIGHTING_SEARCH_LIST_03",
                                  "WEIGHTING_SEARCH_LIST_CHWEIGHER",
                                  "WEIGHTING_SEARCH_LIST_C_PR",
                                  "WEIGHTING_SEARCH_LIST_PROD",
                                  "WEIGHTING_SEARCH_LIST_QJ",
                                  "WEIGHTING_SELECT_BY_IDENT",
                                  "WEIGHTING_SELECT_FOR_SERIES",
                                  "WEIGHTING_SELECT_LIST",
                                  "WEIGHTING_SELECT_LIST_CHWEIGHER",
                                  "WEIGHTING_SELECT_LIST_CUSTOM_01",
                                  "WEIGHTING_SELECT_LIST_CUSTOM_02",
                                  "WEIGHTING_SELECT_LIST_CUSTOM_03",
                                  "WEIGHTING_SELECT_LIST_CUSTOM_QJ",
                                  "WEIGHTING_SELECT_LIST_C_PR",
                                  "WEIGHTING_SELECT_LIST_PROD",
                                  "WEIGHTING_SERIES_DEACTIVE",
                                  "WEIGHTING_SERIES_INSERT_UPDATE",
                                  "WEIGHTING_SERIES_SELECT_ATTR",
                                  "WEIGHTING_SERIES_SELECT_LIST",
                                  "WEIGHTING_UPDATE_CUSTOM_VAL",
                                  "WEIGHT_ATTR_CUSTOM_2_INSERT",
                                  "WEIGHT_ATTR_CUSTOM_3_INSERT",
                                  "WEIGHT_ATTR_CUSTOM_CHECKWEIGHER",
                                  "WEIGHT_ATTR_CUSTOM_C_PR_INSERT",
                                  "WEIGHT_ATTR_CUSTOM_PROD_INSERT",
                                  "WEIGHT_ATTR_CUSTOM_QJ_INSERT",
                                  "WEIGHT_ATTR_TYPE_INSERT_UPDATE",
                                  "WEIGHT_ATTR_TYPE_SELECT_LIST",
                                  "WEIGHT_ATTR_VALUE_SELECT_LIST",
                                  "WEIGHT_NBR_SELECT_NEW",
                                  "ZQ_HOUR_AVG_VAL_SELECT"};
    // The missing names are collected first and reported in one message, so a single run shows the
    // whole gap instead of its first entry.
    QStringList missing;
    for (const QString& name : expected)
        if (!defined.contains(name))
            missing << name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

// Core procedures ---------------------------------------------------------

class DbSchemaProcedureTest : public DbSchemaTest {
protected:
    void SetUp() override {
        DbSchemaTest::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the code
        // would go on to copy a template that may be incomplete.
        if (IsSkipped())
            return;
        // The database is created here and not as a plain member, because its path needs the
        // fixture and a skipped test should not open one. Each test gets its own copy, so rows
        // saved by one test do not reach another.
        db_ = std::make_unique<SchemaDb>(FirebirdTestDb::Kind::Full, DbPath("procedures.fdb"));
        ASSERT_TRUE(db_->IsOpen()) << db_->Error();
    }
    // Valid only after SetUp has run through; before that the pointer is null.
    SchemaDb& Db() { return *db_; }

    // Saves a dictionary item and returns status and row ID. An ID of 0 asks for a new row, any
    // other ID edits that row. If the statement fails, both values read as 0, which is none of the
    // status codes the tests expect.
    std::pair<int, int> SaveItem(int id, const QString& name, int dictionary, int isDeleted) {
        const auto out =
            Db().Exec(QStringLiteral("execute procedure DICTIONARY_ITEM_INSERT_UPDATE(?, ?, ?, 1, ?, 1)"),
                      {id, name, dictionary, isDeleted});
        return {out.value(QStringLiteral("STATUS")).toInt(), out.value(QStringLiteral("NEW_ID")).toInt()};
    }

private:
    // Destroyed with this class, before the members of the base fixtures, so the connection is
    // closed while the base part still exists.
    std::unique_ptr<SchemaDb> db_;
};

TEST_F(DbSchemaProcedureTest, DictionaryItemSaveFollowsTheStatusContract) {
    // The Polish letters are chosen on purpose: they test that text survives the trip through the
    // database character set and, in the first case below, that names are compared without regard
    // to letter case beyond plain ASCII.
    const auto [inserted, id] = SaveItem(0, QStringLiteral("Łódź"), 1, 0);
    ASSERT_EQ(inserted, 1);
    EXPECT_GT(id, 300) << "a user row must never take a built-in ID";

    struct Case {
        const char* what;
        int id;
        QString name;
        int dictionary;
        int isDeleted;
        int status;
    };
    // The cases build on each other and must stay in this order. The row saved above is renamed to
    // "Łódź Kaliska" by the third case and deleted by the sixth, and only then can the seventh
    // insert the same name again. The codes seen here are 1 inserted, 2 changed, 3 new but already
    // deleted, 4 deactivated instead of deleted, and -1 refused.
    const Case cases[] = {
        {"same name in other letter case", 0, QStringLiteral("ŁÓDŹ"), 1, 0, -1},
        {"same name in another dictionary", 0, QStringLiteral("Łódź"), 5, 0, 1},
        {"renaming the row itself", id, QStringLiteral("Łódź Kaliska"), 1, 0, 2},
        {"new row already deleted", 0, QStringLiteral("Gone"), 1, 1, 3},
        {"built-in right deleted", 5, QStringLiteral("Access rights"), 2, 1, 4},
        {"user row deleted", id, QStringLiteral("Łódź Kaliska"), 1, 1, 2},
        {"name of a deleted row is free again", 0, QStringLiteral("Łódź Kaliska"), 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SaveItem(c.id, c.name, c.dictionary, c.isDeleted).first, c.status);
    }
    // status 4 kept the right but made it inactive
    const auto right =
        Db().Exec(QStringLiteral("select IS_DELETED, IS_ACTIVE from DICTIONARY_ITEMS where ID = 5"));
    EXPECT_EQ(right.value(QStringLiteral("IS_DELETED")).toInt(), 0);
    EXPECT_EQ(right.value(QStringLiteral("IS_ACTIVE")).toInt(), 0);
}

TEST_F(DbSchemaProcedureTest, ItemInUseIsDeactivatedInsteadOfDeleted) {
    const int item = SaveItem(0, QStringLiteral("Gold customer"), 5, 0).second;
    // The insert gives no ID, so the database assigns one, and "returning" hands it back as a row
    // that Exec() can read.
    const auto element = Db().Exec(QStringLiteral("insert into ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, "
                                                  "IS_DELETED) values ('X', 1, 1, 0) returning ID"));
    // This row makes the item used: VALUE_ID_DICT_ITEM points to it from an attribute value that
    // is not deleted. The status 4 below depends on this reference.
    Db().Exec(
        QStringLiteral(
            "insert into ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_ID_DICT_ITEM, IS_DELETED)"
            " values (?, 1, ?, 0)"),
        {element.value(QStringLiteral("ID")), item});
    EXPECT_EQ(SaveItem(item, QStringLiteral("Gold customer"), 5, 1).first, 4);
    // The counterpart: the same delete on an item without any reference gives 2, so the 4 above
    // comes from the use of the item and not from its dictionary.
    const int unused = SaveItem(0, QStringLiteral("Silver customer"), 5, 0).second;
    EXPECT_EQ(SaveItem(unused, QStringLiteral("Silver customer"), 5, 1).first, 2);
}

TEST_F(DbSchemaProcedureTest, UsersAreFoundByLoginAndKeepTheirHash) {
    // The tests treat this as plain text that has to come back unchanged. It is bound as a
    // parameter instead of being written into the statement.
    const QString hash = QStringLiteral("pbkdf2_sha256$1000$c2FsdA==$aGFzaA==");
    const auto saved = Db().Exec(
        QStringLiteral("execute procedure USER_INSERT_UPDATE(0, 'Anna', 'Nowak', 'anna', ?, 1, 0, 1)"),
        {hash});
    ASSERT_EQ(saved.value(QStringLiteral("STATUS")).toInt(), 1);
    const int id = saved.value(QStringLiteral("NEW_ID")).toInt();
    EXPECT_GT(id, 300);

    // Login taken (letter case does not matter): refused.
    const auto taken = Db().Exec(
        QStringLiteral("execute procedure USER_INSERT_UPDATE(0, 'Ania', 'Kowal', 'ANNA', ?, 1, 0, 1)"),
        {hash});
    EXPECT_EQ(taken.value(QStringLiteral("STATUS")).toInt(), -1);

    // An edit without a new hash keeps the stored one.
    const auto edited = Db().Exec(
        QStringLiteral("execute procedure USER_INSERT_UPDATE(?, 'Anna', 'Nowak-Lis', 'anna', '', 1, 0, 1)"),
        {id});
    EXPECT_EQ(edited.value(QStringLiteral("STATUS")).toInt(), 2);
    // The login is passed with blanks around it and a capital letter, yet finds anna, so the
    // lookup trims the text and ignores letter case.
    auto found = Db().Exec(QStringLiteral("execute procedure USER_SELECT_BY_LOGIN(' Anna ')"));
    EXPECT_EQ(found.value(QStringLiteral("NEW_ID")).toInt(), id);
    EXPECT_EQ(found.value(QStringLiteral("SURNAME")).toString(), QStringLiteral("Nowak-Lis"));
    EXPECT_EQ(found.value(QStringLiteral("PASSW_HASH")).toString(), hash);

    // NEW_ID doubles as an error code: -1 stands for a login that does not exist. Callers must
    // check for a negative value before they use it as an ID.
    EXPECT_EQ(Db().Exec(QStringLiteral("execute procedure USER_SELECT_BY_LOGIN('nobody')"))
                  .value(QStringLiteral("NEW_ID"))
                  .toInt(),
              -1);
    // Compared with the previous edit only the sixth argument changes, from 1 to 0. The lookup
    // then answers -3, so this user can be told apart from an unknown login, which gives -1.
    Db().Exec(
        QStringLiteral("execute procedure USER_INSERT_UPDATE(?, 'Anna', 'Nowak-Lis', 'anna', '', 0, 0, 1)"),
        {id});
    found = Db().Exec(QStringLiteral("execute procedure USER_SELECT_BY_LOGIN('anna')"));
    EXPECT_EQ(found.value(QStringLiteral("NEW_ID")).toInt(), -3);

    // The list never carries the hash, only whether one is set; the
    // administrator of a new database has none until the installation sets it.
    const QStringList listColumns =
        Db().Column(QStringLiteral("select trim(rdb$parameter_name) from rdb$procedure_parameters where "
                                   "rdb$procedure_name = 'USER_SELECT_LIST'"));
    EXPECT_FALSE(listColumns.contains(QStringLiteral("PASSW_HASH")));
    EXPECT_EQ(Db().Column(QStringLiteral("select HAS_PASSW from USER_SELECT_LIST where ID = 1")),
              QStringList{"0"});
}

TEST_F(DbSchemaProcedureTest, ConfigurationKeysAreStoredOncePerKey) {
    // An unknown key is no error: the procedure answers with null values, and the caller decides
    // on a default.
    const auto unknown = Db().Exec(QStringLiteral("execute procedure CONFIGURATION_SELECT('NO_SUCH_KEY')"));
    EXPECT_TRUE(unknown.value(QStringLiteral("VALUE_STR_FIELD")).isNull());
    EXPECT_TRUE(unknown.value(QStringLiteral("VALUE_INT_FIELD")).isNull());

    // Only the text and the integer value are bound, in this order; the key and the other
    // arguments stay the same in both calls.
    const QString save = QStringLiteral(
        "execute procedure CONFIGURATION_INSERT_UPDATE('SCL_5_PROD_ID', ?, null, null, ?, null, null, 0)");
    const int first = Db().Exec(save, {QStringLiteral("a"), 7}).value(QStringLiteral("NEW_ID")).toInt();
    const int second = Db().Exec(save, {QStringLiteral("b"), 8}).value(QStringLiteral("NEW_ID")).toInt();
    // The same ID twice means that the second save changed the existing row. Had both statements
    // failed, the two zeros would match as well, but Exec() would already have marked the test as
    // failed.
    EXPECT_EQ(first, second);
    const auto row = Db().Exec(QStringLiteral("execute procedure CONFIGURATION_SELECT('SCL_5_PROD_ID')"));
    EXPECT_EQ(row.value(QStringLiteral("VALUE_STR_FIELD")).toString(), QStringLiteral("b"));
    EXPECT_EQ(row.value(QStringLiteral("VALUE_INT_FIELD")).toInt(), 8);
}

TEST_F(DbSchemaProcedureTest, AccessGroupRowsAreOnePerUserAndGroup) {
    // An access group is an ordinary item of dictionary 1, so it is created in the same way as any
    // other item.
    const int group = SaveItem(0, QStringLiteral("Weighers"), 1, 0).second;
    // The first bound value is the group, the second the deleted flag; the user is fixed to ID 1,
    // which is what the list below returns.
    const QString member = QStringLiteral("execute procedure ACCESS_GR_USER_INSERT_UPDATE(1, ?, ?, 1)");
    EXPECT_EQ(Db().Exec(member, {group, 0}).value(QStringLiteral("STATUS")).toInt(), 1);
    // Repeating the same membership gives 2 for a change of the existing row and not 1 for another
    // one. The list after it confirms that the user appears once.
    EXPECT_EQ(Db().Exec(member, {group, 0}).value(QStringLiteral("STATUS")).toInt(), 2);
    EXPECT_EQ(Db().Column(QStringLiteral("select ID_USER from ACCESS_GR_USER_SELECT_LIST(%1)").arg(group)),
              QStringList{"1"});
    // Membership ends by saving the same pair with the deleted flag set. The procedure reports an
    // ordinary change, and the list leaves the row out.
    EXPECT_EQ(Db().Exec(member, {group, 1}).value(QStringLiteral("STATUS")).toInt(), 2);
    EXPECT_TRUE(Db().Column(QStringLiteral("select ID_USER from ACCESS_GR_USER_SELECT_LIST(%1)").arg(group))
                    .isEmpty());

    // The bound values are the right, the access level and the group. A row is identified by right
    // and group, so another level replaces the old one.
    const QString right = QStringLiteral("execute procedure ACCESS_GR_RIGHT_INSERT_UPDATE(?, ?, ?, 0, 1)");
    EXPECT_EQ(Db().Exec(right, {43, 9, group}).value(QStringLiteral("STATUS")).toInt(), 1);
    // Same right and group with level 10 instead of 9: the row is changed, not added. The two
    // refused calls after it leave no trace, so the list at the end holds the single value 10.
    EXPECT_EQ(Db().Exec(right, {43, 10, group}).value(QStringLiteral("STATUS")).toInt(), 2);
    EXPECT_EQ(Db().Exec(right, {43, 11, group}).value(QStringLiteral("STATUS")).toInt(), -1)
        << "11 is no access level";
    EXPECT_EQ(Db().Exec(right, {999, 9, group}).value(QStringLiteral("STATUS")).toInt(), -1)
        << "999 is no right";
    EXPECT_EQ(Db().Column(QStringLiteral("select ID_STATUS from ACCESS_GR_RIGHT_SELECT_LIST(%1)").arg(group)),
              QStringList{"10"});
}

TEST_F(DbSchemaProcedureTest, WeighingNumbersCountPerYear) {
    const QString call = QStringLiteral("execute procedure WEIGHT_NBR_SELECT_NEW(?, ?, ?, ?)");
    // The expected numbers end in the current year, so the year is taken from the clock and not
    // written into the test.
    const QString year = QString::number(QDate::currentDate().year());
    // Wraps the call so that each check fits on one line. withInsert tells whether the number is
    // used up or only asked for, newNbr sets the counter unless it is -1, format picks the layout
    // and idWgt is the ID that some layouts show.
    auto number = [&](int withInsert, int newNbr, int format, int idWgt) {
        return Db()
            .Exec(call, {withInsert, newNbr, format, idWgt})
            .value(QStringLiteral("WEIGHT_NBR"))
            .toString();
    };
    EXPECT_EQ(number(0, -1, 1, 0), QStringLiteral("1/") + year) << "a year without weighings starts at 1";
    // The counter still gives 1 after the question above, so asking did not use the number up.
    // This call does, and the next one gets 2.
    EXPECT_EQ(number(1, -1, 0, 0), QStringLiteral("1/") + year);
    EXPECT_EQ(number(1, -1, 0, 0), QStringLiteral("2/") + year);
    // With newNbr set to 99 the counter jumps from 2 to 99, so the following number is 100. Asking
    // twice gives 100 both times.
    EXPECT_EQ(number(1, 99, 1, 0), QStringLiteral("99/") + year) << "setting the counter";
    EXPECT_EQ(number(0, -1, 1, 0), QStringLiteral("100/") + year) << "asking changes nothing";
    EXPECT_EQ(number(0, -1, 1, 0), QStringLiteral("100/") + year);
    // Formats 2 and 3 print the ID passed in instead of the counter, without and with the year.
    // With 4711 they give 4711 and 4711/<year>, although the next counter value is 100.
    EXPECT_EQ(number(0, -1, 2, 4711), QStringLiteral("4711"));
    EXPECT_EQ(number(0, -1, 3, 4711), QStringLiteral("4711/") + year);
    // A format the procedure does not know gives an empty result and not a number in some default
    // layout.
    EXPECT_TRUE(number(0, -1, 7, 4711).isEmpty());
}

} // namespace

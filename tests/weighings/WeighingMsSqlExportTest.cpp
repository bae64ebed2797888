/*
 * Checks how a weighing is turned into a row and written to an outside SQL table, mostly by
 * running the real write against an SQLite file and reading it back. SetUp fills one weighing and
 * one column list; the tests pass them through BuildRow and then WriteRow, which reports success,
 * a message and the row ID in a TResultRec. That ID has to be put back into the weighing's IdErp
 * before the next export, otherwise the export cannot find its earlier row. The SQL Server batch
 * is compared as text, since SQLite does not run it.
 */
#include "support/OutsideSqliteTable.h"
#include "support/TempDataFolder.h"
#include "uWeighingMsSqlExport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// An entry with exported set to false is in the list but switched off, so a test can tell "listed"
// from "exported".
TExportAttributeTypePtr MsSqlColumn(qint32 id, bool exported = true) {
    auto column = std::make_shared<TExportAttributeType>();
    column->SetId(id);
    column->SetIsExportMsSql(exported);
    return column;
}

// A missing column gives a text instead of an empty QVariant: the text is neither null nor equal
// to an expected value, so a lost column cannot pass for a Null one.
QVariant Value(const TWeighingMsSqlExport::TRow& row, const QString& column) {
    for (const auto& pair : row.Values)
        if (pair.first == column)
            return pair.second;
    return QStringLiteral("<no such column>");
}

// An outside table in an SQLite file, reached through the SQLite ODBC driver
// as the export reaches MS SQL Server through FreeTDS.
class WeighingMsSqlExportTest : public DataFolderTest {
protected:
    // The table is made from the export's own ColumnNames(), so its schema follows that list. The
    // helper returns an error text, empty on success; a failed ASSERT here keeps the test body
    // from running.
    void SetUp() override {
        file = dataFolder.filePath(QStringLiteral("outside.db"));
        const QString made = CreateOutsideWeighingsTable(file, TWeighingMsSqlExport::ColumnNames());
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        target.ConnectionString = OutsideConnectionString(file);
        target.Dialect = TWeighingMsSqlExport::TDialect::SQLite;
        target.Table = QStringLiteral("Weighings");

        copy.WeightingItem.SetNbr(QStringLiteral("W/7"));
        copy.WeightingItem.SetValueNet(12.5);
        copy.WeightingItem.SetDateAuthor(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        // The three types probe both ends of the data range: 400 lands in DATA01 and 449 in DATA50
        // (449 - 400 + 1 = 50), while 450 is one past the end and must not reach the row.
        for (const qint32 type : {400, 449, 450}) {
            auto value = std::make_shared<TWeightingAttribTypeValue>();
            value->SetIdAttributeType(type);
            value->SetIdDataType(17);
            value->SetAttrValue(QStringLiteral("v%1").arg(type));
            copy.ListAttributeValues << value;
        }
        // Type 450 is marked for export like the others, so only its number can keep it out; -980
        // is the entry that is switched off.
        columns = {MsSqlColumn(-1000), MsSqlColumn(-990), MsSqlColumn(-960), MsSqlColumn(-980, false),
                   MsSqlColumn(400),   MsSqlColumn(449),  MsSqlColumn(450)};
    }
    // Runs one SQL statement on the outside file and returns its result rows. A DELETE works too
    // and gives an empty list.
    QList<QVariantList> Rows(const QString& select) {
        QList<QVariantList> rows;
        {
            // The check opens the file with Qt's own SQLite driver, not through ODBC, so what it
            // reads does not depend on the path under test. The inner block matters: the query and
            // the database handle must be gone before removeDatabase(), or Qt reports the
            // connection as still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(select)) << query.lastError().text().toStdString();
            while (query.next()) {
                QVariantList row;
                for (int i = 0; i < query.record().count(); ++i)
                    row << query.value(i);
                rows << row;
            }
        }
        // Frees the connection name, which the next call registers again.
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return rows;
    }

    // Path of the outside database, shared by the export's target and the direct check in Rows().
    QString file;
    TWeighingMsSqlExport::TTarget target;
    TCustomScaleWeighing copy;
    TExportAttributeTypeList columns;
};

} // namespace

TEST_F(WeighingMsSqlExportTest, RowTakesTheMarkedColumnsAndDataAttributesOnly) {
    copy.WeightingItem.IdErp = 33;
    copy.WeightingItem.SetIsDeleted(true);
    const TWeighingMsSqlExport::TRow row = TWeighingMsSqlExport::BuildRow(copy, columns);
    EXPECT_EQ(row.Id, 33);
    EXPECT_EQ(Value(row, "Cancel"), QVariant(1));
    EXPECT_EQ(Value(row, "WgtNbr"), QVariant(QStringLiteral("W/7")));
    // The date column holds the day at midnight. For the time column only the time part is
    // compared, so its day is left open.
    EXPECT_EQ(Value(row, "WgtDate"), QVariant(QDateTime(QDate(2026, 3, 4), QTime(0, 0))));
    EXPECT_EQ(Value(row, "WgtTime").toDateTime().time(), QTime(5, 6, 7));
    EXPECT_EQ(Value(row, "WgtDateTime"), QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))));
    EXPECT_EQ(Value(row, "ValueNet"), QVariant(12.5));
    EXPECT_EQ(Value(row, "DATA01"), QVariant(QStringLiteral("v400")));
    EXPECT_EQ(Value(row, "DATA50"), QVariant(QStringLiteral("v449")));
    // Not marked, not exported, or never a table column: typed Nulls.
    for (const char* column : {"ValueGross", "Scale", "DATA02"}) {
        EXPECT_TRUE(Value(row, column).isNull()) << column;
        // A default QVariant is null as well, but not valid; this second check is what demands a
        // Null that still carries a column type.
        EXPECT_TRUE(Value(row, column).isValid()) << column << " keeps its type";
    }
    // Ten named columns from Scale to Cancel plus DATA01 to DATA50 make 60. The ID is kept apart
    // in row.Id, and type 450 adds nothing.
    EXPECT_EQ(row.Values.size(), 60);
}

TEST_F(WeighingMsSqlExportTest, FirstExportInsertsAndTheNextUpdatesTheSameRow) {
    TResultRec result;
    TWeighingMsSqlExport::WriteRow(target, TWeighingMsSqlExport::BuildRow(copy, columns), result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Copied out because the same result object is handed to the later writes.
    const qint32 id = result.ValueID;
    EXPECT_GT(id, 0);

    // Carrying the ID back into the weighing is what turns the second write into an update.
    copy.WeightingItem.IdErp = id;
    copy.WeightingItem.SetValueNet(13.25);
    copy.WeightingItem.SetIsDeleted(true);
    TWeighingMsSqlExport::WriteRow(target, TWeighingMsSqlExport::BuildRow(copy, columns), result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(result.ValueID, id);

    const QList<QVariantList> rows = Rows(
        QStringLiteral("SELECT ID, WgtNbr, ValueNet, Cancel, DATA01, DATA50, ValueGross FROM Weighings"));
    // A second insert would leave two rows here, even if the returned ID looked right.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), id);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("W/7"));
    EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 13.25);
    EXPECT_EQ(rows[0][3].toInt(), 1);
    EXPECT_EQ(rows[0][4].toString(), QStringLiteral("v400"));
    EXPECT_EQ(rows[0][5].toString(), QStringLiteral("v449"));
    EXPECT_TRUE(rows[0][6].isNull());

    // An outside row removed meanwhile is inserted again under a new ID.
    Rows(QStringLiteral("DELETE FROM Weighings"));
    // The weighing still carries the old ID, so the update matches no row and the insert has to
    // follow. The inequality below needs a table that does not hand out a deleted ID again; a
    // plain SQLite rowid would restart at 1 once the table is empty.
    TWeighingMsSqlExport::WriteRow(target, TWeighingMsSqlExport::BuildRow(copy, columns), result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_NE(result.ValueID, id);
}

TEST_F(WeighingMsSqlExportTest, TableNamesAreQuotedOrRefused) {
    // Accepted are one to three parts split by dots, with outer spaces dropped and brackets
    // already present not doubled. An empty part, a fourth part, a quote, a semicolon, a line
    // break or a bracket inside a name leads to refusal.
    struct Case {
        const char* Name;
        const char* Quoted; // nullptr: refused
    } cases[] = {
        {"Weighings", "[Weighings]"},
        {" dbo.Weighings ", "[dbo].[Weighings]"},
        {"erp.dbo.Wagi 2026", "[erp].[dbo].[Wagi 2026]"},
        {"[dbo].[Odważenia]", "[dbo].[Odważenia]"},
        {"[a]]b]", nullptr},
        {"", nullptr},
        {"dbo.", nullptr},
        {"a.b.c.d", nullptr},
        {"W; DROP TABLE Users", nullptr},
        {"W]; DROP TABLE Users--", nullptr},
        {"W' OR 1=1", nullptr},
        {"W\nX", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> quoted =
            TWeighingMsSqlExport::QuotedTableName(QString::fromUtf8(c.Name));
        // The message after a check is evaluated only when the check fails, so quoted is
        // dereferenced only when it does hold a name.
        if (c.Quoted)
            EXPECT_EQ(quoted.value_or(QStringLiteral("<refused>")), QString::fromUtf8(c.Quoted)) << c.Name;
        else
            EXPECT_FALSE(quoted.has_value()) << c.Name << " -> " << quoted->toStdString();
    }

    // A refused name is never sent: the table stays empty and the reason is told.
    target.Table = QStringLiteral("Weighings; DELETE FROM Weighings");
    TResultRec result;
    TWeighingMsSqlExport::WriteRow(target, TWeighingMsSqlExport::BuildRow(copy, columns), result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains(QStringLiteral("table name"))) << result.Info.toStdString();
    EXPECT_TRUE(Rows(QStringLiteral("SELECT ID FROM Weighings")).isEmpty());
}

TEST_F(WeighingMsSqlExportTest, TheServerBatchUpdatesElseInsertsAndReturnsOneId) {
    const QStringList lines =
        TWeighingMsSqlExport::Statement(TWeighingMsSqlExport::TDialect::TSql, QStringLiteral("[dbo].[W]"))
            .split(QLatin1Char('\n'));
    // Must stop the test on failure, because the loop below indexes the ten expected entries by
    // line number.
    ASSERT_EQ(lines.size(), 10);
    // The long lines are checked by their start, a piece from the middle and their end, not in
    // full. An empty middle matches any line.
    struct Line {
        const char* Start;
        const char* Middle;
        const char* End;
    } expected[] = {
        {"SET NOCOUNT ON;", "", "SET NOCOUNT ON;"},
        {"DECLARE @ID int = ?, @Scale nvarchar(max) = ?, @WgtDate datetime = ?, @WgtTime datetime = ?, "
         "@WgtDateTime datetime = ?, @WgtNbr nvarchar(max) = ?, @ValueGross float = ?, @ValueTare float = ?, "
         "@ValueNet float = ?, @WgtUnit nvarchar(max) = ?, @Cancel int = ?, @DATA01 nvarchar(max) = ?, ",
         "", ", @DATA49 nvarchar(max) = ?, @DATA50 nvarchar(max) = ?;"},
        {"UPDATE [dbo].[W] SET [Scale] = @Scale, [WgtDate] = @WgtDate, [WgtTime] = @WgtTime, ",
         ", [Cancel] = @Cancel, [DATA01] = @DATA01, [DATA02] = @DATA02, ",
         ", [DATA50] = @DATA50 WHERE [ID] = @ID;"},
        {"IF @@ROWCOUNT = 0", "", "IF @@ROWCOUNT = 0"},
        {"BEGIN", "", "BEGIN"},
        {"    INSERT INTO [dbo].[W] ([Scale], [WgtDate], [WgtTime], [WgtDateTime], [WgtNbr], ",
         ", [DATA50]) VALUES (@Scale, @WgtDate, ", ", @DATA49, @DATA50);"},
        {"    SELECT CAST(SCOPE_IDENTITY() AS int) AS NEW_ID;", "", "AS NEW_ID;"},
        {"END", "", "END"},
        {"ELSE", "", "ELSE"},
        {"    SELECT @ID AS NEW_ID;", "", "    SELECT @ID AS NEW_ID;"},
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString& text = lines.at(i);
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(expected[i].Start)))
            << i << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected[i].Middle)))
            << i << ": " << text.toStdString();
        EXPECT_TRUE(text.endsWith(QString::fromLatin1(expected[i].End))) << i << ": " << text.toStdString();
    }
    // Each value is bound once: one marker per declared variable.
    EXPECT_EQ(lines.join(QLatin1Char('\n')).count(QLatin1Char('?')), 61);
}

TEST_F(WeighingMsSqlExportTest, AServerThatCannotBeReachedIsToldWithoutTheConnectionString) {
    TScale scale;
    // The loopback address with port 1 after the comma, where normally nothing listens, so the
    // connection attempt fails without a network.
    scale.SetExportMsSqlSrvName(QStringLiteral("127.0.0.1,1"));
    scale.SetExportMsSqlDatabaseName(QStringLiteral("erp"));
    scale.SetExportMsSqlTableName(QStringLiteral("dbo.W"));
    scale.SetExportMsSqlUser(QStringLiteral("station"));
    // The semicolon and the equals sign make the password look like a further connection
    // attribute, a hard case for building the string.
    scale.SetExportMsSqlPassword(QStringLiteral("s3cret;PWD=x"));
    scale.SetExportMsSqlLoginType(0);
    QString error;
    TWeighingMsSqlExport::TargetOf(scale, error);
    EXPECT_TRUE(error.contains(QStringLiteral("Windows authentication"))) << error.toStdString();

    scale.SetExportMsSqlLoginType(1);
    // Drops the message of the first call, so that the next check speaks of the second call alone.
    error.clear();
    TWeighingMsSqlExport::TTarget server = TWeighingMsSqlExport::TargetOf(scale, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(server.ConnectionString.contains(QStringLiteral("libtdsodbc.so}")));
    EXPECT_TRUE(server.ConnectionString.endsWith(QStringLiteral(";TDS_Version=auto")));
    // Keeps the failing login from holding up the test run.
    server.LoginTimeoutSeconds = 1;
    TResultRec result;
    TWeighingMsSqlExport::WriteRow(server, TWeighingMsSqlExport::BuildRow(copy, columns), result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    // Looks for the start of the password only, which would show even in a message cut off at the
    // semicolon.
    EXPECT_FALSE(result.Info.contains(QStringLiteral("s3cret"))) << result.Info.toStdString();
}

/*
 * Checks the import of contractors and products from text files and from an MS SQL item table. The
 * first tests cover the parts that need no database: splitting a line into fields, reading
 * numbers, quoting table names and decoding file bytes. The fixtures then run whole imports into a
 * real database and read the stored elements and attribute values back by SQL. They separate two
 * outcomes: an unusable or too long row is left out while the others are stored, whereas a refusal
 * by the database undoes the whole import.
 */
#include "MasterDataDbTest.h"

#include "cItemEweighingTolerance.h"
#include "cManagerElements.h"
#include "cServiceElement.h"
#include "uCodePage.h"
#include "uHelpEweighingCalc.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QUuid>

namespace {

using TS = TServiceElement;

TEST(ElementImportLines, LayoutsTakeTheirFieldsAndSkipWhatTheyCannotUse) {
    struct TCase {
        int layout;
        const char* line;
        bool used;
        const char* code;
        const char* name;
        double quantity;
        const char* post;
    };
    // Layout 0 needs a code and a quantity above zero, and uses the code as the name too. Layout 2
    // needs all five fields and a name, but the code may be empty; postcode and town are joined
    // into Post without a stray blank when both are empty. Layout 5 takes no line at all.
    const TCase cases[] = {
        {0, "A1;Apple;0,5", true, "A1", "A1", 0.5, ""}, // the description is never read
        {0, " B2 ; x ; 1.250 ", true, "B2", "B2", 1.25, ""},
        {0, "A1;Apple;0", false, "", "", 0, ""},
        {0, "A1;Apple", false, "", "", 0, ""},
        {0, ";Apple;3", false, "", "", 0, ""},
        {0, "A1;Apple;many", false, "", "", 0, ""},
        {2, "K1;Smith;Main St 1;00-950;Warsaw", true, "K1", "Smith", 0, "00-950 Warsaw"},
        {2, ";Smith;;;", true, "", "Smith", 0, ""},
        {2, "K1;Smith;Main St 1;00-950", false, "", "", 0, ""},
        {2, ";;Main St 1;00-950;Warsaw", false, "", "", 0, ""},
        {5, "K1;Smith;Main St 1;00-950;Warsaw", false, "", "", 0, ""},
    };
    for (const TCase& c : cases) {
        TS::TImportLine fields;
        ASSERT_EQ(TS::ParseImportLine(c.layout, QString::fromUtf8(c.line), fields), c.used) << c.line;
        // The fields of a refused line are not checked, so callers should not rely on them.
        if (!c.used)
            continue;
        EXPECT_EQ(fields.Code, c.code) << c.line;
        EXPECT_EQ(fields.Name, c.name) << c.line;
        EXPECT_DOUBLE_EQ(fields.Quantity, c.quantity) << c.line;
        EXPECT_EQ(fields.Post, c.post) << c.line;
        if (c.layout == 0)
            EXPECT_EQ(fields.Barcode, c.code) << c.line;
    }
}

TEST(ElementImportLines, TheFirstDotOrCommaIsTheDecimalMarkOnAnyLocale) {
    // Just the first mark is taken as the decimal point, so "1,234.5" is no number and gives 0.
    // Thousands separators are therefore not supported. Unreadable text also gives 0, which is
    // what makes layout 0 refuse a quantity such as "many".
    const std::pair<const char*, double> cases[] = {
        {"0,5", 0.5}, {"0.5", 0.5}, {"12", 12}, {"1,234.5", 0}, {"abc", 0}, {"", 0}, {" 2,25 ", 2.25}};
    // Polish and German write a decimal comma and C a dot, so a parser that followed the default
    // locale would give different values here.
    for (const char* locale : {"C", "pl_PL", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const auto& [text, value] : cases)
            EXPECT_DOUBLE_EQ(TS::ImportNumber(QString::fromLatin1(text)), value) << text << " " << locale;
    }
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::system());
}

TEST(ElementImportMsSql, TableNamesAreQuotedPerPartAndSemicolonsRefused) {
    // Each part between dots gets its own brackets, and a closing bracket inside a name is
    // doubled: Items]x becomes [Items]]x]. Parts already in brackets are kept as they are, blanks
    // included. An empty part, an unclosed bracket or text after the closing one gives an empty
    // result.
    const std::pair<const char*, const char*> cases[] = {
        {"Items", "[Items]"},
        {" dbo.Items ", "[dbo].[Items]"},
        {"[dbo].[Item list]", "[dbo].[Item list]"},
        {"Items]; DROP TABLE x", ""},
        {"Items]x", "[Items]]x]"},
        {"[It]]ems]", "[It]]ems]"},
        {"shop.dbo.Items", "[shop].[dbo].[Items]"},
        {"a..b", ""},
        {"", ""},
        {"[open", ""},
        {"[a]b", ""},
    };
    for (const auto& [name, quoted] : cases) {
        QString error;
        EXPECT_EQ(TS::QuoteMsSqlTableName(QString::fromLatin1(name), &error), quoted) << name;
        // An error text is set exactly when the quoted name is empty, so a caller may test either
        // one.
        EXPECT_EQ(error.isEmpty(), QString::fromLatin1(quoted).size() > 0) << name;
    }
}

TEST(ElementImportFiles, TextIsUtf8OrWindows1250) {
    // In Windows-1250 this name starts with byte A3, which can't begin a UTF-8 character, so the
    // two encodings can be told apart by the bytes alone.
    const QString name = QStringLiteral("Łódź");
    EXPECT_EQ(TManagerElements::DecodeImportText(name.toUtf8()), name);
    EXPECT_EQ(
        TManagerElements::DecodeImportText(TCodePage::FromUnicode(name, QStringLiteral("windows-1250"))),
        name);
}

// Imports into a real database; the tolerance table as the program installs it.
class DbElementImport : public MasterDataDbTest {
protected:
    void SetUp() override {
        MasterDataDbTest::SetUp();
        // The service gets its weight limits through this function, which takes the nominal
        // weight. The four limits are given from lowest to highest, lower ones first, and must
        // keep this order because the initializer assigns them by position.
        TServiceElement::SetToleranceSource([](double nominal) {
            TItemEweighingTolerance tolerance(1, nominal);
            THelpEweighingCalc::CalcTolerance(tolerance);
            return TEweighingLimits{tolerance.TU2, tolerance.TU1, tolerance.TO1, tolerance.TO2};
        });
    }
    void TearDown() override {
        // Both are shared by the whole process, so they are reset before the base class cleans up.
        // The manager may also hold a lambda with a pointer to this fixture, set by UseSource(),
        // and must not outlive it.
        TServiceElement::SetToleranceSource({});
        TManagerElements::ReleaseInstance();
        MasterDataDbTest::TearDown();
    }
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        return dataFolder.writeFile(name, bytes);
    }
    // A column name can't be bound as a parameter, so it is pasted into the statement; pass
    // nothing but literals here. The caller picks the column that fits the attribute, such as
    // VALUE_FLOAT for a weight.
    QVariant Value(qint32 element, qint32 attribute, const char* column) {
        return Sql(QStringLiteral(
                       "select %1 from ELEMENT_ATTR_VALUES where ID_ELEMENT = ? and ID_ATTRIBUTE_TYPE = ? "
                       "and IS_DELETED = 0")
                       .arg(QLatin1String(column)),
                   {element, attribute});
    }
    // The attribute that holds the code depends on the element type: the tests pass 1 for
    // contractors (type 1) and 6 for products (type 2). Deleted elements and values are passed
    // over.
    qint32 ElementByCode(qint32 type, qint32 attribute, const QString& code) {
        return Sql("select first 1 E.ID from ELEMENTS E join ELEMENT_ATTR_VALUES V on V.ID_ELEMENT = E.ID "
                   "where E.ID_ELEMENT_TYPE = ? and E.IS_DELETED = 0 and V.IS_DELETED = 0 "
                   "and V.ID_ATTRIBUTE_TYPE = ? and V.VALUE_TEXT_100 = ?",
                   {type, attribute, code})
            .toInt();
    }
    int Import(qint32 type, int layout, const QString& file, TResultRec& result) {
        return TManagerElements::GetInstance()->ImportElementsFromFile(type, layout, file, result);
    }
};

TEST_F(DbElementImport, ContractorsFromAFileInWindows1250) {
    // Two of the three lines count: K2 has four fields instead of five and is skipped, while
    // Kowalski has no code but does have a name.
    const QByteArray text = TCodePage::FromUnicode(
        QStringLiteral("K1;Łukasz Nowak;Długa 1;00-950;Warszawa\r\nK2;Smith;Main;00-001\r\n;Kowalski;;;\r\n"),
        QStringLiteral("windows-1250"));
    const QString file = WriteFile("contractors.txt", text);
    TResultRec result;
    EXPECT_EQ(Import(1, 2, file, result), 2);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    const qint32 k1 = ElementByCode(1, 1, "K1");
    ASSERT_GT(k1, 0);
    EXPECT_EQ(Sql("select NAME from ELEMENTS where ID = ?", {k1}).toString(), QStringLiteral("Łukasz Nowak"));
    EXPECT_EQ(Value(k1, 3, "VALUE_TEXT_100").toString(), QStringLiteral("Długa 1"));
    EXPECT_EQ(Value(k1, 4, "VALUE_TEXT_100").toString(), "00-950 Warszawa");

    // Again: the contractor with a code is found, the one without is added anew.
    EXPECT_EQ(Import(1, 2, file, result), 2);
    EXPECT_EQ(Count("select count(*) from ELEMENTS where ID_ELEMENT_TYPE = 1 and NAME = 'Kowalski'"), 2);
    EXPECT_EQ(
        Count("select count(*) from ELEMENTS where ID_ELEMENT_TYPE = 1 and IS_DELETED = 0 and ID = ?", {k1}),
        1);
    EXPECT_EQ(Count("select count(*) from ELEMENTS where ID_ELEMENT_TYPE = 1 and NAME starting 'Łukasz'"), 1);

    // A file that does not exist counts as nothing imported, not as a failure, so IsOk alone does
    // not tell a caller that the file was read.
    EXPECT_EQ(Import(1, 2, dataFolder.filePath("missing.txt"), result), 0);
    EXPECT_TRUE(result.IsOk);
}

TEST_F(DbElementImport, ProductsWithQuantitiesGetTheirQuantityElement) {
    // A3 has quantity 0 and is skipped, which leaves two products.
    const QString file = WriteFile("products.txt", "A1;Apple;500\nA2;Pear;500\nA3;Plum;0\n");
    TResultRec result;
    ASSERT_EQ(Import(2, 0, file, result), 2) << result.Info.toStdString();
    const qint32 a1 = ElementByCode(2, 6, "A1");
    ASSERT_GT(a1, 0);
    EXPECT_EQ(Sql("select NAME from ELEMENTS where ID = ?", {a1}).toString(), "A1");
    EXPECT_EQ(Value(a1, 63, "VALUE_TEXT_100").toString(), "A1");
    // The quantity is not stored in the product itself. Attribute 51 points to a separate element
    // that holds the weight and its limits, and A1 and A2 share it since both have 500.
    const qint32 quantity = Value(a1, 51, "VALUE_ID_ELEMENT").toInt();
    ASSERT_GT(quantity, 0);
    EXPECT_EQ(Value(ElementByCode(2, 6, "A2"), 51, "VALUE_ID_ELEMENT").toInt(), quantity); // one per volume
    EXPECT_DOUBLE_EQ(Value(quantity, 25, "VALUE_FLOAT").toDouble(), 500);
    // Uses the same calculation and the same first argument as the source installed in SetUp().
    // The check that TU1 is above zero keeps the comparison from passing on two zeros.
    TItemEweighingTolerance expected(1, 500);
    THelpEweighingCalc::CalcTolerance(expected);
    EXPECT_DOUBLE_EQ(Value(quantity, 41, "VALUE_FLOAT").toDouble(), expected.TU1);
    EXPECT_GT(expected.TU1, 0);
}

// A line the database refuses (here a trigger) rolls the whole file back.
TEST_F(DbElementImport, AFailingLineLeavesTheElementsAsTheyWereAndSaysWhy) {
    Sql("CREATE EXCEPTION E_IMPORT_TEST 'refused by the database'");
    // First is inserted before the trigger refuses Second, so finding neither of them afterwards
    // proves that the insert already made was undone.
    Sql("CREATE TRIGGER T_IMPORT_TEST FOR ELEMENTS BEFORE INSERT AS BEGIN "
        "IF (NEW.NAME = 'Second') THEN EXCEPTION E_IMPORT_TEST; END");
    const QString file = WriteFile("contractors.txt", "K1;First;a;b;c\nK2;Second;a;b;c\n");
    TResultRec result;
    EXPECT_EQ(Import(1, 2, file, result), 0);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    EXPECT_EQ(Count("select count(*) from ELEMENTS where NAME in ('First', 'Second')"), 0);
}

// A text longer than its field refuses only its own line, named by file,
// line and field; the other lines are taken and nothing is stored cut.
TEST_F(DbElementImport, ATooLongTextRefusesItsLineNamingTheField) {
    // 101 characters is one more than the field takes. The faulty line is the second, which gives
    // the 2 in the message.
    const QString file =
        WriteFile("contractors.txt",
                  ("K1;First;a;b;c\n" + QString(101, QLatin1Char('X')) + ";Second;a;b;c\n").toUtf8());
    TResultRec result;
    EXPECT_EQ(Import(1, 2, file, result), 1);
    // A refused line leaves IsOk true and is reported in InfoMessage, whereas a failed import sets
    // IsOk to false and explains itself in Info.
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_TRUE(result.InfoMessage.startsWith("contractors.txt:2: ")) << result.InfoMessage.toStdString();
    EXPECT_TRUE(result.InfoMessage.contains("\"Code\"")) << result.InfoMessage.toStdString();
    EXPECT_TRUE(result.InfoMessage.contains("100"));
    EXPECT_EQ(Count("select count(*) from ELEMENTS where NAME = 'First'"), 1);
    EXPECT_EQ(Count("select count(*) from ELEMENTS where NAME = 'Second'"), 0);
}

// The MS SQL side through QODBC, with an SQLite file as the ODBC source.
class DbElementImportMsSql : public DbElementImport {
protected:
    void SetUp() override {
        DbElementImport::SetUp();
        // A skip or fatal failure in the base class just returns from its own SetUp(), so this one
        // has to check for it before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        source = dataFolder.filePath("items.sqlite");
        QSqlDatabase odbc = Open(name);
        if (!odbc.isOpen())
            GTEST_SKIP() << "No SQLite ODBC driver: " << odbc.lastError().text().toStdString();
    }
    void TearDown() override {
        // The connection is dropped while its file's folder still exists. Qt expects no
        // QSqlDatabase copy to be in use at this point, which holds because the tests keep theirs
        // in local variables.
        QSqlDatabase::removeDatabase(name);
        DbElementImport::TearDown();
    }
    QSqlDatabase Open(const QString& connectionName) {
        // Calling addDatabase() with a name already in use would remove the existing connection
        // and break queries still using it, so a known name is looked up instead.
        QSqlDatabase odbc = QSqlDatabase::contains(connectionName)
                                ? QSqlDatabase::database(connectionName)
                                : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        odbc.setDatabaseName(QStringLiteral("DRIVER=SQLite3;Database=") + source);
        odbc.open();
        return odbc;
    }
    // Creates the table and fills rows 1 to count; a count of 0 leaves it empty. firstCode
    // replaces the code of row 1 only. The minimum weight is written with a comma and the maximum
    // with a dot, so both marks are read: row 1 has "1,5" and "2.75".
    void FillItems(int count, const QString& firstCode = QString()) {
        QSqlDatabase odbc = Open(name);
        QSqlQuery query(odbc);
        ASSERT_TRUE(
            query.exec("CREATE TABLE Items (Item_code TEXT, Item_omschrijving TEXT, SamenstellingSoort TEXT, "
                       "Netto_gewicht_in_gram TEXT, Netto_max_gewicht_in_gram TEXT, Layoutcode_etiket TEXT)"))
            << query.lastError().text().toStdString();
        for (int i = 1; i <= count; ++i) {
            query.prepare("INSERT INTO Items VALUES (?, ?, 'Box', ?, ?, 'L1')");
            query.addBindValue(i == 1 && !firstCode.isEmpty() ? firstCode : QStringLiteral("P-%1").arg(i));
            query.addBindValue(QStringLiteral("Product %1").arg(i));
            query.addBindValue(QStringLiteral("%1,5").arg(i));
            query.addBindValue(QStringLiteral("%1.75").arg(i + 1));
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
    }
    void UseSource() {
        // The manager calls this to learn the table name and how to connect. Open receives a
        // connection that the manager has made, so it just sets the file and opens it, and hands
        // any driver message back through error.
        TManagerElements::GetInstance()->MsSqlImportSource = [this] {
            TManagerElements::TMsSqlImportSource odbc;
            odbc.IsConfigured = true;
            odbc.TableName = QStringLiteral("Items");
            odbc.Open = [this](QSqlDatabase& connection, QString& error) {
                connection.setDatabaseName(QStringLiteral("DRIVER=SQLite3;Database=") + source);
                if (connection.open())
                    return true;
                error = connection.lastError().text();
                return false;
            };
            return odbc;
        };
    }
    // Adds a product that is not in the item table. Its IS_DELETED flag then shows whether an
    // import replaced the products or left them alone.
    qint32 ExistingProduct() {
        return Sql("insert into ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) values ('Old', 2, 1, "
                   "0) "
                   "returning ID")
            .toInt();
    }

    QString source;
    const QString name = QStringLiteral("itemsSource");
};

TEST_F(DbElementImportMsSql, AnItemTableOf120RowsReplacesTheProductsWithProgress) {
    FillItems(120);
    const qint32 old = ExistingProduct();
    QSqlDatabase odbc = Open(name);
    TServiceElement service;
    TElementToImportList items;
    TResultRec result;
    // Reading just fills the list, and ImportElements() does the storing. Calling the service
    // directly lets the test look at the list in between and listen to the progress.
    service.ReadMsSqlItems(0, items, result, odbc, QStringLiteral("Items"));
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    ASSERT_EQ(items.size(), 120);
    EXPECT_DOUBLE_EQ(items.first()->ThresholdMin, 1.5);
    EXPECT_DOUBLE_EQ(items.first()->ThresholdMax, 2.75);
    QStringList progress;
    service.OnImportProgress = [&progress](const QString& text) { progress << text; };
    service.ImportElements(2, 0, result, items);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(result.Value, 120);
    // Progress is reported after each 50 rows and once more at the end, hence 50, 100 and 120.
    EXPECT_EQ(progress, (QStringList{"(50/120)", "(100/120)", "(120/120)"}));
    EXPECT_EQ(Count("select count(*) from ELEMENTS where ID_ELEMENT_TYPE = 2 and IS_DELETED = 0"), 120);
    // The replaced product is marked as deleted, but its row stays in the table.
    EXPECT_EQ(Sql("select IS_DELETED from ELEMENTS where ID = ?", {old}).toInt(), 1);
    const qint32 p7 = ElementByCode(2, 6, "P-7");
    EXPECT_DOUBLE_EQ(Value(p7, 18, "VALUE_FLOAT").toDouble(), 7.5);

    // A second run keeps every product under its ID.
    service.ImportElements(2, 0, result, items);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(ElementByCode(2, 6, "P-7"), p7);
    // These are the 120 products and the deleted old one. Had the second run added them anew,
    // there would be 241.
    EXPECT_EQ(Count("select count(*) from ELEMENTS where ID_ELEMENT_TYPE = 2"), 121);
}

TEST_F(DbElementImportMsSql, AnEmptyTableChangesNothing) {
    // An empty source must not be taken as an order to delete all products, although a filled one
    // does replace them.
    FillItems(0);
    const qint32 old = ExistingProduct();
    UseSource();
    TResultRec result;
    TManagerElements::GetInstance()->ImportElementsFromMsSql(2, 0, result);
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Sql("select IS_DELETED from ELEMENTS where ID = ?", {old}).toInt(), 0);
}

// A row the database refuses (here a trigger) leaves the products unchanged.
TEST_F(DbElementImportMsSql, AFailingRowLeavesTheProductsUnchanged) {
    Sql("CREATE EXCEPTION E_IMPORT_TEST 'refused by the database'");
    // Product 60 is the last row, so 59 inserts have to be undone, including those before the
    // progress step at 50. The final count of 1 also covers deleted rows, so nothing but the old
    // product may remain.
    Sql("CREATE TRIGGER T_IMPORT_TEST FOR ELEMENTS BEFORE INSERT AS BEGIN "
        "IF (NEW.NAME = 'Product 60') THEN EXCEPTION E_IMPORT_TEST; END");
    FillItems(60);
    const qint32 old = ExistingProduct();
    UseSource();
    TResultRec result;
    TManagerElements::GetInstance()->ImportElementsFromMsSql(2, 0, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    EXPECT_EQ(Sql("select IS_DELETED from ELEMENTS where ID = ?", {old}).toInt(), 0);
    EXPECT_EQ(Count("select count(*) from ELEMENTS where ID_ELEMENT_TYPE = 2"), 1);
}

// A row with a text longer than its field is refused alone, named by table,
// row and column; the other rows are taken and nothing is stored cut.
TEST_F(DbElementImportMsSql, ATooLongTextRefusesItsRowNamingTheColumn) {
    // The overlong code goes to row 1 alone, and rows 2 and 3 are imported.
    FillItems(3, QString(150, QLatin1Char('X')));
    UseSource();
    TResultRec result;
    TManagerElements::GetInstance()->ImportElementsFromMsSql(2, 0, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // The message counts rows from 1 and gives the source column's name, where the file import
    // gives the field's name.
    EXPECT_TRUE(result.InfoMessage.startsWith("Items #1: ")) << result.InfoMessage.toStdString();
    EXPECT_TRUE(result.InfoMessage.contains("\"Item_code\"")) << result.InfoMessage.toStdString();
    EXPECT_EQ(Count("select count(*) from ELEMENTS where ID_ELEMENT_TYPE = 2 and IS_DELETED = 0"), 2);
    // The description of row 1 would fit, yet the row is refused as a whole and not stored without
    // its code.
    EXPECT_EQ(Count("select count(*) from ELEMENTS where NAME = 'Product 1'"), 0);
}

TEST_F(DbElementImportMsSql, AMissingTableOrARefusedNameReachesTheCaller) {
    UseSource();
    TResultRec result;
    // SetUp() has already opened this same file, so connecting works and it is reading the table
    // that fails.
    TManagerElements::GetInstance()->ImportElementsFromMsSql(2, 0, result); // no table yet
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());

    // The table now exists with three rows, so the final count shows that the DELETE in the
    // refused name never ran.
    FillItems(3);
    QSqlDatabase odbc = Open(name);
    TServiceElement service;
    TElementToImportList items;
    service.ReadMsSqlItems(0, items, result, odbc, QStringLiteral("Items; DELETE FROM Items"));
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(items.isEmpty());
    QSqlQuery count(odbc);
    // next() must move to the first record before value() can be read.
    ASSERT_TRUE(count.exec("SELECT COUNT(*) FROM Items") && count.next());
    EXPECT_EQ(count.value(0).toInt(), 3);
}

} // namespace

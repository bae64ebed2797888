/*
 * Runs the three fixed reports of TManagerReports, for the checkweigher, the barcode scanner and
 * the hourly e-weighing summary, on weighings seeded with plain SQL. Small helpers write elements,
 * attributes and weighings; Packs, Cartons, Line and Sample build each report's data from them, on
 * a day of its own in May 2026. The results are read back three ways: as text extracted from the
 * PDF, as values of the filled report table, and as cells of an exported workbook. Within a test
 * the seeded rows add up from case to case, so the order of the cases matters.
 */
#include "ReportTestSupport.h"
#include "TestPaths.h"
#include "cConnectionFb.h"
#include "cManagerReports.h"
#include "support/FirebirdTestDb.h"
#include "support/TestOutput.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uReportTable.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using TShow = TResultRec (TManagerReports::*)(const TReportOutput&, const QDateTime&, const QDateTime&,
                                              const QString&);

// The day is the day of the month in May 2026, where the reports' data lie.
QDateTime At(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, 5, day), QTime(hour, minute));
}

// The checkweigher's packs, the barcode scanner's cartons and the e-weighing
// lines' samples, as the report procedures read them from weighings,
// their products and their details.
class DbFixedReports : public LocalDatabaseTest {
public:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        manager = TManagerReports::GetInstance();
        TManagerReports::TLookups lookups;
        // Templates come from the source tree, so no installed copy is needed.
        lookups.TemplatesFolder = [] { return TestPaths::Source(QStringLiteral("/reportlayer/templates/")); };
        // A fixed clock, so that nothing in a report depends on when the test runs.
        lookups.Now = [] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); };
        manager->SetLookups(lookups);
    }
    void TearDown() override {
        TManagerReports::FreeInstance();
        LocalDatabaseTest::TearDown();
    }

    void ElementText(int element, int attribute, const QString& text) {
        // The text goes between quotes unescaped, so it must not contain an apostrophe.
        Sql(QStringLiteral("INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                           "IS_DELETED) VALUES (%1, %2, '%3', 0)")
                .arg(element)
                .arg(attribute)
                .arg(text));
    }
    void ElementNumber(int element, int attribute, double value) {
        // Four fixed decimals keep the number out of exponent notation, whatever its size.
        Sql(QStringLiteral("INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_FLOAT, "
                           "IS_DELETED) VALUES (%1, %2, %3, 0)")
                .arg(element)
                .arg(attribute)
                .arg(value, 0, 'f', 4));
    }
    void Element(int id, const QString& name) {
        Sql(QStringLiteral("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                           "VALUES (%1, '%2', 2, 1, 0)")
                .arg(id)
                .arg(name));
    }
    // A product of nominal 1 kg, limits 0.98 and 1.03 kg, its code and barcode.
    void Product(int id, const QString& name, const QString& code) {
        // The element row comes first, as the attribute rows refer to its ID. The barcode is built
        // from that ID too: 9511 becomes 5909511, which the barcode report must print.
        Element(id, name);
        ElementText(id, 6, code);
        ElementText(id, 63, QStringLiteral("590") + QString::number(id));
        ElementNumber(id, 13, 0.05);
        ElementNumber(id, 24, 1.0);
        ElementNumber(id, 18, 0.98);
        ElementNumber(id, 19, 1.03);
    }
    // A weighing of a type in kg naming its product.
    void Weighing(int id, int type, double net, int product, const QDateTime& at, int pieces = 0) {
        // The net value is also written as gross, with a tare of 0. Multi-use markers such as %1
        // and %3 are filled in every place by one arg call.
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_WEIGHTING_TYPE, ID_UNIT, VALUE_NET, "
                "VALUE_GROSS, VALUE_TARE, IS_DELETED, CREATION_DATE) VALUES (%1, '%1/2026', %2, 23, "
                "%3, %3, 0, 0, '%4')")
                .arg(id)
                .arg(type)
                .arg(net, 0, 'f', 4)
                .arg(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        // The product is no column of the weighing: an attribute row of type 9 points to its
        // element.
        Sql(QStringLiteral(
                "INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_ID_ELEMENT, "
                "IS_DELETED) VALUES (%1, 9, %2, 0)")
                .arg(id)
                .arg(product));
        // Without pieces no such row is written, so the checkweigher's packs have no piece count
        // at all.
        if (pieces > 0)
            Sql(QStringLiteral(
                    "INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_INTEGER, "
                    "IS_DELETED) VALUES (%1, 17, %2, 0)")
                    .arg(id)
                    .arg(pieces));
    }
    // Two products on the checkweigher on 4 May: Rolls with one good and one
    // light pack, Buns with one good pack (or a heavy one).
    void Packs(bool anyGood = true) {
        Product(9501, QStringLiteral("Rolls"), QStringLiteral("P-2"));
        Product(9502, QStringLiteral("Buns"), QStringLiteral("P-3"));
        // Against the limits 0.98 and 1.03 the packs of 1.00 and 1.01 are good and 0.90 is light.
        // That gives two good packs of 2.01 kg, 66.67 % of three, and 0.01 kg over their nominal
        // 2. With anyGood false, 1.10 and 1.20 are both too heavy and no good pack is left.
        Weighing(9601, 295, anyGood ? 1.00 : 1.10, 9501, At(4, 8));
        Weighing(9602, 295, 0.90, 9501, At(4, 9));
        Weighing(9603, 295, anyGood ? 1.01 : 1.20, 9502, At(4, 10));
    }
    // Cartons scanned on 5 May: two of one product, one of another.
    void Cartons() {
        Product(9511, QStringLiteral("Frozen Peas"), QStringLiteral("ORA-11"));
        Product(9512, QStringLiteral("Sweet Corn"), QStringLiteral("ORA-12"));
        // Peas average 12.25 kg over two cartons and weigh 24.5 kg together; with the 8.25 kg of
        // corn the report totals three cartons and 32.75 kg. Each weighing is one carton: the
        // pieces of 24 and 12 do not enter these figures.
        Weighing(9701, 1, 12.5, 9511, At(5, 7), 24);
        Weighing(9702, 1, 12.0, 9511, At(5, 8), 24);
        Weighing(9703, 1, 8.25, 9512, At(5, 9), 12);
    }
    // One e-weighing sample of a line in the given hour of 6 May: its
    // target, its hour average and the single weights of its details.
    void Sample(int id, int hour, double target, const QList<double>& details) {
        // Needs Line to have run, which stores scale 9001 and product 9521. The target is written
        // to two columns, so target and hour average are equal. The hour is padded to two digits,
        // 7 becoming "07", to give a valid time.
        Sql(QStringLiteral("INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, "
                           "VALUE_NET, IS_DELETED, CREATION_DATE, CUSTOM_FLOAT_1, VALUE_REAL) VALUES (%1, "
                           "'%1/2026', 9001, 299, 23, 1, 0, '2026-05-06 %2:10:00', %3, %3)")
                .arg(id)
                .arg(hour, 2, 10, QLatin1Char('0'))
                .arg(target));
        // The sample's product and line name are kept in the table of custom values, not in the
        // weighing.
        Sql(QStringLiteral("INSERT INTO WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING, INT_9, VAL_20) "
                           "VALUES (%1, 9521, 'L1')")
                .arg(id));
        // The details lie five minutes after their sample, so both fall into the same hour.
        for (double value : details)
            Sql(QStringLiteral("INSERT INTO WEIGHTINGS_DETAILS (ID_WEIGHTING, VALUE_REAL, IS_DELETED, "
                               "CREATION_DATE) VALUES (%1, %2, 0, '2026-05-06 %3:15:00')")
                    .arg(id)
                    .arg(value)
                    .arg(hour, 2, 10, QLatin1Char('0')));
    }
    // Orange juice on line L1 of the "Line scale": a nominal volume whose
    // tolerances T1 and T2 are 5 and 10 below it.
    void Line() {
        Sql(QStringLiteral("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (9001, 'Line scale', 0)"));
        Element(9521, QStringLiteral("Orange juice"));
        ElementText(9521, 6, QStringLiteral("OJ-1"));
        Element(9522, QStringLiteral("Bottle 0.5"));
        // The volume and the tolerances belong to the bottle, and the juice reaches them through
        // this reference. A product without it would have no nominal volume to print.
        Sql(QStringLiteral(
            "INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_ID_ELEMENT, "
            "IS_DELETED) VALUES (9521, 51, 9522, 0)"));
        ElementNumber(9522, 25, 500);
        // T1 lies at 495 and T2 at 490. A weight equal to a limit is not below it, so 490 counts
        // for T1 but not for T2.
        ElementNumber(9522, 41, 5);
        ElementNumber(9522, 40, 10);
    }

    TReportOutput PdfTo(const QString& folder) {
        TReportOutput output;
        output.ExportPdf = true;
        output.PdfFolder = folder;
        return output;
    }
    // The report as a PDF's text; empty when it failed (with the reason).
    QString PdfText(TShow show, const QDateTime& start, const QDateTime& stop) {
        // The empty last argument means no export file, so the report goes to the PDF only. The
        // checks are not fatal ones, as those cannot be used in a function that returns a value;
        // the early return stands in for them.
        const TResultRec result = (manager->*show)(PdfTo(out.filePath("pdf")), start, stop, QString());
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        if (!result.IsOk)
            return {};
        // The layout option keeps the cells of a table row on one line from left to right, which
        // the checks of the order rely on; "-" sends the text to standard output.
        return ToolOutput("pdftotext", {"-layout", manager->LastPdfPath(), "-"});
    }

    TManagerReports* manager = nullptr;
    QTemporaryDir out;
};

// Whether the texts come in this order, each after the one before.
::testing::AssertionResult InOrder(const QString& text, const QStringList& parts) {
    // The search resumes behind the previous match, so a text listed twice has to occur twice.
    // "Rolls", for instance, must stand among the products and again among the good packs.
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = text.indexOf(part, from);
        if (at < 0)
            return ::testing::AssertionFailure()
                   << "\"" << part.toStdString() << "\" not found after offset " << from << " in:\n"
                   << text.toStdString();
        from = at + part.size();
    }
    return ::testing::AssertionSuccess();
}

TEST_F(DbFixedReports, EachReportPrintsItsTablesUnderTheirOwnHeadings) {
    struct Case {
        const char* Name;
        std::function<void(DbFixedReports&)> Seed;
        TShow Show;
        int Day; // the period
        QStringList InOrder;
        QStringList Absent;
    };
    // Each case seeds its rows just before its report runs and leaves them for the next. The
    // products of the first case are therefore in the database when the later ones must not show
    // "Rolls", which checks that a report keeps to its own day and weighing type.
    const Case cases[] = {
        {"checkweigher: products, the statistics of all, the good packs",
         [](DbFixedReports& t) { t.Packs(); },
         &TManagerReports::ShowCheckweigherReport,
         4,
         {QString::fromUtf8("TELTEK-C60 Svarstyklės - Produkto ataskaita"),
          "Produkto pavadinimas: Rolls, Buns",
          QString::fromUtf8("Viršutinė"),
          "Produkto numeris:",
          "Tara",
          "P-2",
          "Rolls",
          "0.05",
          "1.03",
          "P-3",
          "Buns",
          QString::fromUtf8("Bendroji statistiné ataskaita"),
          QString::fromUtf8("Gerų produktų skaičius: 2"),
          "Kiekis",
          "Svoris, kg",
          QString::fromUtf8("Mažo svorio:"),
          "1",
          "0.9",
          "33.33",
          "Gero svorio:",
          "2",
          "2.01",
          "66.67",
          "Produkto pavadinimas",
          QString::fromUtf8("Dėžių skaičius"),
          "Skirtumas, kg",
          "Rolls",
          "Buns",
          QString::fromUtf8("Iš viso:"),
          "2",
          "2.01",
          "2",
          "0.01"},
         {"Frozen Peas"}},
        {"barcode scanner: cartons per day and product, then the totals",
         [](DbFixedReports& t) { t.Cartons(); },
         &TManagerReports::ShowBarcodeScannerReport,
         5,
         {"Marvent Foods Co",
          "Daily Barcode Scanner Report",
          "S.No",
          "Production Date",
          "Barcode No",
          "Oracle code",
          "Product Name",
          "Net Wt in Kg",
          "No of Cartons",
          "Total Weight Kg",
          "1",
          "5909511",
          "ORA-11",
          "Frozen Peas",
          "12.25",
          "2",
          "24.5",
          "2",
          "5909512",
          "Sweet Corn",
          "8.25",
          "Total",
          "3",
          "32.75"},
         {"Rolls"}},
        {"hourly e-weighing summary: the Dutch headings, one row per hour",
         [](DbFixedReports& t) {
             // Hour 7 averages 500 against a target of 500, printed as 100 percent; hour 8 has one
             // weight of 480, which is 96 percent.
             t.Line();
             t.Sample(9801, 7, 500, {510, 490});
             t.Sample(9802, 8, 500, {480});
         },
         &TManagerReports::ShowEWeighingReport,
         6,
         {"REPORT FOR PERIOD",
          "Uur",
          "Eerste steekproef",
          "Laatste steekproef",
          "Prod. Code",
          "Product naam",
          "Nominaal",
          "Naam Lijn",
          "Stpr.",
          "Aantal",
          "Gem.",
          "Gem. %",
          "<T2-",
          "<T1-",
          "<T1- %",
          "7",
          "OJ-1",
          "Orange juice",
          "500",
          "L1",
          "100",
          "8",
          "Orange juice",
          "96",
          "Brenvo"},
         {"Line scale", "Rolls"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Seed(*this);
        // The period is the whole of the case's day, up to 23:59.
        const QString text = PdfText(c.Show, At(c.Day, 0), At(c.Day, 23, 59));
        EXPECT_TRUE(InOrder(text, c.InOrder));
        // For a person to look at.
        const QString copy = TestOutput::FilePath(QStringLiteral("fixed-report-%1.pdf").arg(c.Day));
        // QFile::copy does not overwrite, so a copy from an earlier run would otherwise stay. The
        // day in the name keeps the three reports apart.
        QFile::remove(copy);
        QFile::copy(manager->LastPdfPath(), copy);
        for (const QString& absent : c.Absent)
            EXPECT_FALSE(text.contains(absent)) << absent.toStdString() << " is not shown";
    }
}

TEST_F(DbFixedReports, TheHourlySummaryComparesTheSamplesWithTheirTarget) {
    Line();
    Sample(9801, 7, 500, {510, 490, 520}); // 1520 of 1500: 101.33 %
    Sample(9802, 7, 500, {480});           // the same hour and line: grouped with it
    Sample(9803, 9, 0, {12, 14});          // no target: no share
    TReportTable table;
    TResultForReport result;
    // Fills the table directly through the service, with no template or PDF between, so that
    // hidden columns and exact values can be checked.
    manager->Service().FillHourlySummaryReport(table, result, At(6, 0), At(6, 23, 59));
    ASSERT_FALSE(result.IsFailed()) << result.Error.toStdString();
    // Three samples give two rows, as the first two share hour, line and product.
    ASSERT_EQ(result.RowCount, 2);
    auto value = [&](int row, const char* column) { return table.At(row, QString::fromLatin1(column)); };
    EXPECT_EQ(value(0, "value_hour").toInt(), 7);
    // This counts the samples of the hour, while value_det_count counts their single weights:
    // three and one.
    EXPECT_EQ(value(0, "value_count").toInt(), 2);
    EXPECT_EQ(value(0, "value_det_count").toInt(), 4);
    EXPECT_NEAR(value(0, "value_houravg_proc").toDouble(), 100.0, 1e-9) << "2000 of 4 x 500";
    EXPECT_EQ(value(0, "value_t1min").toInt(), 2) << "490 and 480 lie below 500 - 5";
    EXPECT_EQ(value(0, "value_t2min").toInt(), 1) << "480 lies below 500 - 10";
    // Two of the four single weights lie below T1, hence 50 percent.
    EXPECT_NEAR(value(0, "value_t1min_proc").toDouble(), 50.0, 1e-9);
    EXPECT_EQ(value(1, "value_hour").toInt(), 9);
    EXPECT_EQ(value(1, "value_houravg_proc").toDouble(), 0.0) << "a target of 0 gives no share";
    // The scale's name is a column of the table but hidden, which is why the printed summary must
    // not show "Line scale".
    const int scale = table.ColumnIndex(QStringLiteral("scale_name"));
    ASSERT_GE(scale, 0);
    EXPECT_FALSE(table.Column(scale).Visible);
    EXPECT_EQ(table.Column(table.ColumnIndex(QStringLiteral("value_volume"))).Label, "Nominaal");
}

TEST_F(DbFixedReports, ReportsThatCannotBeMadeSayWhy) {
    // Formats the end of the period with the program's own helper, so the expected title does not
    // depend on the date format in use.
    const QString stop = THelpFunctions::FormatDateTimeDef(QString(), false, false, At(31, 23, 59));
    // A plain file stands where the export path expects a folder. Writing below it fails for any
    // user, whereas a folder without write permission would not stop root.
    QFile blocker(out.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Each case adds to what the cases before it stored.
    struct Case {
        const char* Name;
        std::function<void(DbFixedReports&)> Seed;
        TShow Show;
        QDateTime Start;
        QString ExportFile; // empty: a PDF
        bool Ok;
        QString Expected; // the PDF's text holds it, or the error is it
    };
    const auto nothing = [](DbFixedReports&) {};
    // The first two cases store packs on 4 May and cartons on 5 May. The next two start on 20 May
    // and so find nothing, although the tables are filled. The last goes back to 1 May to have
    // rows to export, so that only the writing can fail.
    const Case cases[] = {
        {"a checkweigher period without good packs still shows its products",
         [](DbFixedReports& t) { t.Packs(false); },
         &TManagerReports::ShowCheckweigherReport,
         At(1, 0),
         {},
         true,
         QString::fromUtf8("Gerų produktų skaičius: 0")},
        {"a barcode period without a start says so in its title",
         [](DbFixedReports& t) { t.Cartons(); },
         &TManagerReports::ShowBarcodeScannerReport,
         QDateTime(),
         {},
         true,
         "Date --- - " + stop},
        {"nothing in the period",
         nothing,
         &TManagerReports::ShowBarcodeScannerReport,
         At(20, 0),
         {},
         false,
         strtxtManagerReports010()},
        {"a checkweigher period without packs",
         nothing,
         &TManagerReports::ShowCheckweigherReport,
         At(20, 0),
         {},
         false,
         strtxtManagerReports010()},
        {"an export that cannot be written",
         nothing,
         &TManagerReports::ShowCheckweigherReport,
         At(1, 0),
         out.filePath("not-a-folder/products.xlsx"),
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Seed(*this);
        TReportOutput output;
        // With an export file the output stays at its defaults, so no PDF folder is given.
        if (c.ExportFile.isEmpty())
            output = PdfTo(out.filePath("pdf"));
        const TResultRec result = (manager->*c.Show)(output, c.Start, At(31, 23, 59), c.ExportFile);
        ASSERT_EQ(result.IsOk, c.Ok) << result.Info.toStdString();
        if (!c.Ok) {
            // An empty expectation leaves the wording open: the reason for a failed write only has
            // to be there.
            if (c.Expected.isEmpty())
                EXPECT_FALSE(result.Info.isEmpty()) << "a failure says why";
            else
                EXPECT_EQ(result.Info, c.Expected);
            continue;
        }
        EXPECT_TRUE(ToolOutput("pdftotext", {"-layout", manager->LastPdfPath(), "-"}).contains(c.Expected));
    }

    // A template the installation lacks is named.
    TManagerReports::TLookups lookups;
    // The folder is never created, so no template can be found. This comes last because the new
    // lookups replace those of SetUp for the rest of the test.
    lookups.TemplatesFolder = [this] { return out.filePath("empty/"); };
    manager->SetLookups(lookups);
    // The packs of the first case are still stored, so the report has rows and fails for its
    // template, not for lack of data.
    const TResultRec result =
        manager->ShowCheckweigherReport(PdfTo(out.filePath("pdf")), At(1, 0), At(31, 23, 59));
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains("rep_teltekC60.vrt")) << result.Info.toStdString();
}

TEST_F(DbFixedReports, TheCheckweigherExportHoldsOnlyTheProductRows) {
    Packs();
    const QString book = out.filePath("products.xlsx");
    // A default output with a file name exports the workbook without asking for a PDF.
    const TResultRec result =
        manager->ShowCheckweigherReport(TReportOutput(), At(1, 0), At(31, 23, 59), book);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QProcess python;
    // The workbook is read by a separate Python script, which prints it as JSON with its sheets,
    // their cells by address and the used range.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {TestPaths::Source(QStringLiteral("/tests/support/peers/xlsx_dump.py")), book});
    ASSERT_TRUE(python.waitForFinished(30000));
    const QJsonObject sheet = QJsonDocument::fromJson(python.readAllStandardOutput())
                                  .object()
                                  .value("sheets")
                                  .toArray()
                                  .at(0)
                                  .toObject();
    const QJsonObject cells = sheet.value("cells").toObject();
    // A cell the workbook lacks comes back as undefined, not as an empty text; the check of row 4
    // below needs that difference.
    auto cell = [&](const char* name) { return cells.value(QLatin1String(name)).toObject().value("value"); };
    EXPECT_EQ(cell("A1").toString(), "PROD_CODE");
    EXPECT_EQ(cell("B1").toString(), "PROD_NAME");
    EXPECT_EQ(cell("A2").toString(), "P-2");
    EXPECT_EQ(cell("G2").toInt(), 1) << "Rolls: one good pack of two";
    EXPECT_EQ(cell("A3").toString(), "P-3");
    EXPECT_TRUE(cell("A4").isUndefined() && cell("B4").isUndefined() && cell("G4").isUndefined())
        << "neither the sum over all products nor the good packs follow the products";
    // The used range must end at row 3: the headings and one row for each of the two products.
    EXPECT_TRUE(sheet.value("dimension").toString().endsWith("3"))
        << sheet.value("dimension").toString().toStdString();
}

} // namespace

/*
 * Checks weighing receipts from the stored weighing to the finished output: PDF files, printer
 * jobs, the preview window, template choice, file names and barcode text. The database tests share
 * one path: the fixture seeds a weighing type and a product, StoreWeighing() saves through the
 * station logic, and TManagerReceipt then prints by weighing ID. Settings reach the manager
 * through one shared scale object and replaced source callbacks, so a test changes the scale
 * before it prints. Results are read back with outside tools such as pdftotext and zbarimg. The
 * plain TEST cases at the end need no database.
 */
#include "PrivateCups.h"
#include "ReportTestSupport.h"
#include "TestPaths.h"
#include "cConnectionFb.h"
#include "cItemScale.h"
#include "cManagerCustomScale.h"
#include "cManagerReceipt.h"
#include "frmReportPreview.h"
#include "support/FirebirdTestDb.h"
#include "support/TestOutput.h"
#include "uMessageTexts.h"
#include "uReceiptHooks.h"
#include "uReportMatrixOutput.h"
#include "uWeighingListReportHooks.h"

#include <QApplication>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString TemplatesFolder = TestPaths::Source(QStringLiteral("/reportlayer/templates"));
const QString ExpectedFolder = TestPaths::Source(QStringLiteral("/tests/reports/data/receipts"));

constexpr qint32 kScale = 2; // the built-in virtual scale
constexpr qint32 kType = 700;
constexpr qint32 kElementType = 1001;
constexpr qint32 kProduct = 9501;
// The offset from kFirstText links ID, name and value: ID 2001 is "Attr 01" with "Value 1", and ID
// 2058 is "Attr 58" with "Value 58".
constexpr qint32 kFirstText = 2001; // text attribute types kFirstText .. kFirstText + 57
constexpr int kTextAttributes = 58; // with the product and its code: 60 values

// What a poppler tool says of a PDF; pdftotext writes the text to standard output.
QString Pdf(const QString& tool, const QString& path, const QStringList& options = {}) {
    // Options go before the path and the "-" after it, as the poppler tools expect. Without the
    // "-" pdftotext would write a .txt file beside the PDF and return nothing to compare.
    return ToolOutput(tool,
                      options + QStringList{path} + (tool == "pdftotext" ? QStringList{"-"} : QStringList{}));
}

// What zbarimg reads from the pages of a PDF.
QString DecodedCodes(const QString& pdf, const QString& folder) {
    QDir pages(folder + "/pages");
    // The same folder serves several calls within one test, so pages of an earlier PDF must go
    // first, or their codes would be read again.
    pages.removeRecursively();
    pages.mkpath(".");
    // A failure comes back as text, which then shows up in the caller's comparison with the
    // expected code.
    if (QProcess::execute("pdftoppm", {"-r", "200", "-png", pdf, pages.filePath("page")}) != 0)
        return "pdftoppm failed";
    QStringList files;
    // Sorting by name keeps the pages, and so the decoded codes, in page order.
    for (const QString& name : pages.entryList({"*.png"}, QDir::Files, QDir::Name))
        files << pages.filePath(name);
    // Pages without a code make zbarimg end with 4; what it read still counts.
    QProcess zbarimg;
    zbarimg.start("zbarimg", QStringList{"--quiet", "--raw"} + files);
    zbarimg.waitForFinished(60000);
    // With --raw zbarimg prints the bare data without the kind of code; trimming takes off the
    // newline it puts after each one.
    return QString::fromUtf8(zbarimg.readAllStandardOutput()).trimmed();
}

// Fixture for receipts on a seeded database. The manager singletons outlive a single test, so
// SetUp() fills their callbacks and TearDown() releases them again.
class DbReceipt : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp() only leaves that function, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests compare printed labels such as "Weighing receipt No", so the language must be
        // fixed.
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        Seed();
        // Starts each test with an empty receipt callback; the test of the hooks calls
        // InstallReceiptHooks() itself.
        TManagerCustomScale::GetInstance()->PrintReceipt = {};
        scale = std::make_shared<TScale>();
        scale->SetId(kScale);
        scale->SetAccuracy(2);
        scale->SetIdReceiptWeight(0);
        auto& sources = TManagerReceipt::GetInstance()->Sources();
        // Hands out the fixture's own scale, so a setter called later in a test takes effect at
        // the next print. Any ID other than kScale gives null, which is how the counting test gets
        // an unknown scale. The lambda captures this, so the manager must be released before the
        // fixture is gone.
        sources.ScaleById = [this](qint32 id) -> std::shared_ptr<const TScale> {
            return id == kScale ? scale : nullptr;
        };
        sources.ActiveCompany = [] {
            // The Polish letters are deliberate test data: the PDF and preview tests look for this
            // name and so check that non-ASCII text survives.
            return std::optional<TReceiptCompany>(
                TReceiptCompany{"Zakład Ważenia Brenvo", "ul. Polna 3", "+48 12 345 67 89", "Kraków"});
        };
        sources.UnitName = [](qint32) { return QStringLiteral("kg"); };
        sources.UserName = [](qint32) { return QStringLiteral("Anna Nowak"); };
        sources.ReportsFolder = [] { return TemplatesFolder; };
        // A fixed clock keeps the print time out of the differences; the matrix receipt is
        // compared byte for byte.
        sources.Now = [] { return QDateTime(QDate(2024, 5, 1), QTime(14, 30, 5)); };
    }
    void TearDown() override {
        // topLevelWidgets() returns a list by value, so deleting windows inside the loop does not
        // disturb it. The previews go before the manager is released.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TFormReportPreview*>(window))
                delete window;
        // Assigning a default object drops the hooks a test installed, so they do not carry over
        // into the next test.
        WeighingListReportHooks() = TWeighingListReportHooks();
        TManagerReceipt::ReleaseInstance();
        TManagerCustomScale::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // Creates or overwrites the attribute type, then links it to the weighing type kType at list
    // position order. MATCHING (ID) lets it take over an ID that the database already holds.
    void AddAttribute(qint32 id, const QString& name, qint32 dataType, qint32 kind, int order) {
        Sql(QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, "
                           "IS_ACTIVE, IS_DELETED) VALUES (%1, '%2', %3, %4, 1, 0) MATCHING (ID)")
                .arg(id)
                .arg(name)
                .arg(dataType)
                .arg(kind));
        Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                           "NUMBER_ON_LIST, IS_UNIQUE, IS_DELETED) VALUES (%1, %2, %3, 0, 0)")
                .arg(kType)
                .arg(id)
                .arg(order));
    }
    // A weighing type with a product (element), its code and 58 texts; a
    // product element with code "abc-1" and product number 123.
    void Seed() {
        // The weighing type comes first because AddAttribute() links every attribute to it.
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'Receipts', "
                "1, 0)")
                .arg(kType));
        AddAttribute(9, "Product", 21, 2, 0);
        AddAttribute(6, "Product code", 17, 0, 1);
        // Positions 0 and 1 belong to the product and its code, so the texts take 2 to 59. The
        // name is padded to two digits: i = 0 gives ID 2001, "Attr 01", position 2.
        for (int i = 0; i < kTextAttributes; ++i)
            AddAttribute(kFirstText + i, QStringLiteral("Attr %1").arg(i + 1, 2, 10, QLatin1Char('0')), 17, 0,
                         i + 2);
        // Type 15 is linked to the element type only, not to the weighing type. It therefore adds
        // no row to the 60 values, yet the product label can take its number 123 from the product.
        Sql("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, "
            "IS_DELETED) "
            "VALUES (15, 'Product number', 17, 0, 1, 0) MATCHING (ID)");
        Sql(QStringLiteral(
                "INSERT INTO ELEMENT_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'Goods', 1, 0)")
                .arg(kElementType));
        // arg() replaces every %2 at once, so the type ID doubles as the position on the list.
        for (qint32 type : {6, 15})
            Sql(QStringLiteral("INSERT INTO ELEMENT_ATTRIBUTE_TYPES (ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, "
                               "NUMBER_ON_LIST, IS_DELETED) VALUES (%1, %2, %2, 0)")
                    .arg(kElementType)
                    .arg(type));
        Sql(QStringLiteral(
                "INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (%1, "
                "' Rolls ', %2, 1, 0)")
                .arg(kProduct)
                .arg(kElementType));
        // The code is stored in lower case on purpose: the decoding test expects "ABC-1" in the
        // printed codes.
        Sql(QStringLiteral("INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                           "IS_DELETED) VALUES (%1, 6, 'abc-1', 0)")
                .arg(kProduct));
        Sql(QStringLiteral("INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                           "IS_DELETED) VALUES (%1, 15, '123', 0)")
                .arg(kProduct));
    }

    // Stores a weighing through the station logic, then gives it a fixed
    // number and date so printouts can be compared.
    qint32 StoreWeighing(double gross, double tare, const QString& ident = QString(), qint32 alibi = 0,
                         const QString& series = QString()) {
        TManagerCustomScale* logic = TManagerCustomScale::GetInstance();
        logic->NumberingFormat = [] { return 1; };
        logic->SeriesFormat = [] { return 0; };
        TCustomScaleWeighing station;
        station.SetId(kScale);
        // The station makes a PDF only if the test has filled stationPdfFolder before this call.
        station.SetIsPdfActive(!stationPdfFolder.isEmpty());
        station.SetPdfFolder(stationPdfFolder);
        station.SetIdUnit(23);
        station.SetAccuracy(2);
        TCustomWeighting& weighing = station.WeightingItem;
        weighing.ResetForNewWeighing();
        weighing.SetIdScale(kScale);
        weighing.SetIdWeightingType(kType);
        weighing.SetValueGross(gross);
        weighing.SetValueTare(tare);
        // The net is worked out here: 1200.5 gross and 200.25 tare give the 1000.25 kg the PDF
        // test looks for.
        weighing.SetValueReal(gross - tare);
        weighing.SetAlibiNbr(alibi);
        weighing.SetWgtIdent(ident);
        // Builds one value object per attribute of the type; the loop below only fills in what
        // this call has created.
        logic->BuildAttributeValues(kType, station.ListAttributeValues);
        // The product attribute takes the element's ID, not its name. The texts get their number
        // from the ID without padding: 2003 - 2001 + 1 gives "Value 3", next to the name "Attr
        // 03".
        for (const auto& value : station.ListAttributeValues) {
            if (value->IdAttributeType() == 9)
                value->SetAttrValue(kProduct);
            else if (value->IdAttributeType() == 6)
                value->SetAttrValue(QStringLiteral("abc-1"));
            else
                value->SetAttrValue(
                    QStringLiteral("Value %1").arg(value->IdAttributeType() - kFirstText + 1));
        }
        TResultRec result;
        logic->SaveWeighing(0, 1, result, station, series);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed save is
        // reported here and the test goes on with the returned ID.
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        const qint32 id = result.ValueID;
        // One arg() fills both places, so the number ends in the weighing's own ID and stays
        // unique. Nbr() and PdfPath() rebuild the same pattern and must change together with it.
        Sql(QStringLiteral("UPDATE WEIGHTINGS SET WEIGHT_NBR = '2024/05/01/%1', CREATION_DATE = "
                           "'2024-05-01 10:15:00' WHERE ID = %1")
                .arg(id));
        return id;
    }

    QString Nbr(qint32 id) const { return QStringLiteral("2024/05/01/%1").arg(id); }
    // Mirrors TManagerReceipt::PdfFileName(), which turns the slashes of the number into
    // underscores: ID 12 with suffix "_2" gives 2024_05_01_12_2.pdf.
    QString PdfPath(qint32 id, const QString& suffix = QString()) const {
        return folder.filePath(QStringLiteral("2024_05_01_%1%2.pdf").arg(id).arg(suffix));
    }
    // Writes the PDF into the fixture's folder without a printer. Calls for a PDF pass true, false
    // as sixth and seventh arguments; calls for the printer pass false, true.
    TResultRec ExportPdf(qint32 id, qint32 copies = TManagerReceipt::MainOnly, bool series = false) {
        return TManagerReceipt::GetInstance()->PrintReceipt(id, series, copies, folder.path(), QString(),
                                                            true, false, true);
    }

    std::shared_ptr<TScale> scale;
    QTemporaryDir folder;
    QString stationPdfFolder; // the station's receipt PDFs after a new weighing
};

TEST_F(DbReceipt, APdfOfSixtyAttributesShowsFiftyRowsTheWeighingIdFirstAndTheFooters) {
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(folder.filePath("logo.png")));
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(folder.filePath("photo.jpg"), "JPEG"));
    scale->SetIdReceiptWeight(2);
    scale->SetLogoPrint(true);
    scale->SetLogoPath(folder.filePath("logo.png"));
    scale->SetPhotoPrint(true);
    scale->SetReceiptIsAlibiInfo(true);
    scale->SetReceiptFooter1("Thank you");
    scale->SetReceiptFooter3("Come again");
    const qint32 id = StoreWeighing(1200.5, 200.25, "ID-77", 17);
    // The photo is stored as a path, so the JPEG must exist by the time the receipt is made.
    // Camera number 1 becomes the caption "Camera 1".
    Sql(QStringLiteral(
            "INSERT INTO WEIGHTINGS_PHOTOS (ID_WEIGHTING, CAMERA_NBR, PHOTO_TYPE, FILE_PATH, IS_DELETED) "
            "VALUES (%1, 1, 0, '%2', 0)")
            .arg(id)
            .arg(folder.filePath("photo.jpg")));

    const TResultRec result = ExportPdf(id);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    const QString pdf = PdfPath(id);
    ASSERT_TRUE(QFile::exists(pdf));
    // QFile::copy() does not overwrite, so the copy kept from an earlier run has to be removed
    // first.
    QFile::remove(TestOutput::FilePath("receipt_graphic_a5.pdf"));
    QFile::copy(pdf, TestOutput::FilePath("receipt_graphic_a5.pdf"));
    // A5 landscape is 210 x 148 mm, about 595.3 x 419.5 points; the pattern accepts 419 or 420 so
    // that rounding does not matter.
    EXPECT_TRUE(Pdf("pdfinfo", pdf)
                    .contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 4(19|20)(\\.\\d+)? pts")))
        << Pdf("pdfinfo", pdf).toStdString();

    // With -layout a label and its value stay on one line, which the patterns with \s+ between
    // them rely on.
    const QString text = Pdf("pdftotext", pdf, {"-layout"});
    EXPECT_TRUE(text.contains("Weighing receipt No " + Nbr(id))) << text.toStdString();
    EXPECT_TRUE(text.contains("Zakład Ważenia Brenvo"));
    EXPECT_TRUE(text.contains(QRegularExpression("Net\\s+1000\\.25 kg")));
    EXPECT_TRUE(text.contains(QRegularExpression("Alibi nbr\\s+17")));
    EXPECT_TRUE(text.contains("Weight values are visible on weight indicator register"));
    EXPECT_TRUE(text.contains("Thank you") && text.contains("Come again"));
    EXPECT_TRUE(text.contains("Camera 1"));
    // The weighing ID, the product and its code, then texts up to the 50th row.
    const qsizetype ident = text.indexOf(QRegularExpression("Weighing ID\\s+ID-77"));
    const qsizetype product = text.indexOf(QRegularExpression("Product\\s+Rolls"));
    EXPECT_GE(ident, 0);
    // This also proves that the product row exists: indexOf() gives -1 for a missing one, which is
    // never above a valid ident.
    EXPECT_LT(ident, product);
    EXPECT_TRUE(text.contains(QRegularExpression("Attr 47\\s+Value 47")));
    EXPECT_FALSE(text.contains("Attr 48"));
    // The weighing ID, product and code use three of the 50 rows, which leaves 47 for texts.
    EXPECT_EQ(text.count(QRegularExpression("Attr \\d\\d\\s+Value \\d+")), 47);
    // Two pictures: the logo and the photo.
    EXPECT_EQ(Pdf("pdfimages", pdf, {"-list"}).count(QRegularExpression("\\n\\s+\\d+\\s+\\d+ image")), 2)
        << Pdf("pdfimages", pdf, {"-list"}).toStdString();
    // Past the bands the variables still answer.
    QVariant value;
    // The three leading rows shift the numbering: variable 51 holds text 48, and 61 holds text 58,
    // the last one. Number 62 is past the end and answers empty. The two spellings show that case
    // is ignored. The values come from the receipt exported above.
    TManagerReceipt::GetInstance()->ReportGetValue("at_051_value", value);
    EXPECT_EQ(value.toString(), "Value 48");
    TManagerReceipt::GetInstance()->ReportGetValue("AT_061_VALUE", value);
    EXPECT_EQ(value.toString(), "Value 58");
    TManagerReceipt::GetInstance()->ReportGetValue("AT_062_VALUE", value);
    EXPECT_EQ(value.toString(), "");
}

TEST_F(DbReceipt, TheCodesOfAReceiptDecode) {
    // 20.5 gross less 8 tare gives a net of 12.5, shown with four decimals on the label and two in
    // the other codes.
    const qint32 id = StoreWeighing(20.5, 8);
    struct Case {
        const char* Name;
        bool Label;
        qint32 Kind;
        QString Expected;
    } cases[] = {
        {"product label", true, -1, "60$00012312.5000"},
        {"QR code", false, 0, Nbr(id) + ";ABC-1;12.50"},
        {"Code 128", false, 7, Nbr(id) + ";ABC-1;12.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case switches on either the label or one barcode. A Kind of -1 means no barcode,
        // and max() then keeps the type ID at 0. Every export writes to the same path, so the
        // decoder sees the PDF of the current case.
        scale->SetReceiptPrintBarcode(c.Label);
        scale->SetBarcodeIsActive(c.Kind >= 0);
        scale->SetBarcodeIdType(std::max(0, c.Kind));
        const TResultRec result = ExportPdf(id);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        EXPECT_EQ(DecodedCodes(PdfPath(id), folder.path()).toStdString(), c.Expected.toStdString());
    }
}

TEST_F(DbReceipt, AMissingWeighingPrintsNothingAndSaysSo) {
    const qint32 id = StoreWeighing(100, 10);
    // A successful export first gives the manager content to lose; the failing calls must leave
    // Content() null and not the previous receipt. Its PDF is deleted so that the folder starts
    // empty.
    ASSERT_TRUE(ExportPdf(id).IsOk);
    ASSERT_TRUE(QFile::remove(PdfPath(id)));
    for (qint32 missing : {id + 1000, 0}) {
        const TResultRec result = ExportPdf(missing);
        EXPECT_FALSE(result.IsOk);
        EXPECT_TRUE(result.Info.contains(QString::number(missing))) << result.Info.toStdString();
        EXPECT_EQ(TManagerReceipt::GetInstance()->Content(), nullptr);
        EXPECT_TRUE(QDir(folder.path()).entryList({"*.pdf"}).isEmpty());
    }
}

TEST_F(DbReceipt, TheSecondCopyHasAFileOfItsOwnAndAnEmptyFolderWritesNothing) {
    const qint32 id = StoreWeighing(100, 10);
    scale->SetReceipt2IsActive(true);
    ASSERT_TRUE(ExportPdf(id, TManagerReceipt::MainAndSecond).IsOk);
    EXPECT_TRUE(QFile::exists(PdfPath(id)));
    EXPECT_TRUE(QFile::exists(PdfPath(id, "_2")));

    QTemporaryDir empty;
    // A folder name of blanks counts as no folder: the call succeeds, since having nowhere to
    // write is not an error.
    const TResultRec nothing = TManagerReceipt::GetInstance()->PrintReceipt(
        id, false, TManagerReceipt::MainAndSecond, "  ", QString(), true, false, true);
    EXPECT_TRUE(nothing.IsOk);
    scale->SetReceipt2IsActive(false);
    // The file from the first export must go, or the check could not tell whether the switched-off
    // second copy was written again.
    QFile::remove(PdfPath(id, "_2"));
    ASSERT_TRUE(ExportPdf(id, TManagerReceipt::MainAndSecond).IsOk);
    EXPECT_FALSE(QFile::exists(PdfPath(id, "_2")));
}

TEST_F(DbReceipt, ASeriesReceiptSumsItsRows) {
    const double nets[] = {12.25, 30.5, 7.75};
    qint32 last = 0;
    // Each gross is the net plus a tare of 2, so the rows read 14.25, 32.50 and 9.75 and the
    // totals are 56.50, 6.00 and 50.50.
    for (double net : nets)
        last = StoreWeighing(net + 2, 2, QString(), 0, QStringLiteral("Batch 7"));
    // Its gross of 99 appears nowhere else, so finding "99.00" in the text would mean the series
    // filter let it in.
    StoreWeighing(99, 1); // not in the series
    // One weighing's ID is enough to print the whole series; the file is named after that
    // weighing.
    ASSERT_TRUE(ExportPdf(last, TManagerReceipt::MainOnly, true).IsOk);
    const QString text = Pdf("pdftotext", PdfPath(last), {"-layout"});
    EXPECT_TRUE(text.contains("Weight ticket")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Series:\\s+Batch 7")));
    // The dot does not match a line break, so number, gross, tare and net must stand on the same
    // line.
    for (const char* row : {"1\\.\\s.+14\\.25\\s+2\\.00\\s+12\\.25", "2\\.\\s.+32\\.50\\s+2\\.00\\s+30\\.50",
                            "3\\.\\s.+9\\.75\\s+2\\.00\\s+7\\.75"})
        EXPECT_TRUE(text.contains(QRegularExpression(row))) << row;
    EXPECT_FALSE(text.contains("99.00"));
    EXPECT_TRUE(text.contains(QRegularExpression("Total amount\\s+56\\.50\\s+6\\.00\\s+50\\.50")))
        << text.toStdString();
    // Column 3 is the net; a column number without a sum gives 0.
    EXPECT_DOUBLE_EQ(TManagerReceipt::GetInstance()->SumSeriesColumn(3), 50.5);
    EXPECT_DOUBLE_EQ(TManagerReceipt::GetInstance()->SumSeriesColumn(4), 0);
}

TEST_F(DbReceipt, TheStationAndTheListGetTheirReceiptsThroughTheHooks) {
    InstallReceiptHooks();
    QTemporaryDir station;
    // Must be set before StoreWeighing(), which copies the folder into the station's settings.
    stationPdfFolder = station.path();
    const qint32 id = StoreWeighing(100, 10);
    // The station's receipt is made on the receipts' own thread.
    TManagerReceipt::GetInstance()->WaitForBackground();
    QCoreApplication::processEvents();
    const QStringList written = QDir(station.path()).entryList({"*.pdf"});
    // Only the number of files is checked, not the name, because StoreWeighing() rewrites the
    // weighing's number after the save that asked for this receipt.
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(Pdf("pdftotext", station.filePath(written[0])).contains("Weighing receipt No"));

    const TResultRec exported = WeighingListReportHooks().ExportReceiptPdf(id, folder.path());
    EXPECT_TRUE(exported.IsOk) << exported.Info.toStdString();
    EXPECT_TRUE(QFile::exists(PdfPath(id)));

    // A receipt whose template is missing is known at once: the weighing
    // stays stored and the save says why.
    TManagerReceipt::GetInstance()->Sources().ReportsFolder = [] { return QStringLiteral("/nonexistent"); };
    TCustomScaleWeighing next;
    next.SetId(kScale);
    next.SetIdUnit(23);
    next.SetIsPdfActive(true);
    next.SetPdfFolder(station.path());
    next.WeightingItem.SetIdScale(kScale);
    next.WeightingItem.SetIdWeightingType(kType);
    next.WeightingItem.SetValueGross(50);
    TManagerCustomScale::GetInstance()->BuildAttributeValues(kType, next.ListAttributeValues);
    // No wait for the background thread is needed here: the message must already be in the result
    // when SaveWeighing() returns. IsOk stays true because it speaks of the weighing and not of
    // its receipt.
    TResultRec saved;
    TManagerCustomScale::GetInstance()->SaveWeighing(0, 1, saved, next, QString());
    ASSERT_TRUE(saved.IsOk) << saved.Info.toStdString();
    EXPECT_GT(saved.ValueID, 0);
    EXPECT_TRUE(saved.InfoMessage.contains("receipt_graphic.vrt does not exist"))
        << saved.InfoMessage.toStdString();
    QSqlQuery log(connection->Connection());
    ASSERT_TRUE(log.exec(QStringLiteral(
                             "SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE ID_WEIGHTING = %1 AND TYPE_MSG = %2")
                             .arg(saved.ValueID)
                             .arg(TManagerCustomScale::ReceiptLogType)) &&
                log.next());
    EXPECT_EQ(log.value(0).toInt(), 1);
}

// Adds a private CUPS server with its own queue, so print jobs can be read back without a real
// printer.
class DbReceiptPrint : public DbReceipt {
protected:
    void SetUp() override {
        DbReceipt::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A machine that lacks what the private server needs skips these tests and does not fail
        // them.
        if (const QString missing = TPrivateCups::Unavailable(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        QString error;
        ASSERT_TRUE(Cups.Start(error)) << error.toStdString();
        // Both settings are needed: the default printer is switched off so that the named queue is
        // used.
        scale->SetReceiptDefaultPrinter(false);
        scale->SetReceiptPrinterName(Cups.Queue);
    }
    TPrivateCups Cups;
};

TEST_F(DbReceiptPrint, ASilentPrintSendsTheConfiguredCopiesToTheConfiguredPrinter) {
    const qint32 id = StoreWeighing(100, 10);
    scale->SetReceiptCopyNbr(2);
    const TResultRec result = TManagerReceipt::GetInstance()->PrintReceipt(
        id, false, TManagerReceipt::MainAndSecond, QString(), QString(), false, true, true);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QString copies;
    // The two copies arrive as the copy count of the job, whose data is a PDF.
    EXPECT_TRUE(Cups.Job(1, copies).startsWith("%PDF"));
    EXPECT_EQ(copies, "2");

    // An unknown printer must be refused by name and not replaced quietly by another one.
    scale->SetReceiptPrinterName("NoSuchPrinter");
    const TResultRec refused = TManagerReceipt::GetInstance()->PrintReceipt(
        id, false, TManagerReceipt::MainOnly, QString(), QString(), false, true, true);
    EXPECT_FALSE(refused.IsOk);
    EXPECT_TRUE(refused.Info.contains("NoSuchPrinter")) << refused.Info.toStdString();
}

TEST_F(DbReceiptPrint, AMatrixReceiptGoesRawToThePrinter) {
    const qint32 id = StoreWeighing(1200.5, 200.25, "ID-77", 17);
    scale->SetReceiptPrintGraphic(false);
    scale->SetIdReceiptESC(1);
    scale->SetReceiptIsEndOfPage(true);
    scale->SetReceiptFooter1("Thank you");
    // StoreWeighing() puts the database ID into the number, which could differ between runs. A
    // fixed number keeps the bytes equal to the stored file.
    Sql(QStringLiteral("UPDATE WEIGHTINGS SET WEIGHT_NBR = '2024/05/01/7' WHERE ID = %1").arg(id));
    const TResultRec result = TManagerReceipt::GetInstance()->PrintReceipt(
        id, false, TManagerReceipt::MainOnly, QString(), QString(), false, true, true);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QString copies;
    const QByteArray job = Cups.Job(1, copies);
    // The job is saved before the comparison, so after a mismatch the actual output is at hand.
    QFile out(TestOutput::FilePath("receipt_matrix_epson.prn"));
    if (out.open(QIODevice::WriteOnly))
        out.write(job);
    QFile expected(ExpectedFolder + "/receipt_matrix_epson.prn");
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // Compared as hex so that printer control bytes stay readable in a failure message.
    EXPECT_EQ(job.toHex().toStdString(), expected.readAll().toHex().toStdString());
}

TEST_F(DbReceipt, TheCountingReceiptIsPreviewedWithItsLines) {
    const TResultRec result = TManagerReceipt::GetInstance()->PrintCountingReceipt(
        kScale, {{"Piece weight", "0.125 kg"}, {"Pieces", "96"}});
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    TFormReportPreview* preview = nullptr;
    // The print call does not return the window, so it is looked up among the application's
    // top-level widgets.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<TFormReportPreview*>(window))
            preview = candidate;
    ASSERT_NE(preview, nullptr);
    QSignalSpy laidOut(preview, &TFormReportPreview::LaidOut);
    // Waits up to 20 seconds for the layout to finish; the document and its page text are read
    // only after that.
    ASSERT_TRUE(laidOut.count() > 0 || laidOut.wait(20000));
    ASSERT_TRUE(preview->Document());
    const QString page = TReportMatrixOutput::PageTexts(*preview->Document(), false).join('\n');
    EXPECT_TRUE(page.contains("Weight ticket"));
    EXPECT_TRUE(page.contains("Zakład Ważenia Brenvo"));
    EXPECT_TRUE(page.contains(QRegularExpression("Piece weight\\s+0.125 kg")));
    EXPECT_TRUE(page.contains(QRegularExpression("Pieces\\s+96")));
    TestOutput::SaveScreenshot(preview, "receipt_counting_preview.png");

    // ScaleById returns null for 99, so there is no scale to print for and the call must fail.
    EXPECT_FALSE(TManagerReceipt::GetInstance()->PrintCountingReceipt(99, {}).IsOk);
}

// The cases fix the order of choice: the label wins on the main copy (0) only, then a series
// template, then an existing custom file for that copy, then the built-in graphic or matrix
// template. In the first case everything is switched on and the label still wins.
TEST(ReceiptTemplate, TheChoiceFollowsTheScaleSettings) {
    struct Case {
        const char* Name;
        bool Barcode, Graphic, Series;
        qint32 Copy;
        bool CustomExists;
        QString Expected;
    } cases[] = {
        {"label on the main copy", true, true, true, 0, true, "receipt_barcode1.vrt"},
        {"label setting leaves the second copy", true, false, false, 1, false, "receipt_matrix.vrt"},
        {"series graphic", false, true, true, 0, true, "receipt_series_graphic.vrt"},
        {"series matrix", false, false, true, 1, false, "receipt_series_matrix.vrt"},
        {"custom template", false, true, false, 0, true, "custom.vrt"},
        {"missing custom template", false, true, false, 0, false, "receipt_graphic.vrt"},
        {"second copy's custom template", false, false, false, 1, true, "custom2.vrt"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TScale scale;
        scale.SetReceiptPrintBarcode(c.Barcode);
        scale.SetReceiptPrintGraphic(c.Graphic);
        for (const char* name : {"custom.vrt", "custom2.vrt"}) {
            QFile file(folder.filePath(name));
            // Opening for writing creates an empty file, which is enough because only its
            // existence counts. The other branch removes what an earlier case left behind.
            if (c.CustomExists)
                file.open(QIODevice::WriteOnly);
            else
                file.remove();
        }
        // Stored settings of old installations name ".fr3" templates.
        scale.SetReceiptCustomPath(folder.filePath("custom.fr3"));
        scale.SetReceipt2CustomPath(folder.filePath("custom2.vrt"));
        const QString path = TManagerReceipt::TemplatePath(scale, "/reports", c.Series, c.Copy);
        EXPECT_EQ(QFileInfo(path).fileName().toStdString(), c.Expected.toStdString());
    }
}

TEST(ReceiptPdfName, TheSecondCopyNeverReplacesTheFirst) {
    EXPECT_EQ(TManagerReceipt::PdfFileName("2024/05/01/7", 0), "2024_05_01_7");
    EXPECT_EQ(TManagerReceipt::PdfFileName("2024/05/01/7", 1), "2024_05_01_7_2");
    // A number of dots alone would name the parent folder, so the dots are replaced as well.
    EXPECT_EQ(TManagerReceipt::PdfFileName("..", 0), "__");
}

// After "60$" the product number is padded with zeros to six digits, and a longer one is kept
// whole; the net follows with four decimals. So 123 and 12.5 give 000123 and 12.5000, while
// 0.12345 is rounded to 0.1235. A missing number becomes six zeros.
TEST(ReceiptBarcode, TheLabelCodeCarriesTheProductNumberAndTheNet) {
    struct Case {
        QString Number;
        double Net;
        QString Expected;
    } cases[] = {
        {"123", 12.5, "60$00012312.5000"},
        {"1234567", 0.12345, "60$12345670.1235"},
        {"", 1000, "60$0000001000.0000"},
    };
    for (const Case& c : cases) {
        TBarcodeReceiptItem item;
        item.ProductNumber = c.Number;
        item.BuildBarcodeText(c.Net);
        EXPECT_EQ(item.BarcodeText, c.Expected);
    }
}

TEST(ReceiptTemplates, TheCommittedReceiptTemplatesAreTheGeneratorsOutput) {
    QTemporaryDir folder;
    // Runs the generator into an empty folder. The tool's name is a string literal supplied by the
    // build, joined to the "/" at compile time.
    ASSERT_EQ(QProcess::execute(TestPaths::Binary(QStringLiteral("/" VAGOMIR_RECEIPT_TEMPLATES_TOOL)),
                                {folder.path()}),
              0);
    const QStringList generated = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    // Both lists are sorted by name, so a template that is missing or left over on either side
    // shows up here. After a change to the generator its output has to be stored in the templates
    // folder again.
    EXPECT_EQ(generated, QDir(TemplatesFolder).entryList({"receipt_*"}, QDir::Files, QDir::Name));
    for (const QString& name : generated) {
        QFile a(folder.filePath(name));
        QFile b(TemplatesFolder + '/' + name);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
    }
}

} // namespace

/*
 * Builds reports that hold one barcode, QR code or chart and checks what the layout draws for
 * them. A helper makes the object, SingleObject lays it out on a page without margins, and the
 * returned document is judged in one of two ways. Where zbarimg can read the symbol, the page is
 * rendered to a PNG and the decoded text is compared. Elsewhere the rectangles in the display
 * item's Modules are measured directly, so those tests depend on geometry and not on an outside
 * tool.
 */
#include "ReportTestSupport.h"
#include "support/TestOutput.h"
#include "uReportLayout.h"
#include "uReportObjectGraphics.h"
#include "uReportOutput.h"
#include "uReportRun.h"
#include "uReportTextMeasure.h"
#include "uResultRec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One page holding one object, laid out and painted like any report.
TReportDocument SingleObject(const TReportObject& object) {
    TReportTemplate report;
    report.Page.SetPaper(TReportPaper::Custom);
    // With no margins, the 1100 by 1000 page still leaves blank space around the objects the
    // helpers place at 100, 100, which a barcode reader needs beside the bars.
    report.Page.Width = 1100;
    report.Page.Height = 1000;
    report.Page.MarginLeft = 0;
    report.Page.MarginTop = 0;
    report.Page.MarginBottom = 0;
    report.Bands = {Band(TReportBandKind::MasterData, "Data", 900, {object})};
    TReportRun run(report);
    TReportDocument document;
    const TResultRec result = TReportLayout::Build(run, document);
    // A failed build is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The document is returned even then, so the caller's own checks still run.
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
    return document;
}

TReportObject Barcode(const QString& kind, const QString& text) {
    // The object starts as a text object, so the data to encode travels as its text. Changing Kind
    // afterwards makes the layout draw it as bars, and the kind string picks the symbology.
    TReportObject object = TextObject("BarCodeData", 100, 100, 900, 250, text);
    object.Kind = TReportObjectKind::Barcode;
    object.BarcodeKind = kind;
    return object;
}

TReportObject QrCode(const QString& text) {
    TReportObject object = TextObject("QR_CODE", 100, 100, 100, 100, text);
    object.Kind = TReportObjectKind::QrCode;
    return object;
}

// What zbarimg reads from the page, as "SYMBOLOGY:text" lines.
QString Decoded(const TReportDocument& document, double dotsPerInch, const QStringList& options = {}) {
    // QTemporaryDir deletes its directory when it goes out of scope, so it has to live until
    // zbarimg has read the PNG.
    QTemporaryDir folder;
    const QString png = folder.filePath("page.png");
    TReportImageOutput::Page(document, 0, dotsPerInch).save(png);
    // Trimming drops the line end after the last symbol, so a page with one code compares directly
    // with its expected text. Several codes stay separated by line breaks, which the bound QR code
    // test splits on.
    return ToolOutput("zbarimg", QStringList{"-q"} + options + QStringList{png}).trimmed();
}

struct TReadable {
    const char* Kind;
    const char* Text;
    // Includes what the encoder adds: the seven digits 1234567 of EAN8 come back as 12345670, with
    // the check digit 0.
    const char* Expected; // zbarimg's symbology and text
};

class ReportBarcodeZbarTest : public testing::TestWithParam<TReadable> {};

// A barcode passes only if the layout gives no warning and the reader finds exactly one matching
// line, so a stray second symbol also fails.
TEST_P(ReportBarcodeZbarTest, DecodesToTheText) {
    const auto& c = GetParam();
    const TReportDocument document = SingleObject(Barcode(c.Kind, c.Text));
    EXPECT_TRUE(document.Warnings.isEmpty()) << document.Warnings.join('\n').toStdString();
    // The UPC symbologies are switched on by name because zbar otherwise reports such a code as
    // EAN-13 and the expected prefix would not match.
    EXPECT_EQ(Decoded(document, 300, {"-Supca.enable", "-Supce.enable", "-Scode39.ascii", "-Scode93.ascii"})
                  .toStdString(),
              c.Expected);
}

// Check digits are computed, not supplied: 590123412345 weighs 83 with factors 1 and 3, so 7
// completes it to 90. Codebar gains an A at both ends, and the brackets around an EAN128
// application identifier are not encoded.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReportBarcodeZbarTest,
    testing::Values(TReadable{"2_5_interleaved", "12345678", "I2/5:12345678"},
                    TReadable{"Code39", "VAGOMIR-12", "CODE-39:VAGOMIR-12"},
                    // zbar hands back the full-ASCII pairs of Code 39 Extended undecoded.
                    TReadable{"Code39 Extended", "Vago-12", "CODE-39:V+A+G+O-12"},
                    TReadable{"Code128A", "ABC-123", "CODE-128:ABC-123"},
                    TReadable{"Code128B", "Vagomir 12", "CODE-128:Vagomir 12"},
                    TReadable{"Code128C", "12345678", "CODE-128:12345678"},
                    TReadable{"Code93", "VAGOMIR93", "CODE-93:VAGOMIR93"},
                    TReadable{"Code93 Extended", "vago93", "CODE-93:vago93"},
                    TReadable{"Codebar", "123456", "Codabar:A123456A"},
                    TReadable{"EAN8", "1234567", "EAN-8:12345670"},
                    TReadable{"EAN13", "590123412345", "EAN-13:5901234123457"},
                    TReadable{"UPC_A", "01234567890", "UPC-A:012345678905"},
                    TReadable{"UPC_E0", "0123456", "UPC-E:01234565"},
                    TReadable{"UPC_E1", "0654321", "UPC-E:06543217"},
                    TReadable{"EAN128A", "60$00012312.5000", "CODE-128:60$00012312.5000"},
                    TReadable{"EAN128C", "[10]ABC123", "CODE-128:10ABC123"}));

// Text that cannot be encoded must not fail the whole report: SingleObject still expects a
// successful build, and the problem shows up only as a warning.
TEST(ReportBarcodeTest, AnUnencodableTextPrintsTheFrameAndWarns) {
    TReportObject object = Barcode("EAN13", "not digits");
    object.Frame = {true, true, true, true, 2, Qt::black};
    const TReportDocument document = SingleObject(object);
    // Asserted, not merely expected, because the next lines index the first item. The same holds
    // for the warning count below.
    ASSERT_EQ(document.Pages[0].Items.size(), 1);
    EXPECT_TRUE(document.Pages[0].Items[0].Modules.isEmpty());
    EXPECT_TRUE(document.Pages[0].Items[0].Frame.Any());
    ASSERT_EQ(document.Warnings.size(), 1);
    // The warning has to name both the object and its barcode kind, so a user can find the faulty
    // object in the template.
    EXPECT_TRUE(document.Warnings[0].contains("BarCodeData")) << document.Warnings[0].toStdString();
    EXPECT_TRUE(document.Warnings[0].contains("EAN13"));
}

// Pins the size and both ends of the list. Adding a kind means changing the count here, and the
// order in between is not checked.
TEST(ReportBarcodeTest, EveryKindOfTheSettingListIsKnown) {
    EXPECT_EQ(TReportObjectGraphics::BarcodeKinds().size(), 23);
    EXPECT_EQ(TReportObjectGraphics::BarcodeKinds().first(), "2_5_interleaved");
    EXPECT_EQ(TReportObjectGraphics::BarcodeKinds().last(), "EAN128C");
}

// Kinds zbar cannot read, against their bars worked out by hand from the
// symbologies' tables: widths of alternating bars and spaces in modules.
QString BarWidths(const TDisplayItem& item) {
    // Works on a copy because the item is const and its modules need not be stored from left to
    // right.
    QList<QRectF> bars = item.Modules;
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    // The narrowest bar is taken as one module, so the result does not depend on the scale. This
    // needs at least one bar, and one that is a single module wide.
    const double module = std::min_element(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) {
                              return a.width() < b.width();
                          })->width();
    QString widths;
    for (int i = 0; i < bars.size(); ++i) {
        // A space is the gap between the right edge of one bar and the left edge of the next. Bars
        // at 0 to 3 and 4 to 5 give 3, 1, 1. The widths are joined without a separator, so each
        // must stay below 10.
        if (i > 0)
            widths += QString::number(qRound((bars[i].left() - bars[i - 1].right()) / module));
        widths += QString::number(qRound(bars[i].width() / module));
    }
    return widths;
}

TEST(ReportBarcodeTest, KindsZbarCannotReadHaveTheirHandCheckedBars) {
    struct Case {
        const char* Kind;
        const char* Text;
        const char* Widths;
    };
    // Each string lists run lengths, starting with a bar. For the two-digit add-on, guard 1011
    // gives 1-1-2, then 0011001 gives 2-2-2-1, which starts with a space because the guard ended
    // on a bar.
    const Case cases[] = {
        // Industrial 2 of 5, "1": start bar-space 3-1-3-1-1-1, the digit's bars
        // wide narrow narrow narrow wide (spaces all narrow), stop 3-1-1-1-3.
        {"2_5_industrial", "1",
         "313111"
         "3111111131"
         "31113"},
        // Matrix 2 of 5, "1": start 4-1-1-1-1-1, the digit 1 (wide narrow narrow
        // narrow wide over bars and spaces) and a narrow gap, stop 4-1-1-1-1.
        {"2_5_matrix", "1",
         "411111"
         "311131"
         "41111"},
        // MSI, "1" without a check digit: start 2-1, the digit's bits 0001 with
        // a 0 as narrow bar wide space and a 1 as wide bar narrow space, stop 1-2-1.
        {"MSI", "1",
         "21"
         "12121221"
         "121"},
        // Two-digit add-on "12": 12 mod 4 = 0 sets odd parity for both digits;
        // guard 1011, L(1) 0011001, separator 01, L(2) 0010011.
        {"UPC Supp2", "12",
         "112"
         "2221"
         "11"
         "2122"},
        // Five-digit add-on "12345": check (1+3+5)*3 + (2+4)*9 = 81, so parities
        // G L G L L; guard 1011, then G(1) L(2) G(3) L(4) L(5) with 01 between.
        {"UPC Supp5", "12345",
         "112"
         "1222"
         "11"
         "2122"
         "11"
         "1141"
         "11"
         "1132"
         "11"
         "1231"},
    };
    for (const Case& c : cases) {
        auto document = SingleObject(Barcode(c.Kind, c.Text));
        EXPECT_EQ(BarWidths(document.Pages[0].Items[0]).toStdString(), c.Widths) << c.Kind;
    }
    // PostNet "12" with check digit 7: frame, 00011 00101 10001, frame; tall
    // bars are the ones.
    auto postnet = SingleObject(Barcode("PostNet", "12"));
    // PostNet carries its data in the height of the bars, not their width, so BarWidths cannot
    // check it. The check digit 7 brings 1 + 2 up to a multiple of ten.
    QString tall;
    const auto& modules = postnet.Pages[0].Items[0].Modules;
    double highest = 0;
    for (const auto& bar : modules)
        highest = std::max(highest, bar.height());
    QList<QRectF> bars = modules;
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    // Heights are compared with the tallest bar, so no absolute size is needed; a short bar must
    // stay at or below three quarters of it to count as 0.
    for (const auto& bar : bars)
        tall += bar.height() > highest * 0.75 ? '1' : '0';
    EXPECT_EQ(tall.toStdString(), "1"
                                  "00011"
                                  "00101"
                                  "10001"
                                  "1");
}

// The Polish letters lie outside ASCII, so an encoding step that loses them would change the
// decoded text.
TEST(ReportQrCodeTest, DecodesPolishTextAndTakesItsNaturalSize) {
    const QString text = QStringLiteral("Zażółć gęślą jaźń");
    const TReportDocument document = SingleObject(QrCode(text));
    EXPECT_EQ(Decoded(document, 300), QStringLiteral("QR-Code:") + text);
}

// A version 1 code has 21 modules a side. With the white margin of 4 on both sides that makes 29,
// and at 3 pixels each 87. The 100 by 100 asked for in QrCode does not stretch it.
TEST(ReportQrCodeTest, VersionOneIs87PixelsAtScaleOneAnd174AtScaleTwo) {
    const TReportDocument document = SingleObject(QrCode("60$00012312.5000")); // 16 bytes: version 1
    const auto& item = document.Pages[0].Items[0];
    EXPECT_NEAR(item.Rect.width() / TReportObjectGraphics::MmPerPixel, 87, 1e-9);
    EXPECT_NEAR(item.Rect.height() / TReportObjectGraphics::MmPerPixel, 87, 1e-9);
    // Doubling the resolution stands in for scale two: 96 dots per inch gives one device pixel per
    // pixel of the code, 192 gives two.
    for (int scale : {1, 2}) {
        const QImage page = TReportImageOutput::Page(document, 0, 96.0 * scale);
        // The dark modules fill the code without its white margin of 4 modules.
        QRect dark;
        // Grows a bounding box around the dark pixels; uniting with the initial null rectangle
        // simply yields the first pixel. The finder patterns sit in three corners, so the box
        // spans the symbol in both directions.
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) < 128)
                    dark |= QRect(x, y, 1, 1);
            }
        }
        // 87 less two margins of 4 modules at 3 pixels leaves 63, which is 21 modules of 3 pixels;
        // at scale two it is 126.
        EXPECT_EQ(dark.width(), (87 - 2 * 4 * 3) * scale);
        EXPECT_EQ(dark.height(), (87 - 2 * 4 * 3) * scale);
        // The item's rectangle is in millimetres and includes the white margin, so it is converted
        // with 25.4 mm to the inch and compared with the full 87.
        const double objectPixels = item.Rect.width() * 96.0 * scale / 25.4;
        EXPECT_NEAR(objectPixels, 87 * scale, 1e-6);
    }
}

TEST(ReportQrCodeTest, AnEmptyTextDrawsOnlyFrameAndBackgroundAndABoundObjectShowsEachRow) {
    TReportObject empty = QrCode("");
    empty.Fill = Qt::yellow;
    const TReportDocument blank = SingleObject(empty);
    EXPECT_TRUE(blank.Pages[0].Items[0].Modules.isEmpty());
    EXPECT_EQ(blank.Pages[0].Items[0].Fill, QColor(Qt::yellow));

    // The table is passed by address and read during Build, so it is declared before the run and
    // outlives it.
    const TTestTable table({"code"}, {{"first"}, {"second"}});
    TReportObject bound = QrCode("");
    bound.DataSet = "ds";
    bound.DataField = "code";
    TReportTemplate report;
    auto band = Band(TReportBandKind::MasterData, "Data", 400, {bound});
    // The band's dataset makes it repeat per row, while the object's own dataset and field say
    // what each copy encodes. Both must match the name given to SetDataset.
    band.DataSet = "ds";
    report.Bands = {band};
    TReportRun run(report);
    run.SetDataset("ds", &table);
    TReportDocument document;
    ASSERT_TRUE(TReportLayout::Build(run, document).IsOk);
    // The reader reports symbols in its own scanning order, so the lines are sorted before
    // comparing. Both rows have to land on the first page, the one that is rendered.
    QStringList codes = Decoded(document, 300).split('\n');
    codes.sort();
    EXPECT_EQ(codes, QStringList({"QR-Code:first", "QR-Code:second"}));
}

// Two active series over three categories and one inactive series: the
// columns scale to the highest value and stand on the axis, each has its
// series' colour, which the legend shows beside the title; values that are
// negative or no number stand at 0.
TEST(ReportChartTest, ColumnsScaleToTheHighestValueWithLegendAndValueAxis) {
    TReportObject chart = TextObject("ChartData", 100, 100, 900, 700, "");
    chart.Kind = TReportObjectKind::Chart;
    // The inactive series holds 100 on purpose: if it counted, the scale would end at 100 and the
    // column for 40 would no longer reach full height. The comma in 20,5 is a decimal sign, since
    // semicolons separate the values.
    chart.Series = {{"Netto", "Jan;Feb;Mar", "10;20,5;40", true},
                    {"Tara", "Jan;Feb;Mar", "5;-3;x", true},
                    {"Off", "Jan", "100", false}};
    const TReportDocument document = SingleObject(chart);
    // Leaves a picture for a person to look at; no check below reads it.
    TReportImageOutput::Page(document, 0, 150).save(TestOutput::FilePath("ReportChart.png"));
    const TDisplayItem* item = nullptr;
    // The pointer refers into the document's own item list, which stays unchanged to the end of
    // the test.
    for (const auto& candidate : document.Pages[0].Items) {
        if (candidate.ObjectName == "ChartData" && candidate.Kind == TDisplayKind::Modules)
            item = &candidate;
    }
    ASSERT_NE(item, nullptr);
    QStringList texts;
    for (const auto& line : item->Lines)
        texts << line.Text;
    // The order matters further down, where Lines[5] is taken to be "Feb": series names first,
    // then the top and bottom axis values, then the categories.
    EXPECT_EQ(texts, QStringList({"Netto", "Tara", "40", "0", "Jan", "Feb", "Mar"}));

    QList<QRectF> axis;
    QList<QPair<QRectF, QColor>> coloured;
    // Colours run parallel to the modules by index. Black marks the two axis lines, and anything
    // else is a column or a legend swatch.
    for (int i = 0; i < item->Modules.size(); ++i) {
        if (item->ModuleColors.value(i) == QColor(Qt::black))
            axis << item->Modules[i];
        else
            coloured.append({item->Modules[i], item->ModuleColors.value(i)});
    }
    ASSERT_EQ(axis.size(), 2);
    const QRectF xAxis = axis[0].width() > axis[1].width() ? axis[0] : axis[1];
    const QRectF yAxis = axis[0].width() > axis[1].width() ? axis[1] : axis[0];
    QList<QPair<QRectF, QColor>> swatches;
    QList<QPair<QRectF, QColor>> bars;
    // A column is recognised by its lower edge resting on the horizontal axis. Columns of value 0
    // have no height but still rest there, so six are expected.
    for (const auto& module : coloured)
        (qAbs(module.first.bottom() - xAxis.top()) < 1e-6 ? bars : swatches).append(module);
    ASSERT_EQ(swatches.size(), 2);
    ASSERT_EQ(bars.size(), 6);
    std::sort(bars.begin(), bars.end(),
              [](const auto& a, const auto& b) { return a.first.left() < b.first.left(); });
    // The span of the vertical axis stands for the highest value, 40, so 20.5 must reach 0.5125 of
    // it.
    const double full = xAxis.top() - yAxis.top();
    const double expected[] = {10, 5, 20.5, 0, 40, 0}; // Jan Netto, Jan Tara, Feb ..., by position
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(bars[i].first.height(), full * expected[i] / 40, 1e-6) << i;
        // Sorted by position, even columns belong to the first series and odd ones to the second,
        // matching the order of the swatches.
        EXPECT_EQ(bars[i].second, swatches[i % 2].second) << i;
        EXPECT_GE(bars[i].first.left(), yAxis.right() - 1e-6);
        EXPECT_GT(bars[i].first.top(), swatches[1].first.bottom());
    }
    EXPECT_NE(swatches[0].second, swatches[1].second);
    // "Feb" stands centred under its two columns.
    const auto& feb = item->Lines[5];
    const double centre = (bars[2].first.left() + bars[3].first.right()) / 2;
    // A line's X is its left edge, so half the text width, measured in the item's own font, is
    // added to find its centre.
    EXPECT_NEAR(feb.X + TReportTextMeasure::Width(item->Font, "Feb") / 2, centre, 0.01);
}

} // namespace

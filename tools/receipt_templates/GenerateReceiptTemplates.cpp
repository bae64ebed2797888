// Generates the receipt templates: the graphic and matrix receipts of one
// weighing and of a series, the product label with its barcode and the
// counting receipt. Usage:
//   vagomir_receipt_templates <folder>
//
// The band and object names are the ones the receipt manager fills
// (MasterDataAttr_1 .. 50, MasterDataAlibi, MasterDataPhoto1/2,
// MasterDataSeries, MasterDataNotes, MasterDataChannels, MasterDataDetails,
// the grouped series bands, MasterDataQR, MasterDataBarcode,
// MasterDataFooter; LOGO_VALUE, PHOTO_VALUE_1/2, PHOTO_CAPTION_1/2,
// QR_CODE, BarCodeData); the texts are its variables in [brackets] and the
// row values fields of its datasets.
#include "../uTemplateGenerator.h"
#include "uReportTemplateXml.h"
#include "uResultRec.h"

#include <QDir>

namespace {

constexpr int Margin = 100;    // 0.1 mm
// A4 is 210 mm wide, so 2100 - 2 * 100 = 1900. A change of Margin has to be carried over here by
// hand.
constexpr int Width = 1900;    // A4 portrait less the margins
constexpr int Line = 50;       // one text row of a graphic receipt
// 25.4 mm / 6 is about 4.23 mm, or 42.3 units, rounded up so that a row is never lower than a
// printed line.
constexpr int MatrixLine = 43; // one line of a dot-matrix printer (6 lines per inch)
// Must agree with the receipt manager's band names, which run up to MasterDataAttr_50.
constexpr int AttributeBands = 50;

// Chooses between the two kinds of receipt. A default TStyle is the graphic one, which the label
// and the counting receipt rely on. Layouts take their row height from Row(), so the same code
// yields 50 units per row on paper and 43 on the matrix printer.
struct TStyle {
    bool Matrix = false;
    int Row() const { return Matrix ? MatrixLine : Line; }
    double Size() const { return 10; }
};

// Left and top count from the corner of the band the object is put in, so every band starts its
// layout at 0 again.
TReportObject Text(const QString& name, int left, int top, int width, int height, const QString& text,
                   double size = 10, bool bold = false) {
    return TemplateText(name, left, top, width, height, text, size, bold);
}

// Graphic receipts align values to the right; on a dot-matrix printer's
// character grid a text is wider than on paper, so there every text starts
// at the left of its place and runs on to the right.
bool MatrixStyle = false;

// Takes and returns a copy, so it can be wrapped around a freshly made object. The outcome depends
// on MatrixStyle at the moment of the call: the flag must be set before the first band of a report
// is built.
TReportObject Right(TReportObject object) {
    if (!MatrixStyle)
        object.HAlign = TReportHAlign::Right;
    return object;
}

// Does not look at MatrixStyle, so titles and footer lines are centered on matrix receipts as
// well.
TReportObject Centered(TReportObject object) {
    object.HAlign = TReportHAlign::Center;
    return object;
}

// A height of 0 is a placeholder: Title, Weight, Footer and BarcodeLabel add their objects first
// and then set the height from the last position reached.
TReportBand Band(TReportBandKind kind, const QString& name, int height, QList<TReportObject> objects = {}) {
    TReportBand band;
    band.Kind = kind;
    band.Name = name;
    band.Height = height;
    band.Objects = std::move(objects);
    return band;
}

// A band whose rows come from one of the receipt's datasets.
TReportBand DataBand(TReportBandKind kind, const QString& name, int height, const QString& dataset,
                     QList<TReportObject> objects) {
    TReportBand band = Band(kind, name, height, std::move(objects));
    band.DataSet = dataset;
    return band;
}

// A heading printed once before the first row of the data band after it,
// and not at all when that band has no rows.
TReportBand Heading(const QString& name, int height, QList<TReportObject> objects) {
    TReportBand band = Band(TReportBandKind::GroupHeader, name, height, std::move(objects));
    // A constant condition never changes from row to row, so the rows form a single group and its
    // header is printed once.
    band.Condition = QStringLiteral("1");
    return band;
}

// Field("dsNotes", "N_001_TEXT") gives [<dsNotes."N_001_TEXT">]. Both parts are filled in by one
// arg() call, so a percent sign in the first could not be taken for a place marker.
QString Field(const QString& dataset, const QString& field) {
    return QStringLiteral("[<%1.\"%2\">]").arg(dataset, field);
}

// An empty page with the margins that Width is reckoned from; the callers add datasets and bands.
TReportTemplate Frame() {
    TReportTemplate report;
    report.Page.MarginLeft = report.Page.MarginTop = report.Page.MarginRight = report.Page.MarginBottom =
        Margin;
    return report;
}

// Company header, logo, the receipt's title and the printing date.
TReportBand Title(const TStyle& style) {
    // Worked through for the graphic style: four company lines end at 200, the title starts at 220
    // and is 80 high, the date follows at 300 and the band ends at 380. On the matrix style the
    // gaps are whole rows, which keeps the text on the printer's lines: 215, 258 and a height of
    // 344.
    const int row = style.Row();
    TReportBand title = Band(TReportBandKind::Title, QStringLiteral("ReportTitle"), 0);
    // The graphic text stops at 1250 to leave 50 units before the logo, which runs from 1300 to
    // the right edge at 1900. Without a logo the text may use the full width.
    const int textWidth = style.Matrix ? Width : 1250;
    title.Objects = {
        Text("MemoCompanyName", 0, 0, textWidth, row, "[F_001_VALUE]", style.Size(), true),
        Text("MemoCompanyAddress", 0, row, textWidth, row, "[F_002_VALUE]"),
        Text("MemoCompanyPhone", 0, 2 * row, textWidth, row, "[F_003_VALUE]"),
        Text("MemoCompanyLocation", 0, 3 * row, textWidth, row, "[F_004_VALUE]"),
    };
    int top = 4 * row + (style.Matrix ? row : 20);
    if (!style.Matrix) {
        TReportObject logo;
        logo.Kind = TReportObjectKind::Picture;
        logo.Name = QStringLiteral("LOGO_VALUE");
        logo.Left = 1300;
        logo.Width = 600;
        // As high as the four company lines beside it.
        logo.Height = 4 * row;
        title.Objects.append(logo);
    }
    const int titleHeight = style.Matrix ? row : 80;
    title.Objects.append(Centered(
        Text("MemoReceiptTitle", 0, top, Width, titleHeight, "[F_010_VALUE]", style.Matrix ? 10 : 14, true)));
    top += titleHeight;
    title.Objects.append(Right(
        Text("MemoPrintingDate", 0, top, Width, row, "[F_011_TEXT]: [F_011_VALUE]", style.Matrix ? 10 : 8)));
    title.Height = top + row + (style.Matrix ? row : 30);
    return title;
}

// Date, gross, tare, net, alibi and operator of the weighing.
TReportBand Weight(const TStyle& style) {
    const int row = style.Row();
    // Caption and value together take 1300 of the 1900 units; the rest of the line is free for the
    // hand tare note.
    const int caption = 600;
    const int value = 700;
    // The order of the entries is the order on the receipt. Name becomes part of the object names,
    // as in MemoCaptionNet and MemoValueNet, so it must differ from row to row.
    struct TRow {
        const char* Name;
        const char* Caption;
        const char* Value;
        bool Bold;
    } rows[] = {
        {"Date", "[F_043_TEXT]", "[F_043_VALUE]", false},
        {"Gross", "[F_040_TEXT]", "[F_040_VALUE]", false},
        {"Tare", "[F_041_TEXT]", "[F_041_VALUE]", false},
        {"Net", "[F_042_TEXT]", "[F_042_VALUE]", true},
        {"Alibi", "[F_045_TEXT]", "[F_045_VALUE]", false},
        {"Operator", "[F_046_TEXT]", "[F_046_VALUE]", false},
    };
    TReportBand band = Band(TReportBandKind::MasterData, QStringLiteral("MasterDataWeight"), 0);
    int top = 0;
    for (const auto& r : rows) {
        band.Objects.append(Text(QStringLiteral("MemoCaption%1").arg(QLatin1String(r.Name)), 0, top, caption,
                                 row, QLatin1String(r.Caption), 10, r.Bold));
        band.Objects.append(Right(Text(QStringLiteral("MemoValue%1").arg(QLatin1String(r.Name)), caption, top,
                                       value, row, QLatin1String(r.Value), 10, r.Bold)));
        // Only the tare line gets a third text. It starts at 600 + 700 + 50 = 1350 and takes the
        // remaining 550 units.
        if (QLatin1String(r.Name) == QLatin1String("Tare")) {
            band.Objects.append(Text(QStringLiteral("MemoHandTare"), caption + value + 50, top,
                                     Width - caption - value - 50, row, QStringLiteral("[F_044_TEXT]")));
        }
        top += row;
    }
    // Half a row of space below the last line. Six graphic rows give 300 + 25 = 325; on the matrix
    // style the whole-number division gives 258 + 21 = 279.
    band.Height = top + row / 2;
    return band;
}

// Makes one band for each attribute position instead of one band with fifty lines, so that each
// can be addressed by its own name.
QList<TReportBand> Attributes(const TStyle& style) {
    QList<TReportBand> bands;
    for (int i = 1; i <= AttributeBands; ++i) {
        // The variables use three digits and the band and object names plain numbers: for i = 7
        // the texts are [AT_007_TEXT] and [AT_007_VALUE] in the band MasterDataAttr_7.
        const QString position = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        TReportObject value = Text(QStringLiteral("MemoAttrValue_%1").arg(i), 600, 0, Width - 600,
                                   style.Row(), QStringLiteral("[AT_%1_VALUE]").arg(position));
        // A long value may make the band higher on paper. On the matrix printer it stays on one
        // line, so the row height is kept.
        value.CanGrow = !style.Matrix;
        bands.append(Band(TReportBandKind::MasterData, QStringLiteral("MasterDataAttr_%1").arg(i),
                          style.Row(),
                          {Text(QStringLiteral("MemoAttrText_%1").arg(i), 0, 0, 600, style.Row(),
                                QStringLiteral("[AT_%1_TEXT]").arg(position)),
                           value}));
    }
    return bands;
}

TReportBand Alibi(const TStyle& style) {
    // The smaller size and the italics are for paper only; the matrix style keeps size 10 upright.
    // The band is 20 units higher than its text, which leaves a gap below it.
    TReportObject text =
        Text("MemoAlibiInfo", 0, 0, Width, style.Row(), "[F_060_TEXT]", style.Matrix ? 10 : 8);
    text.Font.Italic = !style.Matrix;
    return Band(TReportBandKind::MasterData, QStringLiteral("MasterDataAlibi"), style.Row() + 20, {text});
}

// Columns of equal width across the receipt.
QList<TReportObject> Columns(const QString& prefix, const QStringList& texts, int height, bool bold,
                             int firstWidth = 0) {
    // The texts must not be empty, since the width is divided by their count. A firstWidth above 0
    // fixes the first column and shares the rest: 150 with six texts gives 1750 / 5 = 350 for each
    // of the others, at 150, 500, 850, 1200 and 1550.
    QList<TReportObject> objects;
    const int first = firstWidth > 0 ? firstWidth : Width / static_cast<int>(texts.size());
    // The test avoids a division by zero when there is just one column.
    const int rest = texts.size() > 1 ? (Width - first) / static_cast<int>(texts.size() - 1) : 0;
    int left = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The last column takes what is left, so rounding never leaves a gap at the right edge:
        // six equal columns are 316 wide, the last one starts at 1580 and gets 320.
        const int width = i == 0 ? first : (i == texts.size() - 1 ? Width - left : rest);
        TReportObject object =
            Text(QStringLiteral("%1%2").arg(prefix).arg(i + 1), left, 0, width, height, texts[i], 10, bold);
        // The first column holds the row's caption or number and stays on the left; the others go
        // through Right() and so follow MatrixStyle.
        if (i > 0)
            object = Right(object);
        objects.append(object);
        left += width;
    }
    return objects;
}

// Heading and rows both call Columns with six texts and no first width, which is what keeps them
// aligned. The heading must come directly before its data band.
QList<TReportBand> Channels(const TStyle& style) {
    const QString ds = QStringLiteral("dsChannels");
    // Same order as the headings below: caption, four channels, sum. Moving one entry means moving
    // its heading too.
    QStringList fields{"CH_001_TEXT",  "CH_001_VALUE", "CH_002_VALUE",
                       "CH_003_VALUE", "CH_004_VALUE", "CH_SUM_VALUE"};
    QStringList values;
    for (const QString& field : fields)
        values.append(Field(ds, field));
    return {Heading(QStringLiteral("GroupHeaderChannels"), style.Row(),
                    Columns("MemoChannelHeader",
                            {"[CH_H_001_TEXT]", "[CH_H_001_VALUE]", "[CH_H_002_VALUE]", "[CH_H_003_VALUE]",
                             "[CH_H_004_VALUE]", "[CH_H_SUM_VALUE]"},
                            style.Row(), true)),
            DataBand(TReportBandKind::MasterData, QStringLiteral("MasterDataChannels"), style.Row(), ds,
                     Columns("MemoChannel", values, style.Row(), false))};
}

TReportBand Notes(const TStyle& style) {
    // The four places add up to the full width: 700 + 500 + 400 + 300 = 1900. A report using this
    // band must list dsNotes among its datasets, as the weighing, series and counting receipts do.
    const QString ds = QStringLiteral("dsNotes");
    return DataBand(TReportBandKind::MasterData, QStringLiteral("MasterDataNotes"), style.Row(), ds,
                    {Text("MemoNoteText", 0, 0, 700, style.Row(), Field(ds, "N_001_TEXT")),
                     Text("MemoNoteValue", 700, 0, 500, style.Row(), Field(ds, "N_001_VALUE"), 10, true),
                     Text("MemoNoteText2", 1200, 0, 400, style.Row(), Field(ds, "N_002_TEXT")),
                     Text("MemoNoteValue2", 1600, 0, 300, style.Row(), Field(ds, "N_002_VALUE"))});
}

TReportBand Details(const TStyle& style) {
    const QString ds = QStringLiteral("dsDetails");
    QStringList values;
    // Three pairs of caption and value, from DET_001 to DET_003, laid out as six columns in one
    // row.
    for (int i = 1; i <= 3; ++i) {
        values.append(Field(ds, QStringLiteral("DET_%1_TEXT").arg(i, 3, 10, QLatin1Char('0'))));
        values.append(Field(ds, QStringLiteral("DET_%1_VALUE").arg(i, 3, 10, QLatin1Char('0'))));
    }
    return DataBand(TReportBandKind::MasterData, QStringLiteral("MasterDataDetails"), style.Row(), ds,
                    Columns("MemoDetail", values, style.Row(), false));
}

TReportBand Photo(int number) {
    // The picture ends at 20 + 600 = 620, the caption runs from 625 to 670 and the band closes at
    // 690. The caption is left empty here, to be filled through its name.
    TReportObject picture;
    picture.Kind = TReportObjectKind::Picture;
    picture.Name = QStringLiteral("PHOTO_VALUE_%1").arg(number);
    picture.Top = 20;
    picture.Width = 900;
    picture.Height = 600;
    return Band(
        TReportBandKind::MasterData, QStringLiteral("MasterDataPhoto%1").arg(number), 690,
        {picture, Text(QStringLiteral("PHOTO_CAPTION_%1").arg(number), 0, 625, 900, 45, QString(), 8)});
}

// The code text is put in by the receipt manager; the memo becomes a QR code.
TReportBand QrCode() {
    // The square must stay inside the band: 20 + 400 leaves 20 units free below it in a height of
    // 440.
    TReportObject memo = Text("QR_CODE", 0, 20, 400, 400, QString());
    return Band(TReportBandKind::MasterData, QStringLiteral("MasterDataQR"), 440, {memo});
}

TReportBand Barcode() {
    // No code text is set here, only the place and the kind of code. The bars end at 20 + 250 =
    // 270, 20 units above the band's lower edge.
    TReportObject code;
    code.Kind = TReportObjectKind::Barcode;
    code.Name = QStringLiteral("BarCodeData");
    code.Top = 20;
    code.Width = 1000;
    code.Height = 250;
    code.BarcodeKind = QStringLiteral("Code128B");
    return Band(TReportBandKind::MasterData, QStringLiteral("MasterDataBarcode"), 290, {code});
}

TReportBand Footer(const TStyle& style) {
    TReportBand band = Band(TReportBandKind::MasterData, QStringLiteral("MasterDataFooter"), 0);
    // Starting one row down leaves an empty line above the footer. With four lines the height is
    // five rows, 250 on paper and 215 on the matrix style.
    int top = style.Row();
    // The variables count from 0 and the object names from 1: MemoFooter1 shows [F_070_VALUE] and
    // MemoFooter4 shows [F_073_VALUE].
    for (int i = 0; i < 4; ++i) {
        band.Objects.append(
            Centered(Text(QStringLiteral("MemoFooter%1").arg(i + 1), 0, top, Width, style.Row(),
                          QStringLiteral("[F_07%1_VALUE]").arg(i), style.Matrix ? 10 : 9)));
        top += style.Row();
    }
    band.Height = top;
    return band;
}

QList<TReportBand> Series(const TStyle& style) {
    const int row = style.Row();
    const QString ds = QStringLiteral("dsSeries");
    // S_006 stands third, out of number order. The values below repeat the same order, and the two
    // lists must be changed together or the headings stand over the wrong columns.
    const QStringList headings{"[S_001_TEXT]", "[S_002_TEXT]", "[S_006_TEXT]",
                               "[S_003_TEXT]", "[S_004_TEXT]", "[S_005_TEXT]"};
    QStringList values;
    for (const char* field :
         {"S_001_VALUE", "S_002_VALUE", "S_006_VALUE", "S_003_VALUE", "S_004_VALUE", "S_005_VALUE"})
        values.append(Field(ds, QLatin1String(field)));
    // Each weighing takes two text lines, hence the double height: the six columns fill the first
    // and the three texts added next fill the second.
    TReportBand rows = DataBand(TReportBandKind::MasterData, QStringLiteral("MasterDataSeries"), 2 * row, ds,
                                Columns("MemoSeries", values, row, false, 150));
    // The second line starts under the second column and is divided without gaps: product 150 to
    // 1150, alibi 1150 to 1600, pieces 1600 to 1900.
    rows.Objects.append(Text("MemoSeriesProduct", 150, row, 1000, row,
                             "[S_020_TEXT]: " + Field(ds, "S_020_VALUE"), style.Matrix ? 10 : 8));
    rows.Objects.append(Text("MemoSeriesAlibi", 1150, row, 450, row,
                             "[S_021_TEXT]: " + Field(ds, "S_021_VALUE"), style.Matrix ? 10 : 8));
    rows.Objects.append(Right(
        Text("MemoSeriesPieces", 1600, row, 300, row, Field(ds, "S_022_VALUE"), style.Matrix ? 10 : 8)));
    // The empty texts hold the places of the second and third columns, so that the three sums fall
    // under the S_003, S_004 and S_005 values.
    QStringList totals{"[S_010_TEXT]", "", "", "[S_011_VALUE]", "[S_012_VALUE]", "[S_013_VALUE]"};
    TReportBand footer = Band(TReportBandKind::GroupFooter, QStringLiteral("GroupFooterSeries"), row + 20,
                              Columns("MemoSeriesTotal", totals, row, true, 150));
    // The caption would not have much room in the 150 units of the first column. Widened to 600 it
    // lies over the two empty texts and still ends before the first sum at 850.
    footer.Objects[0].Width = 600;
    // The order is part of the layout: the heading has to stand right before the rows it belongs
    // to and the group footer right after them.
    return {Band(TReportBandKind::MasterData, QStringLiteral("MasterDataSeriesName"), row + 20,
                 {Text("MemoSeriesName", 0, 0, Width, row, "[S_000_TEXT]: [S_000_VALUE]", 10, true)}),
            Heading(QStringLiteral("GroupHeaderSeries"), row,
                    Columns("MemoSeriesHeader", headings, row, true, 150)),
            rows, footer};
}

// The grouped view (customer, its products, their weighings); the receipt
// manager binds its datasets, which stay empty.
QList<TReportBand> GroupedSeries(const TStyle& style) {
    // The three levels are nested by their band kinds, master, detail and subdetail, and follow
    // each other in that order. Their columns do not line up: five customer columns are 380 wide,
    // six product or weighing columns 316.
    const int row = style.Row();
    QStringList customer, product, weighing;
    for (int i = 1; i <= 5; ++i)
        customer.append(
            Field("dsSeriesCust", QStringLiteral("S_C_%1_VALUE").arg(i, 3, 10, QLatin1Char('0'))));
    for (int i = 1; i <= 6; ++i) {
        product.append(Field("dsSeriesProd", QStringLiteral("S_P_%1_VALUE").arg(i, 3, 10, QLatin1Char('0'))));
        weighing.append(Field("dsSeriesWgt", QStringLiteral("S_W_%1_VALUE").arg(i, 3, 10, QLatin1Char('0'))));
    }
    return {DataBand(TReportBandKind::MasterData, QStringLiteral("MasterDataSeriesCust"), row, "dsSeriesCust",
                     Columns("MemoSeriesCust", customer, row, true)),
            DataBand(TReportBandKind::Detail, QStringLiteral("DetailDataSeriesProd"), row, "dsSeriesProd",
                     Columns("MemoSeriesProd", product, row, false)),
            DataBand(TReportBandKind::SubDetail, QStringLiteral("SubdetailDataSeriesWgt"), row, "dsSeriesWgt",
                     Columns("MemoSeriesWgt", weighing, row, false))};
}

// Must name the datasets that the bands of the report read through Field(). A new data band in a
// receipt needs its dataset added here.
const QStringList ReceiptDataSets{"dsChannels", "dsNotes", "dsDetails"};
// The grouped datasets are listed although they stay empty, because the bands of GroupedSeries
// refer to them.
const QStringList SeriesDataSets{"dsSeries", "dsSeriesCust", "dsSeriesProd", "dsSeriesWgt", "dsNotes"};

TReportTemplate WeighingReceipt(const TStyle& style) {
    // Has to come before Title and the other band functions, as Right() reads the flag while they
    // run. The value outlives this call, so each report function sets its own.
    MatrixStyle = style.Matrix;
    TReportTemplate report = Frame();
    report.DataSets = ReceiptDataSets;
    report.Bands = {Title(style), Weight(style)};
    report.Bands += Attributes(style);
    report.Bands.append(Alibi(style));
    report.Bands += Channels(style);
    report.Bands.append(Notes(style));
    report.Bands.append(Details(style));
    // Pictures and codes belong to the graphic receipt only; the matrix receipt goes straight from
    // the details to the footer.
    if (!style.Matrix) {
        report.Bands.append(Photo(1));
        report.Bands.append(Photo(2));
        report.Bands.append(QrCode());
        report.Bands.append(Barcode());
    }
    report.Bands.append(Footer(style));
    return report;
}

TReportTemplate SeriesReceipt(const TStyle& style) {
    // Set first for the same reason as in WeighingReceipt: the columns of the series are aligned
    // while they are being built.
    MatrixStyle = style.Matrix;
    TReportTemplate report = Frame();
    report.DataSets = SeriesDataSets;
    report.Bands = {Title(style)};
    // Both views of the series are put into the template, the plain list first and the grouped one
    // after it.
    report.Bands += Series(style);
    report.Bands += GroupedSeries(style);
    report.Bands.append(Notes(style));
    if (!style.Matrix) {
        report.Bands.append(QrCode());
        report.Bands.append(Barcode());
    }
    report.Bands.append(Footer(style));
    return report;
}

// A product label: name, code, supplier, date and net, with the barcode
// "60$" + product number + net.
TReportTemplate BarcodeLabel() {
    // main() builds a matrix series just before this label, which leaves the flag true.
    MatrixStyle = false;
    TReportTemplate report = Frame();
    report.DataSets = ReceiptDataSets;
    // From top to bottom: the name ends at 70, the three plain lines start at 80, 130 and 180, and
    // the weight runs from 230 to 300.
    const int row = Line;
    TReportBand label = Band(TReportBandKind::MasterData, QStringLiteral("MasterDataLabel"), 0);
    label.Objects = {
        Text("MemoProductName", 0, 0, Width, 70, "[BRC_PROD_NAME_VALUE]", 14, true),
        Text("MemoProductCode", 0, 80, Width, row, "[BRC_PROD_CODE]"),
        Text("MemoSupplier", 0, 80 + row, Width, row, "[BRC_SUPPLIER]"),
        Text("MemoDateTime", 0, 80 + 2 * row, Width, row, "[BRC_DATE_TIME]"),
        Text("MemoWeight", 0, 80 + 3 * row, Width, 70, "[BRC_WEIGH_VALUE]", 14, true),
    };
    TReportObject code;
    code.Kind = TReportObjectKind::Barcode;
    code.Name = QStringLiteral("BarcodeProduct");
    // Repeats the sum behind the weight's position plus 20 units of space: 100 + 150 + 70 = 320. A
    // line added above must be counted here as well.
    code.Top = 100 + 3 * row + 70;
    code.Width = 1200;
    code.Height = 300;
    code.BarcodeKind = QStringLiteral("Code128B");
    label.Objects.append(code);
    // Reckoned from the barcode, the lowest object: 320 + 300 + 40 = 660.
    label.Height = code.Top + code.Height + 40;
    report.Bands = {label, Footer(TStyle{})};
    return report;
}

TReportTemplate CountingReceipt() {
    // Needed for the printing date in Title, which is aligned right only while the flag is false.
    MatrixStyle = false;
    TReportTemplate report = Frame();
    report.DataSets = {QStringLiteral("dsNotes")};
    // Only the title and the notes, so dsNotes is the one dataset to declare.
    report.Bands = {Title(TStyle{}), Notes(TStyle{})};
    return report;
}

} // namespace

int main(int argc, char** argv) {
    // The reports are built one after another, each complete before it is saved. They share
    // MatrixStyle, so building two at the same time would mix up their alignment; their order is
    // free, as each sets the flag itself.
    return RunTemplateGenerator(argc, argv, [](TTemplateWriter& out) {
        const TStyle graphic{false};
        const TStyle matrix{true};
        out.Save(WeighingReceipt(graphic), QStringLiteral("receipt_graphic"));
        out.Save(WeighingReceipt(matrix), QStringLiteral("receipt_matrix"));
        out.Save(SeriesReceipt(graphic), QStringLiteral("receipt_series_graphic"));
        out.Save(SeriesReceipt(matrix), QStringLiteral("receipt_series_matrix"));
        out.Save(BarcodeLabel(), QStringLiteral("receipt_barcode1"));
        out.Save(CountingReceipt(), QStringLiteral("receipt_counting_graphic"));
    });
}

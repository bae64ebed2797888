/*
 * Holds the data of one receipt and hands it to the report as variables, row sources and template
 * changes. Once the lists and fields are filled, Seal sets the row counts and builds the variable
 * table, and BindDatasets gives the row sources to a run. BeginDocument fits page, bands and
 * pictures to the scale's settings, BeforePrint sets the text of the code objects, and Value and
 * the dataset callbacks answer names and fields. The callbacks read the lists live, but row counts
 * and variables change only with another Seal.
 */
#include "cReceiptContent.h"

#include "cItemScale.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uReportModel.h"
#include "uReportObjectGraphics.h"
#include "uReportRun.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLocale>

namespace {

// Names the receipt gives objects' texts it puts in itself; answered like
// the variables, so a text holding "[" is never read as an expression.
const QString PhotoCaptionName = QStringLiteral("RCPT_PHOTO_CAPTION_%1");
// AddVariables stores the texts under these names, and BeforePrint refers to them through
// Expression.
const QString CodeTextName = QStringLiteral("RCPT_CODE_TEXT");
const QString BarcodeTextName = QStringLiteral("RCPT_BARCODE_TEXT");

// Pads to three digits, as the field names need: 1 gives "001", 12 gives "012".
QString Position(int position) {
    return QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
}

QString Expression(const QString& name) {
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Decodes the picture instead of looking at its first bytes, so data that yields no image, an
// empty array included, is refused. Each call costs a full decode.
bool IsJpeg(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return !reader.read().isNull();
}

// A band the template lacks is passed over, so a template need not have them all. RowCount is set
// only on a band without a dataset, to 1 or 0; one with a dataset keeps its own count.
void ShowBand(TReportTemplate& report, const QString& name, bool visible) {
    if (TReportBand* band = report.FindBand(name)) {
        band->Visible = visible;
        if (band->DataSet.isEmpty())
            band->RowCount = visible ? 1 : 0;
    }
}

void BindBand(TReportTemplate& report, const QString& name, const QString& dataset) {
    if (TReportBand* band = report.FindBand(name))
        band->DataSet = dataset;
}

} // namespace

// Sets up seven row sources without rows; Seal later gives the first four their counts. The
// callbacks capture this and read the lists when called, so the sources must not be used once this
// object is gone. Customers, products and weighings get neither rows nor a callback here.
TReceiptContent::TReceiptContent()
    : SeriesSet(0, {},
                [this](int row, const QString& field, QVariant& value) {
                    value = SeriesField(row, field);
                    return true;
                }),
      NotesSet(0, {},
               [this](int row, const QString& field, QVariant& value) {
                   // at() needs a row inside the list. The count set by Seal ensures that as long
                   // as the list is not shortened afterwards.
                   const TReceiptNoteLine& line = Notes.at(row);
                   const QString name = field.toUpper();
                   value = name == QLatin1String("N_001_TEXT")    ? line.Caption
                           : name == QLatin1String("N_001_VALUE") ? line.Value
                           : name == QLatin1String("N_002_TEXT")  ? line.Text2
                           : name == QLatin1String("N_002_VALUE") ? line.Value2
                                                                  : QString();
                   return true;
               }),
      ChannelsSet(0, {},
                  [this](int row, const QString& field, QVariant& value) {
                      value = ChannelField(row, field);
                      return true;
                  }),
      DetailsSet(0, {},
                 [this](int row, const QString& field, QVariant& value) {
                     const TItemReceiptDetail& detail = Details.at(row);
                     // Starts empty so that a field outside the three pairs answers blank. Index 0
                     // serves DET_001_TEXT and DET_001_VALUE, index 2 the pair with 003.
                     value = QString();
                     for (int i = 0; i < 3; ++i) {
                         if (field.compare(QStringLiteral("DET_%1_TEXT").arg(Position(i + 1)),
                                           Qt::CaseInsensitive) == 0)
                             value = detail.Captions[i];
                         if (field.compare(QStringLiteral("DET_%1_VALUE").arg(Position(i + 1)),
                                           Qt::CaseInsensitive) == 0)
                             value = detail.Values[i];
                     }
                     return true;
                 }),
      CustomersSet(0, {}, {}), ProductsSet(0, {}, {}), WeighingsSet(0, {}, {}) {}

// Call it when the data is complete and before printing: until then these sets have 0 rows and the
// variable table is empty. It may be repeated after a change, as the counts are set anew and
// AddVariables clears its table.
void TReceiptContent::Seal() {
    SeriesSet.SetRowCount(static_cast<int>(SeriesRows.size()));
    NotesSet.SetRowCount(static_cast<int>(Notes.size()));
    ChannelsSet.SetRowCount(static_cast<int>(Channels.size()));
    DetailsSet.SetRowCount(static_cast<int>(Details.size()));
    AddVariables();
}

// The run gets the addresses of members, so this object must live as long as the run uses them.
// BeginDocument binds bands to the same names; change them in both places.
void TReceiptContent::BindDatasets(TReportRun& run) const {
    run.SetDataset(QStringLiteral("dsSeries"), &SeriesSet);
    run.SetDataset(QStringLiteral("dsNotes"), &NotesSet);
    run.SetDataset(QStringLiteral("dsChannels"), &ChannelsSet);
    run.SetDataset(QStringLiteral("dsDetails"), &DetailsSet);
    run.SetDataset(QStringLiteral("dsSeriesCust"), &CustomersSet);
    run.SetDataset(QStringLiteral("dsSeriesProd"), &ProductsSet);
    run.SetDataset(QStringLiteral("dsSeriesWgt"), &WeighingsSet);
}

// The scale gives the number of decimals; without a scale, -1 is passed instead.
QString TReceiptContent::WithAccuracy(double value) const {
    return THelpFunctions::FloatToStrDec(Scale ? Scale->Accuracy() : -1, value);
}

// The locale's short date and long time; the time is left out at midnight.
QString TReceiptContent::DateTimeText(const QDateTime& value) const {
    return THelpFunctions::FormatDateTimeDef(QString(), false, value.time() != QTime(0, 0), value);
}

// For column headings: the unit kg gives " [kg]". The weights in AddVariables get a plain " kg".
QString TReceiptContent::UnitSuffix() const {
    return QStringLiteral(" [%1]").arg(UnitName);
}

// Joins number, product code in capitals and net weight: number 17 and code ab1 give "17;AB1;"
// followed by the net weight in the scale's decimals. Without a scale, or with a BarcodeIdValue
// other than 0, the text is empty.
QString TReceiptContent::CodeText() const {
    if (!Scale || Scale->BarcodeIdValue() != 0)
        return QString();
    const TCustomWeighting& weighing = Weighing.WeightingItem;
    return weighing.Nbr() + QLatin1Char(';') + Barcode.ProductCode.toUpper() + QLatin1Char(';') +
           WithAccuracy(weighing.ValueNet());
}

// Kind 1 sums gross, 2 tare and 3 net; another kind, or an empty list, gives 0. The values are
// added as stored and only the total is formatted, so it can differ from the sum of the printed
// figures.
double TReceiptContent::SumSeriesColumn(int kind) const {
    double sum = 0;
    for (const TReceiptSeriesRow& row : SeriesRows) {
        switch (kind) {
        case 1:
            sum += row.Gross;
            break;
        case 2:
            sum += row.Tare;
            break;
        case 3:
            sum += row.Net;
            break;
        default:
            return 0;
        }
    }
    return sum;
}

// Clearing first matters because several names are set only under a condition: a hand-tare note
// from an earlier call would otherwise survive. Value answers a name left out here with empty
// text, which keeps the optional lines blank.
void TReceiptContent::AddVariables() {
    Variables.clear();
    // Stored in capitals because Value and CountingValue look names up in capitals.
    auto set = [this](const QString& name, const QString& value) { Variables.insert(name.toUpper(), value); };
    const TCustomWeighting& weighing = Weighing.WeightingItem;
    const QDateTime date = weighing.DateAuthor();
    const QString unit = QLatin1Char(' ') + UnitName;

    set("AT_DATE", THelpFunctions::FormatDateTimeDef(QString(), false, false, date));
    if (Company) {
        set("F_001_VALUE", Company->Name);
        set("F_002_VALUE", Company->Address);
        set("F_003_VALUE", Company->Phone);
        set("F_004_VALUE", Company->Location);
    }
    set("F_010_VALUE", IsSeries ? strtxtManagerReports062()
                                : FormatMessageText(strtxtManagerReports001(), {weighing.Nbr()}));
    set("F_011_TEXT", strtxtManagerReports007());
    set("F_011_VALUE", DateTimeText(PrintingTime));
    set("F_040_TEXT", strtxtManagerReports005());
    set("F_040_VALUE", WithAccuracy(weighing.ValueGross()) + unit);
    set("F_041_TEXT", strtxtManagerReports004());
    set("F_041_VALUE", WithAccuracy(weighing.ValueTare()) + unit);
    set("F_042_TEXT", strtxtManagerReports003());
    set("F_042_VALUE", WithAccuracy(weighing.ValueNet()) + unit);
    set("F_043_TEXT", strtxtManagerReports002());
    set("F_043_VALUE", DateTimeText(date));
    // Needs both a hand tare and a single weighing; otherwise F_044_TEXT stays unset and reads as
    // blank.
    if (weighing.IsHandTare() && weighing.WeighingKind() == TWeighting::KindSingle)
        set("F_044_TEXT", strtxtManagerReports052());
    if (weighing.AlibiNbr() >= 1) {
        set("F_045_TEXT", strtxtManagerReports050());
        set("F_045_VALUE", weighing.GetAlibiText());
    }
    set("F_046_TEXT", strtxtManagerReports006());
    set("F_046_VALUE", AuthorName);
    // Same condition as for the MasterDataAlibi band in BeginDocument, so keep the two alike.
    // F_045 above depends on the number alone.
    if (Scale && Scale->ReceiptIsAlibiInfo() && weighing.AlibiNbr() > 0)
        set("F_060_TEXT", strtxtManagerReports051());
    if (Scale) {
        set("F_070_VALUE", Scale->ReceiptFooter1());
        set("F_071_VALUE", Scale->ReceiptFooter2());
        set("F_072_VALUE", Scale->ReceiptFooter3());
        set("F_073_VALUE", Scale->ReceiptFooter4());
    }

    set("S_000_TEXT", strtxtManagerReports061());
    set("S_000_VALUE", weighing.SeriesName());
    set("S_001_TEXT", strtxtManagerReports054());
    set("S_002_TEXT", strtxtManagerReports055());
    set("S_003_TEXT", strtxtManagerReports056() + UnitSuffix());
    set("S_004_TEXT", strtxtManagerReports057() + UnitSuffix());
    set("S_005_TEXT", strtxtManagerReports058() + UnitSuffix());
    set("S_006_TEXT", strtxtManagerReports060());
    set("S_010_TEXT", strtxtManagerReports059());
    set("S_011_VALUE", WithAccuracy(SumSeriesColumn(1)));
    set("S_012_VALUE", WithAccuracy(SumSeriesColumn(2)));
    set("S_013_VALUE", WithAccuracy(SumSeriesColumn(3)));
    set("S_020_TEXT", AttributeTypeNames.value(9));
    set("S_021_TEXT", QStringLiteral("Alibi"));
    set("S_022_TEXT", AttributeTypeNames.value(17));
    set("S_C_001_TEXT", AttributeTypeNames.value(8));
    set("S_P_001_TEXT", strtxtManagerReports054());
    set("S_P_002_TEXT", AttributeTypeNames.value(9));
    set("S_P_003_TEXT", AttributeTypeNames.value(14));
    set("S_P_004_TEXT", strtxtManagerReports056() + UnitSuffix());
    set("S_P_005_TEXT", strtxtManagerReports057() + UnitSuffix());
    set("S_P_006_TEXT", strtxtManagerReports058() + UnitSuffix());

    set("CH_H_001_TEXT", strtxtManagerWeightVSTDetail021());
    // Four headings, matching the four channel fields that ChannelField answers.
    for (int i = 1; i <= 4; ++i)
        set(QStringLiteral("CH_H_%1_VALUE").arg(Position(i)),
            strtxtManagerWeightVSTDetail020() + ' ' + QString::number(i));
    set("CH_H_SUM_VALUE", strtxtManagerWeightVSTDetail022());

    // Index 0 fills AT_001_TEXT and AT_001_VALUE. Each attribute gets its variables, while
    // BeginDocument switches only the first AttributeBands bands.
    for (int i = 0; i < Attributes.size(); ++i) {
        const auto& attribute = Attributes.at(i);
        set(QStringLiteral("AT_%1_TEXT").arg(Position(i + 1)), attribute->Name());
        set(QStringLiteral("AT_%1_VALUE").arg(Position(i + 1)), attribute->AttrValueAsString());
    }

    set("BRC_PROD_NAME_VALUE", Barcode.ProductName);
    set("BRC_PROD_CODE", Barcode.ProductCode);
    set("BRC_SUPPLIER", Barcode.Supplier);
    set("BRC_DATE_TIME", DateTimeText(date));
    set("BRC_WEIGH_VALUE", WithAccuracy(weighing.ValueNet()));

    // The first photo's caption goes to RCPT_PHOTO_CAPTION_1, the second's to
    // RCPT_PHOTO_CAPTION_2, the names BeginDocument puts into the caption objects. Further photos
    // are not used.
    for (int i = 0; i < 2 && i < Photos.size(); ++i)
        set(PhotoCaptionName.arg(i + 1), Photos.at(i)->Caption());
    set(CodeTextName, CodeText());
    set(BarcodeTextName, Barcode.BarcodeText);
}

// Returns true for every name: one that is not in the table counts as answered, with empty text.
bool TReceiptContent::Value(const QString& name, QVariant& value) const {
    value = Variables.value(name.toUpper());
    return true;
}

// A narrower source than Value: company lines, printing time and heading are answered, and all
// else is blank even if AddVariables has set it. F_010_VALUE gets the series heading whatever
// IsSeries says. The other answers come from Variables, so Seal has to run first.
bool TReceiptContent::CountingValue(const QString& name, QVariant& value) const {
    static const QStringList answered{"F_001_VALUE", "F_002_VALUE", "F_003_VALUE",
                                      "F_004_VALUE", "F_011_TEXT",  "F_011_VALUE"};
    const QString upper = name.toUpper();
    if (upper == QLatin1String("F_010_VALUE"))
        value = strtxtManagerReports062();
    else if (answered.contains(upper))
        value = Variables.value(upper);
    else
        value = QString();
    return true;
}

// A row outside the list or an unknown field gives empty text, so the template may ask for more
// than there is.
QVariant TReceiptContent::SeriesField(int row, const QString& field) const {
    if (row < 0 || row >= SeriesRows.size())
        return QString();
    const TReceiptSeriesRow& r = SeriesRows.at(row);
    const QString name = field.toUpper();
    if (name == QLatin1String("S_001_VALUE"))
        return QString::number(r.Number) + QLatin1Char('.');
    if (name == QLatin1String("S_002_VALUE"))
        return THelpFunctions::FormatDateTimeDef(QStringLiteral("ddddd t"), true, false, r.Date);
    if (name == QLatin1String("S_003_VALUE"))
        return WithAccuracy(r.Gross);
    if (name == QLatin1String("S_004_VALUE"))
        return WithAccuracy(r.Tare);
    if (name == QLatin1String("S_005_VALUE"))
        return WithAccuracy(r.Net);
    if (name == QLatin1String("S_006_VALUE"))
        return r.WeighingNbr;
    if (name == QLatin1String("S_020_VALUE"))
        return r.ProductText;
    if (name == QLatin1String("S_021_VALUE"))
        return r.AlibiText;
    // A count of 0 or less prints as blank, not as "0".
    if (name == QLatin1String("S_022_VALUE"))
        return r.PieceCount > 0 ? QString::number(r.PieceCount) : QString();
    return QString();
}

// Checks the row as SeriesField does. CH_001_VALUE to CH_004_VALUE show the first four channels; a
// pack with two leaves the last two blank, and a fifth channel has no field of its own.
QVariant TReceiptContent::ChannelField(int row, const QString& field) const {
    if (row < 0 || row >= Channels.size())
        return QString();
    const TPackChannels& pack = *Channels.at(row);
    const QString name = field.toUpper();
    if (name == QLatin1String("CH_001_TEXT"))
        return strtxtManagerWeightVSTDetail021() + QLatin1Char(' ') + pack.GetPackNumberText();
    if (name == QLatin1String("CH_SUM_VALUE"))
        return WithAccuracy(pack.SumOfChannels());
    for (int i = 0; i < 4; ++i) {
        if (name == QStringLiteral("CH_%1_VALUE").arg(Position(i + 1)))
            return i < static_cast<int>(pack.Channels.size()) ? WithAccuracy(pack.Channels[i]->Value)
                                                              : QString();
    }
    return QString();
}

// Without a scale there are no settings to follow, and the template stays as designed. Bands and
// objects are found by name and skipped when absent, so templates may differ. Attributes, photos
// and the alibi number must be filled in before, as they decide what is shown.
void TReceiptContent::BeginDocument(TReportTemplate& report) const {
    if (!Scale)
        return;
    const TScale& scale = *Scale;
    TReportPageSetup& page = report.Page;
    // Setting 1 gives A4 and 2 gives A5; another value leaves the template's page alone. The
    // 90-degree variants use Custom with an explicit size. Each branch sets Landscape itself, so
    // the template's orientation does not carry over.
    if (scale.IdReceiptWeight() == 1) {
        if (scale.Receipt90Degree()) {
            page.Paper = TReportPaper::Custom;
            page.Width = 2100;
            page.Height = 2970;
            page.Landscape = true;
        } else {
            page.SetPaper(TReportPaper::A4);
            page.Landscape = false;
        }
    } else if (scale.IdReceiptWeight() == 2) {
        if (scale.Receipt90Degree()) {
            page.Paper = TReportPaper::Custom;
            page.Width = 2100;
            page.Height = 1480;
            page.Landscape = false;
        } else {
            page.SetPaper(TReportPaper::A5);
            page.Landscape = true;
        }
    }

    // Band numbers are not padded, unlike the AT_001 variable names. With two attributes, bands 1
    // and 2 are shown and the others hidden.
    for (int i = 1; i <= AttributeBands; ++i)
        ShowBand(report, QStringLiteral("MasterDataAttr_%1").arg(i), Attributes.size() >= i);
    ShowBand(report, QStringLiteral("MasterDataAlibi"),
             scale.ReceiptIsAlibiInfo() && Weighing.WeightingItem.AlibiNbr() > 0);

    // With the logo switched off the data is emptied, not left alone, so a picture stored in the
    // template does not appear instead.
    if (TReportObject* logo = report.FindObject(QStringLiteral("LOGO_VALUE")))
        logo->PictureData = scale.LogoPrint() ? LogoBytes : QByteArray();

    const bool photos = scale.ReceiptPrintGraphic() && scale.PhotoPrint();
    for (int i = 1; i <= 2; ++i) {
        // Stays false unless every condition below holds. A missing photo, or bytes that do not
        // decode as a picture, thus hides the band instead of leaving an empty frame.
        bool shown = false;
        TReportObject* picture = report.FindObject(QStringLiteral("PHOTO_VALUE_%1").arg(i));
        if (picture && photos && Photos.size() >= i && IsJpeg(Photos.at(i - 1)->PictureBytes())) {
            picture->PictureData = Photos.at(i - 1)->PictureBytes();
            shown = true;
            if (TReportObject* caption = report.FindObject(QStringLiteral("PHOTO_CAPTION_%1").arg(i)))
                caption->Text = Expression(PhotoCaptionName.arg(i));
        }
        ShowBand(report, QStringLiteral("MasterDataPhoto%1").arg(i), shown);
    }

    // These bands are not passed to ShowBand: their rows come from the dataset, so an empty list
    // gives a band with no rows.
    BindBand(report, QStringLiteral("MasterDataSeries"), QStringLiteral("dsSeries"));
    BindBand(report, QStringLiteral("MasterDataNotes"), QStringLiteral("dsNotes"));
    BindBand(report, QStringLiteral("MasterDataChannels"), QStringLiteral("dsChannels"));
    BindBand(report, QStringLiteral("MasterDataDetails"), QStringLiteral("dsDetails"));
    BindBand(report, QStringLiteral("MasterDataSeriesCust"), QStringLiteral("dsSeriesCust"));
    BindBand(report, QStringLiteral("DetailDataSeriesProd"), QStringLiteral("dsSeriesProd"));
    BindBand(report, QStringLiteral("SubdetailDataSeriesWgt"), QStringLiteral("dsSeriesWgt"));

    // Type 0 stands for the QR code and types from 1 pick an entry of BarcodeKinds, so at most one
    // of the two bands is shown.
    const bool qr = scale.BarcodeIsActive() && scale.BarcodeIdType() == 0;
    ShowBand(report, QStringLiteral("MasterDataQR"), qr);
    if (TReportObject* memo = report.FindObject(QStringLiteral("QR_CODE")))
        memo->Visible = qr;
    const QStringList& kinds = TReportObjectGraphics::BarcodeKinds();
    const int kind = scale.BarcodeIdType();
    // Types count from 1 and the list from 0: type 1 takes kinds.at(0). The upper bound keeps a
    // type beyond the list from indexing past its end; the band is then hidden.
    const bool barcode = scale.BarcodeIsActive() && kind > 0 && kind <= kinds.size();
    ShowBand(report, QStringLiteral("MasterDataBarcode"), barcode);
    if (TReportObject* code = report.FindObject(QStringLiteral("BarCodeData")); code && barcode)
        code->BarcodeKind = kinds.at(kind - 1);

    // One filled line is enough to show the band; lines of spaces do not count.
    const bool footer =
        !scale.ReceiptFooter1().trimmed().isEmpty() || !scale.ReceiptFooter2().trimmed().isEmpty() ||
        !scale.ReceiptFooter3().trimmed().isEmpty() || !scale.ReceiptFooter4().trimmed().isEmpty();
    ShowBand(report, QStringLiteral("MasterDataFooter"), footer);
}

// Adjusts a single object, and the order counts: barcode objects first get the general barcode
// text, then BarCodeData is overwritten with the code text when an active code has a type above 0.
// The other way round, the code text would be lost.
void TReceiptContent::BeforePrint(TReportObject& object, const TReportBand& /*band*/) const {
    if (!Scale)
        return;
    if (Scale->ReceiptPrintBarcode() && object.Kind == TReportObjectKind::Barcode)
        object.Text = Expression(BarcodeTextName);
    // Has to stay below the first assignment: ReceiptPrintBarcode is a setting of its own and
    // applies even when the code is not active.
    if (!Scale->BarcodeIsActive())
        return;
    if (object.Name.compare(QLatin1String("BarCodeData"), Qt::CaseInsensitive) == 0 &&
        Scale->BarcodeIdType() > 0) {
        object.Text = Expression(CodeTextName);
    } else if (object.Name.compare(QLatin1String("QR_CODE"), Qt::CaseInsensitive) == 0 &&
               Scale->BarcodeIdType() == 0) {
        // The memo marks the place; the code takes it with the memo's
        // position and size.
        object.Kind = TReportObjectKind::QrCode;
        object.Text = Expression(CodeTextName);
        object.Visible = true;
    }
}

/*
 * Draws QR codes, barcodes and column charts as plain geometry: filled rectangles in item.Modules
 * and positioned text in item.Lines, in page millimetres. Render picks the drawing function by
 * object kind and leaves the item untouched for other kinds. The QR and barcode functions get
 * their pattern from libqrencode and libzint and scale it to the page, while the chart is computed
 * here from the series' text lists. Input that cannot be encoded yields a warning and no shapes,
 * so the rest of the report can still be laid out.
 */
#include "uReportObjectGraphics.h"

#include "uReportExpression.h"

#include "uReportTextMeasure.h"

#include <qrencode.h>
#include <zint.h>

#include <algorithm>
#include <memory>

namespace {

// Name is matched against the template's BarcodeKind. Several names share a symbology, so a name
// cannot be recovered from it.
struct TBarcodeKind {
    const char* Name;
    int Symbology;
};

// Kinds libzint has no exact twin for take the nearest: Code128A and
// Code128C become automatic Code 128 (which picks subset C for digits),
// UPC_E0 and UPC_E1 become UPC-E (the number system comes from the text),
// EAN128A/B/C become GS1-128 when the text carries application identifiers
// in brackets, else plain Code 128.
constexpr TBarcodeKind BarcodeTable[] = {
    {"2_5_interleaved", BARCODE_C25INTER},
    {"2_5_industrial", BARCODE_C25IND},
    {"2_5_matrix", BARCODE_C25STANDARD},
    {"Code39", BARCODE_CODE39},
    {"Code39 Extended", BARCODE_EXCODE39},
    {"Code128A", BARCODE_CODE128},
    {"Code128B", BARCODE_CODE128B},
    {"Code128C", BARCODE_CODE128},
    {"Code93", BARCODE_CODE93},
    {"Code93 Extended", BARCODE_CODE93},
    {"MSI", BARCODE_MSI_PLESSEY},
    {"PostNet", BARCODE_POSTNET},
    {"Codebar", BARCODE_CODABAR},
    {"EAN8", BARCODE_EANX},
    {"EAN13", BARCODE_EANX},
    {"UPC_A", BARCODE_UPCA},
    {"UPC_E0", BARCODE_UPCE},
    {"UPC_E1", BARCODE_UPCE},
    {"UPC Supp2", BARCODE_EANX},
    {"UPC Supp5", BARCODE_EANX},
    {"EAN128A", BARCODE_GS1_128},
    {"EAN128B", BARCODE_GS1_128},
    {"EAN128C", BARCODE_GS1_128},
};

// Symbols allocated by the library must be released by it. With this deleter each early return in
// RenderBarcode frees the symbol too.
struct TZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

struct TQrDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

// The size comes from the module count and pixel size, not from the template: rect keeps its top
// left corner and is resized for the caller. Empty text draws nothing, gives no warning and leaves
// rect alone.
void RenderQrCode(const TReportObject& object, const QString& text, QRectF& rect, TDisplayItem& item,
                  QString& warning) {
    item.Kind = TDisplayKind::Modules;
    if (text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits, and level L leaves the most
    // room for data.
    std::unique_ptr<QRcode, TQrDeleter> code(
        QRcode_encodeData(static_cast<int>(utf8.size()),
                          reinterpret_cast<const unsigned char*>(utf8.constData()), 0, QR_ECLEVEL_L));
    if (!code) {
        warning = QStringLiteral("the text is too long for a QR code");
        return;
    }
    const int margin = std::max(0, object.QrMargin);
    const double module = std::max(1, object.QrPixelSize) * TReportObjectGraphics::MmPerPixel;
    // The margin counts on both sides: a code 21 modules wide with margin 4 and pixel size 3 takes
    // (21 + 8) * 3 = 87 pixels, times MmPerPixel.
    const double side = (code->width + 2 * margin) * module;
    rect.setSize(QSizeF(side, side));
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The library stores one byte per module, row by row; only the lowest bit says dark or
            // light, the others describe the module's role.
            if (code->data[y * code->width + x] & 1) {
                item.Modules.append(QRectF(rect.left() + (margin + x) * module,
                                           rect.top() + (margin + y) * module, module, module));
            }
        }
    }
}

void RenderBarcode(const TReportObject& object, const QString& text, const QRectF& rect, TDisplayItem& item,
                   QString& warning) {
    item.Kind = TDisplayKind::Modules;
    const auto* kind =
        std::find_if(std::begin(BarcodeTable), std::end(BarcodeTable), [&](const TBarcodeKind& k) {
            return object.BarcodeKind.compare(QLatin1String(k.Name), Qt::CaseInsensitive) == 0;
        });
    // Checked before the text, so an unknown kind is reported even when there is nothing to
    // encode.
    if (kind == std::end(BarcodeTable)) {
        warning = QStringLiteral("unknown barcode kind \"%1\"").arg(object.BarcodeKind);
        return;
    }
    if (text.isEmpty())
        return;
    std::unique_ptr<zint_symbol, TZintDeleter> symbol(ZBarcode_Create());
    symbol->symbology = kind->Symbology;
    QByteArray data = text.toUtf8();
    // Without a leading bracket the text has no application identifiers and GS1-128 would refuse
    // it. The test reads kind->Symbology, the table's value, as symbol->symbology may be changed
    // here.
    if (kind->Symbology == BARCODE_GS1_128 && !data.startsWith('['))
        symbol->symbology = BARCODE_CODE128;
    // Codabar needs its start and stop characters; a bare number gets A...A.
    if (kind->Symbology == BARCODE_CODABAR && !QByteArray("ABCDabcd").contains(data.left(1)))
        data = 'A' + data + 'A';
    if (!object.BarcodeShowText)
        symbol->show_hrt = 0;
    const int error = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                      static_cast<int>(data.size()));
    // Codes below ZINT_ERROR are mere warnings and the symbol is still usable. The vector is built
    // only if encoding succeeded.
    if (error >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR) {
        warning = QStringLiteral("\"%1\" cannot be written as %2: %3")
                      .arg(text, QLatin1String(kind->Name), QString::fromLatin1(symbol->errtxt));
        return;
    }
    const zint_vector* vector = symbol->vector;
    if (!vector || vector->width <= 0 || vector->height <= 0)
        return;
    // Width and height are scaled separately, so the symbol fills the object's rectangle whatever
    // its proportions. With rect 50 mm wide and a vector 200 units wide, each unit is 0.25 mm.
    const double sx = rect.width() / vector->width;
    const double sy = rect.height() / vector->height;
    for (const zint_vector_rect* bar = vector->rectangles; bar; bar = bar->next) {
        if (bar->colour > 0 && bar->colour != 1)
            continue; // background-coloured shapes
        item.Modules.append(
            QRectF(rect.left() + bar->x * sx, rect.top() + bar->y * sy, bar->width * sx, bar->height * sy));
    }
    for (const zint_vector_string* string = vector->strings; string; string = string->next) {
        TReportFontSpec font = object.Font;
        // fsize * sy is the height in millimetres, and 0.3528 mm is one point; three quarters of
        // that is used. A height of 3.528 mm gives 10 points and so a 7.5 point font.
        font.Size = string->fsize * sy / 0.3528 * 0.75;
        const QString value = QString::fromUtf8(reinterpret_cast<const char*>(string->text), string->length);
        const double width = TReportTextMeasure::Width(font, value);
        TDisplayTextLine line;
        line.Text = value;
        line.Baseline = rect.top() + string->y * sy;
        const double x = rect.left() + string->x * sx;
        // A text line is placed by its left edge, while libzint gives an anchor: 1 is left, 2 is
        // right, anything else the centre. A centred text 10 mm wide anchored at 30 mm starts at
        // 25 mm.
        line.X = string->halign == 1 ? x : string->halign == 2 ? x - width : x - width / 2;
        item.Font = font;
        item.Lines.append(line);
    }
}

// A column chart: one colour per series (per point when a single series
// asks for it), a legend of coloured squares and titles above the plot, a
// value axis from 0 to the highest value on the left, the category labels
// under the columns.
void RenderChart(const TReportObject& object, const QRectF& rect, TDisplayItem& item) {
    item.Kind = TDisplayKind::Modules;
    static const QColor Palette[] = {QColor(0x33, 0x66, 0xcc), QColor(0xdc, 0x39, 0x12),
                                     QColor(0xff, 0x99, 0x00), QColor(0x10, 0x96, 0x18),
                                     QColor(0x99, 0x00, 0x99), QColor(0x00, 0x99, 0xc6)};
    constexpr double Padding = 2;     // mm inside the object's frame
    constexpr double AxisWidth = 0.2; // mm
    QList<const TReportChartSeries*> active;
    for (const auto& series : object.Series) {
        if (series.Active)
            active.append(&series);
    }
    if (active.isEmpty())
        return;
    // The first active series names the categories for the whole chart; lists in the other series
    // are not read.
    const QStringList categories = active.first()->Categories.split(QLatin1Char(';'));
    QList<QList<double>> values;
    // Starting from 0 keeps the axis top from going negative when the values are all below zero.
    double top = 0;
    for (const auto* series : active) {
        QList<double> row;
        for (const QString& text : series->Values.split(QLatin1Char(';'))) {
            double number = 0;
            TReportExpression::ToNumber(text, number);
            row.append(number);
            top = std::max(top, number);
        }
        values.append(row);
    }
    TReportFontSpec font = object.Font;
    font.Size = std::min(font.Size, 8.0);
    item.Font = font;
    const double lineHeight = TReportTextMeasure::LineHeight(font);
    auto addText = [&item](const QString& text, double x, double baseline) {
        TDisplayTextLine line;
        line.Text = text;
        line.X = x;
        line.Baseline = baseline;
        item.Lines.append(line);
    };
    // Modules and ModuleColors are matched by index, so chart shapes must be added through here to
    // keep both lists equally long.
    auto addModule = [&item](const QRectF& module, const QColor& colour) {
        item.Modules.append(module);
        item.ModuleColors.append(colour);
    };
    const bool pointColours = active.size() == 1;
    // A single series is coloured point by point, several series one colour each. The palette has
    // six colours and then repeats, so the seventh gets the first again.
    auto colourOf = [&](int series, int point) {
        return Palette[(pointColours ? point : series) % std::size(Palette)];
    };

    // Legend: a square in the series' colour and its title, one a line.
    const double swatch = lineHeight * 0.6;
    // Drawn before the plot size is checked, so a chart too small for columns still shows its
    // titles. A single series gets no square, as it has no one colour to show.
    for (int s = 0; s < active.size(); ++s) {
        const double lineTop = rect.top() + Padding + lineHeight * s;
        if (!pointColours)
            addModule(QRectF(rect.left() + Padding, lineTop + (lineHeight - swatch) / 2, swatch, swatch),
                      colourOf(s, 0));
        addText(active[s]->Title, rect.left() + Padding + (pointColours ? 0 : swatch + 1),
                lineTop + lineHeight - 1);
    }

    // Value axis: "0" at the bottom, the highest value at the top.
    const QString topText = TReportExpression::FormatValue(top, -1);
    const double axisLabelWidth = std::max(TReportTextMeasure::Width(font, topText),
                                           TReportTextMeasure::Width(font, QStringLiteral("0")));
    // Leaves room for the axis labels on the left, the legend plus half a line above and one line
    // of category labels below. With two series, a line height of 3 mm and a height of 50 mm, 9.5
    // mm go at the top and 5 mm at the bottom, leaving 35.5 mm.
    const QRectF plot =
        rect.adjusted(Padding + axisLabelWidth + 1, Padding + lineHeight * (active.size() + 0.5), -Padding,
                      -Padding - lineHeight);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    // Avoids dividing by zero when no value is positive; the columns then have height 0.
    const double scaleTop = top > 0 ? top : 1;
    // Made longer by AxisWidth so that it closes the corner with the horizontal axis.
    addModule(QRectF(plot.left() - AxisWidth, plot.top(), AxisWidth, plot.height() + AxisWidth), Qt::black);
    addModule(QRectF(plot.left(), plot.bottom(), plot.width(), AxisWidth), Qt::black);
    // Text is placed by its baseline; lowering it by a third of a line roughly centres the label
    // on its axis end.
    const double textRise = lineHeight / 3;
    addText(topText, plot.left() - 1 - TReportTextMeasure::Width(font, topText), plot.top() + textRise);
    addText(QStringLiteral("0"), plot.left() - 1 - TReportTextMeasure::Width(font, QStringLiteral("0")),
            plot.bottom() + textRise);

    // Columns, grouped by category; negative values stand at 0.
    const int groups = static_cast<int>(categories.size());
    const double groupWidth = plot.width() / std::max(1, groups);
    // Columns use 80% of a group, leaving a tenth free on each side. A plot 60 mm wide with 3
    // categories and 2 series has groups of 20 mm and columns of 8 mm, starting 2 and 10 mm into
    // the group.
    const double barWidth = groupWidth * 0.8 / active.size();
    for (int s = 0; s < active.size(); ++s) {
        // A series may have fewer values than there are categories, which leaves gaps; values
        // beyond the last category are not drawn.
        for (int c = 0; c < values[s].size() && c < groups; ++c) {
            const double height = plot.height() * std::max(0.0, values[s][c]) / scaleTop;
            addModule(QRectF(plot.left() + c * groupWidth + groupWidth * 0.1 + s * barWidth,
                             plot.bottom() - height, barWidth, height),
                      colourOf(s, c));
        }
    }
    for (int c = 0; c < groups; ++c) {
        addText(categories[c],
                plot.left() + c * groupWidth +
                    (groupWidth - TReportTextMeasure::Width(font, categories[c])) / 2,
                plot.bottom() + lineHeight);
    }
}

} // namespace

// Built once on the first call, in table order. The names are the ones RenderBarcode accepts, so a
// new table row appears here by itself.
const QStringList& TReportObjectGraphics::BarcodeKinds() {
    static const QStringList kinds = [] {
        QStringList names;
        for (const auto& kind : BarcodeTable)
            names.append(QLatin1String(kind.Name));
        return names;
    }();
    return kinds;
}

// warning is written only on failure and never cleared, so the caller should pass it in empty.
// rect can change only for a QR code.
void TReportObjectGraphics::Render(const TReportObject& object, const QString& text, QRectF& rect,
                                   TDisplayItem& item, QString& warning) {
    switch (object.Kind) {
    case TReportObjectKind::QrCode:
        RenderQrCode(object, text, rect, item, warning);
        break;
    case TReportObjectKind::Barcode:
        RenderBarcode(object, text, rect, item, warning);
        break;
    case TReportObjectKind::Chart:
        RenderChart(object, rect, item);
        break;
    default:
        break;
    }
}

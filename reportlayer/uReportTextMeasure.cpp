/*
 * Turns a template's font description into a real font and measures text with it, giving results
 * in millimetres. Font chooses the family and the rendering settings, and Metrics ties that font
 * to one shared 1200 dpi device, so line height, ascent, width and line breaking rest on the same
 * numbers. Lines does its comparisons in device pixels and converts to millimetres when it stores
 * a line.
 */
#include "uReportTextMeasure.h"

#include <QFontMetricsF>
#include <QImage>

namespace {

// Metrics are taken at 1200 dpi: unhinted outlines scale linearly, so this
// resolution only sets how finely widths are rounded.
constexpr double MeasureDpi = 1200;
// One pixel is 25.4 / 1200, about 0.0212 mm, so an advance of 2400 pixels is 50.8 mm.
constexpr double MmPerPixel = 25.4 / MeasureDpi;

// The one-pixel image is never drawn on; it only carries the resolution. 1200 / 0.0254 rounds to
// 47244 dots per metre, which Qt turns back into 1200 dpi. Being static, it is built once and
// outlives the metrics that point to it.
const QPaintDevice& MeasureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(MeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

QFontMetricsF Metrics(const TReportFontSpec& spec) {
    return QFontMetricsF(TReportTextMeasure::Font(spec), &MeasureDevice());
}

} // namespace

QFont TReportTextMeasure::Font(const TReportFontSpec& spec) {
    static const QStringList ArialNames{QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                                        QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif"),
                                        QStringLiteral("Verdana")};
    QString family = spec.Family;
    if (family.isEmpty() || ArialNames.contains(family, Qt::CaseInsensitive))
        family = QStringLiteral("Liberation Sans");
    // None of the replacement names matches a later test, so at most one substitution applies; a
    // family outside these lists passes through unchanged.
    if (family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Mono");
    if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("Liberation Serif");
    QFont font(family);
    // Qt does not accept a point size of zero or less, so such a size becomes 10 pt.
    font.setPointSizeF(spec.Size > 0 ? spec.Size : 10);
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::NoSubpixelAntialias));
    // With kerning off, a pair of letters is not drawn closer together, which keeps the advances
    // plain.
    font.setKerning(false);
    return font;
}

double TReportTextMeasure::LineHeight(const TReportFontSpec& spec) {
    return Metrics(spec).lineSpacing() * MmPerPixel;
}

double TReportTextMeasure::Ascent(const TReportFontSpec& spec) {
    return Metrics(spec).ascent() * MmPerPixel;
}

double TReportTextMeasure::Width(const TReportFontSpec& spec, const QString& text) {
    return Metrics(spec).horizontalAdvance(text) * MmPerPixel;
}

QList<TReportTextMeasure::TLine> TReportTextMeasure::Lines(const TReportFontSpec& spec, const QString& text,
                                                           double width, bool wordWrap) {
    const QFontMetricsF metrics = Metrics(spec);
    const double limit = width / MmPerPixel;
    QList<TLine> lines;
    auto add = [&](const QString& line) {
        lines.append({line, metrics.horizontalAdvance(line) * MmPerPixel});
    };
    QString paragraphs = text;
    // Dropping "\r" first makes "\r\n" count as one break. The split keeps empty parts, so an
    // empty text still yields one empty line and "a\n" yields two lines.
    paragraphs.remove(QLatin1Char('\r'));
    for (const QString& paragraph : paragraphs.split(QLatin1Char('\n'))) {
        if (!wordWrap || metrics.horizontalAdvance(paragraph) <= limit) {
            add(paragraph);
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            // An empty line takes the word without a blank, so leading blanks disappear from a
            // paragraph that has to be wrapped, while one that fits as a whole keeps them.
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                add(line);
            line = word;
            // A word wider than the whole line is broken where it no longer fits.
            while (metrics.horizontalAdvance(line) > limit && line.size() > 1) {
                // Starting at one character guarantees progress even when the limit is narrower
                // than a single character. If four characters of a ten-character word fit each
                // time, pieces of 4 and 4 are added and the last 2 stay in line, where the next
                // word may join them.
                qsizetype fit = 1;
                while (fit < line.size() && metrics.horizontalAdvance(line.left(fit + 1)) <= limit)
                    ++fit;
                add(line.left(fit));
                line = line.mid(fit);
            }
        }
        add(line);
    }
    return lines;
}

/*
 * Draws the items of a page in list order, so a later item covers an earlier one. Within an item
 * the background comes first, then the shape of its kind, then its text lines, and the frame last,
 * on top of them all. Positions arrive in millimetres and are multiplied by dotsPerMm before each
 * drawing call, not through a painter transform.
 */
#include "uReportPainter.h"

#include "uReportTextMeasure.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

void PaintBackground(QPainter& painter, const TDisplayItem& item, const QRectF& rect) {
    if (!item.Fill.isValid())
        return;
    if (item.GradientEnd.isValid()) {
        // The gradient runs straight down from Fill at the top edge to GradientEnd at the bottom
        // edge.
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, item.Fill);
        gradient.setColorAt(1, item.GradientEnd);
        painter.fillRect(rect, gradient);
    } else {
        painter.fillRect(rect, item.Fill);
    }
}

void PaintFrame(QPainter& painter, const TDisplayItem& item, const QRectF& rect, double dotsPerMm) {
    const auto& frame = item.Frame;
    if (!frame.Any())
        return;
    // The frame width counts tenths of a millimetre: 5 at 1200 dpi gives about 23.6 dots. At 96
    // dpi a width of 1 would be 0.38 dots and is raised to 1, so a frame does not vanish on a
    // coarse device.
    QPen pen(frame.Color, std::max(1.0, frame.Width / 10.0 * dotsPerMm));
    // Square caps reach half a pen width past the ends, which fills the corner where two sides
    // meet.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    if (frame.Top)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (frame.Bottom)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (frame.Left)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (frame.Right)
        painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

void TReportPainter::Paint(QPainter& painter, const TDisplayPage& page, double dotsPerMm) {
    auto device = [dotsPerMm](const QRectF& mm) {
        return QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm,
                      mm.height() * dotsPerMm);
    };
    // Pairs with restore at the end, so the caller's pen, font and hints survive the call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& item : page.Items) {
        const QRectF rect = device(item.Rect);
        PaintBackground(painter, item, rect);
        switch (item.Kind) {
        case TDisplayKind::Box:
            break;
        case TDisplayKind::Line: {
            // Unlike the frame width, this pen width is in whole millimetres.
            QPen pen(item.PenColor, std::max(1.0, item.PenWidth * dotsPerMm));
            painter.setPen(pen);
            painter.drawLine(QLineF(item.LineMm.p1() * dotsPerMm, item.LineMm.p2() * dotsPerMm));
            break;
        }
        case TDisplayKind::Image:
            if (!item.Image.isNull()) {
                // Pictures keep their proportions inside the object.
                const QSizeF size = QSizeF(item.Image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                // A picture of 200 x 100 in a square of 100 x 100 is drawn as 100 x 50 at the top
                // left; the rest of the square shows the background.
                painter.drawImage(QRectF(rect.topLeft(), size), item.Image);
            }
            break;
        case TDisplayKind::Modules:
            for (qsizetype i = 0; i < item.Modules.size(); ++i) {
                // The list of colours may be shorter than the modules or empty; the remaining
                // modules take the common colour.
                const QColor colour = i < item.ModuleColors.size() ? item.ModuleColors[i] : item.ModuleColor;
                painter.fillRect(device(item.Modules[i]), colour);
            }
            break;
        case TDisplayKind::Text:
            break;
        }
        // Done for any kind, so a barcode can carry its caption; this is also why the Text case
        // above draws nothing.
        if (!item.Lines.isEmpty()) {
            painter.setFont(TReportTextMeasure::Font(item.Font));
            painter.setPen(item.TextColor);
            for (const auto& line : item.Lines) {
                painter.drawText(QPointF(line.X * dotsPerMm, line.Baseline * dotsPerMm), line.Text);
            }
        }
        PaintFrame(painter, item, rect, dotsPerMm);
    }
    painter.restore();
}

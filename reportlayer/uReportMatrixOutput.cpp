/*
 * Turns laid-out pages into character-cell text and encodes that text as printer bytes. WriteFile
 * calls Bytes, which calls PageTexts, where each page gets its own TGrid filled from the
 * millimetre positions of the display items. The grid keeps letters and line strokes in separate
 * layers, so strokes that meet in a cell merge into a corner or junction before a character is
 * chosen. Bytes then encodes the Unicode lines run by run and puts the model's start and end
 * commands once around the whole job.
 */
#include "uReportMatrixOutput.h"

#include "uCodePage.h"
#include "uResultRec.h"

#include <QSaveFile>

#include <cmath>

namespace {

// Which arms of a line-drawing character are set: left, up, right, down.
enum TArm : quint8 { Left = 1, Up = 2, Right = 4, Down = 8 };

// Expects at least one arm to be set. A lone arm, as at the free end of a line, is drawn as the
// full stroke, and the default case is reached only when all four arms are set.
QChar FrameChar(quint8 arms, bool graphic) {
    const bool horizontal = arms & (Left | Right);
    const bool vertical = arms & (Up | Down);
    if (!graphic) {
        if (horizontal && vertical)
            return QLatin1Char('+');
        return horizontal ? QLatin1Char('-') : QLatin1Char('|');
    }
    switch (arms) {
    case Left | Right:
    case Left:
    case Right:
        return QChar(0x2500);
    case Up | Down:
    case Up:
    case Down:
        return QChar(0x2502);
    case Right | Down:
        return QChar(0x250C);
    case Left | Down:
        return QChar(0x2510);
    case Right | Up:
        return QChar(0x2514);
    case Left | Up:
        return QChar(0x2518);
    case Up | Down | Right:
        return QChar(0x251C);
    case Up | Down | Left:
        return QChar(0x2524);
    case Left | Right | Down:
        return QChar(0x252C);
    case Left | Right | Up:
        return QChar(0x2534);
    default:
        return QChar(0x253C);
    }
}

// Text and Arms are both indexed [row][column] and have the same size. Arms holds TArm bits, 0
// meaning that no line passes through the cell.
class TGrid {
public:
    TGrid(int columns, int rows)
        : Columns(columns), Rows(rows), Text(rows, QString(columns, QLatin1Char(' '))),
          Arms(rows, QList<quint8>(columns, 0)) {}

    void Put(int row, int column, const QString& text) {
        if (row < 0 || row >= Rows)
            return;
        // Clipped cell by cell, so text starting left of the page loses only its first characters.
        // One UTF-16 unit fills one cell.
        for (int i = 0; i < text.size(); ++i) {
            if (column + i >= 0 && column + i < Columns)
                Text[row][column + i] = text[i];
        }
    }

    // The end cells get only the arm that points into the line, which is what makes corners come
    // out right. From 2 to 5, cell 2 gets Right, cells 3 and 4 get both and cell 5 gets Left; a
    // Vertical starting in cell 2 adds Down, and Right | Down is the upper left corner. Needs from
    // <= to, otherwise nothing is drawn.
    void Horizontal(int row, int from, int to) {
        if (row < 0 || row >= Rows)
            return;
        // Only the loop is clipped; the arms are still decided by the real ends, so a line running
        // off the page keeps its outward arm at the edge.
        for (int c = std::max(0, from); c <= std::min(Columns - 1, to); ++c) {
            if (c > from)
                Arms[row][c] |= Left;
            if (c < to)
                Arms[row][c] |= Right;
            if (from == to)
                Arms[row][c] |= Left | Right;
        }
    }

    void Vertical(int column, int from, int to) {
        if (column < 0 || column >= Columns)
            return;
        for (int r = std::max(0, from); r <= std::min(Rows - 1, to); ++r) {
            if (r > from)
                Arms[r][column] |= Up;
            if (r < to)
                Arms[r][column] |= Down;
            if (from == to)
                Arms[r][column] |= Up | Down;
        }
    }

    QString Page(bool graphic) const {
        QStringList lines;
        for (int r = 0; r < Rows; ++r) {
            QString line = Text[r];
            for (int c = 0; c < Columns; ++c) {
                if (Arms[r][c])
                    line[c] = FrameChar(Arms[r][c], graphic);
            }
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            lines.append(line);
        }
        // Only blank rows at the end are dropped. Those in between stay, as they hold the vertical
        // position of what follows; a blank page becomes an empty string.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines.join(QLatin1Char('\n'));
    }

private:
    int Columns;
    int Rows;
    QList<QString> Text;
    QList<QList<quint8>> Arms;
};

// Rounds to the nearest cell, so edges at almost the same position share a column and join: 25 mm
// / 2.54 = 9.84 gives column 10.
int Column(double mm) {
    return static_cast<int>(std::lround(mm / TReportMatrixOutput::CellWidthMm));
}

int Row(double mm) {
    return static_cast<int>(std::lround(mm / TReportMatrixOutput::CellHeightMm));
}

void Frame(TGrid& grid, const TDisplayItem& item) {
    const auto& frame = item.Frame;
    const int left = Column(item.Rect.left());
    // Keeps right >= left, as Horizontal requires; a frame narrower than a cell collapses into one
    // column.
    const int right = std::max(left, Column(item.Rect.right()));
    const int top = Row(item.Rect.top());
    const int bottom = std::max(top, Row(item.Rect.bottom()));
    if (frame.Top)
        grid.Horizontal(top, left, right);
    if (frame.Bottom)
        grid.Horizontal(bottom, left, right);
    if (frame.Left)
        grid.Vertical(left, top, bottom);
    if (frame.Right)
        grid.Vertical(right, top, bottom);
}

struct TCommands {
    QByteArray Start;
    QByteArray End;
};

// The literals are split after \x1b because a hex escape swallows every hex digit that follows,
// and both 2 and E are hex digits. Where a length is given, it must match the byte count of the
// literal.
TCommands CommandsOf(TReportMatrixOutput::TPrinterModel model) {
    switch (model) {
    case TReportMatrixOutput::TPrinterModel::Epson:
        // ESC @ reset, ESC P 10 characters per inch, ESC 2 six lines per inch.
        return {QByteArray("\x1b@\x1bP\x1b"
                           "2",
                           6),
                QByteArray()};
    case TReportMatrixOutput::TPrinterModel::Hp:
        // ESC E reset, 6 lines per inch, 10 characters per inch; reset again at the end.
        return {QByteArray("\x1b"
                           "E\x1b&l6D\x1b(s10H"),
                QByteArray("\x1b"
                           "E")};
    case TReportMatrixOutput::TPrinterModel::Ibm:
        // DC2 10 characters per inch, ESC 2 six lines per inch.
        return {QByteArray("\x12\x1b"
                           "2",
                           3),
                QByteArray()};
    case TReportMatrixOutput::TPrinterModel::None:
        break;
    }
    return {};
}

} // namespace

QStringList TReportMatrixOutput::PageTexts(const TReportDocument& document, bool graphicFrames) {
    const QSizeF size = document.PageSizeMm();
    // Only whole cells count: a page 210 x 297 mm gives 82 columns and 70 rows. At least one cell
    // is kept for tiny sizes.
    const int columns = std::max(1, static_cast<int>(size.width() / CellWidthMm));
    const int rows = std::max(1, static_cast<int>(size.height() / CellHeightMm));
    QStringList pages;
    for (const auto& page : document.Pages) {
        TGrid grid(columns, rows);
        for (const auto& item : page.Items) {
            if (item.Kind == TDisplayKind::Line) {
                const int x1 = Column(item.LineMm.x1());
                const int x2 = Column(item.LineMm.x2());
                const int y1 = Row(item.LineMm.y1());
                const int y2 = Row(item.LineMm.y2());
                // Lines may be stored in either direction, so the ends are sorted first. A line
                // that is still slanted after rounding to cells has no character form and is left
                // out.
                if (y1 == y2)
                    grid.Horizontal(y1, std::min(x1, x2), std::max(x1, x2));
                else if (x1 == x2)
                    grid.Vertical(x1, std::min(y1, y2), std::max(y1, y2));
            }
            Frame(grid, item);
        }
        // Text last: a line of text wins over a frame it touches.
        for (const auto& item : page.Items) {
            for (const auto& line : item.Lines) {
                // The baseline is floored, not rounded, so text lands in the row that contains it:
                // 8 mm / 4.23 = 1.89 gives row 1, where Row would give 2.
                grid.Put(static_cast<int>(std::floor(line.Baseline / CellHeightMm)), Column(line.X),
                         line.Text);
            }
        }
        pages.append(grid.Page(graphicFrames));
    }
    return pages;
}

QByteArray TReportMatrixOutput::Bytes(const TReportDocument& document, const TOptions& options) {
    const TCommands commands = CommandsOf(options.Model);
    const QString frameChars =
        QStringLiteral("\u2500\u2502\u250C\u2510\u2514\u2518\u251C\u2524\u252C\u2534\u253C");
    QByteArray bytes = commands.Start;
    const QStringList pages = PageTexts(document, options.GraphicFrames);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        for (const QString& line : pages[p].split(QLatin1Char('\n'))) {
            // Line characters exist only in the DOS code pages; the text
            // goes in the code page the options ask for.
            QString run;
            bool runIsFrame = false;
            auto flush = [&] {
                if (run.isEmpty())
                    return;
                bytes += runIsFrame || options.OemText ? TCodePage::FromUnicode(run, options.OemCodePage)
                                                       : TCodePage::FromUnicode(run);
                run.clear();
            };
            // Collects neighbouring characters of one sort and encodes them together; a change of
            // sort flushes the run before runIsFrame changes, since flush picks the code page by
            // it. The + - | frames are not in frameChars and are encoded as text.
            for (const QChar c : line) {
                const bool frame = frameChars.contains(c);
                if (frame != runIsFrame)
                    flush();
                runIsFrame = frame;
                run += c;
            }
            flush();
            bytes += "\r\n";
        }
        if (options.PageBreaks)
            bytes += '\f';
    }
    bytes += commands.End;
    return bytes;
}

TResultRec TReportMatrixOutput::WriteFile(const TReportDocument& document, const TOptions& options,
                                          const QString& path) {
    TResultRec result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.Info =
            QStringLiteral("The printer file %1 cannot be written: %2").arg(path, file.errorString());
        return result;
    }
    // The result of write needs no check here: QSaveFile remembers a write error and commit then
    // fails. Until commit succeeds, an existing file at path stays as it was.
    file.write(Bytes(document, options));
    if (!file.commit()) {
        result.Info =
            QStringLiteral("The printer file %1 cannot be written: %2").arg(path, file.errorString());
        return result;
    }
    result.IsOk = true;
    return result;
}

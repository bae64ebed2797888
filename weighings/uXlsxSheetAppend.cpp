/*
 * Puts cells into the first sheet of an .xlsx book by editing the XML parts inside its zip, so
 * parts it does not touch are carried over as they are. Open makes the book if it is missing and
 * loads the sheet, styles and shared strings into TState; FirstEmptyRow and SetCells work on that
 * state in memory; Save writes the changed parts into a copy and renames it over the book. Open
 * has to succeed first: without a state the others return 0, do nothing or return false.
 */
#include "uXlsxSheetAppend.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <xlsxwriter.h>
#include <zip.h>

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

// New elements are created in this namespace. One made with plain createElement would have no
// localName, and Child and Children would not find it.
const QString MainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString RelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Base 26 without a zero digit, hence the column - 1 in both steps. For 55, 54 % 26 = 2 gives C
// and 54 / 26 = 2 remains; then 1 % 26 gives B, so the result is "BC". Zero or less gives an empty
// string.
QString ColumnLetters(int column) {
    QString letters;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        letters.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return letters;
}

// "BC12" → column 55, row 12; false for anything else.
bool SplitRef(const QString& ref, int& column, int& row) {
    // Dollar signs are accepted, lower-case letters and ranges such as "A1:B2" are not.
    static const QRegularExpression pattern(QStringLiteral("^\\$?([A-Z]{1,3})\\$?(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(ref);
    if (!match.hasMatch())
        return false;
    // Reverses ColumnLetters: for "BC", B makes 2 and C makes 2 * 26 + 3 = 55.
    column = 0;
    for (QChar c : match.captured(1))
        column = column * 26 + (c.unicode() - u'A' + 1);
    row = match.captured(2).toInt();
    return true;
}

// Looks at direct children only and compares local names, so a namespace prefix in the file makes
// no difference. The elements are handles to the document's own nodes: changing one changes the
// document. A null parent gives an empty list.
QList<QDomElement> Children(const QDomElement& parent, const QString& localName) {
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == localName)
            list << e;
    return list;
}

// Returns a null element when there is no match, and accepts a null parent, so calls can be nested
// and checked once at the end.
QDomElement Child(const QDomElement& parent, const QString& localName) {
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == localName)
            return e;
    return {};
}

// The text of every <t> below an element (rich-text runs joined, phonetic
// hints left out).
QString TextOf(const QDomElement& element) {
    // Only t and r are followed. Phonetic text sits in an rPh element and is skipped for that
    // reason.
    QString text;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.localName() == QLatin1String("t"))
            text += e.text();
        else if (e.localName() == QLatin1String("r"))
            text += TextOf(e);
    }
    return text;
}

// Closes the archive on every way out of Open. It is opened read-only, so discarding loses
// nothing.
struct TZip {
    zip_t* Handle = nullptr;
    ~TZip() {
        if (Handle)
            zip_discard(Handle);
    }
};

bool ReadEntry(zip_t* zip, const QString& name, QByteArray& bytes) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size has to be known because it fixes the buffer and is compared with the bytes actually
    // read.
    if (zip_stat(zip, name.toUtf8().constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return false;
    zip_file_t* file = zip_fopen(zip, name.toUtf8().constData(), 0);
    if (!file)
        return false;
    // The caller's buffer is overwritten, so Open parses each part before it reads the next.
    bytes.resize(qsizetype(stat.size));
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    return read == zip_int64_t(stat.size);
}

bool ParseXml(const QByteArray& bytes, QDomDocument& document) {
    // The true turns on namespace processing; without it localName would be empty and attributeNS
    // would not find the relation id.
    return document.setContent(bytes, true);
}

} // namespace

struct TXlsxSheetAppend::TState {
    QString SheetPath;
    // Empty when the book names no styles part; Styles is then null and StyleFor answers 0.
    QString StylesPath;
    QDomDocument Sheet;
    QDomDocument Styles;
    // Set once StyleFor has added a format; otherwise Save leaves the styles part alone.
    bool StylesChanged = false;
    // Cells refer to these texts by position, so an empty item has to keep its place.
    QStringList SharedStrings;
    // Row number → its <row> element.
    QMap<int, QDomElement> Rows;
    // A handle into Sheet: rows added here are written out with it.
    QDomElement SheetData;

    // The cell's text by its type: inline text from is, a shared string by its index, and for the
    // rest the raw content of v.
    QString CellText(const QDomElement& cell) const {
        const QString type = cell.attribute(QStringLiteral("t"));
        if (type == QLatin1String("inlineStr"))
            return TextOf(Child(cell, QStringLiteral("is")));
        const QString value = Child(cell, QStringLiteral("v")).text();
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            // An index that is no number or lies outside the list reads as empty text.
            return ok && index >= 0 && index < SharedStrings.size() ? SharedStrings.at(index) : QString();
        }
        return value;
    }

    // The style index of a number format, an existing one when the book
    // has it, else one added to its styles.
    int StyleFor(const QString& format) {
        // 0 is the book's default cell format, and SetCells takes it to mean that no format was
        // asked for.
        if (format.isEmpty() || Styles.isNull())
            return 0;
        QDomElement root = Styles.documentElement();
        // Formats 1 and 2 are built in and not listed in the styles part, so their codes are given
        // here. The book's own formats are added below.
        QMap<int, QString> codes{{1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}};
        QDomElement numFmts = Child(root, QStringLiteral("numFmts"));
        // Ids below 164 are reserved for built-in formats. The next free one lies above the
        // highest found: with 164 and 170 in use it is 171.
        int nextId = 164;
        for (const QDomElement& numFmt : Children(numFmts, QStringLiteral("numFmt"))) {
            const int id = numFmt.attribute(QStringLiteral("numFmtId")).toInt();
            codes.insert(id, numFmt.attribute(QStringLiteral("formatCode")));
            nextId = qMax(nextId, id + 1);
        }
        QDomElement cellXfs = Child(root, QStringLiteral("cellXfs"));
        if (cellXfs.isNull())
            return 0;
        const QList<QDomElement> xfs = Children(cellXfs, QStringLiteral("xf"));
        // A style is reused only with the default font, fill and border, so that a weight does not
        // pick up the colours or frame of some other cell. A missing attribute counts as 0. An
        // unknown format id yields an empty code, which cannot equal the non-empty format.
        for (int i = 0; i < xfs.size(); ++i) {
            const int id = xfs.at(i).attribute(QStringLiteral("numFmtId")).toInt();
            if (codes.value(id) == format &&
                xfs.at(i).attribute(QStringLiteral("fontId"), QStringLiteral("0")) == QLatin1String("0") &&
                xfs.at(i).attribute(QStringLiteral("fillId"), QStringLiteral("0")) == QLatin1String("0") &&
                xfs.at(i).attribute(QStringLiteral("borderId"), QStringLiteral("0")) == QLatin1String("0"))
                return i;
        }
        // The book may know the format without having a plain style for it; then its id is reused
        // and only the xf is added.
        int numFmtId = codes.key(format, -1);
        if (numFmtId < 0) {
            if (numFmts.isNull()) {
                numFmts = Styles.createElementNS(MainNs, QStringLiteral("numFmts"));
                // The schema wants numFmts as the first element of the style sheet.
                root.insertBefore(numFmts, root.firstChildElement());
            }
            QDomElement numFmt = Styles.createElementNS(MainNs, QStringLiteral("numFmt"));
            numFmtId = nextId;
            numFmt.setAttribute(QStringLiteral("numFmtId"), numFmtId);
            numFmt.setAttribute(QStringLiteral("formatCode"), format);
            numFmts.appendChild(numFmt);
            numFmts.setAttribute(QStringLiteral("count"), Children(numFmts, QStringLiteral("numFmt")).size());
        }
        QDomElement xf = Styles.createElementNS(MainNs, QStringLiteral("xf"));
        xf.setAttribute(QStringLiteral("numFmtId"), numFmtId);
        xf.setAttribute(QStringLiteral("fontId"), 0);
        xf.setAttribute(QStringLiteral("fillId"), 0);
        xf.setAttribute(QStringLiteral("borderId"), 0);
        xf.setAttribute(QStringLiteral("xfId"), 0);
        xf.setAttribute(QStringLiteral("applyNumberFormat"), 1);
        cellXfs.appendChild(xf);
        // xfs was listed before the append, so its size is also the index of the new style: with 5
        // styles the count becomes 6 and 5 is returned.
        cellXfs.setAttribute(QStringLiteral("count"), xfs.size() + 1);
        StylesChanged = true;
        return int(xfs.size());
    }
};

bool TXlsxSheetAppend::CreateEmptyBook() {
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        m_error = QStringLiteral("The folder of %1 could not be made").arg(m_path);
        return false;
    }
    // Lies beside the book, so the rename below stays within one folder and no half-made file
    // appears under the book's name.
    const QString temporary = m_path + QStringLiteral(".new");
    // libxlsxwriter prints its numbers with the C library, whose locale is
    // the desktop's: a decimal comma would break the book's XML. This
    // thread writes with "C" numbers while the book is made.
    const locale_t cNumbers = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    // Applies to this thread only. The previous locale has to be back in place before cNumbers is
    // freed.
    const locale_t previous = uselocale(cNumbers);
    lxw_workbook* book = workbook_new(QFile::encodeName(temporary).constData());
    // The file is written by workbook_close, so its result decides whether the book was made.
    const bool made = book && workbook_add_worksheet(book, nullptr) && workbook_close(book) == LXW_NO_ERROR;
    uselocale(previous);
    freelocale(cNumbers);
    if (!made) {
        QFile::remove(temporary);
        m_error = QStringLiteral("%1 could not be made").arg(m_path);
        return false;
    }
    // Another station may have made it meanwhile: its book wins.
    if (!QFile::exists(m_path) && !QFile::rename(temporary, m_path)) {
        QFile::remove(temporary);
        m_error = QStringLiteral("%1 could not be made").arg(m_path);
        return false;
    }
    // Clears the unused file when another station's book was found; after the rename there is
    // nothing left to remove.
    QFile::remove(temporary);
    return true;
}

bool TXlsxSheetAppend::Open() {
    if (!QFile::exists(m_path) && !CreateEmptyBook())
        return false;
    // Filled locally and handed to m_state only at the end, so a failed Open does not leave a
    // half-read state behind.
    auto state = std::make_shared<TState>();
    int error = 0;
    TZip zip;
    zip.Handle = zip_open(QFile::encodeName(m_path).constData(), ZIP_RDONLY, &error);
    if (!zip.Handle) {
        m_error = QStringLiteral("%1 is no Excel book that can be read").arg(m_path);
        return false;
    }
    QByteArray bytes;
    QDomDocument workbook;
    QDomDocument relations;
    if (!ReadEntry(zip.Handle, QStringLiteral("xl/workbook.xml"), bytes) || !ParseXml(bytes, workbook) ||
        !ReadEntry(zip.Handle, QStringLiteral("xl/_rels/workbook.xml.rels"), bytes) ||
        !ParseXml(bytes, relations)) {
        m_error = QStringLiteral("%1 is no Excel book that can be read").arg(m_path);
        return false;
    }
    // The first sheet entry of the workbook, which need not be stored as sheet1.xml. Its relation
    // id leads to the real part name.
    const QDomElement firstSheet =
        Child(Child(workbook.documentElement(), QStringLiteral("sheets")), QStringLiteral("sheet"));
    const QString relationId = firstSheet.attributeNS(RelNs, QStringLiteral("id"));
    // Finds a part's zip name by relation id or by the end of the relation type. Names in the zip
    // have no leading slash: "/xl/styles.xml" loses it, and "worksheets/sheet1.xml", relative to
    // the workbook, becomes "xl/worksheets/sheet1.xml". Empty when nothing matches.
    auto target = [&](const QString& idOrType, bool byType) {
        for (const QDomElement& rel : Children(relations.documentElement(), QStringLiteral("Relationship"))) {
            const bool match = byType ? rel.attribute(QStringLiteral("Type")).endsWith(idOrType)
                                      : rel.attribute(QStringLiteral("Id")) == idOrType;
            if (!match)
                continue;
            const QString path = rel.attribute(QStringLiteral("Target"));
            return path.startsWith(QLatin1Char('/')) ? path.mid(1) : QStringLiteral("xl/") + path;
        }
        return QString();
    };
    state->SheetPath = target(relationId, false);
    if (relationId.isEmpty() || state->SheetPath.isEmpty() ||
        !ReadEntry(zip.Handle, state->SheetPath, bytes) || !ParseXml(bytes, state->Sheet)) {
        m_error = QStringLiteral("The first sheet of %1 could not be read").arg(m_path);
        return false;
    }
    state->StylesPath = target(QStringLiteral("/styles"), true);
    // A book without styles is accepted and its cells stay unformatted; styles that are there but
    // cannot be parsed refuse the book.
    if (!state->StylesPath.isEmpty() && ReadEntry(zip.Handle, state->StylesPath, bytes) &&
        !ParseXml(bytes, state->Styles)) {
        m_error = QStringLiteral("The styles of %1 could not be read").arg(m_path);
        return false;
    }
    const QString sharedPath = target(QStringLiteral("/sharedStrings"), true);
    QDomDocument shared;
    if (!sharedPath.isEmpty() && ReadEntry(zip.Handle, sharedPath, bytes) && ParseXml(bytes, shared))
        for (const QDomElement& item : Children(shared.documentElement(), QStringLiteral("si")))
            state->SharedStrings << TextOf(item);

    state->SheetData = Child(state->Sheet.documentElement(), QStringLiteral("sheetData"));
    if (state->SheetData.isNull()) {
        m_error = QStringLiteral("The first sheet of %1 has no cells part").arg(m_path);
        return false;
    }
    // The row number is optional in the format. A row without one follows its predecessor: after
    // row 5 it is row 6.
    int implicitRow = 0;
    for (const QDomElement& row : Children(state->SheetData, QStringLiteral("row"))) {
        const int number = row.hasAttribute(QStringLiteral("r")) ? row.attribute(QStringLiteral("r")).toInt()
                                                                 : implicitRow + 1;
        implicitRow = number;
        state->Rows.insert(number, row);
    }
    m_state = state;
    return true;
}

// Rows the sheet does not list count as empty, so gaps are filled: with 1, 2 and 4 in use the
// answer is 3. An empty column list gives row 1. The answer is 0 when no row is free or no book is
// open.
int TXlsxSheetAppend::FirstEmptyRow(const QList<int>& columns) const {
    if (!m_state)
        return 0;
    for (int row = 1; row <= MaxRows; ++row) {
        const auto found = m_state->Rows.constFind(row);
        if (found == m_state->Rows.constEnd())
            return row;
        bool empty = true;
        for (const QDomElement& cell : Children(*found, QStringLiteral("c"))) {
            int column = 0;
            int cellRow = 0;
            // Cells outside the asked columns are passed over, and text made of spaces only counts
            // as empty.
            if (SplitRef(cell.attribute(QStringLiteral("r")), column, cellRow) && columns.contains(column) &&
                !m_state->CellText(cell).trimmed().isEmpty()) {
                empty = false;
                break;
            }
        }
        if (empty)
            return row;
    }
    return 0;
}

void TXlsxSheetAppend::SetCells(int row, const QList<TCell>& cells) {
    // A row outside the sheet's range is ignored without an error.
    if (!m_state || row < 1 || row > MaxRows)
        return;
    TState& s = *m_state;
    QDomElement rowElement = s.Rows.value(row);
    if (rowElement.isNull()) {
        rowElement = s.Sheet.createElementNS(MainNs, QStringLiteral("row"));
        rowElement.setAttribute(QStringLiteral("r"), row);
        // Rows have to stand in ascending order in the sheet. With rows 1 and 5 present, row 3 is
        // inserted before 5; a row beyond the last is appended.
        const auto next = s.Rows.upperBound(row);
        if (next == s.Rows.end())
            s.SheetData.appendChild(rowElement);
        else
            s.SheetData.insertBefore(rowElement, *next);
        // Later calls and Save's range look rows up in this map, so the new one has to be entered.
        s.Rows.insert(row, rowElement);
    }
    // A row's spans only hint at its columns; a wrong one is worse than none.
    rowElement.removeAttribute(QStringLiteral("spans"));
    for (const TCell& cell : cells) {
        const QString ref = ColumnLetters(cell.Column) + QString::number(row);
        QDomElement element = s.Sheet.createElementNS(MainNs, QStringLiteral("c"));
        element.setAttribute(QStringLiteral("r"), ref);
        const int style = s.StyleFor(cell.NumberFormat);
        // The cell the new one goes in front of; null means it goes to the end of the row.
        QDomElement before;
        // Cells have to ascend by column. With A and D present, a new C stops at D and is placed
        // before it, while a new D takes the old one's place, formula included.
        for (const QDomElement& existing : Children(rowElement, QStringLiteral("c"))) {
            int column = 0;
            int cellRow = 0;
            if (!SplitRef(existing.attribute(QStringLiteral("r")), column, cellRow))
                continue;
            if (column == cell.Column) {
                // The user's style of that cell stays unless a number
                // format is asked for.
                if (!style && existing.hasAttribute(QStringLiteral("s")))
                    element.setAttribute(QStringLiteral("s"), existing.attribute(QStringLiteral("s")));
                // Read before the removal, because a removed cell no longer has a sibling.
                before = existing.nextSiblingElement();
                rowElement.removeChild(existing);
                break;
            }
            if (column > cell.Column) {
                before = existing;
                break;
            }
        }
        if (style)
            element.setAttribute(QStringLiteral("s"), style);
        // Only Double and Int are written as numbers; a value of another type goes in as its text.
        if (cell.Value.typeId() == QMetaType::Double || cell.Value.typeId() == QMetaType::Int) {
            QDomElement v = s.Sheet.createElementNS(MainNs, QStringLiteral("v"));
            // The shortest form that reads back as the same double, with a decimal point whatever
            // the locale: 0.1 is written as 0.1.
            v.appendChild(s.Sheet.createTextNode(
                QString::number(cell.Value.toDouble(), 'g', QLocale::FloatingPointShortest)));
            element.appendChild(v);
        } else {
            // Text is kept inside the cell, so the shared strings part never has to be rewritten.
            element.setAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            QDomElement is = s.Sheet.createElementNS(MainNs, QStringLiteral("is"));
            QDomElement t = s.Sheet.createElementNS(MainNs, QStringLiteral("t"));
            // Without this, spaces at the start or end of the text could be lost on reading.
            t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            t.appendChild(s.Sheet.createTextNode(cell.Value.toString()));
            is.appendChild(t);
            element.appendChild(is);
        }
        if (before.isNull() || before.parentNode() != rowElement)
            rowElement.appendChild(element);
        else
            rowElement.insertBefore(element, before);
    }
}

bool TXlsxSheetAppend::Save() {
    if (!m_state)
        return false;
    TState& s = *m_state;
    // The used range: from A1 (or the range's old start) to the last row and
    // column that hold a cell.
    int lastRow = 1;
    // Starts at 1 so that a sheet without cells still gets the valid range A1:A1.
    int lastColumn = 1;
    for (auto it = s.Rows.cbegin(); it != s.Rows.cend(); ++it) {
        for (const QDomElement& cell : Children(*it, QStringLiteral("c"))) {
            int column = 0;
            int row = 0;
            if (SplitRef(cell.attribute(QStringLiteral("r")), column, row)) {
                lastRow = qMax(lastRow, row);
                lastColumn = qMax(lastColumn, column);
            }
        }
    }
    QDomElement root = s.Sheet.documentElement();
    QDomElement dimension = Child(root, QStringLiteral("dimension"));
    if (dimension.isNull()) {
        dimension = s.Sheet.createElementNS(MainNs, QStringLiteral("dimension"));
        // The schema places dimension before sheetViews; without sheetViews it goes in front of
        // the cells.
        root.insertBefore(dimension, Child(root, QStringLiteral("sheetViews")).isNull()
                                         ? QDomNode(s.SheetData)
                                         : QDomNode(Child(root, QStringLiteral("sheetViews"))));
    }
    // The range is written from A1 on. Cells reaching column 3 and row 12 give A1:C12.
    dimension.setAttribute(QStringLiteral("ref"),
                           QStringLiteral("A1:") + ColumnLetters(lastColumn) + QString::number(lastRow));

    // The edited book goes to a copy that replaces the book only when whole.
    const QString temporary = m_path + QStringLiteral(".tmp");
    // QFile::copy does not overwrite, so a file left by an earlier attempt would make it fail.
    QFile::remove(temporary);
    if (!QFile::copy(m_path, temporary)) {
        m_error = QStringLiteral("%1 could not be copied for writing").arg(m_path);
        return false;
    }
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(temporary).constData(), 0, &error);
    if (!zip) {
        QFile::remove(temporary);
        m_error = QStringLiteral("%1 could not be opened for writing").arg(m_path);
        return false;
    }
    // zip_source_buffer keeps the pointer: the bytes live until zip_close.
    const QByteArray sheetBytes = s.Sheet.toByteArray(-1);
    // The -1 keeps the writer from adding line breaks or indentation to the part.
    const QByteArray stylesBytes = s.StylesChanged ? s.Styles.toByteArray(-1) : QByteArray();
    auto replace = [&](const QString& name, const QByteArray& bytes) {
        // The last argument 0 leaves the bytes with the QByteArray; libzip does not free them.
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source)
            return false;
        const zip_int64_t index = zip_name_locate(zip, name.toUtf8().constData(), 0);
        // After a successful replace the archive owns the source, so it is freed here only on
        // failure. A part that is not in the archive counts as a failure; none is added.
        if (index < 0 || zip_file_replace(zip, zip_uint64_t(index), source, 0) != 0) {
            zip_source_free(source);
            return false;
        }
        return true;
    };
    bool ok = replace(s.SheetPath, sheetBytes);
    if (ok && s.StylesChanged)
        ok = replace(s.StylesPath, stylesBytes);
    // The changes reach the file only in zip_close. When that fails the archive stays open and
    // still has to be discarded.
    if (!ok || zip_close(zip) != 0) {
        if (zip)
            zip_discard(zip);
        QFile::remove(temporary);
        m_error = QStringLiteral("%1 could not be written").arg(m_path);
        return false;
    }
    // Unlike QFile::rename, which refuses an existing target, this replaces the book. On failure
    // the finished copy is kept and named in the message, so the new row is not lost.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_path).constData()) != 0) {
        m_error = QStringLiteral("%1 could not be replaced; the new book is %2").arg(m_path, temporary);
        return false;
    }
    return true;
}

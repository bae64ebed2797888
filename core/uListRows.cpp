/*
 * Stores list rows column by column and reads them back. Each Set call converts its value until it
 * suits the column's type, then copies the bytes to the place Slot returns, so AppendRow has to
 * come first. Finish ends building: it lets go of the shared text index and narrows the text
 * numbers. Reads test a cell's presence bit before touching its bytes. TListRowSet turns a list
 * row into a block and a row inside it; for texts it also turns the block's index into a set-wide
 * number, because the text itself may sit in an earlier block.
 */
#include "uListRows.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes per value while a block is being built. Text counts as 4 because the cell holds a quint32
// index, not the text; NarrowTextIndexes may lower that width later.
int WidthOf(TListType type) {
    switch (type) {
    case TListType::BigInt:
    case TListType::Double:
    case TListType::Timestamp:
        return 8;
    case TListType::Int:
    case TListType::Text:
    case TListType::Date:
    case TListType::Time:
        break;
    }
    return 4;
}

// An unsigned number of width 1, 2 or 4 bytes.
quint32 ReadUnsigned(const unsigned char* at, int width) {
    if (width == 1)
        return *at;
    // The packed bytes carry no alignment for wider numbers, so they are copied out with memcpy
    // instead of being read through a cast pointer.
    if (width == 2) {
        quint16 value = 0;
        std::memcpy(&value, at, 2);
        return value;
    }
    quint32 value = 0;
    std::memcpy(&value, at, 4);
    return value;
}

} // namespace

// Each column has its own hash, so the same text can have different indexes in two columns. The
// column must not be negative; SetTextUtf8 checks that before calling.
quint32 TListTextIndex::IndexOf(int column, const char* utf8, qsizetype size, bool& isNew) {
    if (column >= int(FColumns.size()))
        FColumns.resize(size_t(column) + 1);
    QHash<QByteArray, quint32>& texts = FColumns[size_t(column)];
    // Looked up without copying the bytes; only a new text is copied.
    const auto found = texts.constFind(QByteArray::fromRawData(utf8, size));
    isNew = found == texts.cend();
    if (!isNew)
        return found.value();
    // The size before the insert is the next free index: with texts 0, 1 and 2 known, a new one
    // gets 3. This keeps indexes gapless, which the blocks' TextBase arithmetic relies on.
    const quint32 index = quint32(texts.size());
    // The key stored here owns a copy of the bytes. The raw-data key used for the lookup merely
    // points at the caller's buffer and would dangle once that buffer is gone.
    texts.insert(QByteArray(utf8, size), index);
    return index;
}

// A null column list gives a block of no columns, on which the Set calls return at once. The count
// is taken from FInfo because the parameter has already been moved from.
TListBlock::TListBlock(TListColumns columns, TListTextIndexPtr texts)
    : FInfo(std::move(columns)), FTextIndex(texts ? std::move(texts) : std::make_shared<TListTextIndex>()) {
    const int count = FInfo ? int(FInfo->size()) : 0;
    FColumns.resize(count);
    FWidth.reserve(count);
    for (int column = 0; column < count; ++column)
        FWidth.push_back(WidthOf(FInfo->at(column).Type));
}

// Only the count grows here. The new row has no presence bits and no bytes yet, so its cells read
// as Null until a Set call reaches them.
void TListBlock::AppendRow() {
    ++FRows;
}

// Needs at least one row, which the callers check. The pointer is good only until the column's
// data next grows, so callers copy into it at once. For row 70 of a 4-byte column it sets bit 6 of
// word 1 and makes the data at least 284 bytes long, returning the place at byte 280.
unsigned char* TListBlock::Slot(int column) {
    TColumnData& data = FColumns[column];
    const int row = FRows - 1;
    const size_t word = size_t(row) / 64;
    if (data.Present.size() <= word)
        data.Present.resize(word + 1, 0);
    data.Present[word] |= quint64(1) << (row % 64);
    const size_t width = size_t(FWidth[column]);
    // Rows skipped since the column's last value get zero bytes here, so a value's position stays
    // row times width. Their presence bits stay clear, which keeps such a zero from being read as
    // a value.
    if (data.Data.size() < (size_t(row) + 1) * width)
        data.Data.resize((size_t(row) + 1) * width, 0);
    return data.Data.data() + size_t(row) * width;
}

void TListBlock::SetInt(int column, qint64 value) {
    if (column < 0 || column >= ColumnCount() || FRows == 0)
        return;
    switch (FInfo->at(column).Type) {
    case TListType::Int: {
        const qint32 v = qint32(value);
        std::memcpy(Slot(column), &v, sizeof v);
        return;
    }
    case TListType::BigInt:
    case TListType::Timestamp:
        std::memcpy(Slot(column), &value, sizeof value);
        return;
    // The handovers between the Set calls end after a few steps: SetDouble stores into a Double
    // column itself and comes back to SetInt only for types that are neither Double nor Text.
    case TListType::Double:
        SetDouble(column, double(value));
        return;
    case TListType::Text:
        SetText(column, QString::number(value));
        return;
    case TListType::Date:
    case TListType::Time: {
        const qint32 v = qint32(value);
        std::memcpy(Slot(column), &v, sizeof v);
        return;
    }
    }
}

void TListBlock::SetDouble(int column, double value) {
    if (column < 0 || column >= ColumnCount() || FRows == 0)
        return;
    switch (FInfo->at(column).Type) {
    case TListType::Double:
        std::memcpy(Slot(column), &value, sizeof value);
        return;
    case TListType::Text:
        SetText(column, QString::number(value, 'g', 15));
        return;
    default:
        SetInt(column, qint64(value));
        return;
    }
}

// For a column that is not Text the string is parsed. When parsing fails nothing is written, so a
// cell not set before stays Null instead of becoming 0.
void TListBlock::SetText(int column, const QString& value) {
    if (column < 0 || column >= ColumnCount() || FRows == 0)
        return;
    switch (FInfo->at(column).Type) {
    case TListType::Text: {
        const QByteArray utf8 = value.toUtf8();
        SetTextUtf8(column, utf8.constData(), utf8.size());
        return;
    }
    case TListType::Double: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            SetDouble(column, number);
        return;
    }
    default: {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (ok)
            SetInt(column, number);
        return;
    }
    }
}

void TListBlock::SetTextUtf8(int column, const char* utf8, qsizetype size) {
    if (column < 0 || column >= ColumnCount() || FRows == 0)
        return;
    if (FInfo->at(column).Type != TListType::Text) {
        SetText(column, QString::fromUtf8(utf8, size));
        return;
    }
    if (!FTextIndex)
        return; // finished: the block is only read now
    bool isNew = false;
    // The index comes from the load's shared table, so it can name a text kept by an earlier
    // block. In that case the row stores just the number and no bytes are added here.
    const quint32 index = FTextIndex->IndexOf(column, utf8, size, isNew);
    if (isNew) {
        // A load builds one block at a time, so the texts first seen in a
        // block have consecutive indexes.
        TColumnData& data = FColumns[size_t(column)];
        // The first new text fixes the base. If earlier blocks of the load saw texts 0 to 9, this
        // block's first new one is 10, and text 12 is later found at position 2. Building two
        // blocks of one load in turns would break this.
        if (data.TextEnds.Size() == 0)
            data.TextBase = index;
        data.TextBytes.append(utf8, size);
        // Each end is the total length so far: after "ab" and "cde" the ends are 2 and 5. A text
        // therefore starts where the one before it ends, and an empty text simply repeats the
        // previous end.
        data.TextEnds.Append(quint32(data.TextBytes.size()));
    }
    std::memcpy(Slot(column), &index, sizeof index);
}

// Date and Time columns each take their half of the moment, and a Text column takes it in ISO form
// with milliseconds. Int, BigInt and Double columns ignore the call.
void TListBlock::SetTimestamp(int column, ListTime::TWallMsecs value) {
    if (column < 0 || column >= ColumnCount() || FRows == 0)
        return;
    switch (FInfo->at(column).Type) {
    case TListType::Timestamp:
        std::memcpy(Slot(column), &value, sizeof value);
        return;
    case TListType::Date:
        SetInt(column, ListTime::DateOf(value).toJulianDay());
        return;
    case TListType::Time:
        SetInt(column, ListTime::TimeOf(value).msecsSinceStartOfDay());
        return;
    case TListType::Text:
        SetText(column, ListTime::ToDateTime(value).toString(Qt::ISODateWithMs));
        return;
    default:
        return;
    }
}

// A Timestamp column gets midnight of the day: the Julian day is counted from kUnixDayZero and
// multiplied in 64 bits, since milliseconds over many days do not fit in 32.
void TListBlock::SetDate(int column, qint32 julianDay) {
    if (column >= 0 && column < ColumnCount() && FInfo->at(column).Type == TListType::Timestamp)
        SetTimestamp(column, (qint64(julianDay) - ListTime::kUnixDayZero) * ListTime::kMsecsPerDay);
    else
        SetInt(column, julianDay);
}

void TListBlock::SetTime(int column, qint32 msecsOfDay) {
    SetInt(column, msecsOfDay);
}

void TListBlock::SetValue(int column, const QVariant& value) {
    // Returning without a write is what makes the cell Null, as its presence bit stays clear. It
    // does not clear a value already written to the same cell.
    if (value.isNull() || !value.isValid())
        return;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        SetTimestamp(column, ListTime::FromDateTime(value.toDateTime()));
        return;
    case QMetaType::QDate:
        SetDate(column, qint32(value.toDate().toJulianDay()));
        return;
    case QMetaType::QTime:
        SetTime(column, value.toTime().msecsSinceStartOfDay());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        SetDouble(column, value.toDouble());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        SetInt(column, value.toLongLong());
        return;
    // Strings and other types go through their text form, which SetText then parses if the column
    // is not Text.
    default:
        SetText(column, value.toString());
        return;
    }
}

// Call it once the last row is filled. Dropping the index first makes later text writes return
// early, which matters because they would append 4-byte numbers to arrays that may now be
// narrower.
void TListBlock::Finish() {
    FTextIndex.reset();
    for (int column = 0; column < ColumnCount(); ++column) {
        TColumnData& data = FColumns[size_t(column)];
        if (FInfo->at(column).Type == TListType::Text) {
            NarrowTextIndexes(column);
            data.TextEnds.Narrow();
        }
        data.Present.shrink_to_fit();
        data.Data.shrink_to_fit();
        data.TextBytes.squeeze();
        data.TextEnds.Bytes.shrink_to_fit();
    }
}

// Borrows the packing of TPackedNumbers by moving the bytes out and back. FWidth has to change
// along with the data, since TextIndexAt steps through the rows by it. The first test keeps a
// second call from reading narrowed bytes as 4-byte numbers.
void TListBlock::NarrowTextIndexes(int column) {
    if (FWidth[size_t(column)] != 4)
        return;
    // The indexes sit in the column's data as packed numbers of 4 bytes.
    TPackedNumbers indexes;
    indexes.Bytes = std::move(FColumns[size_t(column)].Data);
    indexes.Narrow();
    FColumns[size_t(column)].Data = std::move(indexes.Bytes);
    FWidth[size_t(column)] = indexes.Width;
}

quint32 TListBlock::TPackedNumbers::At(size_t i) const {
    return ReadUnsigned(Bytes.data() + i * size_t(Width), Width);
}

// Writes 4 bytes whatever Width says, so it may be used only before Narrow.
void TListBlock::TPackedNumbers::Append(quint32 value) {
    const size_t at = Bytes.size();
    Bytes.resize(at + 4);
    std::memcpy(Bytes.data() + at, &value, 4);
}

void TListBlock::TPackedNumbers::Narrow() {
    if (Width != 4)
        return;
    const size_t count = Size();
    quint32 largest = 0;
    for (size_t i = 0; i < count; ++i)
        largest = std::max(largest, At(i));
    // The largest value decides for the whole array: 255 still fits 1 byte each, 256 needs 2, and
    // 65536 leaves the array as it is.
    const int width = largest <= 0xFF ? 1 : largest <= 0xFFFF ? 2 : 4;
    if (width == 4)
        return;
    std::vector<unsigned char> narrow(count * size_t(width));
    for (size_t i = 0; i < count; ++i) {
        const quint32 value = At(i);
        if (width == 1) {
            narrow[i] = static_cast<unsigned char>(value);
        } else {
            const quint16 half = quint16(value);
            std::memcpy(narrow.data() + i * 2, &half, 2);
        }
    }
    // Bytes and Width are swapped together after the loop, because At reads the old array by the
    // old width until then.
    Bytes = std::move(narrow);
    Width = width;
}

bool TListBlock::TextIndexAt(int row, int column, quint32& index) const {
    if (IsNull(row, column) || FInfo->at(column).Type != TListType::Text)
        return false;
    const int width = FWidth[size_t(column)];
    index = ReadUnsigned(FColumns[size_t(column)].Data.data() + size_t(row) * size_t(width), width);
    return true;
}

QString TListBlock::OwnText(quint32 index, int column) const {
    const TColumnData& data = FColumns[size_t(column)];
    // The lower bound is tested first because the subtraction is unsigned and would wrap to a huge
    // number. An index below TextBase belongs to an earlier block of the load, so this block alone
    // answers with an empty text.
    if (index < data.TextBase || index - data.TextBase >= data.TextEnds.Size())
        return {};
    return NewText(column, int(index - data.TextBase));
}

QString TListBlock::NewText(int column, int i) const {
    const TColumnData& data = FColumns[size_t(column)];
    if (i < 0 || size_t(i) >= data.TextEnds.Size())
        return {};
    const qsizetype start = i == 0 ? 0 : qsizetype(data.TextEnds.At(size_t(i) - 1));
    return QString::fromUtf8(data.TextBytes.constData() + start,
                             qsizetype(data.TextEnds.At(size_t(i))) - start);
}

// Cells outside the block count as Null, which lets the readers use this as their range check too.
// A column whose last values are missing can have fewer words than its rows need; those rows are
// Null as well.
bool TListBlock::IsNull(int row, int column) const {
    if (row < 0 || row >= FRows || column < 0 || column >= ColumnCount())
        return true;
    const std::vector<quint64>& present = FColumns[column].Present;
    const size_t word = size_t(row) / 64;
    return word >= present.size() || !(present[word] & (quint64(1) << (row % 64)));
}

// The caller must have ruled out Null, because a column may hold no bytes for such a row. T must
// be as wide as the column's values, so Text columns, whose width can shrink, are read through
// TextIndexAt instead.
template <class T> T TListBlock::Raw(int row, int column) const {
    T value{};
    std::memcpy(&value, FColumns[column].Data.data() + size_t(row) * sizeof(T), sizeof(T));
    return value;
}

QVariant TListBlock::Value(int row, int column) const {
    if (IsNull(row, column))
        return {};
    switch (FInfo->at(column).Type) {
    case TListType::Int:
        return Raw<qint32>(row, column);
    case TListType::BigInt:
        return qlonglong(Raw<qint64>(row, column));
    case TListType::Double:
        return Raw<double>(row, column);
    case TListType::Text:
        return Text(row, column);
    case TListType::Timestamp:
        return ListTime::ToDateTime(Raw<qint64>(row, column));
    case TListType::Date:
        return QDate::fromJulianDay(Raw<qint32>(row, column));
    case TListType::Time:
        return QTime::fromMSecsSinceStartOfDay(Raw<qint32>(row, column));
    }
    return {};
}

double TListBlock::Number(int row, int column) const {
    if (IsNull(row, column))
        return 0;
    switch (FInfo->at(column).Type) {
    case TListType::Int:
        return Raw<qint32>(row, column);
    case TListType::BigInt:
        return double(Raw<qint64>(row, column));
    case TListType::Double:
        return Raw<double>(row, column);
    default:
        return 0;
    }
}

qint64 TListBlock::Integer(int row, int column) const {
    if (IsNull(row, column))
        return 0;
    switch (FInfo->at(column).Type) {
    case TListType::Int:
    case TListType::Date:
    case TListType::Time:
        return Raw<qint32>(row, column);
    case TListType::BigInt:
    case TListType::Timestamp:
        return Raw<qint64>(row, column);
    case TListType::Double:
        return qint64(Raw<double>(row, column));
    // A text that is no whole number gives 0, the same answer as Null; use IsNull to tell them
    // apart.
    case TListType::Text:
        return Text(row, column).toLongLong();
    }
    return 0;
}

QString TListBlock::Text(int row, int column) const {
    if (IsNull(row, column))
        return {};
    quint32 index = 0;
    if (TextIndexAt(row, column, index))
        return OwnText(index, column);
    // Reached for columns other than Text only, so Value does not call back into this method.
    return Value(row, column).toString();
}

ListTime::TWallMsecs TListBlock::WallMsecs(int row, int column) const {
    if (IsNull(row, column) || FInfo->at(column).Type != TListType::Timestamp)
        return 0;
    return Raw<qint64>(row, column);
}

// Counts capacity, not size, so the figure falls after Finish releases spare room. The column list
// and the load's text index are shared and are left out.
qsizetype TListBlock::BytesUsed() const {
    qsizetype bytes = qsizetype(sizeof(TListBlock) + FColumns.capacity() * sizeof(TColumnData));
    for (const TColumnData& data : FColumns) {
        bytes += qsizetype(data.Present.capacity() * sizeof(quint64) + data.Data.capacity());
        bytes += qsizetype(data.TextEnds.Bytes.capacity());
        if (!data.TextBytes.isNull())
            bytes += 16 + data.TextBytes.capacity(); // the shared header and the bytes
    }
    return bytes;
}

// ---------------------------------------------------------------------------

void TListRowSet::Clear() {
    FBlocks.clear();
    FStarts.clear();
    FTextShift.clear();
    FTextSegments.clear();
    FTextCount.clear();
    FRows = 0;
}

// Blocks of one load go in the order they were built, so that the running text count meets each
// block's base. Null and empty blocks are dropped, which keeps the row starts strictly rising.
void TListRowSet::Append(TListBlockPtr block) {
    if (!block || block->RowCount() == 0)
        return;
    const int columns = block->ColumnCount();
    if (int(FTextCount.size()) < columns) {
        FTextCount.resize(size_t(columns), 0);
        FTextSegments.resize(size_t(columns));
    }
    std::vector<qint64> shift;
    for (int column = 0; column < columns; ++column) {
        const int fresh = block->NewTextCount(column);
        if (fresh == 0)
            continue;
        // The blocks of one load continue the set's texts; a block with
        // texts of its own starts again from 0 and is shifted behind them.
        qint64& count = FTextCount[size_t(column)];
        // With 10 texts in the set, the next block of the same load has base 10 and a delta of 0.
        // A block with its own index has base 0 and a delta of 10, so its text 2 becomes number
        // 12.
        const qint64 delta = count - qint64(block->NewTextsBase(column));
        if (delta != 0) {
            if (shift.empty())
                shift.resize(size_t(columns), 0);
            shift[size_t(column)] = delta;
        }
        // The segment holds a plain pointer; the block stays alive through FBlocks, and Clear
        // empties both together.
        FTextSegments[size_t(column)].push_back({count, block.get()});
        count += fresh;
    }
    // Pushed even when empty, so that shifts, starts and blocks share one position per block. An
    // empty vector means no column needs shifting.
    FTextShift.push_back(std::move(shift));
    FStarts.push_back(FRows);
    FRows += block->RowCount();
    FBlocks.push_back(std::move(block));
}

TListColumns TListRowSet::Columns() const {
    return FBlocks.empty() ? TListColumns() : FBlocks.front()->Columns();
}

// Spaces around the asked name are ignored, but not those in the column's own name. The first
// match wins.
int TListRowSet::ColumnOf(const QString& name) const {
    const TListColumns columns = Columns();
    if (!columns)
        return -1;
    for (int column = 0; column < columns->size(); ++column)
        if (columns->at(column).Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

const TListBlock* TListRowSet::Locate(int row, int column, int& inner) const {
    size_t index = 0;
    return Locate(row, column, inner, index);
}

const TListBlock* TListRowSet::Locate(int row, int column, int& inner, size_t& index) const {
    if (row < 0 || row >= FRows || column < 0)
        return nullptr;
    // Finds the first block starting after the row and steps back one. With starts 0, 100 and 250,
    // row 120 lands in block 1 at inner row 20. The first start is 0, so there is a block to step
    // back to.
    const auto next = std::upper_bound(FStarts.cbegin(), FStarts.cend(), row);
    index = size_t(next - FStarts.cbegin()) - 1;
    inner = row - FStarts[index];
    const TListBlock* block = FBlocks[index].get();
    return column < block->ColumnCount() ? block : nullptr;
}

bool TListRowSet::IsTextColumn(int column) const {
    const TListColumns columns = Columns();
    return columns && column >= 0 && column < columns->size() && columns->at(column).Type == TListType::Text;
}

// Goes from the cell's raw index, by way of the block's shift, to the set's text number and then
// to the segment holding it. On false the text is left untouched, so callers start with an empty
// one.
bool TListRowSet::TextOf(int row, int column, QString& text) const {
    int inner = 0;
    size_t index = 0;
    const TListBlock* block = Locate(row, column, inner, index);
    quint32 raw = 0;
    if (!block || !block->TextIndexAt(inner, column, raw))
        return false;
    const std::vector<qint64>& shift = FTextShift[index];
    const qint64 at = qint64(raw) + (shift.empty() ? 0 : shift[size_t(column)]);
    if (size_t(column) >= FTextSegments.size() || at < 0 || at >= FTextCount[size_t(column)])
        return false;
    const std::vector<TTextSegment>& segments = FTextSegments[size_t(column)];
    // The same search over the segments' first numbers: with firsts 0, 10 and 14, text 12 is in
    // the second segment, at position 2 of that block's new texts.
    const auto next = std::upper_bound(segments.cbegin(), segments.cend(), at,
                                       [](qint64 value, const TTextSegment& s) { return value < s.First; });
    if (next == segments.cbegin())
        return false;
    const TTextSegment& segment = *std::prev(next);
    text = segment.Block->NewText(column, int(at - segment.First));
    return true;
}

bool TListRowSet::IsNull(int row, int column) const {
    int inner = 0;
    const TListBlock* block = Locate(row, column, inner);
    return !block || block->IsNull(inner, column);
}

// Text columns must take the way through the set, since a block asked directly would give an empty
// text for one first seen in an earlier block. Integer and Text branch for the same reason.
QVariant TListRowSet::Value(int row, int column) const {
    if (IsTextColumn(column)) {
        QString text;
        return TextOf(row, column, text) ? QVariant(text) : QVariant();
    }
    int inner = 0;
    const TListBlock* block = Locate(row, column, inner);
    return block ? block->Value(inner, column) : QVariant();
}

// Needs no branch for texts, because a block answers 0 for a Text column without looking the text
// up.
double TListRowSet::Number(int row, int column) const {
    int inner = 0;
    const TListBlock* block = Locate(row, column, inner);
    return block ? block->Number(inner, column) : 0;
}

qint64 TListRowSet::Integer(int row, int column) const {
    if (IsTextColumn(column)) {
        QString text;
        return TextOf(row, column, text) ? text.toLongLong() : 0;
    }
    int inner = 0;
    const TListBlock* block = Locate(row, column, inner);
    return block ? block->Integer(inner, column) : 0;
}

QString TListRowSet::Text(int row, int column) const {
    if (IsTextColumn(column)) {
        QString text;
        TextOf(row, column, text);
        return text;
    }
    int inner = 0;
    const TListBlock* block = Locate(row, column, inner);
    return block ? block->Text(inner, column) : QString();
}

qsizetype TListRowSet::BytesUsed() const {
    qsizetype bytes = 0;
    for (const TListBlockPtr& block : FBlocks)
        bytes += block->BytesUsed();
    // The texts themselves are counted with the blocks that first saw them.
    for (const std::vector<TTextSegment>& segments : FTextSegments)
        bytes += qsizetype(sizeof segments + segments.capacity() * sizeof(TTextSegment));
    for (const std::vector<qint64>& shift : FTextShift)
        bytes += qsizetype(sizeof shift + shift.capacity() * sizeof(qint64));
    return bytes;
}

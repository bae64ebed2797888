#include "uListRows.h"

#include <algorithm>
#include <cstring>

namespace {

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

} // namespace

TListBlock::TListBlock(TListColumns columns) : FInfo(std::move(columns)) {
    const int count = FInfo ? int(FInfo->size()) : 0;
    FColumns.resize(count);
    FWidth.reserve(count);
    for (int column = 0; column < count; ++column)
        FWidth.push_back(WidthOf(FInfo->at(column).Type));
}

void TListBlock::AppendRow() {
    ++FRows;
}

unsigned char* TListBlock::Slot(int column) {
    TColumnData& data = FColumns[column];
    const int row = FRows - 1;
    const size_t word = size_t(row) / 64;
    if (data.Present.size() <= word)
        data.Present.resize(word + 1, 0);
    data.Present[word] |= quint64(1) << (row % 64);
    const size_t width = size_t(FWidth[column]);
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

void TListBlock::SetText(int column, const QString& value) {
    if (column < 0 || column >= ColumnCount() || FRows == 0)
        return;
    switch (FInfo->at(column).Type) {
    case TListType::Text: {
        TColumnData& data = FColumns[column];
        auto found = data.TextIndex.constFind(value);
        quint32 index = 0;
        if (found != data.TextIndex.cend()) {
            index = found.value();
        } else {
            index = quint32(data.Texts.size());
            data.Texts.append(value);
            data.TextIndex.insert(value, index);
        }
        std::memcpy(Slot(column), &index, sizeof index);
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
    default:
        SetText(column, value.toString());
        return;
    }
}

void TListBlock::Finish() {
    for (TColumnData& data : FColumns) {
        data.TextIndex = {};
        data.Present.shrink_to_fit();
        data.Data.shrink_to_fit();
        data.Texts.squeeze();
    }
}

bool TListBlock::IsNull(int row, int column) const {
    if (row < 0 || row >= FRows || column < 0 || column >= ColumnCount())
        return true;
    const std::vector<quint64>& present = FColumns[column].Present;
    const size_t word = size_t(row) / 64;
    return word >= present.size() || !(present[word] & (quint64(1) << (row % 64)));
}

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
        return FColumns[column].Texts.at(Raw<quint32>(row, column));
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
    case TListType::Text:
        return FColumns[column].Texts.at(Raw<quint32>(row, column)).toLongLong();
    }
    return 0;
}

QString TListBlock::Text(int row, int column) const {
    if (IsNull(row, column))
        return {};
    if (FInfo->at(column).Type == TListType::Text)
        return FColumns[column].Texts.at(Raw<quint32>(row, column));
    return Value(row, column).toString();
}

ListTime::TWallMsecs TListBlock::WallMsecs(int row, int column) const {
    if (IsNull(row, column) || FInfo->at(column).Type != TListType::Timestamp)
        return 0;
    return Raw<qint64>(row, column);
}

qsizetype TListBlock::BytesUsed() const {
    qsizetype bytes = qsizetype(sizeof(TListBlock) + FColumns.capacity() * sizeof(TColumnData));
    for (const TColumnData& data : FColumns) {
        bytes += qsizetype(data.Present.capacity() * sizeof(quint64) + data.Data.capacity());
        bytes += data.Texts.capacity() * qsizetype(sizeof(QString));
        for (const QString& text : data.Texts)
            bytes += 16 + text.capacity() * 2; // the text's shared header and characters
    }
    return bytes;
}

// ---------------------------------------------------------------------------

void TListRowSet::Clear() {
    FBlocks.clear();
    FStarts.clear();
    FRows = 0;
}

void TListRowSet::Append(TListBlockPtr block) {
    if (!block || block->RowCount() == 0)
        return;
    FStarts.push_back(FRows);
    FRows += block->RowCount();
    FBlocks.push_back(std::move(block));
}

TListColumns TListRowSet::Columns() const {
    return FBlocks.empty() ? TListColumns() : FBlocks.front()->Columns();
}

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
    if (row < 0 || row >= FRows || column < 0)
        return nullptr;
    const auto next = std::upper_bound(FStarts.cbegin(), FStarts.cend(), row);
    const size_t index = size_t(next - FStarts.cbegin()) - 1;
    inner = row - FStarts[index];
    const TListBlock* block = FBlocks[index].get();
    return column < block->ColumnCount() ? block : nullptr;
}

bool TListRowSet::IsNull(int row, int column) const {
    int inner = 0;
    const TListBlock* block = Locate(row, column, inner);
    return !block || block->IsNull(inner, column);
}

QVariant TListRowSet::Value(int row, int column) const {
    int inner = 0;
    const TListBlock* block = Locate(row, column, inner);
    return block ? block->Value(inner, column) : QVariant();
}

double TListRowSet::Number(int row, int column) const {
    int inner = 0;
    const TListBlock* block = Locate(row, column, inner);
    return block ? block->Number(inner, column) : 0;
}

qint64 TListRowSet::Integer(int row, int column) const {
    int inner = 0;
    const TListBlock* block = Locate(row, column, inner);
    return block ? block->Integer(inner, column) : 0;
}

QString TListRowSet::Text(int row, int column) const {
    int inner = 0;
    const TListBlock* block = Locate(row, column, inner);
    return block ? block->Text(inner, column) : QString();
}

qsizetype TListRowSet::BytesUsed() const {
    qsizetype bytes = 0;
    for (const TListBlockPtr& block : FBlocks)
        bytes += block->BytesUsed();
    return bytes;
}

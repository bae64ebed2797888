#pragma once

#include "uListTime.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

// Rows of a list read from the database, kept compact: one typed array per
// column instead of one QVariant per cell. A list arrives in blocks (the
// batches a loader hands over); a block is filled on one thread, then only
// read, so it can be handed to another thread as it is.
//
// Per column a block keeps a bit per row (value or Null) and the values in
// the column's own form: 4 bytes for integers, dates, times and texts (an
// index into the column's distinct texts: list columns repeat their texts),
// 8 for big integers, numbers and timestamps. A column stays unallocated up
// to its first value, so columns a list never fills cost nothing.

enum class TListType : quint8 {
    Int,       // qint32
    BigInt,    // qint64
    Double,    // double
    Text,      // QString
    Timestamp, // wall-clock milliseconds (ListTime), shown as a local QDateTime
    Date,      // Julian day, shown as a QDate
    Time,      // milliseconds of the day, shown as a QTime
};

struct TListColumnInfo {
    QString Name;
    TListType Type = TListType::Text;
};
using TListColumns = std::shared_ptr<const QVector<TListColumnInfo>>;

// One block of rows: built row by row (AppendRow, then the Set… calls for
// the columns that are not Null), finished, then read.
class TListBlock {
public:
    explicit TListBlock(TListColumns columns);

    const TListColumns& Columns() const { return FInfo; }
    int ColumnCount() const { return int(FColumns.size()); }
    int RowCount() const { return FRows; }

    // Building. The Set… calls write the last appended row; a value of
    // another form than the column's is converted (a number into a text
    // column becomes its text).
    void AppendRow();
    void SetInt(int column, qint64 value);
    void SetDouble(int column, double value);
    void SetText(int column, const QString& value);
    void SetTimestamp(int column, ListTime::TWallMsecs value);
    void SetDate(int column, qint32 julianDay);
    void SetTime(int column, qint32 msecsOfDay);
    // Any value in the column's form: for rows that come as QVariants.
    void SetValue(int column, const QVariant& value);
    // Frees what only building needed and the arrays' spare room.
    void Finish();

    // Reading.
    bool IsNull(int row, int column) const;
    // The value as the database driver would give it: int, qlonglong,
    // double, QString, QDateTime (local), QDate, QTime; Null: a null QVariant.
    QVariant Value(int row, int column) const;
    // Numbers of number columns (0 for Null and for other columns).
    double Number(int row, int column) const;
    qint64 Integer(int row, int column) const;
    QString Text(int row, int column) const;
    ListTime::TWallMsecs WallMsecs(int row, int column) const;

    // Bytes the block holds (arrays and texts), for the memory budget.
    qsizetype BytesUsed() const;

private:
    struct TColumnData {
        std::vector<quint64> Present;      // bit per row: a value is there
        std::vector<unsigned char> Data;   // the values, the column's width each
        QStringList Texts;                 // text columns: distinct texts
        QHash<QString, quint32> TextIndex; // while building only
    };
    // Marks the last row's cell present and returns its value's bytes.
    unsigned char* Slot(int column);
    template <class T> T Raw(int row, int column) const;

    TListColumns FInfo;
    std::vector<TColumnData> FColumns;
    std::vector<int> FWidth;
    int FRows = 0;
};
using TListBlockPtr = std::shared_ptr<const TListBlock>;

// The blocks of one list in order, read as one set of rows. Every block of
// a set has the same columns.
class TListRowSet {
public:
    void Clear();
    void Append(TListBlockPtr block);

    int RowCount() const { return FRows; }
    int BlockCount() const { return int(FBlocks.size()); }
    // The columns of the set (empty before its first block).
    TListColumns Columns() const;
    // A column by name without regard to case; -1 when there is none.
    int ColumnOf(const QString& name) const;

    bool IsNull(int row, int column) const;
    QVariant Value(int row, int column) const;
    double Number(int row, int column) const;
    qint64 Integer(int row, int column) const;
    QString Text(int row, int column) const;

    qsizetype BytesUsed() const;

private:
    // The block holding a row and the row's index inside it; nullptr
    // outside the rows or the columns.
    const TListBlock* Locate(int row, int column, int& inner) const;

    std::vector<TListBlockPtr> FBlocks;
    std::vector<int> FStarts; // first row of each block
    int FRows = 0;
};

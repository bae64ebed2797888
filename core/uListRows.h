#pragma once

#include "uListTime.h"

#include <QByteArray>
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
// the column's own form: 4 bytes for integers, dates and times, 8 for big
// integers, numbers and timestamps, and for texts an index into the
// column's distinct texts (list columns repeat their texts), narrowed to 1
// or 2 bytes when the indexes fit. A column stays unallocated up to its
// first value, so columns a list never fills cost nothing.
//
// The distinct texts are kept once per list, not once per block: the blocks
// of one load share a TListTextIndex while they are built, each block
// carries only the texts first seen in it, and the TListRowSet that reads
// the blocks finds each text in its block. A block keeps its new texts as
// UTF-8 one after the other plus where each ends (2 bytes an end while they
// fit), not a QString each: many list texts are short or met once (numbers,
// plates), UTF-8 is what the database sends and half the size of QString's
// characters for the mostly Latin list texts, and a text is decoded only
// when it is read.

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

// The distinct texts of one load's text columns, used on the load's thread
// while its blocks are built: each text gets one index per column for the
// whole load, in the order the texts are first seen.
class TListTextIndex {
public:
    // The index of the text (UTF-8) in column; isNew when it was not seen
    // before.
    quint32 IndexOf(int column, const char* utf8, qsizetype size, bool& isNew);

private:
    std::vector<QHash<QByteArray, quint32>> FColumns;
};
using TListTextIndexPtr = std::shared_ptr<TListTextIndex>;

// One block of rows: built row by row (AppendRow, then the Set… calls for
// the columns that are not Null), finished, then read.
class TListBlock {
public:
    // Without a text index the block keeps its texts to itself (every text
    // is first seen in it). With one, the block's text indexes are the
    // load's: a text seen in an earlier block of the load is not kept again,
    // so such a block is read through the TListRowSet its load's blocks go
    // into (the block alone reads only the texts first seen in it).
    explicit TListBlock(TListColumns columns, TListTextIndexPtr texts = {});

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
    // A text as UTF-8, as the database sends it: a text met before costs
    // no decoding.
    void SetTextUtf8(int column, const char* utf8, qsizetype size);
    void SetTimestamp(int column, ListTime::TWallMsecs value);
    void SetDate(int column, qint32 julianDay);
    void SetTime(int column, qint32 msecsOfDay);
    // Any value in the column's form: for rows that come as QVariants.
    void SetValue(int column, const QVariant& value);
    // Frees what only building needed (the load's text index included) and
    // the arrays' spare room, and narrows text indexes that fit.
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

    // Text columns: a row's index into the column's texts (false for Null
    // and for other columns), and the texts first seen in this block, which
    // have the indexes from NewTextsBase on.
    bool TextIndexAt(int row, int column, quint32& index) const;
    int NewTextCount(int column) const { return int(FColumns[size_t(column)].TextEnds.Size()); }
    QString NewText(int column, int i) const;
    quint32 NewTextsBase(int column) const { return FColumns[size_t(column)].TextBase; }

    // Bytes the block holds (arrays and texts), for the memory budget.
    qsizetype BytesUsed() const;

private:
    // Unsigned numbers of 4 bytes each while building, narrowed to 1 or 2
    // bytes each when the largest fits.
    struct TPackedNumbers {
        std::vector<unsigned char> Bytes;
        int Width = 4;
        size_t Size() const { return Bytes.size() / size_t(Width); }
        quint32 At(size_t i) const;
        void Append(quint32 value);
        void Narrow();
    };
    struct TColumnData {
        std::vector<quint64> Present;    // bit per row: a value is there
        std::vector<unsigned char> Data; // the values, the column's width each
        QByteArray TextBytes;            // text columns: the texts first seen here (UTF-8),
        TPackedNumbers TextEnds;         // one after the other, and where each ends
        quint32 TextBase = 0;            // the index of the first of them
    };
    // Marks the last row's cell present and returns its value's bytes.
    unsigned char* Slot(int column);
    template <class T> T Raw(int row, int column) const;
    // The text of an index the block itself holds (empty otherwise).
    QString OwnText(quint32 index, int column) const;
    void NarrowTextIndexes(int column);

    TListColumns FInfo;
    TListTextIndexPtr FTextIndex; // while building only
    std::vector<TColumnData> FColumns;
    std::vector<int> FWidth;
    int FRows = 0;
};
using TListBlockPtr = std::shared_ptr<const TListBlock>;

// The blocks of one list in order, read as one set of rows. Every block of
// a set has the same columns. The set keeps each column's distinct texts
// once, appending the texts each block saw first; blocks built with their
// own texts (no shared index) are read just as well.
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
    const TListBlock* Locate(int row, int column, int& inner, size_t& index) const;
    bool IsTextColumn(int column) const;
    // The text of a text column's cell through the set's texts.
    bool TextOf(int row, int column, QString& text) const;

    std::vector<TListBlockPtr> FBlocks;
    std::vector<int> FStarts; // first row of each block
    // Per block and text column, what its indexes add to reach the set's
    // text numbers: 0 for the blocks of one load, which share their indexes.
    std::vector<std::vector<qint64>> FTextShift;
    // Per text column, the blocks holding its texts: the set's number of
    // each block's first new text, in order.
    struct TTextSegment {
        qint64 First;
        const TListBlock* Block;
    };
    std::vector<std::vector<TTextSegment>> FTextSegments;
    std::vector<qint64> FTextCount; // per column
    int FRows = 0;
};

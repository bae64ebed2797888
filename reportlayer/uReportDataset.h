#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The rows a report band walks. The report table of the report data and the
// user datasets of receipts and statistics blocks implement it; the layer
// reads nothing else from them, so it never depends on where rows come from.
//
// Rows are read by index (0 .. RowCount() - 1): the layout runs twice (the
// first pass counts pages for "page 1 from 3") and sums walk the rows of a
// band again, so a forward-only cursor would not do.
class IReportDataset {
public:
    virtual ~IReportDataset() = default;

    virtual int RowCount() const = 0;
    // The field names in column order.
    virtual QStringList FieldNames() const = 0;
    // The value of a field (name compared without regard to case) in a row.
    // Returns false when the dataset has no such field.
    virtual bool Value(int row, const QString& field, QVariant& value) const = 0;
    // A dataset that can read a field by its index names the index here
    // (-1: read by name); a layout asks once per field and then reads every
    // row through ValueAt.
    virtual int FieldIndex(const QString& field) const {
        Q_UNUSED(field);
        return -1;
    }
    virtual bool ValueAt(int row, int field, QVariant& value) const {
        Q_UNUSED(row);
        Q_UNUSED(field);
        Q_UNUSED(value);
        return false;
    }
};

// A dataset whose rows the caller produces on demand: a row count and a
// function that answers a field of a row. Receipts and statistics blocks use
// it for rows that are not a table.
class TReportUserDataset final : public IReportDataset {
public:
    using TValueFunction = std::function<bool(int row, const QString& field, QVariant& value)>;

    TReportUserDataset(int rowCount, QStringList fieldNames, TValueFunction value)
        : RowCount_(rowCount), FieldNames_(std::move(fieldNames)), Value_(std::move(value)) {}

    int RowCount() const override { return RowCount_; }
    QStringList FieldNames() const override { return FieldNames_; }
    bool Value(int row, const QString& field, QVariant& value) const override {
        return Value_ ? Value_(row, field, value) : false;
    }
    void SetRowCount(int rowCount) { RowCount_ = rowCount; }

private:
    int RowCount_;
    QStringList FieldNames_;
    TValueFunction Value_;
};

#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// One row added to the first sheet of an .xlsx book, keeping everything
// else the book holds (other sheets, the user's cells, styles, formulas).
// A missing book is made new, with one empty sheet, by libxlsxwriter; an
// existing one is edited in its zip (libzip): only the first sheet's XML
// and, for a number format the book lacks, its styles change. The edited
// book is written beside the old one and renamed over it, so a failure
// leaves the book as it was.
class TXlsxSheetAppend {
public:
    // A cell to write: a text (written inline) or a number with its number
    // format ("0.00"; empty: General).
    struct TCell {
        int Column = 0; // 1 = A
        QVariant Value;
        QString NumberFormat;
    };

    // The last row a sheet can have.
    static constexpr int MaxRows = 1048576;

    explicit TXlsxSheetAppend(QString path) : m_path(std::move(path)) {}

    // Reads the book (made first when missing). False with Error set when
    // it cannot be read.
    bool Open();
    // The first row, from 1, in which every one of these columns is empty
    // or blank; 0 when the sheet has none left.
    int FirstEmptyRow(const QList<int>& columns) const;
    // Sets the cells of a row (other cells of that row stay).
    void SetCells(int row, const QList<TCell>& cells);
    // Writes the book back. False with Error set when it could not be.
    bool Save();

    QString Error() const { return m_error; }

private:
    struct TState;
    bool CreateEmptyBook();

    QString m_path;
    QString m_error;
    std::shared_ptr<TState> m_state;
};

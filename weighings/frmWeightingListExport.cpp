/*
 * Writes the rows of a list to a text or CSV file, chosen by the file's extension. Save collects
 * the visible columns in the order shown, then writes the captions and each row through CellText
 * and Line. Errors come back in the result record, and the target file is replaced only when
 * everything has been written.
 */
#include "frmWeightingListExport.h"

#include "uCsv.h"
#include "uHelpFunctions.h"
#include "uListKit.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QHeaderView>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

// Case is ignored and only the last extension counts: "list.old.csv" is CSV.
TWeightingListExport::TFormat TWeightingListExport::FormatOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    if (suffix == QLatin1String("TXT"))
        return TFormat::Text;
    if (suffix == QLatin1String("CSV"))
        return TFormat::Csv;
    return TFormat::None;
}

QString TWeightingListExport::Line(const QStringList& values, TFormat format, const QString& separator) {
    if (format != TFormat::Csv)
        return values.join(separator);
    return CsvLine(values, separator, false);
}

// Takes the model's own number text first, then a numeric edit value; anything else returns its
// display text at once, so the decimal mark never alters words or dates.
QString TWeightingListExport::CellText(const QModelIndex& index, QChar decimalMark) {
    QString number = index.data(NumberTextRole).toString();
    if (number.isEmpty()) {
        const QVariant value = index.data(Qt::EditRole);
        switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const QVariant shown =
                index.model()->headerData(index.column(), Qt::Horizontal, ListKit::ColumnSumDecimalsRole);
            // With 3 decimals in the column header 12.5 becomes 12.500; without that setting it
            // stays 12.5, at up to 15 significant digits.
            const int decimals = shown.isValid() ? shown.toInt() : -1;
            number = decimals >= 0 ? QString::number(value.toDouble(), 'f', decimals)
                                   : QString::number(value.toDouble(), 'g', 15);
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            number = value.toString();
            break;
        default:
            return index.data(Qt::DisplayRole).toString();
        }
    }
    if (decimalMark != QLatin1Char('.'))
        number.replace(QLatin1Char('.'), decimalMark);
    return number;
}

bool TWeightingListExport::Save(const QString& fileName, const QAbstractItemModel* rows,
                                const QHeaderView* header, const QString& separator,
                                const QList<int>& skipColumns, TResultRec& result, QChar decimalMark) {
    THelpFunctions::InitResultRec(result);
    const TFormat format = FormatOf(fileName);
    if (format == TFormat::None || !rows || !header) {
        result.IsOk = true; // nothing to write for this kind of file
        return true;
    }
    // Walks visual positions but stores logical indexes, since these address the model; moved
    // columns thus keep their place on screen. The header must belong to a model with the same
    // columns as rows.
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical) && !skipColumns.contains(logical))
            columns << logical;
    }
    // Writes to a temporary file that commit renames, so a failure before that leaves an existing
    // file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        result.Info = file.errorString();
        return false;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    QStringList values;
    for (int column : columns)
        values << rows->headerData(column, Qt::Horizontal).toString();
    out << Line(values, format, separator) << '\n';
    for (int row = 0; row < rows->rowCount(); ++row) {
        values.clear();
        for (int column : columns) {
            QString text = CellText(rows->index(row, column), decimalMark);
            // A line break inside a value would start a new row in the text file.
            if (format == TFormat::Text)
                text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
            values << text;
        }
        out << Line(values, format, separator) << '\n';
    }
    // The stream has a buffer of its own; without the flush its last part would be missing from
    // the committed file.
    out.flush();
    if (!file.commit()) {
        result.Info = file.errorString();
        return false;
    }
    result.IsOk = true;
    return true;
}

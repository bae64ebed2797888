#include "frmWeightingListExport.h"

#include "uCsv.h"
#include "uHelpFunctions.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QHeaderView>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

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
    return CsvLine(values, separator, true);
}

bool TWeightingListExport::Save(const QString& fileName, const QAbstractItemModel* rows,
                                const QHeaderView* header, const QString& separator,
                                const QList<int>& skipColumns, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const TFormat format = FormatOf(fileName);
    if (format == TFormat::None || !rows || !header) {
        result.IsOk = true; // nothing to write for this kind of file
        return true;
    }
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical) && !skipColumns.contains(logical))
            columns << logical;
    }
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
            QString text = rows->index(row, column).data(Qt::DisplayRole).toString();
            // A line break inside a value would start a new row in the text file.
            if (format == TFormat::Text)
                text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
            values << text;
        }
        out << Line(values, format, separator) << '\n';
    }
    out.flush();
    if (!file.commit()) {
        result.Info = file.errorString();
        return false;
    }
    result.IsOk = true;
    return true;
}

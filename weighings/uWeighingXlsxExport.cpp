/*
 * Writes one weighing into the scale's Excel book. BeginExport decides whether there is anything
 * to do and supplies the weighing as a copy, the export columns are narrowed to those with an
 * Excel column number, and TXlsxSheetAppend finds the row, takes the cells and saves. The cells
 * exist only in memory until Save, so an earlier return leaves a book that already existed
 * unchanged.
 */
#include "uWeighingXlsxExport.h"

#include "uHelpFunctions.h"
#include "uWeighingExportCopy.h"
#include "uXlsxSheetAppend.h"

#include <QFileInfo>

bool TWeighingXlsxExport::IsConfigured(const TScale& scale) {
    return scale.ExportIsExcelOpen() && !scale.ExportExcelOpenName().trimmed().isEmpty();
}

QString TWeighingXlsxExport::BookPath(const TScale& scale) {
    QString name = scale.ExportExcelOpenName().trimmed();
    // The suffix is whatever follows the last dot: "log" becomes "log.xlsx", but "scale.1" already
    // has the suffix "1" and stays as it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".xlsx");
    if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')))
        return THelpFunctions::GetTempBaseFolder() + name;
    return name;
}

void TWeighingXlsxExport::ExportWeighingToExcel(const TCustomScaleWeighing& scale, qint32 idWeighing,
                                                TResultRec& result, bool withoutDb,
                                                const TExportAttributeTypeList* columns) {
    TCustomScaleWeighing copy;
    if (!WeighingExport::BeginExport(scale, idWeighing, withoutDb, IsConfigured(scale), copy, result))
        return;
    TExportAttributeTypeList own;
    const TExportAttributeTypeList* list = WeighingExport::Columns(columns, own, result);
    if (!list)
        return;
    TExportAttributeTypeList exported;
    // A row is judged empty by these columns alone, so notes a user keeps in other columns do not
    // block it.
    QList<int> columnNumbers;
    for (const TExportAttributeTypePtr& column : *list) {
        if (column && column->IsExportExcel() && column->GetExcelColumnNumber() > 0) {
            exported << column;
            columnNumbers << column->GetExcelColumnNumber();
        }
    }

    const QString path = BookPath(scale);
    TXlsxSheetAppend book(path);
    // Failure is assumed from here on; only the end of the method sets IsOk again.
    result.IsOk = false;
    if (!book.Open()) {
        result.Info = book.Error();
        return;
    }
    int row = book.FirstEmptyRow(columnNumbers);
    if (row == 0) {
        result.Info = QStringLiteral("The first sheet of %1 has no empty row left").arg(path);
        return;
    }
    if (row == 1 && scale.ExportIsHeaders()) {
        QList<TXlsxSheetAppend::TCell> headers;
        for (const TExportAttributeTypePtr& column : exported) {
            const QString header = WeighingExport::HeaderText(copy, *column);
            // Negative Ids are not attributes and always get their header; an attribute gets one
            // only when this weighing has it.
            if (column->Id() < 0 || copy.FindAttributeValue(column->Id()))
                headers << TXlsxSheetAppend::TCell{column->GetExcelColumnNumber(), header, {}};
        }
        book.SetCells(1, headers);
        row = 2;
    }

    const QString weightMask = THelpFunctions::BuildDecimalMask(copy.Accuracy(), true);
    QList<TXlsxSheetAppend::TCell> cells;
    for (const TExportAttributeTypePtr& column : exported) {
        const int number = column->GetExcelColumnNumber();
        const TCustomWeighting& w = copy.WeightingItem;
        switch (column->Id()) {
        // These three Ids give the gross, tare and net weight as numbers under the weight mask.
        // Other negative Ids are written as text below.
        case -980:
            cells << TXlsxSheetAppend::TCell{number, w.ValueGross(), weightMask};
            continue;
        case -970:
            cells << TXlsxSheetAppend::TCell{number, w.ValueTare(), weightMask};
            continue;
        case -960:
            cells << TXlsxSheetAppend::TCell{number, w.ValueNet(), weightMask};
            continue;
        default:
            break;
        }
        if (column->Id() < 0) {
            cells << TXlsxSheetAppend::TCell{number, WeighingExport::ValueText(copy, *column), {}};
            continue;
        }
        const TWeightingAttribTypeValuePtr value = copy.FindAttributeValue(column->Id());
        // An attribute the weighing does not have leaves its cell untouched.
        if (!value)
            continue;
        const int decimals = WeighingExport::NumberDecimals(*value);
        bool isNumber = false;
        const double raw = value->AttrValue().toDouble(&isNumber);
        // Zero decimals still make a number cell; a negative count, or a value that does not
        // convert, is written as text. With 2 decimals 12.5 is stored as 12.5 and only displayed
        // with two places.
        if (decimals >= 0 && isNumber)
            cells << TXlsxSheetAppend::TCell{number, raw, THelpFunctions::BuildDecimalMask(decimals, true)};
        else
            cells << TXlsxSheetAppend::TCell{number, value->AttrValueAsString(), {}};
    }
    book.SetCells(row, cells);
    if (!book.Save()) {
        result.Info = book.Error();
        return;
    }
    result.IsOk = true;
    // The sheet row written, counted from 1.
    result.ValueID = row;
}

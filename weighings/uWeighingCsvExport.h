#pragma once

#include "cItemAttributeType.h"
#include "cItemCustomScaleWeighing.h"
#include "uResultRec.h"

#include <QString>

// The per-weighing CSV export of the station logic: one line per weighing
// into each CSV file the scale's export settings switch on (its own file,
// the daily file, the common file and the running totals file), with the
// columns marked for CSV in the attribute-export settings.
//
// Fields are separated by the settings' export separator; a field holding
// the separator, a quote or a line break is quoted as CSV requires (quotes
// doubled), so a value can never split or shift a row. Each file is
// rewritten whole through a temporary file, so a failed write leaves the
// file as it was.
class TWeighingCsvExport {
public:
    // Whether the scale writes any CSV file.
    static bool IsConfigured(const TScale& scale);
    // "<folder>/<base name>" of the weighing's own file, without ".csv";
    // empty when the scale writes no own file. The scale's name loses "/",
    // "\\" and "..", so the file stays in the folder.
    static QString SeparateFileBase(const TScale& scale, qint32 idWeighing, const QDateTime& creationDate,
                                    bool withoutDb = false);

    // Writes the weighing held by source (a runtime scale whose weighing and
    // values are loaded) to every active file; with the scale's
    // ExportDeletedHandling the trailing column "removed" says "yes" for a
    // deleted one. IsOk when every active file was written (also when none
    // is active); Info names the files that failed, the others are written.
    // columns nullptr: the attribute-export settings are read.
    static void ExportWeighing(const TCustomScaleWeighing& source, TResultRec& result, bool deleted,
                               const TExportAttributeTypeList* columns = nullptr, bool withoutDb = false);

    // The export of a stored weighing (or, without database, of the one the
    // scale holds): its own copy is built and written as ExportWeighing does.
    static void ExportWeighingToCsv(const TCustomScaleWeighing& scale, qint32 idWeighing, TResultRec& result,
                                    bool deleted, bool withoutDb,
                                    const TExportAttributeTypeList* columns = nullptr);

    // Readies a loaded weighing for the exports: its product value (type 9)
    // shows the product's name, and a product code value (type 6) exists:
    // the weighing's own, else the product element's code, else an empty
    // one. False when the product's values could not be read.
    static bool PrepareProductColumns(TCustomScaleWeighing& copy);

    // One line (and, when asked, the header line first) appended to one file.
    static void WriteWeighingCsv(const TCustomScaleWeighing& source, TResultRec& result, bool clear,
                                 bool deleted, const TExportAttributeTypeList& columns,
                                 const QString& fileName);

    // ";" for separator setting 1, "," for 2, a space for any other.
    static QChar Separator();
};

#pragma once

#include "cItemAttributeType.h"
#include "cItemCustomScaleWeighing.h"
#include "uResultRec.h"

#include <QString>

// A weighing as one row of the scale's Excel book: the first row whose
// export columns are all empty, below a header row the export writes into
// an empty sheet. Weights are numbers with the scale's accuracy as their
// format.
class TWeighingXlsxExport {
public:
    static bool IsConfigured(const TScale& scale);
    // The book: the configured name, ".xlsx" added when it has no suffix; a
    // bare name lies in the temporary base folder.
    static QString BookPath(const TScale& scale);

    // IsOk when the row was written or there was nothing to do; a book
    // without an empty row left, or one that cannot be read or written,
    // fails with the reason in Info and stays as it was.
    static void ExportWeighingToExcel(const TCustomScaleWeighing& scale, qint32 idWeighing,
                                      TResultRec& result, bool withoutDb,
                                      const TExportAttributeTypeList* columns = nullptr);
};

#pragma once

#include "uReportDocument.h"

#include <QString>

struct TResultRec;

// The exports the preview offers for a laid-out report: the pages as PDF or
// JPEG images, the text as a table (XLSX, Excel XML, CSV ";", RTF).
class TReportDocumentExport {
public:
    enum class TFormat { Pdf, Xlsx, Xml, Csv, Rtf, Jpeg };
    static constexpr TFormat Formats[] = {TFormat::Pdf, TFormat::Xlsx, TFormat::Xml,
                                          TFormat::Csv, TFormat::Rtf,  TFormat::Jpeg};

    // title names the sheet of a spreadsheet.
    static TResultRec Write(const TReportDocument& document, TFormat format, const QString& path,
                            const QString& title);
    // The file name extension without the dot ("pdf", "xlsx", ...).
    static QString Suffix(TFormat format);
    // The button's caption ("PDF", "XLSX", ...).
    static QString Name(TFormat format);
};

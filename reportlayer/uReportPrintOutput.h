#pragma once

#include "uReportDocument.h"

#include <QByteArray>
#include <QString>

struct TResultRec;

// Printing without a dialog: a laid-out report through QPrinter to a named
// (or the default) printer with copies, and bytes for a dot-matrix printer
// sent raw through CUPS. A missing printer or a refused job is an error.
class TReportPrintOutput {
public:
    // printerName empty: the default printer.
    static TResultRec Print(const TReportDocument& document, const QString& printerName, int copies,
                            const QString& jobTitle);
    static TResultRec PrintRaw(const QByteArray& bytes, const QString& printerName, int copies,
                               const QString& jobTitle);
};

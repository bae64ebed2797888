#pragma once

#include "uReportDocument.h"

#include <QByteArray>
#include <QString>

struct TResultRec;

// A laid-out report for a dot-matrix printer in text mode: every page's
// display items on a character grid (10 characters per inch, 6 lines per
// inch), with the printer model's commands, frames drawn from the printer's
// own line characters or as + - |, and text in the language's DOS code page
// or the installation's code page.
class TReportMatrixOutput {
public:
    // The printer command sets of the receipt settings, by their numbers.
    enum class TPrinterModel { None = 0, Epson = 1, Hp = 2, Ibm = 3 };

    struct TOptions {
        TPrinterModel Model = TPrinterModel::None;
        bool GraphicFrames = false; // line-drawing characters instead of + - |
        bool OemText = false;       // text in the DOS code page instead of the installation's
        bool PageBreaks = false;    // form feed after each page
        QString OemCodePage = QStringLiteral("IBM852");
    };

    static constexpr double CellWidthMm = 25.4 / 10;
    static constexpr double CellHeightMm = 25.4 / 6;

    // The page grids as Unicode text, one string per page (for checks and a text preview).
    static QStringList PageTexts(const TReportDocument& document, bool graphicFrames);
    static QByteArray Bytes(const TReportDocument& document, const TOptions& options);
    static TResultRec WriteFile(const TReportDocument& document, const TOptions& options,
                                const QString& path);
};

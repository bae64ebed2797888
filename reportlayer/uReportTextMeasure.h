#pragma once

#include "uReportModel.h"

#include <QFont>
#include <QList>
#include <QString>

// Text measured in millimetres with unhinted metrics, the same for every
// output: lines are broken here once and never again by a paint device.
class TReportTextMeasure {
public:
    struct TLine {
        QString Text;
        double Width = 0; // mm
    };

    // The font a template's font stands for: Arial and its relatives are
    // printed with Liberation Sans, which has the same widths.
    static QFont Font(const TReportFontSpec& spec);

    static double LineHeight(const TReportFontSpec& spec);
    static double Ascent(const TReportFontSpec& spec);
    static double Width(const TReportFontSpec& spec, const QString& text);
    // Breaks a text into lines no wider than width (mm) at blanks, a word
    // wider than the line at a character; "\n" always breaks.
    static QList<TLine> Lines(const TReportFontSpec& spec, const QString& text, double width, bool wordWrap);
};

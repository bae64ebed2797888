#pragma once

#include "uReportModel.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A laid-out report: pages of display items in millimetres from the page's
// top left corner. Every output paints these items as they stand, so a
// printout, a PDF and a preview break lines alike.

enum class TDisplayKind { Text, Box, Line, Image, Modules };

struct TDisplayTextLine {
    QString Text;
    double X = 0;        // mm, left end of the line
    double Baseline = 0; // mm
};

struct TDisplayItem {
    TDisplayKind Kind = TDisplayKind::Box;
    QString ObjectName;
    QRectF Rect; // mm

    // Box (and the background and frame of any object).
    QColor Fill;
    QColor GradientEnd;
    TReportFrame Frame;

    // Text.
    TReportFontSpec Font;
    QColor TextColor = Qt::black;
    QList<TDisplayTextLine> Lines;

    // Line.
    QLineF LineMm;
    double PenWidth = 0.1; // mm
    QColor PenColor = Qt::black;

    // Image: drawn into Rect.
    QImage Image;

    // Modules: dark rectangles (barcode bars, QR modules, chart bars) in mm.
    QList<QRectF> Modules;
    QColor ModuleColor = Qt::black;
    QList<QColor> ModuleColors; // one per module where they differ (chart columns)
};

struct TDisplayPage {
    QList<TDisplayItem> Items;
};

struct TReportDocument {
    TReportPageSetup Page;
    QList<TDisplayPage> Pages;
    // Things that did not stop the report but print differently than asked
    // (a barcode text its kind cannot encode).
    QStringList Warnings;

    QSizeF PageSizeMm() const { return QSizeF(Page.PageWidth() / 10.0, Page.PageHeight() / 10.0); }
};

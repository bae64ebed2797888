#pragma once

#include "uReportDocument.h"

#include <QList>
#include <QString>

// Barcodes, QR codes and charts as vector shapes in millimetres, so a PDF
// stays sharp at any zoom and a printer gets exact modules.
class TReportObjectGraphics {
public:
    // The barcode kinds a template may name, in the order of the program's
    // barcode-type setting (1 to 23).
    static const QStringList& BarcodeKinds();

    // Fills item (kind, modules, lines) for a barcode, QR code or chart
    // object. rect is the object's place; a QR code takes its natural size
    // (modules plus margin times the pixel size). A text the kind cannot
    // encode leaves the frame only and explains why in warning.
    static void Render(const TReportObject& object, const QString& text, QRectF& rect, TDisplayItem& item,
                       QString& warning);

    // Millimetres per pixel at scale 1: a report pixel is a 96 dpi screen
    // pixel, so a default version-1 QR code is 87 pixels on a 96 dpi image.
    static constexpr double MmPerPixel = 25.4 / 96.0;
};

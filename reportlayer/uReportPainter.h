#pragma once

#include "uReportDocument.h"

class QPainter;

// The one paint pass: draws a laid-out page onto any painter (PDF, printer,
// preview, image). dotsPerMm maps the page's millimetres to the device.
class TReportPainter {
public:
    static void Paint(QPainter& painter, const TDisplayPage& page, double dotsPerMm);
};

#pragma once

#include "uReportDocument.h"

#include <QImage>
#include <QString>

struct TResultRec;

// Writes a laid-out report to a PDF file with its fonts embedded. The file
// appears whole or not at all: a failed write leaves an older file as it was.
class TReportPdfOutput {
public:
    static TResultRec Write(const TReportDocument& document, const QString& path);
};

// A page as an image: the preview, the JPEG export and the checks of what a
// page shows.
class TReportImageOutput {
public:
    static QImage Page(const TReportDocument& document, int page, double dotsPerInch);
};

#pragma once

#include "uReportDocument.h"

#include <QImage>
#include <QString>

struct TResultRec;
class TReportRun;

// Writes a laid-out report to a PDF file with its fonts embedded. The file
// appears whole or not at all: a failed write leaves an older file as it was.
class TReportPdfOutput {
public:
    static TResultRec Write(const TReportDocument& document, const QString& path);
    // Lays the run out and writes each page as soon as it is laid out, so a
    // report of any length holds one page in memory.
    static TResultRec Write(TReportRun& run, const QString& path);
};

// A page as an image: the preview, the JPEG export and the checks of what a
// page shows.
class TReportImageOutput {
public:
    static QImage Page(const TReportDocument& document, int page, double dotsPerInch);
    // One JPEG a page: "<base>.jpg" for the first, "<base>_2.jpg", "<base>_3.jpg", ...
    // for the next, where path is "<base>.jpg" (a path without that suffix
    // gets it). Each file appears whole or not at all.
    static TResultRec WriteJpeg(const TReportDocument& document, const QString& path, double dotsPerInch);
    static QString JpegPagePath(const QString& path, int page);

    static constexpr double JpegDotsPerInch = 150;
};

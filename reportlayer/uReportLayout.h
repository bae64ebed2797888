#pragma once

#include "uReportDocument.h"

#include <functional>

struct TResultRec;
class TReportRun;

// Lays a run out into pages. Two passes: the first counts the pages, the
// second lays out again knowing the count ("page 1 from 3").
class TReportLayout {
public:
    static TResultRec Build(TReportRun& run, TReportDocument& document);

    // Takes a complete page (document: the page setup, no pages); false with
    // error stops the layout.
    using TPageSink =
        std::function<bool(const TReportDocument& document, TDisplayPage& page, QString& error)>;
    // Lays out as Build does, but hands each page to sink as soon as it is
    // complete and keeps none, so memory holds one page whatever the rows.
    static TResultRec Stream(TReportRun& run, const TPageSink& sink, QStringList* warnings = nullptr);
};

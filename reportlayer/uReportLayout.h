#pragma once

#include "uReportDocument.h"

struct TResultRec;
class TReportRun;

// Lays a run out into pages. Two passes: the first counts the pages, the
// second lays out again knowing the count ("page 1 from 3").
class TReportLayout {
public:
    static TResultRec Build(TReportRun& run, TReportDocument& document);
};

/*
 * Keeps one global pointer to the series source, null until one is installed.
 */
#include "uSeriesSource.h"

namespace {
TSeriesSource* g_seriesSource = nullptr;
}

void TSeriesSource::Install(TSeriesSource* source) {
    g_seriesSource = source;
}

TSeriesSource* TSeriesSource::Installed() {
    return g_seriesSource;
}

#pragma once

#include "uLocalTimeZone.h"

#include <benchmark/benchmark.h>

// Runs the registered benchmarks inside the application object the measured
// code needs: core for the database, GUI for measuring fonts, widgets for
// the windows' models.
template <class TApplication> int RunBenchmarksIn(int argc, char** argv) {
    LocalTimeZone::ReadOnce();
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

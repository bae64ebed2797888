#pragma once

#include "uWeighingSequence.h"

#include <functional>

class TPrinterOuterModule;

// Plugs the exports of a stored weighing into a scale window's sequence, in
// their order: web service, CSV files, the outside MS SQL table, the Excel
// book and the network printer's label. printer gives the window's printer
// module (nullptr when it has none) at the time a label goes out.
void InstallWeighingExportSteps(TWeighingSteps& steps, std::function<TPrinterOuterModule*()> printer);

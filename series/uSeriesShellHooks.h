#pragma once

// Plugs the series into the program at start: the ribbon commands of the
// series list and the series weighings window, the series manager as the
// source of the series lists of master data and weighings, and the series
// operations of the scale windows.
void InstallSeriesShellHooks();

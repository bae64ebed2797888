#pragma once

// Registers the main window's ribbon commands of the weighing windows (the
// weighings list and the event log). Call once at start, before the main
// window is created: commands without a handler stay disabled.
void InstallWeighingsShellHooks();

#pragma once

// Plugs the fixed-layout reports into the main window: the checkweigher and
// barcode scanner buttons ask for a period with times and preview their
// report. The buttons stay off the ribbon; the installations that use them
// show them.
void InstallFixedReportShellHooks();

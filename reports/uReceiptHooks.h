#pragma once

// Plugs the receipts into the windows below the reports: the station
// logic's receipt after a new weighing, the scale windows' counting
// receipt, and the weighings list's receipt preview and PDF export. Call
// once at start.
void InstallReceiptHooks();

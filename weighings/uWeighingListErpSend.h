#pragma once

class TFormWeightingList;

// The weighings list's "Send to ERP": the focused weighing written to its
// scale's outside MS SQL table, the row's ID kept as the weighing's ERP ID.
// Offered, with the ERP column, only when an active scale exports to MS SQL.
void WireErpSend(TFormWeightingList& form);

#pragma once

// Plugs the master-data windows into the main window at program start: the
// ribbon commands of dictionaries, element and weighing types, the export
// of attributes and the element lists, the ribbon's element-type buttons,
// and the windows the attribute combo frames open.
void InstallMasterDataShellHooks();

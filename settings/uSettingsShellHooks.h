#pragma once

// Opens the settings window from the main window's settings command.
void InstallSettingsShellHooks();

#pragma once

class QObject;
class TCustomScaleWeighing;
class TScaleWindowTimers;

// The station's FTP pieces.

// The scale settings page's connection test. Call once at program start,
// after the application object exists.
void InstallFtpTestHook();

// A scale window's import timer imports the scale's files from its FTP
// folder; the import belongs to owner and ends with it.
void WireFtpImport(TScaleWindowTimers& timers, const TCustomScaleWeighing& scale, QObject* owner);

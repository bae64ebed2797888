#pragma once

#include "uResultRec.h"

#include <QString>
#include <QtGlobal>

// Values fixed for a whole installation rather than for one user or one
// workstation session: the 8-bit code page that bytes for devices, outside
// files and the scrambler use, and the scrambler's start key.
//
// Sources, first match wins: the environment variables VAGOMIR_CODEPAGE and
// VAGOMIR_SCRAMBLER_KEY, then the keys CodePage and ScramblerKey of
// installation.ini in the data folder, then the defaults below. A value that
// is present but unusable is reported by Load and the default is used for it.
class TInstallationSettings {
public:
    static constexpr const char* DefaultCodePage = "windows-1250";
    // Texts scrambled by earlier installations were written with this key;
    // changing it makes their stored credentials unreadable.
    static constexpr quint16 DefaultScramblerKey = 24187;

    QString CodePage = QString::fromLatin1(DefaultCodePage);
    quint16 ScramblerKey = DefaultScramblerKey;

    // installation.ini in the data folder.
    static QString FileName();

    // Fills Settings from the sources. IsOk is false when an entry is present
    // but unusable (unknown code page, key not a number from 0 to 65535);
    // Info then names every such entry (never its value).
    static TResultRec Load(TInstallationSettings& settings);

    // The values in force, cached until the data folder, the environment
    // variables or installation.ini change. Problems are logged once per
    // change, without values.
    static TInstallationSettings Current();
};

#pragma once

#include "uResultRec.h"

#include <QString>

// The program's toolbox: static functions only, no state.
// Folder results always end with a separator.
class THelpFunctions {
public:
    THelpFunctions() = delete;

    static void InitResultRec(TResultRec& rec);

    // The data folder: $VAGOMIR_DATA_DIR when set, else the generic data
    // location + maker and product folder. Not created here.
    static QString GetAppDataFolder();
    static QString GetLogsFolder();
    static QString GetDatabaseFolder();
};

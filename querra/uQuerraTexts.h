#pragma once

#include <QString>

namespace Querra {

// The console's languages; any other number means English.
enum TQuerraLanguage { LanguagePolish = 1, LanguageEnglish = 2, LanguageGerman = 3 };

// 1..3 stay, anything else becomes English.
int NormalLanguage(int language);

// Every text the console shows. The console carries its own texts instead of
// using the program's translations: it is loaded and unloaded at run time,
// and each console window keeps a language of its own.
enum class TQuerraText {
    strtxtFiltering,
    strtxtNoData,
    strtxtExecSqlManager_001,
    strtxtExecSqlManager_002,
    strtxtFormExecSql_001,
    strtxtFormExecSql_002,
    strtxtFormExecSql_003,
    strtxtFormExecSql_004,
    strtxtFormExecSql_005,
    strtxtFormExecSql_006,
    strtxtFormExecSql_007,
    strtxtFormMainQuerra_001,
    strtxtFormMainQuerra_002,
    strtxtFormMainQuerra_003,
    // Window captions.
    barActions,
    barActiveTab,
    barLanguage,
    actTabNewAdd,
    actExecSql,
    actExecScript,
    actCommitSql,
    actRollbackSql,
    actLoadFromFile,
    actSaveToFile,
    actFieldList,
    actClose,
    lblSqlResult,
    OpenDialogTitle,
    SaveDialogTitle,
    FileFilter,
    Count
};

// The console's text table: one row per text, in Polish, English and German.
class TFormResources {
public:
    static QString Text(TQuerraText id, int language);
};

} // namespace Querra

#pragma once

#include <QString>
#include <QStringList>

// Starts the report template designer (Raplico) that ships in the program's
// repDesigner folder, in the interface language and pointed at the report
// engine's translations and the program's templates. The per-scale settings
// page's "Receipt creator" starts it.
class TReportDesignerLauncher {
public:
    TReportDesignerLauncher() = delete;

    // <programFolder>repDesigner/Raplico
    static QString ProgramPath(const QString& programFolder);
    // "-PL" for language 1, "-DE" for 3, "-EN" for any other; then
    // <programFolder>fr_localization/ and <programFolder>reports/.
    static QStringList Arguments(int languageId, const QString& programFolder);
    // Starts it detached (tracked) with those three arguments. Nothing
    // happens and false is returned when the program is missing.
    static bool Start(int languageId, const QString& programFolder);
};

/*
 * Builds the path and command line of the report designer and hands them to TProcessTracker, so
 * the started program is recorded; programFolder is joined as plain text and so has to end with a
 * slash.
 */
#include "uReportDesignerLauncher.h"

#include "uProcessTracker.h"

#include <QFileInfo>

QString TReportDesignerLauncher::ProgramPath(const QString& programFolder) {
    return programFolder + QStringLiteral("repDesigner/Raplico");
}

QStringList TReportDesignerLauncher::Arguments(int languageId, const QString& programFolder) {
    QString language = QStringLiteral("-EN");
    if (languageId == 1)
        language = QStringLiteral("-PL");
    else if (languageId == 3)
        language = QStringLiteral("-DE");
    return {language, programFolder + QStringLiteral("fr_localization/"),
            programFolder + QStringLiteral("reports/")};
}

bool TReportDesignerLauncher::Start(int languageId, const QString& programFolder) {
    const QString program = ProgramPath(programFolder);
    if (!QFileInfo(program).isFile())
        return false;
    // The designer runs in its own folder; a process ID of 0 becomes false.
    return TProcessTracker::StartDetached(program, Arguments(languageId, programFolder),
                                          QFileInfo(program).absolutePath()) != 0;
}

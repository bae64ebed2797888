#include "uHelpFunctions.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString WithTrailingSeparator(const QString& path) {
    if (path.isEmpty() || path.endsWith('/'))
        return path;
    return path + '/';
}
} // namespace

void THelpFunctions::InitResultRec(TResultRec& rec) { rec = TResultRec{}; }

QString THelpFunctions::GetAppDataFolder() {
    const QString overridden = qEnvironmentVariable("VAGOMIR_DATA_DIR");
    if (!overridden.isEmpty())
        return WithTrailingSeparator(QDir::cleanPath(overridden));
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return WithTrailingSeparator(base) + QStringLiteral("Brenvo/Brenvo ZQ software/");
}

QString THelpFunctions::GetLogsFolder() { return GetAppDataFolder() + QStringLiteral("logs/"); }

QString THelpFunctions::GetDatabaseFolder() { return GetAppDataFolder() + QStringLiteral("database/"); }

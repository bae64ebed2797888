/*
 * Points the data folder variable at a temporary directory and restores it in the destructor body,
 * which runs before the directory member is itself destroyed.
 */
#include "TempDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempDataFolder::TempDataFolder() {
    // Kept apart from the value because qgetenv returns empty bytes both for an unset variable and
    // for an empty one.
    hadPrevious_ = qEnvironmentVariableIsSet("VAGOMIR_DATA_DIR");
    previous_ = qgetenv("VAGOMIR_DATA_DIR");
    qputenv("VAGOMIR_DATA_DIR", QFile::encodeName(dir_.path()));
}

TempDataFolder::~TempDataFolder() {
    if (hadPrevious_)
        qputenv("VAGOMIR_DATA_DIR", previous_);
    else
        qunsetenv("VAGOMIR_DATA_DIR");
}

QString TempDataFolder::path() const { return dir_.path() + '/'; }

QString TempDataFolder::filePath(const QString& relative) const { return dir_.filePath(relative); }

QString TempDataFolder::writeFile(const QString& relative, const QByteArray& content) const {
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return full;
}

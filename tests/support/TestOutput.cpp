/*
 * Keeps screenshots in one build folder: each path request creates that folder if needed, and a
 * null widget or failed write gives false.
 */
#include "TestOutput.h"
#include "TestPaths.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace TestOutput {

QString FilePath(const QString& name) {
    const QString folder = TestPaths::Binary(QStringLiteral("/test-output"));
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

bool SaveScreenshot(QWidget* widget, const QString& name) {
    return widget && widget->grab().save(FilePath(name), "PNG");
}

} // namespace TestOutput

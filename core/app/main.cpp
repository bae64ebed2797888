/*
 * Sets the application's name and version, prints one line with the version and the data folder,
 * and exits without starting an event loop.
 */
#include "uHelpFunctions.h"
#include "uVersion.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vagomir"));
    QApplication::setApplicationVersion(QString::fromLatin1(vagomir::kProgramVersion));
    QTextStream(stdout) << "Vagomir " << vagomir::kProgramVersion << " data folder "
                        << THelpFunctions::GetAppDataFolder() << '\n';
    return 0;
}

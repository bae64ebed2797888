/*
 * Starts the report designer and runs its window until the event loop ends.
 */
#include "frmMainReportDesignerTKV.h"

#include "uLocalTimeZone.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    LocalTimeZone::ReadOnce();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Raplico"));
    // Needs the QApplication above; the folder must end with a slash because TReportsXml appends
    // names directly.
    const QString programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QStringList arguments = app.arguments().mid(1);
    if (!TFormMainReportDesignerTKV::ShouldStart(programFolder, arguments))
        return 0;
    TFormMainReportDesignerTKV window(programFolder, arguments);
    window.show();
    return app.exec();
}

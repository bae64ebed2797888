#include "uMessageTexts.h"

#include <QApplication>
#include <QLocale>
#include <gmock/gmock.h>

// Every test executable runs with a QApplication on the offscreen platform, so
// widgets, timers and sockets behave as in the program without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("VagomirTests");
    // Tests compare the English window texts; a test that wants another
    // language selects it and restores English.
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

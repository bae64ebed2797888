#include "uEmbeddedFirebird.h"
#include "uLocalTimeZone.h"
#include "uMessageTexts.h"
#include "uWidgetControlAccess.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <cstdio>
#include <ibase.h>

// Every test executable runs with a QApplication on the offscreen platform, so
// widgets, timers and sockets behave as in the program without a display.
// The embedded database engine gets a root and lock folder of this run's
// own, as the program does in its data folder, so the tests run as any user
// and never meet the machine's shared lock folder.
int main(int argc, char** argv) {
    LocalTimeZone::ReadOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir engineFolder;
    QString engineError;
    if (!engineFolder.isValid() || !TEmbeddedFirebird::Activate(engineFolder.path(), engineError))
        std::fprintf(stderr, "The embedded database engine is not prepared: %s\n", qPrintable(engineError));
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    TWidgetControlAccess::Install();
    QCoreApplication::setApplicationName("VagomirTests");
    // Tests compare the English window texts; a test that wants another
    // language selects it and restores English.
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
    ::testing::InitGoogleMock(&argc, argv);
    int result = RUN_ALL_TESTS();
    // The engine ends while its lock folder still exists; at exit it
    // would find its files gone and abort.
    fb_shutdown(0, fb_shutrsn_app_stopped);
    // Under ctest a run that passed but skipped a case ends with the code
    // ctest counts as skipped, so no skip hides in a passed suite.
    bool skippedCodeSet = false;
    const int skippedCode = qEnvironmentVariableIntValue("VAGOMIR_TEST_SKIPPED_CODE", &skippedCodeSet);
    if (result == 0 && skippedCodeSet && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        result = skippedCode;
    return result;
}

/*
 * Checks Raplico, the report designer, against the list file and templates it is shipped with.
 * Some tests run the built program as a process of its own, others create its main window inside
 * the test with the arguments that the launcher would pass. The folders are derived from the path
 * of the built program, so the tests need it in place together with its list file and the reports
 * folder. RAPLICO_COMMON_DATA_DIR is pointed at a temporary folder for both kinds of run.
 */
#include "TestPaths.h"
#include "cReportsXml.h"
#include "frmMainReportDesignerTKV.h"
#include "frmReportPreview.h"
#include "support/TestOutput.h"
#include "uProcessTracker.h"
#include "uReportDesignerLauncher.h"

#include <QAction>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// RAPLICO_PROGRAM is a macro for a string literal, which the compiler joins to the slash.
QString BuiltProgram() {
    return TestPaths::Binary(QStringLiteral("/" RAPLICO_PROGRAM));
}

// The installed program folder: the main program's folder with Raplico in
// its repDesigner folder.
QString BuiltProgramFolder() {
    // For /app/repDesigner/Raplico this gives /app/. cleanPath resolves the ".." and drops a
    // trailing slash, so the slash is added again because callers append names directly.
    return QDir::cleanPath(QFileInfo(BuiltProgram()).absolutePath() + QStringLiteral("/..")) +
           QLatin1Char('/');
}

QProcessEnvironment Offscreen(const QString& commonData) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program open windows on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("RAPLICO_COMMON_DATA_DIR"), commonData);
    return environment;
}

// What a window shows in its labels, to say why it failed.
std::string ShownTexts(const QWidget* window) {
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// Closes a started program that opened its window.
void EndProcess(QProcess& process) {
    // terminate only asks the program to close. After ten seconds kill ends it for certain, so the
    // last wait needs no other way out.
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

// The program copied into a folder of its own, with or without a list file:
// it looks for the list file beside itself.
struct TStartCase {
    // Becomes part of the test name, so it may have only letters, digits and underscores.
    const char* Label;
    bool WithListFile;
    QStringList Arguments;
    bool OpensWindow;
};

class RaplicoStart : public ::testing::TestWithParam<TStartCase> {};

TEST_P(RaplicoStart, EndsWithoutAWindowWithoutListFileOrArguments) {
    const TStartCase& test = GetParam();
    // Declared before the process and therefore removed after it, so the folder outlives the
    // program that runs from it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("Raplico"));
    ASSERT_TRUE(QFile::copy(BuiltProgram(), program));
    if (test.WithListFile) {
        ASSERT_TRUE(QFile::copy(QFileInfo(BuiltProgram()).absolutePath() + QStringLiteral("/reports.tkv"),
                                folder.filePath(QStringLiteral("reports.tkv"))));
    }
    QProcess process;
    process.setProcessEnvironment(Offscreen(folder.filePath(QStringLiteral("common"))));
    process.start(program, test.Arguments);
    ASSERT_TRUE(process.waitForStarted());
    if (!test.OpensWindow) {
        ASSERT_TRUE(process.waitForFinished(30000)) << "still running: a window is open";
        // Ending without a window is a regular end and not a crash, so the exit code has to be 0.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        return;
    }
    // A window runs until it is closed.
    EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().toStdString();
    EndProcess(process);
}

// The first two cases each lack one of the two conditions, so either one missing is enough to end
// the program. The third has both.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RaplicoStart,
    ::testing::Values(TStartCase{"NoListFile", false, {"-PL", "fr_localization/", "reports/"}, false},
                      TStartCase{"NoArguments", true, {}, false},
                      TStartCase{"ListFileAndArguments", true, {"-DE"}, true}),
    [](const ::testing::TestParamInfo<TStartCase>& info) { return std::string(info.param.Label); });

TEST(BuiltListFile, NamesEveryShippedTemplateAndNothingElse) {
    const QString programFolder = QFileInfo(BuiltProgram()).absolutePath() + QLatin1Char('/');
    QFile file(programFolder + QStringLiteral("reports.tkv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomElement reports = document.documentElement().firstChildElement(QStringLiteral("REPORTS"));
    const QDir shipped(BuiltProgramFolder() + QStringLiteral("reports"));
    QStringList listed;
    for (QDomElement entry = reports.firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        const QString name = entry.firstChildElement(QStringLiteral("FILE")).text();
        EXPECT_TRUE(QFileInfo(shipped.filePath(name)).isFile()) << name.toStdString();
        listed << name;
    }
    // The comparison is exact: no template may be missing or listed twice, and the entries must be
    // in name order like the directory listing. A new template needs its entry at the sorted
    // place.
    EXPECT_EQ(listed, shipped.entryList({QStringLiteral("*.vrt")}, QDir::Files, QDir::Name));
    // Two empty lists would be equal as well, so one known template has to be present.
    EXPECT_TRUE(listed.contains(QStringLiteral("receipt_graphic.vrt")));
}

// What the main program's "Receipt creator" starts: the built program with the
// launcher's three arguments lists the shipped receipts, in the chosen language.
TEST(ReceiptCreator, StartsRaplicoListingTheShippedReceipts) {
    QTemporaryDir common;
    ASSERT_TRUE(common.isValid());
    // Set for the whole test process, so that the started program inherits it and the windows
    // created here see it too.
    qputenv("RAPLICO_COMMON_DATA_DIR", common.path().toUtf8());
    const QString programFolder = BuiltProgramFolder();
    EXPECT_EQ(TReportDesignerLauncher::ProgramPath(programFolder), QDir::cleanPath(BuiltProgram()));

    // Taken before the first start, to be compared at the very end after all the language
    // switches.
    const QByteArray listBefore = [&] {
        QFile list(QFileInfo(BuiltProgram()).absolutePath() + QStringLiteral("/reports.tkv"));
        return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
    }();

    // The start the settings page's button makes: the program opens its
    // window and runs until it is closed.
    ASSERT_TRUE(TReportDesignerLauncher::Start(1, programFolder));
    // Gives the program time to open its window, or to end if it is not going to.
    QTest::qWait(1500);
    // One terminated process means that the program was still running. Had it ended by itself, the
    // count would be 0.
    EXPECT_EQ(TProcessTracker::TerminateByName(QStringLiteral("Raplico")), 1) << "it ended without a window";

    for (const int language : {1, 3}) {
        TFormMainReportDesignerTKV window(QFileInfo(BuiltProgram()).absolutePath() + QLatin1Char('/'),
                                          TReportDesignerLauncher::Arguments(language, programFolder));
        EXPECT_EQ(window.CurrentLanguage(), language);
        QStringList files;
        // Column 2 shows the file name of a template; its tool tip, used further down, is what
        // OpenTemplate is given.
        for (int row = 0; row < window.ReportList()->topLevelItemCount(); ++row)
            files << window.ReportList()->topLevelItem(row)->text(2);
        for (const char* receipt :
             {"receipt_graphic.vrt", "receipt_matrix.vrt", "receipt_series_graphic.vrt"})
            EXPECT_TRUE(files.contains(QLatin1String(receipt))) << receipt;
        EXPECT_EQ(window.ReportList()->topLevelItem(0)->text(0), "1");
        window.resize(760, 520);
        window.show();
        EXPECT_TRUE(TestOutput::SaveScreenshot(&window, language == 1 ? QStringLiteral("raplico_pl.png")
                                                                      : QStringLiteral("raplico_de.png")));
    }
    // Every shipped template opens and shows its pages.
    {
        TFormMainReportDesignerTKV window(QFileInfo(BuiltProgram()).absolutePath() + QLatin1Char('/'),
                                          TReportDesignerLauncher::Arguments(2, programFolder));
        for (int row = 0; row < window.ReportList()->topLevelItemCount(); ++row) {
            const QString file = window.ReportList()->topLevelItem(row)->toolTip(2);
            ASSERT_TRUE(window.OpenTemplate(file)) << file.toStdString();
            // Children are listed in the order they were added, so the last preview is the one
            // just opened, even if a closed one still exists.
            auto* preview = window.findChildren<TFormReportPreview*>().constLast();
            // The spy has to be connected before the event loop runs in wait, or the signal for
            // the finished layout could be missed.
            QSignalSpy laidOut(preview, &TFormReportPreview::LaidOut);
            ASSERT_TRUE(laidOut.wait(30000)) << file.toStdString();
            // The signal's first argument tells whether the layout succeeded. On failure the texts
            // of the window's labels give the reason.
            EXPECT_TRUE(laidOut.first().first().toBool())
                << file.toStdString() << ": " << ShownTexts(preview);
            preview->close();
        }
    }
    // Later tests in this process must not inherit the temporary folder, which is removed when the
    // test ends.
    qunsetenv("RAPLICO_COMMON_DATA_DIR");
    QFile list(QFileInfo(BuiltProgram()).absolutePath() + QStringLiteral("/reports.tkv"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), listBefore) << "starting with a language switch changes nothing";
}

} // namespace

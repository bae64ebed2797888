/*
 * Checks how a folder's list file becomes the rows, language and status text of the designer
 * window, and what is written back. The tests build a program folder in a temporary directory,
 * write the list file and templates there, then construct TReportsXml or the window on that path.
 * The order matters: the tests put the files in place before the constructor runs. Language
 * changes are checked on disk after the window is destroyed, so those tests keep it in an inner
 * block. Parameterised suites cover template folders, language choice and the rewritten bytes.
 */
#include "TestPaths.h"
#include "cReportsXml.h"
#include "frmMainReportDesignerTKV.h"
#include "frmReportPreview.h"
#include "support/TestOutput.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A program folder with its list file, the default template folders under it
// and the common data folder the user templates come from with a templates
// folder argument.
class DesignerFolder : public ::testing::Test {
protected:
    // Program ends with a slash because the tests append names such as "printer/a.vrt" straight to
    // it. The variable is set here so that it is in place before a test body builds a window.
    void SetUp() override {
        ASSERT_TRUE(Temp.isValid());
        Program = Temp.path() + QStringLiteral("/prog/");
        QDir().mkpath(Program + QStringLiteral("printer"));
        QDir().mkpath(Program + QStringLiteral("printertpl"));
        qputenv("RAPLICO_COMMON_DATA_DIR", (Temp.path() + QStringLiteral("/common")).toUtf8());
    }
    // The environment belongs to the whole process, so a value left behind would point later tests
    // at a temporary folder that is already deleted.
    void TearDown() override { qunsetenv("RAPLICO_COMMON_DATA_DIR"); }

    // Creates the parent folders first, since QFile::open does not make them. The file is closed
    // when the function returns, so the bytes are on disk for the code under test. ASSERT_TRUE
    // needs a void function.
    static void Write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The texts go in unescaped, so a caller can pass surrounding spaces to test trimming but must
    // supply valid XML text.
    static QByteArray Entry(const QByteArray& id, const QByteArray& name, const QByteArray& file) {
        return "  <R><ID>" + id + "</ID><NAME>" + name + "</NAME><FILE>" + file + "</FILE></R>\n";
    }
    static QByteArray ListFile(const QByteArray& language, const QByteArray& programName,
                               const QByteArray& entries) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LIST>\n <LANGUAGE>" + language +
               "</LANGUAGE>\n <PROGRAM_NAME>" + programName + "</PROGRAM_NAME>\n <REPORTS>\n" + entries +
               " </REPORTS>\n</LIST>\n";
    }
    void WriteList(const QByteArray& bytes) { Write(ListPath(), bytes); }
    QString ListPath() const { return Program + QStringLiteral("reports.tkv"); }
    // A template that loads: one of the shipped receipts.
    static void WriteTemplate(const QString& path) {
        Write(path, Read(TestPaths::Source(QStringLiteral("/reportlayer/templates/receipt_graphic.vrt"))));
    }

    // Reads top-level rows in display order, so comparing the result also checks the sorting.
    // Column 1 holds the report name and column 2 the file.
    static QStringList Column(const QTreeWidget* list, int column) {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }
    static QStringList Names(const QList<TReportItem>& items) {
        QStringList names;
        for (const TReportItem& item : items)
            names << item.Name;
        return names;
    }

    // Removes the folder and its contents when the fixture is destroyed, after the windows local
    // to a test body are gone.
    QTemporaryDir Temp;
    QString Program;
};

// Eight entries go in and five come out. Number 3 has no file, 5 has no NAME and 6 has its file
// name inside a nested element. The files for 5 and 6 do exist, so it is the entry itself that
// rules them out.
TEST_F(DesignerFolder, ListedTemplatesAreSortedByNumberAndOnlyThoseThatExist) {
    for (const char* name : {"one.vrt", "two.vrt", "ten.vrt", "text.vrt", "old.vrt", "nested.vrt"})
        WriteTemplate(Program + QStringLiteral("printer/") + QLatin1String(name));
    WriteList(ListFile("1", "", //
                       Entry("10", "Ten", "ten.vrt") + Entry(" 2 ", " Two ", " two.vrt ") +
                           Entry("X", "Not a number", "text.vrt") + Entry("1", "One", "one.vrt") +
                           Entry("3", "Missing file", "missing.vrt") +
                           Entry("4", "Old name", "old.fr3") + // an old installation's name
                           "  <R><ID>5</ID><FILE>one.vrt</FILE></R>\n" +
                           "  <R><ID>6</ID><NAME>Nested</NAME><FILE><A>nested.vrt</A></FILE></R>\n"));
    TReportsXml xml(ListPath(), Program);
    ASSERT_TRUE(xml.OpenError().isEmpty()) << xml.OpenError().toStdString();
    const QList<TReportItem>& items = xml.GetReports();
    // The order is numeric, 1, 2, 4, 10, where a text sort would put 10 before 2. The ID "X" is no
    // number and goes last.
    EXPECT_EQ(Names(items), QStringList({"One", "Two", "Old name", "Ten", "Not a number"}));
    // Ends the test on a wrong size, because items[1] and items[2] are indexed next.
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[1].Id, "2");
    // The entry held " two.vrt " and " 2 ", so spaces around the ID and the file name must be
    // trimmed before the file is looked up.
    EXPECT_EQ(items[1].FileName, Program + "printer/two.vrt");
    // The list says old.fr3 but the folder holds old.vrt, so the extension is exchanged before the
    // check that the file exists.
    EXPECT_EQ(items[2].GetFileNameOnly(), "old.vrt");
}

// Where the listed and the user templates come from, by the templates
// folder argument and the program name.
struct TFolderCase {
    const char* Label;
    // Written to PROGRAM_NAME. With "ABC" the expected list has no user templates, although their
    // files exist.
    const char* ProgramName;
    const char* TemplatesArgument; // "<dir>" is the test's templates folder
    // Report names in display order: the listed one first, then the user templates by name.
    QStringList Expected;
};

class TemplateFolders : public DesignerFolder, public ::testing::WithParamInterface<TFolderCase> {};

// Both candidate folders hold a.vrt, so the "Listed" row appears either way and ListedFolder() has
// to tell which folder was used. User templates carry their owner in the name for the same reason.
TEST_P(TemplateFolders, ListTheTemplatesOfTheFoldersInUse) {
    const TFolderCase& test = GetParam();
    const QString common = Temp.path() + QStringLiteral("/common/Tarvik/TKV/printertpl/");
    const QString argumentFolder = Temp.path() + QStringLiteral("/reports/");
    WriteTemplate(Program + "printer/a.vrt");
    WriteTemplate(argumentFolder + "a.vrt");
    // User templates: named by the first line of their description, each
    // once whatever order the folder lists them in; one without its
    // description and a description without its template are left out.
    for (const QString& folder : {Program + "printertpl/", common}) {
        const QString owner = folder == common ? "common" : "program";
        // Zeta is written before Alpha, while the expected rows have Alpha first.
        WriteTemplate(folder + "zeta.vrt");
        // The name must stop before the CR: "Zeta of program\r\nmore text\n" is shown as "Zeta of
        // program".
        Write(folder + "zeta.tinf", ("Zeta of " + owner + "\r\nmore text\n").toUtf8());
        WriteTemplate(folder + "alpha.vrt");
        Write(folder + "alpha.tinf", ("Alpha of " + owner).toUtf8());
        WriteTemplate(folder + "plain.vrt");
        Write(folder + "orphan.tinf", "Orphan");
    }
    WriteList(ListFile("1", test.ProgramName, Entry("1", "Listed", "a.vrt")));
    // An argument without "<dir>" passes unchanged. "receipt_graphic.fr3" names no existing
    // folder, so the window is expected to fall back to the program's own folders.
    const QString argument = QString::fromUtf8(test.TemplatesArgument).replace("<dir>", argumentFolder);
    TFormMainReportDesignerTKV window(Program, {"-PL", Temp.path() + "/fr_localization/", argument});
    EXPECT_EQ(Column(window.ReportList(), 1), test.Expected);
    // The comparison is on exact text: the argument folder keeps its final slash, while the
    // default "printer" folder has none.
    const QString expectedListed = QLatin1String(test.TemplatesArgument) == QLatin1String("<dir>")
                                       ? argumentFolder
                                       : Program + QStringLiteral("printer");
    EXPECT_EQ(window.Reports().ListedFolder(), expectedListed);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, TemplateFolders,
    ::testing::Values(
        TFolderCase{"Defaults", "TKV", "", {"Listed", "Alpha of program", "Zeta of program"}},
        TFolderCase{"ExistingFolder", "TKV", "<dir>", {"Listed", "Alpha of common", "Zeta of common"}},
        TFolderCase{
            "NoFolder", "TKV", "receipt_graphic.fr3", {"Listed", "Alpha of program", "Zeta of program"}},
        TFolderCase{"OtherProgram", "ABC", "<dir>", {"Listed"}}),
    [](const ::testing::TestParamInfo<TFolderCase>& info) { return std::string(info.param.Label); });

// The window's language: the switch first (case aside), else the list file's.
struct TLanguageCase {
    const char* Label;
    const char* Switch;
    // Raw text of the LANGUAGE element, so a case can hold spaces, a word or an unknown number.
    QByteArray ListLanguage;
    // As the captions show, 1 is Polish, 2 English and 3 German.
    int Expected;
    const char* ReportCaption;
    const char* FileCaption;
};

class WindowLanguage : public DesignerFolder, public ::testing::WithParamInterface<TLanguageCase> {};

TEST_P(WindowLanguage, FollowsTheSwitchOrTheListFile) {
    const TLanguageCase& test = GetParam();
    WriteList(ListFile(test.ListLanguage, "", ""));
    TFormMainReportDesignerTKV window(Program, {test.Switch});
    EXPECT_EQ(window.CurrentLanguage(), test.Expected);
    EXPECT_TRUE(window.LanguageAction(test.Expected)->isChecked());
    EXPECT_EQ(window.ReportList()->headerItem()->text(1), test.ReportCaption);
    EXPECT_EQ(window.ReportList()->headerItem()->text(2), test.FileCaption);
}

// "-xx" is no known switch, so those cases fall through to the list file. " 3 " is trimmed and
// gives German, while "two" and "7" name no language and end at 1, Polish.
INSTANTIATE_TEST_SUITE_P(
    Switches, WindowLanguage,
    ::testing::Values(TLanguageCase{"LowerCaseEnglish", "-en", "1", 2, "Report", "Filename"},
                      TLanguageCase{"UnknownSwitchListGerman", "-xx", " 3 ", 3, "Druckvorlage", "Dateinamen"},
                      TLanguageCase{"PolishOverList", "-PL", "3", 1, "Raport", "Nazwa pliku"},
                      TLanguageCase{"GermanSwitch", "-De", "2", 3, "Druckvorlage", "Dateinamen"},
                      TLanguageCase{"ListNotANumber", "-xx", "two", 1, "Raport", "Nazwa pliku"},
                      TLanguageCase{"ListNoLanguage", "-xx", "7", 1, "Raport", "Nazwa pliku"}),
    [](const ::testing::TestParamInfo<TLanguageCase>& info) { return std::string(info.param.Label); });

// A language chosen in the menu is written at the end into the text of
// LANGUAGE alone; every other byte of the file stays.
struct TLanguageWriteCase {
    const char* Label;
    QByteArray Before;
    QByteArray After;
};

class LanguageWrite : public DesignerFolder, public ::testing::WithParamInterface<TLanguageWriteCase> {};

// The window starts in Polish and is switched to 3. While it lives the file must still equal
// Before; its destruction at the end of the inner block does the writing.
TEST_P(LanguageWrite, ReplacesOnlyTheLanguageText) {
    const TLanguageWriteCase& test = GetParam();
    WriteList(test.Before);
    {
        TFormMainReportDesignerTKV window(Program, {"-PL"});
        window.LanguageAction(3)->trigger();
        EXPECT_EQ(window.ReportList()->headerItem()->text(1), "Druckvorlage");
        EXPECT_EQ(Read(ListPath()), test.Before) << "written before the program ends";
    }
    EXPECT_EQ(Read(ListPath()).toStdString(), test.After.toStdString());
}

// In "Spaced" the text " 1 " becomes "3", so the white space inside the element goes too. In
// "Empty" the self-closed element is opened up to hold the number, and the byte order mark stays.
// A LANGUAGE that is not a direct child of LIST is left alone, and none is added.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageWrite,
    ::testing::Values(
        // Odd white space, a comment, CR LF line ends and Polish letters.
        TLanguageWriteCase{"Spaced",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LIST>\r\n  <!-- kept -->\r\n"
                           "\t<LANGUAGE> 1 </LANGUAGE>\r\n<PROGRAM_NAME>TKV</PROGRAM_NAME>  \r\n"
                           "<REPORTS>\r\n<R><ID>1</ID><NAME>Zażółć</NAME><FILE>a.vrt</FILE></R></REPORTS>\r\n"
                           "</LIST>\r\n\r\n",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LIST>\r\n  <!-- kept -->\r\n"
                           "\t<LANGUAGE>3</LANGUAGE>\r\n<PROGRAM_NAME>TKV</PROGRAM_NAME>  \r\n"
                           "<REPORTS>\r\n<R><ID>1</ID><NAME>Zażółć</NAME><FILE>a.vrt</FILE></R></REPORTS>\r\n"
                           "</LIST>\r\n\r\n"},
        TLanguageWriteCase{"Compact", "<LIST><REPORTS/><LANGUAGE>1</LANGUAGE></LIST>",
                           "<LIST><REPORTS/><LANGUAGE>3</LANGUAGE></LIST>"},
        TLanguageWriteCase{"Empty", "\xEF\xBB\xBF<LIST><LANGUAGE/></LIST>",
                           "\xEF\xBB\xBF<LIST><LANGUAGE>3</LANGUAGE></LIST>"},
        TLanguageWriteCase{"NestedNotRead", "<LIST><R><LANGUAGE>1</LANGUAGE></R></LIST>",
                           "<LIST><R><LANGUAGE>1</LANGUAGE></R></LIST>"}),
    [](const ::testing::TestParamInfo<TLanguageWriteCase>& info) { return std::string(info.param.Label); });

// The stored text " 3 " already means 3, so choosing 3 must not rewrite it. A rewrite would show,
// because the spaces would be lost.
TEST_F(DesignerFolder, ChoosingTheStoredLanguageWritesNothing) {
    const QByteArray stored = "<LIST><LANGUAGE> 3 </LANGUAGE></LIST>";
    WriteList(stored);
    // With the file read-only, Save() has to succeed because there is nothing to write.
    QFile::setPermissions(ListPath(), QFile::ReadOwner);
    {
        TFormMainReportDesignerTKV window(Program, {"-PL"});
        window.LanguageAction(3)->trigger();
        EXPECT_TRUE(window.Reports().Save());
    }
    EXPECT_EQ(Read(ListPath()), stored);
}

// The XML breaks off inside the first entry. The LANGUAGE element before the break is intact, yet
// the file counts as damaged as a whole.
TEST_F(DesignerFolder, UnreadableListFileOpensAnEmptyListAndSaysWhy) {
    const QByteArray damaged = "<LIST><LANGUAGE>2</LANGUAGE><REPORTS><R><ID>1</ID>";
    WriteList(damaged);
    WriteTemplate(Program + "printer/a.vrt");
    {
        TFormMainReportDesignerTKV window(Program, {"-PL"});
        EXPECT_EQ(window.ReportList()->topLevelItemCount(), 0);
        EXPECT_TRUE(
            window.statusBar()->currentMessage().startsWith("Plik " + ListPath() + " jest uszkodzony"))
            << window.statusBar()->currentMessage().toStdString();
        // Changing the language must also translate the message already standing in the status
        // bar.
        window.LanguageAction(3)->trigger();
        EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(ListPath() + " ist beschädigt"))
            << window.statusBar()->currentMessage().toStdString();
    }
    EXPECT_EQ(Read(ListPath()), damaged) << "a damaged file is never written";
}

// The broken template still gets a row, since the list takes it without parsing it. Its error
// appears only when it is opened.
TEST_F(DesignerFolder, EditSelectedReportOpensItsPreviewAndABadTemplateSaysWhy) {
    WriteTemplate(Program + "printer/good.vrt");
    Write(Program + "printer/bad.vrt", "<report version=\"1\"><band");
    WriteList(ListFile("2", "", Entry("1", "Good", "good.vrt") + Entry("2", "Bad", "bad.vrt")));
    TFormMainReportDesignerTKV window(Program, {"-EN"});
    QTreeWidget* list = window.ReportList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The row is made current before the double click is emitted by hand, as a real click would
    // have done.
    list->setCurrentItem(list->topLevelItem(0));
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    const QList<TFormReportPreview*> previews = window.findChildren<TFormReportPreview*>();
    ASSERT_EQ(previews.size(), 1);
    // The spy is attached after the preview exists, so the layout has to finish later, in the
    // event loop that wait() runs.
    QSignalSpy laidOut(previews.first(), &TFormReportPreview::LaidOut);
    ASSERT_TRUE(laidOut.wait(30000));
    EXPECT_TRUE(laidOut.first().first().toBool()) << "the template without data is shown";
    EXPECT_TRUE(TestOutput::SaveScreenshot(previews.first(), QStringLiteral("raplico_preview.png")));

    EXPECT_FALSE(window.OpenTemplate(Program + "printer/bad.vrt"));
    EXPECT_TRUE(window.statusBar()->currentMessage().contains("bad.vrt"));
    // Still one: the failed template must not leave a second preview behind.
    EXPECT_EQ(window.findChildren<TFormReportPreview*>().size(), 1);
}

} // namespace

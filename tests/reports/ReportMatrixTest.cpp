/*
 * Checks how a laid out receipt becomes text on a character grid and the byte stream for matrix
 * printers. One helper builds and lays out the same two-page receipt for each test, so a change to
 * its sizes or texts alters the expected page texts and the reference files together. The byte
 * tests compare whole outputs with stored files, one per combination of printer model and options.
 */
#include "ReportTestSupport.h"
#include "TestPaths.h"
#include "support/TestOutput.h"
#include "uReportLayout.h"
#include "uReportMatrixOutput.h"
#include "uReportRun.h"
#include "uResultRec.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A two-page receipt on an 80 mm roll: a heading, a framed net weight, a
// rule, and a second page with Polish letters only.
TReportDocument Receipt() {
    TReportTemplate report;
    // The custom paper is set along with its own size of 80 x 100 mm. With zero margins, object
    // positions are also page positions, which keeps the grid arithmetic simple.
    report.Page.SetPaper(TReportPaper::Custom);
    report.Page.Width = 800;
    report.Page.Height = 1000;
    report.Page.MarginLeft = 0;
    report.Page.MarginTop = 0;
    report.Page.MarginRight = 0;
    report.Page.MarginBottom = 0;
    TReportObject box;
    box.Kind = TReportObjectKind::Rectangle;
    box.Name = "NetFrame";
    box.Left = 0;
    box.Top = 85;
    box.Width = 508;
    box.Height = 170;
    box.Frame = {true, true, true, true, 2, Qt::black};
    // Left and height are not set: the rule starts at the left edge and lies flat, 340 tenths of a
    // millimetre down.
    TReportObject rule;
    rule.Kind = TReportObjectKind::Line;
    rule.Name = "Rule";
    rule.Top = 340;
    rule.Width = 508;
    auto first = Band(TReportBandKind::MasterData, "Receipt", 400,
                      {TextObject("Heading", 0, 0, 760, 50, "Ważenie nr 12/2024"), box,
                       TextObject("Net", 50, 127, 400, 50, "Netto: 1250 kg"), rule});
    auto second =
        Band(TReportBandKind::MasterData, "Second", 100, {TextObject("Turtle", 0, 0, 500, 50, "Żółw")});
    second.StartNewPage = true;
    report.Bands = {first, second};
    TReportRun run(report);
    TReportDocument document;
    // EXPECT is used because a gtest ASSERT returns without a value and cannot stand in a function
    // that returns a document.
    EXPECT_TRUE(TReportLayout::Build(run, document).IsOk);
    return document;
}

TEST(ReportMatrixTest, PagesOnTheCharacterGrid) {
    // The result fits cells of 2.54 x 4.23 mm, ten characters and six lines to the inch. The frame
    // at 8.5 mm falls on row 2, its bottom at 25.5 mm on row 6 and the rule at 34 mm on row 8,
    // counted from 0. The width of 50.8 mm is 20 cells, so with both corners the frame takes 21
    // characters.
    const QStringList pages = TReportMatrixOutput::PageTexts(Receipt(), true);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].toStdString(), "Ważenie nr 12/2024\n"
                                      "\n"
                                      "┌───────────────────┐\n"
                                      "│ Netto: 1250 kg    │\n"
                                      "│                   │\n"
                                      "│                   │\n"
                                      "└───────────────────┘\n"
                                      "\n"
                                      "─────────────────────");
    EXPECT_EQ(pages[1].toStdString(), "Żółw");
}

struct TMatrixCase {
    TReportMatrixOutput::TPrinterModel Model;
    bool Frames;
    bool Oem;
    bool PageBreaks;
    const char* File;
};

class ReportMatrixBytesTest : public testing::TestWithParam<TMatrixCase> {};

// A single differing byte fails, control codes included, so an intended change of the output needs
// new reference files.
TEST_P(ReportMatrixBytesTest, EqualTheExpectedFile) {
    const auto& c = GetParam();
    TReportMatrixOutput::TOptions options;
    options.Model = c.Model;
    options.GraphicFrames = c.Frames;
    options.OemText = c.Oem;
    options.PageBreaks = c.PageBreaks;
    const QByteArray bytes = TReportMatrixOutput::Bytes(Receipt(), options);
    QFile expected(TestPaths::Source(QStringLiteral("/tests/reports/data/matrix/%1")).arg(c.File));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << c.File;
    const QByteArray wanted = expected.readAll();
    if (bytes != wanted) {
        // Left for a person to compare with the expected file.
        QFile actual(TestOutput::FilePath(QStringLiteral("matrix-%1").arg(c.File)));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(bytes);
    }
    // Hex text keeps escape and form feed bytes readable in the failure message.
    EXPECT_EQ(bytes.toHex(' ').toStdString(), wanted.toHex(' ').toStdString()) << c.File;
}

using TModel = TReportMatrixOutput::TPrinterModel;
// The file names repeat the options, with ff for page breaks. The cases are a selection, not the
// full product of models and options.
INSTANTIATE_TEST_SUITE_P(
    Models, ReportMatrixBytesTest,
    testing::Values(TMatrixCase{TModel::None, false, false, false, "none_ascii_ansi.prn"},
                    TMatrixCase{TModel::None, true, true, true, "none_frames_oem_ff.prn"},
                    TMatrixCase{TModel::Epson, true, true, true, "epson_frames_oem_ff.prn"},
                    TMatrixCase{TModel::Epson, false, false, true, "epson_ascii_ansi_ff.prn"},
                    TMatrixCase{TModel::Hp, true, false, true, "hp_frames_ansi_ff.prn"},
                    TMatrixCase{TModel::Ibm, false, true, false, "ibm_ascii_oem.prn"}));

// The second write uses an existing folder and must succeed, which shows that the missing folder
// caused the first error.
TEST(ReportMatrixTest, WriteFileIsAnErrorForAMissingFolder) {
    QTemporaryDir folder;
    const TResultRec result =
        TReportMatrixOutput::WriteFile(Receipt(), {}, folder.filePath("missing/receipt.prn"));
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains("missing/receipt.prn"));
    EXPECT_TRUE(TReportMatrixOutput::WriteFile(Receipt(), {}, folder.filePath("receipt.prn")).IsOk);
}

} // namespace

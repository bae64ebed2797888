/*
 * Lays out report templates and checks the resulting pages, both as display items in memory and as
 * PDF files read back with the poppler command line tools. A test builds or borrows a template,
 * makes a run from it, binds datasets and sets hooks or row counts, and then hands the run to the
 * layout or straight to the PDF writer; bindings and hooks have to be in place before that.
 * Template sizes are tenths of a millimetre, while the rectangles of display items are
 * millimetres, so a height of 50 comes out as 5.0.
 */
#include "ReportTestSupport.h"
#include "uReportLayout.h"
#include "uReportOutput.h"
#include "uReportRun.h"
#include "uResultRec.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives one entry per laid out line, not per item, so a wrapped text yields several entries in
// page order.
QStringList PageTexts(const TDisplayPage& page, const QString& object) {
    QStringList texts;
    for (const auto& item : page.Items) {
        if (item.ObjectName != object)
            continue;
        for (const auto& line : item.Lines)
            texts.append(line.Text);
    }
    return texts;
}

double Sum(const QStringList& numbers) {
    double sum = 0;
    for (const auto& number : numbers)
        sum += number.toDouble();
    return sum;
}

// 120 rows are enough for three pages, which gives a first, a middle and a last page to check.
TEST(ReportLayoutTest, ThreePagesToPdfWithHeadingsPageNumbersTotalsAndEmbeddedFonts) {
    const TTestTable table = Weighings(120);
    TReportRun run(WeighingList());
    Bind(run, table);
    TReportDocument document;
    const TResultRec laid = TReportLayout::Build(run, document);
    ASSERT_TRUE(laid.IsOk) << laid.Info.toStdString();
    ASSERT_EQ(document.Pages.size(), 3);

    QTemporaryDir folder;
    const QString pdf = folder.filePath("report.pdf");
    const TResultRec written = TReportPdfOutput::Write(document, pdf);
    ASSERT_TRUE(written.IsOk) << written.Info.toStdString();
    // Written page by page as the layout goes, the PDF reads the same.
    const QString streamed = folder.filePath("streamed.pdf");
    // The same run is laid out a second time here, so a run must not be used up by its first
    // layout. The text of both files is compared rather than their bytes.
    const TResultRec streamedWritten = TReportPdfOutput::Write(run, streamed);
    ASSERT_TRUE(streamedWritten.IsOk) << streamedWritten.Info.toStdString();
    EXPECT_EQ(ToolOutput("pdftotext", {"-layout", streamed, "-"}),
              ToolOutput("pdftotext", {"-layout", pdf, "-"}));

    const QString info = ToolOutput("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    // A4 is 210 x 297 mm, which is 595.28 x 841.89 points, so the pattern accepts 841 or 842 with
    // decimals.
    EXPECT_TRUE(
        info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();

    double total = 0;
    int rows = 0;
    for (int page = 1; page <= 3; ++page) {
        const QString text = ToolOutput(
            "pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        EXPECT_TRUE(text.contains("No.") && text.contains("Vehicle") && text.contains("Net"))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 from 3").arg(page))) << text.toStdString();
        // The title belongs to the first page alone, while the column headings and the page number
        // are expected on each page.
        EXPECT_EQ(text.contains("Weighings of Zakład Ważenia Sp. z o.o."), page == 1);
        // The page footer sums the rows of its own page.
        QStringList pageNets;
        // The back reference requires the vehicle number to repeat the row number, as in "7  Truck
        // 7  ...", so headings, footers and totals are not counted as rows.
        const auto rowsOnPage = QRegularExpression("^\\s*(\\d+)\\s+Truck \\1\\s+(\\d+\\.\\d)\\s*$",
                                                   QRegularExpression::MultilineOption)
                                    .globalMatch(text);
        // Stepping through the matches changes the iterator, so a copy that is not const is
        // needed.
        auto match = rowsOnPage;
        while (match.hasNext())
            pageNets.append(match.next().captured(2));
        rows += pageNets.size();
        total += Sum(pageNets);
        // Format g with 15 digits drops trailing zeros and hides the rounding noise of adding
        // doubles, so a whole sum is expected without a decimal point. The report total below is
        // expected with one decimal instead.
        EXPECT_TRUE(text.contains(QStringLiteral("Page net: %1").arg(Sum(pageNets), 0, 'g', 15)))
            << text.toStdString();
    }
    EXPECT_EQ(rows, 120);
    const QString last = ToolOutput("pdftotext", {"-f", "3", "-l", "3", pdf, "-"});
    EXPECT_TRUE(last.contains(QStringLiteral("Net: %1").arg(total, 0, 'f', 1))) << last.toStdString();

    // The first two lines of pdffonts are the column names and a ruler of dashes.
    const QStringList fonts = ToolOutput("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.contains("LiberationSans")) << font.toStdString();
        // The columns read from the right are the object number and generation, then uni, sub and
        // emb. The leading yes is therefore emb, and the other two may have either value.
        EXPECT_TRUE(font.contains(QRegularExpression("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$")))
            << "not embedded: " << font.toStdString();
    }
}

// The same A4 sheet must be reported with width and height exchanged, 842 x 595 points, so the
// page itself is turned and not just its contents.
TEST(ReportLayoutTest, LandscapePageLiesOnItsSide) {
    const TTestTable table = Weighings(3);
    TReportTemplate report = WeighingList();
    report.Page.Landscape = true;
    TReportRun run(report);
    Bind(run, table);
    TReportDocument document;
    ASSERT_TRUE(TReportLayout::Build(run, document).IsOk);
    QTemporaryDir folder;
    ASSERT_TRUE(TReportPdfOutput::Write(document, folder.filePath("h.pdf")).IsOk);
    const QString info = ToolOutput("pdfinfo", {folder.filePath("h.pdf")});
    EXPECT_TRUE(
        info.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();
}

// A net of 1 in each row makes a group's sum equal its row count, so 70 and 20 show at once
// whether a row was lost or counted in the wrong group.
TEST(ReportLayoutTest, GroupsRepeatTheirHeaderAfterABreakAndTotalTheirOwnRows) {
    QList<QStringList> cells;
    // Coal needs a header and 70 rows of 5 mm, together 355 mm, which is more than the 297 mm of
    // an A4 sheet. The group must therefore break, while Sand with its 20 rows fits on the page
    // where it starts.
    for (int i = 0; i < 90; ++i)
        cells.append(QStringList{i < 70 ? "Coal" : "Sand", "1"});
    const TTestTable table({"product", "net"}, cells);
    TReportTemplate report;
    auto groupHeader = Band(TReportBandKind::GroupHeader, "GroupHeader1", 50,
                            {TextObject("GroupName", 0, 0, 1000, 50, "Product [<ds.\"product\">]")});
    // A new group starts when the value of this expression changes from one row to the next, so
    // rows of a group have to be adjacent in the dataset.
    groupHeader.Condition = "<ds.\"product\">";
    groupHeader.ReprintOnNewPage = true;
    auto master =
        Band(TReportBandKind::MasterData, "Rows", 50, {TextObject("Row", 0, 0, 1000, 50, "[Line#]")});
    master.DataSet = "ds";
    auto groupFooter = Band(TReportBandKind::GroupFooter, "GroupFooter1", 50,
                            {TextObject("GroupSum", 0, 0, 1000, 50, "Group: [SUM(<ds.\"net\">, Rows)]")});
    report.Bands = {groupHeader, master, groupFooter};
    TReportRun run(report);
    run.SetDataset("ds", &table);
    TReportDocument document;
    ASSERT_TRUE(TReportLayout::Build(run, document).IsOk);
    ASSERT_GE(document.Pages.size(), 2);
    QStringList headers;
    QStringList sums;
    for (const auto& page : document.Pages) {
        headers += PageTexts(page, "GroupName");
        sums += PageTexts(page, "GroupSum");
    }
    // The reprinted header must show the group that continues, not the one that comes next.
    EXPECT_EQ(PageTexts(document.Pages[1], "GroupName").value(0), "Product Coal");
    EXPECT_EQ(sums, QStringList({"Group: 70", "Group: 20"}));
    EXPECT_EQ(headers.count("Product Sand"), 1);
    EXPECT_GE(headers.count("Product Coal"), 2);
}

TEST(ReportLayoutTest, GrowingTextPushesTheNextBandAndATallBandContinuesOnTheNextPage) {
    QStringList words;
    // The words are numbered so that one lost, doubled or out of order at a line or page break
    // changes the joined text.
    for (int i = 1; i <= 1500; ++i)
        words.append(QStringLiteral("w%1").arg(i));
    auto note = TextObject("Note", 0, 0, 1000, 50, words.join(' '));
    // Without CanGrow the text would have only its 5 mm to stand in.
    note.CanGrow = true;
    auto notes = Band(TReportBandKind::MasterData, "Notes", 50, {note});
    auto after =
        Band(TReportBandKind::MasterData, "After", 50, {TextObject("AfterText", 0, 0, 1000, 50, "after")});
    TReportTemplate report;
    report.Bands = {notes, after};
    TReportRun run(report);
    TReportDocument document;
    ASSERT_TRUE(TReportLayout::Build(run, document).IsOk);
    ASSERT_GE(document.Pages.size(), 2);
    QStringList lines;
    // Follows the latest piece of the note, so the text after it is compared with the place where
    // the note really ended, not with its designed height.
    double lastBottom = 0;
    for (const auto& page : document.Pages) {
        lines += PageTexts(page, "Note");
        for (const auto& item : page.Items) {
            if (item.ObjectName == "Note")
                lastBottom = item.Rect.bottom();
            if (item.ObjectName == "AfterText") {
                EXPECT_GE(item.Rect.top(), lastBottom - 1e-6);
            }
        }
    }
    // Joining with one space restores the original only if the wrapped lines carry no space at
    // their ends.
    EXPECT_EQ(lines.join(' '), words.join(' '));
    EXPECT_EQ(PageTexts(document.Pages.last(), "AfterText"), QStringList{"after"});
}

// A row whose one cell wraps is taller: the row's other framed cells reach
// its new bottom, so no text stands below its neighbours' row line; an
// object that ends above the bottom keeps its height.
TEST(ReportLayoutTest, CellsOfARowWithAWrappedCellEndAtTheRowsBottom) {
    // The cells may grow and have a frame on all four sides, which is what makes a short cell's
    // bottom edge visible next to a taller neighbour.
    auto cell = [](const char* name, int left, const QString& text) {
        auto object = TextObject(name, left, 0, 300, 50, text);
        object.Frame = {true, true, true, true, 1, Qt::black};
        object.CanGrow = true;
        return object;
    };
    // The mark ends at 20 of the band's 50, has no frame and cannot grow, so it must keep 2.0 mm
    // while the cells beside it are stretched.
    auto mark = TextObject("Mark", 900, 0, 100, 20, "*");
    auto rows = Band(TReportBandKind::MasterData, "Rows", 50,
                     {cell("No", 0, "[Line#]"),
                      cell("Contractor", 300, "ACME Haulage and Aggregates Limited, 1 Dock Road, Warszawa"),
                      cell("Net", 600, "20000"), mark});
    // Two rows without a dataset are enough to see whether the second starts below the grown first
    // one.
    rows.RowCount = 2;
    TReportTemplate report;
    report.Bands = {rows};
    TReportRun run(report);
    TReportDocument document;
    ASSERT_TRUE(TReportLayout::Build(run, document).IsOk);
    QMap<QString, QList<QRectF>> rects;
    for (const auto& item : document.Pages.first().Items)
        rects[item.ObjectName] << item.Rect;
    ASSERT_EQ(rects["Contractor"].size(), 2);
    // If the text fitted on one line, the cells would be equal anyway and the checks below would
    // prove nothing. 5.0 is the designed height of 50 in millimetres.
    ASSERT_GT(rects["Contractor"][0].height(), 5.0 + 1e-6) << "the long text did not wrap";
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        for (const char* name : {"No", "Net"}) {
            EXPECT_DOUBLE_EQ(rects[name][row].top(), rects["Contractor"][row].top()) << name;
            EXPECT_DOUBLE_EQ(rects[name][row].bottom(), rects["Contractor"][row].bottom()) << name;
        }
        EXPECT_DOUBLE_EQ(rects["Mark"][row].height(), 2.0);
    }
    // The tolerance absorbs rounding in the added heights; a row placed by the designed height
    // would overlap by whole millimetres.
    EXPECT_GE(rects["No"][1].top(), rects["Contractor"][0].bottom() - 1e-6);
}

TEST(ReportLayoutTest, StartNewPageAndRunTimeVisibilityAndRowCounts) {
    TReportTemplate report;
    auto first = Band(TReportBandKind::MasterData, "Attr", 50,
                      {TextObject("AttrText", 0, 0, 500, 50, "attr [Line#]")});
    auto hidden =
        Band(TReportBandKind::MasterData, "Hidden", 50, {TextObject("HiddenText", 0, 0, 500, 50, "hidden")});
    auto fresh =
        Band(TReportBandKind::MasterData, "Fresh", 50, {TextObject("FreshText", 0, 0, 500, 50, "fresh")});
    fresh.StartNewPage = true;
    report.Bands = {first, hidden, fresh};
    TReportRun run(report);
    // The count set on the run replaces the single print that a band without a dataset gets.
    EXPECT_TRUE(run.SetBandRowCount("Attr", 3));
    // Band names are matched without regard to case, as "hidden" finds "Hidden"; an unknown name
    // is reported by false and changes nothing in the result.
    EXPECT_TRUE(run.SetBandVisible("hidden", false));
    EXPECT_FALSE(run.SetBandVisible("NoSuchBand", false));
    TReportDocument document;
    ASSERT_TRUE(TReportLayout::Build(run, document).IsOk);
    ASSERT_EQ(document.Pages.size(), 2);
    EXPECT_EQ(PageTexts(document.Pages[0], "AttrText"), QStringList({"attr 1", "attr 2", "attr 3"}));
    EXPECT_TRUE(PageTexts(document.Pages[0], "HiddenText").isEmpty());
    EXPECT_EQ(PageTexts(document.Pages[1], "FreshText"), QStringList{"fresh"});
}

// The hook turns the first object into a QR code just before it is printed, so its item holds
// modules instead of text lines. The second object stays text and shows the value the callback
// gave.
TEST(ReportLayoutTest, HooksChangeObjectsAndTheValueCallbackAnswersUnknownNames) {
    TReportTemplate report;
    report.Bands = {Band(TReportBandKind::MasterData, "Data", 100,
                         {TextObject("QR_CODE", 0, 0, 500, 50, "[STAT_COL_NAME]"),
                          TextObject("Other", 0, 50, 500, 50, "[stat_col_name]")})};
    TReportRun run(report);
    bool begun = false;
    run.OnBeginDocument([&begun](TReportTemplate&) { begun = true; });
    run.OnBeforePrint([](TReportObject& object, const TReportBand&) {
        if (object.Name == "QR_CODE")
            object.Kind = TReportObjectKind::QrCode;
    });
    run.SetValueCallback([](const QString& name, QVariant& value) {
        // The two objects spell the name in different case, so the comparison has to ignore it.
        // Returning false leaves a name unanswered.
        if (name.compare("STAT_COL_NAME", Qt::CaseInsensitive) != 0)
            return false;
        value = "Average";
        return true;
    });
    TReportDocument document;
    ASSERT_TRUE(TReportLayout::Build(run, document).IsOk);
    EXPECT_TRUE(begun);
    const auto& items = document.Pages[0].Items;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].Kind, TDisplayKind::Modules);
    EXPECT_FALSE(items[0].Modules.isEmpty());
    EXPECT_EQ(PageTexts(document.Pages[0], "Other"), QStringList{"Average"});
}

// Reason is a part of the expected message, so the message may say more around it.
struct TLayoutError {
    const char* Text;
    const char* DataSet;
    const char* Reason;
};

class ReportLayoutErrorTest : public testing::TestWithParam<TLayoutError> {};

TEST_P(ReportLayoutErrorTest, NamesTheObjectOrBandAndWritesNothing) {
    TReportTemplate report;
    auto band =
        Band(TReportBandKind::MasterData, "Data", 50, {TextObject("Memo7", 0, 0, 500, 50, GetParam().Text)});
    band.DataSet = GetParam().DataSet;
    report.Bands = {band};
    TReportRun run(report);
    TReportDocument document;
    const TResultRec result = TReportLayout::Build(run, document);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains(GetParam().Reason)) << result.Info.toStdString();
}

// The first two cases leave the band without a dataset, so the failure can come from the object's
// text alone. The third has plain text, so only the band's dataset can fail. Where the text names
// an unknown variable, the message must lead to both object and band.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportLayoutErrorTest,
    testing::Values(TLayoutError{"[unknown_variable]", "", "object \"Memo7\" in band \"Data\": unknown name"},
                    TLayoutError{"[<missing.\"COL1\">]", "", "no dataset \"missing\""},
                    TLayoutError{"x", "dsNotBound", "band \"Data\": no dataset \"dsNotBound\""}));

TEST(ReportOutputTest, PdfIntoAMissingFolderIsAnErrorAndAnExistingFileIsKeptOnFailure) {
    const TTestTable table = Weighings(2);
    TReportRun run(WeighingList());
    Bind(run, table);
    TReportDocument document;
    ASSERT_TRUE(TReportLayout::Build(run, document).IsOk);
    QTemporaryDir folder;
    const TResultRec missing = TReportPdfOutput::Write(document, folder.filePath("no/such/folder/r.pdf"));
    EXPECT_FALSE(missing.IsOk);
    EXPECT_TRUE(missing.Info.contains(folder.filePath("no/such/folder/r.pdf")));

    // A document without pages is refused, and no empty file may be left behind.
    const TResultRec empty = TReportPdfOutput::Write(TReportDocument{}, folder.filePath("empty.pdf"));
    EXPECT_FALSE(empty.IsOk);
    EXPECT_FALSE(QFile::exists(folder.filePath("empty.pdf")));

    // Written as the layout goes: a missing folder and a layout that fails
    // on a later page are errors that leave an older file as it was.
    const TResultRec streamedMissing = TReportPdfOutput::Write(run, folder.filePath("no/such/folder/r.pdf"));
    EXPECT_FALSE(streamedMissing.IsOk);
    EXPECT_TRUE(streamedMissing.Info.contains(folder.filePath("no/such/folder/r.pdf")))
        << streamedMissing.Info.toStdString();
    const auto ReadFile = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString kept = folder.filePath("kept.pdf");
    ASSERT_TRUE(TReportPdfOutput::Write(document, kept).IsOk);
    const QByteArray before = ReadFile(kept);
    // 120 rows give three pages, so the failure below comes after earlier pages have been laid
    // out.
    const TTestTable many = Weighings(120);
    TReportRun failing(WeighingList());
    Bind(failing, many);
    // Replaces the page number text with an expression that works until the last page: with three
    // pages it is 3 / 2, then 3 / 1, then 3 / 0.
    failing.OnBeforePrint([](TReportObject& object, const TReportBand&) {
        if (object.Text.contains("Page"))
            object.Text = QStringLiteral("[TotalPages / (TotalPages - Page)]");
    });
    const TResultRec broken = TReportPdfOutput::Write(failing, kept);
    EXPECT_FALSE(broken.IsOk);
    EXPECT_TRUE(broken.Info.contains("division by zero")) << broken.Info.toStdString();
    // Comparing the bytes shows that the two pages laid out before the failure did not reach the
    // older file.
    EXPECT_EQ(ReadFile(kept), before);
}

} // namespace

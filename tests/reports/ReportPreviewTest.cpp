/*
 * Drives the report preview window from layout to paging, zoom, export and printing, and checks
 * the table that turns display items into rows and columns. Layout and output finish
 * asynchronously, so the helpers create a signal spy before they start the work and then wait for
 * up to 30 seconds. A test first lays out a report, then works on the finished document through
 * the same window. Exported files are read back with outside tools or compared with the expected
 * text, names and sizes.
 */
#include "PrivateCups.h"
#include "ReportTestSupport.h"
#include "frmReportPreview.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "support/WindowTexts.h"
#include "uMessageTexts.h"
#include "uReportDocumentTable.h"
#include "uReportLayout.h"
#include "uResultRec.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Trimming removes the newline that print adds, so the result can be compared directly.
QString Python(const QString& script) {
    return ToolOutput("/usr/bin/python3", {"-c", script}).trimmed();
}

// The three-page weighing list, laid out by the preview on its worker.
class ReportPreviewTest : public ::testing::Test {
protected:
    // The order matters: data, callback and the extra variable have to be in place before the
    // preview takes the run. The run reads the table while the worker is laying out, so the table
    // must live that long and is handed over together with it.
    void LayOut(TFormReportPreview& preview, int rows) {
        auto table = std::make_shared<TTestTable>(Weighings(rows));
        auto run = std::make_shared<TReportRun>(WeighingList());
        Bind(*run, *table);
        // Answers the variable layout_thread, which is there to note the thread that evaluates the
        // report. Its value is an empty text, so the printed report stays as it was.
        run->SetValueCallback([this](const QString& name, QVariant& value) {
            if (name.compare("layout_thread", Qt::CaseInsensitive) != 0)
                return false;
            LayoutThread = QThread::currentThread();
            value = QString();
            return true;
        });
        run->Template().Bands[0].Objects[0].Text += "[layout_thread]";
        // The spy has to exist before the layout starts, or the signal could be missed.
        QSignalSpy laidOut(&preview, &TFormReportPreview::LaidOut);
        preview.LayOut(run, table);
        ASSERT_TRUE(preview.IsBusy());
        ASSERT_TRUE(laidOut.wait(30000));
        ASSERT_TRUE(laidOut.first().first().toBool()) << StatusText(preview).toStdString();
    }

    // Joins the text of every label in the window, so tests can look for a message without knowing
    // which label shows it.
    static QString StatusText(const TFormReportPreview& preview) {
        QStringList texts;
        for (const QLabel* label : preview.findChildren<QLabel*>())
            texts << label->text();
        return texts.join('|');
    }

    // Finished carries success first and a message second. After a timeout the result is false and
    // info keeps its former value.
    static bool Export(TFormReportPreview& preview, TReportDocumentExport::TFormat format,
                       const QString& path, QString& info) {
        QSignalSpy finished(&preview, &TFormReportPreview::Finished);
        preview.StartExport(format, path);
        if (!finished.wait(30000))
            return false;
        info = finished.first().at(1).toString();
        return finished.first().first().toBool();
    }

    // Written on the worker during the layout and read by the test after LaidOut has arrived, so
    // the two do not overlap.
    QThread* LayoutThread = nullptr;
};

TEST_F(ReportPreviewTest, LaysOutOffTheWindowThreadAndPagesAndZooms) {
    TFormReportPreview preview;
    preview.setWindowTitle("Weighing report");
    preview.resize(1000, 800);
    preview.show();
    LayOut(preview, 120);
    EXPECT_NE(LayoutThread, nullptr);
    EXPECT_NE(LayoutThread, QThread::currentThread());
    ASSERT_EQ(preview.Document()->Pages.size(), 3);
    EXPECT_TRUE(StatusText(preview).contains("of 3")) << StatusText(preview).toStdString();
    EXPECT_FALSE(StatusText(preview).contains("Preparing")) << StatusText(preview).toStdString();
    EXPECT_TRUE(TestOutput::SaveScreenshot(&preview, "ReportPreview-page1.png"));

    // Pages count from 0, so with three pages a request for 5 stops at 2.
    preview.ShowPage(5);
    EXPECT_EQ(preview.CurrentPage(), 2);
    preview.ShowPage(1);
    EXPECT_EQ(preview.CurrentPage(), 1);
    // Twenty steps are more than the range has, so this lands on the lower limit of 25 percent.
    // Five steps up from there must reach 150.
    for (int i = 0; i < 20; ++i)
        preview.ZoomOut();
    EXPECT_EQ(preview.ZoomPercent(), 25);
    for (int i = 0; i < 5; ++i)
        preview.ZoomIn();
    EXPECT_EQ(preview.ZoomPercent(), 150);
    EXPECT_TRUE(TestOutput::SaveScreenshot(&preview, "ReportPreview-page2-150.png"));
}

TEST_F(ReportPreviewTest, SpeaksPolish) {
    // The language is shared by the whole process, so it is set before the window is built and put
    // back at the end. The checks in this body are EXPECT, since a failing ASSERT would return
    // early and leave Polish on for the tests that follow.
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
    {
        TFormReportPreview preview;
        preview.resize(1000, 800);
        preview.show();
        LayOut(preview, 20);
        const QStringList english = TWindowTexts::Untranslated(&preview);
        EXPECT_TRUE(english.isEmpty()) << english.join(" | ").toStdString();
        // The 20 rows fit on one page, so the page count reads "z 1" where English has "of 1".
        EXPECT_TRUE(StatusText(preview).contains("z 1")) << StatusText(preview).toStdString();
        EXPECT_TRUE(TestOutput::SaveScreenshot(&preview, "ReportPreview-pl.png"));
    }
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
}

TEST_F(ReportPreviewTest, ALayoutThatFailsShowsWhyAndOffersNoExport) {
    TFormReportPreview preview;
    auto run = std::make_shared<TReportRun>(WeighingList());
    QSignalSpy laidOut(&preview, &TFormReportPreview::LaidOut);
    preview.LayOut(run); // no dataset bound: the rows cannot be read
    ASSERT_TRUE(laidOut.wait(30000));
    EXPECT_FALSE(laidOut.first().first().toBool());
    EXPECT_TRUE(StatusText(preview).contains("The report cannot be prepared"))
        << StatusText(preview).toStdString();
    // A failed layout leaves no document to write, so the buttons that would print or export it
    // must be disabled.
    for (const QToolButton* button : preview.findChildren<QToolButton*>()) {
        if (button->text() == "PDF" || button->text() == "Print") {
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        }
    }
}

TEST_F(ReportPreviewTest, ExportsEveryFormatOfTheButtons) {
    TFormReportPreview preview;
    preview.setWindowTitle("Weighing report");
    LayOut(preview, 120);
    QTemporaryDir folder;
    QString info;

    ASSERT_TRUE(Export(preview, TReportDocumentExport::TFormat::Pdf, folder.filePath("r.pdf"), info))
        << info.toStdString();
    EXPECT_TRUE(ToolOutput("pdftotext", {folder.filePath("r.pdf"), "-"}).contains("Page 3 from 3"));

    // JPEG: one image a page, the first without a number.
    ASSERT_TRUE(Export(preview, TReportDocumentExport::TFormat::Jpeg, folder.filePath("r.jpg"), info))
        << info.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList({"*.jpg"}, QDir::Files, QDir::Name),
              QStringList({"r.jpg", "r_2.jpg", "r_3.jpg"}));
    const QImage first(folder.filePath("r.jpg"));
    // 210 mm / 25.4 x 150 is 1240.2 and 297 mm / 25.4 x 150 is 1753.9, rounded to whole pixels.
    EXPECT_EQ(first.size(), QSize(1240, 1754)); // A4 at 150 dpi

    // The text exports: the display list by rows, numbers as numbers.
    ASSERT_TRUE(Export(preview, TReportDocumentExport::TFormat::Csv, folder.filePath("r.csv"), info))
        << info.toStdString();
    QFile csv(folder.filePath("r.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n");
    // The table has four columns, so a lone title is followed by three separators; the third
    // column is empty in the rows checked here.
    EXPECT_EQ(lines.value(0), "Weighings of Zakład Ważenia Sp. z o.o.;;;");
    EXPECT_EQ(lines.value(1), "No.;Vehicle;;Net");
    EXPECT_EQ(lines.value(2), "1;Truck 1;;1002.5");

    ASSERT_TRUE(Export(preview, TReportDocumentExport::TFormat::Xlsx, folder.filePath("r.xlsx"), info))
        << info.toStdString();
    const QString read = Python(QStringLiteral("import openpyxl\n"
                                               "s = openpyxl.load_workbook('%1').active\n"
                                               "print(s.title, [c.value for c in s[3]])\n")
                                    .arg(folder.filePath("r.xlsx")));
    EXPECT_EQ(read.toStdString(), "Weighing report [1, 'Truck 1', None, 1002.5]");

    // For these two formats the check goes no further than success and a plausible size.
    for (const auto& [format, name] : {std::pair{TReportDocumentExport::TFormat::Xml, "r.xml"},
                                       std::pair{TReportDocumentExport::TFormat::Rtf, "r.rtf"}}) {
        ASSERT_TRUE(Export(preview, format, folder.filePath(name), info)) << name << info.toStdString();
        EXPECT_GT(QFileInfo(folder.filePath(name)).size(), 1000) << name;
    }

    // A failed export must name the path both in the signal and in the window.
    EXPECT_FALSE(
        Export(preview, TReportDocumentExport::TFormat::Pdf, folder.filePath("missing/r.pdf"), info));
    EXPECT_TRUE(info.contains("missing/r.pdf")) << info.toStdString();
    EXPECT_TRUE(StatusText(preview).contains(info));
}

// The print dialog offers the system's printers (here a private print
// server's queue) and, for a station without one, print to a PDF file.
TEST_F(ReportPreviewTest, PrintDialogListsTheSystemsPrintersAndPrintsToAPdfFile) {
    TPrivateCups cups;
    QString error;
    if (!cups.Start(error))
        GTEST_SKIP() << error.toStdString();
    TFormReportPreview preview;
    preview.setWindowTitle("Weighing report");
    LayOut(preview, 30);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("printed.pdf");
    QStringList listed;
    // The handler is registered before the click because the dialog is modal: click does not
    // return until the handler has accepted it. That is also why the list of printers can be
    // checked right after the click.
    WhenModalShown<QPrintDialog>([&](QPrintDialog* dialog) {
        // These are the object names inside Qt's own print dialog, so the test depends on that
        // dialog keeping them.
        auto* printers = dialog->findChild<QComboBox*>("printers");
        auto* file = dialog->findChild<QLineEdit*>("filename");
        ASSERT_TRUE(printers && file);
        for (int i = 0; i < printers->count(); ++i)
            listed << printers->itemText(i);
        TestOutput::SaveScreenshot(dialog, "report-print-dialog.png");
        // The last entry is the file.
        printers->setCurrentIndex(printers->count() - 1);
        file->setText(pdf);
        dialog->accept();
    });
    QSignalSpy finished(&preview, &TFormReportPreview::Finished);
    QToolButton* print = nullptr;
    for (QToolButton* button : preview.findChildren<QToolButton*>())
        if (button->toolTip() == TFormReportPreview::tr("Print the report"))
            print = button;
    ASSERT_NE(print, nullptr);
    print->click();
    EXPECT_TRUE(listed.contains(cups.Queue)) << listed.join(", ").toStdString();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(finished.first().first().toBool()) << finished.first().at(1).toString().toStdString();
    EXPECT_TRUE(ToolOutput("pdftotext", {pdf, "-"}).contains("Weighings of")) << pdf.toStdString();
}

// Rows by height, columns by the left edges of the rows of several texts,
// pages one after another; a lone title or page number adds no column, a
// text wrapped over lines is one value, and a text that would change as a
// number stays a text.
TEST(ReportDocumentTableTest, TextItemsByRowAndColumn) {
    // Each text is 30 wide and 5 high, so left and top are what tell rows and columns apart.
    auto text = [](double left, double top, const QStringList& lines) {
        TDisplayItem item;
        item.Kind = TDisplayKind::Text;
        item.Rect = QRectF(left, top, 30, 5);
        for (const QString& line : lines)
            item.Lines.append({line, left, top + 4});
        return item;
    };
    TDisplayItem frame;
    frame.Kind = TDisplayKind::Box;
    frame.Rect = QRectF(0, 0, 100, 100);
    TReportDocument document;
    // Tops of 10 and 10.5 make one row, and left edges of 50 and 50.4 make one column, so the
    // columns lie at 10 and 50. The title at 30 stands alone and goes to the first, the lone 3 at
    // 90 to the second. The 12.5 is listed before its left neighbour to show that position
    // decides, not list order.
    document.Pages = {TDisplayPage{{frame, text(30, 2, {"Weighings"}), text(50.4, 10.5, {"12.5"}),
                                    text(10, 10, {"Żwir; \"x\""}), text(10, 20, {"007"}),
                                    text(50, 20, {"ACME Haulage ", "Ltd"})}},
                      TDisplayPage{{text(90, 5, {"3"})}}};
    const TReportDocumentTable table(document);
    ASSERT_EQ(table.FieldNames(), QStringList({"1", "2"}));
    // The text 007 would lose its zeros as a number and stays text, while 12.5 and 3 become
    // numbers. The wrapped name is joined without an added space, as its first line already ends
    // in one.
    const QList<QList<QVariant>> expected{
        {"Weighings", {}}, {"Żwir; \"x\"", 12.5}, {"007", "ACME Haulage Ltd"}, {{}, 3.0}};
    ASSERT_EQ(table.RowCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
        for (int column = 0; column < 2; ++column) {
            QVariant value;
            // Columns are asked for by their names, "1" and "2", and an empty cell still answers
            // true with an empty value.
            ASSERT_TRUE(table.Value(row, QString::number(column + 1), value));
            EXPECT_EQ(value, expected[row][column]) << row << "," << column;
        }
    }
}

} // namespace

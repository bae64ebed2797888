/*
 * Checks the committed report templates against their generator, against the template reader and
 * writer, and in a full run to PDF. The generator tool writes into a temporary folder, and its
 * files are compared byte for byte with those in the source tree. For the weighing report a
 * template is loaded, Fill binds a table and the variables, the layout builds the pages, and the
 * PDF is read back with pdfinfo and pdftotext. Binding has to come before the layout, because the
 * texts refer to the columns by the aliases COL1 to COL5.
 */
#include "ReportTestSupport.h"
#include "TestPaths.h"
#include "support/TestOutput.h"
#include "uReportLayout.h"
#include "uReportOutput.h"
#include "uReportRun.h"
#include "uReportTemplateXml.h"
#include "uResultRec.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString TemplatesFolder = TestPaths::Source(QStringLiteral("/reportlayer/templates"));

// Gives an empty array when the file cannot be opened, so a missing committed file shows up as a
// difference in content.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReportTemplatesTest, TheCommittedTemplatesAreTheGeneratorsOutput) {
    QTemporaryDir folder;
    // execute waits for the tool and returns its exit code, or a negative number when it cannot
    // start or crashes, so 0 also proves that it ran.
    ASSERT_EQ(QProcess::execute(TestPaths::Binary(QStringLiteral("/" VAGOMIR_REPORT_TEMPLATES_TOOL)),
                                {folder.path()}),
              0);
    const QStringList generated = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    // Only names beginning with rep_ count on the committed side, so other files may live in that
    // folder. The generated side has no filter: a generated file with another prefix fails the
    // comparison.
    const QStringList committed =
        QDir(TemplatesFolder).entryList({QStringLiteral("rep_*")}, QDir::Files, QDir::Name);
    EXPECT_EQ(generated, committed);
    // That is 33 files; a change in what the generator writes has to be counted here too.
    EXPECT_EQ(generated.size(), 2 * 14 + 2 + 3);
    for (const QString& name : generated) {
        EXPECT_EQ(Bytes(folder.filePath(name)), Bytes(TemplatesFolder + '/' + name)) << name.toStdString();
    }
}

TEST(ReportTemplatesTest, EveryTemplateLoadsAndSavesUnchanged) {
    const QStringList names = QDir(TemplatesFolder).entryList({QStringLiteral("*.vrt")}, QDir::Files);
    // An empty folder would otherwise let the loop pass without checking a single template.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        TReportTemplate report;
        const TResultRec loaded = TReportTemplateXml::Load(TemplatesFolder + '/' + name, report);
        ASSERT_TRUE(loaded.IsOk) << loaded.Info.toStdString();
        EXPECT_EQ(TReportTemplateXml::Write(report), Bytes(TemplatesFolder + '/' + name))
            << name.toStdString();
    }
}

// What the report manager does with a five-column weighing report: labels
// and aliases, the sum texts over the gross, tare and net columns, the
// variables of the report head.
void Fill(TReportRun& run, const TTestTable& table) {
    // Both lists go by position: entry w - 1 belongs to COLw. For w = 3, field_95 gets the label
    // Gross and the alias COL3.
    const QStringList fields{"field_83", "field_1", "field_95", "field_96", "field_97"};
    const QStringList labels{"No.", "Vehicle", "Gross", "Tare", "Net"};
    run.SetDataset("dsReportWeightings1", &table);
    for (int w = 1; w <= 5; ++w) {
        run.SetVariable(QStringLiteral("COL%1").arg(w), labels[w - 1]);
        run.AddAlias("dsReportWeightings1", QStringLiteral("%1=COL%2").arg(fields[w - 1]).arg(w));
    }
    const QStringList sums{"memoSumGross", "memoSumTare", "memoSumNet"};
    const QStringList captions{"Gross: ", "Tare: ", "Net: "};
    // i + 3 skips the number and vehicle columns: i = 0 sums COL3, i = 2 sums COL5. The template
    // must contain all three memo objects.
    for (int i = 0; i < 3; ++i) {
        run.Template().FindObject(sums[i])->Text =
            captions[i] +
            QStringLiteral("[SUM(StrToFloat(<dsReportWeightings1.\"COL%1\">), MasterDataWeightings)]")
                .arg(i + 3);
    }
    run.SetVariable("licence_name", "Zakład Ważenia Brenvo");
    run.SetVariable("txt_report_period", "REPORT FOR PERIOD");
    run.SetVariable("report_period", "from 2024-05-01 00:00 to 2024-05-31 23:59");
    run.SetVariable("txt_sum", "Total");
    run.SetVariable("txt_page", "Page");
    run.SetVariable("txt_from_pages", "from");
    run.SetVariable("footer_trademark", "  Brenvo");
}

// Row 1 is 20012.50 gross, 8002.25 tare and 12010.25 net. The steps are multiples of 0.25, so two
// decimals lose nothing and the returned totals equal the sums of the printed cells.
TTestTable Weighings(int rows, double& gross, double& tare, double& net) {
    QList<QStringList> cells;
    gross = tare = net = 0;
    for (int i = 1; i <= rows; ++i) {
        const double g = 20000 + i * 12.5;
        const double t = 8000 + i * 2.25;
        cells.append({QString::number(i), QStringLiteral("PO %1").arg(1000 + i), QString::number(g, 'f', 2),
                      QString::number(t, 'f', 2), QString::number(g - t, 'f', 2)});
        gross += g;
        tare += t;
        net += g - t;
    }
    return TTestTable({"field_83", "field_1", "field_95", "field_96", "field_97"}, cells);
}

class ReportWeightTemplateTest : public testing::TestWithParam<bool> {};

TEST_P(ReportWeightTemplateTest, FiveColumnsOverThreePagesToPdf) {
    const bool landscape = GetParam();
    TReportTemplate report;
    const QString name = QStringLiteral("rep_weight_05_A4%1.fr3").arg(landscape ? "_H" : "");
    ASSERT_TRUE(TReportTemplateXml::Load(TemplatesFolder + '/' + name, report).IsOk);
    double gross = 0;
    double tare = 0;
    double net = 0;
    // The row counts go with the page count checked below: 70 rows in landscape and 110 in
    // portrait must each give three pages.
    const TTestTable table = Weighings(landscape ? 70 : 110, gross, tare, net);
    TReportRun run(report);
    Fill(run, table);
    TReportDocument document;
    const TResultRec laid = TReportLayout::Build(run, document);
    ASSERT_TRUE(laid.IsOk) << laid.Info.toStdString();
    ASSERT_EQ(document.Pages.size(), 3);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("report.pdf");
    ASSERT_TRUE(TReportPdfOutput::Write(document, pdf).IsOk);
    TReportImageOutput::Page(document, 0, 96)
        .save(
            TestOutput::FilePath(QStringLiteral("rep_weight_05_A4%1-page1.png").arg(landscape ? "_H" : "")));

    // A4 is about 595 by 842 points. The pattern takes 841 or 842 with or without decimals, and
    // the order of the two numbers proves the orientation.
    const QString info = ToolOutput("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(
        landscape ? QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)")
                  : QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();
    const QString text = ToolOutput("pdftotext", {"-layout", pdf, "-"});
    for (const char* heading :
         {"No.", "Vehicle", "Gross", "Tare", "Net", "REPORT FOR PERIOD", "Zakład Ważenia Brenvo"}) {
        EXPECT_TRUE(text.contains(heading)) << heading;
    }
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 from 3").arg(page)));
    // Row 70 is the last one in landscape; in portrait, with 110 rows, it is one of the later
    // ones.
    EXPECT_TRUE(text.contains("PO 1070")) << "a value of the last rows";
    EXPECT_TRUE(text.contains("Total"));
    // The report prints the sum as a plain number without trailing zeros. In landscape the gross
    // is 70 * 20000 + 12.5 * 2485 = 1431062.5.
    EXPECT_TRUE(text.contains(QStringLiteral("Gross: %1").arg(gross, 0, 'g', 15)))
        << text.right(600).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tare: %1").arg(tare, 0, 'g', 15)));
    EXPECT_TRUE(text.contains(QStringLiteral("Net: %1").arg(net, 0, 'g', 15)));
}

INSTANTIATE_TEST_SUITE_P(Orientations, ReportWeightTemplateTest, testing::Values(false, true));

} // namespace

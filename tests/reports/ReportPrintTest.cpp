/*
 * Sends a small one-band report through the print output to a CUPS server that the fixture starts
 * for each test, then reads back the job that the queue received. SetUp must succeed before a test
 * body runs, since the bodies address the printer through Cups.Queue. Rendered and raw jobs are
 * both covered, as is a printer name that does not exist.
 */
#include "PrivateCups.h"
#include "ReportTestSupport.h"
#include "uReportLayout.h"
#include "uReportMatrixOutput.h"
#include "uReportPrintOutput.h"
#include "uReportRun.h"
#include "uResultRec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cups/cups.h>

namespace {

TReportDocument SmallReport() {
    TReportTemplate report;
    report.Bands = {
        Band(TReportBandKind::MasterData, "Data", 100, {TextObject("Memo", 0, 0, 1000, 50, "Ważenie nr 7")})};
    TReportRun run(report);
    TReportDocument document;
    EXPECT_TRUE(TReportLayout::Build(run, document).IsOk);
    return document;
}

class ReportPrintTest : public testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine without the
    // needed CUPS setup reports a skip, while a server that fails to start is a failure.
    void SetUp() override {
        if (const QString missing = TPrivateCups::Unavailable(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        QString error;
        ASSERT_TRUE(Cups.Start(error)) << error.toStdString();
    }
    TPrivateCups Cups;
};

TEST_F(ReportPrintTest, SilentPrintOfTwoCopiesReachesTheNamedQueue) {
    const TResultRec result = TReportPrintOutput::Print(SmallReport(), Cups.Queue, 2, "Receipt 7");
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QString copies;
    // Cups.Start runs anew for each test, so this print is looked up as job 1; the raw test uses
    // the number returned in result.Value instead.
    const QByteArray job = Cups.Job(1, copies);
    EXPECT_TRUE(job.startsWith("%PDF")) << job.left(40).toStdString();
    EXPECT_EQ(copies, "2");
}

TEST_F(ReportPrintTest, MatrixBytesGoRawAndUnchanged) {
    TReportMatrixOutput::TOptions options;
    options.Model = TReportMatrixOutput::TPrinterModel::Epson;
    options.OemText = true;
    const QByteArray bytes = TReportMatrixOutput::Bytes(SmallReport(), options);
    const TResultRec result = TReportPrintOutput::PrintRaw(bytes, Cups.Queue, 1, "Receipt 7");
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QString copies;
    // Comparing as hex keeps printer control bytes readable in a failure message.
    EXPECT_EQ(Cups.Job(result.Value, copies).toHex().toStdString(), bytes.toHex().toStdString());
    EXPECT_EQ(copies, "1");
}

TEST_F(ReportPrintTest, AMissingPrinterIsAnError) {
    for (const TResultRec& result : {TReportPrintOutput::Print(SmallReport(), "NoSuchPrinter", 1, "x"),
                                     TReportPrintOutput::PrintRaw("x", "NoSuchPrinter", 1, "x")}) {
        EXPECT_FALSE(result.IsOk);
        EXPECT_TRUE(result.Info.contains("NoSuchPrinter")) << result.Info.toStdString();
    }
}

} // namespace

// The station's receipt after each weighing is made off the window thread:
// a scale window on a pseudo-terminal keeps showing the indicator's readings
// while a receipt is being made, a second weighing meanwhile gets a receipt
// of its own, and a receipt that fails afterwards still reaches the weighing
// log and the status line.
#include "SimulatedScaleWindowFixture.h"
#include "TestPaths.h"
#include "cManagerReceipt.h"
#include "frameAttributeTextEdit.h"
#include "frmScaleLayout.h"
#include "frmScalePanel.h"
#include "frmScaleStatusBar.h"
#include "support/WaitUntil.h"
#include "uMessageTexts.h"
#include "uReceiptHooks.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>

#include <atomic>

namespace {

constexpr int WaitMs = 10000;

class E2eScaleWindowReceipt : public SimulatedScaleWindowTest {
protected:
    void SetUp() override {
        SimulatedScaleWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InstallReceiptHooks();
        TManagerReceipt::GetInstance()->Sources().ReportsFolder = [] {
            return TestPaths::Source(QStringLiteral("/reportlayer/templates"));
        };
    }
    void TearDown() override {
        gate.release(100);
        if (TManagerReceipt* receipts = TManagerReceipt::GetInstance()) {
            receipts->WaitForBackground();
            TManagerReceipt::ReleaseInstance();
        }
        SimulatedScaleWindowTest::TearDown();
    }

    // Every receipt waits at the gate until the test lets it through.
    void HoldReceipts() {
        TManagerReceipt::GetInstance()->SetBeforeBackgroundLayout([this] {
            ++held;
            gate.acquire();
        });
    }
    TFormScale* OpenScale(const QString& pdfFolder) {
        AddSimulatedScale({{"EXPORT_PDF_IS_ACTIVE", "1"}, {"EXPORT_PDF_FOLDER", pdfFolder}});
        return Open();
    }
    void Show(double gross, bool stable) {
        simulator->State.Gross = gross;
        simulator->State.Stable = stable;
    }
    QLineEdit* TicketEditor(TFormScale* window) {
        for (TFormAncestorForAttribute* frame : window->Panel().Frames())
            if (auto* text = qobject_cast<TFormAttributeTextEdit*>(frame))
                return text->edtValue;
        return nullptr;
    }
    // The operator's ticket and button on an unstable load, then the load
    // settles and is weighed.
    void Weigh(TFormScale* window, double gross, const QString& ticket, int weighingsAfter) {
        const TScaleWindowLayout& layout = window->Layout();
        Show(gross, false);
        WAIT_EQ(layout.lblDisplayValue->text(), QString::number(gross, 'f', 2), WaitMs);
        QLineEdit* editor = TicketEditor(window);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, ticket);
        layout.btnDoWeighting->click();
        Show(gross, true);
        WAIT_EQ(Weighings(), weighingsAfter, WaitMs);
        WAIT_UNTIL(SaveAnswered(window), SaveMs);
    }
    int Weighings() {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = 3")).toInt();
    }
    static QString PdfText(const QString& path) {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        tool.waitForFinished(30000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    QSemaphore gate;
    std::atomic<int> held{0};
};

TEST_F(E2eScaleWindowReceipt, ReadingsGoOnWhileAReceiptIsMadeAndEachWeighingGetsItsOwn) {
    const QString pdfFolder = dataFolder.filePath(QStringLiteral("receipts"));
    HoldReceipts();
    TFormScale* window = OpenScale(pdfFolder);
    const TScaleWindowLayout& layout = window->Layout();

    Weigh(window, 12.34, QStringLiteral("T-1"), 1);
    WAIT_EQ(held.load(), 1, WaitMs);
    // The first receipt is still being made: the window follows the
    // indicator and takes the next weighing.
    Show(15.5, false);
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("15.50"), WaitMs);
    Show(16.25, false);
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("16.25"), WaitMs);
    Weigh(window, 17, QStringLiteral("T-2"), 2);
    EXPECT_TRUE(QDir(pdfFolder).entryList(QDir::Files).isEmpty()) << "no receipt is finished yet";

    gate.release(2);
    WAIT_EQ(QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 2, WaitMs);
    TManagerReceipt::GetInstance()->WaitForBackground();
    QSqlQuery rows(connection->Connection());
    ASSERT_TRUE(rows.exec("SELECT WEIGHT_NBR, VALUE_GROSS FROM WEIGHTINGS WHERE ID_SCALE = 3 ORDER BY ID"));
    const struct {
        const char* Ticket;
        const char* Other;
        const char* Gross;
    } expected[] = {{"T-1", "T-2", "12.34"}, {"T-2", "T-1", "17.00"}};
    for (const auto& receipt : expected) {
        SCOPED_TRACE(receipt.Ticket);
        ASSERT_TRUE(rows.next());
        const QString nbr = rows.value(0).toString();
        const QString text = PdfText(QDir(pdfFolder).filePath(
            TManagerReceipt::PdfFileName(nbr, TManagerReceipt::MainCopy) + QStringLiteral(".pdf")));
        EXPECT_TRUE(text.contains(nbr)) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(receipt.Ticket))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String(receipt.Other))) << "another weighing's data";
        EXPECT_TRUE(text.contains(QLatin1String(receipt.Gross))) << text.toStdString();
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE TYPE_MSG = %1")
                         .arg(TManagerCustomScale::ReceiptLogType))
                  .toInt(),
              0);
}

TEST_F(E2eScaleWindowReceipt, AReceiptThatFailsAfterTheSaveIsLoggedAndShownOnTheStatusLine) {
    // A folder that cannot be made: its parent is a file.
    const QString blocker = dataFolder.writeFile(QStringLiteral("not-a-folder"), QByteArray("x"));
    HoldReceipts();
    TFormScale* window = OpenScale(blocker + QStringLiteral("/receipts"));
    const TScaleWindowLayout& layout = window->Layout();

    Weigh(window, 9.5, QStringLiteral("T-9"), 1);
    WAIT_EQ(held.load(), 1, WaitMs);
    // The save has answered; the receipt's fate is not known yet.
    EXPECT_TRUE(layout.statusBarInfo->PanelText(0).endsWith(strtxtFormScale014()))
        << layout.statusBarInfo->PanelText(0).toStdString();

    gate.release();
    const QString logged =
        QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE TYPE_MSG = %1 AND ID_SCALE = 3 "
                       "AND LOG_DATA CONTAINING 'cannot be created'")
            .arg(TManagerCustomScale::ReceiptLogType);
    WAIT_EQ(Scalar(logged).toInt(), 1, WaitMs);
    WAIT_UNTIL(layout.statusBarInfo->LastStatusText().contains(QStringLiteral("cannot be created")), WaitMs);
    EXPECT_TRUE(layout.statusBarInfo->LastStatusText().contains(
        QCoreApplication::translate("TManagerCustomScale", "Weighing receipt not printed")));
    EXPECT_EQ(layout.statusBarInfo->PanelImage(0), TScaleStatusBar::ImgError);
    EXPECT_EQ(Weighings(), 1) << "the weighing stays stored";
    // The window still follows the indicator.
    Show(3.25, true);
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("3.25"), WaitMs);
}

// A receipt still being made when its scale window closes, and one still
// being made when the program ends: the window is not used after it went,
// the receipt is still written, and the end of the program waits for it
// only briefly and says so.
TEST_F(E2eScaleWindowReceipt, AReceiptOutlivesItsWindowAndTheProgramsEndWaitsForItOnlyBriefly) {
    const QString pdfFolder = dataFolder.filePath(QStringLiteral("receipts"));
    HoldReceipts();
    TFormScale* window = OpenScale(pdfFolder);
    Weigh(window, 12.34, QStringLiteral("T-1"), 1);
    WAIT_EQ(held.load(), 1, WaitMs);
    window->CloseForced();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gate.release();
    WAIT_EQ(QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1, WaitMs);
    TManagerReceipt::GetInstance()->WaitForBackground();
    QCoreApplication::processEvents(); // the answer finds its window gone

    window = Open();
    Weigh(window, 15, QStringLiteral("T-2"), 2);
    WAIT_EQ(held.load(), 2, WaitMs);
    EXPECT_FALSE(TManagerReceipt::FinishAndRelease(200)) << "a receipt was still being made";
    gate.release();
    WAIT_EQ(QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 2, WaitMs);
}

} // namespace

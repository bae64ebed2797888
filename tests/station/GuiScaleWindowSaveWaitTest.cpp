// The scale window stores its weighings on a worker. While a save waits on
// a row another station holds, and on a server that stopped answering, the
// window's loop runs on, its readings stay live, a second weighing is not
// taken and the status says that the weighing waits; when the database
// answers, the weighing is stored once and shown as stored. A save the
// database refuses tells the operator so and stores nothing.
#include "GuiScaleWindowFixture.h"
#include "frameAncestorForAttribute.h"
#include "frmScaleLayout.h"
#include "frmScalePanel.h"
#include "frmScaleStatusBar.h"
#include "support/LoopProbe.h"
#include "support/SuiteFirebirdServer.h"
#include "support/TestOutput.h"
#include "uMessageTexts.h"
#include "uWeighingSaveWorker.h"

#include <QLineEdit>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

namespace {

// Long enough for a save on a loaded test machine; a save never takes it
// when nothing holds it up.
constexpr int kAnswerMs = 60000;

class GuiScaleWindowSaveWait : public ScaleWindowDbTest {
protected:
    static void SetUpTestSuite() { SuiteFirebirdServer::Start(); }
    static void TearDownTestSuite() { SuiteFirebirdServer::Stop(); }

    void SetUp() override {
        REQUIRE_SUITE_FIREBIRD_SERVER();
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The station's database on the private server, which the test can stop.
        server = SuiteFirebirdServer::Get();
        QString error;
        databasePath = SuiteFirebirdServer::CopyForTest(FirebirdTestDb::Kind::Full, error);
        ASSERT_FALSE(databasePath.isEmpty()) << error.toStdString();
        connection->Disconnect();
        ASSERT_TRUE(
            connection->Connect(server->Server(), databasePath, server->User(), server->Password(), false))
            << connection->LastError().toStdString();
        AddFakeScale();
    }
    void TearDown() override {
        Continue();
        release = true;
        if (holder.joinable())
            holder.join();
        ScaleWindowDbTest::TearDown();
    }

    void Stop() {
        ASSERT_EQ(::kill(pid_t(server->ProcessId()), SIGSTOP), 0);
        stopped = true;
    }
    void Continue() {
        if (std::exchange(stopped, false))
            ::kill(pid_t(server->ProcessId()), SIGCONT);
    }
    // Another station holds the year's counter row until release.
    void HoldTheCounterRow() {
        std::atomic<bool> holding{false};
        holder = std::thread([this, &holding] {
            TConnectionFb other;
            if (!other.Connect(server->Server(), databasePath, server->User(), server->Password(), false) ||
                !other.BeginTransaction())
                return;
            {
                QSqlQuery hold(other.Connection());
                holding = hold.exec(
                    QStringLiteral("UPDATE WEIGHTING_NBR SET ACTUAL_WEIGHT_NBR = ACTUAL_WEIGHT_NBR"));
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            other.Rollback();
            other.Disconnect();
        });
        ASSERT_TRUE(LoopProbe().RunUntil([&] { return holding.load(); }, 10000));
    }

    // The ticket, the operator's button, then the stable reading that takes
    // the weighing.
    void Weigh(TFormScale* window, double gross, const QString& ticket) {
        QLineEdit* editor = Ticket(window);
        ASSERT_NE(editor, nullptr);
        editor->setText(ticket);
        TFakeTransmission::Last->Feed(gross, gross, true);
        window->Layout().btnDoWeighting->click();
        TFakeTransmission::Last->Feed(gross, gross, true);
    }
    static QLineEdit* Ticket(TFormScale* window) {
        const auto& frames = window->Panel().Frames();
        return frames.isEmpty() ? nullptr : frames.first()->findChild<QLineEdit*>();
    }
    int Stored(double gross) {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE VALUE_GROSS = %1").arg(gross))
            .toInt();
    }

    FirebirdTestServer* server = nullptr;
    QString databasePath;
    bool stopped = false;
    std::atomic<bool> release{false};
    std::thread holder;
};

TEST_F(GuiScaleWindowSaveWait, AHeldRowAndAStoppedServerNeitherFreezeTheWindowNorDoubleTheWeighing) {
    TFormScale* window = Open();
    TWeighingSequence& sequence = window->Sequence();
    TScaleStatusBar* status = window->Layout().statusBarInfo;
    Weigh(window, 10, QStringLiteral("T-1"));
    ASSERT_TRUE(LoopProbe().RunUntil([&] { return SaveAnswered(window); }, kAnswerMs));
    ASSERT_EQ(Stored(10), 1); // the worker's attachment is open from here on

    window->SaveWorker().SetSlowAnswerMs(1000);
    HoldTheCounterRow();
    Weigh(window, 20, QStringLiteral("T-2"));
    ASSERT_TRUE(sequence.IsSaving());
    EXPECT_EQ(status->LastStatusText(), strtxtWeighingSaving());
    Stop();

    LoopProbe probe;
    EXPECT_TRUE(probe.RunUntil([&] { return status->LastStatusText() == strtxtWeighingSaveSlow(); }, 10000));
    EXPECT_EQ(status->PanelImage(0), TScaleStatusBar::ImgError);
    // The readings stay live, and the operator's button takes no second
    // weighing while the first waits.
    TFakeTransmission::Last->Feed(35, 35, true);
    EXPECT_EQ(window->Layout().lblDisplayValue->text(), QStringLiteral("35.00"));
    window->Layout().btnDoWeighting->click();
    TFakeTransmission::Last->Feed(35, 35, true);
    EXPECT_TRUE(sequence.IsSaving());
    window->SubWindow()->resize(640, 480);
    EXPECT_TRUE(
        TestOutput::SaveScreenshot(window->SubWindow(), QStringLiteral("scale-window-save-waits.png")));

    Continue();
    release = true;
    EXPECT_TRUE(probe.RunUntil([&] { return SaveAnswered(window); }, kAnswerMs));
    EXPECT_LT(probe.Longest(), LoopProbe::kStallMs);
    EXPECT_EQ(Stored(20), 1);
    EXPECT_EQ(Stored(35), 0);
    EXPECT_TRUE(status->PanelText(0).endsWith(strtxtFormScale014())) << status->PanelText(0).toStdString();
    EXPECT_GT(window->CustomScale().WeightingItem.IdLastSavedWeighing, 0);
    EXPECT_DOUBLE_EQ(window->CustomScale().WeightingItem.LastValueGross, 20);
}

// The database refuses the weighing (a rule of the site's own): the
// operator reads why in the program's words, nothing is stored, and what was
// typed stays for the next try.
TEST_F(GuiScaleWindowSaveWait, ARefusedSaveTellsTheOperatorAndStoresNothing) {
    Sql(QStringLiteral("CREATE EXCEPTION E_TEST 'raw server text'"));
    Sql(QStringLiteral(
        "CREATE TRIGGER T_REFUSE FOR WEIGHTINGS BEFORE INSERT AS BEGIN EXCEPTION E_TEST; END"));
    TFormScale* window = Open();
    Weigh(window, 10, QStringLiteral("T-1"));
    ASSERT_TRUE(LoopProbe().RunUntil([&] { return SaveAnswered(window); }, kAnswerMs));
    TScaleStatusBar* status = window->Layout().statusBarInfo;
    EXPECT_TRUE(status->PanelText(0).contains(strtxtFormScale015())) << status->PanelText(0).toStdString();
    EXPECT_EQ(status->PanelImage(0), TScaleStatusBar::ImgError);
    EXPECT_TRUE(status->LastStatusText().contains(strtxtWeighingSaveFailed()))
        << status->LastStatusText().toStdString();
    EXPECT_FALSE(status->LastStatusText().contains(QStringLiteral("raw server text")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")).toInt(), 0);
    EXPECT_EQ(Ticket(window)->text(), QStringLiteral("T-1"));
    EXPECT_FALSE(window->Sequence().IsWeighingInProgress());
}

} // namespace

// The scale window when its indicator link fails, end to end: a database
// built from the scripts, the real driver from the factory, the indicator
// simulator on a pseudo-terminal (behind a stable link path) or a loopback
// TCP port playing the fault. The window never shows or stores a weight it
// no longer has, and recovers by itself.
#include "GuiScaleWindowFixture.h"
#include "cItemUser.h"
#include "frameAttributeTextEdit.h"
#include "frmScaleLayout.h"
#include "frmScalePanel.h"
#include "frmScaleStatusBar.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uIndicatorSimulator.h"
#include "uMessageTexts.h"
#include "uTimeSource.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Plays faults on the line between a scale window and a simulated indicator and checks what the
// window shows, refuses and stores. The usual course is to start the simulator with a load, add a
// scale that points at its serial path or TCP port, open the window, break the link, and bring it
// back without touching the window. Apart from the five-drop tests, each test also tries a
// weighing while the link is bad. The serial path or TCP port stays the same for a whole test,
// because the scale's settings are written once.
constexpr int WaitMs = 10000;

class E2eScaleWindowLinkFaults : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterIndicatorDrivers();
        TUser operatorUser;
        operatorUser.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(operatorUser);
        // Only a name for now: nothing exists there until OpenPty(linkPath), so a scale can be set
        // up on a port that is not there yet.
        linkPath = links.filePath(QStringLiteral("indicator"));
    }
    void TearDown() override {
        ScaleWindowDbTest::TearDown();
        simulator.reset();
    }

    // Creates the indicator without opening a port, so the caller decides between OpenPty and
    // ListenTcp, and when. The load is set here, so the first reading already has it.
    void StartSimulator(const QString& cls, double gross) {
        simulator = std::make_unique<TIndicatorSimulator>(CreateSimulatedModel(cls));
        simulator->SetStreamInterval(10);
        simulator->State.Gross = gross;
        simulator->State.Stable = true;
    }
    // A scale on the link path (serial) or a loopback port (TCP); short
    // intervals keep the time-outs short.
    void AddScaleOn(qint32 measurer, bool tcp, quint16 port = 0, const QString& timeout = "100",
                    const QMap<QString, QString>& more = {}) {
        // Serial and TCP keys are both written; ID_MEASURE_CONN picks the one in use, 2 for TCP
        // and 1 for serial. A serial scale just carries port 0.
        QMap<QString, QString> keys{{"ID_MEASURER", QString::number(measurer)},
                                    {"ID_MEASURE_CONN", tcp ? "2" : "1"},
                                    {"PORT_COM", linkPath},
                                    {"TCP_IP", "127.0.0.1"},
                                    {"TCP_IP_PORT", QString::number(port)},
                                    {"ACCURACY", "2"},
                                    {"MEASURER_INTERVAL_SEND", "10"},
                                    {"MEASURER_INTERVAL_TIMEOUT", timeout}};
        // Inserted last, so that a key given by the test replaces the default of the same name.
        keys.insert(more);
        AddScale(ScaleId, QStringLiteral("Truck scale"), keys);
        AddWeighingType(ScaleId, TypeId, QStringLiteral("Delivery"));
        AddAttribute(TypeId, TextAttribute, QStringLiteral("Ticket"), 17, 1, false);
    }
    TFormScale* OpenOnClock() {
        auto* window = new TFormScale(ScaleId, QStringLiteral("Scale"), nullptr, &time);
        window->ShowInWorkspace();
        return window;
    }
    int Weighings() {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = 3")).toInt();
    }
    // All three signs must hold: the message, the dashes and the hidden steady mark. The negation
    // therefore says little, as it turns true once any one of them changes; ShowsTheReading is
    // what proves that a value is back.
    static bool ShowsNoConnection(TFormScale* window) {
        const TScaleWindowLayout& layout = window->Layout();
        return layout.pnlScaleInfo->Text() == strtxtNoTransmissionWithScale() &&
               layout.lblDisplayValue->text() == QStringLiteral("---") &&
               layout.pnlScaleInfo->lblStable->isHidden();
    }
    // The weighing button while there is no reading: refused, and said why.
    void WeighingIsRefused(TFormScale* window) {
        const TScaleWindowLayout& layout = window->Layout();
        layout.btnDoWeighting->click();
        // A request left pending could store a weighing as soon as readings return.
        EXPECT_FALSE(window->State().WeighingRequested);
        EXPECT_TRUE(layout.statusBarInfo->PanelText(0).endsWith(strtxtNoTransmissionWithScale()));
        EXPECT_TRUE(layout.statusBarInfo->LastStatusText().startsWith(strtxtNoTransmissionWithScale()));
        EXPECT_EQ(layout.statusBarInfo->PanelImage(0), TScaleStatusBar::ImgError);
        // Lets events run, so a save wrongly started by the click could reach the table. The count
        // of 0 limits this helper to tests that have stored nothing.
        QTest::qWait(100);
        EXPECT_EQ(Weighings(), 0);
    }
    void ShowsTheReading(TFormScale* window, const QString& value) {
        WAIT_UNTIL(window->Layout().lblDisplayValue->text() == value, WaitMs);
        EXPECT_TRUE(window->Layout().pnlScaleInfo->Text().isEmpty());
    }

    // Weigh on change with unstable readings allowed: the link drops and
    // comes back five times under one load of 2400 with a tare of 400.
    void DropTheLinkFiveTimesUnderOneLoad(bool tcp) {
        StartSimulator(tcp ? "TTcpIp_RinstrumR420" : "TSerialRinstrum_R420", 2400);
        simulator->State.Tare = 400;
        quint16 port = 0;
        if (tcp) {
            // Port 0 asks the system for a free port, and TcpPort tells which one it gave. Later
            // listens reuse that number, since the scale's settings hold it.
            ASSERT_TRUE(simulator->ListenTcp(0)) << simulator->ErrorText.toStdString();
            port = simulator->TcpPort();
        } else {
            ASSERT_TRUE(simulator->OpenPty(linkPath)) << simulator->ErrorText.toStdString();
        }
        AddScaleOn(2, tcp, port, "100", {{"IS_AUTO_TRACKING_WGT", "1"}, {"AUTO_TRACKING_TYPE", "1"}});
        TFormScale* window = OpenOnClock();
        WAIT_UNTIL(Weighings() == 1, WaitMs);
        // The first drop must not hit a save still under way, or the count would no longer show
        // only what the drops cause.
        WAIT_UNTIL(SaveAnswered(window), SaveMs);
        for (int drop = 0; drop < 5; ++drop) {
            SCOPED_TRACE("drop " + std::to_string(drop));
            if (tcp)
                simulator->StopListening();
            else
                simulator->ClosePeer();
            // The loss has to be noticed before the line returns; otherwise a round could pass
            // with no fault seen at all.
            WAIT_UNTIL(ShowsNoConnection(window), WaitMs);
            if (tcp)
                ASSERT_TRUE(simulator->ListenTcp(port)) << simulator->ErrorText.toStdString();
            else
                ASSERT_TRUE(simulator->ReopenPty());
            WAIT_UNTIL(!ShowsNoConnection(window), WaitMs);
            // Time for a repeated weighing to be stored after the return, before the next drop or
            // the final count.
            QTest::qWait(300);
        }
        // Five returns under the same load add nothing. If each loss were taken for an emptied
        // scale, every return would weigh again and the count would reach 6.
        EXPECT_EQ(Weighings(), 1);
        EXPECT_DOUBLE_EQ(
            Scalar(QStringLiteral("SELECT VALUE_GROSS FROM WEIGHTINGS WHERE ID_SCALE = 3")).toDouble(), 2400);
        EXPECT_DOUBLE_EQ(
            Scalar(QStringLiteral("SELECT VALUE_TARE FROM WEIGHTINGS WHERE ID_SCALE = 3")).toDouble(), 400);
    }

    QTemporaryDir links;
    QString linkPath;
    // Windows get this object's address, so it has to outlive them; fixture members are destroyed
    // only after TearDown.
    TRealTimeSource time{100};
    std::unique_ptr<TIndicatorSimulator> simulator;
};

TEST_F(E2eScaleWindowLinkFaults, PeerClosedShowsNoConnectionAtOnceAndTheWindowRecovers) {
    StartSimulator("TSerialDiniArgeo_Cont", 1250);
    ASSERT_TRUE(simulator->OpenPty(linkPath)) << simulator->ErrorText.toStdString();
    // Long time-outs: what the window shows must come from the hang-up.
    AddScaleOn(55, false, 0, "1500");
    TFormScale* window = OpenOnClock();
    ShowsTheReading(window, QStringLiteral("1250.00"));

    QElapsedTimer clock;
    clock.start();
    simulator->ClosePeer();
    WAIT_UNTIL(ShowsNoConnection(window), WaitMs);
    // Less than the single time-out of 1500, so the display cannot have come from waiting for one
    // to run out.
    EXPECT_LT(clock.elapsed(), 1000);
    WeighingIsRefused(window);

    ASSERT_TRUE(simulator->ReopenPty());
    ShowsTheReading(window, QStringLiteral("1250.00"));
}

TEST_F(E2eScaleWindowLinkFaults, SilenceAndNoiseShowNoConnectionAtTheGiveUp) {
    StartSimulator("TSerialRinstrum_R420", 500);
    ASSERT_TRUE(simulator->OpenPty(linkPath));
    AddScaleOn(2, false);
    TFormScale* window = OpenOnClock();
    ShowsTheReading(window, QStringLiteral("500.00"));
    // The port stays open in both rounds, so no hang-up tells the window; the loss shows only by
    // replies that fail to come or make no sense.
    for (const bool noise : {false, true}) {
        SCOPED_TRACE(noise ? "noise" : "silence");
        noise ? simulator->SetGarbage(true) : simulator->SetSilent(true);
        WAIT_UNTIL(ShowsNoConnection(window), WaitMs);
        WeighingIsRefused(window);
        // The refusal check let events run for another 100 ms, so this sees the display after more
        // noise could come in.
        EXPECT_TRUE(ShowsNoConnection(window)) << "nothing from the line brought a reading back";
        simulator->SetGarbage(false);
        simulator->SetSilent(false);
        ShowsTheReading(window, QStringLiteral("500.00"));
    }
}

TEST_F(E2eScaleWindowLinkFaults, PortAbsentAtOpenShowsWhyAndOpensOnceThePortAppears) {
    StartSimulator("TSerialDiniArgeo_Cont", 42);
    AddScaleOn(55, false);
    TFormScale* window = OpenOnClock();
    const TScaleWindowLayout& layout = window->Layout();
    // Not awaited: the window has to show it as soon as it opens.
    EXPECT_TRUE(ShowsNoConnection(window));
    EXPECT_EQ(layout.statusBarInfo->PanelImage(0), TScaleStatusBar::ImgError);
    const QString status = layout.statusBarInfo->LastStatusText();
    EXPECT_TRUE(status.contains(linkPath)) << status.toStdString();
    EXPECT_GT(status.split('\n').size(), 1) << "the port's own error follows: " << status.toStdString();
    WeighingIsRefused(window);
    // Compares the second line of each text. value(1) gives an empty string where there is none,
    // and the size check above covers the first text.
    EXPECT_EQ(layout.statusBarInfo->LastStatusText().split('\n').value(1), status.split('\n').value(1))
        << "the port's error stays with the refusal";
    window->SubWindow()->resize(640, 480);
    EXPECT_TRUE(
        TestOutput::SaveScreenshot(window->SubWindow(), QStringLiteral("scale-window-port-absent.png")));

    ASSERT_TRUE(simulator->OpenPty(linkPath));
    ShowsTheReading(window, QStringLiteral("42.00"));
}

TEST_F(E2eScaleWindowLinkFaults, TcpServerStoppedAndServerThatNeverAnswers) {
    StartSimulator("TTcpIp_RinstrumR420", 75);
    ASSERT_TRUE(simulator->ListenTcp(0)) << simulator->ErrorText.toStdString();
    const quint16 port = simulator->TcpPort();
    AddScaleOn(2, true, port);
    TFormScale* window = OpenOnClock();
    ShowsTheReading(window, QStringLiteral("75.00"));

    // Stopped: no connection at once, back once it listens again.
    simulator->StopListening();
    WAIT_UNTIL(ShowsNoConnection(window), WaitMs);
    WeighingIsRefused(window);
    ASSERT_TRUE(simulator->ListenTcp(port)) << simulator->ErrorText.toStdString();
    ShowsTheReading(window, QStringLiteral("75.00"));

    // Accepts and never answers: no connection at the give-up.
    simulator->SetSilent(true);
    // The connection stays up here, unlike after StopListening, so only unanswered requests can
    // reveal the fault.
    WAIT_UNTIL(ShowsNoConnection(window), WaitMs);
    WeighingIsRefused(window);
    simulator->SetSilent(false);
    ShowsTheReading(window, QStringLiteral("75.00"));
}

TEST_F(E2eScaleWindowLinkFaults, TcpServerDownAtOpenIsFoundOnTheConnectCheck) {
    StartSimulator("TTcpIp_RinstrumR420", 75);
    ASSERT_TRUE(simulator->ListenTcp(0));
    const quint16 port = simulator->TcpPort();
    // Listening briefly was only to get a free port number; now nothing answers there when the
    // window opens.
    simulator->StopListening();
    AddScaleOn(2, true, port);
    TFormScale* window = OpenOnClock();
    // Awaited, unlike with the absent serial port, since a TCP connect may be refused only after
    // the window is open.
    WAIT_UNTIL(ShowsNoConnection(window), WaitMs);
    WeighingIsRefused(window);
    ASSERT_TRUE(simulator->ListenTcp(port));
    ShowsTheReading(window, QStringLiteral("75.00"));
}

// A lost link is never an emptied scale, and no reading is made from
// registers read before and after the loss.
TEST_F(E2eScaleWindowLinkFaults, LinkDroppedFiveTimesUnderOneLoadOverTcpStoresItOnce) {
    DropTheLinkFiveTimesUnderOneLoad(true);
}

TEST_F(E2eScaleWindowLinkFaults, LinkDroppedFiveTimesUnderOneLoadOnAPtyStoresItOnce) {
    DropTheLinkFiveTimesUnderOneLoad(false);
}

// The first missed reply already tells the window: the old weight is not
// shown as steady while a weighing would be refused (the give-up comes only
// at the fourth time-out).
TEST_F(E2eScaleWindowLinkFaults, FirstMissedReplyShowsTheReadingAsNotSteady) {
    StartSimulator("TSerialRinstrum_R420", 500);
    ASSERT_TRUE(simulator->OpenPty(linkPath));
    AddScaleOn(2, false, 0, "1500");
    TFormScale* window = OpenOnClock();
    ShowsTheReading(window, QStringLiteral("500.00"));
    // The mark must be seen first, or the wait for it to hide could pass before the fault.
    WAIT_UNTIL(!window->Layout().pnlScaleInfo->lblStable->isHidden(), WaitMs);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(simulator->Execute(QStringLiteral("silence on")), QString());
    WAIT_UNTIL(window->Layout().pnlScaleInfo->lblStable->isHidden(), WaitMs);
    // With a time-out of 1500 the first missed reply comes at about 1500 and the fourth at about
    // 6000, so 4000 lies between the two.
    EXPECT_LT(clock.elapsed(), 4000) << "told at the first missed reply, not at the give-up";
    WeighingIsRefused(window);
}

} // namespace

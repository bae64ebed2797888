// Link faults over real links, headless: the driver from the registry on a
// pseudo-terminal or a loopback socket, the indicator simulator on the other
// end playing the fault. Real time with short intervals; the waits only
// bound how long a check may take.
#include "TcpIpTransmission.h"
#include "cManagerScaleTransmission.h"
#include "indRegistry.h"
#include "uIndicatorSimulator.h"

#include "support/WaitUntil.h"
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Milliseconds, and far too long to prove that something happens at once. The tests that claim so
// measure the time themselves and demand less than 1000.
constexpr int WaitMs = 5000;

// A simulator and the driver of the same class name, not yet connected: the test opens the
// simulator's end, gives the driver its port or address and then calls Open.
struct TRun {
    explicit TRun(const QString& cls, ITimeSource* time = nullptr) {
        RegisterIndicatorDrivers();
        Simulator = std::make_unique<TIndicatorSimulator>(CreateSimulatedModel(cls));
        Simulator->SetStreamInterval(10);
        // Not zero, so a reading cannot be confused with the cleared state, and exact in binary,
        // so HasReading may compare with ==.
        Simulator->State.Gross = 12.5;
        Driver = TDriverRegistry::Instance().Create(cls, {time, nullptr}, 0);
        Driver->SetPollInterval(10);
        Driver->OnChange = [this] {
            if (Driver->Valid)
                ++ValidChanges;
            else
                ++InvalidChanges;
            return 0;
        };
    }
    // Closes the driver while the simulator and the counters used by OnChange still exist.
    ~TRun() {
        if (Driver)
            Driver->Close();
    }
    // Compares with the simulator's present weight, so it also holds after a console command has
    // changed it. Stable is not looked at.
    bool HasReading() const { return Driver->Valid && Driver->Gross == Simulator->State.Gross; }
    // Invalid alone is not enough: the driver must also have given up the line and cleared the
    // weight.
    bool NoReading() const { return !Driver->Valid && !Driver->Alive && Driver->Gross == 0; }

    std::unique_ptr<TIndicatorSimulator> Simulator;
    std::unique_ptr<TTransmission> Driver;
    int ValidChanges = 0;
    int InvalidChanges = 0;
};

// The cast is to a reference, so a class that is not serial throws std::bad_cast here instead of
// giving a null pointer.
TSerialTransmission& Serial(TRun& run) {
    return dynamic_cast<TSerialTransmission&>(*run.Driver);
}

// The serial drivers of both kinds: a streaming one and a request one.
class E2eSerialLinkFaults : public ::testing::TestWithParam<QString> {};

TEST_P(E2eSerialLinkFaults, HangUpShowsNoReadingAtOnceAndTheReturnedPortIsOpened) {
    QTemporaryDir folder;
    const QString link = folder.filePath("indicator");
    TRun run(GetParam());
    ASSERT_TRUE(run.Simulator->OpenPty(link)) << run.Simulator->ErrorText.toStdString();
    // The driver knows the port by this path alone, so the port has to come back under the same
    // path for the driver to find it again.
    Serial(run).PortName = link.toLocal8Bit();
    // A long reply time-out: "at once" must not mean "at the time-outs".
    run.Driver->SetResponseTimeout(1500);
    ASSERT_TRUE(run.Driver->Open());
    WAIT_UNTIL(run.HasReading(), WaitMs);

    // Both drivers run by T1, which gives up at the fourth time-out, here after about 6000 ms. An
    // end within 1000 ms can therefore come only from the hang-up.
    QElapsedTimer clock;
    clock.start();
    run.Simulator->ClosePeer();
    WAIT_UNTIL(run.NoReading(), WaitMs);
    EXPECT_LT(clock.elapsed(), 1000) << "the hang-up, not the time-outs, ended the reading";
    EXPECT_GE(run.InvalidChanges, 1);
    EXPECT_FALSE(run.Driver->IsConnected());

    // Counts from the loss on. A frame still reported in the next 200 ms would be a reading from a
    // line that is gone.
    run.ValidChanges = 0;
    QTest::qWait(200);
    EXPECT_EQ(run.ValidChanges, 0);
    ASSERT_TRUE(run.Simulator->ReopenPty());
    WAIT_UNTIL(run.Driver->IsConnected() && run.HasReading(), WaitMs);
}

// The test calls Open once, while the path does not exist. The later opening is the driver's own
// retry.
TEST_P(E2eSerialLinkFaults, PortAbsentAtOpenReportsWhyAndOpensOnceItAppears) {
    QTemporaryDir folder;
    const QString link = folder.filePath("indicator");
    TRun run(GetParam());
    Serial(run).PortName = link.toLocal8Bit();
    run.Driver->SetResponseTimeout(100);
    EXPECT_FALSE(run.Driver->Open());
    EXPECT_FALSE(run.Driver->LinkErrorText().isEmpty());
    // Time for about three retries at 100 ms, all of which must fail without a valid reading.
    QTest::qWait(300);
    EXPECT_FALSE(run.Driver->IsConnected());
    EXPECT_EQ(run.ValidChanges, 0);
    ASSERT_TRUE(run.Simulator->OpenPty(link)) << run.Simulator->ErrorText.toStdString();
    WAIT_UNTIL(run.Driver->IsConnected() && run.HasReading(), WaitMs);
}

TEST_P(E2eSerialLinkFaults, SilenceAndNoiseEndTheReadingAtTheGiveUpAndItComesBack) {
    TRun run(GetParam());
    ASSERT_TRUE(run.Simulator->OpenPty());
    Serial(run).PortName = run.Simulator->PtyName().toLocal8Bit();
    run.Driver->SetResponseTimeout(100);
    ASSERT_TRUE(run.Driver->Open());
    WAIT_UNTIL(run.HasReading(), WaitMs);
    // The noise round starts from the recovered reading of the silence round, so coming back is
    // proved twice on the same driver.
    for (const bool noise : {false, true}) {
        SCOPED_TRACE(noise ? "noise" : "silence");
        if (noise)
            run.Simulator->SetGarbage(true);
        else
            run.Simulator->SetSilent(true);
        WAIT_UNTIL(run.NoReading(), WaitMs);
        run.ValidChanges = 0;
        QTest::qWait(300);
        EXPECT_EQ(run.ValidChanges, 0) << "no reading comes out of the line meanwhile";
        // Both switches are cleared whichever round it was, so the next one starts with a normal
        // line.
        run.Simulator->SetGarbage(false);
        run.Simulator->SetSilent(false);
        WAIT_UNTIL(run.HasReading() && run.Driver->Alive, WaitMs);
    }
}

// The class name serves as the test name, which works because it has only letters, digits and
// underscores. A class added here also needs a simulated model.
INSTANTIATE_TEST_SUITE_P(Built, E2eSerialLinkFaults,
                         ::testing::Values(QString("TSerialDiniArgeo_Cont"), QString("TSerialRinstrum_R420")),
                         [](const auto& info) { return info.param.toStdString(); });

// TCP: the server stops (and starts again on its port), and a server that
// accepts but never answers. The connect check runs on the injected clock.
TEST(E2eTcpLinkFaults, ServerStoppedShowsNoReadingAtOnceAndServerBackIsFound) {
    // Declared before the run so that it outlives the driver, which keeps using the clock until it
    // is closed.
    TRealTimeSource time(100);
    TRun run("TTcpIp_RinstrumR420", &time);
    ASSERT_TRUE(run.Simulator->ListenTcp(0)) << run.Simulator->ErrorText.toStdString();
    // Port 0 lets the system choose a free port. The number is kept because the server must return
    // on the one the driver was given.
    const quint16 port = run.Simulator->TcpPort();
    auto& tcp = dynamic_cast<TTcpIpTransmission&>(*run.Driver);
    tcp.SetHost("127.0.0.1");
    tcp.SetPort(port);
    run.Driver->SetResponseTimeout(1500);
    ASSERT_TRUE(run.Driver->Open());
    WAIT_UNTIL(run.HasReading(), WaitMs);

    QElapsedTimer clock;
    clock.start();
    run.Simulator->StopListening();
    WAIT_UNTIL(run.NoReading(), WaitMs);
    EXPECT_LT(clock.elapsed(), 1000) << "the hang-up, not the time-outs, ended the reading";
    QTest::qWait(300);
    EXPECT_FALSE(run.HasReading());
    ASSERT_TRUE(run.Simulator->ListenTcp(port)) << run.Simulator->ErrorText.toStdString();
    WAIT_UNTIL(run.HasReading() && run.Driver->Alive, WaitMs);
}

TEST(E2eTcpLinkFaults, ServerDownAtOpenIsRetriedOnTheConnectCheck) {
    TRealTimeSource time(100);
    TRun run("TTcpIp_RinstrumR420", &time);
    // Listens for a moment just to learn a port number that is free, then stops, so the driver
    // meets a port where nobody listens.
    ASSERT_TRUE(run.Simulator->ListenTcp(0));
    const quint16 port = run.Simulator->TcpPort();
    run.Simulator->StopListening();
    auto& tcp = dynamic_cast<TTcpIpTransmission&>(*run.Driver);
    tcp.SetHost("127.0.0.1");
    tcp.SetPort(port);
    run.Driver->SetResponseTimeout(1500);
    run.Driver->Open();
    QTest::qWait(300);
    EXPECT_FALSE(run.Driver->IsConnected());
    ASSERT_TRUE(run.Simulator->ListenTcp(port));
    WAIT_UNTIL(run.HasReading(), WaitMs);
}

TEST(E2eTcpLinkFaults, ServerThatNeverAnswersEndsTheReadingAtTheGiveUp) {
    TRealTimeSource time(100);
    TRun run("TTcpIp_RinstrumR420", &time);
    ASSERT_TRUE(run.Simulator->ListenTcp(0));
    auto& tcp = dynamic_cast<TTcpIpTransmission&>(*run.Driver);
    tcp.SetHost("127.0.0.1");
    tcp.SetPort(run.Simulator->TcpPort());
    run.Driver->SetResponseTimeout(100);
    ASSERT_TRUE(run.Driver->Open());
    WAIT_UNTIL(run.HasReading(), WaitMs);
    // The connection stays up and only the answers stop, so this time the end of the reading has
    // to come from the time-outs. Reconnecting does not help either, as the server remains silent.
    run.Simulator->SetSilent(true);
    WAIT_UNTIL(run.NoReading(), WaitMs);
    run.ValidChanges = 0;
    QTest::qWait(300);
    EXPECT_EQ(run.ValidChanges, 0);
    run.Simulator->SetSilent(false);
    WAIT_UNTIL(run.HasReading(), WaitMs);
}

// The simulator's console, as a developer types it.
TEST(E2eSimulatorConsole, CommandsChangeTheIndicatorAndRefuseNonsense) {
    TRun run("TSerialDiniArgeo_Cont");
    ASSERT_TRUE(run.Simulator->OpenPty());
    Serial(run).PortName = run.Simulator->PtyName().toLocal8Bit();
    run.Driver->SetResponseTimeout(100);
    ASSERT_TRUE(run.Driver->Open());
    TIndicatorSimulator& sim = *run.Simulator;
    EXPECT_EQ(sim.Execute("weight 1250"), "");
    WAIT_UNTIL(run.Driver->Gross == 1250 && run.Driver->Stable, WaitMs);
    EXPECT_EQ(sim.Execute("motion on"), "");
    // A moving weight is still a reading: Stable goes, Valid stays.
    WAIT_UNTIL(!run.Driver->Stable && run.Driver->Valid, WaitMs);
    EXPECT_EQ(sim.Execute("overload on"), "");
    WAIT_UNTIL(run.Driver->OutOfRange, WaitMs);
    EXPECT_EQ(sim.Execute("overload off"), "");
    EXPECT_EQ(sim.Execute("silence on"), "");
    WAIT_UNTIL(run.NoReading(), WaitMs);
    EXPECT_EQ(sim.Execute("silence off"), "");
    // Motion is still on, so this waits for a valid 1250 and not for a stable one.
    WAIT_UNTIL(run.HasReading(), WaitMs);
    EXPECT_EQ(sim.Execute("close"), "");
    WAIT_UNTIL(run.NoReading(), WaitMs);
    // A bad number, a bad switch value and an unknown command: each must be answered with some
    // text.
    for (const char* wrong : {"weight heavy", "motion maybe", "jump"})
        EXPECT_FALSE(sim.Execute(wrong).isEmpty()) << wrong;
}

} // namespace

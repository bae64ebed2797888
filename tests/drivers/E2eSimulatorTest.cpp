// Drivers against the indicator simulator over real links: a pseudo-terminal
// for the serial drivers and a loopback TCP port for the TCP driver. Real
// time, short intervals, generous waits.
#include "TcpIpTransmission.h"
#include "cManagerScaleTransmission.h"
#include "indRegistry.h"
#include "uIndicatorSimulator.h"

#include "support/WaitUntil.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Limit in milliseconds handed to the waits below. It leaves ample room over the 10 ms poll and
// 100 ms time-out that Quick sets: four time-outs in a row take about 0.4 s.
constexpr int WaitMs = 5000;

// Called before Open. The response time-out decides how long the silence steps last, so a larger
// value here has to stay well below WaitMs.
void Quick(TTransmission& d) {
    d.SetPollInterval(10);
    d.SetResponseTimeout(100);
}

// Gross 12.5 with tare 2.5 makes the net 10, so a driver that mixes up the three values is caught.
// No link is open yet: the test calls OpenPty or ListenTcp itself.
std::unique_ptr<TIndicatorSimulator> Simulator(const QString& cls) {
    auto sim = std::make_unique<TIndicatorSimulator>(CreateSimulatedModel(cls));
    sim->SetStreamInterval(10);
    sim->State.Gross = 12.5;
    sim->State.Tare = 2.5;
    return sim;
}

// Net and Gross are what the driver must show, not what the simulator holds. Both are 12.5 where
// the tare does not come across, and both are 10 for TSerialAxis_ME03_Req.
struct TSerialCase {
    QString Class;
    double Net;
    double Gross;
};

// GoogleTest finds this overload by argument type and names the class in a failure instead of
// dumping the bytes of the struct.
void PrintTo(const TSerialCase& c, std::ostream* os) {
    *os << c.Class.toStdString();
}

class E2eSimulatorSerial : public ::testing::TestWithParam<TSerialCase> {};

// One link goes through a normal reading, an overload, a silence and the recovery, in that order.
// Each wait settles the state from which the next step starts.
TEST_P(E2eSimulatorSerial, ReadsOverloadAndSilenceOverAPseudoTerminal) {
    const TSerialCase& c = GetParam();
    RegisterIndicatorDrivers();
    auto sim = Simulator(c.Class);
    ASSERT_TRUE(sim->OpenPty()) << sim->ErrorText.toStdString();
    auto driver = TDriverRegistry::Instance().Create(c.Class, {}, 0);
    ASSERT_TRUE(driver);
    auto& serial = dynamic_cast<TSerialTransmission&>(*driver);
    // Read after OpenPty, because the terminal and its name belong to this run.
    serial.PortName = sim->PtyName().toLatin1();
    Quick(serial);
    ASSERT_TRUE(serial.Open());
    // Comparing doubles with == works here since 12.5, 10 and 2.5 are exact in binary.
    WAIT_UNTIL(serial.Valid && serial.Net == c.Net && serial.Gross == c.Gross, WaitMs);
    EXPECT_TRUE(serial.Alive);
    EXPECT_FALSE(serial.OutOfRange);

    sim->State.Overload = true;
    WAIT_UNTIL(serial.OutOfRange, WaitMs);
    sim->State.Overload = false;
    // Valid is awaited as well, so that the silence below starts from a live reading and not from
    // the tail of the overload.
    WAIT_UNTIL(!serial.OutOfRange && serial.Valid, WaitMs);

    // The indicator falls silent: invalid and zero after four time-outs.
    sim->SetSilent(true);
    WAIT_UNTIL(!serial.Valid && serial.Gross == 0, WaitMs);
    sim->SetSilent(false);
    WAIT_UNTIL(serial.Valid && serial.Gross == c.Gross, WaitMs);
    serial.Close();
}

// Continuous frames carry gross only; request drivers read gross and tare.
INSTANTIATE_TEST_SUITE_P(Built, E2eSimulatorSerial,
                         ::testing::Values(TSerialCase{"TSerialDiniArgeo_Cont", 12.5, 12.5},
                                           TSerialCase{"TSerialDiniArgeo_Req", 10, 12.5},
                                           TSerialCase{"TSerialRinstrum_R320", 10, 12.5},
                                           TSerialCase{"TSerialRinstrum_R420", 10, 12.5},
                                           TSerialCase{"TSerialRinstrum_Auto", 12.5, 12.5},
                                           TSerialCase{"TSerial_Laumas_WDESK_L_Continuous_4", 12.5, 12.5},
                                           TSerialCase{"TSerial_Laumas_WDESK_L_CommandMode_1", 10, 12.5},
                                           TSerialCase{"TSerial_Laumas_WDESK_L_CommandMode_2", 12.5, 12.5},
                                           TSerialCase{"TSerial_Satis_STB_7_F1", 12.5, 12.5},
                                           TSerialCase{"TSerial_IHG_TMI_LP7510", 12.5, 12.5},
                                           TSerialCase{"TSerial_Caisun_XK315A1", 10, 12.5},
                                           TSerialCase{"TSerialYaohua_XK3190_Auto", 12.5, 12.5},
                                           TSerialCase{"TSerialRadwagPUEC31_Req", 12.5, 12.5},
                                           TSerialCase{"TSerialAxis_ME03_Req", 10, 10},
                                           TSerialCase{"TSerialVishay_VT200_Req", 12.5, 12.5},
                                           TSerialCase{"TSerial_Scotload_SmartLoad_Cont_1", 12.5, 12.5},
                                           TSerialCase{"TSerialDiniArgeoDFWKRP_Req", 12.5, 12.5}),
                         [](const auto& info) { return info.param.Class.toStdString(); });

// The requests build on each other: the tare is cleared first, then the gross is zeroed, then a
// record number is fetched. Each is a flag set on the driver, and the simulator's command list
// shows what went out for the tare and the zero.
TEST(E2eSimulator, RequestDriverSendsZeroAndTareToTheIndicator) {
    RegisterIndicatorDrivers();
    auto sim = Simulator("TSerialDiniArgeo_Req");
    ASSERT_TRUE(sim->OpenPty());
    auto made = TDriverRegistry::Instance().Create("TSerialDiniArgeo_Req", {}, 0);
    ASSERT_TRUE(made);
    auto& driver = dynamic_cast<TSerialTransmission&>(*made);
    driver.PortName = sim->PtyName().toLatin1();
    Quick(driver);
    ASSERT_TRUE(driver.Open());
    // The tare of 2.5 must have been read first, since the tare request clears a tare that is
    // present.
    WAIT_UNTIL(driver.Valid && driver.Tare == 2.5, WaitMs);
    driver.TareRequest = true; // a tare is present: the key clears it
    WAIT_UNTIL(sim->Commands.contains("CLEAR") && driver.Tare == 0 && driver.Valid, WaitMs);
    driver.ZeroRequest = true;
    WAIT_UNTIL(sim->Commands.contains("ZERO") && driver.Gross == 0, WaitMs);
    driver.AlibiRequest = true;
    WAIT_UNTIL(driver.AlibiNbr == 2, WaitMs);
}

TEST(E2eSimulator, TcpDriverReadsAndReconnectsOverLoopback) {
    RegisterIndicatorDrivers();
    auto sim = Simulator("TTcpIp_RinstrumR420");
    // Port 0 lets the system choose a free port, which is why TcpPort is read only afterwards.
    ASSERT_TRUE(sim->ListenTcp(0)) << sim->ErrorText.toStdString();
    auto made = TDriverRegistry::Instance().Create("TTcpIp_RinstrumR420", {}, 0);
    ASSERT_TRUE(made);
    auto& driver = dynamic_cast<TTcpIpTransmission&>(*made);
    driver.SetHost("127.0.0.1");
    driver.SetPort(sim->TcpPort());
    Quick(driver);
    int changes = 0;
    // The comma expression counts the call and still returns the 0 the callback has to give.
    driver.OnChange = [&] { return ++changes, 0; };
    ASSERT_TRUE(driver.Open());
    WAIT_UNTIL(driver.Valid && driver.Net == 10 && driver.Tare == 2.5, WaitMs);
    EXPECT_GT(changes, 0);

    // Silent peer: invalid at the fourth time-out, the socket closed and
    // opened again.
    sim->SetSilent(true);
    WAIT_UNTIL(!driver.Valid && driver.Gross == 0, WaitMs);
    sim->SetSilent(false);
    WAIT_UNTIL(driver.Valid && driver.Gross == 12.5, WaitMs);

    // The indicator hangs up: the next time-out reconnects.
    sim->DropClient();
    // The loss must be seen first. Without this wait the next one could pass at once on the old
    // connection and its last reading.
    WAIT_UNTIL(!driver.IsConnected() || !driver.Alive, WaitMs);
    WAIT_UNTIL(sim->HasClient() && driver.IsConnected() && driver.Alive && driver.Valid, WaitMs);
    driver.Close();
}

} // namespace

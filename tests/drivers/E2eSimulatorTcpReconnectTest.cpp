// TCP drivers against the indicator simulator on a loopback port: a reading
// comes, a silent indicator leaves none, and a hang-up is followed by a new
// connection and readings again. Real time, short intervals, generous waits.
#include "TcpIpTransmission.h"
#include "cManagerScaleTransmission.h"
#include "indRegistry.h"
#include "uIndicatorSimulator.h"

#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 5000;

struct TTcpCase {
    QString Class;
    double Net;
    double Gross;
};

void PrintTo(const TTcpCase& c, std::ostream* os) {
    *os << c.Class.toStdString();
}

class E2eSimulatorTcpReconnect : public ::testing::TestWithParam<TTcpCase> {};

TEST_P(E2eSimulatorTcpReconnect, ReadsLosesTheReadingWhenSilentAndReconnects) {
    const TTcpCase& c = GetParam();
    RegisterIndicatorDrivers();
    TIndicatorSimulator sim(CreateSimulatedModel(c.Class));
    sim.SetStreamInterval(10);
    sim.State.Gross = 12.5;
    sim.State.Tare = 2.5;
    ASSERT_TRUE(sim.ListenTcp(0)) << sim.ErrorText.toStdString();
    auto made = TDriverRegistry::Instance().Create(c.Class, {}, 0);
    ASSERT_TRUE(made);
    auto& d = dynamic_cast<TTcpIpTransmission&>(*made);
    d.SetHost("127.0.0.1");
    d.SetPort(sim.TcpPort());
    d.SetPollInterval(10);
    d.SetResponseTimeout(100);
    ASSERT_TRUE(d.Open());
    WAIT_UNTIL(d.Valid && d.Net == c.Net && d.Gross == c.Gross, WaitMs);

    sim.SetSilent(true);
    WAIT_UNTIL(!d.Valid && d.Gross == 0, WaitMs);
    sim.SetSilent(false);
    WAIT_UNTIL(d.Valid && d.Gross == c.Gross, WaitMs);

    sim.DropClient();
    WAIT_UNTIL(!d.IsConnected() || !d.Alive, WaitMs);
    WAIT_UNTIL(sim.HasClient() && d.IsConnected() && d.Valid && d.Gross == c.Gross, WaitMs);
    d.Close();
}

// The simulator shows gross 12.5 with tare 2.5. The fixed-frame stream
// carries the gross only; the ME03 answers the net and holds no tare of its
// own; the four-pack indicator has the load on one channel and no tare.
INSTANTIATE_TEST_SUITE_P(Built, E2eSimulatorTcpReconnect,
                         ::testing::Values(TTcpCase{"TTcpIPYaohua_XK3190_Auto", 12.5, 12.5},
                                           TTcpCase{"TTcpIp_AWO_Cont1", 12.5, 12.5},
                                           TTcpCase{"TTcpIP_Axis_ME03_Req", 10, 10},
                                           TTcpCase{"TTcpIp_DiniArgeoDFWKRP_Req", 12.5, 12.5}),
                         [](const auto& info) { return info.param.Class.toStdString(); });

// The channel panel reads the packs the driver keeps: every pack is asked in
// turn, and a zero goes to the pack chosen for it.
TEST(E2eSimulatorChannelPacks, EveryPackIsReadAndAZeroGoesToItsPack) {
    RegisterIndicatorDrivers();
    TIndicatorSimulator sim(CreateSimulatedModel("TSerialDiniArgeoDFWKRP_Req"));
    sim.State.Gross = 12.5;
    ASSERT_TRUE(sim.OpenPty()) << sim.ErrorText.toStdString();
    auto made = TDriverRegistry::Instance().Create("TSerialDiniArgeoDFWKRP_Req", {}, 0);
    ASSERT_TRUE(made);
    auto& d = dynamic_cast<TSerialTransmission&>(*made);
    d.PortName = sim.PtyName().toLatin1();
    d.SetPollInterval(10);
    d.SetResponseTimeout(100);
    ASSERT_TRUE(d.Open());
    WAIT_UNTIL(d.Valid && d.Gross == 12.5 && d.Stable, WaitMs);
    ASSERT_EQ(d.ChannelPacks.size(), 4u);
    EXPECT_EQ(d.ChannelPacks[0]->Channels[0]->Value, 12.5);
    EXPECT_EQ(d.ChannelPacks[0]->Channels[0]->Status, "ST");
    EXPECT_EQ(d.ChannelPacks[3]->Channels[3]->Status, "ZR");
    for (const QByteArray pack : {"01REXT", "02REXT", "03REXT", "04REXT"})
        EXPECT_TRUE(sim.Commands.contains(pack)) << pack.constData();
    d.ZeroPackNr = 1;
    d.ZeroRequest = true;
    WAIT_UNTIL(sim.Commands.contains("01ZERO") && d.Gross == 0 && d.Valid, WaitMs);
    d.Close();
}

} // namespace

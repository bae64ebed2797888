// Domvik, IT3000 and Brenvo Olrikvan drivers against the indicator
// simulator over real links: a pseudo-terminal for the serial classes and a
// loopback TCP port for the TCP ones. Real time, short intervals, generous
// waits.
#include "TcpIpTransmission.h"
#include "cManagerScaleTransmission.h"
#include "indRegistry.h"
#include "uIndicatorSimulator.h"

#include "support/WaitUntil.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 5000;

struct TE2eCase {
    QString Class;
    double Net;
    double Gross;
    bool Print = false;
};

void PrintTo(const TE2eCase& c, std::ostream* os) {
    *os << c.Class.toStdString();
}

// The driver on the simulator's pseudo-terminal or loopback port.
std::unique_ptr<TTransmission> Connect(const QString& cls, TIndicatorSimulator& sim) {
    auto driver = TDriverRegistry::Instance().Create(cls, {}, 0);
    if (!driver)
        return nullptr;
    if (auto* tcp = dynamic_cast<TTcpIpTransmission*>(driver.get())) {
        if (!sim.ListenTcp(0))
            return nullptr;
        tcp->SetHost("127.0.0.1");
        tcp->SetPort(sim.TcpPort());
    } else if (auto* serial = dynamic_cast<TSerialTransmission*>(driver.get())) {
        if (!sim.OpenPty())
            return nullptr;
        serial->PortName = sim.PtyName().toLatin1();
    }
    driver->SetPollInterval(10);
    driver->SetResponseTimeout(100);
    return driver;
}

class E2eSimulatorRequestFamilies : public ::testing::TestWithParam<TE2eCase> {};

TEST_P(E2eSimulatorRequestFamilies, ReadsGoesInvalidWhenSilentAndComesBack) {
    const TE2eCase& c = GetParam();
    RegisterIndicatorDrivers();
    TIndicatorSimulator sim(CreateSimulatedModel(c.Class));
    sim.SetStreamInterval(10);
    sim.State.Gross = 12.5;
    sim.State.Tare = 2.5;
    auto driver = Connect(c.Class, sim);
    ASSERT_TRUE(driver) << sim.ErrorText.toStdString();
    TTransmission& d = *driver;
    int validPrints = 0;
    d.OnChange = [&] {
        if (d.Valid && d.Net == c.Net && d.Gross == c.Gross)
            ++validPrints;
        return 0;
    };
    ASSERT_TRUE(d.Open());

    if (c.Print) {
        // Each press of the print key gives one valid reading with the
        // record's number.
        WAIT_UNTIL(d.IsConnected() && sim.HasClient() == d.IsTcp(), WaitMs);
        sim.PressPrint();
        WAIT_UNTIL(validPrints == 1, WaitMs);
        EXPECT_EQ(d.AlibiNbr, 2);
        EXPECT_FALSE(d.Valid);
        sim.PressPrint();
        WAIT_UNTIL(validPrints == 2, WaitMs);
        d.Close();
        return;
    }

    WAIT_UNTIL(d.Valid && d.Net == c.Net && d.Gross == c.Gross, WaitMs);
    EXPECT_TRUE(d.Alive);
    // The indicator falls silent: invalid and zero at the time-out that gives up.
    sim.SetSilent(true);
    WAIT_UNTIL(!d.Valid && d.Gross == 0, WaitMs);
    sim.SetSilent(false);
    WAIT_UNTIL(d.Valid && d.Net == c.Net && d.Gross == c.Gross, WaitMs);
    d.Close();
}

// The simulator shows gross 12.5 with tare 2.5. The QLN1 and IT3000 read
// gross, net and tare; the ZQinternal and the NRV send the gross only; the
// FJX shows the net and holds no tare of its own yet; the alibi print
// carries gross and tare.
INSTANTIATE_TEST_SUITE_P(Built, E2eSimulatorRequestFamilies,
                         ::testing::Values(TE2eCase{"TSerialDomvik_QLN1", 10, 12.5},
                                           TE2eCase{"TTcpIpDomvik_QLN1", 10, 12.5},
                                           TE2eCase{"TSerial_IT3000", 10, 12.5},
                                           TE2eCase{"TTcpIP_IT3000", 10, 12.5},
                                           TE2eCase{"TSerial_BrenvoOlrikvan_ZQinternal_1", 12.5, 12.5},
                                           TE2eCase{"TTcpIp_BrenvoOlrikvan_ZQinternal_1", 12.5, 12.5},
                                           TE2eCase{"TSerial_BrenvoOlrikvan_RQT_Print_Alibi", 10, 12.5, true},
                                           TE2eCase{"TTcpIp_BrenvoOlrikvan_RQT_Print_Alibi", 10, 12.5, true},
                                           TE2eCase{"TSerial_BrenvoOlrikvan_FJX_Req", 10, 10},
                                           TE2eCase{"TTcpIp_BrenvoOlrikvan_NRV_StableOnly", 12.5, 12.5}),
                         [](const auto& info) { return info.param.Class.toStdString(); });

// The ZQinternal's identity arrives before its first weight.
TEST(E2eSimulatorRequestFamiliesIdentity, ZqInternalReadsSerialNumberAndVersion) {
    RegisterIndicatorDrivers();
    TIndicatorSimulator sim(CreateSimulatedModel("TSerial_BrenvoOlrikvan_ZQinternal_1"));
    sim.State.Gross = 12.5;
    auto driver = Connect("TSerial_BrenvoOlrikvan_ZQinternal_1", sim);
    ASSERT_TRUE(driver) << sim.ErrorText.toStdString();
    ASSERT_TRUE(driver->Open());
    WAIT_UNTIL(driver->Valid && driver->Gross == 12.5, WaitMs);
    EXPECT_EQ(driver->SerialNumber, "12345");
    EXPECT_EQ(driver->Version, "1.07");
    ASSERT_GE(sim.Commands.size(), 3);
    EXPECT_EQ(sim.Commands.mid(0, 3), (QList<QByteArray>{"SN", "VER", "GR10"}));
    driver->Close();
}

} // namespace

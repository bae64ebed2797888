// Print drivers against the indicator simulator's print key over real
// links: the serial ones over a pseudo-terminal, the TCP ticket over a
// loopback port. A print reaches the listener as one valid reading. Real
// time, short intervals, generous waits.
#include "TcpIpTransmission.h"
#include "cManagerScaleTransmission.h"
#include "indRegistry.h"
#include "uIndicatorSimulator.h"

#include "support/WaitUntil.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 5000;

struct TPrintCase {
    QString Class;
    double Net;
    double Gross;
};

void PrintTo(const TPrintCase& c, std::ostream* os) {
    *os << c.Class.toStdString();
}

class E2ePrintTickets : public ::testing::TestWithParam<TPrintCase> {};

TEST_P(E2ePrintTickets, EveryPrintIsOneValidReading) {
    const TPrintCase& c = GetParam();
    RegisterIndicatorDrivers();
    TIndicatorSimulator sim(CreateSimulatedModel(c.Class));
    sim.State.Gross = 12.5;
    sim.State.Tare = 2.5;
    auto driver = TDriverRegistry::Instance().Create(c.Class, {}, 0);
    ASSERT_TRUE(driver);
    if (auto* tcp = dynamic_cast<TTcpIpTransmission*>(driver.get())) {
        ASSERT_TRUE(sim.ListenTcp(0)) << sim.ErrorText.toStdString();
        tcp->SetHost("127.0.0.1");
        tcp->SetPort(sim.TcpPort());
    } else {
        ASSERT_TRUE(sim.OpenPty()) << sim.ErrorText.toStdString();
        dynamic_cast<TSerialTransmission&>(*driver).PortName = sim.PtyName().toLatin1();
    }
    driver->SetPollInterval(10);
    driver->SetResponseTimeout(1000);
    QList<std::pair<double, double>> prints; // net and gross of each valid notification
    driver->OnChange = [&] {
        if (driver->Valid)
            prints.append({driver->Net, driver->Gross});
        return 0;
    };
    ASSERT_TRUE(driver->Open());
    WAIT_UNTIL(driver->IsConnected() && (!driver->IsTcp() || sim.HasClient()), WaitMs);
    QTest::qWait(50); // the TCP driver's first poll empties its buffer
    sim.PressPrint();
    WAIT_UNTIL(prints.size() == 1, WaitMs);
    EXPECT_DOUBLE_EQ(prints.first().first, c.Net);
    EXPECT_DOUBLE_EQ(prints.first().second, c.Gross);
    EXPECT_TRUE(driver->Stable);

    sim.State.Gross = 20;
    sim.PressPrint();
    WAIT_UNTIL(prints.size() == 2, WaitMs);
    EXPECT_DOUBLE_EQ(prints.last().second, 20);
    driver->Close();
}

INSTANTIATE_TEST_SUITE_P(Built, E2ePrintTickets,
                         ::testing::Values(TPrintCase{"TSerialAxis_Long_PrintMode", 12.5, 12.5},
                                           TPrintCase{"TSerial_Satis_STB_7_Print1", 12.5, 12.5},
                                           TPrintCase{"TSerial_Laumas_WDESK_L_Print_P190", 10, 12.5},
                                           TPrintCase{"TTcpIpLaumas_WDESK_L_Print_P190", 10, 12.5},
                                           TPrintCase{"TSerialRadwagPUEC315_Print1", 12.5, 12.5},
                                           TPrintCase{"TTcpIpRadwagPUEC315_Print1", 12.5, 12.5}),
                         [](const auto& info) { return info.param.Class.toStdString(); });

} // namespace

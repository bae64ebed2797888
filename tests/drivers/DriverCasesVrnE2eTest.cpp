// VRN drivers against the indicator simulator over real links: status-frame
// streams and the "RW" request over a pseudo-terminal, the 73.27 and
// production-line streams over loopback TCP, and a printed ticket. Real time,
// short intervals, generous waits.
#include "TcpIpTransmission.h"
#include "cManagerScaleTransmission.h"
#include "indRegistry.h"
#include "uIndicatorSimulator.h"

#include "support/WaitUntil.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int WaitMs = 5000;

std::unique_ptr<TIndicatorSimulator> Simulator(const QString& cls) {
    auto sim = std::make_unique<TIndicatorSimulator>(CreateSimulatedModel(cls));
    sim->SetStreamInterval(10);
    sim->State.Gross = 12.5;
    return sim;
}

std::unique_ptr<TTransmission> Driver(const QString& cls) {
    RegisterIndicatorDrivers();
    auto driver = TDriverRegistry::Instance().Create(cls, {}, 0);
    if (driver) {
        driver->SetPollInterval(10);
        driver->SetResponseTimeout(100);
    }
    return driver;
}

class E2eVrnSerial : public ::testing::TestWithParam<QString> {};

TEST_P(E2eVrnSerial, ReadsOverloadAndSilenceOverAPseudoTerminal) {
    const QString cls = GetParam();
    auto sim = Simulator(cls);
    ASSERT_TRUE(sim->OpenPty()) << sim->ErrorText.toStdString();
    auto made = Driver(cls);
    ASSERT_TRUE(made);
    auto& serial = dynamic_cast<TSerialTransmission&>(*made);
    serial.PortName = sim->PtyName().toLatin1();
    ASSERT_TRUE(serial.Open());
    WAIT_UNTIL(serial.Valid && serial.Net == 12.5 && serial.Gross == 12.5 && serial.Stable, WaitMs);
    EXPECT_EQ(serial.WeightKind, 2);

    sim->State.Overload = true;
    WAIT_UNTIL(serial.OutOfRange && !serial.Valid, WaitMs);
    sim->State.Overload = false;
    sim->State.Stable = false;
    WAIT_UNTIL(!serial.OutOfRange && serial.Valid && !serial.Stable, WaitMs);

    // A silent indicator is no valid 0.
    sim->SetSilent(true);
    WAIT_UNTIL(!serial.Valid && serial.Gross == 0 && !serial.Alive, WaitMs);
    sim->SetSilent(false);
    WAIT_UNTIL(serial.Valid && serial.Gross == 12.5, WaitMs);
    serial.Close();
    if (cls.endsWith("CommandMode")) {
        EXPECT_TRUE(sim->Commands.contains("RW"));
        EXPECT_EQ(sim->Commands.count("RW"), sim->Commands.size()) << "nothing but RW is asked";
    }
}

INSTANTIATE_TEST_SUITE_P(Built, E2eVrnSerial,
                         ::testing::Values("TSerialVRN_Cont", "TSerialVRN_71K_9_2_CommandMode",
                                           "TSerialVRN_76K_Cont", "TSerialVRN_73_27_Cont"),
                         [](const auto& info) { return info.param.toStdString(); });

class E2eVrnTcp : public ::testing::TestWithParam<QString> {};

TEST_P(E2eVrnTcp, ReadsAndReconnectsOverLoopback) {
    const QString cls = GetParam();
    auto sim = Simulator(cls);
    ASSERT_TRUE(sim->ListenTcp(0)) << sim->ErrorText.toStdString();
    auto made = Driver(cls);
    ASSERT_TRUE(made);
    auto& driver = dynamic_cast<TTcpIpTransmission&>(*made);
    driver.SetHost("127.0.0.1");
    driver.SetPort(sim->TcpPort());
    ASSERT_TRUE(driver.Open());
    WAIT_UNTIL(driver.Valid && driver.Gross == 12.5 && driver.Stable, WaitMs);

    sim->State.Overload = true;
    WAIT_UNTIL(driver.OutOfRange && !driver.Valid, WaitMs);
    sim->State.Overload = false;
    WAIT_UNTIL(!driver.OutOfRange && driver.Valid, WaitMs);

    // Silent peer: invalid at the fourth time-out, the socket closed and
    // opened again.
    sim->SetSilent(true);
    WAIT_UNTIL(!driver.Valid && driver.Gross == 0, WaitMs);
    sim->SetSilent(false);
    WAIT_UNTIL(driver.Valid && driver.Gross == 12.5, WaitMs);

    // The indicator hangs up: no reading at once, and back by itself.
    sim->DropClient();
    WAIT_UNTIL(!driver.Valid || !driver.Alive, WaitMs);
    WAIT_UNTIL(sim->HasClient() && driver.IsConnected() && driver.Alive && driver.Valid, WaitMs);
    driver.Close();
}

INSTANTIATE_TEST_SUITE_P(Built, E2eVrnTcp,
                         ::testing::Values("TTcpIPVRN_73_27_Cont", "TTcpIpVRN_76K_Prod_Cont"),
                         [](const auto& info) { return info.param.toStdString(); });

// The print key gives one valid reading with the ticket number as the alibi
// number, then the reading is invalid again until the next print.
TEST(E2eVrnPrint, TicketPrintIsOneValidReading) {
    auto sim = Simulator("TSerialVRN_73K_1_PrintComplex");
    sim->State.Tare = 250;
    sim->State.Gross = 1250;
    sim->State.AlibiNbr = 42;
    ASSERT_TRUE(sim->OpenPty()) << sim->ErrorText.toStdString();
    auto made = Driver("TSerialVRN_73K_1_PrintComplex");
    ASSERT_TRUE(made);
    auto& serial = dynamic_cast<TSerialTransmission&>(*made);
    serial.PortName = sim->PtyName().toLatin1();
    serial.AlibiEnabled = true;
    QList<std::tuple<bool, double, double, int>> seen;
    serial.OnChange = [&] {
        seen.append({serial.Valid, serial.Net, serial.Tare, serial.AlibiNbr});
        return 0;
    };
    ASSERT_TRUE(serial.Open());
    sim->PressPrint();
    WAIT_UNTIL(seen.size() >= 2, WaitMs);
    EXPECT_EQ(seen.at(0), std::make_tuple(true, 1000.0, 250.0, 42));
    EXPECT_FALSE(std::get<0>(seen.at(1)));
    EXPECT_FALSE(serial.Valid);
    serial.Close();
}

} // namespace

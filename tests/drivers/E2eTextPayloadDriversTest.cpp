// Drivers that hand text to the station, against the indicator simulator
// over real links: the serial classes over a pseudo-terminal, the TCP
// classes over a loopback port. A print reaches the station as its texts,
// each with one valid notification; the read-write indicator acknowledges
// the writes. Real time, short intervals, generous waits.
#include "TcpIpTransmission.h"
#include "cManagerScaleTransmission.h"
#include "indRegistry.h"
#include "uIndicatorSimulator.h"

#include "support/WaitUntil.h"

#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int WaitMs = 5000;

struct TTextCase {
    QString Class;
    // The texts the station gets for one print (the last one for a report
    // handed over as it grows).
    QList<QByteArray> Texts;
    std::optional<double> Net = std::nullopt;
};

void PrintTo(const TTextCase& c, std::ostream* os) {
    *os << c.Class.toStdString();
}

// A running driver against its simulated indicator.
struct TRig {
    explicit TRig(const QString& cls) : Sim(CreateSimulatedModel(cls)) {
        RegisterIndicatorDrivers();
        Sim.State.Gross = 12.5;
        Sim.State.Tare = 2.5;
        Driver = TDriverRegistry::Instance().Create(cls, {}, 0);
    }
    bool Connect() {
        if (auto* tcp = dynamic_cast<TTcpIpTransmission*>(Driver.get())) {
            if (!Sim.ListenTcp(0))
                return false;
            tcp->SetHost("127.0.0.1");
            tcp->SetPort(Sim.TcpPort());
        } else {
            if (!Sim.OpenPty())
                return false;
            dynamic_cast<TSerialTransmission&>(*Driver).PortName = Sim.PtyName().toLatin1();
        }
        Driver->SetPollInterval(10);
        Driver->SetResponseTimeout(1000);
        return Driver->Open();
    }

    TIndicatorSimulator Sim;
    std::unique_ptr<TTransmission> Driver;
};

class E2eTextPayloadDrivers : public ::testing::TestWithParam<TTextCase> {};

TEST_P(E2eTextPayloadDrivers, APrintReachesTheStationAsItsTexts) {
    const TTextCase& c = GetParam();
    TRig rig(c.Class);
    ASSERT_TRUE(rig.Driver);
    TTransmission& driver = *rig.Driver;
    QList<QByteArray> texts;
    driver.OnDataReceived = [&](const QByteArray& text, bool, TDriverTextAnswer& answer) {
        texts.append(text);
        if (text.endsWith("END\r\n"))
            answer = {2, 10};
    };
    QList<double> prints; // the net of each valid notification
    driver.OnChange = [&] {
        if (driver.Valid)
            prints.append(driver.Net);
        return 0;
    };
    ASSERT_TRUE(rig.Connect()) << rig.Sim.ErrorText.toStdString();
    WAIT_UNTIL(driver.IsConnected() && (!driver.IsTcp() || rig.Sim.HasClient()), WaitMs);
    QTest::qWait(50); // the TCP driver's first poll empties its buffer
    rig.Sim.PressPrint();
    const qsizetype expectedPrints = c.Net ? 1 : c.Texts.size();
    WAIT_UNTIL(prints.size() == expectedPrints, WaitMs);
    if (c.Net) {
        EXPECT_DOUBLE_EQ(prints.first(), *c.Net);
        EXPECT_EQ(texts.last(), c.Texts.last());
    } else {
        EXPECT_EQ(texts, c.Texts);
    }
    QTest::qWait(50);
    EXPECT_EQ(prints.size(), expectedPrints) << "one valid notification per print";
    driver.Close();
}

INSTANTIATE_TEST_SUITE_P(
    Built, E2eTextPayloadDrivers,
    ::testing::Values(
        TTextCase{"TSerial_BrenvoOlrikvan_OMKFormula", {"MIX1;500"}, 10},
        TTextCase{"TTcpIp_BrenvoOlrikvan_OMKFormula", {"MIX1;500"}, 10},
        TTextCase{"TSerial_BrenvoOlrikvan_RQT_RW", {"17;A1;LOT 5;BATCH 9;OP 2;END;"}, 10},
        TTextCase{"TTcpIp_BrenvoOlrikvan_RQT_RW", {"17;A1;LOT 5;BATCH 9;OP 2;END;"}, 10},
        TTextCase{
            "TSerial_BrenvoOlrikvan_TDX10_Print",
            {"*SAMPLE01 NO.0042\r\nDATE      2026/12/17\r\nDry W     10.00 g\r\nTIME      12:05\r\nEND\r\n"},
            10},
        TTextCase{
            "TTcpIp_BrenvoOlrikvan_TDX10_Print",
            {"*SAMPLE01 NO.0042\r\nDATE      2026/12/17\r\nDry W     10.00 g\r\nTIME      12:05\r\nEND\r\n"},
            10},
        TTextCase{"TTcpIp_BarcodeReader_SICK_CLV620_Cont", {"5901234123457", "12.50"}},
        TTextCase{"TSerial_TELTEKC60Checkweigher", {"2026-12-17 19:20;LOT 17;12.50 g;OK"}},
        TTextCase{"TTcpIp_TELTEKC60Checkweigher", {"2026-12-17 19:20;LOT 17;12.50 g;OK"}}),
    [](const auto& info) { return info.param.Class.toStdString(); });

// The read-write indicator takes the manual tare and the four values one
// after the other, each acknowledged before the next goes and before its
// progress is shown.
TEST(E2eTextPayloadDrivers, ReadWriteIndicatorAcknowledgesBothWrites) {
    for (const QString cls : {"TSerial_BrenvoOlrikvan_RQT_RW", "TTcpIp_BrenvoOlrikvan_RQT_RW"}) {
        SCOPED_TRACE(cls.toStdString());
        TRig rig(cls);
        TTransmission& driver = *rig.Driver;
        driver.Decimals = 2;
        QList<QByteArray> progress;
        driver.OnSendProgress = [&](const QByteArray& text, bool) { progress.append(text); };
        ASSERT_TRUE(rig.Connect()) << rig.Sim.ErrorText.toStdString();
        WAIT_UNTIL(driver.IsConnected() && (!driver.IsTcp() || rig.Sim.HasClient()), WaitMs);
        driver.QueueValueToSend(1.5);
        driver.QueueFourValuesToSend(1.25, 0, 0.3, 15);
        WAIT_UNTIL(progress.size() == 2, WaitMs);
        EXPECT_EQ(progress, (QList<QByteArray>{"1/2", "2/2"}));
        EXPECT_EQ(rig.Sim.State.Written.value("TMAN"), QByteArray("1.50"));
        EXPECT_EQ(rig.Sim.State.Written.value("TATO,"), QByteArray("125,0,30,1500"));
        driver.Close();
    }
}

} // namespace

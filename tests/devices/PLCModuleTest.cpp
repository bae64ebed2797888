/*
 * Tests the PLC module against a Modbus peer and, for the exact bytes, against a plain TCP server.
 * Two clocks are at work: poll and time-out ticks come from a manual clock that the test advances,
 * while replies and the reply time-out run in real time. A test therefore advances the clock,
 * waits for the peer to count the request, then waits for the module to take the reply before it
 * looks at registers. The module sends one request per tick, either the read of the registers or a
 * pending write.
 */
#include "support/ModbusPeer.h"
#include "support/WaitUntil.h"
#include "tkvPLCModule.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A PLC module on a manual clock, talking to the Modbus peer. The client's
// reply time-out is real time, short here.
class PLCModuleTest : public ::testing::Test {
protected:
    static constexpr int ReplyTimeoutMs = 150;

    void SetUp() override {
        ASSERT_TRUE(logs.isValid());
        port = peer.WaitReady();
        ASSERT_NE(port, 0) << "the Modbus peer did not start (python3-pymodbus)";
        plc.SetReplyTimeout(ReplyTimeoutMs);
        plc.OnChange = [this](TDeviceModule*) { ++changes; };
    }

    void Connect() {
        QString errorText;
        ASSERT_TRUE(plc.SetAddressAndOpen(QStringLiteral("127.0.0.1"), QString::number(port), errorText))
            << errorText.toStdString();
        EXPECT_TRUE(errorText.isEmpty());
    }
    // One poll tick and its reply.
    void PollAndWaitFor(const QString& line, qsizetype count) {
        time.Advance(TDeviceModule::PollIntervalMs);
        WAIT_EQ(peer.Count(line), count, 3000);
    }
    // Waits until the module took the reply of its last request.
    void WaitAnswered() { WAIT_EQ(time.NextDueIn(), qint64(TDeviceModule::PollIntervalMs), 3000); }

    ModbusPeer peer;
    quint16 port = 0;
    QTemporaryDir logs;
    TManualTimeSource time;
    // Declared after the clock and the log folder, because it is built from both and must be
    // destroyed before them.
    TPLCLogicModule plc{7, &time, logs.path()};
    int changes = 0;
};

// Eleven registers from address 0, thus 0 to 10; the write below puts 1 into register 10.
const QString Read = QStringLiteral("READ 0 11");
const QString Write = QStringLiteral("WRITE 10 1");

} // namespace

TEST_F(PLCModuleTest, ReadsTheElevenRegistersEveryPollTick) {
    EXPECT_EQ(plc.GetRegisterValue(0), 0);
    Connect();
    for (int round = 1; round <= 3; ++round) {
        PollAndWaitFor(Read, round);
        WaitAnswered();
    }
    EXPECT_TRUE(plc.DataValid());
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(plc.GetRegisterValue(i), 100 + i) << i;
    // Reads outside 0 to 10 give 0 and do not fail.
    EXPECT_EQ(plc.GetRegisterValue(11), 0);
    EXPECT_EQ(plc.GetRegisterValue(-1), 0);

    // The highest 16-bit value must come back as 65535, not as -1.
    ASSERT_TRUE(peer.Command("set 3 65535"));
    PollAndWaitFor(Read, 4);
    WaitAnswered();
    EXPECT_EQ(plc.GetRegisterValue(3), 65535);
}

TEST_F(PLCModuleTest, TwoSavedWeighingsInOnePeriodWriteOnceThenReadsGoOn) {
    Connect();
    PollAndWaitFor(Read, 1);
    WaitAnswered();
    plc.SignalWeighingSaved();
    plc.SignalWeighingSaved();
    // The pending write takes the place of the read on this tick, so the read count stays at 1
    // until the next one.
    PollAndWaitFor(Write, 1);
    WaitAnswered();
    PollAndWaitFor(Read, 2);
    WaitAnswered();
    EXPECT_EQ(peer.Count(Write), 1);
    // The peer starts this register at 110; the 1 is the written value, fetched by the second
    // read.
    EXPECT_EQ(plc.GetRegisterValue(10), 1);
    EXPECT_FALSE(plc.WritePending());
}

TEST_F(PLCModuleTest, AnExceptionReplyLeavesTheRegisters) {
    Connect();
    PollAndWaitFor(Read, 1);
    WaitAnswered();
    ASSERT_TRUE(peer.Command("set 0 999"));
    ASSERT_TRUE(peer.Command("fail on"));
    // The refused read is answered at once; the module waits for its
    // time-out tick and keeps what it had.
    time.Advance(TDeviceModule::PollIntervalMs);
    // After a refused read the next tick is due after the time-out interval instead of the poll
    // interval, which tells the two outcomes apart.
    WAIT_EQ(time.NextDueIn(), qint64(TDeviceModule::TimeoutIntervalMs), 3000);
    EXPECT_EQ(plc.GetRegisterValue(0), 100);
    EXPECT_TRUE(plc.DataValid());
    ASSERT_TRUE(peer.Command("fail off"));
    time.Advance(TDeviceModule::TimeoutIntervalMs);
    WaitAnswered();
    EXPECT_EQ(plc.GetRegisterValue(0), 999);
    EXPECT_EQ(plc.RetryCount(), 0);
}

TEST_F(PLCModuleTest, ASilentPeerIsMarkedNotValidAfterThreeTimeOutsAndReconnected) {
    Connect();
    PollAndWaitFor(Read, 1);
    WaitAnswered();
    ASSERT_TRUE(plc.DataValid());
    peer.Pause();
    time.Advance(TDeviceModule::PollIntervalMs);
    // The first request and two resends each run into the reply time-out.
    WAIT_UNTIL(!plc.DataValid(), 20 * ReplyTimeoutMs);
    EXPECT_EQ(plc.RetryCount(), 2);
    WAIT_EQ(time.NextDueIn(), qint64(TDeviceModule::TimeoutIntervalMs), 3000);
    peer.Resume();
    // The next time-out tick reconnects, and reads start again.
    time.Advance(TDeviceModule::TimeoutIntervalMs);
    WaitAnswered();
    // The reconnect alone does not make the data valid again; that takes a read, which is due one
    // poll interval later.
    time.Advance(TDeviceModule::PollIntervalMs);
    WAIT_UNTIL(plc.DataValid(), 3000);
    EXPECT_EQ(plc.GetRegisterValue(10), 110);
}

TEST_F(PLCModuleTest, AddressChangesOnlyWhileClosedAndTheLogHoldsTheRequests) {
    plc.SetLogEnabled(true);
    Connect();
    EXPECT_FALSE(plc.SetAddress(QStringLiteral("10.9.9.9"), QStringLiteral("1")));
    EXPECT_EQ(plc.Host(), QStringLiteral("127.0.0.1"));
    PollAndWaitFor(Read, 1);
    WaitAnswered();
    plc.GetRegisterValue(2);
    // SetAddress is refused while the connection is open, so the module is stopped before the same
    // call is repeated.
    plc.Stop();
    EXPECT_TRUE(plc.SetAddress(QStringLiteral("10.9.9.9"), QStringLiteral("1")));

    // The folder carries the module number 7, and the date and hour come from the manual clock,
    // not from the real one.
    QFile file(logs.filePath(QStringLiteral("PLC_7/2000/1/1/2000-01-01 00.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains(" SEND: 00 00 00 00 00 06 01 03 00 00 00 0B\r\n")) << text.toStdString();
    // The reply is logged from the unit number on: unit 1, function 3, 16 hex or 22 bytes for
    // eleven registers, then 00 64 for 100 and 00 65 for 101.
    EXPECT_TRUE(text.contains(" RECEIVED: 01 03 16 00 64 00 65")) << text.toStdString();
    EXPECT_TRUE(text.contains(" GetRegisterValue(2): 102 \r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(" AfterConnect \r\n")) << text.toStdString();
}

TEST(PLCModule, NoServerLeavesItClosedAndRetrying) {
    // Listening briefly and closing again yields a port on which nothing answers.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    TManualTimeSource time;
    TPLCLogicModule plc(1, &time);
    QString errorText;
    EXPECT_FALSE(plc.Open(true, errorText));
    EXPECT_EQ(errorText, QStringLiteral("-"));
    ASSERT_TRUE(plc.SetAddress(QStringLiteral("127.0.0.1"), QString::number(port)));
    plc.Start();
    EXPECT_FALSE(plc.DataValid());
    EXPECT_EQ(time.NextDueIn(), TDeviceModule::TimeoutIntervalMs);
}

// What goes on the wire, seen by a plain TCP peer: Modbus TCP requests of
// 12 bytes to unit 1, numbered from 0, as the log shows them.
TEST(PLCModule, RequestsOnTheWireAndInTheLog) {
    QTemporaryDir logs;
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    TManualTimeSource time;
    TPLCLogicModule plc(1, &time, logs.path());
    plc.SetLogEnabled(true);
    plc.SetReplyTimeout(100);
    QString errorText;
    ASSERT_TRUE(
        plc.SetAddressAndOpen(QStringLiteral("127.0.0.1"), QString::number(server.serverPort()), errorText));
    WAIT_UNTIL(server.hasPendingConnections(), 3000);
    // The server owns this socket, so the test does not delete it.
    QTcpSocket* peer = server.nextPendingConnection();
    QByteArray wire;
    // Collects one request: clears the buffer, then reads until 12 bytes are there or three
    // seconds have passed. A short result shows up in the comparison.
    auto next = [&] {
        wire.clear();
        (void)QTest::qWaitFor(
            [&] {
                wire += peer->readAll();
                return wire.size() >= 12;
            },
            3000);
        return wire.toHex(' ').toUpper();
    };
    time.Advance(TDeviceModule::PollIntervalMs);
    EXPECT_EQ(next(), QByteArray("00 00 00 00 00 06 01 03 00 00 00 0B"));
    // No answer within the reply time-out: the time-out tick asks again, and
    // the saved weighing goes first.
    plc.SignalWeighingSaved();
    const QByteArray second = next();
    // Request number 1, six bytes to follow, unit 1, function 6, register 00 0A or 10, value 1.
    EXPECT_EQ(second, QByteArray("00 01 00 00 00 06 01 06 00 0A 00 01"));

    QFile file(logs.filePath(QStringLiteral("PLC_1/2000/1/1/2000-01-01 00.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains(" SEND: 00 00 00 00 00 06 01 03 00 00 00 0B\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(" SEND: " + second + "\r\n")) << text.toStdString();
}

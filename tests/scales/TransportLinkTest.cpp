// The transports over real links: a pseudo-terminal pair for the serial port
// and a loopback TCP server for the socket.
#include "TcpIpTransmission.h"
#include "support/WaitUntil.h"
#include "uPseudoTerminal.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Puts counters in place of the protocol parts of a transport, so that the link handling of TBase
// can be watched alone. The inherited constructors let a test use either the default real link or
// a passed clock and fake link.
template <class TBase> class TProbe : public TBase {
public:
    using TBase::TBase;
    bool Poll() override {
        ++Polls;
        return true;
    }
    // The explicit this-> is needed because OpenLink belongs to a base that depends on the
    // template parameter; a bare name would not be looked up there.
    bool Open() override { return this->OpenLink(); }
    void Close() override { this->CloseLink(); }
    QString ClassName() const override { return QStringLiteral("TProbe"); }
    // Appends, since a stream may deliver one message in several pieces; tests therefore wait for
    // the whole text or its length.
    void ReceiveData(const QByteArray& data) override { Received += data; }
    // Replaces the time-out handling of the base with a count, so an expired timer triggers no
    // reconnect in these tests.
    void ResponseTimerTick() override { ++Timeouts; }
    int Polls = 0;
    int Timeouts = 0;
    QByteArray Received;
};

TEST(SerialTransport, LineSettingsApplyOnlyWhileClosed) {
    TPseudoTerminal pty;
    ASSERT_TRUE(pty.IsValid()) << pty.ErrorText().toStdString();
    TProbe<TSerialTransmission> serial;
    serial.PortName = pty.SlaveName().toLatin1();
    serial.SetBaudRate(19200);
    serial.SetParity(QSerialPort::EvenParity);
    ASSERT_TRUE(serial.Open());
    ASSERT_NE(serial.ComPort(), nullptr);
    EXPECT_EQ(serial.ComPort()->baudRate(), 19200);
    EXPECT_EQ(serial.ComPort()->parity(), QSerialPort::EvenParity);

    // A setting made while open is not kept for the next opening either: the stored settings still
    // say 19200, and the test has to set 4800 again after Close.
    serial.SetBaudRate(4800); // open: dropped
    EXPECT_EQ(serial.LineSettings().BaudRate, 19200);
    EXPECT_EQ(serial.ComPort()->baudRate(), 19200);

    serial.Close();
    EXPECT_FALSE(serial.Alive);
    serial.SetBaudRate(4800);
    serial.SetParity(QSerialPort::NoParity);
    ASSERT_TRUE(serial.Open());
    EXPECT_EQ(serial.ComPort()->baudRate(), 4800);
    EXPECT_EQ(serial.ComPort()->parity(), QSerialPort::NoParity);
}

TEST(SerialTransport, BytesFlowBothWays) {
    TPseudoTerminal pty;
    ASSERT_TRUE(pty.IsValid());
    QByteArray fromProgram;
    pty.OnBytes = [&](const QByteArray& data) { fromProgram += data; };
    TProbe<TSerialTransmission> serial;
    serial.PortName = pty.SlaveName().toLatin1();
    ASSERT_TRUE(serial.Open());
    // The result is the number of bytes taken, 4 letters plus CR and LF. Their arrival at the
    // other end is a separate event, which the wait below covers.
    EXPECT_EQ(serial.WriteLink("READ\r\n"), 6);
    WAIT_UNTIL(fromProgram == QByteArray("READ\r\n"), 5000);
    pty.Write("ST,GS,+0012.50kg \r\n");
    WAIT_UNTIL(serial.Received == QByteArray("ST,GS,+0012.50kg \r\n"), 5000);
}

TEST(SerialTransport, MissingPortFailsToOpen) {
    TProbe<TSerialTransmission> serial;
    serial.PortName = "/dev/does-not-exist-vagomir";
    EXPECT_FALSE(serial.Open());
    EXPECT_FALSE(serial.IsConnected());
    EXPECT_EQ(serial.PollTimer->IsActive(), false);
}

TEST(TcpTransport, ConnectStartsPollingAndHostIsFixedWhileConnected) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    TProbe<TTcpIpTransmission> tcp;
    tcp.SetHost("127.0.0.1");
    tcp.SetPort(server.serverPort());
    // True means only that connecting has begun; the connection itself is awaited on the next
    // line.
    ASSERT_TRUE(tcp.Open());
    WAIT_UNTIL(tcp.IsConnected(), 5000);
    EXPECT_TRUE(tcp.PollTimer->IsActive());
    ASSERT_NE(tcp.Socket(), nullptr);
    EXPECT_TRUE(tcp.Socket()->socketOption(QAbstractSocket::KeepAliveOption).toBool());

    tcp.SetHost("10.1.2.3");
    EXPECT_EQ(tcp.Host, "127.0.0.1");
    EXPECT_EQ(tcp.Socket()->peerAddress(), QHostAddress::LocalHost);

    // The client can see itself connected before the server has accepted, and
    // nextPendingConnection returns null until then.
    WAIT_UNTIL(server.hasPendingConnections(), 5000);
    QTcpSocket* peer = server.nextPendingConnection();
    peer->write("20050026:-012.50 kg G;\r");
    WAIT_UNTIL(tcp.Received.size() == 23, 5000);

    // The indicator hangs up: the link is down, and the reading it carried
    // is gone and reported at once.
    tcp.Alive = tcp.Valid = tcp.Stable = true;
    tcp.Net = tcp.Gross = 12.5;
    int changes = 0;
    // Runs while the link goes down and checks the state at the moment of the call: the flags and
    // the weight must be cleared before the change is reported, or a listener would read a stale
    // 12.5.
    tcp.OnChange = [&] {
        EXPECT_FALSE(tcp.Valid || tcp.Stable || tcp.Alive);
        EXPECT_EQ(tcp.Gross, 0);
        return ++changes, 0;
    };
    peer->close();
    WAIT_UNTIL(!tcp.IsConnected(), 5000);
    EXPECT_FALSE(tcp.Alive);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(tcp.ResponseTimer->IsActive()) << "the time-out path reconnects";
}

TEST(TcpTransport, RefusedConnectionResetsStateButStartsNoPoll) {
    // Listening briefly on a port chosen by the system yields a number that was free a moment ago,
    // so the connection attempt is refused.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    } // closed again: nothing listens there now
    TProbe<TTcpIpTransmission> tcp;
    tcp.SetHost("127.0.0.1");
    tcp.SetPort(port);
    tcp.RetryCount = 2;
    tcp.Stable = true;
    // Open still succeeds here, because the refusal arrives later as an event and shows up as a
    // closed link.
    ASSERT_TRUE(tcp.Open());
    WAIT_UNTIL(tcp.IsLinkClosed(), 5000);
    EXPECT_EQ(tcp.RetryCount, 0);
    EXPECT_FALSE(tcp.Stable);
    EXPECT_FALSE(tcp.PollTimer->IsActive());
}

// Connect check with a manual clock and a link that never answers.
TEST(TcpTransport, ConnectCheckArmsTheTimeoutOnceWhenNotConnected) {
    TManualTimeSource time;
    auto link = std::make_unique<TFakeLink>(false);
    link->AutoConnect = false;
    // Taken before the link is moved into the transport, which owns it from then on; the pointer
    // is used again after Close and a second Open.
    TFakeLink* fake = link.get();
    TProbe<TTcpIpTransmission> tcp({&time, std::move(link)});
    tcp.SetHost("h");
    tcp.SetPort(1);
    ASSERT_TRUE(tcp.Open());
    // The check falls due 2500 ms after Open. It starts the response timer, which runs another
    // 1500 ms, so the one time-out comes at 4000 ms.
    time.Advance(2499);
    EXPECT_FALSE(tcp.ResponseTimer->IsActive());
    time.Advance(1);
    EXPECT_TRUE(tcp.ResponseTimer->IsActive());
    time.Advance(1500);
    EXPECT_EQ(tcp.Timeouts, 1);

    // A connection made in time keeps the time-out stopped.
    tcp.Close();
    ASSERT_TRUE(tcp.Open());
    time.Advance(1000);
    fake->CompleteConnect(0);
    // Now 3000 ms after the second Open, past the 2500 ms check, which found a connection and left
    // the timer alone.
    time.Advance(2000);
    EXPECT_FALSE(tcp.ResponseTimer->IsActive());
    EXPECT_EQ(tcp.Timeouts, 1);
}

TEST(TcpTransport, ClosingStopsThePendingConnectCheck) {
    TManualTimeSource time;
    auto link = std::make_unique<TFakeLink>(false);
    link->AutoConnect = false;
    TProbe<TTcpIpTransmission> tcp({&time, std::move(link)});
    tcp.SetHost("h");
    tcp.SetPort(1);
    ASSERT_TRUE(tcp.Open());
    tcp.Close();
    // Twice the 2500 ms delay of the check, so a check that survived Close would have come due.
    time.Advance(5000);
    EXPECT_FALSE(tcp.ResponseTimer->IsActive());
}

} // namespace

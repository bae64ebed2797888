/*
 * Tests the camera and printer modules over a loopback connection, with the test acting as the
 * device. The shared fixture listens on a free port, lets the module connect and hands out the
 * server side of the socket. Ticks come from a manual clock, while the sockets need the real event
 * loop, so the tests alternate between advancing the clock and waiting. The camera tests follow
 * bytes into lines, the printer tests follow queued texts out to the peer, and both cover a
 * dropped connection.
 */
#include "support/WaitUntil.h"
#include "tkvLCameraModule.h"
#include "tkvPrinterOuterModule.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A loopback peer and a manual clock for a module.
class SocketPeerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(logs.isValid());
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    }
    // Connects the module; the server side of the connection, or null.
    QTcpSocket* Connect(TDeviceModule& module) {
        QString errorText;
        if (!module.SetAddressAndOpen(QStringLiteral("127.0.0.1"), QString::number(server.serverPort()),
                                      errorText))
            return nullptr;
        return Accept();
    }
    QTcpSocket* Accept() {
        if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 3000))
            return nullptr;
        return server.nextPendingConnection();
    }
    QByteArray ReadLog(const QString& relative) {
        // A missing log gives a marker text instead of empty data, so a failed comparison shows
        // the cause.
        QFile file(logs.filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // These belong to the base class, so they are built before the module of the derived fixture
    // and destroyed after it.
    QTemporaryDir logs;
    QTcpServer server;
    TManualTimeSource time;
};

class CameraModuleTest : public SocketPeerFixture {
protected:
    // The log path further down shows both numbers: LCamera_5/Cam_2.
    TLCameraModule camera{2, 5, &time, logs.path()};
    int received = 0;
};

class PrinterModuleTest : public SocketPeerFixture {
protected:
    // What the printer received within a short look.
    QByteArray Received(QTcpSocket* peer, qsizetype size) {
        // Returns as soon as at least the wanted number of bytes is there, or after three seconds
        // with what has come. Surplus bytes already received are returned too, so the comparison
        // catches them.
        QByteArray all;
        (void)QTest::qWaitFor(
            [&] {
                all += peer->readAll();
                return all.size() >= size;
            },
            3000);
        return all;
    }

    TPrinterOuterModule printer{5, &time, logs.path()};
};

} // namespace

TEST_F(CameraModuleTest, LinesAreJoinedAndPartialLinesDroppedAtTheTick) {
    QTcpSocket* peer = Connect(camera);
    ASSERT_TRUE(peer);
    // Every arrival shows in the log; count them to know the module took it.
    camera.SetLogEnabled(true);
    camera.OnChange = [](TDeviceModule*) {};
    auto countLines = [this] {
        received = static_cast<int>(
            ReadLog(QStringLiteral("LCamera_5/Cam_2/2000/1/1/2000-01-01 00.log")).count(" RECEIVED: "));
    };
    // Sends bytes and returns once the log shows one more arrival. Exactly one more is required:
    // if the bytes came in two reads, the cases about partial and double lines would not test what
    // they claim.
    auto sends = [&](const QByteArray& bytes) {
        const int before = received;
        peer->write(bytes);
        peer->flush();
        (void)QTest::qWaitFor(
            [&] {
                countLines();
                return received > before;
            },
            3000);
        ASSERT_EQ(received, before + 1);
    };

    sends("12");
    EXPECT_EQ(camera.LastLine(), QString());
    // The earlier 12 was kept without its line end, so both pieces make 123.
    sends("3\r\n");
    EXPECT_EQ(camera.LastLine(), QStringLiteral("123"));
    EXPECT_TRUE(camera.Connected());
    EXPECT_EQ(camera.TakeLastLine(), QStringLiteral("123"));
    EXPECT_EQ(camera.LastLine(), QString());

    sends("\r\n");
    EXPECT_EQ(camera.LastLine(), QString());

    // A piece still without its line end is gone after the next tick.
    sends("45");
    time.Advance(TDeviceModule::PollIntervalMs);
    sends("6\r\n");
    // Had the 45 been kept over the tick, this would read 456.
    EXPECT_EQ(camera.LastLine(), QStringLiteral("6"));

    // Two lines in one read: the newer value.
    sends("7,5\r\n8.25\r\n");
    EXPECT_EQ(camera.LastLine(), QStringLiteral("8.25"));
    // Arrivals are logged as hex bytes, so the first piece, 12, appears as 31 32.
    EXPECT_TRUE(ReadLog(QStringLiteral("LCamera_5/Cam_2/2000/1/1/2000-01-01 00.log"))
                    .contains(" RECEIVED: 31 32\r\n"));
}

TEST_F(CameraModuleTest, APeerThatClosesIsReconnectedByTheTimeOutTick) {
    QTcpSocket* peer = Connect(camera);
    ASSERT_TRUE(peer);
    int changes = 0;
    camera.OnChange = [&](TDeviceModule*) { ++changes; };
    peer->close();
    WAIT_UNTIL(changes > 0, 3000);
    // The tick after the drop finds the connection closed and opens it again.
    for (int i = 0; i < 4 && !server.hasPendingConnections(); ++i) {
        time.Advance(TDeviceModule::TimeoutIntervalMs);
        QTest::qWait(20);
    }
    QTcpSocket* again = Accept();
    ASSERT_TRUE(again);
    again->write("42\r\n");
    again->flush();
    WAIT_EQ(camera.LastLine(), QStringLiteral("42"), 3000);
    EXPECT_TRUE(camera.Connected());
}

TEST_F(PrinterModuleTest, TextsGoOutInOrderAsTheyStand) {
    QTcpSocket* peer = Connect(printer);
    ASSERT_TRUE(peer);
    EXPECT_TRUE(printer.QueuePrintText(QStringLiteral("ABC")));
    EXPECT_TRUE(printer.QueuePrintText(QStringLiteral("Łódź")));
    time.Advance(TDeviceModule::PollIntervalMs);
    // Each Polish letter goes out as one byte of Windows-1250, so three and four characters make
    // seven bytes. The literal is split because the d would otherwise be read as part of the hex
    // escape before it.
    EXPECT_EQ(Received(peer, 7), QByteArray("ABC\xA3\xF3"
                                            "d\x9F"));
    EXPECT_EQ(printer.PendingCount(), 0);
}

TEST_F(PrinterModuleTest, ALabelAcceptedBeforeADropGoesOutAfterTheReconnect) {
    printer.SetLogEnabled(true);
    QTcpSocket* first = Connect(printer);
    ASSERT_TRUE(first);
    int changes = 0;
    printer.OnChange = [&](TDeviceModule*) { ++changes; };
    first->close();
    // The module has not seen the drop yet: the label is accepted.
    EXPECT_TRUE(printer.QueuePrintText(QStringLiteral("LABEL-1")));
    WAIT_UNTIL(changes > 0, 3000);
    // Offered while down: refused, and it never goes out.
    EXPECT_FALSE(printer.QueuePrintText(QStringLiteral("LOST")));
    QTcpSocket* second = nullptr;
    for (int i = 0; i < 6 && !second; ++i) {
        // Jumps straight to the next due tick, whichever interval the module is waiting for, and
        // falls back to the time-out interval when nothing lies ahead.
        time.Advance(time.NextDueIn() > 0 ? time.NextDueIn() : TDeviceModule::TimeoutIntervalMs);
        if (QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 200))
            second = server.nextPendingConnection();
    }
    ASSERT_TRUE(second);
    // The due time returning to the poll interval shows that the module has finished reconnecting;
    // the label leaves on the tick after that.
    WAIT_EQ(time.NextDueIn(), qint64(TDeviceModule::PollIntervalMs), 3000);
    time.Advance(TDeviceModule::PollIntervalMs);
    EXPECT_EQ(Received(second, 7), QByteArray("LABEL-1"));
    QTest::qWait(50);
    // Nothing may follow: neither the refused text nor a second copy of the label.
    EXPECT_EQ(second->readAll(), QByteArray());
    EXPECT_EQ(printer.PendingCount(), 0);
    EXPECT_TRUE(
        ReadLog(QStringLiteral("PrinterOuter_5/2000/1/1/2000-01-01 00.log")).contains(" SEND: LABEL-1\r\n"));
}

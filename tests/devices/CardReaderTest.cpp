/*
 * Drives a card reader over a pseudo terminal or a loopback TCP connection and checks which byte
 * sequences become cards. Real bytes travel through the line, while the reader's timers run on a
 * manual clock that moves only when a test advances it. Deliver() joins the two: it sends a chunk
 * and waits for the received byte count to rise before the test goes on. Cards arrive through the
 * OnCardRead callback into the fixture's list. A test configures the reader first, then opens it,
 * then delivers.
 */
#include "support/WaitUntil.h"
#include "tkvCardReader.h"
#include "uPseudoTerminal.h"
#include "uTimeSource.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A reader on a manual clock that records its cards.
class CardReaderFixture : public ::testing::Test {
protected:
    // The callbacks write into the fixture's own members, so they are set before a test opens the
    // reader.
    void SetUp() override {
        ASSERT_TRUE(logs.isValid());
        reader.OnCardRead = [this](TCardReaderTrans*, const QString& card) { cards << card; };
        reader.OnChange = [this](TCardReaderTrans*) { ++changes; };
    }

    // Hands the chunk to the reader through its line and waits until it took it.
    template <class Send> void Deliver(const QByteArray& chunk, Send send) {
        // Taken before sending, so bytes that arrive at once are still counted as new.
        const qint64 before = reader.ReceivedByteCount();
        send(chunk);
        // The wait keeps chunks apart. Without it two writes could reach the reader in one read,
        // and the split-frame cases would test nothing. The limit is 3000 ms of real time, as the
        // manual clock does not move here.
        WAIT_EQ(reader.ReceivedByteCount(), before + chunk.size(), 3000);
    }

    // Declared before the reader, like the clock: members are built in this order, and the
    // reader's initialiser uses both.
    QTemporaryDir logs;
    TManualTimeSource time;
    // The 0 is the owner number, which shows up in the log folder name CardReader_0.
    TCardReaderTrans reader{0, &time, logs.path()};
    QStringList cards;
    int changes = 0;
};

// Takes ints so that values above 0x7F can be listed without a narrowing error in the braces.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

struct SerialCase {
    const char* Name;
    int Type;
    std::vector<QByteArray> Chunks; // each delivered on its own
    QStringList Cards;              // after the last chunk and the sixth-byte wait
};

class SerialCardReaderTest : public CardReaderFixture, public ::testing::WithParamInterface<SerialCase> {};

// The XOR of these bytes is 0x01: 1^2=3, 3^3=0, 0^4=4, 4^5=1. That is why 0x01 is a valid sixth
// byte in the cases below and 0x07 is not.
const QByteArray Five = Bytes({0x01, 0x02, 0x03, 0x04, 0x05});

// Makes one-byte chunks, so the reader has to assemble the frame over many reads.
std::vector<QByteArray> OneByOne(const QByteArray& frame) {
    std::vector<QByteArray> out;
    for (char c : frame)
        out.emplace_back(1, c);
    return out;
}

} // namespace

TEST_P(SerialCardReaderTest, FramesOnAPseudoTerminal) {
    const SerialCase& c = GetParam();
    TPseudoTerminal pty;
    ASSERT_TRUE(pty.IsValid()) << pty.ErrorText().toStdString();
    ASSERT_TRUE(reader.Configure(c.Type, pty.SlaveName(), false, QString(), QString()));
    ASSERT_TRUE(reader.Open());
    for (const QByteArray& chunk : c.Chunks)
        Deliver(chunk, [&](const QByteArray& bytes) { pty.Write(bytes); });
    // Lets a type 2 frame of five bytes complete when no sixth byte came.
    time.Advance(TCardReaderTrans::SixthByteWaitMs);
    EXPECT_EQ(cards, c.Cards);
}

// A type 1 card is ten characters plus CR LF, twelve bytes, so the thirteen-byte line gives
// nothing. A type 2 card is five bytes shown as hex, optionally followed by CR or the XOR of the
// five. For 0A 0B 0C 0D 0E the XOR runs 01, 0D, 00, 0E, so the check byte equals the last data
// byte.
INSTANTIATE_TEST_SUITE_P(
    Frames, SerialCardReaderTest,
    ::testing::Values(
        SerialCase{"Type1Whole", 1, {"ABCDEFGHIJ\r\n"}, {"ABCDEFGHIJ"}},
        SerialCase{"Type1ByteByByte", 1, OneByOne("ABCDEFGHIJ\r\n"), {"ABCDEFGHIJ"}},
        SerialCase{"Type1ThirteenBytes", 1, {"ABCDEFGHIJK\r\n"}, {}},
        SerialCase{"Type1TwoCards", 1, {"ABCDEFGHIJ\r\n", "KLMNOPQRST\r\n"}, {"ABCDEFGHIJ", "KLMNOPQRST"}},
        SerialCase{"Type2FiveBytes", 2, {Five}, {"0102030405"}},
        SerialCase{"Type2WithCR", 2, {Five + Bytes({0x0D})}, {"0102030405"}},
        SerialCase{"Type2WithXor", 2, {Five + Bytes({0x01})}, {"0102030405"}},
        SerialCase{"Type2WrongXor", 2, {Five + Bytes({0x07})}, {}},
        SerialCase{"Type2ByteByByte", 2, OneByOne(Five + Bytes({0x01})), {"0102030405"}},
        // The sixth byte of a split frame belongs to it and leaves the next
        // card untouched.
        SerialCase{
            "Type2SplitThenSecondCard",
            2,
            {Five, Bytes({0x01}), Bytes({0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0A ^ 0x0B ^ 0x0C ^ 0x0D ^ 0x0E})},
            {"0102030405", "0A0B0C0D0E"}},
        SerialCase{"Type2TwoFramesInOneRead",
                   2,
                   {Five + Bytes({0x0D}) + Bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x0D})},
                   {"0102030405", "1122334455"}},
        // A damaged frame is thrown away whole, and the next card reads.
        SerialCase{"Type2DamagedThenGood", 2, {Five + Bytes({0x07}), Five + Bytes({0x0D})}, {"0102030405"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Pins the limit to the millisecond: one short of the wait gives no card, and the next millisecond
// gives the card and empties the buffer.
TEST_F(CardReaderFixture, FiveType2BytesAreTakenOnlyWhenNoSixthFollows) {
    TPseudoTerminal pty;
    ASSERT_TRUE(pty.IsValid());
    ASSERT_TRUE(reader.Configure(2, pty.SlaveName(), false, QString(), QString()));
    ASSERT_TRUE(reader.Open());
    Deliver(Five, [&](const QByteArray& bytes) { pty.Write(bytes); });
    time.Advance(TCardReaderTrans::SixthByteWaitMs - 1);
    EXPECT_TRUE(cards.isEmpty());
    time.Advance(1);
    EXPECT_EQ(cards, QStringList{"0102030405"});
    EXPECT_EQ(reader.BufferedBytes(), 0);
}

TEST_F(CardReaderFixture, JunkIsDroppedAndTheNextCardReads) {
    TPseudoTerminal pty;
    ASSERT_TRUE(pty.IsValid());
    ASSERT_TRUE(reader.Configure(1, pty.SlaveName(), false, QString(), QString()));
    ASSERT_TRUE(reader.Open());
    // 1024 lower-case letters without CR or LF, so no line end ever completes a card. They go out
    // in four chunks of 256.
    QByteArray junk;
    for (int i = 0; i < 1024; ++i)
        junk += static_cast<char>('a' + i % 26);
    for (int i = 0; i < 4; ++i)
        Deliver(junk.mid(i * 256, 256), [&](const QByteArray& bytes) { pty.Write(bytes); });
    EXPECT_TRUE(cards.isEmpty());
    EXPECT_LE(reader.BufferedBytes(), TCardReaderTrans::MaxBufferedBytes);
    // A few noise bytes then a card: nothing until the reconnect timer has
    // emptied the buffer after the last byte.
    Deliver("xyz", [&](const QByteArray& bytes) { pty.Write(bytes); });
    // A complete card directly behind noise is not picked out of the buffer.
    Deliver("ABCDEFGHIJ\r\n", [&](const QByteArray& bytes) { pty.Write(bytes); });
    EXPECT_TRUE(cards.isEmpty());
    // After this quiet interval the buffer is empty, and the same card sent again is read.
    time.Advance(TCardReaderTrans::ReconnectIntervalMs);
    EXPECT_EQ(reader.BufferedBytes(), 0);
    Deliver("ABCDEFGHIJ\r\n", [&](const QByteArray& bytes) { pty.Write(bytes); });
    EXPECT_EQ(cards, QStringList{"ABCDEFGHIJ"});
}

// Type 4 is refused by Configure() itself. A port that does not exist passes Configure() and fails
// only in Open(), so a true result from Configure() says nothing about the device.
TEST_F(CardReaderFixture, SerialPortThatCannotOpenAndTypesOutOfRange) {
    EXPECT_FALSE(reader.Configure(4, QStringLiteral("/dev/null"), false, QString(), QString()));
    EXPECT_FALSE(reader.Open());
    EXPECT_TRUE(
        reader.Configure(1, QStringLiteral("/dev/vagomir-no-such-port"), false, QString(), QString()));
    EXPECT_FALSE(reader.Open());
    EXPECT_FALSE(reader.IsConnected());
}

TEST_F(CardReaderFixture, CardsAndTrafficGoToTheOwnersHourlyLog) {
    TPseudoTerminal pty;
    ASSERT_TRUE(pty.IsValid());
    // The third argument is true here, and the test expects the raw traffic in the log as well as
    // the card.
    ASSERT_TRUE(reader.Configure(2, pty.SlaveName(), true, QString(), QString()));
    ASSERT_TRUE(reader.Open());
    Deliver(Five + Bytes({0x0D}), [&](const QByteArray& bytes) { pty.Write(bytes); });
    // The manual clock starts at midnight on 1 January 2000. Month and day have no leading zero in
    // the folder names but do in the file name, which ends with the hour.
    QFile file(logs.filePath(QStringLiteral("CardReader_0/2000/1/1/2000-01-01 00.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("2000-01-01 00:00:00.000 CardIsRead: 0102030405\r\n")) << text.toStdString();
    // Traffic is logged as raw bytes, unlike the card number, which is logged as hex text.
    EXPECT_TRUE(text.contains(QByteArray("RECEIVED: ") + Five + Bytes({0x0D}))) << text.toStdString();
}

// ---- TCP (type 3) ----

namespace {

class TcpCardReaderTest : public CardReaderFixture {
protected:
    void SetUp() override {
        CardReaderFixture::SetUp();
        // Listening comes before Configure(), because the system picks the free port here and the
        // reader needs its number.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        ASSERT_TRUE(reader.Configure(3, QString(), false, QString::number(server.serverPort()),
                                     QStringLiteral("127.0.0.1")));
    }
    // Waits for the reader's connection on the server side.
    QTcpSocket* Accept() {
        // qWaitFor runs the event loop, which the server needs to notice a connection. On time-out
        // the result is null, so callers assert it.
        if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 3000))
            return nullptr;
        // The socket is a child of the server, so tests do not delete it.
        return server.nextPendingConnection();
    }
    void Send(QTcpSocket* peer, const QByteArray& bytes) {
        Deliver(bytes, [&](const QByteArray& b) {
            peer->write(b);
            peer->flush();
        });
    }

    QTcpServer server;
};

} // namespace

// "ab" waits for its line end and becomes "abc" with the next chunk. An empty line gives no card,
// and two lines in one chunk give two.
TEST_F(TcpCardReaderTest, LinesBecomeCards) {
    ASSERT_TRUE(reader.Open());
    QTcpSocket* peer = Accept();
    ASSERT_TRUE(peer);
    Send(peer, "ab");
    EXPECT_TRUE(cards.isEmpty());
    Send(peer, "c\r\n");
    Send(peer, "\r\n");
    Send(peer, "x1\r\ny2\r\n");
    EXPECT_EQ(cards, (QStringList{"abc", "x1", "y2"}));
}

TEST_F(TcpCardReaderTest, OpenWhileConnectingIsRefusedWithoutStartingTheTimer) {
    QString errorText;
    // Starts a connection and returns before it is established, so the Open() that follows meets
    // one in progress.
    reader.OpenTcp(false, errorText);
    EXPECT_FALSE(reader.Open());
    // -1 stands for no timer pending.
    EXPECT_EQ(time.NextDueIn(), -1);
}

TEST_F(TcpCardReaderTest, APeerThatClosesIsReconnectedByTheTimer) {
    ASSERT_TRUE(reader.Open());
    QTcpSocket* first = Accept();
    ASSERT_TRUE(first);
    // Counted after the connection is up, so the rise below comes from the loss of the peer.
    const int changesBefore = changes;
    first->close();
    WAIT_UNTIL(!reader.IsConnected(), 3000);
    EXPECT_GT(changes, changesBefore);
    time.Advance(TCardReaderTrans::ReconnectIntervalMs);
    QTcpSocket* second = Accept();
    ASSERT_TRUE(second);
    // The server can see the connection before the reader does, so the reader's side is waited for
    // separately.
    WAIT_UNTIL(reader.IsConnected(), 3000);
    Send(second, "card\r\n");
    EXPECT_EQ(cards, QStringList{"card"});
}

// Sends 8 times 128 bytes, 1024 in all, with no line end among them.
TEST_F(TcpCardReaderTest, JunkWithoutLineEndsNeverGrowsTheBuffer) {
    ASSERT_TRUE(reader.Open());
    QTcpSocket* peer = Accept();
    ASSERT_TRUE(peer);
    for (int i = 0; i < 8; ++i)
        Send(peer, QByteArray(128, 'z'));
    EXPECT_TRUE(cards.isEmpty());
    EXPECT_LE(reader.BufferedBytes(), TCardReaderTrans::MaxBufferedBytes);
}

TEST_F(TcpCardReaderTest, NoPeerLeavesTheReaderClosedAndRetrying) {
    // Read before close(), since a closed server reports port 0. The same port is opened again
    // below, so the timer's retry finds a listener.
    const quint16 port = server.serverPort();
    server.close();
    ASSERT_TRUE(reader.Configure(3, QString(), false, QString::number(port), QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(reader.Open());
    EXPECT_EQ(time.NextDueIn(), TCardReaderTrans::ReconnectIntervalMs);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
    time.Advance(TCardReaderTrans::ReconnectIntervalMs);
    ASSERT_TRUE(Accept());
    WAIT_UNTIL(reader.IsConnected(), 3000);
}

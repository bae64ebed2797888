/*
 * Drives TEmailHelper first through its two text functions and then through whole deliveries to an
 * SmtpPeer on the loopback address. PeerServer waits for the peer and turns it into a server
 * entry, the helper sends with that entry, and the checks read back what the peer recorded. An
 * empty string from a send means success; other text is the reason for the failure. The
 * table-driven tests build a fresh peer and helper for each row, so session and mail counts start
 * from zero.
 */
#include "EmailTestSupport.h"
#include "uMessageTexts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Must stay equal to the sender and password that PeerServer fills in, joined by a colon: the peer
// expects this login while the helper presents those two.
const QString kLogin = QStringLiteral("waga@vagomir.test:Haslo-123");
// Holds both separators, a semicolon and a CRLF, and blanks at both ends.
const QString kThree = QStringLiteral(" a@vagomir.test;b@vagomir.test\r\nc@vagomir.test ");

} // namespace

// Empty pieces are dropped before the first address is picked. In the third row the two leading
// semicolons give nothing, so x becomes the To address even with Bcc on; with separators alone
// both lists stay empty.
TEST(EmailHelper, RecipientsAreSplitTrimmedAndBccOnlyAfterTheFirst) {
    const struct {
        QString text;
        bool useBcc;
        QStringList to, bcc;
    } cases[] = {
        {kThree, false, {"a@vagomir.test", "b@vagomir.test", "c@vagomir.test"}, {}},
        {kThree, true, {"a@vagomir.test"}, {"b@vagomir.test", "c@vagomir.test"}},
        {" ;;\n x@vagomir.test ", true, {"x@vagomir.test"}, {}},
        {" ; \r\n", false, {}, {}},
    };
    for (const auto& c : cases) {
        const TEmailHelper::TRecipients r = TEmailHelper::SplitRecipients(c.text, c.useBcc);
        EXPECT_EQ(r.To, c.to) << c.text.toStdString();
        EXPECT_EQ(r.Bcc, c.bcc) << c.text.toStdString();
    }
}

// A CRLF and a lone LF each end one line, and the empty line between them is kept, so the first
// text yields three output lines. Each ends in a break tag and CRLF, the last one included.
TEST(EmailHelper, BodyLinesBecomeEscapedHtmlLines) {
    EXPECT_EQ(TEmailHelper::HtmlBody(QStringLiteral("l1\r\n\nl3")),
              QStringLiteral("l1<br>\r\n<br>\r\nl3<br>\r\n"));
    // A device's text is quoted, never run as markup.
    EXPECT_EQ(TEmailHelper::HtmlBody(QStringLiteral("<b>ERR</b> & co")),
              QStringLiteral("&lt;b&gt;ERR&lt;/b&gt; &amp; co<br>\r\n"));
}

// Every way of reaching the peer delivers, with the recipients split as asked
// and the Bcc addresses in the envelope only.
TEST(EmailHelper, DeliversOverPlainStartTlsAndImplicitTls) {
    // The rows show the codes in use: useTls 0 is plain, 1 implicit TLS, 2 and 3 STARTTLS;
    // authType 0 is AUTH LOGIN, 1 no login, 2 whatever the server offers.
    const struct {
        const char* name;
        SmtpPeer::Mode mode;
        int useTls;
        int authType;
    } cases[] = {
        {"plain without login", SmtpPeer::Plain, 0, 1},
        {"STARTTLS with AUTH LOGIN", SmtpPeer::StartTls, 2, 0},
        {"explicit TLS with what the server offers", SmtpPeer::StartTls, 3, 2},
        {"implicit TLS with AUTH LOGIN", SmtpPeer::Tls, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With authType 1 the helper does not log in, so the peer is given an empty login.
        SmtpPeer peer(c.mode, c.authType == 1 ? QString() : kLogin);
        TEmailHelper helper(PeerServer(peer, c.useTls, c.authType));
        EXPECT_EQ(helper.SendMail(
                      {kThree, QStringLiteral("Treść"), QStringLiteral("Raport ważeń źdźbło"), {}, false}),
                  QString());
        // The last field turns Bcc on. The same helper object is used again, which is what lets
        // this message share the first one's session.
        EXPECT_EQ(helper.SendMail({kThree, QStringLiteral("Druga"), QStringLiteral("Second"), {}, true}),
                  QString());
        const QList<SmtpPeer::TMail>& mails = peer.Mails(2);
        // Both entries are indexed below, so a short list has to end the test here.
        ASSERT_EQ(mails.size(), 2);
        // One session serves both messages.
        EXPECT_EQ(peer.Sessions(), 1);
        EXPECT_EQ(mails[1].Session, 1);

        EXPECT_EQ(mails[0].From, QStringLiteral("waga@vagomir.test"));
        EXPECT_EQ(mails[0].Recipients, QStringList({"a@vagomir.test", "b@vagomir.test", "c@vagomir.test"}));
        EXPECT_TRUE(SmtpPeer::Headers(mails[0].Raw)
                        .contains("\r\nTo: <a@vagomir.test>, <b@vagomir.test>, <c@vagomir.test>"));
        EXPECT_EQ(SmtpPeer::Subject(mails[0].Raw), QStringLiteral("Raport ważeń źdźbło"));
        // Compared as bytes: the last two letters of the Polish word must arrive as the UTF-8
        // pairs c5 9b and c4 87.
        EXPECT_EQ(SmtpPeer::Part(mails[0].Raw, "text/html"), QByteArray("Tre\xc5\x9b\xc4\x87<br>\r\n"));

        // All three addresses still receive the message, although its To header names just the
        // first.
        EXPECT_EQ(mails[1].Recipients, QStringList({"a@vagomir.test", "b@vagomir.test", "c@vagomir.test"}));
        EXPECT_TRUE(SmtpPeer::Headers(mails[1].Raw).contains("\r\nTo: <a@vagomir.test>\r\n"));
        // These look through the whole raw message, not the headers alone.
        EXPECT_FALSE(mails[1].Raw.contains("b@vagomir.test"));
        EXPECT_FALSE(mails[1].Raw.contains("c@vagomir.test"));
        EXPECT_FALSE(mails[1].Raw.contains("Bcc"));
    }
}

TEST(EmailHelper, AttachmentTravelsByItsNameAndAMissingOneIsLeftOut) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Raport dzienny 1.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data has a zero byte at position 12, where a plain C string
    // would end.
    file.write(QByteArray("PK\x03\x04 binary \x00\xff", 14));
    // Closing writes out the buffered bytes before the helper reads the file.
    file.close();

    SmtpPeer peer(SmtpPeer::Plain);
    TEmailHelper helper(PeerServer(peer));
    EXPECT_EQ(helper.SendMail({QStringLiteral("a@vagomir.test"), {}, QStringLiteral("With"), path, false}),
              QString());
    // A path to a file that does not exist is no error: the message is still delivered, without an
    // attachment.
    EXPECT_EQ(helper.SendMail({QStringLiteral("a@vagomir.test"),
                               {},
                               QStringLiteral("Without"),
                               folder.filePath(QStringLiteral("gone.xlsx")),
                               false}),
              QString());
    const QList<SmtpPeer::TMail>& mails = peer.Mails(2);
    ASSERT_EQ(mails.size(), 2);
    EXPECT_TRUE(mails[0].Raw.contains("filename=\"Raport dzienny 1.xlsx\""));
    EXPECT_EQ(SmtpPeer::Part(mails[0].Raw, "filename=\"Raport dzienny 1.xlsx\""),
              QByteArray("PK\x03\x04 binary \x00\xff", 14));
    EXPECT_FALSE(mails[1].Raw.contains("filename="));
}

// Nothing goes out when the server cannot be trusted or reached, the login
// fails, or the login would cross the network in the clear.
TEST(EmailHelper, FailuresGiveATextAndSendNothing) {
    const struct {
        const char* name;
        SmtpPeer::Mode mode;
        int useTls;
        int authType;
        bool trustPeer;
        QString password;
        bool closedPort;
    } cases[] = {
        {"refused connection", SmtpPeer::Plain, 0, 1, true, {}, true},
        {"certificate from an authority nobody trusts", SmtpPeer::Tls, 1, 0, false, {}, false},
        {"STARTTLS certificate nobody trusts", SmtpPeer::StartTls, 2, 0, false, {}, false},
        {"wrong password", SmtpPeer::StartTls, 2, 0, true, QStringLiteral("wrong"), false},
        // Debian's OpenSSL refuses TLS 1.1 on both ends, so this is a
        // handshake that fails rather than a session on an old protocol.
        {"server that speaks TLS 1.1 at most", SmtpPeer::Tls11, 1, 0, true, {}, false},
        {"login over plain SMTP", SmtpPeer::Plain, 0, 0, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpPeer peer(c.mode, c.authType == 1 ? QString() : kLogin);
        TEmailServer server = PeerServer(peer, c.useTls, c.authType);
        // Without the peer's CA file the helper has nothing to check the certificate against, so
        // the handshake must fail.
        if (!c.trustPeer)
            server.CaFile.clear();
        if (!c.password.isEmpty())
            server.Password = c.password;
        // The peer keeps running on its own port; the entry alone points elsewhere.
        if (c.closedPort)
            server.Port = ClosedPort();
        TEmailHelper helper(server);
        const QString error = helper.SendMail(
            {QStringLiteral("a@vagomir.test"), QStringLiteral("x"), QStringLiteral("s"), {}, false});
        EXPECT_FALSE(error.isEmpty());
        // Needs a password that is not empty, since each string contains the empty one. PeerServer
        // sets it even for the row without a login.
        EXPECT_FALSE(error.contains(server.Password));
        EXPECT_TRUE(peer.Mails().isEmpty());
        // Matches just the last row. The refusal comes before any connection, hence zero sessions.
        if (c.authType == 0 && c.useTls == 0) {
            EXPECT_EQ(error, TEmailHelper::PlainLoginRefusedText());
            EXPECT_EQ(peer.Sessions(), 0);
        }
    }
}

TEST(EmailHelper, ARefusedMessageDoesNotStopTheNextOnTheWorker) {
    SmtpPeer peer(SmtpPeer::Plain);
    const TEmailServer server = PeerServer(peer);
    // The peer must have confirmed the switch before the send, or the first message could still be
    // accepted.
    ASSERT_TRUE(peer.Command("refuse"));
    QStringList errors = TEmailHelper::SendAndWait(
        server, {{QStringLiteral("a@vagomir.test"), {}, QStringLiteral("one"), {}, false},
                 {QStringLiteral(" ; "), {}, QStringLiteral("two"), {}, false}});
    ASSERT_EQ(errors.size(), 2);
    EXPECT_FALSE(errors[0].isEmpty());
    // The second message fails for a reason of its own, which shows that the worker went on after
    // the first refusal.
    EXPECT_EQ(errors[1], TEmailHelper::NoRecipientText());
    ASSERT_TRUE(peer.Command("accept"));
    errors = TEmailHelper::SendAndWait(
        server, {{QStringLiteral("a@vagomir.test"), {}, QStringLiteral("three"), {}, false}});
    EXPECT_EQ(errors, QStringList{QString()});
    // Just "three" was recorded; neither of the failed messages turns up later.
    EXPECT_EQ(peer.Mails(1).size(), 1);
}

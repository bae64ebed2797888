#pragma once

#include "ScriptPeer.h"
#include "TestCertificates.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

// The independent SMTP server of the e-mail tests (peers/smtp_peer.py,
// aiosmtpd) on loopback. Every mode but Plain serves a certificate for
// 127.0.0.1 from an authority made when the peer starts (CaFile() for the
// client). With a login it requires AUTH; Tls11 is implicit TLS offering
// nothing newer than TLS 1.1. Command() takes "refuse" / "accept".
class SmtpPeer final : public ScriptPeer {
public:
    enum Mode { Plain, StartTls, Tls, Tls11 };
    struct TMail {
        int Session = 0; // the connection it came on, from 1
        QString From;
        QStringList Recipients; // the envelope's, Bcc included
        QByteArray Raw;         // the message as received
    };

    explicit SmtpPeer(Mode mode, const QString& login = QString()) {
        static const char* const modes[] = {"plain", "starttls", "tls", "tls11"};
        QStringList arguments{QString::fromLatin1(modes[mode]),
                              login.isEmpty() ? QStringLiteral("-") : login};
        QString error;
        if (mode != Plain && m_certificates.Make(error) && m_certificates.WriteTo(m_folder.path()))
            arguments << m_folder.filePath(QLatin1String(TTestCertificates::CertificateFile))
                      << m_folder.filePath(QLatin1String(TTestCertificates::KeyFile));
        Start(QStringLiteral("smtp_peer.py"), arguments);
    }
    ~SmtpPeer() override { Stop(); }

    QString CaFile() const { return m_folder.filePath(QLatin1String(TTestCertificates::CaFile)); }

    // The messages accepted so far; waits up to timeoutMs for at least count.
    const QList<TMail>& Mails(int count = 0, int timeoutMs = 5000) {
        for (int waited = 0; m_mails.size() < count && waited < timeoutMs; waited += 20)
            DrainLines();
        DrainLines();
        return m_mails;
    }
    int Sessions() {
        DrainLines();
        return m_sessions;
    }

    // ---- reading a raw message
    // The header block (up to the first empty line).
    static QByteArray Headers(const QByteArray& raw) { return raw.left(raw.indexOf("\r\n\r\n")); }
    // The decoded subject ("=?UTF-8?B?…?=" or plain).
    static QString Subject(const QByteArray& raw) {
        const QRegularExpression subject(QStringLiteral("\\r\\nSubject: ([^\\r]*)"));
        const QString text = subject.match(QString::fromLatin1(Headers(raw))).captured(1);
        const QRegularExpression word(QStringLiteral("^=\\?UTF-8\\?B\\?([^?]*)\\?=$"));
        const QRegularExpressionMatch match = word.match(text);
        return match.hasMatch() ? QString::fromUtf8(QByteArray::fromBase64(match.captured(1).toLatin1()))
                                : text;
    }
    // The decoded content of the part whose headers hold marker
    // ("text/html", "filename=\"a.txt\"").
    static QByteArray Part(const QByteArray& raw, const QByteArray& marker) {
        const qsizetype at = raw.indexOf(marker, raw.indexOf("\r\n\r\n"));
        if (at < 0)
            return QByteArray();
        const qsizetype start = raw.indexOf("\r\n\r\n", at) + 4;
        const qsizetype end = raw.indexOf("\r\n--", start);
        return QByteArray::fromBase64(raw.mid(start, end - start).replace("\r\n", ""));
    }

private:
    void OnLine(const QString& line) override {
        const QStringList parts = line.split(u' ');
        if (parts.value(0) == QLatin1String("SESSION"))
            m_sessions = qMax(m_sessions, parts.value(1).toInt());
        else if (parts.value(0) == QLatin1String("MAIL") && parts.size() == 5)
            m_mails.append({parts[1].toInt(), parts[2], parts[3].split(u',', Qt::SkipEmptyParts),
                            QByteArray::fromBase64(parts[4].toLatin1())});
    }

    QTemporaryDir m_folder;
    TTestCertificates m_certificates;
    QList<TMail> m_mails;
    int m_sessions = 0;
};

#pragma once

#include <QByteArray>
#include <QString>

// A certificate authority of the tests and a server certificate for
// 127.0.0.1 signed by it, made when asked (nothing committed that could
// expire), as PEM texts.
struct TTestCertificates {
    static constexpr const char* CaFile = "ca.pem";
    static constexpr const char* CertificateFile = "cert.pem";
    static constexpr const char* KeyFile = "key.pem";

    QByteArray CaPem;
    QByteArray CertificatePem;
    QByteArray KeyPem; // the server's private key

    // False with error set when OpenSSL could not make them.
    bool Make(QString& error);
    // Writes the three files (names above) into folder, for a server
    // process to load.
    bool WriteTo(const QString& folder) const;
};

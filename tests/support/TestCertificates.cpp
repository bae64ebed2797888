/*
 * Builds a two-level certificate chain in memory with OpenSSL and exports it as PEM. Make creates
 * the authority first, since the server certificate takes its issuer name and key identifier from
 * it and is signed with its key. The authority's private key is dropped when Make returns, so
 * nothing further can be signed by it. WriteTo saves what Make left in the members and so comes
 * after it.
 */
#include "TestCertificates.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

using TKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using TCert = std::unique_ptr<X509, decltype(&X509_free)>;

// The context tells OpenSSL which certificates to read when a value such as "hash" or
// "keyid:always" has to be computed from them.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for key, named commonName, signed by issuerKey (itself when
// issuer is null).
TCert MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial,
                      bool isAuthority) {
    TCert cert(X509_new(), &X509_free);
    // Version numbers are encoded from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour in the past tolerates small clock differences; the end lies 24 hours ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    // This points into the certificate, so the entry is added in place and the name must not be
    // freed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    // The issuer name is copied, so for the self-signed authority the subject has to be filled in
    // before this.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    // The hash is taken from the public key set above. The authority needs this identifier because
    // "keyid:always" below copies it into the server certificate and fails without it.
    bool ok = AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (isAuthority) {
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
             AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always") &&
             AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
             AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:127.0.0.1");
    }
    if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) == 0)
        return TCert(nullptr, &X509_free);
    return cert;
}

QByteArray Pem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    // The data still belongs to the BIO, so it is copied into the byte array before the BIO is
    // freed.
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, int(size));
    BIO_free(bio);
    return pem;
}

QByteArray Pem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, int(size));
    BIO_free(bio);
    return pem;
}

} // namespace

bool TTestCertificates::Make(QString& error) {
    TKey caKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    TKey serverKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!caKey || !serverKey) {
        error = QStringLiteral("no EC key");
        return false;
    }
    TCert ca = MakeCertificate(caKey.get(), "Vagomir test authority", nullptr, caKey.get(), 1, true);
    TCert server = ca ? MakeCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2, false)
                      : TCert(nullptr, &X509_free);
    if (!server) {
        error = QStringLiteral("the test certificates could not be made");
        return false;
    }
    CaPem = Pem(ca.get());
    CertificatePem = Pem(server.get());
    KeyPem = Pem(serverKey.get());
    return true;
}

bool TTestCertificates::WriteTo(const QString& folder) const {
    const QDir dir(folder);
    for (const auto& [name, pem] : {std::pair{CaFile, &CaPem}, std::pair{CertificateFile, &CertificatePem},
                                    std::pair{KeyFile, &KeyPem}}) {
        QFile file(dir.filePath(QLatin1String(name)));
        // A short write counts as a failure too, and files written before it stay in the folder.
        if (!file.open(QIODevice::WriteOnly) || file.write(*pem) != pem->size())
            return false;
    }
    return true;
}

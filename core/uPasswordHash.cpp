/*
 * Hash draws a random salt, derives the key and packs scheme, iteration count, salt and key into
 * one text. Verify unpacks such a text through Parse, derives again with the salt and count found
 * there, and compares. IsHash runs only the parsing step, so it checks the form and no password.
 */
#include "uPasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString kScheme = QStringLiteral("pbkdf2_sha256");
// Guards against a stored text that asks for an absurd amount of work.
constexpr int kMaxIterations = 10'000'000;

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations, int length) {
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(length, '\0');
    // OpenSSL returns 1 on success; the empty array tells both callers that no key was derived.
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), utf8.size(),
                          reinterpret_cast<const unsigned char*>(salt.constData()), salt.size(), iterations,
                          EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}

struct TParsedHash {
    int Iterations = 0;
    QByteArray Salt;
    QByteArray Hash;
};

bool Parse(const QString& stored, TParsedHash& parsed) {
    const QStringList parts = stored.split('$');
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    parsed.Iterations = parts.at(1).toInt(&ok);
    if (!ok || parsed.Iterations < 1 || parsed.Iterations > kMaxIterations)
        return false;
    const auto salt =
        QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash =
        QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.isEmpty())
        return false;
    parsed.Salt = salt.decoded;
    parsed.Hash = hash.decoded;
    return true;
}

} // namespace

QString TPasswordHash::Hash(const QString& password, int iterations) {
    // The same range as in Parse, so no hash is produced that Verify would later reject for its
    // count.
    if (iterations < 1 || iterations > kMaxIterations)
        return {};
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), salt.size()) != 1)
        return {};
    const QByteArray hash = Derive(password, salt, iterations, kHashBytes);
    if (hash.isEmpty())
        return {};
    // Base64 never contains "$", so Parse can rely on exactly four parts.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool TPasswordHash::Verify(const QString& password, const QString& stored) {
    TParsedHash parsed;
    if (!Parse(stored, parsed))
        return false;
    // Deriving as many bytes as were stored keeps both buffers equally long for the comparison.
    const QByteArray hash = Derive(password, parsed.Salt, parsed.Iterations, parsed.Hash.size());
    // CRYPTO_memcmp takes the same time wherever the first difference lies.
    return !hash.isEmpty() && CRYPTO_memcmp(hash.constData(), parsed.Hash.constData(), hash.size()) == 0;
}

bool TPasswordHash::IsHash(const QString& stored) {
    TParsedHash parsed;
    return Parse(stored, parsed);
}

/*
 * Scrambles text in two layers: an XOR pass under a running 16-bit key, then a packing of three
 * bytes into four characters. Decoding undoes the layers in reverse order. Both directions advance
 * the key with the cipher byte, so they stay in step when they begin with the same key. The string
 * functions add a code page conversion on the clear side and take the key from the current
 * installation settings, so a text reads back only under the same key and code page.
 */
#include "uEncryptStr.h"

#include "uCodePage.h"
#include "uInstallationSettings.h"

#include <array>

namespace {
quint16 NextKey(quint16 key, quint8 cipherByte) {
    return static_cast<quint16>((key + cipherByte) * TEncryptStr::Multiplier + TEncryptStr::Addend);
}

// Inverts Alphabet at compile time, so 'B' maps to 1. Slots that the loop does not set keep 0, the
// same value as 'A'.
constexpr std::array<qint8, 256> BuildPositions() {
    std::array<qint8, 256> positions{};
    for (int i = 0; i < 64; ++i)
        positions[static_cast<quint8>(TEncryptStr::Alphabet[i])] = static_cast<qint8>(i);
    return positions;
}
constexpr std::array<qint8, 256> Positions = BuildPositions();
static_assert(sizeof(TEncryptStr::Alphabet) == 65, "the alphabet holds exactly 64 characters");
} // namespace

QByteArray TEncryptStr::XorEncode(const QByteArray& text, quint16 key) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<quint8>(static_cast<quint8>(text[i]) ^ (key >> 8));
        out[i] = static_cast<char>(c);
        key = NextKey(key, c);
    }
    return out;
}

QByteArray TEncryptStr::XorDecode(const QByteArray& text, quint16 key) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The input is the cipher byte here, so it feeds the key directly; XorEncode has to feed
        // its output instead.
        const auto c = static_cast<quint8>(text[i]);
        out[i] = static_cast<char>(c ^ (key >> 8));
        key = NextKey(key, c);
    }
    return out;
}

QByteArray TEncryptStr::PackText(const QByteArray& bytes) {
    QByteArray out;
    // Rounds 4/3 of the size up: 1 byte needs 2 characters, 2 need 3 and 3 need 4.
    out.reserve((bytes.size() * 4 + 2) / 3);
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype groupSize = qMin<qsizetype>(3, bytes.size() - i);
        quint32 v = 0;
        for (qsizetype j = 0; j < groupSize; ++j)
            v |= quint32(static_cast<quint8>(bytes[i + j])) << (8 * j);
        // A group of n bytes gives n + 1 characters, lowest six bits first and without padding.
        // The single byte 65 becomes 65 & 63 = 1 and 65 >> 6 = 1, which is "BB".
        for (qsizetype j = 0; j <= groupSize; ++j)
            out += Alphabet[(v >> (6 * j)) & 63];
    }
    return out;
}

QByteArray TEncryptStr::UnpackText(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() * 3 / 4);
    for (qsizetype i = 0; i < text.size(); i += 4) {
        const qsizetype groupSize = qMin<qsizetype>(4, text.size() - i);
        quint32 v = 0;
        for (qsizetype j = 0; j < groupSize; ++j)
            v |= quint32(Positions[static_cast<quint8>(text[i + j])]) << (6 * j);
        // The last character of a group only completes the byte before it, so n characters give n
        // - 1 bytes: "BB" gives 1 + 64 = 65 again.
        for (qsizetype j = 0; j + 1 < groupSize; ++j)
            out += static_cast<char>((v >> (8 * j)) & 0xFF);
    }
    return out;
}

QByteArray TEncryptStr::Encrypt(const QByteArray& text, quint16 key) {
    return PackText(XorEncode(text, key));
}

QByteArray TEncryptStr::Decrypt(const QByteArray& text, quint16 key) {
    return XorDecode(UnpackText(text), key);
}

QString TEncryptStr::EncryptString(const QString& clearText, bool* allRepresented) {
    const QByteArray bytes = TCodePage::FromUnicode(clearText, allRepresented);
    return QString::fromLatin1(Encrypt(bytes, TInstallationSettings::Current().ScramblerKey));
}

QString TEncryptStr::DecryptString(const QString& scrambled) {
    return TCodePage::ToUnicode(Decrypt(scrambled.toLatin1(), TInstallationSettings::Current().ScramblerKey));
}

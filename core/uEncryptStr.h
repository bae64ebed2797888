#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Reversible scrambling of short stored texts (credentials in settings.tkv
// and in the database): a 16-bit key stream with cipher-byte feedback, then
// a 6-bit packing into printable characters. This keeps secrets from being
// read at a glance; it is not encryption. The constants must never change,
// or texts stored by existing installations can no longer be read back.
class TEncryptStr {
public:
    TEncryptStr() = delete;

    static constexpr quint16 Multiplier = 52845;
    static constexpr quint16 Addend = 22719;
    // 64 distinct printable characters, none of them special in XML.
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    // Byte level: the scrambled text is plain ASCII from Alphabet.
    static QByteArray Encrypt(const QByteArray& text, quint16 key);
    static QByteArray Decrypt(const QByteArray& text, quint16 key);

    static QByteArray XorEncode(const QByteArray& text, quint16 key);
    static QByteArray XorDecode(const QByteArray& text, quint16 key);
    static QByteArray PackText(const QByteArray& bytes);
    // A character outside Alphabet counts as position 0; a final group of a
    // single character gives nothing.
    static QByteArray UnpackText(const QByteArray& text);

    // Text level, as credentials are stored: the clear text goes through the
    // installation's code page and is scrambled with the installation's key.
    // allRepresented (when given) is false when a character of clearText did
    // not survive the code page (it is stored as '?').
    static QString EncryptString(const QString& clearText, bool* allRepresented = nullptr);
    static QString DecryptString(const QString& scrambled);
};

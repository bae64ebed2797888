#pragma once

#include <QByteArray>
#include <QString>

// Conversion between the program's Unicode text and the installation's 8-bit
// code page (TInstallationSettings::CodePage), used for bytes that leave the
// program: device frames, outside files and the stored-text scrambler.
// The program's own XML files stay UTF-8 and never pass through here.
class TCodePage {
public:
    TCodePage() = delete;

    // Character written for one the code page cannot hold.
    static constexpr char ReplacementChar = '?';

    // Text in the installation's code page. A character the code page cannot
    // hold becomes ReplacementChar; allRepresented (when given) tells the
    // caller whether that happened, so a password is never changed unseen.
    static QByteArray FromUnicode(const QString& text, bool* allRepresented = nullptr);
    // The same in a named code page; an unknown name gives empty bytes and
    // allRepresented false.
    static QByteArray FromUnicode(const QString& text, const QString& codePage,
                                  bool* allRepresented = nullptr);

    // Bytes in the installation's (or the named) code page as Unicode text.
    // Every byte value maps to some character, so nothing is dropped.
    static QString ToUnicode(const QByteArray& bytes);
    static QString ToUnicode(const QByteArray& bytes, const QString& codePage);

    // The distinct characters of text that the code page cannot hold, in
    // order of first appearance; empty when all can be represented.
    static QString UnrepresentableChars(const QString& text);
    static QString UnrepresentableChars(const QString& text, const QString& codePage);

    static bool IsKnown(const QString& codePage);
};

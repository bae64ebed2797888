#include "uCodePage.h"

#include "uInstallationSettings.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
QStringEncoder MakeEncoder(const QString& codePage) {
    const QByteArray name = codePage.trimmed().toLatin1();
    return QStringEncoder(name.constData(), QStringConverter::Flag::Stateless);
}

// One character (a code point, so surrogate pairs stay together) in the code
// page, or nothing when the page cannot hold it exactly. The decode check
// also catches "best fit" mappings that would silently change the character.
// A fresh encoder each time: once an ICU-backed encoder has met an error it
// keeps reporting it.
bool EncodeOne(const QString& codePage, QStringView ch, QByteArray& out) {
    QStringEncoder encoder = MakeEncoder(codePage);
    const QByteArray bytes = encoder.encode(ch);
    if (encoder.hasError())
        return false;
    if (TCodePage::ToUnicode(bytes, codePage) != ch)
        return false;
    out = bytes;
    return true;
}

template <typename Visitor> void ForEachCodePoint(const QString& text, Visitor visit) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len =
            (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        visit(QStringView(text).mid(i, len));
        i += len;
    }
}
} // namespace

bool TCodePage::IsKnown(const QString& codePage) {
    return !codePage.trimmed().isEmpty() && MakeEncoder(codePage).isValid();
}

QByteArray TCodePage::FromUnicode(const QString& text, bool* allRepresented) {
    return FromUnicode(text, TInstallationSettings::Current().CodePage, allRepresented);
}

QByteArray TCodePage::FromUnicode(const QString& text, const QString& codePage, bool* allRepresented) {
    QStringEncoder encoder = MakeEncoder(codePage);
    if (!encoder.isValid()) {
        if (allRepresented)
            *allRepresented = false;
        return {};
    }
    QByteArray whole = encoder.encode(text);
    if (!encoder.hasError() && ToUnicode(whole, codePage) == text) {
        if (allRepresented)
            *allRepresented = true;
        return whole;
    }
    // Slow path only for text with characters the page lacks: go character
    // by character so the others keep their exact bytes.
    QByteArray result;
    bool complete = true;
    ForEachCodePoint(text, [&](QStringView ch) {
        QByteArray bytes;
        if (EncodeOne(codePage, ch, bytes)) {
            result += bytes;
        } else {
            result += ReplacementChar;
            complete = false;
        }
    });
    if (allRepresented)
        *allRepresented = complete;
    return result;
}

QString TCodePage::ToUnicode(const QByteArray& bytes) {
    return ToUnicode(bytes, TInstallationSettings::Current().CodePage);
}

QString TCodePage::ToUnicode(const QByteArray& bytes, const QString& codePage) {
    const QByteArray name = codePage.trimmed().toLatin1();
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return {};
    return decoder.decode(bytes);
}

QString TCodePage::UnrepresentableChars(const QString& text) {
    return UnrepresentableChars(text, TInstallationSettings::Current().CodePage);
}

QString TCodePage::UnrepresentableChars(const QString& text, const QString& codePage) {
    if (!IsKnown(codePage))
        return text;
    QString missing;
    ForEachCodePoint(text, [&](QStringView ch) {
        QByteArray bytes;
        if (!missing.contains(ch) && !EncodeOne(codePage, ch, bytes))
            missing += ch;
    });
    return missing;
}

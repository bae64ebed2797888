/*
 * Finds the characters of a text that a Firebird character set cannot hold and words the refusal
 * that names them. The set's name is mapped to a rule, the rule picks a scan (none, surrogate
 * pairs or a code page lookup), and the characters found come back as one string that the message
 * builder splits again. Strings are walked as UTF-16, with a surrogate pair taken as one character
 * in scanning, listing and length. The overloads without a character set ask the open connection
 * for its own and then run the same code.
 */
#include "uDbTextCheck.h"

#include "cConnectionFb.h"
#include "uCodePage.h"
#include "uMessageTexts.h"

#include <QRegularExpression>

namespace {

// What a character set can hold, by its Firebird name.
enum class TRange { Anything, BasicPlane, CodePage, Unknown };

// CodePage is filled only when Range is CodePage. A default-built rule means an unknown set, which
// the bare returns of RuleFor rely on.
struct TCharSetRule {
    TRange Range = TRange::Unknown;
    QString CodePage;
};

// Works on the trimmed, upper-case name, so " win1251 " is read as WIN1251 and yields the code
// page windows-1251.
TCharSetRule RuleFor(const QString& fbCharSet) {
    const QString name = fbCharSet.trimmed().toUpper();
    if (name.isEmpty())
        return {};
    if (name == QLatin1String("UTF8") || name == QLatin1String("NONE") || name == QLatin1String("OCTETS") ||
        name == QLatin1String("GB18030"))
        return {TRange::Anything, {}};
    // Three bytes at most: no characters outside the basic plane (emoji).
    if (name == QLatin1String("UNICODE_FSS"))
        return {TRange::BasicPlane, {}};
    // Anchored at both ends: WIN1251 matches and captures 1251, while WIN1259 or WIN12510 falls
    // through to an unknown set.
    static const QRegularExpression windows(QStringLiteral("^WIN(125[0-8])$"));
    static const QRegularExpression iso(QStringLiteral("^ISO8859_(\\d+)$"));
    static const QRegularExpression dos(QStringLiteral("^DOS(\\d{3})$"));
    QString codePage;
    if (const auto match = windows.match(name); match.hasMatch())
        codePage = QStringLiteral("windows-") + match.captured(1);
    else if (const auto match = iso.match(name); match.hasMatch())
        codePage = QStringLiteral("ISO-8859-") + match.captured(1);
    else if (const auto match = dos.match(name); match.hasMatch())
        codePage = QStringLiteral("IBM") + match.captured(1);
    else if (name == QLatin1String("KOI8R"))
        codePage = QStringLiteral("KOI8-R");
    else if (name == QLatin1String("KOI8U"))
        codePage = QStringLiteral("KOI8-U");
    else if (name == QLatin1String("ASCII"))
        codePage = QStringLiteral("US-ASCII");
    // A name can match a pattern and still stand for a page TCodePage does not know. It then
    // counts as unknown, so UnstorableChars never asks for that page.
    if (codePage.isEmpty() || !TCodePage::IsKnown(codePage))
        return {};
    return {TRange::CodePage, codePage};
}

// 2 where a surrogate pair starts at i, else 1.
qsizetype CharLength(const QString& text, qsizetype i) {
    // The bounds test comes before at(i + 1), so a high surrogate at the very end of the text
    // counts as a single unit.
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// Collects each surrogate pair once. In a text of "a", a pair, "b" and the same pair, the pair at
// index 1 is added and the one at index 4 is found already present.
QString OutsideBasicPlane(const QString& text) {
    QString chars;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (!text.at(i).isHighSurrogate() || !text.at(i + 1).isLowSurrogate())
            continue;
        const QString ch = text.mid(i, 2);
        // chars holds whole pairs only, so a two-unit match cannot straddle two neighbours.
        if (!chars.contains(ch))
            chars += ch;
        ++i;
    }
    return chars;
}

// Each surrogate that is not half of a pair, once.
QString LoneSurrogates(const QString& text) {
    QString chars;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A proper pair is stepped over whole. Otherwise its low half would be met alone on the
        // next turn and reported as lone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() && !chars.contains(c))
            chars += c;
    }
    return chars;
}

// Pads to at least four hex digits: 9 becomes U+0009, while 1F600 keeps its five digits.
QString CodeOf(char32_t code) {
    return QStringLiteral("U+") +
           QString::number(quint32(code), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// One character as the message shows it: itself in quotes, or its code
// where it would not be seen (a lone surrogate, a zero-width or combining
// mark, a control character).
QString Shown(const QString& ch) {
    // Two units are taken to be a valid pair, which holds because ListChars cuts its pieces with
    // CharLength.
    const char32_t code = ch.size() == 2 ? QChar::surrogateToUcs4(ch.at(0), ch.at(1)) : ch.at(0).unicode();
    const QChar::Category category = QChar::category(code);
    // A lone surrogate has a category of its own that the test below does not list, so it is ruled
    // out here.
    const bool visible = !ch.at(0).isSurrogate() || ch.size() == 2;
    if (visible && category != QChar::Other_Format && category != QChar::Other_Control &&
        category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing &&
        category != QChar::Other_NotAssigned)
        return QStringLiteral("\"%1\"").arg(ch);
    return CodeOf(code);
}

// The characters as the message lists them: "П", "р", … (at most a few).
QString ListChars(const QString& chars) {
    constexpr int kShown = 8;
    QStringList items;
    for (qsizetype i = 0; i < chars.size();) {
        const qsizetype len = CharLength(chars, i);
        items << Shown(chars.mid(i, len));
        i += len;
    }
    // The limit counts characters, not UTF-16 units: eight are listed in full, nine give eight and
    // the ellipsis.
    if (items.size() > kShown) {
        items.resize(kShown);
        items << QStringLiteral("…");
    }
    return items.join(QStringLiteral(", "));
}

} // namespace

// Lone surrogates are gathered before the set is looked at, so they are reported for an unknown or
// empty set name too. The set's rule then adds what it finds.
QString TDbTextCheck::UnstorableChars(const QString& text, const QString& fbCharSet) {
    if (text.isEmpty())
        return {};
    QString chars = LoneSurrogates(text);
    // Appends by whole characters, so a pair is compared and added as one, and a character already
    // collected is not listed twice.
    const auto add = [&chars](const QString& more) {
        for (qsizetype i = 0; i < more.size();) {
            const qsizetype len = CharLength(more, i);
            const QString ch = more.mid(i, len);
            if (!chars.contains(ch))
                chars += ch;
            i += len;
        }
    };
    const TCharSetRule rule = RuleFor(fbCharSet);
    switch (rule.Range) {
    case TRange::Anything:
    case TRange::Unknown:
        break;
    case TRange::BasicPlane:
        add(OutsideBasicPlane(text));
        break;
    case TRange::CodePage:
        add(TCodePage::UnrepresentableChars(text, rule.CodePage));
        break;
    }
    return chars;
}

// Without a connection the name is empty, RuleFor answers Unknown, and the check against the open
// database finds lone surrogates only.
QString TDbTextCheck::DatabaseCharSet() {
    const TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    return connection ? connection->DbCharSet() : QString();
}

QString TDbTextCheck::UnstorableChars(const QString& text) {
    return UnstorableChars(text, DatabaseCharSet());
}

QString TDbTextCheck::Message(const QString& fieldCaption, const QString& chars) {
    // Both places are filled by a single arg call, so a caption that itself contains "%2" is not
    // expanded again.
    return tr("The field \"%1\" holds characters the database cannot store: %2. Change or remove them.")
        .arg(fieldCaption, ListChars(chars));
}

// Looks at the characters only; the length limit is applied in Refusal.
QString TDbTextCheck::Check(const QString& fieldCaption, const QString& text) {
    const QString chars = UnstorableChars(text);
    return chars.isEmpty() ? QString() : Message(fieldCaption, chars);
}

// Starts from the UTF-16 size and takes one off for each pair: two letters and one pair have size
// 4 and length 3. A lone surrogate still counts as one.
qsizetype TDbTextCheck::Length(const QString& text) {
    qsizetype length = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            --length;
            ++i;
        }
    return length;
}

QString TDbTextCheck::TooLongMessage(const QString& fieldCaption, qsizetype length, int maxLength) {
    return FormatMessageText(strtxtTextFieldTooLong(),
                             {fieldCaption, QString::number(maxLength), QString::number(length)});
}

QString TDbTextCheck::Refusal(const QString& fieldCaption, const QString& text, int maxLength,
                              const QString& fbCharSet) {
    if (const QString chars = UnstorableChars(text, fbCharSet); !chars.isEmpty())
        return Message(fieldCaption, chars);
    // A text of exactly maxLength characters passes; a negative limit works like 0.
    if (const qsizetype length = Length(text); maxLength > 0 && length > maxLength)
        return TooLongMessage(fieldCaption, length, maxLength);
    return {};
}

QString TDbTextCheck::Refusal(const QString& fieldCaption, const QString& text, int maxLength) {
    return Refusal(fieldCaption, text, maxLength, DatabaseCharSet());
}

// Rebuilds the text character by character, so repeated characters are replaced at each place:
// with "П" unstorable, "П-П" becomes "U+041F-U+041F".
QString TDbTextCheck::Storable(const QString& text, const QString& fbCharSet) {
    const QString chars = UnstorableChars(text, fbCharSet);
    if (chars.isEmpty())
        return text;
    QString storable;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = CharLength(text, i);
        const QString ch = text.mid(i, len);
        storable += chars.contains(ch) ? CodeOf(len == 2 ? QChar::surrogateToUcs4(ch.at(0), ch.at(1))
                                                         : char32_t(ch.at(0).unicode()))
                                       : ch;
        i += len;
    }
    return storable;
}

/*
 * Converts between RTF text and Qt rich text, keeping a small subset: bold, italic, underline,
 * size, colour, raised or lowered text and paragraph alignment. TRtfReader walks the RTF once and
 * yields paragraphs of equally formatted runs plus a colour table, from which TRtfConverter fills
 * a document or joins plain text. TRtfWriter goes the other way, turning blocks and fragments into
 * control words and writing a word only where the format changes. Both directions share
 * TCharState, which measures in half-points as RTF does, and start from the installation's code
 * page for bytes outside ASCII.
 */
#include "uRtfConverter.h"

#include "uCodePage.h"
#include "uInstallationSettings.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <QTextFormat>

#include <algorithm>

namespace {

// Deeper groups are still counted so braces stay balanced, but share the
// state of the deepest kept one: a hostile file cannot make the state stack
// grow without bound.
constexpr int MaxKeptDepth = 256;
// RTF parameters are at most 32-bit signed; longer digit runs saturate.
constexpr qint64 MaxParam = 2147483647;
constexpr int DefaultFontHalfPoints = 24;

struct TCharState {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int FontHalfPoints = 0;   // 0: not given, the document's default applies
    int ColorIndex = 0;       // 0: automatic colour
    int OffsetHalfPoints = 0; // > 0 raised (\up), < 0 lowered (\dn)

    bool operator==(const TCharState&) const = default;
};

// Where the text of a group goes: into the paragraphs, nowhere, or into the colour table, where
// only \red, \green, \blue and semicolons count.
enum class TDestination { Text, Skip, ColorTable };

// Everything that a closing brace restores. An opening brace copies it, so a nested group starts
// with its parent's settings, including a skipped destination.
struct TGroupState {
    TCharState Char;
    Qt::Alignment Align = Qt::AlignLeft;
    int Uc = 1;
    TDestination Destination = TDestination::Text;
};

struct TRun {
    QString Text;
    TCharState Char;
};

struct TParagraph {
    QList<TRun> Runs;
    Qt::Alignment Align = Qt::AlignLeft;
};

struct TParsedRtf {
    QList<TParagraph> Paragraphs;
    QList<QColor> Colors; // index 0 and entries without components: automatic
};

// Destinations whose content is not document text.
const QSet<QString>& SkippedDestinations() {
    // Built once on first use and handed out by reference. Field instructions are listed but field
    // results are not, so the visible text of a field such as a link is kept.
    static const QSet<QString> skipped = {QStringLiteral("fonttbl"),
                                          QStringLiteral("stylesheet"),
                                          QStringLiteral("info"),
                                          QStringLiteral("pict"),
                                          QStringLiteral("header"),
                                          QStringLiteral("headerl"),
                                          QStringLiteral("headerr"),
                                          QStringLiteral("headerf"),
                                          QStringLiteral("footer"),
                                          QStringLiteral("footerl"),
                                          QStringLiteral("footerr"),
                                          QStringLiteral("footerf"),
                                          QStringLiteral("object"),
                                          QStringLiteral("fldinst"),
                                          QStringLiteral("themedata"),
                                          QStringLiteral("listtable"),
                                          QStringLiteral("listoverridetable"),
                                          QStringLiteral("rsidtbl"),
                                          QStringLiteral("generator"),
                                          QStringLiteral("latentstyles"),
                                          QStringLiteral("datastore"),
                                          QStringLiteral("xmlnstbl"),
                                          QStringLiteral("mmathPr"),
                                          QStringLiteral("filetbl"),
                                          QStringLiteral("revtbl"),
                                          QStringLiteral("colorschememapping"),
                                          QStringLiteral("pgdsctbl"),
                                          QStringLiteral("operator"),
                                          QStringLiteral("author"),
                                          QStringLiteral("footnote"),
                                          QStringLiteral("annotation"),
                                          QStringLiteral("atnid"),
                                          QStringLiteral("atnauthor"),
                                          QStringLiteral("comment"),
                                          QStringLiteral("private"),
                                          QStringLiteral("nonshppict"),
                                          QStringLiteral("shppict"),
                                          QStringLiteral("objdata"),
                                          QStringLiteral("bkmkstart"),
                                          QStringLiteral("bkmkend"),
                                          QStringLiteral("title"),
                                          QStringLiteral("subject"),
                                          QStringLiteral("keywords"),
                                          QStringLiteral("doccomm"),
                                          QStringLiteral("company")};
    return skipped;
}

// Single-pass reader. A stack of group states follows the braces, while pending_ gathers \'hh
// bytes until text, a brace or a format change ends the sequence. They must be flushed before the
// character format changes or other text is added, or they would get the wrong format or place.
// Nothing is reset between reads, so one object reads one text.
class TRtfReader {
public:
    // Keeps a reference, so the text has to outlive the reader. The installation's code page
    // applies until \ansicpg names a known one.
    explicit TRtfReader(const QString& rtf)
        : rtf_(rtf), codePage_(TInstallationSettings::Current().CodePage) {}

    TParsedRtf Read() {
        // The bottom state is never popped, so stack_.last() is valid even when the braces do not
        // match.
        stack_.append(TGroupState{});
        result_.Colors.append(QColor());
        const qsizetype n = rtf_.size();
        qsizetype i = 0;
        // Everything before the document's opening brace is ignored.
        while (i < n && rtf_[i] != '{')
            ++i;
        while (i < n) {
            const QChar c = rtf_[i];
            if (c == '{') {
                FlushBytes();
                fallbackToSkip_ = 0;
                ++depth_;
                if (depth_ <= MaxKeptDepth)
                    stack_.append(stack_.last());
                ++i;
            } else if (c == '}') {
                FlushBytes();
                fallbackToSkip_ = 0;
                // Pops only what was pushed: at depth 257 the opening brace added nothing, so its
                // closing brace removes nothing.
                if (depth_ <= MaxKeptDepth && stack_.size() > 1)
                    stack_.removeLast();
                --depth_;
                ++i;
                if (depth_ <= 0)
                    break; // the document's group is closed: what follows is not part of it
            } else if (c == '\\') {
                i = ReadControl(i + 1);
            } else if (c == '\r' || c == '\n') {
                ++i; // line breaks of the file carry no meaning
            } else {
                if (Destination() == TDestination::ColorTable) {
                    if (c == ';')
                        EndColor();
                } else if (fallbackToSkip_ > 0) {
                    --fallbackToSkip_;
                } else {
                    PutText(QString(c));
                }
                ++i;
            }
        }
        FlushBytes();
        // A last paragraph without \par counts only when it holds text.
        if (!current_.Runs.isEmpty()) {
            current_.Align = stack_.last().Align;
            result_.Paragraphs.append(current_);
        }
        return result_;
    }

private:
    static int HexDigit(QChar c) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    TDestination Destination() const { return stack_.last().Destination; }
    TGroupState& State() { return stack_.last(); }

    // Reads the control word or symbol after a backslash at i; returns the
    // position after it.
    qsizetype ReadControl(qsizetype i) {
        const qsizetype n = rtf_.size();
        if (i >= n)
            return n;
        const QChar s = rtf_[i];
        if (s.unicode() < 128 && s.isLetter()) {
            const qsizetype start = i;
            while (i < n && i - start < 32 && rtf_[i].unicode() < 128 && rtf_[i].isLetter())
                ++i;
            const QString word = rtf_.mid(start, i - start);
            while (i < n && rtf_[i].unicode() < 128 && rtf_[i].isLetter())
                ++i; // an absurdly long word is still one word
            bool negative = false;
            bool hasParam = false;
            qint64 value = 0;
            // A minus belongs to the word only when a digit follows; in \b-x it stays as text.
            if (i < n && rtf_[i] == '-' && i + 1 < n && rtf_[i + 1].isDigit() &&
                rtf_[i + 1].unicode() < 128) {
                negative = true;
                ++i;
            }
            while (i < n && rtf_[i].unicode() < 128 && rtf_[i].isDigit()) {
                hasParam = true;
                // Saturating at each step keeps value * 10 far inside 64 bits however long the
                // digit run is, and lets either sign fit the int below.
                value = std::min(MaxParam, value * 10 + rtf_[i].digitValue());
                ++i;
            }
            // One space only ends the word and is not text; a second one is.
            if (i < n && rtf_[i] == ' ')
                ++i;
            const int param = static_cast<int>(negative ? -value : value);
            return ControlWord(word, hasParam, param, i);
        }
        ++i;
        if (s == '\'') {
            const int high = i < n ? HexDigit(rtf_[i]) : -1;
            const int low = i + 1 < n ? HexDigit(rtf_[i + 1]) : -1;
            if (high < 0 || low < 0)
                return i; // a cut escape is dropped, what follows is read as usual
            const int byte = high * 16 + low;
            i += 2;
            if (Destination() != TDestination::Text)
                return i;
            if (fallbackToSkip_ > 0) {
                --fallbackToSkip_;
                return i;
            }
            pending_.append(char(byte));
            return i;
        }
        if (s == '*') {
            FlushBytes();
            // Marks a destination that a reader may ignore if it does not know it. The closing
            // brace brings the outer destination back.
            State().Destination = TDestination::Skip;
        } else if (s == '\\' || s == '{' || s == '}') {
            PutSymbol(QString(s));
        } else if (s == '~') {
            PutSymbol(QString(QChar(0x00A0)));
        } else if (s == '_') {
            PutSymbol(QStringLiteral("-"));
        } else if (s == '\r' || s == '\n') {
            // A backslash before a line break means the same as \par. In a CR LF pair the CR ends
            // the paragraph and the LF is then ignored as a file line break.
            EndParagraph();
        }
        // Other symbols (\- optional hyphen, \: index entries, …) have no text.
        return i;
    }

    // Carries out one word. The order of the checks matters: inside the colour table only its
    // components count, then \bin and the words that change the destination are seen even in a
    // skipped group, and only after that does Skip drop the rest. next is the position after the
    // word, passed back unchanged except by \bin.
    qsizetype ControlWord(const QString& word, bool hasParam, int param, qsizetype next) {
        TGroupState& state = State();
        if (Destination() == TDestination::ColorTable) {
            const int component = std::clamp(param, 0, 255);
            if (word == QLatin1String("red"))
                color_.setRed(component);
            else if (word == QLatin1String("green"))
                color_.setGreen(component);
            else if (word == QLatin1String("blue"))
                color_.setBlue(component);
            else
                return next;
            // An entry with no component at all stays automatic; even \red0\green0\blue0 makes it
            // an explicit black.
            colorGiven_ = true;
            return next;
        }
        if (word == QLatin1String("bin")) {
            // Binary data of the given length follows: never read as text.
            const qsizetype length = hasParam && param > 0 ? param : 0;
            return std::min(rtf_.size(), next + length);
        }
        if (word == QLatin1String("colortbl")) {
            FlushBytes();
            state.Destination = TDestination::ColorTable;
            // The table's first semicolon now creates index 0: ;\red255\green0\blue0; gives an
            // automatic entry 0 and red as entry 1.
            result_.Colors = {};
            color_ = QColor(0, 0, 0);
            colorGiven_ = false;
            return next;
        }
        if (SkippedDestinations().contains(word)) {
            FlushBytes();
            state.Destination = TDestination::Skip;
            return next;
        }
        if (Destination() == TDestination::Skip)
            return next;

        // A toggle such as \b switches on without a number or with any number but 0; \b0 switches
        // off.
        const bool on = !hasParam || param != 0;
        if (word == QLatin1String("par")) {
            EndParagraph();
        } else if (word == QLatin1String("line")) {
            PutSymbol(QString(QChar::LineSeparator));
        } else if (word == QLatin1String("tab")) {
            PutSymbol(QStringLiteral("\t"));
        } else if (word == QLatin1String("u") && hasParam) {
            FlushBytes();
            const int unit = param < 0 ? param + 65536 : param;
            if (fallbackToSkip_ > 0)
                fallbackToSkip_ = 0;
            PutText(QString(QChar(char16_t(std::clamp(unit, 0, 65535)))));
            fallbackToSkip_ = state.Uc;
        } else if (word == QLatin1String("uc")) {
            // The count belongs to the group, so a closing brace restores the former one; the
            // limit of 16 keeps a bad value from swallowing long text.
            state.Uc = std::clamp(hasParam ? param : 1, 0, 16);
        } else if (word == QLatin1String("ansicpg") && hasParam) {
            const QString named = QStringLiteral("windows-%1").arg(param);
            if (TCodePage::IsKnown(named))
                codePage_ = named;
        } else if (word == QLatin1String("b")) {
            SetChar(&TCharState::Bold, on);
        } else if (word == QLatin1String("i")) {
            SetChar(&TCharState::Italic, on);
        } else if (word == QLatin1String("ul")) {
            SetChar(&TCharState::Underline, on);
        } else if (word == QLatin1String("ulnone")) {
            SetChar(&TCharState::Underline, false);
        } else if (word == QLatin1String("fs")) {
            // Sizes are half-points, \fs24 being 12 pt. Zero, a negative or a missing number falls
            // back to the document's default, and 3200 caps the size at 1600 pt.
            SetChar(&TCharState::FontHalfPoints, hasParam && param > 0 ? std::min(param, 3200) : 0);
        } else if (word == QLatin1String("cf")) {
            SetChar(&TCharState::ColorIndex, hasParam ? std::max(param, 0) : 0);
        } else if (word == QLatin1String("up")) {
            SetChar(&TCharState::OffsetHalfPoints, std::clamp(hasParam ? param : 6, 0, 3200));
        } else if (word == QLatin1String("dn")) {
            SetChar(&TCharState::OffsetHalfPoints, -std::clamp(hasParam ? param : 6, 0, 3200));
        } else if (word == QLatin1String("plain")) {
            FlushBytes();
            state.Char = TCharState{};
        } else if (word == QLatin1String("pard")) {
            state.Align = Qt::AlignLeft;
        } else if (word == QLatin1String("ql")) {
            state.Align = Qt::AlignLeft;
        } else if (word == QLatin1String("qc")) {
            state.Align = Qt::AlignHCenter;
        } else if (word == QLatin1String("qr")) {
            state.Align = Qt::AlignRight;
        } else if (word == QLatin1String("qj")) {
            state.Align = Qt::AlignJustify;
        } else if (word == QLatin1String("lquote") || word == QLatin1String("rquote")) {
            PutSymbol(QString(QChar(word.at(0) == 'l' ? 0x2018 : 0x2019)));
        } else if (word == QLatin1String("ldblquote") || word == QLatin1String("rdblquote")) {
            PutSymbol(QString(QChar(word.at(0) == 'l' ? 0x201C : 0x201D)));
        } else if (word == QLatin1String("bullet")) {
            PutSymbol(QString(QChar(0x2022)));
        } else if (word == QLatin1String("emdash")) {
            PutSymbol(QString(QChar(0x2014)));
        } else if (word == QLatin1String("endash")) {
            PutSymbol(QString(QChar(0x2013)));
        }
        // Any other word is formatting this subset does not keep.
        return next;
    }

    // Pending bytes were read under the old format, so they are flushed before the field changes.
    template <typename T> void SetChar(T TCharState::*field, T value) {
        FlushBytes();
        State().Char.*field = value;
    }

    // Closes the entry at a semicolon and starts the next from black, so components left out count
    // as 0 once one is given.
    void EndColor() {
        result_.Colors.append(colorGiven_ ? color_ : QColor());
        color_ = QColor(0, 0, 0);
        colorGiven_ = false;
    }

    // A symbol word stands for one character, also as a \u fallback.
    void PutSymbol(const QString& text) {
        if (fallbackToSkip_ > 0) {
            --fallbackToSkip_;
            return;
        }
        PutText(text);
    }

    void PutText(QString text) {
        // Earlier bytes come first, otherwise \'e9x would put the x before the character of its
        // byte.
        FlushBytes();
        if (Destination() != TDestination::Text)
            return;
        Append(text);
    }

    void Append(QString text) {
        // Paragraph separators would split the block, Qt's frame marks would
        // corrupt the document's structure and NUL has no place in a text.
        text.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        text.replace(QLatin1Char('\r'), QChar::LineSeparator);
        text.remove(QChar(0));
        text.remove(QChar(0xFDD0));
        text.remove(QChar(0xFDD1));
        if (text.isEmpty())
            return;
        const TCharState& format = State().Char;
        // Read hands over single characters; merging them here keeps a paragraph at one run per
        // format instead of one per character.
        if (!current_.Runs.isEmpty() && current_.Runs.last().Char == format)
            current_.Runs.last().Text += text;
        else
            current_.Runs.append(TRun{text, format});
    }

    // \'hh bytes are decoded together so multi-byte code pages work.
    void FlushBytes() {
        if (pending_.isEmpty())
            return;
        const QByteArray bytes = pending_;
        pending_.clear();
        if (Destination() == TDestination::Text)
            Append(TCodePage::ToUnicode(bytes, codePage_));
    }

    // The alignment in force at \par counts for the whole paragraph. An empty one is kept too, as
    // a blank line; outside document text nothing ends.
    void EndParagraph() {
        FlushBytes();
        if (Destination() != TDestination::Text)
            return;
        current_.Align = State().Align;
        result_.Paragraphs.append(current_);
        current_ = TParagraph{};
    }

    const QString& rtf_;
    QString codePage_;
    QList<TGroupState> stack_;
    int depth_ = 0;
    TParsedRtf result_;
    TParagraph current_;
    QByteArray pending_;
    int fallbackToSkip_ = 0;
    QColor color_;
    bool colorGiven_ = false;
};

QTextCharFormat ToCharFormat(const TCharState& state, const QList<QColor>& colors) {
    QTextCharFormat format;
    if (state.Bold)
        format.setFontWeight(QFont::Bold);
    if (state.Italic)
        format.setFontItalic(true);
    if (state.Underline)
        format.setFontUnderline(true);
    if (state.FontHalfPoints > 0)
        format.setFontPointSize(state.FontHalfPoints / 2.0);
    if (state.ColorIndex > 0 && state.ColorIndex < colors.size() && colors.at(state.ColorIndex).isValid())
        format.setForeground(colors.at(state.ColorIndex));
    if (state.OffsetHalfPoints != 0) {
        // Qt's offset is a percentage of the font height.
        const int size = state.FontHalfPoints > 0 ? state.FontHalfPoints : DefaultFontHalfPoints;
        format.setBaselineOffset(100.0 * state.OffsetHalfPoints / size);
    }
    return format;
}

// ---------------------------------------------------------------- writer

// A character of the code page as its bytes, any other as UTF-16 units
// with '?' for readers that do not know \u.
QString EscapeCharacter(const QString& character, const QString& codePage) {
    if (character.at(0).unicode() >= 0x20) {
        bool all = false;
        const QByteArray bytes = TCodePage::FromUnicode(character, codePage, &all);
        // The bytes must decode to the same character: a code page that replaces a character by a
        // similar one would otherwise alter the text silently. In windows-1250 the euro sign
        // becomes \'80.
        if (all && !bytes.isEmpty() && TCodePage::ToUnicode(bytes, codePage) == character) {
            QString out;
            for (const char byte : bytes)
                out += QStringLiteral("\\'%1").arg(quint8(byte), 2, 16, QLatin1Char('0'));
            return out;
        }
    }
    QString out;
    for (const QChar unit : character) {
        const int value = unit.unicode();
        out += QStringLiteral("\\u%1?").arg(value > 32767 ? value - 65536 : value);
    }
    return out;
}

// Escapes text for use between control words. Printable ASCII goes out as it is, braces and
// backslashes get a backslash, and whatever else lacks an RTF word goes to EscapeCharacter, so the
// output is pure ASCII.
QString RtfEscaped(const QString& text, const QString& codePage) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += c;
        } else if (u == '\t') {
            // The trailing space ends the word; without it a tab followed by x would read as
            // \tabx.
            out += QLatin1String("\\tab ");
        } else if (c == QChar::LineSeparator) {
            out += QLatin1String("\\line ");
        } else if (u == 0x00A0) {
            out += QLatin1String("\\~");
        } else if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            // Both halves must be encoded together, since half a pair is no character. An unpaired
            // half is passed on alone.
            const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            const QString character = pair ? text.mid(i, 2) : QString(c);
            if (pair)
                ++i;
            out += EscapeCharacter(character, codePage);
        }
    }
    return out;
}

// Writes one document. The body is built before the header because StateOf fills colors_ on the
// way, and the colour table needs the full list.
class TRtfWriter {
public:
    explicit TRtfWriter(const QTextDocument& document)
        : document_(document), codePage_(TInstallationSettings::Current().CodePage) {
        const qreal points = document.defaultFont().pointSizeF();
        defaultHalfPoints_ = points > 0 ? qRound(points * 2) : DefaultFontHalfPoints;
    }

    QString Write() {
        QString body;
        Qt::Alignment align = Qt::AlignLeft;
        bool first = true;
        TCharState written;
        // -1 matches no real size, so the first fragment always gets its \fs.
        written.FontHalfPoints = -1; // the size is always written first
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            const Qt::Alignment blockAlign = Horizontal(block.blockFormat().alignment());
            // Paragraph settings stay in force for later paragraphs, so \pard is repeated only
            // when the alignment changes; the first block gets one in any case.
            if (first || blockAlign != align) {
                body += QLatin1String("\\pard") + AlignWord(blockAlign);
                align = blockAlign;
                first = false;
                body += ' ';
            }
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // An image is only a placeholder character in the text, which would mean nothing
                // in the RTF.
                if (!fragment.isValid() || fragment.charFormat().isImageFormat())
                    continue;
                const TCharState state = StateOf(fragment.charFormat());
                const QString words = Difference(written, state);
                // The added space ends the last word; without it, a text 5 after \fs24 would read
                // as \fs245.
                if (!words.isEmpty())
                    body += words + ' ';
                written = state;
                body += RtfEscaped(fragment.text(), codePage_);
            }
            // Ends the last block too; the reader adds no empty paragraph after a final \par, so
            // the block count is kept.
            body += QLatin1String("\\par\r\n");
        }

        QString out = QStringLiteral("{\\rtf1\\ansi");
        // Cuts the 8 characters of "windows-": windows-1250 gives \ansicpg1250. Other names write
        // no number, and the reader then uses the installation's code page.
        if (codePage_.startsWith(QLatin1String("windows-"), Qt::CaseInsensitive))
            out += QLatin1String("\\ansicpg") + codePage_.mid(8);
        out += QLatin1String("\\deff0{\\fonttbl{\\f0\\fnil ") + FontName() + QLatin1String(";}}\r\n");
        if (!colors_.isEmpty()) {
            // The empty entry before the first semicolon takes index 0, the automatic colour, so
            // colors_[0] is reached as \cf1.
            out += QLatin1String("{\\colortbl ;");
            for (const QColor& color : colors_)
                out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                           .arg(color.red())
                           .arg(color.green())
                           .arg(color.blue());
            out += QLatin1String("}\r\n");
        }
        out += QLatin1String("\\viewkind4\\uc1") + body + '}';
        return out;
    }

private:
    // Reduces Qt's flags, which may also carry vertical ones, to one horizontal value, so that
    // Write can compare blocks directly. Leading or unset alignment counts as left.
    static Qt::Alignment Horizontal(Qt::Alignment align) {
        if (align & Qt::AlignHCenter)
            return Qt::AlignHCenter;
        if (align & Qt::AlignJustify)
            return Qt::AlignJustify;
        if (align & (Qt::AlignRight | Qt::AlignTrailing))
            return Qt::AlignRight;
        return Qt::AlignLeft;
    }

    static QString AlignWord(Qt::Alignment align) {
        if (align == Qt::AlignHCenter)
            return QStringLiteral("\\qc");
        if (align == Qt::AlignRight)
            return QStringLiteral("\\qr");
        if (align == Qt::AlignJustify)
            return QStringLiteral("\\qj");
        return {};
    }

    QString FontName() const {
        QString name = document_.defaultFont().family();
        name.remove(';');
        return RtfEscaped(name, codePage_);
    }

    // Counterpart of ToCharFormat. A colour not met before is added to colors_, so the numbers
    // follow the order of first use.
    TCharState StateOf(const QTextCharFormat& format) {
        TCharState state;
        state.Bold = format.fontWeight() > QFont::Medium;
        state.Italic = format.fontItalic();
        state.Underline = format.fontUnderline();
        state.FontHalfPoints = format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0
                                   ? qRound(format.fontPointSize() * 2)
                                   : defaultHalfPoints_;
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
            const QColor color = format.foreground().color().toRgb();
            qsizetype index = colors_.indexOf(color);
            if (index < 0) {
                colors_.append(color);
                index = colors_.size() - 1;
            }
            state.ColorIndex = static_cast<int>(index) + 1;
        }
        // Percent back to half-points: 25 percent of 24 is 6. The size has to be set first.
        state.OffsetHalfPoints = qRound(format.baselineOffset() * state.FontHalfPoints / 100.0);
        return state;
    }

    // Words that lead from one format to the other, empty when they are equal. No spaces are
    // needed between them, as each next backslash ends the word before.
    static QString Difference(const TCharState& from, const TCharState& to) {
        QString words;
        if (from.Bold != to.Bold)
            words += to.Bold ? QLatin1String("\\b") : QLatin1String("\\b0");
        if (from.Italic != to.Italic)
            words += to.Italic ? QLatin1String("\\i") : QLatin1String("\\i0");
        if (from.Underline != to.Underline)
            words += to.Underline ? QLatin1String("\\ul") : QLatin1String("\\ulnone");
        if (from.FontHalfPoints != to.FontHalfPoints)
            words += QStringLiteral("\\fs%1").arg(to.FontHalfPoints);
        if (from.ColorIndex != to.ColorIndex)
            words += QStringLiteral("\\cf%1").arg(to.ColorIndex);
        if (from.OffsetHalfPoints != to.OffsetHalfPoints) {
            if (to.OffsetHalfPoints > 0)
                words += QStringLiteral("\\up%1").arg(to.OffsetHalfPoints);
            else if (to.OffsetHalfPoints < 0)
                words += QStringLiteral("\\dn%1").arg(-to.OffsetHalfPoints);
            else
                words += QLatin1String("\\up0");
        }
        return words;
    }

    const QTextDocument& document_;
    QString codePage_;
    int defaultHalfPoints_;
    QList<QColor> colors_;
};

} // namespace

// codePage has to be the one the surrounding RTF declares, or the \'hh bytes would be decoded as
// other characters.
QString TRtfConverter::EscapeText(const QString& text, const QString& codePage) {
    return RtfEscaped(text, codePage);
}

// Tests only the start, after leading white space, and the case must match. Both conversions from
// RTF rely on it to tell RTF from plain text.
bool TRtfConverter::LooksLikeRtf(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return QStringView(text).mid(i).startsWith(QLatin1String("{\\rtf"));
}

void TRtfConverter::RtfToDocument(const QString& rtf, QTextDocument& document) {
    document.clear();
    if (!LooksLikeRtf(rtf)) {
        document.setPlainText(rtf);
        return;
    }
    const TParsedRtf parsed = TRtfReader(rtf).Read();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const TParagraph& paragraph : parsed.Paragraphs) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(paragraph.Align);
        // A cleared document already has one empty block, which the first paragraph takes over;
        // inserting a block for it would leave a blank line on top.
        if (first)
            cursor.setBlockFormat(blockFormat);
        else
            cursor.insertBlock(blockFormat, QTextCharFormat());
        first = false;
        for (const TRun& run : paragraph.Runs)
            cursor.insertText(run.Text, ToCharFormat(run.Char, parsed.Colors));
    }
    cursor.endEditBlock();
}

QString TRtfConverter::DocumentToRtf(const QTextDocument& document) {
    return TRtfWriter(document).Write();
}

QString TRtfConverter::RtfToPlainText(const QString& rtf) {
    if (!LooksLikeRtf(rtf))
        return rtf;
    const TParsedRtf parsed = TRtfReader(rtf).Read();
    QStringList paragraphs;
    paragraphs.reserve(parsed.Paragraphs.size());
    for (const TParagraph& paragraph : parsed.Paragraphs) {
        QString text;
        for (const TRun& run : paragraph.Runs)
            text += run.Text;
        // A \line becomes the same break as the one between paragraphs, so the two cannot be told
        // apart in the result.
        paragraphs.append(text.replace(QChar::LineSeparator, QLatin1Char('\n')));
    }
    // Joining puts breaks between paragraphs only, so a\par b\par gives a, a break and b, with
    // none at the end.
    return paragraphs.join(QLatin1Char('\n'));
}

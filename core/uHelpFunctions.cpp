/*
 * Gathers helpers for numbers, texts, dates, files and system calls that keep no results between
 * calls. Much of it rests on a few private functions: FixedHalfAway produces rounded decimal
 * digits for both display and calculation, ParseAnySep reads numbers with either separator, and
 * FormatWithPattern walks a stored date pattern token by token. The data and report folders are
 * built on two base folders and end in a separator, so a file name can be appended directly.
 * Failures are mostly told by false, empty text, a default or an optional ok flag.
 */
#include "uHelpFunctions.h"

#include "uCodePage.h"
#include "uInstallationSettings.h"
#include "uProcessTracker.h"
#include "uRtfConverter.h"
#include "uVersion.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSerialPortInfo>
#include <QSqlDatabase>
#include <QSysInfo>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// An empty path stays empty; adding the separator would turn it into the root folder.
QString WithTrailingSeparator(const QString& path) {
    if (path.isEmpty() || path.endsWith('/'))
        return path;
    return path + '/';
}

// A number as fixed text with `decimals` decimals, rounded the way stored
// weights have always been shown: first to 15 significant digits, then half
// away from zero on those decimal digits (2.675 shows as 2.68 although the
// double is slightly below it). Always with "." as separator.
QString FixedHalfAway(double value, int decimals) {
    // Infinity and NaN have no digits to round, so they bypass the digit handling below.
    if (!std::isfinite(value))
        return QString::number(value);
    // Qt's number text ignores the C library's locale, which the program
    // takes from the desktop (a decimal comma on Polish stations).
    const QByteArray text = QByteArray::number(value, 'e', 14);
    // For 2.675 with 2 decimals the text is "2.67500000000000e+00", so digits is "267500000000000"
    // and the exponent 0. The shift is 0 - 14 + 2 = -12, which cuts 12 digits and leaves "267";
    // the first cut digit is 5, so the result is "268" and then "2.68".
    const bool negative = text.startsWith('-');
    const qsizetype ePos = text.indexOf('e');
    QByteArray digits = text.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    digits.replace(".", "");
    const int exponent = text.mid(ePos + 1).toInt();
    // value = digits (15-digit integer) * 10^(exponent - 14)
    const int shift = exponent - 14 + decimals;
    QByteArray scaled; // round(|value| * 10^decimals) as decimal digits
    // The wanted decimals reach beyond the 15 digits, so only zeros are added: 1e13 with 2
    // decimals has shift 1.
    if (shift >= 0) {
        scaled = digits + QByteArray(shift, '0');
    } else {
        const int cut = -shift;
        // Even the first digit lies below the rounding position, so the value is 0: 0.0004 with 2
        // decimals has cut 16.
        if (cut > digits.size()) {
            scaled = "0";
        } else {
            scaled = digits.left(digits.size() - cut);
            // When the cut equals the digit count, scaled is empty and the first digit alone
            // decides: with 2 decimals 0.004 gives "0" and 0.005 gives "1", shown as "0.01".
            const bool roundUp = digits.at(digits.size() - cut) >= '5';
            if (scaled.isEmpty())
                scaled = "0";
            if (roundUp) {
                // Carries through trailing nines. When all digits are nines a new leading 1 is
                // needed: 9.995 turns "999" into "1000", shown as "10.00".
                qsizetype i = scaled.size() - 1;
                while (i >= 0 && scaled[i] == '9') {
                    scaled[i] = '0';
                    --i;
                }
                if (i < 0)
                    scaled.prepend('1');
                else
                    scaled[i] = char(scaled[i] + 1);
            }
        }
    }
    while (scaled.size() > 1 && scaled.startsWith('0'))
        scaled.remove(0, 1);
    if (decimals > 0) {
        // Fills up with zeros so that a digit stands before the point: "5" with 2 decimals becomes
        // "005" and then "0.05".
        if (scaled.size() <= decimals)
            scaled.prepend(QByteArray(decimals + 1 - scaled.size(), '0'));
        scaled.insert(scaled.size() - decimals, '.');
    }
    // A value that rounds to zero loses its sign, so -0.004 with 2 decimals shows as "0.00".
    const bool isZero = scaled.count('0') + scaled.count('.') == scaled.size();
    if (negative && !isZero)
        scaled.prepend('-');
    return QString::fromLatin1(scaled);
}

// "." or "," as decimal separator whatever the locale. When both occur the
// later one is the decimal separator and the other one groups thousands
// (then in groups of three). nullopt when the text is no number.
std::optional<double> ParseAnySep(const QString& input) {
    QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype lastComma = text.lastIndexOf(',');
    const qsizetype lastDot = text.lastIndexOf('.');
    if (lastComma >= 0 && lastDot >= 0) {
        const QChar decimal = lastComma > lastDot ? ',' : '.';
        const QChar group = lastComma > lastDot ? '.' : ',';
        if (text.count(decimal) > 1)
            return std::nullopt;
        const qsizetype decimalPos = text.lastIndexOf(decimal);
        // For "1.234,5" the comma is the later separator, so the groups are "1" and "234" and the
        // text becomes "1234.5".
        const QStringList groups = text.left(decimalPos).split(group);
        for (qsizetype i = 1; i < groups.size(); ++i) {
            static const QRegularExpression threeDigits(QStringLiteral("^[0-9]{3}$"));
            if (!threeDigits.match(groups[i]).hasMatch())
                return std::nullopt;
        }
        text = groups.join(QString()) + '.' + text.mid(decimalPos + 1);
    } else if (text.count(',') > 1 || text.count('.') > 1) {
        return std::nullopt; // "1.234.567" could be either: refuse to guess
    } else {
        // A single separator is read as the decimal one, so "1,234" is 1.234 and not 1234.
        text.replace(',', '.');
    }
    bool ok = false;
    const double value = text.toDouble(&ok); // C locale, independent of the user's
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Bool is not in the list, so ConvertWeightUnitVar sees it as the text "true" or "false" and
// rejects it as no number.
bool IsNumericVariant(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool IsNullVariant(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

QString LongTimeFormat(const QLocale& locale) {
    // The locale's long form minus the time zone, which stored times do not carry.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // The word boundaries limit the match to a t standing on its own as a zone token, with the
    // spaces around it; a t within a longer word stays.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    format.replace(zone, QString());
    return format.trimmed();
}

// Letters are format tokens and quoted parts are literal text, so the first other character is the
// separator: "dd.MM.yyyy" gives ".".
QString FirstSeparator(const QString& format, const QString& fallback) {
    bool inQuote = false;
    for (const QChar c : format) {
        if (c == '\'') {
            inQuote = !inQuote;
            continue;
        }
        if (!inQuote && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return fallback;
}

// The date patterns stored in the settings use the older notation (n for
// minutes, ddddd for the short date, t for the short time, am/pm); they are
// formatted token by token here.
QString FormatWithPattern(const QString& pattern, const QDateTime& value) {
    const QLocale locale;
    const QDate date = value.date();
    const QTime time = value.time();
    const QString lower = pattern.toLower();
    // Looked up in the whole pattern beforehand, because the marker normally follows the hour
    // token whose value depends on it.
    const bool twelveHour = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p")) ||
                            lower.contains(QLatin1String("ampm"));
    const QString dateSeparator =
        FirstSeparator(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    const QString timeSeparator =
        FirstSeparator(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    int hour = time.hour();
    if (twelveHour) {
        // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    QString out;
    // Tells whether the last letter token was an hour, which decides if a following "m" means
    // minutes or the month.
    bool lastWasHour = false;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    // Length of the run of one letter from the current position, ignoring case, so "Dd" counts as
    // two.
    auto runLength = [&](QChar c) {
        qsizetype j = i;
        while (j < n && pattern[j].toLower() == c)
            ++j;
        return int(j - i);
    };
    while (i < n) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == '"' || c == '\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            // Without a closing quote the rest of the pattern is literal. Quoted text leaves
            // lastWasHour alone, so an "m" after a quoted unit still means minutes.
            const qsizetype stop = end < 0 ? n : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // The three markers are matched before the single letters, so the "m" in them is not read
        // as a month. This one uses fixed English text and takes its case from the pattern's first
        // two letters, while "ampm" uses the locale's own words.
        if (lower.mid(i, 5) == QLatin1String("am/pm")) {
            const QString text = time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            out += pattern.mid(i, 2) == QLatin1String("AM") ? text.toUpper() : text;
            i += 5;
            lastWasHour = false;
            continue;
        }
        if (lower.mid(i, 4) == QLatin1String("ampm")) {
            out += time.hour() < 12 ? locale.amText() : locale.pmText();
            i += 4;
            lastWasHour = false;
            continue;
        }
        if (lower.mid(i, 3) == QLatin1String("a/p")) {
            const QString text = time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            out += c == 'A' ? text.toUpper() : text;
            i += 3;
            lastWasHour = false;
            continue;
        }
        bool isHour = false;
        switch (lc.unicode()) {
        case 'c': {
            out += locale.toString(date, QLocale::ShortFormat);
            // Midnight is taken as a date without a time, so only the date is shown.
            if (time != QTime(0, 0))
                out += ' ' + locale.toString(time, LongTimeFormat(locale));
            i += 1;
            break;
        }
        case 'd': {
            const int len = runLength('d');
            if (len == 1)
                out += QString::number(date.day());
            else if (len == 2)
                out += two(date.day());
            else if (len == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (len == 4)
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (len == 5)
                out += locale.toString(date, QLocale::ShortFormat);
            else
                out += locale.toString(date, QLocale::LongFormat);
            // At most six letters make one token. A seventh "d" starts a new one and adds the day
            // number after the long date.
            i += qMin(len, 6);
            break;
        }
        case 'm': {
            const int len = runLength('m');
            // In "hh:mm" the "mm" follows an hour and gives minutes, while in "mm:ss" it gives the
            // month. Three or more letters are a month name even after an hour.
            if (lastWasHour && len <= 2) {
                out += len == 1 ? QString::number(time.minute()) : two(time.minute());
            } else if (len == 1) {
                out += QString::number(date.month());
            } else if (len == 2) {
                out += two(date.month());
            } else if (len == 3) {
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            } else {
                out += locale.monthName(date.month(), QLocale::LongFormat);
            }
            i += qMin(len, 4);
            break;
        }
        case 'y': {
            const int len = runLength('y');
            // One or two letters give the last two digits, such as 24 for 2024; a longer run gives
            // the whole year.
            out += len <= 2 ? two(date.year() % 100) : QString::number(date.year());
            i += len;
            break;
        }
        case 'h': {
            const int len = runLength('h');
            out += len == 1 ? QString::number(hour) : two(hour);
            i += qMin(len, 2);
            isHour = true;
            break;
        }
        case 'n': {
            const int len = runLength('n');
            out += len == 1 ? QString::number(time.minute()) : two(time.minute());
            i += qMin(len, 2);
            break;
        }
        case 's': {
            const int len = runLength('s');
            out += len == 1 ? QString::number(time.second()) : two(time.second());
            i += qMin(len, 2);
            break;
        }
        case 'z': {
            const int len = runLength('z');
            // Fewer than three letters show the number unpadded: 7 ms is "7" with "z" and "007"
            // with "zzz".
            out += len < 3 ? QString::number(time.msec())
                           : QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
            i += qMin(len, 3);
            break;
        }
        case 't': {
            const int len = runLength('t');
            out += len == 1 ? locale.toString(time, QLocale::ShortFormat)
                            : locale.toString(time, LongTimeFormat(locale));
            i += qMin(len, 2);
            break;
        }
        case '/':
            out += dateSeparator;
            i += 1;
            break;
        case ':':
            out += timeSeparator;
            i += 1;
            break;
        // Letters without a meaning here are copied as they stand, but like other letters they end
        // the effect of an hour token.
        default:
            out += c;
            i += 1;
            break;
        }
        // Only letters count: separators between "h" and "m" keep "m" meaning minutes.
        if (c.isLetter())
            lastWasHour = isHour;
    }
    return out;
}

// The letter at one index folds to the letter at the same index of the next string, so both
// strings must keep equal length and order.
const QString kPolishLetters = QStringLiteral(u"ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
const QString kPolishFolded = QStringLiteral("ACELNOSZZacelnoszz");

// Within braces a ";" does not end the value. A closing brace in the value is doubled, so "a}b"
// becomes "{a}}b}".
QString QuoteOdbcValue(const QString& value) {
    QString quoted = value;
    quoted.replace(QLatin1Char('}'), QLatin1String("}}"));
    return '{' + quoted + '}';
}

} // namespace

// ---------------------------------------------------------------- records

void THelpFunctions::InitResultRec(TResultRec& rec) {
    rec = TResultRec{};
}

void THelpFunctions::SetInputSearchRec(qint32 kind, qint32 elementTypeId, qint32 flag, const QString& text,
                                       qint32 extra, TInputSearchRec& rec) {
    rec.Kind = kind;
    rec.ElementTypeId = elementTypeId;
    rec.Flag = flag;
    rec.Text = text;
    rec.Extra = extra;
}

// Only format 0 has a prefix, such as "2024/03/05/"; the empty text of other formats makes
// ParseFormattedNumber give up at once.
QString THelpFunctions::GetNumberPrefix(qint32 formatId, const QDate& today) {
    if (formatId != 0)
        return {};
    return today.toString(QStringLiteral("yyyy/MM/dd/"));
}

void THelpFunctions::ParseFormattedNumber(const QString& text, qint32 formatId, TFormatNumRec& rec,
                                          const QDate& today) {
    rec = TFormatNumRec{};
    const QString prefix = GetNumberPrefix(formatId, today).trimmed();
    if (prefix.isEmpty())
        return;
    QString rest = text;
    // The prefix holds today's date, so a number from another day is not recognised. On 5 March
    // 2024 "2024/03/05/17" leaves "17" and gives Number 17.
    const qsizetype at = rest.indexOf(prefix, 0, Qt::CaseInsensitive);
    if (at >= 0)
        rest.remove(at, prefix.size());
    rest = rest.trimmed();
    bool ok = false;
    const qint32 number = rest.toInt(&ok);
    // The record keeps its defaults unless the prefix was found and the whole remainder is an
    // integer.
    if (!ok || at < 0)
        return;
    rec.Number = number;
    rec.Prefix = prefix;
    rec.IsValid = true;
}

// ---------------------------------------------------------------- numbers

int THelpFunctions::CompareFloat(double a, double b) {
    // Values up to one millionth apart count as equal. Equality is therefore not transitive, and a
    // sort by this order can depend on the sequence of its input.
    if (std::fabs(a - b) <= 1e-6)
        return 0;
    return a < b ? -1 : 1;
}

// With a negative count the shortest text that reads back as the same double is used. Neither
// branch puts in group separators.
QString THelpFunctions::FloatToStrDec(int decimals, double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (decimals < 0)
        return locale.toString(value, 'g', QLocale::FloatingPointShortest);
    QString text = FixedHalfAway(value, decimals);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

QString THelpFunctions::FloatToStr2(double value) {
    return FloatToStrDec(2, value);
}

double THelpFunctions::RoundToDecimals(int decimals, double value) {
    if (decimals < 0)
        return value;
    // Rounds by way of the text, so the calculated value matches what FloatToStrDec shows: 2.675
    // becomes 2.68.
    return FixedHalfAway(value, decimals).toDouble();
}

double THelpFunctions::RoundTo2Decimals(double value) {
    return RoundToDecimals(2, value);
}

QString THelpFunctions::BuildDecimalMask(int count, bool fixed) {
    // 2 with fixed gives "0.00" and 3 without gives "0.###". A count of zero or less leaves "0."
    // with its point.
    return QStringLiteral("0.") + QString(qMax(0, count), fixed ? QLatin1Char('0') : QLatin1Char('#'));
}

// The unit ids are 23 for kilograms, 25 for grams and 26 for tonnes. An id outside these on either
// side leaves the value unchanged, so 2.5 from 26 to 23 gives 2500 and to an unknown unit stays
// 2.5.
double THelpFunctions::ConvertWeightUnit(qint32 fromUnit, qint32 toUnit, double value) {
    constexpr qint32 kg = 23, g = 25, t = 26;
    if (value == 0 || fromUnit == toUnit)
        return value;
    switch (fromUnit) {
    case kg:
        return toUnit == g ? value * 1000 : toUnit == t ? value * 0.001 : value;
    case g:
        return toUnit == kg ? value * 0.001 : toUnit == t ? value * 0.000001 : value;
    case t:
        return toUnit == kg ? value * 1000 : toUnit == g ? value * 1000000 : value;
    default:
        return value;
    }
}

double THelpFunctions::ConvertWeightUnitVar(const QVariant& value, const QVariant& fromUnit,
                                            const QVariant& toUnit, bool* ok) {
    if (ok)
        *ok = true;
    double number = 0;
    // A null value counts as 0 and is no error, whereas text that is no number gives 0 with ok
    // cleared.
    if (!IsNullVariant(value)) {
        const std::optional<double> parsed =
            IsNumericVariant(value) ? std::optional<double>(value.toDouble()) : ParseAnySep(value.toString());
        if (!parsed) {
            if (ok)
                *ok = false;
            return 0;
        }
        number = *parsed;
    }
    // A missing unit means there is nothing to convert, so the number is returned with ok still
    // set.
    if (number == 0 || IsNullVariant(fromUnit) || IsNullVariant(toUnit) || fromUnit == toUnit)
        return number;
    bool fromOk = false, toOk = false;
    const qint32 from = fromUnit.toInt(&fromOk);
    const qint32 to = toUnit.toInt(&toOk);
    // A unit that is present but is no integer clears ok, yet the unconverted number is still
    // returned.
    if (!fromOk || !toOk) {
        if (ok)
            *ok = false;
        return number;
    }
    return ConvertWeightUnit(from, to, number);
}

double THelpFunctions::StrToFloatAnySep(const QString& text, double def, bool* ok) {
    const std::optional<double> parsed = ParseAnySep(text);
    if (ok)
        *ok = parsed.has_value();
    return parsed.value_or(def);
}

double THelpFunctions::VarToFloatAny(const QVariant& value, double def, bool* ok) {
    if (ok)
        *ok = true;
    // Null gives 0 and not def, with ok set; def stands in only for a value that cannot be
    // converted.
    if (IsNullVariant(value))
        return 0;
    if (value.metaType().id() == QMetaType::QString)
        return StrToFloatAnySep(value.toString(), def, ok);
    if (IsNumericVariant(value))
        return value.toDouble();
    bool converted = false;
    const double number = value.toDouble(&converted);
    if (ok)
        *ok = converted;
    return converted ? number : def;
}

bool THelpFunctions::VarToBoolDef(const QVariant& value) {
    return IsNullVariant(value) ? false : value.toBool();
}

qint32 THelpFunctions::VarToIntDef(const QVariant& value) {
    return IsNullVariant(value) ? 0 : value.toInt();
}

// Ids 1 to 300 are protected from deletion. A null id counts as deletable, an id that is no number
// does not.
bool THelpFunctions::IsDeletableId(const QVariant& id) {
    if (IsNullVariant(id))
        return true;
    bool ok = false;
    const qlonglong value = id.toLongLong(&ok);
    if (!ok)
        return false;
    return value < 1 || value > 300;
}

qint32 THelpFunctions::BoolToInt(bool value, bool negativeFalse) {
    if (value)
        return 1;
    return negativeFalse ? -1 : 0;
}

QString THelpFunctions::BoolToStr01(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The index counts from 1, so 1 gives 1 and 8 gives 128. Any other index gives 0, a mask that
// selects no bit.
quint8 THelpFunctions::BitForIndex(int index) {
    if (index < 1 || index > 8)
        return 0;
    return quint8(1u << (index - 1));
}

// Finds the first point in the index range whose x is greater and draws the line from the point
// before it. For (0,0) and (10,20) with x = 4 that is 0 + 4 * 20 / 10 = 8.
double THelpFunctions::InterpolateSeriesY(const QList<QPointF>& series, int fromIndex, double x,
                                          int toIndex) {
    const int count = int(series.size());
    if (count == 0)
        return 0;
    int i = -1;
    if (toIndex >= fromIndex) {
        for (int idx = fromIndex; idx <= toIndex && idx < count; ++idx) {
            if (idx < 0)
                continue;
            if (series[idx].x() > x) {
                i = idx;
                break;
            }
        }
    }
    // A segment needs a point before it. An x left of the first point, or one with no greater
    // point in the range, therefore uses the line through the first two points.
    if (i < 1)
        i = 1;
    if (i >= count)
        i = count - 1;
    if (i < 1)
        return 0; // a single point has no slope
    const double x0 = series[i - 1].x();
    const double dx = series[i].x() - x0;
    // Two points with the same x have no slope, so 0 is returned and the division is avoided.
    if (dx == 0)
        return 0;
    return series[i - 1].y() + (x - x0) * (series[i].y() - series[i - 1].y()) / dx;
}

// ---------------------------------------------------------------- texts

void THelpFunctions::SplitDelimited(QChar delimiter, const QString& text, QStringList& list) {
    list.clear();
    // Splitting empty text would give one empty entry; here it gives an empty list. Empty parts
    // within a text are kept, so "a;;b" has three entries.
    if (text.isEmpty())
        return;
    list = text.split(delimiter, Qt::KeepEmptyParts);
}

QString THelpFunctions::PadLeft(const QString& text, QChar fillChar, int length) {
    // Text that is already long enough is returned whole and is not cut; "7" filled with '0' to 3
    // becomes "007".
    if (text.size() >= length)
        return text;
    return QString(length - text.size(), fillChar) + text;
}

QString THelpFunctions::CapitalizeFirst(const QString& text) {
    if (text.isEmpty())
        return text;
    return QLocale().toUpper(text.left(1)) + text.mid(1);
}

QString THelpFunctions::RemoveTrailingChar(const QString& text, QChar ch) {
    // Only one character is removed, so "a//" becomes "a/".
    if (text.endsWith(ch))
        return text.left(text.size() - 1);
    return text;
}

QString THelpFunctions::RemoveLeadingChars(const QString& text, QChar ch) {
    // A text of one character is kept even when it is ch, while a longer text made up only of ch
    // comes back empty.
    if (text.size() < 2)
        return text;
    qsizetype i = 0;
    while (i < text.size() && text[i] == ch)
        ++i;
    return text.mid(i);
}

QString THelpFunctions::RemoveNullChars(const QString& text) {
    QString result = text;
    result.remove(QChar(0));
    return result;
}

QString THelpFunctions::FoldPolishLetters(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        const qsizetype at = kPolishLetters.indexOf(c);
        if (at >= 0)
            c = kPolishFolded[at];
    }
    return result;
}

bool THelpFunctions::IsPlainHostName(const QString& host) {
    if (host.isEmpty())
        return false;
    for (QChar c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_')
            return false;
    return true;
}

// Each forbidden character is replaced by "_", so the length stays the same: "a/b:c" becomes
// "a_b_c" and ".." becomes "__". Empty text stays empty.
QString THelpFunctions::SanitizeFileName(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c == '/' || c == '\\' || c == ':' || c == QChar(0))
            c = '_';
    // "." and ".." would name a folder instead of a file.
    if (result == QLatin1String(".") || result == QLatin1String(".."))
        result.fill('_');
    return result;
}

QString THelpFunctions::BytesToHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QByteArray THelpFunctions::StringToAnsiBytes(const QString& text) {
    return TCodePage::FromUnicode(text);
}

QStringList THelpFunctions::RtfToLines(const QString& rtf) {
    if (!TRtfConverter::LooksLikeRtf(rtf)) {
        // Not RTF: a rich editor loads it as plain text.
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
        // The pattern names "\r\n" first, so the pair counts as one break and not as two.
        QStringList lines = rtf.split(lineBreak);
        // A final line break ends the last line and does not open another: "a\r\n" gives one line.
        // Empty text gives no line at all.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    return TRtfConverter::RtfToPlainText(rtf).split(QLatin1Char('\n'));
}

QString THelpFunctions::RtfToPlainText(const QString& rtf, bool joinWithSpace) {
    const QStringList lines = RtfToLines(rtf);
    const QChar join = joinWithSpace ? QLatin1Char(' ') : QLatin1Char('\r');
    // One empty line is written as a pair of quotes, which keeps it apart from no lines, where the
    // result is empty.
    if (lines.size() == 1 && lines.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList quoted;
    quoted.reserve(lines.size());
    for (const QString& line : lines) {
        // A line that holds the joining character or a quote is wrapped in quotes and its quotes
        // are doubled, so the joined text can be split again. When joining with spaces, each line
        // of several words is therefore quoted.
        if (line.contains(join) || line.contains('"'))
            quoted.append('"' + QString(line).replace(QLatin1String("\""), QLatin1String("\"\"")) + '"');
        else
            quoted.append(line);
    }
    return quoted.join(join);
}

// ---------------------------------------------------------------- dates

QString THelpFunctions::FormatDateTimeDef(const QString& pattern, bool usePattern, bool withTime,
                                          const QDateTime& value) {
    if (!value.isValid())
        return {};
    const QLocale locale;
    // A blank pattern falls back to the locale's short date. With withTime the long time is
    // appended even if the pattern already shows a time.
    if (usePattern && !pattern.trimmed().isEmpty()) {
        QString text = FormatWithPattern(pattern, value);
        if (withTime)
            text += ' ' + locale.toString(value.time(), LongTimeFormat(locale));
        return text;
    }
    const QString shortDate = locale.toString(value.date(), QLocale::ShortFormat);
    if (!withTime)
        return shortDate;
    return shortDate + ' ' + locale.toString(value.time(), LongTimeFormat(locale));
}

QString THelpFunctions::DateTimeToShortStr(const QDateTime& value) {
    // In the pattern "ddddd" is the locale's short date and "t" its short time.
    return FormatDateTimeDef(QStringLiteral("ddddd t"), true, false, value);
}

// ---------------------------------------------------------------- folders and files

QString THelpFunctions::GetSpecialFolder(QStandardPaths::StandardLocation location) {
    return WithTrailingSeparator(QStandardPaths::writableLocation(location));
}

QString THelpFunctions::GetAppDataFolder() {
    // The environment variable replaces the whole base path and is read on each call. The logs,
    // database, logos and receipt folders follow it, since their getters build on this one.
    const QString overridden = qEnvironmentVariable("VAGOMIR_DATA_DIR");
    if (!overridden.isEmpty())
        return WithTrailingSeparator(QDir::cleanPath(overridden));
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return WithTrailingSeparator(base) + QStringLiteral("Brenvo/Brenvo ZQ software/");
}

QString THelpFunctions::GetLogsFolder() {
    return GetAppDataFolder() + QStringLiteral("logs/");
}

QString THelpFunctions::GetExceptionLogFile() {
    return GetLogsFolder() + ExceptionLogFileName();
}

QString THelpFunctions::ExceptionLogFileName() {
    return QStringLiteral("qlx_exceptions.slog");
}

QString THelpFunctions::GetDatabaseFolder() {
    return GetAppDataFolder() + QStringLiteral("database/");
}

QString THelpFunctions::GetDbLangFile() {
    return GetDatabaseFolder() + QStringLiteral("db_lang.tkv");
}

QString THelpFunctions::GetLogosFolder() {
    return GetAppDataFolder() + QStringLiteral("logos/");
}

QString THelpFunctions::GetWsLogsFolder() {
    return GetAppDataFolder() + QStringLiteral("ws_logs/");
}

QString THelpFunctions::GetCustomReceiptFolder() {
    return GetAppDataFolder() + QStringLiteral("custom_receipt/");
}

QString THelpFunctions::GetProgramFolder() {
    return WithTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString THelpFunctions::GetReportsFolder() {
    return GetProgramFolder() + QStringLiteral("reports/");
}

QString THelpFunctions::GetReportLocalizationFolder() {
    return GetProgramFolder() + QStringLiteral("fr_localization/");
}

QString THelpFunctions::GetCameraHelpToolPath() {
    return GetProgramFolder() + QStringLiteral("cameraHelp/Camhint.exe");
}

QString THelpFunctions::GetTempBaseFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The cache location can be empty, and the system's temporary folder is used then.
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return WithTrailingSeparator(folder);
}

// Tries "name 1.ext" to "name 100.ext" and deletes an unlocked leftover to free its name. The file
// is not created here. The result is empty when the folder cannot be made or no number is usable,
// so callers must check it.
QString THelpFunctions::GetFreeTempFileName(const QString& prefix, const QString& extension) {
    const QString name = prefix.isEmpty() ? QStringLiteral("temp") : SanitizeFileName(prefix);
    const QString folder = GetTempBaseFolder() + QStringLiteral("ZBRN_TEMP/");
    if (!ForceFolder(folder))
        return {};
    // Cleaned like the name, so a slash in the extension cannot lead out of the folder.
    const QString suffix = SanitizeFileName(extension);
    for (int n = 1; n <= 100; ++n) {
        const QString candidate = folder + QStringLiteral("%1 %2.%3").arg(name).arg(n).arg(suffix);
        if (IsFileLocked(candidate))
            continue;
        // A leftover that cannot be removed is as unusable as a locked one.
        if (QFileInfo::exists(candidate) && !QFile::remove(candidate))
            continue;
        return candidate;
    }
    return {};
}

bool THelpFunctions::ForceFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
    // One trailing separator is cut before the test, so a bare name such as "abc/" is refused
    // unless that folder already exists.
    const QString trimmed = RemoveTrailingChar(path, '/');
    if (!trimmed.contains('/'))
        return false;
    return QDir().mkpath(trimmed) && QFileInfo(trimmed).isDir();
}

bool THelpFunctions::CopyFileReplace(const QString& source, const QString& target) {
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Asked before the commit, after which the target exists in either case.
    const bool targetExisted = QFileInfo::exists(target);
    // Unbuffered, so a short write (disk full, size limit) shows at once:
    // a buffered flush reports a partial write as success and commit would
    // then replace the target with a truncated copy.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    while (!in.atEnd()) {
        // Copies in blocks of 65536 bytes. An empty block before the end means a failed read, and
        // cancelling then leaves the target as it was.
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // A read error can also look like the end of the file, so the loop ending is not enough to go
    // on to the commit.
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    // Only a new target takes over the source's permissions; one that was replaced is not given
    // them.
    if (!targetExisted)
        QFile::setPermissions(target, sourceInfo.permissions());
    return true;
}

void THelpFunctions::DeleteFilesInFolder(const QString& folder, const QString& extension) {
    QString wanted = extension;
    // The extension may be given with or without its dot.
    if (!wanted.isEmpty() && !wanted.startsWith('.'))
        wanted.prepend('.');
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        if (!wanted.isEmpty()) {
            const QString name = file.fileName();
            // Only the part from the last dot is compared, so "a.tar.gz" matches "gz" but not
            // "tar.gz". With an empty extension the folder's files go whatever their names, hidden
            // ones included, while subfolders stay.
            const qsizetype dot = name.lastIndexOf('.');
            const QString ext = dot < 0 ? QString() : name.mid(dot);
            if (ext.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
        }
        QFile::remove(file.filePath());
    }
}

// A missing file is not locked, but one that exists and cannot be opened for reading and writing
// counts as locked, since the caller could not use it either.
bool THelpFunctions::IsFileLocked(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from hanging on a pipe or device, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return true;
    bool locked = false;
    // Tries for the exclusive lock without waiting and gives it back at once; failing to get it
    // means that another open holds one.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        locked = true;
    } else {
        ::flock(fd, LOCK_UN);
        struct flock query {};
        // Linux keeps flock and fcntl record locks apart, so the second kind is asked for
        // separately. Start and length 0 cover the whole file, and the process id must stay 0 for
        // the F_OFD commands, which the empty initialiser ensures.
        query.l_type = F_WRLCK;
        query.l_whence = SEEK_SET;
        query.l_start = 0;
        query.l_len = 0;
        // The kernel writes F_UNLCK into the query when nothing conflicts; any other type
        // describes a lock in the way.
        if (::fcntl(fd, F_OFD_GETLK, &query) == 0 && query.l_type != F_UNLCK)
            locked = true;
    }
    ::close(fd);
    return locked;
}

qint64 THelpFunctions::GetFileSizeKB(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    // Halves go to the even number in the default rounding mode: 1536 bytes give 2 and 2560 bytes
    // also give 2. A missing file gives 0 here but -1 in GetFileSize64.
    return qint64(std::nearbyint(double(info.size()) / 1024.0));
}

qint64 THelpFunctions::GetFileSize64(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return -1;
    return info.size();
}

// ---------------------------------------------------------------- images

namespace {
bool LoadImageFromStream(QImage& target, QIODevice& stream, const char* format) {
    // Reads from the start whatever the current position, so the stream must be open and able to
    // seek.
    if (!stream.isOpen() || !stream.seek(0))
        return false;
    const QByteArray data = stream.readAll();
    if (data.isEmpty())
        return false;
    QImage image;
    if (!image.loadFromData(data, format))
        return false;
    // Assigned only after a successful load, so target keeps its old image on every failure.
    target = image;
    return true;
}
} // namespace

bool THelpFunctions::LoadJpegFromStream(QImage& target, QIODevice& stream) {
    return LoadImageFromStream(target, stream, "JPEG");
}

bool THelpFunctions::LoadPngFromStream(QImage& target, QIODevice& stream) {
    return LoadImageFromStream(target, stream, "PNG");
}

// ---------------------------------------------------------------- system

QString THelpFunctions::GetExeVersion() {
    return QString::fromLatin1(vagomir::kProgramVersion);
}

QString THelpFunctions::GetAppTitleWithVersion() {
    return QCoreApplication::applicationName() + QStringLiteral(" - ") + GetExeVersion();
}

QString THelpFunctions::GetComputerNameStr() {
    return QSysInfo::machineHostName();
}

int THelpFunctions::GetSerialPortNames(QStringList* list) {
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports)
        names.append(port.systemLocation());
    // Without ports the caller's list is left as it was, so the returned count must be checked
    // first. The list may be null when only the count is wanted.
    if (names.isEmpty())
        return 0;
    // The order is plain text order, which puts a port ending in 10 before one ending in 2.
    names.sort();
    if (list)
        *list = names;
    return int(names.size());
}

bool THelpFunctions::IsOleServerRunning(const QString&) {
    return false;
}

bool THelpFunctions::KillProcessByName(const QString& exeName) {
    TProcessTracker::TerminateByName(RemoveNullChars(exeName));
    return true;
}

bool THelpFunctions::SetProcessPrivilege(const QString&, bool) {
    return true;
}

bool THelpFunctions::ShellOpenFile(const QString& path, const QString& parameters) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    // Folders usually carry the execute permission too, so isFile is needed to send them to the
    // desktop's opener instead of starting them.
    if (info.isFile() && info.isExecutable()) {
        // Quotes group words, so -a "b c" gives two arguments. The parameters are used only for
        // programs, which run in their own folder.
        const QStringList arguments = QProcess::splitCommand(parameters);
        return TProcessTracker::StartDetached(info.absoluteFilePath(), arguments, info.absolutePath()) != 0;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

QString THelpFunctions::BuildMsSqlConnectionString(const QString& server, qint32 loginType,
                                                   const QString& password, const QString& user,
                                                   const QString& database, const QString& odbcDriver) {
    QStringList parts{
        QStringLiteral("DRIVER=") + QuoteOdbcValue(odbcDriver),
        QStringLiteral("SERVER=") + QuoteOdbcValue(server),
        QStringLiteral("DATABASE=") + QuoteOdbcValue(database),
    };
    // Type 0 signs in with the system account and type 1 with the given user and password. Any
    // other type adds no login part at all.
    if (loginType == 0) {
        parts.append(QStringLiteral("Trusted_Connection=Yes"));
    } else if (loginType == 1) {
        parts.append(QStringLiteral("UID=") + QuoteOdbcValue(user));
        parts.append(QStringLiteral("PWD=") + QuoteOdbcValue(password));
    }
    return parts.join(QLatin1Char(';'));
}

void THelpFunctions::SetupMsSqlConnection(QSqlDatabase& connection, const QString& server, bool useOdbc,
                                          qint32 loginType, const QString& password, const QString& user,
                                          const QString& database) {
    Q_UNUSED(useOdbc)
    connection.setUserName(QString());
    // The separate name and password are emptied because the login is already part of the
    // connection string.
    connection.setPassword(QString());
    connection.setDatabaseName(BuildMsSqlConnectionString(server, loginType, password, user, database));
    // Limits the login to 5 seconds. This function only sets the connection up; the caller has to
    // open it afterwards for the settings to apply.
    connection.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5"));
}

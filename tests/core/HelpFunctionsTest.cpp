/*
 * Checks the number, text and date helpers of THelpFunctions against tables of inputs and expected
 * results. Many tests loop over a local list of cases and put the current row into a SCOPED_TRACE,
 * so that a failure points at its data. Where the result could depend on the decimal separator,
 * the list is run under a "." and a "," default locale, set by a guard that restores the earlier
 * one when its block ends. Output flags and records are often preset to a wrong value, which
 * proves that the call really writes them.
 */
#include "support/DecimalCommaLocale.h"
#include "uHelpFunctions.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
// Switches the default locale for one block and puts the previous one back.
class ScopedDefaultLocale {
public:
    // The initializer list runs before the body, so previous_ copies the default in force on
    // entry. Read after setDefault, QLocale() would give the new locale and the destructor would
    // restore nothing.
    explicit ScopedDefaultLocale(const QLocale& locale) : previous_(QLocale()) {
        QLocale::setDefault(locale);
    }
    ~ScopedDefaultLocale() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

// Conversions must not depend on the workstation's decimal separator: each
// case runs under a "." and a "," locale.
const std::vector<QLocale> kLocales = {QLocale::c(), QLocale(QLocale::Polish, QLocale::Poland)};

// QLocale() is built at the moment of the call, so the name in a trace is that of the guard then
// in force.
std::string LocaleName() {
    return QLocale().name().toStdString();
}
} // namespace

TEST(HelpFunctionsNumbers, CompareFloatToleratesOneMillionth) {
    // The rows bracket the tolerance: a gap of 0.0000005 counts as equal, one of 0.000002 gives -1
    // or 1 depending on which argument is larger.
    EXPECT_EQ(THelpFunctions::CompareFloat(1.0, 1.0000005), 0);
    EXPECT_EQ(THelpFunctions::CompareFloat(1.0, 1.000002), -1);
    EXPECT_EQ(THelpFunctions::CompareFloat(1.000002, 1.0), 1);
    EXPECT_EQ(THelpFunctions::CompareFloat(-3.0, -3.0), 0);
}

TEST(HelpFunctionsNumbers, ConvertWeightUnitBetweenKgGramsAndTonnes) {
    struct Case {
        qint32 from, to;
        double value, expected;
    };
    // The factors follow from the rows: one of unit 23 is 1000 of unit 25, and one of unit 26 is
    // 1000 of unit 23, so 2 of unit 26 become 2000000 of unit 25. Going from 24 to 25 leaves 7 as
    // it is, and target 99 hands the value back unchanged.
    const std::vector<Case> cases = {
        {23, 25, 1.5, 1500}, {26, 25, 2, 2000000}, {24, 25, 7, 7},     {23, 26, 1500, 1.5},
        {25, 23, 250, 0.25}, {25, 26, 3000000, 3}, {26, 23, 0.5, 500}, {23, 23, 4, 4},
        {23, 99, 4, 4},      {25, 99, 4, 4},       {26, 99, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        EXPECT_DOUBLE_EQ(THelpFunctions::ConvertWeightUnit(c.from, c.to, c.value), c.expected);
    }
    // Zero must stay exactly zero for all 16 pairs, hence the plain comparison instead of the
    // tolerant one.
    for (qint32 from : {23, 25, 26, 24})
        for (qint32 to : {23, 25, 26, 24})
            EXPECT_EQ(THelpFunctions::ConvertWeightUnit(from, to, 0), 0);
}

TEST(HelpFunctionsNumbers, TextNumbersParseUnderAnyLocaleAndReportFailure) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A lone separator is the decimal one, whichever character it is. With both kinds present the
    // last one is decimal and the others must mark groups of three digits: "12.345.678,9" gives
    // 12345678.9, while "1,23.4" fails on its two-digit group. Surrounding spaces are accepted,
    // but a unit suffix, a trailing separator or "inf" fails.
    const std::vector<Case> cases = {
        {"1,5", true, 1.5},
        {"1.5", true, 1.5},
        {" 2 ", true, 2},
        {"-0,25", true, -0.25},
        {"1.234,5", true, 1234.5},
        {"1,234.5", true, 1234.5},
        {"12.345.678,9", true, 12345678.9},
        {"abc", false, 0},
        {"", false, 0},
        {"1.2.3", false, 0},
        {"1,23.4", false, 0},
        {"1,5,", false, 0},
        {"inf", false, 0},
        {"12kg", false, 0},
    };
    for (const QLocale& locale : kLocales) {
        ScopedDefaultLocale guard(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << LocaleName() << " '" << c.text << "'");
            // Starts as the opposite of the expected flag, so a call that leaves it untouched
            // fails the row.
            bool ok = !c.ok;
            const double value = THelpFunctions::StrToFloatAnySep(c.text, -7, &ok);
            EXPECT_EQ(ok, c.ok);
            // The fallback is -7 and not 0, which separates a failed parse from a text that really
            // means zero.
            EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -7);
            EXPECT_DOUBLE_EQ(THelpFunctions::VarToFloatAny(QString(c.text), -7), c.ok ? c.value : -7);
        }
    }
}

TEST(HelpFunctionsNumbers, ConvertWeightUnitVarNeverTurnsAGroupedNumberIntoZero) {
    struct Case {
        QVariant value, from, to;
        bool ok;
        double expected;
    };
    // "1.234,5" from 23 to 25 is 1234.5 * 1000 = 1234500. A null value counts as 0 and a null
    // source unit as "no conversion", both with success. Text that is no number gives 0 with ok
    // false, whereas the unusable unit "kg" still returns the parsed 2.5, unconverted, with ok
    // false.
    const std::vector<Case> cases = {
        {"1.234,5", 23, 25, true, 1234500}, {"1,5", 26, 23, true, 1500},
        {2.5, 26, 23, true, 2500},          {"2,5", NullVariant(), 23, true, 2.5},
        {"2,5", 23, 23, true, 2.5},         {NullVariant(), 23, 25, true, 0},
        {"abc", 23, 25, false, 0},          {"1.234.567", 23, 25, false, 0},
        {"2,5", "kg", 25, false, 2.5},
    };
    for (const QLocale& locale : kLocales) {
        ScopedDefaultLocale guard(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << LocaleName() << " " << c.value.toString().toStdString());
            bool ok = !c.ok;
            EXPECT_DOUBLE_EQ(THelpFunctions::ConvertWeightUnitVar(c.value, c.from, c.to, &ok), c.expected);
            EXPECT_EQ(ok, c.ok);
        }
    }
}

// The program runs with the desktop's C library locale; a decimal comma
// there must not leak into fixed texts.
TEST(HelpFunctionsNumbers, FixedTextIgnoresTheCLibraryLocale) {
    DecimalCommaLocale comma;
    // Without such a locale the checks below would prove nothing, so the test is reported as
    // skipped instead of passed. GTEST_SKIP leaves the test body at once.
    if (!comma.IsActive())
        GTEST_SKIP() << "no locale with a decimal comma";
    // The expected separator comes from Qt's default locale, which is the one the texts must
    // follow, and not from the C library.
    const QString separator = QLocale().decimalPoint();
    EXPECT_EQ(THelpFunctions::FloatToStrDec(1, 12.5), QStringLiteral("12") + separator + QStringLiteral("5"));
    EXPECT_EQ(THelpFunctions::FloatToStrDec(2, -2.675),
              QStringLiteral("-2") + separator + QStringLiteral("68"));
    EXPECT_DOUBLE_EQ(THelpFunctions::RoundToDecimals(2, 1.005), 1.01);
}

TEST(HelpFunctionsNumbers, RoundingAndFixedTextRoundHalfAwayOnDecimalDigits) {
    struct Case {
        int decimals;
        double value;
        double rounded;
        const char* text; // with "." — the "," locale swaps the separator
    };
    // 2.675 and 1.005 are stored as doubles slightly below those values, so rounding the binary
    // value would give 2.67 and 1.00. The expected 2.68 and 1.01 need rounding on the decimal
    // digits. Halves go away from zero for negative values too, a result that rounds to zero loses
    // its minus sign ("0.0" for -0.04), and 99.995 carries over into "100.00".
    const std::vector<Case> cases = {
        {2, 2.675, 2.68, "2.68"}, {2, -2.675, -2.68, "-2.68"},
        {2, 1.005, 1.01, "1.01"}, {0, 2.5, 3, "3"},
        {0, 0.4, 0, "0"},         {3, 1234.5, 1234.5, "1234.500"},
        {1, -0.04, 0, "0.0"},     {2, 99.995, 100, "100.00"},
    };
    for (const QLocale& locale : kLocales) {
        ScopedDefaultLocale guard(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << LocaleName() << " " << c.value << " / " << c.decimals);
            EXPECT_DOUBLE_EQ(THelpFunctions::RoundToDecimals(c.decimals, c.value), c.rounded);
            QString expected = c.text;
            // The table texts hold no grouping marks, so the one "." that can be replaced is the
            // decimal separator.
            expected.replace('.', QLocale().decimalPoint());
            EXPECT_EQ(THelpFunctions::FloatToStrDec(c.decimals, c.value), expected);
        }
        // A negative count of decimals means no rounding: the value comes back as it is, and the
        // text shows the digits it has.
        EXPECT_DOUBLE_EQ(THelpFunctions::RoundToDecimals(-1, 2.675), 2.675);
        EXPECT_EQ(THelpFunctions::FloatToStrDec(-1, 2.5), QString("2") + QLocale().decimalPoint() + "5");
        // Two decimals and no thousands separators, even for a number in the millions.
        EXPECT_EQ(THelpFunctions::FloatToStr2(1234567.891),
                  QString("1234567") + QLocale().decimalPoint() + "89");
    }
}

TEST(HelpFunctionsNumbers, SmallConversions) {
    // The flag chooses the character repeated after the dot: "0" for true, "#" for false. A count
    // of zero or below still leaves the dot.
    EXPECT_EQ(THelpFunctions::BuildDecimalMask(3, true), "0.000");
    EXPECT_EQ(THelpFunctions::BuildDecimalMask(2, false), "0.##");
    EXPECT_EQ(THelpFunctions::BuildDecimalMask(0, true), "0.");
    EXPECT_EQ(THelpFunctions::BuildDecimalMask(-2, true), "0.");

    // The index counts from 1, so index n gives 2 to the power n - 1: 3 gives 4 and 8 gives 128.
    // Indexes 0, 9 and -1, outside 1 to 8, give 0.
    const std::vector<std::pair<int, int>> bits = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {8, 128}, {9, 0}, {-1, 0}};
    for (const auto& [index, bit] : bits)
        EXPECT_EQ(THelpFunctions::BitForIndex(index), bit) << index;

    EXPECT_EQ(THelpFunctions::BoolToInt(true, true), 1);
    // The second argument picks the number that stands for false: -1 when it is true, 0 otherwise.
    EXPECT_EQ(THelpFunctions::BoolToInt(false, true), -1);
    EXPECT_EQ(THelpFunctions::BoolToInt(false, false), 0);
    EXPECT_EQ(THelpFunctions::BoolToStr01(true), "1");

    EXPECT_EQ(THelpFunctions::VarToIntDef(NullVariant()), 0);
    EXPECT_EQ(THelpFunctions::VarToIntDef(QVariant(12)), 12);
    EXPECT_FALSE(THelpFunctions::VarToBoolDef(NullVariant()));
    EXPECT_TRUE(THelpFunctions::VarToBoolDef(QVariant(1)));
    // Null is read as 0 and not as the default 5. The default is meant for values that cannot be
    // converted, such as the date below.
    EXPECT_DOUBLE_EQ(THelpFunctions::VarToFloatAny(NullVariant(), 5), 0);
    EXPECT_DOUBLE_EQ(THelpFunctions::VarToFloatAny(QVariant(3), 5), 3);
    bool ok = true;
    EXPECT_DOUBLE_EQ(THelpFunctions::VarToFloatAny(QVariant(QDate(2024, 1, 1)), 5, &ok), 5);
    EXPECT_FALSE(ok);
}

TEST(HelpFunctionsNumbers, InterpolateSeriesYOnTheWeightCurve) {
    const QList<QPointF> curve = {{0, 0}, {10, 100}, {20, 300}};
    struct Case {
        int from;
        double x;
        int to;
        double y;
    };
    // The slopes are 10 and then 20, so x = 15 gives 100 + 5 * 20 = 200. When the search finds no
    // segment, the first one is extended: x = 25 gives 25 * 10 = 250, not the 400 the last segment
    // would give. In the last row the search ends at index 1, so x = 15 also falls back to the
    // first segment and gives 150.
    const std::vector<Case> cases = {
        {0, 5, 2, 50},   {0, 15, 2, 200}, {0, 10, 2, 100}, // on a point: that point's value
        {0, 25, 2, 250},                                   // right of the curve: the first segment goes on
        {2, 5, 0, 50},                                     // empty search range
        {1, 15, 1, 150},                                   // search stops at toIndex
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.x << " " << c.to);
        EXPECT_DOUBLE_EQ(THelpFunctions::InterpolateSeriesY(curve, c.from, c.x, c.to), c.y);
    }
    // No line can be drawn through no points, through one point, or through two points with the
    // same x, where the slope would divide by zero. All three give 0.
    EXPECT_EQ(THelpFunctions::InterpolateSeriesY({}, 0, 1, 0), 0);
    EXPECT_EQ(THelpFunctions::InterpolateSeriesY({{1, 5}}, 0, 1, 0), 0);
    EXPECT_EQ(THelpFunctions::InterpolateSeriesY({{1, 5}, {1, 7}}, 0, 0.5, 1), 0);
}

TEST(HelpFunctionsNumbers, FormattedNumberNeedsTodaysPrefix) {
    // A fixed date keeps the table valid on whatever day the test runs.
    const QDate today(2024, 3, 7);
    EXPECT_EQ(THelpFunctions::GetNumberPrefix(0, today), "2024/03/07/");
    EXPECT_EQ(THelpFunctions::GetNumberPrefix(1, today), "");
    struct Case {
        const char* text;
        qint32 format;
        bool valid;
        qint32 number;
    };
    // Spaces around the text and before the number are ignored. A prefix of another day, a missing
    // prefix or a tail that is no number makes the text invalid, and so does format 1, whose
    // prefix is empty.
    const std::vector<Case> cases = {
        {"2024/03/07/15", 0, true, 15}, {" 2024/03/07/ 15 ", 0, true, 15}, {"2024/03/06/15", 0, false, 0},
        {"2024/03/07/15", 1, false, 0}, {"2024/03/07/abc", 0, false, 0},   {"15", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TFormatNumRec rec;
        // Preset to 99 so that the invalid rows, which expect 0, prove that the parser clears the
        // number.
        rec.Number = 99;
        THelpFunctions::ParseFormattedNumber(c.text, c.format, rec, today);
        EXPECT_EQ(rec.IsValid, c.valid);
        EXPECT_EQ(rec.Number, c.number);
        EXPECT_EQ(rec.Prefix, c.valid ? "2024/03/07/" : "");
    }
    // Without a date given, today's prefix is used.
    TFormatNumRec rec;
    THelpFunctions::ParseFormattedNumber(THelpFunctions::GetNumberPrefix(0) + "8", 0, rec);
    EXPECT_TRUE(rec.IsValid);
    EXPECT_EQ(rec.Number, 8);
}

TEST(HelpFunctionsTexts, SplitDelimitedIsStrict) {
    struct Case {
        QChar delimiter;
        const char* text;
        QStringList items;
    };
    // Quotes have no special meaning here: the last row is cut inside them, and the quotes, the
    // leading space and the line break stay in the items. A trailing delimiter adds an empty item,
    // yet an empty text gives an empty list and not one empty item.
    const std::vector<Case> cases = {
        {';', "a;;b;", {"a", "", "b", ""}},
        {';', "", {}},
        {';', "no delimiter", {"no delimiter"}},
        {'|', "QK|ST|1", {"QK", "ST", "1"}},
        {',', "\"a,b\", c\nd", {"\"a", "b\"", " c\nd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The old entry shows that the list is replaced and not appended to.
        QStringList list{"old"};
        THelpFunctions::SplitDelimited(c.delimiter, c.text, list);
        EXPECT_EQ(list, c.items);
    }
}

TEST(HelpFunctionsTexts, SmallTextHelpers) {
    struct Case {
        QString actual, expected;
    };
    // The calls run while the table is built, and the loop below compares the stored results. A
    // single "0" is kept although "000" becomes empty, RemoveTrailingChar takes off one character
    // at most, and PadLeft does not shorten a longer text. The explicit lengths 4 and 3 are needed
    // because the data contains zero characters, which would end a plain literal early.
    const std::vector<Case> cases = {
        {THelpFunctions::RemoveLeadingChars("007", '0'), "7"},
        {THelpFunctions::RemoveLeadingChars("0", '0'), "0"},
        {THelpFunctions::RemoveLeadingChars("000", '0'), ""},
        {THelpFunctions::RemoveTrailingChar("path//", '/'), "path/"},
        {THelpFunctions::RemoveTrailingChar("path", '/'), "path"},
        {THelpFunctions::PadLeft("7", '0', 3), "007"},
        {THelpFunctions::PadLeft("1234", '0', 3), "1234"},
        {THelpFunctions::CapitalizeFirst(QString::fromUtf8("łódź")), QString::fromUtf8("Łódź")},
        {THelpFunctions::CapitalizeFirst(""), ""},
        {THelpFunctions::RemoveNullChars(QString::fromLatin1("a\0b\0", 4)), "ab"},
        {THelpFunctions::FoldPolishLetters(QString::fromUtf8("Łódź")), "Lodz"},
        {THelpFunctions::FoldPolishLetters(QString::fromUtf8("ĄĆĘŁŃÓŚŹŻąćęłńóśźż-x")),
         "ACELNOSZZacelnoszz-x"},
        {THelpFunctions::SanitizeFileName("a/b\\c:d"), "a_b_c_d"},
        {THelpFunctions::SanitizeFileName(".."), "__"},
        {THelpFunctions::SanitizeFileName("report.pdf"), "report.pdf"},
        {THelpFunctions::BytesToHex(QByteArray("\x0a\x1f\x00", 3)), "0A 1F 00"},
        {THelpFunctions::BytesToHex({}), ""},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

// The expected "d" is written as \x64 because it is itself a hex digit: typed directly after \xF3
// it would become part of that escape.
TEST(HelpFunctionsTexts, AnsiBytesUseTheInstallationCodePage) {
    // windows-1250 is the installation default.
    EXPECT_EQ(THelpFunctions::StringToAnsiBytes(QString::fromUtf8("Łódź")), QByteArray("\xA3\xF3\x64\x9F"));
    EXPECT_EQ(THelpFunctions::StringToAnsiBytes("abc"), QByteArray("abc"));
}

TEST(HelpFunctionsTexts, RtfToPlainText) {
    const QString header =
        R"({\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0\fnil Tahoma;}}{\colortbl ;\red0\green0\blue0;})"
        R"({\*\generator Riched20;}\viewkind4\uc1\pard\f0\fs16 )";
    struct Case {
        QString rtf;
        bool space;
        QString text;
    };
    // The last \par adds nothing, and an inner one becomes "\r", or a space when the flag is set.
    // With the flag, a paragraph that contains spaces is quoted to keep its limits visible;
    // without it, spaces alone cause no quoting. Quotes in the text force quoting and are doubled.
    // RTF without text gives a pair of quotes, while input that is not RTF, even an empty one,
    // comes back unchanged.
    const std::vector<Case> cases = {
        {header + R"(one\par two\par })", false, "one\rtwo"},
        {header + R"(one\par two\par })", true, "one two"},
        {header + R"(first line\par two\par })", true, "\"first line\" two"},
        {header + R"(say "hi"\par })", false, "\"say \"\"hi\"\"\""},
        {header + R"(\par })", false, "\"\""},
        // \u with its 8-bit fallback skipped, \'hh in the document's code page
        {header + R"(Zak\'b3ad \u321\'a3\'f3d\'9f \u380?x\par })", false,
         QString::fromUtf8("Zakład Łódź żx")},
        {header + R"(a\tab b\line c\{d\}\\\par })", false, "a\tb\rc{d}\\"},
        {"plain text", false, "plain text"},
        {"", false, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(THelpFunctions::RtfToPlainText(cases[i].rtf, cases[i].space), cases[i].text)
            << "case " << i;
}

TEST(HelpFunctionsDates, PatternsOfTheStoredSettings) {
    // The expected texts contain the Polish date separator, so the locale has to be fixed for the
    // whole test.
    ScopedDefaultLocale guard(QLocale(QLocale::Polish, QLocale::Poland));
    // One-digit parts and 45 milliseconds show which patterns pad with zeros: "d" gives 7, "dd"
    // gives 07 and "zzz" gives 045.
    const QDateTime value(QDate(2024, 3, 7), QTime(9, 5, 3, 45));
    struct Case {
        const char* pattern;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"yyyy-mm-dd hh:nn:ss", "2024-03-07 09:05:03"},
        {"dd/mm/yyyy", "07.03.2024"}, // "/" is the locale's date separator
        {"d/m/yy", "7.3.24"},
        {"hh:mm", "09:05"}, // m right after an hour means minutes
        {"h:nn am/pm", "9:05 am"},
        {"yyyy\"r.\" 'at' hh", "2024r. at 09"},
        {"hh:nn:ss.zzz", "09:05:03.045"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(THelpFunctions::FormatDateTimeDef(c.pattern, true, false, value), c.text) << c.pattern;

    const QLocale locale;
    // Asked from Qt instead of written out, so the test does not depend on the short format in the
    // locale data.
    const QString shortDate = locale.toString(value.date(), QLocale::ShortFormat);
    // The first flag says whether the pattern is used at all. Without it, or with an empty
    // pattern, the short date takes its place; the second flag appends the time with seconds.
    EXPECT_EQ(THelpFunctions::FormatDateTimeDef("yyyy", false, false, value), shortDate);
    EXPECT_EQ(THelpFunctions::FormatDateTimeDef("", true, false, value), shortDate);
    EXPECT_EQ(THelpFunctions::FormatDateTimeDef("yyyy", true, true, value), "2024 09:05:03");
    EXPECT_EQ(THelpFunctions::FormatDateTimeDef("", true, true, value), shortDate + " 09:05:03");
    EXPECT_EQ(THelpFunctions::DateTimeToShortStr(value),
              shortDate + " " + locale.toString(value.time(), QLocale::ShortFormat));
    EXPECT_EQ(THelpFunctions::FormatDateTimeDef("yyyy", true, true, QDateTime()), "");
}

/*
 * Checks how values are written as CSV, first as single fields and then as joined lines. A field
 * gets quotes if it holds the separator, a quote or a line break, or if the caller asks for them
 * everywhere.
 */
#include "uCsv.h"

#include <gtest/gtest.h>

TEST(Csv, FieldsAreQuotedWhenTheyWouldBreakARowOrAlwaysWhenAsked) {
    struct Case {
        const char* value;
        const char* separator;
        bool always;
        const char* written;
    };
    // The separator decides: "a;b" needs quotes with ';' but not with ','. Quotes inside a quoted
    // value are doubled.
    const Case cases[] = {
        {"plain", ";", false, "plain"},
        {"a;b", ";", false, "\"a;b\""},
        {"a;b", ",", false, "a;b"},
        {"1,5", ",", false, "\"1,5\""},
        {"say \"hi\"", ";", false, "\"say \"\"hi\"\"\""},
        {"two\r\nlines", ";", false, "\"two\r\nlines\""},
        {"a b", " ", false, "\"a b\""},
        {"a\tb", "\t", false, "\"a\tb\""},
        {"", ";", false, ""},
        {"plain", ";", true, "\"plain\""},
        {"say \"hi\"", ";", true, "\"say \"\"hi\"\"\""},
        {"", ";", true, "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            CsvField(QString::fromLatin1(c.value), QString::fromLatin1(c.separator), c.always).toStdString(),
            std::string(c.written))
            << c.value << " always=" << c.always;
}

TEST(Csv, LineJoinsFieldsAndKeepsPolishLetters) {
    // The null string at the end still counts as a field: the line ends with a separator, or with
    // "" when quotes are forced.
    const QStringList values{QStringLiteral("Zażółć"), QStringLiteral("1;5"), QString()};
    EXPECT_EQ(CsvLine(values, u";", false), QStringLiteral("Zażółć;\"1;5\";"));
    EXPECT_EQ(CsvLine(values, u";", true), QStringLiteral("\"Zażółć\";\"1;5\";\"\""));
}

/*
 * Checks that a CSV field is quoted when it holds the separator in use, a quote or a line break,
 * with inner quotes doubled; "a;b" is quoted for ';' but stays plain for ','.
 */
#include "uWeighingCsvExport.h"

#include <gtest/gtest.h>

TEST(WeighingCsvExport, FieldsThatWouldBreakARowAreQuoted) {
    struct Case {
        const char* value;
        char separator;
        const char* written;
    };
    const Case cases[] = {
        {"plain", ';', "plain"},
        {"a;b", ';', "\"a;b\""},
        {"a;b", ',', "a;b"},
        {"1,5", ',', "\"1,5\""},
        {"say \"hi\"", ';', "\"say \"\"hi\"\"\""},
        {"two\r\nlines", ';', "\"two\r\nlines\""},
        {"a b", ' ', "\"a b\""},
        {"", ';', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TWeighingCsvExport::QuoteField(QString::fromLatin1(c.value), QLatin1Char(c.separator))
                      .toStdString(),
                  std::string(c.written))
            << c.value;
}

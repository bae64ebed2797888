/*
 * Checks how bracketed expressions inside report text are evaluated, formatted and rejected. A
 * small context stands in for the layout and answers the evaluator's questions about names, fields
 * and band rows. Text goes either straight through ExpandText or first through a cache that
 * compiles it once for use on many rows. Row is the shared state: whoever moves it, an aggregate
 * or a test loop, decides which cell a field reads.
 */
#include "uReportExpression.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Names, one dataset column and one band with three rows, as a layout would
// answer them.
class TContext final : public IReportExpressionContext {
public:
    // Names match regardless of case. A miss returns false with the reason in error, and the error
    // tests expect to see that reason unchanged.
    bool Name(const QString& name, QVariant& value, QString& error) override {
        static const QHash<QString, QVariant> names{{"TXT_SUM", "Total"}, {"PAGE", 2}, {"EMPTY", ""}};
        if (!names.contains(name.toUpper())) {
            error = QStringLiteral("unknown name \"%1\"").arg(name);
            return false;
        }
        value = names.value(name.toUpper());
        return true;
    }
    bool Field(const QString& dataset, const QString& field, QVariant& value, QString& error) override {
        if (dataset != "ds" || field.toUpper() != "COL3") {
            error = "no such field";
            return false;
        }
        // Reads whichever row is current, so the same expression gives a different value inside an
        // aggregate or a row loop.
        value = Column.value(Row);
        return true;
    }
    // Moves Row while the callback evaluates its argument, which is how SUM sees each cell in
    // turn. The first failing callback ends the walk and its error is passed on.
    bool ForEachRow(const QString& band, const std::function<bool(QString&)>& each, QString& error) override {
        if (band != "MasterData1") {
            error = "no band";
            return false;
        }
        for (Row = 0; Row < Column.size(); ++Row) {
            if (!each(error))
                return false;
        }
        // Puts the context back on the first row, so a field that follows an aggregate in the same
        // text does not read past the last row.
        Row = 0;
        return true;
    }

    // One cell with a decimal comma, one with a point and one empty. They sum to 12.75, and the
    // empty cell still counts as a row, so the average is 12.75 / 3 = 4.25.
    QStringList Column{"12,5", "0.25", ""};
    int Row = 0;
};

struct TCase {
    const char* Text;
    // A value of -1 leaves the number at its natural length, while 3 pads 12.75 to 12.750.
    int Decimals;
    const char* Expected;
};

class ReportExpressionTextTest : public testing::TestWithParam<TCase> {};

TEST_P(ReportExpressionTextTest, ExpandsToTheExpectedText) {
    TContext context;
    QString expanded;
    QString error;
    ASSERT_TRUE(TReportExpression::ExpandText(GetParam().Text, context, GetParam().Decimals, expanded, error))
        << error.toStdString();
    EXPECT_EQ(expanded.toStdString(), GetParam().Expected);
}

// Also covers precedence, (1 + 2) * 3 - 4 / 2 = 9 - 2 = 7, doubled quotes for a literal quote, and
// a closing bracket inside quotes that does not end the expression. 0.1 + 0.2 must print as 0.3,
// without binary rounding noise.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportExpressionTextTest,
    testing::Values(TCase{"no brackets", -1, "no brackets"}, TCase{"[txt_sum]: [Page]", -1, "Total: 2"},
                    TCase{"[<ds.\"COL3\">]", -1, "12,5"},
                    // Decimal commas and empty cells in a column still sum.
                    TCase{"Net: [SUM(StrToFloat(<ds.\"COL3\">), MasterData1)]", -1, "Net: 12.75"},
                    TCase{"[SUM(StrToFloat(<ds.\"COL3\">), MasterData1)]", 3, "12.750"},
                    TCase{"[AVG(<ds.\"COL3\">, MasterData1)]", -1, "4.25"},
                    TCase{"[COUNT(MasterData1)] rows", -1, "3 rows"}, TCase{"[(1 + 2) * 3 - 4 / 2]", -1, "7"},
                    TCase{"[-StrToFloat('1,5')]", 2, "-1.50"},
                    TCase{"[txt_sum + ': ' + 'it''s']", -1, "Total: it's"}, TCase{"[0.1 + 0.2]", -1, "0.3"},
                    TCase{"['a]b']", -1, "a]b"}, TCase{"[empty]x", -1, "x"}));

// A layout compiles a text once and expands it for every row: the compiled
// text reads the current row each time, and a text that does not compile
// says why once, before any row is read.
TEST(ReportExpressionCompiledTest, ReadsEachRowAndKeepsTheReasonOfABadText) {
    TContext context;
    TReportExpressionCache cache;
    QString error;
    const TReportCompiledText* text = cache.Text("[<ds.\"COL3\">]|[StrToFloat(<ds.\"COL3\">) * 2]", error);
    ASSERT_NE(text, nullptr) << error.toStdString();
    // The same text must yield the same pointer, which shows that it was not compiled again.
    EXPECT_EQ(cache.Text("[<ds.\"COL3\">]|[StrToFloat(<ds.\"COL3\">) * 2]", error), text);
    QStringList expanded;
    // The context's own Row is the loop variable, so each expansion reads the next cell. The empty
    // cell prints as nothing but counts as 0 in StrToFloat, hence "|0".
    for (context.Row = 0; context.Row < context.Column.size(); ++context.Row) {
        QString row;
        ASSERT_TRUE(TReportExpression::ExpandText(*text, context, -1, row, error)) << error.toStdString();
        expanded << row;
    }
    EXPECT_EQ(expanded, QStringList({"12,5|25", "0.25|0.5", "|0"}));
    // The error is cleared before each attempt, so the second one proves that the reason is given
    // again and not left over from the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        error.clear();
        EXPECT_EQ(cache.Text("[1 +]", error), nullptr);
        EXPECT_TRUE(error.contains("value expected")) << error.toStdString();
    }
}

struct TBad {
    const char* Text;
    // A fragment that the message must contain, so the surrounding wording may change freely.
    const char* Reason;
};

class ReportExpressionErrorTest : public testing::TestWithParam<TBad> {};

TEST_P(ReportExpressionErrorTest, IsAnErrorThatSaysWhy) {
    TContext context;
    QString expanded;
    QString error;
    EXPECT_FALSE(TReportExpression::ExpandText(GetParam().Text, context, -1, expanded, error));
    EXPECT_TRUE(error.contains(GetParam().Reason)) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportExpressionErrorTest,
                         testing::Values(TBad{"[nobody]", "unknown name \"nobody\""},
                                         TBad{"[SUM(1, Nowhere)]", "no band"},
                                         TBad{"[<ds.\"COL9\">]", "no such field"},
                                         TBad{"[StrToFloat('12 kg')]", "\"12 kg\" is not a number"},
                                         TBad{"[1 / 0]", "division by zero"},
                                         TBad{"[Shell('rm -rf /')]", "unknown function \"Shell\""},
                                         TBad{"[1 +]", "value expected"}, TBad{"[txt_sum", "without \"]\""},
                                         TBad{"[SUM(1 MasterData1)]", "\",\" expected"}));

} // namespace

// A date-time column reads as the program's dates do, in the user's locale:
// a weighing date in a report must never come out as ISO text.
TEST(ReportExpressionValue, DatesReadInTheLocaleNotAsIsoText) {
    // The default locale belongs to the whole process, so it is saved here and restored at the
    // end. The checks between use EXPECT, which lets the test reach that last line even when one
    // fails.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const QDate day(2025, 6, 29);
    EXPECT_EQ(TReportExpression::FormatValue(QDateTime(day, QTime(9, 34, 22)), -1), "29.06.2025 09:34:22");
    // A time of exactly midnight is dropped, so such a value reads as a plain date.
    EXPECT_EQ(TReportExpression::FormatValue(QDateTime(day, QTime(0, 0)), -1), "29.06.2025");
    EXPECT_EQ(TReportExpression::FormatValue(day, -1), "29.06.2025");
    EXPECT_EQ(TReportExpression::FormatValue(QTime(9, 34, 22), -1), "09:34:22");
    // An invalid date-time gives an empty text.
    EXPECT_EQ(TReportExpression::FormatValue(QDateTime(), -1), "");
    QLocale::setDefault(before);
}

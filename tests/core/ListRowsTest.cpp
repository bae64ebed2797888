#include "uListRows.h"

#include <gtest/gtest.h>

namespace {

TListColumns Columns(std::initializer_list<TListColumnInfo> columns) {
    return std::make_shared<const QVector<TListColumnInfo>>(columns);
}

// Firebird's day number of a date (days since 1858-11-17).
qint32 FirebirdDay(const QDate& date) {
    return qint32(date.toJulianDay() - QDate(1858, 11, 17).toJulianDay());
}

struct TFirebirdCase {
    QDateTime Expected;
};

class ListTimeFromFirebird : public ::testing::TestWithParam<TFirebirdCase> {};

// The wall clock stays as stored: no zone rule moves a value, including the
// hour a daylight-saving change skips and dates before 1970.
TEST_P(ListTimeFromFirebird, KeepsTheStoredWallClock) {
    const QDateTime expected = GetParam().Expected;
    const quint32 fraction = quint32(expected.time().msecsSinceStartOfDay()) * 10 + 7; // 0.7 ms dropped
    const ListTime::TWallMsecs wall = ListTime::FromFirebird(FirebirdDay(expected.date()), fraction);
    EXPECT_EQ(ListTime::DateOf(wall), expected.date());
    EXPECT_EQ(ListTime::TimeOf(wall), expected.time());
    EXPECT_EQ(wall, ListTime::FromDateTime(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ListTimeFromFirebird,
    ::testing::Values(TFirebirdCase{QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
                      TFirebirdCase{QDateTime(QDate(2026, 3, 29), QTime(2, 30, 15, 250))},
                      TFirebirdCase{QDateTime(QDate(2026, 10, 25), QTime(23, 59, 59, 999))},
                      TFirebirdCase{QDateTime(QDate(1858, 11, 17), QTime(12, 0))},
                      TFirebirdCase{QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0, 1))}));

TEST(ListTime, DateAndTimePartsOfFirebird) {
    EXPECT_EQ(QDate::fromJulianDay(ListTime::JulianDayFromFirebird(0)), QDate(1858, 11, 17));
    EXPECT_EQ(QDate::fromJulianDay(ListTime::JulianDayFromFirebird(FirebirdDay(QDate(2026, 12, 17)))),
              QDate(2026, 12, 17));
    EXPECT_EQ(ListTime::MsecsFromFirebird(3723456 * 10 + 9), 3723456);
}

// Every column form gives back what was put in, as the database driver
// would give it, and Null stays Null before, between and after values.
TEST(ListBlock, ColumnFormsRoundTripWithNulls) {
    const QDateTime moment(QDate(2026, 3, 10), QTime(9, 30, 5, 120));
    TListBlock block(Columns({{"ID", TListType::Int},
                              {"BIG", TListType::BigInt},
                              {"NET", TListType::Double},
                              {"NAME", TListType::Text},
                              {"CREATED", TListType::Timestamp},
                              {"DAY", TListType::Date},
                              {"HOUR", TListType::Time}}));
    const QList<QVariant> values = {
        QVariant(-7),     QVariant(qlonglong(1) << 40), QVariant(1234.5678),         QVariant("Żółw 1/B"),
        QVariant(moment), QVariant(QDate(2026, 3, 10)), QVariant(QTime(23, 5, 1, 9))};
    block.AppendRow(); // all Null
    block.AppendRow();
    for (int column = 0; column < values.size(); ++column)
        block.SetValue(column, values[column]);
    block.AppendRow(); // Null again
    block.Finish();

    ASSERT_EQ(block.RowCount(), 3);
    for (int column = 0; column < values.size(); ++column) {
        SCOPED_TRACE(block.Columns()->at(column).Name.toStdString());
        EXPECT_TRUE(block.IsNull(0, column));
        EXPECT_TRUE(block.Value(0, column).isNull());
        EXPECT_FALSE(block.IsNull(1, column));
        EXPECT_EQ(block.Value(1, column), values[column]);
        EXPECT_EQ(block.Value(1, column).typeId(), values[column].typeId());
        EXPECT_TRUE(block.IsNull(2, column));
    }
    EXPECT_EQ(block.Value(1, 4).toDateTime().timeSpec(), Qt::LocalTime);
    EXPECT_DOUBLE_EQ(block.Number(1, 2), 1234.5678);
    EXPECT_EQ(block.Integer(1, 0), -7);
    EXPECT_EQ(block.WallMsecs(1, 4), ListTime::FromDateTime(moment));
    EXPECT_TRUE(block.IsNull(-1, 0));
    EXPECT_TRUE(block.IsNull(1, values.size()));
}

// Repeated texts are kept once; a column never filled costs no array.
TEST(ListBlock, RepeatedTextsAndEmptyColumnsStaySmall) {
    TListBlock block(Columns({{"PLATE", TListType::Text}, {"EMPTY", TListType::Double}}));
    const qsizetype before = block.BytesUsed();
    for (int row = 0; row < 10000; ++row) {
        block.AppendRow();
        block.SetText(0, QStringLiteral("WX %1").arg(row % 10));
    }
    block.Finish();
    EXPECT_EQ(block.Text(9999, 0), QStringLiteral("WX 9"));
    EXPECT_TRUE(block.IsNull(5000, 1));
    // 4 bytes an index, a bit a row, ten short texts.
    EXPECT_LT(block.BytesUsed() - before, 10000 * 4 + 10000 / 8 + 10 * 64 + 256);
}

// The blocks of one load share their text index: a text repeated in a
// later block is not kept again, the set reads every row's text, and a
// block with texts of its own still reads right behind them.
TEST(ListRowSet, KeepsARepeatedTextOncePerLoad) {
    const TListColumns columns = Columns({{"PLATE", TListType::Text}, {"ID", TListType::Int}});
    const auto texts = std::make_shared<TListTextIndex>();
    auto block = [&](const QStringList& plates, const TListTextIndexPtr& index) {
        auto built = std::make_shared<TListBlock>(columns, index);
        for (const QString& plate : plates) {
            built->AppendRow();
            if (!plate.isEmpty())
                built->SetText(0, plate);
        }
        built->Finish();
        return built;
    };
    const auto first = block({"WX 1", "Żółw 2", "WX 1"}, texts);
    const auto second = block({"Żółw 2", "", "żółw 3", "WX 1"}, texts);
    const auto own = block({"KR 9", "WX 1"}, {}); // not of the load

    auto newTexts = [](const TListBlock& block) {
        QStringList texts;
        for (int i = 0; i < block.NewTextCount(0); ++i)
            texts << block.NewText(0, i);
        return texts;
    };
    EXPECT_EQ(newTexts(*first), QStringList({"WX 1", "Żółw 2"}));
    EXPECT_EQ(newTexts(*second), QStringList({"żółw 3"}));
    EXPECT_EQ(second->NewTextsBase(0), 2u);
    EXPECT_EQ(second->Text(2, 0), QStringLiteral("żółw 3")); // a block alone reads its own texts

    TListRowSet set;
    for (const auto& part : {first, second, own})
        set.Append(part);
    const QStringList expected{"WX 1", "Żółw 2", "WX 1", "Żółw 2", "", "żółw 3", "WX 1", "KR 9", "WX 1"};
    ASSERT_EQ(set.RowCount(), expected.size());
    for (int row = 0; row < set.RowCount(); ++row) {
        EXPECT_EQ(set.Text(row, 0), expected[row]) << row;
        EXPECT_EQ(set.IsNull(row, 0), expected[row].isEmpty()) << row;
        EXPECT_EQ(set.Value(row, 0).isNull(), expected[row].isEmpty()) << row;
    }
}

// Text indexes narrow to the bytes the block's largest one needs; texts
// read back right on each side of the borders.
TEST(ListBlock, NarrowedTextIndexesReadBack) {
    for (int distinct : {256, 257, 65536, 65537}) {
        TListBlock block(Columns({{"CODE", TListType::Text}}));
        for (int row = 0; row < distinct; ++row) {
            block.AppendRow();
            block.SetText(0, QString::number(row));
        }
        block.Finish();
        for (int row : {0, 255, 256, 65535, 65536}) {
            if (row >= distinct)
                continue;
            EXPECT_EQ(block.Text(row, 0), QString::number(row)) << distinct;
            EXPECT_EQ(block.Integer(row, 0), row) << distinct;
        }
    }
}

// A block keeps its new texts as bytes one after the other and where each
// ends, in 1, 2 or 4 bytes an end. Texts of two-byte letters read back whole
// on each side of those widths, and an empty text stays a value, not Null.
TEST(ListBlock, TextsReadBackOnEachSideOfTheEndWidths) {
    struct Case {
        int texts;
        int letters; // "ą" is two bytes
    };
    for (const Case& c : {Case{1, 128}, Case{1, 129}, Case{2, 16384}, Case{2, 16385}}) {
        TListBlock block(Columns({{"NOTE", TListType::Text}}));
        QStringList written;
        for (int i = 0; i < c.texts; ++i) {
            written << QString::number(i).leftJustified(c.letters, QChar(0x0105));
            block.AppendRow();
            block.SetText(0, written.last());
        }
        block.AppendRow();
        block.SetText(0, QString());
        block.Finish();
        for (int i = 0; i < c.texts; ++i)
            EXPECT_EQ(block.Text(i, 0), written[i]) << c.texts << "x" << c.letters;
        EXPECT_FALSE(block.IsNull(c.texts, 0));
        EXPECT_EQ(block.Value(c.texts, 0), QVariant(QString()));
    }
}

// A set reads its blocks as one list of rows, across block borders.
TEST(ListRowSet, ReadsAcrossBlocks) {
    const TListColumns columns = Columns({{"ID", TListType::Int}, {"VALUE_NET", TListType::Double}});
    TListRowSet set;
    int id = 0;
    for (int size : {1, 0, 3, 2}) {
        auto block = std::make_shared<TListBlock>(columns);
        for (int row = 0; row < size; ++row) {
            block->AppendRow();
            block->SetInt(0, ++id);
            if (id % 2 == 0)
                block->SetDouble(1, id * 1.5);
        }
        block->Finish();
        set.Append(block);
    }
    ASSERT_EQ(set.RowCount(), 6);
    EXPECT_EQ(set.BlockCount(), 3); // the empty block is not kept
    EXPECT_EQ(set.ColumnOf(QStringLiteral(" value_net ")), 1);
    EXPECT_EQ(set.ColumnOf(QStringLiteral("MISSING")), -1);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(set.Integer(row, 0), row + 1);
        EXPECT_EQ(set.IsNull(row, 1), (row + 1) % 2 != 0);
        EXPECT_DOUBLE_EQ(set.Number(row, 1), (row + 1) % 2 == 0 ? (row + 1) * 1.5 : 0.0);
    }
    EXPECT_TRUE(set.Value(6, 0).isNull());
    EXPECT_TRUE(set.Value(0, 2).isNull());
    set.Clear();
    EXPECT_EQ(set.RowCount(), 0);
    EXPECT_FALSE(set.Columns());
}

} // namespace

/*
 * Checks how the detail tree of one weighing and the statistics over many weighings are built,
 * with fixed lookup functions in place of stored data. BuildWeighingDetails turns a weighing, its
 * attribute values and its channel packs into groups with child rows, and the tests look a group
 * up by its caption. BuildStatistics takes rows written in the test or read from a grid by
 * RowsOfGrid, and fills a result record and, if one is passed, a tree. Several tests pass the same
 * output objects again, so each build has to replace what the last one left.
 */
#include "cItemWeightingAttribTypeValue.h"
#include "cManagerVSTDetail.h"
#include "uListKit.h"
#include "uMessageTexts.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// The name lookups ignore the ID and give the same answer for any. The one decimal is what the
// pack test expects in "60.0 kg", and the attribute types 18 and 19 return in the grid columns
// CUSTOM_18 and CUSTOM_19, which hold the lower and upper limit.
TManagerVSTDetail::TLookups Lookups() {
    TManagerVSTDetail::TLookups l;
    l.ScaleDecimals = [](qint32) { return 1; };
    l.ScaleName = [](qint32) { return QStringLiteral("Truck scale"); };
    l.UserName = [](qint32) { return QStringLiteral("Anna Nowak"); };
    l.WeightingTypeName = [](qint32) { return QStringLiteral("Delivery"); };
    l.UnitName = [](qint32) { return QStringLiteral("kg"); };
    l.WeighingKindName = [](qint32) { return QStringLiteral("Double"); };
    l.MinAttributeType = [] { return 18; };
    l.MaxAttributeType = [] { return 19; };
    return l;
}

// first and second are the readings in the order they were taken, while gross and tare name the
// same weights by their role. Which pass gave which weight follows from comparing the numbers, so
// gross and tare should differ.
std::unique_ptr<TWeightingVSTDetail> TwoPass(double gross, double tare, double first, double second) {
    auto w = std::make_unique<TWeightingVSTDetail>();
    w->SetNbr("12/2026");
    w->SetWeighingKind(TWeighting::KindDouble);
    w->SetValueGross(gross);
    w->SetValueTare(tare);
    w->SetValueNet(gross - tare);
    w->ValueWgt1 = first;
    w->ValueWgt2 = second;
    return w;
}

// Searches the top level only, not the children. The row still belongs to rows, so the pointer
// must not be used once rows has been built again.
const TItemWeightVSTDetail* Find(const TWeightVSTDetailRows& rows, const QString& group) {
    for (const auto& row : rows)
        if (row->Caption == group)
            return row.get();
    return nullptr;
}

// Channel c holds 10 * c, so a pack of three channels adds up to 10 + 20 + 30 = 60.
TPackChannelsList Packs(int packs, int channels) {
    TPackChannelsList list;
    for (int p = 1; p <= packs; ++p) {
        auto pack = std::make_shared<TPackChannels>(p);
        pack->Channels.clear(); // a pack of three channels
        for (int c = 1; c <= channels; ++c) {
            auto channel = std::make_unique<TChannelsTrans>();
            channel->Value = 10.0 * c;
            pack->Channels.push_back(std::move(channel));
        }
        list << pack;
    }
    return list;
}

TEST(WeighingDetail, PassesNameTheWeightsTheyGave) {
    const auto w = TwoPass(15000, 5000, 15000, 5000);
    TWeightVSTDetailRows rows;
    TManagerVSTDetail::BuildWeighingDetails(w.get(), {}, rows, {}, false, Lookups());
    const auto* general = Find(rows, strtxtManagerWeightVSTDetail001());
    ASSERT_NE(general, nullptr);
    QStringList captions;
    for (const auto& row : general->Children)
        captions << row->Caption;
    // A caption joins the text of a pass with that of the weight it gave. Here 024 goes with 012
    // and 025 with 011; the swapped weighing below must cross these pairs.
    EXPECT_TRUE(captions.contains(strtxtFormWeightingList024() + "/" + strtxtFormWeightingList012()))
        << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains(strtxtFormWeightingList025() + "/" + strtxtFormWeightingList011()))
        << captions.join('|').toStdString();
    EXPECT_EQ(general->Children.front()->Value.toString(), "12/2026");
    EXPECT_TRUE(general->Children.front()->Bold);
    EXPECT_EQ(Find(rows, strtxtManagerWeightVSTDetail019()), nullptr); // no packs, no detailed mass

    // The gross taken second and the tare first swap the names.
    const auto swapped = TwoPass(15000, 5000, 5000, 15000);
    // rows is filled a second time, so general no longer counts and the group is looked up again.
    TManagerVSTDetail::BuildWeighingDetails(swapped.get(), {}, rows, {}, false, Lookups());
    captions.clear();
    for (const auto& row : Find(rows, strtxtManagerWeightVSTDetail001())->Children)
        captions << row->Caption;
    EXPECT_TRUE(captions.contains(strtxtFormWeightingList025() + "/" + strtxtFormWeightingList012()));
    EXPECT_TRUE(captions.contains(strtxtFormWeightingList024() + "/" + strtxtFormWeightingList011()));
}

TEST(WeighingDetail, ChannelPacksAndAttributes) {
    const auto w = TwoPass(300, 100, 300, 100);
    auto value = std::make_shared<TWeightingAttribTypeValue>();
    value->SetName("Comment");
    value->SetIdDataType(17);
    value->SetAttrValue("left at gate 2");
    TWeightVSTDetailRows rows;
    TManagerVSTDetail::BuildWeighingDetails(w.get(), {value}, rows, Packs(2, 3), false, Lookups());
    const auto* packs = Find(rows, strtxtManagerWeightVSTDetail019());
    ASSERT_NE(packs, nullptr);
    ASSERT_EQ(packs->Children.size(), 8u); // 2 packs + 6 channels
    // Packs and channels are children of one level, each pack followed by its channels: index 0 is
    // pack 1, index 3 its third channel, and pack 2 starts at index 4.
    EXPECT_EQ(packs->Children[0]->Caption, strtxtManagerWeightVSTDetail021() + " 1:");
    // The expected text is made with the default locale, so the test holds with a decimal comma as
    // well as with a point.
    EXPECT_EQ(packs->Children[0]->Value.toString(), QLocale().toString(60.0, 'f', 1) + " kg");
    EXPECT_EQ(packs->Children[3]->Caption, "     " + strtxtManagerWeightVSTDetail020() + " 3");
    const auto* attributes = Find(rows, strtxtManagerWeightVSTDetail003());
    ASSERT_NE(attributes, nullptr);
    ASSERT_EQ(attributes->Children.size(), 1u);
    EXPECT_EQ(attributes->Children[0]->Caption, "Comment:");
    EXPECT_EQ(attributes->Children[0]->Value.toString(), "left at gate 2");

    // Without a weighing the earlier tree must be emptied, not left standing.
    TManagerVSTDetail::BuildWeighingDetails(nullptr, {}, rows, {}, false, Lookups());
    EXPECT_TRUE(rows.empty());
}

TEST(WeighingDetail, LongOrBrokenValuesTakeSeveralLines) {
    // The limit is 40 characters: 40 stay on one line, 41 do not. A line break makes a value
    // multi-line however short it is, as with the 9 characters of the third case.
    EXPECT_FALSE(TItemWeightVSTDetail("a", QString(40, 'x'), 3, false).IsMultiLine());
    EXPECT_TRUE(TItemWeightVSTDetail("a", QString(41, 'x'), 3, false).IsMultiLine());
    EXPECT_TRUE(TItemWeightVSTDetail("a", "two\nlines", 3, false).IsMultiLine());
    EXPECT_EQ(TItemWeightVSTDetail("a", QVariant(), 3, false).GetValueText(), "");
    // A contractor's name, street and town stay on lines of their own.
    const TItemWeightVSTDetail contractor("a", "ACME Haulage Ltd\r1 Dock Road\r\n00-950 Warszawa", 3, false);
    EXPECT_TRUE(contractor.IsMultiLine());
    // A lone \r and the pair \r\n each become a single \n, so no blank line appears between street
    // and town.
    EXPECT_EQ(contractor.GetValueText(), "ACME Haulage Ltd\n1 Dock Road\n00-950 Warszawa");
}

TEST(WeighingStatistics, NoRowsGiveZeros) {
    TResultZQAvgRec result;
    // A value left from an earlier calculation has to be cleared even when there are no rows.
    result.SumNet = 5;
    TWeightVSTDetailRows rows;
    TManagerVSTDetail::BuildStatistics({}, result, &rows, 23, 0, 0);
    EXPECT_EQ(result.WgtAmount, 0);
    EXPECT_EQ(result.SumNet, 0);
    EXPECT_EQ(result.StdDev, 0);
    EXPECT_EQ(result.PercentOk, 0);
}

TEST(WeighingStatistics, GramsCountInKilogramsAndALimitValueIsOk) {
    // Unit 25 is divided by 1000 to get to unit 23: 980.0 becomes 0.98, equal to its lower limit,
    // and counts as OK. 1.05 is above 1.03, and 900.0 becomes 0.9, below 0.98. Limits are
    // converted together with the weight.
    QList<TStatisticsRow> input = {
        {1, 0, 25, 980.0, 980.0, 1030.0, "Rolls"},  // on the lower limit
        {1, 0, 23, 1.05, 0.98, 1.03, "Rolls"},      // too high
        {1, 0, 25, 900.0, 980.0, 1030.0, "Rolls"},  // too low
        {2, 0, 23, 5.0, 0.98, 1.03, "Other scale"}, // filtered out
    };
    TResultZQAvgRec result;
    TWeightVSTDetailRows rows;
    // The last argument, 1, keeps the rows that start with 1, so three of the four are counted.
    TManagerVSTDetail::BuildStatistics(input, result, &rows, 23, 0, 1);
    EXPECT_EQ(result.WgtAmount, 3);
    EXPECT_NEAR(result.SumNet, 0.98 + 1.05 + 0.9, 1e-9);
    EXPECT_EQ(result.CountLow, 1);
    EXPECT_EQ(result.CountOk, 1);
    EXPECT_EQ(result.CountHigh, 1);
    EXPECT_NEAR(result.MinValue, 0.9, 1e-9);
    EXPECT_NEAR(result.MaxValue, 1.05, 1e-9);
    EXPECT_EQ(result.ProductValue, "Rolls");
    ASSERT_EQ(rows.size(), 1u);
    // A group with the split by limits has 15 lines; without it, as in the grid test below, there
    // are 6.
    EXPECT_EQ(rows[0]->Children.size(), 15u);
}

TEST(WeighingStatistics, GridWithoutLimitColumnsIsNotSplit) {
    // The list has no column of the limit attributes: every weighing would
    // otherwise be read with limits 0 and counted too high.
    QStandardItemModel grid(3, 3);
    const char* names[] = {"value_net", "id_unit", "is_deleted"};
    // The column name goes into a role of its own in the header, not into the displayed text, and
    // RowsOfGrid has to find the columns by it.
    for (int c = 0; c < 3; ++c)
        grid.setHeaderData(c, Qt::Horizontal, QString::fromLatin1(names[c]), ListKit::ColumnNameRole);
    const double nets[] = {10, 20, 30};
    for (int r = 0; r < 3; ++r) {
        grid.setData(grid.index(r, 0), nets[r]);
        grid.setData(grid.index(r, 1), 23);
        grid.setData(grid.index(r, 2), r == 2);
    }
    const QList<TStatisticsRow> rows = TManagerVSTDetail::RowsOfGrid(grid, Lookups());
    ASSERT_EQ(rows.size(), 2); // the deleted weighing is left out
    TResultZQAvgRec result;
    TWeightVSTDetailRows tree;
    TManagerVSTDetail::BuildStatistics(rows, result, &tree, 23, 0, 0);
    EXPECT_EQ(result.CountHigh, 0);
    // The average is (10 + 20) / 2 = 15. The deviation divides by the count: sqrt((25 + 25) / 2) =
    // 5, where dividing by one less would give about 7.07.
    EXPECT_DOUBLE_EQ(result.AvgAll, 15);
    EXPECT_DOUBLE_EQ(result.StdDev, 5);
    EXPECT_EQ(tree[0]->Children.size(), 6u);

    grid.insertColumns(3, 2);
    grid.setHeaderData(3, Qt::Horizontal, "CUSTOM_18", ListKit::ColumnNameRole);
    grid.setHeaderData(4, Qt::Horizontal, "CUSTOM_19", ListKit::ColumnNameRole);
    for (int r = 0; r < 3; ++r) {
        // The lower limit is text with a decimal comma and must be read as 12.5. Net 10 is then
        // too low and 20 lies between 12.5 and 25, while the 30 belongs to the deleted row.
        grid.setData(grid.index(r, 3), "12,5");
        grid.setData(grid.index(r, 4), 25);
    }
    // With nullptr for the tree only the result is filled; its counts must start again from zero.
    TManagerVSTDetail::BuildStatistics(TManagerVSTDetail::RowsOfGrid(grid, Lookups()), result, nullptr, 23, 0,
                                       0);
    EXPECT_EQ(result.CountLow, 1);
    EXPECT_EQ(result.CountOk, 1);
}

} // namespace

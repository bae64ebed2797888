// The channel grid of a multi-channel indicator over a pack list, and the
// pack selection a scale keeps between openings.
#include "cConnectionFb.h"
#include "cDataSourcePackChannelsTrans.h"
#include "cManagerDbSettings.h"
#include "support/FirebirdTestDb.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using Model = TDataSourcePackChannelsTrans;

// Pack numbers start at 1, so pack n sits at index n - 1. Channel values are 1.25, 2.50, 3.75 and
// 5.00, which gives the sum of 12.50 that the grid cases expect.
TDriverPackList MakePacks(int count) {
    TDriverPackList packs;
    for (int nr = 1; nr <= count; ++nr) {
        auto pack = std::make_unique<TPackChannelsTrans>(nr);
        for (size_t k = 0; k < pack->Channels.size(); ++k) {
            pack->Channels[k]->Value = 1.25 * static_cast<double>(k + 1);
            pack->Channels[k]->Status = QStringLiteral("ST");
            pack->Channels[k]->Valid = true;
        }
        packs.push_back(std::move(pack));
    }
    return packs;
}

// Taken from the running application's palette, so the expected colour follows the platform's
// theme instead of a fixed value.
QColor WindowColor() {
    return QGuiApplication::palette().color(QPalette::Window);
}

// One grid case: Arrange alters fresh packs before the model is built, and the remaining fields
// say what the cell in Column must then show.
struct TGridCase {
    const char* Name;
    std::function<void(TDriverPackList&)> Arrange;
    int Column;
    QString Text;
    QColor Background;
    QString ZeroText; // what the "-0-" cell holds
};

class PackChannelsGrid : public ::testing::TestWithParam<TGridCase> {};

TEST_P(PackChannelsGrid, ShowsEachCellWithItsColour) {
    const TGridCase& c = GetParam();
    // Of the two packs only the second, in row 1, is examined, which also shows that a row is
    // matched to its own pack.
    TDriverPackList packs = MakePacks(2);
    c.Arrange(packs);
    // The model receives a function that returns the list, not the list itself. The lambda
    // captures packs by reference, so packs must outlive the model.
    Model model([&packs] { return &packs; }, 2);
    const QModelIndex cell = model.index(1, c.Column);
    EXPECT_EQ(model.data(cell).toString(), c.Text);
    EXPECT_EQ(model.data(cell, Qt::BackgroundRole).value<QColor>(), c.Background);
    EXPECT_EQ(model.data(model.index(1, Model::columnDoZero)).toString(), c.ZeroText);
    // The zero and tare cells appear and vanish together, so an empty ZeroText also demands an
    // empty tare cell.
    EXPECT_EQ(model.data(model.index(1, Model::columnDoTare)).toString(),
              c.ZeroText.isEmpty() ? QString() : QStringLiteral("-T-"));
}

// Channels count from 1 here, as in the column names, while the array counts from 0. The pack is
// always index 1, the row that the grid test reads.
TChannelsTrans& Channel(TDriverPackList& packs, int channel) {
    return *packs[1]->Channels[static_cast<size_t>(channel - 1)];
}

// ST and ZR keep the value on the window colour, and an unlisted status such as XX keeps it on the
// unsteady colour. OL and UL empty the channel and raise the alarm colour. One overloaded or
// invalid channel empties the whole sum: without channel 2 the rest would add up to 10.00 and look
// like a real weight. An inactive pack shows neither value nor alarm.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackChannelsGrid,
    ::testing::Values(
        TGridCase{"StableChannel", [](TDriverPackList&) {}, Model::columnChannel2, "2.50", WindowColor(),
                  "-0-"},
        TGridCase{"StableSum", [](TDriverPackList&) {}, Model::columnSum, "12.50", WindowColor(), "-0-"},
        TGridCase{"OverloadedChannelIsEmptyAndRed",
                  [](TDriverPackList& p) { Channel(p, 2).Status = QStringLiteral("OL"); },
                  Model::columnChannel2, "", TPackChannels::AlarmColor(), "-0-"},
        TGridCase{"OverloadedChannelEmptiesTheSum",
                  [](TDriverPackList& p) { Channel(p, 2).Status = QStringLiteral("OL"); }, Model::columnSum,
                  "", TPackChannels::AlarmColor(), "-0-"},
        TGridCase{"UnderloadedChannel",
                  [](TDriverPackList& p) { Channel(p, 4).Status = QStringLiteral("UL"); },
                  Model::columnChannel4, "", TPackChannels::AlarmColor(), "-0-"},
        TGridCase{"ZeroChannelOnWindowColour",
                  [](TDriverPackList& p) { Channel(p, 3).Status = QStringLiteral("ZR"); },
                  Model::columnChannel3, "3.75", WindowColor(), "-0-"},
        TGridCase{"OtherStatusOnSkyBlue",
                  [](TDriverPackList& p) { Channel(p, 1).Status = QStringLiteral("XX"); },
                  Model::columnChannel1, "1.25", TPackChannels::UnsteadyColor(), "-0-"},
        TGridCase{"OtherStatusKeepsTheSumOnSkyBlue",
                  [](TDriverPackList& p) { Channel(p, 1).Status = QStringLiteral("XX"); }, Model::columnSum,
                  "12.50", TPackChannels::UnsteadyColor(), "-0-"},
        TGridCase{"InvalidChannelEmptiesTheSum", [](TDriverPackList& p) { Channel(p, 3).Valid = false; },
                  Model::columnSum, "", TPackChannels::AlarmColor(), "-0-"},
        TGridCase{"InactivePackShowsNoValue", [](TDriverPackList& p) { p[1]->IsActive = false; },
                  Model::columnChannel1, "", WindowColor(), ""},
        TGridCase{"InactivePackKeepsItsNumber", [](TDriverPackList& p) { p[1]->IsActive = false; },
                  Model::columnNr, "2", WindowColor(), ""},
        TGridCase{"InactiveBrokenPackStaysOnWindowColour",
                  [](TDriverPackList& p) {
                      // Both conditions are set at once to fix their precedence: inactive wins
                      // over overload, so no alarm colour appears.
                      p[1]->IsActive = false;
                      Channel(p, 2).Status = QStringLiteral("OL");
                  },
                  Model::columnSum, "", WindowColor(), ""},
        TGridCase{"ResetPackChannelIsEmptyAndRed",
                  [](TDriverPackList& p) {
                      // Clearing leaves the pack active, so its zero and tare cells stay, but its
                      // channels no longer hold a usable reading.
                      for (auto& pack : p)
                          pack->ClearChannels();
                  },
                  Model::columnChannel1, "", TPackChannels::AlarmColor(), "-0-"},
        TGridCase{"ResetPackSumIsEmptyAndRed",
                  [](TDriverPackList& p) {
                      // After a reset the sum must be blank, as a 0.00 could be taken for an empty
                      // scale.
                      for (auto& pack : p)
                          pack->ClearChannels();
                  },
                  Model::columnSum, "", TPackChannels::AlarmColor(), "-0-"}),
    [](const ::testing::TestParamInfo<TGridCase>& info) { return std::string(info.param.Name); });

TEST(PackChannelsGridEdit, OnlyTheActiveBoxIsEditedAndANullUnticks) {
    TDriverPackList packs = MakePacks(2);
    Model model([&packs] { return &packs; }, 2);
    const QModelIndex active = model.index(0, Model::columnIsActive);
    EXPECT_TRUE(model.flags(active) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, Model::columnChannel1)) & Qt::ItemIsEditable);
    // The value columns refuse a write as well as lacking the editable flag, so a caller that
    // ignores the flags changes nothing.
    EXPECT_FALSE(model.setData(model.index(0, Model::columnChannel1), 5.0, Qt::EditRole));

    // The tick travels under CheckStateRole, and the model writes it straight into the pack, which
    // is why packs is checked next.
    ASSERT_TRUE(model.setData(active, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(packs[0]->IsActive);
    ASSERT_TRUE(model.setData(active, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(packs[0]->IsActive);
    // An empty QVariant converts to 0, which is Qt::Unchecked, so a null value unticks the box and
    // the call still succeeds.
    ASSERT_TRUE(model.setData(active, QVariant(), Qt::CheckStateRole));
    EXPECT_FALSE(packs[0]->IsActive);
    EXPECT_EQ(model.data(active, Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST(PackChannelsGridEdit, WithoutADriverTheGridIsEmpty) {
    // The function returns null here, as when no driver exists. The model has to report 0 rows and
    // refuse reads and edits without touching a list.
    Model model([] { return static_cast<TDriverPackList*>(nullptr); }, 2);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.PackAt(0), nullptr);
    EXPECT_FALSE(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
}

// ---- the stored selection ----

class DbPackChannelSelection : public LocalDatabaseTest {
protected:
    static constexpr qint32 ScaleId = 7;
    // The settings manager is a shared instance, so it is released before the database goes and
    // cannot carry over into the next test.
    void TearDown() override {
        TManagerDbSettings::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }
    // The stored row: the three texts and the number, or an empty list.
    QStringList StoredRow() {
        // Reads the table directly, so the stored form is checked apart from the Restore code that
        // would interpret it.
        QSqlQuery query(connection->Connection());
        query.prepare(
            QStringLiteral("SELECT VALUE_STR_FIELD, VALUE_STR2_FIELD, VALUE_STR3_FIELD, VALUE_INT_FIELD "
                           "FROM CONFIGURATION WHERE KEY_FIELD = ?"));
        query.addBindValue(QStringLiteral("SCALE_PACK_CHANNELS_%1").arg(ScaleId));
        // A failed query and an absent row both give an empty list, which never equals the four
        // values a test compares with.
        if (!query.exec() || !query.next())
            return {};
        // The columns stand for packs 1 to 4 in order. The first three are texts, "1" or "0"; the
        // fourth is a number, 1 or -1.
        return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                query.value(3).toString()};
    }
    static std::vector<bool> ActiveFlags(const TDriverPackList& packs) {
        std::vector<bool> flags;
        for (const auto& pack : packs)
            flags.push_back(pack->IsActive);
        return flags;
    }
};

TEST_F(DbPackChannelSelection, AnUntickedPackStaysUntickedAcrossAReopen) {
    TDriverPackList first = MakePacks(4);
    // Restore succeeds even with no stored row; false is its answer for too few packs or no
    // database.
    ASSERT_TRUE(PackChannelSelection::Restore(ScaleId, first));
    EXPECT_EQ(ActiveFlags(first), std::vector<bool>(4, true)) << "no stored row ticks every pack";

    first[3]->IsActive = false;
    first[1]->IsActive = false;
    ASSERT_TRUE(PackChannelSelection::Store(ScaleId, first));
    // Packs 2 and 4 are unticked. The second is stored as "0" but the fourth as -1, so a reader
    // must not treat the four columns alike.
    EXPECT_EQ(StoredRow(), (QStringList{"1", "0", "1", "-1"}));

    // New packs start out ticked, so the two false flags can only come from the stored row.
    TDriverPackList reopened = MakePacks(4);
    ASSERT_TRUE(PackChannelSelection::Restore(ScaleId, reopened));
    EXPECT_EQ(ActiveFlags(reopened), (std::vector<bool>{true, false, true, false}));

    reopened[3]->IsActive = true;
    ASSERT_TRUE(PackChannelSelection::Store(ScaleId, reopened));
    // Ticking pack 4 again turns its -1 into 1, and pack 2 keeps the "0" it was restored with.
    EXPECT_EQ(StoredRow(), (QStringList{"1", "0", "1", "1"}));
}

TEST_F(DbPackChannelSelection, ThreePacksOrFewerAreNeitherReadNorStored) {
    TDriverPackList four = MakePacks(4);
    // Pack 1 is unticked so that the stored row differs from the default; a Restore that wrongly
    // read it for three packs would show up.
    four[0]->IsActive = false;
    ASSERT_TRUE(PackChannelSelection::Store(ScaleId, four));

    TDriverPackList three = MakePacks(3);
    EXPECT_FALSE(PackChannelSelection::Restore(ScaleId, three));
    EXPECT_EQ(ActiveFlags(three), std::vector<bool>(3, true));
    three[2]->IsActive = false;
    EXPECT_FALSE(PackChannelSelection::Store(ScaleId, three));
    // The refused Store left the row of the four packs as it was: pack 3 still reads "1" although
    // it was unticked in the list of three.
    EXPECT_EQ(StoredRow(), (QStringList{"0", "1", "1", "1"}));
}

TEST_F(DbPackChannelSelection, WithoutADatabaseNothingChanges) {
    connection->Disconnect();
    TDriverPackList packs = MakePacks(4);
    packs[2]->IsActive = false;
    EXPECT_FALSE(PackChannelSelection::Restore(ScaleId, packs));
    // Pack 3 stays unticked. A missing database must not act like a missing row, which would tick
    // every pack.
    EXPECT_EQ(ActiveFlags(packs), (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(PackChannelSelection::Store(ScaleId, packs));
}

} // namespace

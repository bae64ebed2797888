/*
 * Checks the channel pack shown as one table row, and the row of an element to be sent to an
 * indicator. A pack owns its channels through pointers and derives its cell colours from each
 * channel's status and validity and from its own active flag. Both types offer CopyFrom, and the
 * tests change one side afterwards or read the values back to see what was carried over.
 */
#include "cItemPackChannelsTrans.h"
#include "cItemSendElemToInd.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

QColor Window() {
    return QGuiApplication::palette().color(QPalette::Window);
}

TEST(PackChannels, NewPackIsActiveWithFourEmptyChannels) {
    TPackChannelsTrans pack(3);
    EXPECT_TRUE(pack.IsActive);
    EXPECT_EQ(pack.PackNr, 3);
    EXPECT_EQ(pack.GetPackNumberText(), "3");
    ASSERT_EQ(pack.Channels.size(), 4u);
    for (const auto& channel : pack.Channels) {
        EXPECT_EQ(channel->Value, 0);
        EXPECT_TRUE(channel->Status.isEmpty());
        EXPECT_FALSE(channel->Valid);
    }
}

TEST(PackChannels, CellColoursFollowStatusAndValidity) {
    struct TCase {
        const char* Status;
        bool Valid;
        QColor Expected;
    };
    // Validity outranks status: a steady "ST" gives the window colour while valid and the alarm
    // colour once invalid. An empty status counts as unsteady, not as an error.
    const TCase cases[] = {
        {"ZR", true, Window()},
        {"ST", true, Window()},
        {"US", true, TPackChannels::UnsteadyColor()},
        {"", true, TPackChannels::UnsteadyColor()},
        {"OL", true, TPackChannels::AlarmColor()},
        {"UL", true, TPackChannels::AlarmColor()},
        {"ST", false, TPackChannels::AlarmColor()},
    };
    for (const TCase& c : cases) {
        TPackChannelsTrans pack(1);
        // Both fields are set on every channel first, since a new channel is invalid and would
        // colour its own cells.
        for (auto& channel : pack.Channels) {
            channel->Status = "ST";
            channel->Valid = true;
        }
        pack.Channels[1]->Status = c.Status;
        pack.Channels[1]->Valid = c.Valid;
        // Columns 3 and 6 both follow the channel at index 1, while column 2 does not react to it.
        EXPECT_EQ(pack.GetCellColor(3), c.Expected) << c.Status << c.Valid;
        EXPECT_EQ(pack.GetCellColor(6), c.Expected) << c.Status << c.Valid;
        EXPECT_EQ(pack.GetCellColor(2), Window());
        // An inactive pack shows no warning colours, whatever its channels report.
        pack.IsActive = false;
        EXPECT_EQ(pack.GetCellColor(3), Window());
        EXPECT_EQ(pack.GetCellColor(6), Window());
    }
}

TEST(PackChannels, CopyIsDeepAndKeepsTheSourceCount) {
    TPackChannelsTrans source(2);
    source.Channels.pop_back(); // a pack stored with three channels
    source.Channels[0]->Value = 5;
    source.Channels[2]->Value = 1;
    TPackChannelsTrans copy(9);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.PackNr, 2);
    ASSERT_EQ(copy.Channels.size(), 3u);
    // 5 from the first channel and 1 from the third, with the second still 0, make 6.
    EXPECT_DOUBLE_EQ(copy.SumOfChannels(), 6);
    // Clearing the copy must leave the source's 5 alone; shared channel objects would turn it into
    // 0.
    copy.ClearChannels();
    EXPECT_EQ(source.Channels[0]->Value, 5);
}

TEST(ElementRow, SettersMarkModifiedOnlyOnARealChange) {
    TElementSendToInd row;
    row.SetLineNr(4);
    row.SetIsModified(false);
    row.SetLineNr(4);
    // A null QString equals the empty code of a new row, so this is no change.
    row.SetCustomCode(QString());
    EXPECT_FALSE(row.IsModified());
    row.SetCustomCode("A1");
    EXPECT_TRUE(row.IsModified());
    row.SendValues[4] = 2.5;
    TElementSendToInd copy;
    copy.CopyFrom(row);
    EXPECT_EQ(copy.CustomCode, "A1");
    EXPECT_EQ(copy.SendValues[4], 2.5);
    copy.ClearSendValues();
    EXPECT_EQ(copy.SendValues[4], 0);
}

} // namespace

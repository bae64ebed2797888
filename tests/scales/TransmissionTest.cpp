/*
 * Exercises the rules the transmission base keeps by itself: conversion helpers, timer intervals,
 * the reset on link up, pack queries and the copied send table. The fixture joins a minimal
 * transport to a fake link and a manual clock, so a test moves time forward with Advance instead
 * of waiting. Opening the link starts the poll timer, and its ticks end in a Poll that just counts
 * them.
 */
#include "SerialTransmission.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The smallest concrete transport: the base's own rules, nothing driven.
class TBareTransmission : public TSerialTransmission {
public:
    explicit TBareTransmission(TManualTimeSource& time)
        : TSerialTransmission({&time, std::make_unique<TFakeLink>(true)}) {}
    bool Poll() override {
        ++Polls;
        return true;
    }
    bool Open() override { return OpenLink(); }
    void Close() override { CloseLink(); }
    QString ClassName() const override { return QStringLiteral("TBareTransmission"); }
    int Polls = 0;
};

class TransmissionTest : public ::testing::Test {
protected:
    // Must stay declared before T, which receives its address: members are built in this order and
    // destroyed in reverse, so the clock outlives the transport.
    TManualTimeSource Time;
    TBareTransmission T{Time};
};

TEST(TransmissionHelpers, EdgeTable) {
    // The byte sum is cut to its low byte and written as two hex digits: 0x61 + 0x62 + 0x63 =
    // 0x126 gives "26", and 0xFF twice is 0x1FE, which gives "FE".
    EXPECT_EQ(TTransmission::CheckSumHex("abc"), "26");
    EXPECT_EQ(TTransmission::CheckSumHex(""), "00");
    EXPECT_EQ(TTransmission::CheckSumHex(QByteArray(2, '\xff')), "FE");
    // Positions count from 1: the last "bc" starts at index 4, hence 5, which leaves 0 free to
    // mean not found.
    EXPECT_EQ(TTransmission::LastPos("bc", "abcabc"), 5);
    EXPECT_EQ(TTransmission::LastPos("x", "abcabc"), 0);
    const auto bits = TTransmission::ByteToBits(0x81);
    EXPECT_TRUE(bits[0]);
    EXPECT_FALSE(bits[1]);
    EXPECT_TRUE(bits[7]);
    const QString sep = QLocale::system().decimalPoint();
    EXPECT_EQ(TTransmission::FormatValue(2, 2.5), "2" + sep + "50");
    // A negative digit count asks for no fixed number of decimals, so 2.5 is not padded to two
    // places.
    EXPECT_EQ(TTransmission::FormatValue(-1, 2.5), "2" + sep + "5");
}

TEST_F(TransmissionTest, DecimalFactorByDecimals) {
    const std::pair<int, double> cases[] = {{0, 1},      {1, 0.1}, {2, 0.01}, {3, 0.001},
                                            {4, 0.0001}, {5, 1},   {-1, 1}};
    for (auto [decimals, factor] : cases) {
        T.Decimals = decimals;
        EXPECT_DOUBLE_EQ(T.GetDecimalFactor(), factor) << decimals;
    }
}

TEST_F(TransmissionTest, IntervalsFallBackToDefaultsAndChangeOnlyWhileStopped) {
    T.SetPollInterval(0);
    EXPECT_EQ(T.PollTimer->Interval(), 300);
    T.SetResponseTimeout(0);
    EXPECT_EQ(T.ResponseTimer->Interval(), 1500);
    // A negative value is stored but never reaches the timer.
    T.SetPollInterval(-20);
    EXPECT_EQ(T.PollTimer->Interval(), 300);
    T.SetPollInterval(50);
    EXPECT_EQ(T.PollTimer->Interval(), 50);
    T.PollTimer->Start();
    // With the timer running the setter drops the value altogether: both the field and the timer
    // stay at 50.
    T.SetPollInterval(80);
    EXPECT_EQ(T.PollTimer->Interval(), 50);
    EXPECT_EQ(T.PollInterval, 50);
}

TEST_F(TransmissionTest, QueuedValueRestartsThePollTimerForAFullInterval) {
    ASSERT_TRUE(T.Open()); // link up starts polling
    Time.Advance(200);
    // The first poll was due at 300 ms. Queuing at 200 moves it to 500, so there is none at 400
    // and one at 500.
    T.QueueValueToSend(12.5);
    EXPECT_TRUE(T.ValueToSendPending);
    Time.Advance(200);
    EXPECT_EQ(T.Polls, 0);
    Time.Advance(100);
    EXPECT_EQ(T.Polls, 1);
    T.QueueFourValuesToSend(1, 2, 3, 4);
    EXPECT_TRUE(T.FourValuesPending);
    EXPECT_EQ(T.FourValuesToSend[3], 4);
}

TEST_F(TransmissionTest, LinkUpResetsTheReadingAndStartsPollingOneIntervalLater) {
    T.RetryCount = 3;
    T.Alive = T.Stable = T.OutOfRange = T.ZeroRequest = true;
    ASSERT_TRUE(T.Open());
    EXPECT_EQ(T.RetryCount, 0);
    EXPECT_FALSE(T.Alive || T.Stable || T.OutOfRange || T.ZeroRequest);
    EXPECT_EQ(T.WeightKind, 1);
    Time.Advance(299);
    EXPECT_EQ(T.Polls, 0);
    Time.Advance(1);
    EXPECT_EQ(T.Polls, 1);
}

TEST_F(TransmissionTest, ReadyToWeighNeedsAnAlibiNumberWhenAlibiIsOn) {
    EXPECT_TRUE(T.IsReadyToWeigh());
    T.AlibiEnabled = true;
    EXPECT_FALSE(T.IsReadyToWeigh());
    T.AlibiNbr = 7;
    EXPECT_TRUE(T.IsReadyToWeigh());
    // A pending request blocks weighing even though number 7 is still set.
    T.AlibiRequest = true;
    EXPECT_FALSE(T.IsReadyToWeigh());
}

TEST_F(TransmissionTest, StableClockIsMonotonicFromCreation) {
    Time.Advance(4200);
    EXPECT_EQ(T.MillisecondsSinceCreate(), 4200);
}

TEST_F(TransmissionTest, NextActivePackWalksActivePacksOnly) {
    T.PackCount = 3;
    T.CreateChannelPacks();
    // Pack numbers count from 1 while ChannelPacks is indexed from 0, so index 1 is pack 2.
    // Passing 0 starts the walk, the search wraps after the last pack, and a result of 0 means no
    // pack is active.
    EXPECT_EQ(T.NextActivePack(0), 1);
    T.ChannelPacks[1]->IsActive = false;
    EXPECT_EQ(T.NextActivePack(1), 3);
    EXPECT_EQ(T.NextActivePack(3), 1);
    T.ChannelPacks[0]->IsActive = false;
    T.ChannelPacks[2]->IsActive = false;
    EXPECT_EQ(T.NextActivePack(2), 0);
    T.ChannelPacks[1]->IsActive = true;
    // The sole active pack is found from every start, including from itself.
    for (int current : {0, 1, 2, 3})
        EXPECT_EQ(T.NextActivePack(current), 2);
}

TEST_F(TransmissionTest, PackQueriesLookAtActivePacksOnly) {
    T.PackCount = 2;
    T.CreateChannelPacks();
    EXPECT_TRUE(T.AllPacksStable() == false); // empty status is unsteady
    for (auto& pack : T.ChannelPacks)
        for (auto& channel : pack->Channels) {
            channel->Status = "ST";
            channel->Valid = true;
            channel->Value = 1.5;
        }
    EXPECT_TRUE(T.AllPacksStable());
    EXPECT_TRUE(T.AllPacksValid());
    // Two packs of four channels at 1.5 each make 12; with one pack inactive the sum halves to 6.
    EXPECT_DOUBLE_EQ(T.SumOfPacks(), 12);
    T.ChannelPacks[1]->Channels[0]->Status = "OL";
    EXPECT_TRUE(T.AnyPackOutOfRange());
    T.ChannelPacks[1]->IsActive = false;
    EXPECT_FALSE(T.AnyPackOutOfRange());
    EXPECT_DOUBLE_EQ(T.SumOfPacks(), 6);
    // Clearing reaches inactive packs too, as pack 2 is still switched off here.
    T.ClearChannelPacks();
    EXPECT_FALSE(T.ChannelPacks[1]->Channels[0]->Valid);
}

TEST_F(TransmissionTest, ElementsToSendCopiesActiveRowsOnly) {
    std::vector<std::unique_ptr<TElementSendToInd>> rows;
    rows.push_back(std::make_unique<TElementSendToInd>());
    EXPECT_EQ(T.SetElementsToSend(4, rows), 0);
    EXPECT_EQ(T.SendIndex, -1);
    EXPECT_TRUE(T.ElementsToSend.empty());
    rows.push_back(std::make_unique<TElementSendToInd>());
    rows[1]->SetIsActive(true);
    rows[1]->SendTexts[14] = "last";
    EXPECT_EQ(T.SetElementsToSend(4, rows), 1);
    EXPECT_EQ(T.SendIndex, 0);
    EXPECT_EQ(T.SendTableId, 4);
    // The transport holds its own copy of the row, so later edits to the table do not alter what
    // is being sent.
    rows[1]->SendTexts[14] = "changed";
    EXPECT_EQ(T.ElementsToSend[0]->SendTexts[14], "last");
}

TEST_F(TransmissionTest, BufferClearTimerEmptiesBothBuffers) {
    T.RxText = "partial print";
    T.RxBytes = "\x01\x02";
    T.BufferClearTimer->Start();
    Time.Advance(3000);
    EXPECT_TRUE(T.RxText.isEmpty());
    EXPECT_TRUE(T.RxBytes.isEmpty());
}

} // namespace

// The reading display and the status bar of a scale window, on the
// window's own widgets without a driver.
#include "frmScaleDisplay.h"
#include "frmScaleLayout.h"
#include "frmScaleStatusBar.h"
#include "uMessageTexts.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// One row of the table: Kind to Net go into ComputeReadingTare in this order, and the Expected
// fields are compared with its result.
struct TTareCase {
    const char* Name;
    int Kind;
    double HandTare;
    double FirstPass;
    double IndicatorTare;
    double Gross;
    double Net;
    double ExpectedTare;
    bool ExpectedHandTare;
    double ExpectedNet;
    // A row that leaves out the last value expects the shown tare to equal Tare. The default reads
    // ExpectedTare, so that field must stay declared before this one.
    double ExpectedShownTare = ExpectedTare;
};

class ScaleReadingTare : public ::testing::TestWithParam<TTareCase> {};

TEST_P(ScaleReadingTare, FollowsTheWeighingKind) {
    const TTareCase& c = GetParam();
    const TReadingTare tare =
        ComputeReadingTare(c.Kind, c.HandTare, c.FirstPass, c.IndicatorTare, c.Gross, c.Net);
    EXPECT_DOUBLE_EQ(tare.Tare, c.ExpectedTare);
    EXPECT_EQ(tare.IsHandTare, c.ExpectedHandTare);
    EXPECT_DOUBLE_EQ(tare.Net, c.ExpectedNet);
    EXPECT_DOUBLE_EQ(tare.ShownTare, c.ExpectedShownTare);
}

// Kind 0 takes the hand tare before the indicator's: 10 - 2.5 = 7.5, not the delivered net 9. An
// indicator tare of 2 counts as 0 when gross and net are both 10. Kind 1 drops every tare. Kind 2
// uses the first pass as tare, 10 - 4 = 6, and takes the difference without sign: 32000 and 12000
// give a net of 20000, with the smaller weight shown as tare.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScaleReadingTare,
    ::testing::Values(TTareCase{"HandTareWins", 0, 2.5, 0, 1, 10, 9, 2.5, true, 7.5},
                      TTareCase{"IndicatorTare", 0, 0, 0, 2, 10, 8, 2, false, 8},
                      TTareCase{"NoTareAtAll", 0, 0, 0, 0, 10, 10, 0, false, 10},
                      TTareCase{"IndicatorTareWithoutDifference", 0, 0, 0, 2, 10, 10, 0, false, 10},
                      TTareCase{"FirstPassIgnoresEveryTare", 1, 2.5, 4, 2, 10, 8, 0, false, 10},
                      TTareCase{"SecondPassTakesFirstGross", 2, 2.5, 4, 2, 10, 8, 4, false, 6, 4},
                      // A truck weighed loaded first: the net is the load, the
                      // tare shown is the empty truck.
                      TTareCase{"SecondPassLighterThanFirst", 2, 0, 32000, 0, 12000, 12000, 32000, false,
                                20000, 12000},
                      TTareCase{"SecondPassEqualToFirst", 2, 0, 500, 0, 500, 500, 500, false, 0, 500}),
    [](const auto& info) { return std::string(info.param.Name); });

class GuiScaleDisplay : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the form outlives the layout
    // made on it and the layout outlives the display.
    QWidget form;
    TScaleWindowLayout layout{&form};
    TScaleReadingDisplay display{layout};
};

TEST_F(GuiScaleDisplay, ShowsNetOrGrossWithTheTareLabel) {
    // Kind 1 picks the net 7.5 and the first count text; kind 2 further down picks the gross 10
    // and the second. The fifth argument sets the decimals: 2 gives "7.50", 1 gives "10.0".
    display.ShowWeight(1, 7.5, 10, 2.5, 2, "3", "4");
    EXPECT_EQ(layout.lblDisplayValue->text(), "7.50");
    EXPECT_EQ(layout.lblDisplayValue2->text(), "7.50");
    EXPECT_EQ(layout.lblDisplayValueCount->text(), "3");
    EXPECT_EQ(layout.pnlScaleInfo->lblGrossNet->text(), strtxtFormScale003());
    // The form is never shown, so isVisible would be false for every label; isHidden reads the
    // label's own state.
    EXPECT_FALSE(layout.pnlScaleInfo->lblGrossNet->isHidden());
    EXPECT_EQ(layout.lblDisplayValueNG->text(), " 2.50");
    EXPECT_FALSE(layout.lblDisplayValueNG->isHidden());

    // A tare of 0 must hide the tare label that the call before made visible.
    display.ShowWeight(2, 7.5, 10, 0, 1, "3", "4");
    EXPECT_EQ(layout.lblDisplayValue->text(), "10.0");
    EXPECT_EQ(layout.lblDisplayValueCount->text(), "4");
    EXPECT_EQ(layout.pnlScaleInfo2->lblGrossNet->text(), strtxtFormScale004());
    EXPECT_TRUE(layout.lblDisplayValueNG->isHidden());
}

TEST_F(GuiScaleDisplay, UnknownWeightKindKeepsTheValueAndHidesTheLabel) {
    display.ShowWeight(2, 1, 12.34, 0, 2, "-", "-");
    // Kind 0 is neither net nor gross, so neither 99 may replace the 12.34.
    display.ShowWeight(0, 99, 99, 0, 2, "-", "-");
    EXPECT_EQ(layout.lblDisplayValue->text(), "12.34");
    EXPECT_TRUE(layout.pnlScaleInfo->lblGrossNet->isHidden());
}

TEST_F(GuiScaleDisplay, AlarmBlanksTheValuesAndPromptKeepsThem) {
    // The tare and the stable mark are put up first, so that the hidden checks below test the
    // alarm and not the starting state.
    display.ShowWeight(1, 5, 5, 1, 2, "-", "-");
    display.ShowStable(true);
    display.ShowAlarm(strtxtNoTransmissionWithScale());
    EXPECT_EQ(layout.lblDisplayValue->text(), "---");
    EXPECT_EQ(layout.lblDisplayValueCount->text(), "---");
    EXPECT_TRUE(layout.pnlScaleInfo->lblStable->isHidden());
    EXPECT_TRUE(layout.lblDisplayValueNG->isHidden());
    EXPECT_EQ(layout.pnlScaleInfo->CurrentLook(), TScaleInfoBar::Look::Alarm);
    EXPECT_TRUE(display.InfoShows(strtxtNoTransmissionWithScale()));
    EXPECT_EQ(layout.pnlScaleInfo2->Text(), strtxtNoTransmissionWithScale());

    // A number is put back after the dashes, because only then can the prompt be seen to leave it
    // alone.
    display.ShowValue(3, 2, "1");
    display.ShowPrompt(strtxtFormScale006());
    EXPECT_EQ(layout.lblDisplayValue->text(), "3.00");
    EXPECT_EQ(layout.pnlScaleInfo->CurrentLook(), TScaleInfoBar::Look::Prompt);
    display.ClearInfo();
    EXPECT_TRUE(layout.pnlScaleInfo->Text().isEmpty());
}

TEST(GuiScaleStatusBar, KeepsTheLastTextAndShowsTheKind) {
    TScaleStatusBar bar;
    bar.ShowStatusMessage(2, "Weighing Error!", "not stable");
    EXPECT_EQ(bar.PanelImage(0), TScaleStatusBar::ImgError);
    // Only the end is compared, as the panel puts other text before the message.
    EXPECT_TRUE(bar.PanelText(0).endsWith(": Weighing Error!"));
    EXPECT_EQ(bar.LastStatusText(), "not stable");
    bar.ShowStatusMessage(1, "Weighing OK", "WEIGHING OK");
    EXPECT_EQ(bar.PanelImage(0), TScaleStatusBar::ImgInfo);
    EXPECT_EQ(bar.LastStatusText(), "WEIGHING OK");
}

} // namespace

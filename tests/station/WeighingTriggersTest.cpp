/*
 * Checks the decisions around a weighing as plain functions of a scale setup, one reading and the
 * window state, without timers or a driver. ArmingRule tells whether and by which rule a reading
 * arms a weighing, TakeDecision what happens to an armed one, and AutoTareDue whether a tare is to
 * be requested. NoteReadingLost and NoteReadingHandled maintain the flag that keeps ArmingRule
 * from weighing the same load again after a lost link. Each case gets its own scale, so the cases
 * do not depend on their order.
 */
#include "uWeighingTriggers.h"

#include <gtest/gtest.h>

namespace {

// One scale setup, one reading, one window state and the rule expected.
struct ArmingCase {
    const char* Name;
    std::function<void(TCustomScaleWeighing&)> Setup;
    TScaleReading Reading;
    TWeighingState State;
    TArmingRule Expected;
};

// Net equals gross, as with no tare held; the tare test overwrites Tare and Net afterwards.
TScaleReading Reading(double gross, bool stable, bool printMode = false) {
    TScaleReading r;
    r.HasDriver = true;
    r.Valid = true;
    r.Stable = stable;
    r.PrintMode = printMode;
    r.Gross = gross;
    r.Net = gross;
    return r;
}

// Stands for the result of the dwell timing, so that the arming rules can be checked without a
// clock.
TWeighingState Dwell(bool done) {
    TWeighingState s;
    s.ThresholdDwellDone = done;
    return s;
}

// The state that NoteReadingLost leaves behind when the link goes down under a weighed load.
TWeighingState LostUnderLoad() {
    TWeighingState s;
    s.ReadingLostUnderWeighedLoad = true;
    return s;
}

// The threshold is fixed at 10. minGross is the lowest gross seen since the last weighing: up to
// 10 means that the load was taken off in between, 11 means that it was not.
void AutoStable(TCustomScaleWeighing& s, double minGross) {
    s.SetIsAutoStableWeighing(true);
    s.SetIsThresholdWeighing(true);
    s.SetWeighingThresholdValue(10);
    s.TrackMinimumWeight(false, minGross);
}

// last is the gross of the previous weighing, against which the new one is compared. Type 2 waits
// for a stable reading, type 1 also takes an unstable one.
void OnChange(TCustomScaleWeighing& s, double threshold, qint32 type, double last) {
    s.SetIsAutoTrackingWgt(true);
    s.SetAutoTrackingThreshold(threshold);
    s.SetAutoTrackingType(type);
    s.WeightingItem.LastValueGross = last;
}

} // namespace

// Auto-stable needs four things together: a stable reading, a gross above 10, a finished dwell and
// a minimum gross of at most 10. Each of its None cases takes away just one of them, so a failure
// points at that condition.
TEST(WeighingTriggers, ArmingRules) {
    // Weighing on change compares the distance to the last gross with the threshold. After 100
    // with threshold 5, a gross of 104 is 4 away and does not arm, while 105 and 95 are 5 away and
    // do. With threshold 0 a distance of 0 would already be enough, so the gross has to differ by
    // more than 1e-6: 100.0000001 does not arm, 100.01 does.
    const QList<ArmingCase> cases = {
        {"print key arms every reading",
         [](TCustomScaleWeighing&) {},
         Reading(5, false, true),
         {},
         TArmingRule::PrintKey},
        {"nothing without a weighing type",
         [](TCustomScaleWeighing& s) { s.WeightingItem.SetIdWeightingType(0); },
         Reading(5, true, true),
         {},
         TArmingRule::None},
        {"an armed window is not armed again", [](TCustomScaleWeighing&) {}, Reading(5, true, true),
         [] {
             TWeighingState s;
             // The reading is in PRINT mode and would arm by the print key; the pending request
             // alone prevents it.
             s.WeighingRequested = true;
             return s;
         }(),
         TArmingRule::None},
        {"stable above threshold after dwell, load went down",
         [](TCustomScaleWeighing& s) { AutoStable(s, 2); }, Reading(12, true), Dwell(true),
         TArmingRule::AutoStable},
        {"load not taken off since the last weighing", [](TCustomScaleWeighing& s) { AutoStable(s, 11); },
         Reading(12, true), Dwell(true), TArmingRule::None},
        {"minimum exactly at the threshold counts as taken off",
         [](TCustomScaleWeighing& s) { AutoStable(s, 10); }, Reading(12, true), Dwell(true),
         TArmingRule::AutoStable},
        {"dwell not done", [](TCustomScaleWeighing& s) { AutoStable(s, 2); }, Reading(12, true), Dwell(false),
         TArmingRule::None},
        {"unstable load does not arm auto-stable", [](TCustomScaleWeighing& s) { AutoStable(s, 2); },
         Reading(12, false), Dwell(true), TArmingRule::None},
        {"gross at the threshold is not above it", [](TCustomScaleWeighing& s) { AutoStable(s, 2); },
         Reading(10, true), Dwell(true), TArmingRule::None},
        {"on change, threshold 0: equal gross within 1e-6 does not arm",
         [](TCustomScaleWeighing& s) { OnChange(s, 0, 2, 100); },
         Reading(100.0000001, true),
         {},
         TArmingRule::None},
        {"on change, threshold 0: another gross arms",
         [](TCustomScaleWeighing& s) { OnChange(s, 0, 2, 100); },
         Reading(100.01, true),
         {},
         TArmingRule::WeighOnChange},
        {"on change, threshold 5: 104 after 100 does not arm",
         [](TCustomScaleWeighing& s) { OnChange(s, 5, 2, 100); },
         Reading(104, true),
         {},
         TArmingRule::None},
        {"on change, threshold 5: 105 after 100 arms",
         [](TCustomScaleWeighing& s) { OnChange(s, 5, 2, 100); },
         Reading(105, true),
         {},
         TArmingRule::WeighOnChange},
        {"on change, threshold 5: 95 after 100 arms (a drop is a change)",
         [](TCustomScaleWeighing& s) { OnChange(s, 5, 2, 100); },
         Reading(95, true),
         {},
         TArmingRule::WeighOnChange},
        {"on change of type 2 waits for a stable reading",
         [](TCustomScaleWeighing& s) { OnChange(s, 5, 2, 100); },
         Reading(120, false),
         {},
         TArmingRule::None},
        {"on change of type 1 arms on an unstable reading",
         [](TCustomScaleWeighing& s) { OnChange(s, 5, 1, 100); },
         Reading(120, false),
         {},
         TArmingRule::WeighOnChange},
        {"a new window (no last gross) arms on its first stable reading",
         [](TCustomScaleWeighing& s) { OnChange(s, 0, 2, TCustomWeighting::NoLastValue); },
         Reading(0, true),
         {},
         TArmingRule::WeighOnChange},
        {"on change after a lost reading: the weighed load is still on the scale",
         [](TCustomScaleWeighing& s) {
             // The gross is 20 away from the last one, well over the threshold of 5, but the load
             // was weighed before the link was lost and has not left the scale, so it must not be
             // weighed twice. The next case differs only in not setting IsLoadWeighed, and it
             // arms.
             OnChange(s, 5, 1, 100);
             s.WeightingItem.IsLoadWeighed = true;
         },
         Reading(120, false), LostUnderLoad(), TArmingRule::None},
        {"on change after a lost reading, once the weighed load went off, arms",
         [](TCustomScaleWeighing& s) { OnChange(s, 5, 1, 100); }, Reading(120, false), LostUnderLoad(),
         TArmingRule::WeighOnChange},
    };
    for (const ArmingCase& c : cases) {
        TCustomScaleWeighing scale;
        // The type is set before Setup runs, so that the case without a weighing type can put it
        // back to 0.
        scale.WeightingItem.SetIdWeightingType(7);
        c.Setup(scale);
        EXPECT_EQ(TWeighingTriggers::ArmingRule(scale, c.Reading, c.State), c.Expected) << c.Name;
    }
}

TEST(WeighingTriggers, TakingAnArmedWeighing) {
    struct Case {
        const char* Name;
        bool Valid, Stable;
        // The first flag means weighing on change is on with type 1, the second that auto-save is
        // armed with type 1.
        bool AutoTrackingType1, AutoSaveType1Armed;
        bool AlibiEnabled;
        qint32 AlibiNbr;
        bool AlibiRequest;
        TTakeDecision Expected;
    };
    // An invalid reading waits even with both type 1 modes on. An unstable one waits unless one of
    // these modes accepts it. An indicator with alibi numbers needs a number before the weighing:
    // with 0 it is asked for one, with the request out the weighing waits, and with 42 it goes
    // ahead.
    const QList<Case> cases = {
        {"stable and valid", true, true, false, false, false, 0, false, TTakeDecision::Weigh},
        {"invalid never", false, true, true, true, false, 0, false, TTakeDecision::Wait},
        {"unstable waits", true, false, false, false, false, 0, false, TTakeDecision::Wait},
        {"unstable with weigh on change of type 1", true, false, true, false, false, 0, false,
         TTakeDecision::Weigh},
        {"unstable with auto-save of type 1", true, false, false, true, false, 0, false,
         TTakeDecision::Weigh},
        {"alibi indicator without number asks for it", true, true, false, false, true, 0, false,
         TTakeDecision::RequestAlibi},
        {"alibi request out: wait for the answer", true, true, false, false, true, 0, true,
         TTakeDecision::Wait},
        {"alibi number arrived", true, true, false, false, true, 42, false, TTakeDecision::Weigh},
    };
    for (const Case& c : cases) {
        TCustomScaleWeighing scale;
        scale.SetIsAutoTrackingWgt(c.AutoTrackingType1);
        // A false flag also selects type 2, so an unstable reading cannot be accepted by a type 1
        // left in the settings.
        scale.SetAutoTrackingType(c.AutoTrackingType1 ? 1 : 2);
        scale.SetAutoSaveWgtInSecType(c.AutoSaveType1Armed ? 1 : 2);
        TWeighingState state;
        state.WeighingRequested = true;
        // The type is only a setting; this flag tells that auto-save was really started, so the
        // case needs both.
        state.AutoSaveArmed = c.AutoSaveType1Armed;
        TScaleReading r = Reading(10, c.Stable);
        r.Valid = c.Valid;
        r.AlibiEnabled = c.AlibiEnabled;
        r.AlibiNbr = c.AlibiNbr;
        r.AlibiRequest = c.AlibiRequest;
        EXPECT_EQ(TWeighingTriggers::TakeDecision(scale, r, state), c.Expected) << c.Name;
    }
}

TEST(WeighingTriggers, AutomaticTareOfTheRequestIndicator) {
    // Indicator 67, interval 0.5: the load is off (|gross| <= 1) while the
    // indicator still holds a tare and shows a negative net.
    auto due = [](std::function<void(TCustomScaleWeighing&, TScaleReading&, TWeighingState&, bool&)> change) {
        TCustomScaleWeighing scale;
        scale.SetIdMeasurer(TWeighingTriggers::AutoTareMeasurer);
        scale.SetPlotValue(0.5);
        // The gross sits exactly on the limit of two intervals, 2 * 0.5 = 1, and the net follows
        // from the tare: 1 - 20 = -19.
        TScaleReading r = Reading(1.0, true);
        r.Tare = 20;
        r.Net = -19;
        TWeighingState state;
        state.AutoTareDone = false;
        bool visible = true;
        change(scale, r, state, visible);
        return TWeighingTriggers::AutoTareDue(scale, r, state, visible);
    };
    EXPECT_TRUE(due([](auto&, auto&, auto&, bool&) {}));
    EXPECT_FALSE(due([](auto& s, auto&, auto&, bool&) { s.SetIdMeasurer(66); })) << "other indicator";
    EXPECT_FALSE(due([](auto&, auto&, auto& st, bool&) { st.AutoTareDone = true; })) << "once per weighing";
    EXPECT_FALSE(due([](auto&, auto&, auto& st, bool&) { st.WeighingRequested = true; })) << "armed";
    EXPECT_FALSE(due([](auto&, auto&, auto&, bool& v) { v = false; })) << "tare not offered";
    EXPECT_FALSE(due([](auto&, auto& r, auto&, bool&) { r.TareRequest = true; })) << "request pending";
    EXPECT_FALSE(due([](auto&, auto& r, auto&, bool&) { r.AlibiRequest = true; })) << "alibi pending";
    // Tare and net are changed separately, although a real indicator would move them together:
    // here the net stays at -19, in the next check the tare stays at 20. Each condition is thus
    // seen to block by itself.
    EXPECT_FALSE(due([](auto&, auto& r, auto&, bool&) { r.Tare = 0; })) << "no tare held";
    EXPECT_FALSE(due([](auto&, auto& r, auto&, bool&) { r.Net = 0.5; })) << "net not negative";
    EXPECT_FALSE(due([](auto&, auto& r, auto&, bool&) { r.Stable = false; })) << "unstable";
    // The limit applies to the absolute gross: 1.01 is just outside, while -1.0 in the last check
    // is still inside.
    EXPECT_FALSE(due([](auto&, auto& r, auto&, bool&) { r.Gross = 1.01; })) << "load still on";
    EXPECT_TRUE(due([](auto&, auto& r, auto&, bool&) { r.Gross = -1.0; })) << "within two intervals below 0";
}

// A link lost under a weighed load holds that load until the scale passed its
// empty threshold or another weighing was stored; a loss without a weighed
// load on the scale holds nothing.
TEST(WeighingTriggers, ReadingLostUnderAWeighedLoad) {
    struct Case {
        const char* Name;
        bool LoadWeighedAtLoss;
        bool LoadWeighedAfterReading;
        // The result of handling the reading: 0 when no weighing was stored, otherwise a value
        // other than 0.
        qint32 Stored;
        bool Held;
    };
    const Case cases[] = {
        {"no weighed load: nothing held", false, false, 0, false},
        {"weighed load, reading back above the threshold: held", true, true, 0, true},
        {"weighed load, scale emptied since", true, false, 0, false},
        {"weighed load, a new weighing stored", true, true, 42, false},
    };
    for (const Case& c : cases) {
        TCustomScaleWeighing scale;
        TWeighingState state;
        scale.WeightingItem.IsLoadWeighed = c.LoadWeighedAtLoss;
        // Sets the hold only if the load is weighed at this moment, which is why the flag is
        // assigned before the call.
        TWeighingTriggers::NoteReadingLost(state, scale);
        // Written by hand here; in the window, TrackThresholdDwell clears it once the load has
        // gone down.
        scale.WeightingItem.IsLoadWeighed = c.LoadWeighedAfterReading;
        // Ends the hold when the load is no longer marked as weighed or a weighing was stored. In
        // the last case the load is still marked, and the 42 alone releases it.
        TWeighingTriggers::NoteReadingHandled(state, scale, c.Stored);
        EXPECT_EQ(state.ReadingLostUnderWeighedLoad, c.Held) << c.Name;
    }
}

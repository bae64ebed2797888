// The routine variants of the driver machine, each tested once with a minimal
// line protocol ("<number>\n" is a frame), so driver cases only name theirs.
#include "DriverHarness.h"
#include "indDriverBase.h"
#include "indRegistry.h"
#include "uIndParse.h"

#include <gtest/gtest.h>

namespace {

// Reads one number per line and sends one fixed request, so a difference between two test cases
// comes from the profile codes and not from the protocol. The driver owns the instance; a test
// reaches the counters through TRig::Protocol.
class TLineProtocol : public TIndicatorProtocol {
public:
    // Returns false until a line end has come and leaves RxText alone, so the next chunk is added
    // to it: "1" followed by "2\n" is read as 12. A complete line returns true even when its text
    // is not a number.
    bool ParseFrame(TTransmission& t) override {
        const qsizetype end = t.RxText.indexOf('\n');
        if (end < 0)
            return false;
        // Text that is no weight gives an empty optional. Then only Valid changes here; Net, Gross
        // and Stable keep what the previous frame left in them.
        if (const auto value = IndParse::Weight(t.RxText.left(end))) {
            t.Net = t.Gross = *value;
            t.Valid = true;
            t.Stable = true;
        } else {
            t.Valid = false;
        }
        // The whole buffer goes, not just the line: with "1\n2\n" in one chunk the reading is 1
        // and the 2 is dropped. The tests therefore send one frame at a time.
        t.RxText.clear();
        return true;
    }
    // Fills the optional on each call, so a request driver gets a command whenever it asks.
    // TimeoutTables and OpenClosePollTable compare the written bytes with this exact text, so it
    // cannot be changed here alone.
    std::optional<QByteArray> NextCommand(TTransmission& t) override {
        t.LastCommand = TTransmission::CmdRead;
        return QByteArray("R\n");
    }
    // The count is how TimeoutTables knows that the timer it has just run was the reply time-out
    // and not a poll.
    void OnTimeout(TTransmission&) override { ++Timeouts; }
    void OnGiveUp(TTransmission&) override { ++GiveUps; }
    int Timeouts = 0;
    int GiveUps = 0;
};

// A driver built from a code string on a fake link and a manual clock. The driver holds the
// address of Time and OnChange captures this, so a rig has to stay where it was constructed.
struct TRig {
    explicit TRig(const QString& codes) {
        // The open code alone picks the transport: O4 builds the TCP driver, anything else the
        // serial one, and the fake link is told which of the two it stands for.
        const bool tcp = codes.startsWith("O4");
        auto ownedLink = std::make_unique<TFakeLink>(!tcp);
        // The plain pointers are taken before the unique_ptrs are moved into the driver. They own
        // nothing and are good for as long as Driver exists.
        Link = ownedLink.get();
        auto protocol = std::make_unique<TLineProtocol>();
        Protocol = protocol.get();
        const auto profile = ProfileFromCodes(codes);
        EXPECT_TRUE(profile) << codes.toStdString();
        if (tcp)
            Driver = std::make_unique<TTcpIpIndicatorDriver>("TTestTcp", *profile, std::move(protocol),
                                                             TTransmissionEnv{&Time, std::move(ownedLink)});
        else
            Driver = std::make_unique<TSerialIndicatorDriver>("TTestSerial", *profile, std::move(protocol),
                                                              TTransmissionEnv{&Time, std::move(ownedLink)});
        // Stores Valid as it is at the moment of the call. A pulse that sets Valid and clears it
        // again leaves {true, false} here, which a look at the driver afterwards could not show.
        Driver->OnChange = [this] {
            Changes.append(Driver->Valid);
            return 0;
        };
    }
    // Hands over the recorded changes and leaves the list empty, so each check sees just what
    // happened since the last one.
    QList<bool> TakeChanges() { return std::exchange(Changes, {}); }

    // Declared before Driver so that it is destroyed after it: the driver's timers run on this
    // clock.
    TManualTimeSource Time;
    TFakeLink* Link = nullptr;
    TLineProtocol* Protocol = nullptr;
    std::unique_ptr<TTransmission> Driver;
    QList<bool> Changes;
};

// One row per time-out variant: what each time-out in a row does once the
// indicator has gone silent after a good frame.
struct TTick {
    // An empty list means the listener must not be called at all during the tick.
    QList<bool> Changes; // Valid seen by each OnChange during the tick
    bool Valid;
    bool Zeroed; // weights and Stable cleared
    bool Connected;
    int Writes; // "R\n" requests written during the tick
};

// The ticks follow one another on the same rig: each starts from the state the one before it left,
// so moving or dropping one changes what the next has to expect.
struct TTimeoutCase {
    const char* Codes;
    std::vector<TTick> Ticks;
};

// Brings each variant to a good reading of 5, lets the line go silent and then runs the clock from
// one time-out to the next, comparing notifications, state, link and written bytes with the table
// after each.
TEST(DriverVariants, TimeoutTables) {
    // The first missed reply tells the listener: the reading it keeps is no
    // longer steady.
    const TTick firstMiss{{true}, true, false, true, 1};
    // Net is still 5, so this tick is not zeroed, and the listener hears nothing new because
    // firstMiss has already told it.
    const TTick retry{{}, true, false, true, 1};
    // In the T1 rows this is the fourth time-out and those after it. The listener is told again
    // each time, and the request still goes out, so an indicator that comes back has something to
    // answer.
    const TTick giveUp{{false}, false, true, true, 1};
    const TTimeoutCase cases[] = {
        {"O1 C1 cmd R1 T1", {firstMiss, retry, retry, giveUp, giveUp, giveUp}},
        // Keeping Valid after silence would report a dead indicator's zero as
        // valid: the variant invalidates like T1.
        {"O1 C1 cmd R1 T1-", {firstMiss, retry, retry, giveUp, giveUp}},
        {"O1 C1 cmd R1 T1*", {firstMiss, retry, retry, giveUp, giveUp}},
        // The fourth closes the socket, the fifth reconnects, and the count
        // starts again once polling has resumed.
        {"O4 C1 cmd R3 T2",
         {firstMiss,
          retry,
          retry,
          {{false}, false, true, false, 0},
          {{false}, false, true, true, 0},
          {{}, false, true, true, 2}}},
        {"O4 C1 cmd R3 T2-",
         {firstMiss, retry, retry, {{false}, false, true, true, 0}, {{false}, false, true, true, 0}}},
        // Print over TCP: each poll re-arms the time-out; zeroed at the third.
        {"O4 C1 P3 R5 T3",
         {{{}, false, false, true, 0},
          {{}, false, false, true, 0},
          {{false}, false, true, true, 0},
          {{false}, false, true, true, 0}}},
        // Dialogue keep-alive: invalid at every tick, the request repeated.
        {"O4 C1 cmd R3 T4 dialogue",
         {{{false}, false, false, true, 1},
          {{false}, false, false, true, 1},
          {{false}, false, false, true, 1}}},
    };
    for (const TTimeoutCase& c : cases) {
        SCOPED_TRACE(c.Codes);
        TRig rig(c.Codes);
        TTransmission& d = *rig.Driver;
        ASSERT_TRUE(d.Open());
        // The first poll falls within these 300 ms. The reply has to come after it, since a
        // request driver reads only what it has asked for.
        rig.Time.Advance(300);
        rig.Link->PeerSend("5\n");
        ASSERT_EQ(d.Net, 5);
        rig.Time.Advance(300); // the next poll arms the time-out
        // Drops the notification of the good frame and the requests sent so far, which would
        // otherwise be counted in the first tick.
        rig.TakeChanges();
        rig.Link->TakeWritten();
        int index = 0;
        for (const TTick& tick : c.Ticks) {
            SCOPED_TRACE("time-out " + std::to_string(++index));
            const int before = rig.Protocol->Timeouts;
            // The next timer due may be a poll or a reconnect instead of the reply time-out, so
            // the clock goes forward one due time after another until the counter moves. Five
            // steps are the limit, which keeps a variant that has stopped timing out from looping
            // for ever.
            for (int guard = 0; guard < 5 && rig.Protocol->Timeouts == before; ++guard) {
                const qint64 due = rig.Time.NextDueIn();
                ASSERT_GE(due, 0) << "nothing armed";
                rig.Time.Advance(due);
            }
            // Exactly one more: a second time-out within the same step would mix two rows of the
            // table.
            ASSERT_EQ(rig.Protocol->Timeouts, before + 1);
            EXPECT_EQ(rig.TakeChanges(), tick.Changes);
            EXPECT_EQ(d.Valid, tick.Valid);
            EXPECT_EQ(d.IsConnected(), tick.Connected);
            // All three conditions together make up Zeroed. After firstMiss Stable is already
            // false but Net is 5, so the result is false as the table says.
            EXPECT_EQ(d.Net == 0 && d.Gross == 0 && !d.Stable, tick.Zeroed);
            EXPECT_EQ(rig.Link->TakeWritten(), QByteArray("R\n").repeated(tick.Writes));
        }
    }
}

TEST(DriverVariants, GiveUpInvalidatesBeforeItNotifies) {
    TRig rig("O1 C1 cmd R1 T1");
    TTransmission& d = *rig.Driver;
    d.Open();
    rig.Time.Advance(300);
    rig.Link->PeerSend("7\n");
    // The reading kept over the missed replies is never steady, and once it
    // is invalid it is zero.
    bool sawStaleReading = false;
    // Replaces the rig's recorder only after the good frame, whose own notification is rightly
    // stable and would set the flag.
    d.OnChange = [&] {
        sawStaleReading = sawStaleReading || d.Stable || (!d.Valid && (d.Net != 0 || d.Gross != 0));
        return 0;
    };
    // The next poll comes after 300 ms and arms 1500 ms; four time-outs in a row reach the give-up
    // of T1, 6300 ms in all.
    rig.Time.Advance(300 + 4 * 1500);
    EXPECT_FALSE(sawStaleReading);
    EXPECT_FALSE(d.Valid);
}

// Sends one frame in two chunks and checks what its completion does. R5 reports a pulse, valid and
// then invalid again, while the other variants leave the reading valid.
TEST(DriverVariants, ReceiveTable) {
    struct TCase {
        const char* Codes;
        QList<bool> Changes;
        bool PollRestarted;
        bool Alive;
    };
    const TCase cases[] = {
        {"O1 C1 P1 R1 T1", {true}, true, true},        {"O1 C1 cmd R2 T1", {true}, true, true},
        {"O4 C1 cmd R3 T2", {true}, true, true},       {"O4 C1 P1 R4 T2", {true}, true, true},
        {"O1 C1 P2 R5 T3", {true, false}, true, true}, {"O1 C2 P0 R6 -", {true}, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Codes);
        TRig rig(c.Codes);
        TTransmission& d = *rig.Driver;
        ASSERT_TRUE(d.Open());
        // A poll first: a request driver reads only the reply to a request.
        rig.Time.Advance(300);
        // With the timer stopped by hand, finding it active later proves that the received frame
        // restarted it. R6 is the row that leaves it stopped.
        d.PollTimer->Stop();
        rig.Link->PeerSend("1");
        // Half a frame must not reach the listener. The next chunk completes it to "12\n", and
        // only then is there one reading to report.
        EXPECT_TRUE(rig.TakeChanges().isEmpty());
        rig.Link->PeerSend("2\n");
        EXPECT_EQ(rig.TakeChanges(), c.Changes);
        EXPECT_EQ(d.PollTimer->IsActive(), c.PollRestarted);
        EXPECT_EQ(d.Alive, c.Alive);
        EXPECT_EQ(d.RetryCount, 0);
    }
}

// Bytes that do not make a frame wait for the rest only until the time-out
// already running: noise never keeps a dead reading alive.
TEST(DriverVariants, IncompleteChunksKeepTheRunningTimeout) {
    // The first chunk comes 1000 ms into the 1500 and the second at 1499. Had either of them armed
    // the timer anew, the time-out would not fall on the very next millisecond.
    TRig rig("O1 C1 P1 R1 T1");
    TTransmission& d = *rig.Driver;
    d.Open();
    rig.Time.Advance(300); // poll arms 1500 ms
    rig.Time.Advance(1000);
    rig.Link->PeerSend("1");
    rig.Time.Advance(499);
    EXPECT_EQ(rig.Protocol->Timeouts, 0);
    rig.Link->PeerSend("2");
    rig.Time.Advance(1);
    EXPECT_EQ(rig.Protocol->Timeouts, 1);
    // With nothing armed (a poll that arms nothing), a partial frame arms it.
    TRig print("O1 C1 P2 R5 T3");
    print.Driver->Open();
    print.Time.Advance(300);
    EXPECT_FALSE(print.Driver->ResponseTimer->IsActive());
    print.Link->PeerSend("1");
    EXPECT_TRUE(print.Driver->ResponseTimer->IsActive());
}

// A link that goes down under the driver takes the reading with it at once,
// whatever the variant, and the next time-out opens it again.
TEST(DriverVariants, LostLinkTable) {
    // At least one row for each of the open codes O1 to O4, and for serial and TCP drivers that
    // poll, stream or print. A new variant belongs in this list too.
    const char* const variants[] = {"O1 C1 P1 R1 T1",  "O3 C2 P4 R1 T1-",          "O1 C1 cmd R1 T1*",
                                    "O4 C1 cmd R3 T2", "O4 C1 P1 R3 T2-",          "O2 C1 P2 R5 T3",
                                    "O4 C1 P3 R5 T3",  "O4 C1 cmd R3 T4 dialogue", "O2 C2 P0 R6 -"};
    for (const char* codes : variants) {
        SCOPED_TRACE(codes);
        TRig rig(codes);
        TTransmission& d = *rig.Driver;
        ASSERT_TRUE(d.Open());
        rig.Time.Advance(300);
        rig.Link->PeerSend("5\n");
        rig.TakeChanges();
        // Without this a print variant would already be invalid here, and the check that the lost
        // link clears the reading would prove nothing.
        d.Valid = d.Stable = true; // as a print variant leaves it before its pulse
        bool staleSeen = false;
        // Looks at the reading from inside the callback: the driver must have cleared it before it
        // notifies, not just by the time PeerClose returns. The changes still go to the rig, so
        // TakeChanges keeps working.
        d.OnChange = [&] {
            staleSeen = staleSeen || d.Valid || d.Stable || d.Net != 0;
            rig.Changes.append(d.Valid);
            return 0;
        };
        rig.Link->PeerClose();
        // One notification and no more, with Valid already false.
        EXPECT_EQ(rig.TakeChanges(), QList<bool>{false});
        EXPECT_FALSE(staleSeen);
        EXPECT_EQ(d.Net, 0);
        EXPECT_FALSE(d.Alive);
        const qint64 due = rig.Time.NextDueIn();
        ASSERT_GE(due, 0) << "nothing armed to reopen";
        // The reopening may come sooner than a full reply time-out but not later, so a lost link
        // is not left waiting longer than a lost reply.
        EXPECT_LE(due, d.EffectiveResponseTimeout());
        rig.Time.Advance(due);
        EXPECT_TRUE(d.IsConnected());
        EXPECT_FALSE(staleSeen);
    }
}

// Calls Open, Poll and Close by hand and checks what each leaves behind. In these rows the O2
// drivers count as alive from the opening on, and the C2 drivers keep Valid through Close.
TEST(DriverVariants, OpenClosePollTable) {
    struct TCase {
        const char* Codes;
        bool AliveAfterOpen;
        bool ValidAfterClose;
        bool PollResult;
        bool PollArmsTimeout;
        bool PollKeepsBuffer;
        QByteArray PollWrites;
    };
    const TCase cases[] = {
        {"O1 C1 P1 R1 T1", false, false, true, true, false, ""},
        {"O2 C2 P0 R6 -", true, true, false, false, true, ""},
        {"O3 C2 P4 R1 T1-", false, true, true, true, false, ""},
        {"O2 C1 P2 R5 T3", true, false, true, false, false, ""},
        {"O4 C1 P3 R5 T3", false, false, true, true, false, ""},
        {"O1 C1 P5 R1 T1", false, false, true, true, true, ""},
        {"O1 C1 cmd R1 T1", false, false, true, true, false, "R\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Codes);
        TRig rig(c.Codes);
        TTransmission& d = *rig.Driver;
        ASSERT_TRUE(d.Open());
        EXPECT_EQ(d.Alive, c.AliveAfterOpen);
        EXPECT_TRUE(d.Open()) << "open while open";
        // Stops the driver's own polling so that the call to Poll below is the only one, and what
        // it arms, clears or writes is its own doing.
        d.PollTimer->Stop();
        // Leftover bytes show whether Poll empties the buffer. P0 and P5 keep them; the other
        // polls in the table start from an empty one.
        d.RxText = "partial";
        EXPECT_EQ(d.Poll(), c.PollResult);
        EXPECT_EQ(d.ResponseTimer->IsActive(), c.PollArmsTimeout);
        EXPECT_EQ(d.RxText.isEmpty(), !c.PollKeepsBuffer);
        EXPECT_EQ(rig.Link->TakeWritten(), c.PollWrites);
        // Set by hand because no frame has come in. Otherwise Valid would be false after Close for
        // every variant and the column would tell nothing.
        d.Valid = true;
        d.Close();
        EXPECT_EQ(d.Valid, c.ValidAfterClose);
        EXPECT_FALSE(d.Alive);
        EXPECT_FALSE(d.PollTimer->IsActive() || d.ResponseTimer->IsActive());
        // Closed: nothing is written; only P4 still arms the time-out.
        const bool armsWhenClosed = QString(c.Codes).contains("P4");
        // The result is false even for the variants whose Poll returned true while open.
        EXPECT_FALSE(d.Poll());
        EXPECT_EQ(d.ResponseTimer->IsActive(), armsWhenClosed);
        EXPECT_TRUE(rig.Link->TakeWritten().isEmpty());
    }
}

// Here a reopening that fails must arm the next attempt itself, or the driver would stay closed
// after the first failure.
TEST(DriverVariants, SerialReopenKeepsTryingUntilThePortIsBack) {
    TRig rig("O1 C1 P1 R1 T1");
    TTransmission& d = *rig.Driver;
    d.Open();
    rig.Time.Advance(300);
    rig.Link->FailOpen = true;
    rig.Link->PeerClose();
    rig.Time.Advance(1500); // reopen fails
    EXPECT_FALSE(d.IsConnected());
    rig.Time.Advance(1500); // and is tried again
    // The opening by the test and two failed attempts, one after each 1500 ms.
    EXPECT_EQ(rig.Link->OpenCalls, 3);
    rig.Link->FailOpen = false;
    rig.Time.Advance(1500);
    EXPECT_TRUE(d.IsConnected());
    // An open port is not enough: polling must have started again as well, or no reading would
    // follow.
    EXPECT_TRUE(d.PollTimer->IsActive());
}

// A port that is not there when the window opens is tried again on the same
// cadence, for every serial variant, the print ones included.
TEST(DriverVariants, PortAbsentAtOpenIsRetried) {
    for (const char* codes : {"O1 C1 P1 R1 T1", "O3 C2 P4 R1 T1-", "O2 C1 P2 R5 T3", "O2 C2 P0 R6 -"}) {
        SCOPED_TRACE(codes);
        TRig rig(codes);
        TTransmission& d = *rig.Driver;
        rig.Link->FailOpen = true;
        EXPECT_FALSE(d.Open());
        EXPECT_FALSE(d.Alive);
        rig.Time.Advance(1500);
        // The failed Open and one retry.
        EXPECT_EQ(rig.Link->OpenCalls, 2);
        rig.Link->FailOpen = false;
        rig.Time.Advance(1500);
        EXPECT_TRUE(d.IsConnected());
        // The owner's Close ends the retries.
        d.Close();
        rig.Link->FailOpen = true;
        const int calls = rig.Link->OpenCalls;
        // More than six retry periods of 1500 ms, so a retry left armed by Close would show in the
        // count.
        rig.Time.Advance(10000);
        EXPECT_EQ(rig.Link->OpenCalls, calls);
    }
}

// Compares the registry with a table written out by hand. A new driver needs a row here, and a
// changed profile string has to be changed in both places.
TEST(DriverVariants, ProfileCodesOfTheBuiltDrivers) {
    // The variant codes each built class must run by: a slip in a class's
    // profile string fails here.
    const std::map<QString, QString> expected = {
        {"TSerialRinstrum_R320", "O1 C1 cmd R1 T1"},
        {"TSerialRinstrum_R420", "O1 C1 cmd R1 T1"},
        {"TTcpIp_RinstrumR420", "O4 C1 cmd R3 T2"},
        {"TSerialRinstrum_Auto", "O1 C1 P1 R1 T1"},
        {"TSerialDiniArgeo_Cont", "O1 C1 P1 R1 T1"},
        {"TSerialDiniArgeo_Req", "O1 C1 cmd R1 T1"},
        {"TSerial_Laumas_WDESK_L_Continuous_1", "O1 C1 P4 R1 T1"},
        {"TSerial_Laumas_WDESK_L_Continuous_2", "O1 C1 P4 R1 T1"},
        {"TSerial_Laumas_WDESK_L_Continuous_3", "O1 C1 P4 R1 T1"},
        {"TSerial_Laumas_WDESK_L_Continuous_4", "O1 C1 P4 R1 T1"},
        {"TSerial_Laumas_WDESK_L_CommandMode_1", "O1 C1 cmd R1 T1"},
        {"TSerial_Laumas_WDESK_L_CommandMode_2", "O1 C1 cmd R1 T1"},
        {"TSerial_Laumas_WDESK_L_Print_P190", "O2 C2 P0 R6 -"},
        {"TTcpIpLaumas_WDESK_L_Print_P190", "O4 C1 P3 R5 T3"},
        {"TSerial_TScale_BWS_M", "O1 C1 cmd R1 T1"},
        {"TSerial_TScale_BWS_M_Auto", "O1 C1 P1 R1 T1"},
        {"TSerial_Satis_STB_7_F1", "O1 C1 P1 R1 T1"},
        {"TSerial_Satis_STB_7_F2", "O1 C1 P1 R1 T1"},
        {"TSerial_Satis_STB_7_Print1", "O2 C1 P2 R5 T3"},
        {"TSerial_IHG_TMI_LP7510_Auto", "O1 C1 P1 R1 T1"},
        {"TSerial_IHG_TMI_LP7510", "O1 C1 cmd R1 T1"},
        {"TSerial_Caisun_XK315A1", "O1 C1 cmd R1 T1"},
        {"TSerial_Caisun_XK315A1_Auto", "O1 C1 P1 R1 T1"},
        {"TSerialAxis_Long_PrintMode", "O2 C2 P0 R6 -"},
        {"TSerialDomvik_QLN1", "O1 C1 cmd R1 T1"},
        {"TTcpIpDomvik_QLN1", "O4 C1 cmd R3 T2"},
        {"TSerialDomvik_Display", "O1 C1 P1 R1 T1"},
        {"TTcpIpDomvik_Display", "O4 C1 P1 R3 T2"},
        {"TSerial_IT3000", "O1 C1 cmd R1 T1"},
        {"TTcpIP_IT3000", "O4 C1 cmd R3 T2"},
        {"TSerial_IT3000_Auto", "O1 C1 P1 R1 T1"},
        {"TSerial_IT3000_Toledo_Auto", "O1 C1 P1 R1 T1"},
        {"TSerial_BrenvoOlrikvan_RQT_Req", "O1 C1 cmd R2 T1"},
        {"TTcpIp_BrenvoOlrikvan_RQT_Req", "O4 C1 cmd R3 T2"},
        {"TSerial_BrenvoOlrikvan_RQT_Cont", "O1 C1 P1 R1 T1"},
        {"TTcpIp_BrenvoOlrikvan_RQT_Cont", "O4 C1 P1 R3 T2"},
        {"TSerial_BrenvoOlrikvan_RQT_Print", "O2 C1 P2 R5 T3"},
        {"TTcpIp_BrenvoOlrikvan_RQT_Print", "O4 C1 P3 R5 T3"},
        {"TSerial_BrenvoOlrikvan_RQT_Print_Alibi", "O2 C1 P2 R5 T3"},
        {"TTcpIp_BrenvoOlrikvan_RQT_Print_Alibi", "O4 C1 P3 R5 T3"},
        {"TSerial_BrenvoOlrikvan_ZQinternal_1", "O1 C1 cmd R2 T1"},
        {"TTcpIp_BrenvoOlrikvan_ZQinternal_1", "O4 C1 cmd R3 T2"},
        {"TSerial_BrenvoOlrikvan_FJX_Req", "O1 C1 cmd R3 T1"},
        {"TTcpIp_BrenvoOlrikvan_FJX_Req", "O4 C1 cmd R3 T2"},
        {"TSerial_BrenvoOlrikvan_NRV_StableOnly", "O1 C1 P1 R1 T1"},
        {"TTcpIp_BrenvoOlrikvan_NRV_StableOnly", "O4 C1 P1 R3 T2-"},
        {"TSerial_BrenvoOlrikvan_OMKFormula", "O1 C1 P1 R5 T3"},
        {"TTcpIp_BrenvoOlrikvan_OMKFormula", "O4 C1 P3 R5 T4"},
        {"TSerial_BrenvoOlrikvan_RQT_RW", "O2 C1 cmd R5 T3"},
        {"TTcpIp_BrenvoOlrikvan_RQT_RW", "O4 C1 cmd R5 T4"},
        {"TSerial_BrenvoOlrikvan_TDX10_Print", "O2 C1 P2 R5 T3"},
        {"TTcpIp_BrenvoOlrikvan_TDX10_Print", "O4 C1 P3 R5 T3"},
        {"TTcpIp_BarcodeReader_SICK_CLV620_Cont", "O4 C1 P3 R5 T3"},
        {"TSerial_TELTEKC60Checkweigher", "O2 C1 P2 R5 T3"},
        {"TTcpIp_TELTEKC60Checkweigher", "O4 C1 P3 R5 T3"},
        {"TSerialYaohua_XK3190_Auto", "O1 C1 P1 R1 T1"},
        {"TTcpIPYaohua_XK3190_Auto", "O4 C1 P1 R3 T2"},
        {"TSerial_AWO_Cont1", "O1 C1 P1 R1 T1"},
        {"TTcpIp_AWO_Cont1", "O4 C1 P1 R4 T2"},
        {"TSerial_CAS_PB_Cont", "O1 C1 P1 R1 T1"},
        {"TTcpIP_CAS_PB_Cont", "O4 C1 P1 R3 T2"},
        {"TSerial_FB1100_Cont1", "O1 C1 P1 R4 T1*"},
        {"TSerialHiweighX3AM_Cont", "O1 C1 P1 R1 T1"},
        {"TSerialFawagZOT3_P2", "O1 C1 P1 R1 T1"},
        {"TSerialRadwagPUEC31_Cont", "O1 C1 P1 R1 T1"},
        {"TSerialRadwagPUEC31_Req", "O1 C1 cmd R1 T1"},
        {"TSerialRadwagPUEC315_Print1", "O2 C2 P0 R6 -"},
        {"TTcpIpRadwagPUEC315_Print1", "O4 C1 P3 R5 T3"},
        {"TSerialAxis_Cont1", "O1 C1 P1 R1 T1"},
        {"TSerialAxis_ME03_Req", "O1 C1 cmd R4 T1"},
        {"TTcpIP_Axis_ME03_Req", "O4 C1 cmd R4 T2"},
        {"TSerialAxis_BA15C_Req", "O1 C1 cmd R4 T1"},
        {"TTcpIP_Axis_BA15C_Req", "O4 C1 cmd R4 T2"},
        {"TSerialVishay_VT200_Req", "O1 C1 cmd R2 T1"},
        {"TSerialVishay_VT200_Cont1", "O1 C1 P5 R1 T1"},
        {"TSerial_Scotload_SmartLoad_Cont_1", "O3 C1 P4 R1 T1-"},
        {"TSerialDiniArgeoDFWKRP_Req", "O1 C1 cmd R3 T1"},
        {"TTcpIp_DiniArgeoDFWKRP_Req", "O4 C1 cmd R3 T2"},
        // VRN
        {"TSerialVRN_Cont", "O3 C1 P4 R1 T1"},
        {"TSerialVRN_71K_9_2_Cont", "O3 C1 P4 R1 T1"},
        {"TSerialVRN_71K_9_2_Cont_Gross", "O3 C1 P4 R1 T1"},
        {"TSerialVRN_71K_9_2_Cont_Net", "O3 C1 P4 R1 T1"},
        {"TSerialVRN_71K_9_1_Cont", "O3 C1 P4 R1 T1"},
        {"TSerialVRN_71K_9_1_Cont_Gross", "O3 C1 P4 R1 T1"},
        {"TSerialVRN_71K_9_1_Cont_Net", "O3 C1 P4 R1 T1"},
        {"TSerialVRN_71K_9_2_CommandMode", "O3 C1 cmd R1 T1"},
        {"TSerialVRN_71K_9_1_CommandMode", "O3 C1 cmd R1 T1"},
        {"TSerialVRN_71K_8_PrintMode", "O2 C2 P0 R6 -"},
        {"TSerialVRN_71K_9_2_PrintMode", "O2 C2 P0 R6 -"},
        {"TTcpIPVRN_71K_8_Cont", "O4 C1 P1 R3 T2"},
        {"TSerialVRN_76K_Cont", "O3 C1 P4 R1 T1"},
        {"TSerialVRN_78_1_Continuous", "O3 C1 P4 R1 T1"},
        {"TSerialVRN_78_1_PrintMode", "O2 C2 P0 R6 -"},
        {"TSerialVRN_71K_8_PrintMode2", "O2 C2 P0 R6 -"},
        {"TSerialVRN_79_2_Cont", "O3 C1 P4 R1 T1"},
        {"TSerialVRN_73_27_Cont", "O3 C1 P4 R1 T1"},
        {"TTcpIPVRN_73_27_Cont", "O4 C1 P1 R3 T2"},
        {"TSerialVRN_620_BT_Cont", "O3 C1 P4 R4 T1"},
        {"TSerialVRN_76K_Prod_Cont", "O3 C1 P4 R4 T1"},
        {"TTcpIpVRN_76K_Prod_Cont", "O4 C1 P1 R3 T2"},
        {"TSerialVRN_79_2_CommandMode", "O1 C1 cmd R1 T1"},
        {"TSerialVRN_79_2_PrintMode", "O2 C2 P0 R6 -"},
        {"TSerialVRN_71_27_PrintMode2", "O2 C2 P0 R6 -"},
        {"TSerialVRN_71K_9_2_PrintMode2", "O2 C2 P0 R6 -"},
        {"TSerialVRN_73_27_PrintMode", "O2 C2 P0 R6 -"},
        {"TSerialVRN_71K_9_1_PrintMode", "O2 C2 P0 R6 -"},
        {"TSerialVRN_73K_1_PrintComplex", "O2 C1 P2 R5 T3"},
        {"TSerialVRN_73K_1_PrintSimple", "O2 C1 P2 R5 T3"},
        {"TSerialVRN_73K_1_PrintPr1", "O2 C1 P2 R5 T3"},
        {"TSerialVRN_73K_1_Continuous1", "O1 C1 P1 R1 T1"},
    };
    // The lookup below finds a built class that has no row; the sizes find a row whose class is no
    // longer built. A key repeated in the table counts once in the map and shows up here as well.
    ASSERT_EQ(BuiltIndicatorDrivers().size(), expected.size());
    for (const TBuiltDriver& built : BuiltIndicatorDrivers()) {
        SCOPED_TRACE(built.ClassName.toStdString());
        ASSERT_TRUE(expected.count(built.ClassName));
        EXPECT_EQ(built.ProfileCodes, expected.at(built.ClassName));
        const auto profile = ProfileFromCodes(built.ProfileCodes);
        ASSERT_TRUE(profile);
        // Reading the codes and writing them out again must give the same string, so no part of a
        // profile is lost on the way. The transport is passed in because the profile is asked for
        // its codes per transport.
        EXPECT_EQ(profile->Codes(built.Tcp), built.ProfileCodes);
    }
    // An unknown code must give no profile at all, not one with some default in its place.
    EXPECT_FALSE(ProfileFromCodes("O1 C9"));
}

} // namespace

// Parse cost per frame for every built driver: a frame fed through the
// driver's receive path (buffer, parser, reading, timers) on an in-memory
// link and a manual clock. Only the feeding is timed: a request driver's poll
// before each reply runs outside the timing.
#include "cManagerScaleTransmission.h"
#include "indDriverRows.h"
#include "indRegistry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>

namespace {

// The frame fed again and again, and the reply that brings a request
// driver to the state the frame answers (the frame itself when empty).
struct TBenchFrame {
    // Sent first in every iteration. When RestOfCycle is filled, this is only the answer to the
    // first request, and the others follow it.
    QByteArray Frame;
    // Empty means the poll made right after opening is still unanswered, so the first Frame
    // answers it. When set, this text uses up that poll outside the timing, and the loop polls
    // again before the first Frame.
    QByteArray Settle = {};
    // The station's side, for drivers that ask it whether a text is complete.
    std::function<void(const QByteArray&, TDriverTextAnswer&)> Station = {};
    // A request driver that asks several registers in turn: the replies to
    // the rest of its cycle, in the order it asks (the frame answers the
    // first). A reading is made only from a whole cycle.
    std::vector<QByteArray> RestOfCycle = {};
};

// The last line is what Tdx10Station waits for, and the 11.250 g line matches the 11.25 it answers
// with. Change the report and the station function together.
const QByteArray Tdx10Report = "TDX-10\r\nNO. 17\r\nWET W   12.500 g\r\nDRY W   11.250 g\r\nEND\r\n";

// Leaves the answer untouched until the text ends with the END line. In the byte-by-byte run the
// driver may hold only part of the report, and a part must not be answered as if it were complete.
void Tdx10Station(const QByteArray& text, TDriverTextAnswer& answer) {
    if (text.endsWith("END\r\n"))
        answer = {2, 11.25};
}

// The three weights agree with each other: 200 kg tare + 800 kg net = 1000 kg gross. Lines end
// with a bare line feed, and the same ticket serves the serial and the TCP driver.
const QByteArray P190Ticket = "LAUMAS\nDATE 17/12/26\nTIME 19:20\nID 0042\n------------\n"
                              "G     1000kg\nT      200kg\nN      800kg\n------------\nEND\n";

// Four replies make one cycle, each starting with its own register number. The two empty braces
// skip Settle and Station, because the fields are filled by position. The weights agree: 1234 net
// + 34 tare = 1268 gross.
TBenchFrame R320Cycle() {
    return {"81050021:0000000000000\r\n",
            {},
            {},
            {"81050027: 001234 kg N\r\n", "81050028: 000034 kg T\r\n", "81050026: 001268 kg G\r\n"}};
}

// Three replies make one cycle, shared by the serial and the TCP driver: 12.50 net + 2.00 in the
// last reply = 14.50 gross. Each reply ends with a semicolon and a carriage return, unlike the
// R320 replies.
TBenchFrame R420Cycle() {
    return {"20050026: 014.50 kg G;\r", {}, {}, {"20050027: 012.50 kg N;\r", "20050028: 002.00 kg;\r"}};
}

// Keys must equal the driver's ClassName exactly, because main looks them up by it and stops when
// one is missing. A map built from a list keeps the first entry of a key, so a change to a later
// entry with the same key has no effect.
const std::map<QString, TBenchFrame>& Frames() {
    // Built once, on the first call. Some literals are split after a \x escape because the escape
    // would otherwise swallow the hex digits that follow. A frame with zero bytes inside needs its
    // length given, as with the 18 bytes of the Toledo one; without it QByteArray would stop at
    // the first zero.
    static const std::map<QString, TBenchFrame> frames = {
        {"TSerialDiniArgeo_Cont", {"ST,GS,+0012.50kg \r\n"}},
        {"TSerialDiniArgeo_Req", {"ST   +   12.500     +    2.500  \r\n"}},
        {"TSerialRinstrum_R320", R320Cycle()},
        {"TSerialRinstrum_R420", R420Cycle()},
        {"TTcpIp_RinstrumR420", R420Cycle()},
        {"TSerialRinstrum_Auto", {"\x02 0012.50N\x03"}},
        {"TSerial_Laumas_WDESK_L_Continuous_1", {"001234\r\n"}},
        {"TSerial_Laumas_WDESK_L_Continuous_2", {"&a001234bcdefghijk\n"}},
        {"TSerial_Laumas_WDESK_L_Continuous_3", {"&abcdefgh001234ijk\n"}},
        {"TSerial_Laumas_WDESK_L_Continuous_4", {"&abcdefgh001234ijk\n"}},
        {"TSerial_Laumas_WDESK_L_CommandMode_1",
         {QByteArray::fromHex("0103100880000004d2000004d200000000000a42b2")}},
        {"TSerial_Laumas_WDESK_L_CommandMode_2", {"&01001234tkg \r", "&012xxxx\r"}},
        {"TSerial_Laumas_WDESK_L_Print_P190", {P190Ticket}},
        {"TTcpIpLaumas_WDESK_L_Print_P190", {P190Ticket}},
        {"TSerial_TScale_BWS_M", {"ST,NT-0001.25kg\r\n"}},
        {"TSerial_TScale_BWS_M_Auto", {"ST,GS,+0001.25kg\r\n"}},
        {"TSerial_Satis_STB_7_F1", {"ST,GS,+0001.25kg\r\n"}},
        {"TSerial_Satis_STB_7_F2", {"  012.50 kg\n"}},
        {"TSerial_Satis_STB_7_Print1", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerial_IHG_TMI_LP7510_Auto", {"ST,NT,-0002.50kg\r\n"}},
        {"TSerial_IHG_TMI_LP7510", {"ST,NT,-0002.50kg\r\n"}},
        // Net, then tare.
        {"TSerial_Caisun_XK315A1",
         {"\x02"
          "01052100\x40"
          "0\r",
          {},
          {},
          {"\x02"
           "01000000\x40"
           "0\r"}}},
        {"TSerial_Caisun_XK315A1_Auto", {"=0012.50"}},
        {"TSerialAxis_Long_PrintMode", {"-   12.340kg  \r\n"}},
        // Gross, net, tare.
        {"TSerialDomvik_QLN1", {"  012.50<GB>", {}, {}, {"  010.00<GN>", "  002.50<GT>"}}},
        {"TTcpIpDomvik_QLN1", {"  012.50<GB>", {}, {}, {"  010.00<GN>", "  002.50<GT>"}}},
        {"TSerialDomvik_Display", {"\x02  12.50    &    0 \r\n\x04"}},
        {"TTcpIpDomvik_Display", {"\x02  12.50    &    0 \r\n\x04"}},
        {"TSerial_IT3000", {"<000 07.03.2415:040123   1250.0   250.0  1000.0\r\n"}},
        {"TTcpIP_IT3000", {"<000 07.03.2415:040123   1250.0   250.0  1000.0\r\n"}},
        {"TSerial_IT3000_Auto", {"ST     12.50 kg\r\n"}},
        {"TSerial_IT3000_Toledo_Auto",
         {QByteArray("\x02\x22\x00\x20"
                     "001250000250\r\x00",
                     18)}},
        {"TSerial_BrenvoOlrikvan_RQT_Req", {"  ST +   12.500   +    2.500              \r\n"}},
        {"TTcpIp_BrenvoOlrikvan_RQT_Req", {"  ST +   12.500   +    2.500              \r\n"}},
        {"TSerial_BrenvoOlrikvan_RQT_Cont", {"  ST +   12.500   +    2.500              \r\n"}},
        {"TTcpIp_BrenvoOlrikvan_RQT_Cont", {"  ST +   12.500   +    2.500              \r\n"}},
        {"TSerial_BrenvoOlrikvan_RQT_Print", {"  ST +   12.500   +    2.500              \r\n"}},
        {"TTcpIp_BrenvoOlrikvan_RQT_Print", {"  ST +   12.500   +    2.500              \r\n"}},
        {"TSerial_BrenvoOlrikvan_RQT_Print_Alibi",
         {"\x1b   ST   +   1000.0   +     1200.0         000123\x02"}},
        {"TTcpIp_BrenvoOlrikvan_RQT_Print_Alibi",
         {"\x1b   ST   +   1000.0   +     1200.0         000123\x02"}},
        {"TSerial_BrenvoOlrikvan_ZQinternal_1", {"ST,GS, 1,234.5kg \r\n"}},
        {"TTcpIp_BrenvoOlrikvan_ZQinternal_1", {"ST,GS, 1,234.5kg \r\n"}},
        {"TSerial_BrenvoOlrikvan_FJX_Req", {"-    12.5kg\r\n"}},
        {"TTcpIp_BrenvoOlrikvan_FJX_Req", {"-    12.5kg\r\n"}},
        {"TSerial_BrenvoOlrikvan_NRV_StableOnly", {"          +    0012.5 kg\r\n"}},
        {"TTcpIp_BrenvoOlrikvan_NRV_StableOnly", {"          +    0012.5 kg\r\n"}},
        {"TSerial_BrenvoOlrikvan_OMKFormula", {"DOSED 12.35 kg\n*********************\n"}},
        {"TTcpIp_BrenvoOlrikvan_OMKFormula", {"DOSED 12.35 kg\n*********************\n"}},
        {"TSerial_BrenvoOlrikvan_RQT_RW", {"1;2;10.5;2PT;8.5;6;7;8;9;10;11\r\n"}},
        {"TTcpIp_BrenvoOlrikvan_RQT_RW", {"1;2;10.5;2PT;8.5;6;7;8;9;10;11\r\n"}},
        {"TSerial_BrenvoOlrikvan_TDX10_Print", {Tdx10Report, {}, Tdx10Station}},
        {"TTcpIp_BrenvoOlrikvan_TDX10_Print", {Tdx10Report, {}, Tdx10Station}},
        {"TTcpIp_BarcodeReader_SICK_CLV620_Cont",
         {"\x02"
          "4711\x04"
          "0815\x03\r"}},
        {"TSerial_TELTEKC60Checkweigher", {"2026-12-17 19:20;LOT 17;  12.50 g;OK\r\n"}},
        {"TTcpIp_TELTEKC60Checkweigher", {"2026-12-17 19:20;LOT 17;  12.50 g;OK\r\n"}},
        {"TSerialDiniArgeo_Cont", {"ST,GS,+0012.50kg \r\n"}},
        {"TSerialDiniArgeo_Req", {"ST   +   12.500     +    2.500  \r\n"}},
        {"TSerialRinstrum_R320", R320Cycle()},
        {"TSerialRinstrum_R420", R420Cycle()},
        {"TTcpIp_RinstrumR420", R420Cycle()},
        {"TSerialRinstrum_Auto", {"\x02 0012.50N\x03"}},
        {"TSerialYaohua_XK3190_Auto", {"WG+001250kgxx\r\n"}},
        {"TTcpIPYaohua_XK3190_Auto", {"WG+001250kgxx\r\n"}},
        {"TSerial_AWO_Cont1", {"+0012.500\r\n"}},
        {"TTcpIp_AWO_Cont1", {"+0012.500\r\n"}},
        {"TSerial_CAS_PB_Cont", {"S 012.50 kg\n"}},
        {"TTcpIP_CAS_PB_Cont", {"S 012.50 kg\n"}},
        {"TSerial_FB1100_Cont1", {"\x04+0012.50 kg   \r\n"}},
        {"TSerialHiweighX3AM_Cont", {"=+012.50"}},
        {"TSerialFawagZOT3_P2", {"+0012.50\r\n"}},
        {"TSerialRadwagPUEC31_Cont", {"S    -   12.500 kg \r\n"}},
        {"TSerialRadwagPUEC31_Req", {"S    -   12.500 kg \r\n"}},
        {"TSerialRadwagPUEC315_Print1", {"-        12.5 kg\r\n"}},
        {"TTcpIpRadwagPUEC315_Print1", {"-        12.5 kg\r\n"}},
        {"TSerialAxis_Cont1", {"     100.0 kg \r\n"}},
        {"TSerialAxis_ME03_Req", {"S   -12.500 kg \r\n"}},
        {"TTcpIP_Axis_ME03_Req", {"S   -12.500 kg \r\n"}},
        {"TSerialAxis_BA15C_Req", {"   -12.500 kg \r\n"}},
        {"TTcpIP_Axis_BA15C_Req", {"   -12.500 kg \r\n"}},
        {"TSerialVishay_VT200_Req", {"\x12- 12.50\r"}},
        {"TSerialVishay_VT200_Cont1", {"\x12- 12.50\r"}},
        {"TSerial_Scotload_SmartLoad_Cont_1", {"Crane 1,a,b,c,d,e,f,g,12.5\r\n"}},
        {"TSerialDiniArgeoDFWKRP_Req", {"01ST,+0010.00,ST,+0020.00,ZR,+0000.00,ST,+0030.00,xx\r\n"}},
        {"TTcpIp_DiniArgeoDFWKRP_Req", {"01ST,+0010.00,ST,+0020.00,ZR,+0000.00,ST,+0030.00,xx\r\n"}},
        // VRN
        {"TSerialVRN_Cont", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_71K_9_2_Cont", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_71K_9_2_Cont_Gross", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_71K_9_2_Cont_Net", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_71K_9_1_Cont", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_71K_9_1_Cont_Gross", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_71K_9_1_Cont_Net", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_71K_8_PrintMode", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_71K_9_2_PrintMode", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_71K_9_2_CommandMode", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_71K_9_1_CommandMode", {"ST,GS,+0012.50kg\r\n"}},
        {"TTcpIPVRN_71K_8_Cont", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_76K_Cont", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_79_2_Cont", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_73_27_Cont", {"ST,GS,+0012.50kg\r\n"}},
        {"TTcpIPVRN_73_27_Cont", {"ST,GS,+0012.50kg\r\n"}},
        {"TSerialVRN_76K_Prod_Cont", {"ST,NT,a,b,c,d,e,f,g,h,+12.50kg\r\n"}},
        {"TTcpIpVRN_76K_Prod_Cont", {"ST,NT,a,b,c,d,e,f,g,h,+12.50kg\r\n"}},
        {"TSerialVRN_78_1_Continuous",
         {"G   +001250" + QByteArray(44, ' ') + "+001000" + QByteArray(40, ' ')}},
        {"TSerialVRN_78_1_PrintMode",
         {"NO." + QByteArray(13, ' ') + "+001250" + QByteArray(44, ' ') + "+001000" + QByteArray(46, ' ')}},
        {"TSerialVRN_71K_8_PrintMode2",
         {QByteArray(17, ' ') + "      1250.0" + QByteArray(5, ' ') + "       250.0" + QByteArray(5, ' ') +
          "      1000.0" + QByteArray(6, ' ')}},
        {"TSerialVRN_620_BT_Cont", {"xxx 1250\x81\x08"}},
        // Net, then tare.
        {"TSerialVRN_79_2_CommandMode", {"+   10.000kg NET\r\n", {}, {}, {"+    2.000kg\r\n"}}},
        {"TSerialVRN_79_2_PrintMode", {"NO. 17\r\n- 12.345 kg NET\r\n"}},
        {"TSerialVRN_71_27_PrintMode2", {"  012.50 kg\n"}},
        {"TSerialVRN_71K_9_2_PrintMode2", {"FR 1\r\n2\r\n3\r\n4\r\n+ 1000\r\n+ 1250\r\n7\r\n8\r\n9\r\n"}},
        {"TSerialVRN_73_27_PrintMode",
         {"TICKET 1\r\nG:+  1250.0 kg\r\n3\r\nN:+  1000.0 kg\r\n5\r\n6\r\n7\r\n"}},
        {"TSerialVRN_71K_9_1_PrintMode", {"TICKET 1\n2\n3\nG:+  1250.0 kg\n5\nN:+  1000.0 kg\n7\n8\n9\n"}},
        {"TSerialVRN_73K_1_PrintComplex",
         {"TICKET  NO.0042\r\nG:+    1250.0kg\r\nx\r\nN:+    1000.0kg\r\nx\r\nx\r\nx\r\n"}},
        {"TSerialVRN_73K_1_PrintSimple", {"0042      12.500\r\n"}},
        {"TSerialVRN_73K_1_PrintPr1", {"GROSS +   12.500 kg\r\n"}},
        {"TSerialVRN_73K_1_Continuous1", {"ST,GS,+0012.500 kg\r\n"}},
    };
    return frames;
}

// Builds a fresh driver on each call, brings it to the point where it expects the frame, then
// feeds whole cycles and reports only the time spent in PeerSend. The benchmark library may call
// this several times with different iteration counts, so nothing may carry over from one call to
// the next.
void ParseFrame(benchmark::State& state, const TBuiltDriver& built, const TBenchFrame& bench,
                bool byteByByte) {
    const QString& cls = built.ClassName;
    // Declared before the driver, which receives its address, so that it is destroyed after the
    // driver.
    TManualTimeSource time;
    auto owned = std::make_unique<TFakeLink>(!built.Tcp);
    // Taken before the move below, which leaves the owning pointer null. Use it only while the
    // driver lives.
    TFakeLink* link = owned.get();
    auto driver = TDriverRegistry::Instance().Create(cls, {&time, std::move(owned)}, 0);
    // Set only for frames that bring a station function. The reference to bench stays good because
    // bench outlives the driver in this call.
    if (bench.Station)
        driver->OnDataReceived = [&bench](const QByteArray& text, bool, TDriverTextAnswer& answer) {
            bench.Station(text, answer);
        };
    // A request driver reads only the reply to a request it sent: each frame
    // is fed after a poll (outside the timing), in the order of its cycle.
    const TDriverProfile& profile = built.Row->Profile;
    // Both conditions count: a driver in print mode is fed without polls even when its profile
    // polls by command.
    const bool request = profile.Poll == TDriverProfile::EPoll::Command && !profile.PrintMode;
    // Frame comes first, then the rest of the cycle. The order must match the order of the
    // driver's requests, since each poll below is answered by the next entry.
    std::vector<QByteArray> frames{bench.Frame};
    frames.insert(frames.end(), bench.RestOfCycle.begin(), bench.RestOfCycle.end());
    driver->Open();
    // One poll, so request drivers have sent the read the frame answers;
    // then polling stops and the frames are fed again and again.
    time.Advance(driver->EffectivePollInterval());
    driver->PollTimer->Stop();
    if (!bench.Settle.isEmpty()) {
        link->PeerSend(bench.Settle); // settle request steps
        // Stopped again after the reply, as after every frame in the loop, so that from here on
        // polls come only from the loop's own calls.
        driver->PollTimer->Stop();
    }
    // A frame that parses is notified (a print pulse is valid only while
    // its notification runs, a channel pack's total once all packs answered).
    int changes = 0;
    // The comma expression counts the notification and returns 0 whatever the count is.
    driver->OnChange = [&] { return ++changes, 0; };
    int fed = 0;
    // True while the opening poll still waits for its answer. With the four R320 replies, the
    // first frame of the first iteration goes without a new poll and the next three get one each;
    // from the second iteration on all four are polled.
    bool polled = bench.Settle.isEmpty();
    using TClock = std::chrono::steady_clock;
    // Sum over all iterations, divided at the end by the number of frames fed to give frame_ns.
    TClock::duration feeding{};
    for (auto _ : state) {
        TClock::duration iteration{};
        for (const QByteArray& frame : frames) {
            if (request && !polled) {
                driver->Poll();
                // The request is not checked here; its text is taken from the link and dropped.
                link->TakeWritten();
            } else {
                // What the stopped poll would do between frames: a driver
                // that leaves its last line in the buffer reads the next one
                // afresh.
                driver->RxText.clear();
            }
            // Stays false from here on, so every later frame of a request driver gets its own
            // poll.
            polled = false;
            // The clock runs only around the sending. Polling, clearing the buffer and stopping
            // the timer must stay outside this span, or they would count as parse cost.
            const TClock::time_point start = TClock::now();
            if (byteByByte) {
                // One PeerSend per byte, so "+0012.500\r\n" enters the receive path 11 times.
                // Making each one-byte array is part of the measured time.
                for (char c : frame)
                    link->PeerSend(QByteArray(1, c));
            } else {
                link->PeerSend(frame);
            }
            iteration += TClock::now() - start;
            driver->PollTimer->Stop();
            ++fed;
        }
        // Needed in each iteration because main registers with UseManualTime. The value is in
        // seconds and covers the whole cycle, four frames for the R320.
        state.SetIterationTime(std::chrono::duration<double>(iteration).count());
        feeding += iteration;
    }
    // Checked once after the loop, because a cycle of several replies need not notify on every
    // frame. Without this check a frame the driver ignores would be reported as a very fast parse.
    if (changes == 0)
        state.SkipWithError("frame did not parse");
    // Bytes of one cycle, not of one frame.
    qsizetype bytes = 0;
    for (const QByteArray& frame : frames)
        bytes += frame.size();
    // Items are frames and bytes are counted per cycle. The R420 cycle has 3 frames of 23, 23 and
    // 21 bytes, so 100 iterations give 300 items and 6700 bytes.
    state.SetItemsProcessed(fed);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    // Time per frame, whatever the length of the cycle: the feeding alone.
    state.counters["frame_ns"] =
        fed > 0 ? std::chrono::duration<double, std::nano>(feeding).count() / fed : 0.0;
}

} // namespace

// Registers two benchmarks for each built driver, then runs them. A driver without an entry in
// Frames ends the program with code 1 before anything is measured, so a newly built driver needs
// its frame added there.
int main(int argc, char** argv) {
    // Must come before the benchmarks run, since ParseFrame creates its driver from the registry
    // by class name.
    RegisterIndicatorDrivers();
    for (const TBuiltDriver& built : BuiltIndicatorDrivers()) {
        const auto frame = Frames().find(built.ClassName);
        if (frame == Frames().end()) {
            fprintf(stderr, "no benchmark frame for %s\n", qPrintable(built.ClassName));
            return 1;
        }
        // Gives names such as TSerial_AWO_Cont1/whole and TSerial_AWO_Cont1/byte_by_byte. The
        // lambda holds copies of the driver row and the frame because it runs only later, after
        // this loop has ended.
        for (bool bytes : {false, true})
            benchmark::RegisterBenchmark(
                (built.ClassName + (bytes ? "/byte_by_byte" : "/whole")).toStdString().c_str(),
                [built, f = frame->second, bytes](benchmark::State& s) { ParseFrame(s, built, f, bytes); })
                ->UseManualTime();
    }
    // Takes the library's own options, such as a name filter, out of the arguments. They apply
    // when the benchmarks run, so registering them earlier does no harm.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A frame that did not parse shows as an error in the report and does not change this exit
    // code.
    return 0;
}

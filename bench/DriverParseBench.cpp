// Parse cost per frame for every built driver: a frame fed through the
// driver's receive path (buffer, parser, reading, timers) on an in-memory
// link and a manual clock.
#include "cManagerScaleTransmission.h"
#include "indRegistry.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

const std::map<QString, QByteArray>& Frames() {
    static const std::map<QString, QByteArray> frames = {
        {"TSerialDiniArgeo_Cont", "ST,GS,+0012.50kg \r\n"},
        {"TSerialDiniArgeo_Req", "ST   +   12.500     +    2.500  \r\n"},
        {"TSerialRinstrum_R320", "81050027: 001234 kg N\r\n"},
        {"TSerialRinstrum_R420", "20050026:-012.50 kg G;\r"},
        {"TTcpIp_RinstrumR420", "20050026:-012.50 kg G;\r"},
        {"TSerialRinstrum_Auto", "\x02 0012.50N\x03"},
    };
    return frames;
}

void ParseFrame(benchmark::State& state, const QString& cls, const QByteArray& frame, bool byteByByte) {
    TManualTimeSource time;
    auto owned = std::make_unique<TFakeLink>(!cls.startsWith("TTcp"));
    TFakeLink* link = owned.get();
    auto driver = TDriverRegistry::Instance().Create(cls, {&time, std::move(owned)}, 0);
    driver->Open();
    // One poll, so request drivers have sent the read the frame answers;
    // then polling stops and the same reply is fed again and again. The
    // R320 takes its first reply as the status register and the rest as
    // values.
    time.Advance(driver->EffectivePollInterval());
    driver->PollTimer->Stop();
    link->PeerSend(frame); // settle request steps
    driver->PollTimer->Stop();
    int frames = 0;
    for (auto _ : state) {
        if (byteByByte) {
            for (char c : frame)
                link->PeerSend(QByteArray(1, c));
        } else {
            link->PeerSend(frame);
        }
        driver->PollTimer->Stop();
        ++frames;
    }
    if (!driver->Valid)
        state.SkipWithError("frame did not parse");
    state.SetItemsProcessed(frames);
    state.SetBytesProcessed(static_cast<int64_t>(frames) * frame.size());
}

} // namespace

int main(int argc, char** argv) {
    RegisterIndicatorDrivers();
    for (const TBuiltDriver& built : BuiltIndicatorDrivers()) {
        const auto frame = Frames().find(built.ClassName);
        if (frame == Frames().end()) {
            fprintf(stderr, "no benchmark frame for %s\n", qPrintable(built.ClassName));
            return 1;
        }
        for (bool bytes : {false, true})
            benchmark::RegisterBenchmark(
                (built.ClassName + (bytes ? "/byte_by_byte" : "/whole")).toStdString().c_str(),
                [cls = built.ClassName, f = frame->second, bytes](benchmark::State& s) {
                    ParseFrame(s, cls, f, bytes);
                });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

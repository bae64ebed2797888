// libFuzzer target over the indicator parsers: the first byte picks a built
// driver, the second how the rest is chunked; the rest goes in as received
// bytes, with a poll and a time-out between chunks now and then. Any crash,
// sanitizer report or buffer beyond its cap is a failure.
#include "cManagerScaleTransmission.h"
#include "indRegistry.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterIndicatorDrivers(), true);
    (void)registered;
    if (size < 2)
        return 0;
    const auto& built = BuiltIndicatorDrivers();
    const TBuiltDriver& pick = built[data[0] % built.size()];
    const size_t chunk = 1 + data[1] % 32;
    TManualTimeSource time;
    auto owned = std::make_unique<TFakeLink>(!pick.Tcp);
    TFakeLink* link = owned.get();
    auto driver = TDriverRegistry::Instance().Create(pick.ClassName, {&time, std::move(owned)}, 0);
    driver->Open();
    for (size_t at = 2; at < size; at += chunk) {
        const size_t n = std::min(chunk, size - at);
        link->PeerSend(QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(n)));
        if (driver->RxText.size() > 4096)
            std::abort(); // a receive buffer must stay capped
        if (data[at] == 0x7f)
            time.Advance(300);
        else if (data[at] == 0x7e)
            time.Advance(1500);
    }
    return 0;
}

// libFuzzer target over the indicator parsers: the first byte picks a built
// driver, the second how the rest is chunked; the rest goes in as received
// bytes, with a poll and a time-out between chunks now and then. A parser in
// the parser shape is driven directly, without a transport: its buffer, its
// clock and its requests are the target's. Any crash, sanitizer report,
// consumed count beyond the bytes it was shown or buffer beyond its cap is a
// failure.
#include "cManagerScaleTransmission.h"
#include "indDriverRows.h"
#include "indRegistry.h"

#include <cstdint>
#include <cstdlib>

namespace {

void FuzzParser(const TDriverRow& row, const uint8_t* data, size_t size, size_t chunk) {
    std::unique_ptr<TFrameProtocol> parser = row.FrameProtocol(row.Switches);
    parser->Reset();
    QByteArray buffer;
    qint64 now = 0;
    TRequests requests;
    for (size_t at = 2; at < size; at += chunk) {
        const size_t n = std::min(chunk, size - at);
        const qsizetype newFrom = buffer.size();
        buffer.append(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(n));
        for (qsizetype from = newFrom; !buffer.isEmpty(); from = 0) {
            const TParseResult result = parser->Parse({buffer, from}, now);
            if (result.Consumed < 0 || result.Consumed > buffer.size())
                std::abort(); // a parser consumes only what it was shown
            buffer.remove(0, result.Consumed);
            if (!result.Complete || result.Consumed == 0)
                break;
        }
        if (buffer.size() > parser->BufferCap())
            buffer.clear(); // as the machine does
        switch (data[at]) {
        case 0x7f: // a poll: the next command, with a request now and then
            requests.Zero = (n & 1) != 0;
            requests.Tare = (n & 2) != 0;
            requests.Alibi = (n & 4) != 0;
            buffer.clear();
            parser->NextCommand(requests, {static_cast<qint32>(n), static_cast<double>(n & 3)});
            now += 300;
            break;
        case 0x7e:
            parser->OnMissedReply();
            now += 1500;
            break;
        case 0x7d:
            parser->Reset();
            buffer.clear();
            break;
        default:
            break;
        }
    }
}

void FuzzDriver(const TBuiltDriver& pick, const uint8_t* data, size_t size, size_t chunk) {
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterIndicatorDrivers(), true);
    (void)registered;
    if (size < 2)
        return 0;
    const auto& built = BuiltIndicatorDrivers();
    const TBuiltDriver& pick = built[data[0] % built.size()];
    const size_t chunk = 1 + data[1] % 32;
    if (pick.Row && pick.Row->FrameProtocol)
        FuzzParser(*pick.Row, data, size, chunk);
    else
        FuzzDriver(pick, data, size, chunk);
    return 0;
}

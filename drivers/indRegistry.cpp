#include "indRegistry.h"

#include "cManagerScaleTransmission.h"
#include "indSerial_DiniArgeoOnRequest.h"
#include "indSerial_DiniArgeo_Auto.h"
#include "indSerial_RinstrumAuto.h"
#include "indSerial_RinstrumR320.h"
#include "indSerial_RinstrumR420.h"
#include "indTcpIp_RinstrumR420.h"

#include <functional>

namespace {

struct TEntry {
    const char* Name;
    const char* Codes;
    bool Tcp;
    std::function<std::unique_ptr<TTransmission>(TTransmissionEnv)> Create;
};

template <class TDriver> TEntry Entry(const char* name, bool tcp) {
    return {name, TDriver::ProfileCodes, tcp, [](TTransmissionEnv env) -> std::unique_ptr<TTransmission> {
                return std::make_unique<TDriver>(std::move(env));
            }};
}

const std::vector<TEntry>& Entries() {
    static const std::vector<TEntry> entries = {
        Entry<TSerialRinstrum_R320>("TSerialRinstrum_R320", false),
        Entry<TSerialRinstrum_R420>("TSerialRinstrum_R420", false),
        Entry<TTcpIp_RinstrumR420>("TTcpIp_RinstrumR420", true),
        Entry<TSerialRinstrum_Auto>("TSerialRinstrum_Auto", false),
        Entry<TSerialDiniArgeo_Cont>("TSerialDiniArgeo_Cont", false),
        Entry<TSerialDiniArgeo_Req>("TSerialDiniArgeo_Req", false),
    };
    return entries;
}

} // namespace

void RegisterIndicatorDrivers() {
    for (const TEntry& entry : Entries()) {
        auto create = entry.Create;
        TDriverRegistry::Instance().Register(
            QString::fromLatin1(entry.Name),
            [create](TTransmissionEnv env, qint32) { return create(std::move(env)); });
    }
}

const std::vector<TBuiltDriver>& BuiltIndicatorDrivers() {
    static const std::vector<TBuiltDriver> list = [] {
        std::vector<TBuiltDriver> out;
        for (const TEntry& entry : Entries())
            out.push_back({QString::fromLatin1(entry.Name), QString::fromLatin1(entry.Codes), entry.Tcp});
        return out;
    }();
    return list;
}

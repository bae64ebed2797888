/*
 * Declares an indicator driver for TCP/IP whose environment argument may be omitted.
 */
#pragma once

#include "indDriverBase.h"

class TTcpIp_RinstrumR420 : public TTcpIpIndicatorDriver {
public:
    static constexpr const char* ProfileCodes = "O4 C1 cmd R3 T2";
    explicit TTcpIp_RinstrumR420(TTransmissionEnv env = {});
};

/*
 * Declares a serial driver whose own part is a profile and constructor.
 */
#pragma once

#include "indDriverBase.h"

class TSerialDiniArgeo_Req : public TSerialIndicatorDriver {
public:
    static constexpr const char* ProfileCodes = "O1 C1 cmd R1 T1";
    explicit TSerialDiniArgeo_Req(TTransmissionEnv env = {});
};

/*
 * Declares a serial driver that leaves all run-time behaviour to its base.
 */
#pragma once

#include "indDriverBase.h"

class TSerialDiniArgeo_Cont : public TSerialIndicatorDriver {
public:
    static constexpr const char* ProfileCodes = "O1 C1 P1 R1 T1";
    explicit TSerialDiniArgeo_Cont(TTransmissionEnv env = {});
};

/*
 * Declares the serial driver for streamed Rinstrum frames.
 */
#pragma once

#include "indDriverBase.h"

class TSerialRinstrum_Auto : public TSerialIndicatorDriver {
public:
    /* Static, so it is readable before the base is constructed. */
    static constexpr const char* ProfileCodes = "O1 C1 P1 R1 T1";
    explicit TSerialRinstrum_Auto(TTransmissionEnv env = {});
};

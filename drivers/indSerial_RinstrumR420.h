/*
 * Declares the serial R420 driver; the protocol is chosen in its constructor.
 */
#pragma once

#include "indDriverBase.h"

class TSerialRinstrum_R420 : public TSerialIndicatorDriver {
public:
    static constexpr const char* ProfileCodes = "O1 C1 cmd R1 T1";
    explicit TSerialRinstrum_R420(TTransmissionEnv env = {});
};

/*
 * Builds the R420 driver for a serial line.
 */
#include "indSerial_RinstrumR420.h"

#include "indRinstrum.h"

// The false becomes switches 0, leaving OverTcp unset.
TSerialRinstrum_R420::TSerialRinstrum_R420(TTransmissionEnv env)
    : TSerialIndicatorDriver("TSerialRinstrum_R420",
                             *TDriverProfile::FromCodes(QString::fromLatin1(ProfileCodes)),
                             std::make_unique<TRinstrumR420Protocol>(false), std::move(env)) {}

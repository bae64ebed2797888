/*
 * Gives each serial driver its own TRinstrumR320Protocol, so Step and the register cycle are never
 * shared between links.
 */
#include "indSerial_RinstrumR320.h"

#include "indRinstrum.h"

TSerialRinstrum_R320::TSerialRinstrum_R320(TTransmissionEnv env)
    : TSerialIndicatorDriver("TSerialRinstrum_R320",
                             *TDriverProfile::FromCodes(QString::fromLatin1(ProfileCodes)),
                             std::make_unique<TRinstrumR320Protocol>(), std::move(env)) {}

/*
 * Pairs the serial base with TRinstrumAutoProtocol, which cuts STX ... ETX frames from the
 * received stream.
 */
#include "indSerial_RinstrumAuto.h"

#include "indRinstrum.h"

TSerialRinstrum_Auto::TSerialRinstrum_Auto(TTransmissionEnv env)
    : TSerialIndicatorDriver("TSerialRinstrum_Auto",
                             *TDriverProfile::FromCodes(QString::fromLatin1(ProfileCodes)),
                             std::make_unique<TRinstrumAutoProtocol>(), std::move(env)) {}

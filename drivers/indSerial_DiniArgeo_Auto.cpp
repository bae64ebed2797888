/*
 * Hands the serial base a TDiniArgeoContProtocol to own.
 */
#include "indSerial_DiniArgeo_Auto.h"

#include "indDiniArgeo.h"

// ProfileCodes must parse: the FromCodes result is dereferenced untested.
TSerialDiniArgeo_Cont::TSerialDiniArgeo_Cont(TTransmissionEnv env)
    : TSerialIndicatorDriver("TSerialDiniArgeo_Cont",
                             *TDriverProfile::FromCodes(QString::fromLatin1(ProfileCodes)),
                             std::make_unique<TDiniArgeoContProtocol>(), std::move(env)) {}

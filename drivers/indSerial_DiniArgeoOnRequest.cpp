/*
 * Joins the serial base to a new TDiniArgeoReqProtocol; the driver adds no logic beyond this
 * constructor's arguments.
 */
#include "indSerial_DiniArgeoOnRequest.h"

#include "indDiniArgeo.h"

TSerialDiniArgeo_Req::TSerialDiniArgeo_Req(TTransmissionEnv env)
    : TSerialIndicatorDriver("TSerialDiniArgeo_Req",
                             *TDriverProfile::FromCodes(QString::fromLatin1(ProfileCodes)),
                             std::make_unique<TDiniArgeoReqProtocol>(), std::move(env)) {}

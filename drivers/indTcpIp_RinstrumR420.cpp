/*
 * Builds the R420 driver on the TCP base.
 */
#include "indTcpIp_RinstrumR420.h"

#include "indRinstrum.h"

// The true converts to 1, equal to IgnoreMaximumNotice, which sets OverTcp.
TTcpIp_RinstrumR420::TTcpIp_RinstrumR420(TTransmissionEnv env)
    : TTcpIpIndicatorDriver("TTcpIp_RinstrumR420",
                            *TDriverProfile::FromCodes(QString::fromLatin1(ProfileCodes)),
                            std::make_unique<TRinstrumR420Protocol>(true), std::move(env)) {}

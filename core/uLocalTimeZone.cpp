/*
 * Sets TZ only when absent, before tzset reads it.
 */
#include "uLocalTimeZone.h"

#include <QtGlobal>

#include <ctime>

void LocalTimeZone::ReadOnce() {
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    tzset();
}

/*
 * Switches the C library and Qt to the first locale from a short list that writes decimal commas,
 * then restores both on destruction.
 */
#include "DecimalCommaLocale.h"

#include <clocale>
#include <cstring>

// The name is kept as a string, since later setlocale calls may overwrite the returned buffer.
DecimalCommaLocale::DecimalCommaLocale() : previousC_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* candidate : {"de_DE.UTF-8", "de_DE.utf8", "pl_PL.UTF-8", "pl_PL.utf8", "fr_FR.UTF-8"}) {
        const char* taken = std::setlocale(LC_ALL, candidate);
        if (taken && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            active_ = true;
            name_ = QString::fromLatin1(taken);
            QLocale::setDefault(QLocale(name_.section(QLatin1Char('.'), 0, 0)));
            return;
        }
    }
    std::setlocale(LC_ALL, previousC_.c_str());
}

DecimalCommaLocale::~DecimalCommaLocale() {
    std::setlocale(LC_ALL, previousC_.c_str());
    QLocale::setDefault(previousQt_);
}

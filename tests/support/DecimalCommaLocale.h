#pragma once

#include <QLocale>
#include <QString>
#include <string>

// For its lifetime, the C library and Qt's default locale write decimal
// commas; both come back afterwards. Not every machine has such a locale
// generated (scripts/install-deps.sh generates de_DE.UTF-8): IsActive() says
// whether the switch happened, so a test can skip visibly instead of
// silently running under the C locale.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool IsActive() const { return active_; }
    // The C library's name of the locale in use, e.g. "de_DE.UTF-8".
    QString Name() const { return name_; }

private:
    std::string previousC_;
    QLocale previousQt_;
    bool active_ = false;
    QString name_;
};

#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets (or unsets) one environment variable for the lifetime of the object
// and puts the previous state back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value, bool unset = false) : name_(name) {
        had_ = qEnvironmentVariableIsSet(name);
        previous_ = qgetenv(name);
        if (unset)
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    static ScopedEnv Unset(const char* name) { return ScopedEnv(name, {}, true); }

private:
    const char* name_;
    QByteArray previous_;
    bool had_ = false;
};

#pragma once

#include "uResultRec.h"

#include <QString>

// The result of an output of the report layer: done, or the reason it is not.
inline TResultRec ReportFailed(const QString& info) {
    TResultRec result;
    result.Info = info;
    return result;
}

inline TResultRec ReportSucceeded() {
    TResultRec result;
    result.IsOk = true;
    return result;
}

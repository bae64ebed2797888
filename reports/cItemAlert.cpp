/*
 * Copies one alert rule onto another: AssignBase takes the inherited part, then the fields are
 * written directly instead of through the setters.
 */
#include "cItemAlert.h"

void TAlertNoWgt::Assign(const TAlertNoWgt& source) {
    AssignBase(source);
    isActive_ = source.isActive_;
    weekDay_ = source.weekDay_;
    hourStart_ = source.hourStart_;
    hourStop_ = source.hourStop_;
    intervalMin_ = source.intervalMin_;
    idScale_ = source.idScale_;
}

void TAlertXhError::Assign(const TAlertXhError& source) {
    AssignBase(source);
    isActive_ = source.isActive_;
    textEr_ = source.textEr_;
    idScale_ = source.idScale_;
}

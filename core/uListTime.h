#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>

// Date and time values of a list kept as plain numbers of the wall clock
// they were stored with. Firebird's TIMESTAMP has no zone: turning every
// fetched value into a local QDateTime asks the system's zone rules once per
// value, which dominates reading a long list. Rows keep the numbers; a
// QDateTime is made only for a value that is shown or handed on.
namespace ListTime {

constexpr qint64 kMsecsPerDay = 86400000;
// Firebird counts days from 1858-11-17 (the Modified Julian Day's zero).
constexpr qint64 kFirebirdDayZero = 2400001;
// Julian day of 1970-01-01: the zero of the wall-clock milliseconds.
constexpr qint64 kUnixDayZero = 2440588;

// A wall-clock moment: milliseconds since 1970-01-01 00:00 of the same wall
// clock, with no zone. Orders as the moments do within one zone.
using TWallMsecs = qint64;

// Firebird's ISC_TIMESTAMP parts: days since 1858-11-17 and ten-thousandths
// of a second since midnight (the last decimal is dropped: milliseconds).
constexpr TWallMsecs FromFirebird(qint32 days, quint32 fraction) {
    return (qint64(days) + kFirebirdDayZero - kUnixDayZero) * kMsecsPerDay + qint64(fraction / 10);
}
// Firebird's ISC_DATE as a Julian day; ISC_TIME as milliseconds of the day.
constexpr qint32 JulianDayFromFirebird(qint32 days) {
    return qint32(days + kFirebirdDayZero);
}
constexpr qint32 MsecsFromFirebird(quint32 fraction) {
    return qint32(fraction / 10);
}

// The wall clock's fields of a date-time (its date and time as shown).
inline TWallMsecs FromDateTime(const QDateTime& value) {
    return (value.date().toJulianDay() - kUnixDayZero) * kMsecsPerDay + value.time().msecsSinceStartOfDay();
}
inline QDate DateOf(TWallMsecs wall) {
    const qint64 day = wall >= 0 ? wall / kMsecsPerDay : (wall - kMsecsPerDay + 1) / kMsecsPerDay;
    return QDate::fromJulianDay(day + kUnixDayZero);
}
inline QTime TimeOf(TWallMsecs wall) {
    const qint64 day = wall >= 0 ? wall / kMsecsPerDay : (wall - kMsecsPerDay + 1) / kMsecsPerDay;
    return QTime::fromMSecsSinceStartOfDay(int(wall - day * kMsecsPerDay));
}
// A local date-time with the same wall clock: the one place the zone is asked.
inline QDateTime ToDateTime(TWallMsecs wall) {
    return QDateTime(DateOf(wall), TimeOf(wall));
}

} // namespace ListTime

/*
 * Joins eight fields of a result into one labelled text line.
 */
#include "uResultRec.h"

QString TResultRec::ToLogLine() const {
    // Info goes in last, so a %1 inside it stays as it is.
    return QStringLiteral("IsOk: %1, Value: %2, ValueID: %3, ValueSerieID: %4, ValueDbl_1: %5, ValueDbl_2: %6, "
                          "CustomValue1: %7, Info: %8")
        .arg(IsOk ? 1 : 0)
        .arg(Value)
        .arg(ValueID)
        .arg(ValueSerieID)
        .arg(QString::number(ValueDbl_1, 'g', 15))
        .arg(QString::number(ValueDbl_2, 'g', 15))
        .arg(CustomValue1)
        .arg(Info);
}

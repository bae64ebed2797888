#pragma once

#include <QDateTime>
#include <QString>

// One row of the CONFIGURATION key/value table as its procedures expose it.
// Each key uses only some of the value columns; the others stay empty or 0.
// An invalid ValueDateTime is the "no date" value and is stored as NULL.
class TItemConfigDb {
public:
    TItemConfigDb() = default;
    explicit TItemConfigDb(const QString& key) : KeyField(key) {}

    // Every field back to its empty value (the key too).
    void Clear() { *this = TItemConfigDb{}; }

    QString KeyField;
    QString ValueStr;
    QString ValueStr2;
    QString ValueStr3;
    qint32 ValueInt = 0;
    QDateTime ValueDateTime;
    double ValueFloat2 = 0;
    bool IsDeleted = false;
};

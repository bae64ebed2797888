#pragma once

#include "cItemDBBase.h"

#include <QString>

#include <array>

// One row of an element table sent down to an indicator table. What the 15
// texts and 5 values mean is agreed between the service that fills them and
// the driver that sends them.
class TElementSendToInd : public TItemDBBase {
public:
    TElementSendToInd() { ClearSendValues(); }

    void ClearSendValues();
    void CopyFrom(const TElementSendToInd& source);

    void SetIsActive(bool value);
    void SetCustomCode(const QString& value);
    void SetCustomName(const QString& value);
    void SetIdElement(qint32 value);
    void SetIdElementType(qint32 value);
    void SetLineNr(qint32 value);
    void SetLinesNr(const QString& value);

    bool IsActive = false;
    QString CustomCode;
    QString CustomName;
    qint32 IdElement = 0;
    qint32 IdElementType = 0;
    qint32 LineNr = 0;
    QString LinesNr;
    std::array<QString, 15> SendTexts;
    std::array<double, 5> SendValues{};

private:
    template <typename T> void Store(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }
};

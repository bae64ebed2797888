#pragma once

#include "Transmission.h"

#include <QByteArray>
#include <functional>

class TCustomScaleWeighing;
class IPlcRegisterSource;
class ICameraReadingSource;

// What a scale window does with the texts its driver hands over: by the
// scale's indicator type, the station logic reads them into the weighing
// (and, for the moisture analyser, into a weighing of its own that the
// window takes over once the result line came). The answer's status tells
// the driver what was recognised. The weighing itself is taken by the
// driver's valid reading, never here.
class TDriverTextRouting {
public:
    explicit TDriverTextRouting(TCustomScaleWeighing& scale) : Scale(scale) {}

    void Route(TTransmission& driver, const QByteArray& text, TDriverTextAnswer& answer);

    // The PLC and the measuring cameras of the PNW terminal's scale; unset:
    // none.
    const IPlcRegisterSource* Plc = nullptr;
    ICameraReadingSource* Camera1 = nullptr;
    ICameraReadingSource* Camera2 = nullptr;
    // The attribute editors around a change of every value of the weighing.
    std::function<void()> FreeAttributeFrames;
    std::function<void()> RebuildAttributeFrames;

private:
    void TapLive(TTransmission& driver, const QByteArray& text, TDriverTextAnswer& answer);
    void MoistureAnalyser(TTransmission& driver, const QByteArray& text, TDriverTextAnswer& answer);

    TCustomScaleWeighing& Scale;
};

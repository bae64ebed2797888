#pragma once

#include <QString>
#include <QtGlobal>

// What the station logic reads of a scale's PLC and measuring cameras when
// an indicator record arrives. The device modules implement these; the
// station logic reads them without knowing the modules.

// The PLC's holding registers.
class IPlcRegisterSource {
public:
    virtual ~IPlcRegisterSource() = default;
    // Register index (0-based) as an unsigned 16-bit number.
    virtual quint16 RegisterValue(int index) const = 0;
};

// A camera-trigger module's last reading.
class ICameraReadingSource {
public:
    virtual ~ICameraReadingSource() = default;
    virtual QString ReadingText() const = 0;
    // The reading is taken: the next record waits for a new one.
    virtual void ClearReading() = 0;
};

#pragma once

#include "Transmission.h"
#include "cItemCustomScaleWeighing.h"

// An indicator without a link: tests set the reading fields directly. No
// real driver can be made to report an exact reading on demand, and the
// scale window only reads these fields.
class FakeTransmission : public TTransmission {
public:
    explicit FakeTransmission(ITimeSource* time) : TTransmission(time) {}

    bool Poll() override { return true; }
    bool IsConnected() const override { return true; }
    bool Open() override { return true; }
    void Close() override {}
    QString ClassName() const override { return QStringLiteral("FakeTransmission"); }
    bool IsLinkClosed() const override { return false; }
    bool OpenLink() override { return true; }
    void CloseLink() override {}
    qint64 WriteLink(const QByteArray& data) override { return data.size(); }
    bool IsTcp() const override { return false; }
    QString LinkDescription() const override { return QStringLiteral("fake"); }

    // A valid, alive reading of that gross (net = gross - tare).
    void Set(double gross, bool stable, double tare = 0) {
        Alive = true;
        Valid = true;
        Stable = stable;
        Gross = gross;
        Tare = tare;
        Net = gross - tare;
        WeightKind = 1;
    }
};

#pragma once

#include "Transmission.h"

#include <QString>

// A driver of a given class that never talks to anything: what the station
// logic knows of a driver when it handles the driver's texts.
class TNamedDriver : public TTransmission {
public:
    explicit TNamedDriver(QString name) : Name(std::move(name)) {}
    bool Poll() override { return false; }
    bool IsConnected() const override { return false; }
    bool Open() override { return false; }
    void Close() override {}
    QString ClassName() const override { return Name; }
    bool IsLinkClosed() const override { return true; }
    bool OpenLink() override { return false; }
    void CloseLink() override {}
    qint64 WriteLink(const QByteArray&) override { return -1; }
    bool IsTcp() const override { return true; }
    QString LinkDescription() const override { return {}; }

private:
    QString Name;
};

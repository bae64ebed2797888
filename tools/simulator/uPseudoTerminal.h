#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

// A pseudo-terminal pair: the program opens the slave side as its serial
// port (SlaveName), and this object plays the device on the master side.
// Baud rate, parity and stop bits mean nothing on a pseudo-terminal.
class TPseudoTerminal {
public:
    TPseudoTerminal();
    ~TPseudoTerminal();
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    bool IsValid() const { return MasterFd >= 0; }
    QString SlaveName() const { return Slave; }
    QString ErrorText() const { return Error; }

    qint64 Write(const QByteArray& data);
    // Closes both ends: the program's open port sees the line hang up, as
    // when a USB adapter is pulled.
    void Close();
    // Bytes the program wrote, as they arrive (on the owner's event loop).
    std::function<void(const QByteArray&)> OnBytes;

private:
    void ReadAvailable();

    int MasterFd = -1;
    int SlaveFd = -1; // kept open so the master never sees a hang-up between opens
    QString Slave;
    QString Error;
    std::unique_ptr<QSocketNotifier> Notifier;
};

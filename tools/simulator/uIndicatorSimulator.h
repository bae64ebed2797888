#pragma once

#include "uPseudoTerminal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QTcpServer;
class QTcpSocket;
class QTimer;

// What the simulated indicator currently shows.
struct TSimState {
    double Gross = 0;
    double Tare = 0;
    int Decimals = 2;
    bool Stable = true;
    bool Overload = false;
    int AlibiNbr = 1;
};

// One indicator model's side of the wire: streamed frames, or answers to
// commands that end with CommandTerminator().
class TSimulatedModel {
public:
    virtual ~TSimulatedModel() = default;
    virtual bool Streams() const = 0;
    virtual QByteArray StreamFrame(const TSimState&) { return {}; }
    virtual QByteArray CommandTerminator() const { return {}; }
    virtual QByteArray Answer(const QByteArray& command, TSimState& state) = 0;
};

// The model that speaks to the driver class of that name; null when the
// simulator has none for it.
std::unique_ptr<TSimulatedModel> CreateSimulatedModel(const QString& driverClass);
QStringList SimulatedDriverClasses();

// Plays a model on a pseudo-terminal or a TCP port: streams its frames every
// StreamInterval ms, or answers each command. Silent stops both; DropClient
// closes the TCP connection as an indicator that is switched off would.
class TIndicatorSimulator {
public:
    explicit TIndicatorSimulator(std::unique_ptr<TSimulatedModel> model);
    ~TIndicatorSimulator();

    bool OpenPty();
    QString PtyName() const;
    bool ListenTcp(quint16 port = 0);
    quint16 TcpPort() const;

    void SetStreamInterval(int ms);
    void SetSilent(bool silent) { Silent = silent; }
    void DropClient();
    bool HasClient() const;

    TSimState State;
    QList<QByteArray> Commands; // every command received, without terminator
    QString ErrorText;

private:
    void Incoming(const QByteArray& data);
    void Send(const QByteArray& data);
    void StreamTick();

    std::unique_ptr<TSimulatedModel> Model;
    std::unique_ptr<TPseudoTerminal> Pty;
    std::unique_ptr<QTcpServer> Server;
    QTcpSocket* Client = nullptr;
    std::unique_ptr<QTimer> StreamTimer;
    QByteArray Pending;
    bool Silent = false;
};

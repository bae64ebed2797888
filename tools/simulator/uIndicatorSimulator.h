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
// StreamInterval ms, or answers each command. Faults a site meets can be
// played while it runs: silence, line noise, a hang-up.
class TIndicatorSimulator {
public:
    explicit TIndicatorSimulator(std::unique_ptr<TSimulatedModel> model);
    ~TIndicatorSimulator();

    // A new pseudo-terminal. With a link path, a symbolic link there always
    // points to the current one, so a program configured with the link finds
    // the indicator again after ClosePeer and ReopenPty.
    bool OpenPty(const QString& linkPath = {});
    QString PtyName() const;
    bool ReopenPty();
    bool ListenTcp(quint16 port = 0);
    quint16 TcpPort() const;
    // Closes the listening socket and any connection: the indicator is off.
    void StopListening();

    void SetStreamInterval(int ms);
    // Stops answering and streaming; the link stays up.
    void SetSilent(bool silent) { Silent = silent; }
    // Sends random bytes (fixed seed) instead of frames and answers.
    void SetGarbage(bool garbage, quint32 seed = 1);
    // The simulator's end closes: the pseudo-terminal hangs up (and its
    // link goes), or the TCP connection is dropped.
    void ClosePeer();
    void DropClient();
    bool HasClient() const;

    // One console command, as typed on the tool's standard input:
    //   weight V | tare V | motion on|off | overload on|off | silence on|off |
    //   garbage on|off | close | open
    // Returns an error text, empty when the command was done.
    QString Execute(const QString& line);
    static QString CommandHelp();

    TSimState State;
    QList<QByteArray> Commands; // every command received, without terminator
    QString ErrorText;

private:
    void Incoming(const QByteArray& data);
    void Send(const QByteArray& data);
    void StreamTick();
    void UpdateStreamTimer();
    bool PointLinkAtPty();

    std::unique_ptr<TSimulatedModel> Model;
    std::unique_ptr<TPseudoTerminal> Pty;
    std::unique_ptr<QTcpServer> Server;
    QTcpSocket* Client = nullptr;
    std::unique_ptr<QTimer> StreamTimer;
    QByteArray Pending;
    QString LinkPath;
    bool Silent = false;
    bool Garbage = false;
    quint32 GarbageState = 1;
};

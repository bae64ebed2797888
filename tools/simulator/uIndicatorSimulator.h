#pragma once

#include "uPseudoTerminal.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
    // Values the program wrote, by register, as write-and-acknowledge
    // dialogues store them.
    QMap<QByteArray, QByteArray> Written;
};

// One request an indicator answers: the request itself, or its start when
// Prefix is set, and the answer (which may change the state).
struct TSimRequestRow {
    QByteArray Match;
    bool Prefix = false;
    std::function<QByteArray(const QByteArray& request, TSimState& state)> Answer;
};

// How the indicator of a driver class behaves on the wire: it streams a
// frame every interval, answers requests (ending with a terminator, or of a
// fixed length for binary requests) by a table of rows, and prints a ticket
// when its print key is pressed. Unset parts do nothing.
struct TSimBehaviour {
    std::function<QByteArray(const TSimState&)> Stream;
    QByteArray Terminator;
    int RequestLength = 0;
    // Binary requests whose length their own header gives: the length of the
    // request at the front of the pending bytes, 0 while it is not known.
    std::function<qsizetype(const QByteArray& pending)> RequestSize;
    std::vector<TSimRequestRow> Requests;
    std::function<QByteArray(const TSimState&)> Ticket;
};

// A family's indicators: the behaviour each of its driver classes meets.
struct TSimFamily {
    std::vector<std::pair<QStringList, TSimBehaviour>> Classes;
};

// One indicator's side of the wire, played from its behaviour.
class TSimulatedModel {
public:
    explicit TSimulatedModel(TSimBehaviour behaviour) : Behaviour(std::move(behaviour)) {}

    bool Streams() const { return static_cast<bool>(Behaviour.Stream); }
    QByteArray StreamFrame(const TSimState& state) const {
        return Streams() ? Behaviour.Stream(state) : QByteArray();
    }
    bool TakesRequests() const {
        return !Behaviour.Terminator.isEmpty() || Behaviour.RequestLength > 0 ||
               static_cast<bool>(Behaviour.RequestSize);
    }
    // Cuts the next complete request off the front of the pending bytes.
    std::optional<QByteArray> NextRequest(QByteArray& pending) const;
    // The answer of the first row that matches; nothing for an unknown request.
    QByteArray Answer(const QByteArray& request, TSimState& state) const;
    bool Prints() const { return static_cast<bool>(Behaviour.Ticket); }
    QByteArray Ticket(const TSimState& state) const {
        return Behaviour.Ticket ? Behaviour.Ticket(state) : QByteArray();
    }

private:
    TSimBehaviour Behaviour;
};

// Families whose models live in files of their own.
TSimFamily FixedFrameSimFamily();
TSimFamily RadwagSimFamily();
TSimFamily AxisSimFamily();
TSimFamily VishaySimFamily();
TSimFamily ScotloadSimFamily();
TSimFamily SickSimFamily();
TSimFamily TeltekSimFamily();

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
    // The print key: the model's ticket goes out.
    void PressPrint();
    // The simulator's end closes: the pseudo-terminal hangs up (and its
    // link goes), or the TCP connection is dropped.
    void ClosePeer();
    void DropClient();
    bool HasClient() const;

    // One console command, as typed on the tool's standard input:
    //   weight V | tare V | motion on|off | overload on|off | silence on|off |
    //   garbage on|off | print | close | open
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

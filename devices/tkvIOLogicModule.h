#pragma once

#include "uTimeSource.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

// One networked digital-output module with eight outputs. Switch requests
// wait in two queues until a device protocol carries them out; no protocol
// is built in, so the queues and output states only change through these
// operations. The socket and the two timers are the poll and retry ticks of
// such a protocol.
class TIOLogicModule {
public:
    static constexpr int OutputCount = 8;
    // The work state while switch requests wait.
    static constexpr int WorkStateOutputsPending = 4;

    explicit TIOLogicModule(qint32 moduleNumber, ITimeSource* time = nullptr);
    ~TIOLogicModule();
    TIOLogicModule(const TIOLogicModule&) = delete;
    TIOLogicModule& operator=(const TIOLogicModule&) = delete;

    qint32 ModuleNumber() const { return m_moduleNumber; }
    int WorkState() const { return m_workState; }
    // False for an output outside 0..7.
    bool OutputState(int output) const;
    const QList<int>& PendingOn() const { return m_pendingOn; }
    const QList<int>& PendingOff() const { return m_pendingOff; }

    // Queue an output (0..7) to be switched; an output already queued stays
    // queued once. Outputs outside 0..7 are ignored.
    void QueueOutputOn(int output);
    void QueueOutputOff(int output);
    // Timers off and the socket closed.
    void Stop();

private:
    void Queue(QList<int>& queue, int output);

    qint32 m_moduleNumber;
    std::unique_ptr<QTcpSocket> m_socket;
    std::unique_ptr<ITimer> m_pollTimer;
    std::unique_ptr<ITimer> m_retryTimer;
    int m_workState = 0;
    std::array<bool, OutputCount> m_outputs{};
    QList<int> m_pendingOn;
    QList<int> m_pendingOff;
};

// The program's runtime IO modules, which the scale windows consult for an
// indicator's output commands. Nothing in the program creates runtime
// modules from the configured list, so it stays empty unless a device
// protocol is added: queries then get no answer and switches change nothing.
class TManagerIOLogic {
public:
    static TManagerIOLogic* GetInstance();
    static void ReleaseInstance();

    std::vector<std::unique_ptr<TIOLogicModule>>& Modules() { return m_modules; }
    // The first module with that number, or null.
    TIOLogicModule* FindModule(qint32 moduleNumber) const;

    // An indicator's output command: "<module>/<output>" asks for the state
    // ("ON" or "OFF"); "<module>/<output>/ON" and ".../OFF" queue a switch.
    // The answer of a query, or nothing when there is no answer (no such
    // module, a switch, a command of another form).
    std::optional<QString> HandleCommand(const QString& command);

private:
    std::vector<std::unique_ptr<TIOLogicModule>> m_modules;
};

/*
 * Holds the switch requests and output states of output modules and answers text commands about
 * them. TManagerIOLogic is a single shared instance that owns the modules; HandleCommand checks a
 * command, finds the module by number, and then either reads an output state or adds to one of the
 * module's two queues.
 */
#include "tkvIOLogicModule.h"

#include <QTcpSocket>

TIOLogicModule::TIOLogicModule(qint32 moduleNumber, ITimeSource* time)
    : m_moduleNumber(moduleNumber), m_socket(std::make_unique<QTcpSocket>()) {
    ITimeSource& clock = time ? *time : ITimeSource::System();
    m_pollTimer = clock.CreateTimer();
    m_retryTimer = clock.CreateTimer();
}

TIOLogicModule::~TIOLogicModule() {
    Stop();
}

bool TIOLogicModule::OutputState(int output) const {
    return output >= 0 && output < OutputCount && m_outputs[output];
}

void TIOLogicModule::QueueOutputOn(int output) {
    Queue(m_pendingOn, output);
}

void TIOLogicModule::QueueOutputOff(int output) {
    Queue(m_pendingOff, output);
}

// Duplicates are looked for only in the queue passed in, so an output can stand in both queues at
// once. A repeated request still sets the work state.
void TIOLogicModule::Queue(QList<int>& queue, int output) {
    if (output < 0 || output >= OutputCount)
        return;
    if (!queue.contains(output))
        queue.append(output);
    m_workState = WorkStateOutputsPending;
}

void TIOLogicModule::Stop() {
    m_pollTimer->Stop();
    m_retryTimer->Stop();
    m_socket->abort();
}

namespace {
// A function-local static is built on first use, so the holder exists whenever it is asked for.
std::unique_ptr<TManagerIOLogic>& Instance() {
    static std::unique_ptr<TManagerIOLogic> instance;
    return instance;
}
} // namespace

TManagerIOLogic* TManagerIOLogic::GetInstance() {
    if (!Instance())
        Instance() = std::make_unique<TManagerIOLogic>();
    return Instance().get();
}

// Pointers obtained from GetInstance or FindModule dangle after this; the next GetInstance builds
// a new, empty manager.
void TManagerIOLogic::ReleaseInstance() {
    Instance().reset();
}

TIOLogicModule* TManagerIOLogic::FindModule(qint32 moduleNumber) const {
    for (const auto& module : m_modules)
        if (module->ModuleNumber() == moduleNumber)
            return module.get();
    return nullptr;
}

// With module 3 present, "3/5" answers "ON" or "OFF", " 3/5/on " queues output 5 and answers
// nothing, and "3/8" is refused because outputs end at 7.
std::optional<QString> TManagerIOLogic::HandleCommand(const QString& command) {
    const QStringList parts = command.trimmed().split(QLatin1Char('/'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    bool moduleOk = false;
    bool outputOk = false;
    const int moduleNumber = parts[0].trimmed().toInt(&moduleOk);
    const int output = parts[1].trimmed().toInt(&outputOk);
    if (!moduleOk || !outputOk || moduleNumber <= 0 || output < 0 || output >= TIOLogicModule::OutputCount)
        return std::nullopt;
    TIOLogicModule* module = FindModule(moduleNumber);
    if (!module)
        return std::nullopt;
    if (parts.size() == 2)
        return module->OutputState(output) ? QStringLiteral("ON") : QStringLiteral("OFF");
    const QString action = parts[2].trimmed().toUpper();
    if (action == QLatin1String("ON"))
        module->QueueOutputOn(output);
    else if (action == QLatin1String("OFF"))
        module->QueueOutputOff(output);
    return std::nullopt;
}

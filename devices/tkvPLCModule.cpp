/*
 * Polls a PLC through Qt's Modbus client and keeps the registers of the last good read.
 * SendRequest issues one read, or one write when a stored weighing was signalled, and
 * ReplyFinished judges the reply by the kind noted in m_lastRequest. A good reply leads to the
 * next poll, a reply time-out runs TimeoutTick at once, and other failures start the time-out
 * timer. StateChanged resets the data when the connection comes up or goes down.
 */
#include "tkvPLCModule.h"

#include "uHelpFunctions.h"
#include "uIndicatorLink.h"

#include <QAbstractSocket>
#include <QModbusDataUnit>
#include <QModbusReply>
#include <QModbusTcpClient>
#include <QVariant>

TPLCLogicModule::TPLCLogicModule(qint32 scaleId, ITimeSource* time, const QString& logsFolder)
    : TDeviceModule(scaleId, QStringLiteral("PLC_%1/{y}/{m}/{d}").arg(scaleId),
                    QStringLiteral("PLCLogicOpen"), time, logsFolder),
      m_client(std::make_unique<QModbusTcpClient>()) {
    m_client->setNumberOfRetries(0);
    m_client->setTimeout(TimeoutIntervalMs);
    QObject::connect(m_client.get(), &QModbusDevice::stateChanged,
                     [this](QModbusDevice::State state) { StateChanged(state); });
}

// The signals are cut before Stop, because closing the client changes its state and would
// otherwise call StateChanged on an object being destroyed.
TPLCLogicModule::~TPLCLogicModule() {
    m_client->disconnect();
    if (m_reply)
        m_reply->disconnect();
    Stop();
}

void TPLCLogicModule::SetReplyTimeout(int ms) {
    m_client->setTimeout(ms);
}

// While the client is connecting or closing, both this and IsConnected are false.
bool TPLCLogicModule::IsClosed() const {
    return m_client->state() == QModbusDevice::UnconnectedState;
}

bool TPLCLogicModule::IsConnected() const {
    return m_client->state() == QModbusDevice::ConnectedState;
}

QString TPLCLogicModule::ConnectionError() const {
    return m_client->error() == QModbusDevice::NoError ? QString() : m_client->errorString();
}

QString TPLCLogicModule::BeginConnect(const QString& host, quint16 port) {
    m_client->setConnectionParameter(QModbusDevice::NetworkAddressParameter, host);
    m_client->setConnectionParameter(QModbusDevice::NetworkPortParameter, port);
    if (m_client->connectDevice())
        return {};
    const QString reason = m_client->errorString();
    return reason.isEmpty() ? QStringLiteral("Connection failed") : reason;
}

void TPLCLogicModule::CloseConnection() {
    if (m_client->state() != QModbusDevice::UnconnectedState)
        m_client->disconnectDevice();
}

void TPLCLogicModule::StateChanged(int state) {
    if (state == QModbusDevice::ConnectedState) {
        if (auto* socket = qobject_cast<QAbstractSocket*>(m_client->device()))
            SetTcpKeepAlive(*socket);
        // A new connection starts with a read: a write still waiting is dropped, and the registers
        // read as 0 until that read succeeds.
        m_writePending = false;
        m_lastRequest = 0;
        m_registers.clear();
        ConnectionEstablished();
        FireChange();
    } else if (state == QModbusDevice::UnconnectedState) {
        m_dataValid = false;
        // Forgetting the reply makes ReplyFinished ignore it should it still finish later.
        m_reply = nullptr;
        FireChange();
    }
}

// Builds the bytes for SendRequest's log line; the client makes its own frame. The transaction id
// goes in high byte first, so 258 becomes 01 02. The length 6 counts the unit, the function and
// four data bytes.
QByteArray TPLCLogicModule::RequestFrame(bool write, quint16 transactionId) {
    const char read[] = {0, 0, 0, 0, 0, 6, UnitId, 0x03, 0, 0, 0, RegisterCount};
    const char saved[] = {0, 0, 0, 0, 0, 6, UnitId, 0x06, 0, SavedRegister, 0, 1};
    QByteArray frame = write ? QByteArray(saved, sizeof saved) : QByteArray(read, sizeof read);
    frame[0] = static_cast<char>(transactionId >> 8);
    frame[1] = static_cast<char>(transactionId & 0xFF);
    return frame;
}

bool TPLCLogicModule::SendRequest() {
    if (!IsConnected())
        return false;
    const bool write = m_writePending;
    // Cleared before sending, so a weighing signalled while this write is under way gets a write
    // of its own.
    m_writePending = false;
    m_lastRequest = write ? 1 : 0;
    const QModbusDataUnit unit =
        write ? QModbusDataUnit(QModbusDataUnit::HoldingRegisters, SavedRegister, QList<quint16>{1})
              : QModbusDataUnit(QModbusDataUnit::HoldingRegisters, 0, RegisterCount);
    Log(QStringLiteral("SEND:"), THelpFunctions::BytesToHex(RequestFrame(write, m_transactionId)).toLatin1());
    QModbusReply* reply =
        write ? m_client->sendWriteRequest(unit, UnitId) : m_client->sendReadRequest(unit, UnitId);
    if (!reply)
        return false;
    ++m_transactionId;
    // Must be set before ReplyFinished runs, which ignores any reply other than m_reply.
    m_reply = reply;
    // A reply that is already finished would not emit finished again, so it is handled directly.
    if (reply->isFinished()) {
        ReplyFinished(reply);
        return true;
    }
    QObject::connect(reply, &QModbusReply::finished, [this, reply] { ReplyFinished(reply); });
    return true;
}

void TPLCLogicModule::ReplyFinished(QModbusReply* reply) {
    // Deletion is deferred because this may run inside the reply's own finished signal.
    reply->deleteLater();
    // A reply of a request given up on (closed, reconnected) says nothing now.
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    const QModbusResponse raw = reply->rawResult();
    if (raw.isValid()) {
        QByteArray bytes;
        bytes += static_cast<char>(UnitId);
        bytes += static_cast<char>(raw.functionCode());
        bytes += raw.data();
        Log(QStringLiteral("RECEIVED:"), THelpFunctions::BytesToHex(bytes).toLatin1());
    }
    // The client has already waited the full reply time-out, so the tick runs now instead of after
    // another TimeoutIntervalMs.
    if (reply->error() == QModbusDevice::TimeoutError) {
        // No answer within the reply time-out: the time-out tick.
        PollTimer().Stop();
        TimeoutTimer().Stop();
        TimeoutTick();
        return;
    }
    TimeoutTimer().Stop();
    bool good = false;
    if (reply->error() == QModbusDevice::NoError) {
        const QModbusDataUnit result = reply->result();
        if (m_lastRequest == 0) {
            good = result.startAddress() == 0 && result.valueCount() == RegisterCount;
            if (good)
                m_registers = result.values();
        } else {
            // A good write leaves m_registers alone, so the values of the last read stay
            // available.
            good = result.startAddress() == SavedRegister;
        }
    }
    if (!good) {
        TimeoutTimer().Start();
        return;
    }
    m_dataValid = true;
    GoodAnswer();
}

// The data stays marked valid through the first two silent ticks; the third clears the mark before
// listeners are told and the connection is closed.
void TPLCLogicModule::TimeoutTick() {
    Log(QStringLiteral("TimerTimerOutPLCLogic"), {});
    ReconnectOrRetry(QString(), [this] { m_dataValid = false; });
}

quint16 TPLCLogicModule::GetRegisterValue(int index) const {
    const quint16 value = index >= 0 && index < m_registers.size() ? m_registers[index] : 0;
    Log(QStringLiteral("GetRegisterValue(%1): %2").arg(index).arg(value), {});
    return value;
}

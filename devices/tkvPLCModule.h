#pragma once

#include "tkvDeviceModule.h"
#include "uScaleImportSources.h"

#include <QPointer>
#include <QVector>

#include <memory>

class QModbusReply;
class QModbusTcpClient;

// Reads holding registers 0 to 10 of a PLC (Modbus TCP, unit 1) every poll
// tick and tells it that a weighing was stored by writing 1 to register 10
// in place of the next read.
//
// The Modbus client pairs each reply with its request (transaction id and
// function code) and the module takes a read only when it carries all 11
// registers from register 0, so a late or foreign reply can never shift
// values into the wrong registers. The client makes no retries of its own
// and ends a request after the reply time-out; that ending is the module's
// time-out tick, so its rule holds: a PLC that stays silent for three ticks
// is marked not valid and reconnected.
//
// The station logic reads the registers into a weighing's attributes
// through IPlcRegisterSource.
class TPLCLogicModule : public TDeviceModule, public IPlcRegisterSource {
public:
    static constexpr int RegisterCount = 11;
    static constexpr int SavedRegister = 10;
    static constexpr int UnitId = 1;

    explicit TPLCLogicModule(qint32 scaleId, ITimeSource* time = nullptr, const QString& logsFolder = {});
    ~TPLCLogicModule() override;

    // The register of the last good read; 0 before one, and for an index
    // outside 0..10.
    quint16 GetRegisterValue(int index) const;
    quint16 RegisterValue(int index) const override { return GetRegisterValue(index); }
    // The next request writes 1 to register 10 (once, however often this is
    // called before it goes out).
    void SignalWeighingSaved() { m_writePending = true; }
    bool WritePending() const { return m_writePending; }
    // The last request got a good reply.
    bool DataValid() const { return m_dataValid; }

    // How long the client waits for a reply (TimeoutIntervalMs unless a
    // test shortens it).
    void SetReplyTimeout(int ms);

    // The 12 bytes of a read (or the saved-weighing write) request with the
    // given transaction id.
    static QByteArray RequestFrame(bool write, quint16 transactionId = 0);

    bool IsClosed() const override;
    bool IsConnected() const override;
    QString ConnectionError() const override;

protected:
    QString BeginConnect(const QString& host, quint16 port) override;
    void CloseConnection() override;
    bool SendRequest() override;
    void TimeoutTick() override;

private:
    void StateChanged(int state);
    void ReplyFinished(QModbusReply* reply);

    std::unique_ptr<QModbusTcpClient> m_client;
    QPointer<QModbusReply> m_reply;
    QVector<quint16> m_registers;
    bool m_dataValid = false;
    bool m_writePending = false;
    int m_lastRequest = 0; // 0 read, 1 write
    // The client numbers its requests from 0 in the order they are sent;
    // counted here so the log shows the bytes as they went out.
    quint16 m_transactionId = 0;
};

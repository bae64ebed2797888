#pragma once

#include "cManagerScaleTransmission.h"
#include "uHourlyLog.h"
#include "uIndicatorLink.h"
#include "uTimeSource.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// Reads RFID card numbers from a card reader and reports each card as text.
// Types: 1 serial 9600 8N1, frames of ten characters + CR LF; 2 serial 2400
// 8N1, five card bytes optionally followed by CR or their XOR (the card text
// is the five bytes as ten hex digits); 3 TCP, lines ending CR LF.
//
// A type 2 frame of five bytes is only taken once no sixth byte followed
// within SixthByteWaitMs: a sixth byte that is neither CR nor the XOR of the
// five rejects the frame. Bytes that form no frame are dropped by the
// reconnect timer (ReconnectIntervalMs after the last byte) or as soon as
// they pass MaxBufferedBytes.
//
// Owner 0 is the main window's reader; a scale's reader has the scale's id.
// Everything runs on the owner's thread.
class TCardReaderTrans : public IScaleModule {
public:
    static constexpr int ReconnectIntervalMs = 2500;
    static constexpr int SixthByteWaitMs = 50;
    static constexpr int ConnectWaitMs = 1500;
    static constexpr int MaxBufferedBytes = 256;

    // time: the clock of the timers (the program's when null); logsFolder
    // empty: the data folder's logs folder.
    explicit TCardReaderTrans(qint32 ownerId, ITimeSource* time = nullptr, const QString& logsFolder = {});
    ~TCardReaderTrans() override;
    TCardReaderTrans(const TCardReaderTrans&) = delete;
    TCardReaderTrans& operator=(const TCardReaderTrans&) = delete;

    // Closes the reader and takes the new settings; false for a type other
    // than 1 to 3 (it is kept, and nothing is read).
    bool Configure(int readerType, const QString& comPortName, bool logEnabled, const QString& port,
                   const QString& host);
    // Serial: opens the port (true when open). TCP: false at once while the
    // socket is connecting or connected; else connects, waiting up to
    // ConnectWaitMs, starts the reconnect timer and tells whether connected.
    bool Open();
    // Starts a connection to Host:Port when the socket is closed; with wait,
    // keeps the event loop running until it is up (ConnectWaitMs at most).
    // errorText: "-" when nothing was started, the reason when the start
    // failed, empty when connected.
    bool OpenTcp(bool wait, QString& errorText);
    void Close();
    bool IsConnected() const;

    // Takes received bytes; true when they completed a card.
    bool ParseFrame(const QByteArray& chunk);

    // IScaleModule
    void ClearCallbacks() override;
    void Stop() override;

    qint32 OwnerId() const { return m_ownerId; }
    int ReaderType() const { return m_readerType; }
    bool IsTcp() const { return m_isTcp; }
    bool LogEnabled() const { return m_logEnabled; }
    void SetLogEnabled(bool enabled) { m_logEnabled = enabled; }
    qsizetype BufferedBytes() const { return m_rxBuffer.size(); }
    // Bytes taken from the line since the reader was created.
    qint64 ReceivedByteCount() const { return m_receivedBytes; }

    std::function<void(TCardReaderTrans* sender, const QString& cardText)> OnCardRead;
    std::function<void(TCardReaderTrans* sender)> OnChange;

private:
    void Receive(const QByteArray& chunk);
    bool ParseType1();
    bool ParseType2();
    bool ParseType3();
    void AcceptType2FiveBytes();
    void CardFound(const QByteArray& cardBytes);
    void ReconnectTick();
    void FireChange();
    void Log(const QString& text, const QByteArray& data);

    qint32 m_ownerId;
    ITimeSource* m_time;
    int m_readerType = 0;
    QString m_host;
    QString m_port;
    bool m_isTcp = false;
    bool m_logEnabled = false;
    QByteArray m_rxBuffer;
    qint64 m_receivedBytes = 0;
    TSerialLink m_serial;
    TTcpLink m_tcp;
    std::unique_ptr<ITimer> m_reconnectTimer;
    std::unique_ptr<ITimer> m_sixthByteTimer;
    THourlyLog m_log;
};

/*
 * Reads card numbers from a reader on a serial port (types 1 and 2) or a TCP link (type 3).
 * Configure() picks the type and Open() starts the link; arriving bytes then pass through
 * Receive() into a shared buffer, from which the parser of the type takes complete frames and
 * hands each card to OnCardRead. One timer drops unfinished input after a silence and reconnects a
 * closed TCP link, while another completes type 2 frames whose sixth byte does not come.
 */
#include "tkvCardReader.h"

#include "uCodePage.h"
#include "uEventLoopWait.h"

namespace {
constexpr char CR = '\r';
constexpr char LF = '\n';
} // namespace

// Without a time source the system's is used. The timers and links call back into this object
// through captured pointers, so the destructor has to silence them.
TCardReaderTrans::TCardReaderTrans(qint32 ownerId, ITimeSource* time, const QString& logsFolder)
    : m_ownerId(ownerId), m_time(time ? time : &ITimeSource::System()),
      m_log(
          QStringLiteral("CardReader_%1/{y}/{m}/{d}").arg(ownerId), [this] { return m_time->LocalNow(); },
          logsFolder) {
    m_reconnectTimer = m_time->CreateTimer();
    m_reconnectTimer->SetInterval(ReconnectIntervalMs);
    m_reconnectTimer->SetHandler([this] { ReconnectTick(); });
    m_sixthByteTimer = m_time->CreateTimer();
    m_sixthByteTimer->SetInterval(SixthByteWaitMs);
    m_sixthByteTimer->SetHandler([this] { AcceptType2FiveBytes(); });

    m_serial.OnOpened = [this](int) { FireChange(); };
    m_serial.OnClosed = [this] { FireChange(); };
    m_serial.OnBytes = [this](const QByteArray& bytes) { Receive(bytes); };
    m_tcp.OnOpened = [this](int errorCode) {
        if (errorCode == 0) {
            Log(QStringLiteral("AfterConnect"), {});
            FireChange();
            return;
        }
        Log(QStringLiteral("ErrorConnection"), m_tcp.LastErrorText().toUtf8());
        // A failed attempt is closed again because OpenTcp() and ReconnectTick() start a new one
        // only from the closed state.
        m_tcp.Close();
    };
    m_tcp.OnClosed = [this] {
        Log(QStringLiteral("AfterDisconnect"), {});
        FireChange();
    };
    m_tcp.OnBytes = [this](const QByteArray& bytes) { Receive(bytes); };
}

TCardReaderTrans::~TCardReaderTrans() {
    m_reconnectTimer->Stop();
    m_sixthByteTimer->Stop();
    Close();
    // The handlers go only after Close(), so closing can still reach OnChange; an owner that no
    // longer wants it calls ClearCallbacks() first.
    m_serial.OnOpened = nullptr;
    m_serial.OnClosed = nullptr;
    m_serial.OnBytes = nullptr;
    m_tcp.OnOpened = nullptr;
    m_tcp.OnClosed = nullptr;
    m_tcp.OnBytes = nullptr;
}

// Stores the settings and opens nothing. Types 1 and 2 use the COM port at 9600 and 2400 baud,
// type 3 uses host and port, whose text is checked in OpenTcp(); any other type gives false.
bool TCardReaderTrans::Configure(int readerType, const QString& comPortName, bool logEnabled,
                                 const QString& port, const QString& host) {
    m_readerType = readerType;
    m_host = host;
    m_port = port;
    Close();
    // Bytes left from the previous setup must not be parsed as the start of a frame of the new
    // type.
    m_rxBuffer.clear();
    m_sixthByteTimer->Stop();
    m_logEnabled = logEnabled;
    if (readerType == 1 || readerType == 2) {
        TSerialLineSettings line;
        line.BaudRate = readerType == 1 ? 9600 : 2400;
        m_serial.SetEndpoint(comPortName, 0);
        m_serial.SetLineSettings(line);
        m_isTcp = false;
        return true;
    }
    if (readerType == 3) {
        m_isTcp = true;
        return true;
    }
    return false;
}

// For TCP, true means that this call made the connection; for a serial reader, that the port is
// open, even if it was before.
bool TCardReaderTrans::Open() {
    if (m_isTcp) {
        if (!m_tcp.IsClosed())
            return false;
        QString errorText;
        OpenTcp(true, errorText);
        FireChange();
        // Started even if the connection failed, so that ReconnectTick() keeps trying.
        m_reconnectTimer->Start();
        return m_tcp.IsConnected();
    }
    if (m_readerType != 1 && m_readerType != 2)
        return false;
    if (m_serial.IsConnected())
        return true;
    if (!m_serial.Open())
        Log(QStringLiteral("OpenComPort"), m_serial.LastErrorText().toUtf8());
    return m_serial.IsConnected();
}

bool TCardReaderTrans::OpenTcp(bool wait, QString& errorText) {
    // The dash is logged when no error is known at this point, also when the link was not closed
    // or host or port is empty.
    errorText = QStringLiteral("-");
    if (m_tcp.IsClosed() && !m_host.isEmpty() && !m_port.isEmpty()) {
        bool portOk = false;
        const uint port = m_port.trimmed().toUInt(&portOk);
        // Blanks around the number are accepted, so " 4001 " works, while "0", "70000" and "abc"
        // are rejected.
        if (!portOk || port == 0 || port > 65535) {
            errorText = QStringLiteral("Invalid port: %1").arg(m_port);
        } else {
            m_tcp.SetEndpoint(m_host, static_cast<quint16>(port));
            if (!m_tcp.Open())
                errorText = m_tcp.LastErrorText();
        }
    }
    Log(QStringLiteral("OpenTcpPort"), errorText.toUtf8());
    // The wait ends early once the link is connected or has closed after a failure. Without
    // waiting, the outcome arrives later through m_tcp.OnOpened.
    if (wait)
        WaitOnEventLoop(*m_time, ConnectWaitMs,
                        [this] { return !m_tcp.IsConnected() ? m_tcp.IsClosed() : true; });
    if (!m_tcp.IsConnected())
        return false;
    errorText.clear();
    return true;
}

void TCardReaderTrans::Close() {
    // The links report the close themselves (OnChange).
    if (m_serial.IsConnected())
        m_serial.Close();
    else if (!m_tcp.IsClosed())
        m_tcp.Close();
}

bool TCardReaderTrans::IsConnected() const {
    return m_serial.IsConnected() || m_tcp.IsConnected();
}

void TCardReaderTrans::ClearCallbacks() {
    OnCardRead = nullptr;
    OnChange = nullptr;
}

void TCardReaderTrans::Stop() {
    // The timers stop before the link closes; a later tick would otherwise open the TCP link
    // again.
    m_reconnectTimer->Stop();
    m_sixthByteTimer->Stop();
    Close();
}

// Restarting the timer measures the silence from the last bytes, so a frame arriving in pieces is
// not dropped by ReconnectTick() halfway.
void TCardReaderTrans::Receive(const QByteArray& chunk) {
    m_receivedBytes += chunk.size();
    m_reconnectTimer->Stop();
    ParseFrame(chunk);
    m_reconnectTimer->Start();
}

bool TCardReaderTrans::ParseFrame(const QByteArray& chunk) {
    Log(QStringLiteral("RECEIVED:"), chunk);
    m_rxBuffer += chunk;
    bool found = false;
    switch (m_readerType) {
    case 1:
        found = ParseType1();
        break;
    case 2:
        found = ParseType2();
        break;
    case 3:
        found = ParseType3();
        break;
    default:
        break;
    }
    // Noise that never forms a frame must not grow the buffer without end.
    if (m_rxBuffer.size() > MaxBufferedBytes)
        m_rxBuffer.clear();
    return found;
}

// A frame is ten card bytes, CR and LF. Pieces of 7 and 5 bytes match once the second has arrived.
bool TCardReaderTrans::ParseType1() {
    if (m_rxBuffer.size() != 12 || m_rxBuffer[10] != CR || m_rxBuffer[11] != LF)
        return false;
    const QByteArray card = m_rxBuffer.left(10);
    m_rxBuffer.clear();
    CardFound(card);
    return true;
}

// A frame is five card bytes and a sixth that is either CR or the XOR of the five. For 01 02 03 04
// 05 the XOR is 01, and the card is reported as "0102030405".
bool TCardReaderTrans::ParseType2() {
    bool found = false;
    while (m_rxBuffer.size() >= 6) {
        m_sixthByteTimer->Stop();
        char check = 0;
        for (int i = 0; i < 5; ++i)
            check ^= m_rxBuffer[i];
        const char sixth = m_rxBuffer[5];
        if (sixth != CR && sixth != check) {
            // Out of step or damaged: nothing in the buffer can be trusted.
            m_rxBuffer.clear();
            return found;
        }
        const QByteArray card = m_rxBuffer.left(5);
        // The frame leaves the buffer before the callback runs, so code called from there cannot
        // meet it again.
        m_rxBuffer.remove(0, 6);
        CardFound(card.toHex().toUpper());
        found = true;
    }
    // Five bytes may be a whole frame from a reader that sends no sixth, so they are accepted once
    // the wait runs out. A wait already running is not prolonged.
    if (m_rxBuffer.size() == 5 && !m_sixthByteTimer->IsActive())
        m_sixthByteTimer->Start();
    return found;
}

void TCardReaderTrans::AcceptType2FiveBytes() {
    // The buffer or the reader type may have changed since the timer started, so both are checked
    // again.
    if (m_readerType != 2 || m_rxBuffer.size() != 5)
        return;
    const QByteArray card = m_rxBuffer.toHex().toUpper();
    m_rxBuffer.clear();
    CardFound(card);
}

bool TCardReaderTrans::ParseType3() {
    bool found = false;
    // Every complete line is a card; a read holding two lines gives two.
    qsizetype end;
    // "AB\r\nCD\r\nE" gives the cards AB and CD and leaves E for the next read; empty lines are
    // skipped. A line end split between two reads is found once both halves are in the buffer.
    while ((end = m_rxBuffer.indexOf("\r\n")) >= 0) {
        const QByteArray line = m_rxBuffer.left(end);
        m_rxBuffer.remove(0, end + 2);
        if (line.isEmpty())
            continue;
        CardFound(line);
        found = true;
    }
    return found;
}

// The log gets the raw bytes, the callback the text converted from the code page.
void TCardReaderTrans::CardFound(const QByteArray& cardBytes) {
    const QString card = TCodePage::ToUnicode(cardBytes);
    Log(QStringLiteral("CardIsRead:"), cardBytes);
    if (OnCardRead)
        OnCardRead(this, card);
}

void TCardReaderTrans::ReconnectTick() {
    m_reconnectTimer->Stop();
    m_sixthByteTimer->Stop();
    m_rxBuffer.clear();
    if (m_isTcp && m_tcp.IsClosed()) {
        Log(QStringLiteral("TimerTimerOut"), {});
        QString errorText;
        // Does not wait, so the timer handler returns at once; a failure is followed by another
        // try at a later tick.
        OpenTcp(false, errorText);
    }
    m_reconnectTimer->Start();
}

void TCardReaderTrans::FireChange() {
    if (OnChange)
        OnChange(this);
}

void TCardReaderTrans::Log(const QString& text, const QByteArray& data) {
    if (m_logEnabled)
        m_log.Append(text, data);
}

#pragma once

#include "cItemPackChannelsTrans.h"
#include "cItemSendElemToInd.h"
#include "uTimeSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The answer a listener gives to a driver's text payload.
struct TDriverTextAnswer {
    qint32 Status = 0;
    double Value = 0;
};

// Base of every indicator driver: the last reading of one indicator, the
// requests the scale window places, the three pacing timers and the
// callbacks through which the driver reports. It knows no link and no
// protocol: the serial and TCP transports add the link, each driver its
// protocol. Everything runs on the owner's thread.
class TTransmission {
public:
    static constexpr int DefaultPollInterval = 300;
    static constexpr int DefaultResponseTimeout = 1500;
    static constexpr int BufferClearInterval = 3000;

    // LastCommand codes shared by all drivers.
    enum : quint16 {
        CmdRead = 1,
        CmdZero = 2,
        CmdTare = 4,
        CmdAlibi = 8,
        CmdSetClock = 256,
        CmdReadAck = 512,
        CmdSerialNumber = 1024,
        CmdVersion = 2048
    };

    explicit TTransmission(ITimeSource* time = nullptr);
    virtual ~TTransmission();
    TTransmission(const TTransmission&) = delete;
    TTransmission& operator=(const TTransmission&) = delete;

    // The four operations every driver provides.
    virtual bool Poll() = 0;
    virtual bool IsConnected() const = 0;
    virtual bool Open() = 0;
    virtual void Close() = 0;

    // The name of the concrete driver class, as the factory table and the
    // station logic know it.
    virtual QString ClassName() const = 0;

    // Link operations the driver machine needs, whatever the link is.
    virtual bool IsLinkClosed() const = 0;
    virtual bool OpenLink() = 0;
    virtual void CloseLink() = 0;
    virtual qint64 WriteLink(const QByteArray& data) = 0;
    virtual bool IsTcp() const = 0;
    // What a window shows when Open fails: the port, or host and port.
    virtual QString LinkDescription() const = 0;
    // Why the link last failed, in the system's words (empty when unknown).
    virtual QString LinkErrorText() const { return {}; }

    // Bytes from the link; the driver's receive handler.
    virtual void ReceiveData(const QByteArray&) {}
    // ResponseTimer's handler; drivers without time-out handling keep this.
    virtual void ResponseTimerTick() {}

    void PollTimerTick();
    void ClearReceiveBuffer();

    // Intervals change only while their timer is stopped and the value
    // differs from the last one given. 0 or less keeps the default: a zero
    // interval would make the timer fire on every pass of the event loop.
    void SetPollInterval(int value);
    void SetResponseTimeout(int value);
    int EffectivePollInterval() const;
    int EffectiveResponseTimeout() const;
    // A driver whose indicator streams slowly starts from a longer reply
    // time-out of its own; a configured time-out (not 0) still replaces it.
    void SetDefaultResponseTimeout(int value);

    void ClearWeights();
    double GetTareFromGrossNet() const { return Gross - Net; }
    bool IsReadyToWeigh() const;
    double GetDecimalFactor() const;
    static QString FormatValue(int decimals, double value);
    qint64 MillisecondsSinceCreate() const;

    static QByteArray CheckSumHex(const QByteArray& text);
    static std::array<bool, 8> ByteToBits(quint8 b);
    static QByteArray CharArrayToString(std::initializer_list<char> chars);
    static int LastPos(const QByteArray& sub, const QByteArray& s);

    void SetTextToSend(const QByteArray& text) { TextToSend = text; }
    void QueueValueToSend(double value);
    void QueueFourValuesToSend(double v1, double v2, double v3, double v4);
    int SetElementsToSend(int tableId, const std::vector<std::unique_ptr<TElementSendToInd>>& rows);

    void CreateChannelPacks();
    int NextActivePack(int current) const;
    bool AllPacksStable() const;
    bool AnyPackOutOfRange() const;
    bool AllPacksValid() const;
    double SumOfPacks() const;
    void ClearChannelPacks();

    // Raise a callback when it is assigned.
    int NotifyChange();
    // The program's crane log, where drivers of crane indicators write what
    // they receive. The main window sets the sink; unset, nothing is written.
    using TCraneLogSink = std::function<void(int kind, const QByteArray& text)>;
    static TCraneLogSink& CraneLogSink();
    static void WriteCraneLog(int kind, const QByteArray& text);
    void Log(const QString& prefix, const QByteArray& data, bool hex = true);

    ITimeSource& Time() { return *TimeSource; }

    // ---- state ----
    QByteArray RxText;
    QByteArray RxBytes;
    qint32 Decimals = 0;
    std::unique_ptr<ITimer> ResponseTimer;
    qint32 RetryCount = 0;
    std::unique_ptr<ITimer> PollTimer;
    std::unique_ptr<ITimer> BufferClearTimer;

    double Net = 0;
    double Gross = 0;
    double Tare = 0;
    QDateTime RecordDateTime;
    bool OutOfRange = false;
    bool Alive = false;
    bool Stable = false;
    bool ZeroRequest = false;
    bool TareRequest = false;
    bool SetClockRequest = false;
    bool AlibiRequest = false;
    qint32 WeightKind = 0;
    bool Valid = false;
    bool PrintMode = false;
    qint32 AlibiNbr = 0;
    bool AlibiEnabled = false;
    qint32 Address = 0;
    quint16 LastCommand = CmdRead;
    qint32 AuxNumber = 0;
    bool PcOkEnabled = false;
    qint32 PcOkInterval = 0;
    qint32 PollInterval = 0;
    qint32 ResponseTimeout = 0;
    double PlotValue = 0;
    bool ShowValueInBrackets = false;
    bool TextSentFlag = false;
    QByteArray TextToSend;
    qint32 PackCount = 0;
    qint32 ZeroPackNr = 0;
    qint32 TarePackNr = 0;
    bool SerialNumberRequest = false;
    bool VersionRequest = false;
    QString SerialNumber;
    QString Version;

    bool SendingElements = false;
    qint32 SendIndex = -1;
    qint32 SendTableId = 0;
    std::vector<std::unique_ptr<TElementSendToInd>> ElementsToSend;
    std::vector<std::unique_ptr<TPackChannelsTrans>> ChannelPacks;
    double ValueToSend = 0;
    bool ValueToSendPending = false;
    std::array<double, 4> FourValuesToSend{};
    bool FourValuesPending = false;

    // Callbacks; an unassigned one is skipped. OnChange returns the
    // listener's weighing result (above 0 or -1 when it stored a weighing).
    std::function<int()> OnChange;
    std::function<void(const QByteArray& text, bool flag, TDriverTextAnswer& answer)> OnDataReceived;
    std::function<void(const QString& prefix, const QByteArray& data, bool hex)> OnLog;
    std::function<void(int kind, const QByteArray& data, const QByteArray& info)> OnRecord;
    std::function<void(int code, const QByteArray& text)> OnError;
    std::function<void(const QByteArray& text, bool more)> OnSendProgress;

protected:
    // Link up (serial port opened, socket connected): a fresh reading state;
    // polling starts one interval later, and only when the link is usable.
    void LinkUp(bool startPolling);
    // The link went down without the driver closing it (the peer hung up, the
    // adapter was pulled). The reading it carried is gone with it: it is
    // invalidated and zeroed and the listener told at once, not after the
    // time-outs of a silent line. The time-out handler is what reconnects, so
    // it is armed here: a drop between two polls would otherwise leave the
    // driver idle for good.
    void LinkLost();
    // Set while the driver itself closes the link.
    bool ClosingLink = false;

private:
    ITimeSource* TimeSource;
    qint64 CreatedAtMs = 0;
    int ResponseTimeoutDefault = DefaultResponseTimeout;
};

/*
 * Carries the protocol-free part of an indicator driver: timer pacing, queued values, channel
 * packs and link state. A poll tick stops its timer before calling the driver's Poll, so polling
 * goes on only if something starts the timer again. LinkUp resets the reading state and can start
 * that timer; LinkLost wipes the reading and starts the response timer instead. PackCount must be
 * set before CreateChannelPacks, since the pack methods work on the list built there.
 */
#include "Transmission.h"

#include <QLocale>

// The timers are only prepared here, not started: their handlers reach virtual methods that the
// derived driver supplies.
TTransmission::TTransmission(ITimeSource* time) : TimeSource(time ? time : &ITimeSource::System()) {
    CreatedAtMs = TimeSource->NowMs();
    PollTimer = TimeSource->CreateTimer();
    PollTimer->SetInterval(DefaultPollInterval);
    PollTimer->SetHandler([this] { PollTimerTick(); });
    ResponseTimer = TimeSource->CreateTimer();
    ResponseTimer->SetInterval(DefaultResponseTimeout);
    ResponseTimer->SetHandler([this] { ResponseTimerTick(); });
    BufferClearTimer = TimeSource->CreateTimer();
    BufferClearTimer->SetInterval(BufferClearInterval);
    BufferClearTimer->SetHandler([this] { ClearReceiveBuffer(); });
    ClearWeights();
}

TTransmission::~TTransmission() {
    PollTimer->Stop();
    ResponseTimer->Stop();
    BufferClearTimer->Stop();
}

void TTransmission::PollTimerTick() {
    // Stopped before Poll, so that a restart made inside Poll stays in force.
    PollTimer->Stop();
    Poll();
}

void TTransmission::ClearReceiveBuffer() {
    BufferClearTimer->Stop();
    RxText.clear();
    RxBytes.clear();
}

void TTransmission::SetPollInterval(int value) {
    if (value == PollInterval || PollTimer->IsActive())
        return;
    // The value is stored as given and the timer gets the effective one: 0 is kept as 0 but runs
    // at 300 ms.
    PollInterval = value;
    PollTimer->SetInterval(EffectivePollInterval());
}

void TTransmission::SetResponseTimeout(int value) {
    if (value == ResponseTimeout || ResponseTimer->IsActive())
        return;
    ResponseTimeout = value;
    ResponseTimer->SetInterval(EffectiveResponseTimeout());
}

int TTransmission::EffectivePollInterval() const {
    return PollInterval > 0 ? PollInterval : DefaultPollInterval;
}

// A configured value wins, then the driver's own default. After SetDefaultResponseTimeout(4000)
// the result is 4000 until a positive time-out is configured.
int TTransmission::EffectiveResponseTimeout() const {
    return ResponseTimeout > 0 ? ResponseTimeout : ResponseTimeoutDefault;
}

void TTransmission::SetDefaultResponseTimeout(int value) {
    if (value <= 0)
        return;
    ResponseTimeoutDefault = value;
    if (!ResponseTimer->IsActive())
        ResponseTimer->SetInterval(EffectiveResponseTimeout());
}

void TTransmission::ClearWeights() {
    Net = 0;
    Gross = 0;
    Tare = 0;
}

// With alibi enabled, weighing must wait for a positive number and for the request to be finished.
bool TTransmission::IsReadyToWeigh() const {
    return !AlibiEnabled || (AlibiNbr > 0 && !AlibiRequest);
}

// Two decimals give 0.01. Anything outside 1 to 4, including 0, gives 1.
double TTransmission::GetDecimalFactor() const {
    switch (Decimals) {
    case 1:
        return 0.1;
    case 2:
        return 0.01;
    case 3:
        return 0.001;
    case 4:
        return 0.0001;
    default:
        return 1;
    }
}

QString TTransmission::FormatValue(int decimals, double value) {
    const QLocale locale = QLocale::system();
    // Negative decimals mean no fixed number of places: up to 15 significant digits are shown.
    if (decimals < 0)
        return locale.toString(value, 'g', 15);
    return locale.toString(value, 'f', decimals);
}

qint64 TTransmission::MillisecondsSinceCreate() const {
    return TimeSource->NowMs() - CreatedAtMs;
}

// The bytes are added modulo 256 and written as two uppercase hex digits. "AB" is 65 + 66 = 131,
// so "83"; a sum of 257 wraps to "01".
QByteArray TTransmission::CheckSumHex(const QByteArray& text) {
    quint8 sum = 0;
    for (char c : text)
        sum = static_cast<quint8>(sum + static_cast<quint8>(c));
    return QByteArray::number(sum, 16).toUpper().rightJustified(2, '0');
}

// Index 0 is the lowest bit, so 5 sets entries 0 and 2.
std::array<bool, 8> TTransmission::ByteToBits(quint8 b) {
    std::array<bool, 8> bits{};
    for (int i = 0; i < 8; ++i)
        bits[i] = (b >> i) & 1;
    return bits;
}

QByteArray TTransmission::CharArrayToString(std::initializer_list<char> chars) {
    return QByteArray(chars.begin(), static_cast<qsizetype>(chars.size()));
}

// Positions count from 1, and 0 means not found or an empty sub: "a" in "banana" gives 6.
int TTransmission::LastPos(const QByteArray& sub, const QByteArray& s) {
    if (sub.isEmpty())
        return 0;
    return static_cast<int>(s.lastIndexOf(sub)) + 1;
}

// Restarting the timer puts the next poll a full interval away. A value still waiting is
// overwritten.
void TTransmission::QueueValueToSend(double value) {
    ValueToSend = value;
    ValueToSendPending = true;
    PollTimer->Stop();
    PollTimer->Start();
}

void TTransmission::QueueFourValuesToSend(double v1, double v2, double v3, double v4) {
    FourValuesToSend = {v1, v2, v3, v4};
    FourValuesPending = true;
    PollTimer->Stop();
    PollTimer->Start();
}

// Replaces the previous list with copies of the active rows, so the caller's rows stay its own.
// SendIndex ends at 0, or at -1 when nothing is to be sent.
int TTransmission::SetElementsToSend(int tableId,
                                     const std::vector<std::unique_ptr<TElementSendToInd>>& rows) {
    SendIndex = -1;
    ElementsToSend.clear();
    SendTableId = tableId;
    for (const auto& row : rows) {
        if (!row || !row->IsActive)
            continue;
        auto copy = std::make_unique<TElementSendToInd>();
        copy->CopyFrom(*row);
        ElementsToSend.push_back(std::move(copy));
    }
    if (!ElementsToSend.empty())
        SendIndex = 0;
    return static_cast<int>(ElementsToSend.size());
}

// Pack numbers start at 1, so pack n sits at index n - 1; NextActivePack relies on this.
void TTransmission::CreateChannelPacks() {
    ChannelPacks.clear();
    for (int nr = 1; nr <= PackCount; ++nr)
        ChannelPacks.push_back(std::make_unique<TPackChannelsTrans>(nr));
}

// Returns 0 when no pack is active, and the only active pack even if it is the current one. With
// four packs, 1 and 3 active, and current 3, the walk tries 4, wraps to 1 and returns 1.
int TTransmission::NextActivePack(int current) const {
    int activeCount = 0;
    int lastActive = 0;
    for (const auto& pack : ChannelPacks)
        if (pack->IsActive) {
            ++activeCount;
            lastActive = pack->PackNr;
        }
    if (activeCount == 0)
        return 0;
    if (activeCount == 1)
        return lastActive;
    // At least two packs are active, so the walk ends within PackCount steps.
    for (int step = 0; step <= PackCount; ++step) {
        ++current;
        if (current > PackCount)
            current = 1;
        // PackCount can be changed without rebuilding the list, so the index is checked against
        // the real size.
        if (current > static_cast<int>(ChannelPacks.size()))
            return 0;
        if (ChannelPacks[current - 1]->IsActive)
            return current;
    }
    return 0;
}

// Inactive packs do not count, so with no active pack the answer is true.
bool TTransmission::AllPacksStable() const {
    for (const auto& pack : ChannelPacks)
        if (pack->IsActive && !pack->AllChannelsStable())
            return false;
    return true;
}

bool TTransmission::AnyPackOutOfRange() const {
    for (const auto& pack : ChannelPacks)
        if (pack->IsActive && pack->AnyChannelOutOfRange())
            return true;
    return false;
}

bool TTransmission::AllPacksValid() const {
    for (const auto& pack : ChannelPacks)
        if (pack->IsActive && !pack->AllChannelsValid())
            return false;
    return true;
}

double TTransmission::SumOfPacks() const {
    double sum = 0;
    for (const auto& pack : ChannelPacks)
        if (pack->IsActive)
            sum += pack->SumOfChannels();
    return sum;
}

void TTransmission::ClearChannelPacks() {
    for (auto& pack : ChannelPacks)
        pack->ClearChannels();
}

// One sink is shared by all drivers; the reference lets the caller assign it.
TTransmission::TCraneLogSink& TTransmission::CraneLogSink() {
    static TCraneLogSink sink;
    return sink;
}

void TTransmission::WriteCraneLog(int kind, const QByteArray& text) {
    if (CraneLogSink())
        CraneLogSink()(kind, text);
}

int TTransmission::NotifyChange() {
    return OnChange ? OnChange() : 0;
}

void TTransmission::Log(const QString& prefix, const QByteArray& data, bool hex) {
    if (OnLog)
        OnLog(prefix, data, hex);
}

void TTransmission::LinkUp(bool startPolling) {
    RetryCount = 0;
    OutOfRange = false;
    Alive = false;
    Stable = false;
    ZeroRequest = false;
    WeightKind = 1;
    if (startPolling)
        PollTimer->Start();
}

// Alive is cleared for a close by the driver too; the rest is only for a lost link. The listener
// is called last, so it sees the reading already zeroed and invalid.
void TTransmission::LinkLost() {
    Alive = false;
    if (ClosingLink)
        return;
    Valid = false;
    Stable = false;
    OutOfRange = false;
    ClearWeights();
    PollTimer->Stop();
    ResponseTimer->Start();
    NotifyChange();
}

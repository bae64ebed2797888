/*
 * Keeps the last readings of a pack's channels and condenses them into a sum, yes/no checks and
 * grid colours. A channel is judged by two independent things: its Valid flag and its status text,
 * which the stable and out-of-range tests compare with fixed codes. The pack-wide checks run those
 * tests over the channel list, and the colour choice builds on both levels, with alarm ranking
 * above unsteady.
 */
#include "cItemPackChannelsTrans.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

// Valid becomes false, so in an active pack a cleared channel shows the alarm colour until it is
// filled again. The base fields stay as they are.
void TChannelsTrans::Clear() {
    Value = 0;
    Status.clear();
    Valid = false;
}

void TChannelsTrans::CopyFrom(const TChannelsTrans& source) {
    AssignBase(source);
    Value = source.Value;
    Status = source.Status;
    Valid = source.Valid;
}

TPackChannels::TPackChannels(qint32 packNr) : PackNr(packNr) {
    for (int i = 0; i < 4; ++i)
        Channels.push_back(std::make_unique<TChannelsTrans>());
}

void TPackChannels::CopyFrom(const TPackChannels& source) {
    AssignBase(source);
    IsActive = source.IsActive;
    PackNr = source.PackNr;
    WeighingKind = source.WeighingKind;
    // The old channel objects are destroyed here, so a pointer to one of them must not be kept
    // across a copy.
    Channels.clear();
    for (const auto& channel : source.Channels) {
        auto copy = std::make_unique<TChannelsTrans>();
        copy->CopyFrom(*channel);
        Channels.push_back(std::move(copy));
    }
}

void TPackChannels::ClearChannels() {
    for (auto& channel : Channels)
        channel->Clear();
}

// An empty list counts as stable, and likewise as valid and not out of range, because all_of is
// true and any_of false when there is nothing to test.
bool TPackChannels::AllChannelsStable() const {
    return std::all_of(Channels.begin(), Channels.end(), [](const auto& c) { return c->IsStableOrZero(); });
}

bool TPackChannels::AnyChannelOutOfRange() const {
    return std::any_of(Channels.begin(), Channels.end(), [](const auto& c) { return c->IsOutOfRange(); });
}

bool TPackChannels::AllChannelsValid() const {
    return std::all_of(Channels.begin(), Channels.end(), [](const auto& c) { return c->Valid; });
}

double TPackChannels::SumOfChannels() const {
    // Over the list as it is: a copied pack may hold fewer than four channels.
    double sum = 0;
    for (const auto& channel : Channels)
        sum += channel->Value;
    return sum;
}

static QColor WindowColor() {
    return QGuiApplication::palette().color(QPalette::Window);
}

QColor TPackChannels::GetCellColor(int column) const {
    if (!IsActive)
        return WindowColor();
    if (column >= 2 && column <= 5) {
        // Column 2 maps to index 0 and column 5 to index 3.
        const size_t index = static_cast<size_t>(column - 2);
        // Needed because a copied pack has as many channels as its source, which may be fewer than
        // the grid has columns.
        if (index >= Channels.size())
            return WindowColor();
        const TChannelsTrans& channel = *Channels[index];
        // Tested before steadiness: a channel with status "OL" is also not stable, and would
        // otherwise get the milder unsteady colour.
        if (!channel.Valid || channel.IsOutOfRange())
            return AlarmColor();
        if (!channel.IsStableOrZero())
            return UnsteadyColor();
        return WindowColor();
    }
    // The total is only as good as its worst channel: one invalid channel turns it to alarm even
    // when the other three are stable.
    if (column == 6) {
        if (!AllChannelsValid() || AnyChannelOutOfRange())
            return AlarmColor();
        if (!AllChannelsStable())
            return UnsteadyColor();
    }
    return WindowColor();
}

QColor TPackChannels::GetCellFontColor() const {
    return QGuiApplication::palette().color(QPalette::WindowText);
}

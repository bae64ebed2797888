#pragma once

#include "cItemDBBase.h"

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

// One channel of a multi-channel indicator pack, as the driver received it.
class TChannelsTrans : public TItemDBBase {
public:
    TChannelsTrans() { Clear(); }

    void Clear();
    void CopyFrom(const TChannelsTrans& source);
    bool IsStableOrZero() const { return Status == QLatin1String("ST") || Status == QLatin1String("ZR"); }
    bool IsOutOfRange() const { return Status == QLatin1String("UL") || Status == QLatin1String("OL"); }

    double Value = 0;
    QString Status;
    bool Valid = false;
};

// One pack of four channels. Drivers fill packs of TPackChannelsTrans; the
// channel grid and the receipt read them.
class TPackChannels : public TItemDBBase {
public:
    explicit TPackChannels(qint32 packNr = 0);

    // Deep copy: the channel list is rebuilt from the source's channels, as
    // many as the source has.
    void CopyFrom(const TPackChannels& source);
    void ClearChannels();
    bool AllChannelsStable() const;
    bool AnyChannelOutOfRange() const;
    bool AllChannelsValid() const;
    double SumOfChannels() const;
    QString GetPackNumberText() const { return QString::number(PackNr); }
    // Colour of a cell of the channel grid: columns 2..5 are channels 1..4,
    // column 6 the pack total.
    QColor GetCellColor(int column) const;
    QColor GetCellFontColor() const;

    static QColor AlarmColor() { return QColor(255, 0, 0); }
    static QColor UnsteadyColor() { return QColor(166, 202, 240); }

    bool IsActive = true;
    qint32 PackNr = 0;
    qint32 WeighingKind = 0;
    std::vector<std::unique_ptr<TChannelsTrans>> Channels;
};

class TPackChannelsTrans : public TPackChannels {
public:
    using TPackChannels::TPackChannels;
};

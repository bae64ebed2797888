/*
 * Turns one weighing, or a set of weighings, into caption/value rows for a tree.
 * BuildWeighingDetails fills a general group, an attribute group and, when there are packs, a
 * channel group. For statistics, RowsOfGrid first reads a grid into plain rows in their own units;
 * BuildStatistics then filters them, converts them to one target unit and writes the summary to a
 * result record and, on request, to a group of rows. Names, decimals and limit types come through
 * TLookups, so a caller can replace the managers.
 */
#include "cManagerVSTDetail.h"

#include "cItemWeighting.h"
#include "cItemWeightingAttribTypeValue.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cManagerWeightingTypes.h"
#include "uHelpFunctions.h"
#include "uListKit.h"
#include "uMessageTexts.h"

#include <QAbstractItemModel>
#include <QLocale>

#include <algorithm>
#include <cmath>

// Measures the text as shown, not the raw value. Exactly 40 characters still count as one line, 41
// do not.
bool TItemWeightVSTDetail::IsMultiLine() const {
    const QString text = GetValueText();
    return text.size() > 40 || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

QString TItemWeightVSTDetail::GetValueText() const {
    // Tested before the date branch, which would otherwise return at least its separating space
    // for a missing date.
    if (Value.isNull() || !Value.isValid())
        return QString();
    // The row's Kind decides, not the type held in Value: a date-time in an Ordinary row goes
    // through toString() below instead.
    if (Kind == DateTime) {
        const QLocale locale;
        const QDateTime at = Value.toDateTime();
        return locale.toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
               locale.toString(at.time(), QLocale::ShortFormat);
    }
    // An element's fields are stored one per line, ended by a bare carriage
    // return, which a view draws as nothing: the name, the street and the
    // town would run together.
    QString text = Value.toString();
    // Pairs go first: with single returns replaced first, "A\r\nB" would become "A\n\nB" and gain
    // an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Each function asks for its manager's instance when it is called, so making the set touches no
// manager yet.
TManagerVSTDetail::TLookups TManagerVSTDetail::DefaultLookups() {
    TLookups l;
    l.ScaleDecimals = [](qint32 id) {
        const auto scale = TManagerScales::GetInstance()->GetScaleById(id);
        return scale ? scale->Accuracy() : 0;
    };
    l.ScaleName = [](qint32 id) { return TManagerScales::GetInstance()->GetScaleName(id); };
    l.UserName = [](qint32 id) { return TManagerUsers::GetInstance()->GetUserName(id); };
    l.WeightingTypeName = [](qint32 id) {
        return TManagerWeightingTypes::GetInstance()->GetWeightingTypeName(id);
    };
    l.UnitName = [](qint32 id) { return TManagerDictionaries::GetInstance()->GetUnitName(id); };
    l.WeighingKindName = [](qint32 kind) {
        return TManagerSettings::GetInstance()->GetWeighingKindName(kind);
    };
    l.MinAttributeType = [] { return TManagerElemAttribTypes::GetInstance()->GetMinAttributeTypeId(); };
    l.MaxAttributeType = [] { return TManagerElemAttribTypes::GetInstance()->GetMaxAttributeTypeId(); };
    return l;
}

namespace {

using TRow = std::unique_ptr<TItemWeightVSTDetail>;

TRow Row(const QString& caption, const QVariant& value, int kind, bool bold = false) {
    return std::make_unique<TItemWeightVSTDetail>(caption, value, kind, bold);
}

// Equal within 1e-9 of the larger magnitude, and within 1e-9 itself for magnitudes below 1. At
// 20000 the two may differ by 0.00002. A plain == would miss a pass weight whose last bits differ
// from the gross or tare.
bool SameWeight(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

} // namespace

// Builds the rows from scratch; a null weighing leaves the list empty. Otherwise the general group
// comes first and the attribute group second, even without children, while the channel group
// follows only when channelPacks has entries.
void TManagerVSTDetail::BuildWeighingDetails(
    const TWeightingVSTDetail* weighing,
    const QList<std::shared_ptr<TWeightingAttribTypeValue>>& attributeValues, TWeightVSTDetailRows& rows,
    const TPackChannelsList& channelPacks, bool modifiedMark, const TLookups& lookups) {
    rows.clear();
    if (!weighing)
        return;
    // A lookup may be unset and then falls back to 0 decimals or an empty text. Calling an empty
    // std::function would throw, hence the tests here and in name below.
    const int decimals = lookups.ScaleDecimals ? lookups.ScaleDecimals(weighing->IdScale()) : 0;
    const QString unit = lookups.UnitName ? lookups.UnitName(weighing->IdUnit()) : QString();
    auto withUnit = [&](double value) {
        return THelpFunctions::FloatToStrDec(decimals, value) + QLatin1Char(' ') + unit;
    };
    auto name = [](const std::function<QString(qint32)>& f, qint32 id) { return f ? f(id) : QString(); };

    auto general = Row(strtxtManagerWeightVSTDetail001(), QVariant(), TItemWeightVSTDetail::Group);
    // Appends through a reference to general, so it may be used only until general is moved into
    // rows.
    auto add = [&general](TRow row) { general->Children.push_back(std::move(row)); };
    add(Row(strtxtFormWeightingList005(), weighing->Nbr(), TItemWeightVSTDetail::Identification, true));
    // The caller alone decides on this row; the weighing is not checked for a change.
    if (modifiedMark)
        add(Row(strtxtManagerWeightVSTDetail002(), weighing->DateEditor(), TItemWeightVSTDetail::DateTime));
    add(Row(strtxtFormWeightingList006(), weighing->DateAuthor(), TItemWeightVSTDetail::DateTime));
    add(Row(strtxtFormWeightingList007(), name(lookups.UserName, weighing->IdAuthor()),
            TItemWeightVSTDetail::Ordinary));
    add(Row(strtxtFormWeightingList008(), name(lookups.ScaleName, weighing->IdScale()),
            TItemWeightVSTDetail::Ordinary));
    add(Row(strtxtFormWeightingList009(), name(lookups.WeightingTypeName, weighing->IdWeightingType()),
            TItemWeightVSTDetail::Ordinary));
    add(Row(strtxtFormWeightingList027(), name(lookups.WeighingKindName, weighing->WeighingKind()),
            TItemWeightVSTDetail::Ordinary));
    // The caption alone carries the message, so the value stays empty.
    if (weighing->HandStatus > 0)
        add(Row(strtxtFormWeightingList023(), QString(), TItemWeightVSTDetail::Identification));
    if (weighing->AlibiNbr() > 0)
        add(Row(strtxtFormWeightingList021(), weighing->GetAlibiText(),
                TItemWeightVSTDetail::Identification));

    const bool twoPass = weighing->WeighingKind() == TWeighting::KindDouble;
    const QString first = strtxtFormWeightingList024() + QLatin1Char('/');
    const QString second = strtxtFormWeightingList025() + QLatin1Char('/');
    // Tells which pass of a two-pass weighing gave a value, by comparing it with both pass
    // weights. firstPassFirst sets which pass is tried first and so wins when both are equal: pass
    // one for the gross, pass two for the tare. With ValueWgt1 = 12000 and ValueWgt2 = 5000, a
    // gross of 12000 gets the first prefix and a tare of 5000 the second; with the weights
    // swapped, the prefixes swap too.
    auto passPrefix = [&](double value, bool firstPassFirst) {
        if (!twoPass)
            return QString();
        const double a = firstPassFirst ? weighing->ValueWgt1 : weighing->ValueWgt2;
        const double b = firstPassFirst ? weighing->ValueWgt2 : weighing->ValueWgt1;
        // Only a pass weight above 0 can match, so a tare of 0 is not credited to a pass without a
        // weight.
        if (a > 0 && SameWeight(a, value))
            return firstPassFirst ? first : second;
        if (b > 0 && SameWeight(b, value))
            return firstPassFirst ? second : first;
        return QString();
    };
    add(Row(passPrefix(weighing->ValueGross(), true) + strtxtFormWeightingList012(),
            withUnit(weighing->ValueGross()), TItemWeightVSTDetail::Ordinary, true));
    const QString tareCaption =
        weighing->IsHandTare() ? strtxtFormWeightingList022() : strtxtFormWeightingList011();
    add(Row(passPrefix(weighing->ValueTare(), false) + tareCaption, withUnit(weighing->ValueTare()),
            TItemWeightVSTDetail::Ordinary, true));
    add(Row(strtxtFormWeightingList010(), withUnit(weighing->ValueNet()), TItemWeightVSTDetail::Ordinary,
            true));
    rows.push_back(std::move(general));

    auto attributes = Row(strtxtManagerWeightVSTDetail003(), QVariant(), TItemWeightVSTDetail::Group);
    if (!weighing->WgtIdent().isEmpty())
        attributes->Children.push_back(
            Row(strtxtAttrWgtIdent(), weighing->WgtIdent(), TItemWeightVSTDetail::Ordinary));
    if (!weighing->SeriesName().isEmpty())
        attributes->Children.push_back(
            Row(strtxtAttrSeriesID(), weighing->SeriesName(), TItemWeightVSTDetail::Ordinary));
    for (const auto& value : attributeValues) {
        if (value)
            attributes->Children.push_back(Row(value->Name() + QLatin1Char(':'), value->AttrValueAsString(),
                                               TItemWeightVSTDetail::Ordinary));
    }
    rows.push_back(std::move(attributes));

    if (channelPacks.isEmpty())
        return;
    auto detailed = Row(strtxtManagerWeightVSTDetail019(), QVariant(), TItemWeightVSTDetail::Group);
    for (const TPackChannelsPtr& pack : channelPacks) {
        if (!pack)
            continue;
        detailed->Children.push_back(Row(strtxtManagerWeightVSTDetail021() + QLatin1Char(' ') +
                                             pack->GetPackNumberText() + QLatin1Char(':'),
                                         withUnit(pack->SumOfChannels()), TItemWeightVSTDetail::Ordinary,
                                         true));
        // Channels count from 1 again in each pack. Pack and channel rows are children of the same
        // group, so the spaces in the caption are what sets the channels under their pack.
        int position = 0;
        for (const auto& channel : pack->Channels)
            detailed->Children.push_back(Row(QStringLiteral("     ") + strtxtManagerWeightVSTDetail020() +
                                                 QLatin1Char(' ') + QString::number(++position),
                                             withUnit(channel->Value), TItemWeightVSTDetail::Ordinary));
    }
    rows.push_back(std::move(detailed));
}

// Finds the needed columns once, then reads the cells by index and leaves out rows marked as
// deleted. LineKey and ElementName are not read from the grid and keep their defaults.
QList<TStatisticsRow> TManagerVSTDetail::RowsOfGrid(const QAbstractItemModel& grid, const TLookups& lookups) {
    // The first match wins, and -1 means the column is absent. The display text counts only where
    // the header gives nothing for ColumnNameRole, so a translated heading does not matter when
    // the role is filled.
    auto column = [&grid](const QString& name) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QVariant key = grid.headerData(c, Qt::Horizontal, ListKit::ColumnNameRole);
            const QString text =
                key.isValid() ? key.toString() : grid.headerData(c, Qt::Horizontal).toString();
            if (text.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        return -1;
    };
    const qint32 minType = lookups.MinAttributeType ? lookups.MinAttributeType() : 0;
    const qint32 maxType = lookups.MaxAttributeType ? lookups.MaxAttributeType() : 0;
    const int deletedColumn = column(QStringLiteral("is_deleted"));
    const int scaleColumn = column(QStringLiteral("id_scale"));
    const int unitColumn = column(QStringLiteral("id_unit"));
    const int netColumn = column(QStringLiteral("value_net"));
    // Attribute type 5 is looked for as CUSTOM_5; an id of 0 is no type, so no column is searched.
    const int lowColumn = minType > 0 ? column(QStringLiteral("CUSTOM_%1").arg(minType)) : -1;
    const int highColumn = maxType > 0 ? column(QStringLiteral("CUSTOM_%1").arg(maxType)) : -1;
    // A limit the list has no column for is no limit: the rows are then not
    // split rather than every weighing counted as too high.
    const bool withLimits = lowColumn >= 0 && highColumn >= 0;
    // An absent column reads as a null QVariant, so callers need no check of their own unless they
    // want another default.
    auto cell = [&grid](int row, int c) {
        return c < 0 ? QVariant() : grid.data(grid.index(row, c), Qt::EditRole);
    };

    QList<TStatisticsRow> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (THelpFunctions::VarToBoolDef(cell(r, deletedColumn)))
            continue;
        TStatisticsRow row;
        row.IdScale = scaleColumn >= 0 ? cell(r, scaleColumn).toInt() : 0;
        // Without a unit column the row gets the same default as TStatisticsRow::IdUnit.
        row.IdUnit = unitColumn >= 0 ? cell(r, unitColumn).toInt() : 23;
        row.Value = netColumn >= 0 ? THelpFunctions::VarToFloatAny(cell(r, netColumn), 0) : 0;
        // Otherwise Lower and Upper stay null, which is how BuildStatistics learns that there are
        // no limits.
        if (withLimits) {
            row.Lower = THelpFunctions::VarToFloatAny(cell(r, lowColumn), 0);
            row.Upper = THelpFunctions::VarToFloatAny(cell(r, highColumn), 0);
        }
        rows.append(row);
    }
    return rows;
}

// Filters and converts the rows, lets TStatisticsSummary do the arithmetic, then copies the
// figures out. Both outputs are cleared first, so old figures do not survive when no row passes
// the filters.
void TManagerVSTDetail::BuildStatistics(const QList<TStatisticsRow>& statisticsRows, TResultZQAvgRec& result,
                                        TWeightVSTDetailRows* rows, qint32 targetUnit, qint32 lineFilter,
                                        qint32 scaleFilter) {
    result.Clear();
    if (rows)
        rows->clear();
    QList<TStatisticsValue> values;
    bool withLimits = true;
    QString lastElement;
    for (const TStatisticsRow& row : statisticsRows) {
        // Both filters run before the limits are looked at, so a skipped row without limits does
        // not switch off the split.
        if (scaleFilter > 0 && row.IdScale != scaleFilter)
            continue;
        if (lineFilter > 0 && row.LineKey != lineFilter)
            continue;
        TStatisticsValue v;
        // Value and limits go through the same conversion; a converted weight compared with limits
        // still in the row's own unit would land in the wrong class.
        v.Value = THelpFunctions::ConvertWeightUnit(row.IdUnit, targetUnit, row.Value);
        if (row.Lower.isNull() || row.Upper.isNull()) {
            // One such row drops the split for the whole set, and no later row brings it back. The
            // row itself still counts in the sum and the mean.
            withLimits = false;
        } else {
            v.Lower = THelpFunctions::ConvertWeightUnit(row.IdUnit, targetUnit, row.Lower.toDouble());
            v.Upper = THelpFunctions::ConvertWeightUnit(row.IdUnit, targetUnit, row.Upper.toDouble());
        }
        values.append(v);
        // Overwritten by each counted row, so ProductValue ends up as the name from the last one.
        lastElement = row.ElementName;
    }
    // withLimits starts as true, so a set without any counted row has to switch it off here.
    withLimits = withLimits && !values.isEmpty();
    const TStatisticsSummary s = TStatisticsSummary::Of(values, withLimits);
    result.WgtAmount = s.Count;
    result.SumNet = s.Sum;
    result.WgtAvg = s.Mean;
    result.AvgAll = s.Mean;
    result.MinValue = s.Lowest;
    result.MaxValue = s.Highest;
    result.StdDev = s.StdDev;
    // The class figures are copied with or without limits; only the tree rows below depend on
    // withLimits.
    result.CountLow = s.LowCount;
    result.CountOk = s.OkCount;
    result.CountHigh = s.HighCount;
    result.AvgLow = s.LowAverage();
    result.AvgOk = s.OkAverage();
    result.AvgHigh = s.HighAverage();
    result.PercentLow = s.LowPercent();
    result.PercentOk = s.OkPercent();
    result.PercentHigh = s.HighPercent();
    result.ProductValue = lastElement;
    result.IdUnit = targetUnit;
    if (!rows)
        return;

    auto group = Row(strtxtManagerWeightVSTDetail004(), QVariant(), TItemWeightVSTDetail::Group);
    auto add = [&group](const QString& caption, const QVariant& value) {
        group->Children.push_back(Row(caption, value, TItemWeightVSTDetail::Ordinary));
    };
    // Rounds for the tree only; result keeps the figures as the summary gave them.
    auto r4 = [](double value) { return QVariant(THelpFunctions::RoundToDecimals(4, value)); };
    // 66.6667 becomes "66.67 %"; QString::number writes a decimal point whatever the locale.
    auto percent = [](double value) {
        return QVariant(QString::number(value, 'f', 2) + QStringLiteral(" %"));
    };
    add(strtxtManagerWeightVSTDetail005(), s.Count);
    add(strtxtManagerReports059(), r4(s.Sum));
    if (withLimits) {
        add(strtxtManagerWeightVSTDetail006(), s.LowCount);
        add(strtxtManagerWeightVSTDetail007(), s.OkCount);
        add(strtxtManagerWeightVSTDetail008(), s.HighCount);
        add(strtxtManagerWeightVSTDetail009(), r4(s.LowAverage()));
        add(strtxtManagerWeightVSTDetail010(), r4(s.OkAverage()));
        add(strtxtManagerWeightVSTDetail011(), r4(s.HighAverage()));
    }
    add(strtxtManagerWeightVSTDetail012(), r4(s.Mean));
    if (withLimits) {
        add(strtxtManagerWeightVSTDetail013(), percent(s.LowPercent()));
        add(strtxtManagerWeightVSTDetail014(), percent(s.OkPercent()));
        add(strtxtManagerWeightVSTDetail015(), percent(s.HighPercent()));
    }
    add(strtxtManagerWeightVSTDetail016(), r4(s.Lowest));
    add(strtxtManagerWeightVSTDetail017(), r4(s.Highest));
    add(strtxtManagerWeightVSTDetail018(), r4(s.StdDev));
    rows->push_back(std::move(group));
}

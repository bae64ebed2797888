/*
 * Copies, edits and resets weighing records and renames the photo files that belong to them.
 * Copying runs down the class chain, with the base part first, and clones detail lines and channel
 * packs so that two weighings share none of those entries. Most setters go through Change, which
 * raises the modified flag on a real difference, while copying writes the members directly and
 * bypasses it. The weighing of a scale window builds on this with driver data, a reset between
 * weighings and a history list that its data source reads in place.
 */
#include "cItemWeighting.h"

#include "Transmission.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uTextFieldLength.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void TWeightingDetail::CopyFrom(const TWeightingDetail& source) {
    AssignBase(source);
    Value1 = source.Value1;
    Value2 = source.Value2;
}

// A field added to the class must be added here by hand, or a copy silently keeps its old value.
// The source must be another object, because the lists are cleared before the source's entries are
// read.
void TWeighting::CopyFrom(const TWeighting& source) {
    AssignBase(source);
    m_nbr = source.m_nbr;
    m_idScale = source.m_idScale;
    m_idWeightingType = source.m_idWeightingType;
    m_valueNet = source.m_valueNet;
    m_valueGross = source.m_valueGross;
    m_valueTare = source.m_valueTare;
    m_valueReal = source.m_valueReal;
    m_alibiNbr = source.m_alibiNbr;
    m_idUnit = source.m_idUnit;
    m_isHandTare = source.m_isHandTare;
    m_idWeightingSeries = source.m_idWeightingSeries;
    m_seriesName = source.m_seriesName;
    m_weighingKind = source.m_weighingKind;
    m_wgtIdent = source.m_wgtIdent;
    ValueFirstWeighing = source.ValueFirstWeighing;
    ValueCustomFloat1 = source.ValueCustomFloat1;
    AlibiNbr2 = source.AlibiNbr2;
    CustomDateTime1 = source.CustomDateTime1;
    CustomInt1 = source.CustomInt1;
    CustomInt2 = source.CustomInt2;
    HandStatus = source.HandStatus;
    IdErp = source.IdErp;
    WeighingDate = source.WeighingDate;
    Details.clear();
    for (const TWeightingDetailPtr& detail : source.Details) {
        // A fresh object for each entry, since sharing the pointer would let an edit of one
        // weighing's details show up in the other.
        auto copy = std::make_shared<TWeightingDetail>();
        copy->CopyFrom(*detail);
        Details.append(copy);
    }
    PackChannels.clear();
    for (const TPackChannelsPtr& pack : source.PackChannels) {
        auto copy = std::make_shared<TPackChannels>(pack->PackNr);
        copy->CopyFrom(*pack);
        PackChannels.append(copy);
    }
}

QString TWeighting::GetAlibiText() const {
    // Values below 1 count as not set. For example 12 and 7 give "12, 7", 12 and 0 give "12", and
    // 0 and 7 give "7".
    if (m_alibiNbr >= 1 && AlibiNbr2 >= 1)
        return QStringLiteral("%1, %2").arg(m_alibiNbr).arg(AlibiNbr2);
    if (m_alibiNbr >= 1)
        return QString::number(m_alibiNbr);
    if (AlibiNbr2 >= 1)
        return QString::number(AlibiNbr2);
    return QString();
}

void TWeighting::SetNbr(const QString& value) {
    Change(m_nbr, value);
}
void TWeighting::SetIdScale(qint32 value) {
    Change(m_idScale, value);
}
void TWeighting::SetIdWeightingType(qint32 value) {
    Change(m_idWeightingType, value);
}
void TWeighting::SetValueNet(double value) {
    // Change is bypassed on purpose here and in the next three setters: writing 1250.0 over 1250.0
    // still marks the record modified, while setting the same unit twice does not.
    m_valueNet = value;
    SetIsModified(true);
}
void TWeighting::SetValueGross(double value) {
    m_valueGross = value;
    SetIsModified(true);
}
void TWeighting::SetValueTare(double value) {
    m_valueTare = value;
    SetIsModified(true);
}
void TWeighting::SetValueReal(double value) {
    m_valueReal = value;
    SetIsModified(true);
}
void TWeighting::SetAlibiNbr(qint32 value) {
    Change(m_alibiNbr, value);
}
void TWeighting::SetIdUnit(qint32 value) {
    Change(m_idUnit, value);
}
void TWeighting::SetIsHandTare(bool value) {
    Change(m_isHandTare, value);
}
void TWeighting::SetIdWeightingSeries(qint32 value) {
    Change(m_idWeightingSeries, value);
}
void TWeighting::SetSeriesName(const QString& value) {
    Change(m_seriesName, value);
}
void TWeighting::SetWeighingKind(qint32 value) {
    Change(m_weighingKind, value);
}
void TWeighting::SetWgtIdent(const QString& value) {
    Change(m_wgtIdent, value);
}

int TWeighting::OwnTextLimit(const QString& propertyName) const {
    // The property name is matched without regard to case, and other names give 0. OwnFieldCaption
    // tests the same name, so a field that gets a limit here needs its caption there.
    if (propertyName.compare(QLatin1String("WgtIdent"), Qt::CaseInsensitive) == 0)
        return TextFieldLength::WeighingIdent;
    return 0;
}

QString TWeighting::OwnFieldCaption(const QString& propertyName) const {
    if (propertyName.compare(QLatin1String("WgtIdent"), Qt::CaseInsensitive) == 0)
        return strtxtFieldWeighingIdent();
    return {};
}

// The data source keeps the address of the History member. History is declared before
// m_historySource, so it is built first and destroyed last, and the address holds for the whole
// life of the source.
TCustomWeighting::TCustomWeighting()
    : m_historySource(std::make_unique<TDataSourceWeightingsHistory>(&History)) {}

void TCustomWeighting::CopyFrom(const TCustomWeighting& source) {
    TWeighting::CopyFrom(source);
    IdLastSavedWeighing = source.IdLastSavedWeighing;
    LastValueGross = source.LastValueGross;
    LastValueNet = source.LastValueNet;
    LastWeighingDate = source.LastWeighingDate;
    IsCountingCalibrated = source.IsCountingCalibrated;
    CountingPieceWeight = source.CountingPieceWeight;
    CountingCalibAmount = source.CountingCalibAmount;
    IsPrintRequested = source.IsPrintRequested;
    IdLastSeries = source.IdLastSeries;
    IdProduct = source.IdProduct;
    IsLoadWeighed = source.IsLoadWeighed;
    // The flag is taken over although the History list of the copy ends up empty, so it must not
    // be read as "History has rows".
    HasHistory = source.HasHistory;
    SavedAsNew = source.SavedAsNew;
    History.clear();
    // The data source works on the same list, so it is refreshed right after the clear to stop it
    // from showing rows that are gone.
    m_historySource->Refresh();
    Photos.clear();
    Pictures.clear();
}

void TCustomWeighting::TakePackChannels(const TTransmission* driver) {
    // Without a driver the packs already held stay as they are. With a driver the list is
    // replaced, and it ends empty when no pack is active.
    if (!driver)
        return;
    PackChannels.clear();
    for (const auto& pack : driver->ChannelPacks) {
        if (!pack->IsActive)
            continue;
        auto copy = std::make_shared<TPackChannels>(pack->PackNr);
        copy->CopyFrom(*pack);
        PackChannels.append(copy);
    }
}

void TCustomWeighting::ResetForNewWeighing() {
    // Remembered because SetWeighingKind and SetWgtIdent go through Change and may raise the flag.
    // It is put back after the last setter, so a reset alone does not look like an edit. Weights,
    // scale, unit and the Last... fields are not touched here.
    const bool modified = IsModified();
    SetId(0);
    SetWeighingKind(KindSingle);
    SetWgtIdent(QString());
    SetIsModified(modified);
    Details.clear();
    PackChannels.clear();
}

namespace {

// Operator-typed texts become part of a file name: only printable
// characters, a bounded length, and nothing that leaves the folder.
QString PhotoNameText(const QString& text) {
    QString clean;
    for (const QChar ch : text) {
        if (ch.isPrint())
            clean += ch;
    }
    // Trimming comes before the cut, so leading spaces do not use up the length. Slashes are not
    // filtered at this point; the caller passes the assembled name through SanitizeFileName.
    clean = clean.trimmed().left(TCustomWeighting::MaxPhotoTextLength);
    // The separator travels with the text, so an empty text leaves no stray underscore: " Gravel "
    // gives "_Gravel", and blanks alone give an empty string.
    return clean.isEmpty() ? QString() : QStringLiteral("_") + clean;
}

} // namespace

int TCustomWeighting::RenamePhotoFiles(const QString& number, const QString& text1, const QString& text2) {
    if (number.isEmpty())
        return 0;
    const QString part1 = PhotoNameText(text1);
    const QString part2 = PhotoNameText(text2);
    const QString safeNumber = THelpFunctions::SanitizeFileName(number);
    int failed = 0;
    for (const TPhotoDBPtr& photo : Photos) {
        // Photos that already have a database ID keep their file name, as do deleted ones and
        // those of another photo type.
        if (photo->IsDeleted() || photo->Id() > 0 || photo->PhotoType() != TPhotoDB::ByScaleWindow)
            continue;
        const QFileInfo current(photo->FilePath());
        if (!current.exists())
            continue;
        // Number A15, camera 2, first text "Gravel" and an empty second text give "A15_2_Gravel".
        // Both typed parts go in through one arg call, so a "%4" typed into the first text is not
        // taken for a placeholder.
        const QString name = THelpFunctions::SanitizeFileName(
            QStringLiteral("%1_%2%3%4").arg(safeNumber).arg(photo->CameraNbr()).arg(part1, part2));
        const QString target = current.absolutePath() + QLatin1Char('/') + name + QStringLiteral(".jpg");
        // An existing target is left alone and not counted as a failure. This also covers a photo
        // that already bears its final name, so a repeated call does no harm.
        if (QFileInfo::exists(target))
            continue;
        // A failed rename keeps this photo's name; the others still get theirs.
        if (QFile::rename(current.filePath(), target))
            photo->SetFilePath(target);
        else
            ++failed;
    }
    return failed;
}

#pragma once

#include "cItemCustomScaleWeighing.h"
#include "uResultRec.h"

#include <QString>
#include <functional>

// Database service of the weighing process: stores a weighing with its
// attribute values, photos, channel packs and detail lines, and loads a
// stored weighing back. Every operation reports through a TResultRec and
// never lets a database failure reach the caller.
//
// Transactions: QIBASE keeps one transaction per connection. An operation
// that "uses the caller's transaction" joins the shared connection's open
// transaction and leaves its commit to the caller; otherwise it opens,
// commits or rolls back one of its own.
//
// A save is all or nothing: the weighing row, its values, details, channel
// packs and photo rows commit together, or nothing is stored and the
// objects keep their IDs and modified flags for a retry. A photo file that
// cannot be read is skipped and reported in InfoMessage; the weighing is
// still stored and reported as stored.
class TServiceCustomScale {
public:
    using TLogEvent = std::function<void(const QString& prefix, const QString& data, bool hexDump)>;

    // Attribute types the save knows.
    static constexpr qint32 NegativeWeighingAttribute = 110;

    TServiceCustomScale() = default;

    // ActionType 0 stores a new weighing or an edit, 2 completes the first
    // pass of a two-pass weighing. seriesFormat is the series numbering
    // format, numberingFormat the weighing-number format of the settings.
    void DoWeighing(qint32 actionType, qint32 idUser, TResultRec& result, TCustomScaleWeighing& scale,
                    const QString& seriesText, qint32 seriesFormat, qint32 numberingFormat);

    // Flags a stored weighing, its values and details deleted (rows kept).
    // IsOk when the database answered status 2.
    void DeleteWeighing(qint32 idWeighing, qint32 idUser, TResultRec& result);

    // ValueID: a live weighing that already holds this value for the same
    // attribute type, 0 when none. IsOk false for types that cannot be unique.
    void FindWeighingByUniqueValue(const TWeightingAttribTypeValue& value, TResultRec& result);
    // The weighing with the ID set in the scale's weighing, its history and
    // values.
    void LoadWeighing(TCustomScaleWeighing& scale, bool includeDeleted, TResultRec& result);
    // One empty value per attribute of the weighing type, in its order.
    void BuildAttributeValues(qint32 idWeightingType, TWeightingAttribTypeValueList& list);
    // First row of WEIGHTING_SELECT_BY_IDENT: ValueID = ID, Value = kind,
    // CustomValue1 = CUSTOM_INT_1.
    void FindWeighingByIdent(const QString& ident, qint32 kind, qint32 idScale, TResultRec& result);

    // Writes the modified photos in the caller's transaction (required).
    // A missing file is skipped and named in InfoMessage; the others are
    // written. Nothing to write is a success.
    void WeightingPhotoInsertUpdate(qint32 idWeighing, qint32 idUser, TResultRec& result,
                                    const TPhotoDBList& photos, const TScale& scale);
    void LoadWeighingPhotos(qint32 idWeighing, TFilePictureList& list, TResultRec& result);
    void SaveWeighingChannels(qint32 idWeighing, qint32 weighingKind, TResultRec& result, bool isDeleted,
                              const TPackChannels& pack, qint32 idUser);
    void LoadWeighingChannels(qint32 idWeighing, TPackChannelsList& list, TResultRec& result);
    void SaveWeighingDetail(qint32 idWeighing, qint32 idUser, TResultRec& result, bool isDeleted,
                            double reading1, double reading2);
    // A weighing-log row in a transaction of its own (a second attachment
    // while the shared connection is inside another transaction). NEW_ID,
    // 0 when nothing was written.
    qint32 InsertWeighingLog(qint32 idWeighing, qint32 idScale, qint32 typeMsg, const QString& info,
                             const QString& logData, qint32 status);

    TLogEvent OnLog;

private:
    void Log(const TScale& scale, const QString& data) const;
};

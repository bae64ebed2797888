#pragma once

#include "cItemCustomScaleWeighing.h"
#include "uResultRec.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QSqlQuery;
class TConnectionFb;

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
// objects keep their IDs and modified flags for a retry. The values derived
// from them in the same transaction (the lists' flattened custom values,
// the hourly averages in the result's AvgRec) are recomputed at any time,
// so their failure is logged and the weighing is still stored. A photo file that
// cannot be read is skipped and reported in InfoMessage; the weighing is
// still stored and reported as stored.
//
// Several stations save at once: photo files are read and their thumbnails
// made before the transaction, a new weighing takes its number as the last
// statement before the commit, and a save that meets another station's rows
// (an update conflict, or the unique key of the year's counter or of a
// unique value) is rolled back and run again after a short random pause,
// for up to RetryWindowMs. Firebird makes the second station wait for the
// first one's commit, on the calling thread: the window it waits for is
// the first one's last statements and commit.
class TServiceCustomScale {
public:
    using TLogEvent = std::function<void(const QString& prefix, const QString& data, bool hexDump)>;

    // Attribute types the save knows.
    static constexpr qint32 NegativeWeighingAttribute = 110;

    // What a weighing-log row keeps of its information and data texts.
    static constexpr qsizetype MaxLogInfoLength = 95;
    static constexpr qsizetype MaxLogDataLength = 450;

    // Longest time a save runs again while other stations hold its rows.
    static constexpr int RetryWindowMs = 2000;

    // connection: the one to work on; nullptr for the program's shared one.
    explicit TServiceCustomScale(TConnectionFb* connection = nullptr) : m_connection(connection) {}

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
    // Opens query on the log rows of the period (a null date an open bound)
    // of a message type (-1 every type) and scale (0 every scale), newest
    // first, through the shared connection. False when it could not.
    bool SelectWeighingLog(qint32 typeMsg, qint32 idScale, const QDateTime& dateStart,
                           const QDateTime& dateStop, QSqlQuery& query);

    // The rest of the scale's configuration for a window: the settings of
    // the active configured scale with its ID, optionally its picture, and
    // one empty value per attribute of its weighing's type. IsOk when the
    // scale is active (a scale without ID needs nothing).
    void LoadScaleForWeighing(TCustomScaleWeighing& scale, bool withPhoto, TResultRec& result);
    // The scale's stored picture into ScalePhoto (left as it is when the
    // scale has none).
    void LoadScalePhoto(TScale& scale);

    // Flattened custom values of a weighing for the lists (0: of every
    // weighing), in the caller's transaction when one is open. A failure is
    // reported, never thrown; the caller's transaction stays usable.
    void InsertCustomAttr2(qint32 idWeighing, TResultRec& result);
    void InsertCustomAttrCPr(qint32 idWeighing, TResultRec& result);

    // Hourly averages of the live view: of the weighing just saved
    // (idWeighing above 0) or of a scale or operator over a period, in kg
    // converted to idUnit. AvgRec keeps the last row; list, when given,
    // gets every row with weighings. Nothing is read while no live-view
    // parameter names an attribute.
    void LiveViewSelect(qint32 idWeighing, const QString& operatorName, TResultZQAvgRec& avgRec,
                        QList<TResultZQAvgRec>* list, qint32 idUnit, qint32 mode, const QDateTime& dateStop,
                        const QDateTime& dateStart, const TScale* scale);
    // The live-view parameter of that number (operator 5, product 6, count
    // 1, net sum 2, average 3, hour average 4, interval in minutes 7,
    // calculation 100); the station sets it at program start.
    static std::function<QString(qint32 paramId)>& LiveViewParam();

    // CUSTOM_INT_3 of the newest weighing of each scale of a ";"-list.
    void UpdateCustomValue(const QString& scales, qint32 value, TResultRec& result);
    // Closes the scale's open block of weighings: the new block number in
    // Value, ValueID and ValueVar. Nothing for scale 0.
    void IncrementCustomValue4(qint32 idScale, TResultRec& result);
    // Numbers the unprinted weighings of a series: ValueID the weighing to
    // print, ValueSerieID the series, Value the print number.
    void UpdateQJPrintNumber(qint32 idScale, const QString& seriesName, TResultRec& result, bool isLast);
    // The outside row's ID (0 or less clears it); ValueID the weighing.
    void UpdateWeighingErpId(qint32 idWeighing, qint32 idErp, TResultRec& result);

    TLogEvent OnLog;
    // The day whose year numbers a new weighing (formats 0 and 1); unset:
    // the database server's date.
    std::function<QDate()> NumberingDay;

private:
    enum class TAttempt { Done, Retry };
    struct TPhotoPayload {
        QByteArray Picture;
        QByteArray Thumbnail;
    };
    using TPhotoPayloads = QHash<const TPhotoDB*, TPhotoPayload>;

    TConnectionFb* Db() const;
    TAttempt SaveOnce(qint32 actionType, qint32 idUser, TResultRec& result, TCustomScaleWeighing& scale,
                      const QString& seriesText, qint32 seriesFormat, qint32 numberingFormat);
    // Picture bytes and thumbnails of the photos to write (none for photos
    // kept on disk, which are written by path).
    static TPhotoPayloads PreparePhotos(const TPhotoDBList& photos, const TScale& scale);
    void WritePhotos(qint32 idWeighing, qint32 idUser, TResultRec& result, const TPhotoDBList& photos,
                     const TPhotoPayloads& payloads, const TScale& scale);
    void Log(const TScale& scale, const QString& data) const;

    TConnectionFb* m_connection = nullptr;
};

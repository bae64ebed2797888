#pragma once

#include "cItemCustomScaleWeighing.h"
#include "uResultRec.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <ibase.h>

class QSqlQuery;
class TConnectionFb;
class TFbWriteTransaction;
struct TFbError;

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
// Several stations save at once. A save writes in a transaction of its own
// through the client library: a snapshot, waiting on another station's row
// for at most LockTimeoutS seconds. Photo files are read and their
// thumbnails made before the transaction, and a new weighing takes its
// number as the last statement before the commit. A save that meets
// another station's rows (an update conflict, a lock held past the time-out,
// or the unique key of the year's counter or of a unique value) is rolled
// back and run again in a new transaction: at once, then after a random
// pause growing with each attempt (never on the window thread), for up to
// RetryWindowMs. A failure reaches the caller in the operator's words; the
// database's own text goes to the exceptions log and the scale's log.
class TServiceCustomScale {
public:
    using TLogEvent = std::function<void(const QString& prefix, const QString& data, bool hexDump)>;

    // Attribute types the save knows.
    static constexpr qint32 NegativeWeighingAttribute = 110;

    // What a weighing-log row keeps of its information and data texts.
    static constexpr qsizetype MaxLogInfoLength = 95;
    static constexpr qsizetype MaxLogDataLength = 450;

    // Longest time a save runs again while other stations hold its rows.
    static constexpr int RetryWindowMs = 30000;
    // Longest wait of one statement on a row another transaction holds.
    static constexpr int LockTimeoutS = 5;
    // Weighing-log type of a weighing stored without its list columns.
    static constexpr qint32 FillerLogType = 7;

    // connection: the one to work on; nullptr for the program's shared one.
    explicit TServiceCustomScale(TConnectionFb* connection = nullptr) : m_connection(connection) {}
    // A worker's: saves and weighing-log rows go through this attachment
    // (the client library's handle of one the worker opened); the other
    // operations still need a connection.
    void SetAttachment(isc_db_handle attachment) { m_attachment = attachment; }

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

    void LoadWeighingPhotos(qint32 idWeighing, TFilePictureList& list, TResultRec& result);
    void SaveWeighingChannels(qint32 idWeighing, qint32 weighingKind, TResultRec& result, bool isDeleted,
                              const TPackChannels& pack, qint32 idUser);
    void LoadWeighingChannels(qint32 idWeighing, TPackChannelsList& list, TResultRec& result);
    void SaveWeighingDetail(qint32 idWeighing, qint32 idUser, TResultRec& result, bool isDeleted,
                            double reading1, double reading2);
    // A weighing-log row in a transaction of its own, also while another
    // runs on the attachment. NEW_ID, 0 when nothing was written.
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

    // Hourly averages of the live view: of the weighing just saved
    // (idWeighing above 0) or of a scale or operator over a period, in kg
    // converted to idUnit. AvgRec keeps the last row; list, when given,
    // gets every row with weighings. Nothing is read while no live-view
    // parameter names an attribute.
    void LiveViewSelect(qint32 idWeighing, const QString& operatorName, TResultZQAvgRec& avgRec,
                        QList<TResultZQAvgRec>* list, qint32 idUnit, qint32 mode, const QDateTime& dateStop,
                        const QDateTime& dateStart, const TScale* scale);
    // Flattened custom values of every weighing for the lists (idWeighing
    // 0) or of one, in a transaction of its own.
    void InsertCustomAttr2(qint32 idWeighing, TResultRec& result);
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
    // What the caller asked a save for.
    struct TSaveRequest {
        qint32 ActionType;
        qint32 IdUser;
        QString SeriesText;
        qint32 SeriesFormat;
        qint32 NumberingFormat;
    };
    class TSaveRun;

    TConnectionFb* Db() const;
    isc_db_handle SaveAttachment() const;
    // Picture bytes and thumbnails of the photos to write (none for photos
    // kept on disk, which are written by path).
    static TPhotoPayloads PreparePhotos(const TPhotoDBList& photos, const TScale& scale);
    // Writes the modified photos in the transaction. A missing file is
    // skipped and named in missing; the others are written.
    TFbError WritePhotos(TFbWriteTransaction& transaction, qint32 idWeighing, qint32 idUser,
                         const TPhotoDBList& photos, const TPhotoPayloads& payloads, const TScale& scale,
                         QString& missing);
    // The hourly averages of the weighing just saved, in its transaction.
    void ReadLiveView(TFbWriteTransaction& transaction, qint32 idWeighing, qint32 idUser,
                      TResultZQAvgRec& avgRec, const TScale& scale);
    // The scale log's save steps (extra log level 2).
    void Log(const TScale& scale, const QString& data) const;
    // A failure's own text, whatever the log level: the exceptions log and
    // the scale log.
    void LogFailure(const TScale& scale, const QString& data) const;

    TConnectionFb* m_connection = nullptr;
    isc_db_handle m_attachment = 0;
};

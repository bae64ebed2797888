#pragma once

#include "cServiceCustomScale.h"
#include "uDriverTextProcessor.h"
#include "uListLoader.h"
#include "uScaleImports.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QSqlQuery;

// What the station logic asks of the receipt printer after a new weighing.
struct TReceiptRequest {
    qint32 IdWeighing = 0;
    bool AsSeries = false;
    qint32 ReceiptSelector = -1; // first receipt, and the second when the scale has one
    QString PdfFolder;
    QString PrinterName;
    bool IsPdfActive = false;
    bool Print = false;
    bool Silent = true;
};

// Station logic behind every window that takes or edits weighings: turns
// the weighing a runtime scale holds into a stored weighing and tells the
// caller exactly what happened. A process-wide singleton owning the one
// weighing service.
class TManagerCustomScale {
public:
    static constexpr qint32 VirtualScaleId = 2;

    static TManagerCustomScale* GetInstance();
    static void ReleaseInstance();

    // Stores, updates or deletes the scale's current weighing. Stored: IsOk
    // with the weighing ID in Value and ValueID (a photo file that could not
    // be read is a warning in InfoMessage, never a failure of a weighing
    // that exists). Refused or failed: IsOk false with the reason in Info;
    // a duplicate unique value also sets Value and ValueID to -1. A station
    // without database answers IsOk with ID 0 for a new weighing.
    // A new weighing's receipt that fails is written to the weighing log and
    // warned of: in InfoMessage when its failure is known before the save
    // returns, else later (the receipt is made off this thread) through
    // receiptWarning on this thread.
    void SaveWeighing(qint32 actionType, qint32 idUser, TResultRec& result, TCustomScaleWeighing& scale,
                      const QString& seriesText,
                      std::function<void(const QString& warning)> receiptWarning = {});
    // SaveWeighing in its three steps, for a window that stores off its own
    // thread: StartSave checks on the window thread (everything that must
    // hold before anything is written starts here); Store checks the texts
    // it would write (a refusal writes only its weighing-log row) and writes
    // through the service of the thread it runs on; CompleteSave, on the window
    // thread again, starts the receipt of a new weighing.
    enum class TSaveStart {
        Answered, // the result says why nothing is written (or that nothing needs to be)
        Store,
        Delete,
    };
    struct TSaveJob {
        qint32 ActionType = 0;
        qint32 IdUser = 0;
        QString SeriesText;
        qint32 SeriesFormat = 0;
        qint32 NumberingFormat = 1;
        // The database's character set the texts are checked against, read
        // on the window thread.
        QString DbCharSet;
    };
    TSaveStart StartSave(qint32 actionType, TResultRec& result, const TCustomScaleWeighing& scale) const;
    TSaveJob MakeSaveJob(qint32 actionType, qint32 idUser, const QString& seriesText) const;
    static void Store(TServiceCustomScale& service, TSaveStart start, const TSaveJob& job, TResultRec& result,
                      TCustomScaleWeighing& scale);
    void CompleteSave(qint32 actionType, TResultRec& result, TCustomScaleWeighing& scale,
                      std::function<void(const QString& warning)> receiptWarning);

    void ValidateScaleForWeighing(const TCustomScaleWeighing& scale, TResultRec& result) const;
    // Piece weight from the weighing on the scale: net for weight kinds 1
    // and 3, gross for 2.
    void CalibrateCounting(TCustomScaleWeighing& scale, qint32 weightKind, TResultRec& result) const;

    void LoadWeighing(TCustomScaleWeighing& scale, bool includeDeleted, TResultRec& result) {
        m_service.LoadWeighing(scale, includeDeleted, result);
    }
    void BuildAttributeValues(qint32 idWeightingType, TWeightingAttribTypeValueList& list) {
        m_service.BuildAttributeValues(idWeightingType, list);
    }
    void LoadWeighingPhotos(qint32 idWeighing, TFilePictureList& list) {
        TResultRec result;
        m_service.LoadWeighingPhotos(idWeighing, list, result);
    }
    void LoadWeighingChannels(qint32 idWeighing, TPackChannelsList& list) {
        TResultRec result;
        m_service.LoadWeighingChannels(idWeighing, list, result);
    }
    void SaveWeighingDetail(qint32 idWeighing, TResultRec& result, double reading1, double reading2);
    // The configured scale's settings, picture and empty attribute values
    // into a window's runtime scale.
    void LoadScale(TCustomScaleWeighing& scale, bool withPhoto, TResultRec& result) {
        m_service.LoadScaleForWeighing(scale, withPhoto, result);
    }
    // Numbers the series' unprinted weighings; the weighing whose receipt is
    // to be printed, 0 when none.
    qint32 UpdateQJPrintNumber(qint32 idScale, const QString& seriesName, bool isLast) {
        TResultRec result;
        m_service.UpdateQJPrintNumber(idScale, seriesName, result, isLast);
        return result.IsOk ? result.ValueID : 0;
    }
    // Refills the lists' custom values of every weighing.
    void UpdateCustomAttr2AllWeighings(TResultRec& result) { m_service.InsertCustomAttr2(0, result); }
    // The event log rows of the period, for a TListLoader: message type -1
    // all types, scale 0 all scales, a null date an open bound. Columns ID,
    // LOG_DATE, ID_SCALE, WEIGHING_NBR, ID_WEIGHTING_TYPE, INFO, LOG_DATA.
    static TListStatement WeighingLogStatement(qint32 typeMsg, qint32 idScale, const QDateTime& dateStart,
                                               const QDateTime& dateStop);
    // A new weighing-log row (weighing and scale 0 or less: none); its ID, 0
    // when nothing was written.
    qint32 AddWeighingLog(qint32 idWeighing, qint32 idScale, qint32 typeMsg, qint32 status,
                          const QString& info, const QString& logData) {
        return m_service.InsertWeighingLog(idWeighing, idScale, typeMsg, info, logData, status);
    }
    bool SelectWeighingLog(qint32 typeMsg, qint32 idScale, const QDateTime& dateStart,
                           const QDateTime& dateStop, QSqlQuery& query) {
        return m_service.SelectWeighingLog(typeMsg, idScale, dateStart, dateStop, query);
    }

    // A text an indicator or terminal delivered (or a line of an imported
    // file, without a driver) into the driver's reading or the weighing, the
    // free record attributes and the answer the driver reads. workScale:
    // the moisture analyser's weighing; nothing happens without a scale.
    // place names the record's origin in the log of a refused record (an
    // imported file and line; by default the driver's type).
    void ProcessDriverText(const QByteArray& text, TTransmission* driver, TDriverTextAnswer& answer,
                           TCustomScaleWeighing* workScale, TCustomScaleWeighing* scale,
                           const QString& place = QString()) {
        answer = {};
        if (scale)
            TDriverTextProcessor(*this, *scale, driver, workScale, place).Process(text, answer);
    }
    qint32 ApplyPlcValues(const IPlcRegisterSource* plc, TCustomScaleWeighing* scale) {
        return ScaleImports::ApplyPlcValues(plc, scale);
    }
    void ApplyLCameraValues(ICameraReadingSource* camera1, ICameraReadingSource* camera2, QString& text,
                            TCustomScaleWeighing* scale) {
        ScaleImports::ApplyLCameraValues(camera1, camera2, text, scale);
    }

    TServiceCustomScale& Service() { return m_service; }

    // Who is logged in (the editor of every write); 0 until set.
    std::function<qint32()> CurrentUserId;
    // The receipt printer; nothing is printed while unset. Answers through
    // done, on this thread, whether the receipt was printed or written: at
    // once or after it was made elsewhere. A failure is written to the
    // weighing log and warned of (see SaveWeighing); the weighing stays
    // stored.
    using TReceiptDone = std::function<void(const TResultRec& printed)>;
    std::function<void(const TReceiptRequest&, TReceiptDone done)> PrintReceipt;
    // Weighing-log message type of a receipt that was not produced.
    static constexpr qint32 ReceiptLogType = 8;
    // Weighing-log message type of a weighing refused before the save (a
    // text that cannot be stored), as the station's validation writes it.
    static constexpr qint32 TextRefusalLogType = 7;
    // A station's receipt: one that fails is written to the weighing log and
    // warned gets the warning for the window (at once or later, on this
    // thread). Nothing happens while no printer is installed.
    void PrintReceiptLogged(const TReceiptRequest& request, qint32 idScale,
                            std::function<void(const QString& warning)> warned);
    // The scale window's series: ends the series on the scale (the series
    // ID, 0 when it did not) and the name of the next numbered series (empty
    // for a format without numbers). Nothing happens while unset.
    std::function<qint32(qint32 idScale, qint32 idSeries)> UpdateEweighingSeries;
    std::function<QString()> NextSeriesName;
    // Preview of a scale window's counting receipt from its caption/value
    // rows; nothing is shown while unset.
    std::function<TResultRec(qint32 idScale, const QList<QPair<QString, QString>>& rows)>
        PrintCountingReceipt;
    // The totals report of a closed totals period; nothing is printed while
    // unset.
    std::function<void(const TTotalReportRequest&)> PrintTotalReport;
    // Number formats of the settings: weighing numbers and series names.
    std::function<qint32()> NumberingFormat;
    std::function<qint32()> SeriesFormat;

private:
    TManagerCustomScale() = default;

    TServiceCustomScale m_service;
    // Receipts that answer after the manager went find it gone.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    static TManagerCustomScale* s_instance;
};

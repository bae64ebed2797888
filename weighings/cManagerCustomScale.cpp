/*
 * Takes a weighing from validation through storing to its receipt, and also calibrates counting
 * and prepares the log query. SaveWeighing runs StartSave, MakeSaveJob, Store and CompleteSave in
 * that order. StartSave decides whether there is anything to write, Store does the writing with
 * nothing but its arguments, and CompleteSave acts on the result Store left behind. Settings, user
 * and printing come in through function members, which may be empty.
 */
#include "cManagerCustomScale.h"

#include "cConnectionFb.h"
#include "cManagerSettings.h"
#include "uDbTextCheck.h"
#include "uExceptionHandler.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uWeighingTextCheck.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

TManagerCustomScale* TManagerCustomScale::s_instance = nullptr;

TManagerCustomScale* TManagerCustomScale::GetInstance() {
    if (!s_instance) {
        s_instance = new TManagerCustomScale();
        // Both format functions look up the settings at each call, so a changed setting applies
        // from the next save. Without settings they give 1 and 0, the same values MakeSaveJob uses
        // when a function is missing.
        s_instance->NumberingFormat = [] {
            TManagerSettings* settings = TManagerSettings::GetInstance();
            return settings && settings->Settings() ? settings->Settings()->IdNumberingFormat() : 1;
        };
        s_instance->SeriesFormat = [] {
            TManagerSettings* settings = TManagerSettings::GetInstance();
            return settings && settings->Settings() ? settings->Settings()->IdSeriesFormatNum() : 0;
        };
    }
    return s_instance;
}

void TManagerCustomScale::ReleaseInstance() {
    // The functions set on this object go with it. The next GetInstance installs only the two
    // format functions, so PrintReceipt and CurrentUserId must be set again.
    delete s_instance;
    s_instance = nullptr;
}

void TManagerCustomScale::ValidateScaleForWeighing(const TCustomScaleWeighing& scale,
                                                   TResultRec& result) const {
    THelpFunctions::InitResultRec(result);
    // The virtual scale and weighings with a nonzero HandStatus need neither measurer nor
    // connection, but the unit is required in every case. The first failed check supplies the
    // message, and IsOk is set only after the last one.
    if (scale.Id() != VirtualScaleId && scale.WeightingItem.HandStatus == 0) {
        if (scale.IdMeasurer() <= 0) {
            result.Info = strtxtManagerCustomScale001();
            return;
        }
        if (scale.IdMeasurerConnection() <= 0) {
            result.Info = strtxtManagerCustomScale002();
            return;
        }
    }
    if (scale.IdUnit() <= 0) {
        result.Info = strtxtManagerCustomScale003();
        return;
    }
    result.IsOk = true;
}

void TManagerCustomScale::SaveWeighing(qint32 actionType, qint32 idUser, TResultRec& result,
                                       TCustomScaleWeighing& scale, const QString& seriesText,
                                       std::function<void(const QString& warning)> receiptWarning) {
    const TSaveStart start = StartSave(actionType, result, scale);
    // Answered means the result is already final, either a refusal or a weighing that is not
    // stored, so nothing is written and no receipt is requested.
    if (start == TSaveStart::Answered)
        return;
    Store(m_service, start, MakeSaveJob(actionType, idUser, seriesText), result, scale);
    CompleteSave(actionType, result, scale, std::move(receiptWarning));
}

TManagerCustomScale::TSaveStart TManagerCustomScale::StartSave(qint32 actionType, TResultRec& result,
                                                               const TCustomScaleWeighing& scale) const {
    THelpFunctions::InitResultRec(result);
    const TCustomWeighting& weighing = scale.WeightingItem;
    // Action 0 on a weighing that has an ID is an edit of a stored record. With ID 57 it skips
    // validation; with ID 0, or with another action, the weighing counts as taken and is
    // validated.
    const bool taken = actionType != 0 || weighing.Id() <= 0;
    if (taken) {
        ValidateScaleForWeighing(scale, result);
        if (!result.IsOk)
            return TSaveStart::Answered;
        // Validation has set IsOk to true, and this must not pass for the outcome of a save that
        // has not run yet.
        THelpFunctions::InitResultRec(result);
    }
    // Comes before the test for scales that do not store, so a weighing already in the database is
    // still deleted there.
    if (weighing.Id() > 0 && weighing.IsDeleted())
        return TSaveStart::Delete;
    if (taken && scale.WeighingWithoutDBSaved()) {
        result.IsOk = true;
        result.Info = QStringLiteral("Weighing without DB saved");
        return TSaveStart::Answered;
    }
    return TSaveStart::Store;
}

TManagerCustomScale::TSaveJob TManagerCustomScale::MakeSaveJob(qint32 actionType, qint32 idUser,
                                                               const QString& seriesText) const {
    // Formats and character set are read once, before the write starts, so Store needs no access
    // to the settings. The values must follow the field order of TSaveJob.
    return {actionType,
            idUser,
            seriesText,
            SeriesFormat ? SeriesFormat() : 0,
            NumberingFormat ? NumberingFormat() : 1,
            TDbTextCheck::DatabaseCharSet()};
}

void TManagerCustomScale::Store(TServiceCustomScale& service, TSaveStart start, const TSaveJob& job,
                                TResultRec& result, TCustomScaleWeighing& scale) {
    // A deletion bypasses the text check, so an unsuitable text in the window cannot block it.
    if (start == TSaveStart::Delete) {
        service.DeleteWeighing(scale.WeightingItem.Id(), job.IdUser, result);
        result.ValueID = 0;
        return;
    }
    // Before any write, on the thread that writes (so a worker's refusal is
    // logged as the window's is): a text the database cannot store, or one
    // longer than its field, refuses the whole weighing, which stays in the
    // window; the operator corrects the field the reason names.
    if (const TResultRec texts = WeighingTextCheck::Check(scale, job.SeriesText, job.DbCharSet);
        !texts.IsOk) {
        // Assigned before logging because the log entry takes its reason from result.Info. The
        // entry is filed under the last saved weighing, not under the refused one.
        result = texts;
        service.InsertWeighingLog(scale.WeightingItem.IdLastSavedWeighing, scale.Id(), TextRefusalLogType,
                                  strtxtValidationInfo(), result.Info, 0);
        return;
    }
    service.DoWeighing(job.ActionType, job.IdUser, result, scale, job.SeriesText, job.SeriesFormat,
                       job.NumberingFormat);
}

void TManagerCustomScale::CompleteSave(qint32 actionType, TResultRec& result, TCustomScaleWeighing& scale,
                                       std::function<void(const QString& warning)> receiptWarning) {
    TCustomWeighting& weighing = scale.WeightingItem;
    // The same rule as in StartSave; the two must stay in step. Edits, deletions and failed saves
    // end here, and result.Value must be positive because it becomes the weighing ID of the
    // receipt request.
    const bool taken = actionType != 0 || weighing.Id() <= 0;
    if (!taken || !result.IsOk || result.Value <= 0 || (weighing.Id() > 0 && weighing.IsDeleted()))
        return;
    weighing.SavedAsNew = true;
    if (!PrintReceipt)
        return;
    TReceiptRequest request;
    request.IdWeighing = result.Value;
    request.PdfFolder = scale.PdfFolder();
    request.IsPdfActive = scale.IsPdfActive();
    // With automatic printing on and a measurer that prints, Print is true only if a printout was
    // requested. The request goes out even when Print is false, since it also carries the PDF
    // settings.
    request.Print = scale.ReceiptAutoPrint() && (!scale.MeasurerIsPrinting() || weighing.IsPrintRequested);
    // A failure known before the save returns goes with its result, as the
    // save's own warnings do; a later one through receiptWarning.
    struct TPending {
        bool InSave = true;
        QString Warning;
    };
    // Shared ownership, because the callback can run after this function has returned and a
    // captured local would then be gone. InSave has no lock, so the callback is expected on the
    // thread that made the request.
    auto pending = std::make_shared<TPending>();
    PrintReceiptLogged(request, scale.Id(),
                       [pending, receiptWarning = std::move(receiptWarning)](const QString& warning) {
                           if (pending->InSave)
                               pending->Warning = warning;
                           else if (receiptWarning)
                               receiptWarning(warning);
                       });
    // From here on a failure goes to receiptWarning instead of the result, which the caller may
    // already have read.
    pending->InSave = false;
    if (!pending->Warning.isEmpty())
        result.InfoMessage = result.InfoMessage.isEmpty()
                                 ? pending->Warning
                                 : result.InfoMessage + QLatin1Char('\n') + pending->Warning;
}

void TManagerCustomScale::PrintReceiptLogged(const TReceiptRequest& request, qint32 idScale,
                                             std::function<void(const QString& warning)> warned) {
    if (!PrintReceipt)
        return;
    // The answer may arrive after ReleaseInstance. The weak pointer is therefore tested before
    // m_service is touched, and a late answer is dropped without log entry or warning. The
    // weighing ID is captured by value because the request may no longer exist by then.
    PrintReceipt(request,
                 [this, alive = std::weak_ptr<char>(m_alive), idScale, idWeighing = request.IdWeighing,
                  warned = std::move(warned)](const TResultRec& printed) {
                     if (printed.IsOk || alive.expired())
                         return;
                     // The weighing is stored; the operator learns that its ticket is not.
                     const QString info =
                         QCoreApplication::translate("TManagerCustomScale", "Weighing receipt not printed");
                     m_service.InsertWeighingLog(idWeighing, idScale, ReceiptLogType, info, printed.Info, 0);
                     if (warned)
                         warned(info + QStringLiteral(": ") + printed.Info);
                 });
}

void TManagerCustomScale::CalibrateCounting(TCustomScaleWeighing& scale, qint32 weightKind,
                                            TResultRec& result) const {
    THelpFunctions::InitResultRec(result);
    TCustomWeighting& weighing = scale.WeightingItem;
    // Cleared first, so each early return leaves the weighing uncalibrated and IsOk as
    // InitResultRec set it. An amount of zero or less is turned away before the division.
    weighing.IsCountingCalibrated = false;
    if (weighing.CountingCalibAmount <= 0)
        return;
    double weight = 0;
    // Kinds 1 and 3 use the net weight, kind 2 the gross weight; other kinds end without a
    // calibration.
    if (weightKind == 1 || weightKind == 3)
        weight = weighing.ValueNet();
    else if (weightKind == 2)
        weight = weighing.ValueGross();
    else
        return;
    // A net weight of 12.5 with an amount of 50 gives a piece weight of 0.25.
    weighing.CountingPieceWeight = weight / weighing.CountingCalibAmount;
    weighing.IsCountingCalibrated = true;
    result.IsOk = true;
}

void TManagerCustomScale::SaveWeighingDetail(qint32 idWeighing, TResultRec& result, double reading1,
                                             double reading2) {
    // Without a CurrentUserId function the detail is saved under user 0.
    m_service.SaveWeighingDetail(idWeighing, CurrentUserId ? CurrentUserId() : 0, result, false, reading1,
                                 reading2);
}

TListStatement TManagerCustomScale::WeighingLogStatement(qint32 typeMsg, qint32 idScale,
                                                         const QDateTime& dateStart,
                                                         const QDateTime& dateStop) {
    // A null that still carries the date-time type, so a missing date is bound as a typed NULL.
    // The four values must keep the order of the placeholders: start, stop, message type, scale.
    const QVariant nullDate(QMetaType(QMetaType::QDateTime));
    return {QStringLiteral("select * from WEIGHTINGS_LOG_SELECT(?, ?, ?, ?)"),
            {dateStart.isValid() ? QVariant(dateStart) : nullDate,
             dateStop.isValid() ? QVariant(dateStop) : nullDate, typeMsg, idScale}};
}

/*
 * Stores weighings with their attribute values, channels, details, photos and log rows in Firebird
 * and reads them back. A save enters through DoWeighing, which opens a new write transaction for
 * each attempt and hands it to a TSaveRun; the run goes through its steps in order and answers
 * whether another attempt may succeed. Single-procedure writes such as a channel row go through
 * RunWrite. Db and SaveAttachment choose the database: the connection or attachment given to the
 * service, else the shared one. Outcomes travel in a TResultRec that is reset first and gets IsOk
 * late.
 */
#include "cServiceCustomScale.h"

#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "uAttributeDataType.h"
#include "uDbTextCheck.h"
#include "uExceptionHandler.h"
#include "uFbWriteTransaction.h"
#include "uHelpFunctions.h"
#include "uHelperImage.h"
#include "uMessageTexts.h"
#include "uQueryValues.h"
#include "uTextFieldLength.h"
#include "uTransactionScope.h"
#include "uWeighingTextCheck.h"
#include "uWeighingValueBinding.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {

namespace D = TAttributeDataType;

// IsSet counts this midnight and anything before it as no date given.
const QDate kZeroDay(1899, 12, 30);

// Connection 0 of the process, or null while it is not connected, so callers need to test just the
// pointer.
TConnectionFb* Shared() {
    TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    return connection && connection->IsConnected() ? connection : nullptr;
}

// Used by the check inside a save and by FindWeighingByUniqueValue, so both look a value up in the
// same way. WeighingValueBinding fills the VALUE parameters.
const QString kUniqueValueSelect = QStringLiteral(
    "select ID_WEIGHTING from WEIGHING_UNIQUE_VAL_SELECT(:ID_DATA_TYPE, :VALUE_INT, :VALUE_FLOAT, "
    ":VALUE_DATETIME, :VALUE_TIME, :VALUE_DATE, :VALUE_BOOLEAN, :VALUE_TEXT_100, :VALUE_TEXT_500, "
    ":ID_ATTRIBUTE_TYPE)");

// Runs on two query classes: in a save's own transaction and, through SaveWeighingChannels,
// outside it. BindChannels must name the same ten parameters.
const QString kChannelsSql =
    QStringLiteral("EXECUTE PROCEDURE WEIGHTING_CHANNEL_INSERT_UPDATE(:ID, :ID_WEIGHTING, :WEIGHING_KIND, "
                   ":PACK_NR, :CHANNEL_1_VALUE, :CHANNEL_2_VALUE, :CHANNEL_3_VALUE, :CHANNEL_4_VALUE, "
                   ":ID_USER, :IS_DELETED)");
const QString kDetailSql =
    QStringLiteral("EXECUTE PROCEDURE WEIGHTING_DETAILS_INSERT_UPDATE(:ID, :ID_WEIGHTING, :ID_USER, "
                   ":VALUE_REAL, :VALUE_2_REAL, :IS_DELETED)");

// Query: a QSqlQuery or a TFbQuery, both prepared with the statement above.
template <class Query>
void BindChannels(Query& query, qint32 idWeighing, qint32 weighingKind, bool isDeleted,
                  const TPackChannels& pack, qint32 idUser) {
    // Neither caller hands in the ID of an existing row, so 0 is passed throughout.
    query.bindValue(QStringLiteral(":ID"), 0);
    query.bindValue(QStringLiteral(":ID_WEIGHTING"), idWeighing);
    query.bindValue(QStringLiteral(":WEIGHING_KIND"), weighingKind);
    query.bindValue(QStringLiteral(":ID_USER"), idUser);
    query.bindValue(QStringLiteral(":PACK_NR"), pack.PackNr);
    // Parameters count from 1 and the channels from 0: i = 0 fills :CHANNEL_1_VALUE. A pack with
    // two channels stores 0.0 in channels 3 and 4.
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral(":CHANNEL_%1_VALUE").arg(i + 1);
        query.bindValue(name, i < int(pack.Channels.size()) ? pack.Channels[i]->Value : 0.0);
    }
    query.bindValue(QStringLiteral(":IS_DELETED"), isDeleted ? 1 : 0);
}
template <class Query>
void BindDetail(Query& query, qint32 idWeighing, qint32 idUser, bool isDeleted, double reading1,
                double reading2) {
    query.bindValue(QStringLiteral(":ID"), 0);
    query.bindValue(QStringLiteral(":ID_WEIGHTING"), idWeighing);
    query.bindValue(QStringLiteral(":ID_USER"), idUser);
    query.bindValue(QStringLiteral(":VALUE_REAL"), reading1);
    query.bindValue(QStringLiteral(":VALUE_2_REAL"), reading2);
    query.bindValue(QStringLiteral(":IS_DELETED"), isDeleted ? 1 : 0);
}

// New weighings are stored under their ID (a format the number procedure
// answers no number for) and numbered as the save's last statement.
constexpr qint32 kNumberLater = -1;
// The database's answer when the first pass to complete is one no more.
constexpr qint32 kFirstPassCompleted = -2;

// A QVariant made from a type alone is valid but null and keeps the type, so a bound parameter
// still says what kind of value is absent.
QVariant NullOf(QMetaType type) {
    return QVariant(type);
}
QVariant NullInt() {
    return NullOf(QMetaType::fromType<int>());
}
QVariant NullDouble() {
    return NullOf(QMetaType::fromType<double>());
}
QVariant NullDateTime() {
    return NullOf(QMetaType::fromType<QDateTime>());
}
QVariant NullText() {
    return NullOf(QMetaType::fromType<QString>());
}
QVariant NullBlob() {
    return NullOf(QMetaType::fromType<QByteArray>());
}

// A default QVariant is invalid, one from NullOf is valid but null; both mean "no value" here.
bool IsNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

// A statement can run without an error and still answer no row; the query then has no error text,
// and the connection message stands in so that the caller has a reason to show.
QString QueryError(const QSqlQuery& query) {
    const QString text = query.lastError().text().trimmed();
    return text.isEmpty() ? strtxtConnectionFailed() : text;
}

using QueryValues::BoolOf;
using QueryValues::DoubleOf;
using QueryValues::IntOf;

// The comparison is strict: 1899-12-30 00:00 counts as not set, one second later as set. A default
// QDateTime fails on isValid already.
bool IsSet(const QDateTime& value) {
    return value.isValid() && value > QDateTime(kZeroDay, QTime(0, 0));
}

// A value whose uniqueness a new weighing must keep.
bool IsUniqueCandidate(const TWeightingAttribTypeValue& value) {
    // Empty values drop out here, so any number of weighings may leave a unique attribute blank.
    return !value.IsDeleted() && value.IsUnique() && value.CanBeUnique() && !IsNull(value.AttrValue()) &&
           !value.AttrValueAsString().isEmpty();
}

// IDs and modified flags of everything a save touches, given back when the
// save is rolled back so a retry writes the same rows again.
class TSaveStates {
public:
    // The state is captured at this moment, so an item must be added before the save changes it.
    // It is held by address and has to outlive the attempt.
    void Add(TItemDBBase& item) { m_items.push_back({&item, item.CaptureSaveState()}); }
    // A value that got ID 815 from an insert now rolled back has ID 0 again, so the next attempt
    // inserts it instead of updating a row that is gone.
    void Restore() {
        for (auto& [item, state] : m_items)
            item->RestoreSaveState(state);
    }

private:
    std::vector<std::pair<TItemDBBase*, TItemDBBase::TSaveState>> m_items;
};

// A history row has four value columns; the attribute's data type decides which one is shown and
// how it is formatted. A type not listed gives an empty text.
QString HistoryText(const QSqlQuery& query, qint32 dataType) {
    const QVariant intValue = query.value(QStringLiteral("VALUE_INT"));
    const QVariant floatValue = query.value(QStringLiteral("VALUE_FLOAT"));
    const QVariant dateValue = query.value(QStringLiteral("VALUE_DATETIME"));
    const QVariant textValue = query.value(QStringLiteral("VALUE_TEXT"));
    switch (dataType) {
    case D::YesNo:
        return THelpFunctions::VarToIntDef(intValue) >= 1 ? strtxtServiceCustomScale002()
                                                          : strtxtServiceCustomScale003();
    case D::DictionaryItem:
    case D::ShortText:
    case D::LongText:
    case D::Element:
    case D::FormattedText:
        return textValue.toString();
    case D::Integer:
        return TWeightingAttribTypeValue::FormatValue(dataType, 0, intValue, QString());
    case D::Number2:
    case D::Number4:
    case D::Number1:
        return TWeightingAttribTypeValue::FormatValue(dataType, 0, floatValue, QString());
    case D::Date:
    case D::DateTime:
    case D::Time:
        return TWeightingAttribTypeValue::FormatValue(dataType, 0, dateValue, QString());
    default:
        return QString();
    }
}

} // namespace

// Progress lines need both a log hook and level 2 on the scale. LogFailure does not ask for the
// level.
void TServiceCustomScale::Log(const TScale& scale, const QString& data) const {
    if (OnLog && scale.LogAdditionalInfo2File() == 2)
        OnLog(QStringLiteral("Service.DoWeighing: "), data, false);
}

// A failure goes to Qt's warning output and the exception log whatever the scale's settings, and
// to the hook when one is installed.
void TServiceCustomScale::LogFailure(const TScale& scale, const QString& data) const {
    qWarning().noquote() << "Weighing save, scale" << scale.Id() << ":" << data;
    TExceptionLog::Write(data, QStringLiteral("TServiceCustomScale"),
                         QStringLiteral("scale %1").arg(scale.Id()));
    if (OnLog)
        OnLog(QStringLiteral("Service.DoWeighing: "), data, false);
}

// ------------------------------------------------------------------ save

TConnectionFb* TServiceCustomScale::Db() const {
    // A service with a connection of its own does not fall back to the shared one: while its
    // connection is down the answer is null, so its work cannot move to another attachment
    // unnoticed.
    if (m_connection)
        return m_connection->IsConnected() ? m_connection : nullptr;
    return Shared();
}

// The handle the write transactions start on: the attachment given to the service first, then that
// of Db's connection, and 0 when there is neither.
isc_db_handle TServiceCustomScale::SaveAttachment() const {
    if (m_attachment)
        return m_attachment;
    TConnectionFb* connection = Db();
    return connection ? connection->NativeHandle() : 0;
}

namespace {

// The pause before the next attempt of a save that met another station's
// rows. The first retry runs at once: the other station has committed by
// then. Later ones wait a random part of a window that doubles up to
// kMaxBackOffMs ("full jitter"), so stations that keep meeting spread out
// and none of them is starved by the others' rhythm.
constexpr int kFirstBackOffMs = 4;
// Retry 2 has a window of 4 ms, retry 3 of 8 ms and retry 7 of 128 ms; retry 8 would have 256 ms
// and is cut to 250.
constexpr int kMaxBackOffMs = 250;
int BackOffMs(int retry) {
    if (retry <= 1)
        return 0;
    // The shift stops at 8, which gives 1024, so a long row of retries cannot shift the int out of
    // its range; the cap has taken over by then.
    const int window = std::min(kMaxBackOffMs, kFirstBackOffMs << std::min(retry - 2, 8));
    // bounded leaves out its upper end, so the + 1 makes the full window possible: 0 to 4 ms for
    // retry 2.
    return int(QRandomGenerator::global()->bounded(window + 1));
}

// What the operator reads of a failed statement; Firebird's own text goes to
// the log.
QString OperatorText(const TFbError& error) {
    // Conflict, lock timeout and duplicate key share a text because each stems from another
    // writer's row; a cancelled statement reads like a lost connection. Kinds not listed get the
    // general text.
    switch (error.Kind) {
    case TFbError::TKind::Conflict:
    case TFbError::TKind::LockTimeout:
    case TFbError::TKind::DuplicateKey:
        return strtxtWeighingSaveBusy();
    case TFbError::TKind::ConnectionLost:
    case TFbError::TKind::Cancelled:
        return strtxtWeighingSaveConnectionLost();
    case TFbError::TKind::ReadOnly:
        return strtxtDbFileReadOnly();
    default:
        return strtxtWeighingSaveFailed();
    }
}

} // namespace

// One attempt of a save in a transaction of its own: the steps in the order
// they run, each false when it failed (Outcome() then says whether another
// attempt may succeed).
class TServiceCustomScale::TSaveRun {
public:
    // The run keeps references to the service, transaction, request, result and scale, so it must
    // not outlive them. The accuracy is read once and holds for the whole attempt.
    TSaveRun(TServiceCustomScale& service, TFbWriteTransaction& transaction, const TSaveRequest& request,
             TResultRec& result, TCustomScaleWeighing& scale)
        : m_service(service), m_tx(transaction), m_request(request), m_result(result), m_scale(scale),
          m_weighing(scale.WeightingItem), m_decimals(scale.Accuracy()) {}

    // The order carries the save. File work comes before Begin, the object states are captured
    // before the first change, and the weighing row precedes its child rows because they need its
    // ID. A step that answers false has already rolled back and set m_outcome, so Run just returns
    // it.
    TAttempt Run() {
        Log(QStringLiteral("BEGIN"));
        THelpFunctions::InitResultRec(m_result);
        TakeSignedWeights();
        ReadPhotoTexts();
        PreparePhotos();
        KeepStatesForRollback();
        Log(QStringLiteral("STEP 1"));
        if (!Begin() || !CheckUniqueValues())
            return m_outcome;
        Log(QStringLiteral("STEP 2"));
        MarkWeighingModifiedByValues();
        if (!TakeSeriesNumber() || !WriteWeighingRow() || !WriteAttributeValues() || !ClaimUniqueValues())
            return m_outcome;
        Log(QStringLiteral("STEP 4"));
        WriteDerivedValues();
        Log(QStringLiteral("STEP 6"));
        if (!WriteDetailsAndChannels() || !NumberAndWritePhotos() || !Commit())
            return m_outcome;
        // Waits for the commit, since until then a failure could still undo the rows the flags and
        // IDs speak of.
        MarkStored();
        // The failure rows are written in another transaction, which can see the new weighing now
        // that it is committed.
        ReportFillerFailures();
        Log(QStringLiteral("END"));
        return TAttempt::Done;
    }

private:
    double Rounded(double value) const { return THelpFunctions::RoundToDecimals(m_decimals, value); }
    void Log(const QString& text) const { m_service.Log(m_scale, text); }

    // ---- before the transaction

    // The larger weight is the gross, so the passes may come in any order.
    // A stored negative weighing (both values at or below zero) keeps its
    // signs: there the gross is the larger amount below zero, so saving it
    // again, for instance after an edit of one attribute, changes nothing.
    void TakeSignedWeights() {
        // Passes of 1200 and 5000 give gross 5000 and tare 1200, whichever came first. A stored
        // gross of -300 with tare 0 counts as negative: the smaller value stays the gross, so the
        // net is -300 again.
        const double gross = m_weighing.ValueGross();
        const double tare = m_weighing.ValueTare();
        const bool negative = gross <= 0 && tare <= 0 && (gross < 0 || tare < 0);
        m_gross = negative ? std::min(gross, tare) : std::max(gross, tare);
        m_tare = negative ? std::max(gross, tare) : std::min(gross, tare);
        // The gross as it was entered, before sorting. With gross 1200 and tare 5000 the stored
        // gross is 5000, but the pass stays 1200.
        m_pass = gross;
        for (const TWeightingAttribTypeValuePtr& value : m_scale.ListAttributeValues) {
            if (value->IsDeleted() || value->IdAttributeType() != NegativeWeighingAttribute)
                continue;
            if (value->IdDataType() == D::YesNo && THelpFunctions::VarToIntDef(value->AttrValue()) > 0) {
                // Positive amounts turn negative and negative ones stay, so saving twice does not
                // flip the sign back. Gross 500 and tare 200 become -500 and -200, a net of -300.
                for (double* weight : {&m_gross, &m_tare, &m_pass}) {
                    if (*weight > 0)
                        *weight = -*weight;
                }
            }
            // The first value of this attribute type that is not deleted decides, whether it says
            // yes or no; later ones are not looked at.
            break;
        }
    }

    // The first two attribute values may supply texts for photo file names, each switched on by
    // its own scale setting. Positions count in the whole list: a deleted first value leaves its
    // text empty and the second does not move up.
    void ReadPhotoTexts() {
        for (int i = 0; i < m_scale.ListAttributeValues.size() && i < 2; ++i) {
            const TWeightingAttribTypeValue& value = *m_scale.ListAttributeValues.at(i);
            if (value.IsDeleted())
                continue;
            if (i == 0 && m_scale.ZqIsPhotoData01())
                m_photoText1 = value.AttrValueAsString();
            if (i == 1 && m_scale.ZqIsPhotoData02())
                m_photoText2 = value.AttrValueAsString();
        }
    }

    // Files are read and thumbnails made before the transaction, so that it
    // holds its rows only as long as its statements take.
    void PreparePhotos() {
        // Both camera settings must be on. Otherwise WritePhotos leaves the photos alone and they
        // keep their modified flags.
        m_photosToStore = m_scale.CameraHandlingEnabled() && m_scale.CameraSavePictures();
        if (m_photosToStore)
            m_payloads = TServiceCustomScale::PreparePhotos(m_weighing.Photos, m_scale);
    }

    // Covers the objects whose IDs and flags the later steps change: the weighing, the attribute
    // values and the photos. The scale is not among m_states, so its flag is kept by hand.
    void KeepStatesForRollback() {
        m_states.Add(m_weighing);
        for (const TWeightingAttribTypeValuePtr& value : m_scale.ListAttributeValues)
            m_states.Add(*value);
        for (const TPhotoDBPtr& photo : m_weighing.Photos)
            m_states.Add(*photo);
        m_scaleWasModified = m_scale.IsModified();
    }

    // ---- failing

    // Nothing of the attempt stays: the rows are rolled back and the objects
    // get their IDs and modified flags back for the next attempt.
    bool Fail(const QString& info) {
        // Rolling back first frees the rows of this attempt before a caller goes on, for example
        // to write a log row. The outcome Done makes a refusal final, and the answer false lets a
        // step end with "return Fail(...)".
        m_tx.Rollback();
        m_states.Restore();
        m_scale.SetIsModified(m_scaleWasModified);
        m_result.IsOk = false;
        m_result.Info = info;
        m_outcome = TAttempt::Done;
        Log(QStringLiteral("END"));
        return false;
    }
    // A statement that failed: a row another station holds or has just
    // written (its unique key too, where keyConflictRetries) lets the save
    // run again; the operator reads why, the log keeps Firebird's text.
    bool FailOn(const TFbError& error, bool keyConflictRetries) {
        m_service.LogFailure(m_scale, error.Text);
        Fail(OperatorText(error));
        // A duplicate key leads to another attempt for the series number, the unique claim and the
        // weighing number, where the other row may have been written a moment ago. The remaining
        // steps pass false and end the save on it.
        const bool transient = error.Kind == TFbError::TKind::Conflict ||
                               error.Kind == TFbError::TKind::LockTimeout ||
                               (keyConflictRetries && error.Kind == TFbError::TKind::DuplicateKey);
        // Must follow Fail, which has just set the outcome to Done.
        m_outcome = transient ? TAttempt::Retry : TAttempt::Done;
        return false;
    }

    // ---- in the transaction

    bool Begin() { return m_tx.Begin() || FailOn(m_tx.LastError(), false); }

    // A new weighing whose unique value another stored weighing holds is not
    // stored; the duplicate is written to that weighing's log.
    bool CheckUniqueValues() {
        // Editing a stored weighing skips the lookup, so the value it already holds cannot be
        // reported as its own duplicate.
        const bool isNew = m_request.ActionType == 0 && m_weighing.Id() == 0;
        if (!isNew)
            return true;
        for (const TWeightingAttribTypeValuePtr& value : m_scale.ListAttributeValues) {
            if (!IsUniqueCandidate(*value))
                continue;
            const qint32 type = value->IdDataType();
            // These two types are not looked up, the same exception FindWeighingByUniqueValue
            // makes.
            if (type == D::YesNo || type == D::FormattedText)
                continue;
            TFbQuery query(m_tx);
            query.prepare(kUniqueValueSelect);
            query.bindValue(QStringLiteral(":ID_DATA_TYPE"), type);
            query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), value->IdAttributeType());
            // The binding writes through a callback, which lets the rules used for a QSqlQuery
            // serve a TFbQuery as well.
            WeighingValueBinding::Bind(
                [&](const QString& name, const QVariant& v) { query.bindValue(name, v); },
                WeighingValueBinding::TStatement::UniqueLookup, *value);
            // A weighing whose uniqueness cannot be checked is not stored.
            if (!query.exec())
                return FailOn(query.lastError(), false);
            const qint32 owner = query.next() ? IntOf(query, "ID_WEIGHTING") : 0;
            // next answers false for an empty result and for a failed fetch alike. Without this
            // test a failed fetch would pass as a free value.
            if (query.lastError().IsValid())
                return FailOn(query.lastError(), false);
            if (owner <= 0)
                continue;
            const QString text =
                FormatMessageText(strtxtServiceCustomScale004(), {value->Name(), value->AttrValueAsString()});
            // A duplicate is final and leads to no retry. The log row goes to the weighing that
            // owns the value, because the refused one has no ID to log under.
            Fail(text);
            m_service.InsertWeighingLog(owner, m_scale.Id(), 3, QString(), text, 0);
            m_result.Value = -1;
            m_result.ValueID = -1;
            return false;
        }
        return true;
    }

    // The series and the weighing row are skipped for an unmodified weighing. Marking it here
    // makes an edit of a single attribute write the weighing row, too.
    void MarkWeighingModifiedByValues() {
        if (m_weighing.IsModified())
            return;
        for (const TWeightingAttribTypeValuePtr& value : m_scale.ListAttributeValues) {
            if (value->IsModified()) {
                m_weighing.SetIsModified(true);
                return;
            }
        }
    }

    // The series number was offered before this save; another station may
    // have stored a series under it since. Taking it here waits for such a
    // station and then runs the save again, so two stations never share one
    // series by its name.
    bool TakeSeriesNumber() {
        // Starting values for a save that writes no weighing row: the child rows then still go to
        // the weighing's existing ID.
        m_weighingId = m_weighing.Id();
        m_weighingNbr = m_weighing.Nbr();
        THelpFunctions::ParseFormattedNumber(m_request.SeriesText, m_request.SeriesFormat, m_series);
        // Texts were checked at the entry of the save: written whole, never cut.
        m_seriesName = WeighingTextCheck::StoredSeriesText(m_request.SeriesText);
        // A number is taken just for the name the scale offered and has not stored yet. Another
        // name, or a series stored before, is written as it is. Case and blanks around the offered
        // name make no difference.
        m_numbersSeries =
            m_weighing.IsModified() && m_series.IsValid && !m_scale.NumberedSeriesStored &&
            !m_scale.NumberedSeriesName.isEmpty() &&
            m_seriesName.compare(m_scale.NumberedSeriesName.trimmed(), Qt::CaseInsensitive) == 0;
        if (!m_numbersSeries)
            return true;
        TFbQuery take(m_tx);
        take.prepare(QStringLiteral("EXECUTE PROCEDURE WEIGHTING_SERIES_TAKE_NBR(:FORMAT_NUM, :NBR)"));
        take.bindValue(QStringLiteral(":FORMAT_NUM"), m_series.Prefix);
        take.bindValue(QStringLiteral(":NBR"), m_series.Number);
        if (!take.exec() || !take.next())
            return FailOn(take.lastError(), true);
        // The answer may differ from the offer: with prefix "A/", 7 offered and 8 answered, the
        // series is stored as "A/8". Number and name must change together, since both go into the
        // weighing row.
        m_series.Number = IntOf(take, "NEW_NBR");
        m_seriesName = m_series.Prefix + QString::number(m_series.Number);
        return true;
    }

    // The weighing row; a new weighing is stored under its ID and gets its
    // number last.
    bool WriteWeighingRow() {
        // An untouched weighing keeps its row. IsOk is set so the save can end well, and the
        // following steps go on with the ID taken earlier.
        if (!m_weighing.IsModified()) {
            m_result.IsOk = true;
            return true;
        }
        TFbQuery query(m_tx);
        query.prepare(QStringLiteral(
            "EXECUTE PROCEDURE WEIGHTING_INSERT_UPDATE(:ACTION_TYPE, :ID_UNIT, :ID_USER, :IS_DELETED, :ID, "
            ":ID_WEIGHTING_TYPE, :VALUE_TARE, :VALUE_GROSS, :VALUE_NET, :VALUE_REAL, :ID_SCALE, :ALIBI_NBR, "
            ":IS_HAND_TARE, :ID_TEXT_SERIES, :SERIES_NBR, :FORMAT_NUM, :WEIGHING_KIND, :WEIGHING_IDENT, "
            ":HAND_STATUS, :WEIGHING_DATE, :FORCE_INSERT_SERIES, :CUSTOM_DATETIME_1, :WGT_VALUE, "
            ":CUSTOM_INT_1, :CUSTOM_INT_2, :FORMAT_NR)"));
        const TCustomWeighting& w = m_weighing;
        query.bindValue(QStringLiteral(":ID"), w.Id());
        query.bindValue(QStringLiteral(":ACTION_TYPE"), m_request.ActionType);
        query.bindValue(QStringLiteral(":IS_DELETED"), w.IsDeleted() ? 1 : 0);
        query.bindValue(QStringLiteral(":ID_SCALE"), w.IdScale());
        query.bindValue(QStringLiteral(":ID_WEIGHTING_TYPE"), w.IdWeightingType());
        query.bindValue(QStringLiteral(":ID_USER"), m_request.IdUser);
        query.bindValue(QStringLiteral(":ID_TEXT_SERIES"), m_seriesName);
        query.bindValue(QStringLiteral(":VALUE_REAL"), Rounded(w.ValueReal()));
        query.bindValue(QStringLiteral(":VALUE_TARE"), Rounded(m_tare));
        query.bindValue(QStringLiteral(":VALUE_GROSS"), Rounded(m_gross));
        // Built from the sorted and signed weights and not from the weighing's own net: 5000 and
        // 1200 give 3800 in either order of the passes.
        query.bindValue(QStringLiteral(":VALUE_NET"), Rounded(m_gross - m_tare));
        // A number below 1 stands for none and is stored as null; the two custom integers below
        // follow the same rule.
        query.bindValue(QStringLiteral(":ALIBI_NBR"), w.AlibiNbr() >= 1 ? QVariant(w.AlibiNbr()) : NullInt());
        query.bindValue(QStringLiteral(":IS_HAND_TARE"), w.IsHandTare() ? 1 : 0);
        // The unit is that of the scale, not the one the weighing item carries.
        query.bindValue(QStringLiteral(":ID_UNIT"), m_scale.IdUnit());
        // A series text that could not be parsed sends null for number and prefix; the series is
        // then known by its name alone.
        query.bindValue(QStringLiteral(":SERIES_NBR"),
                        m_series.IsValid ? QVariant(m_series.Number) : NullInt());
        query.bindValue(QStringLiteral(":FORMAT_NUM"),
                        m_series.IsValid ? QVariant(m_series.Prefix) : NullText());
        query.bindValue(QStringLiteral(":WEIGHING_KIND"), w.WeighingKind());
        query.bindValue(QStringLiteral(":WEIGHING_IDENT"), w.WgtIdent());
        query.bindValue(QStringLiteral(":HAND_STATUS"), w.HandStatus);
        // The weighing's own date wins. Without one DateAuthor is used when HandStatus is above 0,
        // or when a stored weighing is saved with an action other than 2. A new weighing with
        // HandStatus 0 sends null and leaves the date to the procedure.
        QVariant weighingDate = NullDateTime();
        if (IsSet(w.WeighingDate))
            weighingDate = w.WeighingDate;
        else if (w.HandStatus > 0 || (w.Id() > 0 && m_request.ActionType != 2))
            weighingDate = w.DateAuthor();
        query.bindValue(QStringLiteral(":WEIGHING_DATE"), weighingDate);
        query.bindValue(QStringLiteral(":CUSTOM_DATETIME_1"),
                        IsSet(w.CustomDateTime1) ? QVariant(w.CustomDateTime1) : NullDateTime());
        query.bindValue(QStringLiteral(":CUSTOM_INT_1"),
                        w.CustomInt1 >= 1 ? QVariant(w.CustomInt1) : NullInt());
        query.bindValue(QStringLiteral(":CUSTOM_INT_2"),
                        w.CustomInt2 >= 1 ? QVariant(w.CustomInt2) : NullInt());
        query.bindValue(QStringLiteral(":FORCE_INSERT_SERIES"), 1);
        // Gross and tare are stored by size, which hides the weight of this pass; for the two-pass
        // kinds it is therefore kept in a column of its own. Other kinds send null.
        const bool twoPass =
            w.WeighingKind() == TWeighting::KindFirstPass || w.WeighingKind() == TWeighting::KindDouble;
        query.bindValue(QStringLiteral(":WGT_VALUE"), twoPass ? QVariant(Rounded(m_pass)) : NullDouble());
        // A new weighing passes -1 so that no number is given yet; TakeNumber does that at the
        // end. A stored weighing passes the real format.
        query.bindValue(QStringLiteral(":FORMAT_NR"), w.Id() <= 0 ? kNumberLater : m_request.NumberingFormat);
        if (!query.exec() || !query.next())
            return FailOn(query.lastError(), false);
        Log(QStringLiteral("STEP 3"));
        // Status 1 is an insert and brings the new ID; 2 and 3 go on with the ID the weighing had.
        // The first-pass answer and any other status end the save. The insert flag later decides
        // on claiming unique values and taking a number.
        const qint32 status = IntOf(query, "STATUS");
        m_result.Value = status;
        m_result.ValueSerieID = IntOf(query, "ID_SERIES");
        m_weighingNbr = query.value(QStringLiteral("WEIGHT_NBR")).toString();
        if (status == 1) {
            m_weighingId = IntOf(query, "NEW_ID");
            m_inserted = true;
        } else if (status == kFirstPassCompleted) {
            // Value still holds the raw status -2 and is cleared after the rollback, so a caller
            // does not take it for an ID or for the -1 of a duplicate.
            Fail(FormatMessageText(strtxtServiceCustomScale005(), {w.WgtIdent()}));
            m_result.Value = 0;
            return false;
        } else if (status != 2 && status != 3) {
            // Refused by the database without a message of its own.
            m_service.LogFailure(m_scale,
                                 QStringLiteral("WEIGHTING_INSERT_UPDATE answered status %1").arg(status));
            Fail(strtxtWeighingSaveRefused());
            m_result.Value = 0;
            return false;
        }
        m_result.IsOk = true;
        return true;
    }

    bool WriteAttributeValues() {
        // Reached without an ID when an unmodified weighing was never stored. There is nothing to
        // attach rows to, and the step passes.
        if (m_weighingId <= 0)
            return true;
        TFbQuery query(m_tx);
        query.prepare(QStringLiteral(
            "EXECUTE PROCEDURE WEIGHT_ATTR_VALUE_INSERT_UPDATE(:ID, :ID_WEIGHTING, :ID_ATTRIBUTE_TYPE, "
            ":IS_DELETED, :ID_USER, :VALUE_ID_DICT_ITEM, :VALUE_ID_ELEMENT, :VALUE_TEXT_500, :VALUE_RTF, "
            ":VALUE_TEXT_100, :VALUE_BOOLEAN, :VALUE_DATE, :VALUE_TIME, :VALUE_DATETIME, :VALUE_FLOAT, "
            ":VALUE_INTEGER)"));
        for (const TWeightingAttribTypeValuePtr& value : m_scale.ListAttributeValues) {
            // After an edit of one attribute just that value is written; the others keep their
            // rows.
            if (!value->IsModified())
                continue;
            query.bindValue(QStringLiteral(":ID"), value->Id());
            query.bindValue(QStringLiteral(":ID_WEIGHTING"), m_weighingId);
            query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), value->IdAttributeType());
            query.bindValue(QStringLiteral(":IS_DELETED"), value->IsDeleted() ? 1 : 0);
            query.bindValue(QStringLiteral(":ID_USER"), m_request.IdUser);
            WeighingValueBinding::Bind(
                [&](const QString& name, const QVariant& v) { query.bindValue(name, v); },
                WeighingValueBinding::TStatement::Save, *value);
            if (!query.exec() || !query.next())
                return FailOn(query.lastError(), false);
            const qint32 status = IntOf(query, "STATUS");
            // One refused value undoes the whole save. The message names the attribute, and Value
            // carries the ID of the value row, which is 0 for a value never stored.
            if (status == -1) {
                Fail(FormatMessageText(strtxtServiceCustomScale001(), {value->Name()}));
                m_result.Value = value->Id();
                return false;
            }
            // With its new ID the value is updated by the next save instead of inserted again. If
            // this attempt still fails, m_states takes the ID back.
            if (status == 1)
                value->SetId(IntOf(query, "NEW_ID"));
            value->SetIsModified(false);
        }
        return true;
    }

    // Unique values are claimed inside the save: a second station storing
    // the same value at this moment fails on the key, and its next attempt
    // finds this weighing and reports the duplicate.
    bool ClaimUniqueValues() {
        // The procedure receives the weighing and the attribute type but no value, so it depends
        // on the value rows written in the step before. An update claims nothing.
        if (!m_inserted)
            return true;
        TFbQuery query(m_tx);
        query.prepare(
            QStringLiteral("EXECUTE PROCEDURE WEIGHING_UNIQUE_KEY_CLAIM(:ID_WEIGHTING, :ID_ATTRIBUTE_TYPE)"));
        for (const TWeightingAttribTypeValuePtr& value : m_scale.ListAttributeValues) {
            if (!IsUniqueCandidate(*value))
                continue;
            query.bindValue(QStringLiteral(":ID_WEIGHTING"), m_weighingId);
            query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), value->IdAttributeType());
            if (!query.exec())
                return FailOn(query.lastError(), true);
        }
        return true;
    }

    // Derived values, in the save's transaction so the lists and the live
    // view never see a weighing without them. They are recomputed from the
    // stored values at any time, so a failure is kept for the logs and the
    // weighing is still stored (Firebird undoes the failed statement alone).
    void WriteDerivedValues() {
        if (m_weighingId <= 0)
            return;
        // The averages land in the caller's result. They are read in this transaction and so can
        // include the weighing that is not committed yet.
        m_service.ReadLiveView(m_tx, m_weighingId, m_request.IdUser, m_result.AvgRec, m_scale);
        Log(QStringLiteral("STEP 4.2"));
        RunFiller("WEIGHT_ATTR_CUSTOM_2_INSERT");
        Log(QStringLiteral("STEP 5"));
        RunFiller("WEIGHT_ATTR_CUSTOM_C_PR_INSERT");
    }

    // A list-column filler; Firebird undoes its failed statement alone.
    void RunFiller(const char* procedure) {
        TFbQuery query(m_tx);
        query.prepare(QStringLiteral("EXECUTE PROCEDURE %1(:ID_WGT)").arg(QLatin1String(procedure)));
        query.bindValue(QStringLiteral(":ID_WGT"), m_weighingId);
        // The failure is collected and not passed to FailOn, which would roll the weighing back.
        // The second filler runs even when the first one failed.
        if (!query.exec())
            m_fillerFailures << QLatin1String(procedure) + QStringLiteral(": ") + query.lastError().Text;
    }

    // Details and channel packs belong to the weighing: a failing row undoes
    // the whole save.
    bool WriteDetailsAndChannels() {
        if (m_weighingId <= 0)
            return true;
        for (const TWeightingDetailPtr& detail : m_weighing.Details) {
            TFbQuery query(m_tx);
            query.prepare(kDetailSql);
            BindDetail(query, m_weighingId, m_request.IdUser, false, detail->Value1, detail->Value2);
            if (!query.exec() || !query.next())
                return FailOn(query.lastError(), false);
        }
        for (const TPackChannelsPtr& pack : m_weighing.PackChannels) {
            TFbQuery query(m_tx);
            query.prepare(kChannelsSql);
            // The row gets the kind of the weighing it is saved with; the kind held by the pack
            // itself is not used.
            BindChannels(query, m_weighingId, m_weighing.WeighingKind(), false, *pack, m_request.IdUser);
            if (!query.exec() || !query.next())
                return FailOn(query.lastError(), false);
        }
        return true;
    }

    // The number is taken last: the year's counter row stays locked only
    // until the commit.
    bool TakeNumber() {
        TFbQuery query(m_tx);
        query.prepare(
            QStringLiteral("EXECUTE PROCEDURE WEIGHTING_NBR_ASSIGN(:ID_WGT, :FORMAT_NR, :NBR_DATE)"));
        query.bindValue(QStringLiteral(":ID_WGT"), m_weighingId);
        query.bindValue(QStringLiteral(":FORMAT_NR"), m_request.NumberingFormat);
        // A NumberingDay function, when installed, gives the day the number belongs to, passed as
        // the start of that day. Otherwise null leaves the date to the procedure.
        query.bindValue(QStringLiteral(":NBR_DATE"), m_service.NumberingDay
                                                         ? QVariant(m_service.NumberingDay().startOfDay())
                                                         : NullDateTime());
        // Two stations numbering at the same moment can meet on the key; that leads to another
        // attempt with a number taken afresh.
        if (!query.exec() || !query.next())
            return FailOn(query.lastError(), true);
        m_weighingNbr = query.value(QStringLiteral("WEIGHT_NBR")).toString();
        return true;
    }

    // Photos: an unreadable file is a warning on the stored weighing.
    bool WritePhotos() {
        if (m_weighingId <= 0 || !m_photosToStore)
            return true;
        QString missing;
        // Two outcomes are kept apart: an error ends the save, while unreadable files are listed
        // in missing and become the warning.
        const TFbError error = m_service.WritePhotos(m_tx, m_weighingId, m_request.IdUser, m_weighing.Photos,
                                                     m_payloads, m_scale, missing);
        if (error.IsValid())
            return FailOn(error, false);
        m_result.InfoMessage = missing;
        return true;
    }

    // Photo files named after the number are renamed and their rows written
    // after it.
    bool NumberAndWritePhotos() {
        // Normally photos go first and the number last, which keeps the counter row locked
        // briefly. For a new weighing with photos on disk the file name contains the number, so
        // the number is taken, the files are renamed, and then the rows are written with the new
        // paths.
        const bool photosNamedByNumber = m_inserted && m_photosToStore && m_scale.CameraSavePictureToDisk();
        if (!photosNamedByNumber && !WritePhotos())
            return false;
        if (m_inserted && !TakeNumber())
            return false;
        if (photosNamedByNumber) {
            // A failed rename does not stop the save; the rows are written with the path each
            // photo object holds at that point.
            if (m_weighing.RenamePhotoFiles(m_weighingNbr, m_photoText1, m_photoText2) > 0)
                Log(QStringLiteral("photo rename failed"));
            if (!WritePhotos())
                return false;
        }
        return true;
    }

    // A conflict can still surface at the commit. Passing it through FailOn restores the objects
    // and allows another attempt.
    bool Commit() { return m_tx.Commit() || FailOn(m_tx.LastError(), false); }

    // ---- after the commit

    void MarkStored() {
        // Until here Value held the status of the row; from now on it is the weighing's ID, the
        // same as ValueID.
        m_result.Value = m_weighingId;
        m_result.ValueID = m_weighingId;
        m_scale.SetIsModified(false);
        m_weighing.SetSeriesName(m_seriesName);
        // The scale keeps the name that was really taken and notes it as stored, so the next
        // weighing into this series does not take a second number.
        if (m_numbersSeries) {
            m_scale.NumberedSeriesName = m_seriesName;
            m_scale.NumberedSeriesStored = true;
        }
        m_weighing.SetIsModified(false);
        for (const TWeightingAttribTypeValuePtr& value : m_scale.ListAttributeValues)
            value->SetIsModified(false);
        m_weighing.IdLastSavedWeighing = m_weighingId;
        m_weighing.IdLastSeries = m_result.ValueSerieID;
        m_weighing.LastValueGross = Rounded(m_gross);
        // Subtracting rounded doubles can leave a tail, as 0.3 - 0.1 gives 0.19999999999999998, so
        // the difference is rounded once more.
        m_weighing.LastValueNet =
            THelpFunctions::RoundToDecimals(m_decimals, Rounded(m_gross) - Rounded(m_tare));
        m_weighing.LastWeighingDate = QDateTime::currentDateTime();
    }

    // A weighing stored without its list columns leaves a trace whatever the
    // scale's log level: the exceptions log and the weighing's own log.
    void ReportFillerFailures() {
        for (const QString& failure : std::as_const(m_fillerFailures)) {
            m_service.LogFailure(m_scale, QStringLiteral("custom values: ") + failure);
            m_service.InsertWeighingLog(m_weighingId, m_scale.Id(), FillerLogType,
                                        strtxtWeighingFillerFailed(), failure, 0);
        }
    }

    TServiceCustomScale& m_service;
    TFbWriteTransaction& m_tx;
    const TSaveRequest& m_request;
    TResultRec& m_result;
    TCustomScaleWeighing& m_scale;
    // Refers to the item inside m_scale, so changes through either name reach the same weighing.
    TCustomWeighting& m_weighing;
    const int m_decimals;
    // Starts as Done, so a run repeats just when FailOn has found a passing conflict.
    TAttempt m_outcome = TAttempt::Done;

    // The weights as they are stored, sorted and signed by TakeSignedWeights; m_weighing keeps
    // them as entered.
    double m_gross = 0;
    double m_tare = 0;
    double m_pass = 0;
    QString m_photoText1;
    QString m_photoText2;
    bool m_photosToStore = false;
    // Keyed by the address of the photo object, so the objects must stay the same between
    // PreparePhotos and WritePhotos.
    TPhotoPayloads m_payloads;
    TSaveStates m_states;
    bool m_scaleWasModified = false;

    // Steps after the weighing row use this ID and not the one in m_weighing, because the run
    // hands a new ID back through the result and IdLastSavedWeighing.
    qint32 m_weighingId = 0;
    QString m_weighingNbr;
    bool m_inserted = false;
    TFormatNumRec m_series;
    QString m_seriesName;
    // Set by TakeSeriesNumber and read again after the commit, when the scale is told that its
    // offered series now exists.
    bool m_numbersSeries = false;
    QStringList m_fillerFailures;
};

// Repeats the save until an attempt is done, refused or out of time. Every round works with a new
// transaction and a new TSaveRun, so nothing computed in a failed attempt is carried over; what
// the objects had gained was put back by Fail.
void TServiceCustomScale::DoWeighing(qint32 actionType, qint32 idUser, TResultRec& result,
                                     TCustomScaleWeighing& scale, const QString& seriesText,
                                     qint32 seriesFormat, qint32 numberingFormat) {
    // The one way into a save: whatever must hold before anything is
    // written is checked here, before the first attempt.
    THelpFunctions::InitResultRec(result);
    // A database file replaced under the program would take the weighing
    // into a file that is gone at exit.
    if (!m_attachment) {
        TConnectionFb* connection = Db();
        if (!connection || !connection->CheckDatabaseFile()) {
            result.Info = strtxtWeighingSaveConnectionLost();
            return;
        }
    }
    const TSaveRequest request{actionType, idUser, seriesText, seriesFormat, numberingFormat};
    // Pausing is allowed on worker threads, and also when no application object exists, since then
    // there is no window thread to hold.
    const bool mayPause =
        !QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread();
    QElapsedTimer clock;
    clock.start();
    for (int retry = 1;; ++retry) {
        // Created inside the loop, so a retry starts on a fresh view of the data and sees what the
        // other station has committed since.
        TFbWriteTransaction transaction(SaveAttachment(), LockTimeoutS);
        if (TSaveRun(*this, transaction, request, result, scale).Run() != TAttempt::Retry)
            return;
        // Tested after a failed attempt: at least one attempt runs, and one begun within the
        // window may finish beyond it.
        if (clock.elapsed() >= RetryWindowMs)
            return; // the result names the last conflict
        Log(scale, QStringLiteral("RETRY %1").arg(retry));
        // No pause on the window thread: it would hold every window.
        if (const int pause = mayPause ? BackOffMs(retry) : 0; pause > 0)
            QThread::msleep(ulong(pause));
    }
}

// Flags the weighing through the procedure a save uses, without the retries of DoWeighing. Success
// takes both the status 2 and a commit; otherwise the flag is rolled back. An ID of 0 or below, or
// no connection, returns before anything is written.
void TServiceCustomScale::DeleteWeighing(qint32 idWeighing, qint32 idUser, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TConnectionFb* connection = Db();
    if (!connection || idWeighing <= 0)
        return;
    TTransactionScope tx(*connection);
    if (!tx.Begin()) {
        result.Info = connection->Connection().lastError().text();
        return;
    }
    QSqlQuery query(connection->Connection());
    // The arguments go by position and must follow the order in WriteWeighingRow: action 0, no
    // unit, the user, deleted 1, the ID, then nulls. A save passes 26, this call 18, so the last
    // eight need defaults in the procedure.
    query.prepare(
        QStringLiteral("EXECUTE PROCEDURE WEIGHTING_INSERT_UPDATE(0, NULL, :ID_USER, 1, :ID, NULL, NULL, "
                       "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    query.bindValue(QStringLiteral(":ID_USER"), idUser);
    query.bindValue(QStringLiteral(":ID"), idWeighing);
    if (!connection->Exec(query) || !query.next()) {
        result.Info = QueryError(query);
        tx.RollbackAll();
        return;
    }
    result.Value = IntOf(query, "STATUS");
    // Closes the cursor before its transaction ends.
    query.finish();
    if (result.Value != 2 || !tx.Commit()) {
        tx.RollbackAll();
        return;
    }
    result.ValueID = idWeighing;
    result.IsOk = true;
}

// IsOk says that the lookup ran, ValueID whether it found a weighing. A type that cannot be
// unique, a value that does not bind or a missing connection returns early with the result as it
// was reset.
void TServiceCustomScale::FindWeighingByUniqueValue(const TWeightingAttribTypeValue& value,
                                                    TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const qint32 type = value.IdDataType();
    if (!value.CanBeUnique() || type == D::YesNo || type == D::FormattedText)
        return;
    TConnectionFb* connection = Db();
    if (!connection)
        return;
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(kUniqueValueSelect);
    query.bindValue(QStringLiteral(":ID_DATA_TYPE"), type);
    query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), value.IdAttributeType());
    if (!WeighingValueBinding::Bind(query, WeighingValueBinding::TStatement::UniqueLookup, value))
        return;
    if (!connection->Exec(query)) {
        result.Info = QueryError(query);
        return;
    }
    if (query.next())
        result.ValueID = IntOf(query, "ID_WEIGHTING");
    result.IsOk = true;
}

// ------------------------------------------------------------------ load

void TServiceCustomScale::LoadWeighing(TCustomScaleWeighing& scale, bool includeDeleted, TResultRec& result) {
    // Loads in three queries: the weighing, its history and its attribute values. The ID in
    // WeightingItem is the input; with 0 or below the call answers IsOk and changes nothing on the
    // scale.
    THelpFunctions::InitResultRec(result);
    TCustomWeighting& weighing = scale.WeightingItem;
    if (weighing.Id() <= 0) {
        result.IsOk = true;
        return;
    }
    TConnectionFb* connection = Db();
    if (!connection)
        return;
    // Emptied after the connection test, so without a connection the scale keeps its values. If a
    // query below fails, the list stays empty.
    scale.ListAttributeValues.clear();
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from SCALE_WEIGHTING_SELECT(:ID_WEIGHTING)"));
    query.bindValue(QStringLiteral(":ID_WEIGHTING"), weighing.Id());
    if (!connection->Exec(query)) {
        result.Info = QueryError(query);
        return;
    }
    // When no row comes back the item keeps its fields, and the two following queries still run
    // with its ID.
    if (query.next()) {
        weighing.SetNbr(query.value(QStringLiteral("WEIGHT_NBR")).toString());
        // The plain ID column belongs to the scale; the weighing's own columns mostly start with
        // WEIGHT_.
        weighing.SetIdScale(IntOf(query, "ID"));
        weighing.SetIdWeightingType(IntOf(query, "WEIGHT_ID_WEIGHT_TYPE"));
        weighing.SetIsDeleted(BoolOf(query, "WEIGHT_IS_DELETED"));
        weighing.SetValueNet(DoubleOf(query, "WEIGHT_VALUE_NET"));
        weighing.SetValueGross(DoubleOf(query, "WEIGHT_VALUE_GROSS"));
        weighing.SetValueTare(DoubleOf(query, "WEIGHT_VALUE_TARE"));
        weighing.SetValueReal(DoubleOf(query, "WEIGHT_VALUE_REAL"));
        // A reopened weighing takes its stored gross as the weight of the first pass.
        weighing.ValueFirstWeighing = weighing.ValueGross();
        weighing.SetIdAuthor(IntOf(query, "WEIGHT_ID_AUTHOR"));
        weighing.SetIdEditor(IntOf(query, "WEIGHT_ID_EDITOR"));
        weighing.SetDateAuthor(query.value(QStringLiteral("WEIGHT_CREATION_DATE")).toDateTime());
        weighing.SetDateEditor(query.value(QStringLiteral("WEIGHT_EDIT_DATE")).toDateTime());
        weighing.SetIdUnit(IntOf(query, "WEIGHT_ID_UNIT"));
        weighing.SetAlibiNbr(IntOf(query, "WEIGHT_ALIBI_NBR"));
        weighing.AlibiNbr2 = IntOf(query, "WEIGHT_ALIBI_NBR_2");
        weighing.SetIdWeightingSeries(IntOf(query, "WEIGHT_ID_SERIES"));
        weighing.SetSeriesName(query.value(QStringLiteral("WEIGHT_SERIES_NAME")).toString());
        weighing.SetWeighingKind(IntOf(query, "WEIGHING_KIND"));
        weighing.SetWgtIdent(query.value(QStringLiteral("WEIGHING_IDENT")).toString());
        weighing.IdErp = IntOf(query, "WEIGHING_ID_ERP");
        weighing.SetIsModified(false);
    }
    // The same query object runs the next statements, so this result is released first.
    query.finish();

    weighing.History.clear();
    // The dates are compared as short texts. A difference the short form does not show counts as
    // no edit, and the history query is left out.
    weighing.HasHistory = THelpFunctions::DateTimeToShortStr(weighing.DateAuthor()) !=
                          THelpFunctions::DateTimeToShortStr(weighing.DateEditor());
    if (weighing.HasHistory) {
        query.prepare(QStringLiteral("select * from WEIGHT_ATTR_VALUE_SELECT_HIST(:ID_WEIGHTING)"));
        query.bindValue(QStringLiteral(":ID_WEIGHTING"), weighing.Id());
        if (!connection->Exec(query)) {
            result.Info = QueryError(query);
            return;
        }
        while (query.next()) {
            auto item = std::make_shared<TWeightingHistoryItem>();
            item->SetId(IntOf(query, "ID"));
            item->SetEditDate(query.value(QStringLiteral("EDIT_DATE")).toDateTime());
            item->SetIdEditor(IntOf(query, "ID_EDITOR"));
            item->SetIdWeighting(weighing.Id());
            item->SetIdAttributeType(IntOf(query, "ID_ATTRIBUTE_TYPE"));
            item->SetIdDataType(IntOf(query, "ID_DICT_DATA_TYPE"));
            item->SetValueText(HistoryText(query, item->IdDataType()));
            weighing.History.append(item);
        }
        query.finish();
    }
    // Runs for an empty history as well, so the grid drops the rows of the weighing shown before.
    weighing.HistorySource().Refresh();

    QString sql = QStringLiteral("select * from WEIGHT_ATTR_VALUE_SELECT_LIST(:ID_WEIGHTING)");
    // coalesce makes a null flag count as not deleted; a plain comparison with 0 would drop such
    // rows.
    if (!includeDeleted)
        sql += QStringLiteral(" where coalesce(IS_DELETED, 0) = 0");
    query.prepare(sql);
    query.bindValue(QStringLiteral(":ID_WEIGHTING"), weighing.Id());
    if (!connection->Exec(query)) {
        result.Info = QueryError(query);
        return;
    }
    while (query.next()) {
        auto value = std::make_shared<TWeightingAttribTypeValue>();
        WeighingValueBinding::ReadListRow(query, *value, WeighingValueBinding::TReference::Id);
        value->SetIdWeightingType(weighing.IdWeightingType());
        const qint32 type = value->IdDataType();
        // Dictionary items and elements are read by ID above; the text to show comes from a
        // separate column and is set apart from the value.
        if (type == D::DictionaryItem)
            value->SetValueItemText(query.value(QStringLiteral("VALUE_DICT")).toString());
        if (type == D::Element) {
            value->SetValueItemText(query.value(QStringLiteral("VALUE_ELEM")).toString());
            value->SetIdElementValue(THelpFunctions::VarToIntDef(value->AttrValue()));
        }
        if (type == D::FormattedText) {
            const QString rtf = query.value(QStringLiteral("VALUE_RTF")).toString();
            // Without stored RTF the plain value takes its place, so the formatted field is not
            // blank when a text exists.
            value->SetAttrValueRTF(rtf.isEmpty() ? value->AttrValue() : QVariant(rtf));
        }
        // Cleared after the setters: a value still marked as modified would be written again by
        // the next save.
        value->SetIsModified(false);
        scale.ListAttributeValues.append(value);
    }
    scale.SetIsModified(false);
    result.IsOk = true;
}

// Prepares one empty value per attribute of a weighing type, ready for a new weighing. The list is
// emptied first, so a missing connection, an ID of 0 or a failed query all give an empty list.
void TServiceCustomScale::BuildAttributeValues(qint32 idWeightingType, TWeightingAttribTypeValueList& list) {
    list.clear();
    TConnectionFb* connection = Db();
    if (idWeightingType <= 0 || !connection)
        return;
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from WEIGHT_ATTR_TYPE_SELECT_LIST(:ID)"));
    query.bindValue(QStringLiteral(":ID"), idWeightingType);
    if (!connection->Exec(query))
        return;
    while (query.next()) {
        TWeightingAttribType type;
        type.LoadBaseFields(query, true);
        type.SetIdAttributeType(IntOf(query, "ID_ATTRIBUTE_TYPE"));
        type.SetIdWeightingType(idWeightingType);
        type.SetIdDataType(IntOf(query, "ID_DICT_DATA_TYPE"));
        type.SetIdKind(IntOf(query, "ID_KIND"));
        type.SetIsActive(BoolOf(query, "IS_ACTIVE"));
        type.LoadHasTare(BoolOf(query, "HAS_TARE"));
        type.SetIsConstant(BoolOf(query, "IS_CONSTANT"));
        type.SetIsUnique(BoolOf(query, "IS_UNIQUE"));
        type.SetIsRequired(BoolOf(query, "IS_REQUIRED"));
        type.SetIsSum(BoolOf(query, "IS_SUM"));
        type.SetIsAvg(BoolOf(query, "IS_AVG"));
        type.SetIsMin(BoolOf(query, "IS_MIN"));
        type.SetIsMax(BoolOf(query, "IS_MAX"));
        auto value = std::make_shared<TWeightingAttribTypeValue>();
        value->AssignFromAttribType(type);
        // A value that was never stored: the save inserts it.
        value->SetId(0);
        // A save skips unmodified values, so an attribute nobody touches gets no row.
        value->SetIsModified(false);
        list.append(value);
    }
}

// IsOk says that the search ran. When a row is found its ID goes into ValueID, its kind into Value
// and CUSTOM_INT_1 into CustomValue1; further rows are not read.
void TServiceCustomScale::FindWeighingByIdent(const QString& ident, qint32 kind, qint32 idScale,
                                              TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TConnectionFb* connection = Db();
    if (!connection)
        return;
    // No stored identifier is longer than its field: a longer one finds
    // nothing (cut, it would find another weighing).
    if (TDbTextCheck::Length(ident) > TextFieldLength::WeighingIdent) {
        result.IsOk = true;
        return;
    }
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from WEIGHTING_SELECT_BY_IDENT(:IDENT, :KIND, :ID_SCALE_IN)"));
    query.bindValue(QStringLiteral(":IDENT"), ident);
    query.bindValue(QStringLiteral(":KIND"), kind);
    query.bindValue(QStringLiteral(":ID_SCALE_IN"), idScale);
    if (!connection->Exec(query)) {
        result.Info = QueryError(query);
        return;
    }
    if (query.next()) {
        result.ValueID = IntOf(query, "ID");
        result.Value = IntOf(query, "WEIGHING_KIND");
        result.CustomValue1 = IntOf(query, "CUSTOM_INT_1");
    }
    result.IsOk = true;
}

// ------------------------------------------------------------------ photos, channels, details

TServiceCustomScale::TPhotoPayloads TServiceCustomScale::PreparePhotos(const TPhotoDBList& photos,
                                                                       const TScale& scale) {
    TPhotoPayloads payloads;
    // Photos kept on disk are written by path; the path is read when written.
    if (scale.CameraSavePictureToDisk())
        return payloads;
    for (const TPhotoDBPtr& photo : photos) {
        // An unchanged photo gets no row written and a deleted one is written without its picture,
        // so neither file is read.
        if (!photo->IsModified() || photo->IsDeleted())
            continue;
        QFile file(photo->FilePath());
        if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
            continue; // no payload: reported as missing when written
        TPhotoPayload payload;
        payload.Picture = file.readAll();
        QBuffer buffer(&payload.Thumbnail);
        buffer.open(QIODevice::ReadWrite);
        // If no thumbnail comes out, the buffer stays empty and WritePhotos stores null for it.
        THelperImage::MakeThumbnailStream(photo->FilePath(), buffer);
        payloads.insert(photo.get(), payload);
    }
    return payloads;
}

// Writes the modified photos, by path or as bytes according to the scale's setting. An error that
// is not valid means success; files that cannot be read are gathered in missing and do not stop
// the loop.
TFbError TServiceCustomScale::WritePhotos(TFbWriteTransaction& transaction, qint32 idWeighing, qint32 idUser,
                                          const TPhotoDBList& photos, const TPhotoPayloads& payloads,
                                          const TScale& scale, QString& missing) {
    QStringList missingFiles;
    TFbQuery query(transaction);
    query.prepare(QStringLiteral(
        "EXECUTE PROCEDURE WEIGHTING_PHOTO_INSERT_UPDATE(:ID, :ID_WEIGHTING, :CAMERA_NBR, :PHOTO_TYPE, "
        ":FILE_PATH, :FILE_PHOTO, :FILE_PHOTO_MIN, :IS_DELETED, :ID_USER)"));
    for (const TPhotoDBPtr& photo : photos) {
        if (!photo->IsModified())
            continue;
        // A photo not stored yet belongs to this weighing, also when an
        // earlier attempt of the save gave it the ID it rolled back.
        if (photo->IdWeighting() == 0 || photo->Id() <= 0)
            photo->SetIdWeighting(idWeighing);
        // The three start as null. A deleted photo sends none of them, a photo on disk just the
        // path, a photo in the database its bytes and, if there is one, the thumbnail.
        QVariant path = NullText();
        QVariant picture = NullBlob();
        QVariant thumbnail = NullBlob();
        if (!photo->IsDeleted()) {
            const auto payload = payloads.constFind(photo.get());
            // Disk photos need the file to exist now, database photos need the payload read before
            // the transaction. The iterator is used further down and relies on this test.
            const bool readable = scale.CameraSavePictureToDisk() ? QFileInfo(photo->FilePath()).isFile()
                                                                  : payload != payloads.constEnd();
            if (!readable) {
                // Skip it and keep going: later good photos still belong to
                // the weighing.
                missingFiles << QStringLiteral("No file on disk: ") + photo->FilePath();
                // The photo keeps its modified flag, so a later save tries it again.
                continue;
            }
            if (scale.CameraSavePictureToDisk()) {
                path = photo->FilePath().left(500);
            } else {
                picture = payload->Picture;
                if (!payload->Thumbnail.isEmpty())
                    thumbnail = payload->Thumbnail;
            }
        }
        query.bindValue(QStringLiteral(":ID"), photo->Id());
        query.bindValue(QStringLiteral(":ID_WEIGHTING"), photo->IdWeighting());
        query.bindValue(QStringLiteral(":CAMERA_NBR"), photo->CameraNbr());
        query.bindValue(QStringLiteral(":PHOTO_TYPE"), photo->PhotoType());
        query.bindValue(QStringLiteral(":FILE_PATH"), path);
        query.bindValue(QStringLiteral(":FILE_PHOTO"), picture);
        query.bindValue(QStringLiteral(":FILE_PHOTO_MIN"), thumbnail);
        query.bindValue(QStringLiteral(":IS_DELETED"), photo->IsDeleted() ? 1 : 0);
        query.bindValue(QStringLiteral(":ID_USER"), idUser);
        // Firebird may report no error and still answer no row. An empty error would read as
        // success to the caller, so a local one is made for that case.
        if (!query.exec() || !query.next())
            return query.lastError().IsValid() ? query.lastError()
                                               : TFbError::Local(QStringLiteral("No answer for a photo row"));
        // As with attribute values, the new ID makes the next save update the row, and a rollback
        // takes it back.
        if (IntOf(query, "STATUS") == 1)
            photo->SetId(IntOf(query, "NEW_ID"));
        photo->SetIsModified(false);
    }
    missing = missingFiles.join(QLatin1Char('\n'));
    return {};
}

// An ID of 0 or below answers IsOk and leaves the list as it is; otherwise the list is emptied
// once there is a connection.
void TServiceCustomScale::LoadWeighingPhotos(qint32 idWeighing, TFilePictureList& list, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (idWeighing <= 0) {
        result.IsOk = true;
        return;
    }
    TConnectionFb* connection = Db();
    if (!connection)
        return;
    list.clear();
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "select * from WEIGHTING_PHOTO_SEARCH(:ID_WEIGHTING_IN, :DATE_START, :DATE_STOP, 0, 0)"));
    query.bindValue(QStringLiteral(":ID_WEIGHTING_IN"), idWeighing);
    query.bindValue(QStringLiteral(":DATE_START"), NullDateTime());
    query.bindValue(QStringLiteral(":DATE_STOP"), NullDateTime());
    if (!connection->Exec(query)) {
        result.Info = QueryError(query);
        return;
    }
    while (query.next()) {
        auto picture = std::make_shared<TFilePicture>();
        picture->LoadBaseFields(query, false);
        picture->SetIsDeleted(BoolOf(query, "IS_DELETED"));
        const qint32 type = IntOf(query, "PHOTO_TYPE");
        picture->SetPhotoType(type);
        const QString caption =
            FormatMessageText(strtxtServicePhotoWeightingList002(), {IntOf(query, "CAMERA_NBR")});
        picture->SetCaption(caption);
        // Types 1 and 2 put a line of their own above the camera caption; for other types the
        // caption stands alone.
        if (type == 1)
            picture->SetDescription(strtxtServicePhotoWeightingList003() + QLatin1Char('\n') + caption);
        else if (type == 2)
            picture->SetDescription(strtxtServicePhotoWeightingList004() + QLatin1Char('\n') + caption);
        else
            picture->SetDescription(caption);
        const QString path = query.value(QStringLiteral("FILE_PATH")).toString();
        picture->SetFilePath(path);
        // An empty path means the picture lies in the row itself. A file that cannot be opened
        // leaves the entry without image data, but it still appears in the list with its caption.
        if (path.isEmpty()) {
            picture->LoadFromBytes(query.value(QStringLiteral("FILE_PHOTO")).toByteArray());
        } else {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                picture->LoadFromBytes(file.readAll());
        }
        picture->SetIsModified(false);
        list.append(picture);
    }
    result.IsOk = true;
}

namespace {

// Runs one write procedure in the caller's transaction or in one of its
// own; read takes the outputs from the answered row. A failed statement in
// the caller's transaction leaves that transaction to the caller (Firebird
// undoes the statement alone).
template <class Bind, class Read>
void RunWrite(TConnectionFb* connection, const QString& sql, TResultRec& result, Bind bind, Read read) {
    // IsOk is set last, after the commit, so each early return reports a failure, at times without
    // a text.
    THelpFunctions::InitResultRec(result);
    if (!connection)
        return;
    TTransactionScope tx(*connection);
    if (!tx.Begin()) {
        result.Info = connection->Connection().lastError().text();
        return;
    }
    QSqlQuery query(connection->Connection());
    query.prepare(sql);
    // Runs after prepare, because binding by name needs the statement's placeholders.
    bind(query);
    if (!connection->Exec(query)) {
        result.Info = QueryError(query);
        if (tx.Owns())
            tx.RollbackAll();
        return;
    }
    // isSelect is false for a procedure without outputs, and read is then not called. What read
    // puts into the result stays there even if the commit fails, so callers must go by IsOk.
    if (query.isSelect() && query.next())
        read(query);
    query.finish();
    if (!tx.Commit()) {
        result.Info = connection->Connection().lastError().text();
        return;
    }
    result.IsOk = true;
}

// A child row of the weighing: NEW_ID into Value, NEW_DATETIME into
// ValueVar; a procedure that answers no row is a failure.
template <class Bind>
void ChildRowWrite(TConnectionFb* connection, const QString& sql, TResultRec& result, Bind bind) {
    // RunWrite accepts an answer without a row. The flag, set from inside the read step, is what
    // tells such an answer apart.
    bool answered = false;
    RunWrite(connection, sql, result, bind, [&](QSqlQuery& query) {
        answered = true;
        result.Value = IntOf(query, "NEW_ID");
        result.ValueVar = query.value(QStringLiteral("NEW_DATETIME"));
    });
    if (result.IsOk && !answered) {
        result.IsOk = false;
        result.Info = strtxtConnectionFailed();
    }
}

} // namespace

void TServiceCustomScale::SaveWeighingChannels(qint32 idWeighing, qint32 weighingKind, TResultRec& result,
                                               bool isDeleted, const TPackChannels& pack, qint32 idUser) {
    // Writes one pack outside a save, with the statement and the binding the save itself uses.
    ChildRowWrite(Db(), kChannelsSql, result, [&](QSqlQuery& query) {
        BindChannels(query, idWeighing, weighingKind, isDeleted, pack, idUser);
    });
}

// The list is emptied before any test, so an early return leaves no packs of another weighing in
// it.
void TServiceCustomScale::LoadWeighingChannels(qint32 idWeighing, TPackChannelsList& list,
                                               TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    list.clear();
    if (idWeighing <= 0) {
        result.IsOk = true;
        return;
    }
    TConnectionFb* connection = Db();
    if (!connection)
        return;
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from WEIGHTING_CHANNEL_SELECT(:ID_WEIGHTING_IN)"));
    query.bindValue(QStringLiteral(":ID_WEIGHTING_IN"), idWeighing);
    if (!connection->Exec(query)) {
        result.Info = QueryError(query);
        return;
    }
    while (query.next()) {
        auto pack = std::make_shared<TPackChannels>(IntOf(query, "PACK_NR"));
        pack->LoadBaseFields(query, false);
        pack->IsActive = true;
        pack->WeighingKind = IntOf(query, "WEIGHING_KIND");
        // Fills up to four channels, whatever the constructor made, because the loop below indexes
        // four.
        while (pack->Channels.size() < 4)
            pack->Channels.push_back(std::make_unique<TChannelsTrans>());
        // i = 0 reads CHANNEL_1_VALUE. The temporary byte array lives until the whole expression
        // ends, so the pointer into it is good during the call.
        for (int i = 0; i < 4; ++i)
            pack->Channels[i]->Value =
                DoubleOf(query, QStringLiteral("CHANNEL_%1_VALUE").arg(i + 1).toLatin1().constData());
        pack->SetIsModified(false);
        list.append(pack);
    }
    result.IsOk = true;
}

void TServiceCustomScale::SaveWeighingDetail(qint32 idWeighing, qint32 idUser, TResultRec& result,
                                             bool isDeleted, double reading1, double reading2) {
    ChildRowWrite(Db(), kDetailSql, result, [&](QSqlQuery& query) {
        BindDetail(query, idWeighing, idUser, isDeleted, reading1, reading2);
    });
}

// Answers the ID of the new row, or 0 when the transaction could not begin, the insert failed or
// the commit did. The caller gets no reason, so a lost log row does not disturb the work it
// reports on.
qint32 TServiceCustomScale::InsertWeighingLog(qint32 idWeighing, qint32 idScale, qint32 typeMsg,
                                              const QString& info, const QString& logData, qint32 status) {
    // A transaction of its own beside any other on the attachment, so the
    // row stays also when that one is rolled back.
    TFbWriteTransaction transaction(SaveAttachment(), LockTimeoutS);
    if (!transaction.Begin())
        return 0;
    TFbQuery query(transaction);
    query.prepare(QStringLiteral("EXECUTE PROCEDURE WEIGHTINGS_LOG_INSERT(:ID, :ID_WEIGHTING, :ID_SCALE, "
                                 ":TYPE_MSG, :INFO, :LOG_DATA, :STATUS)"));
    query.bindValue(QStringLiteral(":ID"), 0);
    query.bindValue(QStringLiteral(":ID_WEIGHTING"), idWeighing);
    query.bindValue(QStringLiteral(":ID_SCALE"), idScale);
    query.bindValue(QStringLiteral(":TYPE_MSG"), typeMsg);
    // A log row reports what the database may refuse to store (a refused
    // text, a driver's record): such characters go in as their codes, else
    // the row itself would be lost.
    const QString charSet = TDbTextCheck::DatabaseCharSet();
    // Codes can be longer than the characters they replace, so the text is converted first and cut
    // afterwards. The other way round it could outgrow the limit again.
    query.bindValue(QStringLiteral(":INFO"), TDbTextCheck::Storable(info, charSet).left(MaxLogInfoLength));
    query.bindValue(QStringLiteral(":LOG_DATA"),
                    TDbTextCheck::Storable(logData, charSet).left(MaxLogDataLength));
    query.bindValue(QStringLiteral(":STATUS"), status);
    if (!query.exec() || !query.next())
        return 0;
    const qint32 newId = IntOf(query, "NEW_ID");
    return transaction.Commit() ? newId : 0;
}

bool TServiceCustomScale::SelectWeighingLog(qint32 typeMsg, qint32 idScale, const QDateTime& dateStart,
                                            const QDateTime& dateStop, QSqlQuery& query) {
    // The caller's query is released and replaced by one on this service's connection. On success
    // it is left executed, for the caller to step through; an invalid date is sent as null, an
    // open bound.
    query.finish();
    TConnectionFb* connection = Db();
    if (!connection)
        return false;
    query = QSqlQuery(connection->Connection());
    const QVariant nullDate(QMetaType(QMetaType::QDateTime));
    query.prepare(QStringLiteral("select * from WEIGHTINGS_LOG_SELECT(:DATE_START, :DATE_STOP, :TYPE_MSG_IN, "
                                 ":ID_SCALE_IN)"));
    query.bindValue(QStringLiteral(":DATE_START"), dateStart.isValid() ? QVariant(dateStart) : nullDate);
    query.bindValue(QStringLiteral(":DATE_STOP"), dateStop.isValid() ? QVariant(dateStop) : nullDate);
    query.bindValue(QStringLiteral(":TYPE_MSG_IN"), typeMsg);
    query.bindValue(QStringLiteral(":ID_SCALE_IN"), idScale);
    // Executed on the query itself, so a failure has to be handed to the connection here.
    if (query.exec())
        return true;
    connection->HandleError(query.lastError());
    return false;
}

// ------------------------------------------------------------------ scale for a window

void TServiceCustomScale::LoadScaleForWeighing(TCustomScaleWeighing& scale, bool withPhoto,
                                               TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (scale.Id() <= 0) {
        result.IsOk = true;
        return;
    }
    scale.ListAttributeValues.clear();
    // Without a match among the active scales no settings are copied, no attribute values are
    // built and the result does not become IsOk.
    for (const std::shared_ptr<TScale>& configured : TManagerScales::GetInstance()->GetActiveScales()) {
        if (configured->Id() != scale.Id())
            continue;
        scale.CopyScaleSettingsFrom(*configured);
        result.IsOk = true;
        break;
    }
    // The picture is an extra: it is asked for even without a match, and its absence does not
    // touch the result.
    if (withPhoto)
        LoadScalePhoto(scale);
    if (result.IsOk)
        BuildAttributeValues(scale.WeightingItem.IdWeightingType(), scale.ListAttributeValues);
}

// Without a connection, a row or a stored picture the scale keeps the picture it had.
void TServiceCustomScale::LoadScalePhoto(TScale& scale) {
    TConnectionFb* connection = Db();
    if (!connection || scale.Id() <= 0)
        return;
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select FILE_VALUE from SCALE_SELECT_LIST(:ID_SCALE, 1)"));
    query.bindValue(QStringLiteral(":ID_SCALE"), scale.Id());
    if (!connection->Exec(query) || !query.next())
        return;
    const QVariant picture = query.value(0);
    if (!IsNull(picture))
        scale.ScalePhoto() = picture.toByteArray();
}

// ------------------------------------------------------------------ hourly averages

void TServiceCustomScale::InsertCustomAttr2(qint32 idWeighing, TResultRec& result) {
    // The procedure a save runs as its first filler, here in a transaction scope of the
    // connection. TManagerCustomScale passes the ID 0 to refill every weighing.
    RunWrite(
        Db(), QStringLiteral("EXECUTE PROCEDURE WEIGHT_ATTR_CUSTOM_2_INSERT(:ID_WGT)"), result,
        [&](QSqlQuery& query) { query.bindValue(QStringLiteral(":ID_WGT"), idWeighing); }, [](QSqlQuery&) {});
}

std::function<QString(qint32)>& TServiceCustomScale::LiveViewParam() {
    // Created on first use and shared by all services; the returned reference lets the program
    // install its function. Until then the hourly averages read nothing, because each parameter
    // comes back empty.
    static std::function<QString(qint32)> hook;
    return hook;
}

namespace {

// The hourly averages' statement on Query (QSqlQuery or TFbQuery); run
// executes it. False when nothing was read (no live-view parameter names an
// attribute, or the statement failed).
template <class Query, class Run>
bool ReadHourAverages(Query& query, Run run, qint32 idWeighing, const QString& operatorName, qint32 idUser,
                      TResultZQAvgRec& avgRec, QList<TResultZQAvgRec>* list, qint32 idUnit, qint32 mode,
                      const QDateTime& dateStop, const QDateTime& dateStart, const TScale* scale) {
    const auto& hook = TServiceCustomScale::LiveViewParam();
    const auto param = [&hook](qint32 id) { return hook ? hook(id).trimmed() : QString(); };
    // Parameters 1 to 6 name attributes, and the query is left out when all six are empty.
    // Parameters 7 and 100 are read further down and do not count in that test.
    const QString hourName = param(4);
    const QString amountName = param(1);
    const QString netSumName = param(2);
    const QString averageName = param(3);
    const QString operatorAttr = param(5);
    const QString productAttr = param(6);
    if (hourName.isEmpty() && amountName.isEmpty() && netSumName.isEmpty() && averageName.isEmpty() &&
        operatorAttr.isEmpty() && productAttr.isEmpty())
        return false;
    query.prepare(QStringLiteral(
        "select * from ZQ_HOUR_AVG_VAL_SELECT(:ID_WEIGHING, :ID_SCALE_IN, :DATE_START, :DATE_STOP, "
        ":ZQ_HOUR_ATTR_NAME, :ID_USER, :ZQ_WGT_AMOUNT_ATTR_NAME, :ZQ_NET_SUM_ATTR_NAME, "
        ":ZQ_WGT_AVG_ATTR_NAME, "
        ":ZQ_CALC_ATTR_NAME, :ID_UNIT_IN, :ZQ_OPERATOR_ATTR_NAME, :ZQ_PRODUCT_ATTR_NAME, "
        ":ELEM_OPERATOR_NAME, "
        ":ZQ_WGT_AVG_INTERWAL_MIN, :MODE_IN)"));
    query.bindValue(QStringLiteral(":ID_WEIGHING"), idWeighing);
    // Without a scale both the scale ID and, further down, the unit are sent as null.
    query.bindValue(QStringLiteral(":ID_SCALE_IN"), scale ? QVariant(scale->Id()) : NullInt());
    query.bindValue(QStringLiteral(":DATE_START"), IsSet(dateStart) ? QVariant(dateStart) : NullDateTime());
    query.bindValue(QStringLiteral(":DATE_STOP"), IsSet(dateStop) ? QVariant(dateStop) : NullDateTime());
    query.bindValue(QStringLiteral(":ZQ_HOUR_ATTR_NAME"), hourName.left(100));
    query.bindValue(QStringLiteral(":ID_USER"), idUser);
    query.bindValue(QStringLiteral(":ZQ_WGT_AMOUNT_ATTR_NAME"), amountName.left(100));
    query.bindValue(QStringLiteral(":ZQ_NET_SUM_ATTR_NAME"), netSumName.left(100));
    query.bindValue(QStringLiteral(":ZQ_WGT_AVG_ATTR_NAME"), averageName.left(100));
    query.bindValue(QStringLiteral(":ZQ_CALC_ATTR_NAME"), param(100));
    query.bindValue(QStringLiteral(":ID_UNIT_IN"), scale ? QVariant(scale->IdUnit()) : NullInt());
    query.bindValue(QStringLiteral(":ZQ_OPERATOR_ATTR_NAME"), operatorAttr.left(100));
    query.bindValue(QStringLiteral(":ZQ_PRODUCT_ATTR_NAME"), productAttr.left(100));
    query.bindValue(QStringLiteral(":ELEM_OPERATOR_NAME"), operatorName.left(100));
    query.bindValue(QStringLiteral(":ZQ_WGT_AVG_INTERWAL_MIN"),
                    THelpFunctions::StrToFloatAnySep(param(7), 0));
    query.bindValue(QStringLiteral(":MODE_IN"), mode);
    if (!run())
        return false;
    // The net sum and both averages are converted from this unit to idUnit. Counts, dates and
    // names are taken as they come.
    constexpr qint32 kilogram = 23;
    while (query.next()) {
        // The record is reused for each row and ends up holding the last one. The list gets a copy
        // of each row with at least one weighing; without rows the record stays as the caller
        // cleared it.
        avgRec.Clear();
        avgRec.SumNet = THelpFunctions::ConvertWeightUnit(kilogram, idUnit, DoubleOf(query, "SUM_NET"));
        avgRec.HourAvg = THelpFunctions::ConvertWeightUnit(kilogram, idUnit, DoubleOf(query, "HOUR_AVG"));
        avgRec.WgtAvg = THelpFunctions::ConvertWeightUnit(kilogram, idUnit, DoubleOf(query, "WGT_AVG"));
        avgRec.DateFirst = query.value(QStringLiteral("DATE_FIRST")).toDateTime();
        avgRec.DateLast = query.value(QStringLiteral("DATE_LAST")).toDateTime();
        avgRec.HourDiff = DoubleOf(query, "HOUR_DIFF");
        avgRec.WgtAmount = IntOf(query, "WGT_AMOUNT");
        avgRec.IdOperatorValue = IntOf(query, "ID_OPERATOR_VALUE");
        avgRec.OperatorValue = query.value(QStringLiteral("OPERATOR_VALUE")).toString();
        avgRec.ProductValue = query.value(QStringLiteral("PRODUCT_VALUE")).toString();
        avgRec.IdScale = IntOf(query, "ID_SCALE");
        avgRec.ScaleName = query.value(QStringLiteral("SCALE_NAME")).toString();
        avgRec.IdUnit = idUnit;
        if (list && avgRec.WgtAmount > 0)
            list->append(avgRec);
    }
    return true;
}

} // namespace

// Reads the averages for display: on the connection, for a free period and the logged-in user, or
// user 0 when nobody is. Record and list are emptied first, so a failure leaves no old figures in
// them.
void TServiceCustomScale::LiveViewSelect(qint32 idWeighing, const QString& operatorName,
                                         TResultZQAvgRec& avgRec, QList<TResultZQAvgRec>* list, qint32 idUnit,
                                         qint32 mode, const QDateTime& dateStop, const QDateTime& dateStart,
                                         const TScale* scale) {
    avgRec.Clear();
    if (list)
        list->clear();
    TConnectionFb* connection = Db();
    if (!connection)
        return;
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    const TUser* user = TManagerUsers::GetInstance()->CurrentUser();
    ReadHourAverages(
        query, [&] { return connection->Exec(query); }, idWeighing, operatorName, user ? user->Id() : 0,
        avgRec, list, idUnit, mode, dateStop, dateStart, scale);
}

// The variant for a save: one weighing, mode 0, no period and no list. The user comes from the
// save's request, so the user manager is not asked. Whether anything was read is not reported,
// because a save does not depend on it.
void TServiceCustomScale::ReadLiveView(TFbWriteTransaction& transaction, qint32 idWeighing, qint32 idUser,
                                       TResultZQAvgRec& avgRec, const TScale& scale) {
    avgRec.Clear();
    TFbQuery query(transaction);
    ReadHourAverages(
        query, [&] { return query.exec(); }, idWeighing, QString(), idUser, avgRec, nullptr, scale.IdUnit(),
        0, QDateTime(), QDateTime(), &scale);
}

// ------------------------------------------------------------------ single columns

void TServiceCustomScale::UpdateCustomValue(const QString& scales, qint32 value, TResultRec& result) {
    // The scales go in as one text, not as a single ID, and the procedure's answer is not read.
    RunWrite(
        Db(), QStringLiteral("EXECUTE PROCEDURE WEIGHTING_UPDATE_CUSTOM_VAL(:ID_SCALE_IN, :CUSTOM_INT_3)"),
        result,
        [&](QSqlQuery& query) {
            query.bindValue(QStringLiteral(":ID_SCALE_IN"), scales);
            query.bindValue(QStringLiteral(":CUSTOM_INT_3"), value);
        },
        [](QSqlQuery&) {});
}

void TServiceCustomScale::IncrementCustomValue4(qint32 idScale, TResultRec& result) {
    // Reset before the test, so a scale ID of 0 does not hand back the values of an earlier call.
    THelpFunctions::InitResultRec(result);
    if (idScale == 0)
        return;
    RunWrite(
        Db(), QStringLiteral("EXECUTE PROCEDURE WEIGHTING_INC_CUSTOM_VAL_4(:ID_SCALE_IN)"), result,
        [&](QSqlQuery& query) { query.bindValue(QStringLiteral(":ID_SCALE_IN"), idScale); },
        [&](QSqlQuery& query) {
            // The new counter value is given in three fields, so a caller may read it as number,
            // ID or variant.
            result.Value = IntOf(query, "CUSTOM_INT_4");
            result.ValueID = result.Value;
            result.ValueVar = result.Value;
        });
}

void TServiceCustomScale::UpdateQJPrintNumber(qint32 idScale, const QString& seriesName, TResultRec& result,
                                              bool isLast) {
    // The weighing whose receipt is due goes into ValueID, the series into ValueSerieID and the
    // next print number into Value. If the procedure answers no row, the result is IsOk with these
    // fields as reset.
    RunWrite(
        Db(),
        QStringLiteral("EXECUTE PROCEDURE QJ_WEIGHT_ATTR_PRINT_UPDATE(:ID_SCALE, :SERIES_NAME, :IS_LAST)"),
        result,
        [&](QSqlQuery& query) {
            query.bindValue(QStringLiteral(":ID_SCALE"), idScale);
            query.bindValue(QStringLiteral(":SERIES_NAME"), seriesName.left(100));
            query.bindValue(QStringLiteral(":IS_LAST"), isLast ? 1 : 0);
        },
        [&](QSqlQuery& query) {
            result.ValueID = IntOf(query, "ID_WEIGHING");
            result.ValueSerieID = IntOf(query, "ID_SERIES");
            result.Value = IntOf(query, "NEXT_PRINT_NR");
        });
}

void TServiceCustomScale::UpdateWeighingErpId(qint32 idWeighing, qint32 idErp, TResultRec& result) {
    RunWrite(
        Db(), QStringLiteral("EXECUTE PROCEDURE WEIGHTING_UPDATE_DATA_ERP(:ID, :ID_ERP)"), result,
        [&](QSqlQuery& query) {
            query.bindValue(QStringLiteral(":ID"), idWeighing);
            // An ID of 0 or below stands for no ERP record and is sent as null.
            query.bindValue(QStringLiteral(":ID_ERP"), idErp > 0 ? QVariant(idErp) : NullInt());
        },
        [&](QSqlQuery& query) { result.ValueID = IntOf(query, "NEW_ID"); });
}

#include "cServiceCustomScale.h"

#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "uAttributeDataType.h"
#include "uHelpFunctions.h"
#include "uHelperImage.h"
#include "uMessageTexts.h"
#include "uQueryValues.h"
#include "uTransactionScope.h"
#include "uWeighingValueBinding.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

namespace {

namespace D = TAttributeDataType;

const QDate kZeroDay(1899, 12, 30);

TConnectionFb* Shared() {
    TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    return connection && connection->IsConnected() ? connection : nullptr;
}

// Another station holds what this save needs. Firebird's transactions wait
// for each other and then fail: an update conflict or deadlock (SQLCODE
// -913) on a row both changed, or a unique key (-803) both wrote (the year's
// first number, a unique value). After the rollback the whole save can run
// again and then sees the other station's rows.
bool IsUpdateConflict(const QSqlError& error) {
    return error.nativeErrorCode() == QLatin1String("-913");
}
bool IsKeyConflict(const QSqlError& error) {
    return error.nativeErrorCode() == QLatin1String("-803");
}

// New weighings are stored under their ID (a format the number procedure
// answers no number for) and numbered as the save's last statement.
constexpr qint32 kNumberLater = -1;
// The database's answer when the first pass to complete is one no more.
constexpr qint32 kFirstPassCompleted = -2;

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

bool IsNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

QString QueryError(const QSqlQuery& query) {
    const QString text = query.lastError().text().trimmed();
    return text.isEmpty() ? strtxtConnectionFailed() : text;
}

using QueryValues::BoolOf;
using QueryValues::DoubleOf;
using QueryValues::IntOf;

bool IsSet(const QDateTime& value) {
    return value.isValid() && value > QDateTime(kZeroDay, QTime(0, 0));
}

// A value whose uniqueness a new weighing must keep.
bool IsUniqueCandidate(const TWeightingAttribTypeValue& value) {
    return !value.IsDeleted() && value.IsUnique() && value.CanBeUnique() && !IsNull(value.AttrValue()) &&
           !value.AttrValueAsString().isEmpty();
}

// IDs and modified flags of everything a save touches, given back when the
// save is rolled back so a retry writes the same rows again.
class TSaveStates {
public:
    void Add(TItemDBBase& item) { m_items.push_back({&item, item.CaptureSaveState()}); }
    void Restore() {
        for (auto& [item, state] : m_items)
            item->RestoreSaveState(state);
    }

private:
    std::vector<std::pair<TItemDBBase*, TItemDBBase::TSaveState>> m_items;
};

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

void TServiceCustomScale::Log(const TScale& scale, const QString& data) const {
    if (OnLog && scale.LogAdditionalInfo2File() == 2)
        OnLog(QStringLiteral("Service.DoWeighing: "), data, false);
}

// ------------------------------------------------------------------ save

TConnectionFb* TServiceCustomScale::Db() const {
    if (m_connection)
        return m_connection->IsConnected() ? m_connection : nullptr;
    return Shared();
}

void TServiceCustomScale::DoWeighing(qint32 actionType, qint32 idUser, TResultRec& result,
                                     TCustomScaleWeighing& scale, const QString& seriesText,
                                     qint32 seriesFormat, qint32 numberingFormat) {
    QElapsedTimer clock;
    clock.start();
    for (int attempt = 1;; ++attempt) {
        if (SaveOnce(actionType, idUser, result, scale, seriesText, seriesFormat, numberingFormat) !=
            TAttempt::Retry)
            return;
        const qint64 left = RetryWindowMs - clock.elapsed();
        if (left <= 0)
            return; // the result names the last conflict
        Log(scale, QStringLiteral("RETRY %1: %2").arg(attempt).arg(result.Info));
        // The other station has committed by now; a random pause keeps the
        // two from meeting again at the same statement.
        QThread::msleep(ulong(std::min<qint64>(left, QRandomGenerator::global()->bounded(5, 40))));
    }
}

TServiceCustomScale::TAttempt TServiceCustomScale::SaveOnce(qint32 actionType, qint32 idUser,
                                                            TResultRec& result, TCustomScaleWeighing& scale,
                                                            const QString& seriesText, qint32 seriesFormat,
                                                            qint32 numberingFormat) {
    Log(scale, QStringLiteral("BEGIN"));
    THelpFunctions::InitResultRec(result);
    TCustomWeighting& weighing = scale.WeightingItem;
    TConnectionFb* connection = Db();
    // A database file replaced under the program would take the weighing
    // into a file that is gone at exit.
    if (!connection || !connection->CheckDatabaseFile())
        return TAttempt::Done;

    // Weights: the larger is the gross, so the passes may come in any order.
    // A stored negative weighing (both values at or below zero) keeps its
    // signs: there the gross is the larger amount below zero, so saving it
    // again, for instance after an edit of one attribute, changes nothing.
    const bool negative = weighing.ValueGross() <= 0 && weighing.ValueTare() <= 0 &&
                          (weighing.ValueGross() < 0 || weighing.ValueTare() < 0);
    double gross = negative ? std::min(weighing.ValueGross(), weighing.ValueTare())
                            : std::max(weighing.ValueGross(), weighing.ValueTare());
    double tare = negative ? std::max(weighing.ValueGross(), weighing.ValueTare())
                           : std::min(weighing.ValueGross(), weighing.ValueTare());
    double pass = weighing.ValueGross();
    for (const TWeightingAttribTypeValuePtr& value : scale.ListAttributeValues) {
        if (value->IsDeleted() || value->IdAttributeType() != NegativeWeighingAttribute)
            continue;
        if (value->IdDataType() == D::YesNo && THelpFunctions::VarToIntDef(value->AttrValue()) > 0) {
            for (double* weight : {&gross, &tare, &pass}) {
                if (*weight > 0)
                    *weight = -*weight;
            }
        }
        break;
    }

    // Duplicate test of unique values and the photo texts.
    Log(scale, QStringLiteral("STEP 1"));
    QString photoText1;
    QString photoText2;
    const bool isNew = actionType == 0 && weighing.Id() == 0;
    for (int i = 0; i < scale.ListAttributeValues.size(); ++i) {
        const TWeightingAttribTypeValue& value = *scale.ListAttributeValues.at(i);
        if (value.IsDeleted())
            continue;
        if (i == 0 && scale.ZqIsPhotoData01())
            photoText1 = value.AttrValueAsString();
        if (i == 1 && scale.ZqIsPhotoData02())
            photoText2 = value.AttrValueAsString();
        if (!isNew || !IsUniqueCandidate(value))
            continue;
        TResultRec found;
        FindWeighingByUniqueValue(value, found);
        if (!found.IsOk) {
            // A weighing whose uniqueness cannot be checked is not stored.
            result.Info = found.Info;
            Log(scale, QStringLiteral("END"));
            return TAttempt::Done;
        }
        if (found.ValueID > 0) {
            const QString text =
                FormatMessageText(strtxtServiceCustomScale004(), {value.Name(), value.AttrValueAsString()});
            InsertWeighingLog(found.ValueID, scale.Id(), 3, QString(), text, 0);
            result.IsOk = false;
            result.Value = -1;
            result.ValueID = -1;
            result.Info = text;
            Log(scale, QStringLiteral("END"));
            return TAttempt::Done;
        }
    }

    // Files are read and thumbnails made before the transaction, so that it
    // holds its rows only as long as its statements take.
    const bool photosToStore = scale.CameraHandlingEnabled() && scale.CameraSavePictures();
    const TPhotoPayloads payloads = photosToStore ? PreparePhotos(weighing.Photos, scale) : TPhotoPayloads();

    Log(scale, QStringLiteral("STEP 2"));
    TTransactionScope tx(*connection);
    TSaveStates states;
    states.Add(weighing);
    for (const TWeightingAttribTypeValuePtr& value : scale.ListAttributeValues)
        states.Add(*value);
    for (const TPhotoDBPtr& photo : weighing.Photos)
        states.Add(*photo);
    const bool scaleWasModified = scale.IsModified();
    auto fail = [&](const QString& info) {
        tx.RollbackAll();
        states.Restore();
        scale.SetIsModified(scaleWasModified);
        result.IsOk = false;
        result.Info = info;
        Log(scale, QStringLiteral("END"));
        return TAttempt::Done;
    };
    // A statement that met another station's rows: roll back and run the
    // save again, unless the transaction is the caller's, whose earlier work
    // went with the rollback.
    auto failOn = [&](const QSqlError& error, const QString& info, bool keyConflictRetries) {
        fail(info);
        const bool conflict = IsUpdateConflict(error) || (keyConflictRetries && IsKeyConflict(error));
        return conflict && tx.Owns() ? TAttempt::Retry : TAttempt::Done;
    };
    if (!tx.Begin())
        return fail(connection->Connection().lastError().text());

    const int decimals = scale.Accuracy();
    auto rounded = [decimals](double value) { return THelpFunctions::RoundToDecimals(decimals, value); };
    if (!weighing.IsModified()) {
        for (const TWeightingAttribTypeValuePtr& value : scale.ListAttributeValues) {
            if (value->IsModified()) {
                weighing.SetIsModified(true);
                break;
            }
        }
    }

    qint32 weighingId = weighing.Id();
    QString weighingNbr = weighing.Nbr();
    bool inserted = false;
    TFormatNumRec series;
    THelpFunctions::ParseFormattedNumber(seriesText, seriesFormat, series);
    QString seriesName = seriesText.trimmed().left(100);
    const bool numbersSeries =
        weighing.IsModified() && series.IsValid && !scale.NumberedSeriesStored &&
        !scale.NumberedSeriesName.isEmpty() &&
        seriesName.compare(scale.NumberedSeriesName.trimmed(), Qt::CaseInsensitive) == 0;
    if (numbersSeries) {
        // The number was offered before this save; another station may have
        // stored a series under it since. Taking it here waits for such a
        // station and then runs the save again, so two stations never share
        // one series by its name.
        QSqlQuery take(connection->Connection());
        take.prepare(QStringLiteral("EXECUTE PROCEDURE WEIGHTING_SERIES_TAKE_NBR(:FORMAT_NUM, :NBR)"));
        take.bindValue(QStringLiteral(":FORMAT_NUM"), series.Prefix);
        take.bindValue(QStringLiteral(":NBR"), series.Number);
        if (!connection->Exec(take) || !take.next())
            return failOn(take.lastError(), QueryError(take), true);
        series.Number = IntOf(take, "NEW_NBR");
        seriesName = series.Prefix + QString::number(series.Number);
        take.finish();
    }
    if (weighing.IsModified()) {
        QSqlQuery query(connection->Connection());
        query.prepare(QStringLiteral(
            "EXECUTE PROCEDURE WEIGHTING_INSERT_UPDATE(:ACTION_TYPE, :ID_UNIT, :ID_USER, :IS_DELETED, :ID, "
            ":ID_WEIGHTING_TYPE, :VALUE_TARE, :VALUE_GROSS, :VALUE_NET, :VALUE_REAL, :ID_SCALE, :ALIBI_NBR, "
            ":IS_HAND_TARE, :ID_TEXT_SERIES, :SERIES_NBR, :FORMAT_NUM, :WEIGHING_KIND, :WEIGHING_IDENT, "
            ":HAND_STATUS, :WEIGHING_DATE, :FORCE_INSERT_SERIES, :CUSTOM_DATETIME_1, :WGT_VALUE, "
            ":CUSTOM_INT_1, "
            ":CUSTOM_INT_2, :FORMAT_NR)"));
        query.bindValue(QStringLiteral(":ID"), weighing.Id());
        query.bindValue(QStringLiteral(":ACTION_TYPE"), actionType);
        query.bindValue(QStringLiteral(":IS_DELETED"), weighing.IsDeleted() ? 1 : 0);
        query.bindValue(QStringLiteral(":ID_SCALE"), weighing.IdScale());
        query.bindValue(QStringLiteral(":ID_WEIGHTING_TYPE"), weighing.IdWeightingType());
        query.bindValue(QStringLiteral(":ID_USER"), idUser);
        query.bindValue(QStringLiteral(":ID_TEXT_SERIES"), seriesName);
        query.bindValue(QStringLiteral(":VALUE_REAL"), rounded(weighing.ValueReal()));
        query.bindValue(QStringLiteral(":VALUE_TARE"), rounded(tare));
        query.bindValue(QStringLiteral(":VALUE_GROSS"), rounded(gross));
        query.bindValue(QStringLiteral(":VALUE_NET"), rounded(gross - tare));
        query.bindValue(QStringLiteral(":ALIBI_NBR"),
                        weighing.AlibiNbr() >= 1 ? QVariant(weighing.AlibiNbr()) : NullInt());
        query.bindValue(QStringLiteral(":IS_HAND_TARE"), weighing.IsHandTare() ? 1 : 0);
        query.bindValue(QStringLiteral(":ID_UNIT"), scale.IdUnit());
        query.bindValue(QStringLiteral(":SERIES_NBR"), series.IsValid ? QVariant(series.Number) : NullInt());
        query.bindValue(QStringLiteral(":FORMAT_NUM"), series.IsValid ? QVariant(series.Prefix) : NullText());
        query.bindValue(QStringLiteral(":WEIGHING_KIND"), weighing.WeighingKind());
        query.bindValue(QStringLiteral(":WEIGHING_IDENT"), weighing.WgtIdent().left(50));
        query.bindValue(QStringLiteral(":HAND_STATUS"), weighing.HandStatus);
        QVariant weighingDate = NullDateTime();
        if (IsSet(weighing.WeighingDate))
            weighingDate = weighing.WeighingDate;
        else if (weighing.HandStatus > 0 || (weighing.Id() > 0 && actionType != 2))
            weighingDate = weighing.DateAuthor();
        query.bindValue(QStringLiteral(":WEIGHING_DATE"), weighingDate);
        query.bindValue(QStringLiteral(":CUSTOM_DATETIME_1"), IsSet(weighing.CustomDateTime1)
                                                                  ? QVariant(weighing.CustomDateTime1)
                                                                  : NullDateTime());
        query.bindValue(QStringLiteral(":CUSTOM_INT_1"),
                        weighing.CustomInt1 >= 1 ? QVariant(weighing.CustomInt1) : NullInt());
        query.bindValue(QStringLiteral(":CUSTOM_INT_2"),
                        weighing.CustomInt2 >= 1 ? QVariant(weighing.CustomInt2) : NullInt());
        query.bindValue(QStringLiteral(":FORCE_INSERT_SERIES"), 1);
        const bool twoPass = weighing.WeighingKind() == TWeighting::KindFirstPass ||
                             weighing.WeighingKind() == TWeighting::KindDouble;
        query.bindValue(QStringLiteral(":WGT_VALUE"), twoPass ? QVariant(rounded(pass)) : NullDouble());
        // A new weighing is stored under its ID and gets its number last.
        query.bindValue(QStringLiteral(":FORMAT_NR"), weighing.Id() <= 0 ? kNumberLater : numberingFormat);
        if (!connection->Exec(query) || !query.next())
            return failOn(query.lastError(), QueryError(query), false);
        Log(scale, QStringLiteral("STEP 3"));
        const qint32 status = IntOf(query, "STATUS");
        result.Value = status;
        result.ValueSerieID = IntOf(query, "ID_SERIES");
        weighingNbr = query.value(QStringLiteral("WEIGHT_NBR")).toString();
        if (status == 1) {
            weighingId = IntOf(query, "NEW_ID");
            inserted = true;
        } else if (status == kFirstPassCompleted) {
            fail(FormatMessageText(strtxtServiceCustomScale005(), {weighing.WgtIdent()}));
            result.Value = 0;
            return TAttempt::Done;
        } else if (status != 2 && status != 3) {
            // Refused by the database without a message of its own.
            fail(QString());
            result.Value = 0;
            return TAttempt::Done;
        }
        query.finish();
    }
    result.IsOk = true;

    // Attribute values.
    if (weighingId > 0) {
        QSqlQuery query(connection->Connection());
        query.prepare(QStringLiteral(
            "EXECUTE PROCEDURE WEIGHT_ATTR_VALUE_INSERT_UPDATE(:ID, :ID_WEIGHTING, :ID_ATTRIBUTE_TYPE, "
            ":IS_DELETED, "
            ":ID_USER, :VALUE_ID_DICT_ITEM, :VALUE_ID_ELEMENT, :VALUE_TEXT_500, :VALUE_RTF, :VALUE_TEXT_100, "
            ":VALUE_BOOLEAN, :VALUE_DATE, :VALUE_TIME, :VALUE_DATETIME, :VALUE_FLOAT, :VALUE_INTEGER)"));
        for (const TWeightingAttribTypeValuePtr& value : scale.ListAttributeValues) {
            if (!value->IsModified())
                continue;
            query.bindValue(QStringLiteral(":ID"), value->Id());
            query.bindValue(QStringLiteral(":ID_WEIGHTING"), weighingId);
            query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), value->IdAttributeType());
            query.bindValue(QStringLiteral(":IS_DELETED"), value->IsDeleted() ? 1 : 0);
            query.bindValue(QStringLiteral(":ID_USER"), idUser);
            WeighingValueBinding::Bind(query, WeighingValueBinding::TStatement::Save, *value);
            if (!connection->Exec(query) || !query.next())
                return failOn(query.lastError(), QueryError(query), false);
            const qint32 status = IntOf(query, "STATUS");
            const qint32 newId = IntOf(query, "NEW_ID");
            query.finish();
            if (status == -1) {
                fail(FormatMessageText(strtxtServiceCustomScale001(), {value->Name()}));
                result.Value = value->Id();
                return TAttempt::Done;
            }
            if (status == 1)
                value->SetId(newId);
            value->SetIsModified(false);
        }
    }

    // Unique values are claimed inside the save: a second station storing
    // the same value at this moment fails on the key, and its next attempt
    // finds this weighing and reports the duplicate.
    if (inserted) {
        QSqlQuery query(connection->Connection());
        query.prepare(
            QStringLiteral("EXECUTE PROCEDURE WEIGHING_UNIQUE_KEY_CLAIM(:ID_WEIGHTING, :ID_ATTRIBUTE_TYPE)"));
        for (const TWeightingAttribTypeValuePtr& value : scale.ListAttributeValues) {
            if (!IsUniqueCandidate(*value))
                continue;
            query.bindValue(QStringLiteral(":ID_WEIGHTING"), weighingId);
            query.bindValue(QStringLiteral(":ID_ATTRIBUTE_TYPE"), value->IdAttributeType());
            if (!connection->Exec(query))
                return failOn(query.lastError(), QueryError(query), true);
            query.finish();
        }
    }

    // Derived values, in the save's transaction so the lists and the live
    // view never see a weighing without them. They are recomputed from
    // the stored values at any time, so a failure is logged and the
    // weighing is still stored.
    Log(scale, QStringLiteral("STEP 4"));
    if (weighingId > 0) {
        LiveViewSelect(weighingId, QString(), result.AvgRec, nullptr, scale.IdUnit(), 0, QDateTime(),
                       QDateTime(), &scale);
        Log(scale, QStringLiteral("STEP 4.2"));
        TResultRec custom;
        InsertCustomAttr2(weighingId, custom);
        if (!custom.IsOk)
            Log(scale, QStringLiteral("custom values: ") + custom.Info);
        Log(scale, QStringLiteral("STEP 5"));
        InsertCustomAttrCPr(weighingId, custom);
        if (!custom.IsOk)
            Log(scale, QStringLiteral("custom values: ") + custom.Info);
    }

    // Details and channel packs belong to the weighing: a failing row
    // undoes the whole save.
    Log(scale, QStringLiteral("STEP 6"));
    if (weighingId > 0) {
        for (const TWeightingDetailPtr& detail : weighing.Details) {
            TResultRec row;
            SaveWeighingDetail(weighingId, idUser, row, false, detail->Value1, detail->Value2);
            if (!row.IsOk)
                return fail(row.Info);
        }
        for (const TPackChannelsPtr& pack : weighing.PackChannels) {
            TResultRec row;
            SaveWeighingChannels(weighingId, weighing.WeighingKind(), row, false, *pack, idUser);
            if (!row.IsOk)
                return fail(row.Info);
        }
    }

    // The number is taken last: the year's counter row stays locked only
    // until the commit. Photo files named after the number are renamed and
    // their rows written after it.
    auto takeNumber = [&]() {
        QSqlQuery query(connection->Connection());
        query.prepare(
            QStringLiteral("EXECUTE PROCEDURE WEIGHTING_NBR_ASSIGN(:ID_WGT, :FORMAT_NR, :NBR_DATE)"));
        query.bindValue(QStringLiteral(":ID_WGT"), weighingId);
        query.bindValue(QStringLiteral(":FORMAT_NR"), numberingFormat);
        query.bindValue(QStringLiteral(":NBR_DATE"),
                        NumberingDay ? QVariant(NumberingDay().startOfDay()) : NullDateTime());
        if (!connection->Exec(query) || !query.next())
            return failOn(query.lastError(), QueryError(query), true);
        weighingNbr = query.value(QStringLiteral("WEIGHT_NBR")).toString();
        query.finish();
        return TAttempt::Done;
    };
    // Photos: an unreadable file is a warning on the stored weighing.
    auto storePhotos = [&]() {
        if (weighingId <= 0 || !photosToStore)
            return true;
        TResultRec photos;
        WritePhotos(weighingId, idUser, photos, weighing.Photos, payloads, scale);
        if (!photos.IsOk) {
            fail(photos.Info);
            return false;
        }
        result.InfoMessage = photos.InfoMessage;
        return true;
    };
    const bool photosNamedByNumber = inserted && photosToStore && scale.CameraSavePictureToDisk();
    if (!photosNamedByNumber && !storePhotos())
        return TAttempt::Done;
    if (inserted) {
        const TAttempt taken = takeNumber();
        if (!result.IsOk)
            return taken;
    }
    if (photosNamedByNumber) {
        if (weighing.RenamePhotoFiles(weighingNbr, photoText1, photoText2) > 0)
            Log(scale, QStringLiteral("photo rename failed"));
        if (!storePhotos())
            return TAttempt::Done;
    }

    if (!tx.Commit()) {
        const QSqlError error = connection->Connection().lastError();
        return failOn(error, error.text(), false);
    }
    result.Value = weighingId;
    result.ValueID = weighingId;
    scale.SetIsModified(false);
    weighing.SetSeriesName(seriesName);
    if (numbersSeries) {
        scale.NumberedSeriesName = seriesName;
        scale.NumberedSeriesStored = true;
    }
    weighing.SetIsModified(false);
    for (const TWeightingAttribTypeValuePtr& value : scale.ListAttributeValues)
        value->SetIsModified(false);
    weighing.IdLastSavedWeighing = weighingId;
    weighing.IdLastSeries = result.ValueSerieID;
    weighing.LastValueGross = rounded(gross);
    weighing.LastValueNet = THelpFunctions::RoundToDecimals(decimals, rounded(gross) - rounded(tare));
    weighing.LastWeighingDate = QDateTime::currentDateTime();
    Log(scale, QStringLiteral("END"));
    return TAttempt::Done;
}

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
    query.finish();
    if (result.Value != 2 || !tx.Commit()) {
        tx.RollbackAll();
        return;
    }
    result.ValueID = idWeighing;
    result.IsOk = true;
}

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
    query.prepare(QStringLiteral(
        "select ID_WEIGHTING from WEIGHING_UNIQUE_VAL_SELECT(:ID_DATA_TYPE, :VALUE_INT, :VALUE_FLOAT, "
        ":VALUE_DATETIME, :VALUE_TIME, :VALUE_DATE, :VALUE_BOOLEAN, :VALUE_TEXT_100, :VALUE_TEXT_500, "
        ":ID_ATTRIBUTE_TYPE)"));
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
    THelpFunctions::InitResultRec(result);
    TCustomWeighting& weighing = scale.WeightingItem;
    if (weighing.Id() <= 0) {
        result.IsOk = true;
        return;
    }
    TConnectionFb* connection = Db();
    if (!connection)
        return;
    scale.ListAttributeValues.clear();
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from SCALE_WEIGHTING_SELECT(:ID_WEIGHTING)"));
    query.bindValue(QStringLiteral(":ID_WEIGHTING"), weighing.Id());
    if (!connection->Exec(query)) {
        result.Info = QueryError(query);
        return;
    }
    if (query.next()) {
        weighing.SetNbr(query.value(QStringLiteral("WEIGHT_NBR")).toString());
        weighing.SetIdScale(IntOf(query, "ID"));
        weighing.SetIdWeightingType(IntOf(query, "WEIGHT_ID_WEIGHT_TYPE"));
        weighing.SetIsDeleted(BoolOf(query, "WEIGHT_IS_DELETED"));
        weighing.SetValueNet(DoubleOf(query, "WEIGHT_VALUE_NET"));
        weighing.SetValueGross(DoubleOf(query, "WEIGHT_VALUE_GROSS"));
        weighing.SetValueTare(DoubleOf(query, "WEIGHT_VALUE_TARE"));
        weighing.SetValueReal(DoubleOf(query, "WEIGHT_VALUE_REAL"));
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
    query.finish();

    weighing.History.clear();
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
    weighing.HistorySource().Refresh();

    QString sql = QStringLiteral("select * from WEIGHT_ATTR_VALUE_SELECT_LIST(:ID_WEIGHTING)");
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
        if (type == D::DictionaryItem)
            value->SetValueItemText(query.value(QStringLiteral("VALUE_DICT")).toString());
        if (type == D::Element) {
            value->SetValueItemText(query.value(QStringLiteral("VALUE_ELEM")).toString());
            value->SetIdElementValue(THelpFunctions::VarToIntDef(value->AttrValue()));
        }
        if (type == D::FormattedText) {
            const QString rtf = query.value(QStringLiteral("VALUE_RTF")).toString();
            value->SetAttrValueRTF(rtf.isEmpty() ? value->AttrValue() : QVariant(rtf));
        }
        value->SetIsModified(false);
        scale.ListAttributeValues.append(value);
    }
    scale.SetIsModified(false);
    result.IsOk = true;
}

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
        value->SetIsModified(false);
        list.append(value);
    }
}

void TServiceCustomScale::FindWeighingByIdent(const QString& ident, qint32 kind, qint32 idScale,
                                              TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TConnectionFb* connection = Db();
    if (!connection)
        return;
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from WEIGHTING_SELECT_BY_IDENT(:IDENT, :KIND, :ID_SCALE_IN)"));
    query.bindValue(QStringLiteral(":IDENT"), ident.left(50));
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
        if (!photo->IsModified() || photo->IsDeleted())
            continue;
        QFile file(photo->FilePath());
        if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
            continue; // no payload: reported as missing when written
        TPhotoPayload payload;
        payload.Picture = file.readAll();
        QBuffer buffer(&payload.Thumbnail);
        buffer.open(QIODevice::ReadWrite);
        THelperImage::MakeThumbnailStream(photo->FilePath(), buffer);
        payloads.insert(photo.get(), payload);
    }
    return payloads;
}

void TServiceCustomScale::WeightingPhotoInsertUpdate(qint32 idWeighing, qint32 idUser, TResultRec& result,
                                                     const TPhotoDBList& photos, const TScale& scale) {
    WritePhotos(idWeighing, idUser, result, photos, PreparePhotos(photos, scale), scale);
}

void TServiceCustomScale::WritePhotos(qint32 idWeighing, qint32 idUser, TResultRec& result,
                                      const TPhotoDBList& photos, const TPhotoPayloads& payloads,
                                      const TScale& scale) {
    THelpFunctions::InitResultRec(result);
    if (photos.isEmpty()) {
        result.IsOk = true;
        return;
    }
    TConnectionFb* connection = Db();
    if (!connection || !connection->InTransaction()) {
        result.Info = QStringLiteral("Error WeightingPhotoInsertUpdate: Transaction is NULL!");
        return;
    }
    QStringList missing;
    QSqlQuery query(connection->Connection());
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
        QVariant path = NullText();
        QVariant picture = NullBlob();
        QVariant thumbnail = NullBlob();
        if (!photo->IsDeleted()) {
            const auto payload = payloads.constFind(photo.get());
            const bool readable = scale.CameraSavePictureToDisk() ? QFileInfo(photo->FilePath()).isFile()
                                                                  : payload != payloads.constEnd();
            if (!readable) {
                // Skip it and keep going: later good photos still belong to
                // the weighing.
                missing << QStringLiteral("No file on disk: ") + photo->FilePath();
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
        if (!connection->Exec(query) || !query.next()) {
            result.Info = QueryError(query);
            return;
        }
        const qint32 status = IntOf(query, "STATUS");
        const qint32 newId = IntOf(query, "NEW_ID");
        query.finish();
        result.Value = status;
        if (status == 1)
            photo->SetId(newId);
        photo->SetIsModified(false);
    }
    result.InfoMessage = missing.join(QLatin1Char('\n'));
    result.IsOk = true;
}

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
        if (type == 1)
            picture->SetDescription(strtxtServicePhotoWeightingList003() + QLatin1Char('\n') + caption);
        else if (type == 2)
            picture->SetDescription(strtxtServicePhotoWeightingList004() + QLatin1Char('\n') + caption);
        else
            picture->SetDescription(caption);
        const QString path = query.value(QStringLiteral("FILE_PATH")).toString();
        picture->SetFilePath(path);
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
    bind(query);
    if (!connection->Exec(query)) {
        result.Info = QueryError(query);
        if (tx.Owns())
            tx.RollbackAll();
        return;
    }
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
    ChildRowWrite(
        Db(),
        QStringLiteral("EXECUTE PROCEDURE WEIGHTING_CHANNEL_INSERT_UPDATE(:ID, :ID_WEIGHTING, "
                       ":WEIGHING_KIND, :PACK_NR, :CHANNEL_1_VALUE, :CHANNEL_2_VALUE, :CHANNEL_3_VALUE, "
                       ":CHANNEL_4_VALUE, :ID_USER, :IS_DELETED)"),
        result, [&](QSqlQuery& query) {
            query.bindValue(QStringLiteral(":ID"), 0);
            query.bindValue(QStringLiteral(":ID_WEIGHTING"), idWeighing);
            query.bindValue(QStringLiteral(":WEIGHING_KIND"), weighingKind);
            query.bindValue(QStringLiteral(":ID_USER"), idUser);
            query.bindValue(QStringLiteral(":PACK_NR"), pack.PackNr);
            for (int i = 0; i < 4; ++i) {
                const QString name = QStringLiteral(":CHANNEL_%1_VALUE").arg(i + 1);
                query.bindValue(name, i < int(pack.Channels.size()) ? pack.Channels[i]->Value : 0.0);
            }
            query.bindValue(QStringLiteral(":IS_DELETED"), isDeleted ? 1 : 0);
        });
}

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
        while (pack->Channels.size() < 4)
            pack->Channels.push_back(std::make_unique<TChannelsTrans>());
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
    ChildRowWrite(
        Db(),
        QStringLiteral("EXECUTE PROCEDURE WEIGHTING_DETAILS_INSERT_UPDATE(:ID, :ID_WEIGHTING, :ID_USER, "
                       ":VALUE_REAL, :VALUE_2_REAL, :IS_DELETED)"),
        result, [&](QSqlQuery& query) {
            query.bindValue(QStringLiteral(":ID"), 0);
            query.bindValue(QStringLiteral(":ID_WEIGHTING"), idWeighing);
            query.bindValue(QStringLiteral(":ID_USER"), idUser);
            query.bindValue(QStringLiteral(":VALUE_REAL"), reading1);
            query.bindValue(QStringLiteral(":VALUE_2_REAL"), reading2);
            query.bindValue(QStringLiteral(":IS_DELETED"), isDeleted ? 1 : 0);
        });
}

qint32 TServiceCustomScale::InsertWeighingLog(qint32 idWeighing, qint32 idScale, qint32 typeMsg,
                                              const QString& info, const QString& logData, qint32 status) {
    TConnectionFb* connection = Db();
    if (!connection)
        return 0;
    // Inside another transaction the log row goes through a second
    // attachment, so it stays even when that transaction is rolled back.
    QSqlDatabase db = connection->Connection();
    QString cloneName;
    if (connection->InTransaction()) {
        cloneName = QStringLiteral("weighing-log-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        db = QSqlDatabase::cloneDatabase(connection->Connection(), cloneName);
        if (!db.open()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(cloneName);
            return 0;
        }
    }
    qint32 newId = 0;
    {
        db.transaction();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("EXECUTE PROCEDURE WEIGHTINGS_LOG_INSERT(:ID, :ID_WEIGHTING, :ID_SCALE, "
                                     ":TYPE_MSG, :INFO, :LOG_DATA, :STATUS)"));
        query.bindValue(QStringLiteral(":ID"), 0);
        query.bindValue(QStringLiteral(":ID_WEIGHTING"), idWeighing);
        query.bindValue(QStringLiteral(":ID_SCALE"), idScale);
        query.bindValue(QStringLiteral(":TYPE_MSG"), typeMsg);
        query.bindValue(QStringLiteral(":INFO"), info.left(MaxLogInfoLength));
        query.bindValue(QStringLiteral(":LOG_DATA"), logData.left(MaxLogDataLength));
        query.bindValue(QStringLiteral(":STATUS"), status);
        if (query.exec() && query.next()) {
            newId = IntOf(query, "NEW_ID");
            query.finish();
            if (!db.commit())
                newId = 0;
        } else {
            connection->HandleError(query.lastError());
            db.rollback();
        }
    }
    if (!cloneName.isEmpty()) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(cloneName);
    }
    return newId;
}

bool TServiceCustomScale::SelectWeighingLog(qint32 typeMsg, qint32 idScale, const QDateTime& dateStart,
                                            const QDateTime& dateStop, QSqlQuery& query) {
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
    for (const std::shared_ptr<TScale>& configured : TManagerScales::GetInstance()->GetActiveScales()) {
        if (configured->Id() != scale.Id())
            continue;
        scale.CopyScaleSettingsFrom(*configured);
        result.IsOk = true;
        break;
    }
    if (withPhoto)
        LoadScalePhoto(scale);
    if (result.IsOk)
        BuildAttributeValues(scale.WeightingItem.IdWeightingType(), scale.ListAttributeValues);
}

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

// ------------------------------------------------------------------ custom values, hourly averages

void TServiceCustomScale::InsertCustomAttr2(qint32 idWeighing, TResultRec& result) {
    RunWrite(
        Db(), QStringLiteral("EXECUTE PROCEDURE WEIGHT_ATTR_CUSTOM_2_INSERT(:ID_WGT)"), result,
        [&](QSqlQuery& query) { query.bindValue(QStringLiteral(":ID_WGT"), idWeighing); }, [](QSqlQuery&) {});
}

void TServiceCustomScale::InsertCustomAttrCPr(qint32 idWeighing, TResultRec& result) {
    RunWrite(
        Db(), QStringLiteral("EXECUTE PROCEDURE WEIGHT_ATTR_CUSTOM_C_PR_INSERT(:ID_WGT)"), result,
        [&](QSqlQuery& query) { query.bindValue(QStringLiteral(":ID_WGT"), idWeighing); }, [](QSqlQuery&) {});
}

std::function<QString(qint32)>& TServiceCustomScale::LiveViewParam() {
    static std::function<QString(qint32)> hook;
    return hook;
}

void TServiceCustomScale::LiveViewSelect(qint32 idWeighing, const QString& operatorName,
                                         TResultZQAvgRec& avgRec, QList<TResultZQAvgRec>* list, qint32 idUnit,
                                         qint32 mode, const QDateTime& dateStop, const QDateTime& dateStart,
                                         const TScale* scale) {
    avgRec.Clear();
    if (list)
        list->clear();
    const auto param = [](qint32 id) { return LiveViewParam() ? LiveViewParam()(id).trimmed() : QString(); };
    const QString hourName = param(4);
    const QString amountName = param(1);
    const QString netSumName = param(2);
    const QString averageName = param(3);
    const QString operatorAttr = param(5);
    const QString productAttr = param(6);
    if (hourName.isEmpty() && amountName.isEmpty() && netSumName.isEmpty() && averageName.isEmpty() &&
        operatorAttr.isEmpty() && productAttr.isEmpty())
        return;
    TConnectionFb* connection = Db();
    if (!connection)
        return;
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "select * from ZQ_HOUR_AVG_VAL_SELECT(:ID_WEIGHING, :ID_SCALE_IN, :DATE_START, :DATE_STOP, "
        ":ZQ_HOUR_ATTR_NAME, :ID_USER, :ZQ_WGT_AMOUNT_ATTR_NAME, :ZQ_NET_SUM_ATTR_NAME, "
        ":ZQ_WGT_AVG_ATTR_NAME, "
        ":ZQ_CALC_ATTR_NAME, :ID_UNIT_IN, :ZQ_OPERATOR_ATTR_NAME, :ZQ_PRODUCT_ATTR_NAME, "
        ":ELEM_OPERATOR_NAME, "
        ":ZQ_WGT_AVG_INTERWAL_MIN, :MODE_IN)"));
    const TUser* user = TManagerUsers::GetInstance()->CurrentUser();
    query.bindValue(QStringLiteral(":ID_WEIGHING"), idWeighing);
    query.bindValue(QStringLiteral(":ID_SCALE_IN"), scale ? QVariant(scale->Id()) : NullInt());
    query.bindValue(QStringLiteral(":DATE_START"), IsSet(dateStart) ? QVariant(dateStart) : NullDateTime());
    query.bindValue(QStringLiteral(":DATE_STOP"), IsSet(dateStop) ? QVariant(dateStop) : NullDateTime());
    query.bindValue(QStringLiteral(":ZQ_HOUR_ATTR_NAME"), hourName.left(100));
    query.bindValue(QStringLiteral(":ID_USER"), user ? user->Id() : 0);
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
    if (!connection->Exec(query))
        return;
    constexpr qint32 kilogram = 23;
    while (query.next()) {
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
}

// ------------------------------------------------------------------ single columns

void TServiceCustomScale::UpdateCustomValue(const QString& scales, qint32 value, TResultRec& result) {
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
    THelpFunctions::InitResultRec(result);
    if (idScale == 0)
        return;
    RunWrite(
        Db(), QStringLiteral("EXECUTE PROCEDURE WEIGHTING_INC_CUSTOM_VAL_4(:ID_SCALE_IN)"), result,
        [&](QSqlQuery& query) { query.bindValue(QStringLiteral(":ID_SCALE_IN"), idScale); },
        [&](QSqlQuery& query) {
            result.Value = IntOf(query, "CUSTOM_INT_4");
            result.ValueID = result.Value;
            result.ValueVar = result.Value;
        });
}

void TServiceCustomScale::UpdateQJPrintNumber(qint32 idScale, const QString& seriesName, TResultRec& result,
                                              bool isLast) {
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
            query.bindValue(QStringLiteral(":ID_ERP"), idErp > 0 ? QVariant(idErp) : NullInt());
        },
        [&](QSqlQuery& query) { result.ValueID = IntOf(query, "NEW_ID"); });
}

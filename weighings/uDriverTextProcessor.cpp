/*
 * Turns a record received from a scale driver, or an imported line without one, into weights and
 * attribute values of the weighing. Process first looks for a keyword such as NODATA; failing
 * that, it takes a snapshot and hands the record to the handler of the format chosen in the
 * constructor. The handlers parse by position and pass each attribute text through Take, which
 * checks it before setting it and notes the first refusal. A noted refusal makes Process restore
 * the snapshot, reset the answer and write a log entry. With a driver the weights are kept in the
 * driver, otherwise in the scale's weighing item, and every reader here follows that split. The
 * keyword TOTAL closes a totals period, which numbers the running CSV file and requests the
 * report.
 */
#include "uDriverTextProcessor.h"

#include "cItemCustomElement.h"
#include "cItemCustomScaleWeighing.h"
#include "cManagerCustomElement.h"
#include "cManagerCustomScale.h"
#include "cManagerDbSettings.h"
#include "cManagerScaleTransmission.h"
#include "uAttributeDataType.h"
#include "uCodePage.h"
#include "uDbTextCheck.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

// The record format of each driver class that delivers records; every other
// driver gives plain records.
struct TFormatRow {
    const char* DriverClass;
    EDriverTextFormat Format;
};

// clang-format off
constexpr TFormatRow FormatRows[] = {
    {"TTcpIp_BrenvoOlrikvan_TapLIVE_Req",      EDriverTextFormat::TapLive},
    {"TTcpIp_BrenvoOlrikvan_OMKFormula",       EDriverTextFormat::OmkFormula},
    {"TSerial_BrenvoOlrikvan_OMKFormula",      EDriverTextFormat::OmkFormula},
    {"TTcpIp_BrenvoOlrikvan_RQT_RW",           EDriverTextFormat::ReadWrite},
    {"TSerial_BrenvoOlrikvan_RQT_RW",          EDriverTextFormat::ReadWrite},
    {"TTcpIp_BrenvoOlrikvan_RQT_Print_Alibi",  EDriverTextFormat::AlibiPrint},
    {"TSerial_BrenvoOlrikvan_RQT_Print_Alibi", EDriverTextFormat::AlibiPrint},
    {"TTcpIp_BrenvoOlrikvan_TDX10_Print",      EDriverTextFormat::Moisture},
    {"TSerial_BrenvoOlrikvan_TDX10_Print",     EDriverTextFormat::Moisture},
};
// clang-format on

constexpr const char* ZltClass = "TTcpIp_BrenvoOlrikvan_ZLT_Req";
constexpr const char* PnwClasses[] = {"TTcpIpBrenvoOlrikvan_PNW", "TSerialBrenvoOlrikvan_PNW"};
// A PNW driver gives Terminal records only for this measurer; with any other its records are read
// as Plain.
constexpr qint32 PnwTerminalMeasurer = 90;

// Attribute types the records reach besides the free ones.
constexpr qint32 WorkerAttribute = 400;
constexpr qint32 WorkerCardAttribute = 111;
constexpr qint32 WorkerElementType = 301;
constexpr qint32 ProductAttribute = 9;
constexpr qint32 ElementTareAttribute = 13;
// Not limited to ZLT records: WriteLog uses this type for every entry, also for an aborted drying,
// and so does the entry for a total file that could not be moved. Refused texts get a type of
// their own.
constexpr qint32 ZltLogType = 6;

// An index outside the record gives an empty text, so a missing field and an empty one look the
// same to the callers and no bounds check is needed.
QString Field(const QStringList& fields, qsizetype index) {
    return index >= 0 && index < fields.size() ? fields.at(index).trimmed() : QString();
}

// A weight field: empty reads 0; a text that is no number reads nothing, so
// a garbled record never becomes a valid zero.
std::optional<double> WeightField(const QString& field) {
    const QString text = field.trimmed();
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = THelpFunctions::StrToFloatAnySep(text, 0, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A value the analyser prints with its unit ("12.500 g"): the number
// without the unit.
std::optional<double> MeasuredField(QString field) {
    // Only letters at the end are cut: "12.500 g" becomes "12.500 " and, trimmed again by
    // WeightField, reads 12.5.
    field = field.trimmed();
    while (!field.isEmpty() && field.back().isLetter())
        field.chop(1);
    return WeightField(field);
}

// Empty, non-numeric and overflowing texts all give 0, so unlike a weight a bad alibi number does
// not stop the record.
qint32 IntField(const QString& field) {
    bool ok = false;
    const qint32 value = field.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Case-sensitive, and only the first occurrence goes: "PNO. 12" without "PNO." gives "12". A text
// without the word is just trimmed.
QString WithoutFirst(QString text, const QString& word) {
    if (const qsizetype at = text.indexOf(word); at >= 0)
        text.remove(at, word.size());
    return text.trimmed();
}

// Both ends of the range belong to it. Free attributes are addressed by their order in the scale's
// list, not by their type number.
bool IsFreeAttribute(const TWeightingAttribTypeValue& value) {
    return value.IdAttributeType() >= TDriverTextProcessor::FirstFreeAttribute &&
           value.IdAttributeType() <= TDriverTextProcessor::LastFreeAttribute;
}

} // namespace

// The class name must match exactly, and anything not recognised is Plain, as is a null driver.
// Two families need the measurer as well: ZLT takes its variant from the driver row, PNW compares
// the measurer itself.
EDriverTextFormat DriverTextFormat(const TTransmission* driver, qint32 idMeasurer) {
    if (!driver)
        return EDriverTextFormat::Plain;
    const QString cls = driver->ClassName();
    for (const TFormatRow& row : FormatRows)
        if (cls == QLatin1String(row.DriverClass))
            return row.Format;
    if (cls == QLatin1String(ZltClass)) {
        const TScaleDriverRow* row = TManagerScaleTransmission::FindDriverRow(idMeasurer);
        // A measurer without a driver row counts as variant 0 and so ends up as Plain, like every
        // variant other than 1 and 2.
        const qint32 variant = row ? row->FormatVariant : 0;
        return variant == 1 ? EDriverTextFormat::ZltComma
                            : (variant == 2 ? EDriverTextFormat::ZltPlain : EDriverTextFormat::Plain);
    }
    for (const char* pnw : PnwClasses)
        if (cls == QLatin1String(pnw))
            return idMeasurer == PnwTerminalMeasurer ? EDriverTextFormat::Terminal : EDriverTextFormat::Plain;
    return EDriverTextFormat::Plain;
}

// The format is fixed here from the driver and the measurer the scale has now; a later change of
// measurer does not alter it. The scale and the logic are used by every later call, so they must
// outlive the processor.
TDriverTextProcessor::TDriverTextProcessor(TManagerCustomScale& logic, TCustomScaleWeighing& scale,
                                           TTransmission* driver, TCustomScaleWeighing* workScale,
                                           const QString& place)
    : Logic(logic), Scale(scale), Driver(driver), WorkScale(workScale),
      Format(DriverTextFormat(driver, scale.IdMeasurer())), m_place(place) {
    if (m_place.isEmpty() && Driver)
        m_place = Driver->ClassName();
}

// The values as they stood before a record, so that a refusal in the middle of one can be undone.
// The weights come from the driver or from the weighing item, whichever TakeWeights would write
// to.
struct TDriverTextProcessor::TSnapshot {
    // Holds the shared pointer, not a position in the list, so the value goes back to the same
    // object.
    struct TValue {
        TWeightingAttribTypeValuePtr Value;
        QVariant AttrValue;
        bool Modified = false;
    };
    QList<TValue> Values;
    double Gross = 0, Tare = 0, Net = 0;
    qint32 Alibi = 0;
    bool Valid = false, Stable = false, Modified = false, PrintRequested = false;
};

// Covers both scales, because a moisture report writes to the work scale too; that one may be null
// and is then skipped.
TDriverTextProcessor::TSnapshot TDriverTextProcessor::Snapshot() const {
    TSnapshot snapshot;
    for (TCustomScaleWeighing* scale : {&Scale, WorkScale})
        if (scale)
            for (const TWeightingAttribTypeValuePtr& value : scale->ListAttributeValues)
                snapshot.Values.append({value, value->AttrValue(), value->IsModified()});
    const TCustomWeighting& weighing = Scale.WeightingItem;
    // Must choose the same side as TakeWeights and Restore, or the wrong weights would be put
    // back.
    if (Driver) {
        snapshot.Gross = Driver->Gross;
        snapshot.Tare = Driver->Tare;
        snapshot.Net = Driver->Net;
        snapshot.Alibi = Driver->AlibiNbr;
        snapshot.Valid = Driver->Valid;
        snapshot.Stable = Driver->Stable;
    } else {
        snapshot.Gross = weighing.ValueGross();
        snapshot.Tare = weighing.ValueTare();
        snapshot.Net = weighing.ValueNet();
        snapshot.Alibi = weighing.AlibiNbr();
    }
    snapshot.Modified = weighing.IsModified();
    snapshot.PrintRequested = weighing.IsPrintRequested;
    return snapshot;
}

// Undoes a record from its snapshot. A value and its control are written only where they differ
// from what was held, but the modified flags are put back in any case.
void TDriverTextProcessor::Restore(const TSnapshot& snapshot) {
    for (const TSnapshot::TValue& held : snapshot.Values) {
        // An empty text equals a Null one to QVariant; the value held was
        // one or the other, and gets exactly that back.
        const QVariant now = held.Value->AttrValue();
        if (now != held.AttrValue || now.isNull() != held.AttrValue.isNull()) {
            held.Value->SetAttrValue(held.AttrValue);
            held.Value->SetControlValue(QStringLiteral("AttrValue"), held.AttrValue);
        }
        // Comes after the setters, so whatever they did to the flag is overwritten with the state
        // held before.
        held.Value->SetIsModified(held.Modified);
    }
    TCustomWeighting& weighing = Scale.WeightingItem;
    if (Driver) {
        Driver->Gross = snapshot.Gross;
        Driver->Tare = snapshot.Tare;
        Driver->Net = snapshot.Net;
        Driver->AlibiNbr = snapshot.Alibi;
        Driver->Valid = snapshot.Valid;
        Driver->Stable = snapshot.Stable;
    } else {
        weighing.SetValueGross(snapshot.Gross);
        weighing.SetValueTare(snapshot.Tare);
        weighing.SetValueNet(snapshot.Net);
        weighing.SetAlibiNbr(snapshot.Alibi);
    }
    weighing.IsPrintRequested = snapshot.PrintRequested;
    // Last for the same reason: the weight setters above may touch the flag.
    weighing.SetIsModified(snapshot.Modified);
}

// Handles one message and fills the answer, whose status stays 0 when nothing was recognised or
// the record was refused. Keywords are handled before the snapshot because they change no
// attribute or weight here.
void TDriverTextProcessor::Process(const QByteArray& bytes, TDriverTextAnswer& answer) {
    // The caller may reuse the answer and the processor, so nothing of the previous message may
    // remain.
    answer = {};
    m_refusal.clear();
    const QString text = TCodePage::ToUnicode(bytes);
    if (ProcessKeyword(text, answer))
        return;
    const TSnapshot before = Snapshot();
    ProcessRecord(text, answer);
    if (m_refusal.isEmpty())
        return;
    // Nothing of a record is taken when one of its texts cannot be stored:
    // a value cut or changed would be a wrong record.
    Restore(before);
    // A handler sets its status even after a refused text, for example 1 from PlainRecord, so the
    // answer has to be cleared again here.
    answer = {};
    // The entry keeps the whole received text below the reason, since none of it shows in the
    // weighing. Without a place or a driver a general caption stands in for the place.
    Logic.Service().InsertWeighingLog(0, Scale.Id(), TManagerCustomScale::TextRefusalLogType,
                                      m_place.isEmpty() ? strtxtValidationInfo() : m_place,
                                      m_refusal + QLatin1Char('\n') + text, 0);
}

// The whole message has to be the keyword, apart from case and surrounding blanks: "ok\r\n"
// matches, "OK;1" goes on as a record.
bool TDriverTextProcessor::ProcessKeyword(const QString& text, TDriverTextAnswer& answer) {
    static const QStringList keywords = {"OK", "NODATA", "CONNECTION", "ERR03", "ERR04", "TOTAL"};
    const QString upper = text.trimmed().toUpper();
    if (!keywords.contains(upper))
        return false;
    // CONNECTION gives -1, NODATA -3 and the other keywords -2, TOTAL among them.
    answer.Status = upper == QLatin1String("CONNECTION") ? -1 : (upper == QLatin1String("NODATA") ? -3 : -2);
    if (upper == QLatin1String("TOTAL"))
        TTotalsPeriod(Logic, Scale).Close();
    const bool zlt = Format == EDriverTextFormat::ZltComma || Format == EDriverTextFormat::ZltPlain;
    // NODATA is left out of the log; the other keywords are logged for the two ZLT formats only.
    if (zlt && answer.Status != -3)
        WriteLog(QString::fromLatin1(ZltErrorInfo), text);
    return true;
}

// Runs the handler of the format. The three handlers that are not given the answer leave its
// status at 0 even when they took values; the others leave it at 0 when the record is too short or
// a weight is unreadable.
void TDriverTextProcessor::ProcessRecord(const QString& text, TDriverTextAnswer& answer) {
    const QStringList fields = text.split(QLatin1Char(';'));
    switch (Format) {
    case EDriverTextFormat::Plain:
        PlainRecord(fields, false, answer);
        break;
    case EDriverTextFormat::ZltComma:
        ZltCommaRecord(text, fields, answer);
        break;
    case EDriverTextFormat::ZltPlain:
        PlainRecord(fields, true, answer);
        break;
    case EDriverTextFormat::TapLive:
        TapLiveRecord(fields, answer);
        break;
    case EDriverTextFormat::OmkFormula:
        OmkFormulaRecord(fields);
        break;
    case EDriverTextFormat::ReadWrite:
        ReadWriteRecord(fields);
        break;
    case EDriverTextFormat::AlibiPrint:
        AlibiPrintRecord(text);
        break;
    case EDriverTextFormat::Moisture:
        MoistureReport(text, fields, answer);
        break;
    case EDriverTextFormat::Terminal:
        TerminalRecord(fields, answer);
        break;
    }
    // Has to follow the handler, as it counts the values just filled in and shares out the new
    // net. It still runs before Process looks for a refusal, so a text it sets can refuse the
    // record too.
    CountLiveViewAttributes();
    const bool zlt = Format == EDriverTextFormat::ZltComma || Format == EDriverTextFormat::ZltPlain;
    // A ZLT record that could not be read is logged here. One with a refused text has status 1 by
    // now and gets only the entry written by Process.
    if (zlt && answer.Status != 1 && answer.Status != -3)
        WriteLog(QString::fromLatin1(ZltErrorInfo), text);
}

// ---- the formats ----

void TDriverTextProcessor::PlainRecord(const QStringList& fields, bool skipFirst, TDriverTextAnswer& answer) {
    // The order is alibi number, gross, tare, net, then the free attributes: "7;100;20;80;Anna"
    // gives alibi 7, gross 100, tare 20, net 80 and "Anna" for the first free attribute. A
    // printing measurer sends a print flag before the alibi number, and skipFirst drops one more
    // field ahead of that.
    const bool printing = Scale.MeasurerIsPrinting();
    qsizetype at = skipFirst ? 1 : 0;
    // The last field needed is the net: at least 4 fields normally, one more for a skipped first
    // field and one more for the print flag, so 6 with both.
    if (fields.size() <= 3 + at + (printing ? 1 : 0))
        return;
    bool printRequested = false;
    // Steps past the flag, so the offsets below are the same with and without it.
    if (printing)
        printRequested = Field(fields, at++) == QLatin1String("1");
    const auto gross = WeightField(Field(fields, at + 1));
    const auto tare = WeightField(Field(fields, at + 2));
    const auto net = WeightField(Field(fields, at + 3));
    // All three weights are read before anything is set, so one unreadable weight leaves the scale
    // and the driver as they were.
    if (!gross || !tare || !net)
        return;
    Scale.WeightingItem.IsPrintRequested = printRequested;
    TakeWeights({*gross, *tare, *net, IntField(Field(fields, at))}, true);
    FillFreeAttributes(fields, at + 4, true);
    answer.Status = 1;
}

// The pieces are the first ";" field followed by the whole text split at commas, without the bare
// "kg" pieces. For "7;A,B,80,kg,20 PT,kg,C,Note" they are 7, 7;A, B, 80, 20 PT, C, Note: alibi 7,
// net 80, tare 20, and free attributes from piece 6, "Note".
void TDriverTextProcessor::ZltCommaRecord(const QString& text, const QStringList& fields,
                                          TDriverTextAnswer& answer) {
    if (fields.size() < 2)
        return;
    QStringList pieces = {fields.first()};
    pieces += text.split(QLatin1Char(','));
    pieces.removeIf([](const QString& piece) { return piece.trimmed() == QLatin1String("kg"); });
    if (pieces.size() < 4)
        return;
    // A missing tare piece reads as 0, which is why four pieces are enough.
    const auto net = WeightField(Field(pieces, 3));
    const auto tare = WeightField(Field(pieces, 4).remove(QStringLiteral("PT"), Qt::CaseInsensitive));
    if (!net || !tare)
        return;
    // The record carries no gross, so it is the sum of net and tare, 100 in the example above.
    TakeWeights({*net + *tare, *tare, *net, IntField(Field(pieces, 0))}, true);
    FillFreeAttributes(pieces, 6, true);
    answer.Status = 1;
}

// Carries no weights, only pairs split by "/". From "a,b,c,12/34;5/6;7/8;9/10" the free attributes
// get 12, 34, 5, 6, 7, 8, 9, 10 in turn, and 12 is also the alibi number.
void TDriverTextProcessor::TapLiveRecord(const QStringList& fields, TDriverTextAnswer& answer) {
    if (fields.size() < 4)
        return;
    const QStringList head = fields.first().split(QLatin1Char(','));
    if (head.size() < 4)
        return;
    const QStringList alibiPair = head.at(3).split(QLatin1Char('/'));
    if (alibiPair.size() < 2)
        return;
    QStringList values = {alibiPair.at(0), alibiPair.at(1)};
    for (qsizetype i = 1; i <= 3; ++i) {
        // A field without "/" adds nothing to the list, so the values after it move up.
        const QStringList pair = fields.at(i).split(QLatin1Char('/'));
        if (pair.size() >= 2)
            values << pair.at(0) << pair.at(1);
    }
    FillFreeAttributes(values, 0, true);
    const qint32 alibi = IntField(alibiPair.at(0));
    if (Driver) {
        // The weights already in the driver stay; the record only adds the alibi number and marks
        // them valid and stable.
        Driver->AlibiNbr = alibi;
        Driver->Valid = true;
        Driver->Stable = true;
    } else {
        Scale.WeightingItem.SetAlibiNbr(alibi);
    }
    answer.Status = 1;
}

void TDriverTextProcessor::OmkFormulaRecord(const QStringList& fields) {
    // Cut to two fields so that further ones do not reach the free attributes. An empty field
    // clears even a constant attribute here.
    FillFreeAttributes(fields.mid(0, 2), 0, false);
    // A refused record keeps the scale's stored formula too.
    if (fields.size() >= 2 && m_refusal.isEmpty())
        TManagerDbSettings::GetInstance()->SaveFormulaValues(Scale.Id(), Field(fields, 0), Field(fields, 1));
}

// Fills the free attributes, then shows the product already chosen for the weighing. Without a
// driver or a product it ends after the first step.
void TDriverTextProcessor::ReadWriteRecord(const QStringList& fields) {
    FillFreeAttributes(fields, 0, false);
    const qint32 product = Scale.WeightingItem.IdProduct;
    if (!Driver || product <= 0)
        return;
    TCustomElement element;
    element.SetId(product);
    TResultRec result;
    TManagerCustomElement::GetInstance()->LoadElement(element, result);
    if (!result.IsOk || element.Id() <= 0)
        return;
    if (const TWeightingAttribTypeValuePtr value = Scale.FindAttributeValue(ProductAttribute))
        SetShown(*value, element.Id());
    // A tare the indicator already holds wins over the product's; only a positive product tare is
    // queued.
    if (Driver->Tare != 0)
        return;
    // The product's own tare goes to the indicator when it has none.
    const double tare = THelpFunctions::VarToFloatAny(element.GetAttrValue(ElementTareAttribute, false), 0);
    if (tare > 0)
        Driver->QueueValueToSend(tare);
}

void TDriverTextProcessor::AlibiPrintRecord(const QString& text) {
    // Drops the first and last character of the text, then splits: "[a,b,c,d,77]" gives five
    // pieces, the fewest accepted, and 77 goes to the first free attribute.
    const QStringList pieces = text.mid(1, text.size() - 2).split(QLatin1Char(','));
    if (pieces.size() <= 4)
        return;
    const QString last = pieces.last().trimmed();
    if (last.isEmpty())
        return;
    if (TWeightingAttribTypeValue* value = FreeAttribute(Scale, 0))
        SetShown(*value, last);
}

// A drying takes two reports. The first (status 1) fills this scale and answers with the wet
// weight; the second, starting with "*" (status 2), fills the work scale and answers with the dry
// weight. An abort in between has status 3. Without a work scale nothing is read.
void TDriverTextProcessor::MoistureReport(const QString& text, const QStringList& fields,
                                          TDriverTextAnswer& answer) {
    if (!WorkScale)
        return;
    const QString trimmed = text.trimmed();
    // A value of the report, when its field holds the mark.
    const auto tail = [&fields](qsizetype index) { return Field(fields, index).mid(10).trimmed(); };
    // A position the scale has no free attribute for is ignored. Values for the work scale are set
    // without touching a control.
    const auto set = [this](TCustomScaleWeighing& scale, int position, const QString& value, bool shown) {
        if (TWeightingAttribTypeValue* attribute = FreeAttribute(scale, position)) {
            if (shown)
                SetShown(*attribute, value);
            else
                Take(*attribute, value);
        }
    };
    TCustomWeighting& weighing = Scale.WeightingItem;
    if (trimmed.startsWith(QLatin1String("SHIMADZU CORP")) && fields.size() > 17) {
        // The value starts after ten characters: "Wet W    :12.500 g" gives "12.500 g" and so
        // 12.5. Without the mark the weight is 0 and the report still counts; with the mark but an
        // unreadable number the report is dropped before anything is set.
        const bool hasWet = Field(fields, 13).contains(QLatin1String("Wet W"));
        const auto wet = hasWet ? MeasuredField(tail(13)) : std::optional<double>(0.0);
        if (!wet)
            return;
        if (Field(fields, 7).contains(QLatin1String("PNO.")))
            set(Scale, 0, WithoutFirst(Field(fields, 7), QStringLiteral("PNO.")), true);
        if (Field(fields, 15).contains(QLatin1Char('/')))
            set(Scale, 1, tail(15), true);
        if (Field(fields, 9).contains(QLatin1String("MODE")))
            set(Scale, 2, WithoutFirst(Field(fields, 9), QStringLiteral("MODE")), true);
        if (Field(fields, 10).contains(QLatin1String("TEMP")))
            set(Scale, 3, WithoutFirst(Field(fields, 10), QStringLiteral("TEMP")), true);
        if (Field(fields, 11).contains(QLatin1String("STOP")))
            set(Scale, 4, WithoutFirst(Field(fields, 11), QStringLiteral("STOP")), true);
        if (hasWet)
            set(Scale, 5, tail(13), true);
        set(Scale, 7, tail(16), true);
        answer.Value = *wet;
        // An earlier second pass or abort may have left its id and deletion mark on this item; the
        // first pass must not inherit them.
        weighing.SetId(0);
        weighing.SetIsDeleted(false);
        answer.Status = 1;
        return;
    }
    // Tested before the "*" report, so a message with both is an abort; a full first report has
    // already been handled above.
    if (text.contains(QLatin1String("ABORT")) && fields.size() > 1) {
        weighing.SetId(0);
        const qint32 firstPass = PendingFirstPass();
        // With no first pass pending there is nothing to delete, and the status stays 0.
        if (firstPass <= 0)
            return;
        // The indicator's abort deletes the stored first pass with the next
        // save: written to the log, so a weighing never disappears unseen.
        weighing.ValueFirstWeighing = 0;
        weighing.SetId(firstPass);
        weighing.SetIsDeleted(true);
        WriteLog(QStringLiteral("DRYING ABORTED"), text, firstPass);
        answer.Status = 3;
        return;
    }
    if (!trimmed.startsWith(QLatin1Char('*')) || fields.size() <= 4)
        return;
    const bool hasDry = Field(fields, 2).contains(QLatin1String("Dry W"));
    const auto dry = hasDry ? MeasuredField(tail(2)) : std::optional<double>(0.0);
    if (!dry)
        return;
    weighing.SetId(0);
    weighing.SetIsDeleted(false);
    // The stored first pass is loaded into the work scale so its attributes are there to be
    // completed. The id has to be set before the load. If none is pending, the attributes of this
    // scale are copied instead.
    if (const qint32 firstPass = PendingFirstPass(); firstPass > 0) {
        weighing.SetId(firstPass);
        WorkScale->WeightingItem.SetId(firstPass);
        TResultRec result;
        Logic.LoadWeighing(*WorkScale, false, result);
    } else {
        WorkScale->CopyAttributeValuesFrom(Scale);
    }
    // Only after the load or copy above, which would otherwise replace the values set here.
    if (hasDry)
        set(*WorkScale, 6, tail(2), false);
    // For "*12345678 ABC" position 8 gets the eight characters after the star, "12345678", and
    // position 9 the rest from the eleventh character on, "ABC".
    const QString first = Field(fields, 0);
    if (const qsizetype star = first.indexOf(QLatin1Char('*')); star >= 0) {
        set(*WorkScale, 8, first.mid(star + 1, 8).trimmed(), false);
        set(*WorkScale, 9, first.mid(10).trimmed(), false);
    }
    answer.Value = *dry;
    answer.Status = 2;
}

// The order differs from a plain record: "80;20;100;X" is net 80, tare 20, gross 100 and the first
// free attribute X. There is no alibi number, so the one held is kept.
void TDriverTextProcessor::TerminalRecord(const QStringList& fields, TDriverTextAnswer& answer) {
    if (fields.size() < 4)
        return;
    const auto net = WeightField(Field(fields, 0));
    const auto tare = WeightField(Field(fields, 1));
    const auto gross = WeightField(Field(fields, 2));
    if (!net || !tare || !gross)
        return;
    TakeWeights({*gross, *tare, *net, 0}, false);
    FillFreeAttributes(fields, 3, true);
    answer.Status = 1;
}

// ---- taking values ----

void TDriverTextProcessor::TakeWeights(const TWeights& weights, bool withAlibi) {
    // With a driver the weights stay there, marked valid and stable, and the weighing item is not
    // written.
    if (Driver) {
        Driver->Gross = weights.Gross;
        Driver->Tare = weights.Tare;
        Driver->Net = weights.Net;
        if (withAlibi)
            Driver->AlibiNbr = weights.Alibi;
        Driver->Valid = true;
        Driver->Stable = true;
        return;
    }
    TCustomWeighting& weighing = Scale.WeightingItem;
    weighing.SetValueGross(weights.Gross);
    weighing.SetValueTare(weights.Tare);
    weighing.SetValueNet(weights.Net);
    if (withAlibi)
        weighing.SetAlibiNbr(weights.Alibi);
}

// Hands out the fields from index first to the free attributes in list order. Attributes left over
// when the fields run out keep their values, and fields left over are dropped.
void TDriverTextProcessor::FillFreeAttributes(const QStringList& fields, qsizetype first, bool keepConstant) {
    qsizetype at = first;
    const bool lookUpWorker = Format == EDriverTextFormat::Plain || Format == EDriverTextFormat::ZltPlain;
    for (const TWeightingAttribTypeValuePtr& value : Scale.ListAttributeValues) {
        if (at >= fields.size())
            return;
        if (!IsFreeAttribute(*value))
            continue;
        const QString field = Field(fields, at++);
        // The field is already used up at this point, so a constant that keeps its value does not
        // shift the following ones.
        if (field.isEmpty() && keepConstant && value->IsConstant())
            continue;
        SetShown(*value, field);
        // Only in the plain formats does the field hold a worker's name; both the type and the
        // name of the attribute must match.
        if (lookUpWorker && value->IdAttributeType() == WorkerAttribute &&
            value->Name() == QLatin1String("Arbeiter"))
            LookUpWorker(field);
    }
}

// Position counts from 0 over the free attributes only. The pointer belongs to the scale's list
// and must not be kept beyond it.
TWeightingAttribTypeValue* TDriverTextProcessor::FreeAttribute(TCustomScaleWeighing& scale,
                                                               int position) const {
    int seen = 0;
    for (const TWeightingAttribTypeValuePtr& value : scale.ListAttributeValues)
        if (IsFreeAttribute(*value) && seen++ == position)
            return value.get();
    return nullptr;
}

// Sets the value only if every text it would be stored as passes the check; otherwise the value is
// untouched and the result is false. The record is still read to its end, and Process undoes it
// afterwards.
bool TDriverTextProcessor::Take(TWeightingAttribTypeValue& value, const QVariant& newValue) {
    const QString caption = value.FieldCaption(QStringLiteral("AttrValue"));
    for (const TAttributeDataType::TStoredText& text :
         TAttributeDataType::StoredTexts(value.IdDataType(), newValue, QVariant()))
        if (const QString reason = TDbTextCheck::Refusal(caption, text.Text, text.MaxLength);
            !reason.isEmpty()) {
            // The first reason is kept, so the log names the text that failed first.
            if (m_refusal.isEmpty())
                m_refusal = reason;
            return false;
        }
    value.SetAttrValue(newValue);
    return true;
}

// The control follows only a value that was taken, so it never shows a refused one.
void TDriverTextProcessor::SetShown(TWeightingAttribTypeValue& value, const QVariant& newValue) {
    if (!Take(value, newValue))
        return;
    value.SetControlValue(QStringLiteral("AttrValue"), newValue);
}

// The worker's card number from the worker element of that name.
void TDriverTextProcessor::LookUpWorker(const QString& name) {
    TWeightingAttribTypeValue* card = nullptr;
    for (const TWeightingAttribTypeValuePtr& value : Scale.ListAttributeValues)
        if (value->IdAttributeType() == WorkerCardAttribute)
            card = value.get();
    // Without a card attribute there is nowhere to put the number, so the search is spared.
    if (!card)
        return;
    QVariant text;
    TManagerCustomElement::GetInstance()->GetAttrTextOfElementByName(WorkerElementType, name, text,
                                                                     WorkerCardAttribute);
    SetShown(*card, text);
}

// Gives the id of the scale's open first pass, or 0 when the search fails, finds nothing or finds
// a weighing of another kind. Callers rely on 0 meaning none.
qint32 TDriverTextProcessor::PendingFirstPass() {
    TResultRec result;
    Logic.Service().FindWeighingByIdent(QString(), -1, Scale.Id(), result);
    return result.IsOk && result.ValueID > 0 && result.Value == TWeighting::KindFirstPass ? result.ValueID
                                                                                          : 0;
}

// The live view counts the named attributes that hold a value and shares
// the net out among them.
void TDriverTextProcessor::CountLiveViewAttributes() {
    // With no parameter source set every parameter is empty, which switches the counting off.
    const auto param = [](qint32 id) {
        const auto& source = TServiceCustomScale::LiveViewParam();
        return source ? source(id).trimmed() : QString();
    };
    const QString countTarget = param(8);
    const QString names = param(9);
    if (countTarget.isEmpty() || names.isEmpty())
        return;
    int count = 0;
    // Names may be separated by commas or semicolons; unknown names and blank values do not count.
    // With "A;B,C", B blank and a net of 90, the count is 2 and the share 45.
    for (const QString& name : names.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const TWeightingAttribTypeValuePtr value = Scale.FindAttributeValueByName(name.trimmed());
        if (value && !value->AttrValueAsString().trimmed().isEmpty())
            ++count;
    }
    if (const TWeightingAttribTypeValuePtr target = Scale.FindAttributeValueByName(countTarget))
        SetShown(*target, QString::number(count));
    const QString shareTarget = param(10);
    // The count is written even when it is 0, but the share is not, as it would divide by zero.
    if (count <= 0 || shareTarget.isEmpty())
        return;
    if (const TWeightingAttribTypeValuePtr target = Scale.FindAttributeValueByName(shareTarget)) {
        const double net = Driver ? Driver->Net : Scale.WeightingItem.ValueNet();
        SetShown(*target, THelpFunctions::FloatToStrDec(3, net / count));
    }
}

void TDriverTextProcessor::WriteLog(const QString& info, const QString& data, qint32 idWeighing) {
    Logic.Service().InsertWeighingLog(idWeighing, Scale.Id(), ZltLogType, info, data, 0);
}

// ---- totals ----

QString TTotalsPeriod::FileName(qint32 idScale, qint32 counter) {
    // Scale 5 with counter 12 gives "t_5_000012.csv". Counter 0 names the running file, which is
    // safe from a clash because Close only goes on with a counter above 0.
    return QStringLiteral("t_%1_%2.csv").arg(idScale).arg(counter, 6, 10, QLatin1Char('0'));
}

// Draws the next counter first, as both the file name and the report carry it. If that fails,
// nothing is moved or printed and the result is 0.
qint32 TTotalsPeriod::Close() {
    TResultRec result;
    Logic.Service().IncrementCustomValue4(Scale.Id(), result);
    const qint32 counter = result.IsOk ? result.ValueID : 0;
    if (counter <= 0)
        return 0;
    if (Scale.IsCsvTotalActive() && !Scale.CsvFolderTotal().isEmpty())
        MoveRunningFile(counter);
    // The report is an optional callback; without one the period is still closed and its file
    // moved.
    if (Logic.PrintTotalReport) {
        TTotalReportRequest request;
        request.IdWeightingType = Scale.WeightingItem.IdWeightingType();
        request.IdScale = Scale.Id();
        request.Counter = counter;
        request.PdfFolder = Scale.PdfFolderTotal();
        request.IsPdfActive = Scale.IsPdfTotalActive();
        request.PrinterName = Scale.ReceiptDefaultPrinter() ? QString() : Scale.ReceiptPrinterName();
        request.Print = Scale.IsPrinterTotalActive();
        Logic.PrintTotalReport(request);
    }
    return counter;
}

void TTotalsPeriod::MoveRunningFile(qint32 counter) {
    const QDir folder(Scale.CsvFolderTotal());
    const QString source = folder.filePath(QStringLiteral("tmp/") + FileName(Scale.Id(), 0));
    const QString target = folder.filePath(FileName(Scale.Id(), counter));
    // No running file means there is nothing to move, so this is not logged as a failure.
    if (!QFileInfo::exists(source))
        return;
    QString reason;
    // A finished file is never overwritten; the check gives the log a clear reason.
    if (QFileInfo::exists(target)) {
        reason = QStringLiteral("the target file exists");
    } else {
        // Across file systems QFile copies and removes the source itself.
        QFile file(source);
        if (file.rename(target))
            return;
        reason = file.errorString();
    }
    // Reached only when the move failed. The counter stays advanced, so the entry names both paths
    // for someone to find the file.
    Logic.Service().InsertWeighingLog(
        0, Scale.Id(), ZltLogType, QStringLiteral("TOTAL FILE NOT MOVED"),
        source + QStringLiteral(" -> ") + target + QStringLiteral(": ") + reason, 0);
}

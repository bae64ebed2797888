/*
 * Holds the lists of elements, scales and groups behind the send window, saves them, and sends the
 * chosen elements to the indicators of the scales. Each list is read on demand: a getter goes to
 * the service only while its reload flag is up, otherwise it returns what is in memory, edits
 * included. SendLocal ties the parts together: it saves pending edits, turns the active elements
 * into records, checks their codes, picks the target scales and passes the records to each scale's
 * window. TableId selects the element type, and with it the element list and the settings key.
 */
#include "cManagerSendElemToInd.h"

#include "cItemConfigDb.h"
#include "cItemCustomElement.h"
#include "cManagerCustomElement.h"
#include "cManagerDbSettings.h"
#include "cManagerScales.h"
#include "frmAncestorForScale.h"
#include "frmAppMessages.h"
#include "uExceptionHandler.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uStationShellHooks.h"

#include <QHash>
#include <QSet>
#include <iterator>

namespace {

TManagerSendElemToInd* Instance = nullptr;

QString TableKey(qint32 tableId) {
    return QStringLiteral("IND_ELEM_%1").arg(tableId);
}

// One text parameter of a product: its attribute value, else the default;
// padded ones are right-aligned in 10 characters (a longer text stays whole).
struct TTextParam {
    qint32 AttrTypeId;
    const char* Default;
    bool Padded;
};
// The order is the layout of the record: entry i fills SendTexts[i + 3], so attribute 98 lands in
// slot 3 and attribute 109 in slot 14. Moving an entry moves its field.
constexpr TTextParam TextParams[] = {{98, "1", false},  {99, "7", false},   {100, "2", false},
                                     {101, "3", false}, {102, "400", true}, {103, "600", true},
                                     {104, "1", false}, {105, "10", true},  {106, "25", true},
                                     {107, "2", false}, {108, "1", false},  {109, "0", false}};
// Here too the order counts: entry i fills SendValues[i], so attribute 13 goes to slot 0 and
// attribute 29 to slot 4.
constexpr qint32 ValueParams[] = {13, 19, 24, 41, 29};
constexpr int PaddedWidth = 10;

// For example, 400 becomes seven spaces followed by 400.
QString Padded(const QString& text) {
    return text.rightJustified(PaddedWidth, QLatin1Char(' '));
}

// The record number of a code; 0 when it is none.
qlonglong CodeNumber(const QString& code) {
    // Codes are compared as numbers, so "007" and "7" are both 7 and clash in ValidateCodes.
    bool ok = false;
    const qlonglong number = code.trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

} // namespace

TManagerSendElemToInd* TManagerSendElemToInd::GetInstance() {
    if (!Instance)
        Instance = new TManagerSendElemToInd();
    return Instance;
}

void TManagerSendElemToInd::ReleaseInstance() {
    delete Instance;
    Instance = nullptr;
}

TManagerSendElemToInd::TManagerSendElemToInd()
    : FElementsSource(std::make_unique<TDataSourceSendElemToInd>(FElements)),
      FScalesSource(std::make_unique<TDataSourceSendScaleToInd>(FScales)),
      FGroupsSource(std::make_unique<TDataSourceSendGroupToInd>(FGroups)) {}

TManagerSendElemToInd::~TManagerSendElemToInd() = default;

// Shared by the three getters. The flag is lowered before the read, so a call that comes in during
// the reload gets the list as it stands and does not start a second read. Type 0 empties the list
// without asking the service.
TElementSendList& TManagerSendElemToInd::Load(TElementSendList& list, bool& reload, qint32 typeId,
                                              TDataSourceSendToInd* source) {
    if (!reload)
        return list;
    reload = false;
    source->Reload([&] {
        if (typeId == 0)
            list.clear();
        else
            FService.SelectList(typeId, list);
    });
    return list;
}

TElementSendList& TManagerSendElemToInd::GetElements() {
    // Without a chosen table the list is empty. Whoever changes TableId must also raise
    // ReloadElements, as SendLocal does, or the rows of the former table stay.
    return Load(FElements, ReloadElements, TableId > 0 ? TableId : 0, FElementsSource.get());
}

TDataSourceSendElemToInd* TManagerSendElemToInd::GetElementsDataSource() {
    GetElements();
    return FElementsSource.get();
}

TElementSendList& TManagerSendElemToInd::GetScales() {
    return Load(FScales, ReloadScales, TServiceElemToInd::ScalesTypeId, FScalesSource.get());
}

TDataSourceSendScaleToInd* TManagerSendElemToInd::GetScalesDataSource() {
    GetScales();
    return FScalesSource.get();
}

TElementSendList& TManagerSendElemToInd::GetGroups() {
    return Load(FGroups, ReloadGroups, TServiceElemToInd::GroupsTypeId, FGroupsSource.get());
}

TDataSourceSendGroupToInd* TManagerSendElemToInd::GetGroupsDataSource() {
    GetGroups();
    return FGroupsSource.get();
}

// The lists keep their rows until the next getter call reads them again.
void TManagerSendElemToInd::SetReloadAll() {
    ReloadElements = true;
    ReloadScales = true;
    ReloadGroups = true;
}

// The edited rows are replaced at the next getter call, but IsModified has to answer false at
// once, so the sources are reset here.
void TManagerSendElemToInd::DropEdits() {
    SetReloadAll();
    FElementsSource->SetModified(false);
    FScalesSource->SetModified(false);
    FGroupsSource->SetModified(false);
}

void TManagerSendElemToInd::LoadTableSettings() {
    TItemConfigDb item(TableKey(TableId));
    TManagerDbSettings::GetInstance()->LoadConfigDb(item);
    TableNr = item.ValueInt;
    // An empty or non-numeric text gives 0, and SendLocal then sends nothing.
    MaxRecords = item.ValueStr.trimmed().toInt();
}

bool TManagerSendElemToInd::SaveTableSettings() {
    // With no table chosen there is no key to store under, which counts as success.
    if (TableId <= 0)
        return true;
    TItemConfigDb item(TableKey(TableId));
    item.ValueInt = TableNr;
    item.ValueStr = QString::number(MaxRecords);
    return TManagerDbSettings::GetInstance()->SaveConfigDb(item);
}

void TManagerSendElemToInd::AddGroup(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // Carries out a pending reload now, so that it does not come after the new row was appended.
    GetGroups();
    auto group = std::make_unique<TElementSendToInd>();
    group->IdElementType = TServiceElemToInd::GroupsTypeId;
    group->SetIsActive(true);
    group->SetIsModified(true);
    result.Value = FGroupsSource->AppendRow(std::move(group));
    result.IsOk = true;
}

void TManagerSendElemToInd::DeleteGroup(int position, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (position < 0 || position >= static_cast<int>(GetGroups().size())) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    FGroupsSource->DeleteRow(position);
    result.Value = position;
    result.IsOk = true;
}

bool TManagerSendElemToInd::IsModified() const {
    return FElementsSource->IsModified() || FScalesSource->IsModified() || FGroupsSource->IsModified();
}

// Stores elements, scales and groups in this order, each only if the one before succeeded. The
// sources lose their modified mark only when all three went through, so after a failure the next
// Save goes through every list again.
void TManagerSendElemToInd::Save(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!IsModified()) {
        result.IsOk = true;
        return;
    }
    // The list that failed goes into CustomValue1 (0 elements, 1 scales,
    // 2 groups), so the window can show the row.
    FService.SaveElements(TableId, FElements, result);
    if (result.IsOk) {
        result.CustomValue1 = 1;
        FService.SaveScales(FScales, result);
    }
    if (result.IsOk) {
        result.CustomValue1 = 2;
        FService.SaveGroups(FGroups, result);
    }
    if (result.IsOk) {
        result.CustomValue1 = 0;
        FElementsSource->SetModified(false);
        FScalesSource->SetModified(false);
        FGroupsSource->SetModified(false);
    }
}

// Fills the record by slot: texts 0 to 2 are constants, texts 3 to 14 come from TextParams and
// values 0 to 4 from ValueParams. The old values are cleared first, so a row that is no product,
// or whose element cannot be loaded, keeps nothing from an earlier fill.
void TManagerSendElemToInd::FillElementParams(TElementSendToInd& row) {
    row.ClearSendValues();
    if (row.IdElementType != TElementIds::TypeProducts || row.IdElement <= 0)
        return;
    TCustomElement element;
    element.SetId(row.IdElement);
    TResultRec result;
    TManagerCustomElement::GetInstance()->LoadElement(element, result);
    if (!result.IsOk || element.Id() <= 0)
        return;
    row.SendTexts[0] = Padded(QStringLiteral("0"));
    row.SendTexts[1] = Padded(QStringLiteral("0"));
    row.SendTexts[2] = QStringLiteral("0");
    for (size_t i = 0; i < std::size(TextParams); ++i) {
        const TTextParam& param = TextParams[i];
        // An attribute the element type lists but the element leaves empty
        // is no value either: an empty field would reach the indicator.
        const QVariant stored = element.GetAttrValue(param.AttrTypeId, false);
        // With attribute 102 unset or blank, slot 7 gets its default 400, padded to ten
        // characters.
        const QString text = stored.isNull() ? QString() : stored.toString().trimmed();
        const QString value = text.isEmpty() ? QString::fromLatin1(param.Default) : text;
        row.SendTexts[i + 3] = param.Padded ? Padded(value) : value;
    }
    for (size_t i = 0; i < std::size(ValueParams); ++i)
        row.SendValues[i] = THelpFunctions::VarToFloatAny(element.GetAttrValue(ValueParams[i], false), 0);
}

// Active rows need a positive code number that no other active row has; inactive rows are skipped
// and reserve no number. On failure Value is a position in the given list: the row itself for a
// bad code, the earlier holder for a duplicate. Codes 5, 7 and 05 give position 0, because the
// third row repeats the number of the first.
void TManagerSendElemToInd::ValidateCodes(const TElementSendList& list, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    QHash<qlonglong, int> taken;
    for (int position = 0; position < static_cast<int>(list.size()); ++position) {
        const TElementSendToInd& row = *list.at(static_cast<size_t>(position));
        if (!row.IsActive)
            continue;
        const qlonglong number = CodeNumber(row.CustomCode);
        if (number <= 0) {
            result.Info = strtxtManagerSendElemToInd_001();
            result.Value = position;
            return;
        }
        if (taken.contains(number)) {
            result.Info = strtxtManagerSendElemToInd_002();
            result.Value = taken.value(number);
            return;
        }
        taken.insert(number, position);
    }
    result.IsOk = true;
}

// Copies up to limit active elements, so filling in the parameters leaves the edited list
// untouched. Skipped rows do not count towards the limit. rows receives the element position of
// each record: if element 0 is inactive and 1 and 2 are active, it holds 1 and 2, and record 1
// leads back to element 2.
TElementSendList TManagerSendElemToInd::BuildRecords(int limit, QList<int>* rows) {
    TElementSendList records;
    const TElementSendList& elements = GetElements();
    for (int position = 0; position < static_cast<int>(elements.size()); ++position) {
        if (static_cast<int>(records.size()) >= limit)
            break;
        const TElementSendToInd& element = *elements.at(static_cast<size_t>(position));
        if (!element.IsActive || element.IsDeleted())
            continue;
        auto record = std::make_unique<TElementSendToInd>();
        record->CopyFrom(element);
        FillElementParams(*record);
        records.push_back(std::move(record));
        if (rows)
            rows->append(position);
    }
    return records;
}

QList<qint32> TManagerSendElemToInd::TargetScales(int mode, const QString& lines) {
    QList<qint32> scales;
    if (mode == SendChecked) {
        for (const auto& scale : GetScales())
            if (scale->IsActive && !scale->IsDeleted())
                scales.append(scale->IdElement);
        return scales;
    }
    QSet<qint32> wanted;
    for (const QString& part : lines.trimmed().split(QLatin1Char(','))) {
        bool ok = false;
        const int line = part.trimmed().toInt(&ok);
        if (ok && line > 0)
            wanted.insert(line);
    }
    for (const auto& scale : GetScales())
        if (wanted.contains(scale->LineNr) && !scale->IsDeleted())
            scales.append(scale->IdElement);
    return scales;
}

// The steps build on each other: the table must be known before Save, the edits must be stored
// before the lists are read again, and the codes must pass before a scale window is opened.
// Leaving early without a message means there was nothing to send.
TSendElemResult TManagerSendElemToInd::SendLocal(int mode, const QString& lines, bool showMessages) {
    TSendElemResult outcome;
    // Shows the text or logs it, not both: alwaysLog matters only when messages are off. Status is
    // left as it is, and Message holds the text in either case.
    const auto fail = [&outcome, showMessages](const QString& text, bool alwaysLog) {
        outcome.Message = text;
        if (showMessages && !text.isEmpty())
            ShowWarningMessage(text);
        else if (alwaysLog && !text.isEmpty())
            TExceptionLog::Write(text, QStringLiteral("TManagerSendElemToInd"), QStringLiteral("SendLocal"));
        return outcome;
    };
    // A request from outside never takes the window's edits away.
    if (!showMessages && WindowEditsPending && WindowEditsPending()) {
        outcome.Status = TSendElemResult::Busy;
        return outcome;
    }
    if (TableId <= 0) {
        TableId = TManagerDbSettings::GetInstance()->GetLastElemTypeSendToIndIdx();
        // The elements in memory belong to the former choice of table, so they must be read again
        // for this one.
        ReloadElements = true;
    }
    if (TableId <= 0)
        return outcome;
    TResultRec saved;
    Save(saved);
    // Nothing is sent after a failed save, so the indicators do not get edits the database
    // refused.
    if (!saved.IsOk)
        return fail(saved.Info, true);
    if (!showMessages) {
        // A request from outside sends what is stored.
        LoadTableSettings();
        SetReloadAll();
    }
    if (MaxRecords <= 0)
        return outcome;
    QList<int> rows;
    const TElementSendList records = BuildRecords(MaxRecords, &rows);
    if (records.empty())
        return outcome;
    TResultRec codes;
    ValidateCodes(records, codes);
    if (!codes.IsOk) {
        // Value counts records, while the window needs the row in the element list; rows
        // translates it, and -1 stands for no row.
        outcome.ElementRow = rows.value(codes.Value, -1);
        return fail(codes.Info, false);
    }
    const QList<qint32> scales = TargetScales(mode, lines);
    for (qint32 scaleId : scales) {
        QString name;
        for (const auto& scale : GetScales())
            if (scale->IdElement == scaleId)
                name = scale->Name();
        auto* window = dynamic_cast<IScaleWindow*>(OpenScaleWindow(scaleId, name));
        // A scale counts as taken only if its window offers IScaleWindow and reports more than 0.
        // The others are collected by name for the message, and the loop goes on with the next
        // scale.
        if (window && window->SendElementsToIndicator(TableNr, records) > 0)
            ++outcome.ScalesTaken;
        else
            outcome.ScalesNotTaken.append(name);
    }
    // One scale that took the records is enough for Ok. If two of three did, the status is Ok,
    // ScalesTaken is 2 and the third is still named in the message below.
    if (outcome.ScalesTaken > 0)
        outcome.Status = TSendElemResult::Ok;
    if (!outcome.ScalesNotTaken.isEmpty())
        fail(FormatMessageText(strtxtManagerSendElemToInd_008(),
                               {outcome.ScalesNotTaken.join(QStringLiteral(", "))}),
             true);
    return outcome;
}

/*
 * Turns stored weighings into reports: a printout, a preview, a PDF or an export file. A
 * TReportRequest carries one report's input, fields and statistics; the wizard edits one of its
 * own, while a stored template is unpacked into a separate one. ShowReport picks the fields, fills
 * a table from the database or from a grid, binds it to a layout template and hands the run to
 * Output; ExportToFile fills the same kind of table and writes it without a layout. Both share one
 * run flag and one progress window, so just one report is made at a time. Template edits work on
 * copies, which CopyTemplatesForEdit must make before they are deleted or saved.
 */
#include "cManagerReports.h"

#include "cConnectionFb.h"
#include "cItemLicence.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerLicence.h"
#include "cManagerScales.h"
#include "cManagerWeightingTypes.h"
#include "frmProgress.h"
#include "frmReportPreview.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uReportLayout.h"
#include "uReportOutput.h"
#include "uReportPrintOutput.h"
#include "uReportTable.h"
#include "uReportTableExport.h"
#include "uReportTemplateXml.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcReports, "vagomir.reports")

constexpr qint32 kRowNumberField = -17;
// A filter value set on the field of this type becomes the report's series, see PrepareFields.
constexpr qint32 kSeriesField = -8;
// The gross, tare and net IDs are used twice: CreateBasicStatsColumn gives them to grid columns
// and PrepareFields recognises the weight columns by them.
constexpr qint32 kGrossField = -5;
constexpr qint32 kTareField = -4;
constexpr qint32 kNetField = -3;

// Looks the text up under the context TManagerReports, so translations have to be filed under that
// name; a text without a translation comes back unchanged.
QString Tr(const char* text) {
    return QCoreApplication::translate("TManagerReports", text);
}

// Shared by ShowReport and ExportToFile, which lock each other out through running_.
QString BusyText() {
    return Tr("Another report is being prepared. Try again when it is done.");
}

// IsOk keeps its default, which means failure. An empty text stands for an end that needs no
// message, such as a cancelled fill or a closed file dialog.
TResultRec Failed(const QString& info) {
    TResultRec result;
    result.Info = info;
    return result;
}

// Clears the run flag however the run ends.
class TRunGuard {
public:
    // Sets the flag without looking at it, so the caller tests it first; a second guard on a flag
    // already set would clear it while the first run is still going.
    explicit TRunGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TRunGuard() { flag_ = false; }
    TRunGuard(const TRunGuard&) = delete;
    TRunGuard& operator=(const TRunGuard&) = delete;

private:
    // A reference, so the flag has to outlive the guard.
    bool& flag_;
};

// Chart lists are joined with semicolons, so one inside a value would split it in two: "A;B" goes
// in as "A_B". NULL gives an empty entry, which keeps the later values in their places.
QString ListValue(const QVariant& value) {
    QString text = value.isNull() ? QString() : value.toString();
    text.replace(QLatin1Char(';'), QLatin1Char('_'));
    return text;
}

// Takes off one semicolon at most, so an empty last value survives: "10;20;" becomes "10;20", but
// "10;;" becomes "10;".
void DropTrailingSemicolon(QString& text) {
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
}

} // namespace

TManagerReports* TManagerReports::instance_ = nullptr;

TReportRequest::TReportRequest() : input_(std::make_unique<TInputForReport>()) {}

TManagerReports::TManagerReports() {
    // The source gets the address of the wizard's list, not a copy, so the wizard's fields are
    // changed in place and wizard_ has to live as long as the source.
    fieldsSource_ = std::make_unique<TDataSourceReportFields>(&wizard_.Fields);
    lookups_.HeadTexts = [](const TInputForReport& input) {
        TReportHeadTexts head;
        // The names below come from managers that read the database. Without a connection the
        // heading stays empty and the report can still be made.
        if (TConnectionFb::AccessInstance(0) && TConnectionFb::AccessInstance(0)->IsConnected()) {
            if (const TLicence* licence = TManagerLicence::GetInstance()->GetActiveLicence()) {
                head.LicenceName = licence->LicenceName();
                head.LicenceAddress = licence->Address();
                head.LicencePhone = licence->Phone();
                // Phone 123 with fax 456 gives "123/456"; a blank fax adds no slash.
                if (!licence->Fax().trimmed().isEmpty())
                    head.LicencePhone += QLatin1Char('/') + licence->Fax();
                head.LicenceLocation = licence->Location();
            }
            if (input.IdScale() > 0)
                head.ScaleName = TManagerScales::GetInstance()->GetScaleName(input.IdScale());
            if (input.IdWeightingType() > 0)
                head.WeightingTypeName =
                    TManagerWeightingTypes::GetInstance()->GetWeightingTypeName(input.IdWeightingType());
            head.UnitName = TManagerDictionaries::GetInstance()->GetUnitName(input.IdUnitOut());
        }
        return head;
    };
    lookups_.MinAttributeType = [] {
        return TManagerElemAttribTypes::GetInstance()->GetMinAttributeTypeId();
    };
    lookups_.MaxAttributeType = [] {
        return TManagerElemAttribTypes::GetInstance()->GetMaxAttributeTypeId();
    };
    lookups_.TemplatesFolder = [] { return THelpFunctions::GetReportsFolder(); };
    lookups_.Now = [] { return QDateTime::currentDateTime(); };
}

TManagerReports::~TManagerReports() {
    // Takes the callback that captures this out of service_ and closes the window while the
    // members still exist.
    CloseProgress();
}

TManagerReports* TManagerReports::GetInstance() {
    // Created at the first call and kept until FreeInstance; a call after that builds a new
    // manager with the default lookups.
    if (!instance_)
        instance_ = new TManagerReports();
    return instance_;
}

void TManagerReports::FreeInstance() {
    delete instance_;
    instance_ = nullptr;
}

void TManagerReports::SetLookups(TLookups lookups) {
    // Kept before the move overwrites them: a function left empty falls back to the one in use
    // until now. Passing just Now therefore replaces the clock and leaves the other lookups as
    // they were.
    const TLookups defaults = lookups_;
    lookups_ = std::move(lookups);
    if (!lookups_.HeadTexts)
        lookups_.HeadTexts = defaults.HeadTexts;
    if (!lookups_.MinAttributeType)
        lookups_.MinAttributeType = defaults.MinAttributeType;
    if (!lookups_.MaxAttributeType)
        lookups_.MaxAttributeType = defaults.MaxAttributeType;
    if (!lookups_.TemplatesFolder)
        lookups_.TemplatesFolder = defaults.TemplatesFolder;
    if (!lookups_.Now)
        lookups_.Now = defaults.Now;
}

QDateTime TManagerReports::Now() const {
    // The report heading, the PDF name and the proposed export name take their time from here, so
    // a replaced clock governs them all.
    return lookups_.Now();
}

// ---- the wizard's criteria and fields

void TManagerReports::LoadReportFields() {
    // The load goes through ChangeList because it alters the list that fieldsSource_ was built on.
    fieldsSource_->ChangeList([this] {
        service_.LoadReportFields(Input().IdWeightingType(), 0, &attributeTypes_, wizard_.Fields, true, true,
                                  true);
    });
}

void TManagerReports::LoadReportFields(TReportRequest& request) {
    // The attribute types are needed for the call alone and dropped afterwards; the wizard's own
    // types and fields stay untouched, so a template can be run beside an open wizard.
    TAttributeTypeList types;
    service_.LoadReportFields(request.Input().IdWeightingType(), 0, &types, request.Fields, true, true, true);
}

void TManagerReports::ClearLists() {
    // Also empties sortFields_, so a reference obtained earlier from GetSortFields shows an empty
    // list from here on.
    fieldsSource_->ChangeList([this] {
        sortFields_.clear();
        wizard_.Fields.clear();
        attributeTypes_.clear();
        Input().Fields.clear();
    });
}

void TManagerReports::ClearFieldsModified() {
    for (const TReportFieldPtr& field : wizard_.Fields)
        field->SetIsModified(false);
}

bool TManagerReports::AnyFieldModified() const {
    return std::any_of(wizard_.Fields.cbegin(), wizard_.Fields.cend(),
                       [](const TReportFieldPtr& field) { return field->IsModified(); });
}

TDataSourceReportFields* TManagerReports::GetFieldsDataSource() {
    // Fetching the source also clears its modified mark, so a caller who wants to know about edits
    // keeps the pointer instead of asking again. The manager keeps ownership.
    fieldsSource_->SetModified(false);
    return fieldsSource_.get();
}

void TManagerReports::SetFieldFilter(int row, qint32 idValue, const QString& valueStr) {
    fieldsSource_->SetFilterValue(row, idValue, valueStr);
}

bool TManagerReports::MoveFieldDown(int row) {
    return fieldsSource_->MoveDown(row);
}

bool TManagerReports::MoveFieldUp(int row) {
    return fieldsSource_->MoveUp(row);
}

// Rebuilt at each call and returned by reference, so the next call replaces what an earlier caller
// holds. The items carry IdField, the ID that IdSortField is compared with in GetSortCaption.
const QList<std::shared_ptr<TItemDBBase>>& TManagerReports::GetSortFields() {
    sortFields_.clear();
    for (const TReportFieldPtr& field : wizard_.Fields) {
        if (field->IdAttributeType() == kRowNumberField || !field->IsIncluded(Input().ReportType()))
            continue;
        auto item = std::make_shared<TItemDBBase>(field->IdField(), field->Name());
        item->SetIsModified(false);
        sortFields_.append(item);
    }
    return sortFields_;
}

void TManagerReports::SetStatistics(const TReportStatsList& rows) {
    // ShowReport prints these rows in grid mode; for a report from the database it takes the
    // statistics the service calculates instead.
    wizard_.Stats = rows;
}

// Finds the sort field among the fields the report includes and puts its name into the descending
// or the other text. Empty when the sort field is not included or is the row number.
QString TManagerReports::GetSortCaption(const TInputForReport& input, const TReportFieldList& fields) {
    for (const TReportFieldPtr& field : fields) {
        if (field->IdAttributeType() == kRowNumberField || !field->IsIncluded(input.ReportType()) ||
            field->IdField() != input.IdSortField())
            continue;
        return FormatMessageText(input.GetSortDescending() ? strtxtManagerReports035()
                                                           : strtxtManagerReports036(),
                                 {field->Name()});
    }
    return {};
}

// The first ticked group field in list order wins. Returns 0 when there is none, which ShowReport
// refuses for a chart.
qint32 TManagerReports::GetChartGroupField(const TReportFieldList& fields) {
    for (const TReportFieldPtr& field : fields)
        if (!field->IsDeleted() && field->Checked() && field->IsChartGroup())
            return field->IdAttributeType();
    return 0;
}

// Keeps the list order, on which BuildChartData relies to pair each title with its values.
QList<qint32> TManagerReports::GetChartValueFields(const TReportFieldList& fields) {
    QList<qint32> ids;
    for (const TReportFieldPtr& field : fields)
        if (!field->IsDeleted() && field->Checked() && field->IsChartValue())
            ids.append(field->IdAttributeType());
    return ids;
}

// Builds one semicolon list of categories and one list per value field, an entry for each table
// row. Rows (A, 10, 5) and (B, 20, NULL) give the categories "A;B" and the values "10;20" and
// "5;". Expects valueIds from GetChartValueFields for the same fields, so that index j means the
// same field in valueIds, Titles and Values.
TReportChartData TManagerReports::BuildChartData(const TReportFieldList& fields, qint32 groupId,
                                                 const QList<qint32>& valueIds, const TReportTable& table) {
    TReportChartData chart;
    if (groupId == 0)
        return chart;
    for (const TReportFieldPtr& field : fields) {
        if (!field->IsDeleted() && field->Checked() && field->IsChartValue() &&
            valueIds.contains(field->IdAttributeType())) {
            // Title and empty value list are added together, which keeps both lists the same
            // length.
            chart.Titles.append(field->Name());
            chart.Values.append(QString());
        }
    }
    const QString groupColumn = TReportField::ColumnName(groupId);
    for (int row = 0; row < table.RowCount(); ++row) {
        chart.Categories += ListValue(table.At(row, groupColumn)) + QLatin1Char(';');
        // The second bound covers IDs for which no field was found above and which therefore have
        // no value list.
        for (int j = 0; j < valueIds.size() && j < chart.Values.size(); ++j)
            chart.Values[j] +=
                ListValue(table.At(row, TReportField::ColumnName(valueIds[j]))) + QLatin1Char(';');
    }
    DropTrailingSemicolon(chart.Categories);
    for (QString& title : chart.Titles)
        DropTrailingSemicolon(title);
    for (QString& values : chart.Values)
        DropTrailingSemicolon(values);
    return chart;
}

// ---- stored definitions

QStringList TManagerReports::StoredInputProperties(qint32 dateType) {
    // Names of the input properties kept with a template. The custom SQL command is kept in seven
    // pieces, named for stretches of 255 characters (7 x 255 = 1785), which LoadTemplateInput
    // joins again.
    QStringList names{QStringLiteral("DateStart"),
                      QStringLiteral("DateStop"),
                      QStringLiteral("IdScale"),
                      QStringLiteral("IdWeightingType"),
                      QStringLiteral("IdSortField"),
                      QStringLiteral("SortAscending"),
                      QStringLiteral("SortDescending"),
                      QStringLiteral("IsPortrait"),
                      QStringLiteral("IsLandscape"),
                      QStringLiteral("DateType"),
                      QStringLiteral("CustomDate"),
                      QStringLiteral("IdUnitOut"),
                      QStringLiteral("IdRoundingOut"),
                      QStringLiteral("ReportType"),
                      QStringLiteral("WithStatistics"),
                      QStringLiteral("ReportAlignCol"),
                      QStringLiteral("CustomSqlCommand_1_255"),
                      QStringLiteral("CustomSqlCommand_256_510"),
                      QStringLiteral("CustomSqlCommand_511_765"),
                      QStringLiteral("CustomSqlCommand_766_1020"),
                      QStringLiteral("CustomSqlCommand_1021_1275"),
                      QStringLiteral("CustomSqlCommand_1276_1530"),
                      QStringLiteral("CustomSqlCommand_1531_1785")};
    QStringList excluded;
    // Decides which dates are left out of a stored template. Type 2 keeps CustomDate without start
    // and stop, type 3 keeps start and stop without CustomDate, and a type not listed keeps all
    // three.
    switch (dateType) {
    case 0: // current day, month and week: the dates follow the day the report runs
    case 1:
    case 4:
        excluded = {QStringLiteral("CustomDate"), QStringLiteral("DateStart"), QStringLiteral("DateStop")};
        break;
    case 2:
        excluded = {QStringLiteral("DateStart"), QStringLiteral("DateStop")};
        break;
    case 3:
        excluded = {QStringLiteral("CustomDate")};
        break;
    default:
        break;
    }
    for (const QString& name : excluded)
        names.removeAll(name);
    return names;
}

// What a template remembers of each field, including its tick and its filter (ValueStr, IdValue).
// The name is not among them: it comes from LoadReportFields, so a stored template shows the
// field's current name.
QStringList TManagerReports::StoredFieldProperties() {
    return {QStringLiteral("DateAuthor"),      QStringLiteral("IdAttributeType"),
            QStringLiteral("IdWeightingType"), QStringLiteral("HasTare"),
            QStringLiteral("IsConstant"),      QStringLiteral("IsUnique"),
            QStringLiteral("IsRequired"),      QStringLiteral("Checked"),
            QStringLiteral("ValueStr"),        QStringLiteral("IdValue")};
}

namespace {

// Saving and loading share this builder, so both use the same type and list names; what varies
// with dateType is the set of date properties.
TSerializeLayout TemplateLayout(qint32 dateType) {
    return {QString::fromLatin1(TServiceSerializeDB::ReportTemplateType),
            QStringLiteral("TObjectList<cItemReports.TReportField>"),
            TManagerReports::StoredInputProperties(dateType), TManagerReports::StoredFieldProperties()};
}

} // namespace

// Pairs each field with its ID as text, the key of its stored entry. The entries hold raw
// pointers, so the fields have to outlive the returned list.
QList<TSerializedEntry> TManagerReports::Entries(TReportFieldList& fields) const {
    QList<TSerializedEntry> entries;
    for (const TReportFieldPtr& field : fields)
        entries.append({field.get(), QString::number(field->IdField())});
    return entries;
}

const TItemSerializeDbList& TManagerReports::GetTemplates() {
    // The rows are read from the database when marked stale, and a successful save marks them so.
    // The returned reference is to the cached list, whose content changes with the next reload.
    if (reloadTemplates_) {
        store_.LoadRows(QString::fromLatin1(TServiceSerializeDB::ReportTemplateType), 0, templates_, 0);
        reloadTemplates_ = false;
    }
    return templates_;
}

void TManagerReports::CopyTemplatesForEdit() {
    // Works on copies, so edits and delete marks stay out of templates_ until SaveTemplateList
    // succeeds; calling this again discards them.
    editTemplates_.clear();
    for (const TItemSerializeDbPtr& row : GetTemplates()) {
        auto copy = std::make_shared<TItemSerializeDb>();
        copy->Assign(*row);
        editTemplates_.append(copy);
    }
}

TItemSerializeDbPtr TManagerReports::FindTemplate(qint32 id) {
    for (const TItemSerializeDbPtr& row : GetTemplates())
        if (row->Id() == id)
            return row;
    return nullptr;
}

// Takes the first total template in loaded order; type 0 accepts a total template of any weighing
// type. Returns 0 when there is none, which PrintTotalReport reports as a missing definition.
qint32 TManagerReports::FindTotalTemplate(qint32 idWeightingType) {
    for (const TItemSerializeDbPtr& row : GetTemplates())
        if (row->IsTotal() && (idWeightingType == 0 || row->IdWeightingType() == idWeightingType))
            return row->Id();
    return 0;
}

QList<QPair<qint32, QString>> TManagerReports::MenuTemplates() {
    QList<QPair<qint32, QString>> menu;
    for (const TItemSerializeDbPtr& row : GetTemplates())
        if (row->IsDefault())
            menu.append({row->Id(), row->Name()});
    return menu;
}

void TManagerReports::SaveTemplate(const QString& name, bool showInMenu, bool dateChangeEnabled,
                                   TResultRec& result) {
    // The layout follows the wizard's current date type, so the dates written differ from one
    // template to another.
    store_.SaveObject(name, showInMenu, dateChangeEnabled, TemplateLayout(Input().DateType()), &Input(),
                      Entries(wizard_.Fields), result);
    // A failed save leaves the cached list in use.
    if (result.IsOk)
        reloadTemplates_ = true;
}

// Stops at the first changed row without a name and returns its index in Value, so the caller can
// go to it. Deleted and unchanged rows are not checked, so a nameless row marked as deleted does
// not block saving.
void TManagerReports::ValidateTemplates(TResultRec& result) {
    result = TResultRec();
    for (int row = 0; row < editTemplates_.size(); ++row) {
        const TItemSerializeDb& item = *editTemplates_[row];
        if (!item.IsDeleted() && item.IsModified() && item.Name().trimmed().isEmpty()) {
            result.Value = row;
            result.Info = strtxtManagerReports048();
            return;
        }
    }
    result.IsOk = true;
}

void TManagerReports::SaveTemplateList(bool changed, TResultRec& result) {
    result = TResultRec();
    // Nothing was edited, so this succeeds without touching the database.
    if (!changed) {
        result.IsOk = true;
        return;
    }
    ValidateTemplates(result);
    if (!result.IsOk)
        return;
    // Gets the whole edit list, with the rows DeleteTemplate marked still in it.
    store_.SaveRoots(editTemplates_, result);
    if (result.IsOk)
        reloadTemplates_ = true;
}

// Marks the row in the edit list and leaves it in place, so the other row numbers stay valid;
// nothing reaches the database before SaveTemplateList. canModify is asked with the author's ID,
// and an empty function means no check.
void TManagerReports::DeleteTemplate(int row, const std::function<bool(qint32)>& canModify,
                                     TResultRec& result) {
    result = TResultRec();
    if (row < 0 || row >= editTemplates_.size()) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    TItemSerializeDb& item = *editTemplates_[row];
    if (canModify && !canModify(item.IdAuthor())) {
        result.Info = strtxtManagerAccessGroup004();
        result.Value = row;
        return;
    }
    item.SetIsDeleted(true);
    result.IsOk = true;
}

void TManagerReports::LoadTemplateInput(qint32 id, TInputForReport& input) {
    // Passing no entries and no handler restricts the load to the input; the fields are read
    // separately by GetReportListTemplate.
    store_.LoadObject(TemplateLayout(3), id, {}, &input, {});
    input.JoinCustomSqlCommand();
}

// Applies a stored template to fields that are already loaded: it sets and orders them but adds
// none, so LoadReportFields has to run first.
void TManagerReports::GetReportListTemplate(qint32 id, TReportFieldList& fields) {
    // Clears the positions of a template applied earlier, which would otherwise mix with the new
    // ones.
    for (const TReportFieldPtr& field : fields)
        field->SetStoredPosition(0);
    store_.LoadObject(TemplateLayout(3), id, Entries(fields), nullptr, [](QObject& entry, int position) {
        // The cast holds because Entries puts nothing but TReportField objects into the list.
        static_cast<TReportField&>(entry).SetStoredPosition(position);
    });
    // Fields the template does not hold keep position 0 and come before those with a positive one,
    // ordered by OrderKey. With A at position 2, B at 1 and C not stored, the order is C, B, A.
    std::stable_sort(fields.begin(), fields.end(), [](const TReportFieldPtr& a, const TReportFieldPtr& b) {
        if (a->StoredPosition() != b->StoredPosition())
            return a->StoredPosition() < b->StoredPosition();
        return a->OrderKey() < b->OrderKey();
    });
}

std::unique_ptr<TReportRequest> TManagerReports::RequestFromTemplate(qint32 id) {
    auto request = std::make_unique<TReportRequest>();
    // The order matters: the input supplies the weighing type that LoadReportFields needs, and the
    // loaded fields are what the template then fills and sorts.
    LoadTemplateInput(id, request->Input());
    LoadReportFields(*request);
    GetReportListTemplate(id, request->Fields);
    return request;
}

// ---- reports

bool TManagerReports::PrepareFields(TReportRequest& request, bool forExport, TWeighingReportLayout& layout) {
    TInputForReport& input = request.Input();
    // A request can be run more than once, so what the previous run collected is cleared first.
    input.SeriesIds.clear();
    input.Fields.clear();
    input.IdMinAttributeType = lookups_.MinAttributeType ? lookups_.MinAttributeType() : 0;
    input.IdMaxAttributeType = lookups_.MaxAttributeType ? lookups_.MaxAttributeType() : 0;
    int n = 0;
    for (const TReportFieldPtr& field : request.Fields) {
        if (!field->IsIncluded(input.ReportType()))
            continue;
        // The input gets copies, so changes made to them during the run do not reach the request's
        // own fields.
        auto copy = std::make_shared<TReportField>(field->OrderKey());
        copy->Assign(*field);
        input.Fields.append(copy);
        // Layout columns count from 1 over the included fields alone: row number, gross, tare and
        // net in that order give GrossColumn 2, TareColumn 3 and NetColumn 4.
        ++n;
        if (forExport)
            continue;
        const qint32 id = field->IdAttributeType();
        if (id == kGrossField)
            layout.GrossColumn = n;
        else if (id == kTareField)
            layout.TareColumn = n;
        else if (id == kNetField)
            layout.NetColumn = n;
        // The first series field with a filter value decides; later ones are ignored.
        if (id == kSeriesField && field->IdValue() > 0 && input.SeriesIds.isEmpty())
            input.SeriesIds.append(field->IdValue());
        const qint32 type = field->IdDataType();
        // The row number is left out by its ID, since its data type 11 would otherwise put it
        // among the right-aligned columns.
        if (input.ReportAlignCol() == 1 && id != kRowNumberField &&
            (type == 11 || type == 12 || type == 27 || type == 28))
            layout.RightAligned.append(n);
    }
    return n > 0;
}

TResultRec TManagerReports::ShowReport(TReportRequest& request, const TReportOutput& output,
                                       const TReportGridView* grid) {
    if (!output.Print && !output.Preview && !output.ExportPdf)
        return Failed(QString());
    // Showing and closing the progress window process events, so the user can ask for another
    // report while this one is running; that request is turned away here.
    if (running_)
        return Failed(BusyText());
    TRunGuard guard(running_);
    // Declared after the guard and so destroyed before it: running_ is still set while
    // CloseProgress processes events, whichever return is taken.
    struct TProgressCloser {
        TManagerReports* Manager;
        ~TProgressCloser() { Manager->CloseProgress(); }
    } closer{this};
    if (output.ShowProgress) {
        CloseProgress();
        ShowProgress(output.Owner);
        ProgressCallback(strtxtManagerReports086(), false);
    }

    TInputForReport& input = request.Input();
    input.IsFormattedOutput = true;
    input.IsGridMode = grid != nullptr;
    // A grid brings its own rows and their order, so neither a weighing type nor a sort field is
    // required for it.
    if (grid) {
        CreateBasicStatsColumn(*grid, request.Fields);
    } else if (input.IdWeightingType() <= 0) {
        return Failed(strtxtManagerReports009());
    } else if (input.IdSortField() == 0) {
        return Failed(strtxtManagerReports037());
    }

    TWeighingReportLayout layout;
    PrepareFields(request, false, layout);
    int columns = static_cast<int>(input.Fields.size());
    // Only grid reports are cut to the widest template; the names of the dropped columns are kept
    // for the message at the end. A wizard report goes to ChooseTemplate with its full count.
    if (grid && columns > TWeighingReportRun::MaxColumns) {
        for (int i = TWeighingReportRun::MaxColumns; i < columns; ++i)
            layout.ColumnsLeftOut.append(input.Fields[i]->Name());
        columns = TWeighingReportRun::MaxColumns;
    }
    // Raises just the number used to choose the template; no column is added.
    if (grid && columns < TWeighingReportRun::MinColumns)
        columns = TWeighingReportRun::MinColumns;

    qint32 chartGroup = 0;
    QList<qint32> chartValues;
    // The chart fields and the template are settled before the table is filled, so a report that
    // cannot be made costs no query.
    if (input.ReportType() == 2) {
        chartGroup = GetChartGroupField(request.Fields);
        chartValues = GetChartValueFields(request.Fields);
        if (chartGroup == 0 || chartValues.isEmpty())
            return Failed(strtxtManagerReports010());
    }
    QString error;
    if (!TWeighingReportRun::ChooseTemplate(lookups_.TemplatesFolder(), columns, input.ReportType(),
                                            input.GetIsLandscape(), layout.TemplatePath, error))
        return Failed(error);

    // Shared rather than local, because a preview still lays the run out after this method has
    // returned.
    auto table = std::make_shared<TReportTable>();
    auto stats = std::make_shared<TReportStatsList>();
    TResultForReport filled;
    if (grid) {
        // Has to come before FillFromGrid, which writes only into columns the table already has.
        // The statistics are not calculated here, as the grid's caller supplies them.
        service_.FillWeightingsReport(input, *table, filled, nullptr);
        if (filled.IsFailed())
            return Failed(filled.Error);
        FillFromGrid(*grid, input.IdUnitOut(), *table);
        // Needs the finished rows. The column belongs to the row number's ID: 100 - 17 = 83.
        TServiceReports::NumberRows(*table, QStringLiteral("field_83"));
        *stats = request.Stats;
    } else {
        service_.FillWeightingsReport(input, *table, filled, stats.get());
        if (filled.IsFailed())
            return Failed(filled.Error);
        // A cancelled fill ends without a message, an empty result with one.
        if (filled.RowCount == 0 || table->RowCount() == 0)
            return Failed(filled.IsCancelled ? QString() : strtxtManagerReports010());
    }

    TReportTemplate report;
    const TResultRec loaded = TReportTemplateXml::Load(layout.TemplatePath, report);
    if (!loaded.IsOk)
        return loaded;
    TReportChartData chart;
    if (input.ReportType() == 2)
        chart = BuildChartData(request.Fields, chartGroup, chartValues, *table);
    TReportHeadTexts head = lookups_.HeadTexts(input);
    // Set here because the lookup sees the input but not the request's fields.
    head.SortCaption = GetSortCaption(input, request.Fields);
    // Owns what the run refers to; Output passes it to the preview together with the run.
    auto keepAlive = std::make_shared<std::vector<std::shared_ptr<const void>>>();
    keepAlive->push_back(table);
    keepAlive->push_back(stats);
    const std::shared_ptr<TReportRun> run =
        TWeighingReportRun::Build(report, *table, input, layout, head, stats,
                                  input.ReportType() == 2 ? &chart : nullptr, Now(), *keepAlive);
    // The progress window goes before a preview or printout appears; the closer at the end then
    // finds nothing to do.
    CloseProgress();
    TResultRec result = Output(run, keepAlive, output);
    if (result.IsOk && !layout.ColumnsLeftOut.isEmpty())
        result.InfoMessage = Tr("The report prints the first %1 columns; left out: %2.")
                                 .arg(TWeighingReportRun::MaxColumns)
                                 .arg(layout.ColumnsLeftOut.join(QStringLiteral(", ")));
    return result;
}

// Printing takes precedence: with Print set no preview opens, while a PDF can accompany either.
// data owns what run refers to and is moved into the preview, the one user of the run that
// outlives this call.
TResultRec TManagerReports::Output(const std::shared_ptr<TReportRun>& run, std::shared_ptr<const void> data,
                                   const TReportOutput& output) {
    // A printout needs the whole document, and so does a PDF beside the
    // preview (which lays the run out on a thread of its own); a PDF alone
    // is written page by page as the layout goes.
    TReportDocument document;
    const bool wholeDocument = output.Print || (output.ExportPdf && output.Preview);
    if (wholeDocument) {
        const TResultRec laid = TReportLayout::Build(*run, document);
        if (!laid.IsOk)
            return laid;
    }
    TResultRec result;
    result.IsOk = true;
    if (output.Print) {
        result = TReportPrintOutput::Print(document, output.PrinterName, 1, Tr("Weighing report"));
        if (!result.IsOk)
            return result;
    } else if (output.Preview) {
        // The window deletes itself when closed, and show returns at once, so the run flag is
        // released while the preview is still open.
        auto* preview = new TFormReportPreview(output.Owner);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setWindowModality(Qt::ApplicationModal);
        preview->LayOut(run, std::move(data));
        preview->show();
    }
    // A printout or preview is already out by now, so a failure from here on concerns the PDF
    // alone.
    if (output.ExportPdf) {
        const QString folder = output.PdfFolder.trimmed();
        // QDir takes an empty path as the current directory, so a blank folder is refused instead
        // of writing there.
        if (folder.isEmpty())
            return Failed(Tr("No folder is set for the report's PDF file."));
        if (!QDir().mkpath(folder))
            return Failed(Tr("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
        // Seconds and milliseconds keep two reports of one minute apart; a
        // name that is still taken gets a number instead of replacing a file.
        const QString stem = QDir(folder).filePath(Now().toString(QStringLiteral("yyyy-MM-dd hhmmsszzz")));
        QString path = stem + QStringLiteral(".pdf");
        // The first name has no number, the next tries are "_2", "_3" and so on until one is free.
        for (int i = 2; QFileInfo::exists(path); ++i)
            path = stem + QStringLiteral("_%1.pdf").arg(i);
        const TResultRec written =
            wholeDocument ? TReportPdfOutput::Write(document, path) : TReportPdfOutput::Write(*run, path);
        if (!written.IsOk)
            return written;
        // Set after a successful write, so a failed one leaves the previous path in place.
        lastPdfPath_ = path;
    }
    return result;
}

TResultRec TManagerReports::ExportToFile(TReportRequest& request, const QString& fileName, bool showProgress,
                                         QWidget* owner) {
    if (running_)
        return Failed(BusyText());
    TRunGuard guard(running_);
    struct TProgressCloser {
        TManagerReports* Manager;
        ~TProgressCloser() { Manager->CloseProgress(); }
    } closer{this};
    if (showProgress) {
        CloseProgress();
        ShowProgress(owner);
        ProgressCallback(strtxtManagerReports086(), false);
    }
    TInputForReport& input = request.Input();
    // The export takes unformatted values, whereas ShowReport asks for formatted ones.
    input.IsFormattedOutput = false;
    input.IsGridMode = false;
    if (input.IdWeightingType() <= 0)
        return Failed(strtxtManagerReports009());
    if (input.IdSortField() == 0)
        return Failed(strtxtManagerReports037());
    TWeighingReportLayout layout;
    PrepareFields(request, true, layout);
    TReportTable table;
    TResultForReport filled;
    // Replaces the request's statistics, which are written below the name of this same request's
    // report.
    service_.FillWeightingsReport(input, table, filled, &request.Stats);
    if (filled.IsFailed())
        return Failed(filled.Error);
    if (filled.RowCount == 0 || table.RowCount() == 0)
        return Failed(filled.IsCancelled ? QString() : strtxtManagerReports010());

    QString path = fileName;
    // The file is asked for after the fill, so no dialog appears for a report without rows. The
    // progress window is closed first, and cancelling the dialog ends without a message.
    if (path.isEmpty()) {
        CloseProgress();
        path = AskExportPath(owner);
        if (path.isEmpty())
            return Failed(QString());
    }
    TReportExportTable exportTable;
    // Points at the local table, so the export has to be written before this method returns.
    exportTable.Rows = &table;
    exportTable.SheetName = strtxtManagerReports047();
    for (int column : TWeighingReportRun::VisibleColumns(table))
        exportTable.Columns.append({table.Column(column).Name, table.Column(column).Label});
    for (const TItemReportStats& row : request.Stats)
        exportTable.Statistics.append({row.Caption, row.Value});
    return TReportTableExport::Write(exportTable, path);
}

QString TManagerReports::AskExportPath(QWidget* owner) const {
    QString proposed =
        strtxtFormReportCreator003() + THelpFunctions::FormatDateTimeDef(QString(), false, true, Now());
    // The formatted time can hold slashes or colons, which a file name may not: "14:05" becomes
    // "14_05".
    proposed.replace(QRegularExpression(QStringLiteral("[/\\\\:]")), QStringLiteral("_"));
    return QFileDialog::getSaveFileName(
        owner, strtxtManagerReports049(), proposed + QStringLiteral(".xlsx"),
        Tr("Excel files (*.xlsx);;HTML files (*.html *.htm);;RTF files (*.rtf)"));
}

TResultRec TManagerReports::PrintTotalReport(qint32 idScale, qint32 customValue4, const TReportOutput& output,
                                             qint32 idWeighing, qint32 idWeightingType) {
    TResultRec result;
    const qint32 id = FindTotalTemplate(idWeightingType);
    if (id == 0) {
        result.Info = Tr("No total report is defined for the weighing type %1.").arg(idWeightingType);
    } else {
        // The template supplies fields and settings; LoadTotalReportRange then adjusts its input
        // to the weighings this total covers before the report is run.
        std::unique_ptr<TReportRequest> request = RequestFromTemplate(id);
        service_.LoadTotalReportRange(customValue4, idScale, idWeighing, idWeightingType, request->Input(),
                                      result);
        if (result.IsOk) {
            TReportOutput run = output;
            // Overrides the caller's setting: a window appears just for a preview, so an
            // unattended printout shows none.
            run.ShowProgress = output.Preview;
            result = ShowReport(*request, run);
        }
    }
    // Unattended runs (a total announced by an indicator) have nobody to
    // show the reason to.
    if (!result.IsOk && !result.Info.isEmpty())
        qCWarning(lcReports) << "total report of scale" << idScale << "type" << idWeightingType << ":"
                             << result.Info;
    return result;
}

// ---- grid mode

void TManagerReports::CreateBasicStatsColumn(const TReportGridView& view, TReportFieldList& fields) {
    // Appends to the given list, so it expects a request whose fields do not yet hold the grid's
    // columns. Order key 1 puts the row number ahead of the grid columns, whose keys start at
    // 1000.
    auto number = std::make_shared<TReportField>(1);
    number->SetIdField(kRowNumberField);
    number->SetIdAttributeType(kRowNumberField);
    number->SetName(strtxtManagerReports068());
    number->SetIdDataType(11);
    number->SetChecked(true);
    fields.append(number);
    for (int index = 0; index < view.Columns.size(); ++index) {
        const QString name = view.Columns[index].FieldName.toUpper();
        // The ID column is not printed; FillFromGrid stores it as id_weighing.
        if (name.isEmpty() || name == QLatin1String("ID"))
            continue;
        // An ordinary column gets its grid position plus 1000, while the weights get fixed IDs.
        // Grid columns ID, NAME and VALUE_NET give the row number, NAME with ID 1001 and VALUE_NET
        // with ID -3, in that order.
        qint32 id = 1000 + index;
        qint32 type = 17;
        if (name == QLatin1String("VALUE_NET"))
            id = kNetField, type = 12;
        else if (name == QLatin1String("VALUE_GROSS"))
            id = kGrossField, type = 12;
        else if (name == QLatin1String("VALUE_TARE"))
            id = kTareField, type = 12;
        else if (name == QLatin1String("VALUE_WGT_1"))
            id = -15, type = 12;
        else if (name == QLatin1String("VALUE_WGT_2"))
            id = -16, type = 12;
        auto field = std::make_shared<TReportField>(1000 + index);
        field->SetIdField(id);
        field->SetIdAttributeType(id);
        field->SetName(view.Columns[index].Caption);
        field->SetIdDataType(type);
        field->SetChecked(true);
        fields.append(field);
    }
    std::stable_sort(fields.begin(), fields.end(), [](const TReportFieldPtr& a, const TReportFieldPtr& b) {
        return a->OrderKey() < b->OrderKey();
    });
}

void TManagerReports::FillFromGrid(const TReportGridView& view, qint32 unit, TReportTable& table) {
    int idColumn = -1;
    int unitColumn = -1;
    for (int c = 0; c < view.Columns.size(); ++c) {
        const QString name = view.Columns[c].FieldName.toUpper();
        if (name == QLatin1String("ID"))
            idColumn = c;
        else if (name == QLatin1String("ID_UNIT"))
            unitColumn = c;
    }
    // The column number is 100 plus the ID set in CreateBasicStatsColumn: net -3 gives field_97,
    // VALUE_WGT_1 -15 gives field_85. A change on one side needs the same change on the other.
    const QHash<QString, QString> weightColumns{{QStringLiteral("VALUE_NET"), QStringLiteral("field_97")},
                                                {QStringLiteral("VALUE_GROSS"), QStringLiteral("field_95")},
                                                {QStringLiteral("VALUE_TARE"), QStringLiteral("field_96")},
                                                {QStringLiteral("VALUE_WGT_1"), QStringLiteral("field_85")},
                                                {QStringLiteral("VALUE_WGT_2"), QStringLiteral("field_84")}};
    // The weights are converted to the output unit, so the ID_UNIT column shows this name instead
    // of the row's own unit. Without a connection it is empty.
    const QString unitName =
        TConnectionFb::AccessInstance(0) && TConnectionFb::AccessInstance(0)->IsConnected()
            ? TManagerDictionaries::GetInstance()->GetUnitName(unit)
            : QString();
    for (int row = 0; row < view.RowCount; ++row) {
        const int stored = table.AppendRow();
        if (idColumn >= 0 && table.HasColumn(QStringLiteral("id_weighing")))
            table.SetStoredValue(stored, QStringLiteral("id_weighing"), view.Value(row, idColumn));
        // Rows of a grid without an ID_UNIT column are converted as unit 23.
        const qint32 rowUnit = unitColumn >= 0 ? view.Value(row, unitColumn).toInt() : 23;
        for (int c = 0; c < view.Columns.size(); ++c) {
            const QString name = view.Columns[c].FieldName.toUpper();
            if (name.isEmpty() || name == QLatin1String("ID"))
                continue;
            // Weights are converted from the stored value, as the displayed text need not be a
            // plain number; other columns take the text the grid shows.
            if (weightColumns.contains(name)) {
                const QString column = weightColumns.value(name);
                if (table.HasColumn(column))
                    table.SetStoredValue(
                        stored, column,
                        THelpFunctions::ConvertWeightUnitVar(view.Value(row, c), rowUnit, unit));
                continue;
            }
            // Matches the ID 1000 + index from CreateBasicStatsColumn: grid column 4 has ID 1004
            // and is stored in field_1104.
            const QString column = QStringLiteral("field_%1").arg(1100 + c);
            if (!table.HasColumn(column))
                continue;
            table.SetStoredValue(stored, column,
                                 name == QLatin1String("ID_UNIT") ? unitName : view.Display(row, c));
        }
    }
}

// ---- progress

void TManagerReports::ShowProgress(QWidget* owner) {
    // Widgets need a QApplication. Without one no window is made, and ProgressCallback then lets
    // the run continue.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    auto* window = new TFormProgress(owner, QString(), 4, false, true, false);
    window->setAttribute(Qt::WA_DeleteOnClose);
    progress_ = window;
    // The callback captures this, so CloseProgress has to take it out again.
    service_.SetProgress(
        [this](const QString& text, bool isCaption) { return ProgressCallback(text, isCaption); });
    window->show();
    // Lets the window paint before the long query starts.
    QCoreApplication::processEvents();
}

void TManagerReports::CloseProgress() {
    // Makes repeated calls harmless, so it can be called before a run, in the middle and at its
    // end.
    if (!progress_)
        return;
    // The callback goes first, so the service no longer reports to a closing window. progress_ is
    // cleared before events are processed, so a nested call returns at once.
    service_.SetProgress(nullptr);
    progress_->close();
    progress_ = nullptr;
    QCoreApplication::processEvents();
}

// A caption advances the bar, other text is just shown, and an empty text merely processes events
// so that a click on cancel is noticed. Returns -1 once the user has cancelled, otherwise 0.
int TManagerReports::ProgressCallback(const QString& text, bool isCaption) {
    if (!progress_)
        return 0;
    if (isCaption)
        progress_->StepIt(false, text);
    else if (!text.isEmpty())
        progress_->ShowText(text);
    else
        QCoreApplication::processEvents();
    // Tested again because the events processed above may have led to CloseProgress.
    return progress_ && progress_->Cancelled() ? -1 : 0;
}

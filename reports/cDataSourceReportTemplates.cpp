/*
 * Presents stored report definitions as an editable grid on top of a list that belongs to someone
 * else. MakeColumns describes the columns, Value and SetValue map a column number to a property of
 * the row's definition, and Template is the one place where a row number becomes an object. The
 * column list and the Column enum in the header must keep the same order, because cells and
 * captions alike are found by position.
 */
#include "cDataSourceReportTemplates.h"

#include "cManagerAccessGroups.h"

namespace {
// A cleared check cell arrives as a null value and counts as not ticked.
bool IsTicked(const QVariant& value) {
    return !value.isNull() && value.toBool();
}
} // namespace

// Captions pass through tr on each call, so a later call gives them in the language active by
// then. Being static, it can also run in the constructor's initialiser list, before the object's
// own members exist.
QList<TGridColumn> TDataSourceReportTemplates::MakeColumns() {
    QList<TGridColumn> columns{
        EntityColumn("colId", tr("ID"), TColumnKind::Number, false, true),
        EntityColumn("colName", tr("Name"), TColumnKind::Text, true, false, NameLength),
        EntityColumn("colIsDefault", tr("Show in menu"), TColumnKind::Check, true),
        EntityColumn("colIsChangeable", tr("Modification dates"), TColumnKind::Check, true),
        EntityColumn("colAuthor", tr("Created by")),
        EntityColumn("colCreationDate", tr("Create date"), TColumnKind::DateTime, false, false, 0,
                     TFilterKind::BeginsWith),
        EntityColumn("colIsModified", tr("Modified"), TColumnKind::Check, false, true),
        EntityColumn("colIsDeleted", tr("Deleted"), TColumnKind::Check, false, true),
        EntityColumn("colEmailAddress", tr("E-mail"), TColumnKind::Text, true, false, EmailLength),
        EntityColumn("colEmailDaily", tr("Daily"), TColumnKind::Check, true),
        EntityColumn("colEmailWeekly", tr("Weekly"), TColumnKind::Check, true),
        EntityColumn("colEmailMonthly", tr("Monthly"), TColumnKind::Check, true),
        EntityColumn("colIsTotal", tr("\"Total\""), TColumnKind::Check, true),
    };
    return columns;
}

// The list is held by reference and not copied, so it must outlive this object, and edits land
// directly in the caller's definitions. The authorName function is kept and must stay callable for
// just as long.
TDataSourceReportTemplates::TDataSourceReportTemplates(TItemSerializeDbList& templates,
                                                       std::function<QString(qint32)> authorName,
                                                       QObject* parent)
    : TDataSourceEntities(MakeColumns(), TManagerAccessGroups::RightReports, parent), FTemplates(templates),
      FAuthorName(std::move(authorName)) {}

// A row outside the list gives null, which Value and SetValue check before they use the item.
TItemSerializeDb* TDataSourceReportTemplates::Template(int row) const {
    return row >= 0 && row < FTemplates.size() ? FTemplates.at(row).get() : nullptr;
}

TItemDBBase* TDataSourceReportTemplates::Entity(int row) const {
    return Template(row);
}

// The definition itself is not touched here: the caller sets its deleted mark first, and this
// records the change and has the row shown again.
void TDataSourceReportTemplates::RowMarkedDeleted(int row) {
    SetModified(true);
    NotifyRowChanged(row);
}

void TDataSourceReportTemplates::RetranslateCaptions() {
    // Only the captions are taken from the fresh list. The index fits the existing columns because
    // the constructor used the same function.
    const QList<TGridColumn> columns = MakeColumns();
    for (int column = 0; column < columns.size(); ++column)
        setHeaderData(column, Qt::Horizontal, columns[column].Caption);
}

int TDataSourceReportTemplates::RowCount() const {
    return FTemplates.size();
}

QVariant TDataSourceReportTemplates::Value(int row, int column) const {
    const TItemSerializeDb* item = Template(row);
    if (!item)
        return {};
    switch (column) {
    case colId:
        return item->Id();
    case colName:
        return item->Name();
    case colIsDefault:
        return item->IsDefault();
    case colIsChangeable:
        return item->IsChangeable();
    case colAuthor:
        // The name is looked up at each read and not stored; if no function was given, the cell
        // stays empty.
        return FAuthorName ? FAuthorName(item->IdAuthor()) : QString();
    case colCreationDate:
        return item->DateAuthor();
    case colIsModified:
        return item->IsModified();
    case colIsDeleted:
        return item->IsDeleted();
    case colEmailAddress:
        return item->EmailAddress();
    case colEmailDaily:
        return item->EmailDaily();
    case colEmailWeekly:
        return item->EmailWeekly();
    case colEmailMonthly:
        return item->EmailMonthly();
    case colIsTotal:
        return item->IsTotal();
    default:
        return {};
    }
}

bool TDataSourceReportTemplates::SetValue(int row, int column, const QVariant& value) {
    TItemSerializeDb* item = Template(row);
    if (!item)
        return false;
    switch (column) {
    case colName:
        // Cutting to NameLength happens before the rename, so a name of 60 characters is renamed
        // to its first 50. The e-mail address is cut in the same way at 250.
        item->Rename(value.toString().left(NameLength));
        return true;
    case colIsDefault:
        item->SetIsDefault(IsTicked(value));
        return true;
    case colIsChangeable:
        item->SetIsChangeable(IsTicked(value));
        return true;
    case colEmailAddress:
        item->SetEmailAddress(value.toString().left(EmailLength));
        return true;
    case colEmailDaily:
        item->SetEmailDaily(IsTicked(value));
        return true;
    case colEmailWeekly:
        item->SetEmailWeekly(IsTicked(value));
        return true;
    case colEmailMonthly:
        item->SetEmailMonthly(IsTicked(value));
        return true;
    case colIsTotal:
        item->SetIsTotal(IsTicked(value));
        return true;
    // ID, author, creation date and the two state columns end here: a write to them is refused and
    // the definition stays as it was.
    default:
        return false;
    }
}

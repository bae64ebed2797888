/*
 * Presents two lists of alert rules as editable grids, one for rules with times and an interval,
 * one for rules with a text. Each constructor describes its columns, Value reads a cell from the
 * rule of that row, and SetValue converts an edit, stores it in the same rule and marks the source
 * as modified. Columns are addressed by their position, so the constructors' lists, the Column
 * enums in the header and the shared state columns must keep the same order.
 */
#include "cDataSourceAlert.h"

namespace {

// The captions here are the grids' keys; the window shows its own.

// The columns every rule grid ends with.
QList<TGridColumn> WithStateColumns(QList<TGridColumn> columns) {
    // StateValue finds these three by their distance from the first, so they must stay together,
    // in this order, at the end of the list and of both Column enums.
    columns << EntityColumn("colIsModified", QStringLiteral("Modified"), TColumnKind::Check, false, true)
            << EntityColumn("colIsDeleted", QStringLiteral("Deleted"), TColumnKind::Check, false, true)
            << EntityColumn("colAuthor", QStringLiteral("Author"), TColumnKind::Number, false, true);
    return columns;
}

// The state columns' values; false for another column.
bool StateValue(const TItemDBBase& rule, int column, int firstStateColumn, QVariant& value) {
    // With colIsModified at 7 in the first grid, column 8 gives 1 and answers the deleted mark. A
    // column before the state block gives a negative number, falls to the default and is left to
    // the caller's own switch.
    switch (column - firstStateColumn) {
    case 0:
        value = rule.IsModified();
        return true;
    case 1:
        value = rule.IsDeleted();
        return true;
    case 2:
        value = rule.IdAuthor();
        return true;
    default:
        return false;
    }
}

// A cleared check cell arrives as a null value and counts as not ticked.
bool IsTicked(const QVariant& value) {
    return !value.isNull() && value.toBool();
}

} // namespace

// The position in this list is the column number: "colHourStart" is third and must match
// colHourStart, which is 2. A new column goes into both places, before the state columns.
TDataSourceAlertNoWgt::TDataSourceAlertNoWgt(TAlertNoWgtList& rules, QObject* parent)
    : TDataSourceAlertRules(
          WithStateColumns({
              EntityColumn("colId", QStringLiteral("ID"), TColumnKind::Number, false, true),
              EntityColumn("colWeekDay", QStringLiteral("Day of week"), TColumnKind::Text, true),
              EntityColumn("colHourStart", QStringLiteral("Time from"), TColumnKind::Text, true),
              EntityColumn("colHourStop", QStringLiteral("Time to"), TColumnKind::Text, true),
              EntityColumn("colIntervalMin", QStringLiteral("Interval [min]"), TColumnKind::Number, true),
              EntityColumn("colIdScale", QStringLiteral("Scale"), TColumnKind::Text, true),
              EntityColumn("colIsActive", QStringLiteral("Active"), TColumnKind::Check, true),
          }),
          rules, parent) {}

// Only the display text of the two time columns is made here, so 8:05 shows as "08:05". Other
// roles and columns, and rows without a rule, go to the base class; Value itself keeps answering a
// full QTime.
QVariant TDataSourceAlertNoWgt::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole && (index.column() == colHourStart || index.column() == colHourStop))
        if (const TAlertNoWgt* rule = Rule(index.row()))
            return (index.column() == colHourStart ? rule->HourStart() : rule->HourStop())
                .toString(QStringLiteral("HH:mm"));
    return TDataSourceAlertRules::data(index, role);
}

QVariant TDataSourceAlertNoWgt::Value(int row, int column) const {
    const TAlertNoWgt* rule = Rule(row);
    if (!rule)
        return {};
    QVariant state;
    // The state columns are tried first, so the switch below handles only the columns particular
    // to this rule.
    if (StateValue(*rule, column, colIsModified, state))
        return state;
    switch (column) {
    case colId:
        return rule->Id();
    case colWeekDay:
        return rule->WeekDay();
    case colHourStart:
        return rule->HourStart();
    case colHourStop:
        return rule->HourStop();
    case colIntervalMin:
        return rule->IntervalMin();
    case colIdScale:
        return rule->IdScale();
    case colIsActive:
        return rule->IsActive();
    default:
        return {};
    }
}

// Times are rebuilt from hour and minute alone, so 08:30:45 is stored as 08:30. The time is worked
// out for every column but used only by the two hour columns. Numbers go through toInt, which
// gives 0 for text that is not a number.
bool TDataSourceAlertNoWgt::SetValue(int row, int column, const QVariant& value) {
    TAlertNoWgt* rule = Rule(row);
    if (!rule)
        return false;
    // A cleared cell stores 0, false or midnight.
    const QTime time =
        value.toTime().isValid() ? QTime(value.toTime().hour(), value.toTime().minute()) : QTime(0, 0);
    switch (column) {
    case colWeekDay:
        rule->SetWeekDay(value.toInt());
        break;
    case colHourStart:
        rule->SetHourStart(time);
        break;
    case colHourStop:
        rule->SetHourStop(time);
        break;
    case colIntervalMin:
        rule->SetIntervalMin(value.toInt());
        break;
    case colIdScale:
        rule->SetIdScale(value.toInt());
        break;
    case colIsActive:
        rule->SetIsActive(IsTicked(value));
        break;
    // The ID and state columns are refused here, before SetModified, so a rejected write does not
    // mark the source as changed.
    default:
        return false;
    }
    SetModified(true);
    return true;
}

// TextLength is given to the text column here and applied again in SetValue; both must use the
// same constant.
TDataSourceAlertXhErrors::TDataSourceAlertXhErrors(TAlertXhErrorList& rules, QObject* parent)
    : TDataSourceAlertRules(
          WithStateColumns({
              EntityColumn("colId", QStringLiteral("ID"), TColumnKind::Number, false, true),
              EntityColumn("colTextEr", QStringLiteral("Text"), TColumnKind::Text, true, false,
                           TAlertXhError::TextLength),
              EntityColumn("colIdScale", QStringLiteral("Scale"), TColumnKind::Text, true),
              EntityColumn("colIsActive", QStringLiteral("Active"), TColumnKind::Check, true),
          }),
          rules, parent) {}

QVariant TDataSourceAlertXhErrors::Value(int row, int column) const {
    const TAlertXhError* rule = Rule(row);
    if (!rule)
        return {};
    QVariant state;
    // The state block starts at 4 in this grid, not 7, which is why the start is passed in rather
    // than fixed in StateValue.
    if (StateValue(*rule, column, colIsModified, state))
        return state;
    switch (column) {
    case colId:
        return rule->Id();
    case colTextEr:
        return rule->TextEr();
    case colIdScale:
        return rule->IdScale();
    case colIsActive:
        return rule->IsActive();
    default:
        return {};
    }
}

bool TDataSourceAlertXhErrors::SetValue(int row, int column, const QVariant& value) {
    TAlertXhError* rule = Rule(row);
    if (!rule)
        return false;
    switch (column) {
    case colTextEr:
        // The cut is made on the value itself, so a text longer than TextLength loses its end
        // whatever way the write came.
        rule->SetTextEr(value.toString().left(TAlertXhError::TextLength));
        break;
    case colIdScale:
        rule->SetIdScale(value.toInt());
        break;
    case colIsActive:
        rule->SetIsActive(IsTicked(value));
        break;
    default:
        return false;
    }
    // Reached after any accepted column, even if the new value equals the old one.
    SetModified(true);
    return true;
}

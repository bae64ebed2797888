#pragma once

#include "cDataSourceEntities.h"
#include "cItemAlert.h"
#include "cManagerAccessGroups.h"

// The alert window's grids over the alert manager's edit copies (not owned).
// Rows are editable when the current user may change them under the alerts
// right; a delete only marks the row until the list is saved.
template <typename T> class TDataSourceAlertRules : public TDataSourceEntities {
public:
    // Appends a new rule as the window's Add makes it; answers its row.
    int Append() {
        return AppendRow([this] {
            auto rule = std::make_shared<T>();
            rule->SetIsActive(true);
            InitNew(*rule);
            FRules.append(rule);
        });
    }
    T* Rule(int row) const { return row >= 0 && row < FRules.size() ? FRules.at(row).get() : nullptr; }

protected:
    TDataSourceAlertRules(QList<TGridColumn> columns, QList<std::shared_ptr<T>>& rules, QObject* parent)
        : TDataSourceEntities(std::move(columns), TManagerAccessGroups::RightAlerts, parent), FRules(rules) {}
    virtual void InitNew(T&) {}
    int RowCount() const override { return int(FRules.size()); }
    TItemDBBase* Entity(int row) const override { return Rule(row); }

private:
    QList<std::shared_ptr<T>>& FRules;
};

class TDataSourceAlertNoWgt : public TDataSourceAlertRules<TAlertNoWgt> {
    Q_OBJECT
public:
    enum Column {
        colId,
        colWeekDay,
        colHourStart,
        colHourStop,
        colIntervalMin,
        colIdScale,
        colIsActive,
        colIsModified,
        colIsDeleted,
        colAuthor
    };
    explicit TDataSourceAlertNoWgt(TAlertNoWgtList& rules, QObject* parent = nullptr);
    // Times of day show as hours and minutes.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    void InitNew(TAlertNoWgt& rule) override { rule.SetWeekDay(1); }
    QVariant Value(int row, int column) const override;
    bool SetValue(int row, int column, const QVariant& value) override;
};

class TDataSourceAlertXhErrors : public TDataSourceAlertRules<TAlertXhError> {
    Q_OBJECT
public:
    enum Column { colId, colTextEr, colIdScale, colIsActive, colIsModified, colIsDeleted, colAuthor };
    explicit TDataSourceAlertXhErrors(TAlertXhErrorList& rules, QObject* parent = nullptr);

protected:
    QVariant Value(int row, int column) const override;
    bool SetValue(int row, int column, const QVariant& value) override;
};

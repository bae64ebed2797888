#pragma once

#include "cItemDBBase.h"
#include "uListKit.h"

#include <QList>
#include <functional>
#include <memory>

// Values written into grid cells: Null counts as 0, false or an empty text.
namespace TDataSourceValues {
inline qint32 NullAsInt(const QVariant& value) {
    return value.isNull() ? 0 : value.toInt();
}
inline bool NullAsBool(const QVariant& value) {
    return value.isNull() ? false : value.toBool();
}
inline QString NullAsText(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}
} // namespace TDataSourceValues

// One column of a model over items of type T. Without Write the column is
// read-only.
template <class T> struct TDataSourceColumn {
    const char* Name;
    std::function<QVariant(const T&)> Read;
    std::function<void(T&, const QVariant&)> Write;
    // Flags are check boxes in the list windows.
    TColumnKind Kind = TColumnKind::Text;
};

// The base columns every list shows the same way.
template <class T> struct TBaseColumns {
    static TDataSourceColumn<T> Id() {
        return {"Id", [](const T& i) { return QVariant(i.Id()); }, {}};
    }
    static TDataSourceColumn<T> Name() {
        return {"Name", [](const T& i) { return QVariant(i.Name()); },
                [](T& i, const QVariant& v) { i.SetName(TDataSourceValues::NullAsText(v)); }};
    }
    static TDataSourceColumn<T> IsModified() {
        return {"IsModified", [](const T& i) { return QVariant(i.IsModified()); }, {}, TColumnKind::Check};
    }
    static TDataSourceColumn<T> IsDeleted() {
        return {"IsDeleted", [](const T& i) { return QVariant(i.IsDeleted()); },
                [](T& i, const QVariant& v) { i.SetIsDeleted(TDataSourceValues::NullAsBool(v)); },
                TColumnKind::Check};
    }
    static TDataSourceColumn<T> IdAuthor() {
        return {"IdAuthor", [](const T& i) { return QVariant(i.IdAuthor()); }, {}};
    }
    static TDataSourceColumn<T> IsActive() {
        return {"IsActive", [](const T& i) { return QVariant(i.IsActive()); },
                [](T& i, const QVariant& v) { i.SetIsActive(TDataSourceValues::NullAsBool(v)); },
                TColumnKind::Check};
    }
};

// Columns over an item's own getter and setter pair.
namespace TDataSourceColumns {

template <class T>
TDataSourceColumn<T> IntColumn(const char* name, qint32 (T::*read)() const, void (T::*write)(qint32)) {
    return {name, [read](const T& i) { return QVariant((i.*read)()); },
            [write](T& i, const QVariant& v) { (i.*write)(TDataSourceValues::NullAsInt(v)); }};
}

template <class T>
TDataSourceColumn<T> BoolColumn(const char* name, bool (T::*read)() const, void (T::*write)(bool)) {
    return {name, [read](const T& i) { return QVariant((i.*read)()); },
            [write](T& i, const QVariant& v) { (i.*write)(TDataSourceValues::NullAsBool(v)); },
            TColumnKind::Check};
}

template <class T>
TDataSourceColumn<T> TextColumn(const char* name, QString (T::*read)() const,
                                void (T::*write)(const QString&)) {
    return {name, [read](const T& i) { return QVariant((i.*read)()); },
            [write](T& i, const QVariant& v) { (i.*write)(TDataSourceValues::NullAsText(v)); }};
}

} // namespace TDataSourceColumns

// The master-data grid models: a model over a list of shared items it does
// not own (the manager's edit list, or the child list of the focused master
// row), with a fixed column table (the window's column order). Cell edits go
// through the item setters, so exactly the edited items become modified;
// IsModified tells the manager that the grid changed something, and the
// manager clears it whenever it hands the model out again.
//
// Id, IsModified and IdAuthor are read-only: a writable ID would let an edit
// be stored onto another row, and writing IsModified off would drop an edit
// from the save.
template <class T> class TDataSourceOf : public TGridDataSource {
public:
    using Ptr = std::shared_ptr<T>;
    using List = QList<Ptr>;

    explicit TDataSourceOf(QList<TDataSourceColumn<T>> columns, QObject* parent = nullptr)
        : TGridDataSource(GridColumns(columns), parent), columns_(std::move(columns)) {}

    // The item at a row, or nullptr outside the shown list.
    Ptr GetItem(int row) const {
        const List* list = ShownList();
        return list && row >= 0 && row < list->size() ? list->at(row) : nullptr;
    }

    // The reading of a cell; invalid outside the list or the column table.
    QVariant GetValue(int row, int column) const {
        if (!GetItem(row) || column < 0 || column >= columns_.size())
            return QVariant();
        return columns_.at(column).Read(*GetItem(row));
    }

    // Writes a cell through the item's setter and sets IsModified. False,
    // changing nothing, outside the list or for a read-only column.
    bool SetValue(int row, int column, const QVariant& value) override {
        if (!GetItem(row) || column < 0 || column >= columns_.size() || !columns_.at(column).Write)
            return false;
        columns_.at(column).Write(*GetItem(row), value);
        SetModified(true);
        NotifyRowChanged(row);
        return true;
    }

    // Tells the views that the rows changed (after list operations).
    void DataChanged() { Refresh(); }

protected:
    // The list the rows come from; nullptr when there is none (a detail
    // model without a master row).
    virtual List* ShownList() const = 0;

    int RowCount() const override {
        const List* list = ShownList();
        return list ? int(list->size()) : 0;
    }
    QVariant Value(int row, int column) const override { return GetValue(row, column); }
    TRowState RowState(int row) const override {
        const Ptr item = GetItem(row);
        if (!item)
            return TRowState::Normal;
        return item->IsDeleted()    ? TRowState::Deleted
               : item->IsModified() ? TRowState::Modified
                                    : TRowState::Normal;
    }

    // Appends a row at the end of the shown list through append (which adds
    // the item), telling the views before and after; answers the new row.
    int AppendRow(const std::function<void()>& append) {
        const int row = RowCount();
        beginInsertRows(QModelIndex(), row, row);
        append();
        endInsertRows();
        SetModified(true);
        return row;
    }

    void AllRowsChanged() {
        if (RowCount() > 0)
            emit dataChanged(index(0, 0), index(RowCount() - 1, columnCount() - 1));
    }

    // Marks a row deleted unless it is built in; false when nothing changed.
    bool MarkDeleted(int row, const std::function<void(T&)>& alsoChildren = {}) {
        Ptr item = GetItem(row);
        if (!item || !item->CanBeDeleted())
            return false;
        item->SetIsDeleted(true);
        if (alsoChildren)
            alsoChildren(*item);
        SetModified(true);
        NotifyRowChanged(row);
        return true;
    }

private:
    static QList<TGridColumn> GridColumns(const QList<TDataSourceColumn<T>>& columns) {
        QList<TGridColumn> result;
        for (const TDataSourceColumn<T>& column : columns) {
            TGridColumn grid;
            grid.Name = QString::fromLatin1(column.Name);
            grid.Caption = grid.Name;
            grid.Editable = bool(column.Write);
            grid.Kind = column.Kind;
            result.append(grid);
        }
        return result;
    }

    QList<TDataSourceColumn<T>> columns_;
};

// A model over the items of a list owned by the model's creator.
template <class T> class TDataSourceList : public TDataSourceOf<T> {
public:
    using typename TDataSourceOf<T>::List;
    TDataSourceList(List* list, QList<TDataSourceColumn<T>> columns, QObject* parent = nullptr)
        : TDataSourceOf<T>(std::move(columns), parent), list_(list) {}

    // Appends a new item (ID 0, modified) and answers its row.
    int AppendRecord() {
        return this->AppendRow([this] { list_->append(std::make_shared<T>()); });
    }

protected:
    List* ShownList() const override { return list_; }

private:
    List* list_;
};

// The detail level of a master/detail pair: shows the child list of the
// master model's row that the window focused (SetMasterRecordIndex).
template <class TMaster, class TChild> class TDataSourceDetail : public TDataSourceOf<TChild> {
public:
    using typename TDataSourceOf<TChild>::List;
    using MasterModel = TDataSourceOf<TMaster>;
    using ChildListOf = std::function<List&(TMaster&)>;

    TDataSourceDetail(MasterModel* master, ChildListOf children, QList<TDataSourceColumn<TChild>> columns,
                      QObject* parent = nullptr)
        : TDataSourceOf<TChild>(std::move(columns), parent), master_(master), children_(std::move(children)) {
        // Whatever the master changes (a reload, a cascading delete) may
        // change the rows shown here.
        QObject::connect(master_, &QAbstractItemModel::modelReset, this, [this] { this->DataChanged(); });
        QObject::connect(master_, &QAbstractItemModel::dataChanged, this, [this] { this->DataChanged(); });
    }

    int GetMasterRecordIndex() const { return masterRow_; }
    void SetMasterRecordIndex(int row) {
        masterRow_ = row;
        this->DataChanged();
    }
    std::shared_ptr<TMaster> GetMasterItem() const { return master_->GetItem(masterRow_); }

protected:
    List* ShownList() const override {
        std::shared_ptr<TMaster> masterItem = GetMasterItem();
        return masterItem ? &children_(*masterItem) : nullptr;
    }

    // Moves a child one place within the master's list (the object itself
    // moves, so pointers to it stay valid); false when it cannot move.
    bool MoveChild(int row, int delta) {
        List* list = ShownList();
        if (!list)
            return false;
        const int target = row + delta;
        if (row < 0 || row >= list->size() || target < 0 || target >= list->size())
            return false;
        list->move(row, target);
        this->SetModified(true);
        this->DataChanged();
        return true;
    }

    // Appends a child to the master row's list and answers its row, or -1
    // without a master row.
    int AppendChild(const std::shared_ptr<TChild>& child) {
        List* list = ShownList();
        if (!list)
            return -1;
        list->append(child);
        this->SetModified(true);
        this->DataChanged();
        return int(list->size()) - 1;
    }

private:
    MasterModel* master_;
    ChildListOf children_;
    int masterRow_ = -1;
};

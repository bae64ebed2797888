#pragma once

#include "cItemDBBase.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>
#include <memory>

// Base of the master-data grid models. A model shows a list it does not own
// (the manager's edit list, or the child list of the focused master row) and
// turns cell edits into item setter calls, so exactly the edited items become
// modified. Modified tells the manager that the grid changed something; the
// manager clears it whenever it hands the model out again.
//
// Columns have fixed numbers (the window's column order). Id, IsModified and
// IdAuthor are read-only: a writable ID would let an edit be stored onto
// another row, and writing IsModified off would drop an edit from the save.
class TDataSourceItemsBase : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSourceItemsBase(QObject* parent = nullptr);

    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }

    // The grid's view of a cell: the reading column; invalid outside the list
    // or for an unknown column.
    QVariant GetValue(int row, int column) const;
    // Writes a cell through the item's setter (Null counts as 0, false or an
    // empty text) and sets Modified. False, changing nothing, for a row
    // outside the list or a read-only column.
    bool SetValue(int row, int column, const QVariant& value);
    // Tells the views that the rows changed (after list operations).
    void DataChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static qint32 NullAsInt(const QVariant& value);
    static bool NullAsBool(const QVariant& value);
    static QString NullAsText(const QVariant& value);

protected:
    virtual int RecordCount() const = 0;
    virtual int ColumnTotal() const = 0;
    virtual QString ColumnName(int column) const = 0;
    virtual bool IsWritable(int column) const = 0;
    virtual QVariant ReadCell(int row, int column) const = 0;
    virtual void WriteCell(int row, int column, const QVariant& value) = 0;
    // Appends a row at the end of the shown list through append (which adds
    // the item) and tells the views; answers the new row.
    int AppendRow(const std::function<void()>& append);
    void RowChanged(int row);
    void AllRowsChanged();

private:
    bool modified_ = false;
};

// One column of a model over items of type T. Without Write the column is
// read-only.
template <class T> struct TDataSourceColumn {
    const char* Name;
    std::function<QVariant(const T&)> Read;
    std::function<void(T&, const QVariant&)> Write;
};

// The base columns every list shows the same way.
template <class T> struct TBaseColumns {
    static TDataSourceColumn<T> Id() {
        return {"Id", [](const T& i) { return QVariant(i.Id()); }, {}};
    }
    static TDataSourceColumn<T> Name() {
        return {"Name", [](const T& i) { return QVariant(i.Name()); },
                [](T& i, const QVariant& v) { i.SetName(TDataSourceItemsBase::NullAsText(v)); }};
    }
    static TDataSourceColumn<T> IsModified() {
        return {"IsModified", [](const T& i) { return QVariant(i.IsModified()); }, {}};
    }
    static TDataSourceColumn<T> IsDeleted() {
        return {"IsDeleted", [](const T& i) { return QVariant(i.IsDeleted()); },
                [](T& i, const QVariant& v) { i.SetIsDeleted(TDataSourceItemsBase::NullAsBool(v)); }};
    }
    static TDataSourceColumn<T> IdAuthor() {
        return {"IdAuthor", [](const T& i) { return QVariant(i.IdAuthor()); }, {}};
    }
    static TDataSourceColumn<T> IsActive() {
        return {"IsActive", [](const T& i) { return QVariant(i.IsActive()); },
                [](T& i, const QVariant& v) { i.SetIsActive(TDataSourceItemsBase::NullAsBool(v)); }};
    }
};

// Columns over an item's own getter and setter pair.
namespace TDataSourceColumns {

template <class T>
TDataSourceColumn<T> IntColumn(const char* name, qint32 (T::*read)() const, void (T::*write)(qint32)) {
    return {name, [read](const T& i) { return QVariant((i.*read)()); },
            [write](T& i, const QVariant& v) { (i.*write)(TDataSourceItemsBase::NullAsInt(v)); }};
}

template <class T>
TDataSourceColumn<T> BoolColumn(const char* name, bool (T::*read)() const, void (T::*write)(bool)) {
    return {name, [read](const T& i) { return QVariant((i.*read)()); },
            [write](T& i, const QVariant& v) { (i.*write)(TDataSourceItemsBase::NullAsBool(v)); }};
}

template <class T>
TDataSourceColumn<T> TextColumn(const char* name, QString (T::*read)() const,
                                void (T::*write)(const QString&)) {
    return {name, [read](const T& i) { return QVariant((i.*read)()); },
            [write](T& i, const QVariant& v) { (i.*write)(TDataSourceItemsBase::NullAsText(v)); }};
}

} // namespace TDataSourceColumns

// A model over a list of shared items with a fixed column table.
template <class T> class TDataSourceOf : public TDataSourceItemsBase {
public:
    using Ptr = std::shared_ptr<T>;
    using List = QList<Ptr>;

    explicit TDataSourceOf(QList<TDataSourceColumn<T>> columns, QObject* parent = nullptr)
        : TDataSourceItemsBase(parent), columns_(std::move(columns)) {}

    // The item at a row, or nullptr outside the shown list.
    Ptr GetItem(int row) const {
        const List* list = ShownList();
        return list && row >= 0 && row < list->size() ? list->at(row) : nullptr;
    }

protected:
    // The list the rows come from; nullptr when there is none (a detail
    // model without a master row).
    virtual List* ShownList() const = 0;

    int RecordCount() const override {
        const List* list = ShownList();
        return list ? int(list->size()) : 0;
    }
    int ColumnTotal() const override { return int(columns_.size()); }
    QString ColumnName(int column) const override { return QString::fromLatin1(columns_.at(column).Name); }
    bool IsWritable(int column) const override { return bool(columns_.at(column).Write); }
    QVariant ReadCell(int row, int column) const override { return columns_.at(column).Read(*GetItem(row)); }
    void WriteCell(int row, int column, const QVariant& value) override {
        columns_.at(column).Write(*GetItem(row), value);
    }

    void SetColumns(QList<TDataSourceColumn<T>> columns) { columns_ = std::move(columns); }

    // Marks a row deleted unless it is built in; false when nothing changed.
    bool MarkDeleted(int row, const std::function<void(T&)>& alsoChildren = {}) {
        Ptr item = GetItem(row);
        if (!item || !item->CanBeDeleted())
            return false;
        item->SetIsDeleted(true);
        if (alsoChildren)
            alsoChildren(*item);
        SetModified(true);
        RowChanged(row);
        return true;
    }

private:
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
        const int row = this->AppendRow([this] { list_->append(std::make_shared<T>()); });
        this->SetModified(true);
        return row;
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

#pragma once

#include "frmAncestorForMDIChild.h"
#include "uResultRec.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>

#include <functional>

class QAction;
class QLabel;
class QSplitter;
class QToolBar;
class TGridView;

// The cell editors of the master-data grids: the window's editing guard
// decides per cell whether an editor opens or a check box toggles; combo
// columns show and pick names for IDs (the list may differ per row); text
// columns take a length limit and may be upper case only; a commit hook lets
// a window act when a value is really written, not when editing starts.
class TMasterDataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using TGuard = std::function<bool(int sourceRow, int sourceColumn)>;
    using TItems = QList<QPair<QVariant, QString>>;
    using TItemsOf = std::function<TItems(int sourceRow)>;
    using TCommit = std::function<void(int sourceRow, const QVariant& value)>;

    explicit TMasterDataGridDelegate(TGridView* grid);

    void SetGuard(TGuard guard) { FGuard = std::move(guard); }
    void SetComboColumn(int sourceColumn, TItemsOf items) { FCombos.insert(sourceColumn, std::move(items)); }
    void SetTextColumn(int sourceColumn, int maxLength, bool upperCase);
    // Runs just before a value of the column is written into the source.
    void SetBeforeCommit(int sourceColumn, TCommit commit) {
        FCommits.insert(sourceColumn, std::move(commit));
    }

    // Whether the cell may be edited now (the guard, and the source's flags).
    bool CanEdit(int sourceRow, int sourceColumn) const;
    // Writes the value of an editor still open and closes it.
    void PostPendingEdit();
    // The text a combo column shows for a value.
    QString ComboText(int sourceRow, int sourceColumn, const QVariant& value) const;
    // Writes a value as a committed edit would (the commit hook runs first);
    // false when the guard refuses the cell.
    bool CommitValue(int sourceRow, int sourceColumn, const QVariant& value);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    struct TTextColumn {
        int MaxLength = 0;
        bool UpperCase = false;
    };
    QModelIndex SourceIndex(const QModelIndex& viewIndex) const;
    void RunCommit(const QModelIndex& sourceIndex, const QVariant& value) const;

    TGridView* FGrid;
    TGuard FGuard;
    QHash<int, TItemsOf> FCombos;
    QHash<int, TTextColumn> FTexts;
    QHash<int, TCommit> FCommits;
    mutable QPointer<QWidget> FOpenEditor;
};

// A master grid over a detail grid: the detail shows the children of the
// master's focused row. The level the user worked in last is the "focused
// view" the window's actions ask about.
class TMasterDetailGrids : public QWidget {
    Q_OBJECT
public:
    // setMasterRow: tells the detail source which master row to show.
    TMasterDetailGrids(const QString& name, std::function<void(int masterRow)> setMasterRow,
                       QWidget* parent = nullptr);

    TGridView* Master() const { return FMaster; }
    TGridView* Detail() const { return FDetail; }
    bool IsDetailFocused() const { return FDetailFocused; }
    void SetDetailFocused(bool detail) { FDetailFocused = detail; }
    // Hands the focused master row to the detail again (after a rebind).
    void SyncDetail();
    // Focuses a master row and then a row of its children.
    void FocusDetailRow(int masterRow, int detailRow, int column = -1);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TGridView* FMaster;
    TGridView* FDetail;
    std::function<void(int)> FSetMasterRow;
    bool FDetailFocused = false;
};

// Base of the master-data editing windows (dictionaries, element types,
// weighing types, attribute export): one instance per class, grids over a
// manager's editable copies, the access level of the window's right, a save
// routine per editable area and a close query that offers to save every
// changed area in a fixed order. The dictionaries window lives in the main
// window's workspace; the others are application-modal windows of their own.
class TFormMasterDataList : public TFormAncestorForMDIChild {
    Q_OBJECT
public:
    // One editable area: how it knows and saves its changes.
    struct TSaveArea {
        std::function<bool()> IsModified;
        std::function<void(TResultRec&)> Save;
        std::function<void()> Saved;                   // reload flags, main-window updates
        std::function<void(const TResultRec&)> Failed; // after the warning: focus the failing row
        QAction* SaveAction = nullptr;                 // disabled: never saved, never asked
        TGridView* Grid = nullptr;                     // takes the focus after a failure
        bool AlwaysShowInfo = false;                   // the save's remark even without ShowInfo
    };

    TFormMasterDataList(qint32 idRight, QWidget* parent = nullptr);

    qint32 IdRight() const { return FIdRight; }
    // The user's level for the window's right (7 none ... 10 full).
    int AccessLevel() const;
    bool IsReadOnly() const;

    // These windows never reload on the main window's broadcast.
    void RefreshIfClass(const QString&) override {}
    bool CloseQuery() override;

    // Runs the area's save; false (with the warning shown) when it failed.
    bool SaveArea(int area, bool showInfo);
    const QList<TSaveArea>& Areas() const { return FAreas; }

    // Writes every cell editor still open into its source (the focus routine
    // of the windows: what the user typed counts before an action runs).
    void PostPendingEdits();

    // The default editing guard: not built in, and the user may change rows
    // of the row's author under the window's right.
    bool CanModifyRow(const QVariant& id, const QVariant& idAuthor) const;

    // Look-up lists of the attribute columns: the data types (items of
    // dictionary 4), the user dictionaries and the element types.
    TMasterDataGridDelegate::TItems DataTypeItems() const { return FDataTypes; }
    // The "Kind" a data type takes: user dictionaries for 16, element types
    // for 21, nothing for the others.
    TMasterDataGridDelegate::TItems KindItems(qint32 idDataType) const;
    void FillLookups();
    // Sizes the columns to what they show (within bounds); the name column stretches.
    static void FitColumns(TGridView* grid);

protected:
    // Shows a window class's single instance: in the workspace, or as a
    // modal window of its own over the main window.
    static void ShowInstance(TFormMasterDataList* form, bool modal, const QSize& size);
    // False, with "You have no access to open module!", below minLevel.
    static bool MayOpen(qint32 idRight, int minLevel);

    int AddSaveArea(const TSaveArea& area);
    TGridView* AddGrid(TGridView* grid);
    // A grid's captions, hidden columns, contains filter on the name column
    // and its delegate.
    TMasterDataGridDelegate* SetupGrid(TGridView* grid, const QStringList& captions, const QList<int>& hidden,
                                       int nameColumn);
    QToolBar* AddToolBar(const QString& name);
    // The white band over the modal windows: an icon and a bold text.
    QWidget* MakeHeader(QLabel*& text);
    // A panel of a toolbar over a widget.
    static QWidget* MakePanel(QToolBar* bar, QWidget* content, QWidget* parent);
    // The narrow column of buttons between two panels (hints only).
    static QWidget* MakeSideButtons(const QList<QAction*>& actions, QWidget* parent);
    // Disables the actions at read-only level (8 or below).
    void DisableWhenReadOnly(const QList<QAction*>& actions);
    // Captions that follow the language.
    virtual void RetranslateUi() = 0;
    void changeEvent(QEvent* event) override;

private:
    qint32 FIdRight;
    QList<TSaveArea> FAreas;
    QList<QPointer<TGridView>> FGrids;
    TMasterDataGridDelegate::TItems FDataTypes;
    TMasterDataGridDelegate::TItems FUserDictionaries;
    TMasterDataGridDelegate::TItems FElementTypes;
};

// Shows a message box for a failed result with a text; nothing otherwise.
void ShowResultError(const TResultRec& result);
void ShowResultWarning(const TResultRec& result);

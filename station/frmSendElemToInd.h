#pragma once

#include "cManagerSendElemToInd.h"
#include "frmMasterDataList.h"

#include <QPointer>
#include <QStyledItemDelegate>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolBar;
class TGridView;

// Push buttons drawn in a grid cell, one per caption; a click on one
// reports the row and the button.
class TRowButtonsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TRowButtonsDelegate(TGridView* grid, const QStringList& captions);
    void SetCaptions(const QStringList& captions) { FCaptions = captions; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void Clicked(int sourceRow, int button);

private:
    int ButtonWidth() const;
    QRect ButtonRect(const QRect& cell, int button) const;

    TGridView* FGrid;
    QStringList FCaptions;
};

// The element tables of the indicators: the operator picks the table (an
// element type), its number and record limit, ticks the elements with their
// record numbers and names, ticks the scales and keeps groups of production
// lines, and sends the table to the ticked scales or to a group's lines.
// One window at a time.
class TFormSendElemToInd : public TFormMasterDataList {
    Q_OBJECT
public:
    static TFormSendElemToInd* GetInstance();
    static bool Exists();
    // The window in the workspace (created when needed).
    static TFormSendElemToInd* Open();
    ~TFormSendElemToInd() override;

    void RefreshIfClass(const QString&) override {}

    // Saves and sends the current table (mode as in SendLocal).
    TSendElemResult SendElements(int mode, const QString& lines, bool showMessages);
    // Whether the window holds edits not saved yet.
    bool HasUnsavedEdits() const;

    void actSaveExecute();
    void actSendExecute();
    void actRefreshExecute();
    void actAutoCodeExecute();
    void actGroupAddExecute();
    void actGroupDelExecute();
    void SendToGroup(int groupRow);
    void ElementButtonClicked(int row, int button);
    void SetAllElementsActive(bool active);
    void SetAllScalesActive(bool active);

    QAction* actClose = nullptr;
    QAction* actSave = nullptr;
    QAction* actSend = nullptr;
    QAction* actSendSrv = nullptr;
    QAction* actRefresh = nullptr;
    QAction* actAutoCode = nullptr;
    QAction* actGroupAdd = nullptr;
    QAction* actGroupDel = nullptr;
    QComboBox* cmbTables = nullptr;
    QSpinBox* seTableNr = nullptr;
    QSpinBox* seMaxRecNr = nullptr;
    QCheckBox* chbIsElemCheckAll = nullptr;
    QCheckBox* chbIsScaleCheckAll = nullptr;
    TGridView* gridElements = nullptr;
    TGridView* gridScales = nullptr;
    TGridView* gridGroups = nullptr;

protected:
    void RetranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TFormSendElemToInd();
    void FillTables();
    void TableChanged(int index);
    qint32 SelectedTableId() const;
    // Stores spins and lists; false (with the warning shown) when it failed.
    bool Save(bool showMessages);
    void Rebind();
    void FocusFailedRow(const TResultRec& result);
    void PlaceGrids();
    void FitColumnsToContents();
    TMasterDataGridDelegate* SetupSendGrid(TGridView* grid, QAbstractItemModel* source,
                                           const QList<int>& hidden, int stretchColumn);

    static QPointer<TFormSendElemToInd> FInstance;
    QLabel* lblHeader = nullptr;
    QLabel* lblTables = nullptr;
    QLabel* lblTableNr = nullptr;
    QLabel* lblMaxRecNr = nullptr;
    QToolBar* FToolBar = nullptr;
    QToolBar* FGroupBar = nullptr;
    QWidget* FElementsPanel = nullptr;
    TRowButtonsDelegate* FElemButtons = nullptr;
    TRowButtonsDelegate* FGroupButtons = nullptr;
    qint32 FShownTableId = 0;
};

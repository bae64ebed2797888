/*
 * Lets the user edit one camera's calibration rows in a grid whose model is built from the scale's
 * own configuration list. TManagerScales fills that list from the database and stores it again, so
 * manager and model work on the same rows. Adding, deleting and saving first commit an open cell
 * editor, and a successful save reloads everything. Closing goes through a check that may save
 * first and can refuse.
 */
#include "frmScaleCamConf.h"

#include "cDataSourceScaleCamConf.h"
#include "cItemScale.h"
#include "cManagerScales.h"
#include "frmAppMessages.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Range and result cells are edited with four decimals ("0.####").
class TCalibrationValueDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The default editor for a double is a spin box with two decimals, which would turn 0.1234
        // into 0.12; other editor types pass through unchanged.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor)) {
            spin->setDecimals(4);
            spin->setRange(-1e9, 1e9);
        }
        return editor;
    }
};

} // namespace

TFormScaleCamConf::TFormScaleCamConf(int cameraNr, TScale& scale, QWidget* parent)
    : QDialog(parent), FCameraNr(cameraNr), FScale(scale) {
    setObjectName(QStringLiteral("FormScaleCamConf"));
    setWindowTitle(tr("Configuration"));
    resize(486, 381);
    // Must come before the model is created, since the model is constructed from the list filled
    // here.
    TManagerScales::GetInstance()->LoadCameraConfigs(FScale, FCameraNr);
    FDataSource = new TDataSourceScaleCamConf(FScale.CameraConfigs(), this);

    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(tr("Configuration"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto addAction = [this, toolbar](const char* name, const QString& text,
                                     void (TFormScaleCamConf::*slot)()) {
        QAction* action = toolbar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addAction("actAdd", tr("Add"), &TFormScaleCamConf::Add);
    addAction("actDel", tr("Delete"), &TFormScaleCamConf::Delete);
    addAction("actRefresh", tr("Refresh"), &TFormScaleCamConf::Refresh);
    actSave = toolbar->addAction(tr("Save"));
    actSave->setObjectName(QStringLiteral("actSave"));
    // Save() returns a bool, so it doesn't fit the void member pointer that addAction takes; the
    // lambda drops the result.
    connect(actSave, &QAction::triggered, this, [this] { Save(); });
    QAction* close = toolbar->addAction(tr("Close"));
    close->setObjectName(QStringLiteral("actClose"));
    connect(close, &QAction::triggered, this, &QDialog::close);
    layout->addWidget(toolbar);

    gridScaleCamConf = new TGridView;
    gridScaleCamConf->setObjectName(QStringLiteral("gridScaleCamConf"));
    gridScaleCamConf->SetSourceModel(FDataSource);
    gridScaleCamConf->SetEmptyText(strtxtNoData());
    gridScaleCamConf->View()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // One delegate serves the three columns. The view doesn't take ownership of it, so it is
    // parented to the view.
    auto* delegate = new TCalibrationValueDelegate(gridScaleCamConf->View());
    for (int column : {TDataSourceScaleCamConf::colStart, TDataSourceScaleCamConf::colStop,
                       TDataSourceScaleCamConf::colResult})
        gridScaleCamConf->View()->setItemDelegateForColumn(column, delegate);
    layout->addWidget(gridScaleCamConf);
}

TFormScaleCamConf::~TFormScaleCamConf() = default;

// A toolbar click need not take the focus out of a cell, so its editor may still be open. An
// editor that survives the focus change is committed by hand, before closing, because closing
// alone doesn't write the value to the model.
void TFormScaleCamConf::CommitEdit() {
    QTableView* view = gridScaleCamConf->View();
    view->setFocus();
    const QModelIndex current = view->currentIndex();
    if (QWidget* editor = current.isValid() ? view->indexWidget(current) : nullptr) {
        QAbstractItemDelegate* delegate = view->itemDelegateForIndex(current);
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor);
    }
}

void TFormScaleCamConf::Add() {
    CommitEdit();
    const int row = FDataSource->AddRow(FScale.Id(), FCameraNr);
    gridScaleCamConf->FocusSourceRow(row, TDataSourceScaleCamConf::colStart);
}

void TFormScaleCamConf::Delete() {
    CommitEdit();
    // The grid can be sorted or filtered, so the model is given the source row, not the visible
    // one.
    FDataSource->DeleteRow(gridScaleCamConf->CurrentSourceRow());
}

// Asks nothing about unsaved rows. The list is loaded before the model's Reload(), which then
// shows the new rows.
void TFormScaleCamConf::Refresh() {
    gridScaleCamConf->ClearFiltersAndSort();
    TManagerScales::GetInstance()->LoadCameraConfigs(FScale, FCameraNr);
    FDataSource->Reload();
}

bool TFormScaleCamConf::Save() {
    CommitEdit();
    TResultRec result;
    TManagerScales::GetInstance()->SaveCameraConfigs(FScale, result);
    if (!result.IsOk) {
        if (!result.Info.isEmpty())
            ShowWarningMessage(result.Info);
        // On failure Value is used as a row index. With 3 rows, 0 to 2 move the focus; -1 or 3
        // leave the current cell alone.
        const int failed = result.Value;
        if (failed >= 0 && failed < FDataSource->rowCount())
            gridScaleCamConf->FocusSourceRow(failed);
        gridScaleCamConf->View()->setFocus();
        return false;
    }
    Refresh();
    return true;
}

// Answering no lets the dialog close without storing; answering yes lets it close only if Save()
// succeeds. With the save action disabled nothing is asked.
bool TFormScaleCamConf::CanClose() {
    if (!actSave->isEnabled() || !FDataSource->IsModified())
        return true;
    if (!ShowQuestionMessage(strtxtModyficationQuestion()))
        return true;
    return Save();
}

// QDialog's close event calls reject(), so skipping the base call here is what keeps the window
// open.
void TFormScaleCamConf::reject() {
    if (CanClose())
        QDialog::reject();
}

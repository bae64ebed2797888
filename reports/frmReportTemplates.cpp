/*
 * Shows the report manager's templates in an editable grid and lets the user delete, save or
 * e-mail them. The grid's model and the manager work on one edit list, so a row number in the
 * model is also an index into that list. The list is refilled or emptied only between BeginRebuild
 * and EndRebuild, which keeps the model in step with it. Refresh and a successful save both mark
 * the templates for reload, rebind the list and then call the opener's callback.
 */
#include "frmReportTemplates.h"

#include "cDataSourceReportTemplates.h"
#include "cItemSettings.h"
#include "cManagerAccessGroups.h"
#include "cManagerReports.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "frmAppMessages.h"
#include "frmMainVagomir.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
TManagerReports* Manager() {
    return TManagerReports::GetInstance();
}

// Handed to DeleteTemplate as the rule for whether the current user may change a row, given its
// author's ID.
bool MayChangeRowOf(qint32 idAuthor) {
    return TManagerAccessGroups::GetInstance()->CanModify(idAuthor, TManagerAccessGroups::RightReports);
}

using S = TDataSourceReportTemplates;
} // namespace

// A QPointer turns null when the window is destroyed, so the next Open builds a new one.
QPointer<TFormReportTemplates> TFormReportTemplates::FInstance;

// Read-only access is enough to open; without it the result is nullptr. A window that already
// exists is reused, and its callback is replaced by the latest caller's.
TFormReportTemplates* TFormReportTemplates::Open(std::function<void()> changed) {
    if (!MayOpen(TManagerAccessGroups::RightReports, TManagerAccessGroups::LevelReadOnly))
        return nullptr;
    if (!FInstance)
        FInstance = new TFormReportTemplates();
    FInstance->FChanged = std::move(changed);
    ShowInstance(FInstance, true, QSize(1100, 520));
    return FInstance;
}

TFormReportTemplates::TFormReportTemplates() : TFormMasterDataList(TManagerAccessGroups::RightReports) {
    setObjectName(QStringLiteral("FormReportTemplates"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(MakeHeader(FHeaderText));

    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    FToolBar = AddToolBar(QStringLiteral("barTemplates"));
    actClose = FToolBar->addAction(icon(QStyle::SP_DialogCloseButton), QString(), this, [this] { close(); });
    FToolBar->addSeparator();
    actTemplateRefresh = FToolBar->addAction(icon(QStyle::SP_BrowserReload), QString(), this,
                                             &TFormReportTemplates::actTemplateRefreshExecute);
    actTemplateDel = FToolBar->addAction(icon(QStyle::SP_TrashIcon), QString(), this,
                                         &TFormReportTemplates::actTemplateDelExecute);
    actTemplateSave = FToolBar->addAction(icon(QStyle::SP_DialogSaveButton), QString(), this,
                                          [this] { actTemplateSaveExecute(); });
    FToolBar->addSeparator();
    actEmail = FToolBar->addAction(icon(QStyle::SP_ArrowForward), QString(), this,
                                   &TFormReportTemplates::actEmailExecute);
    layout->addWidget(FToolBar);

    FSource = std::make_unique<TDataSourceReportTemplates>(Manager()->EditTemplates(), [](qint32 idUser) {
        return TManagerUsers::GetInstance()->GetUserName(idUser);
    });
    // The grid doesn't exist yet at this first call, which is why Rebind tests gridTemplates
    // before repainting.
    Rebind();
    gridTemplates = AddGrid(new TGridView(this));
    gridTemplates->setObjectName(QStringLiteral("gridTemplates"));
    gridTemplates->SetFilterRowVisible(true);
    gridTemplates->SetSourceModel(FSource.get());
    for (int column : {S::colId, S::colIsModified, S::colIsDeleted})
        gridTemplates->View()->setColumnHidden(column, true);
    layout->addWidget(gridTemplates, 1);
    auto* delegate = new TMasterDataGridDelegate(gridTemplates);
    delegate->SetTextColumn(S::colName, S::NameLength, false);
    delegate->SetTextColumn(S::colEmailAddress, S::EmailLength, false);
    gridTemplates->View()->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);

    TSaveArea area;
    area.IsModified = [this] { return FSource->IsModified(); };
    area.Save = [this](TResultRec& result) { Manager()->SaveTemplateList(FSource->IsModified(), result); };
    area.Saved = [this] {
        Manager()->MarkTemplatesForReload();
        Rebind();
        Changed();
    };
    // The result's Value is read as a source row. With 5 rows, 4 puts the focus on the last row's
    // name, while -1 or 5 leaves it where it is.
    area.Failed = [this](const TResultRec& result) {
        if (result.Value >= 0 && result.Value < FSource->rowCount())
            gridTemplates->FocusSourceRow(result.Value, S::colName);
    };
    area.SaveAction = actTemplateSave;
    area.Grid = gridTemplates;
    AddSaveArea(area);
    DisableWhenReadOnly({actTemplateDel, actTemplateSave});
    const TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    // Decided once, while the window is built: sending needs more than read-only access, active
    // e-mail, and a host and sender that aren't blank. The null test on the settings must stay
    // ahead of the calls through them.
    actEmail->setEnabled(!IsReadOnly() && settings && settings->EmailIsActive() &&
                         !settings->EmailHost().trimmed().isEmpty() &&
                         !settings->EmailSender().trimmed().isEmpty());
    // Comes last because it touches the actions, the model and, through SizeColumns, the grid.
    RetranslateUi();
}

// The model goes with the members, before QWidget deletes the child grid, so the grid must let go
// of it first. The manager's list outlives the window and is emptied here.
TFormReportTemplates::~TFormReportTemplates() {
    gridTemplates->SetSourceModel(nullptr);
    FSource->BeginRebuild();
    Manager()->ClearEditTemplates();
    FSource->EndRebuild();
}

void TFormReportTemplates::RetranslateUi() {
    setWindowTitle(tr("Report templates"));
    FHeaderText->setText(tr("Report templates"));
    FToolBar->setWindowTitle(tr(" Templates "));
    actClose->setText(tr("Close"));
    actClose->setToolTip(tr("Close window"));
    actTemplateRefresh->setText(tr("Refresh"));
    actTemplateRefresh->setToolTip(tr("Refresh templates list"));
    actTemplateDel->setText(tr("Delete"));
    actTemplateDel->setToolTip(tr("Delete template"));
    actTemplateSave->setText(tr("Save"));
    actTemplateSave->setToolTip(tr("Save templates"));
    actEmail->setText(tr("E-mail"));
    actEmail->setToolTip(tr("Send the template's reports by e-mail now"));
    FSource->RetranslateCaptions();
    SizeColumns();
}

// Runs after each retranslation, since the widths of the check columns follow their captions.
void TFormReportTemplates::SizeColumns() {
    // Check columns as wide as their captions; the addresses take the rest.
    QHeaderView* header = gridTemplates->View()->horizontalHeader();
    header->setStretchLastSection(false);
    // A caption 40 pixels wide gives 56 with the margin and is raised to 60; one of 90 gives 106.
    for (int column : {S::colIsDefault, S::colIsChangeable, S::colEmailDaily, S::colEmailWeekly,
                       S::colEmailMonthly, S::colIsTotal})
        header->resizeSection(column, qMax(60, header->fontMetrics().horizontalAdvance(
                                                   FSource->headerData(column, Qt::Horizontal).toString()) +
                                                   16));
    header->resizeSection(S::colName, 220);
    header->resizeSection(S::colAuthor, 140);
    // Measured on a sample text, so the width doesn't depend on the rows loaded.
    header->resizeSection(S::colCreationDate,
                          header->fontMetrics().horizontalAdvance(QStringLiteral("88 Mmm 8888 88:88")) + 24);
    header->setSectionResizeMode(S::colEmailAddress, QHeaderView::Stretch);
}

void TFormReportTemplates::Rebind() {
    // The edit copy is rebuilt under the grid: unsaved edits go.
    FSource->BeginRebuild();
    Manager()->CopyTemplatesForEdit();
    FSource->EndRebuild();
    // The fresh copy holds no edits, so the flag that the save area asks for is cleared.
    FSource->SetModified(false);
    if (gridTemplates)
        gridTemplates->View()->viewport()->update();
}

void TFormReportTemplates::Changed() {
    if (FChanged)
        FChanged();
}

void TFormReportTemplates::actTemplateRefreshExecute() {
    PostPendingEdits();
    gridTemplates->View()->setFocus();
    gridTemplates->ClearFiltersAndSort();
    // Must precede Rebind, which copies the templates again.
    Manager()->MarkTemplatesForReload();
    Rebind();
    Changed();
}

void TFormReportTemplates::actTemplateDelExecute() {
    PostPendingEdits();
    gridTemplates->View()->setFocus();
    // The source row, not the row on screen, so filtering and sorting don't shift the index.
    const int row = gridTemplates->CurrentSourceRow();
    TResultRec result;
    Manager()->DeleteTemplate(row, MayChangeRowOf, result);
    if (result.IsOk)
        FSource->RowMarkedDeleted(row);
    else
        ShowResultError(result);
}

bool TFormReportTemplates::actTemplateSaveExecute() {
    PostPendingEdits();
    gridTemplates->View()->setFocus();
    // Area 0 is the one the constructor adds.
    return SaveArea(0, false);
}

void TFormReportTemplates::actEmailExecute() {
    PostPendingEdits();
    const int row = gridTemplates->CurrentSourceRow();
    const TItemSerializeDbList& rows = Manager()->EditTemplates();
    // A row without a positive ID can't be sent, because the manager is given only the ID.
    if (row < 0 || row >= rows.size() || rows[row]->Id() <= 0)
        return;
    // Disabled before the call, so a second send can't start from here until the callback reports
    // back, with an empty text meaning success.
    actEmail->setEnabled(false);
    Manager()->SendReportEmails(rows[row]->Id(), this, [this](const QString& errorText) {
        actEmail->setEnabled(true);
        if (errorText.isEmpty())
            ShowInfoMessage(strtxtEmailTestCheck());
        else
            ShowErrorMessage(errorText);
    });
}

void InstallReportTemplatesCommand() {
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actReportTemplates"), [] {
        // The main window is looked up each time the callback runs, as it may be gone by then; its
        // report buttons are rebuilt from the changed templates.
        TFormReportTemplates::Open([] {
            if (TFormMainVagomir* main = TFormMainVagomir::Instance())
                main->BuildCustomReportButtons();
        });
    });
}

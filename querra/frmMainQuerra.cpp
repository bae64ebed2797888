/*
 * Builds the console window: toolbars, language box, tabs and a connection status. The constructor
 * creates the actions from kActionRows without captions, and ApplyTexts fills those in.
 * ShowConsole then picks the handle and driver, tests the attachment and opens the first tab. Tabs
 * share handle_, but each gets an executor of its own. Toolbar commands reach the current tab
 * through RunOnActiveForm, and SetLanguage passes a change on to the open tabs.
 */
#include "frmMainQuerra.h"

#include "cExecAnyDacSqlManager.h"
#include "cExecIbxSqlManager.h"
#include "frmExecSQL.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>

namespace Querra {

namespace {

// The values index bars_, so they must keep the order in which the constructor lists the toolbars.
enum TBar { BarActions, BarActiveTab, BarLanguage };

// The window's commands: most run the same command of the active tab; the
// first six need a connection.
struct TActionRow {
    const char* Name;
    TQuerraText Caption;
    QStyle::StandardPixmap Icon;
    TBar Bar;
    bool NeedsConnection;
    // Null for the two commands the window handles itself; the constructor connects those by their
    // object names.
    void (TFormExecSQL::*OnForm)();
};

constexpr TActionRow kActionRows[] = {
    {"actTabNewAdd", TQuerraText::actTabNewAdd, QStyle::SP_FileDialogNewFolder, BarActions, true, nullptr},
    {"actExecSql", TQuerraText::actExecSql, QStyle::SP_MediaPlay, BarActions, true,
     &TFormExecSQL::DoExecuteSql},
    {"actExecScript", TQuerraText::actExecScript, QStyle::SP_MediaSeekForward, BarActions, true,
     &TFormExecSQL::DoExecuteScript},
    {"actCommitSql", TQuerraText::actCommitSql, QStyle::SP_DialogApplyButton, BarActions, true,
     &TFormExecSQL::CommitTrans},
    {"actRollbackSql", TQuerraText::actRollbackSql, QStyle::SP_DialogCancelButton, BarActions, true,
     &TFormExecSQL::RollbackTrans},
    {"actFieldList", TQuerraText::actFieldList, QStyle::SP_FileDialogDetailedView, BarActions, true,
     &TFormExecSQL::DoExecuteSqlTableList},
    {"actLoadFromFile", TQuerraText::actLoadFromFile, QStyle::SP_DialogOpenButton, BarActiveTab, false,
     &TFormExecSQL::LoadFromFile},
    {"actSaveToFile", TQuerraText::actSaveToFile, QStyle::SP_DialogSaveButton, BarActiveTab, false,
     &TFormExecSQL::SaveToFile},
    {"actClose", TQuerraText::actClose, QStyle::SP_DialogCloseButton, BarActiveTab, false, nullptr},
};

constexpr int kLanguageTimerMs = 100;
constexpr int kStatusTextWidth = 300;

} // namespace

TFormMainQuerra::TFormMainQuerra(QWidget* parent) : QMainWindow(parent), TimerLang_(this) {
    setObjectName(QStringLiteral("FormMainQuerra"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Querra"));
    resize(1100, 680);

    auto* actions = addToolBar(QString());
    actions->setObjectName(QStringLiteral("barActions"));
    auto* activeTab = addToolBar(QString());
    activeTab->setObjectName(QStringLiteral("barActiveTab"));
    auto* languageBar = addToolBar(QString());
    languageBar->setObjectName(QStringLiteral("barLanguage"));
    bars_ = {actions, activeTab, languageBar};
    for (QToolBar* bar : bars_) {
        bar->setMovable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }

    for (const TActionRow& row : kActionRows) {
        auto* action = new QAction(style()->standardIcon(row.Icon), QString(), this);
        // The name is more than a label: the findChild calls below look up two actions by it, so a
        // renamed row must be renamed there too.
        action->setObjectName(QLatin1String(row.Name));
        bars_[row.Bar]->addAction(action);
        // The caption's id is kept beside the action so that ApplyTexts can set the text again in
        // another language.
        actions_.append({action, row.Caption});
        if (row.NeedsConnection)
            connectedActions_ << action;
        if (row.OnForm)
            connect(action, &QAction::triggered, this,
                    [this, onForm = row.OnForm] { RunOnActiveForm(onForm); });
    }
    connect(findChild<QAction*>(QStringLiteral("actTabNewAdd")), &QAction::triggered, this,
            &TFormMainQuerra::TabNewAdd);
    connect(findChild<QAction*>(QStringLiteral("actClose")), &QAction::triggered, this, &QWidget::close);

    cmbLang_ = new QComboBox(languageBar);
    cmbLang_->setObjectName(QStringLiteral("cmbLang"));
    cmbLang_->addItem(QStringLiteral("Polski"), LanguagePolish);
    cmbLang_->addItem(QStringLiteral("English"), LanguageEnglish);
    cmbLang_->addItem(QStringLiteral("Deutsch"), LanguageGerman);
    languageBar->addWidget(cmbLang_);
    // The activated signal comes only from a choice by the user. SetLanguage moves the box itself
    // with setCurrentIndex, which does not emit it, so the two do not call each other in a loop.
    connect(cmbLang_, &QComboBox::activated, this,
            [this](int index) { SetLanguage(cmbLang_->itemData(index).toInt()); });

    pcMain_ = new QTabWidget(this);
    pcMain_->setObjectName(QStringLiteral("pcMain"));
    setCentralWidget(pcMain_);

    statusImage_ = new QLabel(this);
    statusImage_->setObjectName(QStringLiteral("imgStatus"));
    statusText_ = new QLabel(this);
    statusText_->setObjectName(QStringLiteral("lblStatus"));
    statusText_->setFixedWidth(kStatusTextWidth);
    statusBar()->setObjectName(QStringLiteral("rbStatusBar"));
    statusBar()->addWidget(statusImage_);
    statusBar()->addWidget(statusText_);

    TimerLang_.setObjectName(QStringLiteral("TimerLang"));
    TimerLang_.setInterval(kLanguageTimerMs);
    connect(&TimerLang_, &QTimer::timeout, this, [this] {
        // The timer repeats by default; stopping it here gives one status update for each start.
        TimerLang_.stop();
        UpdateStatusBar();
    });

    ApplyTexts();
    UpdateStatusBar();
}

TFormMainQuerra::~TFormMainQuerra() = default;

// The order of steps matters: handle_, language_ and driverName_ must be set before TabNewAdd,
// which builds the tab's executor and form from them.
void TFormMainQuerra::ShowConsole(int32_t cliHandle, int32_t ibxHandle, int32_t language,
                                  int32_t driverKind) {
    isIbxMode_ = cliHandle == 0;
    // The client library's handles are unsigned 32-bit numbers; the entry
    // point carries them as signed ones.
    handle_ = static_cast<isc_db_handle>(static_cast<uint32_t>(isIbxMode_ ? ibxHandle : cliHandle));
    SetLanguage(language);
    // Any other kind leaves the name as it was, "IB" in a new window.
    if (driverKind == 0)
        driverName_ = QStringLiteral("IB");
    else if (driverKind == 1)
        driverName_ = QStringLiteral("MSSQL");
    // An MS SQL connection has no handle another module can adopt, so that
    // driver never connects here.
    connected_ = (isIbxMode_ || driverName_ == QLatin1String("IB")) && FbIsAttached(handle_);
    UpdateStatusBar();
    for (QAction* action : connectedActions_)
        action->setEnabled(connected_);
    // The tab is opened even without a connection; loading and saving files work there, while the
    // actions that need a connection are disabled.
    TabNewAdd();
    show();
}

void TFormMainQuerra::TabNewAdd() {
    // The counter only goes up, so no two tabs of a window get the same number.
    ++tabCounter_;
    std::unique_ptr<TExecSqlManager> executor;
    // The mode picks the executor class, and each tab gets an instance of its own, so a commit in
    // one tab leaves another tab's transaction open.
    if (isIbxMode_)
        executor = std::make_unique<TExecIbxSqlManager>(handle_);
    else
        executor = std::make_unique<TExecAnyDacSqlManager>(handle_, driverName_);
    auto* form = new TFormExecSQL(std::move(executor), language_, pcMain_);
    const QString caption = Text(TQuerraText::strtxtFormMainQuerra_003).arg(tabCounter_);
    const int index = pcMain_->addTab(form, caption);
    pcMain_->setTabToolTip(index, caption);
    forms_.append(form);
    pcMain_->setCurrentIndex(index);
}

TFormExecSQL* TFormMainQuerra::ActiveForm() const {
    // Null when there is no tab, which RunOnActiveForm takes as nothing to do.
    return qobject_cast<TFormExecSQL*>(pcMain_->currentWidget());
}

QList<TFormExecSQL*> TFormMainQuerra::Forms() const {
    QList<TFormExecSQL*> forms;
    for (const QPointer<TFormExecSQL>& form : forms_)
        if (form)
            forms << form;
    return forms;
}

void TFormMainQuerra::RunOnActiveForm(void (TFormExecSQL::*action)()) {
    if (TFormExecSQL* form = ActiveForm())
        (form->*action)();
}

void TFormMainQuerra::SetLanguage(int language) {
    const int normal = NormalLanguage(language);
    // Done before the early return, so the box shows the normalized language even when nothing
    // changes. The lookup goes by item data, not by position in the list.
    cmbLang_->setCurrentIndex(cmbLang_->findData(normal));
    if (normal == language_)
        return;
    language_ = normal;
    ApplyTexts();
    for (TFormExecSQL* form : Forms())
        form->SetLanguage(language_);
    // The status bar follows a moment later.
    TimerLang_.start();
}

void TFormMainQuerra::ApplyTexts() {
    for (const auto& [action, caption] : actions_) {
        action->setText(Text(caption));
        // The toolbar shows the text under the icon; the tooltip repeats it and must follow each
        // language change.
        action->setToolTip(action->text());
    }
    bars_[BarActions]->setWindowTitle(Text(TQuerraText::barActions));
    bars_[BarActiveTab]->setWindowTitle(Text(TQuerraText::barActiveTab));
    bars_[BarLanguage]->setWindowTitle(Text(TQuerraText::barLanguage));
}

void TFormMainQuerra::UpdateStatusBar() {
    statusImage_->setPixmap(
        style()
            ->standardIcon(connected_ ? QStyle::SP_DialogYesButton : QStyle::SP_DialogNoButton)
            .pixmap(16));
    // Keeps the state readable as a plain number beside the pixmap.
    statusImage_->setProperty("imageIndex", connected_ ? 1 : 0);
    statusText_->setText(
        Text(connected_ ? TQuerraText::strtxtFormMainQuerra_001 : TQuerraText::strtxtFormMainQuerra_002));
}

} // namespace Querra

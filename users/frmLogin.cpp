/*
 * Runs the modal login dialog and connects it to the main window. A login is accepted along two
 * paths, the auto-login timer and a typed name and password; both end in AcceptUser, which sets
 * the current user and closes the dialog as accepted. The typed path asks the shared throttle
 * first: a delayed attempt disables the fields, and the throttle timer carries on with the check
 * once the delay is over. The edits are bound to FUser, so the check reads the name and password
 * from that object and not from the widgets.
 */
#include "frmLogin.h"

#include "cItemSettings.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "frmAccessRights.h"
#include "frmAppMessages.h"
#include "frmMainVagomir.h"
#include "frmUsers.h"
#include "uExceptionHandler.h"
#include "uHelpFunctions.h"
#include "uLocalAdministratorDialog.h"
#include "uLoginThrottle.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Only the start mode can arm the auto-login timer. The other modes begin with the current user's
// login name, so normally just the password has to be typed.
TFormLogin::TFormLogin(int mode, QWidget* parent)
    : QDialog(parent), FMode(mode), FUser(std::make_unique<TUser>()) {
    setModal(true);
    BuildLayout();
    RetranslateUi();
    tmrAutoLogin.setSingleShot(true);
    tmrAutoLogin.setInterval(kAutoLoginMs);
    connect(&tmrAutoLogin, &QTimer::timeout, this, &TFormLogin::tmrAutoLoginTimer);
    tmrThrottle.setSingleShot(true);
    connect(&tmrThrottle, &QTimer::timeout, this, &TFormLogin::tmrThrottleTimer);

    if (FMode == ModeStart) {
        PrepareAutoLogin();
    } else {
        FUser->SetLogin(TManagerUsers::GetInstance()->CurrentUser()->Login());
    }
    FUser->BindControl(edtLogin, QStringLiteral("Login"));
    FUser->BindControl(edtPassword, QStringLiteral("Password"));
}

// FUser is a member and is destroyed before the QDialog base deletes the child edits, so the
// bindings are removed here, while both sides still exist.
TFormLogin::~TFormLogin() {
    tmrAutoLogin.stop();
    tmrThrottle.stop();
    FUser->UnbindControl(edtLogin);
    FUser->UnbindControl(edtPassword);
}

namespace {
// The main window keeps its provider for the whole run, while the access
// manager may be released and created again; ask the current one.
class TCurrentUserRights : public TAccessRightsProvider {
public:
    int GetAccessLevel(int idRight) override {
        return TManagerAccessGroups::GetInstance()->GetAccessLevel(idRight);
    }
};
} // namespace

// None of the hooks captures any state: each asks the managers when it is called, so the main
// window gets the user who is logged in at that moment.
void TFormLogin::InstallShellHooks() {
    // The hooks keep a bare pointer to this object, so it is static and stays valid after the
    // function returns.
    static TCurrentUserRights rights;
    TFormMainVagomir::THooks& hooks = TFormMainVagomir::Hooks();
    hooks.Rights = &rights;
    hooks.CurrentUserName = [] { return TManagerUsers::GetInstance()->CurrentUser()->Name(); };
    hooks.ShowLogin = [](QWidget* owner, int mode) {
        const bool ok = Execute(mode, owner);
        // Another operator may have logged in: their rights, their name.
        if (ok && mode != ModeStart) {
            if (TFormMainVagomir* main = TFormMainVagomir::Instance()) {
                main->ApplyAccessRights();
                main->UpdateStatusTexts();
            }
        }
        return ok;
    };
    hooks.ConfirmLocalAdministrator = [](QWidget* owner) {
        return TLocalAdministratorDialog::Confirm(owner, TManagerSettings::GetInstance()->FileName());
    };
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingUsers"), [] { TFormUsers::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingAccess"),
                                        [] { TFormAccessRights::Open(); });
}

bool TFormLogin::Execute(int mode, QWidget* parent) {
    TFormLogin form(mode, parent);
    return form.exec() == QDialog::Accepted;
}

void TFormLogin::BuildLayout() {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    // As large as its fields and buttons, whatever the language's texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout();
    lblLogin = new QLabel(this);
    lblPassword = new QLabel(this);
    edtLogin = new QLineEdit(this);
    edtLogin->setObjectName(QStringLiteral("edtLogin"));
    edtLogin->setMaxLength(20);
    edtLogin->setMinimumWidth(220);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(lblLogin, 0, 0);
    grid->addWidget(edtLogin, 0, 1);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(edtPassword, 1, 1);
    layout->addLayout(grid);

    chbIsAutoLogin = new QCheckBox(this);
    chbIsAutoLogin->setObjectName(QStringLiteral("chbIsAutoLogin"));
    // Hidden until PrepareAutoLogin finds a user it can log in.
    chbIsAutoLogin->setVisible(false);
    layout->addWidget(chbIsAutoLogin);
    layout->addSpacing(6);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {btnOk, btnCancel}) {
        // Enter belongs to the edits (login → password → Ok).
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &TFormLogin::actOkExecute);
    connect(btnCancel, &QPushButton::clicked, this, &TFormLogin::actCancelExecute);
    // The filter lets the dialog see Enter before the edits do; see eventFilter.
    edtLogin->installEventFilter(this);
    edtPassword->installEventFilter(this);
}

void TFormLogin::RetranslateUi() {
    setWindowTitle(tr("Vagomir login..."));
    lblLogin->setText(tr("Login"));
    lblPassword->setText(tr("Password"));
    chbIsAutoLogin->setText(tr("Autologin"));
    btnOk->setText(tr("Ok"));
    btnCancel->setText(tr("Cancel"));
}

void TFormLogin::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

// Arms the timer only if the configured user passes every test; an id of 0 or less counts as none
// configured. Otherwise the window falls back to the last login name, which is why the successful
// branch returns before that line.
void TFormLogin::PrepareAutoLogin() {
    const TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    if (settings->IsAutoLogin() && settings->AutoLoginUserID() > 0) {
        TUser configured;
        if (TManagerUsers::GetInstance()->FindUser(settings->AutoLoginUserID(), configured) &&
            configured.IsEnabled() && !configured.IsDeleted() && !configured.Login().trimmed().isEmpty() &&
            configured.HasPassword()) {
            FAutoLoginUserId = configured.Id();
            FUser->SetLogin(configured.Login());
            chbIsAutoLogin->setChecked(true);
            chbIsAutoLogin->setVisible(true);
            tmrAutoLogin.start();
            return;
        }
    }
    FUser->SetLogin(settings->LastLogin());
}

void TFormLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus once the window is really up (the window manager may move the
    // focus while it maps the window).
    QMetaObject::invokeMethod(this, &TFormLogin::FocusStartField, Qt::QueuedConnection);
}

// At start the name may need changing, so it gets the focus; in the other modes it is already
// filled in. Selecting the text lets typing replace it.
void TFormLogin::FocusStartField() {
    QLineEdit* field = FMode == ModeStart ? edtLogin : edtPassword;
    field->setFocus();
    field->selectAll();
}

bool TFormLogin::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == edtLogin || watched == edtPassword) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == edtLogin)
                edtPassword->setFocus();
            else
                actOkExecute();
            // The key counts as handled, so neither the edit nor the dialog acts on it a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The box is read when the timer fires, so clearing it during the wait is enough to cancel the
// automatic login. If the user can no longer be used, the box is cleared and the window waits for
// a typed login.
void TFormLogin::tmrAutoLoginTimer() {
    tmrAutoLogin.stop();
    if (!chbIsAutoLogin->isChecked() || FAutoLoginUserId <= 0)
        return;
    // The configured user as stored now, not as it was when the window opened.
    TUser configured;
    if (TManagerUsers::GetInstance()->FindUser(FAutoLoginUserId, configured) && configured.IsEnabled() &&
        !configured.IsDeleted()) {
        AcceptUser(configured);
        return;
    }
    chbIsAutoLogin->setChecked(false);
    FocusStartField();
}

// The current user is set before accept, because the ShowLogin hook applies that user's rights as
// soon as Execute returns. The last login is stored only at start, so an unlock by another
// operator leaves it alone.
void TFormLogin::AcceptUser(const TUser& user) {
    TManagerUsers* users = TManagerUsers::GetInstance();
    users->SetCurrentUser(user);
    if (FMode == ModeStart) {
        TManagerSettings* settings = TManagerSettings::GetInstance();
        settings->Settings()->SetLastLogin(user.Login().trimmed());
        settings->SaveLastLogin();
    }
    accept();
}

void TFormLogin::actOkExecute() {
    tmrAutoLogin.stop();
    // A login typed by hand replaces the automatic one.
    chbIsAutoLogin->setChecked(false);
    // Takes the focus off the edits before FUser is read below.
    setFocus();
    // An attempt is already waiting; it keeps its timer, and this call adds nothing.
    if (tmrThrottle.isActive())
        return;
    // Four failures cost 1000 ms, so pressing Ok 400 ms after the fourth one starts the timer with
    // the remaining 600 ms.
    const qint64 waitMs = TLoginThrottle::Shared().RemainingMs(FUser->Login());
    if (waitMs > 0) {
        SetWaiting(true);
        tmrThrottle.start(int(waitMs));
        return;
    }
    CheckTypedLogin();
}

// Asks the throttle again because a Qt timer may fire slightly early; any rest is waited out with
// the fields still disabled.
void TFormLogin::tmrThrottleTimer() {
    tmrThrottle.stop();
    const qint64 waitMs = TLoginThrottle::Shared().RemainingMs(FUser->Login());
    if (waitMs > 0) {
        tmrThrottle.start(int(waitMs));
        return;
    }
    // The fields come back before the check, since a refused login puts the focus on one of them
    // and a disabled widget cannot take it.
    SetWaiting(false);
    CheckTypedLogin();
}

// Cancel is left out, so the window can be closed during a wait.
void TFormLogin::SetWaiting(bool waiting) {
    for (QWidget* control :
         {static_cast<QWidget*>(edtLogin), static_cast<QWidget*>(edtPassword), static_cast<QWidget*>(btnOk)})
        control->setEnabled(!waiting);
}

namespace {
// The login name as typed, kept to one log line.
QString LoggableLogin(const QString& login) {
    // Trimming only cleans the ends; inside, a line break becomes a question mark, so "ab",
    // newline, "cd" is logged as ab?cd. A character stored as a surrogate pair gives two question
    // marks.
    QString text = login.trimmed();
    for (QChar& ch : text)
        if (!ch.isPrint())
            ch = QLatin1Char('?');
    return text;
}
} // namespace

void TFormLogin::CheckTypedLogin() {
    // Copied before the check, so the throttle's key stays the typed name even if FUser changes
    // during the check.
    const QString login = FUser->Login();
    TResultRec result;
    TManagerUsers::GetInstance()->CheckLogin(*FUser, result);
    if (result.IsOk) {
        TLoginThrottle::Shared().RecordSuccess(login);
        AcceptUser(*FUser);
        return;
    }
    // Refused by the database (unknown login, wrong password, inactive
    // user); empty fields and database errors are no guess.
    const bool refused = !FUser->Password().trimmed().isEmpty() && result.Value >= -3 && result.Value <= -1;
    if (refused) {
        // Recorded before the message is shown, so the delay counts from the refusal and not from
        // the moment the message is dismissed.
        TLoginThrottle::Shared().RecordFailure(login);
        TExceptionLog::Write(QStringLiteral("Failed login for the login name \"%1\": %2")
                                 .arg(LoggableLogin(login), result.Info),
                             QStringLiteral("TLoginFailure"), QString::fromLatin1(metaObject()->className()));
    }
    if (!result.Info.isEmpty())
        ShowErrorMessage(result.Info);
    // Only -2 leads back to the password; other failures, -1 and -3 among them, return to the
    // login name.
    QLineEdit* field = result.Value == -2 ? edtPassword : edtLogin;
    field->setFocus();
    field->selectAll();
}

// Both timers stop first, so neither a pending auto-login nor a waiting attempt can accept the
// dialog after it was cancelled.
void TFormLogin::actCancelExecute() {
    tmrAutoLogin.stop();
    tmrThrottle.stop();
    reject();
}

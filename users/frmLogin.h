#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TUser;

// The login window. Modes: 0 at start (Cancel or a failed start ends the
// program), 1 before the program closes, 2 after the main window was
// minimised. In every mode the user who passes the check becomes the current
// user, so nobody works under another operator's identity; the caller
// applies the access rights again after an accepted login in modes 1 and 2.
//
// Guessing is slowed down: after four failed attempts for one login name
// each further attempt for it waits, longer every time (TLoginThrottle);
// the window waits on a timer with its fields disabled, so the event loop
// and the scale windows run on. Every failed attempt goes to the exceptions
// log with its time and login name, never the password.
//
// Auto-login (mode 0): when the settings name an enabled user with a login
// and a stored password, the window shows "Autologin" ticked and logs that
// user in after five seconds unless the box was cleared. Passwords are only
// stored as hashes, so the configured user is taken without a typed
// password; the station's settings vouch for it.
class TFormLogin : public QDialog {
    Q_OBJECT
public:
    enum TMode { ModeStart = 0, ModeClose = 1, ModeUnlock = 2 };
    static constexpr int kAutoLoginMs = 5000;

    explicit TFormLogin(int mode, QWidget* parent = nullptr);
    ~TFormLogin() override;

    // Shows the window modally; true when a user logged in.
    static bool Execute(int mode, QWidget* parent = nullptr);
    // Connects the main window to the users and rights layer: the login
    // window (rights applied again after a close or unlock login), the
    // current user's name and levels, and the users and access-rights
    // commands. The program calls it once before the main window starts.
    static void InstallShellHooks();

    int Mode() const { return FMode; }
    QLineEdit* LoginEdit() const { return edtLogin; }
    QLineEdit* PasswordEdit() const { return edtPassword; }
    QCheckBox* AutoLoginCheck() const { return chbIsAutoLogin; }
    QTimer* AutoLoginTimer() { return &tmrAutoLogin; }
    QPushButton* OkButton() const { return btnOk; }
    // Runs while an attempt waits for its login name's delay to pass.
    QTimer* ThrottleTimer() { return &tmrThrottle; }

    void actOkExecute();
    void actCancelExecute();
    // The auto-login timer's tick.
    void tmrAutoLoginTimer();
    // The throttle timer's tick: checks the waiting attempt once its delay
    // has passed.
    void tmrThrottleTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void RetranslateUi();
    void PrepareAutoLogin();
    void FocusStartField();
    // Makes user the current user; at start also remembers the login.
    void AcceptUser(const TUser& user);
    void CheckTypedLogin();
    void SetWaiting(bool waiting);

    int FMode;
    std::unique_ptr<TUser> FUser;
    qint32 FAutoLoginUserId = 0;
    QLineEdit* edtLogin = nullptr;
    QLineEdit* edtPassword = nullptr;
    QCheckBox* chbIsAutoLogin = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    class QLabel* lblLogin = nullptr;
    class QLabel* lblPassword = nullptr;
    QTimer tmrAutoLogin;
    QTimer tmrThrottle;
};

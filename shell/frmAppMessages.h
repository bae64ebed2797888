#pragma once

#include <QDialog>
#include <QEvent>
#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;
class QFrame;

// Posted to the touch kiosk when a timed notice or the shared progress window
// closes: the kiosk goes back to its main page. No parameters.
inline constexpr QEvent::Type kTouchScreenReturnEvent = static_cast<QEvent::Type>(QEvent::User + 201);

// The touch kiosk registers itself here while it is open; the reference
// clears itself when the kiosk is destroyed.
void SetTouchScreenWindow(QObject* window);
QObject* TouchScreenWindow();
// Posts kTouchScreenReturnEvent to the kiosk when one is open; nothing otherwise.
void PostTouchScreenReturn();

// The program's own message box: error, information, timed notice, yes/no
// question and warning, all with the same look. Each box is a new window that
// frees itself when it closes. Use the Show… functions below.
class TFormAppMessages : public QDialog {
    Q_OBJECT

public:
    enum class TKind { Error, Info, Timed, Question, Warning };
    // Results of a modal run.
    enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

    static constexpr int DesignedWidth = 377;
    static constexpr int DesignedHeight = 154;
    static constexpr int BigWidth = 500;
    static constexpr int BigHeight = 200;
    static constexpr int TimedHeight = 100;
    static constexpr int PanelHeight = 41;
    static constexpr int ButtonWidth = 75;
    static constexpr int ButtonHeight = 25;

    TFormAppMessages(TKind kind, const QString& text, bool big = false, QWidget* parent = nullptr);

    TKind Kind() const { return FKind; }
    // Starts the close timer of a timed notice.
    void StartCloseTimer(int ms);
    // Places the box over ownerForm, centred on it, instead of over the main window.
    void PlaceOver(const QWidget* ownerForm);

    // The window the boxes are centred on: the program's main window when one exists.
    static QWidget* FindMainWindow();

protected:
    // Esc and closing end a modal box with mrCancel; a timed notice only
    // closes through its timer, so the kiosk always hears about it.
    void reject() override;

private:
    void BuildLayout();
    void ApplyKind(bool big);
    void TimerCloseTimer();

    TKind FKind;
    bool FClosingByTimer = false;
    QLabel* FImgQuestion = nullptr;
    QLabel* FImgWarning = nullptr;
    QLabel* FImgError = nullptr;
    QLabel* FImgSave = nullptr;
    QLabel* FImgInfo = nullptr;
    QLabel* LblText = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* BtnYes = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnNo = nullptr;
    QTimer* TimerClose = nullptr;
};

// Modal boxes; each processes pending events after it closed.
void ShowErrorMessage(const QString& text);
void ShowInfoMessage(const QString& text);
void ShowWarningMessage(const QString& text);
// True only when the answer was Yes (No, Esc and closing give false).
bool ShowQuestionMessage(const QString& text);
// A notice without buttons that closes itself after ms milliseconds; the
// caller goes on at once. Big: 500 x 200 with large red text. With
// ownerForm the notice lies centred over that window (an MDI child included),
// otherwise over the main window. The returned pointer clears itself when
// the notice is gone.
QPointer<TFormAppMessages> ShowTimedMessage(QWidget* ownerForm, const QString& text, bool big, int ms);

#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// Non-modal progress window for long loops on the main thread. Every update
// processes pending events so the window repaints and Cancel reacts: callers
// must expect user input to run inside ShowText and StepIt. The window stops
// nothing itself; the loop reads Cancelled between its steps.
class TFormProgress : public QDialog {
    Q_OBJECT
public:
    // caption replaces the designed text "PLEASE WAIT . . ." when not empty.
    // isShared: the window becomes the application-wide shared progress
    // window (see Shared()) until it is destroyed.
    TFormProgress(QWidget* owner, const QString& caption, int max, bool isShared, bool canCancel,
                  bool withSystemMenu);
    ~TFormProgress() override;

    // The shared progress window several areas reuse; null when there is none.
    // Create one (with isShared = true) only when this is null.
    static TFormProgress* Shared();

    void SetMax(int value);
    void SetStep(int value);
    // Label := base caption + " " + text; shows the window.
    void ShowText(const QString& text);
    // One step: with useBarStep the bar starts again from its minimum once it
    // passes the maximum; otherwise the position stops at the maximum.
    void StepIt(bool useBarStep, const QString& text);

    int Position() const;
    int Max() const;
    int Step() const { return FStep; }
    QString BaseCaption() const { return FBaseCaption; }
    bool IsShared() const { return FIsShared; }
    bool Cancelled() const { return FCancelled; }

    // Called with the window while it is destroyed.
    std::function<void(TFormProgress*)> OnDestroy;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RetranslateUi();
    void ActCancelExecute();

    QString FBaseCaption;
    bool FIsShared;
    bool FCancelled = false;
    bool FCustomCaption = false;
    int FStep = 1;
    QLabel* LblCaption = nullptr;
    QProgressBar* PbProgress = nullptr;
    QPushButton* BtnCancel = nullptr;
};

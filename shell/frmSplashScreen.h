#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The brand windows: the splash shown while the program starts and the
// closing window shown while it shuts down. Both are frameless, stay on
// top and lie centred on the screen.
class TFormBrandWindow : public QWidget {
    Q_OBJECT
public:
    TFormBrandWindow(const QString& text, bool withProgress);
    QProgressBar* Progress() const { return FProgress; }

protected:
    QLabel* FText = nullptr;
    QProgressBar* FProgress = nullptr;
};

// Advances its bar by one every tick (30 ms, 100 ticks) and then closes,
// which shows the main window.
class TFormSplashScreen : public TFormBrandWindow {
    Q_OBJECT
public:
    explicit TFormSplashScreen(int tickMs = 30);

signals:
    void Finished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TimerSplashTimer();
    QTimer FTimer;
};

// "Closing application…": hides the main window; ends with the program.
class TFormAppClosing : public TFormBrandWindow {
    Q_OBJECT
public:
    explicit TFormAppClosing(QWidget* mainWindow);
};

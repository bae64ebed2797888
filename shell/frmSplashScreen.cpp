/*
 * Builds the start and closing windows on one base, which lays out the name, version and text and
 * adds a bar on request. The splash drives itself: showing it zeroes the bar and starts the timer,
 * each tick moves the bar and arms the next, and the last one emits Finished and closes. The
 * closing window replaces the main window from its constructor. Both delete themselves when
 * closed, so create them with new.
 */
#include "frmSplashScreen.h"

#include "uHelpFunctions.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TFormBrandWindow::TFormBrandWindow(const QString& text, bool withProgress)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(510, 345);
    setStyleSheet(
        QStringLiteral("TFormBrandWindow, TFormSplashScreen, TFormAppClosing {"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e8c, stop:1 #0d2a52);"
                       " border: 1px solid #0a1f3d; }"
                       "QLabel { color: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 30, 30, 30);
    auto* brand = new QLabel(QCoreApplication::applicationName(), this);
    brand->setObjectName(QStringLiteral("imgOlrik"));
    QFont brandFont = brand->font();
    brandFont.setPointSize(36);
    brandFont.setBold(true);
    brand->setFont(brandFont);
    brand->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(THelpFunctions::GetExeVersion(), this);
    version->setAlignment(Qt::AlignCenter);
    FText = new QLabel(text, this);
    FText->setObjectName(QStringLiteral("lblClosing"));
    QFont textFont = FText->font();
    textFont.setBold(true);
    FText->setFont(textFont);
    FText->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(brand);
    layout->addWidget(version);
    layout->addStretch(1);
    layout->addWidget(FText);
    // Without a bar FProgress stays null, and Progress() returns null.
    if (withProgress) {
        FProgress = new QProgressBar(this);
        FProgress->setMaximum(100);
        FProgress->setTextVisible(false);
        layout->addWidget(FProgress);
    }
    // On a free area of 1920 x 1080 at 0,0 the centre is 959,539 and this window's is 254,172, so
    // it moves to 705,367. The size must be fixed before this.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormSplashScreen::TFormSplashScreen(int tickMs) : TFormBrandWindow(tr("Loading application..."), true) {
    setObjectName(QStringLiteral("FormSplashScreen"));
    FTimer.setInterval(tickMs);
    // Single shot: the next tick is armed only after the current one is handled, and none is
    // pending after the last.
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &TFormSplashScreen::TimerSplashTimer);
}

void TFormSplashScreen::showEvent(QShowEvent* event) {
    TFormBrandWindow::showEvent(event);
    // A new bar stands at -1, so without this the run would take one tick more.
    FProgress->setValue(0);
    FTimer.start();
}

void TFormSplashScreen::TimerSplashTimer() {
    FProgress->setValue(FProgress->value() + 1);
    if (FProgress->value() < FProgress->maximum()) {
        FTimer.start();
        return;
    }
    // Emitted before close(), so directly connected slots run while the splash is still open.
    emit Finished();
    close();
}

TFormAppClosing::TFormAppClosing(QWidget* mainWindow)
    : TFormBrandWindow(tr("Closing application..."), false) {
    setObjectName(QStringLiteral("FormAppClosing"));
    // Shown before the main window is hidden, so the screen is not left without a window; the
    // events processed below let it paint before shut-down goes on.
    show();
    if (mainWindow)
        mainWindow->hide();
    QCoreApplication::processEvents();
}

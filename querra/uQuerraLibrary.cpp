#include "uQuerraLibrary.h"

#include "frmMainQuerra.h"

#include <QApplication>
#include <QList>
#include <QPointer>

#include <stdexcept>

namespace Querra {

namespace {

// Created by Initialize and deleted by UnInitialize: a plain pointer, so the
// library has no object of its own for the loader to destroy at unload.
QList<QPointer<TFormMainQuerra>>* Windows = nullptr;

void Forget() {
    if (Windows)
        Windows->removeAll(nullptr);
}

} // namespace

void TQuerraLibrary::Initialize() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("Querra needs the calling program's QApplication.");
    if (!Windows)
        Windows = new QList<QPointer<TFormMainQuerra>>;
}

void TQuerraLibrary::Show(int32_t cliHandle, int32_t ibxHandle, int32_t language, int32_t driverKind) {
    Initialize();
    Forget();
    // Opened from a modal window (the settings), the console belongs to it:
    // a window of its own would stay behind it, blocked, until it closes.
    QWidget* owner = QApplication::activeModalWidget();
    auto* window = new TFormMainQuerra(owner);
    if (owner)
        window->setWindowFlag(Qt::Window);
    Windows->append(window);
    window->ShowConsole(cliHandle, ibxHandle, language, driverKind);
    if (owner)
        window->move(owner->frameGeometry().center() - window->frameGeometry().center() + window->pos());
}

void TQuerraLibrary::UnInitialize() {
    if (!Windows)
        return;
    while (!Windows->isEmpty()) {
        QPointer<TFormMainQuerra> window = Windows->takeLast();
        // Deleted at once, not later: the library may be unloaded as soon as
        // this returns.
        delete window.data();
    }
    delete Windows;
    Windows = nullptr;
}

int TQuerraLibrary::OpenWindowCount() {
    Forget();
    return Windows ? static_cast<int>(Windows->size()) : 0;
}

} // namespace Querra

// The library's three entry points, the only symbols it exports.

#include "uQuerraLibrary.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>

// C linkage keeps the names unmangled for lookup by name; the attribute keeps them visible even in
// a build that hides symbols by default.
#define QUERRA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void Report(const QString& message) {
    // The cast also gives null when there is no application object or only a QCoreApplication; a
    // message box needs widgets, so the text then goes to stderr.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, QStringLiteral("Querra"), message);
    else
        std::fprintf(stderr, "Querra: %s\n", qPrintable(message));
}

// Nothing thrown inside the library may reach the caller.
void Guarded(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Report(QStringLiteral("Unknown error"));
    }
}

} // namespace

QUERRA_EXPORT void InitializeQuerra() {
    Guarded([] { Querra::TQuerraLibrary::Initialize(); });
}

QUERRA_EXPORT void ShowQuerra(int32_t cliHandle, int32_t ibxHandle, int32_t language, int32_t driverKind) {
    // The arguments are captured by value, and Guarded runs the call before it returns.
    Guarded([=] { Querra::TQuerraLibrary::Show(cliHandle, ibxHandle, language, driverKind); });
}

QUERRA_EXPORT void UnInitializeQuerra() {
    Guarded([] { Querra::TQuerraLibrary::UnInitialize(); });
}

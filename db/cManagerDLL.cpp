/*
 * Loads a console library at run time, looks up its three entry points by name and calls them in
 * the order initialise, show, uninitialise. Load registers Unload as the connection's
 * before-detach hook, so closing the connection takes the console down first. GetInstance creates
 * the one shared loader on demand; ReleaseInstance deletes it, and its destructor runs Unload.
 */
#include "cManagerDLL.h"

#include "cConnectionFb.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcConsole, "vagomir.console")

TManagerDLL* Instance = nullptr;

using TPlainEntry = void (*)();
using TShowEntry = void (*)(int32_t, int32_t, int32_t, int32_t);

} // namespace

TManagerDLL* TManagerDLL::GetInstance() {
    if (!Instance)
        Instance = new TManagerDLL;
    return Instance;
}

TManagerDLL* TManagerDLL::AccessInstance() {
    return Instance;
}

void TManagerDLL::ReleaseInstance() {
    delete Instance;
    Instance = nullptr;
}

TManagerDLL::~TManagerDLL() {
    Unload();
}

bool TManagerDLL::IsLoaded() const {
    return library_ && library_->isLoaded();
}

void TManagerDLL::Load(const QString& libraryPath) {
    if (IsLoaded())
        return;
    const QString path =
        libraryPath.isEmpty()
            ? QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kLibraryFile))
            : libraryPath;
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        qCWarning(lcConsole) << "The SQL console cannot be loaded:" << library->errorString();
        return;
    }
    // Ownership moves to library_ only after a successful load, so a failed attempt changes
    // nothing here and a later Load can start afresh.
    library_ = std::move(library);
    // The console works on the connection's attachment: it must be gone
    // before the attachment is.
    if (TConnectionFb* connection = TConnectionFb::AccessInstance(0))
        connection->SetBeforeDetach([this] { Unload(); });
    if (auto initialize = reinterpret_cast<TPlainEntry>(library_->resolve("InitializeQuerra")))
        initialize();
    else
        qCWarning(lcConsole) << "The SQL console has no InitializeQuerra:" << path;
}

void TManagerDLL::Show(int32_t cliHandle, int32_t language) {
    if (!IsLoaded())
        return;
    if (auto show = reinterpret_cast<TShowEntry>(library_->resolve("ShowQuerra")))
        show(cliHandle, 0, language, 0);
    else
        qCWarning(lcConsole) << "The SQL console has no ShowQuerra:" << library_->fileName();
}

void TManagerDLL::Unload() {
    if (!IsLoaded()) {
        library_.reset();
        return;
    }
    if (auto uninitialize = reinterpret_cast<TPlainEntry>(library_->resolve("UnInitializeQuerra")))
        uninitialize();
    // Destroying a QLibrary object does not unload the library, so the unload has to be asked for
    // before the reset below.
    if (!library_->unload())
        qCWarning(lcConsole) << "The SQL console stays loaded:" << library_->errorString();
    library_.reset();
    // The hook captured this loader's address; taking it back keeps the connection from calling a
    // loader that has since been deleted.
    if (TConnectionFb* connection = TConnectionFb::AccessInstance(0))
        connection->SetBeforeDetach(nullptr);
}

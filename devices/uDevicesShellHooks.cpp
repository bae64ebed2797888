#include "uDevicesShellHooks.h"

#include "tkvCardReader.h"
#include "uConnectionFtp.h"

#include <QCoreApplication>
#include <QObject>

#include <vector>

namespace {

std::vector<std::function<void(const QString&)>>& Listeners() {
    static std::vector<std::function<void(const QString&)>> listeners;
    return listeners;
}

// Holds the reader as a child of the application object, so it is closed
// and freed while the event loop's objects still exist.
class TReaderHolder : public QObject {
public:
    explicit TReaderHolder(QObject* parent)
        : QObject(parent), Reader(std::make_unique<TCardReaderTrans>(0)) {}
    ~TReaderHolder() override {
        Reader->ClearCallbacks();
        Reader->Stop();
        s_holder = nullptr;
    }

    std::unique_ptr<TCardReaderTrans> Reader;
    static TReaderHolder* s_holder;
};

TReaderHolder* TReaderHolder::s_holder = nullptr;

} // namespace

TCardReaderTrans* TMainCardReader::Reader() {
    return TReaderHolder::s_holder ? TReaderHolder::s_holder->Reader.get() : nullptr;
}

void TMainCardReader::AddCardListener(std::function<void(const QString& cardText)> listener) {
    if (listener)
        Listeners().push_back(std::move(listener));
}

void InstallDevicesShellHooks() {
    // libcurl sets itself up once, on the main thread, before any FTP
    // session runs on a worker.
    TConnectionFtp::InitLibrary();
    if (TReaderHolder::s_holder || !QCoreApplication::instance())
        return;
    TReaderHolder::s_holder = new TReaderHolder(QCoreApplication::instance());
    TCardReaderTrans& reader = *TReaderHolder::s_holder->Reader;
    reader.OnCardRead = [](TCardReaderTrans*, const QString& cardText) {
        // A listener may add another; walk a copy.
        const auto listeners = Listeners();
        for (const auto& listener : listeners)
            listener(cardText);
    };
    // Its change event does nothing: the card assignment window asks the
    // reader's state itself.
}

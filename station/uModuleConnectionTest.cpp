#include "uModuleConnectionTest.h"

#include "tkvDeviceModule.h"
#include "tkvLCameraModule.h"
#include "tkvPLCModule.h"
#include "uOneScaleSettingsHooks.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

namespace {

// Owns the module for the test's length; freed with its context or after
// the result, never inside one of the module's own calls.
class TModuleTest : public QObject {
public:
    TModuleTest(std::unique_ptr<TDeviceModule> module, QObject* context,
                std::function<void(const QString&)> done, int timeoutMs)
        : QObject(context), FModule(std::move(module)), FDone(std::move(done)) {
        FDeadline.setSingleShot(true);
        connect(&FDeadline, &QTimer::timeout, this, [this] {
            const QString reason = FModule->ConnectionError();
            Finish(reason.isEmpty()
                       ? QCoreApplication::translate("TcpConnectionProbe", "No answer within the time limit")
                       : reason);
        });
        // The module's own change event does not tell every failure to
        // connect; its state is looked at a few times a second instead.
        FCheck.setInterval(CheckIntervalMs);
        connect(&FCheck, &QTimer::timeout, this, [this] { Check(); });
        FDeadline.start(timeoutMs);
    }
    ~TModuleTest() override {
        FModule->ClearCallbacks();
        FModule->Stop();
    }

    void Begin(const QString& host, qint32 port) {
        if (host.trimmed().isEmpty() || port <= 0 || port > 65535) {
            Finish(QCoreApplication::translate("TcpConnectionProbe", "No address or port given"));
            return;
        }
        FModule->SetAddress(host.trimmed(), QString::number(port));
        QString errorText;
        FModule->Open(false, errorText);
        // "-": started, or nothing to start; anything else is why it could not start.
        if (FModule->IsClosed() && !errorText.isEmpty() && errorText != QLatin1String("-")) {
            Finish(errorText);
            return;
        }
        FModule->OnChange = [this](TDeviceModule*) { QTimer::singleShot(0, this, [this] { Check(); }); };
        Check();
        if (FDone)
            FCheck.start();
    }

private:
    static constexpr int CheckIntervalMs = 50;

    void Check() {
        if (FModule->IsConnected()) {
            Finish(QString());
        } else if (FModule->IsClosed()) {
            const QString reason = FModule->ConnectionError();
            Finish(reason.isEmpty() ? QCoreApplication::translate("TcpConnectionProbe",
                                                                  "The connection could not be opened")
                                    : reason);
        }
    }
    void Finish(const QString& failure) {
        if (!FDone)
            return;
        auto done = std::move(FDone);
        FDone = nullptr;
        FDeadline.stop();
        FCheck.stop();
        FModule->OnChange = nullptr;
        deleteLater();
        done(failure);
    }

    std::unique_ptr<TDeviceModule> FModule;
    std::function<void(const QString&)> FDone;
    QTimer FDeadline;
    QTimer FCheck;
};

} // namespace

void TestModuleConnection(std::unique_ptr<TDeviceModule> module, const QString& host, qint32 port,
                          QObject* context, std::function<void(const QString& failure)> done, int timeoutMs) {
    // Reported from the event loop, as every other outcome: the caller's
    // button is back before the result comes.
    auto* test = new TModuleTest(std::move(module), context, std::move(done), timeoutMs);
    QTimer::singleShot(0, test, [test, host, port] { test->Begin(host, port); });
}

void InstallModuleConnectionTests() {
    TOneScaleSettingsHooks& hooks = OneScaleSettingsHooks();
    hooks.TestPlc = [](const QString& host, qint32 port, QObject* context,
                       TOneScaleSettingsHooks::TDone done) {
        TestModuleConnection(std::make_unique<TPLCLogicModule>(0), host, port, context, std::move(done));
    };
    hooks.TestMeasuringCamera = [](qint32 cameraNr, const QString& host, qint32 port, QObject* context,
                                   TOneScaleSettingsHooks::TDone done) {
        TestModuleConnection(std::make_unique<TLCameraModule>(cameraNr, 0), host, port, context,
                             std::move(done));
    };
}

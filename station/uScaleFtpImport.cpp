#include "uScaleFtpImport.h"

#include "cManagerCustomScale.h"
#include "uConnectionFtp.h"
#include "uFtpImport.h"
#include "uOneScaleSettingsHooks.h"
#include "uScaleWindowTimers.h"

void InstallFtpTestHook() {
    TConnectionFtp::InitLibrary();
    // The login waits for the server; that happens beside the window thread.
    OneScaleSettingsHooks().TestFtp = [](const TOneScaleSettingsHooks::TFtpTestArgs& args, QObject* context,
                                         TOneScaleSettingsHooks::TDone done) {
        TConnectionFtp::TestConnectionAsync({args.HostPort, args.Folder, args.User, args.Password}, context,
                                            std::move(done));
    };
}

void WireFtpImport(TScaleWindowTimers& timers, const TCustomScaleWeighing& scale, QObject* owner) {
    TConnectionFtp::InitLibrary();
    auto* import = new TFtpImport(
        *TManagerCustomScale::GetInstance(), [] { return std::make_unique<TConnectionFtp>(); }, QString(),
        owner);
    timers.ImportFromFtp = [import, &scale](std::function<void()> done) {
        // A failed connection ends the import silently; the next tick tries again.
        if (!import->Start(scale, [done](const TResultRec&) { done(); }))
            done();
    };
}

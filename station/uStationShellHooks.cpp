#include "uStationShellHooks.h"

#include "cManagerLiveViewParams.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cServiceCustomScale.h"
#include "frmMainVagomir.h"
#include "frmOneReaderSettings.h"
#include "frmScale.h"
#include "frmScaleLayout.h"
#include "frmSendElemToInd.h"
#include "uDevicesShellHooks.h"
#include "uModuleConnectionTest.h"
#include "uOneScaleSettingsHooks.h"
#include "uScaleFtpImport.h"

QWidget* OpenScaleWindow(qint32 scaleId, const QString& caption) {
    std::shared_ptr<TScale> scale = TManagerScales::GetInstance()->GetScaleById(scaleId);
    if (!scale || !scale->IsActive())
        return nullptr;
    if (IScaleWindow* open = TFormAncestorForScale::FindScaleWindow(scaleId)) {
        auto* window = dynamic_cast<TFormAncestorForScale*>(open);
        if (window)
            window->BringToFront();
        return window;
    }
    auto* window = new TFormScale(scaleId, caption.isEmpty() ? scale->Name() : caption);
    window->ShowInWorkspace();
    return window;
}

int WeighOnEveryScaleWindow() {
    int asked = 0;
    for (IScaleWindow* open : TFormAncestorForScale::ScaleWindows()) {
        auto* window = dynamic_cast<TFormScale*>(open);
        if (!window || !window->isEnabled())
            continue;
        window->Layout().actDoWeighting->trigger();
        ++asked;
    }
    return asked;
}

void InstallStationShellHooks() {
    // The scale's settings page hosts the card reader's own page.
    OneScaleSettingsHooks().CreateReaderPage = [](TItemSettingModuleReader& reader,
                                                  QWidget* parent) -> QWidget* {
        return new TFormOneReaderSettings(parent, &reader);
    };
    // Its PLC and camera tests open the address with the real modules.
    InstallModuleConnectionTests();
    // Its FTP test logs in beside the window thread.
    InstallFtpTestHook();
    // The scales keep their keys in the workstation's settings file.
    TManagerSettings::GetInstance()->AddFileNameListener(
        [](const QString& fileName) { TManagerScales::GetInstance()->SetSettingsFileName(fileName); });
    // The save reads the hourly averages with the live view's attribute names.
    TServiceCustomScale::LiveViewParam() = [](qint32 paramId) {
        return TManagerLiveViewParams::GetInstance()->GetParamValue(paramId);
    };
    // Cards of the main window's reader go to every scale window; listened
    // to once however often the hooks are installed.
    static const bool cardsListened = [] {
        TMainCardReader::AddCardListener(
            [](const QString& cardText) { TFormAncestorForScale::DeliverCardRead(cardText, nullptr); });
        return true;
    }();
    Q_UNUSED(cardsListened);
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actScalesDoWeighingAll"),
                                        [] { WeighOnEveryScaleWindow(); });
    TFormMainVagomir::THooks& hooks = TFormMainVagomir::Hooks();
    hooks.ActiveScales = [] {
        QList<TShellButton> buttons;
        for (const std::shared_ptr<TScale>& scale : TManagerScales::GetInstance()->GetActiveScales())
            buttons.append(
                TShellButton{scale->Id(), scale->Name(), scale->Description(), scale->AutoStart()});
        return buttons;
    };
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingSendElemToInd"),
                                        [] { TFormSendElemToInd::Open(); });
    hooks.OpenScaleWindow = [](qint32 scaleId, const QString& caption) {
        return OpenScaleWindow(scaleId, caption);
    };
    // A scale that the operator may not close still closes with the program,
    // so its per-scale values are saved.
    hooks.CloseScaleWindowForced = [](QWidget* child) {
        auto* window = qobject_cast<TFormAncestorForScale*>(child);
        if (!window)
            return false;
        window->CloseForced();
        return true;
    };
}

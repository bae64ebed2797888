#include "uSettingsShellHooks.h"

#include "cConnectionFb.h"
#include "cManagerSettings.h"
#include "frmMainVagomir.h"
#include "frmSettings.h"
#include "uAccessRightsProvider.h"
#include "uMessageTexts.h"

void InstallSettingsShellHooks() {
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actSettings"), [] {
        // The main window has checked the right, or, with the database down,
        // the local administrator's password; the window is told which.
        const bool dbOnly = !TConnectionFb::GetInstance()->IsConnected();
        TAccessRightsProvider* rights = TFormMainVagomir::Hooks().Rights;
        const int level = dbOnly ? AccessLevel::Full : rights ? rights->GetAccessLevel(3) : AccessLevel::None;
        if (!TFormSettings::Execute(TFormMainVagomir::Instance(), dbOnly, level))
            return;
        TFormResources::GetInstance()->SetActiveLanguage(
            TManagerSettings::GetInstance()->Settings()->IdLanguage());
    });
}

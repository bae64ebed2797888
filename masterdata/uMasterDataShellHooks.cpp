#include "uMasterDataShellHooks.h"

#include "cManagerElemAttribTypes.h"
#include "frmAttributeExportTypes.h"
#include "frmDictionaries.h"
#include "frmDictionaryItem.h"
#include "frmElementTypes.h"
#include "frmMainVagomir.h"
#include "frmWeightingTypes.h"

void InstallMasterDataShellHooks() {
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingDictionaries"),
                                        [] { TFormDictionaries::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingElemTypes"),
                                        [] { TFormElementTypes::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingWeightTypes"),
                                        [] { TFormWeightingTypes::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingExport"),
                                        [] { TFormAttributeExportTypes::Open(); });
    TFormMainVagomir::Hooks().ActiveElementTypes = [] {
        QList<TShellButton> buttons;
        for (const TElementTypePtr& type : TManagerElemAttribTypes::GetInstance()->GetElementTypes())
            if (type->IsActive() && !type->IsDeleted())
                buttons.append(TShellButton{type->Id(), type->Name(), {}, false});
        return buttons;
    };
    TFormElementTypes::ElementTypesSaved() = [] {
        if (TFormMainVagomir* main = TFormMainVagomir::Instance())
            main->BuildElementTypeButtons();
    };
    TFormDictionaryItem::Register();
}

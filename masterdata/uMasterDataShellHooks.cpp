/*
 * Connects the main window and the master-data forms through callbacks, so control can pass both
 * ways. The main window calls in to open forms and to ask for its buttons; the element-types form
 * calls back after a save to have those buttons rebuilt. Installing only stores the command,
 * button and path callbacks; their bodies run when they are called.
 */
#include "uMasterDataShellHooks.h"

#include "cManagerCustomElement.h"
#include "cManagerElemAttribTypes.h"
#include "frmAppMessages.h"
#include "frmAttributeExportTypes.h"
#include "frmDictionaries.h"
#include "frmDictionaryItem.h"
#include "frmElement.h"
#include "frmElementList.h"
#include "frmElementTypes.h"
#include "frmMainVagomir.h"
#include "frmWeightingTypes.h"

#include <QFileDialog>

void InstallMasterDataShellHooks() {
    // Commands are tied by name, so a misspelt name is not noticed when compiling.
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingDictionaries"),
                                        [] { TFormDictionaries::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingElemTypes"),
                                        [] { TFormElementTypes::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingWeightTypes"),
                                        [] { TFormWeightingTypes::Open(); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actManagingExport"),
                                        [] { TFormAttributeExportTypes::Open(); });
    // The list is built anew at each call, so it follows the manager's current types.
    TFormMainVagomir::Hooks().ActiveElementTypes = [] {
        QList<TShellButton> buttons;
        for (const TElementTypePtr& type : TManagerElemAttribTypes::GetInstance()->GetElementTypes())
            if (type->IsActive() && !type->IsDeleted())
                buttons.append(TShellButton{type->Id(), type->Name(), {}, false});
        return buttons;
    };
    TFormElementTypes::ElementTypesSaved() = [] {
        // The main window may not exist when types are saved; there is then nothing to rebuild.
        if (TFormMainVagomir* main = TFormMainVagomir::Instance())
            main->BuildElementTypeButtons();
    };
    TFormMainVagomir::Hooks().OpenElementList = [](qint32 elementTypeId) {
        TFormElementList::Open(elementTypeId);
    };
    TFormDictionaryItem::Register();
    TFormElement::Register();
    TManagerCustomElement::GetInstance()->AskSavePath = [](const QString& title,
                                                           const QString& suggestedName) {
        // The dialog returns an empty path when the user cancels.
        return QFileDialog::getSaveFileName(TFormAppMessages::FindMainWindow(), title, suggestedName);
    };
}

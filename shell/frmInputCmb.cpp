/*
 * Offers stored entities in a combo box that is bound to the model's integer property. The check
 * for input reads the model and not the box, so the binding has to exist while the dialog is open.
 */
#include "frmInputCmb.h"

#include "cItemDBBase.h"
#include "cItemInputForm.h"

#include <QComboBox>
#include <QLabel>

TFormInputCmb::TFormInputCmb(QWidget* owner, TItemInputForm* model, const QList<TItemDBBase*>& items)
    : TFormInputDialog(owner, model, QStringLiteral("FormInputCmb")) {
    CmbItems = new QComboBox(this);
    CmbItems->setObjectName(QStringLiteral("CmbItems"));
    CmbItems->setEditable(false);
    AddInput(CmbItems);

    Caption()->setText(Model()->IntProperty()->ItemCaption());
    for (TItemDBBase* item : items) {
        if (item && item->Id() > 0)
            CmbItems->addItem(item->Name(), QVariant::fromValue<QObject*>(item));
    }
    // A combo box selects its first entry by itself; start with none so a
    // preset that matches nothing does not look like a choice.
    CmbItems->setCurrentIndex(-1);
    // Bound after the list is filled and cleared, so a preset ID meets the finished entries.
    Model()->IntProperty()->BindControl(CmbItems, QStringLiteral("ItemValue"));
}

TFormInputCmb::~TFormInputCmb() {
    Model()->IntProperty()->UnbindControl(CmbItems);
}

bool TFormInputCmb::Execute(QWidget* owner, TItemInputForm* model, const QList<TItemDBBase*>& items) {
    // Created on the heap because the base class sets WA_DeleteOnClose: exec() deletes the form
    // before it returns.
    auto* form = new TFormInputCmb(owner, model, items);
    form->FirstInput()->setFocus();
    return form->exec() == QDialog::Accepted;
}

bool TFormInputCmb::HasInput() const {
    return Model()->IntProperty()->GetValueAsInteger() != 0;
}

QWidget* TFormInputCmb::FirstInput() const {
    return CmbItems;
}

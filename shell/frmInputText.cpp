/*
 * Asks for one text and up to two options, with each visible control bound to a property of the
 * model. The constructor binds and the destructor unbinds under the same visibility conditions,
 * and the check for input reads the bound model and not the edit field.
 */
#include "frmInputText.h"

#include "cItemInputForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

TFormInputText::TFormInputText(QWidget* owner, TItemInputForm* model)
    : TFormInputDialog(owner, model, QStringLiteral("FormInputText")) {
    EdtText = new QLineEdit(this);
    EdtText->setObjectName(QStringLiteral("EdtText"));
    ChbBool1 = new QCheckBox(this);
    ChbBool1->setObjectName(QStringLiteral("ChbBool1"));
    ChbBool2 = new QCheckBox(this);
    ChbBool2->setObjectName(QStringLiteral("ChbBool2"));
    // The casts give the list one common element type, which the loop needs.
    for (QWidget* control :
         {static_cast<QWidget*>(EdtText), static_cast<QWidget*>(ChbBool1), static_cast<QWidget*>(ChbBool2)})
        AddInput(control);

    TItemPropertyForm* text = Model()->TextProperty();
    Caption()->setText(text->ItemCaption());
    // The length limit and the masking are in place before the binding brings in a value.
    EdtText->setMaxLength(text->MaxLength);
    if (text->IsPassword) {
        EdtText->setEchoMode(QLineEdit::Password);
        EdtText->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*'
    }
    text->BindControl(EdtText, QStringLiteral("ItemValue"));

    const std::pair<QCheckBox*, TItemPropertyForm*> options[] = {{ChbBool1, Model()->BoolProperty1()},
                                                                 {ChbBool2, Model()->BoolProperty2()}};
    for (const auto& [box, field] : options) {
        box->setVisible(field->ItemVisible());
        // A hidden option is neither labelled nor bound, so its model value stays as the caller
        // set it.
        if (!field->ItemVisible())
            continue;
        box->setText(field->ItemCaption());
        field->BindControl(box, QStringLiteral("ItemValue"));
    }
}

TFormInputText::~TFormInputText() {
    Model()->TextProperty()->UnbindControl(EdtText);
    // Repeats the constructor's condition. ItemVisible must therefore not change while the dialog
    // is open, or bindings and unbindings no longer match.
    if (Model()->BoolProperty1()->ItemVisible())
        Model()->BoolProperty1()->UnbindControl(ChbBool1);
    if (Model()->BoolProperty2()->ItemVisible())
        Model()->BoolProperty2()->UnbindControl(ChbBool2);
}

bool TFormInputText::Execute(QWidget* owner, TItemInputForm* model) {
    // Created on the heap because exec() deletes a form with WA_DeleteOnClose before it returns.
    auto* form = new TFormInputText(owner, model);
    // The first key typed goes into the field, not to the buttons.
    form->FirstInput()->setFocus();
    return form->exec() == QDialog::Accepted;
}

bool TFormInputText::HasInput() const {
    return !Model()->TextProperty()->GetValueAsString().trimmed().isEmpty();
}

QWidget* TFormInputText::FirstInput() const {
    return EdtText;
}

#include "frmInputText.h"

#include "cItemInputForm.h"
#include "frmAppMessages.h"
#include "uMessageTexts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormInputText::TFormInputText(QWidget* owner, TItemInputForm* model) : QDialog(owner), FModel(model) {
    setObjectName(QStringLiteral("FormInputText"));
    TFormResources::GetInstance(); // window translator in place before the first tr()
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    LblCaption = new QLabel(this);
    LblCaption->setObjectName(QStringLiteral("LblCaption"));
    EdtText = new QLineEdit(this);
    EdtText->setObjectName(QStringLiteral("EdtText"));
    ChbBool1 = new QCheckBox(this);
    ChbBool1->setObjectName(QStringLiteral("ChbBool1"));
    ChbBool2 = new QCheckBox(this);
    ChbBool2->setObjectName(QStringLiteral("ChbBool2"));
    BtnOk = new QPushButton(this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(BtnOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(BtnCancel, QDialogButtonBox::RejectRole);
    connect(BtnOk, &QPushButton::clicked, this, &TFormInputText::ActOkExecute);
    // Esc answers Cancel through QDialog::reject.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblCaption);
    layout->addWidget(EdtText);
    layout->addWidget(ChbBool1);
    layout->addWidget(ChbBool2);
    layout->addStretch();
    layout->addWidget(buttons);
    setMinimumWidth(320);

    RetranslateUi();
    // Caption and label come from the model, as the caller worded them.
    setWindowTitle(FModel->FormCaption());
    TItemPropertyForm* text = FModel->TextProperty();
    LblCaption->setText(text->ItemCaption());
    EdtText->setMaxLength(text->MaxLength);
    if (text->IsPassword) {
        EdtText->setEchoMode(QLineEdit::Password);
        EdtText->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*'
    }
    text->BindControl(EdtText, QStringLiteral("ItemValue"));

    const std::pair<QCheckBox*, TItemPropertyForm*> options[] = {{ChbBool1, FModel->BoolProperty1()},
                                                                 {ChbBool2, FModel->BoolProperty2()}};
    for (const auto& [box, field] : options) {
        box->setVisible(field->ItemVisible());
        if (!field->ItemVisible())
            continue;
        box->setText(field->ItemCaption());
        field->BindControl(box, QStringLiteral("ItemValue"));
    }
}

TFormInputText::~TFormInputText() {
    FModel->TextProperty()->UnbindControl(EdtText);
    if (FModel->BoolProperty1()->ItemVisible())
        FModel->BoolProperty1()->UnbindControl(ChbBool1);
    if (FModel->BoolProperty2()->ItemVisible())
        FModel->BoolProperty2()->UnbindControl(ChbBool2);
}

bool TFormInputText::Execute(QWidget* owner, TItemInputForm* model) {
    auto* form = new TFormInputText(owner, model);
    return form->exec() == QDialog::Accepted;
}

void TFormInputText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormInputText::RetranslateUi() {
    BtnOk->setText(tr("OK"));
    BtnCancel->setText(tr("Cancel"));
}

void TFormInputText::ActOkExecute() {
    BtnOk->setFocus();
    if (!FModel->TextProperty()->GetValueAsString().trimmed().isEmpty()) {
        accept();
        return;
    }
    ShowWarningMessage(strtxtFormInputText001());
    EdtText->setFocus();
}

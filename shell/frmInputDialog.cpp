/*
 * Builds the common frame of the input dialogs and decides whether OK may close it. Derived
 * constructors add their controls after this one has run; on OK the frame asks the derived class
 * whether there is input, and either accepts or warns and puts the focus back. The model is used
 * from the constructor on and must not be null.
 */
#include "frmInputDialog.h"

#include "cItemInputForm.h"
#include "frmAppMessages.h"
#include "uMessageTexts.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormInputDialog::TFormInputDialog(QWidget* owner, TItemInputForm* model, const QString& objectName)
    : QDialog(owner), FModel(model) {
    setObjectName(objectName);
    TFormResources::GetInstance(); // window translator in place before the first tr()
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    LblCaption = new QLabel(this);
    LblCaption->setObjectName(QStringLiteral("LblCaption"));
    BtnOk = new QPushButton(this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(BtnOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(BtnCancel, QDialogButtonBox::RejectRole);
    connect(BtnOk, &QPushButton::clicked, this, &TFormInputDialog::ActOkExecute);
    // Esc answers Cancel through QDialog::reject.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblCaption);
    Inputs = new QVBoxLayout;
    layout->addLayout(Inputs);
    layout->addStretch();
    layout->addWidget(buttons);
    setMinimumWidth(320);

    RetranslateUi();
    // The caption comes from the model, as the caller worded it.
    setWindowTitle(FModel->FormCaption());
}

void TFormInputDialog::AddInput(QWidget* control) {
    Inputs->addWidget(control);
}

void TFormInputDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormInputDialog::RetranslateUi() {
    BtnOk->setText(tr("OK"));
    BtnCancel->setText(tr("Cancel"));
}

void TFormInputDialog::ActOkExecute() {
    // Enter triggers the default button without moving the focus. Moving it here makes an edit
    // field finish its editing before HasInput looks at the value.
    BtnOk->setFocus();
    if (HasInput()) {
        accept();
        return;
    }
    // The warning is modal, so the focus returns to the input only after the user has closed it.
    ShowWarningMessage(strtxtFormInputText001());
    FirstInput()->setFocus();
}

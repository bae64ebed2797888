#include "frmInputCmb.h"

#include "cItemDBBase.h"
#include "cItemInputForm.h"
#include "frmAppMessages.h"
#include "uMessageTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormInputCmb::TFormInputCmb(QWidget* owner, TItemInputForm* model, const QList<TItemDBBase*>& items)
    : QDialog(owner), FModel(model) {
    setObjectName(QStringLiteral("FormInputCmb"));
    TFormResources::GetInstance(); // window translator in place before the first tr()
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    LblCaption = new QLabel(this);
    LblCaption->setObjectName(QStringLiteral("LblCaption"));
    CmbItems = new QComboBox(this);
    CmbItems->setObjectName(QStringLiteral("CmbItems"));
    CmbItems->setEditable(false);
    BtnOk = new QPushButton(this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(BtnOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(BtnCancel, QDialogButtonBox::RejectRole);
    connect(BtnOk, &QPushButton::clicked, this, &TFormInputCmb::ActOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblCaption);
    layout->addWidget(CmbItems);
    layout->addStretch();
    layout->addWidget(buttons);
    setMinimumWidth(320);
    RetranslateUi();

    setWindowTitle(FModel->FormCaption());
    LblCaption->setText(FModel->IntProperty()->ItemCaption());
    for (TItemDBBase* item : items) {
        if (item && item->Id() > 0)
            CmbItems->addItem(item->Name(), QVariant::fromValue<QObject*>(item));
    }
    // A combo box selects its first entry by itself; start with none so a
    // preset that matches nothing does not look like a choice.
    CmbItems->setCurrentIndex(-1);
    FModel->IntProperty()->BindControl(CmbItems, QStringLiteral("ItemValue"));
}

TFormInputCmb::~TFormInputCmb() {
    FModel->IntProperty()->UnbindControl(CmbItems);
}

bool TFormInputCmb::Execute(QWidget* owner, TItemInputForm* model, const QList<TItemDBBase*>& items) {
    auto* form = new TFormInputCmb(owner, model, items);
    return form->exec() == QDialog::Accepted;
}

void TFormInputCmb::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormInputCmb::RetranslateUi() {
    BtnOk->setText(tr("OK"));
    BtnCancel->setText(tr("Cancel"));
}

void TFormInputCmb::ActOkExecute() {
    BtnOk->setFocus();
    if (FModel->IntProperty()->GetValueAsInteger() != 0) {
        accept();
        return;
    }
    ShowWarningMessage(strtxtFormInputText001());
    CmbItems->setFocus();
}

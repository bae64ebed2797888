/*
 * Asks for a report's date or period and lets control bindings carry the input into the caller's
 * TItemDates. WithTime decides the shape when the dialog is built: two editors with times, or one
 * with the date alone, the second then neither shown nor bound. The constructor binds the editors
 * and the destructor unbinds them, so the TItemDates must outlive the dialog and WithTime must
 * keep its value meanwhile.
 */
#include "frmDatesItem.h"

#include "cItemDates.h"
#include "frmAppMessages.h"
#include "uMessageTexts.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kDate1 = QStringLiteral("ItemDate1");
const QString kDate2 = QStringLiteral("ItemDate2");
} // namespace

TFormDatesItem::TFormDatesItem(QWidget* owner, TItemDates* dates) : QDialog(owner), FDates(dates) {
    setObjectName(QStringLiteral("FormDatesItem"));
    TFormResources::GetInstance(); // window translator in place before the first tr()
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    GrpDates = new QGroupBox(this);
    DeDate1 = new QDateTimeEdit(GrpDates);
    DeDate1->setObjectName(QStringLiteral("deDate1"));
    DeDate1->setCalendarPopup(true);
    DeDate2 = new QDateTimeEdit(GrpDates);
    DeDate2->setObjectName(QStringLiteral("deDate2"));
    DeDate2->setCalendarPopup(true);
    const bool range = FDates->WithTime;
    DeDate1->setDisplayFormat(range ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    DeDate2->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    DeDate2->setVisible(range);
    auto* group = new QHBoxLayout(GrpDates);
    group->addWidget(DeDate1);
    group->addWidget(DeDate2);

    BtnOk = new QPushButton(this);
    BtnOk->setObjectName(QStringLiteral("actOk"));
    // As the default button OK also answers Enter pressed in an editor, where the focus would
    // otherwise stay.
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(this);
    BtnCancel->setObjectName(QStringLiteral("actCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(BtnOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(BtnCancel, QDialogButtonBox::RejectRole);
    connect(BtnOk, &QPushButton::clicked, this, &TFormDatesItem::ActOkExecute);
    // Esc answers Cancel through QDialog::reject.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GrpDates);
    layout->addStretch();
    layout->addWidget(buttons);
    setMinimumWidth(range ? 440 : 260);
    // Needs the group box and both buttons to exist, since it sets their texts.
    RetranslateUi();

    FDates->BindControl(DeDate1, kDate1);
    if (range)
        FDates->BindControl(DeDate2, kDate2);
}

// Runs before the QWidget base deletes the child editors, so they are still valid while being
// unbound.
TFormDatesItem::~TFormDatesItem() {
    FDates->UnbindControl(DeDate1);
    if (FDates->WithTime)
        FDates->UnbindControl(DeDate2);
}

bool TFormDatesItem::Execute(QWidget* owner, TItemDates* dates) {
    // With WA_DeleteOnClose, exec() deletes the dialog before it returns, so only the answer may
    // be used afterwards.
    auto* form = new TFormDatesItem(owner, dates);
    return form->exec() == QDialog::Accepted;
}

void TFormDatesItem::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormDatesItem::RetranslateUi() {
    setWindowTitle(tr("Report date"));
    GrpDates->setTitle(tr(" Date range "));
    BtnOk->setText(tr("Ok"));
    BtnCancel->setText(tr("Cancel"));
}

void TFormDatesItem::ActOkExecute() {
    BtnOk->setFocus(); // a pending edit reaches the bound property
    // The bounds are read from TItemDates, not from the editors, hence after the focus change.
    // Equal bounds pass: 08:00:00 to 08:00:00 is accepted, an end of 07:59:59 is refused and the
    // dialog stays open.
    if (FDates->WithTime && FDates->ItemDate2() < FDates->ItemDate1()) {
        ShowWarningMessage(tr("The end of the report period lies before its start."));
        DeDate2->setFocus();
        return;
    }
    accept();
}

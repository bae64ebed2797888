/*
 * Adds or edits a single dictionary item in a modal dialog. The constructor fills FItem, either as
 * a new active item or as a copy of an existing one, and binds the two editors to it, so typing
 * changes FItem alone. OK checks the name and saves FItem through the dictionaries manager; Cancel
 * drops it. Register() makes the dialog available to the attribute combo boxes through a callback.
 */
#include "frmDictionaryItem.h"

#include "cManagerDictionaries.h"
#include "frameAttributeComboBox.h"
#include "frmAppMessages.h"
#include "uHelpFunctions.h"
#include "uMasterDataAccess.h"
#include "uMessageTexts.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormDictionaryItem::TFormDictionaryItem(QWidget* owner, qint32 dictionaryId, qint32 itemId)
    : QDialog(owner ? owner : TFormAppMessages::FindMainWindow()) {
    setObjectName(QStringLiteral("FormDictionaryItem"));
    setFixedSize(381, 169);
    FItem.SetId(itemId);
    FItem.SetIdDictionary(dictionaryId);
    // An id of 0 or less means a new item, which starts active. Otherwise the dictionary's items
    // are searched for the id; if none matches, FItem keeps just the two ids set above.
    if (itemId <= 0) {
        FItem.SetIsActive(true);
    } else {
        TDictionaryItemList items;
        TManagerDictionaries::GetInstance()->GetDictionaryItems(items, dictionaryId);
        for (const TDictionaryItemPtr& item : items)
            if (item->Id() == itemId)
                FItem.CopyFrom(*item);
    }

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout();
    FLblType = new QLabel(this);
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    FLblValue = new QLabel(this);
    edtValue = new QLineEdit(this);
    edtValue->setObjectName(QStringLiteral("edtValue"));
    edtValue->setMaxLength(100);
    fields->addWidget(FLblType, 0, 0);
    fields->addWidget(cmbType, 0, 1);
    fields->addWidget(FLblValue, 1, 0);
    fields->addWidget(edtValue, 1, 1);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    layout->addStretch();
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TFormDictionaryItem::actOkExecute);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The combo box is filled before it is bound below, so the entry for the item's dictionary
    // already exists when the binding shows it. Each entry carries the dictionary id as its data.
    TManagerDictionaries::GetInstance()->GetUserDictionaries(FDictionaries);
    for (const TDictionaryPtr& dictionary : FDictionaries)
        cmbType->addItem(dictionary->Name(), dictionary->Id());

    FItem.BindControl(cmbType, QStringLiteral("IdDictionary"));
    FItem.BindControl(edtValue, QStringLiteral("Name"));
    // Loading an existing item is not an edit, so its flag is cleared. A new item keeps the flag
    // as the setters and the binding left it.
    if (FItem.Id() > 0)
        FItem.SetIsModified(false);
    // The dictionary is displayed but cannot be changed, so an item is not moved to another
    // dictionary here.
    cmbType->setEnabled(false);
    // Without the right to modify, the dialog still opens for viewing but cannot be confirmed with
    // OK.
    if (!TMasterDataAccess::CanModify(FItem.IdAuthor(), TMasterDataAccess::RightDictionaries))
        btnOk->setEnabled(false);
    cmbType->installEventFilter(this);
    edtValue->installEventFilter(this);
    RetranslateUi();
}

// FItem is a member and is destroyed before the base class deletes the child editors, so the
// binding must end here while both sides exist.
TFormDictionaryItem::~TFormDictionaryItem() {
    FItem.UnbindControl(cmbType);
    FItem.UnbindControl(edtValue);
}

void TFormDictionaryItem::RetranslateUi() {
    setWindowTitle(tr("Dictionary element"));
    FLblType->setText(tr("Dictionary type"));
    FLblValue->setText(tr("Value"));
    btnOk->setText(tr("Ok"));
    btnCancel->setText(tr("Cancel"));
}

// Qt sends LanguageChange when a translator is installed or removed, so an open dialog changes its
// texts at once.
void TFormDictionaryItem::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

// Enter moves on from the dictionary to the value and from there to OK. Returning true consumes
// the key; otherwise QDialog would take it as a click on its default button.
bool TFormDictionaryItem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == cmbType ? static_cast<QWidget*>(edtValue) : btnOk)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormDictionaryItem::actOkExecute() {
    // The edit writes on every change; the focus move keeps the habit of
    // posting what the editor holds before the save.
    setFocus();
    // Trimming serves the test alone: "   " is refused, while " A " is passed to the manager with
    // its spaces.
    if (FItem.Name().trimmed().isEmpty()) {
        // An item without a name would be stored as it stands.
        ShowErrorMessage(strtxtManagerDictionaries006());
        edtValue->setFocus();
        return;
    }
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    TManagerDictionaries::GetInstance()->SaveDictionaryItem(FItem, result);
    // A failed save leaves the dialog open with the text still in it, so the user can correct it
    // and try again.
    if (!result.IsOk) {
        if (!result.Info.isEmpty())
            ShowErrorMessage(result.Info);
        return;
    }
    // Set before the dialog closes, so the caller's next request for dictionaries can pick up the
    // saved item.
    TManagerDictionaries::GetInstance()->ReloadNeeded = true;
    accept();
}

// Has to run before a combo box can open this dialog. The dialog lives on the stack for one modal
// run, and the callback returns true only when it was accepted, that is, after a successful save.
void TFormDictionaryItem::Register() {
    TAttributeComboWindows::SetDictionaryItemDialog([](QWidget* owner, qint32 idDictionary, qint32 idItem) {
        TFormDictionaryItem dialog(owner, idDictionary, idItem);
        return dialog.exec() == QDialog::Accepted;
    });
}

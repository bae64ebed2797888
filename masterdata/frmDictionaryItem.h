#pragma once

#include "cItemDictionary.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// Adds one item to a dictionary, or shows and edits one item, and saves it
// at once in its own transaction. The combo frames of dictionary attributes
// open it; its dictionary cannot be changed here.
class TFormDictionaryItem : public QDialog {
    Q_OBJECT
public:
    // itemId 0 or less: a new item of dictionaryId.
    TFormDictionaryItem(QWidget* owner, qint32 dictionaryId, qint32 itemId);
    ~TFormDictionaryItem() override;

    TDictionaryItem& Item() { return FItem; }

    QComboBox* cmbType = nullptr;
    QLineEdit* edtValue = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // Saves the item; the dialog closes with OK only when it was stored.
    void actOkExecute();

    // The registration the combo frames open the dialog through.
    static void Register();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();

    TDictionaryItem FItem;
    TDictionaryList FDictionaries;
    class QLabel* FLblType = nullptr;
    class QLabel* FLblValue = nullptr;
};

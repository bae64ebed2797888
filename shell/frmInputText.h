#pragma once

#include <QDialog>

class TItemInputForm;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for one text (optionally masked) and up to two yes/no options,
// described by a TItemInputForm that outlives the dialog and carries the
// result. OK is refused while the trimmed text is empty.
class TFormInputText : public QDialog {
    Q_OBJECT
public:
    TFormInputText(QWidget* owner, TItemInputForm* model);
    ~TFormInputText() override;

    // Shows the dialog modally; true when it closed with OK. The dialog frees
    // itself; the model keeps what the user entered either way.
    static bool Execute(QWidget* owner, TItemInputForm* model);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void ActOkExecute();

    TItemInputForm* FModel;
    QLabel* LblCaption = nullptr;
    QLineEdit* EdtText = nullptr;
    QCheckBox* ChbBool1 = nullptr;
    QCheckBox* ChbBool2 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
};

#pragma once

#include "frmInputDialog.h"

class QCheckBox;
class QLineEdit;

// Asks for one text (optionally masked) and up to two yes/no options,
// described by a TItemInputForm that outlives the dialog and carries the
// result. OK is refused while the trimmed text is empty.
class TFormInputText : public TFormInputDialog {
    Q_OBJECT
public:
    TFormInputText(QWidget* owner, TItemInputForm* model);
    ~TFormInputText() override;

    // Shows the dialog modally; true when it closed with OK. The dialog frees
    // itself; the model keeps what the user entered either way.
    static bool Execute(QWidget* owner, TItemInputForm* model);

protected:
    bool HasInput() const override;
    QWidget* FirstInput() const override;

private:
    QLineEdit* EdtText = nullptr;
    QCheckBox* ChbBool1 = nullptr;
    QCheckBox* ChbBool2 = nullptr;
};

#pragma once

#include "frmInputDialog.h"

#include <QList>

class TItemDBBase;
class QComboBox;

// Asks for one choice among stored entities (only those with an ID above 0).
// The chosen ID goes into the model's IntProperty; OK is refused while no
// entity is chosen.
class TFormInputCmb : public TFormInputDialog {
    Q_OBJECT
public:
    // items stay owned by the caller and must outlive the dialog.
    TFormInputCmb(QWidget* owner, TItemInputForm* model, const QList<TItemDBBase*>& items);
    ~TFormInputCmb() override;

    // Shows the dialog modally; true when it closed with OK.
    static bool Execute(QWidget* owner, TItemInputForm* model, const QList<TItemDBBase*>& items);

protected:
    bool HasInput() const override;
    QWidget* FirstInput() const override;

private:
    QComboBox* CmbItems = nullptr;
};

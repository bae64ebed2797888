#pragma once

#include <QDialog>
#include <QList>

class TItemDBBase;
class TItemInputForm;
class QComboBox;
class QLabel;
class QPushButton;

// Asks for one choice among stored entities (only those with an ID above 0).
// The chosen ID goes into the model's IntProperty; OK is refused while no
// entity is chosen.
class TFormInputCmb : public QDialog {
    Q_OBJECT
public:
    // items stay owned by the caller and must outlive the dialog.
    TFormInputCmb(QWidget* owner, TItemInputForm* model, const QList<TItemDBBase*>& items);
    ~TFormInputCmb() override;

    // Shows the dialog modally; true when it closed with OK.
    static bool Execute(QWidget* owner, TItemInputForm* model, const QList<TItemDBBase*>& items);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void ActOkExecute();

    TItemInputForm* FModel;
    QLabel* LblCaption = nullptr;
    QComboBox* CmbItems = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
};

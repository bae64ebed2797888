#pragma once

#include <QDialog>

class TItemInputForm;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The frame of the one-value input dialogs: the caller's caption over the
// input, OK and Cancel, and OK refused with a warning while nothing is
// entered. A derived dialog adds its controls and says when there is input.
class TFormInputDialog : public QDialog {
    Q_OBJECT
public:
    ~TFormInputDialog() override = default;

protected:
    TFormInputDialog(QWidget* owner, TItemInputForm* model, const QString& objectName);

    // Controls go between the caption and the buttons, in the order added.
    void AddInput(QWidget* control);
    QLabel* Caption() const { return LblCaption; }
    TItemInputForm* Model() const { return FModel; }

    virtual bool HasInput() const = 0;
    // Where the focus goes back after a refused OK.
    virtual QWidget* FirstInput() const = 0;

    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void ActOkExecute();

    TItemInputForm* FModel;
    QLabel* LblCaption = nullptr;
    QVBoxLayout* Inputs = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
};

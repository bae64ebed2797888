#pragma once

#include <QDialog>

class QDateTimeEdit;
class QGroupBox;
class QPushButton;
class TItemDates;

// "Report date": one date, or a range with times, for a report that is
// about to run. The editors are bound to the TItemDates the caller keeps;
// OK is refused while the end of a range lies before its start.
class TFormDatesItem : public QDialog {
    Q_OBJECT
public:
    TFormDatesItem(QWidget* owner, TItemDates* dates);
    ~TFormDatesItem() override;

    // Shows the dialog modally; true on OK (the report runs then).
    static bool Execute(QWidget* owner, TItemDates* dates);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void ActOkExecute();

    TItemDates* FDates;
    QGroupBox* GrpDates = nullptr;
    QDateTimeEdit* DeDate1 = nullptr;
    QDateTimeEdit* DeDate2 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
};

#pragma once

#include "frameAncestorForAttribute.h"

#include <functional>

class QAction;
class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TCustomWeighting;

// The identifier that joins the two passes of a two-pass weighing, the pass
// being taken (first, second or a single weighing) and the search for the
// open first pass this weighing completes. The second pass can be chosen
// only once a first pass has been found.
class TFormAttributeDoubleWgt : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    TFormAttributeDoubleWgt(QWidget* owner, int componentSize, bool allowSearch, TCustomWeighting* weighing);
    ~TFormAttributeDoubleWgt() override;

    bool FocusEditor() override;
    // Clearing starts a new weighing (no ID, kind or identifier); the pass
    // is chosen again from the weighing in every case.
    void ResetValue(bool clearValues) override;
    void ShowValue() override;
    void BindAttribute() override;
    void UnbindAttribute() override;
    void SetReadOnly(bool) override {}

    // Pass 2 for a stored weighing (a first pass found by the search); else
    // single with a tare or unless pass 1 was the last choice; else pass 1.
    void SelectPassFromWeighing();
    // A radio button was chosen: remembers its pass, or undoes a pass 2
    // without a first pass.
    void rb2Click(QRadioButton* sender);
    // 1, 2 or 0 (single), as the radio buttons show.
    int GetSelectedPass() const;
    void actSearchExecute();
    void actClearExecute();

    TCustomWeighting* Weighing = nullptr;
    std::function<void(QObject* sender)> OnClear;
    std::function<void(QObject* sender)> OnSearchDone;
    int SelectedPass = 0;

    QLabel* lblAttrName = nullptr;
    QLineEdit* edtValue = nullptr;
    QToolButton* btnClear = nullptr;
    QToolButton* btnSearch = nullptr;
    QRadioButton* rb1 = nullptr;
    QRadioButton* rb2 = nullptr;
    QRadioButton* rbSingle = nullptr;
    QAction* actSearch = nullptr;
    QAction* actClear = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    QButtonGroup* m_passes = nullptr;
};

#pragma once

#include "frameAncestorForAttribute.h"

class QLineEdit;

// A short text attribute (up to 100 characters). In the scale station window
// a constant weighing attribute is remembered for the scale as soon as it
// changes, so the next start of the window offers it again.
class TFormAttributeTextEdit : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    // scaleId: the scale whose remembered values the frame writes; 0 outside
    // the scale station window.
    TFormAttributeTextEdit(QWidget* owner, int componentSize, qint32 scaleId, TAttributeType* value);
    ~TFormAttributeTextEdit() override;

    qint32 ScaleId = 0;

    bool FocusEditor() override;
    void ResetValue(bool clearValues) override;
    void ShowValue() override;
    void BindAttribute() override;
    void UnbindAttribute() override;
    void SetReadOnly(bool value) override;

    // Fills the value as if typed, as a new value row (id 0, modified): the
    // station uses it for texts that arrive from outside (an indicator's
    // message names the attribute).
    void SetValueText(const QString& text);
    // The attribute's name; empty without a bound value.
    QString GetAttributeName() const;

    QLabel* lblAttrName = nullptr;
    QLineEdit* edtValue = nullptr;

private:
    void ValueChanged();
};

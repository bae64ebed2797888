#pragma once

#include "frameAncestorForAttribute.h"

class QTimeEdit;

// A time attribute (data type 15); a value without a time shows midnight.
class TFormAttributeTimeEdit : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    TFormAttributeTimeEdit(QWidget* owner, int componentSize, TAttributeType* value);
    ~TFormAttributeTimeEdit() override;

    bool FocusEditor() override;
    void ResetValue(bool clearValues) override;
    void ShowValue() override;
    void BindAttribute() override;
    void UnbindAttribute() override;
    void SetReadOnly(bool value) override;

    QLabel* lblAttrName = nullptr;
    QTimeEdit* timeEdit = nullptr;
};

/*
 * Declares the attribute frame for yes/no values, which replaces the caption and editor pair with
 * a single check box.
 */
#pragma once

#include "frameAncestorForAttribute.h"

class QCheckBox;

// A yes/no attribute (data type 19): one check box captioned with the
// attribute's name.
class TFormAttributeCheckBox : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    TFormAttributeCheckBox(QWidget* owner, int componentSize, TAttributeType* value);
    ~TFormAttributeCheckBox() override;

    bool FocusEditor() override;
    void ResetValue(bool clearValues) override;
    void ShowValue() override;
    void BindAttribute() override;
    void UnbindAttribute() override;
    void SetReadOnly(bool value) override;

    QCheckBox* checkBox = nullptr;

protected:
    void EditorKeyDown(QWidget* editor, int& key, Qt::KeyboardModifiers modifiers) override;

private:
    // The check box stays enabled when read-only, so the state is remembered here for
    // EditorKeyDown to hold back Space.
    bool readOnly_ = false;
};

#pragma once

#include "cItemElementType.h"
#include "frameAncestorForAttribute.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TCustomElement;

// The header of the element card above the attribute frames: the element's
// name, its active flag and its type. The type of a stored element cannot be
// changed. Keys stay inside the header: Enter in the name moves to the type.
class TFormAttributeMain : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    TFormAttributeMain(QWidget* owner, TCustomElement* element);
    ~TFormAttributeMain() override;

    // Copies of the types the combo offers: the active ones and the element's own.
    TElementTypeList ElementTypes;
    QPointer<TCustomElement> Element;
    std::function<void(QObject* sender)> OnElementTypeChanged;

    // The element card rebuilds its attribute frames from here, after the
    // element took the new type.
    void SetOnElementTypeChanged(std::function<void(QObject* sender)> handler);

    bool FocusEditor() override;
    void ResetValue(bool) override {}
    void ShowValue() override {}
    void BindAttribute() override;
    void UnbindAttribute() override;
    void SetReadOnly(bool) override {}

    QLabel* lblName = nullptr;
    QLabel* lblType = nullptr;
    QLineEdit* edtElementName = nullptr;
    QComboBox* cmbElemType = nullptr;
    QCheckBox* chBoxElementActive = nullptr;

protected:
    void EditorKeyDown(QWidget* editor, int& key, Qt::KeyboardModifiers modifiers) override;

private:
    void ElementTypeChanged();
};

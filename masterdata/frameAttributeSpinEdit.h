#pragma once

#include "frameAncestorForAttribute.h"

#include <QDoubleSpinBox>

class QAbstractSpinBox;

// A number editor that shows only the decimals a value needs, up to its
// maximum ("0.##"), also while it is being edited.
class TTrimmedDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QString textFromValue(double value) const override;
};

// An integer or a real number attribute; no limits.
class TFormAttributeSpinEdit : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    // Data type 11.
    static TFormAttributeSpinEdit* CreateInteger(QWidget* owner, int componentSize, TAttributeType* value);
    // Real numbers: 1 digit shows "0.#", 4 digits "0.####", any other "0.##".
    static TFormAttributeSpinEdit* CreateFloat(QWidget* owner, int componentSize, int digits,
                                               TAttributeType* value);
    // The number of decimals CreateFloat uses for the digits a host passes.
    static int DecimalsFor(int digits);

    ~TFormAttributeSpinEdit() override;

    bool FocusEditor() override;
    void ResetValue(bool clearValues) override;
    void ShowValue() override;
    void BindAttribute() override;
    void UnbindAttribute() override;
    void SetReadOnly(bool value) override;

    QLabel* lblAttrName = nullptr;
    // A QSpinBox for integers, a TTrimmedDoubleSpinBox for real numbers.
    QAbstractSpinBox* spinEdit = nullptr;

private:
    TFormAttributeSpinEdit(QWidget* owner, int componentSize, QAbstractSpinBox* editor,
                           TAttributeType* value);
};

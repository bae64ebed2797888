#pragma once

#include "cItemWeightingType.h"
#include "frameAncestorForAttribute.h"

#include <functional>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QToolButton;
class TCustomScaleWeighing;

// The weighing type of the weighing a scale is taking and, at a scale that
// allows a hand tare, the tare typed by hand. The type combo offers the
// scale's active weighing types and writes the chosen one into the scale's
// weighing; the tare is the host's to read and write. A stored weighing
// keeps its type.
class TFormAttributeWeight : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    static constexpr double MaxTare = 99999;

    TFormAttributeWeight(QWidget* owner, bool showTare, TCustomScaleWeighing* scale);
    ~TFormAttributeWeight() override;

    // From the type combo to the tare (true) when the tare can take it;
    // otherwise to the type combo (false).
    bool FocusEditor() override;
    // Clearing empties a shown tare.
    void ResetValue(bool clearValues) override;
    void ShowValue() override {}
    void BindAttribute() override;
    void UnbindAttribute() override;
    void SetReadOnly(bool) override {}

    bool FocusTare();
    // Flags of the scale's assignment of the weighing's current type.
    bool IsTwoPassWeighingType() const;
    bool IsSeriesWeighingType() const;
    void SetOnWeighingTypeChanged(std::function<void(QObject* sender)> handler);
    void SetOnRefresh(std::function<void(QObject* sender)> handler) { OnRefresh = std::move(handler); }

    TCustomScaleWeighing* Scale = nullptr;
    std::function<void(QObject* sender)> OnWeighingTypeChanged;
    std::function<void(QObject* sender)> OnRefresh;
    QList<std::shared_ptr<TItemDBBase>> WeighingTypeItems;
    TWeightingForScaleList ScaleWeighingTypes;

    QLabel* lblCaption = nullptr;
    QComboBox* cmbElemType = nullptr;
    QLabel* lblTare = nullptr;
    QDoubleSpinBox* seTare = nullptr;
    QToolButton* btnRefeshData = nullptr;
    QAction* actRefresh = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    const TWeightingForScale* CurrentAssignment() const;
    QMetaObject::Connection m_typeChanged;
};

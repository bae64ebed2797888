/*
 * Edits a text attribute in a line edit bound to the value's "AttrValue" property and stores
 * constant weighing values for a scale while the text changes. A change goes through the binding
 * into the value first and then to ValueChanged(), which wraps the value in a small adapter and
 * gives it to the settings manager. That second step needs SaveConstants, a constant weighing
 * value and a positive ScaleId; otherwise the frame is a plain editor.
 */
#include "frameAttributeTextEdit.h"

#include "cItemDBBase.h"
#include "cItemWeightingType.h"
#include "cManagerDbSettings.h"
#include "uHelpFunctions.h"
#include "uWindowFunctions.h"

#include <QLabel>
#include <QLineEdit>
#include <QtDebug>

namespace {
const char* const kBoundProperty = "AttrValue";

// The settings' view of a weighing attribute value: the value class lives in
// a higher layer, so it is read through its properties.
class TWeighingValueForSettings : public TConfigAttributeValue {
public:
    explicit TWeighingValueForSettings(TWeightingAttribType& value) : value_(value) {}
    qint32 IdAttributeType() const override { return value_.IdAttributeType(); }
    qint32 IdDataType() const override { return value_.IdDataType(); }
    qint32 IdWeightingType() const override { return value_.IdWeightingType(); }
    bool IsConstant() const override { return value_.IsConstant(); }
    QVariant AttrValue() const override { return value_.property("AttrValue"); }
    // property() gives an invalid variant when the value has no "AttrValueAsString"; the text is
    // then made from the raw value. A valid but empty text is returned as it is.
    QString AttrValueAsString() const override {
        const QVariant text = value_.property("AttrValueAsString");
        return text.isValid() ? text.toString() : AttrValue().toString();
    }
    void SetAttrValue(const QVariant& value) override { value_.setProperty("AttrValue", value); }

private:
    // A reference, not a copy: SetAttrValue() writes straight into the wrapped value, which must
    // outlive the adapter.
    TWeightingAttribType& value_;
};
} // namespace

TFormAttributeTextEdit::TFormAttributeTextEdit(QWidget* owner, int componentSize, qint32 scaleId,
                                               TAttributeType* value)
    : TFormAncestorForAttribute(owner), ScaleId(scaleId) {
    setObjectName(QStringLiteral("FormAttributeTextEdit"));
    lblAttrName = new QLabel(this);
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    edtValue = new QLineEdit(this);
    edtValue->setObjectName(QStringLiteral("edtValue"));
    BuildCaptionLayout(lblAttrName, edtValue);

    // Both the value and edtValue must be in place here, because BindAttribute() connects the two.
    BoundValue = value;
    BindAttribute();
    PrepareEditor(edtValue, TKeyForwarding::ForwardAndSwallowEnter);
    ApplyComponentSize(componentSize, {lblAttrName, edtValue});
}

TFormAttributeTextEdit::~TFormAttributeTextEdit() {
    UnbindAttribute();
}

bool TFormAttributeTextEdit::FocusEditor() {
    TWindowFunctions::SafeFocus(edtValue);
    return false;
}

// The cleared value is an empty text, and the predicate turns down null and "". Nothing is
// trimmed, so a single space still counts as a value.
void TFormAttributeTextEdit::ResetValue(bool clearValues) {
    ResetBoundValue(clearValues, kBoundProperty, QString(),
                    [](const QVariant& value) { return !value.isNull() && !value.toString().isEmpty(); });
}

void TFormAttributeTextEdit::ShowValue() {
    if (TItemDBBase* item = BoundItem())
        item->SetControlValue(kBoundProperty, item->property(kBoundProperty));
}

// Without a bound value it returns before the connect, so typing then never reaches
// ValueChanged(). The unique connection keeps a repeated bind from storing each change twice.
void TFormAttributeTextEdit::BindAttribute() {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    lblAttrName->setText(item->Name());
    item->BindControl(edtValue, kBoundProperty);
    // After the binding's own hook, so the value already holds the new text.
    connect(edtValue, &QLineEdit::textChanged, this, &TFormAttributeTextEdit::ValueChanged,
            Qt::UniqueConnection);
    item->SetIsModified(false);
}

// The signal is cut first, so a text change caused by unbinding cannot be stored as a remembered
// value. If nothing was connected, the disconnect has no effect.
void TFormAttributeTextEdit::UnbindAttribute() {
    disconnect(edtValue, &QLineEdit::textChanged, this, &TFormAttributeTextEdit::ValueChanged);
    if (TItemDBBase* item = BoundItem())
        item->UnbindControl(edtValue);
}

void TFormAttributeTextEdit::SetReadOnly(bool value) {
    edtValue->setReadOnly(value);
}

// The property is written before the control, so the value already holds the new text if the
// control's change triggers ValueChanged(). The modified flag comes last and is set even when the
// text equals the old one. Without a bound value the text is dropped.
void TFormAttributeTextEdit::SetValueText(const QString& text) {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    item->SetId(0);
    item->setProperty(kBoundProperty, text);
    item->SetControlValue(kBoundProperty, text);
    item->SetIsModified(true);
}

QString TFormAttributeTextEdit::GetAttributeName() const {
    TItemDBBase* item = BoundItem();
    return item ? item->Name() : QString();
}

// Runs once per text change: typing "AB" at scale 3 stores "A" and then "AB". Attributes that are
// not weighing values stop at the null check.
void TFormAttributeTextEdit::ValueChanged() {
    TWeightingAttribType* value = WeighingValue();
    if (!SaveConstants || !value || !value->IsConstant() || ScaleId <= 0)
        return;
    // The adapter is a temporary that lives until the end of this statement, just long enough for
    // the call.
    const TResultRec result = TManagerDbSettings::GetInstance()->SaveRememberedAttribute(
        ScaleId, TWeighingValueForSettings(*value));
    // A failed store goes to the log instead of a message box, so typing is not interrupted; the
    // value keeps the new text.
    if (!result.IsOk && !result.Info.isEmpty())
        qWarning().noquote() << "Remembered value not stored:" << result.Info;
}

/*
 * Edits a numeric attribute in a frame made of a caption and a spin box. The two factories pick
 * and configure the editor, then hand it to the shared private constructor, which binds it to the
 * value's "AttrValue" property. After that the binding carries the number between editor and
 * value, and the remaining methods reach the value through BoundItem(), leaving it alone when that
 * gives null. The destructor takes the binding down again.
 */
#include "frameAttributeSpinEdit.h"

#include "cItemDBBase.h"
#include "uHelpFunctions.h"
#include "uWindowFunctions.h"

#include <QLabel>
#include <QLocale>
#include <QSpinBox>

#include <limits>

namespace {
const char* const kBoundProperty = "AttrValue";
constexpr int kEditorWidth = 183;
} // namespace

// Formats with the full number of decimals and then cuts from the right. With two decimals and a
// point as separator, 12.5 goes "12.50" to "12.5", and 3 goes "3.00" to "3." to "3".
QString TTrimmedDoubleSpinBox::textFromValue(double value) const {
    QString text = locale().toString(value, 'f', decimals());
    const QString point = locale().decimalPoint();
    // Zeros are cut only behind a decimal point; without this check 100 at zero decimals would
    // shrink to "1".
    if (decimals() > 0 && text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    // QLocale groups thousands by default, so 1234.5 arrives here as "1,234.5" in an English
    // locale and leaves as "1234.5" unless the box is set to show separators.
    if (!isGroupSeparatorShown())
        text.remove(locale().groupSeparator());
    return text;
}

// Just 1 and 4 are taken as they are; 0, 2, 3 and negative numbers all end up as two decimals.
int TFormAttributeSpinEdit::DecimalsFor(int digits) {
    switch (digits) {
    case 1:
        return 1;
    case 4:
        return 4;
    default:
        return 2;
    }
}

TFormAttributeSpinEdit* TFormAttributeSpinEdit::CreateInteger(QWidget* owner, int componentSize,
                                                              TAttributeType* value) {
    auto* editor = new QSpinBox;
    // A QSpinBox starts with the range 0 to 99 and would clamp a bound value outside it, so the
    // range is widened before the constructor binds.
    editor->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return new TFormAttributeSpinEdit(owner, componentSize, editor, value);
}

TFormAttributeSpinEdit* TFormAttributeSpinEdit::CreateFloat(QWidget* owner, int componentSize, int digits,
                                                            TAttributeType* value) {
    auto* editor = new TTrimmedDoubleSpinBox;
    // The decimals come before the range because QDoubleSpinBox rounds its limits to the decimals
    // in force. The default range, 0 to 99.99, would clamp larger and negative values.
    editor->setDecimals(DecimalsFor(digits));
    editor->setRange(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    return new TFormAttributeSpinEdit(owner, componentSize, editor, value);
}

TFormAttributeSpinEdit::TFormAttributeSpinEdit(QWidget* owner, int componentSize, QAbstractSpinBox* editor,
                                               TAttributeType* value)
    : TFormAncestorForAttribute(owner), spinEdit(editor) {
    setObjectName(QStringLiteral("FormAttributeSpinEdit"));
    lblAttrName = new QLabel(this);
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    // The factories create the editor without a parent; from here on the frame owns it and deletes
    // it.
    spinEdit->setParent(this);
    spinEdit->setObjectName(QStringLiteral("spinEdit"));
    spinEdit->setFixedWidth(kEditorWidth);
    // Every typed digit is written at once, not only when the editor is left.
    spinEdit->setKeyboardTracking(true);
    BuildCaptionLayout(lblAttrName, spinEdit);

    // BindAttribute() takes no argument, so the value has to be in BoundValue before the call.
    BoundValue = value;
    BindAttribute();
    PrepareEditor(spinEdit, TKeyForwarding::ForwardAndSwallowEnter);
    ApplyComponentSize(componentSize, {lblAttrName, spinEdit});
}

// The editor is a child widget, deleted only after this body by the base class, so it still exists
// while it is unbound.
TFormAttributeSpinEdit::~TFormAttributeSpinEdit() {
    UnbindAttribute();
}

bool TFormAttributeSpinEdit::FocusEditor() {
    TWindowFunctions::SafeFocus(spinEdit);
    return false;
}

// Zero is the cleared value. The predicate accepts every value, so a stored 0 is not set apart as
// empty.
void TFormAttributeSpinEdit::ResetValue(bool clearValues) {
    ResetBoundValue(clearValues, kBoundProperty, 0, [](const QVariant&) { return true; });
}

void TFormAttributeSpinEdit::ShowValue() {
    if (TItemDBBase* item = BoundItem())
        item->SetControlValue(kBoundProperty, item->property(kBoundProperty));
}

void TFormAttributeSpinEdit::BindAttribute() {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    lblAttrName->setText(item->Name());
    item->BindControl(spinEdit, kBoundProperty);
    // Cleared last, so nothing the binding did to the flag passes for an edit by the user. A mark
    // set before the bind is dropped as well.
    item->SetIsModified(false);
}

void TFormAttributeSpinEdit::UnbindAttribute() {
    if (TItemDBBase* item = BoundItem())
        item->UnbindControl(spinEdit);
}

void TFormAttributeSpinEdit::SetReadOnly(bool value) {
    spinEdit->setReadOnly(value);
}

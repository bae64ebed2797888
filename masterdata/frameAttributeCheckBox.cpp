/*
 * Edits a yes/no value with a check box whose own text serves as the caption, so the shared
 * caption layout is not used. The constructor must set BoundValue before it calls BindAttribute,
 * which returns at once without a value.
 */
#include "frameAttributeCheckBox.h"

#include "cItemDBBase.h"
#include "uHelpFunctions.h"
#include "uWindowFunctions.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace {
const char* const kBoundProperty = "AttrValue";
constexpr int kCheckBoxLeft = 4;
} // namespace

TFormAttributeCheckBox::TFormAttributeCheckBox(QWidget* owner, int componentSize, TAttributeType* value)
    : TFormAncestorForAttribute(owner) {
    setObjectName(QStringLiteral("FormAttributeCheckBox"));
    checkBox = new QCheckBox(this);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kCheckBoxLeft, 0, 17, kBottomGap);
    layout->addWidget(checkBox);

    BoundValue = value;
    BindAttribute();
    PrepareEditor(checkBox, TKeyForwarding::ForwardOnly);
    ApplyComponentSize(componentSize, {checkBox});
}

TFormAttributeCheckBox::~TFormAttributeCheckBox() {
    // The check box is still alive here, since child widgets are deleted later by the base
    // destructor.
    UnbindAttribute();
}

bool TFormAttributeCheckBox::FocusEditor() {
    TWindowFunctions::SafeFocus(checkBox);
    return false;
}

void TFormAttributeCheckBox::ResetValue(bool clearValues) {
    // An unticked box is an answer too, so a kept value is marked modified whether it is true or
    // false.
    ResetBoundValue(clearValues, kBoundProperty, false, [](const QVariant&) { return true; });
}

void TFormAttributeCheckBox::ShowValue() {
    if (TItemDBBase* item = BoundItem())
        item->SetControlValue(kBoundProperty, item->property(kBoundProperty));
}

void TFormAttributeCheckBox::BindAttribute() {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    checkBox->setText(item->Name());
    item->BindControl(checkBox, kBoundProperty);
    item->SetIsModified(false);
}

void TFormAttributeCheckBox::UnbindAttribute() {
    if (TItemDBBase* item = BoundItem())
        item->UnbindControl(checkBox);
}

void TFormAttributeCheckBox::SetReadOnly(bool value) {
    // A check box has no read-only state of its own: it takes no mouse or
    // keyboard input but stays focusable so Enter still moves on.
    readOnly_ = value;
    checkBox->setAttribute(Qt::WA_TransparentForMouseEvents, value);
}

void TFormAttributeCheckBox::EditorKeyDown(QWidget* editor, int& key, Qt::KeyboardModifiers modifiers) {
    TFormAncestorForAttribute::EditorKeyDown(editor, key, modifiers);
    // Space is the key that toggles the box; with key set to 0 the base's event filter drops the
    // press before the box sees it.
    if (readOnly_ && key == Qt::Key_Space)
        key = 0;
}

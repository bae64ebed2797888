/*
 * Edits a time attribute in a caption and time editor frame. The constructor builds the widgets,
 * stores the value and binds the editor to its "AttrValue" property; the binding then carries the
 * time both ways until the destructor releases it. The methods that touch the value do nothing
 * when BoundItem() gives null.
 */
#include "frameAttributeTimeEdit.h"

#include "cItemDBBase.h"
#include "uBaseControlBind.h"
#include "uHelpFunctions.h"
#include "uResultRec.h"
#include "uWindowFunctions.h"

#include <QLabel>
#include <QTimeEdit>

namespace {
const char* const kBoundProperty = "AttrValue";
constexpr int kEditorWidth = 183;
} // namespace

TFormAttributeTimeEdit::TFormAttributeTimeEdit(QWidget* owner, int componentSize, TAttributeType* value)
    : TFormAncestorForAttribute(owner) {
    setObjectName(QStringLiteral("FormAttributeTimeEdit"));
    lblAttrName = new QLabel(this);
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    // Starts at midnight, so the editor reads 00:00:00 until a bound value replaces it.
    timeEdit = new QTimeEdit(QTime(0, 0), this);
    timeEdit->setObjectName(QStringLiteral("timeEdit"));
    timeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    timeEdit->setFixedWidth(kEditorWidth);
    BuildCaptionLayout(lblAttrName, timeEdit);

    BoundValue = value;
    BindAttribute();
    PrepareEditor(timeEdit, TKeyForwarding::ForwardAndSwallowEnter);
    ApplyComponentSize(componentSize, {lblAttrName, timeEdit});
}

TFormAttributeTimeEdit::~TFormAttributeTimeEdit() {
    UnbindAttribute();
}

bool TFormAttributeTimeEdit::FocusEditor() {
    TWindowFunctions::SafeFocus(timeEdit);
    return false;
}

// The cleared value is a null variant, not midnight, so "no time" stays distinct in the data. The
// predicate leaves it to IsEmptyDateValue() to say what counts as empty.
void TFormAttributeTimeEdit::ResetValue(bool clearValues) {
    ResetBoundValue(clearValues, kBoundProperty, NullVariant(),
                    [](const QVariant& value) { return !TBaseControlBind::IsEmptyDateValue(value); });
}

void TFormAttributeTimeEdit::ShowValue() {
    if (TItemDBBase* item = BoundItem())
        item->SetControlValue(kBoundProperty, item->property(kBoundProperty));
}

void TFormAttributeTimeEdit::BindAttribute() {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    lblAttrName->setText(item->Name());
    item->BindControl(timeEdit, kBoundProperty);
    // Cleared after binding, so showing midnight for a missing time does not count as an edit.
    item->SetIsModified(false);
}

void TFormAttributeTimeEdit::UnbindAttribute() {
    if (TItemDBBase* item = BoundItem())
        item->UnbindControl(timeEdit);
}

void TFormAttributeTimeEdit::SetReadOnly(bool value) {
    timeEdit->setReadOnly(value);
}

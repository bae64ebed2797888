/*
 * Builds the header of the element card, where the name, active flag and type of an element are
 * edited through bindings to its properties. The type list is loaded before the type combo is
 * bound, and the frame's own handler is connected last, so it can tell the host about a new type
 * that the element already holds. The element is not owned and may disappear first, which is why
 * binding and unbinding check it.
 */
#include "frameAttributeMain.h"

#include "cItemCustomElement.h"
#include "cManagerElemAttribTypes.h"
#include "uHelpFunctions.h"
#include "uWindowFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kHeaderHeight = 60;
constexpr int kActiveWidth = 81;
} // namespace

TFormAttributeMain::TFormAttributeMain(QWidget* owner, TCustomElement* element)
    : TFormAncestorForAttribute(owner), Element(element) {
    setObjectName(QStringLiteral("FormAttributeMain"));
    lblName = new QLabel(tr("Name"), this);
    lblType = new QLabel(tr("Type"), this);
    edtElementName = new QLineEdit(this);
    edtElementName->setObjectName(QStringLiteral("edtElementName"));
    cmbElemType = new QComboBox(this);
    cmbElemType->setObjectName(QStringLiteral("cmbElemType"));
    chBoxElementActive = new QCheckBox(tr("Active"), this);
    chBoxElementActive->setObjectName(QStringLiteral("chBoxElementActive"));
    chBoxElementActive->setFixedWidth(kActiveWidth);
    lblName->setBuddy(edtElementName);
    lblType->setBuddy(cmbElemType);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kCaptionLeft, 5, 17, kBottomGap);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Left margin, this width and the spacing of 6 add up to kEditorLeft, so the editors start
    // there as long as no caption is wider. Changing the horizontal spacing means changing the 6
    // here too.
    grid->setColumnMinimumWidth(0, kEditorLeft - kCaptionLeft - 6);
    grid->addWidget(lblName, 0, 0);
    grid->addWidget(edtElementName, 0, 1, 1, 2);
    grid->addWidget(lblType, 1, 0);
    grid->addWidget(cmbElemType, 1, 1);
    grid->addWidget(chBoxElementActive, 1, 2);
    grid->setColumnStretch(1, 1);
    // Row 2 holds nothing; it takes up spare height so that the two editor rows stay together at
    // the top.
    grid->setRowStretch(2, 1);
    setMinimumHeight(kHeaderHeight);

    BindAttribute();
    // Must follow BindAttribute, so that filling the editors does not leave the element marked as
    // modified.
    if (Element)
        Element->SetIsModified(false);
    PrepareEditor(edtElementName, TKeyForwarding::ForwardAndSwallowEnter);
    PrepareEditor(cmbElemType, TKeyForwarding::ForwardAndSwallowEnter);
    PrepareEditor(chBoxElementActive, TKeyForwarding::None);
    // The type decides the element's attributes: a stored element keeps it.
    cmbElemType->setEnabled(!Element || Element->IdElementType() <= 0);
}

TFormAttributeMain::~TFormAttributeMain() {
    UnbindAttribute();
}

// Replaces the previous handler; an empty function turns the notification off.
void TFormAttributeMain::SetOnElementTypeChanged(std::function<void(QObject* sender)> handler) {
    OnElementTypeChanged = std::move(handler);
}

bool TFormAttributeMain::FocusEditor() {
    TWindowFunctions::SafeFocus(edtElementName);
    return false;
}

void TFormAttributeMain::BindAttribute() {
    if (!Element)
        return;
    Element->BindControl(edtElementName, QStringLiteral("Name"));
    Element->BindControl(chBoxElementActive, QStringLiteral("IsActive"));
    // The element's current type is passed along so that the list also offers it when it is no
    // longer active.
    TManagerElemAttribTypes::GetInstance()->GetActiveElementTypes(Element->IdElementType(), ElementTypes);
    {
        // Clearing and refilling move the current index. Without the blocker, a handler connected
        // earlier would take that for a change of type.
        const QSignalBlocker quiet(cmbElemType);
        cmbElemType->clear();
        for (const TElementTypePtr& type : std::as_const(ElementTypes))
            cmbElemType->addItem(type->Name(), type->Id());
        // A new element has no type yet: nothing is chosen until the user does.
        cmbElemType->setCurrentIndex(-1);
    }
    // Comes after the list is filled, since the element's type can be selected only when its entry
    // exists, and after the blocker's scope has ended.
    Element->BindControl(cmbElemType, QStringLiteral("IdElementType"));
    // After the binding's own hook, so the element already has the new type.
    connect(cmbElemType, &QComboBox::currentIndexChanged, this, &TFormAttributeMain::ElementTypeChanged,
            Qt::UniqueConnection);
}

// The signal is disconnected before the element is checked: Element is a QPointer and turns null
// when the element is destroyed, while the combo is still there.
void TFormAttributeMain::UnbindAttribute() {
    disconnect(cmbElemType, &QComboBox::currentIndexChanged, this, &TFormAttributeMain::ElementTypeChanged);
    if (!Element)
        return;
    Element->UnbindControl(edtElementName);
    Element->UnbindControl(chBoxElementActive);
    Element->UnbindControl(cmbElemType);
}

void TFormAttributeMain::EditorKeyDown(QWidget* editor, int& key, Qt::KeyboardModifiers) {
    // Nothing reaches the host from the header.
    if (editor == edtElementName && (key == Qt::Key_Return || key == Qt::Key_Enter))
        TWindowFunctions::SafeFocus(cmbElemType);
}

// Runs on every change of the combo's index while connected, whether it comes from the user or
// from code.
void TFormAttributeMain::ElementTypeChanged() {
    if (OnElementTypeChanged)
        OnElementTypeChanged(cmbElemType);
}

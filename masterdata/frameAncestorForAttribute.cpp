/*
 * Carries the behaviour that the attribute frames share: telling which kind of value is bound,
 * reaching it by property name, laying out and styling the editor, and resetting for the next
 * record. BoundValue is a weak pointer that is looked up again at every use, so these helpers do
 * nothing once the value is gone or when none was set. A derived frame passes its editor to
 * PrepareEditor; from then on eventFilter sees that editor's events first, recolours it as the
 * focus comes and goes, and offers its keys to the host through EditorKeyDown.
 */
#include "frameAncestorForAttribute.h"

#include "cItemElementType.h"
#include "cItemWeightingType.h"
#include "uHelpFunctions.h"
#include "uWindowFunctions.h"

#include <QAbstractScrollArea>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
const char* const kNormalPaletteProperty = "vagomirNormalPalette";
} // namespace

QColor TFormAncestorForAttribute::FocusColour() {
    return QColor(255, 255, 168);
}

int TFormAncestorForAttribute::PointSizeFor(int componentSize) {
    switch (componentSize) {
    case 2:
        return 12;
    case 3:
        return 16;
    default:
        return kBasePointSize;
    }
}

TFormAncestorForAttribute::TFormAncestorForAttribute(QWidget* owner) : QFrame(owner) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    QFont base = font();
    base.setPointSize(kBasePointSize);
    setFont(base);
    resize(kFrameWidth, height());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TFormAncestorForAttribute::~TFormAncestorForAttribute() = default;

qint32 TFormAncestorForAttribute::GetAttributeTypeId() const {
    if (auto* value = ElementValue())
        return value->IdAttributeType();
    if (auto* value = WeighingValue())
        return value->IdAttributeType();
    return 0;
}

void TFormAncestorForAttribute::FocusParentScrollBox() {
    // The frame sits in the scroll area's viewport (or a widget inside it).
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
        // The nearest scroll area wins, so nested areas do not compete; without one among the
        // ancestors the focus stays where it is.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(parent)) {
            TWindowFunctions::SafeFocus(area);
            return;
        }
    }
}

TElemAttribTypeValue* TFormAncestorForAttribute::ElementValue() const {
    return qobject_cast<TElemAttribTypeValue*>(BoundValue.data());
}

TWeightingAttribType* TFormAncestorForAttribute::WeighingValue() const {
    auto* value = qobject_cast<TWeightingAttribType*>(BoundValue.data());
    // The lookup covers properties declared by the class, not dynamic ones, so a plain weighing
    // attribute type without a value is turned away here.
    if (!value || value->metaObject()->indexOfProperty("AttrValue") < 0)
        return nullptr;
    return value;
}

// A bound object that is neither kind of value counts as unbound, which spares the callers a
// second check.
TItemDBBase* TFormAncestorForAttribute::BoundItem() const {
    return HasAttributeValue() ? BoundValue.data() : nullptr;
}

QVariant TFormAncestorForAttribute::ValueProperty(const char* name) const {
    TItemDBBase* item = BoundItem();
    return item ? item->property(name) : QVariant();
}

void TFormAncestorForAttribute::SetValueProperty(const char* name, const QVariant& value) {
    if (TItemDBBase* item = BoundItem())
        item->setProperty(name, value);
}

void TFormAncestorForAttribute::SetValueModified(bool value) {
    if (TItemDBBase* item = BoundItem())
        item->SetIsModified(value);
}

void TFormAncestorForAttribute::PrepareEditor(QWidget* editor, TKeyForwarding forwarding) {
    forwarding_.insert(editor, forwarding);
    // FocusOut restores the palette saved here, so colours given to the editor later last until it
    // next loses the focus.
    editor->setProperty(kNormalPaletteProperty, QVariant::fromValue(editor->palette()));
    editor->installEventFilter(this);
}

void TFormAncestorForAttribute::ApplyComponentSize(int componentSize, const QList<QWidget*>& widgets) {
    const int pointSize = PointSizeFor(componentSize);
    for (QWidget* widget : widgets) {
        // Starting from the widget's own font keeps its family and weight; the point size alone
        // changes.
        QFont font = widget->font();
        font.setPointSize(pointSize);
        widget->setFont(font);
    }
}

void TFormAncestorForAttribute::BuildCaptionLayout(QLabel* caption, QWidget* editor, QWidget* leftOfEditor) {
    auto* grid = new QGridLayout(this);
    // Right margin: the editor stops where the frame's 434 pixels leave off
    // after a 367-pixel editor.
    grid->setContentsMargins(0, 0, 17, kBottomGap);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    // Column 0 keeps its 50 pixels even with nothing left of the editor: 50 + 367 + the margin of
    // 17 gives the 434 of the frame.
    grid->setColumnMinimumWidth(0, kEditorLeft);
    caption->setContentsMargins(kCaptionLeft, 0, 0, 0);
    caption->setBuddy(editor);
    grid->addWidget(caption, 0, 0, 1, 2);
    if (leftOfEditor)
        grid->addWidget(leftOfEditor, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    // Editors of a fixed width keep it at the left; the others stretch.
    const bool fixedWidth = editor->maximumWidth() < QWIDGETSIZE_MAX;
    grid->addWidget(editor, 1, 1, fixedWidth ? Qt::AlignLeft : Qt::Alignment());
    grid->setColumnStretch(1, 1);
}

bool TFormAncestorForAttribute::IsClearable() const {
    if (ElementValue())
        return true;
    if (TWeightingAttribType* value = WeighingValue())
        return !value->IsConstant();
    return false;
}

void TFormAncestorForAttribute::ResetBoundValue(bool clearValues, const char* propertyName,
                                                const QVariant& emptyValue,
                                                const std::function<bool(const QVariant&)>& hasContent) {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    item->SetId(0);
    if (clearValues && IsClearable()) {
        item->setProperty(propertyName, emptyValue);
        ShowValue();
        // Comes last, so that a modified mark set by the property write or by ShowValue does not
        // survive the reset.
        item->SetIsModified(false);
        return;
    }
    // With the id now 0, this flag alone tells whether the kept content is worth saving as a new
    // record.
    item->SetIsModified(hasContent(item->property(propertyName)));
}

void TFormAncestorForAttribute::EditorKeyDown(QWidget* editor, int& key, Qt::KeyboardModifiers modifiers) {
    if (OnEditorKeyDown)
        OnEditorKeyDown(editor, key, modifiers);
}

bool TFormAncestorForAttribute::eventFilter(QObject* watched, QEvent* event) {
    const auto found = forwarding_.constFind(watched);
    if (found == forwarding_.constEnd())
        return QFrame::eventFilter(watched, event);
    // The cast holds because PrepareEditor is the one place that fills forwarding_, and it takes
    // widgets.
    auto* editor = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn: {
        QPalette focused = editor->palette();
        focused.setColor(QPalette::Base, FocusColour());
        // A drop-down list that takes no typing is drawn in the button colour.
        if (editor->inherits("QComboBox"))
            focused.setColor(QPalette::Button, FocusColour());
        editor->setPalette(focused);
        break;
    }
    case QEvent::FocusOut:
        editor->setPalette(editor->property(kNormalPaletteProperty).value<QPalette>());
        break;
    case QEvent::KeyPress: {
        if (*found == TKeyForwarding::None)
            break;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Kept apart from key, which the handler may change; the Enter and Escape test below must
        // see what was really pressed.
        const int original = keyEvent->key();
        int key = original;
        // The host may free this frame from its handler (a weighing-type
        // change rebuilds the stack), so nothing of the frame is touched after.
        QPointer<QWidget> guard(editor);
        EditorKeyDown(editor, key, keyEvent->modifiers());
        // A key of 0 means the host consumed it. Any other replacement has no effect on the
        // editor, which still receives the original event.
        if (!guard || key == 0)
            return true;
        const bool enterOrEscape =
            original == Qt::Key_Return || original == Qt::Key_Enter || original == Qt::Key_Escape;
        if (enterOrEscape && *found == TKeyForwarding::ForwardAndSwallowEnter)
            return true;
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void TFormAncestorForAttribute::mousePressEvent(QMouseEvent* event) {
    FocusParentScrollBox();
    QFrame::mousePressEvent(event);
}

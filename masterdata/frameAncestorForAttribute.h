#pragma once

#include "cItemAttributeType.h"

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QVariant>

#include <functional>

class QKeyEvent;
class QLabel;
class TElemAttribTypeValue;
class TItemDBBase;
class TWeightingAttribType;

// Base of the small borderless frames that a host window stacks in a scroll
// area, one per attribute value (and a few header frames). A frame edits its
// value only through the value's binding: the editor writes "AttrValue" (or
// "AttrValueRTF") on every change, the frame itself writes nothing on save.
//
// A host treats every frame alike through the seven virtual operations. It
// gives each frame its key handler; a frame's editor forwards its keys to it
// so the host can move on to the next frame on Enter.
//
// The bound value is an element attribute value (TElemAttribTypeValue) or a
// weighing attribute value (TWeightingAttribTypeValue, which lives in a higher
// layer: it is recognised as a TWeightingAttribType with an "AttrValue"
// property and reached through its properties).
class TFormAncestorForAttribute : public QFrame {
    Q_OBJECT
public:
    // The host's key handler: sender is the editor, key the Qt key code; a
    // handler that sets key to 0 consumes the key.
    using TEditorKeyHandler = std::function<void(QWidget* sender, int& key, Qt::KeyboardModifiers modifiers)>;

    // How an editor's keys reach the host.
    enum class TKeyForwarding {
        // Single-line editors: every key goes to the host; Enter and Escape
        // never reach the editor itself.
        ForwardAndSwallowEnter,
        // Every key goes to the host, the editor still handles all of them
        // (the check box).
        ForwardOnly,
        // Nothing goes to the host (multi-line editors: Enter is a new line).
        None,
    };

    static constexpr int kFrameWidth = 434;
    static constexpr int kWideFrameWidth = 514;
    static constexpr int kEditorLeft = 50;
    static constexpr int kCaptionLeft = 8;
    static constexpr int kBottomGap = 3;
    static constexpr int kBasePointSize = 8;
    static QColor FocusColour();
    // 2 -> 12 pt, 3 -> 16 pt, any other value the frame's 8 pt.
    static int PointSizeFor(int componentSize);

    explicit TFormAncestorForAttribute(QWidget* owner = nullptr);
    ~TFormAncestorForAttribute() override;

    // True while the scale station window shows the frame: a text frame then
    // writes every change of a constant weighing attribute at once.
    bool SaveConstants = false;
    // The value the frame edits; owned by the host's value list. Header
    // frames leave it empty.
    QPointer<TAttributeType> BoundValue;
    TEditorKeyHandler OnEditorKeyDown;

    // Focuses the frame's editor; true only when the focus moved from a first
    // to a second editor inside this frame.
    virtual bool FocusEditor() = 0;
    // Prepares the bound value for the next record.
    virtual void ResetValue(bool clearValues) = 0;
    // Shows the bound value in the editor again.
    virtual void ShowValue() = 0;
    // Caption from the attribute, editor bound to the value, value not modified.
    virtual void BindAttribute() = 0;
    virtual void UnbindAttribute() = 0;
    virtual void SetReadOnly(bool value) = 0;
    // The attribute type of the bound value; 0 without one.
    virtual qint32 GetAttributeTypeId() const;

    // Clicking the frame's free area hands the focus to the host's scroll area.
    void FocusParentScrollBox();

    // What the bound value is.
    TElemAttribTypeValue* ElementValue() const;
    TWeightingAttribType* WeighingValue() const;
    bool HasAttributeValue() const { return ElementValue() || WeighingValue(); }
    TItemDBBase* BoundItem() const;

protected:
    // Reads and writes the bound value's properties through its setters.
    QVariant ValueProperty(const char* name) const;
    void SetValueProperty(const char* name, const QVariant& value);
    void SetValueModified(bool value);

    // Editor set-up shared by the frames: focus colour, key forwarding and the
    // font of the component size (given to the caption as well).
    void PrepareEditor(QWidget* editor, TKeyForwarding forwarding);
    void ApplyComponentSize(int componentSize, const QList<QWidget*>& widgets);
    // The common layout: caption at the top left, the editor below it from
    // the editor column, stretching to the right.
    void BuildCaptionLayout(QLabel* caption, QWidget* editor, QWidget* leftOfEditor = nullptr);

    // The reset rule shared by the value frames: the id always becomes 0 so
    // the next save inserts; a clearable value takes emptyValue (written by
    // the value's setter and shown again); a kept value is modified exactly
    // when hasContent says so.
    void ResetBoundValue(bool clearValues, const char* propertyName, const QVariant& emptyValue,
                         const std::function<bool(const QVariant&)>& hasContent);
    // Whether a value that a reset with clearing must empty: element values
    // always, weighing values unless they are constant.
    bool IsClearable() const;

    // Called for every key the editor forwards; the default hands it to
    // OnEditorKeyDown. Frames that move inside themselves override it.
    virtual void EditorKeyDown(QWidget* editor, int& key, Qt::KeyboardModifiers modifiers);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QHash<QObject*, TKeyForwarding> forwarding_;
};

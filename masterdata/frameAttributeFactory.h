#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;
class TAttributeType;
class TFormAncestorForAttribute;

// What every attribute frame constructor takes: the host's container (the
// frame's parent), the component size (1 normal, 2 and 3 larger fonts), the
// scale whose remembered values a text frame writes (0 outside the scale
// station window) and the value to edit (an element or a weighing attribute
// value, not owned).
struct TAttributeFrameArgs {
    QWidget* Owner = nullptr;
    int ComponentSize = 1;
    qint32 ScaleId = 0;
    TAttributeType* Value = nullptr;
};

using TAttributeFrameCreator = std::function<TFormAncestorForAttribute*(const TAttributeFrameArgs& args)>;

// Which frame edits which attribute data type. The simple editors are known
// from the start; frames built elsewhere (the dictionary and element combo
// for 16 and 21) register themselves once at program start, before the first
// host builds a stack.
class TAttributeFrameFactory {
public:
    // Replaces what was registered for the data type before.
    static void Register(qint32 dataType, TAttributeFrameCreator creator);
    static bool IsRegistered(qint32 dataType);
    // A new frame for the value's data type, or nullptr for data types that
    // have no editor (files, pictures, unknown codes) or whose frame is not
    // registered.
    static TFormAncestorForAttribute* Create(qint32 dataType, const TAttributeFrameArgs& args);
};

// Shorthand for hosts: the frame for the data type, or nullptr.
TFormAncestorForAttribute* CreateAttributeFrame(qint32 dataType, QWidget* owner, int componentSize,
                                                TAttributeType* value, qint32 scaleId = 0);

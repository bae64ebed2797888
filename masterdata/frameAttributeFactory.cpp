/*
 * Maps attribute data types to functions that build the matching editor frame. One table, filled
 * with the simple editors on first access, serves registration and lookup alike, so a later
 * registration can replace, add or drop an entry. Hosts normally go through CreateAttributeFrame,
 * which packs its arguments and returns nullptr when the table has no entry for the type.
 */
#include "frameAttributeFactory.h"

#include "frameAttributeCheckBox.h"
#include "frameAttributeDateEdit.h"
#include "frameAttributeRichEdit.h"
#include "frameAttributeSpinEdit.h"
#include "frameAttributeTextEdit.h"
#include "frameAttributeTimeEdit.h"
#include "uAttributeDataType.h"

#include <QHash>

namespace {

QHash<qint32, TAttributeFrameCreator> BuiltInCreators() {
    namespace DT = TAttributeDataType;
    using Args = TAttributeFrameArgs;
    QHash<qint32, TAttributeFrameCreator> creators;
    creators.insert(DT::Integer, [](const Args& a) -> TFormAncestorForAttribute* {
        return TFormAttributeSpinEdit::CreateInteger(a.Owner, a.ComponentSize, a.Value);
    });
    // The digits are captured by value because the returned function lives on in the table long
    // after this call has ended.
    const auto floatCreator = [](int digits) {
        return [digits](const Args& a) -> TFormAncestorForAttribute* {
            return TFormAttributeSpinEdit::CreateFloat(a.Owner, a.ComponentSize, digits, a.Value);
        };
    };
    creators.insert(DT::Number2, floatCreator(2));
    creators.insert(DT::Number4, floatCreator(4));
    creators.insert(DT::Number1, floatCreator(1));
    creators.insert(DT::Date, [](const Args& a) -> TFormAncestorForAttribute* {
        return TFormAttributeDateEdit::CreateDate(a.Owner, a.ComponentSize, a.Value);
    });
    creators.insert(DT::DateTime, [](const Args& a) -> TFormAncestorForAttribute* {
        return TFormAttributeDateEdit::CreateDateTime(a.Owner, a.ComponentSize, a.Value);
    });
    creators.insert(DT::Time, [](const Args& a) -> TFormAncestorForAttribute* {
        return new TFormAttributeTimeEdit(a.Owner, a.ComponentSize, a.Value);
    });
    // Of the creators built here only this one passes the scale ID on.
    creators.insert(DT::ShortText, [](const Args& a) -> TFormAncestorForAttribute* {
        return new TFormAttributeTextEdit(a.Owner, a.ComponentSize, a.ScaleId, a.Value);
    });
    // Long and formatted text share one frame class; the flag picks plain text (false) or RTF
    // (true).
    creators.insert(DT::LongText, [](const Args& a) -> TFormAncestorForAttribute* {
        return new TFormAttributeRichEdit(a.Owner, a.ComponentSize, false, a.Value);
    });
    creators.insert(DT::FormattedText, [](const Args& a) -> TFormAncestorForAttribute* {
        return new TFormAttributeRichEdit(a.Owner, a.ComponentSize, true, a.Value);
    });
    creators.insert(DT::YesNo, [](const Args& a) -> TFormAncestorForAttribute* {
        return new TFormAttributeCheckBox(a.Owner, a.ComponentSize, a.Value);
    });
    return creators;
}

// Built on first use rather than at program load, so a Register call made during static
// initialisation still finds the built-in entries and adds to them.
QHash<qint32, TAttributeFrameCreator>& Creators() {
    static QHash<qint32, TAttributeFrameCreator> creators = BuiltInCreators();
    return creators;
}

} // namespace

// An empty function removes the entry; after that IsRegistered returns false and Create returns
// nullptr for the type.
void TAttributeFrameFactory::Register(qint32 dataType, TAttributeFrameCreator creator) {
    if (creator)
        Creators().insert(dataType, std::move(creator));
    else
        Creators().remove(dataType);
}

bool TAttributeFrameFactory::IsRegistered(qint32 dataType) {
    return Creators().contains(dataType);
}

// The caller must check for nullptr before using the frame. The frame's parent is the owner in
// args, so Qt deletes it along with that container.
TFormAncestorForAttribute* TAttributeFrameFactory::Create(qint32 dataType, const TAttributeFrameArgs& args) {
    const auto found = Creators().constFind(dataType);
    if (found == Creators().constEnd())
        return nullptr;
    return (*found)(args);
}

TFormAncestorForAttribute* CreateAttributeFrame(qint32 dataType, QWidget* owner, int componentSize,
                                                TAttributeType* value, qint32 scaleId) {
    // The braces fill TAttributeFrameArgs by position, so this order must match the order of its
    // fields.
    return TAttributeFrameFactory::Create(dataType, {owner, componentSize, scaleId, value});
}

/*
 * Keeps the properties of an object and the editors bound to them in step, in both directions.
 * Values go out through PushValue, which raises m_pushing so that the editor's own change signal
 * is ignored. Edits come in through ControlChanged, which finds the binding, converts the value,
 * writes the property and then calls the owner's handlers. Contact with the widgets goes mainly
 * through the installed TControlAccess, which must be in place before BindControl is called. Text
 * that the database cannot store is written to the property all the same, but is reported in the
 * tool tip and to the owner.
 */
#include "uBaseControlBind.h"

#include "uDbTextCheck.h"
#include "uHelpFunctions.h"

#include <QMetaEnum>
#include <QtDebug>

namespace {
using Kind = TBaseControlBind::TControlKind;

// The editor's own tool tip while it shows a text problem instead.
const char* const kOwnToolTip = "vagomirOwnToolTip";

// The widget side, installed by the window layer before any window binds.
const TBaseControlBind::TControlAccess* g_controlAccess = nullptr;

// Selects the property types for which WritePropertyFromControl parses text itself; bool is not
// among them and takes the general conversion.
bool IsNumberType(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool IsFloatType(QMetaType type) {
    return type.id() == QMetaType::Double || type.id() == QMetaType::Float;
}

} // namespace

const QDateTime& TBaseControlBind::ZeroDate() {
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

// Only the pointer is kept, so the access object must outlive the bindings that use it.
void TBaseControlBind::InstallControlAccess(const TControlAccess* access) {
    g_controlAccess = access;
}

TBaseControlBind::TBaseControlBind(QObject* parent) : QObject(parent) {}

// A widget destroyed earlier reads as null through its QPointer and is skipped.
TBaseControlBind::~TBaseControlBind() {
    for (const TBinding& binding : std::as_const(m_bindings))
        if (binding.Control)
            UnhookControl(binding.Control);
}

// The types are tested one by one because in Qt 6 isNull() does not look into a contained date.
// Midnight is a valid time and so not empty. Text is empty when blank or when it parses to zero:
// "0" and "0.0" are empty, "abc" is not.
bool TBaseControlBind::IsEmptyDateValue(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid() || value.toDateTime() == ZeroDate();
    case QMetaType::QDate:
        return !value.toDate().isValid() || value.toDate() == ZeroDate().date();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return true;
        bool ok = false;
        const double number = text.toDouble(&ok);
        // A failed conversion also returns 0, so ok has to be tested along with the number.
        return ok && number == 0;
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok && number == 0;
    }
    }
}

// The words are tried before the number. "TRUE" and 0.5 give true; 0, -1 and "yes" give false.
bool TBaseControlBind::CheckedFromValue(const QVariant& value) {
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number > 0;
}

// The search starts at index 0, where the inherited properties come first, so they win if two
// names differ only in case.
QMetaProperty TBaseControlBind::FindProperty(const QString& propertyName) const {
    const QMetaObject* meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (propertyName.compare(QLatin1String(property.name()), Qt::CaseInsensitive) == 0)
            return property;
    }
    return {};
}

QVariant TBaseControlBind::ReadPropertyForControl(const QMetaProperty& property) const {
    const QVariant value = property.read(this);
    if (!property.isEnumType())
        return value;
    const QMetaEnum enumerator = property.enumerator();
    const int raw = value.toInt();
    // Flags can hold several names at once, which valueToKeys joins with "|"; valueToKey knows
    // single values only.
    if (property.isFlagType())
        return QString::fromLatin1(enumerator.valueToKeys(raw));
    return QString::fromLatin1(enumerator.valueToKey(raw));
}

// Returns false without touching the property when the value cannot be converted, so the caller
// can put the old value back into the editor.
bool TBaseControlBind::WritePropertyFromControl(const QMetaProperty& property, const QVariant& value) {
    if (!property.isWritable())
        return false;
    const QMetaType type = property.metaType();
    QVariant converted = value;
    if (property.isEnumType() || type.id() == QMetaType::QVariant) {
        // Enumerations take their names; QVariant properties take anything.
    } else if (IsNumberType(type) && value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        bool ok = true;
        if (text.isEmpty()) {
            converted = QVariant(0);
        } else if (IsFloatType(type)) {
            converted = THelpFunctions::StrToFloatAnySep(text, 0, &ok);
        } else {
            // Parsed in the widest signed type first, then converted and compared. For a 16-bit
            // property, 70000 would wrap to 4464, which differs from 70000 and is refused. Text
            // such as "3.5" already fails in the parsing.
            const qlonglong number = text.toLongLong(&ok);
            converted = number;
            // Out of the property's range must fail, not wrap around.
            ok = ok && converted.convert(type) && converted.toLongLong() == number;
        }
        if (!ok || !converted.convert(type))
            return false;
    } else if (type != value.metaType() && !converted.convert(type)) {
        return false;
    }
    return property.write(this, converted);
}

// The lambda keeps the raw pointer only to identify the sender; ControlChanged compares it with
// the bindings.
void TBaseControlBind::HookControl(QObject* control, TControlKind kind) {
    g_controlAccess->Hook(control, kind, this, [this, control] { ControlChanged(control); });
}

// Drops every connection from the control to this object, including those that serve its other
// bindings.
void TBaseControlBind::UnhookControl(QObject* control) {
    disconnect(control, nullptr, this, nullptr);
}

void TBaseControlBind::BindControl(QObject* control, const QString& propertyName) {
    if (!control)
        return;
    if (!g_controlAccess) {
        qWarning().noquote() << "No widget side is installed; the editor of" << propertyName
                             << "stays unbound.";
        return;
    }
    const QMetaProperty property = FindProperty(propertyName);
    if (!property.isValid())
        return;
    const TControlKind kind = g_controlAccess->KindOf(control);
    // Removing old connections first keeps a widget that is bound twice from reporting each edit
    // twice.
    UnhookControl(control);
    HookControl(control, kind);
    // Stores the property's declared spelling, not the caller's, so handlers receive the same name
    // however it was typed.
    TBinding binding{QString::fromLatin1(property.name()), control, kind};
    m_bindings.append(binding);
    if (IsTextKind(kind))
        LimitControl(binding, OwnTextLimit(binding.PropertyName));
    PushValue(binding, ReadPropertyForControl(property));
}

void TBaseControlBind::LimitControl(const TBinding& binding, int maxLength) {
    if (!g_controlAccess || !binding.Control)
        return;
    if (maxLength <= 0) {
        g_controlAccess->LimitLength(binding.Control, binding.Kind, 0, {});
        return;
    }
    // The editor may keep this callback longer than the object lives, so it holds a QPointer and
    // does nothing once the object is gone. The caption is looked up at the time of the refusal.
    QPointer<TBaseControlBind> self(this);
    g_controlAccess->LimitLength(binding.Control, binding.Kind, maxLength,
                                 [self, propertyName = binding.PropertyName, maxLength](qsizetype length) {
                                     if (!self)
                                         return;
                                     const QString message = TDbTextCheck::TooLongMessage(
                                         self->FieldCaption(propertyName), length, maxLength);
                                     if (self->OnBindError)
                                         self->OnBindError(propertyName, message);
                                     else
                                         qWarning().noquote() << message;
                                 });
}

void TBaseControlBind::UnbindControl(QObject* control) {
    if (!control)
        return;
    for (qsizetype i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings[i].Control != control)
            continue;
        // takeAt hands over a copy, which stays usable after the entry has left the list.
        const TBinding removed = m_bindings.takeAt(i);
        UnhookControl(control);
        if (IsTextKind(removed.Kind))
            LimitControl(removed, 0);
        // A widget bound twice stays hooked for its remaining binding.
        for (const TBinding& other : std::as_const(m_bindings))
            if (other.Control == control) {
                HookControl(control, other.Kind);
                break;
            }
        return;
    }
}

// Changes only what the editor shows; the property keeps its value because the push suppresses the
// write-back.
void TBaseControlBind::SetControlValue(const QString& propertyName, const QVariant& value) {
    for (const TBinding& binding : std::as_const(m_bindings)) {
        if (binding.PropertyName.compare(propertyName, Qt::CaseInsensitive) != 0)
            continue;
        PushValue(binding, value);
        return;
    }
}

// Handles one edit, from reading the editor to telling the owner. Only the first binding of the
// sender is served, and all senders are ignored while any push of this object is running.
void TBaseControlBind::ControlChanged(QObject* sender) {
    if (m_pushing > 0)
        return;
    const TBinding* found = nullptr;
    for (const TBinding& binding : std::as_const(m_bindings))
        if (binding.Control == sender) {
            found = &binding;
            break;
        }
    if (!found)
        return;
    // Works on a copy because found points into m_bindings, and an owner's handler that binds or
    // unbinds would change that list.
    const TBinding binding = *found;
    const QMetaProperty property = FindProperty(binding.PropertyName);
    if (!property.isValid())
        return;
    const QVariant value = g_controlAccess->Read(binding, property);
    if (!value.isValid())
        return;
    if (!WritePropertyFromControl(property, value)) {
        // Never let the control show a value the object does not hold: put
        // the property's value back and tell the owner.
        PushValue(binding, ReadPropertyForControl(property));
        const QString message =
            tr("The value \"%1\" is not valid for %2.").arg(value.toString(), binding.PropertyName);
        if (OnBindError)
            OnBindError(binding.PropertyName, message);
        else
            qWarning().noquote() << message;
        return;
    }
    // Checks the text the property holds after the write, which is what a save would use.
    // OnBindError for unstorable text therefore comes before OnChangeProperty for the same edit.
    if (IsTextKind(binding.Kind))
        ShowTextProblem(binding, TDbTextCheck::Check(CaptionOf(binding), property.read(this).toString()));
    if (OnChangeProperty)
        OnChangeProperty(binding.PropertyName);
}

bool TBaseControlBind::IsTextKind(TControlKind kind) {
    return kind == Kind::LineEdit || kind == Kind::PlainText || kind == Kind::RichText;
}

QString TBaseControlBind::OwnFieldCaption(const QString&) const {
    return {};
}

int TBaseControlBind::OwnTextLimit(const QString&) const {
    return 0;
}

// Tries each source in turn until one gives visible text. A label "&Phone:" becomes "Phone": the
// shortcut mark and one closing colon are removed.
QString TBaseControlBind::CaptionOf(const TBinding& binding) const {
    QString caption = OwnFieldCaption(binding.PropertyName);
    if (caption.isEmpty() && binding.Control) {
        caption = g_controlAccess->BuddyLabelText(binding.Control);
        caption.remove(QLatin1Char('&'));
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        if (caption.trimmed().isEmpty())
            caption = binding.Control->property("accessibleName").toString();
    }
    return caption.trimmed().isEmpty() ? binding.PropertyName : caption.trimmed();
}

// The first binding of the property decides; a property without a binding can still have a caption
// of its own.
QString TBaseControlBind::FieldCaption(const QString& propertyName) const {
    for (const TBinding& binding : m_bindings)
        if (binding.PropertyName.compare(propertyName, Qt::CaseInsensitive) == 0)
            return CaptionOf(binding);
    const QString own = OwnFieldCaption(propertyName);
    return own.isEmpty() ? propertyName : own;
}

// Reads the properties, not the editors, and stops at the first problem in binding order. Bindings
// whose widget is gone are not checked.
QString TBaseControlBind::UnstorableTextMessage() const {
    for (const TBinding& binding : m_bindings) {
        if (!binding.Control || !IsTextKind(binding.Kind))
            continue;
        const QMetaProperty property = FindProperty(binding.PropertyName);
        if (!property.isValid())
            continue;
        const QString message = TDbTextCheck::Check(CaptionOf(binding), property.read(this).toString());
        if (!message.isEmpty())
            return message;
    }
    return {};
}

void TBaseControlBind::ShowTextProblem(const TBinding& binding, const QString& message) {
    QObject* control = binding.Control;
    if (!control)
        return;
    // A valid value here means a problem is already being shown. An editor whose own tool tip was
    // empty still counts, since an empty string is a valid QVariant.
    const QVariant own = control->property(kOwnToolTip);
    if (message.isEmpty()) {
        if (own.isValid()) {
            control->setProperty("toolTip", own.toString());
            // Setting a dynamic property to an invalid QVariant removes it, so the next problem
            // saves the tool tip afresh.
            control->setProperty(kOwnToolTip, QVariant());
        }
        return;
    }
    // Saved only for the first problem; a second one would otherwise store the earlier message as
    // the editor's own tool tip.
    if (!own.isValid())
        control->setProperty(kOwnToolTip, control->property("toolTip"));
    control->setProperty("toolTip", message);
    if (OnBindError)
        OnBindError(binding.PropertyName, message);
}

bool TBaseControlBind::PushValue(const TBinding& binding, const QVariant& value) {
    if (!binding.Control)
        return false;
    // A counter rather than a flag, so that when one push causes another, the end of the inner one
    // does not reopen the outer one to change signals.
    ++m_pushing;
    const bool ok = g_controlAccess->Push(binding, value);
    --m_pushing;
    return ok;
}

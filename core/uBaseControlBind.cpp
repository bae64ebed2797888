/*
 * Keeps widgets and the Qt properties of this object in step, in both directions. BindControl
 * finds the property, connects the widget's change signal and pushes the current value into the
 * widget. A user's edit then arrives in ControlChanged, which reads the widget, writes the
 * property and, if the write is refused, pushes the held value back. Both directions work from
 * m_bindings, and m_pushing marks a push in progress so that its signals are not taken for edits.
 * Text fields are also checked with TDbTextCheck, whose message is shown as a tool tip.
 */
#include "uBaseControlBind.h"

#include "cItemDBBase.h"
#include "uDbTextCheck.h"
#include "uFolderPathEdit.h"
#include "uHelpFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>
#include <QtDebug>

#include <limits>

namespace {
using Kind = TBaseControlBind::TControlKind;

// The editor's own tool tip while it shows a text problem instead.
const char* const kOwnToolTip = "vagomirOwnToolTip";

// Day 0 of the numeric date form. DateTimeFromValue counts from it and IsEmptyDateValue treats it
// as no date, so both must use this one value.
const QDateTime& ZeroDate() {
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

// Bool is not listed, so text meant for a bool property takes the general QVariant conversion in
// WritePropertyFromControl, not the number parsing.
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

bool IsDateType(QMetaType type) {
    return type.id() == QMetaType::QDateTime || type.id() == QMetaType::QDate ||
           type.id() == QMetaType::QTime;
}

// The "no date" value of a property: 0 for numbers, an invalid date of the
// property's own type for dates.
QVariant EmptyDateFor(QMetaType type) {
    if (IsDateType(type))
        return QVariant(type);
    // For a text property this 0 is converted to "0" on writing, which IsEmptyDateValue reads back
    // as no date.
    return QVariant(0);
}

// The entity Id carried by a combo item, or nullopt when the item carries
// something that is neither an entity nor a number.
std::optional<qint32> ItemId(const QVariant& data) {
    // An item without data stands for Id 0, so PushValue selects it for a null or zero value.
    if (!data.isValid())
        return 0;
    if (data.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        if (const auto* item = qobject_cast<const TItemDBBase*>(data.value<QObject*>()))
            return item->Id();
        return std::nullopt;
    }
    bool ok = false;
    const qint32 id = data.toInt(&ok);
    // A text such as "12" would convert, but is refused so that an item holding text is never
    // matched as an Id.
    if (ok && data.metaType().id() != QMetaType::QString)
        return id;
    return std::nullopt;
}

// Returns an invalid QDateTime for a value it cannot read; PushValue tests for that and then
// leaves the editor alone. Text must be in ISO form.
QDateTime DateTimeFromValue(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // QDateTime needs a date to be valid, so a bare time gets a fixed one. A time editor takes
        // only the time part back out.
        return QDateTime(QDate(2000, 1, 1), value.toTime());
    case QMetaType::QString:
        return QDateTime::fromString(value.toString(), Qt::ISODate);
    default:
        break;
    }
    // Day count since 1899-12-30, the form older records keep dates in.
    bool ok = false;
    const double days = value.toDouble(&ok);
    if (!ok)
        return {};
    // The fraction is the time of day: 2.5 is 216000000 ms after the zero date, which is
    // 1900-01-01 12:00. Rounding is needed because most times of day have no exact binary
    // fraction.
    return ZeroDate().addMSecs(qRound64(days * 86400000.0));
}

// Qt shows the special text in place of the minimum. Without such a text the minimum is an
// ordinary date, so both conditions are needed.
bool ShowsEmptyDate(const QDateTimeEdit* edit) {
    return !edit->specialValueText().isEmpty() && edit->dateTime() == edit->minimumDateTime();
}
} // namespace

TBaseControlBind::TBaseControlBind(QObject* parent) : QObject(parent) {}

// The connected lambdas hold this object and use m_bindings. They are cut here while the list
// still exists; the QObject base would disconnect them only after the members are gone.
TBaseControlBind::~TBaseControlBind() {
    for (const TBinding& binding : std::as_const(m_bindings))
        if (binding.Control)
            UnhookControl(binding.Control);
}

// Decides whether a date editor is to show no date. Null and invalid values, the zero date, the
// number 0, blank text and text such as "0" all count as empty.
bool TBaseControlBind::IsEmptyDateValue(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid() || value.toDateTime() == ZeroDate();
    case QMetaType::QDate:
        return !value.toDate().isValid() || value.toDate() == ZeroDate().date();
    case QMetaType::QTime:
        // Midnight is a real time, so unlike the other types no valid time counts as empty.
        return !value.toTime().isValid();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return true;
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok && number == 0;
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok && number == 0;
    }
    }
}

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

// Looks a name up without regard to case. metaObject() is virtual, so properties declared in
// derived classes are found too; base class properties come first in the numbering and win over a
// later one of the same name. The result is invalid when nothing matches, which callers must test.
QMetaProperty TBaseControlBind::FindProperty(const QString& propertyName) const {
    const QMetaObject* meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (propertyName.compare(QLatin1String(property.name()), Qt::CaseInsensitive) == 0)
            return property;
    }
    return {};
}

// Gives enumerations as their key names, the form WritePropertyFromControl can write back. A flag
// value becomes its keys joined by "|", and an enum value without a key becomes empty text.
QVariant TBaseControlBind::ReadPropertyForControl(const QMetaProperty& property) const {
    const QVariant value = property.read(this);
    if (!property.isEnumType())
        return value;
    const QMetaEnum enumerator = property.enumerator();
    const int raw = value.toInt();
    if (property.isFlagType())
        return QString::fromLatin1(enumerator.valueToKeys(raw));
    return QString::fromLatin1(enumerator.valueToKey(raw));
}

// Converts a widget's value to the property's type and writes it. False means the property was not
// writable, the value did not fit or the write itself failed; ControlChanged then restores the
// widget.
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
            // An emptied number field stores 0 and is not treated as a mistake.
            converted = QVariant(0);
        } else if (IsFloatType(type)) {
            converted = THelpFunctions::StrToFloatAnySep(text, 0, &ok);
        } else {
            const qlonglong number = text.toLongLong(&ok);
            // Text is parsed at 64 bits first and compared after narrowing. For a 16-bit unsigned
            // property "70000" could wrap to 4464, which differs from 70000 and is refused.
            converted = number;
            // Out of the property's range must fail, not wrap around.
            ok = ok && converted.convert(type) && converted.toLongLong() == number;
        }
        if (!ok || !converted.convert(type))
            return false;
    } else if (type != value.metaType() && !converted.convert(type)) {
        return false;
    }
    // An enumeration text that matches no key is refused here, by write() itself, so its result
    // has to be passed on.
    return property.write(this, converted);
}

// The kind is settled once, at binding, and the static casts elsewhere rely on it. QDateEdit and
// QTimeEdit derive from QDateTimeEdit, so they must be tested before it.
TBaseControlBind::TControlKind TBaseControlBind::KindOf(QWidget* control) {
    // Order matters where classes derive from one another.
    if (qobject_cast<QLineEdit*>(control))
        return Kind::LineEdit;
    if (qobject_cast<QSpinBox*>(control))
        return Kind::SpinBox;
    if (qobject_cast<QDoubleSpinBox*>(control))
        return Kind::DoubleSpinBox;
    if (qobject_cast<QPlainTextEdit*>(control))
        return Kind::PlainText;
    // A QTextEdit limited to plain text shares the PlainText kind with QPlainTextEdit. The two
    // classes are unrelated by cast, so code handling PlainText must first ask which one it has.
    if (auto* text = qobject_cast<QTextEdit*>(control))
        return text->acceptRichText() ? Kind::RichText : Kind::PlainText;
    if (qobject_cast<QRadioButton*>(control))
        return Kind::RadioButton;
    if (qobject_cast<QCheckBox*>(control))
        return Kind::CheckBox;
    if (qobject_cast<QDateEdit*>(control))
        return Kind::DateEdit;
    if (qobject_cast<QTimeEdit*>(control))
        return Kind::TimeEdit;
    if (qobject_cast<QDateTimeEdit*>(control))
        return Kind::DateTimeEdit;
    if (qobject_cast<QComboBox*>(control))
        return Kind::ComboBox;
    if (qobject_cast<TFolderPathEdit*>(control))
        return Kind::FolderPath;
    return Kind::Unsupported;
}

// Connects the one signal that reports a change for this kind of widget. With this object as the
// connection's context, UnhookControl can find the connection again and Qt drops it when either
// side is destroyed.
void TBaseControlBind::HookControl(QWidget* control, TControlKind kind) {
    auto changed = [this, control] { ControlChanged(control); };
    switch (kind) {
    case Kind::LineEdit:
        connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, this, changed);
        break;
    case Kind::SpinBox:
        connect(static_cast<QSpinBox*>(control), &QSpinBox::valueChanged, this, changed);
        break;
    case Kind::DoubleSpinBox:
        connect(static_cast<QDoubleSpinBox*>(control), &QDoubleSpinBox::valueChanged, this, changed);
        break;
    case Kind::PlainText:
        if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
            connect(plain, &QPlainTextEdit::textChanged, this, changed);
        else
            connect(static_cast<QTextEdit*>(control), &QTextEdit::textChanged, this, changed);
        break;
    case Kind::RichText:
        connect(static_cast<QTextEdit*>(control), &QTextEdit::textChanged, this, changed);
        break;
    case Kind::RadioButton:
    case Kind::CheckBox:
        connect(static_cast<QAbstractButton*>(control), &QAbstractButton::toggled, this, changed);
        break;
    case Kind::DateEdit:
    case Kind::TimeEdit:
    case Kind::DateTimeEdit: {
        auto* edit = static_cast<QDateTimeEdit*>(control);
        // A date editor holds "no date" as its minimum shown blank. Only
        // where the minimum means nothing else: a window's own minimum (or
        // midnight in a time editor) stays a real value.
        if (kind != Kind::TimeEdit && edit->specialValueText().isEmpty() &&
            edit->minimumDate() <= ZeroDate().date())
            edit->setSpecialValueText(QStringLiteral(" "));
        connect(edit, &QDateTimeEdit::dateTimeChanged, this, changed);
        break;
    }
    case Kind::ComboBox:
        // This signal also fires when code changes the selection, for example when filling an
        // empty combo selects its first item, and that counts as an edit.
        connect(static_cast<QComboBox*>(control), &QComboBox::currentIndexChanged, this, changed);
        break;
    case Kind::FolderPath:
        connect(static_cast<TFolderPathEdit*>(control), &TFolderPathEdit::PathChanged, this, changed);
        break;
    case Kind::Unsupported:
        break;
    }
}

// Removes every connection from the widget to this object, whatever the signal. For a widget bound
// twice that covers both bindings, so UnbindControl has to hook it again.
void TBaseControlBind::UnhookControl(QWidget* control) {
    disconnect(control, nullptr, this, nullptr);
}

// Does nothing for a null widget or an unknown property name. A widget may be bound more than
// once; each call adds a binding.
void TBaseControlBind::BindControl(QWidget* control, const QString& propertyName) {
    if (!control)
        return;
    const QMetaProperty property = FindProperty(propertyName);
    if (!property.isValid())
        return;
    const TControlKind kind = KindOf(control);
    // Unhooking first keeps a widget that is bound again at one connection, so that one edit gives
    // one call of ControlChanged.
    UnhookControl(control);
    HookControl(control, kind);
    // The name is stored as the class declares it, not as the caller spelled it, and is what the
    // callbacks receive.
    TBinding binding{QString::fromLatin1(property.name()), control, kind};
    m_bindings.append(binding);
    // The push must follow HookControl, which may give a date editor the blank text that PushValue
    // needs to show an empty date.
    PushValue(binding, ReadPropertyForControl(property));
}

// Removes only the first binding of the widget; a second one needs a second call.
void TBaseControlBind::UnbindControl(QWidget* control) {
    if (!control)
        return;
    for (qsizetype i = 0; i < m_bindings.size(); ++i) {
        if (m_bindings[i].Control != control)
            continue;
        m_bindings.removeAt(i);
        UnhookControl(control);
        // A widget bound twice stays hooked for its remaining binding.
        for (const TBinding& other : std::as_const(m_bindings))
            if (other.Control == control) {
                HookControl(control, other.Kind);
                break;
            }
        return;
    }
}

// Changes only what the first widget bound to the property shows. The property is not written and
// OnChangeProperty is not called, because signals raised during the push are ignored.
void TBaseControlBind::SetControlValue(const QString& propertyName, const QVariant& value) {
    for (const TBinding& binding : std::as_const(m_bindings)) {
        if (binding.PropertyName.compare(propertyName, Qt::CaseInsensitive) != 0)
            continue;
        PushValue(binding, value);
        return;
    }
}

void TBaseControlBind::ControlChanged(QWidget* sender) {
    // Setting a widget emits its change signal at once, which leads back here. Without this test a
    // push would be written to the property as if the user had typed it.
    if (m_pushing > 0)
        return;
    const TBinding* found = nullptr;
    for (const TBinding& binding : std::as_const(m_bindings))
        if (binding.Control == sender) {
            // The widget's first binding decides which property an edit is written to.
            found = &binding;
            break;
        }
    if (!found)
        return;
    // A copy, because the property's setter or a callback may bind or unbind widgets, which can
    // move or remove the list entry.
    const TBinding binding = *found;
    const QMetaProperty property = FindProperty(binding.PropertyName);
    if (!property.isValid())
        return;
    const QVariant value = ReadControl(binding, property);
    // Invalid means there was nothing to read, as with an unsupported widget. An empty date is
    // null but still carries its type, so it passes and clears the property.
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
    // The check reads the property back, so it judges the text the object holds after its setter
    // ran. A problem does not undo the write; it is only shown, and OnChangeProperty still
    // follows.
    if (IsTextKind(binding.Kind))
        ShowTextProblem(binding, TDbTextCheck::Check(CaptionOf(binding), property.read(this).toString()));
    if (OnChangeProperty)
        OnChangeProperty(binding.PropertyName);
}

bool TBaseControlBind::IsTextKind(TControlKind kind) {
    return kind == Kind::LineEdit || kind == Kind::PlainText || kind == Kind::RichText;
}

// For derived classes to override. An empty result means no caption of its own and lets CaptionOf
// look for one.
QString TBaseControlBind::OwnFieldCaption(const QString&) const {
    return {};
}

// Finds the name a user knows the field by: first the object's own caption, then the label whose
// buddy is the widget, then the accessible name, and last the property name, so the result is not
// blank for a bound property. A label text of "&Name:" becomes "Name".
QString TBaseControlBind::CaptionOf(const TBinding& binding) const {
    QString caption = OwnFieldCaption(binding.PropertyName);
    if (caption.isEmpty() && binding.Control) {
        if (QWidget* parent = binding.Control->parentWidget()) {
            // The search covers everything below the widget's direct parent, so a label placed in
            // another container outside that parent is not found.
            for (const QLabel* label : parent->findChildren<QLabel*>()) {
                if (label->buddy() == binding.Control) {
                    caption = label->text();
                    break;
                }
            }
        }
        caption.remove(QLatin1Char('&'));
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        if (caption.trimmed().isEmpty())
            caption = binding.Control->accessibleName();
    }
    return caption.trimmed().isEmpty() ? binding.PropertyName : caption.trimmed();
}

// Also answers for a property with no widget, from the object's own caption or, failing that, the
// name as passed in.
QString TBaseControlBind::FieldCaption(const QString& propertyName) const {
    for (const TBinding& binding : m_bindings)
        if (binding.PropertyName.compare(propertyName, Qt::CaseInsensitive) == 0)
            return CaptionOf(binding);
    const QString own = OwnFieldCaption(propertyName);
    return own.isEmpty() ? propertyName : own;
}

// Checks the properties of the bound text fields in binding order and returns the first problem,
// or empty text if there is none. It changes no tool tip and calls no callback, so it can be asked
// before the object is stored.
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

// Swaps the widget's tool tip for the message and puts the old one back once the message is empty.
// The old tip is kept on the widget itself as a dynamic property.
void TBaseControlBind::ShowTextProblem(const TBinding& binding, const QString& message) {
    QWidget* control = binding.Control;
    if (!control)
        return;
    const QVariant own = control->property(kOwnToolTip);
    if (message.isEmpty()) {
        if (own.isValid()) {
            control->setToolTip(own.toString());
            // Setting an invalid QVariant removes the dynamic property, so the next problem saves
            // the tool tip afresh.
            control->setProperty(kOwnToolTip, QVariant());
        }
        return;
    }
    // Saved only at the first problem; at a second one the tool tip is already a message and would
    // overwrite the original. An empty tool tip is saved as well, since an empty string is still a
    // valid QVariant.
    if (!own.isValid())
        control->setProperty(kOwnToolTip, control->toolTip());
    control->setToolTip(message);
    if (OnBindError)
        OnBindError(binding.PropertyName, message);
}

// Returns the widget's value in a form close to what the property holds. The caller treats an
// invalid result as nothing to write.
QVariant TBaseControlBind::ReadControl(const TBinding& binding, const QMetaProperty& property) {
    QWidget* control = binding.Control;
    if (!control)
        return {};
    switch (binding.Kind) {
    case Kind::LineEdit:
        return static_cast<QLineEdit*>(control)->text();
    case Kind::SpinBox:
        return static_cast<QSpinBox*>(control)->value();
    case Kind::DoubleSpinBox:
        return static_cast<QDoubleSpinBox*>(control)->value();
    case Kind::PlainText:
        if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
            return plain->toPlainText();
        return static_cast<QTextEdit*>(control)->toPlainText();
    case Kind::RichText:
        // The result is a whole HTML document, so after an edit the property holds HTML even if
        // plain text or RTF was shown.
        return static_cast<QTextEdit*>(control)->toHtml();
    case Kind::RadioButton:
    case Kind::CheckBox:
        return static_cast<QAbstractButton*>(control)->isChecked();
    case Kind::DateEdit:
    case Kind::TimeEdit:
    case Kind::DateTimeEdit: {
        auto* edit = static_cast<QDateTimeEdit*>(control);
        const QMetaType type = property.metaType();
        // Must come before the reads below, which would return the editor's minimum as if it were
        // a real date.
        if (ShowsEmptyDate(edit))
            return EmptyDateFor(type);
        if (type.id() == QMetaType::QTime || binding.Kind == Kind::TimeEdit)
            return edit->time();
        if (type.id() == QMetaType::QDate)
            return edit->date();
        return edit->dateTime();
    }
    case Kind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(control);
        // No selection reads as 0, the same as an item that carries no Id.
        if (combo->currentIndex() < 0)
            return 0;
        return ItemId(combo->currentData(Qt::UserRole)).value_or(0);
    }
    case Kind::FolderPath:
        return static_cast<TFolderPathEdit*>(control)->Path();
    case Kind::Unsupported:
        break;
    }
    return {};
}

// Shows a value in the widget without causing a write to the property. Returns false when the
// value cannot be shown; the widget then keeps its content.
bool TBaseControlBind::PushValue(const TBinding& binding, const QVariant& value) {
    QWidget* control = binding.Control;
    if (!control)
        return false;
    // A counter and not a flag, so that the end of a nested push does not let signals through
    // while the outer one still runs. Cases must leave by break, not return, or the counter stays
    // raised and later edits are ignored.
    ++m_pushing;
    bool ok = true;
    switch (binding.Kind) {
    case Kind::LineEdit:
        static_cast<QLineEdit*>(control)->setText(value.toString());
        break;
    case Kind::SpinBox: {
        const qlonglong number = value.isNull() ? 0 : value.toLongLong(&ok);
        // Tested before the cast to int, so 3000000000 is refused and does not turn into a
        // negative number.
        ok = ok && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        if (ok)
            static_cast<QSpinBox*>(control)->setValue(int(number));
        break;
    }
    case Kind::DoubleSpinBox: {
        const double number = value.isNull() ? 0.0 : THelpFunctions::VarToFloatAny(value, 0, &ok);
        if (ok)
            static_cast<QDoubleSpinBox*>(control)->setValue(number);
        break;
    }
    case Kind::PlainText:
        if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
            plain->setPlainText(value.toString());
        else
            static_cast<QTextEdit*>(control)->setPlainText(value.toString());
        break;
    case Kind::RichText: {
        auto* edit = static_cast<QTextEdit*>(control);
        const QString text = value.toString();
        // The order matters: RTF is recognised by its opening mark and reduced to lines of text,
        // then HTML is tried. Anything else is set as plain text, because setHtml would collapse
        // its line breaks.
        if (value.isNull() || !value.isValid())
            edit->clear();
        else if (text.startsWith(QLatin1String("{\\rtf")))
            edit->setPlainText(THelpFunctions::RtfToLines(text).join(QLatin1Char('\n')));
        else if (Qt::mightBeRichText(text))
            edit->setHtml(text);
        else
            edit->setPlainText(text);
        break;
    }
    case Kind::RadioButton:
        static_cast<QAbstractButton*>(control)->setChecked(value.toBool());
        break;
    case Kind::CheckBox:
        static_cast<QAbstractButton*>(control)->setChecked(CheckedFromValue(value));
        break;
    case Kind::DateEdit:
    case Kind::TimeEdit:
    case Kind::DateTimeEdit: {
        auto* edit = static_cast<QDateTimeEdit*>(control);
        // Tested before conversion, since a number 0 would otherwise be shown as the real date
        // 1899-12-30.
        if (IsEmptyDateValue(value)) {
            // An editor that cannot show "no date" keeps what it shows.
            ok = binding.Kind == Kind::TimeEdit || !edit->specialValueText().isEmpty();
            if (ok)
                edit->setDateTime(edit->minimumDateTime());
            break;
        }
        const QDateTime dateTime = DateTimeFromValue(value);
        ok = dateTime.isValid();
        if (!ok)
            break;
        if (binding.Kind == Kind::TimeEdit)
            edit->setTime(dateTime.time());
        else if (binding.Kind == Kind::DateEdit)
            edit->setDate(dateTime.date());
        else
            edit->setDateTime(dateTime);
        break;
    }
    case Kind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(control);
        bool isNumber = false;
        const qint32 wanted = value.isNull() ? 0 : value.toInt(&isNumber);
        ok = isNumber || value.isNull();
        if (!ok)
            break;
        for (int i = 0; i < combo->count(); ++i) {
            // An item holding text gives nullopt, which equals no number, so a wanted 0 finds an
            // item without an Id and not a text item.
            if (ItemId(combo->itemData(i, Qt::UserRole)) == wanted) {
                combo->setCurrentIndex(i);
                break;
            }
        }
        break;
    }
    case Kind::FolderPath:
        static_cast<TFolderPathEdit*>(control)->SetPath(value.toString());
        break;
    case Kind::Unsupported:
        ok = false;
        break;
    }
    --m_pushing;
    return ok;
}

/*
 * Translates between Qt's editor widgets and the QVariant values that TBaseControlBind works with.
 * KindOf sorts a widget into a kind, and Hook, Read and Push switch on that kind and cast the
 * widget without a further check, so the kind must be the one KindOf gave for the same widget.
 * Date editors share one convention across the methods: "no date" is the editor's minimum shown
 * under a special text. Hook sets that text up where it may, and Read and Push rely on it, so Hook
 * belongs before them. The object has no state of its own, and one instance serves the whole
 * process.
 */
#include "uWidgetControlAccess.h"

#include "cItemDBBase.h"
#include "uFolderPathEdit.h"
#include "uHelpFunctions.h"
#include "uTextLengthLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>

#include <limits>
#include <optional>

namespace {
using Kind = TBaseControlBind::TControlKind;

bool IsDateType(QMetaType type) {
    return type.id() == QMetaType::QDateTime || type.id() == QMetaType::QDate ||
           type.id() == QMetaType::QTime;
}

// The "no date" value of a property: 0 for numbers, an invalid date of the
// property's own type for dates.
QVariant EmptyDateFor(QMetaType type) {
    // A variant made from the type alone holds a default-constructed value, which for these three
    // types is an invalid one, and still carries the property's type.
    if (IsDateType(type))
        return QVariant(type);
    return QVariant(0);
}

// The entity Id carried by a combo item, or nullopt when the item carries
// something that is neither an entity nor a number.
std::optional<qint32> ItemId(const QVariant& data) {
    // An item without data counts as Id 0, so an entry such as a blank first line matches an empty
    // value.
    if (!data.isValid())
        return 0;
    // A QObject that is not a TItemDBBase, or a null pointer, gives nullopt rather than 0, so it
    // cannot be taken for the empty entry.
    if (data.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        if (const auto* item = qobject_cast<const TItemDBBase*>(data.value<QObject*>()))
            return item->Id();
        return std::nullopt;
    }
    bool ok = false;
    const qint32 id = data.toInt(&ok);
    // Text is turned down even when it reads as a number: the string "12" converts, but is no Id,
    // while the integer 12 is.
    if (ok && data.metaType().id() != QMetaType::QString)
        return id;
    return std::nullopt;
}

// Brings the forms a date value may have to one QDateTime. A date gets midnight and a time gets a
// fixed day, which Push drops again for a time editor. What cannot be converted comes back
// invalid, and Push reports that as a failure.
QDateTime DateTimeFromValue(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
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
    // The fraction is the time of day: 1.5 becomes 129600000 milliseconds, a day and a half after
    // the zero date. Rounding keeps a floating-point remainder from costing a millisecond.
    return TBaseControlBind::ZeroDate().addMSecs(qRound64(days * 86400000.0));
}

// Both conditions are needed: without a special text the minimum is an ordinary date that the user
// may have chosen.
bool ShowsEmptyDate(const QDateTimeEdit* edit) {
    return !edit->specialValueText().isEmpty() && edit->dateTime() == edit->minimumDateTime();
}
} // namespace

void TWidgetControlAccess::Install() {
    // A static local lives until the process ends, so the registered pointer stays valid, and
    // calling Install again registers the same object.
    static const TWidgetControlAccess access;
    TBaseControlBind::InstallControlAccess(&access);
}

// Null fails every cast and ends as Unsupported. QDateEdit and QTimeEdit are tested before
// QDateTimeEdit because both derive from it and would otherwise be taken for it.
TBaseControlBind::TControlKind TWidgetControlAccess::KindOf(QObject* control) const {
    // Order matters where classes derive from one another.
    if (qobject_cast<QLineEdit*>(control))
        return Kind::LineEdit;
    if (qobject_cast<QSpinBox*>(control))
        return Kind::SpinBox;
    if (qobject_cast<QDoubleSpinBox*>(control))
        return Kind::DoubleSpinBox;
    if (qobject_cast<QPlainTextEdit*>(control))
        return Kind::PlainText;
    // A QTextEdit that takes no rich text counts as PlainText. That kind therefore covers two
    // unrelated widget classes, and Hook, Read and Push have to cast once more to tell them apart.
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

// The context object bounds the life of the connection: once it is destroyed, changed is no longer
// called. Qt's signals used here also fire when the program alters a value, so a Push can call
// changed just as typing does.
void TWidgetControlAccess::Hook(QObject* control, TControlKind kind, QObject* context,
                                std::function<void()> changed) const {
    switch (kind) {
    case Kind::LineEdit:
        QObject::connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, context, changed);
        break;
    case Kind::SpinBox:
        QObject::connect(static_cast<QSpinBox*>(control), &QSpinBox::valueChanged, context, changed);
        break;
    case Kind::DoubleSpinBox:
        QObject::connect(static_cast<QDoubleSpinBox*>(control), &QDoubleSpinBox::valueChanged, context,
                         changed);
        break;
    case Kind::PlainText:
        if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
            QObject::connect(plain, &QPlainTextEdit::textChanged, context, changed);
        else
            QObject::connect(static_cast<QTextEdit*>(control), &QTextEdit::textChanged, context, changed);
        break;
    case Kind::RichText:
        QObject::connect(static_cast<QTextEdit*>(control), &QTextEdit::textChanged, context, changed);
        break;
    case Kind::RadioButton:
    case Kind::CheckBox:
        // For a radio button, toggled also fires on the one that loses its mark when another in
        // the group is chosen.
        QObject::connect(static_cast<QAbstractButton*>(control), &QAbstractButton::toggled, context, changed);
        break;
    case Kind::DateEdit:
    case Kind::TimeEdit:
    case Kind::DateTimeEdit: {
        // An editor with a minimum of 2020-01-01 gets no special text here, as that day lies after
        // the zero date; Read then returns it as a real date. The special text is a space because
        // an empty one switches the feature off in Qt.
        auto* edit = static_cast<QDateTimeEdit*>(control);
        // A date editor holds "no date" as its minimum shown blank. Only
        // where the minimum means nothing else: a window's own minimum (or
        // midnight in a time editor) stays a real value.
        if (kind != Kind::TimeEdit && edit->specialValueText().isEmpty() &&
            edit->minimumDate() <= TBaseControlBind::ZeroDate().date())
            edit->setSpecialValueText(QStringLiteral(" "));
        QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, context, changed);
        break;
    }
    case Kind::ComboBox:
        QObject::connect(static_cast<QComboBox*>(control), &QComboBox::currentIndexChanged, context, changed);
        break;
    case Kind::FolderPath:
        QObject::connect(static_cast<TFolderPathEdit*>(control), &TFolderPathEdit::PathChanged, context,
                         changed);
        break;
    case Kind::Unsupported:
        break;
    }
}

// Searches all descendants of the control's parent, so a label inside a neighbouring container is
// found, but one outside the parent is not. The text comes as it was set, including an ampersand
// that marks a shortcut key. Without a parent or a matching label the result is empty.
QString TWidgetControlAccess::BuddyLabelText(QObject* control) const {
    const auto* widget = qobject_cast<QWidget*>(control);
    if (QWidget* parent = widget ? widget->parentWidget() : nullptr) {
        for (const QLabel* label : parent->findChildren<QLabel*>())
            if (label->buddy() == widget)
                return label->text();
    }
    return {};
}

// An invalid variant means there was no control or no supported kind. The property matters for the
// date kinds alone, where its type decides the form of the result.
QVariant TWidgetControlAccess::Read(const TBinding& binding, const QMetaProperty& property) const {
    QObject* control = binding.Control;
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
        // Gives a whole HTML document even for text that Push put in as plain, so the result is
        // not character for character what was pushed.
        return static_cast<QTextEdit*>(control)->toHtml();
    case Kind::RadioButton:
    case Kind::CheckBox:
        return static_cast<QAbstractButton*>(control)->isChecked();
    case Kind::DateEdit:
    case Kind::TimeEdit:
    case Kind::DateTimeEdit: {
        auto* edit = static_cast<QDateTimeEdit*>(control);
        const QMetaType type = property.metaType();
        // Has to come before the type tests, which would return the minimum as a real date.
        if (ShowsEmptyDate(edit))
            return EmptyDateFor(type);
        // A time editor gives a time whatever the property's type. For the other editors a time or
        // date property gets that part, and a property of another type gets the full date and
        // time.
        if (type.id() == QMetaType::QTime || binding.Kind == Kind::TimeEdit)
            return edit->time();
        if (type.id() == QMetaType::QDate)
            return edit->date();
        return edit->dateTime();
    }
    case Kind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(control);
        // No selection and an item whose data is no Id both read as 0, the same as the empty
        // entry.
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

// Returns false when the value cannot be shown; the editor then keeps what it had. A null value is
// not a failure for the number kinds and the combo box: it stands for 0.
bool TWidgetControlAccess::Push(const TBinding& binding, const QVariant& value) const {
    QObject* control = binding.Control;
    if (!control)
        return false;
    bool ok = true;
    switch (binding.Kind) {
    case Kind::LineEdit:
        static_cast<QLineEdit*>(control)->setText(value.toString());
        break;
    case Kind::SpinBox: {
        // Read as 64 bits so that the range can be checked before narrowing: 3000000000 is refused
        // instead of turning into a negative int.
        const qlonglong number = value.isNull() ? 0 : value.toLongLong(&ok);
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
        // The order of the tests matters. RTF is recognised by its opening and reduced to plain
        // lines; the HTML test comes next; anything left is set as plain text, which keeps line
        // breaks that setHtml would fold into spaces.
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
        // Qt does not let the checked button of an exclusive group be unchecked directly, so false
        // takes effect there once another button is checked.
        static_cast<QAbstractButton*>(control)->setChecked(value.toBool());
        break;
    case Kind::CheckBox:
        static_cast<QAbstractButton*>(control)->setChecked(TBaseControlBind::CheckedFromValue(value));
        break;
    case Kind::DateEdit:
    case Kind::TimeEdit:
    case Kind::DateTimeEdit: {
        auto* edit = static_cast<QDateTimeEdit*>(control);
        // Moving to the minimum is what ShowsEmptyDate later recognises. A time editor without a
        // special text shows its minimum as well, but Read then returns it as a real time.
        if (TBaseControlBind::IsEmptyDateValue(value)) {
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
        // A null value leaves isNumber false, which is why the next line asks for null again. It
        // looks for Id 0, which items without data match too.
        const qint32 wanted = value.isNull() ? 0 : value.toInt(&isNumber);
        ok = isNumber || value.isNull();
        if (!ok)
            break;
        for (int i = 0; i < combo->count(); ++i) {
            // An item with nullopt equals no number, so foreign items are passed over. The first
            // match wins; if none matches, the selection stays and the result is still true.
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
    return ok;
}

// The kind is not needed, as Apply looks at the widget's class itself; for widgets other than text
// editors it does nothing.
void TWidgetControlAccess::LimitLength(QObject* control, TControlKind, int maxLength,
                                       std::function<void(qsizetype length)> refused) const {
    TextLengthLimit::Apply(control, maxLength, std::move(refused));
}

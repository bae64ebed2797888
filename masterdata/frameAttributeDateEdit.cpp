/*
 * Provides a date editor that can be blank and the attribute frame that ties it to a value's
 * AttrValue property. The editor uses its minimum, 1899-12-30 00:00, as the blank state, so
 * emptying, stepping and the calendar popup all test against that one moment. The frame binds the
 * editor to the item, and the binding carries edits into the property. The frame's own change
 * handler runs after that and turns an emptied date into Null.
 */
#include "frameAttributeDateEdit.h"

#include "cItemDBBase.h"
#include "uBaseControlBind.h"
#include "uHelpFunctions.h"
#include "uResultRec.h"
#include "uWindowFunctions.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
const char* const kBoundProperty = "AttrValue";
constexpr int kEditorWidth = 183;
// "No date" lies below every date a user enters.
const QDate kEmptyDate(1899, 12, 30);
} // namespace

TEmptyableDateTimeEdit::TEmptyableDateTimeEdit(bool withTime, QWidget* parent) : QDateTimeEdit(parent) {
    // A short format such as dd.MM.yy ends up as dd.MM.yyyy. One that already holds yyyy must be
    // skipped, because replacing each yy in it would give eight letters.
    setDisplayFormat(withTime ? QLocale().dateTimeFormat(QLocale::ShortFormat)
                              : QLocale().dateFormat(QLocale::ShortFormat));
    // Four-digit years whatever the locale's short format says.
    if (!displayFormat().contains(QLatin1String("yyyy")))
        setDisplayFormat(displayFormat().replace(QLatin1String("yy"), QLatin1String("yyyy")));
    setMinimumDateTime(QDateTime(kEmptyDate, QTime(0, 0)));
    // Qt shows this text instead of the minimum date. It has to be a space, since an empty string
    // switches the special text off and 1899 would appear.
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    // The calendar widget exists only once the popup is enabled, so this must follow
    // setCalendarPopup.
    calendarWidget()->setGridVisible(false);
    setDateTime(minimumDateTime());
}

bool TEmptyableDateTimeEdit::IsEmpty() const {
    return dateTime() == minimumDateTime();
}

void TEmptyableDateTimeEdit::Clear() {
    setDateTime(minimumDateTime());
}

// From the blank any step, up or down, lands on today at midnight; the base class would count on
// from 1899.
void TEmptyableDateTimeEdit::stepBy(int steps) {
    if (IsEmpty()) {
        setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

void TEmptyableDateTimeEdit::keyPressEvent(QKeyEvent* event) {
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    // Only a selection of the whole text empties the editor. With a single section selected, or in
    // read-only mode, the key takes its normal course in the base class.
    if (erase && !isReadOnly() && !IsEmpty() && lineEdit()->selectedText() == lineEdit()->text()) {
        Clear();
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

void TEmptyableDateTimeEdit::mousePressEvent(QMouseEvent* event) {
    // Read before the base class handles the press, which may open the popup. The popup then turns
    // to the current month instead of December 1899; no date is chosen by that.
    const bool wasEmpty = IsEmpty();
    QDateTimeEdit::mousePressEvent(event);
    if (wasEmpty)
        calendarWidget()->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
}

TFormAttributeDateEdit* TFormAttributeDateEdit::CreateDate(QWidget* owner, int componentSize,
                                                           TAttributeType* value) {
    return new TFormAttributeDateEdit(owner, componentSize, false, value);
}

TFormAttributeDateEdit* TFormAttributeDateEdit::CreateDateTime(QWidget* owner, int componentSize,
                                                               TAttributeType* value) {
    return new TFormAttributeDateEdit(owner, componentSize, true, value);
}

TFormAttributeDateEdit::TFormAttributeDateEdit(QWidget* owner, int componentSize, bool withTime,
                                               TAttributeType* value)
    : TFormAncestorForAttribute(owner) {
    setObjectName(QStringLiteral("FormAttributeDateEdit"));
    lblAttrName = new QLabel(this);
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    dateEdit = new TEmptyableDateTimeEdit(withTime, this);
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    dateEdit->setFixedWidth(kEditorWidth);
    BuildCaptionLayout(lblAttrName, dateEdit);

    BoundValue = value;
    BindAttribute();
    PrepareEditor(dateEdit, TKeyForwarding::ForwardAndSwallowEnter);
    ApplyComponentSize(componentSize, {lblAttrName, dateEdit});
}

// The editor is a child widget and still exists here, because Qt deletes children only after this
// body has run.
TFormAttributeDateEdit::~TFormAttributeDateEdit() {
    UnbindAttribute();
}

bool TFormAttributeDateEdit::FocusEditor() {
    TWindowFunctions::SafeFocus(dateEdit);
    return false;
}

void TFormAttributeDateEdit::ResetValue(bool clearValues) {
    ResetBoundValue(clearValues, kBoundProperty, NullVariant(),
                    [](const QVariant& value) { return !TBaseControlBind::IsEmptyDateValue(value); });
}

void TFormAttributeDateEdit::ShowValue() {
    if (TItemDBBase* item = BoundItem())
        item->SetControlValue(kBoundProperty, item->property(kBoundProperty));
}

void TFormAttributeDateEdit::BindAttribute() {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    lblAttrName->setText(item->Name());
    item->BindControl(dateEdit, kBoundProperty);
    // After the binding's own hook: it has just written the editor's value.
    connect(dateEdit, &QDateTimeEdit::dateTimeChanged, this, &TFormAttributeDateEdit::EditorChanged,
            Qt::UniqueConnection);
    // Filling the editor is not an edit by the user, so the item starts unmodified.
    item->SetIsModified(false);
}

// The handler is disconnected even when there is no bound item left to unbind.
void TFormAttributeDateEdit::UnbindAttribute() {
    disconnect(dateEdit, &QDateTimeEdit::dateTimeChanged, this, &TFormAttributeDateEdit::EditorChanged);
    if (TItemDBBase* item = BoundItem())
        item->UnbindControl(dateEdit);
}

void TFormAttributeDateEdit::SetReadOnly(bool value) {
    dateEdit->setReadOnly(value);
}

void TFormAttributeDateEdit::EditorChanged() {
    // The binding writes the number 0 for an emptied editor, which the value
    // tables would store as the day 0 (1899-12-30). An empty date is Null.
    const QVariant value = ValueProperty(kBoundProperty);
    // An emptied editor leaves 0 in the property, which counts as an empty date and becomes Null.
    // A value that is Null already is not written again.
    if (dateEdit->IsEmpty() && !value.isNull() && TBaseControlBind::IsEmptyDateValue(value))
        SetValueProperty(kBoundProperty, NullVariant());
}

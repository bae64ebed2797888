#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

// Binds the Q_PROPERTYs of an object to editor widgets by property name: the
// widget shows the property's value, every edit is written back into the
// property and the owner is told which property changed.
//
// Widgets are recognised by an explicit kind decided once at bind time
// (qobject_cast, so subclasses of the supported widgets work too):
//   QLineEdit                     text
//   QSpinBox / QDoubleSpinBox     value
//   QPlainTextEdit                plain text
//   QTextEdit                     rich text (HTML) when it accepts rich text, else plain text
//   QRadioButton / QCheckBox      checked state
//   QDateEdit / QDateTimeEdit     date; "no date" is the minimum shown blank (set up at bind
//                                 time unless the window gave the editor a minimum of its own)
//   QTimeEdit                     time
//   QComboBox                     the Id of the entity in the selected item's Qt::UserRole data
//   TFolderPathEdit               the chosen folder
// Any other widget is recorded but exchanges no values.
//
// Text editors take no more characters than the property's field holds
// (OwnTextLimit): typing stops at the limit, and a paste that would go past
// it is refused whole and the owner told through OnBindError.
//
// Text editors are checked against the character set of the database: text
// it cannot store is still taken (the window and the object keep what was
// typed, to be corrected), the editor's tool tip names the characters, the
// owner hears of it through OnBindError, and UnstorableTextMessage() lets a
// save refuse the object before it reaches the database.
//
// Entities and settings records need no widget library: widgets are forward
// declared here, and the widget side (recognising, watching, reading and
// filling an editor) is a TControlAccess that the window layer installs
// before any window binds (shell/uWidgetControlAccess).
class TBaseControlBind : public QObject {
    Q_OBJECT
public:
    // How a bound widget is read and written; decided when it is bound.
    enum class TControlKind {
        Unsupported,
        LineEdit,
        SpinBox,
        DoubleSpinBox,
        PlainText,
        RichText,
        RadioButton,
        CheckBox,
        DateEdit,
        TimeEdit,
        DateTimeEdit,
        ComboBox,
        FolderPath,
    };

    struct TBinding {
        QString PropertyName;
        QPointer<QObject> Control;
        TControlKind Kind = TControlKind::Unsupported;
    };

    // The widget side of binding.
    class TControlAccess {
    public:
        virtual ~TControlAccess() = default;
        virtual TControlKind KindOf(QObject* control) const = 0;
        // Calls changed (with context as receiver) whenever the editor's value changes.
        virtual void Hook(QObject* control, TControlKind kind, QObject* context,
                          std::function<void()> changed) const = 0;
        // The editor's value in the property's form; invalid when there is none to write.
        virtual QVariant Read(const TBinding& binding, const QMetaProperty& property) const = 0;
        // Shows a value in the editor; false when the editor cannot take it.
        virtual bool Push(const TBinding& binding, const QVariant& value) const = 0;
        // The text of the label the editor is the buddy of; empty without one.
        virtual QString BuddyLabelText(QObject* control) const = 0;
        // Holds a text editor to maxLength characters (0: lifts the limit):
        // an edit that would go past it, typed or pasted, is refused whole
        // (never cut) and refused is called with the length it would have
        // had. A value pushed into the editor is shown as it is.
        virtual void LimitLength(QObject* control, TControlKind kind, int maxLength,
                                 std::function<void(qsizetype length)> refused) const {
            Q_UNUSED(control)
            Q_UNUSED(kind)
            Q_UNUSED(maxLength)
            Q_UNUSED(refused)
        }
    };
    // Installs the widget side for every binding of the process.
    static void InstallControlAccess(const TControlAccess* access);

    explicit TBaseControlBind(QObject* parent = nullptr);
    ~TBaseControlBind() override;

    // Called after an edit was written into a property, with the property name.
    std::function<void(const QString& propertyName)> OnChangeProperty;
    // Called when an edit could not be written into its property (for example
    // letters typed into a control bound to an integer). The control has
    // already been reset to the property's value; the window decides how to
    // show the message. Without a handler the failure goes to the warning log.
    // Also called for a text the database cannot store; that text stays in
    // the control and the property.
    std::function<void(const QString& propertyName, const QString& message)> OnBindError;

    // The message naming the first bound text field whose value holds
    // characters the database cannot store; empty when every one fits.
    // Saves ask it before they write.
    QString UnstorableTextMessage() const;
    // The caption of the field a property is edited in, as the operator
    // reads it: the owner's own caption, else the label the editor is the
    // buddy of, else the editor's accessible name, else the property name.
    QString FieldCaption(const QString& propertyName) const;

    // Binds an editor widget to a property (name compared without regard to case).
    // An unknown property leaves the widget unbound. The property's value is
    // shown in the widget without being written back.
    void BindControl(QObject* control, const QString& propertyName);
    // Unhooks the widget and removes its first binding; edits then change nothing.
    void UnbindControl(QObject* control);
    // Shows a value in the first widget bound to the property. Values the
    // widget cannot take leave it as it was.
    Q_INVOKABLE void SetControlValue(const QString& propertyName, const QVariant& value);

    const QList<TBinding>& Bindings() const { return m_bindings; }

    // A date value that a date editor shows as empty: Null, invalid, the
    // number 0 or the zero date 1899-12-30 00:00.
    static bool IsEmptyDateValue(const QVariant& value);
    // The rule for check boxes: "true"/"false" in any case as such, else a
    // number above 0 is true.
    static bool CheckedFromValue(const QVariant& value);
    // The date older records keep as "no date": 1899-12-30 00:00.
    static const QDateTime& ZeroDate();

protected:
    // A caption the object gives the field of a property itself (an
    // attribute value is named by its attribute); empty: ask the editor.
    virtual QString OwnFieldCaption(const QString& propertyName) const;
    // How many characters the field a text property is stored in holds
    // (uTextFieldLength.h); 0: no limit. A bound text editor takes no more.
    virtual int OwnTextLimit(const QString& propertyName) const;
    // The meta-property of this object with the given name, compared without
    // regard to case; invalid when there is none.
    QMetaProperty FindProperty(const QString& propertyName) const;
    // The property's value as the binding shows it: enumerations and flags as their names.
    QVariant ReadPropertyForControl(const QMetaProperty& property) const;
    // Writes a control value into a property with the conversions editors need
    // (an empty text into a number gives 0). False when the value cannot be taken.
    bool WritePropertyFromControl(const QMetaProperty& property, const QVariant& value);

private:
    void ControlChanged(QObject* sender);
    void HookControl(QObject* control, TControlKind kind);
    void UnhookControl(QObject* control);
    bool PushValue(const TBinding& binding, const QVariant& value);
    static bool IsTextKind(TControlKind kind);
    // Holds the binding's editor to maxLength characters (0: lifts it).
    void LimitControl(const TBinding& binding, int maxLength);
    QString CaptionOf(const TBinding& binding) const;
    // Tells the editor (tool tip) and the owner about text the database
    // cannot store; clears the tool tip again once the text fits.
    void ShowTextProblem(const TBinding& binding, const QString& message);

    QList<TBinding> m_bindings;
    // Set while a value is pushed into a control, so the control's own change
    // signal does not write the value straight back (that would mark freshly
    // loaded records as modified).
    int m_pushing = 0;
};

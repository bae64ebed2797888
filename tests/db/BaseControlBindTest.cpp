/*
 * Checks that widgets bound to a record's properties show its values and write edits back. The
 * fixture fills one record, clears its modified mark and collects the names reported through
 * OnChangeProperty and OnBindError; the tests then compare widget, stored value, mark and lists.
 * Values reach a widget through BindControl and SetControlValue, and return when the widget's own
 * content changes. The mark has to be cleared after the last setter call, or a value echoed during
 * binding could not be told from the preparation.
 */
#include "cItemDBBase.h"
#include "uFolderPathEdit.h"
#include "uResultRec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// A record with one property of each kind that windows bind.
class TBoundRecord : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(qint32 Count READ Count WRITE SetCount)
    Q_PROPERTY(double Weight READ Weight WRITE SetWeight)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(QDateTime Day READ Day WRITE SetDay)
    Q_PROPERTY(QTime Hour READ Hour WRITE SetHour)
    Q_PROPERTY(qint32 IdUnit READ IdUnit WRITE SetIdUnit)
    Q_PROPERTY(QString Memo READ Memo WRITE SetMemo)
    Q_PROPERTY(QString Folder READ Folder WRITE SetFolder)
    Q_PROPERTY(TMode Mode READ Mode WRITE SetMode)
public:
    // Q_ENUM puts the key names into the meta-object, which lets a line edit show "ModeAuto" and
    // turn the text "ModeManual" back into a value.
    enum TMode { ModeManual, ModeAuto };
    Q_ENUM(TMode)

    qint32 Count() const { return m_count; }
    double Weight() const { return m_weight; }
    bool Active() const { return m_active; }
    QDateTime Day() const { return m_day; }
    QTime Hour() const { return m_hour; }
    qint32 IdUnit() const { return m_idUnit; }
    QString Memo() const { return m_memo; }
    QString Folder() const { return m_folder; }
    TMode Mode() const { return m_mode; }

    // Setters that always mark the record, so any echo of a pushed value shows.
    void SetCount(qint32 v) { m_count = v, SetIsModified(true); }
    // Assignment binds tighter than the comma, so the value is stored first and the mark set
    // second. There is no comparison with the old value: writing 2.5 over 2.5 marks the record
    // too.
    void SetWeight(double v) { m_weight = v, SetIsModified(true); }
    void SetActive(bool v) { m_active = v, SetIsModified(true); }
    void SetDay(const QDateTime& v) { m_day = v, SetIsModified(true); }
    void SetHour(const QTime& v) { m_hour = v, SetIsModified(true); }
    void SetIdUnit(qint32 v) { m_idUnit = v, SetIsModified(true); }
    void SetMemo(const QString& v) { m_memo = v, SetIsModified(true); }
    void SetFolder(const QString& v) { m_folder = v, SetIsModified(true); }
    void SetMode(TMode v) { m_mode = v, SetIsModified(true); }

private:
    qint32 m_count = 0;
    double m_weight = 0;
    bool m_active = false;
    // Starts as an invalid QDateTime, the same state that stands for "no date" when the editor is
    // cleared.
    QDateTime m_day;
    QTime m_hour;
    qint32 m_idUnit = 0;
    QString m_memo;
    QString m_folder;
    TMode m_mode = ModeManual;
};

// Without Q_OBJECT its metaObject() is that of QLineEdit; just the C++ type differs.
class TMyLineEdit : public QLineEdit {};

class BaseControlBind : public ::testing::Test {
protected:
    // Runs before each test and again for each row of the table test, so it has to restore
    // everything a former run changed: lists, values, mark and combo.
    void SetUp() override {
        changed.clear();
        errors.clear();
        record.SetName("Truck");
        record.SetCount(12);
        record.SetWeight(2.5);
        record.SetActive(true);
        record.SetDay(QDateTime(QDate(2024, 3, 7), QTime(10, 30)));
        record.SetHour(QTime(6, 15));
        record.SetIdUnit(25);
        record.SetMemo("first\nsecond");
        record.SetFolder("/srv/photos");
        record.SetMode(TBoundRecord::ModeAuto);
        record.SetIsModified(false); // as a service leaves a loaded record
        record.OnChangeProperty = [this](const QString& name) { changed << name; };
        record.OnBindError = [this](const QString& name, const QString&) { errors << name; };
        // The old combo goes before the old unitItem is replaced below, so no living combo keeps a
        // pointer to a deleted item.
        units = std::make_unique<QComboBox>();
        // The five items cover the kinds of item data: none at index 0, plain IDs 23 and 25 at 1
        // and 2, an entity object with ID 26 at 3, and at 4 a QObject that is no entity, for which
        // the combo itself serves.
        units->addItem("none");
        units->addItem("kg", 23);
        units->addItem("g", 25);
        unitItem = std::make_unique<TItemDBBase>(26, "t");
        units->addItem("t", QVariant::fromValue<QObject*>(unitItem.get()));
        units->addItem("other object", QVariant::fromValue<QObject*>(units.get()));
    }

    TBoundRecord record;
    QStringList changed;
    QStringList errors;
    std::unique_ptr<QComboBox> units;
    // The combo's item data is a bare pointer to this object and does not own it, so the object
    // must live as long as item "t" is used.
    std::unique_ptr<TItemDBBase> unitItem;
};

// One row of the table test. The caller owns the widget that make returns, and shown and edit cast
// it statically, so all three must agree on the widget type. The edit must lead to a value other
// than the one from SetUp, or the write could not be seen.
struct BindCase {
    const char* property;
    std::function<QWidget*()> make;
    std::function<QVariant(QWidget*)> shown;
    QVariant expectedShown;
    std::function<void(QWidget*)> edit;
    QVariant expectedStored;
};
} // namespace

TEST_F(BaseControlBind, BindingShowsValuesWithoutEchoAndEditsWriteBack) {
    // Expected values come from SetUp, so a change there needs one here. The name "count" is in
    // lower case on purpose of the lookup: it must still find the property Count.
    const std::vector<BindCase> cases = {
        {"Name", [] { return new QLineEdit; }, [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); },
         "Truck", [](QWidget* w) { static_cast<QLineEdit*>(w)->setText("Trailer"); }, "Trailer"},
        {"count", [] { return new QSpinBox; }, [](QWidget* w) { return static_cast<QSpinBox*>(w)->value(); },
         12, [](QWidget* w) { static_cast<QSpinBox*>(w)->setValue(13); }, 13},
        {"Weight", [] { return new QDoubleSpinBox; },
         [](QWidget* w) { return static_cast<QDoubleSpinBox*>(w)->value(); }, 2.5,
         [](QWidget* w) { static_cast<QDoubleSpinBox*>(w)->setValue(3.25); }, 3.25},
        {"Active", [] { return new QCheckBox; },
         [](QWidget* w) { return static_cast<QCheckBox*>(w)->isChecked(); }, true,
         [](QWidget* w) { static_cast<QCheckBox*>(w)->setChecked(false); }, false},
        {"Active",
         [] {
             auto* radio = new QRadioButton;
             radio->setAutoExclusive(false); // a lone exclusive radio cannot be unchecked
             return radio;
         },
         [](QWidget* w) { return static_cast<QRadioButton*>(w)->isChecked(); }, true,
         [](QWidget* w) { static_cast<QRadioButton*>(w)->setChecked(false); }, false},
        {"Day", [] { return new QDateTimeEdit; },
         [](QWidget* w) { return static_cast<QDateTimeEdit*>(w)->dateTime(); },
         QDateTime(QDate(2024, 3, 7), QTime(10, 30)),
         [](QWidget* w) { static_cast<QDateTimeEdit*>(w)->setDate(QDate(2024, 3, 8)); },
         QDateTime(QDate(2024, 3, 8), QTime(10, 30))},
        {"Hour", [] { return new QTimeEdit; }, [](QWidget* w) { return static_cast<QTimeEdit*>(w)->time(); },
         QTime(6, 15), [](QWidget* w) { static_cast<QTimeEdit*>(w)->setTime(QTime(7, 0)); }, QTime(7, 0)},
        {"Memo", [] { return new QPlainTextEdit; },
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }, "first\nsecond",
         [](QWidget* w) { static_cast<QPlainTextEdit*>(w)->setPlainText("third"); }, "third"},
        {"Folder", [] { return new TFolderPathEdit; },
         [](QWidget* w) { return static_cast<TFolderPathEdit*>(w)->Path(); }, "/srv/photos",
         [](QWidget* w) { static_cast<TFolderPathEdit*>(w)->SetPath("/srv/other"); }, "/srv/other"},
        {"Mode", [] { return new QLineEdit; }, [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); },
         "ModeAuto", [](QWidget* w) { static_cast<QLineEdit*>(w)->setText("ModeManual"); },
         QVariant::fromValue(TBoundRecord::ModeManual)},
        // A subclass of a supported editor exchanges values too.
        {"Name", [] { return new TMyLineEdit; },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }, "Truck",
         [](QWidget* w) { static_cast<QLineEdit*>(w)->setText("Van"); }, "Van"},
    };
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.property);
        // Undoes the edit of the row before. The check box row leaves Active false, for example,
        // while the radio button row expects to be shown true.
        SetUp();
        std::unique_ptr<QWidget> control(c.make());
        record.BindControl(control.get(), c.property);
        EXPECT_EQ(c.shown(control.get()), c.expectedShown);
        // Filling the widget makes it emit its change signal; that must not count as an edit.
        EXPECT_FALSE(record.IsModified()) << "binding wrote the value back";
        EXPECT_TRUE(changed.isEmpty());

        c.edit(control.get());
        // The name is taken from the binding, not from the row, because indexOfProperty is
        // case-sensitive: "count" would give -1, while the binding has to hold "Count".
        const QMetaProperty property = record.metaObject()->property(
            record.metaObject()->indexOfProperty(record.Bindings().first().PropertyName.toLatin1()));
        EXPECT_EQ(property.read(&record), c.expectedStored);
        EXPECT_TRUE(record.IsModified());
        // An assertion, since first() on an empty list is not allowed. A failure here leaves the
        // whole test, not just this row.
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed.first(), record.Bindings().first().PropertyName);
        // Must come before the widget is deleted at the end of the pass, and it leaves the next
        // row's binding as the first in Bindings().
        record.UnbindControl(control.get());
    }
}

TEST_F(BaseControlBind, CheckBoxTakesTrueFalseTextsAndPositiveNumbers) {
    QCheckBox box;
    record.BindControl(&box, "Active");
    const std::vector<std::pair<QVariant, bool>> cases = {
        {"TRUE", true}, {5, true}, {-1, false}, {0, false}, {"false", false}, {"True", true}, {"abc", false},
    };
    for (const auto& [value, checked] : cases) {
        SCOPED_TRACE(value.toString().toStdString());
        // Starts from the opposite state, so a push that did nothing would fail: for 5 the box is
        // unchecked first and must end checked, for -1 the reverse.
        box.setChecked(!checked);
        changed.clear();
        record.SetControlValue("Active", value);
        EXPECT_EQ(box.isChecked(), checked);
    }
}

TEST_F(BaseControlBind, EmptyDateEditorMeansNoDate) {
    QDateTimeEdit edit;
    record.BindControl(&edit, "Day");
    // Clearing the editor writes "no date".
    edit.setDateTime(edit.minimumDateTime());
    EXPECT_FALSE(record.Day().isValid());
    EXPECT_TRUE(edit.text().trimmed().isEmpty());
    // Comparing the whole list also demands that clearing reports the change exactly once.
    ASSERT_EQ(changed, QStringList{"Day"});

    // Pushing 0 (or Null, or the zero date) shows an empty editor.
    for (const QVariant& empty :
         {QVariant(0), NullVariant(), QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0)))}) {
        // A real date goes in before each push, so the empty text must come from the push and not
        // from the pass before.
        edit.setDateTime(QDateTime(QDate(2024, 1, 1), QTime(1, 0)));
        record.SetControlValue("Day", empty);
        EXPECT_TRUE(edit.text().trimmed().isEmpty()) << empty.toString().toStdString();
    }
}

TEST_F(BaseControlBind, MinimumThatMeansSomethingIsARealValue) {
    // A window that limits the date keeps its minimum as a date, not as "no date".
    QDateTimeEdit limited;
    // The limit is set before binding, so BindControl meets an editor that already has a minimum
    // of its own.
    limited.setMinimumDate(QDate(2024, 1, 1));
    record.BindControl(&limited, "Day");
    limited.setDate(QDate(2024, 1, 1));
    // Only the date is compared, because setDate keeps the time part, here 10:30 from SetUp.
    EXPECT_EQ(record.Day().date(), QDate(2024, 1, 1));
    EXPECT_FALSE(limited.text().trimmed().isEmpty());

    // Midnight is a time like any other.
    QTimeEdit hour;
    record.BindControl(&hour, "Hour");
    // 00:00 is also the default minimum of a QTimeEdit, so the rule that a minimum means "no
    // value" must not reach time editors.
    hour.setTime(QTime(0, 0));
    EXPECT_EQ(record.Hour(), QTime(0, 0));
    // Moves the editor away from midnight, so the 0 pushed next has something to change.
    record.SetControlValue("Hour", QTime(8, 0));
    record.SetControlValue("Hour", 0);
    EXPECT_EQ(hour.time(), QTime(0, 0));
}

TEST_F(BaseControlBind, ComboSelectsByEntityIdAndWritesZeroForItemsWithoutEntity) {
    record.BindControl(units.get(), "IdUnit");
    EXPECT_EQ(units->currentIndex(), 2); // g, carried as a plain ID
    EXPECT_FALSE(record.IsModified());

    record.SetControlValue("IdUnit", 26); // an entity object
    EXPECT_EQ(units->currentIndex(), 3);
    record.SetControlValue("IdUnit", 99); // no such item: selection kept
    EXPECT_EQ(units->currentIndex(), 3);

    units->setCurrentIndex(1);
    EXPECT_EQ(record.IdUnit(), 23);
    // The ID falls from 23 to 0: an object without an entity ID must not leave the former unit
    // stored.
    units->setCurrentIndex(4); // an object that is not an entity
    EXPECT_EQ(record.IdUnit(), 0);
    units->setCurrentIndex(3);
    EXPECT_EQ(record.IdUnit(), 26);
    units->setCurrentIndex(0); // an item without an object
    EXPECT_EQ(record.IdUnit(), 0);
    // The selection is already at 0 and must stay there, although item 4 stands for 0 as well.
    record.SetControlValue("IdUnit", 0);
    EXPECT_EQ(units->currentIndex(), 0);
}

TEST_F(BaseControlBind, UnconvertibleEditIsRefusedVisiblyAndControlShowsTheStoredValue) {
    QLineEdit edit;
    record.BindControl(&edit, "Count");
    edit.setText("12a");
    EXPECT_EQ(record.Count(), 12);
    EXPECT_EQ(edit.text(), "12") << "control and object must not disagree";
    // Exactly one report: putting "12" back changes the text again, and that must raise neither a
    // second error nor a change.
    EXPECT_EQ(errors, QStringList{"Count"});
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_FALSE(record.IsModified());

    // The largest qint32 is 2147483647; the number must be refused, not cut to 32 bits.
    edit.setText("99999999999"); // beyond a 32-bit integer
    EXPECT_EQ(record.Count(), 12);
    EXPECT_EQ(errors.size(), 2);

    edit.setText(""); // an empty number is 0
    EXPECT_EQ(record.Count(), 0);
    edit.setText("41");
    EXPECT_EQ(record.Count(), 41);
    // Two entries, for "" and "41"; the two refused texts add none.
    EXPECT_EQ(changed, (QStringList{"Count", "Count"}));

    QLineEdit weight;
    record.BindControl(&weight, "Weight");
    weight.setText("3,5"); // either decimal separator, whatever the locale
    EXPECT_DOUBLE_EQ(record.Weight(), 3.5);
}

TEST_F(BaseControlBind, UnboundOrUnknownControlsChangeNothing) {
    QLineEdit edit;
    record.BindControl(&edit, "NoSuchProperty");
    // An unknown name leaves no binding behind, so the text set next has nowhere to go.
    EXPECT_TRUE(record.Bindings().isEmpty());
    edit.setText("x");

    record.BindControl(&edit, "Name");
    record.UnbindControl(&edit);
    edit.setText("changed after unbind");
    EXPECT_EQ(record.Name(), "Truck");
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_FALSE(record.IsModified());
    // Null is accepted and ignored.
    record.UnbindControl(nullptr);
}

TEST_F(BaseControlBind, TwoControlsOnOnePropertyBothWriteButOnlyFirstIsRefreshed) {
    QLineEdit first, second;
    record.BindControl(&first, "Name");
    record.BindControl(&second, "name");
    second.setText("From second");
    EXPECT_EQ(record.Name(), "From second");
    first.setText("From first");
    EXPECT_EQ(record.Name(), "From first");

    // The push looks the name up without regard to case and stops at the binding made first, so
    // the order of the two BindControl calls decides which editor is refreshed.
    record.SetControlValue("NAME", "Pushed");
    EXPECT_EQ(first.text(), "Pushed");
    EXPECT_EQ(second.text(), "From second");
}

TEST_F(BaseControlBind, RichTextEditorKeepsFormattingAndClearsOnNull) {
    QTextEdit rich;
    record.SetMemo("<b>bold</b> text");
    // SetMemo has marked the record again after SetUp, so the mark must be cleared before binding
    // is checked.
    record.SetIsModified(false);
    record.BindControl(&rich, "Memo");
    EXPECT_EQ(rich.toPlainText(), "bold text");
    EXPECT_FALSE(record.IsModified());
    rich.setHtml("<i>new</i>");
    // Qt writes its own HTML, with the italics as a style, so fragments are checked and not the
    // text that was set.
    EXPECT_TRUE(record.Memo().contains("font-style:italic")) << record.Memo().toStdString();
    EXPECT_TRUE(record.Memo().contains(">new<"));

    record.SetControlValue("Memo", NullVariant());
    EXPECT_TRUE(rich.toPlainText().isEmpty());
    record.SetControlValue("Memo", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 line one\par line two\par})");
    // Each \par ends a line, but the last one adds no empty line, and the font name from the table
    // must not show up in the text.
    EXPECT_EQ(rich.toPlainText(), "line one\nline two");
}

#include "BaseControlBindTest.moc"

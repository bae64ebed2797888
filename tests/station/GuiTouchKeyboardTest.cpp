// The touch kiosk's on-screen keyboard and its large text field, offscreen,
// pressed with the mouse on a manual clock: the layouts and their national
// letters, symbols, the numbers-only field, toggle keys against keys that
// spring back, decimal marks under a decimal-comma locale and typing into a
// grid's filter cell.
#include "frameTouchKeyboard.h"
#include "frameTouchTextField.h"
#include "support/DecimalCommaLocale.h"
#include "uListKitView.h"
#include "uTimeSource.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TKey = TKeyboardOneKey;

// Runs the keyboard in a plain host window with one line edit as its target and a clock that
// stands still until a test moves it. A mouse click puts a key down, and typing happens at that
// moment; advancing the clock by ReleaseMs lets the key spring back and run its click. Press does
// both for a series of keys, so most tests just press codes and compare the text of the target.
// Tests about other targets or about timing set their own target or move the clock themselves.
class GuiTouchKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(1200, 260);
        keyboard = new TFrameTouchKeybrd(&host, &host, &clock);
        keyboard->setGeometry(0, 0, 1200, 240);
        edit = new QLineEdit(&host);
        // The Polish layout is the starting point, so the national key is shown unless a test
        // chooses another layout.
        keyboard->SetLayout(TKey::LayoutPolish);
        keyboard->SetTarget(edit);
        // isVisible() is false for any child of a window that is not shown, so the checks on the
        // national key need this.
        host.show();
    }

    // A missing key is recorded as a failure but does not end the test. The result may then be
    // null: Press skips it, and callers that need the key assert on it.
    TKey* Key(int code) {
        TKey* key = keyboard->KeyByCode(code);
        EXPECT_NE(key, nullptr) << "no key " << code;
        return key;
    }
    // Presses each key as a finger does and lets it spring back.
    void Press(const QList<int>& codes) {
        for (int code : codes) {
            if (TKey* key = Key(code))
                QTest::mouseClick(key, Qt::LeftButton);
            // Without this step an ordinary key would still be down when the next one is pressed,
            // and its click would not have run. Toggle keys are not changed by it.
            clock.Advance(TKey::ReleaseMs);
        }
    }

    // Declared before the host so that it is destroyed after it: the keyboard in the host works
    // with this clock.
    TManualTimeSource clock;
    QWidget host;
    TFrameTouchKeybrd* keyboard = nullptr;
    // A child of the host and deleted with it.
    QLineEdit* edit = nullptr;
};

TEST_F(GuiTouchKeyboard, LayoutsNameTheNationalKeyAndTypeOnlyTheirLetters) {
    struct TCase {
        int Layout;
        bool NationalKeyShown;
        QString Name;
        bool Lower;
        QString Typed; // pressing A, B, S, U, O, L in national mode
    };
    // Only letters with a national form type anything. In Polish A, S, O and L give four
    // characters and B and U give none; in German A, S, U and O do, while B and L stay silent.
    const QList<TCase> cases = {
        {TKey::LayoutPolish, true, "PL", false, "ĄŚÓŁ"}, {TKey::LayoutPolish, true, "PL", true, "ąśół"},
        {TKey::LayoutGerman, true, "DE", false, "ÄẞÜÖ"}, {TKey::LayoutGerman, true, "DE", true, "äßüö"},
        {TKey::LayoutNone, false, "", false, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Layout);
        // Also takes back shift and national mode. The second case leaves both keys down, yet the
        // third expects case state 0 and has to press the national key again to get its letters.
        keyboard->SetLayout(c.Layout);
        edit->clear();
        TKey* national = Key(TKey::CodeNational);
        ASSERT_NE(national, nullptr);
        EXPECT_EQ(national->isVisible(), c.NationalKeyShown);
        EXPECT_EQ(national->GetKeyText(), c.Name);
        EXPECT_EQ(TFrameTouchKeybrd::GetLayoutName(c.Layout), c.Name);
        if (c.Lower)
            Press({TKey::CodeShift});
        // State 1 stands for small letters and 0 for capitals, which is how the keyboard starts.
        EXPECT_EQ(keyboard->GetCaseState(), c.Lower ? 1 : 0);
        if (c.NationalKeyShown)
            Press({TKey::CodeNational});
        Press({'A', 'B', 'S', 'U', 'O', 'L'});
        // Without a national key the letters are not filtered, so all six arrive as plain
        // capitals.
        EXPECT_EQ(edit->text(), c.NationalKeyShown ? c.Typed : QStringLiteral("ABSUOL"));
        // A letter without a national form shows no caption either.
        if (c.NationalKeyShown) {
            EXPECT_EQ(Key('B')->GetKeyText(), QString());
        }
    }
}

TEST_F(GuiTouchKeyboard, SymbolModeTypesTheSymbolsAndOnlyLettersChange) {
    // In symbol mode Q, P, Y, Z and C give ~, |, %, a backslash and a double quote. The space bar,
    // key 103 with its 7 and the semicolon type the same as in letter mode.
    Press({TKey::CodeSymbols, 'Q', 'P', 'Y', 'Z', 'C', TKey::CodeSpace, 103, TKey::CodeSemicolon});
    EXPECT_EQ(edit->text(), QStringLiteral("~|%\\\" 7;"));
    // The second press switches the mode off again, so Q types its letter.
    Press({TKey::CodeSymbols, 'Q'});
    EXPECT_EQ(edit->text(), QStringLiteral("~|%\\\" 7;Q"));
}

TEST_F(GuiTouchKeyboard, EditTargetKeepsItsRules) {
    struct TCase {
        const char* Name;
        bool NumbersOnly;
        int MaxLength;
        QString Start;
        QList<int> Keys;
        QString Expected;
    };
    // The first case in steps: 97 types 1, A and minus are refused by the validator, 98 to 100 add
    // 2, 3 and 4, and 101 finds the field full at four characters.
    const QList<TCase> cases = {
        {"numbers only, letters and minus ignored, stops at its maximum",
         true,
         4,
         "",
         {97, 'A', TKey::CodeMinus, 98, 99, 100, 101},
         "1234"},
        {"backspace on an empty field does nothing", false, 50, "", {TKey::CodeBackspace}, ""},
        {"backspace drops the last character", false, 50, "ab", {TKey::CodeBackspace}, "a"},
        {"enter types nothing", false, 50, "ab", {TKey::CodeEnter}, "ab"},
        {"a full field takes nothing more", false, 3, "abc", {'D'}, "abc"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* target = new QLineEdit(c.Start, &host);
        target->setMaxLength(c.MaxLength);
        // The pattern also accepts an empty text. The validator is a child of its field and goes
        // with it.
        if (c.NumbersOnly)
            target->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), target));
        keyboard->SetTarget(target);
        // Attached after the start text is in place, so it counts only what the keys do.
        QSignalSpy changes(target, &QLineEdit::textChanged);
        Press(c.Keys);
        EXPECT_EQ(target->text(), c.Expected);
        // Where the text is to stay as it was, the field must not even report a change.
        if (c.Expected == c.Start) {
            EXPECT_EQ(changes.count(), 0);
        }
    }
}

TEST_F(GuiTouchKeyboard, ToggleKeysStayDownOtherKeysSpringBackBeforeTheirClick) {
    struct TCase {
        int Code;
        bool Toggle;
    };
    // The order of the list matters for Q. Each toggle key before it is pressed twice and so ends
    // up released, which leaves the keyboard in capitals without symbols or national letters, and
    // Q types a plain Q.
    for (const TCase& c :
         {TCase{TKey::CodeShift, true}, TCase{TKey::CodeSymbols, true}, TCase{TKey::CodeNational, true},
          TCase{'Q', false}, TCase{TKey::CodeBackspace, false}, TCase{97, false}}) {
        SCOPED_TRACE(c.Code);
        TKey* key = Key(c.Code);
        ASSERT_NE(key, nullptr);
        int clicks = 0;
        key->SetOnClick([&](TKey* clicked, int code, const QString&) {
            EXPECT_EQ(clicked, key);
            EXPECT_EQ(code, c.Code);
            if (!c.Toggle) {
                // Checked inside the callback because only there can the order be seen: first the
                // key comes up, then its click runs.
                EXPECT_FALSE(clicked->IsDown()) << "click before the key sprang back";
            }
            ++clicks;
        });
        const QString before = edit->text();
        QTest::mouseClick(key, Qt::LeftButton);
        EXPECT_TRUE(key->IsDown());
        if (c.Code == 'Q') {
            EXPECT_EQ(edit->text(), before + "Q") << "a key types when it goes down";
        }
        // A toggle key clicks at once when pressed; for the others the click is still to come.
        EXPECT_EQ(clicks, c.Toggle ? 1 : 0);
        // One millisecond short of the release time nothing may have changed yet. The single step
        // after it brings the release and the click.
        clock.Advance(TKey::ReleaseMs - 1);
        EXPECT_TRUE(key->IsDown());
        EXPECT_EQ(clicks, c.Toggle ? 1 : 0);
        clock.Advance(1);
        EXPECT_EQ(key->IsDown(), c.Toggle);
        EXPECT_EQ(clicks, 1);
        if (c.Toggle) {
            // A toggle key comes up on its second press, again with an immediate click, so the
            // count reaches 2.
            QTest::mouseClick(key, Qt::LeftButton);
            EXPECT_FALSE(key->IsDown());
            EXPECT_EQ(clicks, 2);
        }
    }
}

TEST_F(GuiTouchKeyboard, DecimalKeysFollowTheLocale) {
    Press({TKey::CodeDecimal, TKey::CodeOtherMark});
    EXPECT_EQ(edit->text(), QStringLiteral(".,"));

    DecimalCommaLocale comma;
    if (!comma.IsActive())
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    edit->clear();
    // Set again after the change of locale, so that the keys take their marks from the new one.
    keyboard->SetLayout(TKey::LayoutPolish);
    EXPECT_EQ(Key(TKey::CodeDecimal)->GetKeyText(), QStringLiteral(","));
    // The two keys trade places: the decimal key now gives the comma and the other one the point.
    Press({TKey::CodeDecimal, TKey::CodeOtherMark});
    EXPECT_EQ(edit->text(), QStringLiteral(",."));
}

TEST_F(GuiTouchKeyboard, GridTargetRewritesTheFilterCellWithoutPercentSigns) {
    TGridColumn name;
    name.Name = "colName";
    name.Filter = TFilterKind::Contains;
    TGridColumn code = name;
    code.Name = "colCode";
    // The smallest source a grid accepts here. It has columns but no rows, since only the filter
    // cells matter.
    struct TSource : TGridDataSource {
        using TGridDataSource::TGridDataSource;
        int RowCount() const override { return 0; }
        QVariant Value(int, int) const override { return {}; }
    } source({code, name});
    // On the stack but with the host as parent. It is destroyed at the end of the test, before the
    // host, and leaves the host's list of children by itself.
    TGridView grid(&host);
    grid.SetSourceModel(&source);

    struct TCase {
        QString Cell;
        int Key;
        QString Expected;
    };
    // Percent signs go first, then the key applies. "%ab%" becomes "ab" and C makes it "abC";
    // "%a%b" becomes "ab" and backspace leaves "a".
    for (const TCase& c : {TCase{"%ab%", 'C', "abC"}, TCase{"%a%b", TKey::CodeBackspace, "a"},
                           TCase{"", TKey::CodeBackspace, ""}, TCase{"x", TKey::CodeSpace, "x "}}) {
        SCOPED_TRACE(c.Cell.toStdString());
        grid.SetFilterText(1, c.Cell);
        keyboard->SetTarget(&grid, 1);
        Press({c.Key});
        EXPECT_EQ(grid.FilterText(1), c.Expected);
        EXPECT_EQ(grid.FilterText(0), QString()) << "only the target column changes";
    }
    // A column the grid does not have is no target.
    grid.SetFilterText(1, "ab");
    // The grid has columns 0 and 1 only. The earlier target must be dropped as well, or the C
    // would still land in column 1.
    keyboard->SetTarget(&grid, 2);
    Press({'C'});
    EXPECT_EQ(grid.FilterText(1), QStringLiteral("ab"));
    grid.SetSourceModel(nullptr);
}

TEST_F(GuiTouchKeyboard, KeysFollowTheGeometryAndTheColourScheme) {
    // Letter pad: 11 keys wide with gaps of 5; row 3 starts one key in.
    const int w = int(std::lround((keyboard->MainPad()->width() - 70) / 11.0));
    // The number pad takes 21 percent of the host's width, here 252 of 1200.
    EXPECT_EQ(keyboard->NumPad()->width(), int(std::lround(host.width() * 0.21)));
    EXPECT_EQ(keyboard->MainRow(0).size(), 11);
    // The left margin is 10, then come one key and a gap of 5. The 70 taken off for w above fits
    // this: ten gaps of 5 and a margin of 10 on both sides.
    EXPECT_EQ(Key('W')->x(), 10 + w + 5);
    // Z opens its row yet stands exactly below W, because that row is indented by one key and one
    // gap.
    EXPECT_EQ(Key('Z')->x(), 10 + w + 5);
    EXPECT_EQ(Key(TKey::CodeEnter)->width(), 2 * w);
    EXPECT_EQ(Key(TKey::CodeSpace)->width(), 3 * w);
    EXPECT_EQ(Key(103)->parentWidget(), keyboard->NumPad());
    // The scheme must reach both the keyboard's own background and the single keys.
    keyboard->SetColourScheme(1);
    EXPECT_EQ(keyboard->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(Key('Q')->ColourScheme(), 1);
}

// ---------------------------------------------------------------------------

class GuiTouchTextField : public ::testing::Test {
protected:
    // Belongs to the fixture and so outlives the field, which is local to the test and holds a
    // pointer to it.
    TManualTimeSource clock;
};

TEST_F(GuiTouchTextField, XEmptiesTheFieldAndTypingLeavesTheEdit) {
    TFrameTouchTextField field(nullptr, "Password", false, &clock);
    field.resize(1200, 240);
    field.show();
    field.activateWindow();
    // hasFocus() is true only in the active window, so the focus checks below would mean nothing
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    EXPECT_EQ(field.lblCaptionMain->text(), QStringLiteral("Password"));
    EXPECT_FALSE(field.KeyExtra1->isVisible());
    EXPECT_FALSE(field.KeyExtra2->isVisible());
    EXPECT_EQ(field.edtValue->maxLength(), 50);

    // A change from outside the keys: the caret goes to the end and the
    // focus leaves the edit.
    field.edtValue->setFocus();
    field.SetText(" abc ");
    EXPECT_TRUE(field.edtValue->hasFocus()) << "SetText runs no change handler";
    // Puts the caret near the front, so its jump to the end after the key can be seen.
    field.edtValue->setCursorPosition(1);
    QTest::keyClick(field.edtValue, Qt::Key_X);
    EXPECT_EQ(field.edtValue->text(), QStringLiteral(" xabc "));
    // The text is six characters long with its two blanks, so 6 is the position behind the last
    // one.
    EXPECT_EQ(field.edtValue->cursorPosition(), 6);
    EXPECT_FALSE(field.edtValue->hasFocus());
    // The blanks at both ends stay in the edit but are cut from the value handed out.
    EXPECT_EQ(field.GetText(), QStringLiteral("xabc"));

    // X is an ordinary key that springs back, so its click waits for the clock and the text
    // survives the press itself.
    QTest::mouseClick(field.KeyX, Qt::LeftButton);
    EXPECT_EQ(field.GetText(), QStringLiteral("xabc")) << "X empties on its click, after the release";
    clock.Advance(TKeyboardOneKey::ReleaseMs);
    EXPECT_EQ(field.GetText(), QString());

    // The keys sit right of the edit, X 20 right of OK.
    EXPECT_EQ(field.KeyOk->x(), field.edtValue->geometry().right() + 21);
    EXPECT_EQ(field.KeyX->x(), field.KeyOk->geometry().right() + 21);
    EXPECT_EQ(field.KeyOk->height(), field.edtValue->height() + 4);
}

} // namespace

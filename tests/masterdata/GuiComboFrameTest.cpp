/*
 * Checks an attribute combo frame in its dictionary variant (data type 16) and its element variant
 * (data type 21) against database rows. A test fills the shared value through Value, creates the
 * frame on that value's address, drives the combo box or an action, and compares the combo with
 * the value. Rights, the current user, the registered windows and the language sit in process-wide
 * objects, so SetUp prepares that state and TearDown clears it for the next test.
 */
#include "MasterDataDbTest.h"

#include "cItemAccessGroup.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomElement.h"
#include "cManagerElements.h"
#include "cManagerUsers.h"
#include "frameAttributeComboBox.h"
#include "frameAttributeFactory.h"
#include "frmAppMessages.h"
#include "frmSearcher.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// The combo frame on a real database: the dictionary and element lists come
// from the managers, the access levels from the access-rights manager with
// a logged-in user in an in-memory group. The dictionary-item dialog and the
// element card are other windows; the tests register small stand-ins that
// store through the real managers, as those windows do.
class DbComboFrame : public MasterDataDbTest {
protected:
    static constexpr qint32 UserId = 77;

    // The base comes first because the inserts need its database. English is set because warnings
    // are compared with English literals. The current user has the id that Grant puts into its
    // group, and that is how a right reaches this user.
    void SetUp() override {
        MasterDataDbTest::SetUp();
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        TUser user;
        user.SetId(UserId);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
        TManagerAccessGroups::GetInstance()->SetReload(false);
        colours = AddDictionary(QStringLiteral("Colours"));
        red = AddItem(colours, QStringLiteral("Red"), true);
        grey = AddItem(colours, QStringLiteral("Grey"), false);
        black = AddItem(colours, QStringLiteral("Black"), false);
    }
    // The frame goes first, while the value it points to and the managers still exist; deleting a
    // null frame does nothing. The windows are replaced by empty functions because the registered
    // lambdas hold references to locals of a test that has ended.
    void TearDown() override {
        delete frame;
        TAttributeComboWindows::SetDictionaryItemDialog({});
        TAttributeComboWindows::SetElementCard({}, {});
        TManagerAccessGroups::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        TManagerElements::ReleaseInstance();
        TManagerCustomElement::ReleaseInstance();
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
        MasterDataDbTest::TearDown();
    }

    qint32 AddDictionary(const QString& name) {
        return Sql("insert into DICTIONARIES (NAME, IS_ACTIVE, IS_DELETED) values (?, 1, 0) returning ID",
                   {name})
            .toInt();
    }
    qint32 AddItem(qint32 dictionary, const QString& name, bool active) {
        return Sql("insert into DICTIONARY_ITEMS (ID_DICTIONARY, NAME, IS_ACTIVE, IS_DELETED) values (?, ?, "
                   "?, 0) "
                   "returning ID",
                   {dictionary, name, active ? 1 : 0})
            .toInt();
    }
    qint32 AddElement(qint32 type, const QString& name) {
        return Sql("insert into ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) values (?, ?, 1, 0) "
                   "returning ID",
                   {name, type})
            .toInt();
    }
    // Gives the test user one right at one level through a new group with a single member. The
    // manager's list takes raw pointers, so a test that wants another level must first delete the
    // groups and clear the list, or the old level stays beside the new one.
    static void Grant(qint32 right, int level) {
        auto* group = new TAccessGroup();
        group->SetId(500 + right);
        auto* member = new TUserAccessGroup();
        member->SetIdUser(UserId);
        group->Members().append(member);
        auto* access = new TAccessType();
        access->SetIdRight(right);
        access->SetIdStatus(level);
        group->Rights().append(access);
        TManagerAccessGroups::GetInstance()->Groups().append(group);
    }
    // Call it before creating the frame. The modified flag is cleared last, after the setters, so
    // a flag found set later comes from the frame.
    void Value(qint32 dataType, qint32 kind, const QVariant& current) {
        value.SetName(QStringLiteral("Colour"));
        value.SetIdDataType(dataType);
        value.SetIdKind(kind);
        value.SetAttrValue(current);
        value.SetIsModified(false);
    }
    QStringList Entries() const {
        QStringList entries;
        for (int i = 0; i < frame->comboBox->count(); ++i)
            entries << frame->comboBox->itemText(i);
        return entries;
    }
    // The text of the warning the action shows; the box is closed.
    QString WarningOf(QAction* action) {
        QString warning;
        // The handler has to be in place before the trigger, because trigger() returns only after
        // the box is closed. If no box appears, the result stays empty and the caller's comparison
        // fails.
        WhenModalShown<TFormAppMessages>([&](TFormAppMessages* box) {
            warning = box->findChild<QLabel*>(QStringLiteral("LblText"))->text();
            box->done(TFormAppMessages::mrOk);
        });
        action->trigger();
        return warning;
    }

    qint32 colours = 0, red = 0, grey = 0, black = 0;
    // The frame works on this object through a pointer, so it must outlive the frame.
    TElemAttribTypeValue value;
    TFormAttributeComboBox* frame = nullptr;
};

// Red is listed because it is active, Grey because it is the stored value; Black is neither. With
// the empty entry in front this gives three entries. Filling the list and selecting Grey must not
// count as an edit, hence the last check.
TEST_F(DbComboFrame, DeactivatedCurrentItemStaysListedAndNoOtherInactiveOne) {
    Value(16, colours, grey);
    frame = TFormAttributeComboBox::CreateForDictionary(nullptr, 1, true, true, &value);
    EXPECT_EQ(Entries(), (QStringList{QString(), QStringLiteral("Red"), QStringLiteral("Grey")}));
    EXPECT_EQ(frame->comboBox->currentText(), QStringLiteral("Grey"));
    EXPECT_EQ(frame->lblAttrName->text(), QStringLiteral("Colour"));
    EXPECT_FALSE(value.IsModified());
}

TEST_F(DbComboFrame, ChoosingAnEntryStoresItsIdAndTheEmptyEntryStoresZero) {
    Value(16, colours, QVariant());
    frame = TFormAttributeComboBox::CreateForDictionary(nullptr, 1, true, true, &value);
    EXPECT_EQ(frame->comboBox->currentIndex(), 0);
    frame->comboBox->setCurrentIndex(1);
    EXPECT_EQ(value.AttrValue().toInt(), red);
    frame->comboBox->setCurrentIndex(0);
    // toInt() gives 0 for a null QVariant too, so this check is needed to tell a stored 0 from a
    // value cleared to null.
    ASSERT_FALSE(value.AttrValue().isNull());
    EXPECT_EQ(value.AttrValue().toInt(), 0);
}

// ResetValue(false) keeps the item but drops the id, here from 9 to 0, and marks the value as
// modified. ResetValue(true) sets the item to 0 and leaves the value unmodified, so the second
// ResetValue(false) finds nothing worth saving.
TEST_F(DbComboFrame, ResetKeepsOrClearsAndTestsForContent) {
    Value(16, colours, red);
    frame = TFormAttributeComboBox::CreateForDictionary(nullptr, 1, true, true, &value);
    value.SetId(9);
    frame->ResetValue(false);
    EXPECT_EQ(value.Id(), 0);
    EXPECT_TRUE(value.IsModified()); // a kept item is saved again
    frame->ResetValue(true);
    EXPECT_EQ(value.AttrValue().toInt(), 0);
    EXPECT_EQ(frame->comboBox->currentIndex(), 0);
    EXPECT_FALSE(value.IsModified());
    frame->ResetValue(false);
    EXPECT_FALSE(value.IsModified()); // 0 has no content
}

TEST_F(DbComboFrame, AddingADictionaryItemNeedsMoreThanReadOnly) {
    Value(16, colours, red);
    int dialogs = 0;
    TAttributeComboWindows::SetDictionaryItemDialog([&](QWidget*, qint32 dictionary, qint32 item) {
        ++dialogs;
        EXPECT_EQ(dictionary, colours);
        EXPECT_EQ(item, 0);
        TDictionaryItem added;
        added.SetIdDictionary(dictionary);
        added.SetName(QStringLiteral("Blue"));
        TResultRec result;
        TManagerDictionaries::GetInstance()->SaveDictionaryItem(added, result);
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        TManagerDictionaries::GetInstance()->ReloadNeeded = true;
        return true;
    });
    Grant(TFormAttributeComboBox::RightDictionaries, 8);
    frame = TFormAttributeComboBox::CreateForDictionary(nullptr, 1, true, true, &value);
    // The action is enabled although level 8 is too low: the right is tested only when the action
    // is triggered.
    ASSERT_TRUE(frame->actAddDictionary->isEnabled());
    EXPECT_EQ(WarningOf(frame->actAddDictionary), QStringLiteral("You have no access to edit dictionary!"));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(value.AttrValue().toInt(), red);

    qDeleteAll(TManagerAccessGroups::GetInstance()->Groups());
    TManagerAccessGroups::GetInstance()->Groups().clear();
    Grant(TFormAttributeComboBox::RightDictionaries, 9);
    frame->actAddDictionary->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(frame->comboBox->currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(value.AttrValue().toInt(), TManagerDictionaries::GetInstance()->LastSavedItemId());
}

// Kind 4 is the element type, which the frame must hand to the card. cardType starts at -1, so
// after the refusal at level 8 it shows that the card was never opened. Level 10 opens it, and the
// saved element becomes the selected entry and the value.
TEST_F(DbComboFrame, AddingAnElementSelectsItAndIsRefusedAtReadOnly) {
    Value(21, 4, QVariant());
    qint32 cardType = -1;
    TAttributeComboWindows::SetElementCard(
        [&](QWidget*, qint32 type, qint32 id) {
            cardType = type;
            EXPECT_EQ(id, 0);
            TCustomElement element;
            element.SetIdElementType(type);
            element.SetName(QStringLiteral("WZ 4711"));
            TResultRec result;
            TManagerCustomElement::GetInstance()->SaveElement(element, result);
            EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
            return true;
        },
        {});
    Grant(TFormAttributeComboBox::RightElements, 8);
    frame = TFormAttributeComboBox::CreateForElement(nullptr, 1, true, true, &value);
    EXPECT_EQ(WarningOf(frame->actAddElement), QStringLiteral("You have no access to edit elements!"));
    EXPECT_EQ(cardType, -1);

    qDeleteAll(TManagerAccessGroups::GetInstance()->Groups());
    TManagerAccessGroups::GetInstance()->Groups().clear();
    Grant(TFormAttributeComboBox::RightElements, 10);
    frame->actAddElement->trigger();
    EXPECT_EQ(cardType, 4);
    EXPECT_EQ(frame->comboBox->currentText(), QStringLiteral("WZ 4711"));
    EXPECT_EQ(value.AttrValue().toInt(), TManagerCustomElement::GetInstance()->LastSavedElementId());
}

// At value 0 the show action calls neither function. Index 1 is Truck; the second function returns
// true for its id, meaning an open card was raised, so the first one is not called.
TEST_F(DbComboFrame, ShowOpensNothingForZeroAndOnlyRaisesAnOpenCard) {
    const qint32 truck = AddElement(4, QStringLiteral("Truck"));
    Value(21, 4, 0);
    int cards = 0, raised = 0;
    TAttributeComboWindows::SetElementCard(
        [&](QWidget*, qint32, qint32) {
            ++cards;
            return true;
        },
        [&](qint32 id) {
            ++raised;
            return id == truck;
        });
    frame = TFormAttributeComboBox::CreateForElement(nullptr, 1, true, true, &value);
    frame->actShowElement->trigger();
    EXPECT_EQ(cards + raised, 0);
    frame->comboBox->setCurrentIndex(1);
    frame->actShowElement->trigger();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(cards, 0);
}

TEST_F(DbComboFrame, WindowActionsAreDisabledUntilTheirWindowIsRegistered) {
    Value(16, colours, red);
    frame = TFormAttributeComboBox::CreateForDictionary(nullptr, 1, true, true, &value);
    EXPECT_FALSE(frame->actAddDictionary->isEnabled());
    EXPECT_FALSE(frame->actShowDict->isEnabled());
    EXPECT_TRUE(frame->actSearch->isEnabled());
    // Only the action of its own variant is there for a host to find.
    EXPECT_FALSE(frame->actAddElement->isVisible());
}

TEST_F(DbComboFrame, FactoryGivesTheStationAddButNoShow) {
    RegisterAttributeComboFrames();
    Value(16, colours, red);
    // With scale id 0 the show button is there and the add button is 38 wide; with scale id 3 it
    // is hidden and the add button doubles to 76.
    const struct {
        qint32 scaleId;
        bool show;
    } cases[] = {{0, true}, {3, false}};
    for (const auto& c : cases) {
        frame =
            qobject_cast<TFormAttributeComboBox*>(CreateAttributeFrame(16, nullptr, 1, &value, c.scaleId));
        ASSERT_NE(frame, nullptr);
        frame->show();
        EXPECT_EQ(frame->btnEdit->isVisible(), c.show) << c.scaleId;
        EXPECT_TRUE(frame->btnAdd->isVisible()) << c.scaleId;
        EXPECT_EQ(frame->btnAdd->width(), c.show ? 38 : 76) << c.scaleId;
        delete frame;
        // TearDown deletes the frame as well, so the pointer must be null after each round.
        frame = nullptr;
    }
    // The factory is shared by the whole process, so both data types get an empty creator again.
    TAttributeFrameFactory::Register(16, {});
    TAttributeFrameFactory::Register(21, {});
}

TEST_F(DbComboFrame, SearchWritesTheChosenItemIntoTheValueAndTheCombo) {
    Value(16, colours, red);
    frame = TFormAttributeComboBox::CreateForDictionary(nullptr, 1, true, true, &value);
    frame->resize(434, frame->sizeHint().height());
    frame->show();
    EXPECT_TRUE(TestOutput::SaveScreenshot(frame, QStringLiteral("combo.png")));
    TInputSearchRec asked;
    // The search window is modal, so the keystrokes are prepared before the action runs. The
    // handler does not close the window itself; the Return key has to end the search.
    WhenModalShown<TFormSearcher>([&](TFormSearcher* searcher) {
        QLineEdit* name = searcher->Grid()->findChild<QLineEdit*>(QStringLiteral("filter_2"));
        QTest::keyClicks(name, QStringLiteral("re"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    frame->actSearch->trigger();
    // Grey is inactive: the search offers only Red, which contains "re".
    EXPECT_EQ(value.AttrValue().toInt(), red);
    EXPECT_EQ(frame->comboBox->currentText(), QStringLiteral("Red"));
}

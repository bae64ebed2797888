/*
 * Drives the window that keeps element types and attribute types, and checks which cells may be
 * edited, which save stores what and in which order a close stores both. Window asks the manager
 * to reload both lists before it fetches the single form, so rows inserted by SQL beforehand are
 * found in it. RowOfId then turns an ID into a source row for the focus, guard and edit calls.
 * Form and save callback are shared through static access, so teardown removes both between tests.
 */
#include "MasterDataWindowTest.h"

#include "frmElementTypes.h"
#include "uListKitView.h"

#include <QAction>

namespace {

using TF = TFormElementTypes;

class GuiElementTypes : public MasterDataWindowTest {
protected:
    void TearDown() override {
        delete TF::GetInstance();
        // The callback may hold a reference to a local variable of the test, which is gone once
        // the test body ends.
        TF::ElementTypesSaved() = {};
        MasterDataWindowTest::TearDown();
    }
    static TF* Window() {
        TManagerElemAttribTypes::GetInstance()->ReloadElementTypes = true;
        TManagerElemAttribTypes::GetInstance()->ReloadAttributeTypes = true;
        return TF::GetInstance();
    }
    // Searches the ID column of the source model, so sorting or filtering in the view does not
    // affect the result, which fits the calls that take a source row. Returns -1 when the ID is
    // not there.
    static int RowOfId(TGridView* grid, qint32 id) {
        QAbstractItemModel* source = grid->SourceModel();
        for (int row = 0; row < source->rowCount(); ++row)
            if (source->index(row, 0).data(Qt::EditRole).toInt() == id)
                return row;
        return -1;
    }
    qint32 AddAttributeType(const QString& name, qint32 dataType) {
        return Sql("insert into ATTRIBUTE_TYPES (NAME, ID_DICT_DATA_TYPE, IS_ACTIVE, IS_DELETED) "
                   "values (?, ?, 1, 0) returning ID",
                   {name, dataType})
            .toInt();
    }

    TModalWatchdog watchdog;
};

TEST_F(GuiElementTypes, AnAttributeTypeIsAttachedOnlyOnceSaved) {
    TF* form = Window();
    form->actAttribAddExecute();
    // The added row takes the focus, which is how the test gets hold of it while it has no saved
    // record yet.
    const int fresh = form->AttributeGrid()->CurrentSourceRow();
    ASSERT_GE(fresh, 0);
    form->ElementGrid()->Master()->FocusSourceRow(0);
    AnswerNextMessage();
    // Attaching works on the two focused rows. Here the attribute type is the unsaved one, so the
    // only outcome is the message.
    form->actElemAttribAddExecute();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0), strtxtFormElementTypes001());

    // A saved one is attached to the focused element type.
    const qint32 colour = AddAttributeType("Colour", 17);
    // The row was inserted behind the form's back and can be found by ID only after a refresh.
    form->actAttribRefreshExecute();
    form->AttributeGrid()->FocusSourceRow(RowOfId(form->AttributeGrid(), colour));
    // The ID is read from the row focused next, so the final count can look for exactly this pair.
    const qint32 type = form->ElementGrid()->Master()->SourceModel()->index(0, 0).data(Qt::EditRole).toInt();
    form->ElementGrid()->Master()->FocusSourceRow(0);
    form->actElemAttribAddExecute();
    // Still the one message from the first attempt: the second was accepted silently.
    ASSERT_EQ(messages.size(), 1) << messages.last().toStdString();
    // The new link is stored by the save of the element types, not by that of the attribute types.
    ASSERT_TRUE(form->actElemTypesSaveExecute());
    EXPECT_EQ(Count("select count(*) from ELEMENT_ATTRIBUTE_TYPES where ID_ELEMENT_TYPE = ? and "
                    "ID_ATTRIBUTE_TYPE = ? "
                    "and IS_DELETED = 0",
                    {type, colour}),
              1);
}

TEST_F(GuiElementTypes, EditingGuardsOfTypesAndAttributes) {
    // An attribute type added by the test stands against number 6, which is built in; the guards
    // treat the two differently.
    const qint32 own = AddAttributeType("Colour", 17);
    struct TCase {
        const char* user;
        bool admin;
        qint32 attribute;
        int column;
        bool editable;
    };
    const TCase cases[] = {
        {"admin", true, 6, TF::colAttrName, true},      // renames a built-in attribute type
        {"admin", true, 6, TF::colAttrDataType, false}, // but never changes its data type
        {"full", false, 6, TF::colAttrName, false},
        {"full", false, 6, TF::colAttrSum, true}, // sums are kept on any row
        {"full", false, own, TF::colAttrName, true},
        {"full", false, own, TF::colAttrDataType, false}, // a saved type keeps its data type
        {"full", false, own, TF::colAttrKind, false},
    };
    for (const TCase& c : cases) {
        // User and access level are the same in each case, so only the administrator flag can make
        // the difference.
        LogIn(77, {{TM::RightElementTypes, TM::LevelFull}}, c.admin);
        TF* form = Window();
        const int row = RowOfId(form->AttributeGrid(), c.attribute);
        ASSERT_GE(row, 0);
        EXPECT_EQ(form->CanEditAttributeType(row, c.column), c.editable)
            << c.user << " " << c.attribute << " column " << c.column;
        // Built-in element type 1: only an administrator switches it off.
        const int typeRow = RowOfId(form->ElementGrid()->Master(), 1);
        EXPECT_EQ(form->CanEditElementType(typeRow, TF::colTypeActive), c.admin) << c.user;
        // The name of a built-in element type stays locked even for an administrator.
        EXPECT_FALSE(form->CanEditElementType(typeRow, TF::colTypeName)) << c.user;
        // Removed so that the next turn gets a new form, opened under the next login.
        delete form;
    }
    // A new row's data type can be chosen.
    TF* form = Window();
    form->actAttribAddExecute();
    EXPECT_TRUE(form->CanEditAttributeType(form->AttributeGrid()->CurrentSourceRow(), TF::colAttrDataType));
}

TEST_F(GuiElementTypes, OnlyTheElementTypeSaveRebuildsTheRibbonButtons) {
    int rebuilt = 0;
    // Counts the calls, so the test can tell a save that reports new element types from one that
    // does not.
    TF::ElementTypesSaved() = [&rebuilt] { ++rebuilt; };
    const qint32 colour = AddAttributeType("Colour", 17);
    TF* form = Window();
    QAbstractItemModel* attributes = form->AttributeGrid()->SourceModel();
    attributes->setData(attributes->index(RowOfId(form->AttributeGrid(), colour), TF::colAttrName), "Hue");
    ASSERT_TRUE(form->actAttribSaveExecute());
    // The attribute save has worked, as the name read back shows, yet it must leave the callback
    // alone.
    EXPECT_EQ(rebuilt, 0);
    EXPECT_EQ(Sql("select NAME from ATTRIBUTE_TYPES where ID = ?", {colour}).toString(), "Hue");

    form->actElemTypeAddItemExecute();
    QAbstractItemModel* types = form->ElementGrid()->Master()->SourceModel();
    // The added type is the current row, so its name can be set without knowing its position.
    const int row = form->ElementGrid()->Master()->CurrentSourceRow();
    types->setData(types->index(row, TF::colTypeName), "Trucks");
    ASSERT_TRUE(form->actElemTypesSaveExecute());
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(Count("select count(*) from ELEMENT_TYPES where NAME = 'Trucks'"), 1);
}

// Leaves two changes pending: an attribute type that cannot be saved and a renamed element type
// that could be. Were the element types saved first, the new name would be in the table.
TEST_F(GuiElementTypes, ClosingSavesAttributeTypesFirstAndStopsAtTheirFailure) {
    AddAttributeType("Colour", 17);
    TF* form = Window();
    form->actAttribAddExecute();
    QAbstractItemModel* attributes = form->AttributeGrid()->SourceModel();
    const int fresh = form->AttributeGrid()->CurrentSourceRow();
    attributes->setData(attributes->index(fresh, TF::colAttrName), "Colour"); // a duplicate
    attributes->setData(attributes->index(fresh, TF::colAttrDataType), 17);
    QAbstractItemModel* types = form->ElementGrid()->Master()->SourceModel();
    types->setData(types->index(0, TF::colTypeName), "Renamed type");
    QPointer<TF> alive(form);
    form->show();
    AnswerNextMessage(true);
    // The question whether to save comes first, then the message about the failed save. The timer
    // sets up the second answer only once the close is under way.
    QTimer::singleShot(0, [this] { AnswerNextMessage(true); });
    form->close();
    QApplication::processEvents();
    ASSERT_FALSE(alive.isNull());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0), strtxtModyficationQuestion());
    // Zero rows show that the close ended at the attribute types and never reached the element
    // types.
    EXPECT_EQ(Count("select count(*) from ELEMENT_TYPES where NAME = 'Renamed type'"), 0);
}

TEST_F(GuiElementTypes, Screenshot) {
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId); // Polish
    TF* form = Window();
    form->resize(1200, 560);
    // Opens the attributes of element type 2 at their first row, so the picture shows the detail
    // level too.
    form->ElementGrid()->FocusDetailRow(RowOfId(form->ElementGrid()->Master(), 2), 0);
    Screenshot(form, "element-types");
}

} // namespace

/*
 * Drives the window that keeps weighing types, their attributes and their assignment to scales,
 * and checks its edit guards and the order in which a close saves. The fixture writes the records
 * by SQL and gives the manager its scales through a callback. Window then forces a reload and
 * fetches the single form. Attributes and assignments are detail rows, so the master row has to be
 * focused before a detail row is looked up. Edits go either straight into the source model or
 * through the grid's delegate, which asks the guard first.
 */
#include "MasterDataWindowTest.h"

#include "frmWeightingTypes.h"
#include "uListKitView.h"

#include <QAction>

namespace {

using TF = TFormWeightingTypes;
constexpr qint32 kOwnScale = 301;
constexpr qint32 kForeignScale = 302;

// Scales 301 (by user 77) and 302 (by user 5), handed to the manager as its
// scale list; a weighing type with a text, a number and a dictionary
// attribute, assigned to both scales.
class GuiWeightingTypes : public MasterDataWindowTest {
protected:
    void SetUp() override {
        MasterDataWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (qint32 id : {kOwnScale, kForeignScale})
            Sql("insert into SCALES (ID, NAME, IS_DELETED) values (?, ?, 0)",
                {id, QString("Scale %1").arg(id)});
        // Author 77 is the user who logs in for the assignment test, so scale 301 is that user's
        // own and 302 is not. Each call builds new row objects.
        TManagerWeightingTypes::GetInstance()->SetScaleSource([] {
            TScaleWeightingList rows;
            for (qint32 id : {kOwnScale, kForeignScale}) {
                auto row = std::make_shared<TScaleWeighting>();
                row->SetId(id);
                row->SetName(QString("Scale %1").arg(id));
                row->SetIdAuthor(id == kOwnScale ? 77 : 5);
                rows.append(row);
            }
            return rows;
        });
        // The type has to exist before the attributes are added, since AddAttribute links each one
        // to the ID kept here.
        type = Sql("insert into WEIGHTING_TYPES (NAME, IS_ACTIVE, IS_DELETED) values ('Trucks', 1, 0) "
                   "returning ID")
                   .toInt();
        // Only Plate starts out unique, which the test of the unique flag relies on.
        text = AddAttribute("Plate", 17, true);
        number = AddAttribute("Axles", 11, false);
        dictionary = AddAttribute("Colour", 16, false);
        // Both assignments start with the series flag off, so a flag found set later comes from
        // the test itself.
        for (qint32 scale : {kOwnScale, kForeignScale})
            Sql("insert into SCALE_WEIGHT_TYPES (ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, "
                "IS_SERIES, "
                "IS_DOUBLE, IS_DELETED) values (?, ?, 1, 1, 0, 0, 0)",
                {scale, type});
    }
    void TearDown() override {
        delete TF::GetInstance();
        MasterDataWindowTest::TearDown();
    }
    // Creates the attribute type and links it to the weighing type. The counter is raised before
    // use, so the three attributes get the list positions 1, 2 and 3.
    qint32 AddAttribute(const QString& name, qint32 dataType, bool unique) {
        const qint32 id = Sql("insert into ATTRIBUTE_TYPES (NAME, ID_DICT_DATA_TYPE, IS_ACTIVE, IS_DELETED) "
                              "values (?, ?, 1, 0) returning ID",
                              {name, dataType})
                              .toInt();
        Sql("insert into WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
            "IS_CONSTANT, "
            "IS_UNIQUE, IS_ACTIVE, IS_DELETED) values (?, ?, ?, 0, ?, 1, 0)",
            {type, id, ++order, unique ? 1 : 0});
        return id;
    }
    static TF* Window() {
        TManagerWeightingTypes::GetInstance()->ReloadWeightingTypes = true;
        TManagerElemAttribTypes::GetInstance()->ReloadAttributeTypes = true;
        return TF::GetInstance();
    }
    // Detail rows are found by a column other than their own ID, for attributes the one with the
    // attribute type. Returns -1 when no row matches.
    static int RowOfId(TGridView* grid, qint32 id, int column = 0) {
        QAbstractItemModel* source = grid->SourceModel();
        for (int row = 0; row < source->rowCount(); ++row)
            if (source->index(row, column).data(Qt::EditRole).toInt() == id)
                return row;
        return -1;
    }
    // Shows the attribute rows of the weighing type; the row of an attribute type.
    int AttributeRow(TF* form, qint32 attributeType) {
        // The detail grid shows the rows of the focused master row, so the focus must be set
        // before the search, or the rows of another type would be searched.
        form->TypeGrid()->FocusDetailRow(RowOfId(form->TypeGrid()->Master(), type), 0);
        return RowOfId(form->TypeGrid()->Detail(), attributeType, TF::colAttrType);
    }
    // Reads the flag from the grid's model, so it sees a change that has not been saved yet.
    bool IsUnique(TF* form, qint32 attributeType) {
        QAbstractItemModel* rows = form->TypeGrid()->Detail()->SourceModel();
        return rows->index(AttributeRow(form, attributeType), TF::colAttrUnique).data(Qt::EditRole).toBool();
    }
    // Gives access to the delegate's CanEdit and CommitValue, so a test can change a cell the way
    // its editor would, guard included, without opening one.
    static TMasterDataGridDelegate* Delegate(TGridView* grid) {
        return qobject_cast<TMasterDataGridDelegate*>(grid->View()->itemDelegate());
    }

    qint32 type = 0, text = 0, number = 0, dictionary = 0;
    int order = 0;
    TModalWatchdog watchdog;
};

// Assigning joins the focused scale with the focused type. The type just added has no ID to store,
// so a message appears and the assignments must not count as modified.
TEST_F(GuiWeightingTypes, AnUnsavedTypeCannotBeAssigned) {
    TF* form = Window();
    form->ScaleGrid()->Master()->FocusSourceRow(0);
    form->actWeightTypeAddExecute();
    AnswerNextMessage();
    form->actScaleWeightTypeAddExecute();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0), strtxtFormWeightingTypes001());
    EXPECT_FALSE(TManagerWeightingTypes::GetInstance()->IsScaleWeightingsModified());
}

TEST_F(GuiWeightingTypes, UniqueFollowsTheDataTypeAndACommittedTickLeavesOneUniqueAttribute) {
    TF* form = Window();
    // Text and number attributes may be unique, a dictionary attribute may not.
    const std::pair<qint32, bool> cases[] = {{text, true}, {number, true}, {dictionary, false}};
    for (const auto& [attribute, editable] : cases)
        EXPECT_EQ(form->CanEditAttribute(AttributeRow(form, attribute), TF::colAttrUnique), editable)
            << attribute;
    // The attribute-name list offers no file or picture attribute.
    const qint32 files =
        Sql("select first 1 ID from ATTRIBUTE_TYPES where ID_DICT_DATA_TYPE in (20, 22)").toInt();
    for (const auto& item : form->AttributeTypeItems())
        EXPECT_NE(item.first.toInt(), files);

    // Starting an edit (asking the guard) changes nothing.
    TMasterDataGridDelegate* rows = Delegate(form->TypeGrid()->Detail());
    EXPECT_TRUE(rows->CanEdit(AttributeRow(form, number), TF::colAttrUnique));
    // Plate still holds the flag, so asking whether a cell may be edited has no side effect.
    EXPECT_TRUE(IsUnique(form, text));
    // The committed tick moves the flag.
    ASSERT_TRUE(rows->CommitValue(AttributeRow(form, number), TF::colAttrUnique, true));
    EXPECT_TRUE(IsUnique(form, number));
    // Only the cell of Axles was written; Plate has lost the flag as a consequence, so never more
    // than one attribute is unique.
    EXPECT_FALSE(IsUnique(form, text));
}

TEST_F(GuiWeightingTypes, AssignmentCellsFollowTheScaleAuthor) {
    // With access to own rows only, the author of the scale decides whether its assignments can be
    // changed.
    LogIn(77, {{TM::RightWeighingTypes, TM::LevelOwnRows}});
    TManagerWeightingTypes::GetInstance()->ReloadScaleWeightings = true;
    TF* form = Window();
    const std::pair<qint32, bool> cases[] = {{kOwnScale, true}, {kForeignScale, false}};
    for (const auto& [scale, editable] : cases) {
        form->ScaleGrid()->FocusDetailRow(RowOfId(form->ScaleGrid()->Master(), scale), 0);
        EXPECT_EQ(form->CanEditAssignment(0), editable) << scale;
        // The commit returns false for the foreign scale, so the guard holds for the write as well
        // and not just for opening an editor.
        EXPECT_EQ(Delegate(form->ScaleGrid()->Detail())->CommitValue(0, TF::colAssignSeries, true), editable);
    }
}

TEST_F(GuiWeightingTypes, ClosingSavesTheTypesFirst) {
    TF* form = Window();
    QAbstractItemModel* types = form->TypeGrid()->Master()->SourceModel();
    // Two changes are left pending: a type without a name, which cannot be saved, and a series
    // flag, which could be.
    types->setData(types->index(RowOfId(form->TypeGrid()->Master(), type), TF::colTypeName), "");
    form->ScaleGrid()->FocusDetailRow(RowOfId(form->ScaleGrid()->Master(), kOwnScale), 0);
    ASSERT_TRUE(Delegate(form->ScaleGrid()->Detail())->CommitValue(0, TF::colAssignSeries, true));
    QPointer<TF> alive(form);
    form->show();
    AnswerNextMessage(true);
    // The first close raises two messages. The timer fires only when events are processed, so the
    // second answer is set up after the close has begun.
    QTimer::singleShot(0, [this] { AnswerNextMessage(true); });
    form->close();
    QApplication::processEvents();
    // The nameless type stops the close before the assignments are stored.
    ASSERT_FALSE(alive.isNull());
    ASSERT_EQ(messages.size(), 2);
    // The valid series flag is not in the table, which shows that the assignments were not saved
    // ahead of the types.
    EXPECT_EQ(Count("select count(*) from SCALE_WEIGHT_TYPES where IS_SERIES = 1"), 0);

    // The same window is corrected and closed again. One answer is enough now, because the save no
    // longer fails.
    types->setData(types->index(RowOfId(form->TypeGrid()->Master(), type), TF::colTypeName), "Lorries");
    messages.clear();
    AnswerNextMessage(true);
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(Sql("select NAME from WEIGHTING_TYPES where ID = ?", {type}).toString(), "Lorries");
    // The flag set before the first close was kept in the window and is now stored, for the own
    // scale alone.
    EXPECT_EQ(
        Count("select count(*) from SCALE_WEIGHT_TYPES where IS_SERIES = 1 and ID_SCALE = ?", {kOwnScale}),
        1);
}

TEST_F(GuiWeightingTypes, Screenshot) {
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId); // Polish
    TF* form = Window();
    form->resize(1280, 560);
    form->ScaleGrid()->FocusDetailRow(0, 0);
    // Called only for its effect of opening the type's attribute rows for the picture; the
    // returned row is not needed.
    AttributeRow(form, text);
    Screenshot(form, "weighing-types");
}

} // namespace

/*
 * Checks the table models over the master data by editing, adding, moving, copying and deleting
 * through them and then looking at the row objects themselves. A model gets a pointer to the
 * test's own list, so both see the same rows and the list has to outlive the model. Detail models
 * are built on a master model and show the children of the row chosen with SetMasterRecordIndex;
 * until one is chosen they are empty and refuse new rows. Rows start with their modified flag off,
 * so a flag found on later shows what a step touched.
 */
#include "cDataSourceDictionaries.h"
#include "cDataSourceElementTypes.h"
#include "cDataSourceWeightingTypes.h"
#include "uResultRec.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// Runs Qt's model tester over a model and turns every contract violation it
// reports into a test failure.
class ModelChecked {
public:
    // The handler goes in before the tester is made, because the tester already checks the model
    // while it is constructed. Warning mode makes it report through Qt's message log, where
    // Handler can pick the reports up. Declare this object after the model so that it is destroyed
    // first.
    explicit ModelChecked(QAbstractItemModel* model) {
        previous_ = qInstallMessageHandler(&ModelChecked::Handler);
        tester_ = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    // The reverse order of the constructor: the tester goes while its reports are still caught,
    // then the earlier handler returns. The handler is global to the process, so leaving it in
    // place would affect later tests.
    ~ModelChecked() {
        tester_.reset();
        qInstallMessageHandler(previous_);
    }

private:
    // Static because Qt takes a plain function pointer. The category picks out the tester's
    // reports; other messages are dropped while this handler is installed.
    static void Handler(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (QString::fromLatin1(context.category) == "qt.modeltest")
            ADD_FAILURE() << message.toStdString();
    }
    QtMessageHandler previous_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

// Makes a row look as if it came from storage. The setters mark a row as modified, so the flag is
// cleared last.
template <class T> std::shared_ptr<T> Loaded(qint32 id, const QString& name = QString()) {
    auto item = std::make_shared<T>();
    item->SetId(id);
    item->SetName(name);
    item->SetIsModified(false);
    return item;
}

// Two element types with two attributes each. The attribute IDs follow from the type's: type 5 has
// 51 and 52, type 305 has 3051 and 3052. Row 0 stands for a built-in type and row 1 for a user's
// type.
TElementTypeList ElementTypes() {
    TElementTypeList list;
    for (qint32 id : {5, 305}) {
        auto type = Loaded<TElementType>(id, QString("Type %1").arg(id));
        for (qint32 attributeId : {id * 10 + 1, id * 10 + 2}) {
            auto attribute = Loaded<TElemAttribType>(attributeId, "Attribute");
            // Setting the owner after Loaded marks the attribute again, hence the second clearing
            // of the flag.
            attribute->SetIdElementType(id);
            attribute->SetIsModified(false);
            type->Attributes().append(attribute);
        }
        type->SetIsModified(false);
        list.append(type);
    }
    return list;
}

// Check reads the row through its own getter, so a wrong column mapping shows even if the model's
// reading and writing agree with each other.
struct CellEdit {
    int Column;
    QVariant Value;
    std::function<bool(const TAttributeType&)> Check;
};

// Columns 0, 9 and 11 are left out here, as they are read-only and have their own test below.
TEST(DataSourceAttributeTypes, EditsGoThroughTheSettersOfTheRowOnly) {
    const QList<CellEdit> edits = {
        {1, "Weight class", [](const TAttributeType& t) { return t.Name() == "Weight class"; }},
        {2, 16, [](const TAttributeType& t) { return t.IdDataType() == 16; }},
        {3, 5, [](const TAttributeType& t) { return t.IdKind() == 5; }},
        {4, false, [](const TAttributeType& t) { return !t.IsActive(); }},
        {5, true, [](const TAttributeType& t) { return t.IsSum(); }},
        {6, true, [](const TAttributeType& t) { return t.IsAvg(); }},
        {7, true, [](const TAttributeType& t) { return t.IsMin(); }},
        {8, true, [](const TAttributeType& t) { return t.IsMax(); }},
        {10, true, [](const TAttributeType& t) { return t.IsDeleted(); }},
    };
    for (const CellEdit& edit : edits) {
        // A new list and model for each edit, since a flag left by one column would hide a missing
        // one in the next. Row 1 is edited and row 0 is the witness that must stay unmodified.
        TAttributeTypeList list = {Loaded<TAttributeType>(401, "A"), Loaded<TAttributeType>(402, "B")};
        TDataSourceAttributeTypes model(&list);
        ModelChecked checked(&model);
        ASSERT_TRUE(model.SetValue(1, edit.Column, edit.Value)) << edit.Column;
        EXPECT_TRUE(edit.Check(*list.at(1))) << edit.Column;
        EXPECT_TRUE(list.at(1)->IsModified()) << edit.Column;
        EXPECT_FALSE(list.at(0)->IsModified()) << edit.Column;
        EXPECT_TRUE(model.IsModified());
        EXPECT_EQ(model.GetValue(1, edit.Column), edit.Value) << edit.Column;
    }
}

TEST(DataSourceAttributeTypes, NullWritesAsZeroFalseOrEmpty) {
    TAttributeTypeList list = {Loaded<TAttributeType>(401, "A")};
    // Values other than the defaults, so that the zero and false checked below can only come from
    // the null writes.
    list.at(0)->SetIdDataType(17);
    list.at(0)->SetIsSum(true);
    TDataSourceAttributeTypes model(&list);
    model.SetValue(0, 1, NullVariant());
    model.SetValue(0, 2, NullVariant());
    model.SetValue(0, 5, NullVariant());
    EXPECT_EQ(list.at(0)->Name(), "");
    EXPECT_EQ(list.at(0)->IdDataType(), 0);
    EXPECT_FALSE(list.at(0)->IsSum());
}

// A writable ID would let an edit be stored onto another row, and writing
// IsModified off would drop an edit from the save.
TEST(DataSourceAttributeTypes, IdModifiedAndAuthorColumnsAreReadOnly) {
    TAttributeTypeList list = {Loaded<TAttributeType>(401, "A")};
    // Marks the row as modified behind the model's back, which gives the write of false to column
    // 9 something to clear if it got through.
    list.at(0)->SetName("edited");
    TDataSourceAttributeTypes model(&list);
    for (int column : {0, 9, 11}) {
        EXPECT_FALSE(model.SetValue(0, column, column == 9 ? QVariant(false) : QVariant(3))) << column;
        EXPECT_FALSE(model.flags(model.index(0, column)).testFlag(Qt::ItemIsEditable)) << column;
    }
    EXPECT_EQ(list.at(0)->Id(), 401);
    EXPECT_TRUE(list.at(0)->IsModified());
    // The model's flag tells of edits made through the model; the row that was modified directly
    // does not turn it on.
    EXPECT_FALSE(model.IsModified());
    // Row 5 lies outside a list of one: the write is refused and the read gives an invalid
    // QVariant.
    EXPECT_FALSE(model.SetValue(5, 1, "outside"));
    EXPECT_FALSE(model.GetValue(5, 1).isValid());
}

TEST(DataSourceElementTypes, BuiltInRowsResistDeletionUserRowsTakeTheirAttributes) {
    TElementTypeList list = ElementTypes();
    TDataSourceElementTypes model(&list);

    // A refused deletion leaves both the row and the model's flag as they were.
    EXPECT_FALSE(model.DeleteRecord(0));
    EXPECT_FALSE(list.at(0)->IsDeleted());
    EXPECT_FALSE(model.IsModified());

    // Deletion only marks: the type stays in the list with its attributes, and they are marked
    // along with it.
    EXPECT_TRUE(model.DeleteRecord(1));
    EXPECT_TRUE(list.at(1)->IsDeleted());
    for (const TElemAttribTypePtr& attribute : list.at(1)->Attributes())
        EXPECT_TRUE(attribute->IsDeleted());
    EXPECT_TRUE(model.IsModified());
}

// The two refusals have their own codes, -1 without a master row and -2 for an attribute that
// refers to its own element type. A successful call returns the index of the new row.
TEST(DataSourceElemAttribTypes, AddRefusesWithoutMasterAndSelfReference) {
    TElementTypeList list = ElementTypes();
    TDataSourceElementTypes master(&list);
    TDataSourceElemAttribTypes detail(&master);
    ModelChecked checked(&detail);

    auto selfReference = Loaded<TAttributeType>(450, "Parent");
    selfReference->SetIdDataType(21);
    // Kind 305 is the ID of the element type in row 1, so adding this attribute there would make
    // the type contain itself.
    selfReference->SetIdKind(305);
    EXPECT_EQ(detail.AddElemAttribType(*selfReference), -1);

    detail.SetMasterRecordIndex(1);
    EXPECT_EQ(detail.AddElemAttribType(*selfReference), -2);
    // The refusal comes before any change: still two attributes, and the order flag is off.
    EXPECT_EQ(list.at(1)->Attributes().size(), 2);
    EXPECT_FALSE(list.at(1)->IsOrderChanged());

    auto plain = Loaded<TAttributeType>(451, "Colour");
    plain->SetIdDataType(17);
    // Rows 0 and 1 exist, so the new one is row 2. Its own ID is 0 as it is not stored yet; the
    // 451 of the attribute type goes into IdAttributeType.
    EXPECT_EQ(detail.AddElemAttribType(*plain), 2);
    const TElemAttribTypePtr added = list.at(1)->Attributes().at(2);
    EXPECT_EQ(added->Id(), 0);
    EXPECT_TRUE(added->IsModified());
    EXPECT_EQ(added->IdElementType(), 305);
    EXPECT_EQ(added->IdAttributeType(), 451);
    EXPECT_EQ(added->IdDataType(), 17);
    EXPECT_EQ(added->Name(), "Colour");
    EXPECT_TRUE(list.at(1)->IsOrderChanged());
    EXPECT_TRUE(detail.IsModified());
    EXPECT_EQ(detail.rowCount(), 3);
}

TEST(DataSourceElemAttribTypes, MovesKeepTheObjectAndRefuseAtTheEnds) {
    TElementTypeList list = ElementTypes();
    TDataSourceElementTypes master(&list);
    TDataSourceElemAttribTypes detail(&master);
    detail.SetMasterRecordIndex(1);
    // A plain pointer is enough to compare identity, as the list's shared pointers keep the object
    // alive.
    const TElemAttribType* first = list.at(1)->Attributes().at(0).get();

    // The first row cannot go up, the last cannot go down, and -1 is no row. None of these may
    // mark the order as changed.
    EXPECT_FALSE(detail.MoveUp(0));
    EXPECT_FALSE(detail.MoveDown(1));
    EXPECT_FALSE(detail.MoveDown(-1));
    EXPECT_FALSE(list.at(1)->IsOrderChanged());
    EXPECT_FALSE(detail.IsModified());

    EXPECT_TRUE(detail.MoveDown(0));
    // The same object has moved, not a copy, so its ID 3051 goes with it.
    EXPECT_EQ(list.at(1)->Attributes().at(1).get(), first);
    EXPECT_EQ(first->Id(), 3051);
    EXPECT_TRUE(list.at(1)->IsOrderChanged());
    EXPECT_TRUE(detail.IsModified());
    // The move is recorded in the detail model and in the type's order flag; the master model's
    // own flag stays off.
    EXPECT_FALSE(master.IsModified());
}

TEST(DataSourceElemAttribTypes, FollowsTheFocusedMasterRow) {
    TElementTypeList list = ElementTypes();
    TDataSourceElementTypes master(&list);
    TDataSourceElemAttribTypes detail(&master);
    EXPECT_EQ(detail.rowCount(), 0);
    detail.SetMasterRecordIndex(0);
    // Column 0 is the ID, and the second attribute of type 5 has 5 * 10 + 2 = 52.
    EXPECT_EQ(detail.GetValue(1, 0), QVariant(52));
    // An index past the two master rows empties the detail instead of leaving the rows of the
    // previous master on show.
    detail.SetMasterRecordIndex(7);
    EXPECT_EQ(detail.rowCount(), 0);
    EXPECT_EQ(detail.GetMasterElementType(), nullptr);
}

// Writing the attribute type's ID into column 1 makes the model look the type up and copy its data
// type, kind and name into the row.
TEST(DataSourceWeightingAttribType, PickingAnAttributeTypeBringsItsDefinition) {
    TWeightingTypeList list = {Loaded<TWeightingType>(310, "Inbound")};
    TDataSourceWeightingTypes master(&list);
    TDataSourceWeightingAttribType detail(&master);
    auto unit = Loaded<TAttributeType>(460, "Unit");
    unit->SetIdDataType(16);
    unit->SetIdKind(5);
    // The lambda holds its own shared pointer to the unit, and returns null for an ID it does not
    // know.
    detail.SetAttributeTypeLookup([unit](qint32 id) { return id == 460 ? unit : nullptr; });

    EXPECT_EQ(detail.AddRecord(), -1);
    detail.SetMasterRecordIndex(0);
    // The new row takes the ID of its weighting type, 310, from the master row in focus.
    ASSERT_EQ(detail.AddRecord(), 0);
    EXPECT_TRUE(list.at(0)->IsOrderChanged());
    EXPECT_EQ(list.at(0)->Attributes().at(0)->IdWeightingType(), 310);

    ASSERT_TRUE(detail.SetValue(0, 1, 460));
    const TWeightingAttribTypePtr row = list.at(0)->Attributes().at(0);
    EXPECT_EQ(row->IdAttributeType(), 460);
    EXPECT_EQ(row->IdDataType(), 16);
    EXPECT_EQ(row->IdKind(), 5);
    EXPECT_EQ(row->Name(), "Unit");

    EXPECT_TRUE(detail.SetValue(0, 1, 999)); // unknown: only the ID changes
    EXPECT_EQ(row->IdAttributeType(), 999);
    // The definition of the earlier pick stays, because the lookup found nothing to replace it
    // with.
    EXPECT_EQ(row->IdDataType(), 16);
    EXPECT_FALSE(detail.SetValue(0, 10, 1));
}

// The copy and its attributes get ID 0 and are marked as modified, while the source keeps its IDs
// and stays unmodified. The attributes must therefore be objects of their own: shared ones would
// lose 901 and 902 in the source.
TEST(DataSourceWeightingTypes, CopyIsANewTypeAndLeavesTheSource) {
    auto type = Loaded<TWeightingType>(310, "Inbound");
    for (qint32 id : {901, 902}) {
        auto attribute = Loaded<TWeightingAttribType>(id);
        attribute->SetIdWeightingType(310);
        attribute->SetIsModified(false);
        type->Attributes().append(attribute);
    }
    type->SetIsModified(false);
    TWeightingTypeList list = {type};
    TDataSourceWeightingTypes model(&list);
    ModelChecked checked(&model);

    // Row 4 does not exist: the call returns 0 and the list keeps its single entry.
    EXPECT_EQ(model.CopyRecord(4), 0);
    EXPECT_EQ(list.size(), 1);

    ASSERT_EQ(model.CopyRecord(0), 1);
    const TWeightingTypePtr copy = list.at(1);
    EXPECT_EQ(copy->Id(), 0);
    EXPECT_EQ(copy->Name(), "Inbound");
    EXPECT_TRUE(copy->IsModified());
    for (const TWeightingAttribTypePtr& attribute : copy->Attributes()) {
        EXPECT_EQ(attribute->Id(), 0);
        EXPECT_TRUE(attribute->IsModified());
    }
    EXPECT_EQ(type->Id(), 310);
    EXPECT_FALSE(type->IsModified());
    EXPECT_EQ(type->Attributes().at(0)->Id(), 901);
    EXPECT_TRUE(model.IsModified());
}

TEST(DataSourceWeightingTypes, ActiveColumnMarksTheType) {
    TWeightingTypeList list = {Loaded<TWeightingType>(310, "Inbound")};
    TDataSourceWeightingTypes model(&list);
    model.SetValue(0, 2, false);
    EXPECT_FALSE(list.at(0)->IsActive());
    EXPECT_TRUE(list.at(0)->IsModified());
}

// Two scales, 303 and 304, each with weighting types 1 and 12, type 1 being the default. An
// assignment's ID is the scale's times 100 plus the type's, for example 30312. The detail model
// starts on scale 303.
class ScaleAssignments : public ::testing::Test {
protected:
    void SetUp() override {
        for (qint32 idScale : {303, 304}) {
            auto scale = Loaded<TScaleWeighting>(idScale, QString("Scale %1").arg(idScale));
            for (qint32 idType : {1, 12}) {
                auto assignment = Loaded<TWeightingForScale>(idScale * 100 + idType);
                assignment->SetIdScale(idScale);
                assignment->SetIdWeightingType(idType);
                assignment->SetIsDefault(idType == 1);
                assignment->SetIsModified(false);
                scale->Weightings().append(assignment);
            }
            scale->SetIsModified(false);
            scales.append(scale);
        }
        master = std::make_unique<TDataSourceScaleWeighting>(&scales);
        detail = std::make_unique<TDataSourceWeightingForScale>(master.get());
        detail->SetMasterRecordIndex(0);
    }

    const TWeightingForScale& At(int scale, int row) const { return *scales.at(scale)->Weightings().at(row); }

    // The order matters: members are destroyed from the last to the first, so the detail model
    // goes before the master it points to, and the master before the list.
    TScaleWeightingList scales;
    std::unique_ptr<TDataSourceScaleWeighting> master;
    std::unique_ptr<TDataSourceWeightingForScale> detail;
};

TEST_F(ScaleAssignments, NewDefaultTakesTheDefaultFromTheOthersOfItsScaleOnly) {
    auto type = Loaded<TWeightingType>(320, "Outbound");
    ASSERT_EQ(detail->AddWeightingType(*type), 2);
    // Set on the row itself and not through the grid. A row added by AddWeightingType carries a
    // callback that clears the other defaults of its scale.
    scales.at(0)->Weightings().at(2)->SetIsDefault(true);

    EXPECT_FALSE(At(0, 0).IsDefault());
    // The row that lost the default is modified and the one that never had it is not, so only real
    // changes are marked.
    EXPECT_TRUE(At(0, 0).IsModified());
    EXPECT_FALSE(At(0, 1).IsModified());
    EXPECT_TRUE(At(0, 2).IsDefault());
    EXPECT_TRUE(At(1, 0).IsDefault());
    EXPECT_FALSE(At(1, 0).IsModified());
}

// Loaded rows carry no callback of their own; the grid column still keeps one
// default per scale.
TEST_F(ScaleAssignments, DefaultColumnKeepsOneDefaultOnLoadedRows) {
    ASSERT_TRUE(detail->SetValue(1, 3, true));
    EXPECT_TRUE(At(0, 1).IsDefault());
    EXPECT_FALSE(At(0, 0).IsDefault());
    EXPECT_TRUE(detail->IsModified());

    // Gives a loaded row the callback that an added row has. The focus is still on scale 303, yet
    // the default is cleared on scale 304, so the row's own scale decides and not the focused one.
    detail->WatchDefault(*scales.at(1)->Weightings().at(1));
    scales.at(1)->Weightings().at(1)->SetIsDefault(true);
    EXPECT_FALSE(At(1, 0).IsDefault());
}

TEST_F(ScaleAssignments, DeletingAScaleRowMarksItsAssignments) {
    EXPECT_TRUE(master->DeleteRecord(0));
    EXPECT_TRUE(At(0, 0).IsDeleted());
    EXPECT_TRUE(At(0, 1).IsDeleted());
    EXPECT_FALSE(At(1, 0).IsDeleted());
    // The search goes by the scale's ID and not by row number; an unknown ID gives null.
    EXPECT_EQ(master->FindScaleWeighting(304), scales.at(1));
    EXPECT_EQ(master->FindScaleWeighting(9), nullptr);
}

// Without a focused dictionary AppendRecord returns -1, and for dictionary 4, which is closed to
// new items, -2. Dictionary 301 takes the item and gives it its own ID.
TEST(DataSourceDictionaryItems, AppendNeedsAFocusedOpenDictionary) {
    TDictionaryList list = {Loaded<TDictionary>(4, "Data types"), Loaded<TDictionary>(301, "Colours")};
    TDataSourceDictionaries master(&list);
    TDataSourceDictionaryItems items(&master);
    ModelChecked checked(&items);

    EXPECT_EQ(items.AppendRecord(), -1);
    items.SetMasterRecordIndex(0);
    EXPECT_EQ(items.AppendRecord(), -2);
    EXPECT_TRUE(list.at(0)->Items().isEmpty());

    items.SetMasterRecordIndex(1);
    ASSERT_EQ(items.AppendRecord(), 0);
    EXPECT_EQ(list.at(1)->Items().at(0)->IdDictionary(), 301);
    EXPECT_TRUE(list.at(1)->Items().at(0)->IsModified());
    EXPECT_TRUE(items.IsModified());
    // The new item is reported by the item model alone, so a caller has to ask both models for
    // changes.
    EXPECT_FALSE(master.IsModified());
}

TEST(DataSourceDictionaries, DeletingADictionaryMarksItsItems) {
    auto colours = Loaded<TDictionary>(301, "Colours");
    colours->Items().append(Loaded<TDictionaryItem>(350, "Red"));
    colours->Items().append(Loaded<TDictionaryItem>(351, "Blue"));
    TDictionaryList list = {Loaded<TDictionary>(5, "Units"), colours};
    TDataSourceDictionaries master(&list);

    // Dictionary 5 refuses deletion and leaves the model unmodified; 301 accepts it and passes the
    // mark on to its two items.
    EXPECT_FALSE(master.DeleteRecord(0));
    EXPECT_FALSE(master.IsModified());
    EXPECT_TRUE(master.DeleteRecord(1));
    for (const TDictionaryItemPtr& item : colours->Items())
        EXPECT_TRUE(item->IsDeleted());

    // A new dictionary's ID reaches its items.
    auto fresh = std::make_shared<TDictionary>();
    fresh->Items().append(std::make_shared<TDictionaryItem>());
    // The item was added while the dictionary had no ID, so SetId has to hand 360 on or the item
    // would not point to its dictionary.
    fresh->SetId(360);
    EXPECT_EQ(fresh->Items().at(0)->IdDictionary(), 360);
}

} // namespace

namespace {

// The list windows tick flags through the check-box role.
TEST(DataSourceDictionaries, FlagsAreCheckBoxes) {
    TDictionaryList list = {Loaded<TDictionary>(301, "Colours")};
    TDataSourceDictionaries model(&list);
    const QModelIndex active = model.index(0, 2);
    EXPECT_TRUE(model.flags(active).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_EQ(model.data(active, Qt::CheckStateRole), QVariant(Qt::Checked));
    // A click on a check box arrives as a check state under this role, and the model turns
    // Unchecked into a false flag on the row.
    ASSERT_TRUE(model.setData(active, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(list.at(0)->IsActive());
    EXPECT_TRUE(model.IsModified());
    EXPECT_FALSE(model.flags(model.index(0, 3)).testFlag(Qt::ItemIsUserCheckable)); // IsModified
}

} // namespace

/*
 * Edits element types and attribute types through the grids of one shared manager, saves them to
 * the database and checks the outcome by SQL and by loading them again. An edit lives only in the
 * grid's objects until SaveTypes or SaveExportAttributeTypes runs. The first argument of SaveTypes
 * picks the list: 0 and 1 are used here for element types, 2 for attribute types. The manager
 * keeps its lists between calls, so a test raises the matching Reload flag before it asks for what
 * the database holds.
 */
#include "MasterDataDbTest.h"
#include "uMasterDataTexts.h"

namespace {

class DbElementTypes : public MasterDataDbTest {
protected:
    TManagerElemAttribTypes* Manager() { return TManagerElemAttribTypes::GetInstance(); }

    // Appends a new element type through the grid and links attribute types.
    // The grid the window got last (asking for it again drops unsaved rows).
    TDataSourceElementTypes* grid = nullptr;
    // Stores the grid in the member as well as returning it, so AddElementType and the test body
    // work on the same one. It has to run before AddElementType, because the member is null until
    // then.
    TDataSourceElementTypes* FreshGrid() { return grid = Manager()->GetDataSourceElementTypes(); }

    // Returns the row of the new type, which the manager hands back in result.Value. Nothing
    // reaches the database until the test calls SaveTypes.
    int AddElementType(const QString& name, QList<qint32> attributeTypeIds) {
        TResultRec result;
        Manager()->AddElementType(result);
        const int row = result.Value;
        grid->SetValue(row, 1, name);
        // AddElemAttribType is not told which element type it is for, so the master record has to
        // point at the new row before the first link is added.
        Manager()->GetDataSourceElemAttribTypes()->SetMasterRecordIndex(row);
        for (qint32 id : attributeTypeIds) {
            TAttributeTypePtr type = Manager()->GetAttributeTypeById(id);
            // ASSERT_TRUE would not compile in a function that returns a value. The failure is
            // recorded instead, and the null pointer is skipped before it is dereferenced below.
            EXPECT_TRUE(type) << id;
            if (!type)
                continue;
            Manager()->AddElemAttribType(*type, result);
            EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        }
        return row;
    }

    // Raises the flag first, so the answer comes from stored rows and not from the objects the
    // test has just edited. The name must match in case too; null means no such type, so check
    // before use.
    TElementTypePtr Reloaded(const QString& name) {
        Manager()->ReloadElementTypes = true;
        for (const TElementTypePtr& type : Manager()->GetElementTypes())
            if (type->Name() == name)
                return type;
        return nullptr;
    }
};

TEST_F(DbElementTypes, NewTypeWithAttributesIsStoredInOneSave) {
    FreshGrid();
    AddElementType("Pallets", {10, 17});

    TResultRec result;
    Manager()->SaveTypes(0, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

    TElementTypePtr stored = Reloaded("Pallets");
    ASSERT_TRUE(stored);
    // A new type must get an id above 300, clear of the low ids such as 2 or 7 that other tests
    // take for granted.
    EXPECT_GT(stored->Id(), 300);
    ASSERT_EQ(stored->Attributes().size(), 2);
    EXPECT_EQ(stored->Attributes().at(0)->IdAttributeType(), 10);
    EXPECT_EQ(stored->Attributes().at(1)->IdAttributeType(), 17);
    // The type has no id until it is inserted, so the save has to pass the new id on to the links
    // before it writes them.
    EXPECT_EQ(stored->Attributes().at(1)->IdElementType(), stored->Id());
    // Nobody set this data type on the link: it follows from attribute type 17.
    EXPECT_EQ(stored->Attributes().at(1)->IdDataType(), 11);
    EXPECT_FALSE(stored->IsModified());

    // Nothing changed: nothing to write, still a success.
    FreshGrid();
    Manager()->SaveTypes(0, result);
    EXPECT_TRUE(result.IsOk);
}

// The whole batch is rolled back, and every object gets back what it had, so
// the corrected save stores everything instead of updating rows that do not
// exist.
TEST_F(DbElementTypes, DuplicateNameRollsBackTheBatchAndARetryStoresAll) {
    FreshGrid();
    const int first = AddElementType("Crates", {10});
    // The name clashes with a type already in the database. As it comes second, Crates goes before
    // it and there is something to roll back.
    const int second = AddElementType("products", {});
    ASSERT_EQ(second, first + 1);

    TResultRec result;
    Manager()->SaveTypes(1, result);
    EXPECT_FALSE(result.IsOk);
    // The row reported is the one that failed, not the first of the batch.
    EXPECT_EQ(result.Value, second);
    EXPECT_EQ(result.Info, TMasterDataTexts::FormatNamed(strtxtServiceElementType003(), "products"));
    EXPECT_EQ(Count("select count(*) from ELEMENT_TYPES where NAME = 'Crates'"), 0);
    const TElementTypePtr crates = grid->GetElementType(first);
    // Id 0 stands for "not stored yet". The link's IdElementType must return to 0 as well, since
    // the id handed out during the save belonged to a row that is gone.
    EXPECT_EQ(crates->Id(), 0);
    EXPECT_TRUE(crates->IsModified());
    EXPECT_EQ(crates->Attributes().at(0)->Id(), 0);
    EXPECT_EQ(crates->Attributes().at(0)->IdElementType(), 0);
    EXPECT_TRUE(crates->Attributes().at(0)->IsModified());

    // The correction goes into the same grid; asking for a fresh one here would lose both unsaved
    // rows.
    grid->SetValue(second, 1, "Boxes");
    Manager()->SaveTypes(1, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Count("select count(*) from ELEMENT_TYPES where NAME in ('Crates', 'Boxes')"), 2);
    EXPECT_EQ(
        Count(
            "select count(*) from ELEMENT_ATTRIBUTE_TYPES L join ELEMENT_TYPES T on T.ID = L.ID_ELEMENT_TYPE "
            "where T.NAME = 'Crates'"),
        1);
    EXPECT_FALSE(crates->IsModified());
}

// A "%" or "_" in a name is a plain character, not a wildcard.
TEST_F(DbElementTypes, NamesCompareExactlyAndBlankNamesAreRefused) {
    FreshGrid();
    // Under LIKE the underscore would match the "d" of "products", the name refused as taken in
    // the test above, and this save would fail.
    AddElementType("Pro_ucts", {});
    TResultRec result;
    Manager()->SaveTypes(1, result);
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();

    // Calls the service directly, past the manager and its grid, so the refusal of a name made of
    // spaces does not depend on an earlier check.
    TElementType blank;
    blank.SetName("   ");
    TServiceElementType service;
    service.SaveElementType(blank, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtManagerElemAttribTypes006());
    EXPECT_EQ(blank.Id(), 0);
}

TEST_F(DbElementTypes, PositionsFollowTheListDeletedRowsLeaveGaps) {
    FreshGrid();
    const int row = AddElementType("Sacks", {10, 17, 23});
    TResultRec result;
    Manager()->SaveTypes(1, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

    // The links are edited as loaded rows, not as the objects that were just inserted. The new
    // grid needs its master record set again, and the old row number is reused, which the name
    // check below confirms.
    Manager()->ReloadElementTypes = true;
    FreshGrid();
    Manager()->GetDataSourceElemAttribTypes()->SetMasterRecordIndex(row);
    ASSERT_TRUE(grid->GetElementType(row));
    ASSERT_EQ(grid->GetElementType(row)->Name(), "Sacks");
    // The deleted link keeps its place in the list until the save, so 23 is still at index 2 for
    // the first move.
    Manager()->DeleteElemAttribType(1, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    ASSERT_TRUE(Manager()->MoveElemAttribTypeUp(2)); // 10, 23, deleted 17
    ASSERT_TRUE(Manager()->MoveElemAttribTypeUp(1)); // 23, 10, deleted 17
    EXPECT_TRUE(Manager()->IsElementTypesModified());
    Manager()->SaveTypes(1, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

    const QString positions =
        "select L.NUMBER_ON_LIST from ELEMENT_ATTRIBUTE_TYPES L join ELEMENT_TYPES T "
        "on T.ID = L.ID_ELEMENT_TYPE where T.NAME = 'Sacks' and L.ID_ATTRIBUTE_TYPE = ? "
        "and L.IS_DELETED = 0";
    // The query selects a position, so Count returns that value and not a number of rows.
    // Positions start at 1 and follow the moved order: 23 is first, 10 second.
    EXPECT_EQ(Count(positions, {23}), 1);
    EXPECT_EQ(Count(positions, {10}), 2);
    EXPECT_EQ(
        Count(
            "select count(*) from ELEMENT_ATTRIBUTE_TYPES L join ELEMENT_TYPES T on T.ID = L.ID_ELEMENT_TYPE "
            "where T.NAME = 'Sacks' and L.IS_DELETED = 0"),
        2);
    TElementTypePtr stored = Reloaded("Sacks");
    ASSERT_EQ(stored->Attributes().size(), 2);
    EXPECT_EQ(stored->Attributes().at(0)->IdAttributeType(), 23);
}

// A type still used by an element is kept and switched off; its attribute
// links stay, so the element's values stay visible.
TEST_F(DbElementTypes, UsedTypeIsDeactivatedAndKeepsItsAttributes) {
    FreshGrid();
    const int row = AddElementType("Drums", {10, 17});
    TResultRec result;
    Manager()->SaveTypes(1, result);
    ASSERT_TRUE(result.IsOk);
    // The save has written the new id back into the grid's object, so no reload is needed to read
    // it.
    const qint32 id = grid->GetElementType(row)->Id();
    Sql("insert into ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) values ('Drum 1', ?, 1, 0)",
        {id});

    // This step succeeds even though the type is in use. That it is switched off instead of
    // deleted shows only after the save, which stays a success and tells the user through
    // InfoMessage.
    Manager()->DeleteElementType(row, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    Manager()->SaveTypes(1, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(result.InfoMessage, strtxtDeactivationMessage001());

    TElementTypePtr stored = Reloaded("Drums");
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->IsActive());
    EXPECT_EQ(stored->Attributes().size(), 2);
}

TEST_F(DbElementTypes, DeletionRulesOfTheManager) {
    FreshGrid();
    // Finds the row by id, as the order of the grid is not assumed; -1 makes the check below stop
    // the test if the type is absent.
    int builtIn = -1;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->GetElementType(row)->Id() == 7)
            builtIn = row;
    ASSERT_GE(builtIn, 0);

    TResultRec result;
    Manager()->DeleteElementType(builtIn, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtManagerElemAttribTypes005());
    EXPECT_FALSE(grid->GetElementType(builtIn)->IsDeleted());
    // A refused deletion must leave no trace, or the next save would have something to write.
    EXPECT_FALSE(Manager()->IsElementTypesModified());

    // rowCount() is one past the last row, the smallest index that is out of range.
    Manager()->DeleteElementType(grid->rowCount(), result);
    EXPECT_EQ(result.Info, strtxtDeleteMessage001());

    const int own = AddElementType("Trays", {});
    Manager()->SaveTypes(1, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    Manager()->ReloadElementTypes = true;
    FreshGrid();
    // The right is withdrawn only after the type has been stored, since adding and saving need it.
    // The type is not a built-in one, so the refusal can be put down to the missing right.
    canModify = false;
    Manager()->DeleteElementType(own, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Value, own);
    EXPECT_EQ(result.Info, strtxtManagerAccessGroup007());
    EXPECT_FALSE(grid->GetElementType(own)->IsDeleted());

    TResultRec refusal;
    Manager()->GetDataSourceElemAttribTypes()->SetMasterRecordIndex(builtIn);
    // canModify is still false. A move reports failure by its return value and gives the reason
    // only through the optional second argument.
    EXPECT_FALSE(Manager()->MoveElemAttribTypeDown(0, &refusal));
    EXPECT_EQ(refusal.Info, strtxtManagerAccessGroup006());
}

TEST_F(DbElementTypes, ValidationOfAttributeTypes) {
    // This local hides the fixture's member of the same name, which is a grid of element types and
    // stays null in this test.
    TDataSourceAttributeTypes* grid = Manager()->GetDataSourceAttributeTypes();
    TResultRec result;
    Manager()->AddAttributeType(result);
    const int row = result.Value;
    grid->SetValue(row, 1, "Grade");
    // Data type 16 is a reference and needs a kind. None is set, so SaveTypes validates, stops and
    // names the row.
    grid->SetValue(row, 2, 16);

    Manager()->SaveTypes(2, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Value, row);
    EXPECT_EQ(result.Info, strtxtManagerElemAttribTypes009());

    // From here the faults add up, which shows the order of the checks: with data type 0 the data
    // type is reported, and once the name is blank too, the name comes first.
    grid->SetValue(row, 2, 0);
    Manager()->ValidateTypes(2, result);
    EXPECT_EQ(result.Info, strtxtManagerElemAttribTypes008());
    grid->SetValue(row, 1, " ");
    Manager()->ValidateTypes(2, result);
    EXPECT_EQ(result.Info, strtxtManagerElemAttribTypes007());

    // With column 10 set the row is accepted, although its name is still blank and its data type
    // still 0.
    grid->SetValue(row, 10, true);
    Manager()->ValidateTypes(2, result);
    EXPECT_TRUE(result.IsOk);
}

TEST_F(DbElementTypes, AttributeTypesStoreTheKindOnlyForReferences) {
    TDataSourceAttributeTypes* grid = Manager()->GetDataSourceAttributeTypes();
    TResultRec result;
    // The numbers are data types, not attribute type ids. Both rows get kind 5, but only Grade,
    // with the reference type 16, may keep it.
    for (const auto& [name, dataType] : {std::pair{"Colour", 17}, std::pair{"Grade", 16}}) {
        Manager()->AddAttributeType(result);
        grid->SetValue(result.Value, 1, name);
        grid->SetValue(result.Value, 2, dataType);
        grid->SetValue(result.Value, 3, 5);
        grid->SetValue(result.Value, 5, true);
    }
    Manager()->SaveTypes(2, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_TRUE(Sql("select ID_KIND from ATTRIBUTE_TYPES where NAME = 'Colour'").isNull());
    EXPECT_EQ(Sql("select ID_KIND from ATTRIBUTE_TYPES where NAME = 'Grade'").toInt(), 5);
    EXPECT_GE(Sql("select ID from ATTRIBUTE_TYPES where NAME = 'Grade'").toInt(), 450);

    Manager()->ReloadAttributeTypes = true;
    TAttributeTypePtr colour = Manager()->FindAttributeType("Colour", 17);
    ASSERT_TRUE(colour);
    EXPECT_TRUE(colour->IsSum());
    // The null ID_KIND in the database is read back as 0.
    EXPECT_EQ(colour->IdKind(), 0);
    // A match needs both the name and the data type, and the name is compared with its case.
    EXPECT_FALSE(Manager()->FindAttributeType("Colour", 18));
    EXPECT_FALSE(Manager()->FindAttributeType("colour", 17));
}

TEST_F(DbElementTypes, UsedAttributeTypeIsDeactivatedInsteadOfDeleted) {
    TDataSourceAttributeTypes* grid = Manager()->GetDataSourceAttributeTypes();
    TResultRec result;
    Manager()->AddAttributeType(result);
    grid->SetValue(result.Value, 1, "Shelf");
    grid->SetValue(result.Value, 2, 17);
    Manager()->SaveTypes(2, result);
    ASSERT_TRUE(result.IsOk);
    const qint32 id = Sql("select ID from ATTRIBUTE_TYPES where NAME = 'Shelf'").toInt();
    // A link from element type 2 is what makes the attribute type count as used. It is inserted by
    // SQL, behind the manager's back, hence the reload below.
    Sql("insert into ELEMENT_ATTRIBUTE_TYPES (ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
        "IS_DELETED) "
        "values (2, ?, 9, 0)",
        {id});

    Manager()->ReloadAttributeTypes = true;
    grid = Manager()->GetDataSourceAttributeTypes();
    int row = -1;
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->GetAttributeType(i)->Id() == id)
            row = i;
    Manager()->DeleteAttributeType(row, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    Manager()->SaveTypes(2, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(result.InfoMessage, strtxtDeactivationMessage001());

    Manager()->ReloadAttributeTypes = true;
    TAttributeTypePtr shelf = Manager()->GetAttributeTypeById(id);
    ASSERT_TRUE(shelf);
    EXPECT_FALSE(shelf->IsActive());
}

TEST_F(DbElementTypes, EmptyValuesForANewElement) {
    TElemAttribTypeValueList values;
    // An unknown element type yields an empty list, not an error.
    Manager()->GetElemAttribTypeValues(values, 9999);
    EXPECT_TRUE(values.isEmpty());

    Manager()->GetElemAttribTypeValues(values, 2);
    ASSERT_EQ(values.size(), 5);
    // The values follow the order of the type's list, not that of the ids: 63 comes before 13.
    const QList<qint32> order = {6, 63, 13, 18, 19};
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values.at(i)->IdAttributeType(), order.at(i));
        EXPECT_FALSE(values.at(i)->IsModified());
        EXPECT_TRUE(values.at(i)->AttrValue().isNull());
    }
}

TEST_F(DbElementTypes, ActiveTypesKeepTheElementsOwnType) {
    Sql("update ELEMENT_TYPES set IS_ACTIVE = 0 where ID in (4, 5)");
    TElementTypeList types;
    // The first argument is the type to keep even when inactive. Types 4 and 5 are both switched
    // off, so 4 stays because it was asked for, 5 drops out, and 2 stays as an active type.
    Manager()->GetActiveElementTypes(4, types);
    QList<qint32> ids;
    for (const TElementTypePtr& type : types)
        ids.append(type->Id());
    EXPECT_TRUE(ids.contains(4));
    EXPECT_FALSE(ids.contains(5));
    EXPECT_TRUE(ids.contains(2));
}

TEST_F(DbElementTypes, ExportSettingsListTheFixedColumnsOnTop) {
    TDataSourceExportAttributeTypes* grid = Manager()->GetDataSourceExportAttributeTypes();
    // The order is fixed by position and is not numeric: -989 stands before -991 and -990.
    const QList<qint32> fixed = {-1010, -1000, -989, -991, -990, -980, -970, -960, -950};
    ASSERT_GT(grid->rowCount(), fixed.size());
    for (int row = 0; row < fixed.size(); ++row) {
        EXPECT_EQ(grid->GetExportAttributeType(row)->Id(), fixed.at(row));
        // The fixed columns have no stored row yet, so they count as modified from the start. That
        // alone must not trigger a write, as the first save below shows.
        EXPECT_TRUE(grid->GetExportAttributeType(row)->IsModified());
    }
    EXPECT_EQ(grid->GetExportAttributeType(0)->Name(), strtxtManagerReports015());
    EXPECT_EQ(grid->GetExportAttributeType(3)->IdDataType(), 13);

    // Nothing edited yet: the save writes nothing.
    TResultRec result;
    Manager()->SaveExportAttributeTypes(result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(Count("select count(*) from ATTRIBUTE_EXPORT"), 0);

    // Row 9 is the first one after the nine fixed columns. This single edit makes the save store
    // the fixed columns too.
    grid->SetValue(9, 10, true);
    grid->SetValue(9, 11, "c");
    Manager()->SaveExportAttributeTypes(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Count("select count(*) from ATTRIBUTE_EXPORT where ID_ATTRIBUTE_TYPE < 0"), 9);

    Manager()->ReloadExportAttributeTypes = true;
    grid = Manager()->GetDataSourceExportAttributeTypes();
    EXPECT_EQ(grid->GetExportAttributeType(0)->Id(), -1010);
    EXPECT_FALSE(grid->GetExportAttributeType(0)->IsModified());
    EXPECT_EQ(grid->GetExportAttributeType(0)->Name(), strtxtManagerReports015());

    TExportAttributeTypeList active;
    ASSERT_TRUE(Manager()->LoadActiveExportAttributeTypes(active));
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active.at(0)->ExportExcelColumn(), "c");
    // Column letters count from A = 1 and lower case is accepted, so "c" gives 3.
    EXPECT_EQ(active.at(0)->GetExcelColumnNumber(), 3);
}

} // namespace

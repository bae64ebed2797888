/*
 * Drives TManagerWeightingTypes against the test database: the weighting types, their attributes
 * and their assignment to scales. Edits go into grid data sources and stay in memory until
 * SaveTypes writes them; its first argument selects the part to save, and 1 stores the assignments
 * without the types. The attribute and assignment grids work on the row chosen with
 * SetMasterRecordIndex, so that call comes before any Add. A single TResultRec is reused
 * throughout, and its Value holds the row just added or the row that failed.
 */
#include "MasterDataDbTest.h"
#include "uMasterDataTexts.h"

namespace {

// Scales 301 to 303 besides the virtual scale 2, given to the manager as its
// scale list.
class DbWeightingTypes : public MasterDataDbTest {
protected:
    void SetUp() override {
        MasterDataDbTest::SetUp();
        // A skip or failure in the base SetUp does not end this function, and the inserts below
        // need a working database.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (qint32 id : {301, 302, 303})
            Sql("insert into SCALES (ID, NAME, IS_DELETED) values (?, ?, 0)",
                {id, QString("Scale %1").arg(id)});
        // The manager gets its scales from this function and not from the table filled above, so
        // both lists must name the same IDs. Scale 2 is not inserted because it already exists.
        // Every call builds new row objects, so no edits carry over from an earlier list.
        Manager()->SetScaleSource([] {
            TScaleWeightingList rows;
            for (qint32 id : {2, 301, 302, 303}) {
                auto row = std::make_shared<TScaleWeighting>();
                row->SetId(id);
                row->SetName(QString("Scale %1").arg(id));
                rows.append(row);
            }
            return rows;
        });
    }

    TManagerWeightingTypes* Manager() { return TManagerWeightingTypes::GetInstance(); }

    // Reads the ID back by name, so a name may be used only once in a test. The row is written
    // past the manager, which does not see it if its types are already loaded.
    qint32 NewType(const QString& name, bool active = true) {
        Sql("insert into WEIGHTING_TYPES (NAME, IS_ACTIVE, IS_DELETED) values (?, ?, 0)",
            {name, active ? 1 : 0});
        return Sql("select ID from WEIGHTING_TYPES where NAME = ?", {name}).toInt();
    }

    void Assign(qint32 idScale, qint32 idType, bool active, bool isDefault) {
        Sql("insert into SCALE_WEIGHT_TYPES (ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, IS_SERIES, "
            "IS_DOUBLE, IS_DELETED) values (?, ?, ?, ?, 0, 0, 0)",
            {idScale, idType, active ? 1 : 0, isDefault ? 1 : 0});
    }

    // SetMasterRecordIndex takes a grid row, not a scale ID, so the row has to be looked up first.
    // Returns -1 if the scale is not in the grid.
    int RowOfScale(TDataSourceScaleWeighting* grid, qint32 idScale) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->GetScaleWeighting(row)->Id() == idScale)
                return row;
        return -1;
    }
};

TEST_F(DbWeightingTypes, WhatAScaleMayWeigh) {
    const qint32 a = NewType("A"), b = NewType("B"), c = NewType("C");
    // On scale 301 type a is switched off, b is active, and c is active and the default; scale 302
    // has only b.
    Assign(301, a, false, false);
    Assign(301, b, true, false);
    Assign(301, c, true, true);
    Assign(302, b, true, false);

    auto ids = [](const TWeightingForScaleList& list) {
        QList<qint32> result;
        for (const TWeightingForScalePtr& item : list)
            result.append(item->IdWeightingType());
        return result;
    };
    TWeightingForScaleList list;
    // The second argument names a type that is listed even when it is switched off on the scale.
    // With 0 the inactive a is left out and the list is b, c; with a it is a, b, c.
    Manager()->GetActiveWeightingTypesForScale(301, 0, list);
    EXPECT_EQ(ids(list), (QList<qint32>{b, c}));
    Manager()->GetActiveWeightingTypesForScale(301, a, list);
    EXPECT_EQ(ids(list), (QList<qint32>{a, b, c}));
    EXPECT_TRUE(list.at(2)->IsDefault());
    // The list still holds three entries from the call before, so an unknown scale has to clear
    // it, and the type asked for is not added either.
    Manager()->GetActiveWeightingTypesForScale(999, a, list);
    EXPECT_TRUE(list.isEmpty());
    // The first active type wins: a is skipped as inactive, and c does not come first for being
    // the default. A scale without assignments gives 0.
    EXPECT_EQ(Manager()->GetFirstWeightingTypeIdForScale(301), b);
    EXPECT_EQ(Manager()->GetFirstWeightingTypeIdForScale(303), 0);

    // Every scale is a row, also one without assignments.
    EXPECT_EQ(Manager()->GetScaleWeightings().size(), 4);

    TWeightingTypeList types;
    // Scale 0 stands for all scales. Type b is assigned to 301 and 302 but listed once, and a is
    // listed although its assignment is inactive.
    Manager()->GetWeightingTypesOfScale(types, 0, true);
    QList<qint32> typeIds;
    for (const TWeightingTypePtr& type : types)
        typeIds.append(type->Id());
    EXPECT_EQ(typeIds, (QList<qint32>{1, a, b, c}));
    Manager()->GetWeightingTypesOfScale(types, 302, false);
    ASSERT_EQ(types.size(), 1);
    EXPECT_EQ(types.at(0)->Name(), "B");
}

// A receipt asking first must not get an empty name.
TEST_F(DbWeightingTypes, NameLookupLoadsOnFirstUse) {
    // Nothing was loaded before this call, so the lookup itself has to fetch the types. An unknown
    // ID gives an empty name.
    EXPECT_EQ(Manager()->GetWeightingTypeName(12), "Two-pass weighing");
    EXPECT_TRUE(Manager()->GetWeightingTypeName(9999).isEmpty());
}

TEST_F(DbWeightingTypes, AttributesLoadWithTheirDefinition) {
    // A null flag must read as not required; this row is the second attribute checked below.
    Sql("update WEIGHTING_ATTR_TYPES set IS_REQUIRED = null where ID = 2");
    Sql("update WEIGHTING_ATTR_TYPES set IS_REQUIRED = 1 where ID = 1");
    TWeightingAttribTypeList attributes;
    Manager()->GetWeightingAttribTypes(1, attributes);
    ASSERT_EQ(attributes.size(), 3);
    EXPECT_EQ(attributes.at(0)->IdAttributeType(), 8);
    EXPECT_TRUE(attributes.at(0)->IsRequired());
    EXPECT_EQ(attributes.at(1)->IdAttributeType(), 9);
    EXPECT_FALSE(attributes.at(1)->IsRequired());
    EXPECT_EQ(attributes.at(1)->IdDataType(), 21);
    EXPECT_EQ(attributes.at(1)->IdKind(), 2);
    EXPECT_TRUE(attributes.at(1)->HasTare()); // products carry the tare attribute
    EXPECT_FALSE(attributes.at(0)->HasTare());
    // Filling the object while loading must not leave it marked as changed.
    EXPECT_FALSE(attributes.at(1)->IsModified());
}

TEST_F(DbWeightingTypes, NewTypeWithAttributesAndItsOrder) {
    TDataSourceWeightingTypes* grid = Manager()->GetDataSourceWeightingTypes();
    TResultRec result;
    Manager()->AddWeightingType(result);
    // Kept in a variable because the attribute calls below overwrite result.Value.
    const int row = result.Value;
    grid->SetValue(row, 1, "Outbound");
    TDataSourceWeightingAttribType* attributes = Manager()->GetDataSourceWeightingAttribType();
    // Ties the attribute grid to the new type, so the attributes added next belong to it.
    attributes->SetMasterRecordIndex(row);
    for (qint32 idAttributeType : {10, 14, 17}) {
        Manager()->AddWeightingAttribType(result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        attributes->SetValue(result.Value, 1, idAttributeType);
    }
    // Marks row 1, attribute 14, as required while it is still in that place. The move then swaps
    // it with row 2, turning 10, 14, 17 into 10, 17, 14, and the flag has to travel with it to the
    // last row.
    attributes->SetValue(1, 9, true);
    ASSERT_TRUE(Manager()->MoveWeightingAttribTypeUp(2));

    Manager()->SaveTypes(0, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

    // Makes the next lookup read from the database, so the checks see what was stored and not the
    // grid's copy.
    Manager()->ReloadWeightingTypes = true;
    const qint32 id = Sql("select ID from WEIGHTING_TYPES where NAME = 'Outbound'").toInt();
    TWeightingAttribTypeList stored;
    Manager()->GetWeightingAttribTypes(id, stored);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.at(0)->IdAttributeType(), 10);
    EXPECT_EQ(stored.at(1)->IdAttributeType(), 17);
    EXPECT_EQ(stored.at(2)->IdAttributeType(), 14);
    EXPECT_TRUE(stored.at(2)->IsRequired());
    EXPECT_EQ(stored.at(2)->Name(), "Vehicle");
}

TEST_F(DbWeightingTypes, SwitchingATypeOffIsSaved) {
    const qint32 id = NewType("Sorting");
    TDataSourceWeightingTypes* grid = Manager()->GetDataSourceWeightingTypes();
    int row = -1;
    // The built-in types are in the grid too, so the new one is found by its ID and not by a fixed
    // row.
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->GetWeightingType(i)->Id() == id)
            row = i;
    ASSERT_GE(row, 0);
    // Column 2 holds the active flag, as the IS_ACTIVE check at the end shows.
    grid->SetValue(row, 2, false);
    TResultRec result;
    Manager()->SaveTypes(2, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Sql("select IS_ACTIVE from WEIGHTING_TYPES where ID = ?", {id}).toInt(), 0);
}

TEST_F(DbWeightingTypes, ACopySavedWithoutRenameIsRefusedAndRolledBack) {
    TDataSourceWeightingTypes* grid = Manager()->GetDataSourceWeightingTypes();
    TResultRec result;
    Manager()->CopyWeightingType(0, result); // "Weighing" with three attributes
    ASSERT_TRUE(result.IsOk);
    // Holds on to the copied item itself, so its state can be checked after the failed save.
    const TWeightingTypePtr copy = grid->GetWeightingType(result.Value);
    Manager()->SaveTypes(2, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, TMasterDataTexts::FormatNamed(strtxtServiceWeightingType003(), "Weighing"));
    // One row means that only the copied type is stored and nothing of the copy remained.
    EXPECT_EQ(Count("select count(*) from WEIGHTING_TYPES where NAME = 'Weighing'"), 1);
    // With ID 0 and the modified flag kept, the copy still counts as new and can be renamed and
    // saved again.
    EXPECT_EQ(copy->Id(), 0);
    EXPECT_TRUE(copy->IsModified());

    // There is no row 99 to copy; the call answers with a message.
    Manager()->CopyWeightingType(99, result);
    EXPECT_EQ(result.Info, strtxtFormElementTypes002());
}

// Built-in types are refused with a message, never "OK" with nothing done.
TEST_F(DbWeightingTypes, BuiltInTypeIsNotDeletedAndSaysSo) {
    TDataSourceWeightingTypes* grid = Manager()->GetDataSourceWeightingTypes();
    int row = -1;
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->GetWeightingType(i)->Id() == 12)
            row = i;
    TResultRec result;
    Manager()->DeleteWeightingType(row, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtManagerElemAttribTypes005());
    // The refusal must come before the row is marked, or a later save would still delete the type.
    EXPECT_FALSE(grid->GetWeightingType(row)->IsDeleted());
}

TEST_F(DbWeightingTypes, SameTypeTwiceOnAScaleRollsBackAllAssignments) {
    const qint32 b = NewType("B");
    // Type B was inserted past the manager, so its list has to be read again.
    Manager()->ReloadWeightingTypes = true;
    TWeightingTypeList types = Manager()->GetWeightingTypes();
    TWeightingTypePtr typeB, type12;
    for (const TWeightingTypePtr& type : types) {
        if (type->Id() == b)
            typeB = type;
        if (type->Id() == 12)
            type12 = type;
    }
    ASSERT_TRUE(typeB && type12);

    TDataSourceScaleWeighting* scales = Manager()->GetDataSourceScaleWeighting();
    Manager()->GetDataSourceWeightingForScale()->SetMasterRecordIndex(RowOfScale(scales, 301));
    TResultRec result;
    // A valid assignment placed before the duplicate; it would be stored if the save did not roll
    // everything back.
    Manager()->AddWeightingTypeToScale(*type12, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    Manager()->AddWeightingTypeToScale(*typeB, result);
    // The grid accepts the second B; only the save refuses it.
    Manager()->AddWeightingTypeToScale(*typeB, result);
    Manager()->SaveTypes(1, result);
    EXPECT_FALSE(result.IsOk);
    // The rows are type 12 at 0, B at 1 and B again at 2, so the failure points at the second B.
    EXPECT_EQ(result.Value, 2);
    EXPECT_EQ(result.Info, TMasterDataTexts::FormatNamed(strtxtServiceWeightingType001(), "B"));
    EXPECT_EQ(Count("select count(*) from SCALE_WEIGHT_TYPES where ID_SCALE = 301"), 0);
}

TEST_F(DbWeightingTypes, AssignmentsOnlyLeaveTypesUnsavedAndKeepOneDefault) {
    TDataSourceWeightingTypes* types = Manager()->GetDataSourceWeightingTypes();
    // An edit left waiting in the types grid, which a save of the assignments alone must not
    // write.
    types->SetValue(0, 1, "Renamed weighing");
    TDataSourceScaleWeighting* scales = Manager()->GetDataSourceScaleWeighting();
    TDataSourceWeightingForScale* assignments = Manager()->GetDataSourceWeightingForScale();
    assignments->SetMasterRecordIndex(RowOfScale(scales, 2)); // virtual scale: "Weighing" is its default
    TResultRec result;
    Manager()->AddWeightingTypeToScale(*types->GetWeightingType(1), result);
    ASSERT_TRUE(result.IsOk);
    // Column 3 is the default flag. Setting it on the new row has to take it away from "Weighing",
    // so that exactly one default is stored.
    assignments->SetValue(result.Value, 3, true);

    Manager()->SaveTypes(1, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Count("select count(*) from WEIGHTING_TYPES where NAME = 'Renamed weighing'"), 0);
    EXPECT_EQ(Count("select count(*) from SCALE_WEIGHT_TYPES where ID_SCALE = 2 and IS_DEFAULT = 1"), 1);
    // Count returns the first value of the query, so here it reads the ID of the default type. The
    // check before has made sure that just one row matches.
    EXPECT_EQ(Count("select ID_WEIGHTING_TYPE from SCALE_WEIGHT_TYPES where ID_SCALE = 2 and IS_DEFAULT = 1"),
              types->GetWeightingType(1)->Id());
}

} // namespace

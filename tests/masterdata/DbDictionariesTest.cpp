/*
 * Checks that the dictionary manager keeps its objects and the DICTIONARIES and DICTIONARY_ITEMS
 * tables in step. The tests edit through two grids: the dictionary grid, and the item grid, which
 * follows the dictionary row focused as master. Edits stay in memory until a save, whose outcome
 * comes back in a TResultRec. A test reloads the grid first, then edits and saves, and reads the
 * tables by SQL or reloads again to see what was stored.
 */
#include "MasterDataDbTest.h"
#include "uMasterDataTexts.h"

namespace {

class DbDictionaries : public MasterDataDbTest {
protected:
    TManagerDictionaries* Manager() { return TManagerDictionaries::GetInstance(); }

    // A new dictionary with new items, through the grids.
    int AddDictionary(const QString& name, const QStringList& items) {
        // Needs FreshGrid() first, as grid starts out null. The manager returns the new row's
        // index in result.Value, and the new dictionary must be made the master row before items
        // are added, or they have no dictionary to go to.
        TResultRec result;
        Manager()->AddDictionary(result);
        const int row = result.Value;
        grid->SetValue(row, 1, name);
        Manager()->GetDataSourceItems()->SetMasterRecordIndex(row);
        for (const QString& item : items) {
            Manager()->AddDictionaryItem(result);
            EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
            Manager()->GetDataSourceItems()->SetValue(result.Value, 1, item);
        }
        return row;
    }

    // The flag has to be set before the grid is fetched. The pointer is replaced too, so code
    // after a reload must use grid and not an older copy.
    TDataSourceDictionaries* FreshGrid() {
        Manager()->ReloadNeeded = true;
        return grid = Manager()->GetDataSourceDictionaries();
    }

    TDataSourceDictionaries* grid = nullptr;
};

TEST_F(DbDictionaries, NewDictionaryWithItemsIsStoredUnderItsNewId) {
    FreshGrid();
    EXPECT_EQ(grid->rowCount(), 0); // system dictionaries are never edited here
    AddDictionary("Colours", {"Red", "Blue"});
    TResultRec result;
    Manager()->SaveDictionaries(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

    const qint32 id = Sql("select ID from DICTIONARIES where NAME = 'Colours'").toInt();
    // IDs above 300 mark the dictionaries added by users, and the counts in the next test rely on
    // the same limit.
    EXPECT_GT(id, 300);
    EXPECT_EQ(Count("select count(*) from DICTIONARY_ITEMS where ID_DICTIONARY = ?", {id}), 2);

    FreshGrid();
    ASSERT_EQ(grid->rowCount(), 1);
    TDictionaryItemList items;
    Manager()->GetDictionaryItems(items, id);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(Manager()->GetItemName(items.at(1)->Id()), "Blue");
}

// Nothing is stored, and the objects are as they were, so the corrected save
// stores all three dictionaries and their items.
TEST_F(DbDictionaries, DuplicateNameStoresNothingAndTheCorrectedSaveStoresAll) {
    FreshGrid();
    AddDictionary("Shapes", {"Round"});
    AddDictionary("Units", {"Box"}); // the name of system dictionary 5
    AddDictionary("Sizes", {"Large"});
    TResultRec result;
    Manager()->SaveDictionaries(result);
    EXPECT_FALSE(result.IsOk);
    // Value is the row of the refused dictionary: Shapes is 0, Units 1, Sizes 2.
    EXPECT_EQ(result.Value, 1);
    EXPECT_EQ(result.Info, TMasterDataTexts::FormatNamed(strtxtServiceDictionary001(), "Units"));
    EXPECT_EQ(Count("select count(*) from DICTIONARIES where ID > 300"), 0);
    // Shapes comes before the refused row, yet it must still have ID 0 and be marked as modified.
    // With an ID left over from the failed save, the next save could not treat it as new.
    EXPECT_EQ(grid->GetDictionary(0)->Id(), 0);
    EXPECT_TRUE(grid->GetDictionary(0)->IsModified());
    EXPECT_EQ(grid->GetDictionary(0)->Items().at(0)->Id(), 0);
    EXPECT_EQ(grid->GetDictionary(0)->Items().at(0)->IdDictionary(), 0);

    grid->SetValue(1, 1, "Packing units");
    Manager()->SaveDictionaries(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Count("select count(*) from DICTIONARIES where ID > 300"), 3);
    // The join counts just the items whose ID_DICTIONARY matches a stored dictionary, so an item
    // left with parent 0 would make the count fall short of 3.
    EXPECT_EQ(Count("select count(*) from DICTIONARY_ITEMS I join DICTIONARIES D on D.ID = I.ID_DICTIONARY "
                    "where D.ID > 300"),
              3);
}

TEST_F(DbDictionaries, DuplicateItemNamesTheDictionaryRow) {
    FreshGrid();
    AddDictionary("One", {});
    AddDictionary("Two", {});
    AddDictionary("Three", {"Same", "Same"});
    TResultRec result;
    Manager()->SaveDictionaries(result);
    EXPECT_FALSE(result.IsOk);
    // The two empty dictionaries put the faulty one in row 2, so its row can't be mistaken for the
    // duplicate item's own row, 1.
    EXPECT_EQ(result.Value, 2);
    EXPECT_EQ(result.Info, TMasterDataTexts::FormatNamed(strtxtServiceDictionary002(), "Same"));
}

// An item renamed to blanks is refused even when its dictionary is unchanged.
TEST_F(DbDictionaries, BlankItemNameIsRefusedInAnUnchangedDictionary) {
    FreshGrid();
    AddDictionary("Grades", {"A", "B"});
    TResultRec result;
    Manager()->SaveDictionaries(result);
    ASSERT_TRUE(result.IsOk);

    FreshGrid();
    Manager()->GetDataSourceItems()->SetMasterRecordIndex(0);
    Manager()->GetDataSourceItems()->SetValue(1, 1, "   ");
    Manager()->SaveDictionaries(result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtManagerDictionaries006());
    EXPECT_EQ(Count("select count(*) from DICTIONARY_ITEMS where NAME = 'B'"), 1);

    // The item dialog's single save refuses it too.
    TDictionaryItem item;
    // The item has a valid dictionary and no name, so the name alone is the cause of the refusal.
    item.SetIdDictionary(grid->GetDictionary(0)->Id());
    Manager()->SaveDictionaryItem(item, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtManagerDictionaries006());
}

TEST_F(DbDictionaries, DeletingMarksTheItemsAndBuiltInRowsStay) {
    FreshGrid();
    AddDictionary("Grades", {"A", "B"});
    TResultRec result;
    Manager()->SaveDictionaries(result);
    ASSERT_TRUE(result.IsOk);

    FreshGrid();
    Manager()->DeleteDictionary(0, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    Manager()->SaveDictionaries(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Count("select count(*) from DICTIONARY_ITEMS where NAME in ('A', 'B') and IS_DELETED = 1"), 2);

    // The argument is a grid row, not an ID. The grid held one dictionary, so 5 lies past its end,
    // as -1 lies before the start of the items.
    Manager()->DeleteDictionary(5, result);
    EXPECT_EQ(result.Info, strtxtDeleteMessage001());
    Manager()->DeleteDictionaryItem(-1, result);
    EXPECT_EQ(result.Info, strtxtDeleteMessage001());
}

TEST_F(DbDictionaries, AddingItemsNeedsAnOpenFocusedDictionary) {
    FreshGrid();
    TResultRec result;
    Manager()->AddDictionaryItem(result);
    EXPECT_EQ(result.Value, -1);
    EXPECT_EQ(result.Info, strtxtManagerDictionaries007());
}

TEST_F(DbDictionaries, LookUps) {
    Sql("update DICTIONARY_ITEMS set IS_ACTIVE = 0 where ID in (25, 26)");
    TDictionaryItemList items;
    // The second argument keeps one item in the list although it is inactive: 25 stays, 26 drops
    // out. With 0 just the active 23 is left, and the reused list is replaced, not appended to.
    Manager()->GetActiveDictionaryItems(5, 25, items);
    QList<qint32> ids;
    for (const TDictionaryItemPtr& item : items)
        ids.append(item->Id());
    EXPECT_EQ(ids, (QList<qint32>{23, 25}));
    Manager()->GetActiveDictionaryItems(5, 0, items);
    EXPECT_EQ(items.size(), 1);

    EXPECT_EQ(Manager()->GetUnitName(25), "g");
    EXPECT_TRUE(Manager()->GetUnitName(11).isEmpty()); // an item of another dictionary
    EXPECT_EQ(Manager()->GetItemName(11), "Whole number");
    EXPECT_TRUE(Manager()->GetItemName(9999).isEmpty());
}

} // namespace

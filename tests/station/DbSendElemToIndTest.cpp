// The indicator tables on a real database: the record a product sends, the
// record-number check, the stored rows of elements, scales and groups, the
// save that fails part-way and the table settings.
#include "SendElemToIndFixture.h"

#include <QSqlQuery>

namespace {

using namespace SendElemToIndData;

// Builds a row with just the two fields the record-number check is tested on, the code and the
// tick; it needs no database.
std::unique_ptr<TElementSendToInd> Record(const QString& code, bool active = true) {
    auto row = std::make_unique<TElementSendToInd>();
    row->CustomCode = code;
    row->IsActive = active;
    return row;
}

// ---- the record sent for an element ----

struct TFillCase {
    const char* Name;
    qint32 IdElement;
    qint32 IdElementType;
    // The test walks the record's own arrays and uses the same index here, so these sizes must
    // match SendTexts and SendValues or the loop would read past the end.
    std::array<const char*, 15> Texts;
    std::array<double, 5> Values;
};

// Joins the database fixture with the parameter, because the fill looks the product up by its ID.
class DbSendElemToIndFill : public SendElemToIndDbTest, public ::testing::WithParamInterface<TFillCase> {};

TEST_P(DbSendElemToIndFill, FillsTheRecordFromTheElement) {
    const TFillCase& c = GetParam();
    TElementSendToInd row;
    // The two IDs are the whole input: what the fill writes has to be found through them.
    row.IdElement = c.IdElement;
    row.IdElementType = c.IdElementType;
    // Left from an earlier send: must not survive.
    row.SendTexts.fill(QStringLiteral("stale"));
    // Starts every number at 9, so an expected 0 shows that the fill wrote it and did not merely
    // leave it alone.
    row.SendValues.fill(9);
    TManagerSendElemToInd::FillElementParams(row);
    for (size_t i = 0; i < row.SendTexts.size(); ++i)
        EXPECT_EQ(row.SendTexts[i], QString::fromLatin1(c.Texts[i])) << "text " << i + 1;
    for (size_t i = 0; i < row.SendValues.size(); ++i)
        EXPECT_DOUBLE_EQ(row.SendValues[i], c.Values[i]) << "number " << i + 1;
}

// Padded positions are right-aligned to ten characters, as in seven spaces and "400"; the others
// are sent as they are. The order is the order of the positions in the record, so an entry moved
// here means another field.
constexpr std::array<const char*, 15> Defaults = {
    "         0", "         0", "0",          "1",          "7", "2", "3", "       400",
    "       600", "1",          "        10", "        25", "2", "1", "0"};
constexpr std::array<const char*, 15> Empty = {"", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};

// The Bread row differs from the defaults in two places: the fifth text is "5" instead of "7", and
// the eighth has eleven characters where the padded width is ten. The lambda turns Name into the
// test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Elements, DbSendElemToIndFill,
    ::testing::Values(
        TFillCase{"ProductWithoutValuesTakesTheDefaults", Apple, Products, Defaults, {0, 0, 0, 0, 0}},
        // A padded position longer than its width is sent whole.
        TFillCase{"ProductValuesWinAndALongPaddedValueIsNotCut",
                  Bread,
                  Products,
                  {"         0", "         0", "0", "1", "5", "2", "3", "12345678901", "       600", "1",
                   "        10", "        25", "2", "1", "0"},
                  {1.25, 0, 12.5, 0, 0}},
        TFillCase{"OtherElementTypeIsEmptyAndZero", Box, Packages, Empty, {0, 0, 0, 0, 0}},
        TFillCase{"MissingProductIsEmptyAndZero", 999999, Products, Empty, {0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- record numbers ----

struct TCodesCase {
    const char* Name;
    std::vector<std::pair<const char*, bool>> Rows; // code, ticked
    bool Ok;
    // Zero-based index of the reported row in the whole list, unticked rows included.
    int Position;
    // Held as a function, so the message is fetched when the test compares it and not when the
    // table of cases is built.
    QString (*Text)();
};

// Fills the Text column of the cases that pass, where the test does not call it.
QString NoText() {
    return {};
}

// Needs no database fixture: the check is static and works on the list it is given.
class SendElemToIndCodes : public ::testing::TestWithParam<TCodesCase> {};

TEST_P(SendElemToIndCodes, ChecksTheRecordNumbersAsOneTable) {
    const TCodesCase& c = GetParam();
    TElementSendList list;
    for (const auto& [code, ticked] : c.Rows)
        list.push_back(Record(QString::fromLatin1(code), ticked));
    TResultRec result;
    TManagerSendElemToInd::ValidateCodes(list, result);
    EXPECT_EQ(result.IsOk, c.Ok);
    // Value and Info are compared for refused tables alone, so Position 0 in a passing case says
    // nothing.
    if (!c.Ok) {
        EXPECT_EQ(result.Value, c.Position);
        EXPECT_EQ(result.Info, c.Text());
    }
}

// For a duplicate the earlier row of the pair is reported: 0003, 0005, 0005 gives position 1, and
// 0001 with 1 gives 0. In the last case the rows at 0 and 1 are unticked, so 0002 at index 2 has
// no partner and the ticked 0000 at index 3 is the one refused.
INSTANTIATE_TEST_SUITE_P(
    Tables, SendElemToIndCodes,
    ::testing::Values(
        TCodesCase{"DistinctNumbers", {{"0001", true}, {"0002", true}, {"0010", true}}, true, 0, NoText},
        TCodesCase{
            "ZeroIsNoNumber", {{"0001", true}, {"0000", true}}, false, 1, strtxtManagerSendElemToInd_001},
        TCodesCase{"EmptyIsNoNumber", {{"  ", true}}, false, 0, strtxtManagerSendElemToInd_001},
        TCodesCase{
            "TextIsNoNumber", {{"0001", true}, {"A1", true}}, false, 1, strtxtManagerSendElemToInd_001},
        TCodesCase{"SameNumberTwice",
                   {{"0003", true}, {"0005", true}, {"0005", true}},
                   false,
                   1,
                   strtxtManagerSendElemToInd_002},
        // Both are record 1 of the indicator: one would overwrite the other.
        TCodesCase{"SameNumberWrittenTwoWays",
                   {{"0001", true}, {"1", true}},
                   false,
                   0,
                   strtxtManagerSendElemToInd_002},
        // Unticked rows are not sent: neither their numbers nor their
        // duplicates count, yet the position is the row's in the list.
        TCodesCase{"UntickedRowsAreNotChecked",
                   {{"0000", false}, {"0002", false}, {"0002", true}, {"0000", true}},
                   false,
                   3,
                   strtxtManagerSendElemToInd_001}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- stored rows ----

TEST_F(SendElemToIndDbTest, ElementsScalesAndGroupsAreStoredAndReadBack) {
    Sql(QStringLiteral(
        "INSERT INTO SCALES (ID, NAME, NUMBER_IN_QUEUE, IS_DELETED) VALUES (11, 'Line B', 2, 0)"));
    Sql(QStringLiteral(
        "INSERT INTO SCALES (ID, NAME, NUMBER_IN_QUEUE, IS_DELETED) VALUES (12, 'Line A', 1, 0)"));
    // Queue number 0 would put this scale first in the list if deleted scales were not left out.
    Sql(QStringLiteral(
        "INSERT INTO SCALES (ID, NAME, NUMBER_IN_QUEUE, IS_DELETED) VALUES (13, 'Gone', 0, 1)"));
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    // TableId chooses the element type, so it is set before the elements are asked for, here and
    // after each new GetInstance.
    manager->TableId = Products;
    TElementSendList& elements = manager->GetElements();
    // Active, not deleted products by name; the inactive one is not offered.
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements.front()->Name(), "Apple");
    EXPECT_EQ(elements.front()->CustomName, "Apple") << "the name the indicator shows defaults to the name";
    // Id() is the ID of the stored indicator row, not of the product; it is 0 as long as the
    // product is merely offered.
    EXPECT_EQ(elements.front()->Id(), 0);
    EXPECT_FALSE(elements.front()->IsModified());
    auto* source = manager->GetElementsDataSource();
    source->setData(source->index(0, TDataSourceSendElemToInd::colIsActive), Qt::Checked, Qt::CheckStateRole);
    // The data source normalises what is typed: "7" becomes the four-digit "0007", and the custom
    // name below loses its outer spaces.
    source->setData(source->index(0, TDataSourceSendElemToInd::colCode), QStringLiteral("7"));
    source->setData(source->index(0, TDataSourceSendElemToInd::colCustomName),
                    QStringLiteral("  Red apple "));
    EXPECT_EQ(elements.front()->CustomCode, "0007");
    EXPECT_EQ(elements.front()->CustomName, "Red apple");

    TElementSendList& scales = manager->GetScales();
    // The queue order, deleted scales left out.
    ASSERT_GE(scales.size(), 2u);
    EXPECT_EQ(scales.at(0)->Name(), "Line A");
    EXPECT_EQ(scales.at(1)->Name(), "Line B");
    EXPECT_EQ(RowOf(scales, 13), nullptr);
    auto* scaleSource = manager->GetScalesDataSource();
    // A refused edit shows in the return value of setData, so the result is checked here and not
    // just the stored value.
    EXPECT_FALSE(scaleSource->setData(scaleSource->index(0, TDataSourceSendScaleToInd::colLineNr), "2a"))
        << "line numbers are digits only";
    ASSERT_TRUE(scaleSource->setData(scaleSource->index(0, TDataSourceSendScaleToInd::colLineNr), "5"));
    scaleSource->setData(scaleSource->index(0, TDataSourceSendScaleToInd::colIsActive), Qt::Checked,
                         Qt::CheckStateRole);

    TResultRec result;
    // AddGroup hands back the index of the new row in result.Value, and the edits below address
    // the group by it. Save gets the same result object, so the index has to be used before that
    // call.
    manager->AddGroup(result);
    ASSERT_TRUE(result.IsOk);
    auto* groupSource = manager->GetGroupsDataSource();
    groupSource->setData(groupSource->index(result.Value, TDataSourceSendGroupToInd::colCustomName), "Hall");
    EXPECT_FALSE(
        groupSource->setData(groupSource->index(result.Value, TDataSourceSendGroupToInd::colLinesNr), "2;5"))
        << "digits and commas only";
    groupSource->setData(groupSource->index(result.Value, TDataSourceSendGroupToInd::colLinesNr), "2,5");

    // One call stores the three lists together; elements, scales and groups are each read back
    // below.
    manager->Save(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_GT(elements.front()->Id(), 0) << "a new row takes its ID";
    EXPECT_FALSE(manager->IsModified());
    // Five products are offered but one was edited, so the untouched four must not leave rows
    // behind.
    EXPECT_EQ(StoredRows(Products), 1) << "only the edited element is stored";

    // A new instance has nothing in memory, so what follows comes from the database. The lists and
    // data sources taken from the old instance must not be used past this point; they are fetched
    // again.
    TManagerSendElemToInd::ReleaseInstance();
    manager = TManagerSendElemToInd::GetInstance();
    manager->TableId = Products;
    TElementSendToInd* apple = RowOf(manager->GetElements(), Apple);
    ASSERT_NE(apple, nullptr);
    EXPECT_TRUE(apple->IsActive);
    EXPECT_EQ(apple->CustomCode, "0007");
    EXPECT_EQ(apple->CustomName, "Red apple");
    // Bread was never edited and has no stored row, yet it is still offered, unticked.
    EXPECT_FALSE(RowOf(manager->GetElements(), Bread)->IsActive);
    TElementSendToInd* lineA = RowOf(manager->GetScales(), 12);
    ASSERT_NE(lineA, nullptr);
    EXPECT_EQ(lineA->LineNr, 5);
    EXPECT_TRUE(lineA->IsActive);
    ASSERT_EQ(manager->GetGroups().size(), 1u);
    EXPECT_EQ(manager->GetGroups().front()->CustomName, "Hall");
    EXPECT_EQ(manager->GetGroups().front()->LinesNr, "2,5");
    // Stored again: updated in place, not a second row.
    manager->GetElementsDataSource()->setData(
        manager->GetElementsDataSource()->index(0, TDataSourceSendElemToInd::colCode), "0008");
    manager->Save(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(StoredRows(Products), 1);
}

TEST_F(SendElemToIndDbTest, GroupAddedAndDeletedBeforeSavingStoresNothing) {
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    TResultRec result;
    manager->AddGroup(result);
    // Copied out because DeleteGroup receives the same result object and may overwrite Value.
    const int added = result.Value;
    manager->DeleteGroup(added, result);
    ASSERT_TRUE(result.IsOk);
    // The list is empty by now, so this index is out of range; the call has to refuse it with a
    // message.
    manager->DeleteGroup(added + 1, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Info, strtxtDeleteMessage001());
    // The result comes in with IsOk false from the refused delete, so Save has to set it afresh.
    manager->Save(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Counted without an element type, so a leftover row of another kind would show up as well.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM IND_ELEMENTS")).toInt(), 0);
}

TEST_F(SendElemToIndDbTest, SaveFailingAtARowRollsBackAndKeepsTheEdits) {
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    manager->TableId = Products;
    TElementSendList& elements = manager->GetElements();
    ASSERT_EQ(elements.size(), 5u);
    elements.at(0)->SetCustomCode(QStringLiteral("0001"));
    elements.at(1)->SetCustomCode(QStringLiteral("0002"));
    // Longer than the column holds: the database refuses the third row.
    elements.at(2)->SetCustomCode(QString(30, QLatin1Char('9')));
    // The codes were set on the rows themselves and not through setData, so the data source is
    // told of the change by hand.
    manager->GetElementsDataSource()->SetModified(true);
    TResultRec result;
    manager->Save(result);
    EXPECT_FALSE(result.IsOk);
    // Value is the zero-based index of the refused row, so the third row gives 2; CustomValue1
    // tells which list it belongs to.
    EXPECT_EQ(result.Value, 2);
    EXPECT_EQ(result.CustomValue1, 0) << "the element list failed";
    EXPECT_FALSE(result.Info.isEmpty());
    EXPECT_EQ(StoredRows(Products), 0) << "the rows before it are rolled back";
    // The first two rows were accepted before the third was refused. Their IDs must go back to 0
    // and their modified flags must stay, or the next save would take them for stored rows and the
    // final count would not reach 3.
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(elements.at(row)->IsModified()) << row;
        EXPECT_EQ(elements.at(row)->Id(), 0) << row;
    }
    EXPECT_TRUE(manager->IsModified());
    // Put right, the same rows are stored.
    elements.at(2)->SetCustomCode(QStringLiteral("0003"));
    // No second SetModified is needed: the failed save left the manager modified.
    manager->Save(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(StoredRows(Products), 3);
}

TEST_F(SendElemToIndDbTest, TableSettingsAreKeptPerElementType) {
    TManagerSendElemToInd* manager = TManagerSendElemToInd::GetInstance();
    manager->TableId = Products;
    manager->TableNr = 4;
    manager->MaxRecords = 250;
    ASSERT_TRUE(manager->SaveTableSettings());
    manager->TableId = Packages;
    // Changing TableId does not load anything by itself. Nothing was saved for Packages, so the
    // load has to replace the 4 and 250 still in memory with 0.
    manager->LoadTableSettings();
    EXPECT_EQ(manager->TableNr, 0);
    EXPECT_EQ(manager->MaxRecords, 0);
    manager->TableId = Products;
    manager->LoadTableSettings();
    EXPECT_EQ(manager->TableNr, 4);
    EXPECT_EQ(manager->MaxRecords, 250);
    // Looks at the raw row as well: MaxRecords is kept as text under this key, so another key
    // would no longer find settings that are already stored.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT VALUE_STR_FIELD FROM CONFIGURATION WHERE KEY_FIELD = 'IND_ELEM_2'"))
            .toString(),
        "250");
}

} // namespace

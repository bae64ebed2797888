/*
 * Saves weighings through the manager into a local Firebird database and checks both the answer of
 * the save and the rows it left. The fixture first inserts an element, a weighing type and its
 * attributes, then prepares a scale object whose value list is built from those attributes. A test
 * fills that object, saves it, and reads the outcome back through a second object or by SQL. The
 * manager is a shared singleton whose callbacks the tests replace, so it is set up before each
 * test and released afterwards.
 */
#include "cConnectionFb.h"
#include "cManagerCustomScale.h"
#include "cManagerWeightingList.h"
#include "support/FirebirdTestDb.h"
#include "uAttributeDataType.h"
#include "uMessageTexts.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr qint32 kType = 700;       // weighing type with one attribute of every data type
constexpr qint32 kFirstAttr = 1001; // attribute type IDs kFirstAttr + index
constexpr qint32 kOtherText = 1100; // a second short-text attribute, not unique
constexpr qint32 kElement = 900;
constexpr qint32 kScale = 2; // the built-in virtual scale

// The position in this list matters: it gives the attribute type ID and the number on the list.
// Type 11 at index 0 becomes attribute 1001, and type 28 at index 12 becomes 1013.
const QList<qint32> kDataTypes = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 24, 27, 28};

// Common ground for the save tests. They start with one prepared but unsaved weighing in the scale
// member, and attribute values that are still empty.
class DbWeighingSave : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves just that function, so it has to be
        // checked here before any SQL is run.
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql(QStringLiteral("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                           "VALUES (%1, 'Wheat', 2, 1, 0)")
                .arg(kElement));
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'All', 1, 0)")
                .arg(kType));
        for (int i = 0; i < kDataTypes.size(); ++i) {
            const qint32 type = kDataTypes[i];
            // The two reference types get a kind of their own. For type 21 it is 2, the same
            // number as the element type of the row inserted above.
            const qint32 kind = type == 16 ? 5 : (type == 21 ? 2 : 0);
            AddAttribute(kFirstAttr + i, type, kind, i, type == 17);
        }
        // Shares data type 17 with the unique attribute but is not unique itself, so a test can
        // put the same text into both. Tests that leave it empty also show how an attribute
        // without a value is treated.
        AddAttribute(kOtherText, 17, 0, 50, false);
        manager = TManagerCustomScale::GetInstance();
        // Fixed formats make the weighing numbers predictable: the first one saved is "1/" and the
        // year. With an empty PrintReceipt no receipt is made unless a test installs its own
        // callback.
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};
        scale.SetId(kScale);
        scale.SetIdUnit(23);
        scale.SetAccuracy(2);
        // Has to come last, because it uses the manager and builds the value list from the
        // attribute rows inserted above.
        NewWeighing(scale);
    }
    void TearDown() override {
        TManagerCustomScale::ReleaseInstance();
        TManagerWeightingList::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // The attribute type is updated if its ID already exists, so this also works for an ID the
    // database brings along. The link to the weighing type is a plain insert, so call this once
    // per attribute. The first arg fills both places marked %1. An attribute added after SetUp
    // reaches a weighing through the next NewWeighing.
    void AddAttribute(qint32 id, qint32 dataType, qint32 kind, int order, bool unique) {
        Sql(QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, "
                           "IS_ACTIVE, IS_DELETED) "
                           "VALUES (%1, 'Attr %1', %2, %3, 1, 0) MATCHING (ID)")
                .arg(id)
                .arg(dataType)
                .arg(kind));
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
                "IS_UNIQUE, IS_DELETED) VALUES (%1, %2, %3, %4, 0)")
                .arg(kType)
                .arg(id)
                .arg(order)
                .arg(unique ? 1 : 0));
    }

    // The scale and the type are set after the reset, so that the reset cannot undo them. The
    // value list is built anew, so values have to be filled in after this call, not before.
    // Calling it again on a saved object starts another new weighing.
    void NewWeighing(TCustomScaleWeighing& target) {
        target.WeightingItem.ResetForNewWeighing();
        target.WeightingItem.SetIdScale(kScale);
        target.WeightingItem.SetIdWeightingType(kType);
        manager->BuildAttributeValues(kType, target.ListAttributeValues);
    }
    // Finds a value by data type. The second short-text attribute is skipped, since otherwise type
    // 17 would match two entries. The result is null when the type is not in the list, and the
    // callers use it unchecked, so the target must have gone through NewWeighing or a load.
    TWeightingAttribTypeValuePtr Value(TCustomScaleWeighing& target, qint32 dataType) {
        for (const auto& value : target.ListAttributeValues)
            if (value->IdDataType() == dataType && value->IdAttributeType() != kOtherText)
                return value;
        return nullptr;
    }
    // Gives a value to each of the 13 attributes from kDataTypes and leaves kOtherText empty, so a
    // save writes 13 value rows. The decimals have more digits than are kept, to make the rounding
    // visible. The value of type 21 must be the ID of an existing element.
    void FillEveryType(TCustomScaleWeighing& target, const QString& ticket) {
        Value(target, 11)->SetAttrValue(42);
        Value(target, 12)->SetAttrValue(12.345);
        Value(target, 13)->SetAttrValue(QDate(2026, 3, 4));
        Value(target, 14)->SetAttrValue(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        Value(target, 15)->SetAttrValue(QTime(8, 9, 10));
        Value(target, 16)->SetAttrValue(23);
        Value(target, 17)->SetAttrValue(ticket);
        Value(target, 18)->SetAttrValue(QStringLiteral("a long text"));
        Value(target, 19)->SetAttrValue(1);
        Value(target, 21)->SetAttrValue(kElement);
        Value(target, 24)->SetAttrValue(QStringLiteral("plain"));
        Value(target, 27)->SetAttrValue(1.23456);
        Value(target, 28)->SetAttrValue(7.25);
    }
    // Action 0 is the ordinary save, for new weighings and for edits alike; the two-pass test uses
    // 2 to complete a first pass. The result starts out fresh on each call, so nothing from an
    // earlier save can show in it.
    TResultRec Save(TCustomScaleWeighing& target, qint32 action = 0, const QString& series = QString()) {
        TResultRec result;
        manager->SaveWeighing(action, 1, result, target, series);
        return result;
    }
    int CountWeighings() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")).toInt(); }
    static QString Year() { return QString::number(QDate::currentDate().year()); }

    // Points to the singleton and does not own it. A test that releases the instance must fetch
    // the pointer again.
    TManagerCustomScale* manager = nullptr;
    TCustomScaleWeighing scale;
};

} // namespace

TEST_F(DbWeighingSave, SingleWeighingWithEveryDataTypeIsReadBackExactly) {
    // The net is not set here; it is read back below as 1200.5 - 200.25 = 1000.25. These values
    // have exact binary forms, so the comparison does not hang on rounding.
    scale.WeightingItem.SetValueGross(1200.5);
    scale.WeightingItem.SetValueTare(200.25);
    scale.WeightingItem.SetValueReal(1000.25);
    scale.WeightingItem.SetAlibiNbr(17);
    FillEveryType(scale, QStringLiteral("T-1"));
    const TResultRec result = Save(scale);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    ASSERT_GT(result.ValueID, 0);
    EXPECT_EQ(result.Value, result.ValueID);
    EXPECT_TRUE(scale.WeightingItem.SavedAsNew);
    EXPECT_EQ(scale.WeightingItem.IdLastSavedWeighing, result.ValueID);
    // A successful save clears the change marks, so the object is in step with its row.
    EXPECT_FALSE(scale.IsAnythingModified());

    // Loaded into a fresh object, so that nothing compared below can be left over from the one
    // that was saved.
    TCustomScaleWeighing loaded;
    loaded.WeightingItem.SetId(result.ValueID);
    TResultRec load;
    manager->LoadWeighing(loaded, false, load);
    ASSERT_TRUE(load.IsOk) << load.Info.toStdString();
    const TCustomWeighting& w = loaded.WeightingItem;
    EXPECT_EQ(w.Nbr(), QStringLiteral("1/") + Year());
    EXPECT_DOUBLE_EQ(w.ValueGross(), 1200.5);
    EXPECT_DOUBLE_EQ(w.ValueTare(), 200.25);
    EXPECT_DOUBLE_EQ(w.ValueNet(), 1000.25);
    EXPECT_DOUBLE_EQ(w.ValueReal(), 1000.25);
    EXPECT_EQ(w.AlibiNbr(), 17);
    EXPECT_EQ(w.IdUnit(), 23);
    EXPECT_EQ(w.IdWeightingType(), kType);
    EXPECT_FALSE(w.IsModified());

    // One more than was stored: the attribute left empty is listed too, giving 14 entries for 13
    // values.
    ASSERT_EQ(loaded.ListAttributeValues.size(), kDataTypes.size() + 1);
    EXPECT_EQ(Value(loaded, 11)->AttrValue().toInt(), 42);
    EXPECT_DOUBLE_EQ(Value(loaded, 12)->AttrValue().toDouble(), 12.35); // two decimals
    EXPECT_EQ(Value(loaded, 13)->AttrValue().toDate(), QDate(2026, 3, 4));
    EXPECT_EQ(Value(loaded, 14)->AttrValue().toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(Value(loaded, 15)->AttrValue().toTime(), QTime(8, 9, 10));
    EXPECT_EQ(Value(loaded, 16)->AttrValue().toInt(), 23);
    // The text of a dictionary item comes from the database's own data, so it is just required to
    // be there. The element's name was inserted by the fixture and can be compared exactly.
    EXPECT_FALSE(Value(loaded, 16)->ValueItemText().isEmpty());
    EXPECT_EQ(Value(loaded, 17)->AttrValue().toString(), QStringLiteral("T-1"));
    EXPECT_EQ(Value(loaded, 18)->AttrValue().toString(), QStringLiteral("a long text"));
    EXPECT_EQ(Value(loaded, 19)->AttrValue().toInt(), 1);
    EXPECT_EQ(Value(loaded, 21)->AttrValue().toInt(), kElement);
    EXPECT_EQ(Value(loaded, 21)->ValueItemText(), QStringLiteral("Wheat"));
    EXPECT_EQ(Value(loaded, 24)->AttrValue().toString(), QStringLiteral("plain"));
    EXPECT_EQ(Value(loaded, 24)->AttrValueRTF().toString(), QStringLiteral("plain"));
    // Type 27 keeps four decimals, so 1.23456 becomes 1.2346. Type 28 keeps one, and the half is
    // rounded up: 7.25 becomes 7.3.
    EXPECT_DOUBLE_EQ(Value(loaded, 27)->AttrValue().toDouble(), 1.2346);
    EXPECT_DOUBLE_EQ(Value(loaded, 28)->AttrValue().toDouble(), 7.3);
    for (const auto& value : loaded.ListAttributeValues)
        EXPECT_FALSE(value->IsModified());
}

// The weighing list reads the stored values with the same typed columns as
// the weighing window; only a dictionary item or an element shows its text.
TEST_F(DbWeighingSave, TheListReadsEveryDataTypeAsTheWindowAndReferencesAsTheirTexts) {
    FillEveryType(scale, QStringLiteral("T-1"));
    const TResultRec result = Save(scale);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // The saved weighing is read twice, here as the window does it and below through the list
    // manager, and the two results are compared value by value.
    TCustomScaleWeighing edited;
    edited.WeightingItem.SetId(result.ValueID);
    TResultRec load;
    manager->LoadWeighing(edited, false, load);
    ASSERT_TRUE(load.IsOk) << load.Info.toStdString();
    TWeightingAttribTypeValueList listed;
    ASSERT_TRUE(TManagerWeightingList::GetInstance()->LoadAttrValues(result.ValueID, listed, false));
    ASSERT_EQ(listed.size(), edited.ListAttributeValues.size());
    for (const TWeightingAttribTypeValuePtr& shown : listed) {
        SCOPED_TRACE(shown->IdDataType());
        // Matched by attribute type ID rather than by position or data type: the two lists need
        // not share an order, and data type 17 occurs twice.
        TWeightingAttribTypeValuePtr held;
        for (const TWeightingAttribTypeValuePtr& value : edited.ListAttributeValues)
            if (value->IdAttributeType() == shown->IdAttributeType())
                held = value;
        ASSERT_TRUE(held);
        const bool reference = shown->IdDataType() == 16 || shown->IdDataType() == 21;
        // For these two the window holds the ID with the text beside it, while the list holds the
        // text as the value itself.
        if (reference) {
            EXPECT_FALSE(held->ValueItemText().isEmpty());
            EXPECT_EQ(shown->AttrValue().toString(), held->ValueItemText());
        } else {
            EXPECT_EQ(shown->AttrValue(), held->AttrValue());
        }
    }
}

TEST_F(DbWeighingSave, TareAboveGrossIsStoredSwappedAndNegativeWeighingNegates) {
    // Gross 200 with tare 1200 would give a net of -1000. The stored net is 1000, because the two
    // are swapped.
    scale.WeightingItem.SetValueGross(200);
    scale.WeightingItem.SetValueTare(1200);
    TResultRec result = Save(scale);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT VALUE_NET FROM WEIGHTINGS WHERE ID = %1").arg(result.ValueID))
            .toDouble(),
        1000);

    // This attribute is added after SetUp, so the value list already built for the scale member
    // does not have it. A second object built by NewWeighing does.
    AddAttribute(TServiceCustomScale::NegativeWeighingAttribute, 19, 0, 99, false);
    TCustomScaleWeighing negative;
    negative.SetId(kScale);
    negative.SetIdUnit(23);
    NewWeighing(negative);
    negative.FindAttributeValue(TServiceCustomScale::NegativeWeighingAttribute)->SetAttrValue(1);
    negative.WeightingItem.SetValueGross(1200);
    negative.WeightingItem.SetValueTare(200);
    negative.WeightingItem.SetValueReal(1000);
    result = Save(negative);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QSqlQuery query(connection->Connection());
    ASSERT_TRUE(
        query.exec(QStringLiteral("SELECT VALUE_GROSS, VALUE_TARE, VALUE_NET, VALUE_REAL FROM WEIGHTINGS "
                                  "WHERE ID = %1")
                       .arg(result.ValueID)) &&
        query.next());
    // Gross, tare and net change their sign when stored, while the real value stays at 1000.
    EXPECT_DOUBLE_EQ(query.value(0).toDouble(), -1200);
    EXPECT_DOUBLE_EQ(query.value(1).toDouble(), -200);
    EXPECT_DOUBLE_EQ(query.value(2).toDouble(), -1000);
    EXPECT_DOUBLE_EQ(query.value(3).toDouble(), 1000);
}

TEST_F(DbWeighingSave, FirstPassAndItsSecondPassMakeOneCompletedWeighing) {
    scale.WeightingItem.SetWeighingKind(TWeighting::KindFirstPass);
    // The identifier is what the second pass is found by: the lookup below takes it together with
    // the kind and the scale.
    scale.WeightingItem.SetWgtIdent(QStringLiteral("TRUCK-7"));
    scale.WeightingItem.SetValueGross(15000);
    FillEveryType(scale, QStringLiteral("P-1"));
    TResultRec first = Save(scale);
    ASSERT_TRUE(first.IsOk) << first.Info.toStdString();

    TResultRec found;
    manager->Service().FindWeighingByIdent(QStringLiteral("TRUCK-7"), TWeighting::KindFirstPass, kScale,
                                           found);
    ASSERT_TRUE(found.IsOk);
    EXPECT_EQ(found.ValueID, first.ValueID);

    // The second pass: the window loads the first pass and weighs the empty truck.
    TCustomScaleWeighing second;
    second.SetId(kScale);
    second.SetIdUnit(23);
    second.SetAccuracy(2);
    second.WeightingItem.SetId(first.ValueID);
    TResultRec load;
    manager->LoadWeighing(second, false, load);
    ASSERT_TRUE(load.IsOk);
    // The loaded weighing keeps its ID, and changing the kind makes it the second pass.
    second.WeightingItem.SetWeighingKind(TWeighting::KindDouble);
    // The first pass of 15000 goes in as the tare and the new 6000 as the gross. As the tare is
    // the larger, they are stored swapped: gross 15000, tare 6000, net 9000.
    second.WeightingItem.SetValueTare(second.WeightingItem.ValueFirstWeighing);
    second.WeightingItem.SetValueGross(6000);
    second.WeightingItem.SetAlibiNbr(31);
    const TResultRec done = Save(second, 2);
    ASSERT_TRUE(done.IsOk) << done.Info.toStdString();
    // The second pass completes the existing row, so the ID and the row count stay the same. It
    // still counts as newly saved, unlike a plain edit.
    EXPECT_EQ(done.ValueID, first.ValueID);
    EXPECT_TRUE(second.WeightingItem.SavedAsNew);
    EXPECT_EQ(CountWeighings(), 1);

    QSqlQuery query(connection->Connection());
    ASSERT_TRUE(
        query.exec(
            QStringLiteral("SELECT VALUE_GROSS, VALUE_TARE, VALUE_NET, WEIGHING_KIND, VALUE_WGT_1, "
                           "VALUE_WGT_2, ALIBI_NBR_2, DATE_WGT_1, DATE_WGT_2 FROM WEIGHTINGS WHERE ID = %1")
                .arg(first.ValueID)) &&
        query.next());
    EXPECT_DOUBLE_EQ(query.value(0).toDouble(), 15000);
    EXPECT_DOUBLE_EQ(query.value(1).toDouble(), 6000);
    EXPECT_DOUBLE_EQ(query.value(2).toDouble(), 9000);
    EXPECT_EQ(query.value(3).toInt(), 2);
    // The two passes are also kept in the order they were weighed, and the alibi number given with
    // the second pass goes to its own column.
    EXPECT_DOUBLE_EQ(query.value(4).toDouble(), 15000);
    EXPECT_DOUBLE_EQ(query.value(5).toDouble(), 6000);
    EXPECT_EQ(query.value(6).toInt(), 31);
    EXPECT_FALSE(query.value(7).isNull());
    EXPECT_FALSE(query.value(8).isNull());
    // The values of the first pass stay with the completed weighing.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHT_ATTR_VALUES WHERE ID_WEIGHTING = %1")
                         .arg(first.ValueID))
                  .toInt(),
              kDataTypes.size());
}

TEST_F(DbWeighingSave, EditOfAWeighingWithEqualPassesKeepsTheTarePass) {
    // A completed two-pass weighing of an empty vehicle: both passes 500.
    Sql(QStringLiteral(
            "EXECUTE PROCEDURE WEIGHTING_INSERT_UPDATE(0, 23, 1, 0, 0, %1, 0, 500, 500, 500, %2, NULL, 0, "
            "'', NULL, NULL, 1, 'E', 0, NULL, 1, NULL, 500)")
            .arg(kType)
            .arg(kScale));
    // The procedure's own answer is not read here, so the ID comes from the table, where the row
    // just inserted has the highest one.
    const qint32 id = Scalar(QStringLiteral("SELECT MAX(ID) FROM WEIGHTINGS")).toInt();
    // The second pass, with action 2 and the ID of the first. At 500 against 500 the net is 0, and
    // the values alone do not tell which pass was the tare.
    Sql(QStringLiteral(
            "EXECUTE PROCEDURE WEIGHTING_INSERT_UPDATE(2, 23, 1, 0, %1, %2, 500, 500, 0, 0, %3, NULL, 0, "
            "'', NULL, NULL, 2, 'E', 0, NULL, 1, NULL, 500)")
            .arg(id)
            .arg(kType)
            .arg(kScale));
    // Edit: the gross becomes 700, the tare stays 500.
    Sql(QStringLiteral(
            "EXECUTE PROCEDURE WEIGHTING_INSERT_UPDATE(0, 23, 1, 0, %1, %2, 500, 700, 200, 200, %3, NULL, 0, "
            "'', NULL, NULL, 2, 'E')")
            .arg(id)
            .arg(kType)
            .arg(kScale));
    QSqlQuery query(connection->Connection());
    ASSERT_TRUE(
        query.exec(QStringLiteral("SELECT VALUE_WGT_1, VALUE_WGT_2 FROM WEIGHTINGS WHERE ID = %1").arg(id)) &&
        query.next());
    // Does not fix which pass holds which weight. A sum of 1200 with a smaller value of 500 leaves
    // just the pair 700 and 500, so the edit changed one pass and kept the other.
    EXPECT_DOUBLE_EQ(query.value(0).toDouble() + query.value(1).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(std::min(query.value(0).toDouble(), query.value(1).toDouble()), 500);
}

TEST_F(DbWeighingSave, NumbersCountPerYearAndAGivenNumberResetsTheCounter) {
    EXPECT_EQ(Save(scale).IsOk, true);
    // Without this the next save would be an edit of the weighing just stored and would not draw a
    // number.
    NewWeighing(scale);
    scale.WeightingItem.SetValueGross(1);
    ASSERT_TRUE(Save(scale).IsOk);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT WEIGHT_NBR FROM WEIGHTINGS ORDER BY ID DESC")).toString(),
              QStringLiteral("2/") + Year());
    // Sets this year's counter to 100, so the next weighing gets 101.
    Sql(QStringLiteral("EXECUTE PROCEDURE WEIGHT_NBR_SELECT_NEW(1, 100)"));
    NewWeighing(scale);
    scale.WeightingItem.SetValueGross(1);
    ASSERT_TRUE(Save(scale).IsOk);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT WEIGHT_NBR FROM WEIGHTINGS ORDER BY ID DESC")).toString(),
              QStringLiteral("101/") + Year());
    // The counter row is updated in place, also when a number is given, so the year still has a
    // single row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTING_NBR")).toInt(), 1);
    // A second counter row for the same year is refused by the database.
    QSqlQuery query(connection->Connection());
    EXPECT_FALSE(
        query.exec(QStringLiteral("INSERT INTO WEIGHTING_NBR (YEAR_NBR, ACTUAL_WEIGHT_NBR) VALUES (%1, 1)")
                       .arg(Year())));
}

TEST_F(DbWeighingSave, DuplicateUniqueValueIsAFailureAndStoresNothing) {
    FillEveryType(scale, QStringLiteral("T-1"));
    ASSERT_TRUE(Save(scale).IsOk);
    const int before = CountWeighings();

    // The same text in another, non-unique attribute is no duplicate.
    TCustomScaleWeighing other;
    other.SetId(kScale);
    other.SetIdUnit(23);
    NewWeighing(other);
    // T-2 is stored here under the non-unique attribute. The third weighing then uses it under the
    // unique one and is accepted, because the check compares values of the same attribute type.
    other.FindAttributeValue(kOtherText)->SetAttrValue(QStringLiteral("T-2"));
    ASSERT_TRUE(Save(other).IsOk);
    TCustomScaleWeighing third;
    third.SetId(kScale);
    third.SetIdUnit(23);
    NewWeighing(third);
    Value(third, 17)->SetAttrValue(QStringLiteral("T-2"));
    ASSERT_TRUE(Save(third).IsOk) << "a value of another attribute type must not count";

    TCustomScaleWeighing again;
    again.SetId(kScale);
    again.SetIdUnit(23);
    NewWeighing(again);
    Value(again, 17)->SetAttrValue(QStringLiteral("T-1"));
    const TResultRec result = Save(again);
    EXPECT_FALSE(result.IsOk);
    // A refusal answers -1 in both fields, and the message names the value that was already taken.
    EXPECT_EQ(result.Value, -1);
    EXPECT_EQ(result.ValueID, -1);
    EXPECT_TRUE(result.Info.contains(QStringLiteral("T-1")));
    // The two accepted weighings were added and the refused one was not. The refusal does leave a
    // log row of type 3, so that row is not undone with the weighing.
    EXPECT_EQ(CountWeighings(), before + 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE TYPE_MSG = 3")).toInt(), 1);
    EXPECT_TRUE(Value(again, 17)->IsModified()) << "the operator can correct and retry";
}

TEST_F(DbWeighingSave, DatabaseErrorMidwayStoresNothingAndKeepsTheObjectsForARetry) {
    FillEveryType(scale, QStringLiteral("X-1"));
    // A value of an attribute type the database does not know fails after
    // the weighing row was written.
    auto broken = std::make_shared<TWeightingAttribTypeValue>();
    // The broken value goes at the end of the list, behind the valid ones, so valid values come
    // before the one that fails.
    broken->SetIdAttributeType(99999);
    broken->SetIdDataType(11);
    broken->SetAttrValue(1);
    scale.ListAttributeValues.append(broken);
    const TResultRec result = Save(scale);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    EXPECT_EQ(CountWeighings(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHT_ATTR_VALUES")).toInt(), 0);
    // The counter is undone as well, so a failed save uses up no weighing number.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTING_NBR")).toInt(), 0);
    for (const auto& value : scale.ListAttributeValues) {
        // No value may keep an ID from the undone save, or a retry would take it for a stored one.
        // The change marks stay on the values that were filled in; the empty kOtherText was never
        // modified.
        EXPECT_EQ(value->Id(), 0);
        EXPECT_EQ(value->IsModified(), !value->AttrValue().isNull()) << value->IdAttributeType();
    }
    scale.ListAttributeValues.removeLast();
    const TResultRec retry = Save(scale);
    ASSERT_TRUE(retry.IsOk) << retry.Info.toStdString();
    // The same objects are saved again without the broken value, and the 13 filled ones are
    // written in full.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHT_ATTR_VALUES")).toInt(), kDataTypes.size());
}

TEST_F(DbWeighingSave, PhotosAreStoredWithThumbnailsAndAMissingFileIsOnlyAWarning) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("cam1.jpg"));
    // A 4:3 picture, well above thumbnail size. Scaled to a width of 100 it has a height of 75,
    // which is checked below.
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(good, "JPG"));
    scale.SetCameraHandlingEnabled(true);
    scale.SetCameraSavePictures(true);
    // The missing file comes first, to show that it does not stop the good one after it. The good
    // photo is therefore the last in the list.
    for (const QString& path : {dir.filePath(QStringLiteral("gone.jpg")), good}) {
        auto photo = std::make_shared<TPhotoDB>();
        photo->SetCameraNbr(1);
        photo->SetFilePath(path);
        scale.WeightingItem.Photos.append(photo);
    }
    scale.WeightingItem.SetValueGross(10);
    auto detail = std::make_shared<TWeightingDetail>();
    detail->Value1 = 1.5;
    detail->Value2 = 2.5;
    scale.WeightingItem.Details.append(detail);
    // The 3 is the pack number, read back below as PackNr. Channels are counted from 0, and index
    // 3 is filled to show that a value beyond the first is kept in its place.
    auto pack = std::make_shared<TPackChannels>(3);
    pack->Channels[0]->Value = 1;
    pack->Channels[3]->Value = 4;
    scale.WeightingItem.PackChannels.append(pack);

    const TResultRec result = Save(scale);
    ASSERT_TRUE(result.IsOk) << "a stored weighing is reported as stored: " << result.Info.toStdString();
    // The warning is in InfoMessage and IsOk stays true, because the weighing itself was stored.
    EXPECT_TRUE(result.InfoMessage.contains(QStringLiteral("No file on disk: ")));
    EXPECT_GT(scale.WeightingItem.Photos.last()->Id(), 0);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_DETAILS WHERE VALUE_2_REAL = 2.5")).toInt(),
        1);

    TFilePictureList pictures;
    manager->LoadWeighingPhotos(result.ValueID, pictures);
    // One picture for two photos: the missing file leaves no picture to load. The caption is built
    // from the camera number, 1.
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_FALSE(pictures.first()->PictureBytes().isEmpty());
    EXPECT_EQ(pictures.first()->Caption(), FormatMessageText(strtxtServicePhotoWeightingList002(), {1}));
    const QByteArray thumb =
        Scalar(QStringLiteral("SELECT FILE_PHOTO_MIN FROM WEIGHTINGS_PHOTOS")).toByteArray();
    // The thumbnail is decoded instead of just being checked for content, which proves that it is
    // a JPEG of the expected size.
    QImage small;
    ASSERT_TRUE(small.loadFromData(thumb, "JPG"));
    EXPECT_EQ(small.size(), QSize(100, 75));

    TPackChannelsList packs;
    manager->LoadWeighingChannels(result.ValueID, packs);
    ASSERT_EQ(packs.size(), 1);
    EXPECT_EQ(packs.first()->PackNr, 3);
    EXPECT_DOUBLE_EQ(packs.first()->Channels[3]->Value, 4);
}

TEST_F(DbWeighingSave, PhotosToDiskKeepOnlyTheRenamedPath) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("snap.jpg"));
    QImage(40, 30, QImage::Format_RGB32).save(file, "JPG");
    scale.SetCameraHandlingEnabled(true);
    scale.SetCameraSavePictures(true);
    // With this switch the picture stays a file on disk, and the row keeps its path in place of
    // the bytes.
    scale.SetCameraSavePictureToDisk(true);
    auto photo = std::make_shared<TPhotoDB>();
    photo->SetCameraNbr(2);
    photo->SetFilePath(file);
    scale.WeightingItem.Photos.append(photo);
    scale.WeightingItem.SetValueGross(10);
    const TResultRec result = Save(scale);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    const QString stored = Scalar(QStringLiteral("SELECT FILE_PATH FROM WEIGHTINGS_PHOTOS")).toString();
    // The new name is made of the weighing number and the camera number: "1/" and the year, with
    // the slash turned into an underscore, then 2 for the camera. The folder stays the same.
    EXPECT_EQ(stored, dir.filePath(QStringLiteral("1_%1_2.jpg").arg(Year())));
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT FILE_PHOTO FROM WEIGHTINGS_PHOTOS")).isNull());
}

TEST_F(DbWeighingSave, ValidationRefusesOnlyTakenWeighings) {
    struct Case {
        qint32 scaleId, measurer, connectionKind, unit, handStatus;
        QString info; // empty: accepted
    };
    // A real scale needs a measurer, then a connection, then a unit, each with its own message. A
    // hand status of 1 lifts the first two demands, and so does the virtual scale. The last row
    // shows that the virtual scale still needs a unit.
    const QList<Case> cases = {
        {5, 0, 1, 23, 0, strtxtManagerCustomScale001()},
        {5, 3, 0, 23, 0, strtxtManagerCustomScale002()},
        {5, 3, 1, 0, 0, strtxtManagerCustomScale003()},
        {5, 0, 0, 23, 1, QString()},
        {kScale, 0, 0, 23, 0, QString()},
        {kScale, 0, 0, 0, 0, strtxtManagerCustomScale003()},
    };
    for (const Case& c : cases) {
        TCustomScaleWeighing target;
        target.SetId(c.scaleId);
        target.SetIdMeasurer(c.measurer);
        target.SetIdMeasurerConnection(c.connectionKind);
        target.SetIdUnit(c.unit);
        target.WeightingItem.HandStatus = c.handStatus;
        TResultRec result;
        manager->ValidateScaleForWeighing(target, result);
        EXPECT_EQ(result.IsOk, c.info.isEmpty()) << c.scaleId << " " << c.measurer;
        EXPECT_EQ(result.Info, c.info);
    }
    // A refused new weighing stores nothing; an edit of a stored one goes through.
    scale.SetIdUnit(0);
    scale.WeightingItem.SetValueGross(5);
    EXPECT_FALSE(Save(scale).IsOk);
    EXPECT_EQ(CountWeighings(), 0);
    scale.SetIdUnit(23);
    const TResultRec stored = Save(scale);
    ASSERT_TRUE(stored.IsOk);
    scale.SetIdUnit(0);
    // With an ID set the save is an edit. The unit is 0 again, which was refused for the new
    // weighing above, but is no obstacle here.
    scale.WeightingItem.SetId(stored.ValueID);
    scale.WeightingItem.SetValueGross(6);
    const TResultRec edit = Save(scale);
    EXPECT_TRUE(edit.IsOk) << edit.Info.toStdString();
    EXPECT_EQ(CountWeighings(), 1);
}

TEST_F(DbWeighingSave, StationWithoutDatabaseAndDeletion) {
    // With this switch a new weighing succeeds without touching the database, so there is no row
    // and the answer carries the ID 0.
    scale.SetWeighingWithoutDBSaved(true);
    scale.WeightingItem.SetValueGross(5);
    TResultRec result = Save(scale);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(result.Info, QStringLiteral("Weighing without DB saved"));
    EXPECT_EQ(result.ValueID, 0);
    EXPECT_EQ(CountWeighings(), 0);

    scale.SetWeighingWithoutDBSaved(false);
    FillEveryType(scale, QStringLiteral("D-1"));
    const TResultRec stored = Save(scale);
    ASSERT_TRUE(stored.IsOk);
    // The switch is on again, yet deleting a weighing that is already stored still reaches the
    // database. The answer carries the ID 0 as before.
    scale.SetWeighingWithoutDBSaved(true);
    scale.WeightingItem.SetId(stored.ValueID);
    scale.WeightingItem.SetIsDeleted(true);
    result = Save(scale);
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(result.ValueID, 0);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT IS_DELETED FROM WEIGHTINGS WHERE ID = %1").arg(stored.ValueID)).toInt(),
        1);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHT_ATTR_VALUES WHERE COALESCE(IS_DELETED, 0) = 0"))
            .toInt(),
        0);
    // Deletion marks rows and does not remove them: the 13 values are still there, and none of
    // them counts as undeleted.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHT_ATTR_VALUES")).toInt(), kDataTypes.size());
    // A new weighing that was deleted before it was stored: nothing, status 3.
    Sql(QStringLiteral(
            "EXECUTE PROCEDURE WEIGHTING_INSERT_UPDATE(0, 23, 1, 1, 0, %1, 0, 1, 1, 1, %2, NULL, 0, '', "
            "NULL, NULL, 0, '')")
            .arg(kType)
            .arg(kScale));
    EXPECT_EQ(CountWeighings(), 1);
}

TEST_F(DbWeighingSave, ReceiptIsAskedForAfterANewWeighingOnly) {
    QList<TReceiptRequest> requests;
    manager->PrintReceipt = [&requests](const TReceiptRequest& request,
                                        TManagerCustomScale::TReceiptDone done) {
        // Keeps the request for the checks below and answers at once with success, so the save
        // gets no warning from the receipt.
        requests.append(request);
        TResultRec printed;
        printed.IsOk = true;
        done(printed);
    };
    scale.SetReceiptAutoPrint(true);
    // The indicator prints by itself, so in spite of the automatic receipt the request has Print
    // off. It is still made, and it carries the PDF folder.
    scale.SetMeasurerIsPrinting(true);
    scale.SetPdfFolder(QStringLiteral("/pdf/"));
    scale.WeightingItem.SetValueGross(5);
    const TResultRec first = Save(scale);
    ASSERT_TRUE(first.IsOk);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_FALSE(requests[0].Print) << "the indicator prints itself and asked for nothing";
    EXPECT_EQ(requests[0].ReceiptSelector, -1);
    EXPECT_EQ(requests[0].PdfFolder, QStringLiteral("/pdf/"));
    EXPECT_TRUE(requests[0].Silent);
    EXPECT_EQ(requests[0].IdWeighing, first.ValueID);

    NewWeighing(scale);
    // A print asked for by hand turns Print on even though the indicator prints itself.
    scale.WeightingItem.IsPrintRequested = true;
    scale.WeightingItem.SetValueGross(6);
    ASSERT_TRUE(Save(scale).IsOk);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[1].Print);

    // An edit prints nothing.
    scale.WeightingItem.SetId(first.ValueID);
    scale.WeightingItem.SetValueGross(7);
    ASSERT_TRUE(Save(scale).IsOk);
    EXPECT_EQ(requests.size(), 2);
}

TEST_F(DbWeighingSave, AReceiptThatFailsIsLoggedAndWarnedButTheWeighingStaysStored) {
    // IsOk is left at its default, which counts as a failure, so just the text is needed.
    TResultRec failed;
    failed.Info = QStringLiteral("The printer Office does not exist.");
    // Reads the log row of the receipt type for one weighing. The text is empty when there is
    // none, which the checks below use to show that nothing was logged.
    auto loggedFor = [this](qint32 idWeighing) {
        return Scalar(QStringLiteral(
                          "SELECT LOG_DATA FROM WEIGHTINGS_LOG WHERE TYPE_MSG = %1 AND ID_WEIGHTING = %2")
                          .arg(TManagerCustomScale::ReceiptLogType)
                          .arg(idWeighing))
            .toString();
    };

    // Known before the save returns: the save's own warning.
    manager->PrintReceipt = [&failed](const TReceiptRequest&, TManagerCustomScale::TReceiptDone done) {
        done(failed);
    };
    scale.WeightingItem.SetValueGross(5);
    QStringList late;
    // Unlike the fixture's Save, this passes a callback for warnings that come after the save has
    // returned. They are collected in the list above.
    auto save = [this, &late]() {
        TResultRec result;
        manager->SaveWeighing(0, 1, result, scale, QString(),
                              [&late](const QString& warning) { late << warning; });
        return result;
    };
    const TResultRec result = save();
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(CountWeighings(), 1);
    EXPECT_TRUE(result.InfoMessage.contains(failed.Info)) << result.InfoMessage.toStdString();
    // The warning is given once: it was already in the save's answer, so the late callback is not
    // used.
    EXPECT_TRUE(late.isEmpty());
    EXPECT_EQ(loggedFor(result.ValueID), failed.Info);

    // Known after the save returned (made off the window thread): logged and
    // handed to the caller then; the save itself answered no warning.
    TManagerCustomScale::TReceiptDone answer;
    manager->PrintReceipt = [&answer](const TReceiptRequest&, TManagerCustomScale::TReceiptDone done) {
        // Keeps the answer function instead of calling it, so the save returns while the receipt
        // is still open.
        answer = std::move(done);
    };
    NewWeighing(scale);
    scale.WeightingItem.SetValueGross(6);
    const TResultRec second = save();
    ASSERT_TRUE(second.IsOk);
    EXPECT_TRUE(second.InfoMessage.isEmpty()) << second.InfoMessage.toStdString();
    EXPECT_EQ(loggedFor(second.ValueID), QString());
    ASSERT_TRUE(answer);
    // Answers after the save has returned. The warning now goes to the callback and the log, and
    // the stored weighing is left alone.
    answer(failed);
    ASSERT_EQ(late.size(), 1);
    EXPECT_TRUE(late[0].contains(failed.Info)) << late[0].toStdString();
    EXPECT_EQ(loggedFor(second.ValueID), failed.Info);
    EXPECT_EQ(CountWeighings(), 2);

    // An answer after the station logic has gone changes nothing.
    NewWeighing(scale);
    scale.WeightingItem.SetValueGross(7);
    const TResultRec third = save();
    ASSERT_TRUE(third.IsOk);
    // Takes over the answer function of the third weighing, still uncalled, so that it outlives
    // the manager released on the next line.
    const TManagerCustomScale::TReceiptDone orphan = std::move(answer);
    TManagerCustomScale::ReleaseInstance();
    // The old pointer is no longer valid after the release. The new instance starts without the
    // fixture's settings, so the receipt callback is emptied again.
    manager = TManagerCustomScale::GetInstance();
    manager->PrintReceipt = {};
    // The call has to be harmless although its manager is gone: the list keeps its one earlier
    // warning, and the third weighing gets no log row.
    orphan(failed);
    EXPECT_EQ(late.size(), 1);
    EXPECT_EQ(loggedFor(third.ValueID), QString());
}

TEST_F(DbWeighingSave, CountingCalibrationUsesNetOrGross) {
    scale.WeightingItem.SetValueNet(10);
    scale.WeightingItem.SetValueGross(12);
    // An amount of 0 cannot be divided by, so the calibration is refused and the weighing stays
    // uncalibrated.
    scale.WeightingItem.CountingCalibAmount = 0;
    TResultRec result;
    manager->CalibrateCounting(scale, 1, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(scale.WeightingItem.IsCountingCalibrated);
    scale.WeightingItem.CountingCalibAmount = 4;
    // Mode 2 takes the gross: 12 / 4 = 3 per piece. The net would have given 10 / 4 = 2.5, so the
    // result shows which one was used.
    manager->CalibrateCounting(scale, 2, result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_DOUBLE_EQ(scale.WeightingItem.CountingPieceWeight, 3);
}

/*
 * Tests the activity grid's data source, which edits a list owned by someone else through row and
 * column indexes. Deleting marks a row instead of removing it, and numbers are then counted again
 * over the remaining rows. Changes show up in three places that must agree: the activities in the
 * list, the modified flags and the model signals.
 */
#include "cDataSourceQjActivities.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Three stored activities as loaded from the database: numbered, unmodified.
class QjActivitiesTest : public ::testing::Test {
protected:
    // Ids are 1001 to 1003 and activity ids 100 to 300, so a test can tell from either which
    // object sits in a row. The flag is cleared last, after the setters.
    void SetUp() override {
        for (int i = 1; i <= 3; ++i) {
            auto activity = std::make_shared<TItemQjActivity>();
            activity->SetId(1000 + i);
            activity->SetIdActivity(i * 100);
            activity->SetNr(i);
            activity->SetIsModified(false);
            list.append(activity);
        }
    }

    QList<qint32> IdActivities() const {
        QList<qint32> ids;
        for (const auto& activity : list)
            ids.append(activity->IdActivity());
        return ids;
    }
    QList<qint32> Numbers() const {
        QList<qint32> numbers;
        for (const auto& activity : list)
            numbers.append(activity->Nr());
        return numbers;
    }

    // The order of these members matters: source takes the address of list and tester that of
    // source, so each must be built before the next and destroyed after it.
    TItemQjActivityList list;
    TDataSourceQjActivities source{&list};
    // Checks every signal the grid sees against the rows it can read.
    QAbstractItemModelTester tester{&source, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(QjActivitiesTest, DeletedActivityStaysListedAndKeepsItsNumber) {
    ASSERT_TRUE(source.DeleteRecord(1));
    EXPECT_EQ(list.size(), 3);
    EXPECT_TRUE(list[1]->IsDeleted());
    // Row 1 keeps its 2 while the row after it moves from 3 to 2, so a number is unique only among
    // rows not deleted.
    EXPECT_EQ(Numbers(), (QList<qint32>{1, 2, 2}));
    EXPECT_TRUE(list[2]->IsModified()) << "its new number must be saved";
    EXPECT_FALSE(list[0]->IsModified());
    EXPECT_TRUE(source.IsModified());

    // A new activity counts after the ones not deleted.
    EXPECT_EQ(source.AppendRecord(), 3);
    EXPECT_EQ(Numbers(), (QList<qint32>{1, 2, 2, 3}));
    EXPECT_EQ(list[3]->Id(), 0);
    EXPECT_TRUE(list[3]->IsModified());

    // The list now has four rows, so 4 is the first index past the end.
    EXPECT_FALSE(source.DeleteRecord(4));
    EXPECT_FALSE(source.DeleteRecord(-1));
}

TEST_F(QjActivitiesTest, MovesAtTheEndsOrOutsideChangeNothing) {
    // Lowers the source's flag so that the check further down speaks for the refused moves alone.
    source.SetModified(false);
    QSignalSpy moved(&source, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&source, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(source.MoveUp(0));
    EXPECT_FALSE(source.MoveUp(-1));
    EXPECT_FALSE(source.MoveDown(2));
    EXPECT_FALSE(source.MoveDown(3));
    EXPECT_FALSE(source.MoveUp(7));
    EXPECT_EQ(IdActivities(), (QList<qint32>{100, 200, 300}));
    EXPECT_EQ(Numbers(), (QList<qint32>{1, 2, 3}));
    EXPECT_FALSE(source.IsModified());
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(QjActivitiesTest, MovedActivityIsTheSameObjectAtItsNewPlace) {
    // A holder (the focused row of an editor, say) keeps pointing at a live
    // activity that now carries its new number.
    const TItemQjActivityPtr held = list[0];
    QSignalSpy moved(&source, &QAbstractItemModel::rowsMoved);
    ASSERT_TRUE(source.MoveDown(0));
    EXPECT_EQ(list[1].get(), held.get());
    EXPECT_EQ(held->Nr(), 2);
    EXPECT_EQ(held->Id(), 1001);
    EXPECT_EQ(IdActivities(), (QList<qint32>{200, 100, 300}));
    EXPECT_EQ(Numbers(), (QList<qint32>{1, 2, 3}));
    EXPECT_TRUE(list[0]->IsModified());
    EXPECT_TRUE(source.IsModified());
    ASSERT_EQ(moved.count(), 1);
    // rowsMoved carries parent, first row, last row, target parent and target row. Qt counts the
    // target before the move, so one step down from row 0 is reported as 2, not 1; beginMoveRows
    // refuses 1 as a move onto itself.
    EXPECT_EQ(moved[0][1].toInt(), 0);
    EXPECT_EQ(moved[0][4].toInt(), 2);

    // Lifts 300 over 100, so the held activity changes place and number although the call names
    // another row.
    ASSERT_TRUE(source.MoveUp(2));
    EXPECT_EQ(IdActivities(), (QList<qint32>{200, 300, 100}));
    EXPECT_EQ(held->Nr(), 3);
    EXPECT_EQ(source.GetValue(2, 2).toInt(), 100);
}

// All cases write to row 0 in sequence. A Null therefore has something to wipe out: column 2 still
// holds 100 from the set-up, and columns 3, 4, 6 and 8 hold the value of the case before. It is
// read back as 0, an empty text, 0.0 or false, not as Null.
TEST_F(QjActivitiesTest, CellWritesGoThroughTheSettersAndNullMeansEmpty) {
    struct Case {
        int column;
        QVariant written;
        QVariant read;
    };
    const std::vector<Case> cases = {
        {1, 7, 7},           {2, QVariant(), 0},     {3, "Mixing", "Mixing"},
        {3, QVariant(), ""}, {4, 12.5, 12.5},        {4, QVariant(), 0.0},
        {5, 0.25, 0.25},     {6, true, true},        {6, QVariant(), false},
        {8, true, true},     {8, QVariant(), false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(source.SetValue(0, cases[i].column, cases[i].written)) << "case " << i;
        EXPECT_EQ(source.GetValue(0, cases[i].column), cases[i].read) << "case " << i;
    }
    EXPECT_TRUE(source.IsModified());
    // Row 3 is one past the end: reading gives an invalid variant and writing is refused.
    EXPECT_FALSE(source.GetValue(3, 1).isValid());
    EXPECT_FALSE(source.SetValue(3, 3, "x"));
}

TEST_F(QjActivitiesTest, WritingTheSameValueLeavesTheActivityUnmodified) {
    list[1]->SetTarget(2.5);
    list[1]->SetIsModified(false);
    // Same value once through the grid column and once through the setter; both paths must leave
    // the flag down.
    source.SetValue(1, 4, 2.5);
    list[1]->SetTarget(2.5);
    list[1]->SetDesc(QString());
    list[1]->SetIsEnabled(false);
    EXPECT_FALSE(list[1]->IsModified());
    // No tolerance is applied, so a difference in the seventh decimal already counts as an edit.
    list[1]->SetTarget(2.5000001);
    EXPECT_TRUE(list[1]->IsModified()) << "reals compare exactly";
}

TEST(QjActivity, CopyFromTakesEveryField) {
    TItemQjActivity source;
    source.SetId(42);
    source.SetNr(3);
    source.SetDesc("Heat");
    source.SetTarget(80.5);
    source.SetTolerance(1.5);
    source.SetIsEnabled(true);
    source.SetIdActivity(7);
    source.SetIdFormula(9);
    // The deleted mark is copied as well, and so is the id: the copy stands for the same stored
    // row, not for a new one.
    source.SetIsDeleted(true);
    source.SetIsModified(false);
    TItemQjActivity copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.Id(), 42);
    EXPECT_EQ(copy.Nr(), 3);
    EXPECT_EQ(copy.Desc(), "Heat");
    EXPECT_EQ(copy.Target(), 80.5);
    EXPECT_EQ(copy.Tolerance(), 1.5);
    EXPECT_TRUE(copy.IsEnabled());
    EXPECT_EQ(copy.IdActivity(), 7);
    EXPECT_EQ(copy.IdFormula(), 9);
    EXPECT_TRUE(copy.IsDeleted());
    EXPECT_FALSE(copy.IsModified());
}

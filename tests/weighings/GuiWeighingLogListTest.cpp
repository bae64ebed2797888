/*
 * Drives the log window against a local Firebird database: the fixture seeds five log rows, the
 * tests refresh the window and then read the shown text back from the grid's model. Loading runs
 * in the background, so a refresh has to be followed by a wait on IsListLoading before the new
 * rows are checked. The window is one shared instance, so the fixture deletes it after each test;
 * otherwise dates, filters and sorting would carry over into the next.
 */
#include "cConnectionFb.h"
#include "cManagerCustomScale.h"
#include "cManagerScales.h"
#include "frmWeightingLogList.h"
#include "support/FirebirdTestDb.h"
#include "support/WaitUntil.h"
#include "uListKitView.h"

#include <QDateTimeEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using L = TDataSourceWeighingLog;

// Scale 1 "Truck scale"; today four log rows (one of a weighing), one row
// yesterday.
class GuiWeighingLogList : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // GoogleTest's skip and ASSERT macros leave only the function they stand in, so a skip or
        // failure in the base set-up returns here normally. Without this check the inserts would
        // run on a database that may not be open.
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (1, 'Truck scale', 0)");
        Sql("INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, IS_DELETED, CREATION_DATE) "
            "VALUES (5001, '17/2026', 1, 0, 0, CURRENT_TIMESTAMP)");
        // The first four rows all get the same time, noon today, so CREATION_DATE cannot order
        // them. The tests expect the reverse of the order of insertion; changing the order of
        // these calls changes the expected lists.
        AddLog(1, 5001, "Weighing stored", "net 1000 kg", 0);
        AddLog(1, 0, "Driver", "timeout xxabcxx", 0);
        // The fixture adds no SCALES row with ID 2, yet this row is expected in the list: a log
        // row must not drop out because its scale has no name.
        AddLog(2, 0, "Driver", "abx reply", 0);
        AddLog(1, 0, "Camera", "no picture", 0);
        AddLog(1, 0, "Old", "yesterday abc", -1);
    }
    void TearDown() override {
        // The window goes before the managers and the database connection it works with. If a test
        // opened no window and Instance() gives null, delete does nothing.
        delete TFormWeightingLogList::Instance();
        TManagerCustomScale::ReleaseInstance();
        TManagerScales::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    void Sql(const QString& sql) {
        QSqlQuery query(connection->Connection());
        // A failed ASSERT returns from this helper only, so SetUp carries on with its next insert,
        // but GoogleTest then does not run the test body.
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }
    void AddLog(qint32 scale, qint32 weighing, const char* info, const char* data, int dayOffset) {
        QSqlQuery query(connection->Connection());
        query.prepare(
            "INSERT INTO WEIGHTINGS_LOG (ID_WEIGHTING, ID_SCALE, TYPE_MSG, INFO, LOG_DATA, IS_DELETED, "
            "CREATION_DATE) VALUES (?, ?, 1, ?, ?, 0, ?)");
        // A weighing of 0 means the row belongs to none and is stored as a typed SQL NULL: 5001 is
        // bound as 5001, 0 as NULL.
        query.bindValue(0, weighing > 0 ? QVariant(weighing) : QVariant(QMetaType(QMetaType::Int)));
        query.bindValue(1, scale);
        query.bindValue(2, QString::fromUtf8(info));
        query.bindValue(3, QString::fromUtf8(data));
        // Noon keeps a row well inside its day, so an offset of -1 falls outside a period that
        // starts today at 00:00.
        query.bindValue(4, QDateTime(QDate::currentDate().addDays(dayOffset), QTime(12, 0)));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    // The details shown, top to bottom.
    static QStringList Details(TFormWeightingLogList* form) {
        QStringList details;
        // Reading the view's own model gives the rows as filtered and sorted for the user, not as
        // loaded.
        QAbstractItemModel* model = form->Grid()->View()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            details << model->index(row, L::colInfoDetails).data().toString();
        return details;
    }
};

} // namespace

TEST_F(GuiWeighingLogList, EmptyUntilRefreshThenTodaysRowsNewestFirstWithNames) {
    TFormWeightingLogList* form = TFormWeightingLogList::GetInstance();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Events list"));
    EXPECT_EQ(form->beiDateStart->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(form->beiDateStop->dateTime().date(), QDate::currentDate());
    EXPECT_EQ(form->Grid()->View()->model()->rowCount(), 0);

    form->actElemRefreshExecute();
    WAIT_UNTIL(!form->IsListLoading(), 10000);
    EXPECT_EQ(Details(form), (QStringList{"no picture", "abx reply", "timeout xxabcxx", "net 1000 kg"}));
    QAbstractItemModel* model = form->Grid()->View()->model();
    // Row 3 is the first one inserted, the only one with a weighing, so it alone can show a
    // weighing number.
    EXPECT_EQ(model->index(3, L::colScale).data().toString(), QStringLiteral("Truck scale"));
    EXPECT_EQ(model->index(3, L::colWgtNbr).data().toString(), QStringLiteral("17/2026"));
    EXPECT_EQ(model->index(3, L::colInfo).data().toString(), QStringLiteral("Weighing stored"));
    for (int column : {int(L::colId), int(L::colType), int(L::colStatus)})
        EXPECT_TRUE(form->Grid()->View()->isColumnHidden(column)) << column;

    // A wider period reaches yesterday's row.
    form->beiDateStart->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
    form->actElemRefreshExecute();
    WAIT_UNTIL(!form->IsListLoading(), 10000);
    EXPECT_EQ(Details(form).size(), 5);
}

TEST_F(GuiWeighingLogList, FilterRowMatchesContainedTextUnlessAPatternIsTyped) {
    TFormWeightingLogList* form = TFormWeightingLogList::GetInstance();
    form->beiDateStart->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
    form->actElemRefreshExecute();
    WAIT_UNTIL(!form->IsListLoading(), 10000);
    struct Case {
        const char* typed;
        QStringList shown;
    };
    // Plain text is found anywhere and in either case, so "abc" also finds "xxabcxx". A typed %
    // makes the text a pattern for the whole value: "%abc" rejects "timeout xxabcxx" because text
    // follows the match. Yesterday's row comes first although its date is older, since it was
    // inserted last.
    const Case cases[] = {
        {"abc", {"yesterday abc", "timeout xxabcxx"}},
        {"ABC", {"yesterday abc", "timeout xxabcxx"}},
        {"%reply", {"abx reply"}},
        {"%abc", {"yesterday abc"}},
    };
    for (const Case& c : cases) {
        form->Grid()->SetFilterText(L::colInfoDetails, QString::fromUtf8(c.typed));
        EXPECT_EQ(Details(form), c.shown) << c.typed;
    }
    // The details filter is emptied first so that only the weighing number decides which rows
    // stay.
    form->Grid()->SetFilterText(L::colInfoDetails, QString());
    form->Grid()->SetFilterText(L::colWgtNbr, QStringLiteral("2026"));
    EXPECT_EQ(Details(form), QStringList{"net 1000 kg"});
}

TEST_F(GuiWeighingLogList, RefreshOfASortedFilteredGridShowsTheNewResultPlain) {
    TFormWeightingLogList* form = TFormWeightingLogList::GetInstance();
    form->actElemRefreshExecute();
    WAIT_UNTIL(!form->IsListLoading(), 10000);
    // Emitting the header's signal stands in for a user's click on the column.
    form->Grid()->Header()->sectionClicked(L::colInfoDetails); // sort by details
    form->Grid()->SetFilterText(L::colInfo, QStringLiteral("Driver"));
    EXPECT_EQ(Details(form), (QStringList{"abx reply", "timeout xxabcxx"}));

    // The new row has the info "New", which the "Driver" filter would hide, so seeing it after the
    // refresh proves that the filter is gone.
    AddLog(1, 0, "New", "came later", 0);
    form->actElemRefreshExecute();
    WAIT_UNTIL(!form->IsListLoading(), 10000);
    EXPECT_EQ(Details(form),
              (QStringList{"came later", "no picture", "abx reply", "timeout xxabcxx", "net 1000 kg"}));
    EXPECT_TRUE(form->Grid()->FilterText(L::colInfo).isEmpty());
    // Qt's proxy model reports -1 when no column is sorted.
    EXPECT_EQ(form->Grid()->Proxy()->sortColumn(), -1);
}

TEST_F(GuiWeighingLogList, SecondOpenReturnsTheSameWindowAndOnlyItsClassRefreshesIt) {
    TFormWeightingLogList* form = TFormWeightingLogList::GetInstance();
    const QDateTime start(QDate(2025, 1, 2), QTime(3, 4));
    form->beiDateStart->setDateTime(start);
    EXPECT_EQ(TFormWeightingLogList::GetInstance(), form);
    // Asking for the window again must not put the start date back to today.
    EXPECT_EQ(form->beiDateStart->dateTime(), start);

    form->RefreshIfClass(QStringLiteral("TFormUsers"));
    // A foreign class name must start no load, so there is nothing to wait for here.
    EXPECT_EQ(form->Grid()->View()->model()->rowCount(), 0);
    form->RefreshIfClass(QStringLiteral("TFormWeightingLogList"));
    WAIT_UNTIL(!form->IsListLoading(), 10000);
    // The start date in January 2025 is still in force, so yesterday's row is counted too: five
    // rows, not four.
    EXPECT_EQ(form->Grid()->View()->model()->rowCount(), 5);
}

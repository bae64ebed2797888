/*
 * Checks the live view parameters against a Firebird test database, and the result grid against
 * rows held in memory. The database tests seed or count CONFIGURATION rows, edit parameters
 * through the grid model that the manager hands out, save through the manager and compare what was
 * stored. The manager is built on first use, so a test can put rows in place before it exists. The
 * last test needs no database and only switches the view mode of the result grid.
 */
#include "cConnectionFb.h"
#include "cManagerLiveViewParams.h"
#include "support/FirebirdTestDb.h"
#include "uMessageTexts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class DbLiveViewParams : public LocalDatabaseTest {
protected:
    // The manager was built with the fixture's connection, so it has to go before the base class
    // takes the database down.
    void TearDown() override {
        manager.reset();
        LocalDatabaseTest::TearDown();
    }
    // A failed ASSERT here returns from this helper only: the failure is recorded, but the calling
    // test carries on.
    void Store(const QString& key, const QString& value, int active) {
        QSqlQuery query(connection->Connection());
        query.prepare(
            QStringLiteral("EXECUTE PROCEDURE CONFIGURATION_INSERT_UPDATE(?, ?, '', '', ?, 0, NULL, 0)"));
        query.addBindValue(key);
        query.addBindValue(value);
        query.addBindValue(active);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    // A failed query gives -1, so it cannot pass for the 0 rows that two tests expect after a
    // save.
    int StoredParamRows() {
        QSqlQuery query(connection->Connection());
        if (!query.exec(QStringLiteral(
                "SELECT COUNT(*) FROM CONFIGURATION WHERE KEY_FIELD STARTING WITH 'LIVE_VIEW_PARAM_'")) ||
            !query.next())
            return -1;
        return query.value(0).toInt();
    }
    // The same manager is returned until TearDown, so edits made through its grid are still
    // pending when SaveParams is called.
    TManagerLiveViewParams& Manager() {
        if (!manager)
            manager = std::make_unique<TManagerLiveViewParams>(connection);
        return *manager;
    }

    std::unique_ptr<TManagerLiveViewParams> manager;
};

} // namespace

TEST_F(DbLiveViewParams, ParametersLoadInTheirFixedOrderAndOnlyActiveOnesGiveAValue) {
    // Two of the eleven parameters get a row, one inactive and one with blanks around its text;
    // the other nine have none.
    Store(QStringLiteral("LIVE_VIEW_PARAM_5_OPERATOR"), QStringLiteral("Operator attr"), 0);
    Store(QStringLiteral("LIVE_VIEW_PARAM_6_PRODUCT"), QStringLiteral("  Product  "), 1);

    const TLiveViewParamList& params = Manager().GetParams();
    QList<qint32> ids;
    for (const auto& p : params)
        ids << p->Id();
    // Position and id differ: params[0] is id 5, params[6] is id 4 and params[7] is id 100. Code
    // that uses a row number must go by this order.
    EXPECT_EQ(ids, (QList<qint32>{5, 6, 1, 2, 3, 4, 7, 100, 8, 9, 10}));
    EXPECT_EQ(params[6]->Key(), QStringLiteral("LIVE_VIEW_PARAM_4_HOUR_AVG_INTERVAL_MIN"));
    EXPECT_EQ(params[7]->Name(), strtxtManagerLiveView005());
    for (const auto& p : params)
        EXPECT_FALSE(p->IsModified()) << p->Key().toStdString();

    // An inactive parameter keeps its stored text in Value(), while GetParamValue answers with an
    // empty string.
    EXPECT_EQ(params[0]->Value(), QStringLiteral("Operator attr"));
    EXPECT_FALSE(params[0]->IsActive());
    EXPECT_EQ(Manager().GetParamValue(TManagerLiveViewParams::Operator), QString()) << "inactive";
    // The stored "  Product  " comes back without its outer blanks.
    EXPECT_EQ(Manager().GetParamValue(TManagerLiveViewParams::Product), QStringLiteral("Product"));
    EXPECT_EQ(params[2]->Value(), QString()) << "missing row";
    EXPECT_FALSE(params[2]->IsActive());
    EXPECT_EQ(Manager().GetParamValue(TManagerLiveViewParams::WgtCount), QString());
    EXPECT_EQ(Manager().GetParamValue(999), QString());
}

TEST_F(DbLiveViewParams, SavingWritesAllElevenKeysInOneGo) {
    TDataSourceLiveViewParams* grid = Manager().GetParamsDataSource();
    ASSERT_EQ(grid->rowCount(), 11);
    TResultRec result;
    Manager().SaveParams(result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(StoredParamRows(), 0) << "nothing edited, nothing written";

    // Row 2 holds id 1, read back below as WgtCount. Column 3 takes the value and column 1 the
    // active flag.
    ASSERT_TRUE(grid->setData(grid->index(2, 3), QStringLiteral("Count")));
    ASSERT_TRUE(grid->setData(grid->index(2, 1), true));
    // Row 1 is Product. All 11 keys are still counted after the save, so deleting this parameter
    // empties it instead of removing its row.
    ASSERT_TRUE(grid->DeleteRecord(1));
    EXPECT_TRUE(Manager().IsModified());
    Manager().SaveParams(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(StoredParamRows(), 11);
    EXPECT_FALSE(Manager().IsModified());

    // A second manager has none of the edits in memory, so what it returns must come from the
    // database.
    TManagerLiveViewParams fresh(connection);
    EXPECT_EQ(fresh.GetParamValue(TManagerLiveViewParams::WgtCount), QStringLiteral("Count"));
    // A deleted parameter reads back like a missing row: empty and inactive.
    EXPECT_FALSE(fresh.GetParams()[1]->IsActive());
    EXPECT_EQ(fresh.GetParamValue(TManagerLiveViewParams::Product), QString());
}

TEST_F(DbLiveViewParams, AParameterWithoutKeyIsRefusedAndNothingIsWritten) {
    TDataSourceLiveViewParams* grid = Manager().GetParamsDataSource();
    // This edit is valid by itself; the count of 0 rows below shows that one bad record holds back
    // the whole save.
    grid->setData(grid->index(0, 3), QStringLiteral("Operator"));
    const int row = grid->AppendRecord();
    // Only the name in column 2 is filled, so the key stays empty, and the error text names the
    // record by "Extra".
    grid->setData(grid->index(row, 2), QStringLiteral("Extra"));
    TResultRec result;
    Manager().SaveParams(result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains(QStringLiteral("Extra")));
    EXPECT_EQ(StoredParamRows(), 0);

    // Deleting the new row lets the rest be saved.
    ASSERT_TRUE(grid->DeleteRecord(row));
    // The edit in row 0 outlived the refused save, so there is still something to write.
    Manager().SaveParams(result);
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(StoredParamRows(), 11);
}

TEST(LiveViewResult, ViewModeChoosesColumnsAndDecimals) {
    TItemLiveViewPreviewList rows;
    auto row = std::make_shared<TItemLiveViewPreview>();
    row->OperatorName = QStringLiteral("Anna");
    row->HourAvg = 12.5;
    row->SumNet = 1234.56789;
    row->WgtAmount = 7;
    row->LineNr = 2;
    row->PercentOk = 66.666;
    row->MinValue = 0.1;
    rows << row;
    // The grid is given a pointer to the list, so the list is declared first and outlives it.
    TDataSourceLiveViewResult grid(&rows);
    EXPECT_EQ(grid.columnCount(), 6);
    EXPECT_EQ(grid.CellText(0, 0), QStringLiteral("Anna"));
    EXPECT_EQ(grid.CellText(0, 3), QStringLiteral("12.5000"));
    // Four decimals with rounding: 1234.56789 becomes 1234.5679.
    EXPECT_EQ(grid.CellText(0, 4), QStringLiteral("1234.5679"));
    EXPECT_EQ(grid.CellText(0, 5), QStringLiteral("7"));
    EXPECT_EQ(grid.flags(grid.index(0, 0)) & Qt::ItemIsEditable, 0);

    ASSERT_TRUE(grid.SetViewMode(3));
    EXPECT_EQ(grid.columnCount(), 17);
    // Mode 3 has 17 columns, so cells are found by column name. Decimals differ by column: two for
    // PercentOk, three for MinValue, four for StdDev.
    const QStringList names = grid.ColumnNames();
    EXPECT_EQ(grid.CellText(0, names.indexOf("LineNr")), QStringLiteral("2"));
    EXPECT_EQ(grid.CellText(0, names.indexOf("PercentOk")), QStringLiteral("66.67"));
    EXPECT_EQ(grid.CellText(0, names.indexOf("MinValue")), QStringLiteral("0.100"));
    EXPECT_EQ(grid.CellText(0, names.indexOf("StdDev")), QStringLiteral("0.0000"));
    // A refused mode leaves the former one in force.
    EXPECT_FALSE(grid.SetViewMode(4));
    EXPECT_EQ(grid.ViewMode(), 3);
    EXPECT_EQ(grid.CellText(1, 0), QString());
}

// The calibration table of a measuring camera on a real database: row
// numbering, deleted rows, the save that fails on one row and the question
// on closing.
#include "ScaleSettingsMessages.h"
#include "cConnectionFb.h"
#include "cDataSourceScaleCamConf.h"
#include "cItemScale.h"
#include "cManagerScales.h"
#include "frmScaleCamConf.h"
#include "support/FirebirdTestDb.h"
#include "support/ModalDialogs.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using TSource = TDataSourceScaleCamConf;

// Gives each test a database holding scale 3 and an in-memory TScale with the same ID, so the rows
// the dialog saves have an existing scale to refer to.
class DbScaleCamConf : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(
            query.exec(QStringLiteral("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (3, 'Three', 0)")))
            << query.lastError().text().toStdString();
        scale.SetId(3);
    }
    void TearDown() override {
        // The manager is a singleton and would carry its state into the next test, so it is
        // released before the base class tears the database down.
        TManagerScales::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    static void SetCell(TSource* source, int row, int column, double value) {
        source->setData(source->index(row, column), value);
    }
    static QVariant Cell(TSource* source, int row, int column, int role = Qt::EditRole) {
        return source->index(row, column).data(role);
    }
    // Counts rows not flagged as deleted. A query that fails gives -1, so an expected 0 cannot be
    // met by a broken statement.
    int StoredRows(int cameraNr) {
        QSqlQuery query(connection->Connection());
        query.prepare(
            QStringLiteral("SELECT COUNT(*) FROM SCALE_CAM_L_CONF WHERE ID_SCALE = 3 AND CAMERA_NR = ? "
                           "AND IS_DELETED = 0"));
        query.bindValue(0, cameraNr);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    }

    TScale scale;
    TModalWatchdog watchdog;
};

TEST_F(DbScaleCamConf, RowsAreNumberedAndADeletedRowStaysUntilSavedAndLoaded) {
    TFormScaleCamConf dialog(2, scale);
    TSource* source = dialog.DataSource();
    for (int i = 0; i < 3; ++i)
        dialog.Add();
    ASSERT_EQ(source->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(source, row, TSource::colLp).toInt(), row + 1);
        // The rows become 0-10, 10-20 and 20-30 with results 0.5, 1.5 and 2.5; the distinct
        // results tell later which row is which.
        SetCell(source, row, TSource::colStart, row * 10);
        SetCell(source, row, TSource::colStop, row * 10 + 10);
        SetCell(source, row, TSource::colResult, row + 0.5);
    }
    // Adding moves the focus to the new row, so after three additions index 2 is current.
    EXPECT_EQ(dialog.Grid()->CurrentSourceRow(), 2);
    ASSERT_TRUE(dialog.Save());
    EXPECT_EQ(StoredRows(2), 3);
    EXPECT_EQ(StoredRows(1), 0);
    EXPECT_FALSE(source->IsModified());

    dialog.Grid()->FocusSourceRow(1);
    dialog.Delete();
    ASSERT_EQ(source->rowCount(), 3);
    EXPECT_EQ(Cell(source, 1, 0, ListKit::RowStateRole).toInt(), static_cast<int>(TRowState::Deleted));
    EXPECT_EQ(Cell(source, 1, 0, Qt::BackgroundRole), TListRowStyles::Background(TRowState::Deleted));
    ASSERT_TRUE(dialog.Save());
    EXPECT_EQ(source->rowCount(), 2);
    EXPECT_EQ(StoredRows(2), 2);
    // With the middle row gone, the former third row moves up to index 1 and brings its 2.5 along.
    EXPECT_DOUBLE_EQ(Cell(source, 1, TSource::colResult).toDouble(), 2.5);
}

// The second of three new rows cannot be stored (it names a scale the
// database does not have): nothing is stored, the dialog stays on that row.
TEST_F(DbScaleCamConf, AFailingSaveKeepsEverythingAndFocusesTheRowThatFailed) {
    // Held by pointer so that the first dialog can be destroyed before a second one opens on the
    // same scale.
    auto dialog = std::make_unique<TFormScaleCamConf>(1, scale);
    TSource* source = dialog->DataSource();
    for (int i = 0; i < 3; ++i)
        dialog->Add();
    scale.CameraConfigs()[1]->SetIdScale(999);
    // Starts the focus away from the bad row, so finding it on row 1 afterwards proves that the
    // save moved it.
    dialog->Grid()->FocusSourceRow(0);
    dialog->show();

    TMessageBoxAnswers boxes;
    EXPECT_FALSE(dialog->Save());
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_FALSE(boxes.Texts.at(0).isEmpty());
    EXPECT_EQ(dialog->Grid()->CurrentSourceRow(), 1);
    EXPECT_EQ(StoredRows(1), 0);
    ASSERT_EQ(source->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // ID 0 and the modified flag must hold for the first row too, although it comes before the
        // one that failed.
        EXPECT_EQ(Cell(source, row, TSource::colID).toInt(), 0) << row;
        EXPECT_TRUE(Cell(source, row, TSource::colIsModified).toBool()) << row;
    }

    // Closing: "yes" runs the failing save again and the dialog stays open ...
    dialog->close();
    // One text came from the first save; closing adds the question and the message of the repeated
    // failure, which makes three.
    ASSERT_EQ(boxes.Texts.size(), 3);
    EXPECT_EQ(boxes.Texts.at(1), strtxtModyficationQuestion());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Grid()->CurrentSourceRow(), 1);

    // ... "no" drops the rows, and the next opening reads what is stored.
    boxes.Answer = false;
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();
    // Opened on the same TScale object, so 0 rows also shows that the refused rows did not stay in
    // its memory.
    TFormScaleCamConf again(1, scale);
    EXPECT_EQ(again.DataSource()->rowCount(), 0);
}

} // namespace

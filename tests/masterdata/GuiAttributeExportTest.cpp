/*
 * Drives the attribute export window through its grid and its save action and compares the result
 * with the database. The window is a shared instance, so the fixture deletes it after each test,
 * and the tests that show it first set the reload flag on the attribute type manager. A successful
 * save closes the window; events must then be processed before its deletion can be seen.
 */
#include "MasterDataWindowTest.h"

#include "frmAttributeExportTypes.h"
#include "uListKitView.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

namespace {

using TF = TFormAttributeExportTypes;

class GuiAttributeExport : public MasterDataWindowTest {
protected:
    void TearDown() override {
        // Goes before the base teardown, so the window is gone while the base fixture is still up.
        delete TF::GetInstance();
        MasterDataWindowTest::TearDown();
    }
    TModalWatchdog watchdog;
};

TEST_F(GuiAttributeExport, OnlyFullAccessOpensTheWindow) {
    LogIn(77, {{TF::RightExport, TM::LevelOwnRows}});
    // Armed before Open, because the refusal is answered while Open is still running.
    AnswerNextMessage();
    EXPECT_EQ(TF::Open(), nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0), strtxtFormMain006());
}

TEST_F(GuiAttributeExport, TheExcelColumnIsUpperCaseAndTwoCharactersLong) {
    TManagerElemAttribTypes::GetInstance()->ReloadExportAttributeTypes = true;
    TF* form = TF::GetInstance();
    form->resize(1000, 500);
    form->show();
    QTableView* view = form->Grid()->View();
    ASSERT_GT(view->model()->rowCount(), 0);
    const QModelIndex cell = view->model()->index(0, TF::colExcelColumn);
    // Read before the edit, because the window is closed by the time the query needs the id.
    const QVariant id = view->model()->index(0, TF::colId).data(Qt::EditRole);
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
    if (!editor)
        editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "abc");
    EXPECT_EQ(editor->text(), "AB");
    // The read-only columns open no editor.
    EXPECT_FALSE(qobject_cast<TMasterDataGridDelegate*>(view->itemDelegate())->CanEdit(0, TF::colName));

    ASSERT_TRUE(form->actAttribSaveExecute()); // posts the open edit, saves and closes
    QApplication::processEvents();
    EXPECT_EQ(
        Sql("select EXPORT_EXCEL_COLUMN from ATTRIBUTE_EXPORT where ID_ATTRIBUTE_TYPE = ? and IS_DELETED = 0",
            {id})
            .toString(),
        "AB");
}

TEST_F(GuiAttributeExport, SavingWithoutChangesJustCloses) {
    TManagerElemAttribTypes::GetInstance()->ReloadExportAttributeTypes = true;
    const int before = Count("select count(*) from ATTRIBUTE_EXPORT");
    // Turns null by itself once the window is destroyed.
    QPointer<TF> form(TF::GetInstance());
    form->show();
    ASSERT_TRUE(form->actAttribSaveExecute());
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(Count("select count(*) from ATTRIBUTE_EXPORT"), before);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace

/*
 * Runs the dictionaries window and the dialog for a single item against the database. The tests
 * insert rows by SQL, log in a user where rights matter, and only then open the window, which
 * shows the copy kept by the dictionaries manager. Edits reach the tables only with a save, so the
 * grid, the manager's modified state and the tables are checked separately. Replies to messages
 * are prepared before the call that shows the message, as that call waits for an answer.
 */
#include "MasterDataWindowTest.h"

#include "frmDictionaries.h"
#include "frmDictionaryItem.h"
#include "uListKit.h"
#include "uListKitView.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int colName = 1;
constexpr int colAuthor = 5;

// The dictionaries window over the database; also the place where the
// behaviour every master-data window shares is checked once.
class GuiDictionaries : public MasterDataWindowTest {
protected:
    // The window is a single shared instance, so one left open with its edits would pass into the
    // next test.
    void TearDown() override {
        delete TFormDictionaries::GetInstance();
        MasterDataWindowTest::TearDown();
    }

    // The default author is a null QVariant, stored as NULL, which makes a row without an author.
    qint32 AddDictionary(const QString& name, const QVariant& author = QVariant()) {
        return Sql("insert into DICTIONARIES (NAME, IS_ACTIVE, IS_DELETED, ID_AUTHOR) values (?, 1, 0, ?) "
                   "returning ID",
                   {name, author})
            .toInt();
    }
    qint32 AddItem(qint32 dictionary, const QString& name, const QVariant& author = QVariant()) {
        return Sql("insert into DICTIONARY_ITEMS (ID_DICTIONARY, NAME, IS_ACTIVE, IS_DELETED, ID_AUTHOR) "
                   "values (?, ?, 1, 0, ?) returning ID",
                   {dictionary, name, author})
            .toInt();
    }
    // Call it after the rows are inserted: the SQL inserts bypass the manager, and the raised flag
    // makes it read the tables again.
    static TFormDictionaries* Window() {
        TManagerDictionaries::GetInstance()->ReloadNeeded = true;
        return TFormDictionaries::GetInstance();
    }
    // Gives the row in the source model, not in the view, where a filter can shift positions. A
    // name that is not there gives -1.
    static int RowOf(TGridView* grid, const QString& name) {
        QAbstractItemModel* source = grid->SourceModel();
        for (int row = 0; row < source->rowCount(); ++row)
            if (source->index(row, colName).data().toString() == name)
                return row;
        return -1;
    }

    TModalWatchdog watchdog;
};

TEST_F(GuiDictionaries, NameFilterFindsTheTextAnywhereUnlessAPatternIsTyped) {
    for (const char* name : {"xabcx", "abcd", "yabc", "zzz"})
        AddDictionary(QString::fromLatin1(name));
    TFormDictionaries* form = Window();
    EXPECT_EQ(form, TFormDictionaries::GetInstance()); // one window per class
    TGridView* grid = form->Grid()->Master();
    ASSERT_EQ(grid->View()->model()->rowCount(), 4);

    // Plain text matches anywhere and in either case, so abc and ABC both find xabcx, abcd and
    // yabc. The leading % makes it a pattern that must end in abc, which leaves only yabc. An
    // empty text shows all four rows.
    const std::pair<const char*, int> cases[] = {{"abc", 3}, {"ABC", 3}, {"%abc", 1}, {"", 4}};
    for (const auto& [typed, shown] : cases) {
        grid->SetFilterText(colName, QString::fromLatin1(typed));
        EXPECT_EQ(grid->View()->model()->rowCount(), shown) << typed;
    }
}

// The row is both changed and deleted, and the deleted colour has to win. It is still at row 0
// after the delete because it leaves the model only with a save.
TEST_F(GuiDictionaries, ADeletedRowThatWasAlsoChangedShowsRed) {
    AddDictionary("Colours");
    TFormDictionaries* form = Window();
    QAbstractItemModel* source = form->Grid()->Master()->SourceModel();
    ASSERT_TRUE(source->setData(source->index(0, colName), "Colors"));
    EXPECT_EQ(source->index(0, colName).data(Qt::BackgroundRole).value<QColor>(),
              TListRowStyles::ModifiedBackground());
    form->Grid()->Master()->FocusSourceRow(0);
    // The delete action serves both grids; this makes it take the focused dictionary and not an
    // item.
    form->Grid()->SetDetailFocused(false);
    form->actDictDelItemExecute();
    EXPECT_EQ(source->index(0, colName).data(Qt::BackgroundRole).value<QColor>(),
              TListRowStyles::DeletedBackground());
}

TEST_F(GuiDictionaries, AReadOnlyUserChangesNothingAndIsNeverAsked) {
    AddDictionary("Colours");
    LogIn(77, {{TM::RightDictionaries, TM::LevelReadOnly}});
    TFormDictionaries* form = Window();
    for (QAction* action : {form->actDictAdd, form->actDictAddItem, form->actDictDelItem, form->actDictSave})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_TRUE(form->actDictRefresh->isEnabled());
    EXPECT_TRUE(form->actClose->isEnabled());
    EXPECT_FALSE(form->CanEditCell(false, 0));

    // Whatever changed the copy, closing asks nothing and closes.
    QAbstractItemModel* source = form->Grid()->Master()->SourceModel();
    // The window refuses edits at this level, so the change is written straight into the manager's
    // data source. The next check makes sure something really is unsaved, or the silent close
    // would prove nothing.
    TManagerDictionaries::GetInstance()->GetDataSourceDictionaries()->SetValue(0, colName, "Changed");
    ASSERT_TRUE(TManagerDictionaries::GetInstance()->IsModified());
    // Becomes null when the window is destroyed, which tells a closed window from a hidden one.
    QPointer<TFormDictionaries> alive(form);
    form->show();
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(Count("select count(*) from DICTIONARIES where NAME = 'Changed'"), 0);
    (void)source;
}

TEST_F(GuiDictionaries, AFailedSaveOnCloseKeepsTheWindowAndItsEdits) {
    AddDictionary("Colours");
    TFormDictionaries* form = Window();
    QAbstractItemModel* source = form->Grid()->Master()->SourceModel();
    ASSERT_TRUE(source->setData(source->index(0, colName), "   ")); // no name: refused by the save
    QPointer<TFormDictionaries> alive(form);
    form->show();
    AnswerNextMessage(true);                                    // save the changes?
    // close() leads to two messages in a row, the question and then the warning of the failed
    // save. The zero timer fires only when an event loop runs, so the second answer is prepared
    // during close(), after the first.
    QTimer::singleShot(0, [this] { AnswerNextMessage(true); }); // the warning
    form->close();
    QApplication::processEvents();
    // The form is used again below, so the test has to stop here if the window is gone.
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0), strtxtModyficationQuestion());
    EXPECT_EQ(messages.at(1), strtxtManagerDictionaries005());
    EXPECT_TRUE(TManagerDictionaries::GetInstance()->IsModified());

    // Answering No closes and drops the edit.
    AnswerNextMessage(false);
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(Count("select count(*) from DICTIONARIES where NAME = 'Colours'"), 1);
}

TEST_F(GuiDictionaries, AnOwnRowsUserEditsOnlyOwnAndAuthorlessRows) {
    const qint32 own = AddDictionary("Own", 77);
    AddItem(own, "Own item", 77);
    AddItem(own, "Foreign item", 5);
    AddDictionary("Nobody's");
    AddDictionary("Foreign", 5);
    LogIn(77, {{TM::RightDictionaries, TM::LevelOwnRows}});
    TFormDictionaries* form = Window();
    TGridView* master = form->Grid()->Master();

    const std::pair<const char*, bool> rows[] = {{"Own", true}, {"Nobody's", true}, {"Foreign", false}};
    for (const auto& [name, editable] : rows) {
        const int row = RowOf(master, QString::fromLatin1(name));
        ASSERT_GE(row, 0) << name;
        EXPECT_EQ(form->CanEditCell(false, row), editable) << name;
    }
    // The guard also keeps the check box of a foreign row as it is.
    auto* delegate = qobject_cast<TMasterDataGridDelegate*>(master->View()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Column 2 is the active check box. The refusal is checked twice: the commit reports false,
    // and the cell still reads true.
    EXPECT_FALSE(delegate->CommitValue(RowOf(master, "Foreign"), 2, false));
    EXPECT_TRUE(master->SourceModel()->index(RowOf(master, "Foreign"), 2).data(Qt::EditRole).toBool());

    // The detail grid shows the items of the focused dictionary, so Own is focused first. Owning
    // the dictionary is not enough: an item is judged by its own author, so the one of author 5
    // stays locked.
    form->Grid()->FocusDetailRow(RowOf(master, "Own"), 0);
    TGridView* detail = form->Grid()->Detail();
    EXPECT_TRUE(form->CanEditCell(true, RowOf(detail, "Own item")));
    EXPECT_FALSE(form->CanEditCell(true, RowOf(detail, "Foreign item")));
}

// Both dictionaries are still unsaved when the item is added, so the save has to put the id newly
// given to Sizes into the item. Using the second dictionary reveals an item wrongly attached to
// the first.
TEST_F(GuiDictionaries, NewDictionariesAndAnItemAreStoredUnderNewIds) {
    TFormDictionaries* form = Window();
    QAbstractItemModel* master = form->Grid()->Master()->SourceModel();
    form->actDictAddExecute();
    master->setData(master->index(0, colName), "Shapes");
    form->actDictAddExecute();
    master->setData(master->index(1, colName), "Sizes");
    form->Grid()->Master()->FocusSourceRow(1);
    form->actDictAddItemExecute();
    QAbstractItemModel* detail = form->Grid()->Detail()->SourceModel();
    ASSERT_EQ(detail->rowCount(), 1);
    detail->setData(detail->index(0, colName), "Large");
    ASSERT_TRUE(form->actDictSaveExecute());

    const qint32 sizes = Sql("select ID from DICTIONARIES where NAME = 'Sizes'").toInt();
    EXPECT_GT(Sql("select ID from DICTIONARIES where NAME = 'Shapes'").toInt(), 300);
    EXPECT_GT(sizes, 300);
    EXPECT_EQ(Sql("select ID_DICTIONARY from DICTIONARY_ITEMS where NAME = 'Large'").toInt(), sizes);
    EXPECT_GT(Sql("select ID from DICTIONARY_ITEMS where NAME = 'Large'").toInt(), 300);
    // The window shows the stored rows, nothing left to save.
    EXPECT_EQ(master->rowCount(), 2);
    EXPECT_FALSE(TManagerDictionaries::GetInstance()->IsModified());
}

// An attribute type of data type 16 whose ID_KIND is the dictionary's id counts as use. The save
// then shows a message, keeps the row with IS_DELETED 0 and clears its active flag, so the row is
// still in the grid.
TEST_F(GuiDictionaries, ADictionaryInUseIsDeactivatedInsteadOfDeleted) {
    const qint32 used = AddDictionary("Colours");
    Sql("insert into ATTRIBUTE_TYPES (NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) "
        "values ('Colour', 16, ?, 1, 0)",
        {used});
    TFormDictionaries* form = Window();
    form->Grid()->Master()->FocusSourceRow(0);
    form->Grid()->SetDetailFocused(false);
    form->actDictDelItemExecute();
    AnswerNextMessage(true);
    ASSERT_TRUE(form->actDictSaveExecute());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0), strtxtDeactivationMessage001());
    QAbstractItemModel* master = form->Grid()->Master()->SourceModel();
    ASSERT_EQ(master->rowCount(), 1);
    EXPECT_FALSE(master->index(0, 2).data(Qt::EditRole).toBool());
    EXPECT_EQ(Sql("select IS_DELETED from DICTIONARIES where ID = ?", {used}).toInt(), 0);
}

TEST_F(GuiDictionaries, TheItemDialogRefusesAnEmptyValueAndStaysOpen) {
    const qint32 colours = AddDictionary("Colours");
    TFormDictionaryItem dialog(nullptr, colours, 0);
    EXPECT_EQ(dialog.cmbType->currentText(), "Colours");
    EXPECT_FALSE(dialog.cmbType->isEnabled());
    dialog.show();
    QTest::keyClicks(dialog.edtValue, "   ");
    AnswerNextMessage(true);
    dialog.actOkExecute();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0), strtxtManagerDictionaries006());
    // A QDialog starts with the result Rejected, so this shows only that OK was not accepted; the
    // visibility check shows that the dialog did not close.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Count("select count(*) from DICTIONARY_ITEMS where ID_DICTIONARY = ?", {colours}), 0);

    // keyClicks adds to the text already there, so the three spaces are removed first.
    dialog.edtValue->clear();
    QTest::keyClicks(dialog.edtValue, "Red");
    dialog.actOkExecute();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const qint32 red =
        Sql("select ID from DICTIONARY_ITEMS where ID_DICTIONARY = ? and NAME = 'Red'", {colours}).toInt();
    EXPECT_EQ(TManagerDictionaries::GetInstance()->LastSavedItemId(), red);
    Screenshot(&dialog, "dictionary-item");
}

// The item belongs to author 5 and user 77 may edit only own rows: the dialog still opens and
// shows the text, but it cannot be confirmed.
TEST_F(GuiDictionaries, TheItemDialogShowsAForeignItemWithoutOk) {
    const qint32 colours = AddDictionary("Colours");
    const qint32 red = AddItem(colours, "Red", 5);
    LogIn(77, {{TM::RightDictionaries, TM::LevelOwnRows}});
    TFormDictionaryItem dialog(nullptr, colours, red);
    EXPECT_EQ(dialog.edtValue->text(), "Red");
    EXPECT_FALSE(dialog.btnOk->isEnabled());
}

TEST_F(GuiDictionaries, Screenshot) {
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId); // Polish
    const qint32 colours = AddDictionary("Colours");
    AddItem(colours, "Red");
    AddItem(colours, "Green");
    AddDictionary("Sizes");
    TFormDictionaries* form = Window();
    form->resize(640, 420);
    form->Grid()->FocusDetailRow(0, 0);
    QAbstractItemModel* master = form->Grid()->Master()->SourceModel();
    // This edit stays unsaved, so the picture shows a changed row beside an unchanged one.
    master->setData(master->index(1, colName), "Sizes of boxes");
    Screenshot(form, "dictionaries");
}

} // namespace

/*
 * Drives the element list, the element cards and the text import through their windows on a test
 * database, and checks both what the widgets show and what the tables hold. The fixture seeds
 * three elements and hosts the windows in an MDI workspace. OpenList marks the element manager for
 * reload before it opens a list, so rows written straight by SQL are seen. Tests call the actions
 * directly, let the event loop run where a close or an import has to finish, then read the list's
 * model or the database. An expected message box has to be answered in advance, before the step
 * that raises it.
 */
#include "MasterDataWindowTest.h"

#include "cItemCustomElement.h"
#include "cManagerCustomElement.h"
#include "cManagerElements.h"
#include "frameAttributeMain.h"
#include "frmElement.h"
#include "frmElementList.h"
#include "support/LoopProbe.h"
#include "support/TestOutput.h"
#include "uListKitView.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// An import of a line or two on the test's database ends well within this.
constexpr int kImportMs = 30000;

// The element list and cards in a workspace of their own, on a database
// with two products and a contractor.
class GuiElementList : public MasterDataWindowTest {
protected:
    // The early return is needed because a skip or fatal failure in the base SetUp only leaves
    // that function, not this one.
    void SetUp() override {
        MasterDataWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The codes are picked for the filter test: "12" is found in A-120 but not in B-7. K-12
        // holds it too, but belongs to type 1 and so stays out of a list of type 2.
        apple = AddElement(2, "Apple", 6, "A-120");
        pear = AddElement(2, "Pear", 6, "B-7");
        AddElement(1, "Smith", 1, "K-12");
        window.resize(1000, 700);
        workspace = new TMdiWorkspace(&window);
        window.setCentralWidget(workspace);
        window.show();
    }
    // The windows go first and the managers after them, so no list or card is left open on a
    // released manager. The base class, which set up the database, comes last.
    void TearDown() override {
        TFormElementList::CloseInstance();
        // subWindowList returns its list by value, so deleting a frame does not disturb the loop.
        for (QMdiSubWindow* frame : workspace->subWindowList())
            delete frame;
        TManagerElements::ReleaseInstance();
        TManagerCustomElement::ReleaseInstance();
        MasterDataWindowTest::TearDown();
    }
    // Stores the element first, because the code is a separate attribute row that needs the
    // generated ID. Products here keep their code under attribute 6, the contractor under
    // attribute 1.
    qint32 AddElement(qint32 type, const QString& name, qint32 codeAttribute, const QString& code) {
        const qint32 id = Sql("insert into ELEMENTS (NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                              "values (?, ?, 1, 0) returning ID",
                              {name, type})
                              .toInt();
        Sql("insert into ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) "
            "values (?, ?, ?, 0)",
            {id, codeAttribute, code});
        return id;
    }
    static TFormElementList* OpenList(qint32 type) {
        TManagerElements::GetInstance()->ReloadNeeded = true;
        return TFormElementList::Open(type);
    }
    // Reads the model behind the view, not the source rows, so a filter shortens the result and
    // the names come in the order shown.
    static QStringList Names(TFormElementList* list) {
        QStringList names;
        QAbstractItemModel* model = list->Grid()->View()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, TFormElementList::colName).data().toString();
        return names;
    }
    // The workspace holds the list as well as the cards; the cast is null for anything but a card,
    // and the comparison then adds 0 instead of 1.
    int CardCount() const {
        int cards = 0;
        for (QWidget* child : workspace->Children())
            cards += qobject_cast<TFormElement*>(child) != nullptr;
        return cards;
    }

    QMainWindow window;
    // Owned by the window once it is set as its central widget, so it is not deleted by hand.
    TMdiWorkspace* workspace = nullptr;
    qint32 apple = 0, pear = 0;
    TModalWatchdog watchdog;
};

// Type 0 lists the elements of all types, without a code column or import; a given type narrows
// the rows and shows the code.
TEST_F(GuiElementList, AllElementsOrOneTypeWithItsCodeColumn) {
    TFormElementList* all = OpenList(0);
    EXPECT_TRUE(Names(all).contains("Smith"));
    EXPECT_TRUE(Names(all).contains("Apple"));
    EXPECT_TRUE(all->Grid()->View()->isColumnHidden(TFormElementList::colCode));
    EXPECT_FALSE(all->actImport->isVisible());

    // Another type replaces the window.
    QPointer<TFormElementList> first(all);
    TFormElementList* products = OpenList(2);
    QApplication::processEvents();
    // The QPointer turns null only when its window is destroyed, so this proves that a new window
    // was made and the old one not merely refilled. Events are run first to let a pending close
    // finish.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(TFormElementList::Instance(), products);
    EXPECT_EQ(Names(products), (QStringList{"Apple", "Pear"}));
    EXPECT_FALSE(products->Grid()->View()->isColumnHidden(TFormElementList::colCode));
    products->Grid()->SetFilterText(TFormElementList::colCode, "12");
    EXPECT_EQ(Names(products), QStringList{"Apple"});
}

// The name takes the room the other columns leave: a long contractor's name
// is shown whole, at the smaller screen too.
TEST_F(GuiElementList, TheNameColumnShowsALongNameWhole) {
    const QString name = QStringLiteral("ACME Haulage and Aggregates Limited, Dock Road depot");
    AddElement(1, name, 1, "K-13");
    window.resize(1024, 700);
    TFormElementList* contractors = OpenList(1);
    QApplication::processEvents();
    ASSERT_TRUE(Names(contractors).contains(name));
    QTableView* view = contractors->Grid()->View();
    // The width of the text in the view's own font, in pixels. The column has to exceed it, not
    // just equal it, since a cell also needs some margin around its text.
    const int needed = view->fontMetrics().horizontalAdvance(name);
    EXPECT_GT(view->columnWidth(TFormElementList::colName), needed);
    for (int column : {int(TFormElementList::colCode), int(TFormElementList::colType)})
        EXPECT_LT(view->columnWidth(column), view->columnWidth(TFormElementList::colName)) << column;
    TestOutput::SaveScreenshot(&window, "element-list-contractors.png");
}

// Rows 0, 1 and again 0 are edited: the card count goes 1, 2 and stays 2, because the third edit
// finds the card of row 0 still open.
TEST_F(GuiElementList, EditFrontsTheOpenCardAndImportNeedsFullAccess) {
    TFormElementList* products = OpenList(2);
    products->Grid()->FocusSourceRow(0);
    products->actEditExecute();
    ASSERT_EQ(CardCount(), 1);
    products->Grid()->FocusSourceRow(1);
    products->actEditExecute();
    ASSERT_EQ(CardCount(), 2);
    products->Grid()->FocusSourceRow(0);
    products->actEditExecute();
    EXPECT_EQ(CardCount(), 2);
    // The count alone would also hold if nothing had happened; the active window must be the card
    // of Apple, although Pear's was opened last.
    auto* active = qobject_cast<TFormElement*>(workspace->activeSubWindow()->widget());
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetElementId(), apple);

    const std::pair<int, bool> levels[] = {
        {TM::LevelReadOnly, false}, {TM::LevelOwnRows, false}, {TM::LevelFull, true}};
    // Import stays visible at each level and only its enabled state changes: off for read-only and
    // own rows, on for full access. Adding is already enabled at the levels above read-only.
    for (const auto& [level, import] : levels) {
        LogIn(77, {{TM::RightElements, level}});
        TFormElementList* contractors = OpenList(1);
        EXPECT_TRUE(contractors->actImport->isVisible());
        EXPECT_EQ(contractors->actImport->isEnabled(), import) << level;
        EXPECT_EQ(contractors->actAdd->isEnabled(), level > TM::LevelReadOnly) << level;
    }
}

TEST_F(GuiElementList, AFailedImportIsShownAndAGoodOneRefreshesTheList) {
    TFormElementList* contractors = OpenList(1);
    // The spy is connected before the import starts, so a quick end cannot be missed.
    QSignalSpy ended(contractors, &TFormElementList::ImportEnded);
    const QString good = dataFolder.writeFile("good.txt", "K-20;Jones;High St 2;00-100;Kraków\n");
    // A true result only means that the import has started. Its outcome comes later with
    // ImportEnded, whose first argument is 1 after this one-line file and 0 after the bad one.
    ASSERT_TRUE(contractors->ImportFile(2, good));
    ASSERT_TRUE(ended.wait(kImportMs));
    // Taking the entry out empties the spy, so the check after the second import reads that
    // import's own result.
    EXPECT_EQ(ended.takeFirst().at(0).toInt(), 1);
    EXPECT_TRUE(Names(contractors).contains("Jones"));

    // The first field, where the good line has its code K-20, is 150 characters long here, and the
    // line must be refused as a whole.
    const QString bad = dataFolder.writeFile("bad.txt", (QString(150, 'X') + ";Brown;a;b;c\n").toUtf8());
    // Set up before the import, because the failure message appears while the test is still
    // waiting for the end.
    AnswerNextMessage();
    ASSERT_TRUE(contractors->ImportFile(2, bad));
    ASSERT_TRUE(ended.wait(kImportMs));
    EXPECT_EQ(ended.takeFirst().at(0).toInt(), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(Names(contractors).contains("Brown"));
}

// The import waits on a row another station holds: the window thread runs
// on meanwhile, a second import is not started, and closing the window cuts
// the import short without storing any of its lines (had it only waited,
// the lines would be stored once the other station lets go).
TEST_F(GuiElementList, AnImportWaitingOnTheDatabaseNeitherFreezesTheWindowNorOutlivesItHalfDone) {
    // Smith carries the code K-12, which the second line of the import file below refers to.
    const qint32 smith = Count("select ID from ELEMENTS where NAME = 'Smith'");
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    // The other station is a thread with a connection of its own, since a Qt database connection
    // may be used only in the thread that opened it.
    std::thread holder([&] {
        TConnectionFb other;
        if (!other.Connect({}, {}, {}, {}, true) || !other.BeginTransaction())
            return;
        {
            // The inner block destroys the query before the rollback and the disconnect, as Qt
            // expects no live query on a connection being closed.
            QSqlQuery hold(other.Connection());
            // Setting the name to itself changes no data, but the row stays locked until the
            // transaction ends.
            holding = hold.exec(QStringLiteral("update ELEMENTS set NAME = NAME where ID = %1").arg(smith));
            // Holds the lock for at most 1000 times 20 ms, about 20 seconds, so the thread ends
            // even if it is never released.
            for (int i = 0; i < 1000 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        other.Rollback();
        other.Disconnect();
    });
    // The import must not start before the row is locked, or it could run through without waiting.
    ASSERT_TRUE(LoopProbe().RunUntil([&] { return holding.load(); }, 10000));

    TFormElementList* contractors = OpenList(1);
    // The new element Lee comes first and could be stored; the K-12 line then meets the locked
    // row. A half-done import would therefore leave Lee behind.
    const QString file = dataFolder.writeFile("wait.txt", "K-30;Lee;a;b;c\nK-12;Smithers;a;b;c\n");
    EXPECT_TRUE(contractors->ImportFile(2, file));
    EXPECT_FALSE(contractors->ImportFile(2, file)) << "one import at a time";
    LoopProbe probe;
    // The condition is never met, so the event loop runs for the whole 1500 ms while the probe
    // records its longest stall.
    probe.RunUntil([] { return false; }, 1500);
    EXPECT_TRUE(contractors->IsImporting());
    EXPECT_LT(probe.Longest(), LoopProbe::kStallMs);

    // The order matters: the window closes while the row is still locked, then the lock is
    // released and the thread joined. Released earlier, the import could finish before the close;
    // counted earlier, a late store would go unnoticed.
    TFormElementList::CloseInstance();
    release = true;
    holder.join();
    EXPECT_EQ(Count("select count(*) from ELEMENTS where NAME in ('Lee', 'Smithers')"), 0);
}

TEST_F(GuiElementList, ANewCardWithoutTypeShowsItsHeaderUntilATypeIsChosen) {
    // The second argument is the element's ID, and 0 there opens a card for a new one.
    TFormElement* card = TFormElement::CreateChild(0, 0);
    ASSERT_NE(card->HeaderFrame(), nullptr);
    EXPECT_TRUE(card->AttributeFrames().isEmpty());
    EXPECT_EQ(card->Pages()->count(), 1);

    QComboBox* types = card->HeaderFrame()->cmbElemType;
    // The type is looked up by its ID in the item data, so the test does not depend on the order
    // of the box. A missing type gives -1.
    const int products = types->findData(2);
    ASSERT_GE(products, 0);
    // Changing the index is enough: the card takes over the type and builds the attribute frames
    // that belong to it.
    types->setCurrentIndex(products);
    EXPECT_EQ(card->Element().IdElementType(), 2);
    EXPECT_FALSE(card->AttributeFrames().isEmpty());
    card->SubWindow()->resize(620, 520);
    Screenshot(card->SubWindow(), "element-card");

    // Enter in the last frame leaves the focus where it is.
    TFormAncestorForAttribute* last = card->AttributeFrames().last();
    last->FocusEditor();
    QWidget* focused = QApplication::focusWidget();
    // Without an active window Qt reports no focus widget, and then there is nothing to check.
    if (focused) {
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }
}

TEST_F(GuiElementList, ClosingAChangedCardWithoutANameKeepsIt) {
    TFormElement* card = TFormElement::CreateChild(0, apple);
    QLineEdit* name = card->HeaderFrame()->edtElementName;
    EXPECT_EQ(name->text(), "Apple");
    name->clear();
    QPointer<TFormElement> alive(card);
    AnswerNextMessage(true);
    // The close raises two messages, one after the other. The zero timer fires only when events
    // are next processed, so the second answer is set up after the close has begun.
    QTimer::singleShot(0, [this] { AnswerNextMessage(true); });
    card->SubWindow()->close();
    QApplication::processEvents();
    ASSERT_FALSE(alive.isNull());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(1), strtxtManagerCustomElement009());

    // Saving a valid card closes it and reloads the open list.
    TFormElementList* products = OpenList(2);
    // The refused close left this card usable, so the same one is corrected and saved. The list is
    // opened before the save, so the new name can reach it only through the reload.
    name->setText("Green apple");
    card->actSaveExecute();
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(Names(products).contains("Green apple"));
}

TEST(ElementCard, PicturesAreOfferedWithTheirDots) {
    EXPECT_TRUE(TFormElement::PictureFilter().contains("*.jpg *.jpeg *.bmp"));
}

} // namespace

/*
 * Drives the list grid, its saved layouts and the MDI workspace through real Qt widgets. A test
 * source feeds five fixed rows to a grid; the tests type into filter cells, click headers or call
 * setData, then read the result back through the proxy, the footer or the source's own rows. The
 * layout tests open the same kind of grid twice on one layout file, so the second opening shows
 * what the first one left behind. The MDI tests use a window that counts how often it is asked to
 * close and answers from a flag.
 */
#include "frmAncestorForMDIChild.h"
#include "frmGridColumns.h"
#include "support/TempDataFolder.h"
#include "support/WaitUntil.h"
#include "uGridSaveHelper.h"
#include "uListKit.h"
#include "uListKitView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A small list such as the users window shows: name, login, active flag,
// an amount with a footer sum, a key column and a column without a name.
struct TRow {
    int Id;
    QString Name;
    QString Login;
    bool Active;
    double Amount;
    TRowState State = TRowState::Normal;
};

// The order of the column list below fixes the column numbers used in Value, SetValue and the
// tests: 2 is the login, 4 the amount. Inserting a column in the middle shifts all of them.
class TTestSource : public TGridDataSource {
public:
    // The base class is built before Rows, so the column list must not depend on the rows.
    explicit TTestSource(QList<TRow> rows)
        : TGridDataSource({
              {.Name = "colId", .Caption = "Id", .Kind = TColumnKind::Number, .Hidden = true},
              {.Name = "colName",
               .Caption = "Name",
               .Editable = true,
               .Filter = TFilterKind::Contains,
               .MaxLength = 10},
              {.Name = "colLogin", .Caption = "Login", .Editable = true, .Filter = TFilterKind::Contains},
              {.Name = "colActive",
               .Caption = "Active",
               .Kind = TColumnKind::Check,
               .Editable = true,
               .Filter = TFilterKind::Flag},
              {.Name = "colAmount",
               .Caption = "Amount",
               .Kind = TColumnKind::Number,
               .Sum = TSumKind::Sum,
               .Decimals = 2},
              {.Name = "", .Caption = "Note", .Sortable = false},
          }),
          Rows(std::move(rows)) {}

    // Public so that a test can check what an edit really stored without asking the model.
    QList<TRow> Rows;

protected:
    int RowCount() const override { return static_cast<int>(Rows.size()); }
    // Values keep their own type instead of being formatted here. The amount stays a double, which
    // lets 5.0 sort before 10.25; as text it would come after it.
    QVariant Value(int row, int column) const override {
        const TRow& r = Rows[row];
        switch (column) {
        case 0:
            return r.Id;
        case 1:
            return r.Name;
        case 2:
            return r.Login;
        case 3:
            return r.Active;
        case 4:
            return r.Amount;
        default:
            return QStringLiteral("n%1").arg(r.Id);
        }
    }
    // Only columns 1 and 3 are stored. Any other column returns false before the state is touched,
    // so a refused edit never marks the row as modified.
    bool SetValue(int row, int column, const QVariant& value) override {
        if (column == 1)
            Rows[row].Name = value.toString();
        else if (column == 3)
            Rows[row].Active = value.toBool();
        else
            return false;
        Rows[row].State = TRowState::Modified;
        return true;
    }
    TRowState RowState(int row) const override { return Rows[row].State; }
    // Of the sample rows only row 0, with Id 1, fails this; 301 is the lowest Id that may be
    // edited.
    bool IsRowEditable(int row) const override { return Rows[row].Id > 300; }
};

// Several tests depend on these exact values. The amounts add up to 136.75, their order differs
// from the row order, and rows 2 and 3 already carry a state so that their colours can be checked
// without an edit first.
QList<TRow> SampleRows() {
    return {
        {1, "Administrator", "admin", true, 1.5},
        {301, "Jan Kowalski", "jkowalski", true, 10.25},
        {302, "Anna Nowak", "anowak", false, 20.0, TRowState::Modified},
        {303, "Bob Brown", "bob", true, 100.0, TRowState::Deleted},
        {304, "Danuta", "dan", true, 5.0},
    };
}

// Reads through the proxy, so the list holds only rows that pass the filter, in the sorted order.
QStringList VisibleLogins(const TGridView& grid) {
    QStringList logins;
    for (int row = 0; row < grid.Proxy()->rowCount(); ++row)
        logins << grid.Proxy()->index(row, 2).data().toString();
    return logins;
}

} // namespace

TEST(ListKitFilterTest, TypedTextBecomesPatternAndMatchesLikeWithoutCase) {
    struct TCase {
        TFilterKind Kind;
        QString Typed;
        QString Value;
        bool Matches;
    };
    // Each case goes through PatternFor and then MatchesLike, so a failure may lie in either; the
    // message prints the pattern in between to tell them apart.
    const QList<TCase> cases = {
        {TFilterKind::Contains, "an", "jkowalski", false},
        {TFilterKind::Contains, "an", "Danuta", true},
        {TFilterKind::Contains, "AN", "anowak", true},
        {TFilterKind::Contains, "%an", "Jan", true}, // as typed: ends with "an"
        {TFilterKind::Contains, "%an", "anowak", false},
        {TFilterKind::BeginsWith, "ja", "Jan Kowalski", true},
        {TFilterKind::BeginsWith, "ja", "Adjacent", false},
        {TFilterKind::BeginsWith, "j_n", "Jan", true}, // "_" is one character
        {TFilterKind::BeginsWith, "j_n", "Jaan", false},
        {TFilterKind::Contains, "a.b", "axb", false}, // regex characters are plain text
        {TFilterKind::Contains, "a.b", "xa.by", true},
        {TFilterKind::Contains, "(", "a(b", true},
        {TFilterKind::Contains, "łó", "ZAŁÓŻ", true}, // Polish letters fold their case too
    };
    for (const TCase& c : cases) {
        const QString pattern = TListFilterProxy::PatternFor(c.Kind, c.Typed);
        EXPECT_EQ(TListFilterProxy::MatchesLike(c.Value, pattern), c.Matches)
            << c.Typed.toStdString() << " -> " << pattern.toStdString() << " on " << c.Value.toStdString();
    }
    // An empty filter cell gives no pattern at all, not a lone wildcard.
    EXPECT_TRUE(TListFilterProxy::PatternFor(TFilterKind::Contains, "").isEmpty());
}

class GuiListKitTest : public DataFolderTest {
protected:
    // Declared before the grid so that it is destroyed after it; the grid holds only a pointer to
    // this model.
    TTestSource source{SampleRows()};
    TGridView grid;

    // The grid must be on screen before a test runs, because key and mouse events and the header
    // positions rely on a laid-out window.
    void SetUp() override {
        grid.resize(640, 300);
        grid.SetSourceModel(&source);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
};

TEST_F(GuiListKitTest, FilterRowCellsFilterByContainsFlagAndCombine) {
    // A filter cell is found by its object name, "filter_" followed by the column number.
    auto* loginCell = grid.findChild<QLineEdit*>("filter_2");
    ASSERT_NE(loginCell, nullptr);
    // Typed key by key, so the filter also passes through the state "a" before it reaches "an".
    QTest::keyClicks(loginCell, "an");
    EXPECT_EQ(VisibleLogins(grid), (QStringList{"anowak", "dan"}));

    loginCell->setText("%an");
    // The typed "%" replaces the automatic "contains": "dan" ends with "an", while "anowak" only
    // starts with it.
    EXPECT_EQ(VisibleLogins(grid), (QStringList{"dan"}));

    loginCell->setText("a");
    auto* activeCell = grid.findChild<QComboBox*>("filter_3");
    ASSERT_NE(activeCell, nullptr);
    // The entry is looked up by its data and not by its caption, so the test does not depend on
    // the wording.
    activeCell->setCurrentIndex(activeCell->findData("1"));
    // "a" alone would also keep "anowak", but that row is not active; "bob" is active but has no
    // "a". Both filters must hold at once.
    EXPECT_EQ(VisibleLogins(grid), (QStringList{"admin", "jkowalski", "dan"}));

    // Clearing has to reset the proxy and the cells together, otherwise a cell would show a filter
    // that no longer applies.
    grid.ClearFiltersAndSort();
    EXPECT_EQ(grid.Proxy()->rowCount(), 5);
    EXPECT_TRUE(loginCell->text().isEmpty());
    EXPECT_EQ(activeCell->currentIndex(), 0);
    // The key column is hidden and has no visible filter cell.
    EXPECT_TRUE(grid.View()->isColumnHidden(0));
}

TEST_F(GuiListKitTest, FooterSumsOnlyTheRowsThatPassTheFilter) {
    // 1.5 + 10.25 + 20 + 100 + 5 = 136.75; the row marked as deleted still counts.
    EXPECT_EQ(grid.FooterText(4), "136.75");
    grid.SetFilterText(2, "an");
    // Only "anowak" with 20.0 and "dan" with 5.0 are left.
    EXPECT_EQ(grid.FooterText(4), "25.00");
    grid.SetFilterText(2, "nobody");
    // With no row left the sum is a formatted zero, not an empty text.
    EXPECT_EQ(grid.FooterText(4), "0.00");
    EXPECT_TRUE(grid.IsFooterVisible());
}

TEST_F(GuiListKitTest, DeletedRowsAreRedModifiedSkyBlueAndAnEditMarksTheRow) {
    // Asks the source and not the proxy, so the row numbers are those of SampleRows.
    const auto background = [&](int row) {
        return source.index(row, 1).data(Qt::BackgroundRole).value<QColor>();
    };
    // A normal row returns no value for the background, which leaves the colour to the view.
    EXPECT_FALSE(source.index(1, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(background(2), TListRowStyles::ModifiedBackground());
    EXPECT_EQ(background(3), TListRowStyles::DeletedBackground());

    // Row 2 was loaded as Modified, yet this is false: IsModified reports edits made through the
    // model, not the states the rows came with.
    EXPECT_FALSE(source.IsModified());
    EXPECT_TRUE(source.setData(source.index(4, 1), "Danka"));
    EXPECT_TRUE(source.IsModified());
    EXPECT_EQ(background(4), TListRowStyles::ModifiedBackground());
    // Built-in rows (ID 1 to 300) are never edited.
    EXPECT_FALSE(source.setData(source.index(0, 1), "Root"));
    EXPECT_EQ(source.Rows[0].Name, "Administrator");
}

TEST_F(GuiListKitTest, ReadOnlyGridRefusesEditsAndCheckBoxes) {
    grid.SetReadOnly(true);
    EXPECT_EQ(grid.View()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The call goes straight to the source, past the view. The read-only switch must therefore
    // reach the model as well as the edit triggers.
    EXPECT_FALSE(source.setData(source.index(1, 1), "Changed"));
    // A check box is toggled without opening an editor, so NoEditTriggers alone would not stop it.
    EXPECT_FALSE(source.setData(source.index(1, 3), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(source.flags(source.index(1, 3)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(source.IsModified());

    grid.SetReadOnly(false);
    // The same call on the same cell now succeeds, which shows that the earlier refusal came from
    // the read-only switch and not from the row.
    EXPECT_TRUE(source.setData(source.index(1, 3), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(source.Rows[1].Active);
}

TEST_F(GuiListKitTest, HeaderClickSortsByValueExceptOnUnsortableColumns) {
    QHeaderView* header = grid.Header();
    // The point lies five pixels inside the section, since a press right at its border would grab
    // the resize handle instead of sorting.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
    // By value the amounts run 1.5, 5, 10.25, 20, 100. Sorted as text, 100 would come before 5.
    EXPECT_EQ(VisibleLogins(grid), (QStringList{"admin", "dan", "jkowalski", "anowak", "bob"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
    EXPECT_EQ(VisibleLogins(grid).first(), "bob");

    // Column 5 is declared not sortable. The click must leave both the proxy's sort column and the
    // header's arrow on column 4.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(5) + 5, header->height() / 2));
    EXPECT_EQ(grid.Proxy()->sortColumn(), 4);
    EXPECT_EQ(header->sortIndicatorSection(), 4);
}

TEST_F(GuiListKitTest, FocusSourceRowFindsTheRowThroughSortAndFilter) {
    // Descending logins put source row 2, "anowak", at proxy row 3, so source and proxy numbers
    // differ here.
    grid.Proxy()->sort(2, Qt::DescendingOrder);
    EXPECT_TRUE(grid.FocusSourceRow(2));
    EXPECT_EQ(grid.CurrentSourceRow(), 2);
    grid.SetFilterText(2, "bob");
    // Row 1 is "jkowalski" and is filtered out, so there is nothing to focus and the call reports
    // false.
    EXPECT_FALSE(grid.FocusSourceRow(1));
}

TEST_F(GuiListKitTest, ScreenshotLooksFinished) {
    // "o" keeps "jkowalski", "anowak" and "bob", so source row 1 can still take the focus.
    grid.SetFilterText(2, "o");
    grid.FocusSourceRow(1);
    // Lets the event loop run once so that pending layout and paint work is done before the
    // picture is taken.
    QTest::qWait(1);
    grid.grab().save(dataFolder.filePath("grid.png"));
    // The picture in the data folder is made on every run; a second copy is kept only when this
    // variable names a folder.
    const QString keep = qEnvironmentVariable("VAGOMIR_SCREENSHOT_DIR");
    if (!keep.isEmpty())
        grid.grab().save(keep + "/list-kit-grid.png");
    EXPECT_TRUE(QFile::exists(dataFolder.filePath("grid.png")));
}

// ---- saved layouts and the column chooser ---------------------------------

class GuiGridLayoutTest : public DataFolderTest {
protected:
    // Held by pointer so that Open can replace both objects within one test. The grid is declared
    // last and so goes first at the end.
    std::unique_ptr<TTestSource> source;
    std::unique_ptr<TGridView> grid;

    // Builds a grid in its designed state and attaches no layout helper. The tests create the
    // helper themselves, so they can look at the grid before and after the layout is applied.
    void Open() {
        source = std::make_unique<TTestSource>(SampleRows());
        grid = std::make_unique<TGridView>();
        grid->SetSourceModel(source.get());
        grid->resize(640, 300);
    }
    QString File() const { return TGridSaveHelper::LayoutFileName("FormTest"); }
    // Walks the header from left to right and skips hidden sections, giving the captions in the
    // order a user sees. Captions are used because the "Note" column has no name.
    QStringList VisibleOrder() const {
        QStringList names;
        QHeaderView* header = grid->Header();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                names << header->model()->headerData(logical, Qt::Horizontal).toString();
        }
        return names;
    }
};

TEST_F(GuiGridLayoutTest, ChooserHidesAColumnAndTheNextOpeningRestoresOrderAndWidths) {
    Open();
    {
        // The inner block ends the life of the chooser and the helper before the file is checked,
        // as closing a form would.
        TGridSaveHelper keeper(grid->Header(), true, File());
        // The hidden "Id" keeps visual place 0, so place 1 is the first one a user sees.
        grid->Header()->moveSection(grid->Header()->visualIndex(2), 1); // Login before Name
        grid->Header()->resizeSection(4, 133);
        // The tag travels as header data under its own role; the second opening expects to get it
        // back from the file.
        grid->Header()->model()->setHeaderData(4, Qt::Horizontal, 3, ListKit::ColumnTagRole);

        TFormGridColumns chooser(grid.get(), grid->Header(), File());
        QStringList offered;
        for (int row = 0; row < chooser.List()->topLevelItemCount(); ++row)
            offered << chooser.List()->topLevelItem(row)->text(0);
        // "Id" is never offered; every other captioned column is.
        EXPECT_EQ(offered, (QStringList{"Login", "Name", "Active", "Amount", "Note"}));
        // Item 2 of the list is "Active" because "Id" is missing from it; the item number is not
        // the column number, which is 3.
        chooser.List()->topLevelItem(2)->setCheckState(0, Qt::Unchecked); // Active
        chooser.accept();
        EXPECT_TRUE(grid->Header()->isSectionHidden(3));
    }
    ASSERT_TRUE(QFile::exists(File()));
    EXPECT_TRUE(File().endsWith("/IniFiles/FormTest.xml"));

    Open();
    // The new grid still has its designed order; only creating the helper on the next line applies
    // the saved layout.
    EXPECT_EQ(VisibleOrder(), (QStringList{"Name", "Login", "Active", "Amount", "Note"}));
    TGridSaveHelper keeper(grid->Header(), true, File());
    EXPECT_EQ(VisibleOrder(), (QStringList{"Login", "Name", "Amount", "Note"}));
    EXPECT_EQ(grid->Header()->sectionSize(4), 133);
    EXPECT_EQ(source->headerData(4, Qt::Horizontal, ListKit::ColumnTagRole).toInt(), 3);
    // The unnamed "Note" column was not saved.
    QFile file(File());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // A column is stored under its Name, and a hidden one is stored as well.
    EXPECT_TRUE(xml.contains("<colActive>"));
    EXPECT_FALSE(xml.contains("Note"));
}

// Taking the saved places in rising order over the visible Name, Active, Amount, Note leads to the
// expected result: Amount to place 1 gives Name, Amount, Active, Note, then Name to place 2 gives
// Amount, Active, Name, Note.
TEST_F(GuiGridLayoutTest, OldFileWithRemovedColumnAndNegativeWidthRestoresTheRest) {
    dataFolder.writeFile("IniFiles/FormTest.xml",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>"
                         "<colGone><COL_INDEX>0</COL_INDEX><COL_WIDTH>50</COL_WIDTH></colGone>"
                         "<colAmount><COL_INDEX>1</COL_INDEX><COL_WIDTH>-5</COL_WIDTH></colAmount>"
                         "<colName><COL_INDEX>2</COL_INDEX><COL_WIDTH>90</COL_WIDTH></colName>"
                         "<colLogin><COL_INDEX>-1</COL_INDEX><COL_VISIBLE>0</COL_VISIBLE></colLogin>"
                         "</CONFIGURATION>\n");
    Open();
    // Measured before the helper reads the file, because a width of -5 must leave the designed
    // width in place.
    const int amountWidth = grid->Header()->sectionSize(4);
    TGridSaveHelper keeper(grid->Header(), true, File());
    EXPECT_EQ(grid->Header()->sectionSize(4), amountWidth);
    EXPECT_EQ(grid->Header()->sectionSize(1), 90);
    EXPECT_TRUE(grid->Header()->isSectionHidden(2));
    // Saved positions count visible columns; "Active" was not in the file
    // and keeps its place among them.
    EXPECT_EQ(VisibleOrder(), (QStringList{"Amount", "Active", "Name", "Note"}));
}

TEST_F(GuiGridLayoutTest, DamagedFileLeavesTheGridAsDesignedAndUntouched) {
    const QByteArray damaged = "<CONFIGURATION><colName>";
    dataFolder.writeFile("IniFiles/FormTest.xml", damaged);
    Open();
    {
        TGridSaveHelper keeper(grid->Header(), true, File());
        // Changes the layout while the helper is alive, so that there is something new it could
        // write when the block ends.
        grid->Header()->hideSection(1);
    }
    // Only "Name" is missing, and that is the test's own doing; the damaged file changed nothing.
    EXPECT_EQ(VisibleOrder(), (QStringList{"Login", "Active", "Amount", "Note"}));
    QFile file(File());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are compared to show that a file which cannot be read is not overwritten either.
    EXPECT_EQ(file.readAll(), damaged);
}

// ---- MDI children -----------------------------------------------------------

namespace {
// Dirty by default, so a plain close is refused unless a test clears the flag or uses
// CloseWithoutPrompt.
class TDirtyListWindow : public TFormAncestorForMDIChild {
public:
    bool Dirty = true;
    int Questions = 0;
    int Reloads = 0;
    // This class has no Q_OBJECT macro, so the meta object gives the name of its nearest base
    // class that has one. Callers must pass the name taken from metaObject(), not
    // "TDirtyListWindow".
    void RefreshIfClass(const QString& className) override {
        if (className == QLatin1String(metaObject()->className()))
            ++Reloads;
    }
    bool CloseQuery() override {
        ++Questions;
        return !Dirty; // "No, keep it open" when there are unsaved changes
    }
};
} // namespace

TEST(MdiWorkspaceTest, ResizeRuleFollowsTheActiveChild) {
    struct TCase {
        QSize Active;
        int Width, Height;
        bool Accepted;
    };
    // The cases fit one rule: a size is accepted from 400 x 250 upwards, or when both sides exceed
    // the present ones. From 300 x 200, 350 x 220 grows both ways and passes, while 350 x 200
    // keeps the height and fails.
    const QList<TCase> cases = {
        {{0, 0}, 10, 10, true},                                      // no child: every size
        {{600, 500}, 350, 260, false},                               // too narrow and not larger
        {{600, 500}, 700, 520, true},  {{600, 500}, 400, 250, true}, // the minimum itself
        {{600, 500}, 399, 800, false}, {{300, 200}, 350, 220, true}, // a small child may still grow
        {{300, 200}, 350, 200, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TMdiWorkspace::CanResize(c.Active, c.Width, c.Height), c.Accepted)
            << c.Active.width() << "x" << c.Active.height() << " -> " << c.Width << "x" << c.Height;
}

class GuiMdiChildTest : public ::testing::Test {
protected:
    QMainWindow main;
    // Never deleted here: setCentralWidget makes the main window its owner.
    TMdiWorkspace* workspace = new TMdiWorkspace();
    void SetUp() override {
        main.setCentralWidget(workspace);
        main.addToolBar(Qt::BottomToolBarArea, workspace->WindowsBar());
        main.resize(1200, 900);
        main.show();
    }
};

TEST_F(GuiMdiChildTest, ChildGetsAWindowBarButtonThatGoesWithIt) {
    auto* child = new TDirtyListWindow();
    child->setWindowTitle("Users");
    child->Dirty = false;
    child->ShowInWorkspace();
    // A QPointer turns null when the frame is deleted, which is how the tests notice that a window
    // is really gone.
    QPointer<QMdiSubWindow> frame = child->SubWindow();
    ASSERT_TRUE(frame);
    ASSERT_EQ(workspace->WindowsBar()->actions().size(), 1);
    EXPECT_EQ(workspace->WindowsBar()->actions().first()->text(), "Users");
    child->setWindowTitle("Users (2)");
    EXPECT_EQ(workspace->WindowsBar()->actions().first()->text(), "Users (2)");

    frame->close();
    // The frame is not expected to be gone when close() returns, so the test waits for its
    // deletion.
    WAIT_UNTIL(frame.isNull(), 5000);
    EXPECT_TRUE(workspace->WindowsBar()->actions().isEmpty());
}

TEST_F(GuiMdiChildTest, CloseQueryKeepsADirtyWindowButCloseWithoutPromptDoesNotAsk) {
    auto* child = new TDirtyListWindow();
    child->ShowInWorkspace();
    QPointer<QMdiSubWindow> frame = child->SubWindow();
    frame->close();
    // One question was asked and answered with false, so the frame must survive and stay visible.
    EXPECT_EQ(child->Questions, 1);
    EXPECT_FALSE(frame.isNull());
    EXPECT_TRUE(frame->isVisible());

    child->CloseWithoutPrompt();
    // The count stays at 1 although Dirty is still set: this way of closing skips CloseQuery.
    EXPECT_EQ(child->Questions, 1);
    WAIT_UNTIL(frame.isNull(), 5000);
}

TEST_F(GuiMdiChildTest, RefreshIfClassReloadsOnlyTheNamedClass) {
    auto* child = new TDirtyListWindow();
    child->ShowInWorkspace();
    child->RefreshIfClass("TFormOther");
    EXPECT_EQ(child->Reloads, 0);
    child->RefreshIfClass(child->metaObject()->className());
    EXPECT_EQ(child->Reloads, 1);
    child->CloseWithoutPrompt();
}

TEST_F(GuiMdiChildTest, RefusedResizeOfAChildIsUndoneAndArrangementIgnoresTheCheck) {
    auto* first = new TDirtyListWindow();
    first->ShowInWorkspace();
    QMdiSubWindow* frame = first->SubWindow();
    frame->resize(600, 500);
    // 350 is below the minimum width and smaller than 600, so the frame must be back at its former
    // size as soon as resize returns.
    frame->resize(350, 260);
    EXPECT_EQ(frame->size(), QSize(600, 500));
    frame->resize(700, 520);
    EXPECT_EQ(frame->size(), QSize(700, 520));

    auto* second = new TDirtyListWindow();
    second->ShowInWorkspace();
    auto* third = new TDirtyListWindow();
    third->ShowInWorkspace();
    // Three windows stacked in a workspace of about 860 px leave each less
    // than 250 px high: the arrangement still places them.
    workspace->TileHorizontally();
    const QRect area = workspace->viewport()->rect();
    for (QMdiSubWindow* f : workspace->subWindowList()) {
        EXPECT_EQ(f->width(), area.width());
        // The extra pixel allows for rounding when the height does not divide evenly by three.
        EXPECT_LE(f->height(), area.height() / 3 + 1);
    }
    workspace->TileVertically();
    for (QMdiSubWindow* f : workspace->subWindowList())
        EXPECT_EQ(f->height(), area.height());
    for (auto* w : {first, second, third})
        w->CloseWithoutPrompt();
}

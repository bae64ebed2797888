/*
 * Drives the search dialog over series kept in memory, and checks how typed filters are rewritten,
 * when a choice is accepted and what reaches the target record. The source is installed before the
 * dialog opens and taken out after it is gone; a test that needs rows fills the source before it
 * calls Open. An accepted row puts its ID and name into the target, and the dialog then closes and
 * deletes itself. A refused choice leaves both as they were.
 */
#include "frmSearcher.h"
#include "support/WaitUntil.h"
#include "uListKitView.h"
#include "uSeriesSource.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Series rows without a database: the series manager is a higher layer.
class TListSeriesSource : public TSeriesSource {
public:
    QList<std::pair<qint32, QString>> Series;
    // Ignores the filter arguments and hands out new items for the whole list. An empty list gives
    // false, the same answer as finding no series.
    bool LoadSeries(qint32, bool, QList<std::shared_ptr<TItemDBBase>>& list) override {
        list.clear();
        for (const auto& [id, name] : Series)
            list.append(std::make_shared<TItemDBBase>(id, name));
        return !list.isEmpty();
    }
};

// The kind is what directs the dialog to the series source; the other search values stay zero or
// empty.
TInputSearchRec SeriesInput() {
    TInputSearchRec input;
    THelpFunctions::SetInputSearchRec(0, TServiceSearcher::KindSeries, 0, QString(), 0, input);
    return input;
}

} // namespace

class GuiSearcher : public ::testing::Test {
protected:
    void SetUp() override { TSeriesSource::Install(&series); }
    // The dialog goes while its source is still installed. If it has already closed itself, the
    // pointer is null and the delete does nothing.
    void TearDown() override {
        delete form;
        TSeriesSource::Install(nullptr);
    }
    void Open() {
        form = new TFormSearcher(nullptr, std::make_unique<TSearchTargetItem>(&target), SeriesInput());
        // Key and mouse events need a window that is really shown, so the test goes on only after
        // it is exposed.
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // Finds the cell by its object name, for column 2 "filter_2". The result is null when there is
    // no such cell, so callers check it first.
    QLineEdit* FilterCell(int column) {
        return form->Grid()->findChild<QLineEdit*>(QStringLiteral("filter_%1").arg(column));
    }

    TListSeriesSource series;
    TItemDBBase target;
    // Turns null when the dialog deletes itself, which is how the tests notice that it has closed.
    QPointer<TFormSearcher> form;
};

TEST_F(GuiSearcher, TypedNameFilterAlwaysMeansContains) {
    // Two of the three names contain "abc". "xabcx" neither begins nor ends with it, so it drops
    // out if either percent sign is missing.
    series.Series = {{1, "xabcx"}, {2, "abc"}, {3, "other"}};
    Open();
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"abc", "%abc%"}, {"%abc", "%abc%"}, {"abc%", "%abc%"}, {"%abc%", "%abc%"}};
    QLineEdit* cell = FilterCell(TDataSourceSearcher::ColName);
    ASSERT_NE(cell, nullptr);
    for (const auto& c : cases) {
        cell->clear();
        // The keys arrive one by one and the text is rewritten in between, so the cursor must stay
        // behind the typed part or the letters would end up out of order.
        QTest::keyClicks(cell, QString::fromLatin1(c.typed));
        EXPECT_EQ(cell->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(form->Grid()->Proxy()->rowCount(), 2) << c.typed;
    }
}

TEST_F(GuiSearcher, ContainsPatternKeepsTheCursorBehindTheTypedText) {
    // The cursor stands behind the "a"; the added leading sign moves it from 1 to 2, still behind
    // the "a" and before the closing sign.
    int cursor = 1;
    EXPECT_EQ(TFormSearcher::ContainsPattern(QStringLiteral("a"), &cursor), QStringLiteral("%a%"));
    EXPECT_EQ(cursor, 2);
    // The cursor is at the very end, behind two closing signs. They shrink to one and the cursor
    // moves to 4, right behind the "c".
    cursor = 6;
    EXPECT_EQ(TFormSearcher::ContainsPattern(QStringLiteral("%abc%%"), &cursor), QStringLiteral("%abc%"));
    EXPECT_EQ(cursor, 4);
    // An empty filter stays empty and does not become a pair of percent signs; the cursor argument
    // may be left out.
    EXPECT_EQ(TFormSearcher::ContainsPattern(QString()), QString());
}

TEST_F(GuiSearcher, AdditionalFourFiltersAsTyped) {
    Open();
    // The column is hidden at first and has to be shown before its filter cell can take keys.
    form->Grid()->View()->setColumnHidden(TDataSourceSearcher::ColAdditional4, false);
    QLineEdit* cell = FilterCell(TDataSourceSearcher::ColAdditional4);
    ASSERT_NE(cell, nullptr);
    QTest::keyClicks(cell, QStringLiteral("abc"));
    EXPECT_EQ(cell->text(), QStringLiteral("abc"));
}

TEST_F(GuiSearcher, OkOnNothingOrOnARowWithoutIdKeepsTheDialogOpen) {
    Open(); // no rows at all
    form->ActOkExecute();
    EXPECT_TRUE(form->isVisible());
    // The dialog has refused to close, so it is removed by hand before Open makes the next one.
    delete form;

    // An ID of 0 means no record, so the row can be focused but not chosen.
    series.Series = {{0, "No ID"}};
    Open();
    form->Grid()->FocusSourceRow(0);
    QTest::keyClick(form->Grid()->View(), Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(target.Id(), 0);
    EXPECT_TRUE(target.Name().isEmpty());
}

TEST_F(GuiSearcher, DoubleClickChoosesIdAndNameForAPlainRecord) {
    series.Series = {{41, "Morning"}, {42, "Evening"}};
    Open();
    TGridTableView* view = form->Grid()->View();
    const QModelIndex evening = form->Grid()->Proxy()->index(1, TDataSourceSearcher::ColName);
    view->setCurrentIndex(evening);
    const QPoint at = view->visualRect(evening).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(target.Id(), 42);
    EXPECT_EQ(target.Name(), QStringLiteral("Evening"));
    // The dialog goes away only after the event handler is done, so the test waits up to 5 seconds
    // for it.
    WAIT_UNTIL(form.isNull(), 5000);
}

TEST_F(GuiSearcher, EscapeClosesWithoutChange) {
    series.Series = {{41, "Morning"}};
    Open();
    QTest::keyClick(form->Grid()->View(), Qt::Key_Escape);
    EXPECT_EQ(target.Id(), 0);
    WAIT_UNTIL(form.isNull(), 5000);
}

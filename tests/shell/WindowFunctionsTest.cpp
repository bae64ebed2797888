/*
 * Checks the grid helpers on views where the row on screen differs from the row in the source
 * model, and the centring of a form on a rectangle. A record number means a source row and has to
 * be mapped through the proxy.
 */
#include "uWindowFunctions.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

TEST(WindowFunctionsGrids, LocateAndFocusRowsThroughASortedView) {
    QStandardItemModel model(0, 3);
    for (const char* name : {"apple", "cherry", "banana"})
        model.appendRow({new QStandardItem(name), new QStandardItem("x"), new QStandardItem("y")});
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(0, Qt::DescendingOrder); // cherry, banana, apple
    QTableView view;
    view.setModel(&sorted);
    view.setColumnHidden(0, true);

    TWindowFunctions::LocateGridRecord(&view, 0, "banana");
    // "banana" is source row 2 but view row 1. Column 0 becomes current although it is hidden.
    EXPECT_EQ(sorted.mapToSource(view.currentIndex()).row(), 2);
    EXPECT_EQ(view.currentIndex().column(), 0);

    TWindowFunctions::FocusGridRecord(&view, -1, 7, false, 0); // view row 0, no such column
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(view.currentIndex().column(), 1) << "first visible column";
    // Source row 0 is "apple", which the descending sort puts last, in view row 2.
    TWindowFunctions::FocusGridRecord(&view, 0, 2, false, -1); // source record 0 = apple
    EXPECT_EQ(view.currentIndex().data().toString(), "y");
    EXPECT_EQ(view.currentIndex().siblingAtColumn(0).data().toString(), "apple");
    TWindowFunctions::FocusGridRecord(&view, 99, 2, false, 99); // out of range: stays
    EXPECT_EQ(view.currentIndex().siblingAtColumn(0).data().toString(), "apple");
}

TEST(WindowFunctionsGrids, ExpandGroupFocusesItsFirstRow) {
    QStandardItemModel model;
    auto* group = new QStandardItem("Scale 1");
    group->appendRow(new QStandardItem("weighing 1"));
    group->appendRow(new QStandardItem("weighing 2"));
    model.appendRow(group);
    QTreeView view;
    view.setModel(&model);
    view.setCurrentIndex(model.index(0, 0));
    // With the group row current, the helper expands it and moves on to its first child.
    TWindowFunctions::FocusGridRecord(&view, -1, 0, true, -1);
    EXPECT_TRUE(view.isExpanded(model.index(0, 0)));
    EXPECT_EQ(view.currentIndex().data().toString(), "weighing 1");
}

TEST(WindowFunctionsGrids, CenterFormOnWindowKeepsSize) {
    QWidget form;
    form.resize(100, 50);
    TWindowFunctions::CenterFormOnWindow(&form, QRect(100, 100, 301, 201));
    // x is 100 + (301 - 100) / 2 = 200 and y is 100 + (201 - 50) / 2 = 175, with halves rounded
    // down.
    EXPECT_EQ(form.pos(), QPoint(200, 175));
    EXPECT_EQ(form.size(), QSize(100, 50));
}

#pragma once

#include <QVariant>

class QAbstractItemView;
class QRect;
class QWidget;

// Focus, list-view and placement helpers of the windows.
class TWindowFunctions {
public:
    TWindowFunctions() = delete;

    static void SafeFocus(QWidget* control);
    // Focuses a row of a list view: recordIndex counts rows of the bottom
    // (source) model, rowIndex rows of the view's own model; -1 skips either.
    static void FocusGridRecord(QAbstractItemView* grid, int recordIndex, int columnIndex, bool expandGroup,
                                int rowIndex);
    // Focuses the first source row whose value in the column equals value.
    static void LocateGridRecord(QAbstractItemView* grid, int columnIndex, const QVariant& value);
    // Moves the form to the middle of the rectangle, keeping its size.
    static void CenterFormOnWindow(QWidget* form, const QRect& windowRect);
    static void CenterFormOnWindow(QWidget* form, const QWidget* window);
};

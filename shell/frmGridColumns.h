#pragma once

#include <QDialog>
#include <QPointer>

class QHeaderView;
class QTreeWidget;

// The column chooser of a list window ("Columns"): one tick box per column
// the user may show or hide. Columns without a caption and the "ID" column
// are not offered. OK applies the ticks to the grid; Cancel changes nothing.
// The dialog writes no file: the owning window's layout keeper saves the new
// visibility when the window closes.
class TFormGridColumns : public QDialog {
    Q_OBJECT
public:
    TFormGridColumns(QWidget* owner, QHeaderView* gridView, const QString& layoutFileName);

    // Shows the chooser modally; true when the user pressed OK.
    static bool Execute(QWidget* owner, QHeaderView* gridView, const QString& layoutFileName = QString());

    QTreeWidget* List() const { return FList; }

    void accept() override;

private:
    QPointer<QHeaderView> FGridView;
    QString FLayoutFileName;
    QTreeWidget* FList = nullptr;
};

/*
 * Lets the user show or hide the columns of a grid through its header view. The constructor lists
 * the columns in their on-screen order and keeps each one's logical index in its row. OK writes
 * the ticks back by that index, so the grid stays untouched until then.
 */
#include "frmGridColumns.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int ColumnDataRole = Qt::UserRole + 1;
}

TFormGridColumns::TFormGridColumns(QWidget* owner, QHeaderView* gridView, const QString& layoutFileName)
    : QDialog(owner), FGridView(gridView), FLayoutFileName(layoutFileName) {
    setObjectName(QStringLiteral("FormGridColumns"));
    setWindowTitle(tr("Columns"));
    resize(300, 380);

    FList = new QTreeWidget(this);
    FList->setHeaderLabels({tr("Name")});
    FList->setRootIsDecorated(false);
    FList->setObjectName(QStringLiteral("lstColumns"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormGridColumns::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormGridColumns::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FList);
    layout->addWidget(buttons);

    // Without a header or model the dialog still opens, with an empty list.
    if (!gridView || !gridView->model())
        return;
    // The list follows what the user sees, but hiding works on logical indexes. If the third
    // column was dragged to the front, visual 0 gives logical 2, and 2 is what the row stores.
    for (int visual = 0; visual < gridView->count(); ++visual) {
        const int logical = gridView->logicalIndex(visual);
        const QString caption = gridView->model()->headerData(logical, Qt::Horizontal).toString().trimmed();
        // The key column means nothing to a user and is never offered.
        if (caption.isEmpty() || caption.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        auto* item = new QTreeWidgetItem(FList, {caption});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(0, gridView->isSectionHidden(logical) ? Qt::Unchecked : Qt::Checked);
        item->setData(0, ColumnDataRole, logical);
    }
}

bool TFormGridColumns::Execute(QWidget* owner, QHeaderView* gridView, const QString& layoutFileName) {
    TFormGridColumns dialog(owner, gridView, layoutFileName);
    return dialog.exec() == QDialog::Accepted;
}

void TFormGridColumns::accept() {
    // The guarded pointer is null when the grid was destroyed while the dialog was open; OK then
    // just closes.
    if (FGridView) {
        for (int row = 0; row < FList->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = FList->topLevelItem(row);
            FGridView->setSectionHidden(item->data(0, ColumnDataRole).toInt(),
                                        item->checkState(0) != Qt::Checked);
        }
    }
    QDialog::accept();
}

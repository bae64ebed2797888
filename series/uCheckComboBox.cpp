/*
 * Keeps the tick state and tag of each item in a QStandardItemModel that also feeds the popup
 * list. A mouse release on the list viewport reaches eventFilter first, which flips the tick and
 * sets FKeepOpen; hidePopup uses up that flag to stay open. The closed box is painted from the
 * ticks, so code that changes them must call update().
 */
#include "uCheckComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

TCheckComboBox::TCheckComboBox(QWidget* parent) : QComboBox(parent), FModel(new QStandardItemModel(this)) {
    setModel(FModel);
    view()->viewport()->installEventFilter(this);
}

void TCheckComboBox::ClearItems() {
    FModel->clear();
    update();
}

void TCheckComboBox::AddCheckItem(const QString& text, const QVariant& tag, bool checked) {
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    item->setData(tag, Qt::UserRole);
    FModel->appendRow(item);
    update();
}

// An index outside the list gives a null item and changes nothing.
void TCheckComboBox::SetChecked(int index, bool checked) {
    if (QStandardItem* item = FModel->item(index)) {
        item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        update();
    }
}

bool TCheckComboBox::IsChecked(int index) const {
    const QStandardItem* item = FModel->item(index);
    return item && item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

QVariant TCheckComboBox::Tag(int index) const {
    const QStandardItem* item = FModel->item(index);
    return item ? item->data(Qt::UserRole) : QVariant();
}

QList<QPair<QVariant, QString>> TCheckComboBox::CheckedItems() const {
    QList<QPair<QVariant, QString>> items;
    for (int row = 0; row < FModel->rowCount(); ++row)
        if (IsChecked(row))
            items.append({Tag(row), FModel->item(row)->text()});
    return items;
}

QString TCheckComboBox::CheckedText() const {
    QStringList names;
    for (const auto& item : CheckedItems())
        names << item.second;
    return names.join(QStringLiteral(", "));
}

void TCheckComboBox::hidePopup() {
    // A click on an item ticks it; the popup closes on a click elsewhere.
    if (FKeepOpen) {
        // The flag covers a single call, so the next one closes the popup.
        FKeepOpen = false;
        return;
    }
    QComboBox::hidePopup();
}

bool TCheckComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The release position is relative to the viewport, as indexAt expects; a release below
        // the last item gives an invalid index and ticks nothing.
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid()) {
            SetChecked(index.row(), !IsChecked(index.row()));
            FKeepOpen = true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TCheckComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // A combo box normally paints its current item; here the joined ticked names replace it before
    // the label is drawn.
    option.currentText = CheckedText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

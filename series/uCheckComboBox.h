#pragma once

#include <QComboBox>
#include <QList>
#include <QVariant>

class QStandardItemModel;

// A combo box whose items are check boxes: the popup stays open while items
// are ticked and the box shows the ticked names. Each item carries a tag.
class TCheckComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TCheckComboBox(QWidget* parent = nullptr);

    void ClearItems();
    void AddCheckItem(const QString& text, const QVariant& tag, bool checked = false);
    void SetChecked(int index, bool checked);
    bool IsChecked(int index) const;
    QVariant Tag(int index) const;
    // The ticked items' tags and texts, in list order.
    QList<QPair<QVariant, QString>> CheckedItems() const;
    // The ticked names joined by ", ".
    QString CheckedText() const;

    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStandardItemModel* FModel;
    bool FKeepOpen = false;
};

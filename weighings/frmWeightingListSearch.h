#pragma once

#include <QTime>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// The search panel of the weighings list: a weighing number or words to
// find, optionally within the window's dates and a time-of-day range. Enter
// in the number or text field runs the search; Enter and Escape typed there
// go no further.
class TWeightingListSearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit TWeightingListSearchPanel(QWidget* parent = nullptr);

    bool WithIdWeighting() const;
    QString WeightingNbr() const;
    QString SearchText() const;
    bool WithDates() const;
    bool WithHours() const;
    QTime HourStart() const;
    QTime HourStop() const;
    // The message naming the field whose search text holds characters the
    // database cannot take (the search would fail on them) and that field;
    // an empty message when the search may run.
    QString UnstorableTextMessage(QWidget** field = nullptr) const;

    QCheckBox* chBoxSearchWeightNbr = nullptr;
    QLineEdit* teSearchWeightNbr = nullptr;
    QLineEdit* edtSearchText = nullptr;
    QCheckBox* chBoxSearchWithDates = nullptr;
    QCheckBox* chbSearchHours = nullptr;
    QTimeEdit* teHourStart = nullptr;
    QTimeEdit* teHourStop = nullptr;
    QPushButton* btnSearch = nullptr;

    void Retranslate();

signals:
    void SearchRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
};

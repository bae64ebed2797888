/*
 * Collects the conditions of a search and signals when the user asks for it; the search itself is
 * left to whoever receives SearchRequested. The button and the Enter key lead to that one signal,
 * after which the receiver reads the conditions through the getters. UnstorableTextMessage is
 * there to be called before searching, to refuse text the database cannot take.
 */
#include "frmWeightingListSearch.h"

#include "uDbTextCheck.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>

TWeightingListSearchPanel::TWeightingListSearchPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlSearch"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    chBoxSearchWeightNbr = new QCheckBox(this);
    chBoxSearchWeightNbr->setObjectName(QStringLiteral("chBoxSearchWeightNbr"));
    teSearchWeightNbr = new QLineEdit(this);
    teSearchWeightNbr->setObjectName(QStringLiteral("teSearchWeightNbr"));
    teSearchWeightNbr->setMaximumWidth(140);
    teSearchWeightNbr->setMaxLength(20);
    edtSearchText = new QLineEdit(this);
    edtSearchText->setObjectName(QStringLiteral("edtSearchText"));
    edtSearchText->setMaxLength(100);
    edtSearchText->setMinimumWidth(220);
    chBoxSearchWithDates = new QCheckBox(this);
    chBoxSearchWithDates->setObjectName(QStringLiteral("chBoxSearchWithDates"));
    // Dates limit the search from the start, while the hours box begins unticked and the time
    // range has to be switched on.
    chBoxSearchWithDates->setChecked(true);
    chbSearchHours = new QCheckBox(this);
    chbSearchHours->setObjectName(QStringLiteral("chbSearchHours"));
    teHourStart = new QTimeEdit(QTime(0, 0), this);
    teHourStart->setObjectName(QStringLiteral("teHourStart"));
    teHourStart->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // Together with the start time of 00:00:00 the preset range covers the whole day to the
    // second.
    teHourStop = new QTimeEdit(QTime(23, 59, 59), this);
    teHourStop->setObjectName(QStringLiteral("teHourStop"));
    teHourStop->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    btnSearch = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this);
    btnSearch->setObjectName(QStringLiteral("btnSearchAdvanced"));
    layout->addWidget(chBoxSearchWeightNbr);
    layout->addWidget(teSearchWeightNbr);
    layout->addSpacing(8);
    layout->addWidget(edtSearchText, 1);
    layout->addSpacing(8);
    layout->addWidget(chBoxSearchWithDates);
    layout->addWidget(chbSearchHours);
    layout->addWidget(teHourStart);
    layout->addWidget(teHourStop);
    layout->addWidget(btnSearch);
    connect(btnSearch, &QPushButton::clicked, this, &TWeightingListSearchPanel::SearchRequested);
    // Only the two text fields are filtered; keys in the time editors and check boxes keep their
    // usual effect.
    teSearchWeightNbr->installEventFilter(this);
    edtSearchText->installEventFilter(this);
    Retranslate();
}

// These captions also name the field in UnstorableTextMessage, so that message follows the
// language as well.
void TWeightingListSearchPanel::Retranslate() {
    chBoxSearchWeightNbr->setText(tr("Weighing number"));
    edtSearchText->setPlaceholderText(tr("Text to search"));
    chBoxSearchWithDates->setText(tr("Within the dates"));
    chbSearchHours->setText(tr("Hours"));
    btnSearch->setText(tr("Search"));
}

void TWeightingListSearchPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}

bool TWeightingListSearchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main keyboard's key and Key_Enter the keypad's. Returning true ends
        // the event here; an unhandled key would otherwise travel on to the parent widgets.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit SearchRequested();
            return true;
        }
        if (key == Qt::Key_Escape)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The getters return the plain state of the controls. WeightingNbr, for instance, gives the typed
// number even when its box is unticked, so a caller has to combine it with WithIdWeighting.
bool TWeightingListSearchPanel::WithIdWeighting() const {
    return chBoxSearchWeightNbr->isChecked();
}
QString TWeightingListSearchPanel::WeightingNbr() const {
    return teSearchWeightNbr->text();
}
QString TWeightingListSearchPanel::SearchText() const {
    return edtSearchText->text();
}
bool TWeightingListSearchPanel::WithDates() const {
    return chBoxSearchWithDates->isChecked();
}
bool TWeightingListSearchPanel::WithHours() const {
    return chbSearchHours->isChecked();
}
QTime TWeightingListSearchPanel::HourStart() const {
    return teHourStart->time();
}
QTime TWeightingListSearchPanel::HourStop() const {
    return teHourStop->time();
}

// Fields are checked in the order shown and the first one refused is reported, so the caller can
// focus it. Bad characters in the number field do not matter while its box is unticked, as that
// text is not sent.
QString TWeightingListSearchPanel::UnstorableTextMessage(QWidget** field) const {
    // What the search sends: the number with its box ticked, and the text.
    const struct {
        QLineEdit* Edit;
        QString Caption;
        bool Sent;
    } fields[] = {{teSearchWeightNbr, chBoxSearchWeightNbr->text(), WithIdWeighting()},
                  {edtSearchText, edtSearchText->placeholderText(), true}};
    for (const auto& candidate : fields) {
        if (!candidate.Sent)
            continue;
        const QString message = TDbTextCheck::Check(candidate.Caption, candidate.Edit->text());
        if (message.isEmpty())
            continue;
        if (field)
            *field = candidate.Edit;
        return message;
    }
    // Cleared on success, so the caller's pointer does not keep a field from an earlier check.
    if (field)
        *field = nullptr;
    return {};
}

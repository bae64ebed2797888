/*
 * Builds an editable combo box for a weighing's series with buttons to start, end and refresh
 * series. LoadSeries fills the combo from the installed series source and keeps the objects in
 * SeriesList, while the combo entries hold plain pointers to them. The operator may pick an entry
 * or type a free text: SelectedSeries gives the object when the text matches the current entry,
 * and SeriesText gives the text in both cases. Text problems are handed to OnTextProblem, and
 * starting or ending a series is left to the owner's callbacks.
 */
#include "frameAttributeSeriesID.h"

#include "uDbTextCheck.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uSeriesSource.h"
#include "uTextFieldLength.h"
#include "uTextLengthLimit.h"
#include "uWeighingTextCheck.h"
#include "uWindowFunctions.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

TFormAttributeSeriesID::TFormAttributeSeriesID(QWidget* owner, int componentSize, bool allowNewClose,
                                               qint32 seriesId)
    : TFormAncestorForAttribute(owner) {
    setObjectName(QStringLiteral("FormAttributeSeriesID"));
    resize(kWideFrameWidth, height());
    lblAttrName = new QLabel(this);
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setEditable(true);
    // Pressing Enter must not add typed text as an entry, since such an entry would have no series
    // object behind it.
    comboBox->setInsertPolicy(QComboBox::NoInsert);

    // Creates an action and its button as a pair, both owned by the frame; std::tie below stores
    // them in the members. The texts stay empty until RetranslateUi.
    const auto makeButton = [this](const char* buttonName, const char* actionName, int width) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(actionName));
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFixedWidth(width);
        button->setFocusPolicy(Qt::NoFocus);
        return std::make_pair(button, action);
    };
    std::tie(btnNew, actNew) = makeButton("btnNew", "actNew", 40);
    std::tie(btnClose, actClose) = makeButton("btnClose", "actClose", 40);
    std::tie(btnRefresh, actRefresh) = makeButton("btnRefresh", "actRefresh", 75);
    connect(actNew, &QAction::triggered, this, [this] {
        // Tested when the action fires, so the owner can assign the callback after the frame has
        // been built.
        if (OnNewSeries)
            OnNewSeries(this);
    });
    connect(actClose, &QAction::triggered, this, [this] {
        if (OnCloseSeries)
            OnCloseSeries(this);
    });
    // Neither an ID nor a name is given to match, so a refresh keeps the text but leaves no entry
    // current, and SelectedSeries returns null until one is chosen.
    connect(actRefresh, &QAction::triggered, this, [this] { LoadSeries(0, QString()); });

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(comboBox, 1);
    row->addWidget(btnNew);
    row->addWidget(btnClose);
    row->addWidget(btnRefresh);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kCaptionLeft, 0, 7, kBottomGap);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->setColumnMinimumWidth(0, kEditorLeft - kCaptionLeft);
    grid->addWidget(lblAttrName, 0, 0, 1, 2);
    grid->addLayout(row, 1, 1);
    grid->setColumnStretch(1, 1);

    // Filled before editTextChanged is connected below, so building the frame does not start a
    // text check.
    LoadSeries(seriesId, QString());
    actNew->setEnabled(allowNewClose);
    actClose->setEnabled(allowNewClose);
    btnNew->setVisible(allowNewClose);
    btnClose->setVisible(allowNewClose);
    TextLengthLimit::Apply(comboBox->lineEdit(), TextFieldLength::SeriesName, [this](qsizetype length) {
        if (OnTextProblem)
            OnTextProblem(
                TDbTextCheck::TooLongMessage(strtxtFieldSeriesText(), length, TextFieldLength::SeriesName));
    });
    connect(comboBox, &QComboBox::editTextChanged, this, &TFormAttributeSeriesID::CheckText);
    PrepareEditor(comboBox, TKeyForwarding::ForwardAndSwallowEnter);
    ApplyComponentSize(componentSize, {lblAttrName, comboBox});
    // The combo's size hint is final only after ApplyComponentSize, so the button heights are set
    // after it.
    for (QToolButton* button : {btnNew, btnClose, btnRefresh})
        button->setFixedHeight(comboBox->sizeHint().height() + 2);
    RetranslateUi();
}

TFormAttributeSeriesID::~TFormAttributeSeriesID() = default;

void TFormAttributeSeriesID::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForAttribute::changeEvent(event);
}

void TFormAttributeSeriesID::RetranslateUi() {
    lblAttrName->setText(tr("Series ID of weighing"));
    actNew->setText(tr("New"));
    actNew->setToolTip(tr("New series"));
    actClose->setText(tr("End"));
    actClose->setToolTip(tr("Finish"));
    actRefresh->setText(tr("Refresh"));
    actRefresh->setToolTip(tr("Refresh"));
}

// Refills the list and selects the series with the given ID or, failing that, the given name.
// SeriesList is replaced, so series pointers obtained earlier must not be used after this call.
void TFormAttributeSeriesID::LoadSeries(qint32 seriesId, const QString& text) {
    // Refilling an editable combo wipes what was typed; it comes back unless
    // a series is chosen.
    const QString typed = comboBox->currentText();
    int remembered = -1;
    {
        // Clearing and filling would otherwise report passing texts to CheckText.
        const QSignalBlocker blocker(comboBox);
        // The combo is emptied before SeriesList, so no entry is left pointing to a released
        // object.
        comboBox->clear();
        SeriesList.clear();
        // Without an installed source the list holds just the empty entry, and typing still works.
        if (TSeriesSource* source = TSeriesSource::Installed())
            source->LoadSeries(seriesId, true, SeriesList);
        comboBox->addItem(QString());
        for (const auto& series : SeriesList) {
            comboBox->addItem(series->Name(), QVariant::fromValue<QObject*>(series.get()));
            // The empty entry has index 0, so the second series gets index 2, which is count 3
            // minus 1. If several entries match, the last one wins.
            if ((seriesId > 0 && series->Id() == seriesId) || (!text.isEmpty() && series->Name() == text))
                remembered = comboBox->count() - 1;
        }
        comboBox->setCurrentIndex(remembered);
    }
    // The blocker is gone by now, so the text put back is checked again like typed text.
    if (remembered < 0)
        comboBox->setEditText(typed);
}

TItemDBBase* TFormAttributeSeriesID::SelectedSeries() const {
    const int index = comboBox->currentIndex();
    // Typing does not necessarily change the current index, so the texts are compared: with "Batch
    // 7" current and "Batch 7b" in the field the result is null. The empty entry also gives null,
    // because it carries no object.
    if (index < 0 || comboBox->itemText(index) != comboBox->currentText())
        return nullptr;
    return qobject_cast<TItemDBBase*>(comboBox->itemData(index).value<QObject*>());
}

void TFormAttributeSeriesID::CheckText() {
    // The same check as the save's, so the operator learns it while typing.
    const QString reason = TDbTextCheck::Refusal(strtxtFieldSeriesText(),
                                                 WeighingTextCheck::StoredSeriesText(comboBox->currentText()),
                                                 TextFieldLength::SeriesName);
    // Reports refusals only; there is no call when the text becomes acceptable again.
    if (!reason.isEmpty() && OnTextProblem)
        OnTextProblem(reason);
}

QString TFormAttributeSeriesID::SeriesText() const {
    return comboBox->currentText().trimmed();
}

void TFormAttributeSeriesID::SetSeriesText(const QString& text) {
    // Sets the text without choosing an entry, so SelectedSeries may stay null even when a series
    // has that name.
    comboBox->setEditText(text);
}

bool TFormAttributeSeriesID::FocusEditor() {
    TWindowFunctions::SafeFocus(comboBox);
    return false;
}

void TFormAttributeSeriesID::ResetValue(bool clearValues) {
    // The current text is passed as the name to match, so a series of that name is selected again
    // from the fresh list. If values are to be cleared, the text is emptied afterwards, because
    // LoadSeries would otherwise put it back.
    LoadSeries(0, comboBox->currentText());
    if (clearValues)
        comboBox->setEditText(QString());
}

/*
 * Builds an editor row for a weighing's identifier, with pass buttons, a search and a clear
 * button, and keeps the chosen pass consistent with the weighing. The text field is bound to the
 * weighing by property name, so its value travels through the weighing's binding calls. The pass
 * lives in two places: the radio buttons show it and SelectedPass remembers the last accepted
 * choice. SelectPassFromWeighing derives the buttons from the weighing's ID, its tare and that
 * memory, and passes the result to rb2Click, which a user's click also reaches. The weighing is
 * held by a plain pointer and must outlive the frame, because the destructor still unbinds from
 * it.
 */
#include "frameAttributeDoubleWgt.h"

#include "cItemWeighting.h"
#include "frmSearcher.h"
#include "uHelpFunctions.h"
#include "uWindowFunctions.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {
const char* const kBoundProperty = "WgtIdent";
// Each radio button carries its pass number under this name, and rb2Click reads it back, so a
// button without it would count as 0, the single weighing.
const char* const kPassProperty = "pass";
} // namespace

TFormAttributeDoubleWgt::TFormAttributeDoubleWgt(QWidget* owner, int componentSize, bool allowSearch,
                                                 TCustomWeighting* weighing)
    : TFormAncestorForAttribute(owner), Weighing(weighing) {
    setObjectName(QStringLiteral("FormAttributeDoubleWgt"));
    lblAttrName = new QLabel(this);
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    edtValue = new QLineEdit(this);
    edtValue->setObjectName(QStringLiteral("edtValue"));

    actClear = new QAction(this);
    actClear->setObjectName(QStringLiteral("actClear"));
    connect(actClear, &QAction::triggered, this, &TFormAttributeDoubleWgt::actClearExecute);
    actSearch = new QAction(this);
    actSearch->setObjectName(QStringLiteral("actSearch"));
    actSearch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Limits Ctrl+S to the time when focus is inside this frame, so the shortcut does not react
    // for other parts of the window.
    actSearch->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actSearch);
    connect(actSearch, &QAction::triggered, this, &TFormAttributeDoubleWgt::actSearchExecute);
    btnClear = new QToolButton(this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setDefaultAction(actClear);
    btnClear->setFixedWidth(48);
    btnSearch = new QToolButton(this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setDefaultAction(actSearch);
    btnSearch->setFixedWidth(75);
    for (QToolButton* button : {btnClear, btnSearch}) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Clicking a button leaves the keyboard focus where it was, for example in the text field.
        button->setFocusPolicy(Qt::NoFocus);
    }

    rb1 = new QRadioButton(this);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb1->setProperty(kPassProperty, 1);
    rb2 = new QRadioButton(this);
    rb2->setObjectName(QStringLiteral("rb2"));
    rb2->setProperty(kPassProperty, 2);
    rbSingle = new QRadioButton(this);
    rbSingle->setObjectName(QStringLiteral("rbSingle"));
    rbSingle->setProperty(kPassProperty, 0);
    m_passes = new QButtonGroup(this);
    for (QRadioButton* button : {rb1, rb2, rbSingle}) {
        m_passes->addButton(button);
        button->setFocusPolicy(Qt::NoFocus);
        // The clicked signal comes from the user and not from setChecked, so code that checks a
        // button has to call rb2Click itself, as SelectPassFromWeighing does.
        connect(button, &QRadioButton::clicked, this, [this, button] { rb2Click(button); });
    }

    auto* passes = new QHBoxLayout();
    passes->setContentsMargins(0, 0, 0, 0);
    passes->addStretch();
    passes->addWidget(rb1);
    passes->addWidget(rb2);
    passes->addWidget(rbSingle);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(edtValue, 1);
    row->addWidget(btnClear);
    row->addWidget(btnSearch);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kCaptionLeft, 0, 7, kBottomGap);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->setColumnMinimumWidth(0, kEditorLeft - kCaptionLeft);
    // The caption spans both columns of the row that also holds the pass buttons; the stretch in
    // front of the buttons keeps them at the right edge.
    grid->addWidget(lblAttrName, 0, 0, 1, 2);
    grid->addLayout(passes, 0, 1);
    grid->addLayout(row, 1, 1);
    grid->setColumnStretch(1, 1);

    actSearch->setEnabled(allowSearch);
    actClear->setEnabled(allowSearch);
    for (QWidget* widget : QList<QWidget*>{btnSearch, btnClear, rb1, rb2, rbSingle})
        widget->setVisible(allowSearch);

    PrepareEditor(edtValue, TKeyForwarding::ForwardAndSwallowEnter);
    ApplyComponentSize(componentSize, {lblAttrName, edtValue});
    // Comes after ApplyComponentSize, because the height is taken from the text field's size hint
    // at its final size.
    for (QToolButton* button : {btnClear, btnSearch})
        button->setFixedHeight(edtValue->sizeHint().height() + 2);
    RetranslateUi();
    BindAttribute();
    // Runs last, since it needs the radio buttons. SelectedPass starts at 0, so a weighing without
    // an ID begins as single.
    SelectPassFromWeighing();
}

TFormAttributeDoubleWgt::~TFormAttributeDoubleWgt() {
    // Removes the binding while the text field still exists, so the weighing is not left with a
    // pointer to a deleted control.
    UnbindAttribute();
}

void TFormAttributeDoubleWgt::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForAttribute::changeEvent(event);
}

void TFormAttributeDoubleWgt::RetranslateUi() {
    lblAttrName->setText(tr("Weighing ID/Box ID"));
    actClear->setText(tr("Clear"));
    actSearch->setText(tr("Ctrl+S"));
    actSearch->setToolTip(tr("Search"));
    rb1->setText(tr("1"));
    rb2->setText(tr("2"));
    rbSingle->setText(tr("Single"));
}

void TFormAttributeDoubleWgt::BindAttribute() {
    if (Weighing)
        Weighing->BindControl(edtValue, QString::fromLatin1(kBoundProperty));
}

void TFormAttributeDoubleWgt::UnbindAttribute() {
    if (Weighing)
        Weighing->UnbindControl(edtValue);
}

void TFormAttributeDoubleWgt::ShowValue() {
    if (Weighing)
        Weighing->SetControlValue(QString::fromLatin1(kBoundProperty), Weighing->WgtIdent());
}

bool TFormAttributeDoubleWgt::FocusEditor() {
    TWindowFunctions::SafeFocus(edtValue);
    return false;
}

void TFormAttributeDoubleWgt::ResetValue(bool clearValues) {
    if (clearValues && Weighing) {
        // The weighing is emptied before the text field is refreshed and the pass chosen, since
        // both read from it. Without clearValues only the pass is chosen again.
        Weighing->ResetForNewWeighing();
        ShowValue();
    }
    SelectPassFromWeighing();
}

void TFormAttributeDoubleWgt::SelectPassFromWeighing() {
    if (!Weighing)
        return;
    // With ID 12 pass 2 is taken. With ID 0, no tare and pass 1 as the last choice, pass 1 stays;
    // after a pass 2, or with a tare of 350, it becomes single.
    QRadioButton* checked = rb1;
    if (Weighing->Id() >= 1)
        checked = rb2;
    else if (Weighing->ValueTare() > 0 || SelectedPass != 1)
        checked = rbSingle;
    checked->setChecked(true);
    rb2Click(checked);
}

void TFormAttributeDoubleWgt::rb2Click(QRadioButton* sender) {
    if (!sender || !Weighing)
        return;
    // Any choice is accepted unless pass 2 is checked while the weighing has ID 0; SelectedPass
    // therefore still holds the previous choice when the lines below need it.
    if (!rb2->isChecked() || Weighing->Id() != 0) {
        SelectedPass = sender->property(kPassProperty).toInt();
        return;
    }
    // Pass 2 needs a first pass: back to the last choice.
    QRadioButton* back = SelectedPass == 1 ? rb1 : rbSingle;
    back->setChecked(true);
    // Calls itself once at most: checking the other button has unchecked pass 2 in the exclusive
    // group, so the second call takes the accepting branch.
    rb2Click(back);
}

int TFormAttributeDoubleWgt::GetSelectedPass() const {
    if (rb1->isChecked())
        return 1;
    if (rb2->isChecked())
        return 2;
    return 0;
}

void TFormAttributeDoubleWgt::actSearchExecute() {
    if (!Weighing)
        return;
    TInputSearchRec input;
    THelpFunctions::SetInputSearchRec(TServiceSearcher::DataTypeWeighings, Weighing->IdWeightingType(), 1,
                                      QString(), 0, input);
    const bool chosen =
        TFormSearcher::Execute(this, this, std::make_unique<TSearchTargetRecordId>(Weighing), input);
    // A cancelled search triggers no callback. The radio buttons are not touched here; they follow
    // a found weighing once SelectPassFromWeighing or ResetValue runs.
    if (chosen && OnSearchDone)
        OnSearchDone(this);
}

void TFormAttributeDoubleWgt::actClearExecute() {
    // The callback goes first, so whatever it changes in the weighing is taken into account when
    // the pass is chosen again.
    if (OnClear)
        OnClear(this);
    SelectPassFromWeighing();
}

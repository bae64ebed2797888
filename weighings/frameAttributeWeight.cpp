/*
 * Lets the user pick the weighing type for the weighing at one scale and, when asked for, type a
 * tare. The constructor builds the row and calls BindAttribute, which fills the combo from the
 * types assigned to the scale and binds it to the weighing, so a choice goes into
 * Scale->WeightingItem. The flag queries then look that type up in the list the last binding
 * loaded. Scale is a plain pointer which the destructor still uses to unbind, so a given scale
 * must outlive the frame.
 */
#include "frameAttributeWeight.h"

#include "cItemCustomScaleWeighing.h"
#include "cManagerWeightingTypes.h"
#include "uHelpFunctions.h"
#include "uWindowFunctions.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
const char* const kBoundProperty = "IdWeightingType";
// Without a known accuracy the tare shows two decimals.
constexpr int kDefaultDecimals = 2;
} // namespace

// Scale may be null: the combo then stays empty and the tare keeps its default decimals.
TFormAttributeWeight::TFormAttributeWeight(QWidget* owner, bool showTare, TCustomScaleWeighing* scale)
    : TFormAncestorForAttribute(owner), Scale(scale) {
    setObjectName(QStringLiteral("FormAttributeWeight"));
    resize(kWideFrameWidth, height());
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    cmbElemType = new QComboBox(this);
    cmbElemType->setObjectName(QStringLiteral("cmbElemType"));
    cmbElemType->setEditable(false);
    lblTare = new QLabel(this);
    lblTare->setObjectName(QStringLiteral("lblTare"));
    seTare = new QDoubleSpinBox(this);
    seTare->setObjectName(QStringLiteral("seTare"));
    seTare->setButtonSymbols(QAbstractSpinBox::NoButtons);
    seTare->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    seTare->setRange(0, MaxTare);
    seTare->setDecimals(kDefaultDecimals);
    seTare->setFixedWidth(80);
    actRefresh = new QAction(this);
    actRefresh->setObjectName(QStringLiteral("actRefresh"));
    actRefresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // Ctrl+R fires only while the focus is in this frame or one of its children, which is why the
    // action is added to the frame itself.
    actRefresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actRefresh);
    connect(actRefresh, &QAction::triggered, this, [this] {
        if (OnRefresh)
            OnRefresh(this);
    });
    btnRefeshData = new QToolButton(this);
    btnRefeshData->setObjectName(QStringLiteral("btnRefeshData"));
    btnRefeshData->setDefaultAction(actRefresh);
    btnRefeshData->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnRefeshData->setFixedWidth(75);
    btnRefeshData->setFocusPolicy(Qt::NoFocus);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kCaptionLeft, 0, 7, kBottomGap);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    // Left margin, this width and the spacing of 6 add up to kEditorLeft, so the editors start
    // exactly there.
    grid->setColumnMinimumWidth(0, kEditorLeft - kCaptionLeft - 6);
    grid->addWidget(lblCaption, 0, 0, 1, 2);
    grid->addWidget(lblTare, 0, 2);
    grid->setColumnStretch(1, 1);
    grid->addWidget(btnRefeshData, 1, 3);
    if (showTare) {
        grid->addWidget(cmbElemType, 1, 1);
        grid->addWidget(seTare, 1, 2);
    } else {
        // The combo reaches to where the tare would end.
        grid->addWidget(cmbElemType, 1, 1, 1, 2);
        // Hidden explicitly, since FocusEditor, FocusTare and ResetValue ask isHidden, which also
        // answers correctly before the window is shown.
        seTare->hide();
        lblTare->hide();
    }
    seTare->setEnabled(showTare);

    BindAttribute();
    PrepareEditor(cmbElemType, TKeyForwarding::ForwardAndSwallowEnter);
    PrepareEditor(seTare, TKeyForwarding::ForwardAndSwallowEnter);
    if (Scale) {
        // Comes after BindAttribute, so a change flag left by the binding is cleared too.
        Scale->SetIsModified(false);
        const TCustomWeighting& weighing = Scale->WeightingItem;
        // A stored weighing that has no type yet can still be given one.
        if (weighing.Id() > 0 && weighing.IdWeightingType() > 0)
            cmbElemType->setEnabled(false);
        ApplyComponentSize(Scale->IdComponentSize(), {cmbElemType, lblCaption, lblTare, seTare});
        // An accuracy of 3 gives three decimals; -1 or 7 is outside the range and leaves two.
        if (Scale->Accuracy() >= 0 && Scale->Accuracy() <= 4)
            seTare->setDecimals(Scale->Accuracy());
    }
    btnRefeshData->setFixedHeight(cmbElemType->sizeHint().height() + 2);
    RetranslateUi();
}

// The combo still exists here, because Qt deletes child widgets only after this body has run.
TFormAttributeWeight::~TFormAttributeWeight() {
    UnbindAttribute();
}

void TFormAttributeWeight::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForAttribute::changeEvent(event);
}

void TFormAttributeWeight::RetranslateUi() {
    lblCaption->setText(tr("Type"));
    lblTare->setText(tr("Tare"));
    actRefresh->setText(tr("Ctrl+R"));
    actRefresh->setToolTip(tr("Refresh"));
}

// May be called again: it refills the list and the combo from the start. The combo entries hold
// raw pointers, and WeighingTypeItems keeps the objects behind them alive.
void TFormAttributeWeight::BindAttribute() {
    if (!Scale)
        return;
    TCustomWeighting& weighing = Scale->WeightingItem;
    {
        // Adding the first entry to an empty combo selects it; blocked signals keep that from
        // looking like a choice by the user.
        const QSignalBlocker blocker(cmbElemType);
        cmbElemType->clear();
        WeighingTypeItems.clear();
        TManagerWeightingTypes::GetInstance()->GetActiveWeightingTypesForScale(
            Scale->Id(), weighing.IdWeightingType(), ScaleWeighingTypes);
        for (const TWeightingForScalePtr& assignment : ScaleWeighingTypes) {
            auto item = std::make_shared<TItemDBBase>();
            item->AssignBase(*assignment);
            // The entry carries the ID of the type, not of the assignment: assignment 40 for type
            // 3 becomes an item with ID 3.
            item->SetId(assignment->IdWeightingType());
            WeighingTypeItems.append(item);
            cmbElemType->addItem(item->Name(), QVariant::fromValue<QObject*>(item.get()));
        }
        // Drops the automatic selection of the first entry, which need not be the weighing's type.
        cmbElemType->setCurrentIndex(-1);
    }
    weighing.BindControl(cmbElemType, QString::fromLatin1(kBoundProperty));
}

void TFormAttributeWeight::UnbindAttribute() {
    if (Scale)
        Scale->WeightingItem.UnbindControl(cmbElemType);
}

// Only a call with the focus in the combo moves on to the tare; a call from the tare goes back to
// the combo and gives false.
bool TFormAttributeWeight::FocusEditor() {
    if (seTare->isEnabled() && !seTare->isHidden() && cmbElemType->hasFocus()) {
        TWindowFunctions::SafeFocus(seTare);
        return true;
    }
    TWindowFunctions::SafeFocus(cmbElemType);
    return false;
}

void TFormAttributeWeight::ResetValue(bool clearValues) {
    if (clearValues && !seTare->isHidden() && seTare->isEnabled())
        seTare->setValue(0);
}

// Unlike FocusEditor, does not care where the focus is now, and leaves it there when the tare is
// not available.
bool TFormAttributeWeight::FocusTare() {
    if (!seTare->isEnabled() || seTare->isHidden())
        return false;
    TWindowFunctions::SafeFocus(seTare);
    return true;
}

// Reads the type from the weighing at each call, so the answer follows a new choice at once. Gives
// nullptr without a scale or when the type is not in the list, and both flag queries then answer
// false. The pointer is not to be kept past the next BindAttribute, which reloads the list.
const TWeightingForScale* TFormAttributeWeight::CurrentAssignment() const {
    if (!Scale)
        return nullptr;
    const qint32 type = Scale->WeightingItem.IdWeightingType();
    for (const TWeightingForScalePtr& assignment : ScaleWeighingTypes)
        if (assignment->IdWeightingType() == type)
            return assignment.get();
    return nullptr;
}

bool TFormAttributeWeight::IsTwoPassWeighingType() const {
    const TWeightingForScale* assignment = CurrentAssignment();
    return assignment && assignment->IsDouble();
}

bool TFormAttributeWeight::IsSeriesWeighingType() const {
    const TWeightingForScale* assignment = CurrentAssignment();
    return assignment && assignment->IsSeries();
}

void TFormAttributeWeight::SetOnWeighingTypeChanged(std::function<void(QObject* sender)> handler) {
    OnWeighingTypeChanged = std::move(handler);
    // Without this a second call would leave two connections, and one change of type would run the
    // handler twice.
    disconnect(m_typeChanged);
    // Connected after the binding, so the weighing already has the new type.
    m_typeChanged = connect(cmbElemType, &QComboBox::currentIndexChanged, this, [this] {
        if (OnWeighingTypeChanged)
            OnWeighingTypeChanged(this);
    });
}

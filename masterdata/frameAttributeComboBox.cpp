/*
 * Edits an attribute whose value is the id of a dictionary item or of an element, picked from a
 * combo box with buttons to search, add and show entries. The two variants differ in the list they
 * load, the actions they offer and the window these open. Those windows are reached through
 * callbacks kept in TAttributeComboWindows, which have to be registered before a frame is built,
 * because the constructor decides then whether its actions are enabled. Once such a window reports
 * success, the list is loaded again and PushId selects the entry.
 */
#include "frameAttributeComboBox.h"

#include "cItemElementType.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomElement.h"
#include "cManagerDictionaries.h"
#include "cManagerElements.h"
#include "frameAttributeFactory.h"
#include "frmAppMessages.h"
#include "frmSearcher.h"
#include "uAttributeDataType.h"
#include "uMessageTexts.h"
#include "uWindowFunctions.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

const char* const kBoundProperty = "AttrValue";

// The slots are function-local statics, so they exist from the first call on and registration does
// not depend on the initialisation order of other files.
TAttributeComboWindows::TDictionaryItemDialog& DictionaryDialogSlot() {
    static TAttributeComboWindows::TDictionaryItemDialog slot;
    return slot;
}
TAttributeComboWindows::TElementCard& ElementCardSlot() {
    static TAttributeComboWindows::TElementCard slot;
    return slot;
}
TAttributeComboWindows::TOpenElementCard& OpenElementCardSlot() {
    static TAttributeComboWindows::TOpenElementCard slot;
    return slot;
}

// Small glyph pictures for the add and show buttons.
QIcon GlyphIcon(const QString& glyph, const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

} // namespace

void TAttributeComboWindows::SetDictionaryItemDialog(TDictionaryItemDialog dialog) {
    DictionaryDialogSlot() = std::move(dialog);
}

// Both callbacks are replaced together; passing an empty one switches that step off, as the
// actions test each callback before calling it.
void TAttributeComboWindows::SetElementCard(TElementCard card, TOpenElementCard bringForward) {
    ElementCardSlot() = std::move(card);
    OpenElementCardSlot() = std::move(bringForward);
}

const TAttributeComboWindows::TDictionaryItemDialog& TAttributeComboWindows::DictionaryItemDialog() {
    return DictionaryDialogSlot();
}

const TAttributeComboWindows::TElementCard& TAttributeComboWindows::ElementCard() {
    return ElementCardSlot();
}

const TAttributeComboWindows::TOpenElementCard& TAttributeComboWindows::OpenElementCard() {
    return OpenElementCardSlot();
}

TFormAttributeComboBox* TFormAttributeComboBox::CreateForDictionary(QWidget* owner, int componentSize,
                                                                    bool allowShow, bool allowAdd,
                                                                    TAttributeType* value) {
    return new TFormAttributeComboBox(owner, componentSize, false, allowShow, allowAdd, value);
}

TFormAttributeComboBox* TFormAttributeComboBox::CreateForElement(QWidget* owner, int componentSize,
                                                                 bool allowShow, bool allowAdd,
                                                                 TAttributeType* value) {
    return new TFormAttributeComboBox(owner, componentSize, true, allowShow, allowAdd, value);
}

TFormAttributeComboBox::TFormAttributeComboBox(QWidget* owner, int componentSize, bool forElements,
                                               bool allowShow, bool allowAdd, TAttributeType* value)
    : TFormAncestorForAttribute(owner), m_forElements(forElements), m_allowShow(allowShow),
      m_allowAdd(allowAdd) {
    setObjectName(QStringLiteral("FormAttributeComboBox"));
    lblAttrName = new QLabel(this);
    lblAttrName->setObjectName(QStringLiteral("lblAttrName"));
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setEditable(false);
    // Sizes the combo for the eight characters set below instead of for its longest entry, so a
    // long name cannot push the buttons out of the frame.
    comboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comboBox->setMinimumContentsLength(8);

    const auto makeAction = [this](const char* name, const QIcon& icon,
                                   void (TFormAttributeComboBox::*slot)()) {
        auto* action = new QAction(icon, QString(), this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        // Actions start disabled; further down, the add and show actions of this variant are
        // enabled if their window is registered.
        action->setEnabled(false);
        return action;
    };
    const QIcon addIcon = GlyphIcon(QStringLiteral("+"), QColor(0, 128, 0));
    const QIcon showIcon = GlyphIcon(QStringLiteral("\u2026"), QColor(0, 0, 160));
    actShowDict = makeAction("actShowDict", showIcon, &TFormAttributeComboBox::actShowDictExecute);
    actShowElement = makeAction("actShowElement", showIcon, &TFormAttributeComboBox::actShowElementExecute);
    actAddElement = makeAction("actAddElement", addIcon, &TFormAttributeComboBox::actAddElementExecute);
    actAddDictionary =
        makeAction("actAddDictionary", addIcon, &TFormAttributeComboBox::actAddDictionaryExecute);
    actSearch = makeAction("actSearch", QIcon(), &TFormAttributeComboBox::actSearchExecute);
    actSearch->setEnabled(true);

    btnSearch = new QToolButton(this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setDefaultAction(actSearch);
    btnSearch->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnSearch->setMinimumWidth(48);
    btnAdd = new QToolButton(this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setFixedWidth(38);
    btnEdit = new QToolButton(this);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnEdit->setFixedWidth(38);
    // Without a focus policy the buttons are skipped by Tab, and a click on one leaves the
    // keyboard focus in the combo.
    for (QToolButton* button : {btnSearch, btnAdd, btnEdit})
        button->setFocusPolicy(Qt::NoFocus);

    // The add and show actions of the other variant stay out of sight, so a
    // host that looks the actions up by name finds the one that works.
    QAction* add = m_forElements ? actAddElement : actAddDictionary;
    QAction* show = m_forElements ? actShowElement : actShowDict;
    (m_forElements ? actAddDictionary : actAddElement)->setVisible(false);
    (m_forElements ? actShowDict : actShowElement)->setVisible(false);
    // Read once per frame: a window registered later does not enable the actions of a frame that
    // already exists.
    const bool windowRegistered = m_forElements ? bool(TAttributeComboWindows::ElementCard())
                                                : bool(TAttributeComboWindows::DictionaryItemDialog());
    if (m_allowAdd) {
        btnAdd->setDefaultAction(add);
        add->setEnabled(windowRegistered);
    } else {
        add->setVisible(false);
        btnAdd->hide();
    }
    if (m_allowShow) {
        btnEdit->setDefaultAction(show);
        show->setEnabled(windowRegistered);
    } else {
        show->setVisible(false);
        btnEdit->hide();
        // The add button takes over the room of the hidden show button: 38 + 38 = 76.
        btnAdd->setFixedWidth(76);
    }

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(comboBox, 1);
    row->addWidget(btnSearch);
    row->addWidget(btnAdd);
    row->addWidget(btnEdit);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kCaptionLeft, 0, 4, kBottomGap);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    // The left margin already uses 8 of the 50 pixels, so column 0 needs 42 for the combo to start
    // at the common editor column.
    grid->setColumnMinimumWidth(0, kEditorLeft - kCaptionLeft);
    grid->addWidget(lblAttrName, 0, 0, 1, 2);
    grid->addLayout(row, 1, 1);
    grid->setColumnStretch(1, 1);

    // The value comes first because ReloadItems asks it for the kind and the current id. The list
    // is filled before BindAttribute, so that the binding meets a combo that already has an entry
    // for the id.
    BoundValue = value;
    ReloadItems();
    BindAttribute();
    PrepareEditor(comboBox, TKeyForwarding::ForwardAndSwallowEnter);
    ApplyComponentSize(componentSize, {lblAttrName, comboBox, btnSearch});
    // The buttons line up with the combo, whatever its font.
    const int buttonHeight = comboBox->sizeHint().height() + 2;
    for (QToolButton* button : {btnSearch, btnAdd, btnEdit})
        button->setFixedHeight(buttonHeight);
    // A choice from the list renames a weighing value at once.
    connect(comboBox, &QComboBox::activated, this, &TFormAttributeComboBox::TakeItemText);
    RetranslateUi();
}

TFormAttributeComboBox::~TFormAttributeComboBox() {
    // Ends the binding while the combo still exists; the base destructor deletes it afterwards.
    UnbindAttribute();
}

void TFormAttributeComboBox::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed, so the texts follow a
    // language switch while the frame is open.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForAttribute::changeEvent(event);
}

void TFormAttributeComboBox::RetranslateUi() {
    actShowDict->setToolTip(tr("Show dictionary element"));
    actShowElement->setToolTip(tr("Show element"));
    actAddElement->setToolTip(tr("Add element"));
    actAddDictionary->setToolTip(tr("Add dictionary element"));
    // The scale station window names the actions after their function keys.
    if (actSearch->shortcut().isEmpty())
        actSearch->setText(tr("Search\u2026"));
    actSearch->setToolTip(tr("Search\u2026"));
}

// A missing value and a null one both read as 0, which is also the id that the blank first entry
// stands for.
qint32 TFormAttributeComboBox::CurrentId() const {
    const QVariant value = ValueProperty(kBoundProperty);
    return value.isNull() ? 0 : value.toInt();
}

// Names the dictionary or the element type whose entries are listed; 0 without a usable value.
qint32 TFormAttributeComboBox::IdKind() const {
    if (!HasAttributeValue())
        return 0;
    return BoundValue->IdKind();
}

void TFormAttributeComboBox::ReloadItems() {
    if (m_forElements)
        LoadElements();
    else
        LoadDictionaryItems();
}

void TFormAttributeComboBox::LoadDictionaryItems() {
    TDictionaryItemList items;
    TManagerDictionaries::GetInstance()->GetActiveDictionaryItems(IdKind(), CurrentId(), items);
    // The combo entries hold bare pointers to these items, so the list is kept in a member for
    // ShowValue to read the ids from after this method has returned.
    DictionaryItems = items;
    // Refilling must not reach the binding: it would write the empty entry's
    // 0 into the value.
    const QSignalBlocker blocker(comboBox);
    comboBox->clear();
    // The blank entry carries no item, which ShowValue reads as id 0, meaning nothing chosen.
    comboBox->addItem(QString());
    for (const TDictionaryItemPtr& item : DictionaryItems)
        comboBox->addItem(item->Name(), QVariant::fromValue<QObject*>(item.get()));
    // Clearing the combo lost the selection. It is set again while the signals are still blocked,
    // so the combo does not report this as a change.
    ShowValue();
}

void TFormAttributeComboBox::LoadElements() {
    TElementList elements;
    TResultRec result;
    // The current id goes along so that an element already in use is listed even when it is no
    // longer active.
    TManagerElements::GetInstance()->GetActiveElementsOfType(IdKind(), CurrentId(), elements, result);
    Elements = elements;
    // Blocked for the same reason as in LoadDictionaryItems: the blank entry must not overwrite
    // the value during the refill.
    const QSignalBlocker blocker(comboBox);
    comboBox->clear();
    comboBox->addItem(QString());
    for (const TElementPtr& element : Elements)
        comboBox->addItem(element->Name(), QVariant::fromValue<QObject*>(element.get()));
    ShowValue();
}

bool TFormAttributeComboBox::FocusEditor() {
    TWindowFunctions::SafeFocus(comboBox);
    return false;
}

void TFormAttributeComboBox::ResetValue(bool clearValues) {
    // A kept id of 7 leaves the value modified, so the next save inserts it; a kept 0 or null has
    // nothing to save.
    ResetBoundValue(clearValues, kBoundProperty, 0,
                    [](const QVariant& value) { return !value.isNull() && value.toInt() != 0; });
}

void TFormAttributeComboBox::ShowValue() {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    const qint32 id = CurrentId();
    // The binding pushes only into a bound combo; before binding (the first
    // fill) the entry is chosen here.
    bool bound = false;
    for (const auto& binding : item->Bindings())
        bound = bound || binding.Control == comboBox;
    if (bound) {
        item->SetControlValue(kBoundProperty, id);
    } else {
        const QSignalBlocker blocker(comboBox);
        for (int i = 0; i < comboBox->count(); ++i) {
            auto* entry = qobject_cast<TItemDBBase*>(comboBox->itemData(i).value<QObject*>());
            // For id 0 the blank entry matches at once. An id that is not in the list leaves the
            // selection alone, which after a refill is the blank entry.
            if ((entry ? entry->Id() : 0) == id) {
                comboBox->setCurrentIndex(i);
                break;
            }
        }
    }
    // Follows the selection in both branches, because it reads the text that the combo shows at
    // that moment.
    TakeItemText();
}

void TFormAttributeComboBox::TakeItemText() {
    // A weighing value stores the text of the chosen entry beside its id; an element value is left
    // with the id.
    if (WeighingValue())
        SetValueProperty("ValueItemText", comboBox->currentText());
}

void TFormAttributeComboBox::BindAttribute() {
    TItemDBBase* item = BoundItem();
    if (!item)
        return;
    lblAttrName->setText(item->Name());
    item->BindControl(comboBox, kBoundProperty);
    item->SetIsModified(false);
}

void TFormAttributeComboBox::UnbindAttribute() {
    if (TItemDBBase* item = BoundItem())
        item->UnbindControl(comboBox);
}

void TFormAttributeComboBox::SetReadOnly(bool value) {
    // Disabling the combo also takes it out of the focus order, unlike the read-only check box,
    // which stays focusable.
    comboBox->setEnabled(!value);
    btnSearch->setVisible(!value);
    // The flags from the constructor still count, so leaving read-only does not bring back a
    // button this frame was built without.
    btnAdd->setVisible(!value && m_allowAdd);
    btnEdit->setVisible(!value && m_allowShow);
}

void TFormAttributeComboBox::PushId(qint32 id) {
    // The list has to contain the id by now, which is why the callers load it again first; the
    // item text is taken once the combo has moved.
    if (TItemDBBase* item = BoundItem())
        item->SetControlValue(kBoundProperty, id);
    TakeItemText();
}

bool TFormAttributeComboBox::MayAdd(qint32 right, const QString& refusal) const {
    // The level must lie above ReadOnly; at ReadOnly or below, the user gets the refusal text and
    // the caller stops.
    if (TManagerAccessGroups::GetInstance()->GetAccessLevel(right) > AccessLevel::ReadOnly)
        return true;
    ShowWarningMessage(refusal);
    return false;
}

void TFormAttributeComboBox::actSearchExecute() {
    TInputSearchRec input;
    // Without a bound value the search starts from an untouched input record instead of one
    // narrowed to the attribute's data type and kind.
    if (HasAttributeValue())
        THelpFunctions::SetInputSearchRec(BoundValue->IdDataType(), BoundValue->IdKind(), 1, QString(), 0,
                                          input);
    TFormSearcher::Execute(this, this, std::make_unique<TSearchTargetAttributeValue>(BoundValue.data()),
                           input);
}

void TFormAttributeComboBox::actAddDictionaryExecute() {
    // The right is tested first, so a user who lacks it gets the warning even if no window is
    // registered.
    if (!MayAdd(RightDictionaries, strtxtFormMain007()))
        return;
    const auto& dialog = TAttributeComboWindows::DictionaryItemDialog();
    if (IdKind() <= 0 || !dialog)
        return;
    // The id 0 asks for a new item, where actShowDictExecute passes an existing one. On false,
    // both the list and the value stay as they were.
    if (!dialog(this, IdKind(), 0))
        return;
    LoadDictionaryItems();
    const qint32 id = TManagerDictionaries::GetInstance()->LastSavedItemId();
    SetValueProperty(kBoundProperty, id);
    PushId(id);
}

void TFormAttributeComboBox::actAddElementExecute() {
    if (!MayAdd(RightElements, strtxtFormMain008()))
        return;
    const auto& card = TAttributeComboWindows::ElementCard();
    if (!card || !card(this, IdKind(), 0))
        return;
    // Read right after the card has reported success, since the manager keeps just the last saved
    // id and another save would replace it.
    const qint32 id = TManagerCustomElement::GetInstance()->LastSavedElementId();
    // The new element is the value before the list is read, so it is listed
    // even when it was saved inactive.
    SetValueProperty(kBoundProperty, id);
    LoadElements();
    PushId(id);
}

void TFormAttributeComboBox::actShowDictExecute() {
    const qint32 id = CurrentId();
    const auto& dialog = TAttributeComboWindows::DictionaryItemDialog();
    if (id <= 0 || IdKind() <= 0 || !dialog)
        return;
    if (!dialog(this, IdKind(), id))
        return;
    // The item may have been renamed in the dialog: the fresh list shows the new name, and a
    // weighing value takes it over as its item text.
    LoadDictionaryItems();
    PushId(id);
}

void TFormAttributeComboBox::actShowElementExecute() {
    const qint32 id = CurrentId();
    if (id <= 0)
        return;
    // If the callback reports that it dealt with the element's card, the work ends here, without a
    // second card and without loading the list again.
    if (const auto& bringForward = TAttributeComboWindows::OpenElementCard();
        bringForward && bringForward(id))
        return;
    const auto& card = TAttributeComboWindows::ElementCard();
    // An existing element is opened by its id with kind 0; adding does the reverse and passes the
    // kind with id 0.
    if (!card || !card(this, 0, id))
        return;
    LoadElements();
    PushId(id);
}

// Has to run before the factory is asked for a frame of either data type. The returned creators
// hold their flag by value, so they stay valid after this function ends. A scale ID of 3 gives a
// frame without the show button, a scale ID of 0 one with it; adding is offered in both cases.
void RegisterAttributeComboFrames() {
    const auto creator = [](bool forElements) {
        return [forElements](const TAttributeFrameArgs& args) -> TFormAncestorForAttribute* {
            // The scale station window (a scale ID) offers adding only.
            const bool allowShow = args.ScaleId <= 0;
            return forElements ? TFormAttributeComboBox::CreateForElement(args.Owner, args.ComponentSize,
                                                                          allowShow, true, args.Value)
                               : TFormAttributeComboBox::CreateForDictionary(args.Owner, args.ComponentSize,
                                                                             allowShow, true, args.Value);
        };
    };
    TAttributeFrameFactory::Register(TAttributeDataType::DictionaryItem, creator(false));
    TAttributeFrameFactory::Register(TAttributeDataType::Element, creator(true));
}

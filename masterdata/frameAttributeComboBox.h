#pragma once

#include "cItemDictionaryItem.h"
#include "cItemElement.h"
#include "frameAncestorForAttribute.h"

#include <functional>

class QAction;
class QComboBox;
class QToolButton;

// The windows the combo frame opens to add or show an item. The element card
// and the dictionary-item dialog create combo frames themselves, so they
// register here at program start instead of being included; while one is not
// registered, the actions that need it stay disabled.
class TAttributeComboWindows {
public:
    // Opens the dictionary-item dialog for an item of the dictionary (0: a new
    // one) modally; true when it closed with OK (the saved item's ID is then
    // TManagerDictionaries::LastSavedItemId).
    using TDictionaryItemDialog = std::function<bool(QWidget* owner, qint32 idDictionary, qint32 idItem)>;
    // Opens the element card modally for an element (0: a new one of the
    // element type); true when it closed with OK (a new element's ID is then
    // TManagerCustomElement::LastSavedElementId).
    using TElementCard = std::function<bool(QWidget* owner, qint32 idElementType, qint32 idElement)>;
    // Brings the open card of the element forward; false when none is open.
    using TOpenElementCard = std::function<bool(qint32 idElement)>;

    static void SetDictionaryItemDialog(TDictionaryItemDialog dialog);
    static void SetElementCard(TElementCard card, TOpenElementCard bringForward);
    static const TDictionaryItemDialog& DictionaryItemDialog();
    static const TElementCard& ElementCard();
    static const TOpenElementCard& OpenElementCard();
};

// An attribute that holds the ID of a dictionary item (data type 16) or of an
// element (21): a fixed list of the active items plus the current one, a
// search button and, as the host allows, buttons that add a new item or show
// the chosen one. The value is always the ID (0 for the empty first entry);
// a weighing value also keeps the item's name in ValueItemText, which the
// weighing side shows and prints.
class TFormAttributeComboBox : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    static constexpr qint32 RightDictionaries = 4;
    static constexpr qint32 RightElements = 45;

    static TFormAttributeComboBox* CreateForDictionary(QWidget* owner, int componentSize, bool allowShow,
                                                       bool allowAdd, TAttributeType* value);
    static TFormAttributeComboBox* CreateForElement(QWidget* owner, int componentSize, bool allowShow,
                                                    bool allowAdd, TAttributeType* value);
    ~TFormAttributeComboBox() override;

    bool FocusEditor() override;
    void ResetValue(bool clearValues) override;
    void ShowValue() override;
    void BindAttribute() override;
    void UnbindAttribute() override;
    void SetReadOnly(bool value) override;

    // Refill the list from the managers: the active items plus the current one.
    void LoadDictionaryItems();
    void LoadElements();

    void actSearchExecute();
    void actAddDictionaryExecute();
    void actAddElementExecute();
    void actShowDictExecute();
    void actShowElementExecute();

    bool IsForElements() const { return m_forElements; }

    QLabel* lblAttrName = nullptr;
    QComboBox* comboBox = nullptr;
    QToolButton* btnSearch = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnEdit = nullptr;
    QAction* actSearch = nullptr;
    QAction* actAddDictionary = nullptr;
    QAction* actAddElement = nullptr;
    QAction* actShowDict = nullptr;
    QAction* actShowElement = nullptr;

    TDictionaryItemList DictionaryItems;
    TElementList Elements;

protected:
    void changeEvent(QEvent* event) override;

private:
    TFormAttributeComboBox(QWidget* owner, int componentSize, bool forElements, bool allowShow, bool allowAdd,
                           TAttributeType* value);
    void RetranslateUi();
    void ReloadItems();
    qint32 CurrentId() const;
    qint32 IdKind() const;
    // Shows id in the combo and, for a weighing value, takes the shown name.
    void PushId(qint32 id);
    void TakeItemText();
    bool MayAdd(qint32 right, const QString& refusal) const;

    bool m_forElements = false;
    bool m_allowShow = false;
    bool m_allowAdd = false;
};

// Registers the combo frame with the frame factory for data types 16 and 21.
// Hosts outside the scale station window (scale ID 0) get the show button;
// every host may add.
void RegisterAttributeComboFrames();

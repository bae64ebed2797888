#pragma once

#include "frmMasterDataList.h"

#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class TMasterDetailGrids;

// Element types with their ordered attributes on the left, all attribute
// types on the right; the two sides are saved separately, and attributes
// can only be attached to an element type once they are saved.
class TFormElementTypes : public TFormMasterDataList {
    Q_OBJECT
public:
    // Attribute-type columns.
    enum TAttribColumn {
        colAttrId = 0,
        colAttrName = 1,
        colAttrDataType = 2,
        colAttrKind = 3,
        colAttrActive = 4,
        colAttrSum = 5,
        colAttrAvg = 6,
        colAttrMin = 7,
        colAttrMax = 8,
        colAttrModified = 9,
        colAttrDeleted = 10,
        colAttrAuthor = 11,
    };
    enum TTypeColumn { colTypeId = 0, colTypeName = 1, colTypeActive = 2, colTypeAuthor = 5 };

    // The open window or a new one, modal over the main window; nullptr
    // without read access to element types.
    static TFormElementTypes* Open();
    static TFormElementTypes* GetInstance();
    // Run after element types were saved: the main window rebuilds its
    // element-type buttons (installed at program start).
    static std::function<void()>& ElementTypesSaved();
    ~TFormElementTypes() override;

    TMasterDetailGrids* ElementGrid() const { return gridElemTypes; }
    TGridView* AttributeGrid() const { return gridAttribTypes; }

    QAction* actClose = nullptr;
    QAction* actElemTypesRefresh = nullptr;
    QAction* actElemTypeAddItem = nullptr;
    QAction* actElemTypesDelItem = nullptr;
    QAction* actElemTypesSave = nullptr;
    QAction* actAttribRefresh = nullptr;
    QAction* actAttribAdd = nullptr;
    QAction* actAttribDel = nullptr;
    QAction* actAttribSave = nullptr;
    QAction* actElemAttribAdd = nullptr;
    QAction* actElemAttribDel = nullptr;
    QAction* actAttrMoveUp = nullptr;
    QAction* actAttrMoveDown = nullptr;

    void actElemTypesRefreshExecute();
    void actElemTypeAddItemExecute();
    void actElemTypesDelItemExecute();
    bool actElemTypesSaveExecute();
    void actAttribRefreshExecute();
    void actAttribAddExecute();
    void actAttribDelExecute();
    bool actAttribSaveExecute();
    void actElemAttribAddExecute();
    void actElemAttribDelExecute();
    void actAttrMoveUpExecute();
    void actAttrMoveDownExecute();

    // The editing guards.
    bool CanEditElementType(int sourceRow, int column) const;
    bool CanEditAttributeType(int sourceRow, int column) const;

protected:
    void RetranslateUi() override;

private:
    TFormElementTypes();
    void RebindElementTypes();
    void RebindAttributeTypes();
    void MoveAttribute(int delta);

    static QPointer<TFormElementTypes> FInstance;
    QLabel* FHeaderText = nullptr;
    QToolBar* FElemBar = nullptr;
    QToolBar* FAttribBar = nullptr;
    TMasterDetailGrids* gridElemTypes = nullptr;
    TGridView* gridAttribTypes = nullptr;
    class TDataSourceAttributeTypes* FAttributeSource = nullptr;
    int FElementArea = -1;
    int FAttributeArea = -1;
};

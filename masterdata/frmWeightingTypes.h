#pragma once

#include "frmMasterDataList.h"

#include <QPointer>

class QAction;
class QLabel;
class TMasterDetailGrids;

// Weighing types with their attribute rows on the right, the scales with the
// weighing types assigned to them on the left; the types are saved first,
// and only a saved type can be assigned.
class TFormWeightingTypes : public TFormMasterDataList {
    Q_OBJECT
public:
    enum TScaleColumn { colScaleId = 0, colScaleName = 1, colScaleAuthor = 5 };
    enum TAssignmentColumn {
        colAssignActive = 2,
        colAssignDefault = 3,
        colAssignSeries = 4,
        colAssignDouble = 5
    };
    enum TTypeColumn { colTypeId = 0, colTypeName = 1, colTypeAuthor = 5 };
    enum TAttribColumn {
        colAttrId = 0,
        colAttrType = 1,
        colAttrDataType = 2,
        colAttrKind = 3,
        colAttrConstant = 7,
        colAttrUnique = 8,
        colAttrRequired = 9,
        colAttrWeightingType = 10,
    };

    static TFormWeightingTypes* Open();
    static TFormWeightingTypes* GetInstance();
    ~TFormWeightingTypes() override;

    TMasterDetailGrids* ScaleGrid() const { return gridScaleWeightTypes; }
    TMasterDetailGrids* TypeGrid() const { return gridWeightAttrTypes; }

    QAction* actClose = nullptr;
    QAction* actScaleWeightTypeRefresh = nullptr;
    QAction* actScaleWeightTypeSave = nullptr;
    QAction* actWeightTypeRefresh = nullptr;
    QAction* actWeightTypeAdd = nullptr;
    QAction* actWeightTypesDel = nullptr;
    QAction* actWeightTypeCopy = nullptr;
    QAction* actAttribAdd = nullptr;
    QAction* actAttribDel = nullptr;
    QAction* actWeightTypeSave = nullptr;
    QAction* actScaleWeightTypeAdd = nullptr;
    QAction* actScaleWeightTypeDel = nullptr;
    QAction* actAttrMoveUp = nullptr;
    QAction* actAttrMoveDown = nullptr;

    void actScaleWeightTypeRefreshExecute();
    bool actScaleWeightTypeSaveExecute();
    void actWeightTypeRefreshExecute();
    bool actWeightTypeSaveExecute();
    void actWeightTypeAddExecute();
    void actWeightTypeCopyExecute();
    void actWeightTypesDelExecute();
    void actAttribAddExecute();
    void actAttribDelExecute();
    void actAttrMoveUpExecute();
    void actAttrMoveDownExecute();
    void actScaleWeightTypeAddExecute();
    void actScaleWeightTypeDelExecute();

    // The editing guards of the four levels.
    bool CanEditAssignment(int sourceRow) const;
    bool CanEditWeightingType(int sourceRow) const;
    bool CanEditAttribute(int sourceRow, int column) const;
    // The attribute types the "Attribute name" column offers.
    TMasterDataGridDelegate::TItems AttributeTypeItems() const { return FAttributeTypes; }

protected:
    void RetranslateUi() override;

private:
    TFormWeightingTypes();
    void FillWindowLookups();
    void RebindScales();
    void RebindTypes();
    void MoveAttribute(int delta);
    // A committed "Unique" tick leaves the weighing type one unique attribute.
    void UniqueCommitted(int sourceRow, const QVariant& value);

    static QPointer<TFormWeightingTypes> FInstance;
    QLabel* FHeaderText = nullptr;
    QToolBar* FScaleBar = nullptr;
    QToolBar* FTypeBar = nullptr;
    TMasterDetailGrids* gridScaleWeightTypes = nullptr;
    TMasterDetailGrids* gridWeightAttrTypes = nullptr;
    TMasterDataGridDelegate::TItems FAttributeTypes;
    int FScaleArea = -1;
    int FTypeArea = -1;
};

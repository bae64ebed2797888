#pragma once

#include "cDataSourceElementTypes.h"
#include "cServiceElementType.h"

#include <memory>

// Keeper of the element-type side of master data: caches element types,
// attribute types and export settings for the rest of the program, and drives
// their editing through copies behind the grid models.
//
// Lists load on first use and again after a caller set a reload flag. Lists
// and items handed out are shared: a reload replaces the manager's lists but
// never frees an object a caller still holds.
class TManagerElemAttribTypes {
public:
    static TManagerElemAttribTypes* GetInstance();
    static void ReleaseInstance();

    bool ReloadElementTypes = true;
    bool ReloadAttributeTypes = true;
    bool ReloadExportAttributeTypes = true;

    TElementTypeList GetElementTypes();
    TAttributeTypeList GetAttributeTypes();
    // Deep copies of all element types.
    void CopyElementTypes(TElementTypeList& target);
    // Copies of the active element types plus the one with idElementType, so
    // an element whose type was switched off still shows its own type.
    void GetActiveElementTypes(qint32 idElementType, TElementTypeList& target);
    // One empty, unmodified value per attribute of the element type, in
    // display order; empty for an unknown type.
    void GetElemAttribTypeValues(TElemAttribTypeValueList& target, qint32 idElementType);
    // The export rows that export somewhere, straight from the database.
    bool LoadActiveExportAttributeTypes(TExportAttributeTypeList& target);

    TAttributeTypePtr GetAttributeTypeById(qint32 id);
    QString GetAttributeTypeName(qint32 id);
    // Exact (case-sensitive) name and the data type.
    TAttributeTypePtr FindAttributeType(const QString& name, qint32 idDataType);
    // The first not deleted attribute type flagged as lower / upper weight limit.
    qint32 GetMinAttributeTypeId();
    qint32 GetMaxAttributeTypeId();

    // Editing: handing a model out reloads when flagged, recopies the edit
    // list (unsaved grid edits are dropped) and clears the models' Modified.
    TDataSourceElementTypes* GetDataSourceElementTypes();
    TDataSourceElemAttribTypes* GetDataSourceElemAttribTypes() { return &dataSourceElemAttribTypes_; }
    TDataSourceAttributeTypes* GetDataSourceAttributeTypes();
    TDataSourceExportAttributeTypes* GetDataSourceExportAttributeTypes();
    void ClearForEdit();
    void ClearExportAttributeTypesForEdit();

    bool IsElementTypesModified() const;
    bool IsAttributeTypesModified() const;
    bool IsExportAttributeTypesModified() const;

    // Value = the new row (IsOk is left false).
    void AddElementType(TResultRec& result);
    void AddAttributeType(TResultRec& result);
    // Links an attribute type to the focused element type.
    void AddElemAttribType(const TAttributeType& attributeType, TResultRec& result);
    void DeleteElemAttribType(int row, TResultRec& result);
    void DeleteElementType(int row, TResultRec& result);
    void DeleteAttributeType(int row, TResultRec& result);
    // True when moved. A refusal for lack of rights is put into result (when
    // given) for the window to show.
    bool MoveElemAttribTypeUp(int row, TResultRec* refusal = nullptr);
    bool MoveElemAttribTypeDown(int row, TResultRec* refusal = nullptr);

    // Part 0 both lists, 1 element types with their attributes, 2 attribute types.
    void ValidateTypes(int part, TResultRec& result);
    void SaveTypes(int part, TResultRec& result);
    void ValidateExportAttributeTypes(TResultRec& result);
    void SaveExportAttributeTypes(TResultRec& result);

    // The edit lists behind the models (the windows read rows through them).
    const TElementTypeList& ElementTypesEdit() const { return elementTypesEdit_; }
    const TAttributeTypeList& AttributeTypesEdit() const { return attributeTypesEdit_; }
    const TExportAttributeTypeList& ExportAttributeTypesEdit() const { return exportAttributeTypesEdit_; }

private:
    TManagerElemAttribTypes();
    void LoadElementTypesIfNeeded();
    void LoadAttributeTypesIfNeeded();
    void LoadExportAttributeTypesIfNeeded();
    bool MoveElemAttribType(int row, int delta, TResultRec* refusal);

    TElementTypeList elementTypes_;
    TElementTypeList elementTypesEdit_;
    TAttributeTypeList attributeTypes_;
    TAttributeTypeList attributeTypesEdit_;
    TExportAttributeTypeList exportAttributeTypes_;
    TExportAttributeTypeList exportAttributeTypesEdit_;
    TServiceElementType service_;
    TDataSourceElementTypes dataSourceElementTypes_;
    TDataSourceElemAttribTypes dataSourceElemAttribTypes_;
    TDataSourceAttributeTypes dataSourceAttributeTypes_;
    TDataSourceExportAttributeTypes dataSourceExportAttributeTypes_;

    static std::unique_ptr<TManagerElemAttribTypes> instance_;
};

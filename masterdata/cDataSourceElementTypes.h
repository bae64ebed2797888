#pragma once

#include "cDataSourceBase.h"
#include "cItemElementType.h"

// Element types: 0 Id, 1 Name, 2 IsActive, 3 IsModified, 4 IsDeleted, 5 IdAuthor.
class TDataSourceElementTypes : public TDataSourceList<TElementType> {
public:
    explicit TDataSourceElementTypes(TElementTypeList* list, QObject* parent = nullptr);

    TElementTypePtr GetElementType(int row) const { return GetItem(row); }
    // Marks a type and all its attributes deleted; built-in types stay as
    // they are. True when something was marked.
    bool DeleteRecord(int row);
};

// Attributes of the focused element type: 0 Id, 1 Name, 2 IsModified, 3 IsDeleted.
class TDataSourceElemAttribTypes : public TDataSourceDetail<TElementType, TElemAttribType> {
public:
    explicit TDataSourceElemAttribTypes(TDataSourceElementTypes* master, QObject* parent = nullptr);

    TElementTypePtr GetMasterElementType() const { return GetMasterItem(); }

    // Links an attribute type to the focused element type: the new row's
    // index, -1 without a focused type, -2 when an element attribute would
    // make the type refer to itself.
    int AddElemAttribType(const TAttributeType& attributeType);
    bool DeleteRecord(int row);
    bool MoveUp(int row);
    bool MoveDown(int row);

private:
    bool Move(int row, int delta);
};

// Attribute types: 0 Id, 1 Name, 2 IdDataType, 3 IdKind, 4 IsActive, 5 IsSum,
// 6 IsAvg, 7 IsMin, 8 IsMax, 9 IsModified, 10 IsDeleted, 11 IdAuthor.
class TDataSourceAttributeTypes : public TDataSourceList<TAttributeType> {
public:
    explicit TDataSourceAttributeTypes(TAttributeTypeList* list, QObject* parent = nullptr);

    TAttributeTypePtr GetAttributeType(int row) const { return GetItem(row); }
    bool DeleteRecord(int row);
};

// Export settings: 0 Id, 1 Name, 2 IdDataType, 3 IdKind, 4 IsActive,
// 5 IsModified, 6 IsDeleted, 7 IdAuthor, 8 IsExportMsSql, 9 IsExportCsv,
// 10 IsExportExcel, 11 ExportExcelColumn, 12 ExportPrinterColumn.
class TDataSourceExportAttributeTypes : public TDataSourceList<TExportAttributeType> {
public:
    explicit TDataSourceExportAttributeTypes(TExportAttributeTypeList* list, QObject* parent = nullptr);

    TExportAttributeTypePtr GetExportAttributeType(int row) const { return GetItem(row); }
    bool DeleteRecord(int row);
};

/*
 * Supplies the grids for element types, the attributes of the focused type, the attribute types
 * and their export settings. An attribute type becomes an attribute of an element type by being
 * copied into a new linked object, which joins the list inside the focused type. Adding or moving
 * an attribute also marks the order of that type as changed, while deletions set flags. The
 * columns are addressed by position, so their sequence in each constructor is part of the
 * interface.
 */
#include "cDataSourceElementTypes.h"

#include "uAttributeDataType.h"

using namespace TDataSourceColumns;

TDataSourceElementTypes::TDataSourceElementTypes(TElementTypeList* list, QObject* parent)
    : TDataSourceList<TElementType>(
          list,
          {TBaseColumns<TElementType>::Id(), TBaseColumns<TElementType>::Name(),
           TBaseColumns<TElementType>::IsActive(), TBaseColumns<TElementType>::IsModified(),
           TBaseColumns<TElementType>::IsDeleted(), TBaseColumns<TElementType>::IdAuthor()},
          parent) {}

bool TDataSourceElementTypes::DeleteRecord(int row) {
    // The function passed to MarkDeleted carries the flag down to the attributes, so they don't
    // stay undeleted under a deleted type.
    return MarkDeleted(row, [](TElementType& type) {
        for (const TElemAttribTypePtr& attribute : type.Attributes())
            attribute->SetIsDeleted(true);
    });
}

TDataSourceElemAttribTypes::TDataSourceElemAttribTypes(TDataSourceElementTypes* master, QObject* parent)
    : TDataSourceDetail<TElementType, TElemAttribType>(
          master, [](TElementType& type) -> TElemAttribTypeList& { return type.Attributes(); },
          {TBaseColumns<TElemAttribType>::Id(), TBaseColumns<TElemAttribType>::Name(),
           TBaseColumns<TElemAttribType>::IsModified(), TBaseColumns<TElemAttribType>::IsDeleted()},
          parent) {}

int TDataSourceElemAttribTypes::AddElemAttribType(const TAttributeType& attributeType) {
    TElementTypePtr elementType = GetMasterElementType();
    if (!elementType)
        return -1;
    // An IdKind above 0 on an attribute of data type Element is compared with the focused type's
    // ID. For type 7, IdKind 7 is refused with -2, while 8 or 0 passes. Just this direct reference
    // is checked, not a loop through a second type.
    if (attributeType.IdKind() > 0 && attributeType.IdDataType() == TAttributeDataType::Element &&
        attributeType.IdKind() == elementType->Id())
        return -2;
    auto attribute = std::make_shared<TElemAttribType>();
    // The copy comes first because the setters after it replace what it may have brought along.
    // The attribute type's ID goes into IdAttributeType, and the row's own ID becomes 0, so the
    // new link does not pass for the attribute type it was made from.
    attribute->CopyFromAttributeType(attributeType);
    attribute->SetIdElementType(elementType->Id());
    attribute->SetIdAttributeType(attributeType.Id());
    attribute->SetId(0);
    attribute->SetIsModified(true);
    const int row = AppendChild(attribute);
    // A new attribute also changes the sequence of the type's attributes, so the type is flagged
    // besides the row.
    elementType->SetIsOrderChanged(true);
    return row;
}

// Flags the attribute row and leaves the type's order flag alone, unlike adding and moving.
bool TDataSourceElemAttribTypes::DeleteRecord(int row) {
    return MarkDeleted(row);
}

bool TDataSourceElemAttribTypes::Move(int row, int delta) {
    // A refused move returns before the order flag is touched, so trying to move past an end does
    // not mark the type. The master is used without a null test below, which relies on MoveChild
    // answering false when no type has the focus.
    if (!MoveChild(row, delta))
        return false;
    GetMasterElementType()->SetIsOrderChanged(true);
    return true;
}

bool TDataSourceElemAttribTypes::MoveUp(int row) {
    return Move(row, -1);
}

bool TDataSourceElemAttribTypes::MoveDown(int row) {
    return Move(row, +1);
}

// The columns with a getter and a setter can be written through the grid. A new column in the
// middle shifts the numbers of those after it, so code that uses the numbers has to follow.
TDataSourceAttributeTypes::TDataSourceAttributeTypes(TAttributeTypeList* list, QObject* parent)
    : TDataSourceList<TAttributeType>(
          list,
          {TBaseColumns<TAttributeType>::Id(), TBaseColumns<TAttributeType>::Name(),
           IntColumn("IdDataType", &TAttributeType::IdDataType, &TAttributeType::SetIdDataType),
           IntColumn("IdKind", &TAttributeType::IdKind, &TAttributeType::SetIdKind),
           TBaseColumns<TAttributeType>::IsActive(),
           BoolColumn("IsSum", &TAttributeType::IsSum, &TAttributeType::SetIsSum),
           BoolColumn("IsAvg", &TAttributeType::IsAvg, &TAttributeType::SetIsAvg),
           BoolColumn("IsMin", &TAttributeType::IsMin, &TAttributeType::SetIsMin),
           BoolColumn("IsMax", &TAttributeType::IsMax, &TAttributeType::SetIsMax),
           TBaseColumns<TAttributeType>::IsModified(), TBaseColumns<TAttributeType>::IsDeleted(),
           TBaseColumns<TAttributeType>::IdAuthor()},
          parent) {}

bool TDataSourceAttributeTypes::DeleteRecord(int row) {
    return MarkDeleted(row);
}

// IdDataType and IdKind name the row type explicitly because their getters belong to
// TAttributeType: deduced from them, the columns would be for that class and would not fit this
// list. The export columns use members of TExportAttributeType itself, so deduction gives the
// right type.
TDataSourceExportAttributeTypes::TDataSourceExportAttributeTypes(TExportAttributeTypeList* list,
                                                                 QObject* parent)
    : TDataSourceList<TExportAttributeType>(
          list,
          {TBaseColumns<TExportAttributeType>::Id(), TBaseColumns<TExportAttributeType>::Name(),
           IntColumn<TExportAttributeType>("IdDataType", &TAttributeType::IdDataType,
                                           &TAttributeType::SetIdDataType),
           IntColumn<TExportAttributeType>("IdKind", &TAttributeType::IdKind, &TAttributeType::SetIdKind),
           TBaseColumns<TExportAttributeType>::IsActive(), TBaseColumns<TExportAttributeType>::IsModified(),
           TBaseColumns<TExportAttributeType>::IsDeleted(), TBaseColumns<TExportAttributeType>::IdAuthor(),
           BoolColumn("IsExportMsSql", &TExportAttributeType::IsExportMsSql,
                      &TExportAttributeType::SetIsExportMsSql),
           BoolColumn("IsExportCsv", &TExportAttributeType::IsExportCsv,
                      &TExportAttributeType::SetIsExportCsv),
           BoolColumn("IsExportExcel", &TExportAttributeType::IsExportExcel,
                      &TExportAttributeType::SetIsExportExcel),
           TextColumn("ExportExcelColumn", &TExportAttributeType::ExportExcelColumn,
                      &TExportAttributeType::SetExportExcelColumn),
           TextColumn("ExportPrinterColumn", &TExportAttributeType::ExportPrinterColumn,
                      &TExportAttributeType::SetExportPrinterColumn)},
          parent) {}

bool TDataSourceExportAttributeTypes::DeleteRecord(int row) {
    return MarkDeleted(row);
}

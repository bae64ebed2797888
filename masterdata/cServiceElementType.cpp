/*
 * Loads and saves element types, attribute types, the links between them and the export settings
 * of attributes. Loading runs a select procedure and turns each returned row into a shared item
 * marked as unmodified. Each Save method opens one TMasterDataSave on the caller's result, sends
 * its items through the Write helpers and calls Commit as the last step, so a refused name or a
 * failed write skips the commit. A single save passes the item's ID as fail index, a list save the
 * position in the list.
 */
#include "cServiceElementType.h"

#include "uAttributeDataType.h"
#include "uMasterDataAccess.h"
#include "uMasterDataSave.h"
#include "uMasterDataTexts.h"
#include "uQueryValues.h"

#include <QSqlQuery>

namespace {

using QueryValues::BoolOf;
using QueryValues::IntOf;
using QueryValues::TextOf;

QVariant UserId() {
    return TMasterDataAccess::CurrentUserId();
}

// The kind is only stored for the data types that refer to another list.
QVariant KindParam(const TAttributeType& type) {
    // For a data type without a kind, NULL is sent whatever the item still holds, so an old kind
    // does not stay behind after the data type was changed.
    return TAttributeDataType::UsesKind(type.IdDataType()) ? QVariant(type.IdKind()) : NullVariant();
}

// The data type must be set first, because UsesKind decides by it whether the kind is read at all.
// For other data types the item keeps the kind it was created with.
void ReadAttributeDefinition(const QSqlQuery& row, TAttributeType& type) {
    type.SetIdDataType(IntOf(row, "ID_DICT_DATA_TYPE"));
    if (TAttributeDataType::UsesKind(type.IdDataType()))
        type.SetIdKind(IntOf(row, "ID_KIND"));
}

// Insert, update and deletion go through the same procedure; IS_DELETED and ID travel as ordinary
// values. The name is trimmed only in what is sent.
bool WriteAttributeType(TMasterDataSave& save, TAttributeType& type, qint32 failIndex) {
    return save.Write(type, QStringLiteral("ATTRIBUTE_TYPE_INSERT_UPDATE"),
                      {{"IS_DELETED", type.IsDeleted()},
                       {"ID_USER", UserId()},
                       {"IS_ACTIVE", type.IsActive()},
                       {"ID_DICT_DATA_TYPE", type.IdDataType()},
                       {"NAME", type.Name().trimmed()},
                       {"ID_KIND", KindParam(type)},
                       {"ID", type.Id()},
                       {"IS_SUM", type.IsSum()},
                       {"IS_MIN", type.IsMin()},
                       {"IS_MAX", type.IsMax()},
                       {"IS_AVG", type.IsAvg()}},
                      strtxtServiceElementType002(), failIndex);
}

bool WriteElementType(TMasterDataSave& save, TElementType& type, qint32 failIndex) {
    return save.Write(type, QStringLiteral("ELEMENT_TYPE_INSERT_UPDATE"),
                      {{"IS_DELETED", type.IsDeleted()},
                       {"ID_USER", UserId()},
                       {"IS_ACTIVE", type.IsActive()},
                       {"NAME", type.Name().trimmed()},
                       {"ID", type.Id()}},
                      strtxtServiceElementType003(), failIndex);
}

// Stores just the link between two IDs; name and data type of the attribute are not sent. With no
// name to check, links are saved without RefuseBlankName.
bool WriteElemAttribType(TMasterDataSave& save, TElemAttribType& attribute, qint32 failIndex) {
    return save.Write(attribute, QStringLiteral("ELEM_ATTR_TYPE_INSERT_UPDATE"),
                      {{"ID", attribute.Id()},
                       {"ID_ELEMENT_TYPE", attribute.IdElementType()},
                       {"ID_ATTRIBUTE_TYPE", attribute.IdAttributeType()},
                       {"IS_DELETED", attribute.IsDeleted()},
                       {"ID_USER", UserId()}},
                      strtxtServiceElementType001(), failIndex);
}

// The row's own ID is sent as the attribute type's ID, so there is no separate key for the
// settings. Name and data type are not sent; LoadExportAttributeTypes fills them in for the system
// columns.
bool WriteExportAttributeType(TMasterDataSave& save, TExportAttributeType& row, qint32 failIndex) {
    return save.Write(row, QStringLiteral("ATTRIBUTE_EXPORT_INSERT_UPDATE"),
                      {{"ID_ATTRIBUTE_TYPE", row.Id()},
                       {"IS_EXPORT_MSSQL", row.IsExportMsSql()},
                       {"IS_EXPORT_CSV", row.IsExportCsv()},
                       {"IS_EXPORT_EXCEL", row.IsExportExcel()},
                       {"EXPORT_EXCEL_COLUMN", row.ExportExcelColumn()},
                       {"IS_DELETED", row.IsDeleted()},
                       {"ID_USER", UserId()},
                       {"EXPORT_PRINTER_COLUMN", row.ExportPrinterColumn()}},
                      strtxtServiceElementType002(), failIndex);
}

// An element type with its attributes. When the database keeps a type that
// was to be deleted (it is still in use and was only switched off), its
// attribute links stay too: sending them as deleted would leave the type
// without attributes and hide the values of its elements.
bool WriteElementTypeWithAttributes(TMasterDataSave& save, TElementType& type, qint32 typeIndex) {
    if (!WriteElementType(save, type, typeIndex))
        return false;
    // Status 4 after a deletion means the type was kept. It is read before the links are written,
    // since LastStatus would otherwise speak of a link.
    const bool typeKept = type.IsDeleted() && save.LastStatus() == 4;
    for (int row = 0; row < type.Attributes().size(); ++row) {
        TElemAttribType& attribute = *type.Attributes().at(row);
        // A kept type with three links, two of them marked deleted, sends only the third; if the
        // type is really deleted, all three are sent.
        if (typeKept && attribute.IsDeleted())
            continue;
        if (!WriteElemAttribType(save, attribute, row))
            return false;
    }
    return true;
}

} // namespace

bool TServiceElementType::LoadAttributeTypes(TAttributeTypeList& target) {
    target.clear();
    const bool ok = SelectProcedureRows(QStringLiteral("ATTRIBUTE_TYPE_SELECT_LIST"), {},
                                        [&target](const QSqlQuery& row) {
                                            auto type = std::make_shared<TAttributeType>();
                                            type->LoadBaseFields(row);
                                            type->SetIsActive(BoolOf(row, "IS_ACTIVE"));
                                            type->SetIsSum(BoolOf(row, "IS_SUM"));
                                            type->SetIsAvg(BoolOf(row, "IS_AVG"));
                                            type->SetIsMin(BoolOf(row, "IS_MIN"));
                                            type->SetIsMax(BoolOf(row, "IS_MAX"));
                                            ReadAttributeDefinition(row, *type);
                                            // Cleared after the setters, since filling a fresh
                                            // item from the database is not an edit.
                                            type->SetIsModified(false);
                                            target.append(type);
                                        });
    return CompleteOrEmpty(ok, target);
}

bool TServiceElementType::LoadElemAttribTypes(qint32 idElementType, TElemAttribTypeList& target) {
    target.clear();
    const bool ok = SelectProcedureRows(QStringLiteral("ELEM_ATTR_TYPE_SELECT_LIST"),
                                        {{"ID_ELEMENT_TYPE", idElementType}},
                                        [&target, idElementType](const QSqlQuery& row) {
                                            auto attribute = std::make_shared<TElemAttribType>();
                                            attribute->LoadBaseFields(row);
                                            attribute->SetIdElementType(idElementType);
                                            attribute->SetIdAttributeType(IntOf(row, "ID_ATTRIBUTE_TYPE"));
                                            ReadAttributeDefinition(row, *attribute);
                                            attribute->SetIsModified(false);
                                            target.append(attribute);
                                        });
    return CompleteOrEmpty(ok, target);
}

bool TServiceElementType::LoadElementTypes(TElementTypeList& target) {
    target.clear();
    // Types are collected here first, so target receives either the full list with all attributes
    // or, after a failure, stays empty as cleared above.
    TElementTypeList types;
    bool ok =
        SelectProcedureRows(QStringLiteral("ELEMENT_TYPE_SELECT_LIST"), {}, [&types](const QSqlQuery& row) {
            auto type = std::make_shared<TElementType>();
            type->LoadBaseFields(row);
            type->SetIsActive(BoolOf(row, "IS_ACTIVE"));
            types.append(type);
        });
    // The attribute lists are read after the type list is closed: one query
    // per element type.
    for (const TElementTypePtr& type : types) {
        // After the first failure ok stays false and no further attribute query runs. The flags of
        // the remaining types are still cleared, but the list is dropped anyway.
        ok = ok && LoadElemAttribTypes(type->Id(), type->Attributes());
        // Cleared after the attributes are filled in, so loading them counts neither as a change
        // of the type nor as a new order.
        type->SetIsModified(false);
        type->SetIsOrderChanged(false);
    }
    if (ok)
        target = types;
    return ok;
}

bool TServiceElementType::LoadExportAttributeTypes(bool onlyActive, TExportAttributeTypeList& target) {
    target.clear();
    const bool ok =
        SelectProcedureRows(QStringLiteral("ATTRIBUTE_EXPORT_SELECT"), {{"ONLY_ACTIVE", onlyActive ? 1 : 0}},
                            [&target](const QSqlQuery& row) {
                                auto type = std::make_shared<TExportAttributeType>();
                                type->LoadBaseFields(row);
                                type->SetIsActive(BoolOf(row, "IS_ACTIVE"));
                                ReadAttributeDefinition(row, *type);
                                type->SetIsExportMsSql(BoolOf(row, "IS_EXPORT_MSSQL"));
                                type->SetIsExportCsv(BoolOf(row, "IS_EXPORT_CSV"));
                                type->SetIsExportExcel(BoolOf(row, "IS_EXPORT_EXCEL"));
                                type->SetExportExcelColumn(TextOf(row, "EXPORT_EXCEL_COLUMN"));
                                type->SetExportPrinterColumn(TextOf(row, "EXPORT_PRINTER_COLUMN"));
                                type->SetIsModified(false);
                                target.append(type);
                            });
    // System columns are merged only into the full list; with onlyActive the caller gets just what
    // the procedure returned.
    if (!ok || onlyActive)
        return CompleteOrEmpty(ok, target);
    // Caption and data type of the system columns come from the program, not from the database.
    // They are set on each full load, for stored rows as well as for new ones.
    for (const TExportAttributeType::SystemColumn& column : TExportAttributeType::SystemColumns()) {
        TExportAttributeTypePtr found;
        for (const TExportAttributeTypePtr& row : target) {
            if (row->Id() == column.Id)
                found = row;
        }
        if (found) {
            found->SetName(MessageText(column.Caption));
            found->SetIdDataType(column.DataType);
            found->SetIsModified(false);
        } else {
            auto row = std::make_shared<TExportAttributeType>();
            row->SetId(column.Id);
            row->SetName(MessageText(column.Caption));
            row->SetIsActive(true);
            row->SetIdDataType(column.DataType);
            // The procedure returned no row for this column, so the flag marks it as something
            // still to be saved.
            row->SetIsModified(true);
            // Each missing column goes to the front, so they end up in reverse: with first A and
            // then B missing, the list starts with B, A.
            target.prepend(row);
        }
    }
    return true;
}

void TServiceElementType::SaveAttributeType(TAttributeType& item, TResultRec& result) {
    TMasterDataSave save(result);
    // The conditions run from left to right and stop at the first that fails: a blank name is not
    // written, and nothing is committed without a successful write.
    if (save.IsOpen() && !save.RefuseBlankName(item, strtxtManagerElemAttribTypes007(), item.Id()) &&
        WriteAttributeType(save, item, item.Id()))
        save.Commit();
}

void TServiceElementType::SaveElementType(TElementType& item, TResultRec& result) {
    TMasterDataSave save(result);
    if (save.IsOpen() && !save.RefuseBlankName(item, strtxtManagerElemAttribTypes006(), item.Id()) &&
        WriteElementType(save, item, item.Id()))
        save.Commit();
}

void TServiceElementType::SaveElemAttribType(TElemAttribType& item, TResultRec& result) {
    TMasterDataSave save(result);
    if (save.IsOpen() && WriteElemAttribType(save, item, item.Id()))
        save.Commit();
}

void TServiceElementType::SaveExportAttributeType(TExportAttributeType& item, TResultRec& result) {
    TMasterDataSave save(result);
    if (save.IsOpen() && WriteExportAttributeType(save, item, item.Id()))
        save.Commit();
}

// part chooses what is saved: 0 both lists, 1 the element types with their links, 2 the attribute
// types. Everything shares one save object and a single Commit after the last row.
void TServiceElementType::SaveTypes(const TElementTypeList& elementTypes,
                                    const TAttributeTypeList& attributeTypes, TResultRec& result, int part) {
    TMasterDataSave save(result);
    if (!save.IsOpen())
        return;
    if (part == 0 || part == 1) {
        for (int row = 0; row < elementTypes.size(); ++row) {
            // The name is checked just before its own row is written. A blank name in row 3
            // therefore returns after rows 0 to 2 were sent, but before the Commit.
            if (save.RefuseBlankName(*elementTypes.at(row), strtxtManagerElemAttribTypes006(), row) ||
                !WriteElementTypeWithAttributes(save, *elementTypes.at(row), row))
                return;
        }
    }
    if (part == 0 || part == 2) {
        for (int row = 0; row < attributeTypes.size(); ++row) {
            if (save.RefuseBlankName(*attributeTypes.at(row), strtxtManagerElemAttribTypes007(), row) ||
                !WriteAttributeType(save, *attributeTypes.at(row), row))
                return;
        }
    }
    save.Commit();
}

void TServiceElementType::SaveExportAttributeTypes(const TExportAttributeTypeList& exportTypes,
                                                   TResultRec& result) {
    TMasterDataSave save(result);
    if (!save.IsOpen())
        return;
    // No blank-name check here, because the name is not among the values sent.
    for (int row = 0; row < exportTypes.size(); ++row) {
        if (!WriteExportAttributeType(save, *exportTypes.at(row), row))
            return;
    }
    // Reached only when every row was written; an empty list commits as well.
    save.Commit();
}

// Passes the list to SaveAttributeOrder together with the procedure for the attributes of element
// types. None of the Write helpers above is called, so use SaveTypes for other edits.
void TServiceElementType::UpdateAttributeOrder(const TElementTypeList& elementTypes, TResultRec& result) {
    SaveAttributeOrder(elementTypes, QStringLiteral("ELEM_ATTR_TYPE_QUEUE_UPDATE"), result);
}

/*
 * Reads and stores weighing types, their attributes and the weighings assigned to scales, all
 * through stored procedures. Loads build one object per record and clear its modified flag at the
 * end, so that loaded data does not count as edited. Saves open a TMasterDataSave, pass it to the
 * Write helpers above the class methods, and commit once all writes have succeeded; a helper that
 * answers false ends the save without a commit. The object itself keeps no state between calls.
 */
#include "cServiceWeightingType.h"

#include "uAttributeDataType.h"
#include "uMasterDataAccess.h"
#include "uMasterDataSave.h"
#include "uMasterDataTexts.h"
#include "uQueryValues.h"

#include <QSqlQuery>

namespace {

using QueryValues::BoolOf;
using QueryValues::IntOf;

// Needs an open save and leaves the commit to the caller, which lets single and batch saves share
// it. failIndex tells the caller which item failed: batch saves pass the row position, single
// saves the item's ID.
bool WriteWeightingForScale(TMasterDataSave& save, TWeightingForScale& item, qint32 failIndex) {
    return save.Write(item, QStringLiteral("SCALE_WEIGHT_TYPE_INSERT_UPDATE"),
                      {{"ID", item.Id()},
                       {"ID_WEIGHTING_TYPE", item.IdWeightingType()},
                       {"ID_SCALE", item.IdScale()},
                       {"IS_ACTIVE", item.IsActive()},
                       {"IS_DEFAULT", item.IsDefault()},
                       {"IS_SERIES", item.IsSeries()},
                       {"IS_DOUBLE", item.IsDouble()},
                       {"IS_DELETED", item.IsDeleted()},
                       {"ID_USER", TMasterDataAccess::CurrentUserId()}},
                      strtxtServiceWeightingType001(), failIndex);
}

// Sends the two links and the constant, unique and required flags. The data type, kind, tare,
// active and sum, average, minimum and maximum values that LoadWeightingAttribTypes reads are not
// part of this call, so changing them on the object stores nothing here.
bool WriteWeightingAttribType(TMasterDataSave& save, TWeightingAttribType& item, qint32 failIndex) {
    return save.Write(item, QStringLiteral("WEIGHT_ATTR_TYPE_INSERT_UPDATE"),
                      {{"IS_DELETED", item.IsDeleted()},
                       {"ID_USER", TMasterDataAccess::CurrentUserId()},
                       {"ID_ATTRIBUTE_TYPE", item.IdAttributeType()},
                       {"ID_WEIGHTING_TYPE", item.IdWeightingType()},
                       {"ID", item.Id()},
                       {"IS_CONSTANT", item.IsConstant()},
                       {"IS_UNIQUE", item.IsUnique()},
                       {"IS_REQUIRED", item.IsRequired()}},
                      strtxtServiceWeightingType002(), failIndex);
}

bool WriteWeightingType(TMasterDataSave& save, TWeightingType& item, qint32 failIndex) {
    // Checked before the procedure is called. The caller sees the same false as for a failed
    // write, so a blank name in a batch stops the whole batch.
    if (save.RefuseBlankName(item, strtxtManagerWeightingTypes001(), failIndex))
        return false;
    // The name is stored without surrounding blanks: "  Inbound " is sent as "Inbound".
    return save.Write(item, QStringLiteral("WEIGHT_TYPES_INSERT_UPDATE"),
                      {{"ID", item.Id()},
                       {"NAME", item.Name().trimmed()},
                       {"IS_ACTIVE", item.IsActive()},
                       {"IS_DELETED", item.IsDeleted()},
                       {"ID_USER", TMasterDataAccess::CurrentUserId()}},
                      strtxtServiceWeightingType003(), failIndex);
}

} // namespace

bool TServiceWeightingType::LoadWeightingTypes(TWeightingTypeList& target, bool isSeries) {
    target.clear();
    // Collected in a local list and handed over only when the types and all their attributes were
    // read, so the caller never sees types with missing attributes.
    TWeightingTypeList types;
    bool ok = SelectProcedureRows(QStringLiteral("WEIGHT_TYPES_SELECT_LIST"),
                                  {{"IS_SERIES", isSeries ? 1 : 0}}, [&types](const QSqlQuery& row) {
                                      auto type = std::make_shared<TWeightingType>();
                                      type->LoadBaseFields(row);
                                      type->SetIsActive(BoolOf(row, "IS_ACTIVE"));
                                      types.append(type);
                                  });
    // The attributes are read after the type query has delivered all its rows, not inside its
    // callback, so the queries do not nest.
    for (const TWeightingTypePtr& type : types) {
        // Once ok is false no further query runs. With three types and a failure at the second,
        // the third is not queried, target stays empty and the answer is false.
        ok = ok && LoadWeightingAttribTypes(type->Id(), type->Attributes());
        // Reset after the attributes are filled in, so that the type starts with neither an edit
        // nor a changed order pending.
        type->SetIsModified(false);
        type->SetIsOrderChanged(false);
    }
    if (ok)
        target = types;
    return ok;
}

bool TServiceWeightingType::LoadWeightingAttribTypes(qint32 idWeightingType,
                                                     TWeightingAttribTypeList& target) {
    target.clear();
    const bool ok = SelectProcedureRows(QStringLiteral("WEIGHT_ATTR_TYPE_SELECT_LIST"),
                                        {{"ID_WEIGHTING_TYPE", idWeightingType}},
                                        [&target, idWeightingType](const QSqlQuery& row) {
                                            auto attribute = std::make_shared<TWeightingAttribType>();
                                            attribute->LoadBaseFields(row);
                                            // Taken from the argument rather than the record: the
                                            // query was restricted to this type, so the link is
                                            // the same for each row.
                                            attribute->SetIdWeightingType(idWeightingType);
                                            attribute->SetIdAttributeType(IntOf(row, "ID_ATTRIBUTE_TYPE"));
                                            attribute->SetIdDataType(IntOf(row, "ID_DICT_DATA_TYPE"));
                                            // The kind has a meaning for certain data types only;
                                            // for the others the column is ignored and the object
                                            // keeps its initial kind. The data type must therefore
                                            // be set first.
                                            if (TAttributeDataType::UsesKind(attribute->IdDataType()))
                                                attribute->SetIdKind(IntOf(row, "ID_KIND"));
                                            attribute->SetIsActive(BoolOf(row, "IS_ACTIVE"));
                                            attribute->LoadHasTare(BoolOf(row, "HAS_TARE"));
                                            attribute->SetIsConstant(BoolOf(row, "IS_CONSTANT"));
                                            attribute->SetIsUnique(BoolOf(row, "IS_UNIQUE"));
                                            attribute->SetIsRequired(BoolOf(row, "IS_REQUIRED"));
                                            attribute->SetIsSum(BoolOf(row, "IS_SUM"));
                                            attribute->SetIsAvg(BoolOf(row, "IS_AVG"));
                                            attribute->SetIsMin(BoolOf(row, "IS_MIN"));
                                            attribute->SetIsMax(BoolOf(row, "IS_MAX"));
                                            attribute->SetIsModified(false);
                                            target.append(attribute);
                                        });
    // Rows went straight into target while reading, unlike in LoadWeightingTypes, so the outcome
    // of the read decides here whether they may stay.
    return CompleteOrEmpty(ok, target);
}

bool TServiceWeightingType::LoadWeightingsForScale(qint32 idScale, TWeightingForScaleList& target) {
    target.clear();
    const bool ok = SelectProcedureRows(QStringLiteral("SCALE_WEIGHT_TYPE_SELECT_LIST"),
                                        {{"ID_SCALE", idScale}}, [&target, idScale](const QSqlQuery& row) {
                                            auto weighting = std::make_shared<TWeightingForScale>();
                                            weighting->LoadBaseFields(row);
                                            // As with attributes, the link to the owner comes from
                                            // the argument, not from the record.
                                            weighting->SetIdScale(idScale);
                                            weighting->SetIdWeightingType(IntOf(row, "ID_WEIGHTING_TYPE"));
                                            weighting->SetIsActive(BoolOf(row, "IS_ACTIVE"));
                                            weighting->SetIsDefault(BoolOf(row, "IS_DEFAULT"));
                                            weighting->SetIsSeries(BoolOf(row, "IS_SERIES"));
                                            weighting->SetIsDouble(BoolOf(row, "IS_DOUBLE"));
                                            weighting->SetIsModified(false);
                                            target.append(weighting);
                                        });
    return CompleteOrEmpty(ok, target);
}

// Expects a list of scales that already carry their IDs and fills in the weighings of each. The
// scales themselves stay in the list even on failure.
bool TServiceWeightingType::LoadScaleWeightings(TScaleWeightingList& scales) {
    bool ok = true;
    for (const TScaleWeightingPtr& scale : scales) {
        // After the first failure the remaining scales are not queried and may still hold
        // weighings from an earlier load.
        ok = ok && LoadWeightingsForScale(scale->Id(), scale->Weightings());
        scale->SetIsModified(false);
    }
    if (!ok) {
        // All or nothing: if the second of three scales fails, the first loses its fresh rows and
        // the third its old ones, so no mixture of states remains.
        for (const TScaleWeightingPtr& scale : scales)
            scale->Weightings().clear();
    }
    return ok;
}

void TServiceWeightingType::SaveWeightingForScale(TWeightingForScale& item, TResultRec& result) {
    TMasterDataSave save(result);
    // The checks run in this order: nothing is written unless the save is open, and nothing is
    // committed unless the write succeeded.
    if (save.IsOpen() && WriteWeightingForScale(save, item, item.Id()))
        save.Commit();
}

void TServiceWeightingType::SaveWeightingAttribType(TWeightingAttribType& item, TResultRec& result) {
    TMasterDataSave save(result);
    if (save.IsOpen() && WriteWeightingAttribType(save, item, item.Id()))
        save.Commit();
}

void TServiceWeightingType::SaveWeightingType(TWeightingType& item, TResultRec& result) {
    TMasterDataSave save(result);
    // A blank name ends here as well, without a commit, because WriteWeightingType refuses it.
    if (save.IsOpen() && WriteWeightingType(save, item, item.Id()))
        save.Commit();
}

void TServiceWeightingType::SaveTypes(const TWeightingTypeList& weightingTypes,
                                      const TScaleWeightingList& scales, TResultRec& result, int part) {
    TMasterDataSave save(result);
    if (!save.IsOpen())
        return;
    // Part 1 stores the weighings of the scales, part 2 the weighing types with their attributes,
    // and 0 does both in this order under the same save.
    if (part == 0 || part == 1) {
        for (const TScaleWeightingPtr& scale : scales) {
            // The position starts again at 0 for each scale, so a failing index of 2 means the
            // third weighing of some scale and does not say which one.
            for (int row = 0; row < scale->Weightings().size(); ++row) {
                if (!WriteWeightingForScale(save, *scale->Weightings().at(row), row))
                    return;
            }
        }
    }
    if (part == 0 || part == 2) {
        for (int typeRow = 0; typeRow < weightingTypes.size(); ++typeRow) {
            TWeightingType& type = *weightingTypes.at(typeRow);
            // The type goes before its own attributes, and its failure is reported with its
            // position in the type list.
            if (!WriteWeightingType(save, type, typeRow))
                return;
            // Rows marked as deleted are not skipped: the IS_DELETED value sent with them is what
            // carries the deletion to the database.
            for (int row = 0; row < type.Attributes().size(); ++row) {
                if (!WriteWeightingAttribType(save, *type.Attributes().at(row), row))
                    return;
            }
        }
    }
    // Reached only when no write failed, since each failure returns above. It must stay the last
    // step, or a later failure would leave part of the batch stored.
    save.Commit();
}

void TServiceWeightingType::UpdateAttributeOrder(const TWeightingTypeList& weightingTypes,
                                                 TResultRec& result) {
    // Only the procedure name is specific to weighing types; the writing is left to the shared
    // SaveAttributeOrder, which also reports into result.
    SaveAttributeOrder(weightingTypes, QStringLiteral("WEIGHT_ATTR_TYPE_QUEUE_UPDATE"), result);
}

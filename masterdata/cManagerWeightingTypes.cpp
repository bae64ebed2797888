/*
 * Answers which weighing types a scale offers and which attributes a type asks for, and runs the
 * editing of both types and assignments. Queries read cached lists that load while their reload
 * flag is set. Editing works on copies: a GetDataSource call refills the edit list and clears the
 * modified flags, the Add, Copy, Delete and Move methods act through the grid sources, and
 * SaveTypes validates the edit lists and passes them to the service. Attribute and assignment
 * edits apply to the master row their grid source reports at that moment.
 */
#include "cManagerWeightingTypes.h"

#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "uHelpFunctions.h"
#include "uMasterDataAccess.h"
#include "uMasterDataTexts.h"

#include <QSet>

std::unique_ptr<TManagerWeightingTypes> TManagerWeightingTypes::instance_;

TManagerWeightingTypes* TManagerWeightingTypes::GetInstance() {
    if (!instance_)
        instance_.reset(new TManagerWeightingTypes());
    return instance_.get();
}

void TManagerWeightingTypes::ReleaseInstance() {
    instance_.reset();
}

// The grid sources keep addresses of the edit lists and of each other, so the declaration order in
// the class matters: lists first, then each master source before its detail source. Members are
// built in that order, whatever the order written here.
TManagerWeightingTypes::TManagerWeightingTypes()
    : dataSourceWeightingTypes_(&weightingTypesEdit_),
      dataSourceWeightingAttribType_(&dataSourceWeightingTypes_),
      dataSourceScaleWeighting_(&scaleWeightingsEdit_),
      dataSourceWeightingForScale_(&dataSourceScaleWeighting_) {
    // The lookup fetches the attribute manager at each call; a stored pointer would dangle after
    // that manager's ReleaseInstance.
    dataSourceWeightingAttribType_.SetAttributeTypeLookup(
        [](qint32 id) { return TManagerElemAttribTypes::GetInstance()->GetAttributeTypeById(id); });
    // Every configured scale is a master row, also one without assignments.
    scaleSource_ = [] {
        TScaleWeightingList rows;
        for (const std::shared_ptr<TScale>& scale : TManagerScales::GetInstance()->GetScales()) {
            auto row = std::make_shared<TScaleWeighting>();
            row->AssignFromScale(*scale, scale->IsActive());
            rows.append(row);
        }
        return rows;
    };
}

void TManagerWeightingTypes::LoadWeightingTypesIfNeeded() {
    // The flag is cleared only by a successful load, so after a failure the next query tries
    // again.
    if (ReloadWeightingTypes)
        ReloadWeightingTypes = !service_.LoadWeightingTypes(weightingTypes_, false);
}

void TManagerWeightingTypes::LoadScaleWeightingsIfNeeded() {
    if (!ReloadScaleWeightings)
        return;
    // The scale rows come from the source first and the service then adds the assignments to this
    // local list. Only a complete result becomes the cache; a failure empties the cache, so no
    // outdated assignments are offered, and leaves the flag set for another try.
    TScaleWeightingList scales = scaleSource_ ? scaleSource_() : TScaleWeightingList();
    if (service_.LoadScaleWeightings(scales)) {
        scaleWeightings_ = scales;
        ReloadScaleWeightings = false;
    } else {
        scaleWeightings_.clear();
    }
}

TWeightingTypeList TManagerWeightingTypes::GetWeightingTypes() {
    LoadWeightingTypesIfNeeded();
    return weightingTypes_;
}

TScaleWeightingList TManagerWeightingTypes::GetScaleWeightings() {
    LoadScaleWeightingsIfNeeded();
    return scaleWeightings_;
}

bool TManagerWeightingTypes::LoadSeriesWeightingTypes(TWeightingTypeList& target) {
    return service_.LoadWeightingTypes(target, true);
}

TScaleWeightingPtr TManagerWeightingTypes::FindScale(qint32 idScale) {
    LoadScaleWeightingsIfNeeded();
    for (const TScaleWeightingPtr& scale : scaleWeightings_) {
        if (scale->Id() == idScale)
            return scale;
    }
    return nullptr;
}

TWeightingTypePtr TManagerWeightingTypes::FindWeightingType(qint32 id) {
    LoadWeightingTypesIfNeeded();
    for (const TWeightingTypePtr& type : weightingTypes_) {
        if (type->Id() == id)
            return type;
    }
    return nullptr;
}

namespace {
TWeightingTypePtr CopyOf(const TWeightingType& source) {
    auto copy = std::make_shared<TWeightingType>();
    copy->CopyFrom(source);
    return copy;
}
} // namespace

// Example: a scale has active assignments for types 3 and 5 and an inactive one for 7. Asking with
// idWeightingType 7 gives 3, 5 and 7; asking with 3 gives 3 and 5. An unknown scale leaves target
// empty.
void TManagerWeightingTypes::GetActiveWeightingTypesForScale(qint32 idScale, qint32 idWeightingType,
                                                             TWeightingForScaleList& target) {
    target.clear();
    TScaleWeightingPtr scale = FindScale(idScale);
    if (!scale)
        return;
    for (const TWeightingForScalePtr& weighting : scale->Weightings()) {
        if (weighting->IsActive() || weighting->IdWeightingType() == idWeightingType) {
            auto copy = std::make_shared<TWeightingForScale>();
            copy->CopyFrom(*weighting);
            target.append(copy);
        }
    }
}

qint32 TManagerWeightingTypes::GetFirstWeightingTypeIdForScale(qint32 idScale) {
    TScaleWeightingPtr scale = FindScale(idScale);
    if (!scale)
        return 0;
    // List order decides which assignment counts as first; inactive ones are passed over, not
    // taken as the end.
    for (const TWeightingForScalePtr& weighting : scale->Weightings()) {
        if (weighting->IsActive())
            return weighting->IdWeightingType();
    }
    return 0;
}

void TManagerWeightingTypes::GetWeightingTypesOfScale(TWeightingTypeList& target, qint32 idScale,
                                                      bool allScales) {
    target.clear();
    LoadScaleWeightingsIfNeeded();
    QSet<qint32> listed;
    for (const TScaleWeightingPtr& scale : scaleWeightings_) {
        // All scales are visited only when allScales is true and idScale is 0. With allScales true
        // and idScale 4, only scale 4 counts.
        if (!(allScales && idScale == 0) && scale->Id() != idScale)
            continue;
        for (const TWeightingForScalePtr& weighting : scale->Weightings()) {
            if (listed.contains(weighting->IdWeightingType()))
                continue;
            // An assignment whose type is not in the loaded list is skipped. Types keep the order
            // of their first appearance: scale 1 with 3 and 5, then scale 2 with 5 and 8, gives 3,
            // 5, 8.
            if (TWeightingTypePtr type = FindWeightingType(weighting->IdWeightingType())) {
                listed.insert(type->Id());
                target.append(CopyOf(*type));
            }
        }
    }
}

void TManagerWeightingTypes::GetWeightingAttribTypes(qint32 idWeightingType,
                                                     TWeightingAttribTypeList& target) {
    target.clear();
    TWeightingTypePtr type = FindWeightingType(idWeightingType);
    if (!type)
        return;
    // Callers get copies, so what they change does not reach the cached type.
    for (const TWeightingAttribTypePtr& attribute : type->Attributes()) {
        auto copy = std::make_shared<TWeightingAttribType>();
        copy->CopyFrom(*attribute);
        target.append(copy);
    }
}

QString TManagerWeightingTypes::GetWeightingTypeName(qint32 id) {
    TWeightingTypePtr type = FindWeightingType(id);
    return type ? type->Name() : QString();
}

// Searches the edit list and loads nothing, so it finds types only between
// GetDataSourceWeightingTypes and ClearForEdit.
TWeightingTypePtr TManagerWeightingTypes::FindWeightingTypeForEdit(qint32 id) const {
    for (const TWeightingTypePtr& type : weightingTypesEdit_) {
        if (type->Id() == id)
            return type;
    }
    return nullptr;
}

TDataSourceWeightingTypes* TManagerWeightingTypes::GetDataSourceWeightingTypes() {
    LoadWeightingTypesIfNeeded();
    // Unsaved edits are dropped here, and the cached types stay untouched by later ones.
    // DataChanged follows the refill so that the grid finds the new rows. The attribute source is
    // reset as well, since IsWeightingTypesModified asks both flags.
    weightingTypesEdit_.clear();
    for (const TWeightingTypePtr& type : weightingTypes_)
        weightingTypesEdit_.append(CopyOf(*type));
    dataSourceWeightingTypes_.DataChanged();
    dataSourceWeightingTypes_.SetModified(false);
    dataSourceWeightingAttribType_.SetModified(false);
    return &dataSourceWeightingTypes_;
}

TDataSourceScaleWeighting* TManagerWeightingTypes::GetDataSourceScaleWeighting() {
    LoadScaleWeightingsIfNeeded();
    scaleWeightingsEdit_.clear();
    for (const TScaleWeightingPtr& scale : scaleWeightings_) {
        auto copy = std::make_shared<TScaleWeighting>();
        // The default watch below has to be set on the copy, because the copy is what the grid
        // edits.
        copy->CopyFrom(*scale);
        // Every assignment being edited keeps the one-default rule, not only
        // those added in this session.
        for (const TWeightingForScalePtr& weighting : copy->Weightings())
            dataSourceWeightingForScale_.WatchDefault(*weighting);
        scaleWeightingsEdit_.append(copy);
    }
    dataSourceScaleWeighting_.DataChanged();
    dataSourceScaleWeighting_.SetModified(false);
    dataSourceWeightingForScale_.SetModified(false);
    return &dataSourceScaleWeighting_;
}

// Lets go of the edit copies only. The cached lists stay, so the next editing session needs a
// database read only if a reload flag is set.
void TManagerWeightingTypes::ClearForEdit() {
    weightingTypesEdit_.clear();
    scaleWeightingsEdit_.clear();
    dataSourceWeightingTypes_.DataChanged();
    dataSourceScaleWeighting_.DataChanged();
}

bool TManagerWeightingTypes::IsWeightingTypesModified() const {
    return dataSourceWeightingTypes_.IsModified() || dataSourceWeightingAttribType_.IsModified();
}

bool TManagerWeightingTypes::IsScaleWeightingsModified() const {
    return dataSourceScaleWeighting_.IsModified() || dataSourceWeightingForScale_.IsModified();
}

void TManagerWeightingTypes::AddWeightingType(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // Value carries what AppendRecord returns. IsOk is not set here, so it tells the caller
    // nothing about success.
    result.Value = dataSourceWeightingTypes_.AppendRecord();
}

void TManagerWeightingTypes::CopyWeightingType(int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!dataSourceWeightingTypes_.GetWeightingType(row)) {
        result.Info = strtxtFormElementTypes002();
        return;
    }
    result.Value = dataSourceWeightingTypes_.CopyRecord(row);
    result.IsOk = true;
}

void TManagerWeightingTypes::AddWeightingAttribType(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // The attribute is added to the type the master grid reports, and that type's author decides
    // the right to change it.
    TWeightingTypePtr type = dataSourceWeightingAttribType_.GetMasterWeightingType();
    if (!type) {
        result.Info = strtxtManagerWeightingTypes004();
        return;
    }
    // The same right guards adding an attribute as deleting or moving one.
    if (!TMasterDataAccess::CanModify(type->IdAuthor(), TMasterDataAccess::RightWeightingTypes)) {
        result.Info = strtxtManagerAccessGroup006();
        return;
    }
    result.Value = dataSourceWeightingAttribType_.AddRecord();
    result.IsOk = true;
}

void TManagerWeightingTypes::AddWeightingTypeToScale(const TWeightingType& weightingType,
                                                     TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TScaleWeightingPtr scale = dataSourceWeightingForScale_.GetMasterScale();
    if (!scale) {
        result.Info = strtxtManagerWeightingTypes005();
        return;
    }
    if (!TMasterDataAccess::CanModify(scale->IdAuthor(), TMasterDataAccess::RightWeightingTypes)) {
        // On this refusal Value holds the id of the weighing type; after a successful add it holds
        // what the grid source returned.
        result.Value = weightingType.Id();
        result.Info = strtxtManagerAccessGroup006();
        return;
    }
    result.Value = dataSourceWeightingForScale_.AddWeightingType(weightingType);
    // A negative Value means the grid source did not add the type; the user then gets the same
    // text as for a missing scale.
    if (result.Value < 0)
        result.Info = strtxtManagerWeightingTypes005();
    else
        result.IsOk = true;
}

void TManagerWeightingTypes::DeleteWeightingType(int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TWeightingTypePtr type = dataSourceWeightingTypes_.GetWeightingType(row);
    if (!type) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    // A built-in type is refused with a message rather than left in place
    // under an "OK".
    if (!type->CanBeDeleted()) {
        // This check comes before the rights check, so a built-in type is refused with this reason
        // even to a user who lacks the right.
        result.Info = strtxtManagerElemAttribTypes005();
        return;
    }
    if (!TMasterDataAccess::CanModify(type->IdAuthor(), TMasterDataAccess::RightWeightingTypes)) {
        result.Value = row;
        result.Info = strtxtManagerAccessGroup006();
        return;
    }
    dataSourceWeightingTypes_.DeleteRecord(row);
    result.IsOk = true;
}

void TManagerWeightingTypes::DeleteWeightingAttribType(int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TWeightingTypePtr type = dataSourceWeightingAttribType_.GetMasterWeightingType();
    if (row < 0 || !type) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    if (!TMasterDataAccess::CanModify(type->IdAuthor(), TMasterDataAccess::RightWeightingTypes)) {
        result.Value = row;
        result.Info = strtxtManagerAccessGroup006();
        return;
    }
    dataSourceWeightingAttribType_.DeleteRecord(row);
    result.IsOk = true;
}

void TManagerWeightingTypes::DeleteWeightingTypeFromScale(int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TScaleWeightingPtr scale = dataSourceWeightingForScale_.GetMasterScale();
    if (row < 0 || !scale) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    if (!TMasterDataAccess::CanModify(scale->IdAuthor(), TMasterDataAccess::RightWeightingTypes)) {
        result.Value = row;
        result.Info = strtxtManagerAccessGroup006();
        return;
    }
    dataSourceWeightingForScale_.DeleteRecord(row);
    result.IsOk = true;
}

// Only the sign of delta counts. False without a text in refusal means there was nothing to move:
// no master type, a negative row, or a move the grid source declined. A text appears only when the
// right is missing.
bool TManagerWeightingTypes::MoveWeightingAttribType(int row, int delta, TResultRec* refusal) {
    if (refusal)
        THelpFunctions::InitResultRec(*refusal);
    TWeightingTypePtr type = dataSourceWeightingAttribType_.GetMasterWeightingType();
    if (!type || row < 0)
        return false;
    if (!TMasterDataAccess::CanModify(type->IdAuthor(), TMasterDataAccess::RightWeightingTypes)) {
        if (refusal)
            refusal->Info = strtxtManagerAccessGroup006();
        return false;
    }
    return delta < 0 ? dataSourceWeightingAttribType_.MoveUp(row)
                     : dataSourceWeightingAttribType_.MoveDown(row);
}

bool TManagerWeightingTypes::MoveWeightingAttribTypeUp(int row, TResultRec* refusal) {
    return MoveWeightingAttribType(row, -1, refusal);
}

bool TManagerWeightingTypes::MoveWeightingAttribTypeDown(int row, TResultRec* refusal) {
    return MoveWeightingAttribType(row, +1, refusal);
}

void TManagerWeightingTypes::ValidateTypes(int part, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
    // Scale assignments have no rules of their own here, so part 1 passes at once.
    if (part != 0 && part != 2)
        return;
    for (int row = 0; row < weightingTypesEdit_.size(); ++row) {
        const TWeightingType& type = *weightingTypesEdit_.at(row);
        // Only changed rows that are not deleted are checked, so an untouched stored row cannot
        // block saving. A name of blanks counts as empty. The first finding ends the check.
        if (type.IsModified() && !type.IsDeleted() && type.Name().trimmed().isEmpty()) {
            result.IsOk = false;
            result.Value = row;
            result.Info = strtxtManagerWeightingTypes001();
            return;
        }
        for (int attributeRow = 0; attributeRow < type.Attributes().size(); ++attributeRow) {
            const TWeightingAttribType& attribute = *type.Attributes().at(attributeRow);
            if (attribute.IsModified() && !attribute.IsDeleted() && attribute.IdAttributeType() <= 0) {
                result.IsOk = false;
                // Here Value is the row within the type's attributes, whereas for a missing name
                // it is the row of the type. The caller has to tell them apart by Info.
                result.Value = attributeRow;
                result.Info = strtxtManagerWeightingTypes002();
                return;
            }
        }
    }
}

void TManagerWeightingTypes::SaveTypes(int part, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // With nothing modified, validation and saving are skipped, but the attribute order below is
    // still written.
    if (!IsWeightingTypesModified() && !IsScaleWeightingsModified()) {
        result.IsOk = true;
    } else {
        ValidateTypes(part, result);
        if (!result.IsOk)
            return;
        service_.SaveTypes(weightingTypesEdit_, scaleWeightingsEdit_, result, part);
    }
    if (!result.IsOk)
        return;
    // The order update reports into its own record, so that Value from the save survives; only a
    // failure and its text are carried over.
    TResultRec order;
    service_.UpdateAttributeOrder(weightingTypesEdit_, order);
    if (!order.IsOk) {
        result.IsOk = false;
        result.Info = order.Info;
        return;
    }
    if (part == 0 || part == 1) {
        // The flag must be set before the signal: a directly connected slot that asks this manager
        // for assignments then triggers a fresh load instead of getting the old cache.
        ReloadScaleWeightings = true;
        emit notifier_.ScaleWeightingsSaved();
    }
}

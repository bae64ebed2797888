/*
 * Caches element types, attribute types and export attribute types, and keeps a separate edit list
 * of copies for each of them. Each cache has its own reload flag and is filled when first needed.
 * The GetDataSource methods rebuild an edit list from its cache and hand out the data source on
 * top of it; adding, deleting and moving then check the user's rights and work through those data
 * sources. The save methods validate the edit lists and pass them to the service. The attributes
 * of an element type are edited through a data source that depends on the element type focused in
 * its master.
 */
#include "cManagerElemAttribTypes.h"

#include "uAttributeDataType.h"
#include "uHelpFunctions.h"
#include "uMasterDataAccess.h"
#include "uMasterDataTexts.h"

std::unique_ptr<TManagerElemAttribTypes> TManagerElemAttribTypes::instance_;

// The constructor is private, hence new instead of std::make_unique. Creation is not locked, so
// calls belong on one thread.
TManagerElemAttribTypes* TManagerElemAttribTypes::GetInstance() {
    if (!instance_)
        instance_.reset(new TManagerElemAttribTypes());
    return instance_.get();
}

// Also destroys the data sources, so pointers handed out by the GetDataSource methods end their
// life here.
void TManagerElemAttribTypes::ReleaseInstance() {
    instance_.reset();
}

// Each data source keeps the address of its edit list, and the one for attributes keeps the
// address of its master data source. The lists are therefore refilled in place and never exchanged
// for other objects.
TManagerElemAttribTypes::TManagerElemAttribTypes()
    : dataSourceElementTypes_(&elementTypesEdit_), dataSourceElemAttribTypes_(&dataSourceElementTypes_),
      dataSourceAttributeTypes_(&attributeTypesEdit_),
      dataSourceExportAttributeTypes_(&exportAttributeTypesEdit_) {}

// A failed load keeps its flag, so the next use tries again instead of
// serving an empty list for good.
void TManagerElemAttribTypes::LoadElementTypesIfNeeded() {
    if (ReloadElementTypes)
        ReloadElementTypes = !service_.LoadElementTypes(elementTypes_);
}

void TManagerElemAttribTypes::LoadAttributeTypesIfNeeded() {
    if (ReloadAttributeTypes)
        ReloadAttributeTypes = !service_.LoadAttributeTypes(attributeTypes_);
}

// The false asks the service for the full list, in contrast to LoadActiveExportAttributeTypes,
// which passes true.
void TManagerElemAttribTypes::LoadExportAttributeTypesIfNeeded() {
    if (ReloadExportAttributeTypes)
        ReloadExportAttributeTypes = !service_.LoadExportAttributeTypes(false, exportAttributeTypes_);
}

// Only the list is copied; its pointers lead to the cached types. Callers that want to change
// something should take CopyElementTypes instead.
TElementTypeList TManagerElemAttribTypes::GetElementTypes() {
    LoadElementTypesIfNeeded();
    return elementTypes_;
}

TAttributeTypeList TManagerElemAttribTypes::GetAttributeTypes() {
    LoadAttributeTypesIfNeeded();
    return attributeTypes_;
}

namespace {
TElementTypePtr CopyOf(const TElementType& source) {
    auto copy = std::make_shared<TElementType>();
    copy->CopyFrom(source);
    return copy;
}
} // namespace

void TManagerElemAttribTypes::CopyElementTypes(TElementTypeList& target) {
    target.clear();
    LoadElementTypesIfNeeded();
    for (const TElementTypePtr& type : elementTypes_)
        target.append(CopyOf(*type));
}

// Inactive types are left out, except the one named by idElementType, so that an element already
// using a type that was switched off can still show it. With type 4 active, types 5 and 6 inactive
// and idElementType 6, the target receives 4 and 6.
void TManagerElemAttribTypes::GetActiveElementTypes(qint32 idElementType, TElementTypeList& target) {
    target.clear();
    LoadElementTypesIfNeeded();
    for (const TElementTypePtr& type : elementTypes_) {
        if (type->IsActive() || type->Id() == idElementType)
            target.append(CopyOf(*type));
    }
}

// Builds one new value object for each attribute of the type, in the order in which the type holds
// them. The search ends at the first type with this ID; an unknown ID leaves the target empty.
void TManagerElemAttribTypes::GetElemAttribTypeValues(TElemAttribTypeValueList& target,
                                                      qint32 idElementType) {
    target.clear();
    LoadElementTypesIfNeeded();
    LoadAttributeTypesIfNeeded();
    for (const TElementTypePtr& type : elementTypes_) {
        if (type->Id() != idElementType)
            continue;
        for (const TElemAttribTypePtr& attribute : type->Attributes()) {
            auto value = std::make_shared<TElemAttribTypeValue>();
            value->AssignFromAttribType(*attribute);
            target.append(value);
        }
        return;
    }
}

// Bypasses the cache: each call goes to the service, fills the caller's list and reports whether
// the load worked. The cached export types and their reload flag are not affected.
bool TManagerElemAttribTypes::LoadActiveExportAttributeTypes(TExportAttributeTypeList& target) {
    return service_.LoadExportAttributeTypes(true, target);
}

// Hands out the cached object, not a copy, so callers should treat it as read-only. Null means
// that the ID is unknown.
TAttributeTypePtr TManagerElemAttribTypes::GetAttributeTypeById(qint32 id) {
    LoadAttributeTypesIfNeeded();
    for (const TAttributeTypePtr& type : attributeTypes_) {
        if (type->Id() == id)
            return type;
    }
    return nullptr;
}

QString TManagerElemAttribTypes::GetAttributeTypeName(qint32 id) {
    TAttributeTypePtr type = GetAttributeTypeById(id);
    return type ? type->Name() : QString();
}

// Both parts must match, and the name is compared exactly, including upper and lower case. A type
// with the same name but another data type is not a match.
TAttributeTypePtr TManagerElemAttribTypes::FindAttributeType(const QString& name, qint32 idDataType) {
    LoadAttributeTypesIfNeeded();
    for (const TAttributeTypePtr& type : attributeTypes_) {
        if (type->Name() == name && type->IdDataType() == idDataType)
            return type;
    }
    return nullptr;
}

// The first type in list order that is marked as minimum and not deleted wins. 0 stands for none,
// so callers must test for it before using the result as an ID.
qint32 TManagerElemAttribTypes::GetMinAttributeTypeId() {
    LoadAttributeTypesIfNeeded();
    for (const TAttributeTypePtr& type : attributeTypes_) {
        if (!type->IsDeleted() && type->IsMin())
            return type->Id();
    }
    return 0;
}

qint32 TManagerElemAttribTypes::GetMaxAttributeTypeId() {
    LoadAttributeTypesIfNeeded();
    for (const TAttributeTypePtr& type : attributeTypes_) {
        if (!type->IsDeleted() && type->IsMax())
            return type->Id();
    }
    return 0;
}

// Rebuilds the edit copies from the cache, which drops unsaved edits of element types and of their
// attributes. The modified flags of both data sources are cleared after the change notice, because
// the attributes belong to the types that were just replaced.
TDataSourceElementTypes* TManagerElemAttribTypes::GetDataSourceElementTypes() {
    LoadElementTypesIfNeeded();
    elementTypesEdit_.clear();
    for (const TElementTypePtr& type : elementTypes_)
        elementTypesEdit_.append(CopyOf(*type));
    dataSourceElementTypes_.DataChanged();
    dataSourceElementTypes_.SetModified(false);
    dataSourceElemAttribTypes_.SetModified(false);
    return &dataSourceElementTypes_;
}

// Follows the same pattern for attribute types: refill from the cache, announce the new rows, then
// clear the flag, so that a freshly opened list does not count as modified.
TDataSourceAttributeTypes* TManagerElemAttribTypes::GetDataSourceAttributeTypes() {
    LoadAttributeTypesIfNeeded();
    attributeTypesEdit_.clear();
    for (const TAttributeTypePtr& type : attributeTypes_) {
        auto copy = std::make_shared<TAttributeType>();
        copy->CopyFrom(*type);
        attributeTypesEdit_.append(copy);
    }
    dataSourceAttributeTypes_.DataChanged();
    dataSourceAttributeTypes_.SetModified(false);
    return &dataSourceAttributeTypes_;
}

TDataSourceExportAttributeTypes* TManagerElemAttribTypes::GetDataSourceExportAttributeTypes() {
    LoadExportAttributeTypesIfNeeded();
    exportAttributeTypesEdit_.clear();
    for (const TExportAttributeTypePtr& type : exportAttributeTypes_) {
        auto copy = std::make_shared<TExportAttributeType>();
        copy->CopyFrom(*type);
        exportAttributeTypesEdit_.append(copy);
    }
    dataSourceExportAttributeTypes_.DataChanged();
    dataSourceExportAttributeTypes_.SetModified(false);
    return &dataSourceExportAttributeTypes_;
}

// Empties the edit lists of element types and attribute types together; the caches stay filled.
// The export types have their own method and are not affected.
void TManagerElemAttribTypes::ClearForEdit() {
    elementTypesEdit_.clear();
    attributeTypesEdit_.clear();
    dataSourceElementTypes_.DataChanged();
    dataSourceAttributeTypes_.DataChanged();
}

void TManagerElemAttribTypes::ClearExportAttributeTypesForEdit() {
    exportAttributeTypesEdit_.clear();
    dataSourceExportAttributeTypes_.DataChanged();
}

// Changes to the attributes of a type are flagged in their own data source, so both have to be
// asked.
bool TManagerElemAttribTypes::IsElementTypesModified() const {
    return dataSourceElementTypes_.IsModified() || dataSourceElemAttribTypes_.IsModified();
}

bool TManagerElemAttribTypes::IsAttributeTypesModified() const {
    return dataSourceAttributeTypes_.IsModified();
}

bool TManagerElemAttribTypes::IsExportAttributeTypesModified() const {
    return dataSourceExportAttributeTypes_.IsModified();
}

void TManagerElemAttribTypes::AddElementType(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.Value = dataSourceElementTypes_.AppendRecord();
}

void TManagerElemAttribTypes::AddAttributeType(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.Value = dataSourceAttributeTypes_.AppendRecord();
}

void TManagerElemAttribTypes::AddElemAttribType(const TAttributeType& attributeType, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TElementTypePtr elementType = dataSourceElemAttribTypes_.GetMasterElementType();
    if (!elementType) {
        result.Info = strtxtManagerElemAttribTypes002();
        return;
    }
    // The right depends on the author of the element type that receives the attribute, not on the
    // author of the attribute type.
    if (!TMasterDataAccess::CanModify(elementType->IdAuthor(), TMasterDataAccess::RightElementTypes)) {
        // Here Value carries the ID of the attribute type, while the delete methods return the row
        // on the same kind of refusal.
        result.Value = attributeType.Id();
        result.Info = strtxtManagerAccessGroup006();
        return;
    }
    result.Value = dataSourceElemAttribTypes_.AddElemAttribType(attributeType);
    // 0 or more is the new row, and -2 has a message of its own. Any other negative value gets the
    // same message as a missing element type above.
    if (result.Value >= 0)
        result.IsOk = true;
    else if (result.Value == -2)
        result.Info = strtxtManagerElemAttribTypes001();
    else
        result.Info = strtxtManagerElemAttribTypes002();
}

void TManagerElemAttribTypes::DeleteElemAttribType(int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TElementTypePtr elementType = dataSourceElemAttribTypes_.GetMasterElementType();
    if (row < 0 || !elementType) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    if (row >= elementType->Attributes().size())
        return;
    // Whether the entry may go is asked of the attribute, but the right to change is asked of the
    // element type that owns it.
    if (!elementType->Attributes().at(row)->CanBeDeleted()) {
        result.Info = strtxtManagerElemAttribTypes004();
        return;
    }
    if (!TMasterDataAccess::CanModify(elementType->IdAuthor(), TMasterDataAccess::RightElementTypes)) {
        result.Value = row;
        result.Info = strtxtManagerAccessGroup006();
        return;
    }
    dataSourceElemAttribTypes_.DeleteRecord(row);
    result.IsOk = true;
}

// The record is touched only when the row exists, the type says it can be deleted and the user may
// change it. The order decides which message is shown when several reasons apply: a type that
// cannot be deleted is reported as such even to a user without the right.
void TManagerElemAttribTypes::DeleteElementType(int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TElementTypePtr elementType = dataSourceElementTypes_.GetElementType(row);
    if (!elementType) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    if (!elementType->CanBeDeleted()) {
        result.Info = strtxtManagerElemAttribTypes005();
        return;
    }
    if (!TMasterDataAccess::CanModify(elementType->IdAuthor(), TMasterDataAccess::RightElementTypes)) {
        result.Value = row;
        result.Info = strtxtManagerAccessGroup007();
        return;
    }
    dataSourceElementTypes_.DeleteRecord(row);
    result.IsOk = true;
}

void TManagerElemAttribTypes::DeleteAttributeType(int row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TAttributeTypePtr attributeType = dataSourceAttributeTypes_.GetAttributeType(row);
    if (!attributeType) {
        result.Info = strtxtDeleteMessage001();
        return;
    }
    if (!attributeType->CanBeDeleted()) {
        result.Info = strtxtManagerElemAttribTypes003();
        return;
    }
    // Attribute types have no right of their own; the one for element types covers them too.
    if (!TMasterDataAccess::CanModify(attributeType->IdAuthor(), TMasterDataAccess::RightElementTypes)) {
        result.Value = row;
        result.Info = strtxtManagerAccessGroup008();
        return;
    }
    dataSourceAttributeTypes_.DeleteRecord(row);
    result.IsOk = true;
}

// The refusal record is optional, and its message is set only when the user lacks the right. A
// false result with no message text set here means that no element type is focused, that the row
// is negative or that the data source did not move the entry.
bool TManagerElemAttribTypes::MoveElemAttribType(int row, int delta, TResultRec* refusal) {
    if (refusal)
        THelpFunctions::InitResultRec(*refusal);
    TElementTypePtr elementType = dataSourceElemAttribTypes_.GetMasterElementType();
    if (!elementType || row < 0)
        return false;
    if (!TMasterDataAccess::CanModify(elementType->IdAuthor(), TMasterDataAccess::RightElementTypes)) {
        if (refusal)
            refusal->Info = strtxtManagerAccessGroup006();
        return false;
    }
    // Only the sign of delta counts: a negative value moves the entry one way, everything else the
    // other. The size of the step is left to the data source.
    return delta < 0 ? dataSourceElemAttribTypes_.MoveUp(row) : dataSourceElemAttribTypes_.MoveDown(row);
}

bool TManagerElemAttribTypes::MoveElemAttribTypeUp(int row, TResultRec* refusal) {
    return MoveElemAttribType(row, -1, refusal);
}

bool TManagerElemAttribTypes::MoveElemAttribTypeDown(int row, TResultRec* refusal) {
    return MoveElemAttribType(row, +1, refusal);
}

// The part selects what is checked: 1 element types, 2 attribute types, 0 both. Only entries that
// are modified and not deleted are looked at, so an old entry that was not touched cannot block a
// save.
void TManagerElemAttribTypes::ValidateTypes(int part, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
    auto fail = [&result](int row, const QString& text) {
        result.IsOk = false;
        result.Value = row;
        result.Info = text;
    };
    if (part == 0 || part == 1) {
        for (int row = 0; row < elementTypesEdit_.size(); ++row) {
            const TElementType& type = *elementTypesEdit_.at(row);
            if (type.IsModified() && !type.IsDeleted() && type.Name().trimmed().isEmpty()) {
                fail(row, strtxtManagerElemAttribTypes006());
                // This leaves only the first loop. With part 0 the attribute types are still
                // checked, and a failure there replaces this one: a blank element type in row 2
                // and an attribute type without data type in row 4 give Value 4 with the data type
                // message.
                break;
            }
        }
    }
    if (part == 0 || part == 2) {
        for (int row = 0; row < attributeTypesEdit_.size(); ++row) {
            const TAttributeType& type = *attributeTypesEdit_.at(row);
            if (!type.IsModified() || type.IsDeleted())
                continue;
            if (type.Name().trimmed().isEmpty()) {
                fail(row, strtxtManagerElemAttribTypes007());
                break;
            }
            // IDs of 0 or below count as not chosen. The data type is checked before the kind,
            // because it decides whether a kind is needed at all.
            if (type.IdDataType() <= 0) {
                fail(row, strtxtManagerElemAttribTypes008());
                break;
            }
            if (TAttributeDataType::UsesKind(type.IdDataType()) && type.IdKind() <= 0) {
                fail(row, strtxtManagerElemAttribTypes009());
                break;
            }
        }
    }
}

// Both flags are tested regardless of part, so a change in either list leads to validation and to
// the service, which receives part to limit its work.
void TManagerElemAttribTypes::SaveTypes(int part, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!IsElementTypesModified() && !IsAttributeTypesModified()) {
        // No return here: the attribute positions below are written even when neither flag is set.
        result.IsOk = true;
    } else {
        ValidateTypes(part, result);
        if (!result.IsOk)
            return;
        service_.SaveTypes(elementTypesEdit_, attributeTypesEdit_, result, part);
    }
    if (!result.IsOk)
        return;
    // The positions are written in a second transaction after the types; a
    // failure there is reported, never hidden behind the successful save.
    TResultRec order;
    // A separate record keeps the outcome of the first save intact. Only a failure is carried
    // over, and Value then still holds what the first step left in it.
    service_.UpdateAttributeOrder(elementTypesEdit_, order);
    if (!order.IsOk) {
        result.IsOk = false;
        result.Info = order.Info;
    }
}

void TManagerElemAttribTypes::ValidateExportAttributeTypes(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
}

// An unchanged list counts as success without calling the service. Otherwise the same result
// record passes through validation first, and the service is called only if that left IsOk set.
void TManagerElemAttribTypes::SaveExportAttributeTypes(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!IsExportAttributeTypesModified()) {
        result.IsOk = true;
        return;
    }
    ValidateExportAttributeTypes(result);
    if (result.IsOk)
        service_.SaveExportAttributeTypes(exportAttributeTypesEdit_, result);
}

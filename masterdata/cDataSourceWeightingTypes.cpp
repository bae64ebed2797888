/*
 * Supplies the row models for two master and detail pairs: weighing types with their attributes,
 * and scales with the weighing types assigned to them. Each model hands its column list to a base
 * class; a detail model also hands over a function that picks the child list out of its master
 * item, so both work on the same objects. Deletion goes through MarkDeleted, and the masters
 * extend the mark to their children. Adding or moving an attribute is recorded on the master type,
 * while a new default on a scale reaches the other assignments through a callback.
 */
#include "cDataSourceWeightingTypes.h"

using namespace TDataSourceColumns;

TDataSourceWeightingTypes::TDataSourceWeightingTypes(TWeightingTypeList* list, QObject* parent)
    : TDataSourceList<TWeightingType>(
          list,
          {TBaseColumns<TWeightingType>::Id(), TBaseColumns<TWeightingType>::Name(),
           TBaseColumns<TWeightingType>::IsActive(), TBaseColumns<TWeightingType>::IsModified(),
           TBaseColumns<TWeightingType>::IsDeleted(), TBaseColumns<TWeightingType>::IdAuthor()},
          parent) {}

// The attributes carry a deleted flag of their own, so the lambda sets it on each of them along
// with the type.
bool TDataSourceWeightingTypes::DeleteRecord(int row) {
    return MarkDeleted(row, [](TWeightingType& type) {
        for (const TWeightingAttribTypePtr& attribute : type.Attributes())
            attribute->SetIsDeleted(true);
    });
}

int TDataSourceWeightingTypes::CopyRecord(int row) {
    TWeightingTypePtr source = GetItem(row);
    // A copy is appended behind its source, so its row is at least 1 and 0 can only mean that
    // nothing was copied. The add methods of the detail models answer -1 instead, because their
    // new row can be row 0.
    if (!source)
        return 0;
    auto copy = std::make_shared<TWeightingType>();
    copy->CopyFrom(*source);
    // The reset has to follow CopyFrom, or values taken from the source would overwrite it.
    copy->ResetIdsForCopy();
    // The append is passed as a function so that AppendRow decides when the list changes. The
    // lambda shares ownership of the copy.
    const int copyRow = AppendRow([this, copy] { ShownList()->append(copy); });
    SetModified(true);
    return copyRow;
}

// Creates the lookup holder first and delegates, because the column list needs it while the base
// class is being built.
TDataSourceWeightingAttribType::TDataSourceWeightingAttribType(TDataSourceWeightingTypes* master,
                                                               QObject* parent)
    : TDataSourceWeightingAttribType(master, std::make_shared<AttributeTypeLookup>(), parent) {}

// The base is built before lookup_, so Columns gets the parameter and not the member. Both share
// one holder, which is why a function set later through SetAttributeTypeLookup reaches the column
// already built.
TDataSourceWeightingAttribType::TDataSourceWeightingAttribType(TDataSourceWeightingTypes* master,
                                                               std::shared_ptr<AttributeTypeLookup> lookup,
                                                               QObject* parent)
    : TDataSourceDetail<TWeightingType, TWeightingAttribType>(
          master, [](TWeightingType& type) -> TWeightingAttribTypeList& { return type.Attributes(); },
          Columns(lookup), parent),
      lookup_(lookup) {}

QList<TDataSourceColumn<TWeightingAttribType>>
TDataSourceWeightingAttribType::Columns(std::shared_ptr<AttributeTypeLookup> lookup) {
    using T = TWeightingAttribType;
    using TDataSourceValues::NullAsInt;
    // Picking an attribute type brings its definition into the row.
    TDataSourceColumn<T> attributeType{"IdAttributeType",
                                       [](const T& i) { return QVariant(i.IdAttributeType()); },
                                       [lookup](T& i, const QVariant& v) {
                                           i.SetIdAttributeType(NullAsInt(v));
                                           // The ID is stored by now. With a Null value, no lookup
                                           // function set or no match, the data type, kind and
                                           // name keep their former contents; calling an empty
                                           // std::function would throw.
                                           if (v.isNull() || !*lookup)
                                               return;
                                           if (TAttributeTypePtr type = (*lookup)(NullAsInt(v))) {
                                               // These are copies: a later change to the attribute
                                               // type reaches the row only when the type is picked
                                               // again.
                                               i.SetIdDataType(type->IdDataType());
                                               i.SetIdKind(type->IdKind());
                                               i.SetName(type->Name());
                                           }
                                       }};
    // The position in this list is the column number given at the class, so inserting a column
    // shifts all later ones. IdWeightingType has an empty setter; AddRecord fills that field from
    // the master.
    return {TBaseColumns<T>::Id(),
            attributeType,
            IntColumn<T>("IdDataType", &T::IdDataType, &T::SetIdDataType),
            IntColumn<T>("IdKind", &T::IdKind, &T::SetIdKind),
            TBaseColumns<T>::IsActive(),
            TBaseColumns<T>::IsModified(),
            TBaseColumns<T>::IsDeleted(),
            BoolColumn<T>("IsConstant", &T::IsConstant, &T::SetIsConstant),
            BoolColumn<T>("IsUnique", &T::IsUnique, &T::SetIsUnique),
            BoolColumn<T>("IsRequired", &T::IsRequired, &T::SetIsRequired),
            {"IdWeightingType", [](const T& i) { return QVariant(i.IdWeightingType()); }, {}}};
}

int TDataSourceWeightingAttribType::AddRecord() {
    TWeightingTypePtr type = GetMasterWeightingType();
    if (!type)
        return -1;
    auto attribute = std::make_shared<TWeightingAttribType>();
    // The master's ID is taken as it is now: for a fresh copy from CopyRecord that is still 0.
    attribute->SetIdWeightingType(type->Id());
    const int row = AppendChild(attribute);
    // A new attribute changes the sequence too, so it sets the same flag as a move.
    type->SetIsOrderChanged(true);
    return row;
}

bool TDataSourceWeightingAttribType::DeleteRecord(int row) {
    return MarkDeleted(row);
}

// MoveUp passes -1 and MoveDown +1. A refused move returns before the order flag is touched.
bool TDataSourceWeightingAttribType::Move(int row, int delta) {
    if (!MoveChild(row, delta))
        return false;
    GetMasterWeightingType()->SetIsOrderChanged(true);
    return true;
}

bool TDataSourceWeightingAttribType::MoveUp(int row) {
    return Move(row, -1);
}

bool TDataSourceWeightingAttribType::MoveDown(int row) {
    return Move(row, +1);
}

TDataSourceScaleWeighting::TDataSourceScaleWeighting(TScaleWeightingList* list, QObject* parent)
    : TDataSourceList<TScaleWeighting>(
          list,
          {TBaseColumns<TScaleWeighting>::Id(), TBaseColumns<TScaleWeighting>::Name(),
           TBaseColumns<TScaleWeighting>::IsActive(), TBaseColumns<TScaleWeighting>::IsModified(),
           TBaseColumns<TScaleWeighting>::IsDeleted(), TBaseColumns<TScaleWeighting>::IdAuthor()},
          parent) {}

// Goes through the rows one by one and answers the first with this ID, whether or not it is the
// focused scale; null when there is none.
TScaleWeightingPtr TDataSourceScaleWeighting::FindScaleWeighting(qint32 idScale) const {
    for (int row = 0; row < RowCount(); ++row) {
        if (GetItem(row)->Id() == idScale)
            return GetItem(row);
    }
    return nullptr;
}

bool TDataSourceScaleWeighting::DeleteRecord(int row) {
    return MarkDeleted(row, [](TScaleWeighting& scale) {
        for (const TWeightingForScalePtr& weighting : scale.Weightings())
            weighting->SetIsDeleted(true);
    });
}

// Columns runs before the base and scales_ are set up, so it may only store the pointer in the
// setter and not use it. The master is also kept in scales_ because DefaultChanged searches it by
// scale ID.
TDataSourceWeightingForScale::TDataSourceWeightingForScale(TDataSourceScaleWeighting* master, QObject* parent)
    : TDataSourceDetail<TScaleWeighting, TWeightingForScale>(
          master, [](TScaleWeighting& scale) -> TWeightingForScaleList& { return scale.Weightings(); },
          Columns(this), parent),
      scales_(master) {}

QList<TDataSourceColumn<TWeightingForScale>>
TDataSourceWeightingForScale::Columns(TDataSourceWeightingForScale* self) {
    using T = TWeightingForScale;
    // The default column keeps one default per scale whatever row it is
    // written on, also on rows that carry no callback of their own.
    TDataSourceColumn<T> isDefault{"IsDefault", [](const T& i) { return QVariant(i.IsDefault()); },
                                   [self](T& i, const QVariant& v) {
                                       // The callback must be in place before the value is set, so
                                       // that this very change can be reported.
                                       self->WatchDefault(i);
                                       i.SetIsDefault(TDataSourceValues::NullAsBool(v));
                                   },
                                   TColumnKind::Check};
    return {TBaseColumns<T>::Id(),
            TBaseColumns<T>::Name(),
            TBaseColumns<T>::IsActive(),
            isDefault,
            BoolColumn<T>("IsSeries", &T::IsSeries, &T::SetIsSeries),
            BoolColumn<T>("IsDouble", &T::IsDouble, &T::SetIsDouble),
            TBaseColumns<T>::IsModified(),
            TBaseColumns<T>::IsDeleted()};
}

int TDataSourceWeightingForScale::AddWeightingType(const TWeightingType& weightingType) {
    TScaleWeightingPtr scale = GetMasterScale();
    if (!scale)
        return -1;
    auto assignment = std::make_shared<TWeightingForScale>();
    assignment->AssignFromWeightingType(weightingType);
    assignment->SetIdScale(scale->Id());
    // Connected before the row enters the list, so a default set later without using the column is
    // reported as well.
    WatchDefault(*assignment);
    return AppendChild(assignment);
}

bool TDataSourceWeightingForScale::DeleteRecord(int row) {
    return MarkDeleted(row);
}

// The callback holds a plain pointer to this model, so it may fire only while the model exists.
// Calling this again just replaces the callback with an equal one.
void TDataSourceWeightingForScale::WatchDefault(TWeightingForScale& assignment) {
    assignment.OnDefaultChanged = [this](TWeightingForScale* sender, qint32 idScale) {
        DefaultChanged(sender, idScale);
    };
}

void TDataSourceWeightingForScale::DefaultChanged(TWeightingForScale* sender, qint32 idScale) {
    TScaleWeightingPtr scale = scales_->FindScaleWeighting(idScale);
    if (!scale || !sender)
        return;
    bool changed = false;
    for (const TWeightingForScalePtr& other : scale->Weightings()) {
        // Only assignments of another weighing type lose the mark. If the sender has type 5, a
        // default row of type 8 is cleared, while a second row of type 5 keeps its mark.
        if (other.get() != sender && other->IdWeightingType() != sender->IdWeightingType() &&
            other->IsDefault()) {
            other->SetIsDefault(false);
            changed = true;
        }
    }
    // The cleared rows are not the row being edited, so all rows are reported as changed; when
    // nothing was cleared, the model is left alone.
    if (changed) {
        SetModified(true);
        AllRowsChanged();
    }
}

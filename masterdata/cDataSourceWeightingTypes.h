#pragma once

#include "cDataSourceBase.h"
#include "cItemWeightingType.h"

// Weighing types: 0 Id, 1 Name, 2 IsActive, 3 IsModified, 4 IsDeleted, 5 IdAuthor.
class TDataSourceWeightingTypes : public TDataSourceList<TWeightingType> {
public:
    explicit TDataSourceWeightingTypes(TWeightingTypeList* list, QObject* parent = nullptr);

    TWeightingTypePtr GetWeightingType(int row) const { return GetItem(row); }
    // Marks a type and all its attributes deleted; built-in types stay.
    bool DeleteRecord(int row);
    // Appends a copy of the row's type as a new type (ID 0, all modified) and
    // answers its row; 0, copying nothing, for a row outside the list.
    int CopyRecord(int row);
};

// Attributes of the focused weighing type: 0 Id, 1 IdAttributeType,
// 2 IdDataType, 3 IdKind, 4 IsActive, 5 IsModified, 6 IsDeleted,
// 7 IsConstant, 8 IsUnique, 9 IsRequired, 10 IdWeightingType.
class TDataSourceWeightingAttribType : public TDataSourceDetail<TWeightingType, TWeightingAttribType> {
public:
    // How column 1 finds the attribute type the user picked.
    using AttributeTypeLookup = std::function<TAttributeTypePtr(qint32 id)>;

    explicit TDataSourceWeightingAttribType(TDataSourceWeightingTypes* master, QObject* parent = nullptr);

    void SetAttributeTypeLookup(AttributeTypeLookup lookup) { *lookup_ = std::move(lookup); }

    TWeightingTypePtr GetMasterWeightingType() const { return GetMasterItem(); }
    // Appends an empty attribute to the focused type: its row, or -1.
    int AddRecord();
    bool DeleteRecord(int row);
    bool MoveUp(int row);
    bool MoveDown(int row);

private:
    TDataSourceWeightingAttribType(TDataSourceWeightingTypes* master,
                                   std::shared_ptr<AttributeTypeLookup> lookup, QObject* parent);
    static QList<TDataSourceColumn<TWeightingAttribType>>
    Columns(std::shared_ptr<AttributeTypeLookup> lookup);
    bool Move(int row, int delta);
    std::shared_ptr<AttributeTypeLookup> lookup_;
};

// Scales as master rows of their assignments: 0 Id, 1 Name, 2 IsActive,
// 3 IsModified, 4 IsDeleted, 5 IdAuthor.
class TDataSourceScaleWeighting : public TDataSourceList<TScaleWeighting> {
public:
    explicit TDataSourceScaleWeighting(TScaleWeightingList* list, QObject* parent = nullptr);

    TScaleWeightingPtr GetScaleWeighting(int row) const { return GetItem(row); }
    TScaleWeightingPtr FindScaleWeighting(qint32 idScale) const;
    bool DeleteRecord(int row);
};

// Weighing types assigned to the focused scale: 0 Id, 1 Name, 2 IsActive,
// 3 IsDefault, 4 IsSeries, 5 IsDouble, 6 IsModified, 7 IsDeleted.
class TDataSourceWeightingForScale : public TDataSourceDetail<TScaleWeighting, TWeightingForScale> {
public:
    explicit TDataSourceWeightingForScale(TDataSourceScaleWeighting* master, QObject* parent = nullptr);

    TScaleWeightingPtr GetMasterScale() const { return GetMasterItem(); }
    // Assigns a weighing type to the focused scale: the new row, or -1.
    int AddWeightingType(const TWeightingType& weightingType);
    bool DeleteRecord(int row);

    // A scale keeps one default weighing type: when an assignment became the
    // default, the other assignments of its scale stop being one.
    void DefaultChanged(TWeightingForScale* sender, qint32 idScale);
    // Gives an assignment the default-changed callback of this model. Every
    // assignment in the edit list needs it, loaded ones as well as new ones.
    void WatchDefault(TWeightingForScale& assignment);

private:
    static QList<TDataSourceColumn<TWeightingForScale>> Columns(TDataSourceWeightingForScale* self);
    TDataSourceScaleWeighting* scales_;
};

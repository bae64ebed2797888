#pragma once

#include "cDataSourceWeightingTypes.h"
#include "cServiceWeightingType.h"

#include <QObject>

#include <functional>
#include <memory>

// Tells the open windows that the weighing types of scales were saved, so a
// scale window offers what was assigned without being opened again.
class TWeightingTypesNotifier : public QObject {
    Q_OBJECT
signals:
    void ScaleWeightingsSaved();
};

// Keeper of weighing types and their assignment to scales: answers what a
// scale may weigh (its active types, its default, the attributes a type asks
// for) and drives the editing of both lists through copies behind the grid
// models. Lists load on first use and after a reload flag was set; handed-out
// objects stay valid across a reload.
class TManagerWeightingTypes {
public:
    // The configured scales as master rows (base fields and active flag,
    // without assignments); the scale list manager's scales unless replaced.
    using ScaleSource = std::function<TScaleWeightingList()>;

    static TManagerWeightingTypes* GetInstance();
    static void ReleaseInstance();

    void SetScaleSource(ScaleSource source) { scaleSource_ = std::move(source); }

    TWeightingTypesNotifier* Notifier() { return &notifier_; }

    bool ReloadScaleWeightings = true;
    bool ReloadWeightingTypes = true;

    TWeightingTypeList GetWeightingTypes();
    TScaleWeightingList GetScaleWeightings();
    // The series selection straight from the database.
    bool LoadSeriesWeightingTypes(TWeightingTypeList& target);

    // Copies of the scale's assignments that are active or are for
    // idWeightingType, in the scale's order.
    void GetActiveWeightingTypesForScale(qint32 idScale, qint32 idWeightingType,
                                         TWeightingForScaleList& target);
    // The weighing type of the scale's first active assignment, 0 when none.
    qint32 GetFirstWeightingTypeIdForScale(qint32 idScale);
    // With allScales and idScale 0: every type assigned to any scale, once;
    // else the types assigned to the scale (inactive assignments too).
    void GetWeightingTypesOfScale(TWeightingTypeList& target, qint32 idScale, bool allScales);
    void GetWeightingAttribTypes(qint32 idWeightingType, TWeightingAttribTypeList& target);
    // Loads the list on first use, so an early caller does not get an empty name.
    QString GetWeightingTypeName(qint32 id);
    TWeightingTypePtr FindWeightingTypeForEdit(qint32 id) const;

    TDataSourceWeightingTypes* GetDataSourceWeightingTypes();
    TDataSourceWeightingAttribType* GetDataSourceWeightingAttribType() {
        return &dataSourceWeightingAttribType_;
    }
    TDataSourceScaleWeighting* GetDataSourceScaleWeighting();
    TDataSourceWeightingForScale* GetDataSourceWeightingForScale() { return &dataSourceWeightingForScale_; }
    void ClearForEdit();

    bool IsWeightingTypesModified() const;
    bool IsScaleWeightingsModified() const;

    void AddWeightingType(TResultRec& result);
    void CopyWeightingType(int row, TResultRec& result);
    void AddWeightingAttribType(TResultRec& result);
    void AddWeightingTypeToScale(const TWeightingType& weightingType, TResultRec& result);
    void DeleteWeightingType(int row, TResultRec& result);
    void DeleteWeightingAttribType(int row, TResultRec& result);
    void DeleteWeightingTypeFromScale(int row, TResultRec& result);
    bool MoveWeightingAttribTypeUp(int row, TResultRec* refusal = nullptr);
    bool MoveWeightingAttribTypeDown(int row, TResultRec* refusal = nullptr);

    // Part 0 everything, 1 the scale assignments, 2 the weighing types.
    void ValidateTypes(int part, TResultRec& result);
    void SaveTypes(int part, TResultRec& result);

    const TWeightingTypeList& WeightingTypesEdit() const { return weightingTypesEdit_; }
    const TScaleWeightingList& ScaleWeightingsEdit() const { return scaleWeightingsEdit_; }

private:
    TManagerWeightingTypes();
    void LoadWeightingTypesIfNeeded();
    void LoadScaleWeightingsIfNeeded();
    TScaleWeightingPtr FindScale(qint32 idScale);
    TWeightingTypePtr FindWeightingType(qint32 id);
    bool MoveWeightingAttribType(int row, int delta, TResultRec* refusal);

    TWeightingTypeList weightingTypes_;
    TWeightingTypeList weightingTypesEdit_;
    TScaleWeightingList scaleWeightings_;
    TScaleWeightingList scaleWeightingsEdit_;
    TServiceWeightingType service_;
    ScaleSource scaleSource_;
    TWeightingTypesNotifier notifier_;
    TDataSourceWeightingTypes dataSourceWeightingTypes_;
    TDataSourceWeightingAttribType dataSourceWeightingAttribType_;
    TDataSourceScaleWeighting dataSourceScaleWeighting_;
    TDataSourceWeightingForScale dataSourceWeightingForScale_;

    static std::unique_ptr<TManagerWeightingTypes> instance_;
};

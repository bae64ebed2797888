#pragma once

#include "cItemWeightingType.h"
#include "uResultRec.h"

// Database access of weighing types, their attributes and their assignment
// to scales; the same rules as TServiceElementType.
class TServiceWeightingType {
public:
    // isSeries false: every weighing type; true: the series selection.
    bool LoadWeightingTypes(TWeightingTypeList& target, bool isSeries);
    bool LoadWeightingAttribTypes(qint32 idWeightingType, TWeightingAttribTypeList& target);
    bool LoadWeightingsForScale(qint32 idScale, TWeightingForScaleList& target);
    // Fills the assignment list of every given scale row (one query per scale).
    bool LoadScaleWeightings(TScaleWeightingList& scales);

    void SaveWeightingForScale(TWeightingForScale& item, TResultRec& result);
    void SaveWeightingAttribType(TWeightingAttribType& item, TResultRec& result);
    void SaveWeightingType(TWeightingType& item, TResultRec& result);

    // Part 0 everything, 1 only the assignments, 2 only the weighing types
    // with their attributes. Assignments are written first.
    void SaveTypes(const TWeightingTypeList& weightingTypes, const TScaleWeightingList& scales,
                   TResultRec& result, int part);
    void UpdateAttributeOrder(const TWeightingTypeList& weightingTypes, TResultRec& result);
};

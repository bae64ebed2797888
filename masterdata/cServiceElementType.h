#pragma once

#include "cItemElementType.h"
#include "uResultRec.h"

// Database access of element types, attribute types and their export
// settings over the shared connection. Stateless: every call runs its own
// queries; writes go through the <ENTITY>_INSERT_UPDATE procedures.
//
// Loads empty the target list first and answer false, leaving the list
// empty, when the database could not be read (a half-read list would look
// complete). Single saves join a transaction the caller has opened, else run
// in their own. Batch saves run in one transaction: when an item fails, the
// whole batch is rolled back and every object gets back the ID and modified
// flag it had, so correcting the fault and saving again stores everything.
class TServiceElementType {
public:
    bool LoadAttributeTypes(TAttributeTypeList& target);
    bool LoadElemAttribTypes(qint32 idElementType, TElemAttribTypeList& target);
    bool LoadElementTypes(TElementTypeList& target);
    // With onlyActive false the list is completed with the nine fixed weighing
    // columns: found ones take their caption and data type, missing ones are
    // added on top as new rows, so the next save creates them.
    bool LoadExportAttributeTypes(bool onlyActive, TExportAttributeTypeList& target);

    void SaveAttributeType(TAttributeType& item, TResultRec& result);
    void SaveElementType(TElementType& item, TResultRec& result);
    void SaveElemAttribType(TElemAttribType& item, TResultRec& result);
    void SaveExportAttributeType(TExportAttributeType& item, TResultRec& result);

    // Part 0 everything, 1 element types with their attributes, 2 attribute
    // types. On failure Value is the index of the failing row (within its
    // element type for attributes).
    void SaveTypes(const TElementTypeList& elementTypes, const TAttributeTypeList& attributeTypes,
                   TResultRec& result, int part);
    void SaveExportAttributeTypes(const TExportAttributeTypeList& exportTypes, TResultRec& result);
    // Stores the 1-based positions of the attributes of every element type
    // whose order changed (deleted rows count but are not written).
    void UpdateAttributeOrder(const TElementTypeList& elementTypes, TResultRec& result);
};

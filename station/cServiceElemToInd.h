#pragma once

#include "cItemSendElemToInd.h"
#include "uResultRec.h"

#include <QList>

#include <memory>
#include <vector>

using TElementSendList = std::vector<std::unique_ptr<TElementSendToInd>>;

// The stored rows of the indicator tables: per element type which elements
// go into the table (under which record number and name), which scales
// receive it (with their production line) and the groups of lines. One row
// kind serves all three, told apart by the type ID they are kept under.
class TServiceElemToInd {
public:
    static constexpr qint32 ScalesTypeId = -1;
    static constexpr qint32 GroupsTypeId = -2;
    static constexpr int CustomNameLength = 100;

    // Replaces the list with the rows of that type (an element type, or one
    // of the two IDs above); no row is modified afterwards. False when the
    // database could not be read (the list is then empty).
    bool SelectList(qint32 typeId, TElementSendList& list);

    // Writes one row inside the running transaction. A row that is not
    // modified, or an element or scale row without its element, is left as
    // it is.
    void SaveRow(qint32 typeId, TElementSendToInd& row, TResultRec& result);

    // Every modified row in list order, in one transaction: the first row
    // that fails rolls everything back, Value is its position and every row
    // keeps its ID and modified flag.
    void SaveElements(qint32 typeId, TElementSendList& list, TResultRec& result);
    void SaveScales(TElementSendList& list, TResultRec& result);
    void SaveGroups(TElementSendList& list, TResultRec& result);
};

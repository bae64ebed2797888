#pragma once

#include "cItemNotepad.h"
#include "cItemWeightingAttribTypeValue.h"
#include "cWeightingSearcher.h"
#include "uListLoader.h"
#include "uResultRec.h"

#include <QDateTime>
#include <QString>

// Database side of the weighings list: the list and the search into a
// query, deleting a weighing, the attribute values of one weighing as the
// list shows them, and the per-scale notepad. No state; every operation
// runs on the shared connection and does nothing while it is closed; the
// list and the search are statements a TListLoader reads.
//
// Writes join the transaction the shared connection already runs (the
// caller commits it) or run in one of their own.
class TServiceWeightingList {
public:
    // The list procedure and the search procedure behind the grid.
    static constexpr const char* ListProcedure = "WEIGHTING_SELECT_LIST_CUSTOM_02";
    static constexpr const char* SearchProcedure = "WEIGHTING_SEARCH_LIST_02";

    // Flags the weighing, its values and details deleted (rows kept). Value
    // = the database's STATUS; 1 to 3 are success. A refusal (-1) fails with
    // "You have no access to delete weighings!" and Value = the weighing ID.
    void DeleteWeighing(qint32 idWeighing, TResultRec& result);

    // The attribute values of one weighing as the list shows them: a
    // dictionary or element value holds its display text; an element of
    // type 1 gets its address lines (attributes 3 and 4) on further lines,
    // one of type 2 its product code (attribute 6) in front. Deleted values
    // only when asked. False (the list keeps what was read) on a failure.
    bool LoadAttrValues(qint32 idWeighing, TWeightingAttribTypeValueList& list, bool withDeleted);

    // Live notes: the one idNotepad when above 0, else those of the scale
    // when above 0, else all.
    bool LoadNotepads(qint32 idNotepad, qint32 idScale, TItemNotepadList& list);
    // An unchanged note is not written and reports success. Otherwise the
    // note is stored under this computer's name; with oneOnly the scale's
    // first note is updated instead of adding one. Value = the note's ID.
    void SaveNotepad(bool oneOnly, TItemNotepad& notepad, TResultRec& result);

    // The list procedure for all kinds without unit conversion; an invalid
    // date is an open bound (Null).
    static TListStatement ListStatement(const QDateTime& dateStart, const QDateTime& dateStop);
    // The search procedure with the searcher's words or number (an empty
    // text, not Null, when the number is not searched), the dates only when
    // WithDates, and the time-of-day range when WithHours. Every value is a
    // bound value.
    static TListStatement SearchStatement(const TWeightingSearcher& searcher, const QDateTime& dateStart,
                                          const QDateTime& dateStop);

private:
    void EnrichElementValue(TWeightingAttribTypeValue& value);
};

#pragma once

#include "cItemSearcher.h"
#include "uHelpFunctions.h"
#include "uListLoader.h"
#include "uResultRec.h"

class TConnectionFb;

// Reads the rows of the search dialog. What is searched comes from the input
// record: Kind is the data type (16 dictionary items, 21 elements, -1 first
// passes of two-pass weighings), ElementTypeId the dictionary, element type
// or weighing type, and Flag (not 0) asks for active rows only. An
// ElementTypeId of -8 lists every weighing series whatever the data type.
//
// Dictionary items, series and elements of types other than contractors,
// products and packages come from their managers; those three element types
// and the first passes are read from the database with the texts the dialog
// shows beside the name. The search text itself never reaches the database:
// the dialog filters the rows it was given. The touch kiosk's search is the
// exception: it asks the database for the elements whose name or code holds
// the typed text (ElementSearchStatement).
class TServiceSearcher {
public:
    static constexpr qint32 DataTypeWeighings = -1;
    static constexpr qint32 DataTypeDictionaryItem = 16;
    static constexpr qint32 DataTypeElement = 21;
    static constexpr qint32 KindSeries = -8;

    // The longest search text the database's search takes; a longer text is
    // cut to it.
    static constexpr int MaxSearchTextLength = 100;

    explicit TServiceSearcher(TConnectionFb* connection = nullptr);

    // ID, CODE and NAME of the elements of a type whose name or code holds
    // the text (without regard to case), the active ones first; only the
    // active ones with onlyActive. The text is trimmed and bound, never
    // written into the statement.
    static TListStatement ElementSearchStatement(qint32 elementTypeId, bool onlyActive, const QString& text);

    // Empties rows and fills them for the input. A database error leaves the
    // rows read before it, logs the error and answers it in Info (IsOk false)
    // so the dialog can say that the list is incomplete.
    void GetSearchList(const TInputSearchRec& input, TItemSearcherList& rows, TResultRec& result);

    // Contractors, products and packages with their extra texts; nothing
    // without a connection.
    void SelectElementsForSearch(qint32 elementTypeId, bool onlyActive, TItemSearcherList& rows,
                                 TResultRec& result);
    // The first passes of a weighing type that are not deleted, newest first:
    // the identifier as name, the creation date, the gross weight with one
    // decimal and the weighing number.
    void SelectWeighingsForSearch(qint32 weighingTypeId, TItemSearcherList& rows, TResultRec& result);

private:
    TConnectionFb* Db() const;
    static void Fail(TResultRec& result, const QString& error);

    TConnectionFb* m_connection;
};

/*
 * Fills the row list of the search dialog from one of three sources: the installed series source,
 * the dictionary and element managers, or two queries run directly here. GetSearchList resets the
 * result and the rows, then picks the source from the input record. The two Select methods each
 * run one prepared query and turn its records into search rows. Errors from all paths go through
 * Fail, which marks the shared result and writes the log, while rows already collected stay in the
 * list. The object's one piece of state is the optional connection.
 */
#include "cServiceSearcher.h"

#include "cConnectionFb.h"
#include "cManagerDictionaries.h"
#include "cManagerElements.h"
#include "uExceptionHandler.h"
#include "uSeriesSource.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Element types whose search rows carry their own extra texts.
bool HasSearchTexts(qint32 elementTypeId) {
    // Both ends count: type 3 is read by SelectElementsForSearch, type 4 comes from the element
    // manager.
    return elementTypeId >= 1 && elementTypeId <= 3;
}

// Appends without emptying rows first, so the caller must have cleared them. Works for lists of
// pointers whose target AssignBase accepts.
template <class TList> void AppendBaseRows(const TList& items, TItemSearcherList& rows) {
    for (const auto& item : items) {
        auto row = std::make_shared<TItemSearcher>();
        row->AssignBase(*item);
        rows.append(row);
    }
}

} // namespace

TListStatement TServiceSearcher::ElementSearchStatement(qint32 elementTypeId, bool onlyActive,
                                                        const QString& text) {
    // The values are bound by position and must keep the order of the question marks. Trimming
    // comes before cutting: two leading blanks and 100 letters keep all 100 letters, whereas
    // cutting first would lose the last two.
    return {QStringLiteral("select ID, CODE, NAME from ELEMENT_SEARCH_LIST(?, ?, ?)"),
            {elementTypeId, onlyActive ? 1 : 0, text.trimmed().left(MaxSearchTextLength)}};
}

TServiceSearcher::TServiceSearcher(TConnectionFb* connection) : m_connection(connection) {}

// Resolved on each call, so an object built without a connection uses the shared instance as it is
// at that moment.
TConnectionFb* TServiceSearcher::Db() const {
    return m_connection ? m_connection : TConnectionFb::GetInstance();
}

void TServiceSearcher::Fail(TResultRec& result, const QString& error) {
    result.IsOk = false;
    // A blank driver text would leave the user without a message, so Info gets a general one; the
    // log receives the text unchanged.
    result.Info = error.trimmed().isEmpty() ? QStringLiteral("Database error") : error;
    TExceptionLog::Write(error, QStringLiteral("EDatabaseError"), QStringLiteral("TServiceSearcher"));
}

void TServiceSearcher::GetSearchList(const TInputSearchRec& input, TItemSearcherList& rows,
                                     TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
    // Needed although the Select methods clear too: without a connection they return before their
    // own clear.
    rows.clear();
    const bool onlyActive = input.Flag != 0;

    // Tested before Kind, so the series list wins over whatever data type the input carries. With
    // no source installed the list is empty and the result still good.
    if (input.ElementTypeId == KindSeries) {
        QList<std::shared_ptr<TItemDBBase>> series;
        if (TSeriesSource* source = TSeriesSource::Installed())
            source->LoadSeries(0, false, series);
        rows.clear();
        for (const auto& one : series) {
            auto row = std::make_shared<TItemSearcher>();
            row->SetId(one->Id());
            row->SetName(one->Name());
            rows.append(row);
        }
        return;
    }

    switch (input.Kind) {
    case DataTypeWeighings:
        // The active flag is not passed on; this query filters on deletion instead.
        SelectWeighingsForSearch(input.ElementTypeId, rows, result);
        break;
    case DataTypeDictionaryItem: {
        TDictionaryItemList items;
        TManagerDictionaries* dictionaries = TManagerDictionaries::GetInstance();
        if (onlyActive)
            dictionaries->GetActiveDictionaryItems(input.ElementTypeId, 0, items);
        else
            dictionaries->GetDictionaryItems(items, input.ElementTypeId);
        AppendBaseRows(items, rows);
        break;
    }
    case DataTypeElement: {
        if (HasSearchTexts(input.ElementTypeId)) {
            SelectElementsForSearch(input.ElementTypeId, onlyActive, rows, result);
            break;
        }
        TElementList elements;
        // The manager reports into its own record, so the result answered to the dialog changes
        // only through Fail. Rows loaded before a failure are still appended below.
        TResultRec loaded;
        TManagerElements* manager = TManagerElements::GetInstance();
        if (onlyActive)
            manager->GetActiveElementsOfType(input.ElementTypeId, 0, elements, loaded);
        else
            manager->LoadElementsOfType(input.ElementTypeId, elements, loaded);
        if (!loaded.IsOk && !loaded.Info.isEmpty())
            Fail(result, loaded.Info);
        AppendBaseRows(elements, rows);
        break;
    }
    // An unknown data type gives an empty list and a good result, not an error.
    default:
        break;
    }
}

void TServiceSearcher::SelectElementsForSearch(qint32 elementTypeId, bool onlyActive, TItemSearcherList& rows,
                                               TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
    if (!Db()->IsConnected())
        return;
    rows.clear();
    QSqlQuery query(Db()->Connection());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral(
            "select * from ELEM_SELECT_SEARCHER_LIST(:ID_ELEM_TYPE_IN, :ONLY_ACTIVE, :ID_ATTR_1)"))) {
        Fail(result, query.lastError().text());
        return;
    }
    query.bindValue(QStringLiteral(":ID_ELEM_TYPE_IN"), elementTypeId);
    query.bindValue(QStringLiteral(":ONLY_ACTIVE"), onlyActive ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_ATTR_1"), 0);
    if (!Db()->Exec(query)) {
        Fail(result, query.lastError().text());
        return;
    }
    while (query.next()) {
        auto row = std::make_shared<TItemSearcher>();
        row->LoadBaseFields(query, true);
        row->SetAdditional1(query.value(QStringLiteral("ADDITIONAL_1")).toString());
        row->SetAdditional2(query.value(QStringLiteral("ADDITIONAL_2")).toString());
        row->SetAdditional3(query.value(QStringLiteral("ADDITIONAL_3")).toString());
        row->SetAdditional4(query.value(QStringLiteral("ADDITIONAL_4")).toString());
        // Set last, so that none of the assignments above can leave a freshly read row marked as
        // edited.
        row->SetIsModified(false);
        rows.append(row);
    }
    // next() answers false both at the end of the data and on a read error; only lastError tells a
    // complete list from a broken one.
    if (query.lastError().isValid())
        Fail(result, query.lastError().text());
}

void TServiceSearcher::SelectWeighingsForSearch(qint32 weighingTypeId, TItemSearcherList& rows,
                                                TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
    if (!Db()->IsConnected())
        return;
    rows.clear();
    QSqlQuery query(Db()->Connection());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select * from WEIGHTING_SELECT_LIST(:DATE_START, :DATE_STOP, 1, 0) "
                                      "where ID_WEIGHTING_TYPE = :ID_WEIGHTING_TYPE and IS_DELETED = 0"))) {
        Fail(result, query.lastError().text());
        return;
    }
    // Both dates are bound as nulls of date-time type, so the call names no period.
    query.bindValue(QStringLiteral(":DATE_START"), QVariant(QMetaType::fromType<QDateTime>()));
    query.bindValue(QStringLiteral(":DATE_STOP"), QVariant(QMetaType::fromType<QDateTime>()));
    query.bindValue(QStringLiteral(":ID_WEIGHTING_TYPE"), weighingTypeId);
    if (!Db()->Exec(query)) {
        Fail(result, query.lastError().text());
        return;
    }
    while (query.next()) {
        auto row = std::make_shared<TItemSearcher>();
        row->LoadBaseFields(query, true);
        // Must follow LoadBaseFields, so that the identifier is the name that remains; the date
        // below is likewise taken from the base fields just loaded.
        row->SetName(query.value(QStringLiteral("WEIGHING_IDENT")).toString());
        row->SetAdditional1(THelpFunctions::DateTimeToShortStr(row->DateAuthor()));
        row->SetAdditional2(
            THelpFunctions::FloatToStrDec(1, query.value(QStringLiteral("VALUE_GROSS")).toDouble()));
        row->SetAdditional3(query.value(QStringLiteral("WEIGHT_NBR")).toString());
        row->SetIsModified(false);
        rows.append(row);
    }
    if (query.lastError().isValid())
        Fail(result, query.lastError().text());
}

/*
 * Loads dictionaries with their items and saves them singly or as a whole list. Loading turns
 * procedure rows into objects and leaves the target list empty if a query fails. Each save opens
 * one TMasterDataSave on the caller's result, sends its rows through the two writer helpers and
 * calls Commit only after every write has succeeded.
 */
#include "cServiceDictionary.h"

#include "uMasterDataAccess.h"
#include "uMasterDataSave.h"
#include "uMasterDataTexts.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Only values above 0 count as set. A Null or a column missing from the row converts to 0 and so
// reads as false.
bool Flag(const QSqlQuery& row, const char* name) {
    return row.record().value(QString::fromLatin1(name)).toInt() > 0;
}

// A blank name is refused before anything is sent. failIndex is what the save gets to point at the
// failing entry: the ID for a single save, the list position in SaveAll.
bool WriteDictionary(TMasterDataSave& save, TDictionary& item, qint32 failIndex) {
    if (save.RefuseBlankName(item, strtxtManagerDictionaries005(), failIndex))
        return false;
    return save.Write(item, QStringLiteral("DICTIONARY_INSERT_UPDATE"),
                      {{"ID", item.Id()},
                       {"NAME", item.Name().trimmed()},
                       {"IS_ACTIVE", item.IsActive()},
                       {"IS_DELETED", item.IsDeleted()},
                       {"ID_USER", TMasterDataAccess::CurrentUserId()}},
                      strtxtServiceDictionary001(), failIndex);
}

bool WriteDictionaryItem(TMasterDataSave& save, TDictionaryItem& item, qint32 failIndex) {
    if (save.RefuseBlankName(item, strtxtManagerDictionaries006(), failIndex))
        return false;
    return save.Write(item, QStringLiteral("DICTIONARY_ITEM_INSERT_UPDATE"),
                      {{"ID", item.Id()},
                       {"NAME", item.Name().trimmed()},
                       {"ID_DICTIONARY", item.IdDictionary()},
                       {"IS_ACTIVE", item.IsActive()},
                       {"IS_DELETED", item.IsDeleted()},
                       {"ID_USER", TMasterDataAccess::CurrentUserId()}},
                      strtxtServiceDictionary002(), failIndex);
}

} // namespace

bool TServiceDictionary::LoadDictionaries(TDictionaryList& target) {
    target.clear();
    // Collected apart from target, which is filled only when all dictionaries and all their items
    // have been read. The caller never sees a partly loaded list.
    TDictionaryList dictionaries;
    bool ok = SelectProcedureRows(QStringLiteral("DICTIONARY_SELECT_LIST"), {},
                                  [&dictionaries](const QSqlQuery& row) {
                                      auto dictionary = std::make_shared<TDictionary>();
                                      dictionary->LoadBaseFields(row);
                                      dictionary->SetIsActive(Flag(row, "IS_ACTIVE"));
                                      dictionaries.append(dictionary);
                                  });
    for (const TDictionaryPtr& dictionary : dictionaries) {
        // Once ok is false the call is skipped, so after the first failure no further item queries
        // are run.
        ok = ok && LoadDictionaryItems(dictionary->Id(), dictionary->Items());
        dictionary->SetIsModified(false);
        dictionary->SetItemsNotLoaded(false);
    }
    if (ok)
        target = dictionaries;
    return ok;
}

bool TServiceDictionary::LoadDictionaryItems(qint32 idDictionary, TDictionaryItemList& target) {
    target.clear();
    const bool ok =
        SelectProcedureRows(QStringLiteral("DICTIONARY_ITEM_SELECT_LIST"), {{"ID_DICTIONARY", idDictionary}},
                            [&target, idDictionary](const QSqlQuery& row) {
                                auto item = std::make_shared<TDictionaryItem>();
                                item->LoadBaseFields(row);
                                item->SetIsActive(Flag(row, "IS_ACTIVE"));
                                // Taken from the parameter the rows were selected by, not from a
                                // column of the row.
                                item->SetIdDictionary(idDictionary);
                                item->SetIsModified(false);
                                target.append(item);
                            });
    // Rows may already have been appended when the failure occurs, so they are removed again.
    if (!ok)
        target.clear();
    return ok;
}

void TServiceDictionary::SaveDictionary(TDictionary& item, TResultRec& result) {
    TMasterDataSave save(result);
    if (save.IsOpen() && WriteDictionary(save, item, item.Id()))
        save.Commit();
}

void TServiceDictionary::SaveDictionaryItem(TDictionaryItem& item, TResultRec& result) {
    // Kept aside before the save takes over result. A message the caller had placed there is put
    // back unless the save has left one of its own.
    const QString infoMessage = result.InfoMessage;
    TMasterDataSave save(result);
    if (save.IsOpen() && WriteDictionaryItem(save, item, item.Id()))
        save.Commit();
    if (result.InfoMessage.isEmpty())
        result.InfoMessage = infoMessage;
}

// Each dictionary is written before its items, all within one save. A failed write returns without
// Commit.
void TServiceDictionary::SaveAll(const TDictionaryList& dictionaries, TResultRec& result) {
    TMasterDataSave save(result);
    if (!save.IsOpen())
        return;
    for (int row = 0; row < dictionaries.size(); ++row) {
        TDictionary& dictionary = *dictionaries.at(row);
        if (!WriteDictionary(save, dictionary, row))
            return;
        for (const TDictionaryItemPtr& item : dictionary.Items()) {
            // Items report the position of their dictionary, not their own: a bad item in the
            // third dictionary gives 2.
            if (!WriteDictionaryItem(save, *item, row))
                return;
        }
    }
    save.Commit();
}

/*
 * Reads and stores the rows of the indicator tables through two database procedures, one that
 * lists the rows of a type and one that inserts or updates a single row. Elements, scales and
 * groups take the same path: the type ID passed in decides which kind is read or written. Saving a
 * list hands each row to SaveRow through TListSave, which is meant to run inside the transaction
 * opened for the whole list. Failures are logged under the name of the method where they arose.
 */
#include "cServiceElemToInd.h"

#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerUsers.h"
#include "uExceptionHandler.h"
#include "uListSave.h"
#include "uQueryValues.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Turns 0 and negative values into a database null, so an unset element or line number is not
// stored as 0.
QVariant PositiveOrNull(qint32 value) {
    return value > 0 ? QVariant(value) : NullVariant();
}

void ReportError(const QString& text, const char* where) {
    TExceptionLog::Write(text, QStringLiteral("TServiceElemToInd"), QString::fromLatin1(where));
}

} // namespace

bool TServiceElemToInd::SelectList(qint32 typeId, TElementSendList& list) {
    list.clear();
    TConnectionFb* db = TConnectionFb::GetInstance();
    if (!db->IsConnected())
        return false;
    QSqlQuery query(db->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from IND_ELEM_SELECT_LIST(:ID_ELEM_TYPE_IN)"));
    query.bindValue(QStringLiteral(":ID_ELEM_TYPE_IN"), typeId);
    if (!db->Exec(query)) {
        ReportError(query.lastError().text(), "SelectList");
        return false;
    }
    while (query.next()) {
        auto row = std::make_unique<TElementSendToInd>();
        row->LoadBaseFields(query, true);
        row->IsActive = QueryValues::IntOf(query, "IS_ACTIVE") > 0;
        row->IdElement = QueryValues::IntOf(query, "ID_ELEMENT");
        row->LineNr = QueryValues::IntOf(query, "LINE_NR");
        row->LinesNr = QueryValues::TextOf(query, "LINES_NR");
        row->IdElementType = QueryValues::IntOf(query, "ID_ELEMENT_TYPE");
        // The name is cut to 100 characters first and trimmed afterwards, so a blank left at the
        // cut goes too and the result may be shorter than 100.
        row->CustomName = QueryValues::TextOf(query, "CUSTOM_NAME").left(CustomNameLength).trimmed();
        row->CustomCode = QueryValues::TextOf(query, "CUSTOM_CODE");
        row->SetIsModified(false);
        list.push_back(std::move(row));
    }
    return true;
}

void TServiceElemToInd::SaveRow(qint32 typeId, TElementSendToInd& row, TResultRec& result) {
    result.IsOk = true;
    // IsOk is already true here, so a skipped row counts as success and does not stop the list.
    // Group rows are exempt from the element check because they may have no element.
    if (!row.IsModified() || (row.IdElement <= 0 && typeId != GroupsTypeId))
        return;
    TConnectionFb* db = TConnectionFb::GetInstance();
    QSqlQuery query(db->Connection());
    query.prepare(QStringLiteral(
        "EXECUTE PROCEDURE IND_ELEM_INSERT_UPDATE(:ID, :ID_ELEMENT, :ID_ELEMENT_TYPE, :LINE_NR, :LINES_NR, "
        ":IS_ACTIVE, :CUSTOM_NAME, :CUSTOM_CODE, :IS_DELETED, :ID_USER)"));
    query.bindValue(QStringLiteral(":ID"), row.Id());
    query.bindValue(QStringLiteral(":ID_ELEMENT"), PositiveOrNull(row.IdElement));
    // The type the list is kept under is stored, not the row's own IdElementType.
    query.bindValue(QStringLiteral(":ID_ELEMENT_TYPE"), typeId);
    query.bindValue(QStringLiteral(":LINE_NR"), PositiveOrNull(row.LineNr));
    query.bindValue(QStringLiteral(":LINES_NR"), row.LinesNr);
    query.bindValue(QStringLiteral(":IS_ACTIVE"), row.IsActive ? 1 : 0);
    query.bindValue(QStringLiteral(":CUSTOM_NAME"), row.CustomName);
    query.bindValue(QStringLiteral(":CUSTOM_CODE"), row.CustomCode);
    query.bindValue(QStringLiteral(":IS_DELETED"), row.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), TManagerUsers::GetInstance()->CurrentUser()->Id());
    // Back to false before the call, so success has to be reported by the write itself.
    result.IsOk = false;
    TListSave::ExecInsertUpdate(query, row, QString(), result, db);
    if (!result.IsOk)
        ReportError(result.Info, "SaveRow");
}

// Every row is passed on, modified or not, so a position in rows equals the position in list and
// the failing row's Value fits both. The pointers are borrowed; list keeps ownership and must not
// change meanwhile.
void TServiceElemToInd::SaveElements(qint32 typeId, TElementSendList& list, TResultRec& result) {
    QList<TElementSendToInd*> rows;
    for (const auto& row : list)
        rows.append(row.get());
    TListSave::SaveList<TElementSendToInd>(
        rows,
        [this, typeId](TElementSendToInd& row, TResultRec& rowResult) { SaveRow(typeId, row, rowResult); },
        result);
}

void TServiceElemToInd::SaveScales(TElementSendList& list, TResultRec& result) {
    SaveElements(ScalesTypeId, list, result);
}

void TServiceElemToInd::SaveGroups(TElementSendList& list, TResultRec& result) {
    SaveElements(GroupsTypeId, list, result);
}

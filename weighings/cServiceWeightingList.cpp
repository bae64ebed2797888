/*
 * Deletes weighings, loads their attribute values, reads and saves notes, and builds the SQL with
 * its bound values for the list and the search. The loads clear the caller's list first, then run
 * one query and append an item per row; attribute values that refer to an element go through a
 * second query afterwards. The two writes share one pattern: begin a transaction, execute a
 * procedure, read its status row, finish the query, then commit or roll back. Their outcome goes
 * into a TResultRec, while the loads return false. The two statement builders do not touch the
 * database.
 */
#include "cServiceWeightingList.h"

#include "cItemUser.h"
#include "cManagerUsers.h"
#include "uAttributeDataType.h"
#include "uExceptionHandler.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uWeighingListQuery.h"
#include "uWeighingValueBinding.h"

#include <QSqlQuery>

using namespace WeighingListQuery;
namespace D = TAttributeDataType;

namespace {

// Gives the user ID stored with a deletion or a note; 0 stands for nobody being logged in.
qint32 LoggedInUserId() {
    const TUser* user = TManagerUsers::GetInstance()->CurrentUser();
    return user ? user->Id() : 0;
}

// Failures the grid's caller does not see still reach the exceptions log.
void LogFailure(const QString& text, const char* where) {
    TExceptionLog::Write(text, QStringLiteral("EDatabaseError"), QLatin1String(where));
}

} // namespace

void TServiceWeightingList::DeleteWeighing(qint32 idWeighing, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    TConnectionFb* connection = OpenConnection();
    if (!connection) {
        result.Info = QStringLiteral("No database connection");
        return;
    }
    TTransactionScope transaction(*connection);
    if (!transaction.Begin()) {
        result.Info = QStringLiteral("The transaction could not be started");
        return;
    }
    QSqlQuery query(connection->Connection());
    // ACTION_TYPE, ID_UNIT, ID_USER, IS_DELETED, ID, then every value of the
    // row Null: a delete only flags the stored weighing.
    query.prepare(QStringLiteral(
        "EXECUTE PROCEDURE WEIGHTING_INSERT_UPDATE(0, NULL, :ID_USER, 1, :ID, NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL)"));
    query.bindValue(QStringLiteral(":ID_USER"), LoggedInUserId());
    query.bindValue(QStringLiteral(":ID"), idWeighing);
    // The procedure reports its outcome as a row, so a call that runs but yields no row is handled
    // like a failed one: there is no STATUS to judge.
    if (!connection->Exec(query) || !query.next()) {
        // The error text is taken before finish(), which resets the query and can clear its last
        // error.
        result.Info = ErrorOf(query);
        query.finish();
        transaction.Rollback();
        LogFailure(result.Info, "TServiceWeightingList.DeleteWeighing");
        return;
    }
    // STATUS must be read before finish(), because the row is no longer available afterwards.
    result.Value = IntOf(query, "STATUS");
    query.finish();
    // A refusal is a normal answer of the procedure, so it is rolled back but not logged. For
    // weighing 57 the caller gets Value 57 in place of the -1.
    if (result.Value == -1) {
        transaction.Rollback();
        result.Value = idWeighing;
        result.Info = strtxtServiceWeightingList001();
        return;
    }
    if (!transaction.Commit()) {
        result.Info = QStringLiteral("The deletion could not be committed");
        return;
    }
    // Decided after the commit, so success means the change is stored. STATUS 2 succeeds; STATUS 0
    // ends in the not-found text with Value left at 0.
    result.IsOk = result.Value >= 1 && result.Value <= 3;
    if (!result.IsOk)
        result.Info = QStringLiteral("The weighing %1 was not found").arg(idWeighing);
}

bool TServiceWeightingList::LoadAttrValues(qint32 idWeighing, TWeightingAttribTypeValueList& list,
                                           bool withDeleted) {
    list.clear();
    TConnectionFb* connection = OpenConnection();
    if (!connection)
        return false;
    QSqlQuery query(connection->Connection());
    QString sql = QStringLiteral("select * from WEIGHT_ATTR_VALUE_SELECT_LIST(:ID_WEIGHTING)");
    // A Null flag counts as not deleted, so rows that never had the flag set are still listed.
    if (!withDeleted)
        sql += QStringLiteral("\n where coalesce(IS_DELETED, 0) = 0");
    query.prepare(sql);
    query.bindValue(QStringLiteral(":ID_WEIGHTING"), idWeighing);
    if (!connection->Exec(query)) {
        LogFailure(ErrorOf(query), "TServiceWeightingList.LoadAttrValues");
        return false;
    }
    // Holds the same shared objects as the result list, so enriching one here changes the item the
    // caller sees.
    QList<TWeightingAttribTypeValuePtr> elementValues;
    while (query.next()) {
        auto value = std::make_shared<TWeightingAttribTypeValue>();
        WeighingValueBinding::ReadListRow(query, *value, WeighingValueBinding::TReference::Text);
        value->SetIdWeightingType(IntOf(query, "ID_WEIGHTING_TYPE"));
        value->SetIsActive(BoolOf(query, "IS_ACTIVE"));
        const qint32 type = value->IdDataType();
        // For an element this text is provisional: EnrichElementValue may replace it with a longer
        // one.
        if (type == D::DictionaryItem || type == D::Element)
            value->SetValueItemText(value->AttrValue().toString());
        if (type == D::FormattedText) {
            const QString rtf = query.value(QStringLiteral("VALUE_RTF")).toString();
            // Without stored RTF the plain value stands in, so a formatted text does not come out
            // empty when only its plain form exists.
            value->SetAttrValueRTF(rtf.isEmpty() ? value->AttrValue() : QVariant(rtf));
        }
        value->SetIdElementValue(IntOf(query, "VALUE_ID_ELEMENT"));
        // The element ID has to be set before this test. Values with an ID of 0 or below have no
        // element to look up and keep their text as read.
        if (type == D::Element && (value->IdKind() == 1 || value->IdKind() == 2) &&
            value->IdElementValue() > 0)
            elementValues << value;
        list.append(value);
    }
    query.finish();
    // The element reads run after the list query is done with the connection.
    for (const TWeightingAttribTypeValuePtr& value : elementValues)
        EnrichElementValue(*value);
    // Done after the enrichment, whose setters change values again, so that loaded items do not
    // count as edited.
    for (const TWeightingAttribTypeValuePtr& value : list)
        value->SetIsModified(false);
    return true;
}

// Extends the display text of one element value with that element's own attributes. A failure here
// leaves the text as it was and does not make LoadAttrValues fail, since the basic value is
// already usable.
void TServiceWeightingList::EnrichElementValue(TWeightingAttribTypeValue& value) {
    TConnectionFb* connection = OpenConnection();
    if (!connection)
        return;
    QSqlQuery query(connection->Connection());
    query.prepare(QStringLiteral("select * from ELEM_ATTR_VALUE_SELECT_FOR_ELEM(:ID_ELEMENT)"));
    query.bindValue(QStringLiteral(":ID_ELEMENT"), value.IdElementValue());
    if (!connection->Exec(query)) {
        LogFailure(ErrorOf(query), "TServiceWeightingList.LoadAttrValues");
        return;
    }
    QString text = value.AttrValue().toString();
    while (query.next()) {
        const qint32 attribute = IntOf(query, "ID_ATTRIBUTE_TYPE");
        const QString line = TextOf(query, "VALUE_TEXT_100");
        if (line.isEmpty())
            continue;
        // Lines are appended in the order the query returns them. A kind 1 value "Mill" with
        // attribute 3 "Main Road 1" and attribute 4 "Town" becomes three lines separated by
        // carriage returns.
        if (value.IdKind() == 1 && (attribute == 3 || attribute == 4)) {
            text += QChar(13) + line;
        } else if (value.IdKind() == 2 && attribute == 6 && line != text) {
            // A kind 2 value "Wheat" with attribute 6 "A12" becomes "A12, Wheat". A code equal to
            // the text is passed over, which avoids "Wheat, Wheat", and the loop ends after the
            // first code so that a second one is not put in front as well.
            text = line + QStringLiteral(", ") + text;
            break;
        }
    }
    // Both fields get the same text, so the value and its display form stay in step.
    value.SetAttrValue(text);
    value.SetValueItemText(text);
}

bool TServiceWeightingList::LoadNotepads(qint32 idNotepad, qint32 idScale, TItemNotepadList& list) {
    list.clear();
    TConnectionFb* connection = OpenConnection();
    if (!connection)
        return false;
    QSqlQuery query(connection->Connection());
    query.prepare(QStringLiteral("select * from NOTEPAD_SELECT(:ID_IN, :ID_SCALE_IN)"));
    query.bindValue(QStringLiteral(":ID_IN"), idNotepad);
    query.bindValue(QStringLiteral(":ID_SCALE_IN"), idScale);
    if (!connection->Exec(query)) {
        LogFailure(ErrorOf(query), "TServiceWeightingList.LoadNotepads");
        return false;
    }
    while (query.next()) {
        auto notepad = std::make_shared<TItemNotepad>();
        notepad->LoadBaseFields(query, false);
        notepad->SetValueStr(TextOf(query, "VALUE_STR"));
        notepad->SetCompName(TextOf(query, "COMP_NAME"));
        notepad->SetIdScale(IntOf(query, "ID_SCALE"));
        // Comes after the setters: SaveNotepad skips unmodified notes, so a note just loaded is
        // not written back unless it is changed.
        notepad->SetIsModified(false);
        list.append(notepad);
    }
    return true;
}

void TServiceWeightingList::SaveNotepad(bool oneOnly, TItemNotepad& notepad, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // Checked before the connection is opened, so saving an unchanged note succeeds even while the
    // database is closed.
    if (!notepad.IsModified()) {
        result.IsOk = true;
        result.Value = notepad.Id();
        return;
    }
    TConnectionFb* connection = OpenConnection();
    if (!connection) {
        result.Info = QStringLiteral("No database connection");
        return;
    }
    TTransactionScope transaction(*connection);
    if (!transaction.Begin()) {
        result.Info = QStringLiteral("The transaction could not be started");
        return;
    }
    QSqlQuery query(connection->Connection());
    query.prepare(
        QStringLiteral("EXECUTE PROCEDURE NOTEPAD_INSERT_UPDATE(:ID, :COMP_NAME, :VALUE_STR, :ID_USER, "
                       ":IS_DELETED, :ONE_ONLY, :ID_SCALE)"));
    query.bindValue(QStringLiteral(":ID"), notepad.Id());
    query.bindValue(QStringLiteral(":COMP_NAME"), THelpFunctions::GetComputerNameStr());
    query.bindValue(QStringLiteral(":VALUE_STR"), notepad.ValueStr());
    query.bindValue(QStringLiteral(":ID_USER"), LoggedInUserId());
    query.bindValue(QStringLiteral(":IS_DELETED"), notepad.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ONE_ONLY"), oneOnly ? 1 : 0);
    // A note without a scale is stored with Null rather than 0. The Null carries the integer type,
    // so the driver still knows what kind of parameter it binds.
    query.bindValue(QStringLiteral(":ID_SCALE"), notepad.IdScale() > 0
                                                     ? QVariant(notepad.IdScale())
                                                     : QVariant(QMetaType::fromType<int>()));
    if (!connection->Exec(query) || !query.next()) {
        result.Info = ErrorOf(query);
        query.finish();
        transaction.Rollback();
        LogFailure(result.Info, "TServiceWeightingList.SaveNotepad");
        return;
    }
    const qint32 status = IntOf(query, "STATUS");
    const qint32 newId = IntOf(query, "NEW_ID");
    query.finish();
    // The note object is changed only after this commit. If it fails, the note keeps its ID and
    // its modified flag and can be saved again.
    if (!transaction.Commit()) {
        result.Info = QStringLiteral("The note could not be committed");
        return;
    }
    // With oneOnly the procedure may have updated a row the caller did not know. A note with ID 0
    // that gets STATUS 2 and NEW_ID 12 takes ID 12, so the next save addresses that row. Without
    // oneOnly, STATUS 2 leaves the ID alone.
    if (status == 1 || (oneOnly && status == 2 && newId > 0))
        notepad.SetId(newId);
    result.IsOk = status >= 1 && status <= 4;
    if (result.IsOk) {
        // Brings the object in line with the stored row, whose computer name was bound from this
        // machine and not from the note.
        notepad.SetCompName(THelpFunctions::GetComputerNameStr());
        notepad.SetIsModified(false);
    }
    // Read after the ID may have been replaced, so a new note reports its new ID.
    result.Value = notepad.Id();
}

TListStatement TServiceWeightingList::ListStatement(const QDateTime& dateStart, const QDateTime& dateStop) {
    // The procedure name is placed in the text because SQL cannot bind names; the dates follow in
    // the order of the question marks.
    return {QStringLiteral("select * from %1(?, ?, -1, 0)").arg(QLatin1String(ListProcedure)),
            {DateParam(dateStart), DateParam(dateStop)}};
}

TListStatement TServiceWeightingList::SearchStatement(const TWeightingSearcher& searcher,
                                                      const QDateTime& dateStart, const QDateTime& dateStop) {
    TListStatement statement;
    statement.Sql = QStringLiteral("select * from %1(?, ?, ?, ?, 0)").arg(QLatin1String(SearchProcedure));
    // Placeholders are positional, so the order must stay start, stop, words, number. Without
    // WithDates two invalid dates are passed, which leaves both bounds open but keeps the count at
    // four.
    statement.Params = {DateParam(searcher.WithDates ? dateStart : QDateTime()),
                        DateParam(searcher.WithDates ? dateStop : QDateTime()), searcher.SearchText,
                        searcher.WithIdWeighting ? searcher.WeightingNbr : QStringLiteral("")};
    // The two time values become the fifth and sixth parameters, so they must be appended after
    // the four above. With 08:00 to 10:00, a weighing at exactly 08:00:00 is left out and one at
    // exactly 10:00:00 is found. Start has to be earlier than stop for a row to match.
    if (searcher.WithHours) {
        statement.Sql +=
            QStringLiteral(" where (cast(creation_date as time) > ?) and (cast(creation_date as time) <= ?)");
        statement.Params << searcher.HourStart << searcher.HourStop;
    }
    return statement;
}

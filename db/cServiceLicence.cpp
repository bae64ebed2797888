/*
 * Loads licence records into a list of owned objects and writes changed ones back through a stored
 * procedure. Loading marks each record as unmodified and InsertUpdate skips unmodified records, so
 * that flag decides what reaches the database. SaveList hands InsertUpdate to TListSave as the way
 * to write one record. Loads and single saves reset the TResultRec first, so an early return
 * reports no success.
 */
#include "cServiceLicence.h"

#include "cConnectionFb.h"
#include "cItemLicence.h"
#include "uHelpFunctions.h"
#include "uListSave.h"
#include "uMessageTexts.h"
#include "uQueryValues.h"

#include <QSqlError>
#include <QSqlQuery>

bool TServiceLicence::SelectList(QList<TLicence*>& list, qint32 idLicence, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // The list owns its records: qDeleteAll frees them but leaves their pointers in the list, so
    // clear() must follow. Both run before the connection check, so a failed load leaves the list
    // empty and pointers to the old records invalid.
    qDeleteAll(list);
    list.clear();
    TConnectionFb* db = TConnectionFb::GetInstance();
    if (!db->IsConnected())
        return false;
    QSqlQuery query(db->Connection());
    query.setForwardOnly(true);
    if (!db->Exec(query, QStringLiteral("select * from LICENCE_SELECT_LIST"))) {
        result.Info = query.lastError().text();
        return false;
    }
    using namespace QueryValues;
    while (query.next()) {
        auto* licence = new TLicence();
        licence->LoadBaseFields(query, true);
        licence->SetAddress(TextOf(query, "ADDRESS"));
        licence->SetPhone(TextOf(query, "PHONE"));
        licence->SetFax(TextOf(query, "FAX"));
        licence->SetLocation(TextOf(query, "LOCATION"));
        licence->SetIsActive(licence->Id() == idLicence);
        // Comes after the setters so that nothing set above leaves a freshly loaded record marked
        // as changed.
        licence->SetIsModified(false);
        list.append(licence);
    }
    result.IsOk = true;
    return true;
}

void TServiceLicence::InsertUpdate(TLicence& licence, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // Nothing to write counts as success, even without a connection.
    if (!licence.IsModified()) {
        result.IsOk = true;
        return;
    }
    TConnectionFb* db = TConnectionFb::GetInstance();
    if (!db->IsConnected())
        return;
    QSqlQuery query(db->Connection());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE LICENCE_INSERT_UPDATE(:ID, :NAME, :ADDRESS, :LOCATION, "
                                 ":PHONE, :FAX, :IS_DELETED, :ID_USER)"));
    query.bindValue(QStringLiteral(":ID"), licence.Id());
    query.bindValue(QStringLiteral(":NAME"), licence.Name().trimmed());
    query.bindValue(QStringLiteral(":ADDRESS"), licence.Address().trimmed());
    query.bindValue(QStringLiteral(":LOCATION"), licence.Location().trimmed());
    query.bindValue(QStringLiteral(":PHONE"), licence.Phone().trimmed());
    query.bindValue(QStringLiteral(":FAX"), licence.Fax().trimmed());
    query.bindValue(QStringLiteral(":IS_DELETED"), licence.IsDeleted() ? 1 : 0);
    // Calling an empty std::function would throw, hence the test.
    query.bindValue(QStringLiteral(":ID_USER"), m_currentUserId ? m_currentUserId() : 0);
    if (!db->Exec(query) || !query.next()) {
        result.Info = query.lastError().text();
        return;
    }
    // Both values must be read before finish(), which drops the current row.
    const int status = QueryValues::IntOf(query, "STATUS");
    const int newId = QueryValues::IntOf(query, "NEW_ID");
    query.finish();
    if (status < 1 || status > 3) {
        // A refusal the procedure gives no reason for still tells the
        // operator which record stopped the save.
        result.Value = status;
        result.Info = FormatMessageText(strtxtManagerLicence004(), {licence.Name().trimmed(), status});
        return;
    }
    TListSave::ApplyStatus(status, newId, licence, QString(), result);
}

void TServiceLicence::SaveList(const QList<TLicence*>& list, TResultRec& result) {
    TListSave::SaveList<TLicence>(
        list, [this](TLicence& licence, TResultRec& row) { InsertUpdate(licence, row); }, result);
}

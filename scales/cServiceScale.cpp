/*
 * Moves scales between memory and two stores: database procedures keep the scale rows, pictures
 * and camera rows, and a settings file keeps the other keys in one group per scale ID. Loading
 * needs the rows first, since their IDs name the groups. Saving a list runs its rows in one
 * transaction, commits, and then writes the keys through a temporary copy of the settings file.
 * Row and key saves capture the state in memory beforehand and put it back on failure. Outcomes
 * travel in a TResultRec that is reset at the start and gets IsOk when the work has succeeded.
 */
#include "cServiceScale.h"

#include "cConnectionFb.h"
#include "uEncryptStr.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uListSave.h"
#include "uMessageTexts.h"
#include "uQueryValues.h"
#include "uTransactionScope.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>

namespace {

QString Msg(const QString& pattern, const QVariantList& args) {
    return FormatMessageText(pattern, args);
}

TConnectionFb* SharedConnection() {
    return TConnectionFb::AccessInstance(0);
}

// A null that still carries the byte array type, so the picture parameter is bound as binary data
// even when there is no picture.
QVariant NullBlob() {
    return QVariant(QMetaType::fromType<QByteArray>());
}

QString QueryError(const QSqlQuery& query) {
    // The text can be empty when a query ran but returned no row, since callers also come here
    // after next() gave false. The general connection message then takes its place.
    const QSqlError error = query.lastError();
    return error.text().isEmpty() ? strtxtConnectionFailed() : error.text();
}

// Starts the save's transaction; false with the reason in result when it cannot.
bool BeginSave(TTransactionScope& transaction, TConnectionFb& connection, TResultRec& result) {
    if (transaction.Begin())
        return true;
    // No query exists at this point, so the reason is taken from the connection itself.
    result.Info = Msg(strtxtServiceScale002(), {connection.Connection().lastError().text()});
    return false;
}

// Commits the save's own transaction; false with the reason in result when it cannot.
bool CommitSave(TTransactionScope& transaction, TConnectionFb& connection, TResultRec& result) {
    if (transaction.Commit())
        return true;
    result.Info = Msg(strtxtServiceScale002(), {connection.Connection().lastError().text()});
    return false;
}

using QueryValues::DoubleOf;
using QueryValues::IntOf;

} // namespace

TServiceScale::TServiceScale() = default;
TServiceScale::~TServiceScale() = default;

QString TServiceScale::ScaleKeyPath(qint32 scaleId, const QString& key) {
    // ID 7 with the key READER_IP gives SCALES/ID_7/READER_IP. Reading and writing both build
    // their paths here, so a change moves the keys for both.
    return QStringLiteral("SCALES/ID_%1/%2").arg(scaleId).arg(key);
}

bool TServiceScale::IsConnected() const {
    // A missing connection object counts as not connected. The methods below test this before they
    // dereference SharedConnection().
    const TConnectionFb* connection = SharedConnection();
    return connection && connection->IsConnected();
}

// ------------------------------------------------------------------ database

TResultRec TServiceScale::LoadScales(TScaleList& list) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    if (!IsConnected()) {
        result.Info = strtxtExecSqlManager_001();
        return result;
    }
    // Emptied after the connection test, so a call without a connection leaves the caller's list
    // as it was. A later error can leave it partly filled.
    list.clear();
    TConnectionFb& connection = *SharedConnection();
    QSqlQuery query(connection.Connection());
    // The rows are walked once from first to last, so the query need not cache them. It has to be
    // set before the query runs.
    query.setForwardOnly(true);
    if (!connection.Exec(query, QStringLiteral("select * from SCALE_SELECT_LIST(0, 0)"))) {
        result.Info = QueryError(query);
        return result;
    }
    while (query.next()) {
        auto scale = std::make_shared<TScale>();
        scale->LoadBaseFields(query, true);
        scale->SetDescription(query.value(QStringLiteral("DESCRIPTION")).toString());
        // The flags are lowered after the fields are filled, so a scale just loaded does not count
        // as changed and SaveScale skips it.
        scale->SetIsModified(false);
        scale->SetIsModifiedDb(false);
        list.push_back(std::move(scale));
    }
    // next() returns false both at the end of the rows and on a fetch error. Without this test a
    // broken read would pass for a shorter list.
    if (query.lastError().isValid()) {
        result.Info = QueryError(query);
        return result;
    }
    // Closes the scale query before LoadCamConf runs its own queries on the same connection.
    query.finish();
    // The calibration rows after the scale list is read, one query at a time.
    for (const auto& scale : list) {
        const TResultRec rows = LoadCamConf(scale->Id(), 0, scale->CameraConfigs());
        // The first scale whose rows cannot be read ends the load. The list then still holds the
        // scales, but those after it have no calibration rows.
        if (!rows.IsOk) {
            result.Info = rows.Info;
            return result;
        }
    }
    result.Value = static_cast<qint32>(list.size());
    result.IsOk = true;
    return result;
}

// Adds pictures to scales that are already in the list and creates none; a row whose ID is not in
// the list is ignored.
TResultRec TServiceScale::LoadScalePhotos(TScaleList& list) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    if (!IsConnected()) {
        result.Info = strtxtExecSqlManager_001();
        return result;
    }
    TConnectionFb& connection = *SharedConnection();
    QSqlQuery query(connection.Connection());
    query.setForwardOnly(true);
    if (!connection.Exec(query, QStringLiteral("select * from SCALE_SELECT_LIST(0, 1)"))) {
        result.Info = QueryError(query);
        return result;
    }
    while (query.next()) {
        const QByteArray picture = query.value(QStringLiteral("FILE_VALUE")).toByteArray();
        // A row without a picture is skipped, so the scale keeps whatever picture it already held.
        if (picture.isEmpty())
            continue;
        const qint32 id = IntOf(query, "ID");
        for (const auto& scale : list) {
            // A scale marked deleted is passed over, and the first match ends the search.
            if (!scale->IsDeleted() && scale->Id() == id) {
                scale->ScalePhoto() = picture;
                break;
            }
        }
    }
    if (query.lastError().isValid()) {
        result.Info = QueryError(query);
        return result;
    }
    result.IsOk = true;
    return result;
}

TResultRec TServiceScale::LoadCamConf(qint32 idScale, qint32 cameraNr, TScaleCamConfList& list) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    if (!IsConnected()) {
        result.Info = strtxtExecSqlManager_001();
        return result;
    }
    // The held rows are dropped here, also when cameraNr names a single camera: afterwards the
    // list holds just what this query returned.
    list.clear();
    TConnectionFb& connection = *SharedConnection();
    QSqlQuery query(connection.Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select * from SCALE_CAM_L_CONF_SELECT(:ID_SCALE_IN, :CAMERA_NR_IN)"));
    query.bindValue(QStringLiteral(":ID_SCALE_IN"), idScale);
    query.bindValue(QStringLiteral(":CAMERA_NR_IN"), cameraNr);
    if (!connection.Exec(query)) {
        result.Info = QueryError(query);
        return result;
    }
    while (query.next()) {
        auto row = std::make_unique<TScaleCamConf>();
        row->LoadBaseFields(query, false);
        row->SetLp(IntOf(query, "LP"));
        row->SetIdScale(IntOf(query, "ID_SCALE"));
        row->SetCameraNr(IntOf(query, "CAMERA_NR"));
        row->SetValStart(DoubleOf(query, "VAL_START"));
        row->SetValStop(DoubleOf(query, "VAL_STOP"));
        row->SetValRes(DoubleOf(query, "VAL_RES"));
        // Lowered after the setters, so SaveCamConf skips the row until something changes it.
        row->SetIsModified(false);
        list.push_back(std::move(row));
    }
    // Tells a fetch error from the normal end of the rows, as in LoadScales.
    if (query.lastError().isValid()) {
        result.Info = QueryError(query);
        return result;
    }
    result.Value = static_cast<qint32>(list.size());
    result.IsOk = true;
    return result;
}

void TServiceScale::SaveScale(TScale& scale, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // An unchanged scale succeeds before the connection test, so it needs no connection.
    if (!scale.IsModifiedDb()) {
        result.IsOk = true;
        return;
    }
    if (!IsConnected()) {
        result.Info = strtxtExecSqlManager_001();
        return;
    }

    // The picture goes with the row: a file chosen for upload replaces it,
    // "CLEAR" removes it, anything else keeps the stored one.
    qint32 fileStatus = 0;
    // The status tells the procedure how to treat the value: 1 comes with the file's bytes, -1 and
    // 0 come with this null. A path that is neither a file nor "CLEAR" therefore ends as 0.
    QVariant fileValue = NullBlob();
    const QString newPath = scale.ScalePhotoNewPath();
    if (!newPath.isEmpty() && QFileInfo(newPath).isFile()) {
        QFile file(newPath);
        // The file is read before the transaction starts, so an unreadable one leaves nothing to
        // roll back and the scale unchanged.
        if (!file.open(QIODevice::ReadOnly)) {
            result.Info = Msg(strtxtServiceScale003(), {newPath, file.errorString()});
            return;
        }
        fileValue = file.readAll();
        fileStatus = 1;
    } else if (newPath == QLatin1String("CLEAR")) {
        fileStatus = -1;
    }

    TConnectionFb& connection = *SharedConnection();
    TTransactionScope transaction(connection);
    // Taken before the status handling below changes the ID and the flags, so that fail can undo
    // those changes.
    const TScale::TSaveState before = scale.CaptureScaleSaveState();
    // Undoes both sides, the database and the scale in memory. Value is left alone, so after a
    // refusal the caller still finds the procedure's status there.
    auto fail = [&](const QString& info) {
        transaction.RollbackAll();
        scale.RestoreScaleSaveState(before);
        result.IsOk = false;
        result.Info = info;
    };
    // A plain return is enough here, because nothing in the scale or the database has changed yet.
    if (!BeginSave(transaction, connection, result))
        return;

    QSqlQuery query(connection.Connection());
    query.prepare(QStringLiteral("EXECUTE PROCEDURE SCALE_INSERT_UPDATE(:IS_DELETED, :ID_USER, :DESCRIPTION, "
                                 ":NAME, :ID, :FILE_STATUS, :FILE_VALUE)"));
    // A deletion uses the same procedure as an insert or update and differs just in this mark.
    query.bindValue(QStringLiteral(":IS_DELETED"), scale.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), CurrentUserId());
    // The trimmed text goes to the database; the scale in memory keeps the text as typed.
    query.bindValue(QStringLiteral(":DESCRIPTION"), scale.Description().trimmed());
    query.bindValue(QStringLiteral(":NAME"), scale.Name().trimmed());
    query.bindValue(QStringLiteral(":ID"), scale.Id());
    query.bindValue(QStringLiteral(":FILE_STATUS"), fileStatus);
    query.bindValue(QStringLiteral(":FILE_VALUE"), fileValue);
    // Running without an error is not enough: the outcome comes back as a row, so a missing row is
    // handled as a failure too.
    if (!connection.Exec(query) || !query.next()) {
        fail(QueryError(query));
        return;
    }
    // Both values are read before finish(), which gives up the current row.
    const qint32 status = IntOf(query, "STATUS");
    const qint32 newId = IntOf(query, "NEW_ID");
    query.finish();
    result.Value = status;
    switch (status) {
    case 1:
        // The stored ID replaces the held one. A scale held under 0 that gets NEW_ID 12 goes on as
        // 12, and its settings group becomes SCALES/ID_12.
        scale.SetId(newId);
        scale.SetIsModifiedDb(false);
        break;
    // The row is stored and the scale keeps the ID it had, so NEW_ID is not used.
    case 2:
        scale.SetIsModifiedDb(false);
        break;
    case 3:
        // A scale that never reached the database was deleted: nothing to store.
        scale.SetIsModifiedDb(false);
        break;
    case 4:
        // The row stays, not deleted; IsModifiedDb and the deleted mark stay
        // raised in memory so the settings window shows what was asked.
        scale.SetIsActive(false);
        // The remark goes into InfoMessage and not Info, because the save still counts as a
        // success and IsOk ends up true.
        result.InfoMessage = strtxtDeactivationMessage001();
        break;
    case -1:
        fail(Msg(strtxtServiceScale001(), {scale.Name().trimmed()}));
        return;
    // A status not listed above is treated as a failure, so a new procedure outcome needs its own
    // case here before it can count as stored.
    default:
        fail(Msg(strtxtServiceScale004(), {scale.Name().trimmed()}));
        return;
    }
    if (!CommitSave(transaction, connection, result)) {
        // fail takes its text by reference and assigns it to result.Info, so a separate copy keeps
        // source and target apart.
        const QString info = result.Info;
        fail(info);
        return;
    }
    // Read after the switch, so for status 1 this is the new ID.
    result.ValueID = scale.Id();
    result.IsOk = true;
}

void TServiceScale::SaveCamConf(TScaleCamConf& row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // An unchanged row succeeds at once, without a connection or a transaction.
    if (!row.IsModified()) {
        result.IsOk = true;
        return;
    }
    if (!IsConnected()) {
        result.Info = strtxtExecSqlManager_001();
        return;
    }
    TConnectionFb& connection = *SharedConnection();
    TTransactionScope transaction(connection);
    // The ID may be set before the commit, so the earlier state is kept for a commit that fails.
    const TItemDBBase::TSaveState before = row.CaptureSaveState();
    auto fail = [&](const QString& info) {
        transaction.RollbackAll();
        row.RestoreSaveState(before);
        result.IsOk = false;
        result.Info = info;
    };
    if (!BeginSave(transaction, connection, result))
        return;
    QSqlQuery query(connection.Connection());
    query.prepare(
        QStringLiteral("EXECUTE PROCEDURE SCALE_CAM_L_CONF_INSERT_UPDATE(:ID, :ID_SCALE, :CAMERA_NR, "
                       ":VAL_START, :VAL_STOP, :VAL_RES, :IS_DELETED, :ID_USER)"));
    query.bindValue(QStringLiteral(":ID"), row.Id());
    query.bindValue(QStringLiteral(":ID_SCALE"), row.IdScale());
    query.bindValue(QStringLiteral(":CAMERA_NR"), row.CameraNr());
    query.bindValue(QStringLiteral(":VAL_START"), row.ValStart());
    query.bindValue(QStringLiteral(":VAL_STOP"), row.ValStop());
    query.bindValue(QStringLiteral(":VAL_RES"), row.ValRes());
    query.bindValue(QStringLiteral(":IS_DELETED"), row.IsDeleted() ? 1 : 0);
    query.bindValue(QStringLiteral(":ID_USER"), CurrentUserId());
    if (!connection.Exec(query) || !query.next()) {
        fail(QueryError(query));
        return;
    }
    // A new row deleted before it was stored gets no ID: nothing was written.
    const QVariant newId = query.value(QStringLiteral("NEW_ID"));
    // The value was copied out first, because finish() gives up the row. Closing the query here
    // also leaves it inactive for the commit.
    query.finish();
    if (!newId.isNull())
        row.SetId(THelpFunctions::VarToIntDef(newId));
    if (!CommitSave(transaction, connection, result)) {
        const QString info = result.Info;
        fail(info);
        return;
    }
    // Lowered after the commit, so a row whose save failed stays marked and is tried again by the
    // next save.
    row.SetIsModified(false);
    result.ValueID = row.Id();
    result.IsOk = true;
}

void TServiceScale::SaveCamConfList(TScaleCamConfList& list, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!IsConnected()) {
        result.Info = strtxtExecSqlManager_001();
        return;
    }
    // These pointers are borrowed: the caller's list still owns the rows, so it must not drop any
    // while SaveList runs.
    QList<TScaleCamConf*> rows;
    rows.reserve(static_cast<qsizetype>(list.size()));
    for (const auto& row : list)
        rows.append(row.get());
    // Each row handed to the callback goes through SaveCamConf, which writes it in its own
    // transaction scope and passes over unchanged rows.
    TListSave::SaveList<TScaleCamConf>(
        rows, [this](TScaleCamConf& row, TResultRec& rowResult) { SaveCamConf(row, rowResult); }, result);
}

void TServiceScale::SaveScales(const TScaleList& list, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!IsConnected()) {
        result.Info = strtxtExecSqlManager_001();
        return;
    }
    TConnectionFb& connection = *SharedConnection();
    TTransactionScope transaction(connection);
    // Entry i belongs to list[i]. restoreAll relies on this, so the list must keep its length and
    // order until the save is done.
    std::vector<TScale::TSaveState> before;
    before.reserve(list.size());
    for (const auto& scale : list)
        before.push_back(scale->CaptureScaleSaveState());
    auto restoreAll = [&] {
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->RestoreScaleSaveState(before[i]);
    };
    // Opened before the loop, so the SaveScale calls work inside this transaction and the rows are
    // stored together or not at all.
    if (!BeginSave(transaction, connection, result))
        return;

    QString remark;
    for (size_t i = 0; i < list.size(); ++i) {
        TScale& scale = *list[i];
        // Rows without database changes are passed over here, but their settings keys may still be
        // written after the commit.
        if (!scale.IsModifiedDb())
            continue;
        // A result of its own for each scale, because SaveScale resets the one it is given.
        TResultRec rowResult;
        SaveScale(scale, rowResult);
        if (!rowResult.IsOk) {
            // One failed row undoes the earlier ones too. If list[1] fails after list[0] got a new
            // ID, list[0] returns to its old ID and Value is 1, which tells the caller which scale
            // to show.
            transaction.RollbackAll();
            restoreAll();
            result.Value = static_cast<qint32>(i);
            result.Info = rowResult.Info;
            return;
        }
        // A later remark replaces an earlier one, so the caller gets at most one text however many
        // scales were deactivated.
        if (!rowResult.InfoMessage.isEmpty())
            remark = rowResult.InfoMessage;
    }
    if (!CommitSave(transaction, connection, result)) {
        restoreAll();
        return;
    }

    // The rows are stored and the new IDs are real: now the settings keys,
    // which go under those IDs.
    TResultRec settingsResult;
    WriteSettingsOfScales(list, settingsResult);
    // Set before the settings result is tested, so the deactivation remark reaches the caller even
    // when the keys cannot be written.
    result.InfoMessage = remark;
    // The rows are already committed here and stay stored. IsOk remains false and the changed keys
    // stay marked, so another save skips the stored rows and tries the keys again.
    if (!settingsResult.IsOk) {
        result.Value = settingsResult.Value;
        result.Info = settingsResult.Info;
        return;
    }
    // The general flag drops after both the rows and the keys have gone through.
    for (const auto& scale : list)
        scale->SetIsModified(false);
    result.IsOk = true;
}

// ------------------------------------------------------------- settings file

TResultRec TServiceScale::ReadScaleSettings(const TScaleList& list) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    // A settings file that does not exist is no error: the scales keep the values they already
    // hold.
    if (!QFileInfo::exists(m_settingsFileName)) {
        result.IsOk = true;
        return result;
    }
    // The file is opened once and shared by the scales in the list, and saved once after the last
    // of them.
    TIniXml xml(m_settingsFileName);
    if (!xml.IsLoaded()) {
        result.Info = xml.OpenResult().Info;
        return result;
    }
    for (const auto& scale : list)
        ReadOneScale(*scale, xml);
    // Missing keys were added as empty elements; the file keeps them.
    const TResultRec saved = xml.Save();
    if (!saved.IsOk) {
        result.Info = saved.Info;
        return result;
    }
    result.IsOk = true;
    return result;
}

void TServiceScale::ReadOneScale(TScale& scale, TIniXml& xml) {
    const qint32 id = scale.Id();
    // The property table drives both this loop and the one in WriteScaleSettings. A new setting
    // needs an entry there with key, type and default; entries with another store are not read
    // from the file.
    for (const auto& def : TScale::Properties()) {
        if (def.Store != TScale::TStore::Settings)
            continue;
        const QString key = ScaleKeyPath(id, QLatin1String(def.Key));
        QVariant value;
        switch (def.Type.id()) {
        case QMetaType::Bool:
            value = xml.ReadBool(key, def.KeyDefault.toBool());
            break;
        case QMetaType::Int: {
            qint32 number = xml.ReadInteger(key, def.KeyDefault.toInt());
            // For a key with this rule a 0 becomes 1, whether it was stored or came from the
            // default. Other integer keys keep their 0.
            if (def.KeyRule == TScale::TKeyRule::ZeroReadsAsOne && number == 0)
                number = 1;
            value = number;
            break;
        }
        case QMetaType::Double:
            value = xml.ReadFloat(key, def.KeyDefault.toDouble());
            break;
        default: {
            // A missing and an empty key both end with the default. The default is plain text, so
            // it is taken as it stands and just a stored text is decoded.
            QString text = xml.ReadString(key);
            if (text.isEmpty())
                text = def.KeyDefault.toString();
            else if (def.KeyRule == TScale::TKeyRule::Scrambled)
                text = TEncryptStr::DecryptString(text);
            value = text;
            break;
        }
        }
        // Writes through the table's own function, so this loop needs no knowledge of the single
        // setters, apart from the two template paths below.
        def.Write(scale, value);
        // The path read is also the "chosen" path, so an unchanged setting
        // does not copy the template again.
        if (qstrcmp(def.Name, "ReceiptCustomPath") == 0)
            scale.SetReceiptCustomNewPath(value.toString());
        else if (qstrcmp(def.Name, "Receipt2CustomPath") == 0)
            scale.SetReceipt2CustomNewPath(value.toString());
    }
    // Lowered after the loop, so values that were just read do not count as changes to be written
    // back.
    scale.SetIsModifiedLocal(false);

    // The layout keys are read apart from the table because WriteFormLayout saves them on its own.
    // A missing position reads as -1000 on either axis, a missing size as 0.
    scale.SetFormPos(QPoint(xml.ReadInteger(ScaleKeyPath(id, QStringLiteral("FORM_POS_X")), -1000),
                            xml.ReadInteger(ScaleKeyPath(id, QStringLiteral("FORM_POS_Y")), -1000)));
    scale.SetFormSize(QPoint(xml.ReadInteger(ScaleKeyPath(id, QStringLiteral("FORM_SIZE_X")), 0),
                             xml.ReadInteger(ScaleKeyPath(id, QStringLiteral("FORM_SIZE_Y")), 0)));
    scale.SetEweighingLeftWidth(
        xml.ReadInteger(ScaleKeyPath(id, QStringLiteral("FORM_EWEIGHING_LEFT_WIDTH")), 0));
    // Layout, table keys and reader each have their own flag, so a save can write the part that
    // changed and leave the others.
    scale.SetIsModifiedLayout(false);

    // A reference to the reader settings inside the scale, so the setters below fill the scale
    // directly.
    TItemSettingModuleReader& reader = scale.ReaderSettings();
    reader.SetReaderNumber(xml.ReadInteger(ScaleKeyPath(id, QStringLiteral("READER_NR")), 1));
    reader.SetReaderIsActive(xml.ReadBool(ScaleKeyPath(id, QStringLiteral("READER_IS_ACTIVE")), false));
    reader.SetReaderIp(xml.ReadString(ScaleKeyPath(id, QStringLiteral("READER_IP"))));
    reader.SetReaderIpPort(xml.ReadInteger(ScaleKeyPath(id, QStringLiteral("READER_IP_PORT")), 0));
    reader.SetIsLogActive(xml.ReadBool(ScaleKeyPath(id, QStringLiteral("READER_IS_LOG_ACTIVE")), false));
    reader.SetIsModified(false);
}

namespace {

bool IsSameFile(const QString& a, const QString& b) {
    // The canonical path resolves links and relative parts and is empty for a file that does not
    // exist. The test for empty keeps two missing files from comparing equal.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// The prefix receipt_ with ID 7 and a chosen form.txt gives receipt_7.txt; a file without a suffix
// gives receipt_7 with no dot. The folder is joined as it stands, so it must already end with a
// separator. A new choice with the same suffix lands on the same name and replaces the earlier
// file.
QString TargetName(const QString& folder, const QString& prefix, qint32 id, const QString& chosen) {
    const QString suffix = QFileInfo(chosen).suffix();
    return folder + prefix + QString::number(id) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

// Copies a file the user chose into the data folder; false with a message
// when it cannot be done (the chosen file is gone, the folder is not
// writable). A file that already is the target is not copied onto itself.
bool CopyChosenFile(const QString& chosen, const QString& folder, const QString& target, TResultRec& result) {
    if (IsSameFile(chosen, target))
        return true;
    // The tests run from left to right and stop at the first failure, so a chosen file that is
    // gone does not lead to a folder being created.
    if (!QFileInfo(chosen).isFile() || !THelpFunctions::ForceFolder(folder) ||
        !THelpFunctions::CopyFileReplace(chosen, target)) {
        result.Info = Msg(strtxtServiceScale005(), {chosen, target});
        return false;
    }
    return true;
}

} // namespace

bool TServiceScale::CopyNewTemplate(TScale& scale, const QString& prefix, bool second, TResultRec& result) {
    const QString current = second ? scale.Receipt2CustomPath() : scale.ReceiptCustomPath();
    const QString chosen = second ? scale.Receipt2CustomNewPath() : scale.ReceiptCustomNewPath();
    // Equal paths mean that nothing new was chosen, which is why ReadOneScale sets both to the
    // stored path.
    if (current == chosen)
        return true;
    QString path;
    // An empty choice skips the copy and leaves path empty, which clears the setting below. The
    // file copied earlier is not removed.
    if (!chosen.isEmpty()) {
        const QString folder = THelpFunctions::GetCustomReceiptFolder();
        path = TargetName(folder, prefix, scale.Id(), chosen);
        if (!CopyChosenFile(chosen, folder, path, result))
            return false;
    }
    // Current and chosen path get the same value, so the next save finds them equal and copies
    // nothing.
    if (second) {
        scale.SetReceipt2CustomPath(path);
        scale.SetReceipt2CustomNewPath(path);
    } else {
        scale.SetReceiptCustomPath(path);
        scale.SetReceiptCustomNewPath(path);
    }
    return true;
}

bool TServiceScale::CopyNewLogo(TScale& scale, TResultRec& result) {
    const QString chosen = scale.LogoNewPath();
    // Unlike a template, an empty choice or a logo file that is gone is no error: the stored logo
    // path stays as it is.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return true;
    const QString folder = THelpFunctions::GetLogosFolder();
    const QString path = TargetName(folder, QStringLiteral("logo_"), scale.Id(), chosen);
    if (!CopyChosenFile(chosen, folder, path, result))
        return false;
    scale.SetLogoPath(path);
    return true;
}

void TServiceScale::WriteScaleSettings(TScale& scale, TIniXml& xml, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const qint32 id = scale.Id();
    for (const auto& def : TScale::Properties()) {
        if (def.Store != TScale::TStore::Settings)
            continue;
        // The chosen file is copied before def.Read below fetches the value, because the copy
        // changes the path. In the other order the key would get the old path.
        if (qstrcmp(def.Name, "ReceiptCustomPath") == 0 &&
            !CopyNewTemplate(scale, QStringLiteral("receipt_"), false, result))
            return;
        if (qstrcmp(def.Name, "Receipt2CustomPath") == 0 &&
            !CopyNewTemplate(scale, QStringLiteral("receipt_2_"), true, result))
            return;
        if (qstrcmp(def.Name, "LogoPath") == 0 && !CopyNewLogo(scale, result))
            return;

        const QString key = ScaleKeyPath(id, QLatin1String(def.Key));
        // Taken from the scale at this point, so it includes a path that the copy steps above have
        // just set.
        const QVariant value = def.Read(scale);
        bool written = false;
        switch (def.Type.id()) {
        case QMetaType::Bool:
            written = xml.WriteBool(key, value.toBool());
            break;
        case QMetaType::Int:
            written = xml.WriteInteger(key, value.toInt());
            break;
        case QMetaType::Double:
            written = xml.WriteFloat(key, value.toDouble());
            break;
        default: {
            QString text = value.toString();
            // An empty text is written as empty, which matches ReadOneScale, where just a text
            // that is not empty is decoded.
            if (def.KeyRule == TScale::TKeyRule::Scrambled && !text.isEmpty()) {
                bool representable = true;
                text = TEncryptStr::EncryptString(text, &representable);
                if (!representable) {
                    // Storing it would change the secret unseen.
                    result.Info = Msg(strtxtServiceScale006(), {QLatin1String(def.Name), scale.Name()});
                    return;
                }
            }
            written = xml.WriteString(key, text);
            break;
        }
        }
        // The key is added to the message, since the scale and file names alone would not tell
        // which of the many settings failed.
        if (!written) {
            result.Info = Msg(strtxtServiceScale007(), {scale.Name(), xml.FileName()}) +
                          QStringLiteral(" (%1)").arg(QLatin1String(def.Key));
            return;
        }
    }
    // Lowered although the keys so far sit just in the open document. WriteSettingsOfScales took a
    // snapshot beforehand and restores it when a later step fails.
    scale.SetIsModifiedLocal(false);
    result.IsOk = true;
}

void TServiceScale::WriteReaderSettings(TScale& scale, TIniXml& xml, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const qint32 id = scale.Id();
    TItemSettingModuleReader& reader = scale.ReaderSettings();
    // The chain stops at the first key that cannot be written. Keys set before it do not reach the
    // settings file, because the caller gives up the working copy.
    const bool written =
        xml.WriteInteger(ScaleKeyPath(id, QStringLiteral("READER_NR")), reader.ReaderNumber()) &&
        xml.WriteBool(ScaleKeyPath(id, QStringLiteral("READER_IS_ACTIVE")), reader.ReaderIsActive()) &&
        xml.WriteString(ScaleKeyPath(id, QStringLiteral("READER_IP")), reader.ReaderIp()) &&
        xml.WriteInteger(ScaleKeyPath(id, QStringLiteral("READER_IP_PORT")), reader.ReaderIpPort()) &&
        xml.WriteBool(ScaleKeyPath(id, QStringLiteral("READER_IS_LOG_ACTIVE")), reader.IsLogActive());
    if (!written) {
        result.Info = Msg(strtxtServiceScale007(), {scale.Name(), xml.FileName()});
        return;
    }
    reader.SetIsModified(false);
    result.IsOk = true;
}

void TServiceScale::WriteFormLayout(TScale& scale, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // An unchanged layout succeeds without opening the file, so a window can call this whenever it
    // likes.
    if (!scale.IsModifiedLayout()) {
        result.IsOk = true;
        return;
    }
    // The layout is written into an existing file and none is created here; a missing one is
    // reported as a failure.
    if (!QFileInfo::exists(m_settingsFileName)) {
        result.Info = Msg(strtxtServiceScale008(), {m_settingsFileName});
        return;
    }
    TIniXml xml(m_settingsFileName);
    if (!xml.IsLoaded()) {
        result.Info = xml.OpenResult().Info;
        return;
    }
    const qint32 id = scale.Id();
    const bool written =
        xml.WriteInteger(ScaleKeyPath(id, QStringLiteral("FORM_POS_X")), scale.FormPos().x()) &&
        xml.WriteInteger(ScaleKeyPath(id, QStringLiteral("FORM_POS_Y")), scale.FormPos().y()) &&
        xml.WriteInteger(ScaleKeyPath(id, QStringLiteral("FORM_SIZE_X")), scale.FormSize().x()) &&
        xml.WriteInteger(ScaleKeyPath(id, QStringLiteral("FORM_SIZE_Y")), scale.FormSize().y()) &&
        xml.WriteInteger(ScaleKeyPath(id, QStringLiteral("FORM_EWEIGHING_LEFT_WIDTH")),
                         scale.EweighingLeftWidth());
    // Save() is called after the five keys were accepted. Otherwise an empty result stands in, and
    // the message below is chosen by written and not by that result.
    const TResultRec saved = written ? xml.Save() : TResultRec{};
    if (!written || !saved.IsOk) {
        result.Info = written ? saved.Info : Msg(strtxtServiceScale007(), {scale.Name(), m_settingsFileName});
        return;
    }
    // Lowered after the file was saved, so a failed attempt leaves the layout marked for the next
    // call.
    scale.SetIsModifiedLayout(false);
    result.IsOk = true;
}

void TServiceScale::WriteSettingsOfScales(const TScaleList& list, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // A scale without an ID never reached the database and has no group.
    auto needsKeys = [](const TScale& scale) {
        return scale.Id() > 0 && (scale.IsModifiedLocal() || scale.ReaderSettings().IsModified());
    };
    const bool anyToWrite =
        std::any_of(list.begin(), list.end(), [&](const auto& scale) { return needsKeys(*scale); });
    // With nothing to write, or without a settings file, the call succeeds before a file is opened
    // or a flag is changed.
    if (!anyToWrite || !QFileInfo::exists(m_settingsFileName)) {
        result.IsOk = true;
        return;
    }

    // The keys go into a copy first; the file is replaced in one step only
    // when every scale's keys were written, so it never holds half a save.
    QFile original(m_settingsFileName);
    if (!original.open(QIODevice::ReadOnly)) {
        result.Info = Msg(strtxtServiceScale009(), {m_settingsFileName, original.errorString()});
        return;
    }
    const QByteArray originalContent = original.readAll();
    original.close();
    // The working copy lies beside the settings file, with the six X replaced by a unique ending.
    // Qt removes it when this object goes out of scope, so the early returns below need no cleanup
    // of their own.
    QTemporaryFile work(m_settingsFileName + QStringLiteral(".XXXXXX"));
    // The byte count is compared to catch a short write. The flush matters because TIniXml opens
    // the copy by name and has to find the full content.
    if (!work.open() || work.write(originalContent) != originalContent.size() || !work.flush()) {
        result.Info = Msg(strtxtServiceScale009(), {m_settingsFileName, work.errorString()});
        return;
    }
    // Closes the handle but keeps the file and its name, which the settings writer and the read
    // further down both use.
    work.close();

    // The writers lower flags and set new paths as they go, long before the settings file itself
    // is replaced. This snapshot, indexed like the list, lets each later failure take that back.
    std::vector<TScale::TSaveState> before;
    before.reserve(list.size());
    for (const auto& scale : list)
        before.push_back(scale->CaptureScaleSaveState());
    auto restoreAll = [&] {
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->RestoreScaleSaveState(before[i]);
    };

    {
        // The inner block ends the life of this document before the copy is read back.
        TIniXml xml(work.fileName());
        if (!xml.IsLoaded()) {
            result.Info = xml.OpenResult().Info;
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            TScale& scale = *list[i];
            if (!needsKeys(scale))
                continue;
            // The two parts are independent. When just the reader changed, the table keys are
            // skipped and IsOk is set by hand, since the reader step runs only after a success.
            TResultRec scaleResult;
            if (scale.IsModifiedLocal())
                WriteScaleSettings(scale, xml, scaleResult);
            else
                scaleResult.IsOk = true;
            if (scaleResult.IsOk && scale.ReaderSettings().IsModified())
                WriteReaderSettings(scale, xml, scaleResult);
            // The first failure ends the loop with the scale's index in Value. The settings file
            // is still untouched at this point, because the keys went into the copy.
            if (!scaleResult.IsOk) {
                restoreAll();
                result.Value = static_cast<qint32>(i);
                result.Info = scaleResult.Info;
                return;
            }
        }
        // This saves the working copy, not the settings file.
        const TResultRec saved = xml.Save();
        if (!saved.IsOk) {
            restoreAll();
            result.Info = saved.Info;
            return;
        }
    }

    // The copy was replaced by the settings writer's own atomic save: read it
    // by name, not through the temporary file's old handle.
    QFile written(work.fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        restoreAll();
        result.Info = Msg(strtxtServiceScale009(), {m_settingsFileName, written.errorString()});
        return;
    }
    const QByteArray newContent = written.readAll();
    written.close();
    // WriteFile answers with an error text, and an empty one means success. This is the last step
    // that can fail, so past it the lowered flags and new paths stay.
    if (const QString error = TIniXml::WriteFile(m_settingsFileName, newContent); !error.isEmpty()) {
        restoreAll();
        result.Info = Msg(strtxtServiceScale009(), {m_settingsFileName, error});
        return;
    }
    result.IsOk = true;
}

/*
 * Turns one weighing into a row of 60 named columns and writes it to a table on an outside SQL
 * Server. The calling thread checks the settings, copies the weighing, picks the target and fills
 * the row; a pool thread then connects and updates or inserts in one transaction. The outcome
 * returns through the application object's event queue, where the outside row ID is stored in the
 * weighing before done is called. The order of ColumnNames ties the statement text to the bound
 * values, so the SQL builders, BuildRow and the binding loops must all follow that one list.
 */
#include "uWeighingMsSqlExport.h"

#include "cManagerCustomScale.h"
#include "cManagerDictionaries.h"
#include "cManagerScales.h"
#include "uHelpFunctions.h"
#include "uWeighingExportCopy.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>

#include <atomic>

#ifndef VAGOMIR_FREETDS_DRIVER
#define VAGOMIR_FREETDS_DRIVER "libtdsodbc.so"
#endif

namespace {

// Attribute IDs 400 to 449 map one to one to DATA01 to DATA50, so this range and the 50 DATA names
// in ColumnNames must change together.
constexpr qint32 FirstDataAttribute = 400;
constexpr qint32 LastDataAttribute = 449;

// Gives the typed Null of a column, chosen by its name. The "Wgt" prefix means a date or time
// except for WgtNbr and WgtUnit, which fall through to text, as do Scale and the DATA columns. A
// new column needs a look here, because SqlType derives its T-SQL type from this result.
QVariant NullOf(const QString& column) {
    if (column.startsWith(QLatin1String("Wgt")) && column != QLatin1String("WgtNbr") &&
        column != QLatin1String("WgtUnit"))
        return QVariant(QMetaType::fromType<QDateTime>());
    if (column.startsWith(QLatin1String("Value")))
        return QVariant(QMetaType::fromType<double>());
    if (column == QLatin1String("Cancel"))
        return QVariant(QMetaType::fromType<int>());
    return QVariant(QMetaType::fromType<QString>());
}

// The T-SQL type of a column's variable.
QString SqlType(const QString& column) {
    // Derived from NullOf rather than from a second list, so the declared variable and the bound
    // Null cannot disagree about a column's type.
    switch (NullOf(column).metaType().id()) {
    case QMetaType::QDateTime:
        return QStringLiteral("datetime");
    case QMetaType::Double:
        return QStringLiteral("float");
    case QMetaType::Int:
        return QStringLiteral("int");
    default:
        return QStringLiteral("nvarchar(max)");
    }
}

// Doubling the closing bracket keeps it inside the quoted name: a]b becomes [a]]b].
QString Bracketed(const QString& name) {
    return QLatin1Char('[') + QString(name).replace(QLatin1Char(']'), QStringLiteral("]]")) +
           QLatin1Char(']');
}

// With an empty prefix the list holds positional marks, as in [Scale] = ?; with "@" it refers to
// the batch's variables, as in [Scale] = @Scale.
QString SetList(const QString& valuePrefix) {
    QStringList parts;
    for (const QString& column : TWeighingMsSqlExport::ColumnNames())
        parts << Bracketed(column) + QStringLiteral(" = ") +
                     (valuePrefix.isEmpty() ? QStringLiteral("?") : valuePrefix + column);
    return parts.join(QStringLiteral(", "));
}

// Must list the columns in the same order as ValueList, since an INSERT pairs the two by position.
QString ColumnList() {
    QStringList parts;
    for (const QString& column : TWeighingMsSqlExport::ColumnNames())
        parts << Bracketed(column);
    return parts.join(QStringLiteral(", "));
}

QString ValueList(const QString& valuePrefix) {
    QStringList parts;
    for (const QString& column : TWeighingMsSqlExport::ColumnNames())
        parts << (valuePrefix.isEmpty() ? QStringLiteral("?") : valuePrefix + column);
    return parts.join(QStringLiteral(", "));
}

// Replaces the value BuildRow put there as a Null. A name that is not in the row changes nothing
// and raises no error, so a misspelt column would simply stay Null.
void Set(TWeighingMsSqlExport::TRow& row, const QString& column, const QVariant& value) {
    for (auto& pair : row.Values)
        if (pair.first == column)
            pair.second = value;
}

// Leaves error untouched on success; WriteRow takes an empty error as the sign that the statements
// ran.
bool Exec(QSqlQuery& query, QString& error) {
    if (query.exec())
        return true;
    error = query.lastError().text();
    return false;
}

// Returns the outside row's ID, or 0 with the reason in error. The batch itself decides between
// update and insert, so one round trip is enough.
qint32 WriteTSql(QSqlDatabase& db, const QString& table, const TWeighingMsSqlExport::TRow& row,
                 QString& error) {
    QSqlQuery query(db);
    if (!query.prepare(TWeighingMsSqlExport::Statement(TWeighingMsSqlExport::TDialect::TSql, table))) {
        error = query.lastError().text();
        return 0;
    }
    // The ID is bound first because @ID is the first variable in the DECLARE; the 60 column values
    // follow in row order, 61 parameters in total.
    query.addBindValue(row.Id);
    for (const auto& pair : row.Values)
        query.addBindValue(pair.second);
    if (!Exec(query, error))
        return 0;
    if (!query.next()) {
        error = QStringLiteral("The MS SQL server returned no row ID");
        return 0;
    }
    return query.value(0).toInt();
}

// Does in separate statements what the T-SQL batch does in one: update, insert if no row was hit,
// then ask for the new ID. WriteRow's transaction holds them together.
qint32 WriteSqlite(QSqlDatabase& db, const QString& table, const TWeighingMsSqlExport::TRow& row,
                   QString& error) {
    QSqlQuery update(db);
    if (!update.prepare(TWeighingMsSqlExport::Statement(TWeighingMsSqlExport::TDialect::SQLite, table))) {
        error = update.lastError().text();
        return 0;
    }
    for (const auto& pair : row.Values)
        update.addBindValue(pair.second);
    // The ID goes last here, unlike in WriteTSql, because its mark stands in the WHERE clause
    // after the SET list.
    update.addBindValue(row.Id);
    if (!Exec(update, error))
        return 0;
    // A hit means the row was exported before and keeps its ID. A weighing never exported carries
    // ID 0, which normally matches no row, and goes on to the insert.
    if (update.numRowsAffected() > 0)
        return row.Id;
    QSqlQuery insert(db);
    if (!insert.prepare(TWeighingMsSqlExport::InsertStatement(table))) {
        error = insert.lastError().text();
        return 0;
    }
    for (const auto& pair : row.Values)
        insert.addBindValue(pair.second);
    if (!Exec(insert, error))
        return 0;
    // last_insert_rowid() belongs to the connection, so it has to be asked on the same db that ran
    // the insert.
    QSqlQuery id(db);
    if (!id.exec(QStringLiteral("SELECT last_insert_rowid()")) || !id.next()) {
        error = id.lastError().text();
        return 0;
    }
    return id.value(0).toInt();
}

} // namespace

const QStringList& TWeighingMsSqlExport::ColumnNames() {
    // Built once, on first use; initialisation of a static local is thread-safe, which matters
    // because the pool threads read the list too.
    static const QStringList names = [] {
        QStringList list{QStringLiteral("Scale"),     QStringLiteral("WgtDate"),
                         QStringLiteral("WgtTime"),   QStringLiteral("WgtDateTime"),
                         QStringLiteral("WgtNbr"),    QStringLiteral("ValueGross"),
                         QStringLiteral("ValueTare"), QStringLiteral("ValueNet"),
                         QStringLiteral("WgtUnit"),   QStringLiteral("Cancel")};
        // The number is padded to two digits, so 7 gives DATA07, the same form BuildRow uses to
        // find the column.
        for (int n = 1; n <= 50; ++n)
            list << QStringLiteral("DATA%1").arg(n, 2, 10, QLatin1Char('0'));
        return list;
    }();
    return names;
}

// Checks and quotes the name part by part: dbo.Weighings becomes [dbo].[Weighings]. The split at
// dots comes before the brackets are looked at, so a dot inside brackets also splits, and [a.b] is
// refused because its halves still hold a bracket.
std::optional<QString> TWeighingMsSqlExport::QuotedTableName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}\\p{N}_@#$ -]+$"));
    const QStringList parts = name.trimmed().split(QLatin1Char('.'));
    if (parts.size() > 3)
        return std::nullopt;
    QStringList quoted;
    for (QString part : parts) {
        part = part.trimmed();
        // Brackets already typed in the settings are taken off first, otherwise Bracketed would
        // quote them a second time.
        if (part.size() > 2 && part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
            part = part.mid(1, part.size() - 2).replace(QStringLiteral("]]"), QStringLiteral("]"));
        // An empty part is refused too, so the short form db..table does not pass. 128 characters
        // is SQL Server's limit for an identifier.
        if (part.trimmed().isEmpty() || part.size() > 128 || !plain.match(part).hasMatch())
            return std::nullopt;
        quoted << Bracketed(part);
    }
    return quoted.join(QLatin1Char('.'));
}

QString TWeighingMsSqlExport::Statement(TDialect dialect, const QString& quotedTable) {
    // SQLite gets the update alone, with positional marks; WriteSqlite runs InsertStatement
    // afterwards if needed.
    if (dialect == TDialect::SQLite)
        return QStringLiteral("UPDATE %1 SET %2 WHERE [ID] = ?").arg(quotedTable, SetList({}));
    // The values are needed in both the UPDATE and the INSERT. Declaring variables lets each value
    // be bound once and used twice.
    QStringList declarations{QStringLiteral("@ID int = ?")};
    for (const QString& column : ColumnNames())
        declarations << QStringLiteral("@%1 %2 = ?").arg(column, SqlType(column));
    // NOCOUNT keeps the update's row count from arriving as a result ahead of the SELECT that
    // WriteTSql reads. @@ROWCOUNT must be tested directly after the UPDATE, since the next
    // statement resets it. SCOPE_IDENTITY ignores identities created by triggers; it is Null if
    // the table's insert generated none, which reads as 0 and makes WriteRow report a missing ID.
    return QStringLiteral("SET NOCOUNT ON;\n"
                          "DECLARE %1;\n"
                          "UPDATE %2 SET %3 WHERE [ID] = @ID;\n"
                          "IF @@ROWCOUNT = 0\n"
                          "BEGIN\n"
                          "    INSERT INTO %2 (%4) VALUES (%5);\n"
                          "    SELECT CAST(SCOPE_IDENTITY() AS int) AS NEW_ID;\n"
                          "END\n"
                          "ELSE\n"
                          "    SELECT @ID AS NEW_ID;")
        .arg(declarations.join(QStringLiteral(", ")), quotedTable, SetList(QStringLiteral("@")), ColumnList(),
             ValueList(QStringLiteral("@")));
}

// Leaves out [ID], so the database assigns it.
QString TWeighingMsSqlExport::InsertStatement(const QString& quotedTable) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quotedTable, ColumnList(), ValueList({}));
}

// Fills the row on the calling thread, because it asks the scale and dictionary managers for
// names. Columns that are not marked for MS SQL stay Null, and an update writes those Nulls over
// what the outside row held.
TWeighingMsSqlExport::TRow TWeighingMsSqlExport::BuildRow(const TCustomScaleWeighing& copy,
                                                          const TExportAttributeTypeList& columns) {
    TRow row;
    for (const QString& column : ColumnNames())
        row.Values.append({column, NullOf(column)});
    const TCustomWeighting& w = copy.WeightingItem;
    row.Id = w.IdErp;
    // Set regardless of the column list, so a deleted weighing is marked as cancelled outside even
    // when no other column is exported.
    Set(row, QStringLiteral("Cancel"), w.IsDeleted() ? 1 : 0);
    const QDateTime created = w.DateAuthor();
    // A time alone is the time of SQL Server's first day.
    const QDateTime datePart(created.date(), QTime(0, 0));
    const QDateTime timePart(QDate(1900, 1, 1), created.time());
    for (const TExportAttributeTypePtr& column : columns) {
        if (!column || !column->IsExportMsSql())
            continue;
        const qint32 id = column->Id();
        switch (id) {
        case -1010:
            Set(row, QStringLiteral("Scale"), TManagerScales::GetInstance()->GetScaleName(w.IdScale()));
            break;
        case -1000:
            Set(row, QStringLiteral("WgtNbr"), w.Nbr());
            break;
        case -991:
            Set(row, QStringLiteral("WgtDate"), datePart);
            break;
        // The combined date and time attribute fills three columns, while -991 and -989 fill one
        // each. They write the same values, so it does not matter which comes first in the list.
        case -990:
            Set(row, QStringLiteral("WgtDate"), datePart);
            Set(row, QStringLiteral("WgtTime"), timePart);
            Set(row, QStringLiteral("WgtDateTime"), created);
            break;
        case -989:
            Set(row, QStringLiteral("WgtTime"), timePart);
            break;
        case -980:
            Set(row, QStringLiteral("ValueGross"), w.ValueGross());
            break;
        case -970:
            Set(row, QStringLiteral("ValueTare"), w.ValueTare());
            break;
        case -960:
            Set(row, QStringLiteral("ValueNet"), w.ValueNet());
            break;
        case -950:
            Set(row, QStringLiteral("WgtUnit"), TManagerDictionaries::GetInstance()->GetUnitName(w.IdUnit()));
            break;
        default:
            // Attribute 412, for example, goes to DATA13 (412 - 400 + 1). Without a value in the
            // copy the column keeps its Null.
            if (id >= FirstDataAttribute && id <= LastDataAttribute) {
                if (const TWeightingAttribTypeValuePtr value = copy.FindAttributeValue(id))
                    Set(row,
                        QStringLiteral("DATA%1").arg(id - FirstDataAttribute + 1, 2, 10, QLatin1Char('0')),
                        value->AttrValueAsString());
            }
            break;
        }
    }
    return row;
}

// The result starts from InitResultRec and gets IsOk only after a successful commit; the other
// paths leave a text in Info.
void TWeighingMsSqlExport::WriteRow(const TTarget& target, const TRow& row, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const std::optional<QString> table = QuotedTableName(target.Table);
    if (!table) {
        result.Info =
            QStringLiteral("The MS SQL table name \"%1\" is not a plain table name").arg(target.Table);
        return;
    }
    // A Qt connection may be used only in the thread that opened it, and its name is global to the
    // process. The counter gives parallel exports separate names.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("vagomir_mssql_export_%1").arg(++counter);
    {
        // The inner block ends the life of db before removeDatabase runs; removing a connection
        // that is still referenced leaves it in use and makes Qt warn.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(target.ConnectionString);
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(target.LoginTimeoutSeconds));
        if (!db.open()) {
            result.Info =
                QStringLiteral("The MS SQL database could not be opened: %1").arg(db.lastError().text());
        } else if (!db.transaction()) {
            result.Info =
                QStringLiteral("The MS SQL transaction could not start: %1").arg(db.lastError().text());
        } else {
            QString error;
            const qint32 newId = target.Dialect == TDialect::TSql ? WriteTSql(db, *table, row, error)
                                                                  : WriteSqlite(db, *table, row, error);
            // The commit is tried only when no error was reported and an ID came back, so a row
            // whose ID is unknown is rolled back instead of being left outside without a link to
            // its weighing.
            if (error.isEmpty() && newId > 0 && db.commit()) {
                result.IsOk = true;
                result.ValueID = newId;
                result.Value = newId;
            } else {
                // An empty error with a valid ID can only mean that the commit failed. Its message
                // is read before the rollback, which could replace it.
                if (error.isEmpty())
                    error = newId > 0 ? db.lastError().text() : QStringLiteral("The row got no ID");
                db.rollback();
                result.Info = QStringLiteral("The MS SQL row could not be written: %1").arg(error);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Looks at the switch, the server and the database only. A bad table name or login type passes
// here and comes up later as an error, so the user sees it instead of a silent skip.
bool TWeighingMsSqlExport::IsConfigured(const TScale& scale) {
    return scale.ExportMsSqlIsActive() && !scale.ExportMsSqlSrvName().trimmed().isEmpty() &&
           !scale.ExportMsSqlDatabaseName().trimmed().isEmpty();
}

TWeighingMsSqlExport::TTarget TWeighingMsSqlExport::TargetOf(const TScale& scale, QString& error) {
    TTarget target;
    target.Table = scale.ExportMsSqlTableName();
    // Login type 0 is the Windows login. The caller goes by error, not by the empty connection
    // string.
    if (scale.ExportMsSqlLoginType() == 0) {
        // Every server version goes through FreeTDS, which has no Windows
        // login on this workstation.
        error = QStringLiteral("Windows authentication is not available for the MS SQL export; use an SQL "
                               "Server login");
        return target;
    }
    // Server and database are trimmed as in IsConfigured. Dialect and login time-out keep the
    // defaults of TTarget, and TDS_Version=auto lets FreeTDS negotiate the protocol version with
    // the server.
    target.ConnectionString =
        THelpFunctions::BuildMsSqlConnectionString(
            scale.ExportMsSqlSrvName().trimmed(), scale.ExportMsSqlLoginType(), scale.ExportMsSqlPassword(),
            scale.ExportMsSqlUser(), scale.ExportMsSqlDatabaseName().trimmed(),
            QStringLiteral(VAGOMIR_FREETDS_DRIVER)) +
        QStringLiteral(";TDS_Version=auto");
    return target;
}

// Returns a reference to one process-wide function, so an assignment replaces the target for later
// exports until it is set back.
std::function<TWeighingMsSqlExport::TTarget(const TScale&, QString&)>& TWeighingMsSqlExport::TargetHook() {
    static std::function<TTarget(const TScale&, QString&)> hook = &TWeighingMsSqlExport::TargetOf;
    return hook;
}

void TWeighingMsSqlExport::ExportWeighingToMsSql(const TCustomScaleWeighing* scale, qint32 idWeighing,
                                                 bool withoutDb, TDone done,
                                                 const TExportAttributeTypeList* columns) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    // Starts as a success, so a scale without MS SQL export answers OK and does not look like a
    // failure to the caller.
    result.IsOk = true;
    // A scale that was passed in can be ruled out before the copy is built; without one, the
    // settings are known only after the weighing is loaded.
    if ((scale && !IsConfigured(*scale)) || !WeighingExport::HasWeighing(idWeighing, withoutDb)) {
        done(result);
        return;
    }
    TCustomScaleWeighing copy;
    if (scale) {
        if (!WeighingExport::BuildCopy(*scale, idWeighing, copy, result)) {
            done(result);
            return;
        }
    } else {
        // The blank scale serves only to load the weighing; the scale ID found in it then leads to
        // the configured scale, whose settings are copied over below.
        TCustomScaleWeighing blank;
        if (!WeighingExport::BuildCopy(blank, idWeighing, copy, result)) {
            done(result);
            return;
        }
        const std::shared_ptr<TScale> configured =
            TManagerScales::GetInstance()->GetScaleById(copy.WeightingItem.IdScale());
        if (!configured) {
            result.IsOk = false;
            result.Info = QStringLiteral("The scale of weighing %1 is not configured").arg(idWeighing);
            done(result);
            return;
        }
        copy.CopyScaleSettingsFrom(*configured);
    }
    // Checked again on the copy, since this is the first test of the settings when no scale was
    // passed. A stored weighing without a valid creation date ends here with no row written.
    if (!IsConfigured(copy) || (idWeighing > 0 && !copy.WeightingItem.DateAuthor().isValid())) {
        done(result);
        return;
    }
    // The returned list may point into own, so own has to live until BuildRow is done.
    TExportAttributeTypeList own;
    const TExportAttributeTypeList* list = WeighingExport::Columns(columns, own, result);
    if (!list) {
        done(result);
        return;
    }
    QString error;
    const TTarget target = TargetHook()(copy, error);
    if (!error.isEmpty()) {
        result.IsOk = false;
        result.Info = error;
        done(result);
        return;
    }
    // From here on the work needs only target and row, both captured by value, so the pool thread
    // does not touch the copy or the managers.
    const TRow row = BuildRow(copy, *list);
    QObject* home = QCoreApplication::instance();
    QThreadPool::globalInstance()->start([target, row, idWeighing, home, done = std::move(done)] {
        TResultRec written;
        WriteRow(target, row, written);
        // Queued to the application object, so the ID is stored and done is called on that
        // object's thread and not on the pool thread.
        QMetaObject::invokeMethod(
            home,
            [written, idWeighing, done] {
                TResultRec answer = written;
                // A weighing without a database ID has no record to keep the outside ID in, so the
                // row's outcome is passed on as it is.
                if (answer.IsOk && idWeighing > 0) {
                    TResultRec stored;
                    TManagerCustomScale::GetInstance()->Service().UpdateWeighingErpId(idWeighing,
                                                                                      answer.ValueID, stored);
                    // The outside row is already committed at this point. The failure is reported
                    // together with the row's ID, so that the two can still be matched by hand.
                    if (!stored.IsOk) {
                        answer.IsOk = false;
                        answer.Info =
                            QStringLiteral("Row %1 was written, but the weighing could not keep its ID: %2")
                                .arg(answer.ValueID)
                                .arg(stored.Info);
                    }
                }
                done(answer);
            },
            Qt::QueuedConnection);
    });
}

/*
 * Runs statements with named parameters in an explicit Firebird write transaction through the C
 * API. TFbWriteTransaction holds the transaction handle and rolls back in its destructor what was
 * not committed; TFbQuery works with that handle, so Begin has to succeed before prepare. A query
 * then goes through prepare, bindValue, exec and next: prepare turns names into positions and lays
 * out the output buffers, exec binds the values in order, and next copies a row into Qt values
 * that value hands out. Failed calls become a TFbError whose kind separates a lost connection, a
 * lock timeout, a conflict and a duplicate key.
 */
#include "uFbWriteTransaction.h"

#include "uListTime.h"

#include <cstring>
#include <utility>

namespace {

// The scale is a negative power of ten: 12345 with -2 is divided twice and gives 123.45. The
// result is a double, so very long numbers lose their last digits.
double Scaled(qint64 value, int scale) {
    double result = double(value);
    for (int i = 0; i < -scale; ++i)
        result /= 10.0;
    return result;
}

// ":NAME" outside quotes becomes "?"; names lists the names in order.
QString PositionalSql(const QString& sql, QStringList& names) {
    // "A = :id AND B = ':x'" becomes "A = ? AND B = ':x'" with the single name ":ID". Names keep
    // their colon and are made upper case; one used twice is listed twice, once for each question
    // mark.
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside quotes text is copied as it is. A doubled quote closes the literal and opens it
        // again at once, so the rest of 'it''s :x' stays untouched.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            continue;
        }
        const bool startsName = c == QLatin1Char(':') && i + 1 < sql.size() &&
                                (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'));
        if (!startsName) {
            out += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
            ++end;
        names << sql.mid(i, end - i).toUpper();
        out += QLatin1Char('?');
        // The loop's own step then lands on the first character after the name.
        i = end - 1;
    }
    return out;
}

} // namespace

TFbError TFbError::FromStatus(const ISC_STATUS* status) {
    TFbError error;
    error.Kind = TKind::Other;
    error.SqlCode = isc_sqlcode(status);
    error.Text = FbClient::ErrorText(status);
    QStringList codes;
    for (const ISC_STATUS code : FbClient::Codes(status))
        codes << QString::number(code);
    error.Text += QStringLiteral(" (SQLCODE %1; %2)").arg(error.SqlCode).arg(codes.join(QLatin1Char(' ')));
    // The first code is often a general one, so the later ones are read too. Conflict is
    // provisional: a deadlock code followed by a lock timeout ends as LockTimeout. A duplicate key
    // never replaces a conflict found earlier.
    for (const ISC_STATUS code : FbClient::Codes(status)) {
        if (FbClient::IsLossCode(code)) {
            error.Kind = TKind::ConnectionLost;
            // Leaves the loop, unlike the breaks inside the switch: a lost connection outweighs
            // whatever else the vector holds.
            break;
        }
        switch (code) {
        case isc_lock_timeout:
            error.Kind = TKind::LockTimeout;
            return error;
        case isc_deadlock:
        case isc_update_conflict:
        case isc_lock_conflict:
            error.Kind = TKind::Conflict;
            break;
        case isc_unique_key_violation:
        case isc_no_dup:
            if (error.Kind == TKind::Other)
                error.Kind = TKind::DuplicateKey;
            break;
        case isc_cancelled:
            error.Kind = TKind::Cancelled;
            return error;
        case isc_read_only_database:
            error.Kind = TKind::ReadOnly;
            return error;
        default:
            break;
        }
    }
    return error;
}

// For failures found without asking the server. The kind is Other; a caller that knows better sets
// it afterwards, as Begin does.
TFbError TFbError::Local(const QString& text) {
    TFbError error;
    error.Kind = TKind::Other;
    error.Text = text;
    return error;
}

// ------------------------------------------------------------------ transaction

TFbWriteTransaction::TFbWriteTransaction(isc_db_handle database, int lockTimeoutS)
    : FDatabase(database), FLockTimeoutS(qBound(1, lockTimeoutS, 32767)) {}

// After a successful Commit the handle is 0 and this does nothing.
TFbWriteTransaction::~TFbWriteTransaction() {
    Rollback();
}

bool TFbWriteTransaction::Begin() {
    FError = {};
    // A second Begin stays in the running transaction, so a single Commit ends the work of both.
    if (FHandle)
        return true;
    if (!FDatabase) {
        FError = TFbError::Local(QStringLiteral("No attachment"));
        FError.Kind = TFbError::TKind::ConnectionLost;
        return false;
    }
    const auto timeout = ISC_USHORT(FLockTimeoutS);
    // The timeout follows its byte count, low byte first: 300 seconds are sent as 2, 44, 1. The
    // constructor's limit of 32767 keeps it within these two bytes. A locked record is waited for
    // that long before the statement fails.
    const char parameters[] = {isc_tpb_version3,     isc_tpb_write,        isc_tpb_concurrency,
                               isc_tpb_wait,         isc_tpb_lock_timeout, 2,
                               char(timeout & 0xff), char(timeout >> 8)};
    ISC_STATUS_ARRAY status{};
    if (isc_start_transaction(status, &FHandle, 1, &FDatabase, ISC_USHORT(sizeof parameters), parameters)) {
        FHandle = 0;
        FError = TFbError::FromStatus(status);
        return false;
    }
    return true;
}

bool TFbWriteTransaction::Commit() {
    FError = {};
    if (!FHandle)
        return false;
    ISC_STATUS_ARRAY status{};
    // After a failed commit the handle is kept, so the transaction can still be rolled back, at
    // the latest by the destructor.
    if (isc_commit_transaction(status, &FHandle)) {
        FError = TFbError::FromStatus(status);
        return false;
    }
    FHandle = 0;
    return true;
}

void TFbWriteTransaction::Rollback() {
    if (!FHandle)
        return;
    ISC_STATUS_ARRAY status{};
    if (isc_rollback_transaction(status, &FHandle))
        FHandle = 0; // a lost attachment takes the transaction with it
}

// ------------------------------------------------------------------ statement

TFbQuery::~TFbQuery() {
    Free();
}

// DSQL_drop gives up the statement itself; the DSQL_close used in exec and finish ends only its
// cursor and keeps it prepared.
void TFbQuery::Free() {
    if (FStatement) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &FStatement, DSQL_drop);
        FStatement = 0;
    }
}

// Always answers false, so callers can return it directly. With the row flags dropped, value
// answers invalid until another row is read.
bool TFbQuery::Fail(const ISC_STATUS* status) {
    FError = TFbError::FromStatus(status);
    FHasRow = FRowPending = false;
    return false;
}

bool TFbQuery::Fail(const QString& text) {
    FError = TFbError::Local(text);
    FHasRow = FRowPending = false;
    return false;
}

// Drops everything the former statement left, bound values included, so bindValue has to come
// after prepare.
bool TFbQuery::prepare(const QString& sql) {
    Free();
    FError = {};
    FValues.clear();
    FParamNames.clear();
    FColumns.clear();
    FHasRow = FRowPending = FCursorOpen = FPrepared = false;
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_allocate_statement(status, FTransaction.Database(), &FStatement))
        return Fail(status);
    const QByteArray text = PositionalSql(sql, FParamNames).toUtf8();
    // A first guess at the number of columns. A statement with 35 reports sqld 35 against sqln 20
    // and is described again with room for all.
    FOutput.Size(20);
    if (isc_dsql_prepare(status, FTransaction.Handle(), &FStatement, 0, text.constData(), SQL_DIALECT_V6,
                         FOutput.Get()))
        return Fail(status);
    if (FOutput.Get()->sqld > FOutput.Get()->sqln) {
        // Copied first, because Size clears the descriptor it is read from.
        const int count = FOutput.Get()->sqld;
        FOutput.Size(count);
        if (isc_dsql_describe(status, &FStatement, SQL_DIALECT_V6, FOutput.Get()))
            return Fail(status);
    }
    // The statement type decides how rows arrive: a procedure returns its one row with the
    // execute, a query is fetched through a cursor. Firebird also reports an INSERT with RETURNING
    // as a procedure.
    const char items[] = {isc_info_sql_stmt_type};
    char answer[16] = {};
    if (isc_dsql_sql_info(status, &FStatement, sizeof items, items, sizeof answer, answer))
        return Fail(status);
    if (answer[0] == isc_info_sql_stmt_type) {
        // The answer holds the item code in one byte, the length in two and then the value, hence
        // the offsets 1 and 3.
        const short length = short(isc_vax_integer(answer + 1, 2));
        FIsProcedure = isc_vax_integer(answer + 3, length) == isc_info_sql_stmt_exec_procedure;
    }
    XSQLDA* output = FOutput.Get();
    // Sized once before the loop, since the descriptors keep pointers into both vectors.
    FOutputData.assign(size_t(output->sqld), {});
    FOutputNulls.assign(size_t(output->sqld), 0);
    for (int i = 0; i < output->sqld; ++i) {
        XSQLVAR& var = output->sqlvar[i];
        const int base = var.sqltype & ~1;
        // A VARYING value carries a two-byte length in front: with sqllen 40 the buffer takes 40 +
        // 2 + 1 = 43 bytes.
        FOutputData[size_t(i)].assign(size_t(var.sqllen) + (base == SQL_VARYING ? sizeof(short) : 0) + 1, 0);
        var.sqldata = FOutputData[size_t(i)].data();
        var.sqlind = &FOutputNulls[size_t(i)];
        // Stored in upper case, as value looks them up, so column names match in any letter case.
        FColumns.insert(QString::fromUtf8(var.aliasname, var.aliasname_length).toUpper(), i);
    }
    // One slot for each name found. Should the server describe more parameters than that, the
    // count check in Bind refuses the statement in exec.
    FInput.Size(qMax(1, int(FParamNames.size())));
    if (isc_dsql_describe_bind(status, &FStatement, SQL_DIALECT_V6, FInput.Get()))
        return Fail(status);
    // Set last, so exec refuses a statement whose prepare stopped at any step above.
    FPrepared = true;
    return true;
}

// The name has to include its colon, as PositionalSql stores it; ":id" and ":ID" are the same
// parameter.
void TFbQuery::bindValue(const QString& name, const QVariant& value) {
    FValues.insert(name.toUpper(), value);
}

bool TFbQuery::exec() {
    if (!FPrepared) // the failed prepare's error stays
        return FError.IsValid() ? false : Fail(QStringLiteral("No statement prepared"));
    FError = {};
    FHasRow = FRowPending = false;
    ISC_STATUS_ARRAY status{};
    // A statement run before: its cursor is closed first.
    if (std::exchange(FCursorOpen, false))
        isc_dsql_free_statement(status, &FStatement, DSQL_close);
    QVariantList params;
    // Builds one value for each question mark, in statement order. A name used twice gives its
    // value twice; one never bound gives an invalid QVariant, which Bind sends as Null.
    for (const QString& name : std::as_const(FParamNames))
        params << FValues.value(name);
    QString bindError;
    if (!FBinder.Bind(FInput.Get(), params, FTransaction.Database(), FTransaction.Handle(), bindError))
        return Fail(bindError);
    XSQLDA* input = FInput.Get()->sqld > 0 ? FInput.Get() : nullptr;
    std::memset(status, 0, sizeof status);
    if (FIsProcedure) {
        XSQLDA* output = FOutput.Get()->sqld > 0 ? FOutput.Get() : nullptr;
        if (isc_dsql_execute2(status, FTransaction.Handle(), &FStatement, SQL_DIALECT_V6, input, output))
            return Fail(status);
        // The row already lies in the output buffers; the flag lets next hand it out exactly once.
        FRowPending = output != nullptr;
        return true;
    }
    if (isc_dsql_execute(status, FTransaction.Handle(), &FStatement, SQL_DIALECT_V6, input))
        return Fail(status);
    // Only a statement with output columns leaves a cursor to close.
    FCursorOpen = FOutput.Get()->sqld > 0;
    return true;
}

bool TFbQuery::next() {
    FHasRow = false;
    if (FIsProcedure) {
        FHasRow = std::exchange(FRowPending, false);
    } else if (FStatement && FOutput.Get()->sqld > 0) {
        ISC_STATUS_ARRAY status{};
        const ISC_STATUS fetched = isc_dsql_fetch(status, &FStatement, SQL_DIALECT_V6, FOutput.Get());
        // A fetch answers 0 for a row and 100 after the last one; anything else is an error.
        if (fetched != 0 && fetched != 100)
            return Fail(status);
        FHasRow = fetched == 0;
    }
    // The values are copied now, because the next fetch overwrites the buffers. Blob contents are
    // read here as well, while the transaction they belong to is still open.
    FRow.clear();
    if (FHasRow) {
        for (int i = 0; i < FOutput.Get()->sqld; ++i)
            FRow.push_back(ReadColumn(i));
    }
    return FHasRow;
}

// Ends the cursor but keeps the statement prepared, so exec can run it again with the same or new
// values.
void TFbQuery::finish() {
    FHasRow = FRowPending = false;
    if (FStatement && std::exchange(FCursorOpen, false)) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &FStatement, DSQL_close);
    }
}

QVariant TFbQuery::value(const QString& column) const {
    const auto at = FColumns.constFind(column.toUpper());
    return at == FColumns.constEnd() ? QVariant() : value(*at);
}

// Without a current row, or with an index out of range, the answer is an invalid QVariant, the
// same as for a Null column.
QVariant TFbQuery::value(int column) const {
    return FHasRow && column >= 0 && size_t(column) < FRow.size() ? FRow[size_t(column)] : QVariant();
}

QVariant TFbQuery::ReadColumn(int column) const {
    const XSQLVAR& var = FOutput.Get()->sqlvar[column];
    // The indicator means something only when the type's low bit marks the column as nullable.
    if ((var.sqltype & 1) && *var.sqlind < 0)
        return QVariant();
    const char* data = var.sqldata;
    // The argument serves only for its type; its value is overwritten from the buffer. A stored
    // 1250 with scale -2 comes out as the double 12.5, an unscaled 8-byte number as qlonglong and
    // a smaller one as int.
    auto number = [&](auto raw) -> QVariant {
        std::memcpy(&raw, data, sizeof raw);
        if (var.sqlscale < 0)
            return Scaled(qint64(raw), var.sqlscale);
        if constexpr (sizeof raw > 4)
            return qlonglong(raw);
        else
            return int(raw);
    };
    switch (var.sqltype & ~1) {
    case SQL_VARYING: {
        short length = 0;
        std::memcpy(&length, data, sizeof length);
        // The length counts bytes, and the text begins right after it.
        return QString::fromUtf8(data + sizeof length, length);
    }
    case SQL_TEXT:
        // A CHAR column arrives padded with blanks to its full length, and the padding is kept.
        return QString::fromUtf8(data, var.sqllen);
    case SQL_SHORT:
        return number(short(0));
    case SQL_LONG:
        return number(ISC_LONG(0));
    case SQL_INT64:
        return number(ISC_INT64(0));
    case SQL_BOOLEAN:
        return bool(*reinterpret_cast<const unsigned char*>(data));
    case SQL_FLOAT: {
        float value = 0;
        std::memcpy(&value, data, sizeof value);
        return double(value);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        return value;
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP value{};
        std::memcpy(&value, data, sizeof value);
        return ListTime::ToDateTime(ListTime::FromFirebird(value.timestamp_date, value.timestamp_time));
    }
    case SQL_TYPE_DATE: {
        ISC_DATE value = 0;
        std::memcpy(&value, data, sizeof value);
        return QDate::fromJulianDay(ListTime::JulianDayFromFirebird(value));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME value = 0;
        std::memcpy(&value, data, sizeof value);
        return QTime::fromMSecsSinceStartOfDay(ListTime::MsecsFromFirebird(value));
    }
    case SQL_BLOB: {
        ISC_STATUS_ARRAY status{};
        QByteArray bytes;
        if (!FbClient::ReadBlob(FTransaction.Database(), FTransaction.Handle(), var, bytes, status))
            return QVariant();
        // Subtype 1 marks a text blob, which is decoded as UTF-8; other subtypes are returned as
        // raw bytes.
        if (var.sqlsubtype == 1)
            return QString::fromUtf8(bytes);
        return bytes;
    }
    default:
        return QVariant();
    }
}

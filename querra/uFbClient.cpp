/*
 * Wraps the Firebird client API: attachment test, error texts, a transaction and a prepared
 * statement that copies its rows into an item model. Prepare allocates the statement, sizes the
 * output descriptor, binds a buffer to each column and reads the statement type; Execute or Open
 * relies on all of that, and on an active transaction. Each fetch overwrites the same buffers, so
 * Value converts a row before the next one arrives. Failures come back as false with the text from
 * FbErrorText.
 */
#include "uFbClient.h"

#include <QDate>
#include <QDateTime>
#include <QStandardItemModel>
#include <QTime>

#include <cstring>

namespace Querra {

namespace {

constexpr unsigned short kDialect = SQL_DIALECT_V6;

// Read committed, record versions (a row being changed by another
// transaction reads as its last committed version) and no waiting on locks.
constexpr char kTransactionParameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                           isc_tpb_rec_version, isc_tpb_nowait};

// The descriptor ends in an array whose length varies, so it lives in raw bytes. The pointer is
// good only until the storage is sized again.
XSQLDA* AsSqlda(std::vector<char>& storage) {
    return reinterpret_cast<XSQLDA*>(storage.data());
}

void SizeSqlda(std::vector<char>& storage, int columns) {
    // Zeroing also clears the old column entries and their pointers. sqln is the room offered; the
    // server reports the number really needed in sqld.
    storage.assign(XSQLDA_LENGTH(columns), 0);
    XSQLDA* sqlda = AsSqlda(storage);
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<ISC_SHORT>(columns);
}

// A scaled integer as its exact decimal text ("-0.05" for -5 at scale -2).
QString ScaledText(qint64 value, int scale) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude
    // does not fit a signed one.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    QString digits = QString::number(magnitude);
    // Expects a negative scale, which Value checks before calling. For -5 at scale -2: the digits
    // "5" are padded to "005", the point goes in at position 1 to give "0.05", and the sign comes
    // last.
    const int decimals = -scale;
    if (digits.size() <= decimals)
        digits = QString(decimals - digits.size() + 1, '0') + digits;
    digits.insert(digits.size() - decimals, '.');
    return negative ? '-' + digits : digits;
}

QDate FbDate(ISC_DATE days) {
    // Day 0 is 17 November 1858, so day 40587 is 1 January 1970; earlier dates are negative
    // counts.
    return QDate(1858, 11, 17).addDays(days);
}

// ISC_TIME counts ten-thousandths of a second.
QTime FbTime(ISC_TIME time) {
    // QTime holds milliseconds, so the fourth decimal is dropped: 12345 units, or 1.2345 seconds,
    // become 1234 ms. A whole day is 86400000 ms, which fits an int.
    return QTime(0, 0).addMSecs(static_cast<int>(time / 10));
}

} // namespace

QString FbErrorText(const ISC_STATUS* status) {
    QStringList lines;
    const ISC_STATUS* vector = status;
    char buffer[1024];
    // Each call writes one message and moves vector on to the next, returning 0 at the end. The
    // walk uses a copy of the pointer, so status[1], the main error code, is still at hand for the
    // fallback text.
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        lines << QString::fromUtf8(buffer);
    return lines.isEmpty() ? QStringLiteral("Firebird error %1").arg(status[1]) : lines.join('\n');
}

bool FbIsAttached(isc_db_handle handle) {
    if (handle == 0)
        return false;
    ISC_STATUS_ARRAY status{};
    const char items[] = {isc_info_attachment_id, isc_info_end};
    char answer[32];
    // Requests one small item just to see whether the server answers; the answer is not read. A
    // stale handle gives an error status and so false.
    return isc_database_info(status, &handle, sizeof items, items, sizeof answer, answer) == 0;
}

TFbTransaction::~TFbTransaction() {
    // A destructor has nobody to report to, so the text is dropped. With no open transaction,
    // Rollback does nothing.
    QString ignored;
    Rollback(ignored);
}

bool TFbTransaction::Start(QString& error) {
    // An open transaction is kept and counts as success; a caller that needs a fresh one has to
    // end the old one first, as BeginStatement does.
    if (IsActive())
        return true;
    ISC_STATUS_ARRAY status{};
    if (isc_start_transaction(status, &handle_, 1, &database_,
                              static_cast<unsigned short>(sizeof kTransactionParameters),
                              kTransactionParameters)) {
        handle_ = 0;
        error = FbErrorText(status);
        return false;
    }
    return true;
}

bool TFbTransaction::Commit(QString& error) {
    if (!IsActive())
        return false;
    ISC_STATUS_ARRAY status{};
    // On success the client library sets the handle to zero. On failure it is left alone, so the
    // transaction can still be rolled back.
    if (isc_commit_transaction(status, &handle_)) {
        error = FbErrorText(status);
        return false;
    }
    return true;
}

bool TFbTransaction::Rollback(QString& error) {
    if (!IsActive())
        return false;
    ISC_STATUS_ARRAY status{};
    if (isc_rollback_transaction(status, &handle_)) {
        error = FbErrorText(status);
        // An attachment that is gone takes its transactions with it; the
        // handle must not be used again.
        handle_ = 0;
        return false;
    }
    return true;
}

TFbStatement::~TFbStatement() {
    Free();
}

void TFbStatement::Free() {
    if (handle_ == 0)
        return;
    ISC_STATUS_ARRAY status{};
    isc_dsql_free_statement(status, &handle_, DSQL_drop);
    handle_ = 0;
}

bool TFbStatement::Prepare(const QString& sql, QString& error) {
    // Drops an earlier statement, so one object can prepare several texts in turn.
    Free();
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_allocate_statement(status, transaction_.Database(), &handle_)) {
        handle_ = 0;
        error = FbErrorText(status);
        return false;
    }
    // Room for one column to begin with; Describe enlarges it when the statement has more.
    SizeSqlda(sqlda_, 1);
    const QByteArray text = sql.toUtf8();
    // Length 0: the text is read up to its terminating zero, so statements
    // longer than 64 KB are not cut.
    if (isc_dsql_prepare(status, transaction_.Handle(), &handle_, 0, text.constData(), kDialect,
                         AsSqlda(sqlda_))) {
        error = FbErrorText(status);
        Free();
        return false;
    }
    return Describe(error) && ReadStatementType(error);
}

bool TFbStatement::Describe(QString& error) {
    // Prepare has already filled the descriptor if the columns fit. With 5 columns and room for 1,
    // sqld is 5 and sqln is 1, so the storage is sized again and the server asked again.
    const int columns = AsSqlda(sqlda_)->sqld;
    if (columns > AsSqlda(sqlda_)->sqln) {
        SizeSqlda(sqlda_, columns);
        ISC_STATUS_ARRAY status{};
        if (isc_dsql_describe(status, &handle_, kDialect, AsSqlda(sqlda_))) {
            error = FbErrorText(status);
            return false;
        }
    }
    // Must come after any resizing, since the buffer pointers are written into the descriptor. A
    // statement without output columns ends up with no buffers, which ReturnsRows and Execute
    // test.
    BindOutput();
    return true;
}

bool TFbStatement::ReadStatementType(QString& error) {
    const char items[] = {isc_info_sql_stmt_type};
    char answer[16];
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_sql_info(status, &handle_, sizeof items, items, sizeof answer, answer)) {
        error = FbErrorText(status);
        return false;
    }
    statementType_ = 0;
    if (answer[0] == isc_info_sql_stmt_type) {
        // The answer is the item byte, a two-byte length with the low byte first, then the value.
        // A length of 4 0 followed by 1 0 0 0 reads as length 4 and type 1. An answer that starts
        // with another byte leaves the type at 0.
        const short length = static_cast<short>(isc_vax_integer(answer + 1, 2));
        statementType_ = static_cast<int>(isc_vax_integer(answer + 3, length));
    }
    return true;
}

void TFbStatement::BindOutput() {
    XSQLDA* sqlda = AsSqlda(sqlda_);
    buffers_.assign(sqlda->sqld, QByteArray());
    nullFlags_.assign(sqlda->sqld, 0);
    for (int i = 0; i < sqlda->sqld; ++i) {
        XSQLVAR& column = sqlda->sqlvar[i];
        // The lowest bit of sqltype only tells whether the column may be null, so it is masked off
        // to compare types.
        const int type = column.sqltype & ~1;
        // A varying text carries its length in two bytes before the text.
        buffers_[i].resize(column.sqllen + (type == SQL_VARYING ? 2 : 0) + 1);
        // The descriptor now points into buffers_ and nullFlags_; neither may be resized or
        // reassigned while the statement is in use.
        column.sqldata = buffers_[i].data();
        column.sqlind = &nullFlags_[i];
        // Setting the null bit makes the server fill the indicator for each column, and Value
        // depends on it.
        column.sqltype = static_cast<ISC_SHORT>(column.sqltype | 1);
    }
}

bool TFbStatement::ReturnsRows() const {
    if (statementType_ == isc_info_sql_stmt_select || statementType_ == isc_info_sql_stmt_select_for_upd)
        return true;
    // A procedure call counts only when it has output columns.
    return statementType_ == isc_info_sql_stmt_exec_procedure && !buffers_.empty();
}

bool TFbStatement::Execute(QString& error) {
    ISC_STATUS_ARRAY status{};
    // A procedure's single output row comes back with the execution itself and is not fetched, so
    // it needs somewhere to go; here it is received and left unused.
    const bool singleton = statementType_ == isc_info_sql_stmt_exec_procedure && !buffers_.empty();
    const ISC_STATUS failed =
        singleton
            ? isc_dsql_execute2(status, transaction_.Handle(), &handle_, kDialect, nullptr, AsSqlda(sqlda_))
            : isc_dsql_execute(status, transaction_.Handle(), &handle_, kDialect, nullptr);
    if (failed) {
        error = FbErrorText(status);
        return false;
    }
    // Executing a select opens a cursor. Closing it keeps the statement prepared for another run.
    if (statementType_ == isc_info_sql_stmt_select || statementType_ == isc_info_sql_stmt_select_for_upd)
        isc_dsql_free_statement(status, &handle_, DSQL_close);
    return true;
}

// Replaces the model's content with the rows of the prepared statement. The old content is gone
// even when execution fails, and rows fetched before an error remain.
bool TFbStatement::Open(QStandardItemModel& model, QString& error) {
    model.clear();
    XSQLDA* sqlda = AsSqlda(sqlda_);
    QStringList headers;
    for (int i = 0; i < sqlda->sqld; ++i) {
        const XSQLVAR& column = sqlda->sqlvar[i];
        // The alias is what the query calls the column; it is not zero-terminated, so its length
        // has to be passed.
        headers << QString::fromUtf8(column.aliasname, column.aliasname_length);
    }
    model.setColumnCount(static_cast<int>(headers.size()));
    model.setHorizontalHeaderLabels(headers);

    auto addRow = [&] {
        QList<QStandardItem*> row;
        for (int i = 0; i < sqlda->sqld; ++i) {
            auto* item = new QStandardItem;
            // The value keeps its type, so the sorting proxy compares numbers and dates as such
            // and not as text.
            item->setData(Value(sqlda->sqlvar[i]), Qt::DisplayRole);
            item->setEditable(false);
            row << item;
        }
        model.appendRow(row);
    };

    ISC_STATUS_ARRAY status{};
    // The single row of a procedure arrives with the execution; there is no cursor to fetch from
    // or close.
    if (statementType_ == isc_info_sql_stmt_exec_procedure) {
        if (isc_dsql_execute2(status, transaction_.Handle(), &handle_, kDialect, nullptr, sqlda)) {
            error = FbErrorText(status);
            return false;
        }
        addRow();
        return true;
    }
    if (isc_dsql_execute(status, transaction_.Handle(), &handle_, kDialect, nullptr)) {
        error = FbErrorText(status);
        return false;
    }
    ISC_STATUS fetched;
    // The fetch returns 0 for a row, 100 after the last one and anything else for an error.
    while ((fetched = isc_dsql_fetch(status, &handle_, kDialect, sqlda)) == 0)
        addRow();
    const bool ended = fetched == 100;
    if (!ended)
        error = FbErrorText(status);
    ISC_STATUS_ARRAY closeStatus{};
    isc_dsql_free_statement(closeStatus, &handle_, DSQL_close);
    return ended;
}

QVariant TFbStatement::Value(const XSQLVAR& column) {
    // The indicator is -1 for null; the buffer may then still hold the previous row's data, so it
    // must be tested first.
    if (*column.sqlind == -1)
        return {};
    const char* data = column.sqldata;
    switch (column.sqltype & ~1) {
    case SQL_TEXT: {
        // Fixed-length text comes padded with blanks to its byte length.
        QString text = QString::fromUtf8(data, column.sqllen);
        // CHAR(5) holding "ab" arrives as "ab" and three blanks and is shown as "ab"; blanks
        // stored on purpose at the end go too.
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    }
    case SQL_VARYING: {
        short length;
        // The values are copied out with memcpy because a byte buffer promises no alignment for
        // the wider types read below.
        std::memcpy(&length, data, sizeof length);
        return QString::fromUtf8(data + 2, length);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        qint64 value = 0;
        const int type = column.sqltype & ~1;
        if (type == SQL_SHORT) {
            ISC_SHORT v;
            std::memcpy(&v, data, sizeof v);
            value = v;
        } else if (type == SQL_LONG) {
            ISC_LONG v;
            std::memcpy(&v, data, sizeof v);
            value = v;
        } else {
            ISC_INT64 v;
            std::memcpy(&v, data, sizeof v);
            value = v;
        }
        // Scaled numbers become text so that no digit is lost to floating point: 12345 at scale -2
        // is "123.45". Unscaled ones stay integers.
        return column.sqlscale < 0 ? QVariant(ScaledText(value, column.sqlscale)) : QVariant(value);
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, data, sizeof v);
        return static_cast<double>(v);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE v;
        std::memcpy(&v, data, sizeof v);
        return FbDate(v);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME v;
        std::memcpy(&v, data, sizeof v);
        return FbTime(v);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP v;
        std::memcpy(&v, data, sizeof v);
        return QDateTime(FbDate(v.timestamp_date), FbTime(v.timestamp_time));
    }
    case SQL_BOOLEAN:
        return *reinterpret_cast<const unsigned char*>(data) != 0;
    case SQL_BLOB:
        // The row holds only the blob's id, so its content is read now, in the transaction that
        // fetched the row.
        return BlobValue(column);
    case SQL_ARRAY:
        return QStringLiteral("(ARRAY)");
    default:
        // A type not listed above gives an empty cell, just as a null does.
        return {};
    }
}

// A text blob is read whole; any other kind is only named.
QVariant TFbStatement::BlobValue(const XSQLVAR& column) {
    if (column.sqlsubtype != isc_blob_text)
        return QStringLiteral("(BLOB)");
    ISC_QUAD id;
    std::memcpy(&id, column.sqldata, sizeof id);
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    if (isc_open_blob2(status, transaction_.Database(), transaction_.Handle(), &blob, &id, 0, nullptr))
        return QStringLiteral("(BLOB)");
    QByteArray bytes;
    char segment[8192];
    unsigned short length = 0;
    while (true) {
        const ISC_STATUS result = isc_get_segment(status, &blob, &length, sizeof segment, segment);
        // isc_segment means that the segment is longer than the buffer and the next call brings
        // more of it, so its bytes count like a full one. Any other non-zero result, the end of
        // the blob included, leaves the loop.
        if (result != 0 && result != isc_segment)
            break;
        bytes.append(segment, length);
    }
    isc_close_blob(status, &blob);
    // Decoded only once all bytes are together, since a character of several bytes may be split
    // between two reads.
    return QString::fromUtf8(bytes);
}

} // namespace Querra

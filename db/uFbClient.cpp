/*
 * Wraps the Firebird C API for code that works on an attachment Qt's QIBASE driver opened: status
 * vectors become texts and code lists, blobs are read and written in segments, and Qt values are
 * bound to parameters. The database and transaction handles belong to the caller; only blob
 * handles are opened and closed here. TInputBinder rewrites the described parameters to match the
 * data it holds, and their pointers lead into the binder, so it must live until the statement has
 * run. TCancellableAttachment shares one handle between a worker and a cancelling thread under a
 * mutex.
 */
#include "uFbClient.h"

#include "uListTime.h"

#include <QSqlDriver>
#include <QStringList>

#include <cstring>

namespace FbClient {

isc_db_handle HandleOf(const QSqlDatabase& db) {
    if (!db.isValid() || !db.driver())
        return 0;
    const QVariant value = db.driver()->handle();
    // The handle comes wrapped in a QVariant and is read as raw memory below, so a value of
    // another size is turned away first.
    if (!value.isValid() || value.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return 0;
    return *static_cast<const isc_db_handle*>(value.constData());
}

QString ErrorText(const ISC_STATUS* status) {
    QStringList lines;
    // fb_interpret moves this pointer on with each message and returns 0 at the end. Working on a
    // copy keeps status at the start for the fallback, which shows the first code.
    const ISC_STATUS* vector = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        lines << QString::fromUtf8(buffer);
    return lines.isEmpty() ? QStringLiteral("Firebird error %1").arg(status[1])
                           : lines.join(QLatin1Char('\n'));
}

bool IsLossCode(ISC_STATUS code) {
    switch (code) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_net_connect_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_shutdown:
    case isc_shutinprog:
    case isc_att_shutdown:
    case isc_bad_db_handle:
        return true;
    default:
        return false;
    }
}

// For gds, A, cstring, length, pointer, gds, B, end the index takes 0, 2, 5 and 7, and the result
// is A, B. The loop bound keeps status[i + 1] inside the vector.
std::vector<ISC_STATUS> Codes(const ISC_STATUS* status) {
    std::vector<ISC_STATUS> codes;
    // Clusters of (argument type, value); a counted string has two values.
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end; i += 2) {
        if (status[i] == isc_arg_gds)
            codes.push_back(status[i + 1]);
        if (status[i] == isc_arg_cstring)
            ++i;
    }
    return codes;
}

// bytes is cleared only once the blob is open; when a later read fails, it holds the part read so
// far.
bool ReadBlob(isc_db_handle* database, isc_tr_handle* transaction, const XSQLVAR& var, QByteArray& bytes,
              ISC_STATUS* status) {
    ISC_QUAD id;
    // sqldata is a plain byte buffer without promised alignment, so the id is copied out instead
    // of read through a cast.
    std::memcpy(&id, var.sqldata, sizeof id);
    isc_blob_handle blob = 0;
    if (isc_open_blob2(status, database, transaction, &blob, &id, 0, nullptr))
        return false;
    bytes.clear();
    char segment[8192];
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS result = isc_get_segment(status, &blob, &length, sizeof segment, segment);
        // isc_segment is no failure: the segment was longer than the buffer and its rest follows.
        // A segment of 10000 bytes arrives as 8192 and 1808.
        if (result != 0 && result != isc_segment)
            break;
        bytes.append(segment, length);
    }
    // The normal end is itself reported as an error code, the one stop that counts as complete.
    // The close gets its own vector so that status still tells why reading stopped.
    const bool ended = status[1] == isc_segstr_eof;
    ISC_STATUS_ARRAY closing{};
    isc_close_blob(closing, &blob);
    return ended;
}

// Makes room for at least one column, even when asked for none. The old content is zeroed and may
// move, so pointers from an earlier Get are no longer valid.
void TSqlda::Size(int columns) {
    Storage.assign(XSQLDA_LENGTH(columns < 1 ? 1 : columns), 0);
    Get()->version = SQLDA_VERSION1;
    Get()->sqln = ISC_SHORT(columns < 1 ? 1 : columns);
}

bool TInputBinder::Bind(XSQLDA* sqlda, const QVariantList& params, isc_db_handle* database,
                        isc_tr_handle* transaction, QString& error) {
    if (sqlda->sqld != params.size()) {
        error = QStringLiteral("The statement takes %1 values, %2 were given")
                    .arg(sqlda->sqld)
                    .arg(params.size());
        return false;
    }
    // Both vectors get their full size before the loop, because the descriptors keep pointers to
    // the elements and growth would move them.
    FData.assign(size_t(sqlda->sqld), {});
    FNulls.assign(size_t(sqlda->sqld), 0);
    for (int i = 0; i < sqlda->sqld; ++i) {
        XSQLVAR& var = sqlda->sqlvar[i];
        QByteArray& data = FData[size_t(i)];
        const QVariant& value = params.at(i);
        var.sqlind = &FNulls[size_t(i)];
        // The low bit of sqltype is only the nullable flag. A blob parameter stays SQL_BLOB on
        // both the null and the value path, so binding the same descriptor again still recognises
        // it.
        const bool isBlob = (var.sqltype & ~1) == SQL_BLOB;
        // Marked nullable, so that the server looks at sqlind.
        var.sqltype = ISC_SHORT(var.sqltype | 1);
        if (value.isNull() || !value.isValid()) {
            FNulls[size_t(i)] = -1;
            // A null still gets a zeroed buffer of at least the described length; the two extra
            // bytes leave room for the length prefix of a VARYING.
            data.resize(qMax<int>(var.sqllen, 8) + 2);
            data.fill(0);
            var.sqldata = data.data();
            continue;
        }
        if (isBlob) {
            const QByteArray bytes =
                value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
            if (!WriteBlob(var, data, bytes, database, transaction, error))
                return false;
            continue;
        }
        // The described scale must go, since values are sent unscaled: with -2 left in place, an
        // integer 5 would be read as 0.05.
        var.sqlscale = 0;
        switch (value.typeId()) {
        case QMetaType::QDateTime: {
            const ListTime::TWallMsecs wall = ListTime::FromDateTime(value.toDateTime());
            ISC_TIMESTAMP stamp;
            // Rounds down before the epoch too: a wall time of -1 ms gives day -1 and 86399999 ms
            // into it. Plain division would give day 0 and a negative time.
            const qint64 days = wall >= 0 ? wall / ListTime::kMsecsPerDay
                                          : (wall - ListTime::kMsecsPerDay + 1) / ListTime::kMsecsPerDay;
            stamp.timestamp_date = ISC_DATE(days + ListTime::kUnixDayZero - ListTime::kFirebirdDayZero);
            // Firebird counts the time of day in ten-thousandths of a second, hence the factor 10.
            stamp.timestamp_time = ISC_TIME((wall - days * ListTime::kMsecsPerDay) * 10);
            data = QByteArray(reinterpret_cast<const char*>(&stamp), sizeof stamp);
            var.sqltype = SQL_TIMESTAMP + 1;
            var.sqllen = sizeof stamp;
            break;
        }
        case QMetaType::QTime: {
            const ISC_TIME time = ISC_TIME(value.toTime().msecsSinceStartOfDay() * 10);
            data = QByteArray(reinterpret_cast<const char*>(&time), sizeof time);
            var.sqltype = SQL_TYPE_TIME + 1;
            var.sqllen = sizeof time;
            break;
        }
        case QMetaType::QDate: {
            const ISC_DATE date = ISC_DATE(value.toDate().toJulianDay() - ListTime::kFirebirdDayZero);
            data = QByteArray(reinterpret_cast<const char*>(&date), sizeof date);
            var.sqltype = SQL_TYPE_DATE + 1;
            var.sqllen = sizeof date;
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool: {
            const ISC_INT64 number = value.toLongLong();
            data = QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
            var.sqltype = SQL_INT64 + 1;
            var.sqllen = sizeof number;
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double number = value.toDouble();
            data = QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
            var.sqltype = SQL_DOUBLE + 1;
            var.sqllen = sizeof number;
            break;
        }
        default: {
            data = value.toString().toUtf8();
            var.sqltype = SQL_TEXT + 1;
            // The length is in UTF-8 bytes, not characters: one Cyrillic letter counts 2.
            var.sqllen = ISC_SHORT(data.size());
            var.sqlsubtype = 4; // UTF8, the attachment's character set
            break;
        }
        }
        // The subtype described for the parameter does not apply to the type bound in its place;
        // only text keeps the one set above.
        if ((var.sqltype & ~1) != SQL_TEXT)
            var.sqlsubtype = 0;
        // Taken last, because the assignments above replace the buffer.
        var.sqldata = data.data();
    }
    return true;
}

bool TInputBinder::WriteBlob(XSQLVAR& var, QByteArray& data, const QByteArray& bytes, isc_db_handle* database,
                             isc_tr_handle* transaction, QString& error) {
    if (!database || !transaction) {
        error = QStringLiteral("A blob value needs a transaction");
        return false;
    }
    ISC_STATUS_ARRAY status{};
    ISC_QUAD id{};
    isc_blob_handle blob = 0;
    if (isc_create_blob2(status, database, transaction, &blob, &id, 0, nullptr)) {
        error = ErrorText(status);
        return false;
    }
    constexpr qsizetype kSegment = 32 * 1024;
    // 70000 bytes go out as 32768, 32768 and 4464, each fitting the 16-bit length. An empty value
    // writes no segment and leaves an empty blob, which is not Null.
    for (qsizetype at = 0; at < bytes.size(); at += kSegment) {
        const auto length = ISC_USHORT(qMin(kSegment, bytes.size() - at));
        if (isc_put_segment(status, &blob, length, bytes.constData() + at)) {
            // The text is taken before the cancel, which uses a vector of its own.
            error = ErrorText(status);
            ISC_STATUS_ARRAY closing{};
            isc_cancel_blob(closing, &blob);
            return false;
        }
    }
    if (isc_close_blob(status, &blob)) {
        error = ErrorText(status);
        return false;
    }
    // The parameter carries the new blob's id, not its content, and only after the close has
    // succeeded.
    data = QByteArray(reinterpret_cast<const char*>(&id), sizeof id);
    var.sqltype = SQL_BLOB + 1;
    var.sqllen = sizeof id;
    var.sqldata = data.data();
    return true;
}

void TCancellableAttachment::Set(isc_db_handle database) {
    QMutexLocker locker(&FLock);
    FDatabase = database;
}

void TCancellableAttachment::Cancel() {
    // Set before the lock is taken, so the worker can see the mark even when no handle is set yet
    // and there is nothing to stop on the server.
    FCancelled = true;
    QMutexLocker locker(&FLock);
    // The lock is held during the call, so a worker that calls Clear before it detaches waits here
    // and the handle stays valid for the cancel.
    if (FDatabase) {
        ISC_STATUS_ARRAY status{};
        fb_cancel_operation(status, &FDatabase, fb_cancel_raise);
    }
}

} // namespace FbClient

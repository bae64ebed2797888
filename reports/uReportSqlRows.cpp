/*
 * Runs a report's own SQL over the Firebird client API, in a read-only transaction of its own, and
 * hands out the rows. TReportSqlText checks the text before the server sees it and turns named
 * parameters into question marks; its methods rest on ForEachCodeChar, so they skip quotes and
 * comments alike. Open then starts the transaction, prepares, verifies the statement type, binds
 * and executes, in that order. TState owns the statement, transaction and buffers, so an early
 * return releases what exists. Next fetches into those buffers and Value converts from them, so a
 * value belongs to the latest fetched row.
 */
#include "uReportSqlRows.h"

#include "cConnectionFb.h"
#include "uReportTexts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <ibase.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr unsigned short kDialect = 3;

// Walks the text as the server's lexer does, calling code(i) for every
// character outside quotes and comments.
void ForEachCodeChar(const QString& sql, const std::function<void(int)>& code) {
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Ends on the closing quote, which the outer loop then steps over. In 'it''s' the pair
            // in the middle is skipped as one, so the text goes on to the last quote.
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c)
                        ++i; // a doubled quote stays inside
                    else
                        break;
                }
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else {
            code(i);
        }
    }
}

bool IsNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

struct TParameterUse {
    int Start; // the colon
    int Length;
    QString Name;
};

// Finds :NAME outside quotes and comments. Names come back in upper case, so :id and :ID are one
// parameter. A colon without a letter or underscore after it is left alone.
QList<TParameterUse> ParameterUses(const QString& sql) {
    QList<TParameterUse> uses;
    int skipUntil = -1;
    ForEachCodeChar(sql, [&](int i) {
        if (i < skipUntil || sql[i] != QLatin1Char(':') || i + 1 >= sql.size() || !IsNameStart(sql[i + 1]))
            return;
        int end = i + 1;
        while (end < sql.size() && IsNameChar(sql[end]))
            ++end;
        uses.append({i, end - i, sql.mid(i + 1, end - i - 1).toUpper()});
        skipUntil = end;
    });
    return uses;
}

QString StatusText(const ISC_STATUS* status) {
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS* vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        lines << QString::fromUtf8(buffer);
    return lines.join(QLatin1Char('\n'));
}

XSQLDA* AsSqlda(std::vector<char>& storage) {
    return reinterpret_cast<XSQLDA*>(storage.data());
}

void SizeSqlda(std::vector<char>& storage, int columns) {
    // XSQLDA has a variable number of column entries at its end, so its length depends on the
    // count; at least one entry is kept. Version and sqln have to be set before the client library
    // fills the rest.
    storage.assign(XSQLDA_LENGTH(columns < 1 ? 1 : columns), 0);
    AsSqlda(storage)->version = SQLDA_VERSION1;
    AsSqlda(storage)->sqln = static_cast<ISC_SHORT>(columns < 1 ? 1 : columns);
}

QDate FbDate(ISC_DATE value) {
    struct tm t {};
    // struct tm counts years from 1900 and months from 0: 124, 0 and 15 become 15 January 2024.
    isc_decode_sql_date(&value, &t);
    return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

QTime FbTime(ISC_TIME value) {
    // Firebird counts time in ten-thousandths of a second: noon is 432000000, which gives 43200000
    // ms.
    return QTime::fromMSecsSinceStartOfDay(int(value / 10));
}

} // namespace

// Lists a repeated parameter once, in order of first use; Positional lists it at each use.
QStringList TReportSqlText::DeclaredParameters(const QString& sql) {
    QStringList names;
    for (const TParameterUse& use : ParameterUses(sql))
        if (!names.contains(use.Name))
            names << use.Name;
    return names;
}

QString TReportSqlText::Positional(const QString& sql, QStringList& order) {
    order.clear();
    QString text = sql;
    const QList<TParameterUse> uses = ParameterUses(sql);
    // From the last use to the first, so the positions found earlier stay right. In A=:P1 AND
    // B=:P2 the uses start at 2 and 12; replacing the first one first would move the second to 10.
    for (auto it = uses.rbegin(); it != uses.rend(); ++it)
        text.replace(it->Start, it->Length, QLatin1Char('?'));
    // A name used twice stands here twice, because each question mark needs a value of its own.
    for (const TParameterUse& use : uses)
        order << use.Name;
    return text;
}

// Looks at the first word and at what follows the first semicolon. This refuses plain cases early
// with a clear message; the server's own answer in Open decides about the rest.
bool TReportSqlText::IsSingleSelect(const QString& sql, QString& error) {
    QString firstWord;
    bool inFirstWord = false;
    bool firstWordDone = false;
    int statementEnd = -1;
    bool textAfterEnd = false;
    ForEachCodeChar(sql, [&](int i) {
        const QChar c = sql[i];
        if (statementEnd >= 0) {
            // Spaces and further semicolons at the end are allowed: SELECT 1 FROM T;; passes,
            // while a word after the semicolon doesn't.
            if (!c.isSpace() && c != QLatin1Char(';'))
                textAfterEnd = true;
            return;
        }
        if (c == QLatin1Char(';')) {
            statementEnd = i;
            return;
        }
        if (!firstWordDone) {
            if (IsNameChar(c)) {
                inFirstWord = true;
                firstWord += c;
            } else if (inFirstWord || !c.isSpace()) {
                firstWordDone = true;
            }
        }
    });
    const QString word = firstWord.toUpper();
    if (word != QLatin1String("SELECT") && word != QLatin1String("WITH")) {
        error = ReportTexts::OneSelectOnly();
        return false;
    }
    if (textAfterEnd) {
        error = ReportTexts::OneStatementOnly();
        return false;
    }
    return true;
}

// A sequence is outside transaction control: a rollback doesn't take its step back. Open's
// read-only transaction therefore isn't enough, and the text itself is searched.
bool TReportSqlText::NamesNoSequence(const QString& sql, QString& error) {
    // The words of the text as the server reads them; a comment or a quote
    // between two name characters ends a word.
    QStringList words;
    int last = -2;
    ForEachCodeChar(sql, [&](int i) {
        const QChar c = sql[i];
        if (!IsNameChar(c)) {
            last = -2;
            return;
        }
        if (i == last + 1 && !words.isEmpty())
            words.last() += c.toUpper();
        else
            words << QString(c.toUpper());
        last = i;
    });
    for (int w = 0; w < words.size(); ++w) {
        QString found;
        // Whole words beginning with GEN_ are refused, so a column called GEN_TOTAL is too, unless
        // it is in quotes.
        if (words[w] == QLatin1String("GEN_ID") || words[w].startsWith(QLatin1String("GEN_")))
            found = words[w];
        else if (words[w] == QLatin1String("NEXT") && w + 2 < words.size() &&
                 words[w + 1] == QLatin1String("VALUE") && words[w + 2] == QLatin1String("FOR"))
            found = QStringLiteral("NEXT VALUE FOR");
        if (!found.isEmpty()) {
            error = ReportTexts::NamesSequence(found);
            return false;
        }
    }
    return true;
}

// The column descriptions in Output and Input point into the buffers and null flags here, so those
// vectors mustn't be resized once bound. Database belongs to the connection and isn't closed here.
struct TReportSqlRows::TState {
    isc_db_handle Database = 0;
    isc_tr_handle Transaction = 0;
    isc_stmt_handle Statement = 0;
    std::vector<char> Output;
    std::vector<char> Input;
    std::vector<QByteArray> OutputBuffers;
    std::vector<short> OutputNulls;
    std::vector<QByteArray> InputBuffers;
    std::vector<short> InputNulls;
    QStringList Names;

    // The statement goes before the transaction it ran in. Handles still 0 were not opened, as
    // after an early return from Open.
    ~TState() {
        ISC_STATUS_ARRAY status{};
        if (Statement)
            isc_dsql_free_statement(status, &Statement, DSQL_drop);
        if (Transaction)
            isc_rollback_transaction(status, &Transaction); // read-only: nothing to keep
    }

    QVariant Blob(const XSQLVAR& column) {
        ISC_QUAD id;
        std::memcpy(&id, column.sqldata, sizeof id);
        isc_blob_handle blob = 0;
        ISC_STATUS_ARRAY status{};
        if (isc_open_blob2(status, &Database, &Transaction, &blob, &id, 0, nullptr))
            return QVariant();
        QByteArray bytes;
        char chunk[8192];
        unsigned short got = 0;
        for (;;) {
            const ISC_STATUS s = isc_get_segment(status, &blob, &got, sizeof chunk, chunk);
            // isc_segment means that the segment is longer than the chunk and its rest follows, so
            // the bytes count and reading goes on.
            if (s != 0 && s != isc_segment)
                break;
            bytes.append(chunk, got);
        }
        isc_close_blob(status, &blob);
        return column.sqlsubtype == 1 ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes);
    }

    QVariant Value(int index) {
        XSQLVAR& column = AsSqlda(Output)->sqlvar[index];
        if (*column.sqlind == -1)
            return QVariant();
        const char* data = column.sqldata;
        // The lowest bit says that the column may be null; without it the type constants match.
        switch (column.sqltype & ~1) {
        case SQL_TEXT: {
            QString text = QString::fromUtf8(data, column.sqllen);
            // CHAR values come padded with spaces to their full length.
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            return text;
        }
        case SQL_VARYING: {
            short length;
            std::memcpy(&length, data, sizeof length);
            return QString::fromUtf8(data + 2, length);
        }
        case SQL_SHORT: {
            ISC_SHORT v;
            std::memcpy(&v, data, sizeof v);
            // NUMERIC is a whole number with a negative scale: 12345 with scale -2 gives 123.45.
            // The same holds for the two integer types below.
            return column.sqlscale < 0 ? QVariant(v * std::pow(10.0, column.sqlscale)) : QVariant(int(v));
        }
        case SQL_LONG: {
            ISC_LONG v;
            std::memcpy(&v, data, sizeof v);
            return column.sqlscale < 0 ? QVariant(v * std::pow(10.0, column.sqlscale)) : QVariant(int(v));
        }
        case SQL_INT64: {
            ISC_INT64 v;
            std::memcpy(&v, data, sizeof v);
            return column.sqlscale < 0 ? QVariant(double(v) * std::pow(10.0, column.sqlscale))
                                       : QVariant(qint64(v));
        }
        case SQL_FLOAT: {
            float v;
            std::memcpy(&v, data, sizeof v);
            return double(v);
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
            return Blob(column);
        default:
            return QVariant();
        }
    }
};

std::unique_ptr<IReportRows> TReportSqlRows::Open(TConnectionFb* connection, const QString& sql,
                                                  const QVariantMap& params, QString& error) {
    if (!TReportSqlText::IsSingleSelect(sql, error) || !TReportSqlText::NamesNoSequence(sql, error))
        return nullptr;
    if (!connection || !connection->IsConnected() || !connection->NativeHandle()) {
        error = ReportTexts::NotConnected();
        return nullptr;
    }
    // From here on each early return lets TState release what has been opened.
    auto state = std::make_unique<TState>();
    state->Database = connection->NativeHandle();
    ISC_STATUS_ARRAY status{};
    // Read-only, read committed, no waiting on locks: the query sees what
    // others committed and can neither write nor hold up a station's save.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    if (isc_start_transaction(status, &state->Transaction, 1, &state->Database, short(sizeof tpb), tpb)) {
        error = StatusText(status);
        return nullptr;
    }
    if (isc_dsql_allocate_statement(status, &state->Database, &state->Statement)) {
        error = StatusText(status);
        return nullptr;
    }
    QStringList order;
    const QByteArray text = TReportSqlText::Positional(sql, order).toUtf8();
    SizeSqlda(state->Output, 20);
    if (isc_dsql_prepare(status, &state->Transaction, &state->Statement, 0, text.constData(), kDialect,
                         AsSqlda(state->Output))) {
        error = StatusText(status);
        return nullptr;
    }
    // The server decides what the statement is: only a select runs.
    const char items[] = {isc_info_sql_stmt_type};
    char answer[16] = {};
    if (isc_dsql_sql_info(status, &state->Statement, sizeof items, items, sizeof answer, answer)) {
        error = StatusText(status);
        return nullptr;
    }
    int type = 0;
    // The answer is the item code, a two-byte length and then the value, so the value starts at
    // byte 3.
    if (answer[0] == isc_info_sql_stmt_type) {
        const short length = short(isc_vax_integer(answer + 1, 2));
        type = int(isc_vax_integer(answer + 3, length));
    }
    if (type != isc_info_sql_stmt_select) {
        error = ReportTexts::OneSelectOnly();
        return nullptr;
    }
    XSQLDA* out = AsSqlda(state->Output);
    // sqld is the real column count. With 25 columns and room for 20 the descriptions didn't fit,
    // so the area is enlarged and filled again.
    if (out->sqld > out->sqln) {
        SizeSqlda(state->Output, out->sqld);
        out = AsSqlda(state->Output);
        if (isc_dsql_describe(status, &state->Statement, kDialect, out)) {
            error = StatusText(status);
            return nullptr;
        }
    }
    state->OutputBuffers.assign(out->sqld, QByteArray());
    state->OutputNulls.assign(out->sqld, 0);
    for (int i = 0; i < out->sqld; ++i) {
        XSQLVAR& column = out->sqlvar[i];
        state->Names << QString::fromUtf8(column.aliasname, column.aliasname_length);
        const int kind = column.sqltype & ~1;
        // A VARCHAR needs its two length bytes on top of sqllen: a length of 40 gives 43 bytes,
        // with one to spare.
        state->OutputBuffers[i].resize(column.sqllen + (kind == SQL_VARYING ? 2 : 0) + 1);
        column.sqldata = state->OutputBuffers[i].data();
        column.sqlind = &state->OutputNulls[i];
        // The null bit is set for every column, so that the flag in sqlind is filled and Value can
        // test it.
        column.sqltype = ISC_SHORT(column.sqltype | 1);
    }

    // Parameters, each as text the server converts to its declared type.
    XSQLDA* in = nullptr;
    if (!order.isEmpty()) {
        SizeSqlda(state->Input, int(order.size()));
        in = AsSqlda(state->Input);
        if (isc_dsql_describe_bind(status, &state->Statement, kDialect, in)) {
            error = StatusText(status);
            return nullptr;
        }
        state->InputBuffers.assign(order.size(), QByteArray());
        state->InputNulls.assign(order.size(), 0);
        for (int i = 0; i < order.size() && i < in->sqld; ++i) {
            // Keys are matched exactly and the names here are upper case, so params needs
            // upper-case keys. A missing one is sent as NULL.
            const QVariant value = params.value(order[i]);
            XSQLVAR& var = in->sqlvar[i];
            QByteArray bytes;
            if (value.isNull() || !value.isValid()) {
                state->InputNulls[i] = -1;
            } else if (value.typeId() == QMetaType::QDateTime) {
                bytes = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
            } else if (value.typeId() == QMetaType::Bool) {
                bytes = value.toBool() ? "1" : "0";
            } else {
                bytes = value.toString().toUtf8();
            }
            state->InputBuffers[i] = bytes;
            // Replaces the type the server described by text; the + 1 lets the null flag count.
            var.sqltype = SQL_TEXT + 1;
            var.sqlscale = 0;
            var.sqllen = ISC_SHORT(bytes.size());
            // Taken from the stored array, not from bytes, which ends with this round of the loop.
            var.sqldata = state->InputBuffers[i].data();
            var.sqlind = &state->InputNulls[i];
        }
    }
    if (isc_dsql_execute(status, &state->Transaction, &state->Statement, kDialect, in)) {
        error = StatusText(status);
        return nullptr;
    }
    return std::unique_ptr<IReportRows>(new TReportSqlRows(std::move(state)));
}

TReportSqlRows::TReportSqlRows(std::unique_ptr<TState> state) : state_(std::move(state)) {}
TReportSqlRows::~TReportSqlRows() = default;

bool TReportSqlRows::Next(QString& error) {
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS fetched = isc_dsql_fetch(status, &state_->Statement, kDialect, AsSqlda(state_->Output));
    if (fetched == 0)
        return true;
    // 100 is the end of the rows, which leaves error untouched and so differs from a failure.
    if (fetched != 100)
        error = StatusText(status);
    return false;
}

int TReportSqlRows::IndexOf(const QString& name) const {
    for (int i = 0; i < state_->Names.size(); ++i)
        if (state_->Names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TReportSqlRows::Value(int index) const {
    // Indexes outside the columns, such as the -1 of IndexOf, give an invalid value.
    if (index < 0 || index >= state_->Names.size())
        return QVariant();
    return state_->Value(index);
}

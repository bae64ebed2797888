#pragma once

#include "cServiceReports.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class TConnectionFb;

// The text of a report definition's own query, read the way the server
// reads it: quoted texts, quoted names and comments are skipped.
class TReportSqlText {
public:
    // The ":NAME" parameters the text declares, upper-cased, in order of
    // first use.
    static QStringList DeclaredParameters(const QString& sql);
    // True when the text is one SELECT (or WITH ... SELECT) statement; a
    // second statement or any other kind is refused with error set.
    static bool IsSingleSelect(const QString& sql, QString& error);
    // True when the text names no sequence: GEN_ID, NEXT VALUE FOR or a
    // name starting with GEN_. Else false with error naming what was found.
    static bool NamesNoSequence(const QString& sql, QString& error);
    // The text with every ":NAME" replaced by "?" and the names in order.
    static QString Positional(const QString& sql, QStringList& order);
};

// A report definition's own query, run through the client library in a
// transaction of its own that is read-only and always rolled back: a query
// that would write (a selectable procedure that stores, an update hidden in
// a statement) is refused by the server and changes nothing. A sequence is
// the exception: the server moves it even in a read-only transaction and a
// rollback does not undo that, so a query naming one is refused before it
// runs. Runs on the
// program's attachment, never inside the program's own transactions.
class TReportSqlRows final : public IReportRows {
public:
    // Checks the text, prepares it, binds the declared parameters (by
    // name, as text the server converts) and opens it. Null and error set
    // when any step fails.
    static std::unique_ptr<IReportRows> Open(TConnectionFb* connection, const QString& sql,
                                             const QVariantMap& params, QString& error);
    ~TReportSqlRows() override;

    bool Next(QString& error) override;
    int IndexOf(const QString& name) const override;
    QVariant Value(int index) const override;

private:
    struct TState;
    explicit TReportSqlRows(std::unique_ptr<TState> state);
    std::unique_ptr<TState> state_;
};

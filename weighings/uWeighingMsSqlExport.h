#pragma once

#include "cItemAttributeType.h"
#include "cItemCustomScaleWeighing.h"
#include "uResultRec.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The row of a weighing in a table of an outside MS SQL Server database:
// updated when the weighing was exported before (its IdErp), else inserted,
// and the outside row's ID stored back in the weighing.
//
// The connection is QODBC over unixODBC with the FreeTDS driver. The table
// name comes from the settings and is refused unless it is a plain
// (optionally schema-qualified) name; it is bracket-quoted, and every value
// is bound, never pasted into the statement.
class TWeighingMsSqlExport {
public:
    // The statement dialect: the outside server's T-SQL batch; SQLite serves
    // tests through its ODBC driver.
    enum class TDialect { TSql, SQLite };

    // Where a row goes: an ODBC connection string (it may hold a password:
    // never log it), the dialect and the configured table name.
    struct TTarget {
        QString ConnectionString;
        TDialect Dialect = TDialect::TSql;
        QString Table;
        int LoginTimeoutSeconds = 5;
    };

    // The values of one row, plain data that can go to a worker thread:
    // the outside ID (0: never exported) and each column's value in the
    // order of ColumnNames(); a typed Null where the weighing has none.
    struct TRow {
        qint32 Id = 0;
        QList<QPair<QString, QVariant>> Values;
    };

    // Scale, WgtDate, WgtTime, WgtDateTime, WgtNbr, ValueGross, ValueTare,
    // ValueNet, WgtUnit, Cancel, DATA01 … DATA50.
    static const QStringList& ColumnNames();

    // "[part]" or "[schema].[table]" ("]" doubled); nothing for a name that
    // is empty, has more than three parts or holds anything but letters,
    // digits, blanks and _ @ # $ - (a part already in brackets is taken as
    // its content).
    static std::optional<QString> QuotedTableName(const QString& name);
    // The statement text for the quoted table. T-SQL: one batch declaring
    // one variable per bound value, an update of the row with that ID, an
    // insert when none was updated, and one result row NEW_ID. SQLite: the
    // update; InsertStatement and the row ID follow it.
    static QString Statement(TDialect dialect, const QString& quotedTable);
    static QString InsertStatement(const QString& quotedTable);

    // The row of the export copy for the columns marked for MS SQL.
    static TRow BuildRow(const TCustomScaleWeighing& copy, const TExportAttributeTypeList& columns);

    // Connects, writes the row in one transaction and disconnects; blocks
    // (login time-out on the target), so it runs on a worker thread. IsOk
    // with ValueID the outside row's ID; else Info says why, without the
    // connection string.
    static void WriteRow(const TTarget& target, const TRow& row, TResultRec& result);

    // The target of a scale's settings: FreeTDS by its driver file, the
    // server, database and SQL login. Empty ConnectionString with the
    // reason in error when the settings cannot work (integrated login).
    static TTarget TargetOf(const TScale& scale, QString& error);
    // Tests point the export at another target.
    static std::function<TTarget(const TScale& scale, QString& error)>& TargetHook();

    // Whether a scale's MS SQL export is on and names server and database.
    static bool IsConfigured(const TScale& scale);

    // The whole export of a weighing (the list's "send to ERP" passes no
    // scale: the configured scale of the weighing gives the settings). The
    // copy is built here; the row is written on a worker thread, and done
    // follows on this thread, after IdErp was stored. done may be called at
    // once when there is nothing to do or the copy fails.
    using TDone = std::function<void(const TResultRec& result)>;
    static void ExportWeighingToMsSql(const TCustomScaleWeighing* scale, qint32 idWeighing, bool withoutDb,
                                      TDone done, const TExportAttributeTypeList* columns = nullptr);
};

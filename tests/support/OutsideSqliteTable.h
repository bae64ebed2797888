#pragma once

// An outside database table in an SQLite file, reached through the SQLite
// ODBC driver the way the MS SQL export reaches its server through FreeTDS.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Creates table `Weighings` (an autoincrement ID plus the given columns) in
// the file; empty on success, else why it could not be made.
inline QString CreateOutsideWeighingsTable(const QString& file, const QStringList& columnNames) {
    const QString connection = QStringLiteral("outside-table");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QStringList columns;
            for (const QString& name : columnNames)
                columns << QLatin1Char('[') + name + QLatin1Char(']');
            QSqlQuery query(db);
            if (!query.exec(
                    QStringLiteral("CREATE TABLE Weighings (ID INTEGER PRIMARY KEY AUTOINCREMENT, %1)")
                        .arg(columns.join(QStringLiteral(", ")))))
                error = query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return error;
}

// The ODBC connection string of the SQLite file.
inline QString OutsideConnectionString(const QString& file) {
    return QStringLiteral("DRIVER={%1};Database=%2").arg(QStringLiteral(VAGOMIR_SQLITE_ODBC_DRIVER), file);
}

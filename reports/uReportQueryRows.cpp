/*
 * Reads an executed QSqlQuery row by row and finds its columns by name without regard to case.
 */
#include "uReportQueryRows.h"

#include <QSqlError>
#include <QSqlRecord>

TReportQueryRows::TReportQueryRows(QSqlQuery query) : query_(std::move(query)) {
    // Names are taken once, so IndexOf needs no row to be current.
    const QSqlRecord record = query_.record();
    for (int i = 0; i < record.count(); ++i)
        names_ << record.fieldName(i);
}

bool TReportQueryRows::Next(QString& error) {
    if (query_.next())
        return true;
    if (query_.lastError().isValid())
        error = query_.lastError().text();
    return false;
}

int TReportQueryRows::IndexOf(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant TReportQueryRows::Value(int index) const {
    // The -1 of IndexOf gives an invalid value.
    return index < 0 ? QVariant() : query_.value(index);
}

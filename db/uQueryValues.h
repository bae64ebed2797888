#pragma once

#include "uHelpFunctions.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Typed reads of a result row by column name, as every service reads them:
// a Null column is 0, false or empty.
namespace QueryValues {

inline qint32 IntOf(const QSqlQuery& query, const char* column) {
    return THelpFunctions::VarToIntDef(query.value(QLatin1String(column)));
}
inline bool BoolOf(const QSqlQuery& query, const char* column) {
    return IntOf(query, column) > 0;
}
inline double DoubleOf(const QSqlQuery& query, const char* column) {
    return THelpFunctions::VarToFloatAny(query.value(QLatin1String(column)), 0);
}
inline QString TextOf(const QSqlQuery& query, const char* column) {
    return query.value(QLatin1String(column)).toString();
}

} // namespace QueryValues

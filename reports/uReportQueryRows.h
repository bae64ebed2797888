#pragma once

#include "cServiceReports.h"

#include <QSqlQuery>
#include <QStringList>

// A report query's rows read forward from an executed QSqlQuery, on
// whichever attachment ran it (the shared one, or a load's own).
class TReportQueryRows final : public IReportRows {
public:
    explicit TReportQueryRows(QSqlQuery query);

    bool Next(QString& error) override;
    int IndexOf(const QString& name) const override;
    QVariant Value(int index) const override;

private:
    QSqlQuery query_;
    QStringList names_;
};

#pragma once

#include "cExecSqlManager.h"

namespace Querra {

// The executor of the shared-handle mode, the one the program uses. The
// server says whether a statement returns rows; every statement is committed
// at once; a script runs in one transaction of its own that is rolled back as
// a whole when any statement fails.
class TExecAnyDacSqlManager : public TExecFbSqlManager {
public:
    // driverName: "IB" (Firebird) or "MSSQL"; an MS SQL connection cannot be
    // shared by handle, so that driver never counts as connected.
    TExecAnyDacSqlManager(isc_db_handle database, const QString& driverName);

    bool ExecSql(const QString& sql, QString& error) override;
    bool ExecScript(const QStringList& lines, QString& error) override;
    int DriverKind() const override;

protected:
    bool IsConnected() const override;

private:
    QString driverName_;
};

} // namespace Querra

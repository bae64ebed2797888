#pragma once

#include "cExecSqlManager.h"

namespace Querra {

// The executor of the handle mode the console's test host uses. A statement
// whose text begins with "select" opens a result and leaves its transaction
// open for Commit or Rollback; any other is executed and committed. A script
// is checked whole before anything runs, then runs in the default
// transaction, and every error names its script line.
class TExecIbxSqlManager : public TExecFbSqlManager {
public:
    explicit TExecIbxSqlManager(isc_db_handle database);

    bool ExecSql(const QString& sql, QString& error) override;
    bool ExecScript(const QStringList& lines, QString& error) override;
    int DriverKind() const override { return 0; }

private:
    TFbTransaction defaultTransaction_;
};

} // namespace Querra

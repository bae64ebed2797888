#pragma once

#include <QString>

namespace Querra {

// The table-list action's catalogue queries: one row per column of every
// user table.
class THelper {
public:
    static QString GetFirebirdFieldListSql();
    static QString GetMsSqlFieldListSql();
};

} // namespace Querra

#pragma once

#include <QString>

// One template of the designer's list: a listed template has the ID it has in
// the list file, a user template none.
struct TReportItem {
    QString Id;
    QString Name;
    QString FileName; // full path of the template file

    QString GetFileNameOnly() const;
    bool IsUserTemplate() const { return Id.isEmpty(); }
};

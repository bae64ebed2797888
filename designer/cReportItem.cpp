/*
 * Cuts the folders off a template's full path.
 */
#include "cReportItem.h"

#include <QFileInfo>

QString TReportItem::GetFileNameOnly() const {
    return QFileInfo(FileName).fileName();
}

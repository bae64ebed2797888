/*
 * Texts are compared exactly, so an added blank or another letter case counts as a change.
 */
#include "cItemSearcher.h"

void TItemSearcher::Change(QString& field, const QString& value) {
    if (field == value)
        return;
    field = value;
    SetIsModified(true);
}

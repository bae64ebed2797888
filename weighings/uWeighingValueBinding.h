#pragma once

#include "uAttributeDataType.h"

#include <QList>
#include <QVariant>

#include <functional>

class QSqlQuery;
class TWeightingAttribTypeValue;

// How a weighing's typed attribute value meets the value procedures: the
// parameter its data type is bound to, and the column it is read back from.
// Every value statement takes one parameter per value column; only the one
// of the value's data type carries the value, the others stay Null.
namespace WeighingValueBinding {

enum class TStatement {
    // WEIGHT_ATTR_VALUE_INSERT_UPDATE: every column; formatted text writes
    // its RTF and its plain text.
    Save,
    // WEIGHING_UNIQUE_VAL_SELECT: the columns a unique value can live in.
    UniqueLookup,
};

// The texts the save writes for a value (TAttributeDataType::StoredTexts).
// The save binds these, so what is checked before a save is what is written.
QList<TAttributeDataType::TStoredText> StoredTexts(const TWeightingAttribTypeValue& value);

// Binds the statement's value parameters: Null, then the value's own. A
// Null value is left Null when saved (formatted text may still carry RTF).
// False when the statement has no parameter for the value's data type.
bool Bind(QSqlQuery& query, TStatement statement, const TWeightingAttribTypeValue& value);
// The same through a statement's bindValue of another kind.
using TBindValue = std::function<void(const QString& name, const QVariant& value)>;
bool Bind(const TBindValue& bindValue, TStatement statement, const TWeightingAttribTypeValue& value);

// A dictionary item or an element is read as the ID the editors hold or as
// the text the list shows.
enum class TReference { Id, Text };

// The value of a WEIGHT_ATTR_VALUE_SELECT_LIST row in the form the editors
// hold it; Null for a Null column or a type without a value column.
QVariant Read(const QSqlQuery& query, qint32 dataType, TReference reference);

// The attribute type's fields and the value of a WEIGHT_ATTR_VALUE_SELECT_LIST
// row; what the weighing type and the list add, the caller reads.
void ReadListRow(const QSqlQuery& query, TWeightingAttribTypeValue& value, TReference reference);

// A date, time or date-time value as the TIMESTAMP parameter of the value
// procedures; a time lies on the zero day.
QVariant AsTimestamp(qint32 dataType, const QVariant& value);

} // namespace WeighingValueBinding

/*
 * Carries a weighing's attribute value between its object and the value statements, in both
 * directions. Bind first sets every value parameter of the statement to a typed Null, then finds
 * the parameter whose storage column belongs to the data type and overwrites it with the converted
 * value; formatted text takes a path of its own. Read goes the other way: the data type picks the
 * column and then the conversion of the raw variant. The storage column name joins both
 * directions, and apart from constant tables nothing is kept between calls.
 */
#include "uWeighingValueBinding.h"

#include "cItemWeightingAttribTypeValue.h"
#include "uAttributeDataType.h"
#include "uHelpFunctions.h"
#include "uQueryValues.h"
#include "uResultRec.h"

#include <QDateTime>
#include <QSqlQuery>

#include <span>

namespace WeighingValueBinding {

namespace {

namespace D = TAttributeDataType;

// The day a pure time is stored on. Read cuts it off again with time(), so 08:15 is saved as
// 1899-12-30 08:15 and comes back as 08:15.
const QDate kZeroDay(1899, 12, 30);

// A value parameter: the storage column it feeds and the type of its Null,
// which Firebird needs to prepare the statement.
struct TParameter {
    // Compared with D::StorageColumn's answer letter by letter, case included, so it must be
    // spelled in the same lower case.
    const char* Column;
    const char* Name;
    QMetaType NullType;
};

const QMetaType kInt = QMetaType::fromType<int>();
const QMetaType kDouble = QMetaType::fromType<double>();
const QMetaType kTimestamp = QMetaType::fromType<QDateTime>();
const QMetaType kText = QMetaType::fromType<QString>();

// Bind sets each entry to Null first, so a parameter left out here would not be bound for most
// data types. BindFormattedText names two of these parameters itself; a rename has to be made
// there too.
const TParameter kSaveParameters[] = {
    {"value_id_dict_item", ":VALUE_ID_DICT_ITEM", kInt}, {"value_id_element", ":VALUE_ID_ELEMENT", kInt},
    {"value_text_500", ":VALUE_TEXT_500", kText},        {"value_rtf", ":VALUE_RTF", kText},
    {"value_text_100", ":VALUE_TEXT_100", kText},        {"value_boolean", ":VALUE_BOOLEAN", kInt},
    {"value_date", ":VALUE_DATE", kTimestamp},           {"value_time", ":VALUE_TIME", kTimestamp},
    {"value_datetime", ":VALUE_DATETIME", kTimestamp},   {"value_float", ":VALUE_FLOAT", kDouble},
    {"value_integer", ":VALUE_INTEGER", kInt},
};

// The integer parameter is called :VALUE_INT here and :VALUE_INTEGER in the save, which is why
// parameters are looked up by column and not by name. A data type whose column is not listed makes
// Bind return false.
const TParameter kUniqueLookupParameters[] = {
    {"value_integer", ":VALUE_INT", kInt},
    {"value_float", ":VALUE_FLOAT", kDouble},
    {"value_datetime", ":VALUE_DATETIME", kTimestamp},
    {"value_time", ":VALUE_TIME", kTimestamp},
    {"value_date", ":VALUE_DATE", kTimestamp},
    {"value_boolean", ":VALUE_BOOLEAN", kInt},
    {"value_text_100", ":VALUE_TEXT_100", kText},
    {"value_text_500", ":VALUE_TEXT_500", kText},
};

std::span<const TParameter> ParametersOf(TStatement statement) {
    if (statement == TStatement::Save)
        return kSaveParameters;
    return kUniqueLookupParameters;
}

// Returns nullptr when no entry matches, also for an empty column name; Bind turns that into
// false.
const TParameter* Find(std::span<const TParameter> parameters, const QString& column) {
    for (const TParameter& parameter : parameters) {
        if (column == QLatin1String(parameter.Column))
            return &parameter;
    }
    return nullptr;
}

bool IsNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

qint32 Reference(const QVariant& value) {
    return THelpFunctions::VarToIntDef(value);
}

// The value as the parameter of its data type takes it.
QVariant TypedValue(const TWeightingAttribTypeValue& value) {
    const QVariant v = value.AttrValue();
    const qint32 type = value.IdDataType();
    switch (type) {
    case D::Integer:
        return THelpFunctions::VarToIntDef(v);
    case D::Number2:
    case D::Number4:
    case D::Number1:
        return D::StorageValue(type, v);
    case D::Date:
    case D::Time:
    case D::DateTime:
        return AsTimestamp(type, v);
    case D::DictionaryItem:
    case D::Element:
        // An ID of zero or below means no reference and is bound as an integer Null: 7 goes as 7,
        // 0 as Null.
        return Reference(v) > 0 ? QVariant(Reference(v)) : QVariant(kInt);
    case D::ShortText:
    case D::LongText:
        return D::StorageValue(type, v);
    case D::YesNo:
        // Any positive number counts as yes: 5 becomes 1, while 0 and -1 become 0.
        return THelpFunctions::VarToIntDef(v) > 0 ? 1 : 0;
    default:
        return QVariant(kInt);
    }
}

// Formatted text keeps its RTF and, for searches and the list, its plain
// text; a value without RTF is stored as plain text only.
void BindFormattedText(const TBindValue& bindValue, const TWeightingAttribTypeValue& value) {
    const QList<D::TStoredText> texts = StoredTexts(value);
    // Two texts are the RTF followed by the plain text, a single one is the plain text. With none,
    // both parameters keep the Null that Bind gave them.
    if (texts.size() == 2) {
        bindValue(QStringLiteral(":VALUE_RTF"), texts.at(0).Text);
        bindValue(QStringLiteral(":VALUE_TEXT_500"), texts.at(1).Text);
    } else if (texts.size() == 1) {
        bindValue(QStringLiteral(":VALUE_TEXT_500"), texts.at(0).Text);
    }
}

// Formatted text is read from its plain column, never from the RTF. An empty storage column stays
// empty through toUpper, and Read takes that as a type without a value.
QString ReadColumn(qint32 dataType, TReference reference) {
    if (dataType == D::FormattedText)
        return QStringLiteral("VALUE_TEXT_500");
    if (reference == TReference::Text && dataType == D::DictionaryItem)
        return QStringLiteral("VALUE_DICT");
    if (reference == TReference::Text && dataType == D::Element)
        return QStringLiteral("VALUE_ELEM");
    return D::StorageColumn(dataType).toUpper();
}

} // namespace

QList<D::TStoredText> StoredTexts(const TWeightingAttribTypeValue& value) {
    return D::StoredTexts(value.IdDataType(), value.AttrValue(), value.AttrValueRTF());
}

bool Bind(const TBindValue& bindValue, TStatement statement, const TWeightingAttribTypeValue& value) {
    const std::span<const TParameter> parameters = ParametersOf(statement);
    // A query executed again keeps its earlier bindings. Without these Nulls a date saved after a
    // number would still carry the number in its own column.
    for (const TParameter& parameter : parameters)
        bindValue(QLatin1String(parameter.Name), QVariant(parameter.NullType));
    const qint32 type = value.IdDataType();
    // Comes before the Null check below because the RTF may hold content while the plain value is
    // Null.
    if (type == D::FormattedText) {
        if (statement != TStatement::Save)
            return false;
        BindFormattedText(bindValue, value);
        return true;
    }
    const TParameter* parameter = Find(parameters, D::StorageColumn(type));
    if (!parameter)
        return false;
    // TypedValue answers yes/no with 1 or 0 whatever it gets, so without this return an unanswered
    // one would be saved as a number. A lookup goes on instead and binds what TypedValue makes of
    // the Null.
    if (statement == TStatement::Save && IsNull(value.AttrValue()))
        return true;
    bindValue(QLatin1String(parameter->Name), TypedValue(value));
    return true;
}

bool Bind(QSqlQuery& query, TStatement statement, const TWeightingAttribTypeValue& value) {
    return Bind([&](const QString& name, const QVariant& v) { query.bindValue(name, v); }, statement, value);
}

QVariant Read(const QSqlQuery& query, qint32 dataType, TReference reference) {
    const QString column = ReadColumn(dataType, reference);
    if (column.isEmpty())
        return NullVariant();
    const QVariant raw = query.value(column);
    if (IsNull(raw))
        return NullVariant();
    switch (dataType) {
    case D::Integer:
    case D::YesNo:
        return raw.toInt();
    case D::Number2:
    case D::Number4:
    case D::Number1:
        return THelpFunctions::VarToFloatAny(raw, 0);
    case D::Date:
        return raw.toDateTime().date();
    case D::Time:
        return raw.toDateTime().time();
    case D::DateTime:
        return raw.toDateTime();
    case D::DictionaryItem:
    case D::Element:
        return reference == TReference::Id ? QVariant(raw.toInt()) : QVariant(raw.toString());
    default:
        return raw.toString();
    }
}

void ReadListRow(const QSqlQuery& query, TWeightingAttribTypeValue& value, TReference reference) {
    using QueryValues::BoolOf;
    using QueryValues::IntOf;
    value.LoadBaseFields(query, true);
    value.SetIdAttributeType(IntOf(query, "ID_ATTRIBUTE_TYPE"));
    value.SetIdDataType(IntOf(query, "ID_DICT_DATA_TYPE"));
    value.SetIdKind(IntOf(query, "ID_KIND"));
    value.LoadHasTare(BoolOf(query, "HAS_TARE"));
    value.SetIsConstant(BoolOf(query, "IS_CONSTANT"));
    value.SetIsUnique(BoolOf(query, "IS_UNIQUE"));
    value.SetIsRequired(BoolOf(query, "IS_REQUIRED"));
    value.SetIsSum(BoolOf(query, "IS_SUM"));
    value.SetIsAvg(BoolOf(query, "IS_AVG"));
    value.SetIsMin(BoolOf(query, "IS_MIN"));
    value.SetIsMax(BoolOf(query, "IS_MAX"));
    value.SetIsDeleted(BoolOf(query, "IS_DELETED"));
    // Has to follow SetIdDataType, since the data type chooses both the column and the conversion.
    value.SetAttrValue(Read(query, value.IdDataType(), reference));
}

QVariant AsTimestamp(qint32 dataType, const QVariant& value) {
    if (IsNull(value))
        return QVariant(kTimestamp);
    if (dataType == D::Time) {
        // Both a bare QTime and a full QDateTime are accepted; from the latter only the time of
        // day is used.
        const QTime time =
            value.metaType().id() == QMetaType::QTime ? value.toTime() : value.toDateTime().time();
        return QDateTime(kZeroDay, time);
    }
    if (dataType == D::Date) {
        const QDate date =
            value.metaType().id() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        // The first moment of that day in local time, normally midnight.
        return date.startOfDay();
    }
    return value.toDateTime();
}

} // namespace WeighingValueBinding

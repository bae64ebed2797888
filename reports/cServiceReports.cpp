/*
 * Builds the weighing reports as a table in memory. LoadReportFields offers the fields to choose
 * from; FillWeightingsReport takes the chosen ones, adds the hidden ones that computed columns
 * need, runs the query and folds its rows into one table row per weighing. It then filters, takes
 * the statistics, groups, sorts and numbers, in that order, as each step works on what the one
 * before left. Columns are found by names derived from field IDs. In formatted output weights are
 * held as text, so calculations read cells back through NumberOf. A negative answer from the
 * progress callback ends the fill.
 */
#include "cServiceReports.h"

#include "cConnectionFb.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerWeightingTypes.h"
#include "cServiceCustomScale.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uReportFieldTable.h"
#include "uReportQueryRows.h"
#include "uReportSqlRows.h"
#include "uReportStatistics.h"
#include "uReportTexts.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace RF = ReportFields;

namespace {

constexpr const char* kIdWeighing = "id_weighing";

QString Col(qint32 id) {
    return TReportField::ColumnName(id);
}

// Rounding through the number's fixed-point text, as the printed value is.
double RoundFixed(double value, int decimals) {
    // A negative count means no fixed decimals and leaves the value alone. Example: 12.346 with 2
    // decimals becomes the text 12.35 and from that the number 12.35.
    if (decimals < 0)
        return value;
    return QString::number(value, 'f', decimals).toDouble();
}

// A number formatted with the report's decimals: text while the report is
// printed or previewed, a rounded number otherwise.
// No group separator: the text is read back as a number by the sort and the
// summary (a Polish group separator is a no-break space).
QVariant FormatNumber(double value, int decimals, bool formatted) {
    if (!formatted)
        return RoundFixed(value, decimals);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return decimals < 0 ? locale.toString(value, 'g', 15) : locale.toString(value, 'f', decimals);
}

double NumberOf(const QVariant& value) {
    return THelpFunctions::VarToFloatAny(value, 0);
}

// The field ID and the attribute type ID get the same value, so the fill finds built-in and hidden
// fields through IdAttributeType just like those of the attributes. The field starts active and
// checked, as a hidden field needs it; BuiltInField unchecks it again because there the user is
// still to choose.
TReportFieldPtr MakeField(qint32 id, const QString& name, qint32 dataType, qint32 orderKey) {
    auto field = std::make_shared<TReportField>(orderKey);
    field->SetIdField(id);
    field->SetIdAttributeType(id);
    field->SetName(name);
    field->SetIdDataType(dataType);
    field->SetIsActive(true);
    field->SetChecked(true);
    return field;
}

TReportFieldPtr BuiltInField(const RF::TBuiltInField& row, const QString& pieceCountName) {
    auto field = MakeField(row.IdField, RF::Name(row.IdField, pieceCountName), row.DataType, row.OrderKey);
    field->SetChecked(false);
    field->SetIsChartGroup(row.ChartGroup);
    field->SetIsChartValue(row.ChartValue);
    return field;
}

// How a field is stored in the table: the column type, the length for texts, and whether a text
// column holds numbers and has to be treated as such.
struct TColumnShape {
    TReportColumnType Type = TReportColumnType::Text;
    int Size = 0;
    bool NumericText = false;
};

// Chooses the column for a field from its data type, its ID and the kind of output. The text sizes
// given here are the ones DisplayWidthOf knows, so a new size needs a width there as well.
TColumnShape ShapeOf(const TReportField& field, const TInputForReport& input) {
    const qint32 id = field.IdAttributeType();
    switch (field.IdDataType()) {
    case 11:
        return {TReportColumnType::Integer};
    case 12:
    case 27:
    case 28:
        // Formatted weights are stored as the text to be printed, with their decimals, so the
        // column is a text one marked as numeric. A weekday column takes a copy of the net weight
        // and needs the same shape. Other fractional fields stay numbers even in formatted output.
        if (input.IsFormattedOutput && (RF::IsWeight(id) || RF::IsWeekday(id)))
            return {TReportColumnType::Text, 50, true};
        return {TReportColumnType::Decimal};
    case 13:
        return {TReportColumnType::Date};
    case 14:
        if (input.IsGridMode)
            return {TReportColumnType::Text, 50};
        // The fill writes these two dates as text in the locale's short format, so a date-time
        // column would not fit them.
        if (id == RF::Date1 || id == RF::Date2)
            return {TReportColumnType::Text, 100};
        return {TReportColumnType::DateTime};
    case 15:
        return {TReportColumnType::Time};
    case 16:
    case 21:
        return {TReportColumnType::Text, 255};
    case 18:
    case 24:
        return {TReportColumnType::Text, 500};
    case 19:
        return {TReportColumnType::Text, 20};
    default: // 17 and the codes that carry no value of their own
        return {TReportColumnType::Text, 100};
    }
}

} // namespace

// Translates type and text size into the width for display. A text size not listed keeps the width
// the column already has, so an unusual column is not squeezed into a default.
int TServiceReports::DisplayWidthOf(const TReportColumn& column) {
    switch (column.Type) {
    case TReportColumnType::Integer:
    case TReportColumnType::Decimal:
        return 35;
    case TReportColumnType::Date:
    case TReportColumnType::Time:
        return 40;
    case TReportColumnType::DateTime:
        return 70;
    case TReportColumnType::Text:
        switch (column.Size) {
        case 20:
            return 20;
        case 50:
            return 35;
        case 100:
            return 70;
        case 255:
            return 110;
        case 500:
            return 200;
        default:
            return column.DisplayWidth;
        }
    }
    return column.DisplayWidth;
}

namespace {

// Column indexes of the result, -1 for those it lacks.
struct TResultColumns {
    int IdWeighing, WgtCount, Net, Number, ScaleName, CreationDate, Date1, Date2, Tare, Gross, Wgt1, Wgt2,
        Series, Ident, Alibi, OperatorName, DataType, AttributeType, Float, Int, Date, Str, DateMin, DateMax;

    // Looks the columns up once, so the row loop works with indexes instead of searching names for
    // each value. A custom query may lack many of them, and the loop has to cope with -1. The
    // operator's column is looked up just when that field is in the report.
    explicit TResultColumns(const IReportRows& rows, bool withOperator) {
        IdWeighing = rows.IndexOf("ID_WEIGHTING");
        WgtCount = rows.IndexOf("WGT_COUNT");
        Net = rows.IndexOf("value_net");
        Number = rows.IndexOf("WEIGHT_NBR");
        ScaleName = rows.IndexOf("value_scale_name");
        CreationDate = rows.IndexOf("CREATION_DATE");
        Date1 = rows.IndexOf("date_wgt_1");
        Date2 = rows.IndexOf("date_wgt_2");
        Tare = rows.IndexOf("value_tare");
        Gross = rows.IndexOf("value_gross");
        Wgt1 = rows.IndexOf("value_wgt_1");
        Wgt2 = rows.IndexOf("value_wgt_2");
        Series = rows.IndexOf("series_name");
        Ident = rows.IndexOf("weighing_ident");
        Alibi = rows.IndexOf("alibi_str");
        OperatorName = withOperator ? rows.IndexOf("OPERATOR_NAME") : -1;
        DataType = rows.IndexOf("ID_DICT_DATA_TYPE");
        AttributeType = rows.IndexOf("ID_ATTRIBUTE_TYPE");
        Float = rows.IndexOf("value_float");
        Int = rows.IndexOf("value_int");
        Date = rows.IndexOf("value_date");
        Str = rows.IndexOf("value_str");
        DateMin = rows.IndexOf("CREATION_DATE_MIN");
        DateMax = rows.IndexOf("CREATION_DATE_MAX");
        // A time span needs both ends. If one is missing, both are marked absent, so that the fill
        // can test DateMin alone.
        if (DateMin < 0 || DateMax < 0)
            DateMin = DateMax = -1;
    }
};

// The filter values of the run's fields as typed conditions: texts equal
// without regard to case, numbers equal whichever decimal mark was typed. A
// quote or a wildcard in a caption is only itself.
void ApplyFieldFilters(const TReportFieldList& run, TReportTable& table) {
    struct TCondition {
        int Column;
        bool IsNumber;
        QString Text;
        double Number = 0;
    };
    // Conditions are collected first and tied to column indexes, so the test of a row needs no
    // lookup by name. Fields without a column and those of other data types, such as dates, give
    // no condition here.
    QList<TCondition> conditions;
    for (const TReportFieldPtr& field : run) {
        const int column = table.ColumnIndex(field->ColumnName());
        if (column < 0)
            continue;
        const QString typed = field->ValueStr().trimmed();
        switch (field->IdDataType()) {
        case 16:
        case 21:
            // A dictionary item or element chosen by its id; its caption is compared.
            if (field->IdValue() > 0)
                conditions.append({column, false, field->ValueStr()});
            break;
        case 17:
        case 18:
            if (!typed.isEmpty())
                conditions.append({column, false, typed});
            break;
        case 11:
        case 12:
        case 27:
        case 28:
            // Read with either decimal mark: 12,5 and 12.5 both give 12.5. An empty box sets no
            // condition, which is different from a typed 0.
            if (!typed.isEmpty())
                conditions.append({column, true, QString(), THelpFunctions::StrToFloatAnySep(typed, 0)});
            break;
        default:
            break;
        }
    }
    if (conditions.isEmpty())
        return;
    // The conditions are captured by value because the table keeps the filter after this function
    // has returned. A row has to meet them all. Rows that fail stay stored but are no longer
    // counted by RowCount, so the later steps walk the visible rows and translate them with
    // StoredRowOf.
    table.SetFilter([conditions](const TReportTable& t, int storedRow) {
        for (const TCondition& condition : conditions) {
            const QVariant value = t.StoredValue(storedRow, condition.Column);
            if (!condition.IsNumber) {
                if (value.toString().compare(condition.Text, Qt::CaseInsensitive) != 0)
                    return false;
                continue;
            }
            bool ok = false;
            const double number = THelpFunctions::VarToFloatAny(value, 0, &ok);
            // An empty or unreadable cell does not match, not even a typed 0. The tolerance
            // absorbs the binary rounding of fractions: a computed 0.30000000000000004 still
            // equals a typed 0.3.
            if (value.isNull() || !ok || std::fabs(number - condition.Number) > 1e-9)
                return false;
        }
        return true;
    });
}

} // namespace

TServiceReports::TServiceReports(TConnectionFb* connection) : connection_(connection) {
    // Master data and rows are reached through functions held in members, set here to the
    // program's managers and the database. The fill and the field list call these members and not
    // the managers, so another source can take their place without touching the logic.
    masterData_.Attributes = [](qint32 idWeightingType) {
        TWeightingAttribTypeList list;
        TManagerWeightingTypes::GetInstance()->GetWeightingAttribTypes(idWeightingType, list);
        return list;
    };
    masterData_.AttributeTypeName = [](qint32 id) {
        return TManagerElemAttribTypes::GetInstance()->GetAttributeTypeName(id);
    };
    masterData_.FindAttributeType = [](const QString& name, qint32 dataType) {
        return TManagerElemAttribTypes::GetInstance()->FindAttributeType(name, dataType);
    };
    // Captures this to find the connection when a query runs, so the factory must not be used
    // after the service is gone. It returns null with a text in error, and the fill passes that
    // text on.
    rowsFactory_ = [this](const QString& sql, const QVariantMap& params, bool isCustom,
                          QString& error) -> std::unique_ptr<IReportRows> {
        TConnectionFb* db = connection_ ? connection_ : TConnectionFb::AccessInstance(0);
        if (!db || !db->IsConnected()) {
            error = ReportTexts::NotConnected();
            return nullptr;
        }
        // A custom text takes another way to its rows: TReportSqlRows gets the SQL with the
        // parameters by name and does the work itself. The standard query is prepared and bound
        // here.
        if (isCustom)
            return TReportSqlRows::Open(db, sql, params, error);
        QSqlQuery query(db->Connection());
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            error = query.lastError().text();
            return nullptr;
        }
        // The map holds bare names, as the declared parameters are listed; the colon that
        // bindValue wants is added here.
        for (auto it = params.begin(); it != params.end(); ++it)
            query.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!db->Exec(query)) {
            error = query.lastError().text();
            return nullptr;
        }
        return std::make_unique<TReportQueryRows>(std::move(query));
    };
}

TServiceReports::~TServiceReports() = default;

// The names after the colons are the ones setParam looks for in the fill. A parameter renamed in
// just one of the two places would stay unbound without any message, as setParam passes over names
// the text does not declare.
QString TServiceReports::StandardQuery() {
    return QStringLiteral(
        "select * from REPORT_WEIGHTINGS_LIST_4(:DATE_START, :DATE_STOP, :ID_SCALE_IN, "
        ":ID_WEIGHTING_TYPE_IN, "
        ":IS_SERIES, :ID_UNIT_OUT, :ID_ATTRIBUTE_TYPE_IN, :ID_WEIGHTING_SERIES_IN, :WITH_USER) ");
}

// A negative answer asks the fill to stop. Without a callback the answer is 0, so the report runs
// to its end.
int TServiceReports::Progress(const QString& text, bool isCaption) const {
    return progress_ ? progress_(text, isCaption) : 0;
}

// The service's own function goes first, then the one shared with the scale service. The value is
// trimmed, so a setting of blanks counts as not set in the isEmpty() tests of the callers.
QString TServiceReports::LiveViewParam(qint32 id) const {
    if (liveViewParam_)
        return liveViewParam_(id).trimmed();
    const auto& hook = TServiceCustomScale::LiveViewParam();
    return hook ? hook(id).trimmed() : QString();
}

// ------------------------------------------------------------ the field list

void TServiceReports::LoadReportFields(qint32 idWeightingType, qint32 onlyFieldId,
                                       TAttributeTypeList* attributeTypes, TReportFieldList& fields,
                                       bool withAnalysisFields, bool withSeriesField,
                                       bool withTwoPassFields) {
    // The field list starts afresh, while attributeTypes is just added to: calling twice with the
    // same list puts the built-in fields in it twice.
    fields.clear();
    const TWeightingAttribTypeList attributes =
        masterData_.Attributes ? masterData_.Attributes(idWeightingType) : TWeightingAttribTypeList();
    // Parameters 8 and 10 hold the names of attribute types. An empty one switches off the fields
    // that depend on it, and the first one is also used to name the piece-count fields.
    const QString p8 = LiveViewParam(8);
    const QString p10 = LiveViewParam(10);

    auto append = [&](const TReportFieldPtr& field) {
        fields.append(field);
        // The wizard looks the built-in fields up among the attribute types.
        if (attributeTypes && field->IdField() < 0) {
            auto plain = std::make_shared<TAttributeType>();
            plain->SetId(field->IdField());
            plain->SetName(field->Name());
            plain->SetIdDataType(field->IdDataType());
            attributeTypes->append(plain);
        }
    };

    for (const RF::TBuiltInField& row : RF::Table()) {
        bool offered = false;
        // With onlyFieldId 0 each built-in field is offered according to its own rule and the
        // caller's switches. With an ID the list is narrowed to what goes with that one attribute:
        // the net weight stays in any case, the weighing date just if it was the one asked for,
        // and series and weighing ID if their switches are on.
        if (onlyFieldId == 0) {
            switch (row.Offer) {
            case RF::TOffer::Always:
                offered = true;
                break;
            case RF::TOffer::SeriesField:
                offered = withSeriesField;
                break;
            case RF::TOffer::AnalysisFields:
                offered = withAnalysisFields;
                break;
            case RF::TOffer::TwoPassFields:
                offered = withTwoPassFields;
                break;
            case RF::TOffer::PieceCount:
                offered = withAnalysisFields && !p8.isEmpty();
                break;
            case RF::TOffer::PieceCountAndWeight:
                offered = withAnalysisFields && !p8.isEmpty() && !p10.isEmpty();
                break;
            }
        } else {
            offered = (row.IdField == RF::Series && withSeriesField) ||
                      (row.IdField == RF::WeighingDate && onlyFieldId == RF::WeighingDate) ||
                      row.IdField == RF::Net || (row.IdField == RF::WeighingId && withTwoPassFields);
        }
        if (offered)
            append(BuiltInField(row, p8));
    }

    int orderKey = 100;
    auto appendElementField = [&](qint32 idField, qint32 elementAttribute) {
        const QString name =
            masterData_.AttributeTypeName ? masterData_.AttributeTypeName(elementAttribute) : QString();
        // An attribute type the master data does not know gives no field. The return comes before
        // the counter is raised, so the order keys stay without a gap.
        if (name.isEmpty())
            return;
        auto field = MakeField(idField, name, 17, orderKey++);
        field->SetChecked(false);
        field->SetIsChartGroup(true);
        append(field);
    };
    for (const TWeightingAttribTypePtr& attribute : attributes) {
        if (onlyFieldId != 0 && attribute->IdAttributeType() != onlyFieldId)
            continue;
        // The extra fields of an element are placed around the attribute by the order of these
        // calls: for type 9 both come before it, for type 8 one comes before and two come after.
        // Since orderKey counts up with each field, moving a call moves the field in the list.
        // With onlyFieldId set they are left out.
        if (onlyFieldId == 0 && attribute->IdAttributeType() == 9) {
            appendElementField(RF::ElementProductCode, 6);
            appendElementField(RF::ElementVehicle, 14);
        }
        if (onlyFieldId == 0 && attribute->IdAttributeType() == 8)
            appendElementField(RF::ElementCode, 1);
        // The key is taken when the field is made, after the fields that go before it. CopyFrom
        // then brings in the attribute's properties, and the field ID is set from its type so that
        // both IDs agree, as in MakeField.
        auto field = std::make_shared<TReportField>(orderKey++);
        field->CopyFrom(*attribute);
        field->SetIdField(attribute->IdAttributeType());
        field->SetChecked(false);
        field->SetIsChartGroup(true);
        append(field);
        if (onlyFieldId == 0 && attribute->IdAttributeType() == 8) {
            appendElementField(RF::ElementAddress, 3);
            appendElementField(RF::ElementPostCode, 4);
        }
    }
}

// ------------------------------------------------------------------ the fill

void TServiceReports::NumberRows(TReportTable& table, const QString& columnName) {
    // Numbers the visible rows from 1 in their present order, so it has to run after the filter,
    // the grouping and the final sort. A report without the column is left as it is.
    const int column = table.ColumnIndex(columnName);
    if (column < 0)
        return;
    for (int row = 0; row < table.RowCount(); ++row)
        table.SetAt(row, column, row + 1);
}

void TServiceReports::FillWeightingsReport(TInputForReport& input, TReportTable& table,
                                           TResultForReport& result, TReportStatsList* stats) {
    result.Clear();
    if (stats)
        stats->clear();
    table.Clear();
    // Marks the result as cancelled on a negative answer, and the caller of the lambda returns at
    // once. The table keeps what it holds at that point, so whoever reads the result has to go by
    // IsCancelled and not by the rows.
    auto cancelled = [&](int answer) {
        if (answer >= 0)
            return false;
        result.IsCancelled = true;
        result.RowCount = 0;
        return true;
    };

    // The run list and what it holds.
    TReportFieldList run;
    // The fields are copied because hidden ones are added below; the caller's list must not grow
    // with each run. Tests with present() therefore see the hidden fields too, while a search in
    // input.Fields finds just the chosen ones.
    for (const TReportFieldPtr& field : input.Fields) {
        auto copy = std::make_shared<TReportField>(field->OrderKey());
        copy->Assign(*field);
        run.append(copy);
    }
    auto present = [&run](qint32 id) {
        for (const TReportFieldPtr& field : run)
            if (field->IdAttributeType() == id)
                return true;
        return false;
    };
    auto presentAny = [&](std::initializer_list<qint32> ids) {
        for (qint32 id : ids)
            if (present(id))
                return true;
        return false;
    };
    auto anyPieceWeighing = [&]() {
        for (qint32 id = RF::PiecesWeighing1; id >= RF::PiecesWeighing8; --id)
            if (present(id))
                return true;
        return false;
    };
    const QString p8Name = LiveViewParam(8);
    const QString p10Name = LiveViewParam(10);
    // Both are looked for among the checked fields of the input. A null pointer means that the
    // parameter is empty or the field is not in this report.
    TReportFieldPtr p8 = p8Name.isEmpty() ? nullptr : input.FindCheckedFieldByName(p8Name, 17);
    const TReportFieldPtr p10 = p10Name.isEmpty() ? nullptr : input.FindCheckedFieldByName(p10Name, 17);

    // Hidden auxiliary fields that the computed columns and the statistics need.
    QStringList auxiliary;
    // Besides joining the run list, the column name is noted, so that finishColumns can hide the
    // column and the grouping knows not to group by it.
    auto addAuxiliary = [&](qint32 id, const QString& name, qint32 dataType) {
        auto field = MakeField(id, name, dataType, int(run.size()) + 1);
        run.append(field);
        auxiliary << field->ColumnName();
        return field;
    };
    // The order of these steps matters, as a field added by one can be what the next one tests
    // for. Example: a report with just the hour average gets the weighing date, then the hours,
    // and because of the hours the net weight. Each step asks present() first, so a field is not
    // added twice.
    if ((p10 || presentAny({RF::AveragePieces, RF::HoursPerPiece, RF::PiecesTotal}) || anyPieceWeighing()) &&
        !p8 && !p8Name.isEmpty()) {
        const TAttributeTypePtr type =
            masterData_.FindAttributeType ? masterData_.FindAttributeType(p8Name, 17) : nullptr;
        if (type && !present(type->Id()))
            p8 = addAuxiliary(type->Id(), type->Name(), type->IdDataType());
    }
    if (p10 && !present(RF::PiecesTotal))
        addAuxiliary(RF::PiecesTotal, RF::Name(RF::PiecesTotal, p8Name), 27);
    if (presentAny({RF::HoursAmount, RF::MinutesAmount, RF::SecondsAmount, RF::HourAverage, RF::HoursPerPiece,
                    RF::MinutesPerWeighing, RF::SecondsPerWeighing}) &&
        !present(RF::WeighingDate))
        addAuxiliary(RF::WeighingDate, RF::Name(RF::WeighingDate), 14);
    if (presentAny({RF::HourAverage, RF::HoursPerPiece}) && !present(RF::HoursAmount))
        addAuxiliary(RF::HoursAmount, RF::Name(RF::HoursAmount), 27);
    if ((presentAny({RF::HoursAmount, RF::HourAverage, RF::WeightAverage}) || p10) && !present(RF::Net))
        addAuxiliary(RF::Net, RF::Name(RF::Net), 27);
    if (presentAny({RF::WeightAverage, RF::AveragePieces, RF::MinutesPerWeighing, RF::SecondsPerWeighing}) &&
        !present(RF::WeighingCount))
        addAuxiliary(RF::WeighingCount, RF::Name(RF::WeighingCount), 11);
    if (present(RF::MinutesPerWeighing) && !present(RF::MinutesAmount))
        addAuxiliary(RF::MinutesAmount, RF::Name(RF::MinutesAmount), 12);
    if (present(RF::SecondsPerWeighing) && !present(RF::SecondsAmount))
        addAuxiliary(RF::SecondsAmount, RF::Name(RF::SecondsAmount), 12);
    const bool isCustom = !input.CustomSqlCommand.trimmed().isEmpty();
    if (input.WithStatistics() && !input.IsGridMode && !isCustom) {
        if (!present(RF::Net))
            addAuxiliary(RF::Net, RF::Name(RF::Net), 12);
        // The limits are read per weighing by the statistics, so their attributes have to be in
        // the table even if the user did not choose them. An ID of 0 means no limit was set up.
        if (input.IdMinAttributeType > 0 && !present(input.IdMinAttributeType))
            addAuxiliary(input.IdMinAttributeType, QStringLiteral("Min"), 17);
        if (input.IdMaxAttributeType > 0 && !present(input.IdMaxAttributeType))
            addAuxiliary(input.IdMaxAttributeType, QStringLiteral("Max"), 17);
    }

    // Columns.
    table.AddColumn(QString::fromLatin1(kIdWeighing), TReportColumnType::Integer);
    for (const TReportFieldPtr& field : run) {
        const TColumnShape shape = ShapeOf(*field, input);
        const int column = table.AddColumn(field->ColumnName(), shape.Type, shape.Size);
        if (column >= 0)
            table.Column(column).NumericText = shape.NumericText;
    }

    // Gives the columns their widths and captions and hides the helpers. It is shared by the early
    // way out in grid mode and the normal end; a return for a cancel or an error skips it.
    auto finishColumns = [&]() {
        for (int c = 0; c < table.ColumnCount(); ++c)
            table.Column(c).DisplayWidth = DisplayWidthOf(table.Column(c));
        for (int k = 0; k < run.size(); ++k) {
            const int column = table.ColumnIndex(run[k]->ColumnName());
            if (column >= 0)
                table.Column(column).Label = run[k]->Name();
        }
        QStringList hidden = auxiliary;
        hidden << QString::fromLatin1(kIdWeighing);
        for (const QString& name : hidden) {
            const int column = table.ColumnIndex(name);
            if (column >= 0)
                table.Column(column).Visible = false;
        }
    };

    if (cancelled(Progress(strtxtManagerReports087(), true)))
        return;
    // A plain list is rounded weighing by weighing, with IdRoundingOut one above the decimals: 3
    // gives 2 decimals, and 0 gives -1, meaning no rounding. The grouped types get -1 here, as
    // adding rounded weights would let the errors pile up; GroupReportTable formats the finished
    // sums instead.
    const int decimals = input.ReportType() == 0 ? input.IdRoundingOut() - 1 : -1;
    const bool formatted = input.IsFormattedOutput;

    // The grid is set up from the columns alone, so no query is run and the row count stays as
    // Clear left it.
    if (input.IsGridMode) {
        Progress(strtxtManagerReports088(), true);
        finishColumns();
        return;
    }

    // The query.
    QVariantMap params;
    const QString sql = isCustom ? input.CustomSqlCommand : StandardQuery();
    const QStringList declared = TReportSqlText::DeclaredParameters(sql);
    // Passes on just what the SQL text declares. A custom query may use a few of the parameters or
    // none, and binding one it does not have could make it fail.
    auto setParam = [&](const char* name, const QVariant& value) {
        if (declared.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
            params.insert(QString::fromLatin1(name), value);
    };
    const QDateTime start = input.GetDateStart();
    const QDateTime stop = input.GetDateStop();
    // An open end of the period is handed over as a typed NULL and not left out, so the parameter
    // is bound in any case.
    setParam("DATE_START", start.isValid() ? QVariant(start) : QVariant(QMetaType::fromType<QDateTime>()));
    setParam("DATE_STOP", stop.isValid() ? QVariant(stop) : QVariant(QMetaType::fromType<QDateTime>()));
    setParam("ID_SCALE_IN", input.IdScale());
    setParam("ID_WEIGHTING_TYPE_IN", input.IdWeightingType());
    setParam("IS_SERIES", input.IsSeriesMode ? 1 : 0);
    setParam("ID_UNIT_OUT", input.IdUnitOut());
    // The IDs come from the run list, hidden fields included; otherwise the query would not know
    // of the values that the computed columns need.
    QStringList ids;
    for (const TReportFieldPtr& field : run)
        ids << QString::number(field->IdAttributeType());
    setParam("ID_ATTRIBUTE_TYPE_IN", ids.join(QLatin1Char(',')));
    QStringList series;
    for (qint32 id : input.SeriesIds)
        series << QString::number(id);
    setParam("ID_WEIGHTING_SERIES_IN", series.join(QLatin1Char(',')));
    setParam("WITH_USER", present(RF::Operator) ? 1 : 0);

    QString error;
    std::unique_ptr<IReportRows> rows = rowsFactory_ ? rowsFactory_(sql, params, isCustom, error) : nullptr;
    if (!rows) {
        result.Error = error.isEmpty() ? ReportTexts::QueryFailed() : error;
        return;
    }
    if (cancelled(Progress(strtxtManagerReports088(), true)))
        return;

    // One table row per weighing.
    const TResultColumns rc(*rows, present(RF::Operator));
    // Without this column the rows can't be told apart by weighing. A custom query can run well
    // and still lack it, so it is tested here and reported as an error of its own.
    if (rc.IdWeighing < 0) {
        result.Error = ReportTexts::NoWeighingColumn();
        return;
    }
    struct TWeighingValues {
        QVariant Net, Tare, Gross, Wgt1, Wgt2, Number, ScaleName, Created, Date1, Date2, Series, Ident, Alibi,
            Operator;
    } w;
    auto weight = [&](int index) -> QVariant {
        const QVariant value = rows->Value(index);
        if (index < 0 || value.isNull())
            return QVariant();
        return FormatNumber(value.toDouble(), decimals, formatted);
    };
    const QLocale locale;
    int current = -1;
    QVariant lastId;
    int weighings = 0;
    bool haveGross = false;
    double previousGross = 0;
    const QSet<int> floatCodes = {12, 27, 28};
    // The query gives several rows per weighing, one for each attribute value, with the weighing's
    // own columns repeated. Each pass reads those columns, decodes the attribute value according
    // to its data type and stores both in the weighing's table row.
    while (rows->Next(error)) {
        const QVariant id = rows->Value(rc.IdWeighing);
        w.Net = weight(rc.Net);
        w.Tare = weight(rc.Tare);
        w.Gross = weight(rc.Gross);
        w.Wgt1 = weight(rc.Wgt1);
        w.Wgt2 = weight(rc.Wgt2);
        w.Number = rows->Value(rc.Number);
        w.ScaleName = rows->Value(rc.ScaleName);
        w.Created = rows->Value(rc.CreationDate);
        w.Date1 = rows->Value(rc.Date1);
        w.Date2 = rows->Value(rc.Date2);
        w.Series = rows->Value(rc.Series);
        w.Ident = rows->Value(rc.Ident);
        w.Alibi = rows->Value(rc.Alibi);
        w.Operator = rows->Value(rc.OperatorName);

        const int code = rows->Value(rc.DataType).toInt();
        const qint32 idAttribute = rows->Value(rc.AttributeType).toInt();
        QVariant v;
        const QVariant floatValue = rows->Value(rc.Float);
        const QVariant intValue = rows->Value(rc.Int);
        const QVariant dateValue = rows->Value(rc.Date);
        switch (code) {
        case 11:
            v = intValue;
            break;
        case 12:
        case 27:
        case 28:
            // A weight that arrives as an attribute is formatted like the weighing's own weights,
            // and it replaces the value taken from the column for this pass. Other numbers, and
            // empty weights, are taken over as they are.
            if (!floatValue.isNull() && RF::IsWeight(idAttribute)) {
                v = FormatNumber(floatValue.toDouble(), decimals, formatted);
                switch (idAttribute) {
                case RF::Net:
                    w.Net = v;
                    break;
                case RF::Tare:
                    w.Tare = v;
                    break;
                case RF::Gross:
                    w.Gross = v;
                    break;
                case RF::Weighing1:
                    w.Wgt1 = v;
                    break;
                case RF::Weighing2:
                    w.Wgt2 = v;
                    break;
                default:
                    break;
                }
            } else {
                v = floatValue;
            }
            break;
        case 13:
            v = dateValue.isNull() ? QVariant() : QVariant(dateValue.toDateTime().date());
            break;
        case 14:
            // Text and not a date, to match the column ShapeOf gives these two fields; an empty
            // date becomes an empty string.
            if (idAttribute == RF::Date1 || idAttribute == RF::Date2)
                v = dateValue.isNull()
                        ? QVariant(QString())
                        : QVariant(locale.toString(dateValue.toDateTime(), QLocale::ShortFormat));
            else
                v = dateValue.isNull() ? QVariant() : QVariant(dateValue.toDateTime());
            break;
        case 15:
            v = dateValue.isNull() ? QVariant() : QVariant(dateValue.toDateTime().time());
            break;
        case 16:
        case 17:
        case 18:
        case 21:
        case 24:
            v = rows->Value(rc.Str);
            break;
        case 19:
            v = intValue.isNull()
                    ? QVariant()
                    : QVariant(intValue.toInt() >= 1 ? strtxtManagerReports038() : strtxtManagerReports039());
            break;
        default:
            break;
        }
        // Adds up how the gross weight moves from one gross row to the next, in the order of the
        // query and before any filter. Raw values are used, so rounding does not enter. Example:
        // 100, 130, 120 give a rise of 30 and a fall of -10; the fall stays negative. The first
        // value has nothing to be compared with and just sets the start.
        if (idAttribute == RF::Gross && floatCodes.contains(code) && !floatValue.isNull()) {
            const double gross = floatValue.toDouble();
            if (haveGross) {
                const double difference = gross - previousGross;
                (difference >= 0 ? result.GrossRiseSum : result.GrossFallSum) += difference;
            }
            haveGross = true;
            previousGross = gross;
        }

        // A change of ID opens a new table row, so the query has to deliver the rows of a weighing
        // together. If they came apart, the same weighing would get a second row.
        if (current < 0 || id != lastId) {
            lastId = id;
            current = table.AppendRow();
            table.SetStoredValue(current, QString::fromLatin1(kIdWeighing), id);
            const QDateTime created = w.Created.toDateTime();
            // These values depend on the weighing and not on the attribute, so they are written
            // once, when its row is opened. Fields that are not in the report are passed over.
            auto setComputed = [&](qint32 field, const QVariant& value) {
                if (present(field))
                    table.SetStoredValue(current, Col(field), value);
            };
            // Without a valid creation date the calendar fields stay empty instead of showing
            // parts of a date that does not exist.
            if (created.isValid()) {
                setComputed(RF::Date, created.date());
                setComputed(RF::Month, locale.monthName(created.date().month(), QLocale::LongFormat));
                setComputed(RF::WeekNumber, created.date().weekNumber());
                setComputed(RF::DayOfWeek, locale.dayName(created.date().dayOfWeek(), QLocale::LongFormat));
                setComputed(RF::Year, created.date().year());
                setComputed(RF::Hour, created.time().hour());
            }
            // A result without a count column has one weighing per ID, so 1 is assumed; the
            // grouping can then add up the counts in either case.
            const int count = rc.WgtCount >= 0 ? rows->Value(rc.WgtCount).toInt() : 1;
            setComputed(RF::WeighingCount, count);
            double seconds = 0;
            const bool hasSpan = rc.DateMin >= 0;
            if (hasSpan) {
                const QDateTime first = rows->Value(rc.DateMin).toDateTime();
                const QDateTime last = rows->Value(rc.DateMax).toDateTime();
                // The difference is taken without its sign, so the order of the two ends does not
                // matter. If one of them is empty the span stays 0.
                if (first.isValid() && last.isValid())
                    seconds = std::fabs(double(first.msecsTo(last)) / 1000.0);
            }
            setComputed(RF::HoursAmount, seconds / 3600.0);
            setComputed(RF::MinutesAmount, seconds / 60.0);
            setComputed(RF::SecondsAmount, seconds);
            // Example: 4 weighings within one hour give 3600 s, so 15 minutes or 900 s per
            // weighing. With no span or a count of 0 the result is 0, which also avoids the
            // division.
            setComputed(RF::MinutesPerWeighing, hasSpan && count > 0 ? seconds / 60.0 / count : 0.0);
            setComputed(RF::SecondsPerWeighing, hasSpan && count > 0 ? seconds / count : 0.0);
            // A placeholder: a single weighing gets no hourly average here, the figure is worked
            // out per group in GroupReportTable.
            setComputed(RF::HourAverage, 0.0);
            ++weighings;
            // Reported once per weighing and not per query row, so the number shown is that of the
            // weighings, and a long query can be stopped while it is being read.
            if (cancelled(Progress(strtxtManagerReports088() + QLatin1Char(' ') + QString::number(weighings),
                                   false)))
                return;
        }

        if (table.HasColumn(Col(idAttribute)))
            table.SetStoredValue(current, Col(idAttribute), v);
        // This attribute carries a number as text. It also feeds the piece columns, which take it
        // per weighing and are summed in the grouping if they were chosen.
        if (p8 && idAttribute == p8->IdAttributeType()) {
            if (present(RF::AveragePieces))
                table.SetStoredValue(current, Col(RF::AveragePieces), v);
            if (present(RF::PiecesTotal))
                table.SetStoredValue(current, Col(RF::PiecesTotal), v);
            bool isInt = false;
            const int k = v.toString().trimmed().toInt(&isInt);
            // The IDs of the eight columns run downwards, hence the subtraction. Example: a value
            // of 3 puts a 1 into PiecesWeighing1 - 2. Summed over a group, each column tells how
            // many weighings had that value. Numbers outside 1 to 8 and texts that are no whole
            // number are not counted.
            if (isInt && k >= 1 && k <= 8 && table.HasColumn(Col(RF::PiecesWeighing1 - (k - 1))))
                table.SetStoredValue(current, Col(RF::PiecesWeighing1 - (k - 1)), 1);
        }
        const QList<std::pair<qint32, QVariant>> weighingValues = {
            {RF::Net, w.Net},
            {RF::WeighingNumber, w.Number},
            {RF::ScaleName, w.ScaleName},
            {RF::WeighingDate, w.Created},
            {RF::Tare, w.Tare},
            {RF::Gross, w.Gross},
            {RF::Weighing1, w.Wgt1},
            {RF::Weighing2, w.Wgt2},
            {RF::Series, w.Series},
            {RF::WeighingId, w.Ident},
            {RF::AlibiNumber, w.Alibi},
        };
        for (const auto& [field, value] : weighingValues) {
            if (table.HasColumn(Col(field)))
                table.SetStoredValue(current, Col(field), value);
        }
        // Written when the query has the column; otherwise the value an attribute row may have
        // stored above is left standing.
        if (rc.Date1 >= 0 && table.HasColumn(Col(RF::Date1)))
            table.SetStoredValue(
                current, Col(RF::Date1),
                w.Date1.isNull() ? QString() : locale.toString(w.Date1.toDateTime(), QLocale::ShortFormat));
        if (rc.Date2 >= 0 && table.HasColumn(Col(RF::Date2)))
            table.SetStoredValue(
                current, Col(RF::Date2),
                w.Date2.isNull() ? QString() : locale.toString(w.Date2.toDateTime(), QLocale::ShortFormat));
        if (present(RF::Operator))
            table.SetStoredValue(current, Col(RF::Operator), w.Operator);
        if (present(RF::WeightAverage))
            table.SetStoredValue(current, Col(RF::WeightAverage), w.Net);
        // The day is 1 for Monday to 7 for Sunday, and the field IDs run downwards from Monday. A
        // weighing on a Wednesday puts its net weight into Monday - 2 and 0 into the other six, so
        // a sum per column gives the weight of each weekday. Without a date the day is 0, matches
        // none of them, and all get 0.
        const int weekday = w.Created.toDateTime().date().dayOfWeek();
        for (int day = 1; day <= 7; ++day) {
            const qint32 field = RF::Monday - (day - 1);
            if (table.HasColumn(Col(field)))
                table.SetStoredValue(current, Col(field), day == weekday ? w.Net : QVariant(0));
        }
    }
    // Next() returns false at the end and on an error alike, and the text tells which it was. The
    // rows read so far are thrown away, as half a period would look like a complete report.
    if (!error.isEmpty()) {
        table.Clear();
        result.Error = error;
        return;
    }
    if (cancelled(Progress(QString(), false)))
        return;

    // The filter.
    ApplyFieldFilters(run, table);

    // Statistics.
    if (table.RowCount() > 0 && stats && !isCustom) {
        if (cancelled(Progress(QString(), false)))
            return;
        CalculateStatistics(input, table, *stats);
    }

    // Grouping, sort, numbers.
    if (table.RowCount() > 0 && (input.ReportType() == 1 || input.ReportType() == 2)) {
        if (cancelled(Progress(QString(), false)))
            return;
        // The flags are taken from the run list and so include hidden fields: an hourly average
        // can be worked out although the user did not choose the hours themselves.
        TGroupFlags flags;
        flags.HoursWanted = present(RF::HoursAmount);
        flags.WithWeightAverage = present(RF::WeightAverage);
        flags.WithHourAverage = present(RF::HourAverage);
        flags.WithSecondsPerWeighing = present(RF::SecondsPerWeighing);
        flags.WithMinutesPerWeighing = present(RF::MinutesPerWeighing);
        flags.WithSeconds = present(RF::SecondsAmount);
        flags.WithMinutes = present(RF::MinutesAmount);
        // The grouping gives up when the user cancels; that leaves through this return, with the
        // row count still at 0.
        if (!GroupReportTable(input, table, auxiliary, p10 ? p10->IdAttributeType() : 0,
                              p8 ? p8->IdAttributeType() : 0, flags)) {
            result.IsCancelled = true;
            return;
        }
    }
    if (cancelled(Progress(QString(), false)))
        return;
    // The order the user asked for. It comes after the grouping, which sorts the table by its own
    // keys, and a specification that can't be applied ends the report with an error.
    if (!table.Sort(input.GetSortIndexSpec(), &error)) {
        result.Error = error;
        return;
    }
    if (cancelled(Progress(QString(), false)))
        return;
    NumberRows(table, Col(RF::RowNumber));

    finishColumns();
    result.RowCount = table.RowCount();
}

// ------------------------------------------------------------ the statistics

void TServiceReports::CalculateStatistics(const TInputForReport& input, const TReportTable& table,
                                          TReportStatsList& stats) {
    stats.clear();
    if (!input.WithStatistics() || table.RowCount() == 0)
        return;
    const int netColumn = table.ColumnIndex(Col(RF::Net));
    const int lowColumn =
        input.IdMinAttributeType > 0 ? table.ColumnIndex(Col(input.IdMinAttributeType)) : -1;
    const int highColumn =
        input.IdMaxAttributeType > 0 ? table.ColumnIndex(Col(input.IdMaxAttributeType)) : -1;
    // Without both limit columns there is nothing to split by: a missing
    // limit is never read as 0 (that would make every weighing too high).
    const bool withLimits = lowColumn >= 0 && highColumn >= 0;
    QList<TStatisticsValue> values;
    values.reserve(table.RowCount());
    for (int row = 0; row < table.RowCount(); ++row) {
        TStatisticsValue v;
        // At() takes the visible row, so weighings removed by the filter do not enter. The net
        // weight is what gets measured; the limits belong to the same weighing, so each one may
        // have its own.
        v.Value = NumberOf(table.At(row, netColumn));
        if (withLimits) {
            v.Lower = NumberOf(table.At(row, lowColumn));
            v.Upper = NumberOf(table.At(row, highColumn));
        }
        values.append(v);
    }
    const TStatisticsSummary s = TStatisticsSummary::Of(values, withLimits);
    // Averages and sums are shown with at most 4 decimals, percentages as text with 2: 12.5
    // becomes 12.50 %. The order of the entries below is the order of the list, which is why the
    // ones about limits come in separate blocks.
    auto r4 = [](double value) { return QVariant(RoundFixed(value, 4)); };
    auto percent = [](double value) {
        return QVariant(QString::number(value, 'f', 2) + QStringLiteral(" %"));
    };
    stats << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail005(), s.Count)
          << TItemReportStats::CreateWith(strtxtManagerReports059(), r4(s.Sum));
    if (withLimits)
        stats << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail006(), s.LowCount)
              << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail007(), s.OkCount)
              << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail008(), s.HighCount)
              << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail009(), r4(s.LowAverage()))
              << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail010(), r4(s.OkAverage()))
              << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail011(), r4(s.HighAverage()));
    stats << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail012(), r4(s.Mean));
    if (withLimits)
        stats << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail013(), percent(s.LowPercent()))
              << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail014(), percent(s.OkPercent()))
              << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail015(), percent(s.HighPercent()));
    stats << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail016(), r4(s.Lowest))
          << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail017(), r4(s.Highest))
          << TItemReportStats::CreateWith(strtxtManagerWeightVSTDetail018(), r4(s.StdDev));
}

// -------------------------------------------------------------- the grouping

bool TServiceReports::SameGroup(const TReportTable& source, int sourceStoredRow, const TReportTable& work,
                                int workRow, const QList<int>& keyColumns) {
    // Compares a weighing with the first one of the group, whose key values the work row still
    // carries, as key columns are not summed. Two empty cells are equal, while an empty one
    // differs from any value, even 0 or an empty text, so such rows form a group of their own.
    for (int column : keyColumns) {
        const QVariant a = source.StoredValue(sourceStoredRow, column);
        const QVariant b = work.StoredValue(workRow, column);
        const bool aNull = a.isNull() || !a.isValid();
        const bool bNull = b.isNull() || !b.isValid();
        if (aNull || bNull) {
            if (aNull != bNull)
                return false;
            continue;
        }
        const TReportColumn& shape = source.Column(column);
        // Decimal keys are equal within 0.000001, so tiny differences from binary fractions do not
        // split a group; other types are compared by the table's own rule.
        if (shape.Type == TReportColumnType::Decimal) {
            if (std::fabs(a.toDouble() - b.toDouble()) > 1e-6)
                return false;
        } else if (TReportTable::Compare(a, b, shape) != 0) {
            return false;
        }
    }
    return true;
}

bool TServiceReports::GroupReportTable(const TInputForReport& input, TReportTable& table,
                                       const QStringList& auxiliaryColumns, qint32 idP10, qint32 idP8,
                                       const TGroupFlags& flags) {
    // Looks in the caller's fields and not in the run list, so hidden fields count as not chosen
    // here.
    auto chosen = [&input](qint32 id) {
        for (const TReportFieldPtr& field : input.Fields)
            if (field->IdAttributeType() == id)
                return true;
        return false;
    };
    const bool withHours = flags.HoursWanted || flags.WithHourAverage;
    const bool withMinutes = flags.WithMinutes || flags.WithMinutesPerWeighing;
    const bool withSeconds = flags.WithSeconds || flags.WithSecondsPerWeighing;
    const bool withTimes = withHours || withMinutes || withSeconds;

    // Column roles.
    QStringList sumNames = {Col(RF::Net),       Col(RF::Tare),      Col(RF::Gross),
                            Col(RF::Weighing1), Col(RF::Weighing2), Col(RF::WeighingCount)};
    for (qint32 day = RF::Monday; day >= RF::Sunday; --day)
        sumNames << Col(day);
    // Piece columns are summed if the user chose them; a hidden one falls under the exclusions
    // through auxiliaryColumns and so can't become a key.
    for (qint32 id : {qint32(RF::AveragePieces), qint32(RF::HoursPerPiece), qint32(RF::PiecesTotal)})
        if (chosen(id))
            sumNames << Col(id);
    for (qint32 id = RF::PiecesWeighing1; id >= RF::PiecesWeighing8; --id)
        if (chosen(id))
            sumNames << Col(id);
    if (idP10 != 0 && chosen(idP10))
        sumNames << Col(idP10);
    // Columns that differ from weighing to weighing, such as the ID, the row number and the time
    // spans, must not become keys, or each weighing would end up as a group of its own.
    QStringList excluded = auxiliaryColumns;
    excluded << QString::fromLatin1(kIdWeighing) << Col(RF::RowNumber);
    if (withHours)
        excluded << Col(RF::HoursAmount) << Col(RF::HourAverage);
    if (withMinutes)
        excluded << Col(RF::MinutesAmount) << Col(RF::MinutesPerWeighing);
    if (withSeconds)
        excluded << Col(RF::SecondsAmount) << Col(RF::SecondsPerWeighing);
    if (flags.WithWeightAverage)
        excluded << Col(RF::WeightAverage);
    QList<int> sumColumns;
    QList<int> keyColumns;
    QStringList keyNames;
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const QString& name = table.Column(c).Name;
        // Summing is tested before the exclusions, so a net weight or a weighing count added as a
        // hidden field is still added up; the averages below divide by these sums.
        if (sumNames.contains(name, Qt::CaseInsensitive))
            sumColumns << c;
        else if (!excluded.contains(name, Qt::CaseInsensitive)) {
            keyColumns << c;
            keyNames << name;
        }
    }
    // Parameter 7 is the longest pause in minutes that still counts as working time. An unreadable
    // or empty setting gives 0, which switches to measuring from the first to the last weighing of
    // a day.
    bool gapOk = false;
    const double gapLimit = THelpFunctions::StrToFloatAnySep(LiveViewParam(7), 0, &gapOk);
    const double gap = gapOk ? gapLimit : 0;
    const int dateColumn = table.ColumnIndex(Col(RF::WeighingDate));
    // Groups are found by comparing neighbours, so equal keys have to stand next to each other.
    // With a pause limit the weighing date is added as the last key, because the pauses are
    // measured from one weighing to the next and need them in order of time.
    QString spec = keyNames.join(QLatin1Char(';'));
    if (gap > 0 && dateColumn >= 0)
        spec += QStringLiteral(";") + Col(RF::WeighingDate) + QLatin1Char(';');
    table.Sort(spec);

    // The work table.
    TReportTable work;
    // The work table has the same columns, so column indexes of the source are valid in both. The
    // source is read while the groups are built and is replaced at the end.
    work.CopyStructure(table);
    const int hoursColumn = table.ColumnIndex(Col(RF::HoursAmount));
    const int minutesColumn = table.ColumnIndex(Col(RF::MinutesAmount));
    const int secondsColumn = table.ColumnIndex(Col(RF::SecondsAmount));
    const int countColumn = table.ColumnIndex(Col(RF::WeighingCount));
    const int netColumn = table.ColumnIndex(Col(RF::Net));
    const int p8Column = idP8 != 0 ? table.ColumnIndex(Col(idP8)) : -1;
    const int p10Column = idP10 != 0 && chosen(idP10) ? table.ColumnIndex(Col(idP10)) : -1;

    // Time of the current group as a list of parts: one is started per day, and others are added
    // for spans or pauses that count. They are kept unrounded and added up after each weighing.
    QList<double> hours, minutes, seconds;
    QDateTime first, last;
    int workRow = -1;
    // The span a weighing brings along from the query, as opposed to the one measured between
    // weighings; a missing column gives 0.
    auto ownSpan = [&](int storedRow, int column) {
        const double value = column >= 0 ? NumberOf(table.StoredValue(storedRow, column)) : 0;
        return value > 0 ? value : 0.0;
    };
    auto set = [&](int column, const QVariant& value) {
        if (column >= 0)
            work.SetStoredValue(workRow, column, value);
    };
    // Rounds the total and not the parts, so small spans are not lost one by one.
    auto sumOf = [](const QList<double>& list, int decimals) {
        double sum = 0;
        for (double v : list)
            sum += v;
        return std::fabs(RoundFixed(sum, decimals));
    };

    // Walk the sorted rows.
    for (int row = 0; row < table.RowCount(); ++row) {
        const int stored = table.StoredRowOf(row);
        const QDateTime d =
            dateColumn >= 0 ? table.StoredValue(stored, dateColumn).toDateTime() : QDateTime();
        if (workRow < 0 || !SameGroup(table, stored, work, workRow, keyColumns)) {
            // The first weighing of a group is copied whole. It supplies the key values and the
            // start of the sums, and the lists of times begin again with its own span.
            workRow = work.AppendRow();
            for (int c = 0; c < table.ColumnCount(); ++c)
                work.SetStoredValue(workRow, c, table.StoredValue(stored, c));
            if (withTimes) {
                first = last = d;
                hours = {ownSpan(stored, hoursColumn)};
                minutes = {ownSpan(stored, minutesColumn)};
                seconds = {ownSpan(stored, secondsColumn)};
            }
            if (Progress(QString(), false) < 0)
                return false;
        } else {
            // NumberOf on both sides, because formatted weights arrive as text; the sum itself is
            // stored as a number and turned into text at the end.
            for (int c : sumColumns)
                work.SetStoredValue(workRow, c,
                                    NumberOf(table.StoredValue(stored, c)) +
                                        NumberOf(work.StoredValue(workRow, c)));
            if (withTimes) {
                // A new day starts a new part, so the night between two days does not count as
                // working time. The same happens while the group has no valid first date.
                if (!first.isValid() || d.date() != first.date()) {
                    first = last = d;
                    hours << ownSpan(stored, hoursColumn);
                    minutes << ownSpan(stored, minutesColumn);
                    seconds << ownSpan(stored, secondsColumn);
                } else if (gap > 0) {
                    // Each pause is measured from the weighing before, as first is moved on every
                    // time, and counts if it is within the limit. Example with a limit of 15
                    // minutes: weighings at 08:00, 08:10, 09:00 and 09:05 give 10 + 5 = 15
                    // minutes; the 50 minutes in between are left out. The small addition lets a
                    // pause of exactly the limit pass.
                    last = d;
                    const double spanSeconds = std::fabs(double(first.msecsTo(last)) / 1000.0);
                    if (spanSeconds / 60.0 <= gap + 1e-6) {
                        hours << spanSeconds / 3600.0;
                        minutes << spanSeconds / 60.0;
                        seconds << spanSeconds;
                    }
                    first = last;
                } else {
                    // Without a limit the rows are not sorted by date, so both ends of the day are
                    // widened as needed.
                    if (d < first)
                        first = d;
                    if (d > last)
                        last = d;
                    const double spanSeconds = std::fabs(double(first.msecsTo(last)) / 1000.0);
                    // A weighing with a span of its own adds it as a further part. Otherwise the
                    // last part is replaced by the span of the day so far, not added to it:
                    // weighings at 08:00, 09:00 and 11:00 give 0, then 1, then 3 hours.
                    auto keep = [&](QList<double>& list, double own, double span) {
                        if (own > 0)
                            list << own;
                        else if (!list.isEmpty())
                            list.last() = span;
                    };
                    keep(hours, ownSpan(stored, hoursColumn), spanSeconds / 3600.0);
                    keep(minutes, ownSpan(stored, minutesColumn), spanSeconds / 60.0);
                    keep(seconds, ownSpan(stored, secondsColumn), spanSeconds);
                }
            }
        }

        // Derived values.
        const double net = NumberOf(work.StoredValue(workRow, netColumn));
        const double count = countColumn >= 0 ? NumberOf(work.StoredValue(workRow, countColumn)) : 0;
        const int pieces = p8Column >= 0 ? int(NumberOf(work.StoredValue(workRow, p8Column))) : 0;
        if (p10Column >= 0 && p8Column >= 0)
            set(p10Column, pieces < 1 ? QVariant() : QVariant(RoundFixed(net / pieces, 4)));
        const double h = sumOf(hours, 4);
        if (flags.HoursWanted)
            set(hoursColumn, h);
        const double m = sumOf(minutes, 2);
        if (flags.WithMinutes)
            set(minutesColumn, m);
        const double s = sumOf(seconds, 2);
        if (flags.WithSeconds)
            set(secondsColumn, s);
        // Example: 90 minutes over 6 weighings give 15. The rounded total is divided, so the
        // figure agrees with the total printed beside it.
        if (flags.WithMinutesPerWeighing && count > 0)
            set(table.ColumnIndex(Col(RF::MinutesPerWeighing)), RoundFixed(m / count, 2));
        if (flags.WithSecondsPerWeighing && count > 0)
            set(table.ColumnIndex(Col(RF::SecondsPerWeighing)), RoundFixed(s / count, 2));
        // Net weight per hour of the measured time. A group with no time, such as a single
        // weighing without a span, keeps the 0 set when its row was filled.
        if (flags.WithHourAverage && h > 0)
            set(table.ColumnIndex(Col(RF::HourAverage)), RoundFixed(net / h, 4));
        // Net sum divided by the number of weighings: 250 over 4 gives 62.5. The column held the
        // net weight of the first weighing until now.
        if (flags.WithWeightAverage && count > 0)
            set(table.ColumnIndex(Col(RF::WeightAverage)), RoundFixed(net / count, 4));
        const int totalColumn = table.ColumnIndex(Col(RF::PiecesTotal));
        if (chosen(RF::AveragePieces) && p8Column >= 0 && count > 0 && totalColumn >= 0)
            set(table.ColumnIndex(Col(RF::AveragePieces)),
                RoundFixed(int(NumberOf(work.StoredValue(workRow, totalColumn))) / count, 4));
        if (chosen(RF::HoursPerPiece) && p8Column >= 0 && pieces > 0)
            set(table.ColumnIndex(Col(RF::HoursPerPiece)), RoundFixed(h / pieces, 4));
    }

    // Sums in the report's decimals.
    if (input.IsFormattedOutput) {
        const int decimals = input.IdRoundingOut() - 1;
        // Done after all the sums are complete, so the decimals are applied once. Text columns get
        // the text to be printed, the others a rounded number.
        for (int r = 0; r < work.StoredRowCount(); ++r)
            for (int c : sumColumns)
                work.SetStoredValue(r, c,
                                    FormatNumber(NumberOf(work.StoredValue(r, c)), decimals,
                                                 work.Column(c).Type == TReportColumnType::Text));
    }
    // The groups replace the weighings.
    table.ReplaceRows(work);
    return true;
}

void TServiceReports::LoadTotalReportRange(qint32 customValue4, qint32 idScale, qint32 idWeighing,
                                           qint32 idWeightingType, TInputForReport& input,
                                           TResultRec& result) {
    // Starts from an empty result, whose IsOk is set at the very end, so each return on the way
    // reports a failure.
    result = TResultRec();
    TConnectionFb* connection = connection_ ? connection_ : TConnectionFb::AccessInstance(0);
    if (!connection || !connection->IsConnected()) {
        result.Info = ReportTexts::NotConnected();
        return;
    }
    QSqlQuery query(connection->Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select ID_SCALE, DATE_START, DATE_STOP from WEIGHTING_CUSTOM_VAL_4_SELECT("
                                 ":CUSTOM_VAL_4_IN, :ID_SCALE_IN, :ID_WGT_IN, :ID_WEIGHTING_TYPE_IN)"));
    query.bindValue(QStringLiteral(":CUSTOM_VAL_4_IN"), customValue4);
    query.bindValue(QStringLiteral(":ID_SCALE_IN"), idScale);
    query.bindValue(QStringLiteral(":ID_WGT_IN"), idWeighing);
    query.bindValue(QStringLiteral(":ID_WEIGHTING_TYPE_IN"), idWeightingType);
    // A call that gives no row is a failure too. The driver has no text for that case, so the
    // general one is used.
    if (!connection->Exec(query) || !query.next()) {
        result.Info =
            query.lastError().text().isEmpty() ? ReportTexts::QueryFailed() : query.lastError().text();
        return;
    }
    const QDateTime start = query.value(1).toDateTime();
    const QDateTime stop = query.value(2).toDateTime();
    // The procedure can answer with a row and still have no period; that gets a text of its own.
    if (!start.isValid() || !stop.isValid()) {
        result.Info = strtxtManagerReports010();
        return;
    }
    // The input is changed from here on, after the last check, so a failure leaves the caller's
    // settings as they were. The scale is the one the procedure returns and may differ from the
    // one passed in.
    input.SetDateType(3);
    input.SetIdScale(query.value(0).toInt());
    input.SetDateStart(start);
    input.SetDateStop(stop);
    result.IsOk = true;
}

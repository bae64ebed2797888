#pragma once

#include <QList>
#include <QString>

// The built-in report fields: their numbers, which every part of the reports
// uses, names, data types, default order and chart roles, and when the
// field list offers them.
namespace ReportFields {

enum TBuiltIn : int {
    RowNumber = -17,
    WeighingNumber = -7,
    Series = -8,
    ScaleName = -6,
    WeighingDate = -2,
    Date = -23,
    Year = -28,
    Month = -24,
    WeekNumber = -25,
    DayOfWeek = -26,
    Monday = -32, // .. Saturday -37
    Sunday = -38,
    Hour = -29,
    Date1 = -13,
    Date2 = -14,
    Weighing1 = -15,
    Weighing2 = -16,
    Gross = -5,
    Tare = -4,
    Net = -3,
    WeighingId = -9,
    AlibiNumber = -22,
    WeighingCount = -27,
    WeightAverage = -39,
    HoursAmount = -30,
    MinutesAmount = -43,
    SecondsAmount = -44,
    MinutesPerWeighing = -45,
    SecondsPerWeighing = -46,
    HourAverage = -31,
    PiecesTotal = -47,
    PiecesWeighing1 = -48, // .. -55 for the values 1 .. 8
    PiecesWeighing8 = -55,
    AveragePieces = -41,
    HoursPerPiece = -42,
    Operator = -40,
    ElementCode = -18,        // element attribute type 1
    ElementAddress = -19,     // 3
    ElementPostCode = -20,    // 4
    ElementProductCode = -12, // 6
    ElementVehicle = -21,     // 14
};

// When the field list offers a built-in field.
enum class TOffer { Always, SeriesField, AnalysisFields, TwoPassFields, PieceCount, PieceCountAndWeight };

struct TBuiltInField {
    int IdField;
    int DataType;
    int OrderKey;
    bool ChartGroup;
    bool ChartValue;
    TOffer Offer;
};

// The weighing-level fields in the order the field list offers them (the
// element fields are placed with the weighing type's attributes).
const QList<TBuiltInField>& Table();
const TBuiltInField* Find(int idField);

// The field's name in the active language. pieceCountName is the name of
// the attribute that counts pieces (live-view parameter 8).
QString Name(int idField, const QString& pieceCountName = QString());

// The weekday a weekday column sums (1 Monday .. 7 Sunday); 0 for others.
int WeekdayOf(int idField);
bool IsWeekday(int idField);
bool IsWeight(int idField); // net, tare, gross and the two passes

} // namespace ReportFields

/*
 * Holds one fixed table of the built-in report fields and answers questions about them by number.
 * The table is built on first use and kept unchanged for the whole run, so pointers from Find stay
 * valid. Weekdays and the eight piece values are runs of consecutive falling numbers, which
 * BuildTable fills and WeekdayOf and Name take apart by arithmetic; the rest go by their own
 * constant. Element fields have numbers in the enum but no row and no name here.
 */
#include "uReportFieldTable.h"

#include "uMessageTexts.h"

#include <QLocale>

namespace ReportFields {

namespace {

// A row gives number, data type, order key, chart group, chart value and offer. The order keys
// rise from row to row, loops included, so a field put between two neighbouring keys means
// renumbering those after it. No row is both a chart group and a chart value.
QList<TBuiltInField> BuildTable() {
    using O = TOffer;
    QList<TBuiltInField> rows = {
        {RowNumber, 11, 1, false, false, O::Always},
        {WeighingNumber, 17, 2, false, false, O::Always},
        {Series, 17, 3, true, false, O::SeriesField},
        {ScaleName, 17, 4, true, false, O::Always},
        {WeighingDate, 14, 6, false, false, O::Always},
        {Date, 13, 7, true, false, O::AnalysisFields},
        {Year, 11, 8, true, false, O::AnalysisFields},
        {Month, 17, 9, true, false, O::AnalysisFields},
        {WeekNumber, 11, 10, true, false, O::AnalysisFields},
        {DayOfWeek, 17, 11, true, false, O::AnalysisFields},
    };
    // Numbers fall while the order keys rise: Monday is -32 with key 12, Sunday -38 with key 18,
    // and Hour goes on with 19.
    for (int day = 0; day < 7; ++day)
        rows.append({Monday - day, 27, 12 + day, true, false, O::AnalysisFields});
    rows += QList<TBuiltInField>{
        {Hour, 11, 19, true, false, O::AnalysisFields},
        {Date1, 14, 20, false, false, O::TwoPassFields},
        {Date2, 14, 21, false, false, O::TwoPassFields},
        {Weighing1, 12, 22, false, true, O::TwoPassFields},
        {Weighing2, 12, 23, false, true, O::TwoPassFields},
        {Gross, 12, 24, false, true, O::Always},
        {Tare, 12, 25, false, true, O::Always},
        {Net, 12, 26, false, true, O::Always},
        {WeighingId, 17, 27, false, false, O::TwoPassFields},
        {AlibiNumber, 17, 28, false, false, O::Always},
        {WeighingCount, 11, 29, false, true, O::AnalysisFields},
        {WeightAverage, 27, 30, false, true, O::AnalysisFields},
        {HoursAmount, 27, 31, false, true, O::AnalysisFields},
        {MinutesAmount, 12, 32, false, true, O::AnalysisFields},
        {SecondsAmount, 12, 33, false, true, O::AnalysisFields},
        {MinutesPerWeighing, 12, 34, false, true, O::AnalysisFields},
        {SecondsPerWeighing, 12, 35, false, true, O::AnalysisFields},
        {HourAverage, 27, 36, false, true, O::AnalysisFields},
        {PiecesTotal, 27, 37, false, true, O::PieceCount},
    };
    // k = 1 gives -48 with key 38 and k = 8 gives -55 with key 45, right before the 46 of
    // AveragePieces.
    for (int k = 1; k <= 8; ++k)
        rows.append({PiecesWeighing1 - (k - 1), 11, 37 + k, false, true, O::PieceCount});
    rows += QList<TBuiltInField>{
        {AveragePieces, 27, 46, false, true, O::PieceCountAndWeight},
        {HoursPerPiece, 27, 47, false, true, O::PieceCountAndWeight},
        {Operator, 17, 48, true, false, O::Always},
    };
    return rows;
}

QString DayName(int weekday) {
    QString name = QLocale().dayName(weekday, QLocale::LongFormat);
    // Day names are lower case in some languages; as a heading they start with a capital. An empty
    // name has no first character to change.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

} // namespace

const QList<TBuiltInField>& Table() {
    static const QList<TBuiltInField> table = BuildTable();
    return table;
}

// Returns null for numbers without a row, such as the element fields, so callers have to test the
// result.
const TBuiltInField* Find(int idField) {
    for (const TBuiltInField& row : Table()) {
        if (row.IdField == idField)
            return &row;
    }
    return nullptr;
}

int WeekdayOf(int idField) {
    // Wednesday is -34: -32 + 34 + 1 = 3. Numbers outside -38 to -32 give 0, which IsWeekday reads
    // as no weekday.
    return (idField <= Monday && idField >= Sunday) ? Monday - idField + 1 : 0;
}

bool IsWeekday(int idField) {
    return WeekdayOf(idField) > 0;
}

// Averages and piece counts aren't weights here, though the table lets them be charted as values.
bool IsWeight(int idField) {
    return idField == Net || idField == Tare || idField == Gross || idField == Weighing1 ||
           idField == Weighing2;
}

QString Name(int idField, const QString& pieceCountName) {
    // The two runs of numbers are handled before the switch, which has no case for most of them.
    if (IsWeekday(idField))
        return DayName(WeekdayOf(idField));
    // -50 is the third piece value: -48 + 50 + 1 = 3.
    if (idField <= PiecesWeighing1 && idField >= PiecesWeighing8)
        return pieceCountName + QLatin1Char(' ') +
               FormatMessageText(strtxtServiceReports003(), {PiecesWeighing1 - idField + 1});
    switch (idField) {
    case RowNumber:
        return strtxtManagerReports068();
    case WeighingNumber:
        return strtxtManagerReports028();
    case Series:
        return strtxtManagerReports053();
    case ScaleName:
        return strtxtServiceReports001();
    case WeighingDate:
        return strtxtManagerReports029();
    case Date:
        return strtxtManagerReports073();
    case Year:
        return strtxtManagerReports078();
    case Month:
        return strtxtManagerReports077();
    case WeekNumber:
        return strtxtManagerReports074();
    case DayOfWeek:
        return strtxtManagerReports075();
    case Hour:
        return strtxtManagerReports079();
    case Date1:
        return strtxtManagerReports064();
    case Date2:
        return strtxtManagerReports065();
    case Weighing1:
        return strtxtManagerReports066();
    case Weighing2:
        return strtxtManagerReports067();
    case Gross:
        return strtxtManagerReports032();
    case Tare:
        return strtxtManagerReports031();
    case Net:
        return strtxtManagerReports030();
    case WeighingId:
        return strtxtManagerReports063();
    case AlibiNumber:
        return strtxtManagerReports050();
    case WeighingCount:
        return strtxtManagerReports076();
    case WeightAverage:
        return strtxtManagerReports083();
    case HoursAmount:
        return strtxtManagerReports080();
    case MinutesAmount:
        return strtxtManagerReports091();
    case SecondsAmount:
        return strtxtManagerReports092();
    case MinutesPerWeighing:
        return strtxtManagerReports093();
    case SecondsPerWeighing:
        return strtxtManagerReports094();
    case HourAverage:
        return strtxtManagerReports081();
    case PiecesTotal:
        return pieceCountName + QLatin1Char(' ') + strtxtServiceReports002();
    case AveragePieces:
        return strtxtManagerLiveView012();
    case HoursPerPiece:
        return strtxtManagerLiveView013();
    case Operator:
        return strtxtManagerReports090();
    default:
        return QString();
    }
}

} // namespace ReportFields

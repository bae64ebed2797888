#pragma once

#include "cItemReports.h"
#include "uReportDataset.h"
#include "uReportRun.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TReportTable;
struct TResultRec;

// What the head of a weighing report names besides the criteria: the
// licensee, the scale, the weighing type and the unit.
struct TReportHeadTexts {
    QString LicenceName;
    QString LicenceAddress;
    QString LicencePhone; // with "/" and the fax when there is one
    QString LicenceLocation;
    QString ScaleName;         // empty: all scales
    QString WeightingTypeName; // empty: all weighing types
    QString UnitName;
    QString SortCaption;
};

// The chart of a chart report: the categories and one values text per
// value field, each a ";"-separated list, and the series titles.
struct TReportChartData {
    QString Categories;
    QStringList Values;
    QStringList Titles;
};

// The template and the columns of one weighing report.
struct TWeighingReportLayout {
    QString TemplatePath;
    // 1-based positions among the report's columns.
    int GrossColumn = 0;
    int TareColumn = 0;
    int NetColumn = 0;
    QList<int> RightAligned;
    // Columns past the widest template: printed in no column of the page.
    QStringList ColumnsLeftOut;
};

// Turns a filled report table into a run of a weighing report template:
// the template chosen by column count, report type and orientation, the
// head variables, the "COL" labels and aliases, the sums, the statistics
// band and the chart.
class TWeighingReportRun {
public:
    static constexpr int MinColumns = 2;
    static constexpr int MaxColumns = 15;

    // "rep_weight_NN_A4" for 2..15 columns (NN two digits) or
    // "rep_chart_01_A4", the "_H" variant when landscape and it exists.
    // false with the error text (a missing template names its file).
    static bool ChooseTemplate(const QString& folder, int columns, qint32 reportType, bool landscape,
                               QString& path, QString& error);

    // The visible columns of the table after a fill, in table order.
    static QList<int> VisibleColumns(const TReportTable& table);

    // The report's run over table (kept alive by the caller, like what the
    // run adds to keepAlive). stats may be empty (the statistics band then
    // prints no rows).
    static std::shared_ptr<TReportRun>
    Build(const TReportTemplate& report, const TReportTable& table, const TInputForReport& input,
          const TWeighingReportLayout& layout, const TReportHeadTexts& head,
          std::shared_ptr<const TReportStatsList> stats, const TReportChartData* chart, const QDateTime& now,
          std::vector<std::shared_ptr<const void>>& keepAlive);

    // "STAT_COL_NAME" (without regard to case) is the caption of a
    // statistics row, "STAT_COL_VALUE" its value; other names: false.
    static bool GetStatValue(const TReportStatsList& stats, int row, const QString& name, QVariant& value);
};

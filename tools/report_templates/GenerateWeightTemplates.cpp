// Generates the weighing report templates: one per column count 2 .. 15,
// portrait and landscape, and the chart report. Usage:
//   vagomir_report_templates <folder>
#include "../uTemplateGenerator.h"
#include "uReportTemplateXml.h"
#include "uResultRec.h"

#include <QDir>


namespace {

constexpr int Margin = 100; // 0.1 mm

// The variables the report manager sets before every weighing report.
const char* const ReportVariables[] = {
    "licence_name",       "licence_address", "licence_phone",  "licence_location",   "txt_report_period",
    "report_period",      "txt_report_date", "report_date",    "txt_report_options", "txt_scale_name",
    "txt_weighting_type", "scale_name",      "weighting_type", "txt_sorting",        "sorting",
    "txt_unit",           "unit_value",      "txt_sum",        "txt_page",           "txt_from_pages",
    "footer_trademark"};

TReportObject Text(const QString& name, int left, int top, int width, int height, const QString& text,
                   double size = 9, bool bold = false) {
    TReportObject object;
    object.Name = name;
    object.Left = left;
    object.Top = top;
    object.Width = width;
    object.Height = height;
    object.Text = text;
    object.Font.Size = size;
    object.Font.Bold = bold;
    return object;
}

TReportBand Band(TReportBandKind kind, const QString& name, int height) {
    TReportBand band;
    band.Kind = kind;
    band.Name = name;
    band.Height = height;
    return band;
}

TReportTemplate Frame(bool landscape, int columns) {
    TReportTemplate report;
    report.Page.Landscape = landscape;
    report.Page.MarginLeft = report.Page.MarginTop = report.Page.MarginRight = report.Page.MarginBottom =
        Margin;
    for (const char* name : ReportVariables)
        report.Variables.append({QString::fromLatin1(name), QString()});
    for (int k = 1; k <= columns; ++k)
        report.Variables.append({QStringLiteral("COL%1").arg(k), QString()});
    return report;
}

int UsableWidth(const TReportTemplate& report) {
    return report.Page.PageWidth() - report.Page.MarginLeft - report.Page.MarginRight;
}

// Company header on the left, period and report date on the right, the
// criteria below, and the free info text that the list window passes on.
TReportBand Title(int width) {
    TReportBand title = Band(TReportBandKind::Title, QStringLiteral("ReportTitle1"), 400);
    const int half = width / 2;
    title.Objects = {
        Text("MemoLicenceName", 0, 0, half, 60, "[licence_name]", 11, true),
        Text("MemoLicenceAddress", 0, 60, half, 45, "[licence_address]"),
        Text("MemoLicencePhone", 0, 105, half, 45, "[licence_phone]"),
        Text("MemoLicenceLocation", 0, 150, half, 45, "[licence_location]"),
        Text("MemoReportPeriodCaption", half, 0, width - half, 60, "[txt_report_period]", 11, true),
        Text("MemoReportPeriod", half, 60, width - half, 45, "[report_period]"),
        Text("MemoReportDate", half, 105, width - half, 45, "[txt_report_date]: [report_date]"),
        Text("MemoReportOptions", 0, 215, width, 45, "[txt_report_options]", 9, true),
        Text("MemoCriteria", 0, 260, width, 45,
             "[txt_scale_name]: [scale_name]   [txt_weighting_type]: [weighting_type]   [txt_sorting]: "
             "[sorting]   "
             "[txt_unit]: [unit_value]"),
        Text("MemoInfoDirt", 0, 315, width, 45, ""),
    };
    for (int i : {4, 5, 6})
        title.Objects[i].HAlign = TReportHAlign::Right;
    title.Objects.last().CanGrow = true;
    return title;
}

TReportBand PageFooter(int width) {
    TReportBand footer = Band(TReportBandKind::PageFooter, QStringLiteral("PageFooter1"), 80);
    TReportObject rule;
    rule.Kind = TReportObjectKind::Line;
    rule.Name = QStringLiteral("LineFooter");
    rule.Top = 10;
    rule.Width = width;
    TReportObject page = Text("MemoPage", width / 2, 20, width - width / 2, 45,
                              "[txt_page] [Page] [txt_from_pages] [TotalPages]", 8);
    page.HAlign = TReportHAlign::Right;
    footer.Objects = {rule, Text("MemoTrademark", 0, 20, width / 2, 45, "[footer_trademark]", 8), page};
    return footer;
}

TReportTemplate WeightReport(int columns, bool landscape) {
    TReportTemplate report = Frame(landscape, columns);
    report.DataSets = {QStringLiteral("dsReportWeightings1")};
    const int width = UsableWidth(report);
    const int cell = width / columns;
    const double size = columns <= 6 ? 9 : columns <= 10 ? 8 : 7;

    TReportBand header = Band(TReportBandKind::PageHeader, QStringLiteral("PageHeader1"), 100);
    TReportBand rows = Band(TReportBandKind::MasterData, QStringLiteral("MasterDataWeightings"), 50);
    rows.DataSet = QStringLiteral("dsReportWeightings1");
    for (int k = 1; k <= columns; ++k) {
        const int left = (k - 1) * cell;
        const int cellWidth = k == columns ? width - left : cell;
        TReportObject heading = Text(QStringLiteral("MemoHeader%1").arg(k), left, 0, cellWidth, 100,
                                     QStringLiteral("[COL%1]").arg(k), size, true);
        heading.Frame = {true, true, true, true, 2, Qt::black};
        heading.Fill = QColor(0xe6, 0xe6, 0xe6);
        heading.VAlign = TReportVAlign::Center;
        header.Objects.append(heading);
        TReportObject value = Text(QStringLiteral("MemoCol%1").arg(k), left, 0, cellWidth, 50,
                                   QStringLiteral("[<dsReportWeightings1.\"COL%1\">]").arg(k), size);
        value.Frame = {true, false, true, true, 1, Qt::black};
        value.CanGrow = true;
        rows.Objects.append(value);
    }

    TReportBand statistics = Band(TReportBandKind::MasterData, QStringLiteral("MasterDataStatistics"), 50);
    statistics.RowCount = 0;
    statistics.Objects = {Text("MemoStatName", 0, 0, width / 2, 50, "[STAT_COL_NAME]", size),
                          Text("MemoStatValue", width / 2, 0, width / 4, 50, "[STAT_COL_VALUE]", size)};
    statistics.Objects[1].HAlign = TReportHAlign::Right;

    // The report manager fills the sum texts for the columns the report has.
    TReportBand summary = Band(TReportBandKind::Summary, QStringLiteral("ReportSummary1"), 160);
    summary.Objects = {Text("MemoSumCaption", 0, 20, width / 4, 45, "[txt_sum]", size, true)};
    const char* const sums[] = {"memoSumGross", "memoSumTare", "memoSumNet"};
    for (int i = 0; i < 3; ++i) {
        TReportObject sum = Text(QString::fromLatin1(sums[i]), width / 4, 20 + i * 45, width * 3 / 4, 45,
                                 QString(), size, true);
        sum.HAlign = TReportHAlign::Right;
        summary.Objects.append(sum);
    }
    report.Bands = {Title(width), header, rows, statistics, summary, PageFooter(width)};
    return report;
}

TReportTemplate ChartReport(bool landscape) {
    TReportTemplate report = Frame(landscape, 0);
    const int width = UsableWidth(report);
    TReportBand chartBand = Band(TReportBandKind::MasterData, QStringLiteral("MasterDataChart"), 1300);
    TReportObject chart;
    chart.Kind = TReportObjectKind::Chart;
    chart.Name = QStringLiteral("ChartData");
    chart.Width = width;
    chart.Height = 1300;
    chart.Font.Size = 8;
    chart.Frame = {true, true, true, true, 1, Qt::black};
    // The report manager gives each series its title and ";"-separated lists.
    for (int k = 0; k < 4; ++k)
        chart.Series.append({QString(), QString(), QString(), true});
    chartBand.Objects = {chart};
    report.Bands = {Title(width), chartBand, PageFooter(width)};
    return report;
}

} // namespace

int main(int argc, char** argv) {
    return RunTemplateGenerator(argc, argv, [](TTemplateWriter& out) {
        for (int columns = 2; columns <= 15; ++columns) {
            const QString name = QStringLiteral("rep_weight_%1_A4").arg(columns, 2, 10, QLatin1Char('0'));
            out.Save(WeightReport(columns, false), name);
            out.Save(WeightReport(columns, true), name + QStringLiteral("_H"));
        }
        out.Save(ChartReport(false), QStringLiteral("rep_chart_01_A4"));
        out.Save(ChartReport(true), QStringLiteral("rep_chart_01_A4_H"));
    });
}

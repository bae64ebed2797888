// Generates the weighing report templates: one per column count 2 .. 15,
// portrait and landscape, the chart report and the three fixed-layout
// reports (checkweigher, barcode scanner, hourly e-weighing summary). Usage:
//   vagomir_report_templates <folder>
#include "../uTemplateGenerator.h"
#include "uReportTemplateXml.h"
#include "uResultRec.h"

#include <QDir>

namespace {

// Distance from the page edge on all four sides, 100 units or 10 mm. Both Frame and FixedFrame
// apply it, so a change here moves the usable width of every template and, with it, the computed
// column widths.
constexpr int Margin = 100; // 0.1 mm

// The variables the report manager sets before every weighing report.
const char* const ReportVariables[] = {
    "licence_name",       "licence_address", "licence_phone",  "licence_location",   "txt_report_period",
    "report_period",      "txt_report_date", "report_date",    "txt_report_options", "txt_scale_name",
    "txt_weighting_type", "scale_name",      "weighting_type", "txt_sorting",        "sorting",
    "txt_unit",           "unit_value",      "txt_sum",        "txt_page",           "txt_from_pages",
    "footer_trademark"};

// Short form of TemplateText with the defaults used most here, 9 point and not bold. Left and top
// count from the corner of the band that holds the text, so bands can be moved in the list without
// touching their objects.
TReportObject Text(const QString& name, int left, int top, int width, int height, const QString& text,
                   double size = 9, bool bold = false) {
    return TemplateText(name, left, top, width, height, text, size, bold);
}

// Sets just kind, name and height. A caller adds what else its band needs, such as DataSet,
// RowCount or Condition, and otherwise the defaults of TReportBand stay. The names matter beyond
// display, because the SUM expressions below refer to bands by name.
TReportBand Band(TReportBandKind kind, const QString& name, int height) {
    TReportBand band;
    band.Kind = kind;
    band.Name = name;
    band.Height = height;
    return band;
}

// Starts a weighing or chart report with its page and its declared variables. The variables COL1
// to COLn match the headings that WeightReport writes; with columns 0, as ChartReport passes, none
// of them is declared.
TReportTemplate Frame(bool landscape, int columns) {
    TReportTemplate report;
    // The orientation has to be set before a caller asks UsableWidth for the width, since all
    // positions are worked out from that one number and are not adjusted afterwards.
    report.Page.Landscape = landscape;
    report.Page.MarginLeft = report.Page.MarginTop = report.Page.MarginRight = report.Page.MarginBottom =
        Margin;
    // Declared with empty values, so the template knows the names that Title and PageFooter put in
    // square brackets. A text that uses a new name in brackets needs that name in this list too.
    for (const char* name : ReportVariables)
        report.Variables.append({QString::fromLatin1(name), QString()});
    for (int k = 1; k <= columns; ++k)
        report.Variables.append({QStringLiteral("COL%1").arg(k), QString()});
    return report;
}

// The width between the side margins. Objects are placed from 0 up to this value, which is why no
// left margin is added to their positions anywhere.
int UsableWidth(const TReportTemplate& report) {
    return report.Page.PageWidth() - report.Page.MarginLeft - report.Page.MarginRight;
}

// Company header on the left, period and report date on the right, the
// criteria below, and the free info text that the list window passes on.
TReportBand Title(int width) {
    TReportBand title = Band(TReportBandKind::Title, QStringLiteral("ReportTitle1"), 400);
    // The right half is written as width - half rather than half, so an odd width loses no unit:
    // 1901 gives 950 on the left and 951 on the right.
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
    // Positions in the list above: 4 is the period caption, 5 the period and 6 the report date,
    // the three texts of the right half. Inserting a text before them means changing these
    // numbers.
    for (int i : {4, 5, 6})
        title.Objects[i].HAlign = TReportHAlign::Right;
    // The info text must stay last in the list, since it is found by that position. It is empty in
    // the template and may grow, as its length is not known here.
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
    // The page text shares its line with the trademark: each takes half of the width, and the page
    // text is aligned to the outer edge. Both use 8 point, smaller than the default.
    TReportObject page = Text("MemoPage", width / 2, 20, width - width / 2, 45,
                              "[txt_page] [Page] [txt_from_pages] [TotalPages]", 8);
    page.HAlign = TReportHAlign::Right;
    footer.Objects = {rule, Text("MemoTrademark", 0, 20, width / 2, 45, "[footer_trademark]", 8), page};
    return footer;
}

// Builds a table of equal columns over one dataset, with a heading row, data rows, statistics and
// sums. Heading k shows the variable COLk and the cell below it shows the dataset's field COLk, so
// the two sets must be filled in the same order. The column count is a divisor and must be at
// least 1.
TReportTemplate WeightReport(int columns, bool landscape) {
    TReportTemplate report = Frame(landscape, columns);
    report.DataSets = {QStringLiteral("dsReportWeightings1")};
    const int width = UsableWidth(report);
    const int cell = width / columns;
    // More columns mean narrower cells, so the type shrinks in steps: 9 point for up to 6 columns,
    // 8 for 7 to 10, and 7 from 11 on.
    const double size = columns <= 6 ? 9 : columns <= 10 ? 8 : 7;

    TReportBand header = Band(TReportBandKind::PageHeader, QStringLiteral("PageHeader1"), 100);
    TReportBand rows = Band(TReportBandKind::MasterData, QStringLiteral("MasterDataWeightings"), 50);
    rows.DataSet = QStringLiteral("dsReportWeightings1");
    for (int k = 1; k <= columns; ++k) {
        const int left = (k - 1) * cell;
        // The last column takes what the integer division left over, so the table ends exactly at
        // the right edge. With a width of 1900 and 7 columns a cell is 271; the last one starts at
        // 1626 and gets 274.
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
        // A value longer than its cell may make the row higher than the 50 units given here.
        value.CanGrow = true;
        rows.Objects.append(value);
    }

    TReportBand statistics = Band(TReportBandKind::MasterData, QStringLiteral("MasterDataStatistics"), 50);
    // This band has no dataset, so its number of rows rests on RowCount alone, and the template
    // itself asks for none.
    statistics.RowCount = 0;
    statistics.Objects = {Text("MemoStatName", 0, 0, width / 2, 50, "[STAT_COL_NAME]", size),
                          Text("MemoStatValue", width / 2, 0, width / 4, 50, "[STAT_COL_VALUE]", size)};
    statistics.Objects[1].HAlign = TReportHAlign::Right;

    // The report manager fills the sum texts for the columns the report has.
    TReportBand summary = Band(TReportBandKind::Summary, QStringLiteral("ReportSummary1"), 160);
    summary.Objects = {Text("MemoSumCaption", 0, 20, width / 4, 45, "[txt_sum]", size, true)};
    // These three names begin with a small m, unlike the other text objects, so code that looks
    // them up has to use exactly this spelling.
    const char* const sums[] = {"memoSumGross", "memoSumTare", "memoSumNet"};
    for (int i = 0; i < 3; ++i) {
        // The three sums stand below one another, 45 units apart, beside the caption. Their tops
        // are 20, 65 and 110, so the last one ends at 155, inside the band's 160.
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
    // The height has to fit both orientations. On a landscape A4 page, 2100 units high, the two
    // margins, the title of 400 and the footer of 80 leave 1420, so a chart of 1300 still fits
    // below the title.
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

// ---- the fixed-layout reports: their tables, headings and texts are their own

// A template whose variables are the given names, all empty until the run.
TReportTemplate FixedFrame(bool landscape, const QStringList& variables) {
    TReportTemplate report;
    report.Page.Landscape = landscape;
    report.Page.MarginLeft = report.Page.MarginTop = report.Page.MarginRight = report.Page.MarginBottom =
        Margin;
    for (const QString& name : variables)
        report.Variables.append({name, QString()});
    return report;
}

// One column of a fixed-layout table. The tables below fill it by position, so the order of the
// fields must stay as it is; Right may be left out and then means left-aligned.
struct TCell {
    QString Heading; // a variable or a fixed text
    QString Value;   // an expression over the band's dataset
    int Share;       // parts of the table's width
    bool Right = false;
};

// Where cell k starts (k = the count of cells: where the table ends).
int LeftOf(const QList<TCell>& cells, int k, int width) {
    int before = 0;
    int shares = 0;
    for (int i = 0; i < cells.size(); ++i) {
        shares += cells[i].Share;
        if (i < k)
            before += cells[i].Share;
    }
    return width * before / shares;
}

// A text under cells first .. last of a table, in its bold.
TReportObject UnderCells(const QString& name, const QList<TCell>& cells, int first, int last, int width,
                         const QString& text, double size) {
    const int left = LeftOf(cells, first, width);
    TReportObject object = Text(name, left, 5, LeftOf(cells, last + 1, width) - left, 45, text, size, true);
    object.HAlign = cells[last].Right ? TReportHAlign::Right : TReportHAlign::Left;
    return object;
}

// A table of one dataset: its headings (repeated on every page it runs
// over) and its rows.
QList<TReportBand> Table(const QString& name, const QString& dataset, const QList<TCell>& cells, int width,
                         double size) {
    TReportBand header = Band(TReportBandKind::GroupHeader, QStringLiteral("GroupHeader") + name, 100);
    // A constant condition does not change from row to row, so the whole dataset forms a single
    // group. The group is used here for its heading, which can be repeated on a new page, and for
    // an optional footer with totals.
    header.Condition = QStringLiteral("1");
    header.ReprintOnNewPage = true;
    TReportBand rows = Band(TReportBandKind::MasterData, QStringLiteral("MasterData") + name, 50);
    rows.DataSet = dataset;
    for (int k = 0; k < cells.size(); ++k) {
        const int left = LeftOf(cells, k, width);
        // Taken as the difference of two edges rather than rounded by itself, so neighbouring
        // cells meet without gaps and the last one ends at the full width. With shares of 3 and 5
        // out of 22 on 1900 units, the second cell runs from 259 to 690 and is 431 wide.
        const int cellWidth = LeftOf(cells, k + 1, width) - left;
        // The heading starts 20 units down and is 80 high, which fills the band of 100 to its
        // lower edge and joins it to the first row. The space above separates the table from what
        // precedes it.
        TReportObject heading = Text(QStringLiteral("Memo%1Header%2").arg(name).arg(k + 1), left, 20,
                                     cellWidth, 80, cells[k].Heading, size, true);
        heading.Frame = {true, true, true, true, 2, Qt::black};
        heading.Fill = QColor(0xe6, 0xe6, 0xe6);
        heading.VAlign = TReportVAlign::Center;
        header.Objects.append(heading);
        TReportObject value = Text(QStringLiteral("Memo%1Col%2").arg(name).arg(k + 1), left, 0, cellWidth, 50,
                                   cells[k].Value, size);
        value.Frame = {true, false, true, true, 1, Qt::black};
        value.CanGrow = true;
        if (cells[k].Right)
            value.HAlign = TReportHAlign::Right;
        rows.Objects.append(value);
    }
    return {header, rows};
}

// Builds the expression for field w of the dataset, counted from 1: Column("dsReportWeightings1",
// 3) gives [<dsReportWeightings1."COL3">]. The outer square brackets mark it as an expression
// inside a text; code that nests it in a function has to remove them.
QString Column(const QString& dataset, int w) {
    return QStringLiteral("[<%1.\"COL%2\">]").arg(dataset).arg(w);
}

// The footer for the fixed-layout reports. Its page text uses no declared captions, unlike
// PageFooter, because these reports do not declare txt_page and txt_from_pages. The left text may
// be empty.
TReportBand PageNumbers(int width, const QString& left) {
    TReportBand footer = Band(TReportBandKind::PageFooter, QStringLiteral("PageFooter1"), 80);
    TReportObject rule;
    rule.Kind = TReportObjectKind::Line;
    rule.Name = QStringLiteral("LineFooter");
    rule.Top = 10;
    rule.Width = width;
    TReportObject page = Text("MemoPage", width / 2, 20, width - width / 2, 45, "[Page] / [TotalPages]", 8);
    page.HAlign = TReportHAlign::Right;
    footer.Objects = {rule, Text("MemoFooter", 0, 20, width / 2, 45, left, 8), page};
    return footer;
}

// The checkweigher's products: each product's limits and results (table 1),
// the statistics over all products (table 2, through variables) and the
// good packs against their nominal (table 3, the second dataset).
TReportTemplate CheckweigherReport() {
    QStringList variables{
        "page_title_A",   "page_title",     "page_title_date", "prod_code",    "prod_name",
        "tare_value_lbl", "nom_value_lbl",  "low_limit_lbl",   "up_limit_lbl", "unit_g",
        "good_count_lbl", "wgt_from_lbl",   "wgt_from",        "wgt_to_lbl",   "wgt_to",
        "avg_wgt_lbl",    "std_var_lbl",    "to_low_lbl",      "to_high_lbl",  "good_lbl",
        "bad_lbl",        "quantity_lbl",   "weight_lbl",      "percent_lbl",  "page_title_2",
        "prod_names_val", "good_count_val", "good_qval",       "avg_wgt_val",  "std_var_val",
        "to_low_qval",    "to_high_qval",   "bad_qval",        "to_low_wval",  "to_high_wval",
        "good_wval",      "bad_wval",       "to_low_pval",     "to_high_pval", "good_pval",
        "bad_pval",       "col1_lbl",       "col2_lbl",        "col3_lbl",     "col4_lbl",
        "col5_lbl",       "col6_lbl",       "col7_lbl",        "col3_fval"};
    // Each table's column labels, by its own numbering.
    for (int w = 1; w <= 25; ++w)
        variables << QStringLiteral("COL%1").arg(w) << QStringLiteral("COL_2_%1").arg(w);
    TReportTemplate report = FixedFrame(false, variables);
    // The first dataset feeds the product table and the second the table of good packs. The block
    // between them reads variables and needs neither.
    report.DataSets = {QStringLiteral("dsReportWeightings1"), QStringLiteral("dsReportWeightings2")};
    const int width = UsableWidth(report);
    const int half = width / 2;

    TReportBand title = Band(TReportBandKind::Title, QStringLiteral("ReportTitle1"), 330);
    title.Objects = {
        Text("MemoTitleA", 0, 0, half, 60, "[page_title_A]", 11, true),
        Text("MemoTitleDate", half, 0, width - half, 60, "[page_title_date]"),
        Text("MemoTitle", 0, 70, width, 70, "[page_title]", 13, true),
        Text("MemoFrom", 0, 160, half, 45, "[wgt_from_lbl] [wgt_from]"),
        Text("MemoTo", half, 160, width - half, 45, "[wgt_to_lbl] [wgt_to]"),
        Text("MemoProducts", 0, 220, width, 45, "[prod_name] [prod_names_val]"),
    };
    // Object 1 is the date, opposite the first title line. The list of products is the last object
    // and may grow, since it can name many products.
    title.Objects[1].HAlign = TReportHAlign::Right;
    title.Objects.last().CanGrow = true;

    const QString first = QStringLiteral("dsReportWeightings1");
    const QString second = QStringLiteral("dsReportWeightings2");
    // Table 1 by the procedure's columns: code, name, tare, nominal, lower,
    // upper, good count, average, spread.
    const QList<TReportBand> products = Table(QStringLiteral("Products"), first,
                                              {{"[prod_code]", Column(first, 1), 3},
                                               {"[prod_name]", Column(first, 2), 5},
                                               {"[tare_value_lbl]", Column(first, 3), 2, true},
                                               {"[nom_value_lbl]", Column(first, 4), 2, true},
                                               {"[low_limit_lbl]", Column(first, 5), 2, true},
                                               {"[up_limit_lbl]", Column(first, 6), 2, true},
                                               {"[good_count_lbl]", Column(first, 7), 2, true},
                                               {"[avg_wgt_lbl]", Column(first, 8), 2, true},
                                               {"[std_var_lbl]", Column(first, 9), 2, true}},
                                              width, 7);

    // Table 2: the counts, weights and shares of all products.
    TReportBand summary = Band(TReportBandKind::MasterData, QStringLiteral("MasterDataSummary"), 520);
    // With no dataset, a row count of 1 prints this block once. Its figures come from variables,
    // so they do not depend on a current row.
    summary.RowCount = 1;
    // Three tenths of the width go to the row labels and the rest is split into three equal
    // columns. For 1900 this gives 570 for the labels and 443 per column, starting at 570, 1013
    // and 1456.
    const int label = width * 3 / 10;
    const int cell = (width - label) / 3;
    summary.Objects = {
        Text("MemoTitle2", 0, 60, width, 70, "[page_title_2]", 12, true),
        Text("MemoGoodCount", 0, 140, width, 45, "[good_count_lbl] [good_count_val]"),
        Text("MemoAverage", 0, 185, width, 45, "[avg_wgt_lbl] [avg_wgt_val]"),
        Text("MemoSpread", 0, 230, width, 45, "[std_var_lbl] [std_var_val]"),
    };
    const char* const headings[] = {"[quantity_lbl]", "[weight_lbl]", "[percent_lbl]"};
    for (int k = 0; k < 3; ++k) {
        TReportObject heading = Text(QStringLiteral("MemoSummaryHeader%1").arg(k + 1), label + k * cell, 290,
                                     cell, 45, QString::fromLatin1(headings[k]), 9, true);
        heading.HAlign = TReportHAlign::Right;
        summary.Objects.append(heading);
    }
    // Each prefix yields four variable names, for example to_low_lbl, to_low_qval, to_low_wval and
    // to_low_pval for caption, count, weight and share. All of them must be in the variable list
    // above, so a new kind needs four entries there as well.
    const char* const kinds[] = {"to_low", "to_high", "good", "bad"};
    for (int r = 0; r < 4; ++r) {
        const QString kind = QString::fromLatin1(kinds[r]);
        // The rows follow the headings at 290 without a gap, 45 units each. The fourth starts at
        // 470 and ends at 515, just inside the band's 520; another row needs a higher band.
        const int top = 335 + r * 45;
        summary.Objects.append(
            Text(QStringLiteral("MemoSummary%1").arg(r + 1), 0, top, label, 45, "[" + kind + "_lbl]"));
        const QString values[] = {"[" + kind + "_qval]", "[" + kind + "_wval]", "[" + kind + "_pval]"};
        for (int k = 0; k < 3; ++k) {
            TReportObject value = Text(QStringLiteral("MemoSummary%1Value%2").arg(r + 1).arg(k + 1),
                                       label + k * cell, top, cell, 45, values[k]);
            value.HAlign = TReportHAlign::Right;
            if (k == 2)
                value.Decimals = 2; // shares
            summary.Objects.append(value);
        }
    }

    // Table 3 by the procedure's columns: name, nominal, average, count, net
    // sum, nominal sum, difference.
    const QList<TCell> goodCells{
        {"[col1_lbl]", Column(second, 2), 5},        {"[col2_lbl]", Column(second, 25), 2, true},
        {"[col3_lbl]", Column(second, 8), 2, true},  {"[col4_lbl]", Column(second, 22), 2, true},
        {"[col5_lbl]", Column(second, 21), 2, true}, {"[col6_lbl]", Column(second, 23), 2, true},
        {"[col7_lbl]", Column(second, 24), 2, true}};
    QList<TReportBand> good = Table(QStringLiteral("Good"), second, goodCells, width, 7);
    // Item 0 is the heading band that Table returns first. The band and its headings must grow
    // together: the headings start at 20, so a height of 140 ends them at 160, flush with the
    // first row.
    good[0].Height = 160; // the headings of two lines
    for (TReportObject& heading : good[0].Objects)
        heading.Height = 140;
    // The totals of the count, the weights and the difference.
    TReportBand total = Band(TReportBandKind::GroupFooter, QStringLiteral("GroupFooterGood"), 60);
    // The caption spans the name, nominal and average columns, which are not summed. The third of
    // them is right-aligned and UnderCells follows it, so the caption is set back to the left on
    // the next line.
    total.Objects = {UnderCells("MemoGoodTotal", goodCells, 0, 2, width, "[col3_fval]", 7)};
    total.Objects[0].HAlign = TReportHAlign::Left;
    // Sums cells 3 to 6, named MemoGoodSum1 to MemoGoodSum4. mid drops the first and last
    // character of the cell's value, its square brackets, so that [<dsReportWeightings2."COL22">]
    // becomes [SUM(<dsReportWeightings2."COL22">, MasterDataGood)]. The band name must match the
    // one Table builds from "Good".
    for (int k = 3; k < goodCells.size(); ++k)
        total.Objects.append(UnderCells(QStringLiteral("MemoGoodSum%1").arg(k - 2), goodCells, k, k, width,
                                        QStringLiteral("[SUM(%1, MasterDataGood)]")
                                            .arg(goodCells[k].Value.mid(1, goodCells[k].Value.size() - 2)),
                                        7));
    report.Bands = {title};
    // The order of the bands carries meaning: a group heading stands before its rows and the group
    // footer after them, so the totals belong to the table of good packs and not to the product
    // table.
    report.Bands << products << summary << good << total << PageNumbers(width, QString());
    return report;
}

// The barcode scanner's day: per production day and product the cartons and
// their weight, with the totals.
TReportTemplate BarcodeScannerReport() {
    TReportTemplate report =
        FixedFrame(false, {"page_title_A", "page_title", "page_title_date", "page_title_time", "header_no",
                           "header_date", "header_barcode", "header_oracle", "header_product", "header_net",
                           "header_cart", "header_total", "footer_total"});
    report.DataSets = {QStringLiteral("dsReportWeightings1")};
    const int width = UsableWidth(report);
    TReportBand title = Band(TReportBandKind::Title, QStringLiteral("ReportTitle1"), 260);
    title.Objects = {
        Text("MemoTitleA", 0, 0, width, 70, "[page_title_A]", 13, true),
        Text("MemoTitle", 0, 75, width, 60, "[page_title]", 11, true),
        Text("MemoTitleDate", 0, 145, width, 45, "[page_title_date]"),
        Text("MemoTitleTime", 0, 190, width, 45, "[page_title_time]"),
    };
    // All title lines are centred here, so they span the full width instead of being split into
    // halves as in the other titles.
    for (TReportObject& object : title.Objects)
        object.HAlign = TReportHAlign::Center;
    const QString data = QStringLiteral("dsReportWeightings1");
    // The procedure's columns: day, barcode, code, name, pieces, cartons,
    // net sum, net per carton.
    const QList<TCell> cells{
        {"[header_no]", "[Line]", 1, true},          {"[header_date]", Column(data, 1), 3},
        {"[header_barcode]", Column(data, 2), 3},    {"[header_oracle]", Column(data, 3), 3},
        {"[header_product]", Column(data, 4), 4},    {"[header_net]", Column(data, 8), 3, true},
        {"[header_cart]", Column(data, 6), 3, true}, {"[header_total]", Column(data, 7), 3, true}};
    const QList<TReportBand> table = Table(QStringLiteral("Scans"), data, cells, width, 8);
    // The cartons and their weight over all rows.
    TReportBand total = Band(TReportBandKind::GroupFooter, QStringLiteral("GroupFooterScans"), 60);
    // The caption covers cells 0 to 5, up to and including the weight per carton, which has no
    // meaningful sum. With shares adding up to 23, it takes 17 of them, 1404 of 1900 units. The
    // two sums then stand under cells 6 and 7, and their field numbers must be kept in step with
    // those cells.
    total.Objects = {UnderCells("MemoTotal", cells, 0, 5, width, "[footer_total]", 8),
                     UnderCells("MemoTotalCartons", cells, 6, 6, width,
                                QStringLiteral("[SUM(<%1.\"COL6\">, MasterDataScans)]").arg(data), 8),
                     UnderCells("MemoTotalWeight", cells, 7, 7, width,
                                QStringLiteral("[SUM(<%1.\"COL7\">, MasterDataScans)]").arg(data), 8)};
    total.Objects[0].HAlign = TReportHAlign::Left;
    report.Bands = {title};
    report.Bands << table << total << PageNumbers(width, QString());
    return report;
}

// The hourly summary of the e-weighing lines: its fourteen shown columns
// under the labels the fill gives them.
TReportTemplate HourlySummaryReport() {
    QStringList variables{"txt_report_period", "report_period", "txt_report_date", "report_date",
                          "footer_trademark"};
    // One constant for the variables, the shares and the cells, so the three cannot drift apart in
    // number. A change also needs a matching list of shares, because entries left out would be 0
    // and give columns without width.
    constexpr int Columns = 14;
    for (int w = 1; w <= Columns; ++w)
        variables << QStringLiteral("COL%1").arg(w);
    TReportTemplate report = FixedFrame(true, variables);
    report.DataSets = {QStringLiteral("dsReportWeightings1")};
    const int width = UsableWidth(report);
    TReportBand title = Band(TReportBandKind::Title, QStringLiteral("ReportTitle1"), 170);
    title.Objects = {
        Text("MemoReportPeriodCaption", 0, 0, width, 60, "[txt_report_period]", 11, true),
        Text("MemoReportPeriod", 0, 60, width, 45, "[report_period]"),
        Text("MemoReportDate", 0, 105, width, 45, "[txt_report_date]: [report_date]"),
    };
    const QString data = QStringLiteral("dsReportWeightings1");
    // Hour, first and last sample, code, name, nominal, line, samples, count,
    // average, its share, below T2 and T1, the share below T1.
    const int shares[Columns] = {1, 3, 3, 2, 4, 2, 2, 1, 1, 2, 2, 1, 1, 2};
    QList<TCell> cells;
    for (int k = 0; k < Columns; ++k)
        cells.append(
            {QStringLiteral("[COL%1]").arg(k + 1), Column(data, k + 1), shares[k], k == 0 || k >= 5});
    cells[6].Right = false; // the line's name
    report.Bands = {title};
    report.Bands << Table(QStringLiteral("Hours"), data, cells, width, 7)
                 << PageNumbers(width, QStringLiteral("[footer_trademark]"));
    return report;
}

} // namespace

// RunTemplateGenerator deals with the arguments and gives the function a writer; its result
// becomes the exit code. The function saves 33 templates: 28 weighing reports, two chart reports
// and three fixed layouts. The reports are built anew for each call, so they share no state.
int main(int argc, char** argv) {
    return RunTemplateGenerator(argc, argv, [](TTemplateWriter& out) {
        for (int columns = 2; columns <= 15; ++columns) {
            // The count is padded to two digits, so 2 columns give rep_weight_02_A4 and 15 give
            // rep_weight_15_A4. The landscape template has the same name with _H added; code that
            // picks a template by column count depends on this pattern.
            const QString name = QStringLiteral("rep_weight_%1_A4").arg(columns, 2, 10, QLatin1Char('0'));
            out.Save(WeightReport(columns, false), name);
            out.Save(WeightReport(columns, true), name + QStringLiteral("_H"));
        }
        out.Save(ChartReport(false), QStringLiteral("rep_chart_01_A4"));
        out.Save(ChartReport(true), QStringLiteral("rep_chart_01_A4_H"));
        out.Save(CheckweigherReport(), QStringLiteral("rep_teltekC60"));
        out.Save(BarcodeScannerReport(), QStringLiteral("rep_barcode01"));
        out.Save(HourlySummaryReport(), QStringLiteral("rep_eweighing"));
    });
}

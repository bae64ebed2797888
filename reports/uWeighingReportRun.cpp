/*
 * Fills a weighing report template with the texts, columns, sums and data its page shows.
 * ChooseTemplate picks the file; Build then edits the run's template and sets its variables, with
 * VisibleColumns giving the column numbers and GetStatValue feeding the statistics band. Memos,
 * the band and the chart are looked up by name and skipped when the template lacks them, so one
 * routine serves different templates. The run is given plain pointers to its datasets, so the
 * table and the keepAlive list must outlive it.
 */
#include "uWeighingReportRun.h"

#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uReportTable.h"
#include "uReportTemplateXml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The sum expression in Build spells this name out again, so the two must change together.
const QString kDataset = QStringLiteral("dsReportWeightings1");
const QString kStatisticsDataset = QStringLiteral("dsReportStatistics");

QString DateText(const QDateTime& value) {
    return value.isValid() ? THelpFunctions::FormatDateTimeDef(QString(), false, true, value)
                           : QStringLiteral("---");
}

} // namespace

// The folder is joined to the file name as it stands, so it must end with a separator. A bad
// column count leaves path untouched, while a missing file leaves path set to the name that was
// tried.
bool TWeighingReportRun::ChooseTemplate(const QString& folder, int columns, qint32 reportType, bool landscape,
                                        QString& path, QString& error) {
    QString base;
    // A chart report does not look at the column count, so the 2 to 15 limit does not apply to it.
    if (reportType == 2) {
        base = QStringLiteral("rep_chart_01_A4");
    } else if (columns >= MinColumns && columns <= MaxColumns) {
        // The number is padded to two digits: 7 columns give "rep_weight_07_A4".
        base = QStringLiteral("rep_weight_%1_A4").arg(columns, 2, 10, QLatin1Char('0'));
    } else {
        error = strtxtManagerReports046();
        return false;
    }
    const QString suffix = QString::fromLatin1(TReportTemplateXml::FileSuffix);
    const QString variant = folder + base + QStringLiteral("_H") + suffix;
    // A missing landscape variant is no error: the plain template is used instead, and it is the
    // one named if it does not exist either.
    path = landscape && QFileInfo::exists(variant) ? variant : folder + base + suffix;
    if (!QFileInfo::exists(path)) {
        error = QCoreApplication::translate("TManagerReports", "The report template %1 does not exist.")
                    .arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

// The indexes are 0-based table positions. Build adds 1 to the place in this list, not to the
// index, to get the "COL" number.
QList<int> TWeighingReportRun::VisibleColumns(const TReportTable& table) {
    QList<int> columns;
    for (int c = 0; c < table.ColumnCount(); ++c)
        if (table.Column(c).Visible)
            columns.append(c);
    return columns;
}

std::shared_ptr<TReportRun> TWeighingReportRun::Build(const TReportTemplate& report,
                                                      const TReportTable& table, const TInputForReport& input,
                                                      const TWeighingReportLayout& layout,
                                                      const TReportHeadTexts& head,
                                                      std::shared_ptr<const TReportStatsList> stats,
                                                      const TReportChartData* chart, const QDateTime& now,
                                                      std::vector<std::shared_ptr<const void>>& keepAlive) {
    auto run = std::make_shared<TReportRun>(report);
    // Old aliases go first, so that only the ones added below for the visible columns apply to
    // this table.
    run->ClearAliases(kDataset);
    run->SetDataset(kDataset, &table);

    if (TReportBand* band = run->Template().FindBand(QStringLiteral("MasterDataStatistics"))) {
        // The band walks the statistics rows; its memos name the two values
        // bare, which the layer reads as the current row of its dataset.
        static const QRegularExpression bare(QStringLiteral("\\[\\s*(STAT_COL_NAME|STAT_COL_VALUE)\\s*\\]"),
                                             QRegularExpression::CaseInsensitiveOption);
        // "[ STAT_COL_NAME ]" becomes "[<dsReportStatistics."STAT_COL_NAME">]". The name keeps the
        // case it has in the template, which does no harm because GetStatValue ignores case. A
        // memo already in the long form does not match.
        for (TReportObject& object : band->Objects)
            object.Text.replace(bare, QStringLiteral("[<%1.\"\\1\">]").arg(kStatisticsDataset));
        band->DataSet = kStatisticsDataset;
        // The row count is fixed here, and null stats count as no rows. The getter holds its own
        // share of the list, so the rows live as long as the dataset does.
        auto dataset = std::make_shared<TReportUserDataset>(
            stats ? static_cast<int>(stats->size()) : 0,
            QStringList{QStringLiteral("STAT_COL_NAME"), QStringLiteral("STAT_COL_VALUE")},
            [stats](int row, const QString& field, QVariant& value) {
                return TWeighingReportRun::GetStatValue(*stats, row, field, value);
            });
        run->SetDataset(kStatisticsDataset, dataset.get());
        // The run got only a plain pointer above; without this entry the dataset would be
        // destroyed at the end of the block.
        keepAlive.push_back(dataset);
    }
    // With no info text the memo keeps what the template says.
    if (!input.InfoText.isEmpty()) {
        if (TReportObject* memo = run->Template().FindObject(QStringLiteral("MemoInfoDirt")))
            memo->Text = input.InfoText;
    }

    run->SetVariable(QStringLiteral("licence_name"), head.LicenceName);
    run->SetVariable(QStringLiteral("licence_address"), head.LicenceAddress);
    run->SetVariable(QStringLiteral("licence_phone"), head.LicencePhone);
    run->SetVariable(QStringLiteral("licence_location"), head.LicenceLocation);
    run->SetVariable(QStringLiteral("txt_report_period"), strtxtManagerReports011());
    // An invalid start or stop date is shown as "---", so the period text still has both its
    // parts.
    run->SetVariable(QStringLiteral("report_period"),
                     FormatMessageText(strtxtManagerReports012(),
                                       {DateText(input.GetDateStart()), DateText(input.GetDateStop())}));
    run->SetVariable(QStringLiteral("txt_report_date"), strtxtManagerReports013());
    run->SetVariable(QStringLiteral("report_date"), DateText(now));
    run->SetVariable(QStringLiteral("txt_report_options"), strtxtManagerReports014());
    run->SetVariable(QStringLiteral("txt_scale_name"), strtxtManagerReports015());
    run->SetVariable(QStringLiteral("txt_weighting_type"), strtxtManagerReports016());
    run->SetVariable(QStringLiteral("scale_name"),
                     head.ScaleName.isEmpty() ? strtxtManagerReports017() : head.ScaleName);
    run->SetVariable(QStringLiteral("weighting_type"),
                     head.WeightingTypeName.isEmpty() ? strtxtManagerReports018() : head.WeightingTypeName);
    run->SetVariable(QStringLiteral("txt_sorting"), strtxtManagerReports019());
    run->SetVariable(QStringLiteral("sorting"), head.SortCaption);
    run->SetVariable(QStringLiteral("txt_unit"), strtxtManagerReports084());
    run->SetVariable(QStringLiteral("unit_value"), head.UnitName);

    // Hidden columns leave no gap in the numbering. If table columns 0, 2 and 3 are visible,
    // column 2 becomes COL2 and column 3 becomes COL3; the variable carries the label and the
    // alias ties the column's name to that number.
    const QList<int> visible = VisibleColumns(table);
    for (int w = 1; w <= visible.size(); ++w) {
        const TReportColumn& column = table.Column(visible[w - 1]);
        run->SetVariable(QStringLiteral("COL%1").arg(w), column.Label);
        run->AddAlias(kDataset, QStringLiteral("%1=COL%2").arg(column.Name).arg(w));
    }

    // Cell and header are aligned together. A position the template has no memo for is passed
    // over.
    for (int k : layout.RightAligned) {
        for (const QString& name :
             {QStringLiteral("MemoCol%1").arg(k), QStringLiteral("MemoHeader%1").arg(k)})
            if (TReportObject* memo = run->Template().FindObject(name))
                memo->HAlign = TReportHAlign::Right;
    }

    struct TSum {
        const char* Memo;
        int Column;
        QString Caption;
    };
    const TSum sums[] = {{"memoSumGross", layout.GrossColumn, strtxtManagerReports043()},
                         {"memoSumTare", layout.TareColumn, strtxtManagerReports044()},
                         {"memoSumNet", layout.NetColumn, strtxtManagerReports045()}};
    // Column 0 means the report has no such column, and its memo is hidden. For GrossColumn 3 the
    // text is the caption followed by [SUM(StrToFloat(<dsReportWeightings1."COL3">),
    // MasterDataWeightings)]. The number is put into the expression before the caption is joined,
    // so a percent sign in the caption is left alone.
    for (const TSum& sum : sums) {
        TReportObject* memo = run->Template().FindObject(QString::fromLatin1(sum.Memo));
        if (!memo)
            continue;
        memo->Visible = sum.Column > 0;
        if (sum.Column > 0)
            memo->Text =
                sum.Caption +
                QStringLiteral("[SUM(StrToFloat(<dsReportWeightings1.\"COL%1\">), MasterDataWeightings)]")
                    .arg(sum.Column);
    }
    const bool anySum = layout.GrossColumn > 0 || layout.TareColumn > 0 || layout.NetColumn > 0;
    // The variable is set even without sums, to an empty text, so the label disappears along with
    // the sum memos.
    run->SetVariable(QStringLiteral("txt_sum"), anySum ? strtxtManagerReports025() : QString());
    run->SetVariable(QStringLiteral("txt_page"), strtxtManagerReports026());
    run->SetVariable(QStringLiteral("txt_from_pages"), strtxtManagerReports027());
    run->SetVariable(QStringLiteral("footer_trademark"), QStringLiteral("  Brenvo"));

    if (chart) {
        if (TReportObject* object = run->Template().FindObject(QStringLiteral("ChartData"))) {
            // The template decides how many series there are. With three series but two values
            // texts and two titles, the third is switched off, and values beyond the template's
            // series are not shown.
            for (int k = 0; k < object->Series.size(); ++k) {
                TReportChartSeries& series = object->Series[k];
                series.Active = k < chart->Values.size() && k < chart->Titles.size();
                // Cleared before the check, so that an inactive series does not keep data from the
                // template.
                series.Categories.clear();
                series.Values.clear();
                if (!series.Active)
                    continue;
                series.Title = chart->Titles[k];
                series.Categories = chart->Categories;
                series.Values = chart->Values[k];
            }
        }
    }
    return run;
}

// On false, for a row outside the list or an unknown name, value is left as it was.
bool TWeighingReportRun::GetStatValue(const TReportStatsList& stats, int row, const QString& name,
                                      QVariant& value) {
    if (row < 0 || row >= stats.size())
        return false;
    if (name.compare(QLatin1String("STAT_COL_NAME"), Qt::CaseInsensitive) == 0) {
        value = stats[row].Caption;
        return true;
    }
    if (name.compare(QLatin1String("STAT_COL_VALUE"), Qt::CaseInsensitive) == 0) {
        value = stats[row].Value;
        return true;
    }
    return false;
}

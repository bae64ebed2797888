// The fixed-layout reports: the checkweigher's products, the barcode
// scanner's day and the hourly summary of the e-weighing lines. Each fills
// its tables from fixed queries over one period and prints them with a
// template of its own and fixed texts of the site it was made for.
#include "uFixedReports.h"

#include "cItemDates.h"
#include "cManagerReports.h"
#include "frmDatesItem.h"
#include "frmMainVagomir.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uReportShellHooks.h"
#include "uReportTableExport.h"
#include "uReportTemplateXml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <array>

namespace {

// The names under which the layout finds its rows. They have to match the names used in the
// template files.
const QString kFirstDataset = QStringLiteral("dsReportWeightings1");
const QString kSecondDataset = QStringLiteral("dsReportWeightings2");

// Looks the text up in the manager class's translation context, which a free function does not
// have by itself. Without a translation the English text comes back.
QString Tr(const char* text) {
    return QCoreApplication::translate("TManagerReports", text);
}

// A result that is not OK. With an empty info it stands for a quiet end, as when the user gives no
// export path.
TResultRec Failed(const QString& info) {
    TResultRec result;
    result.Info = info;
    return result;
}

// An unset date prints as "---".
QString ShortDate(const QDateTime& value) {
    return value.isValid() ? THelpFunctions::FormatDateTimeDef(QString(), false, false, value)
                           : QStringLiteral("---");
}

QString DateTimeText(const QDateTime& value) {
    return value.isValid() ? THelpFunctions::FormatDateTimeDef(QString(), false, true, value)
                           : QStringLiteral("---");
}

QString LongTime(const QDateTime& value) {
    return value.isValid() ? THelpFunctions::FormatDateTimeDef(QStringLiteral("tt"), true, false, value)
                           : QStringLiteral("---");
}

// The rows as the report shows them: dates in the local formats (a day
// without a time as the date alone), everything else as stored, so sums
// still add numbers.
std::shared_ptr<IReportDataset> ShownRows(const std::shared_ptr<const TReportTable>& table) {
    // The function captures the shared pointer, so the table lives at least as long as the dataset
    // that reads from it.
    return std::make_shared<TReportUserDataset>(
        table->RowCount(), table->FieldNames(), [table](int row, const QString& field, QVariant& value) {
            if (!table->Value(row, field, value))
                return false;
            // A value at 00:00 prints as the date alone, one at 06:30 with its time. An invalid
            // value gives "---" in either branch.
            if (value.typeId() == QMetaType::QDateTime) {
                const QDateTime at = value.toDateTime();
                value = at.time() == QTime(0, 0) ? ShortDate(at) : DateTimeText(at);
            } else if (value.typeId() == QMetaType::QDate) {
                // The bare date gets midnight as its time only because ShortDate takes a date with
                // a time.
                value = ShortDate(QDateTime(value.toDate(), QTime(0, 0)));
            }
            return true;
        });
}

// The value of a column in the first row; 0 when there is none.
QVariant FirstRowNumber(const TReportTable& table, const char* column, bool integer) {
    // An empty table gives an invalid variant, which converts to 0, so the template's variables
    // get a number even without a row.
    const QVariant value = table.RowCount() > 0 ? table.At(0, QString::fromLatin1(column)) : QVariant();
    return integer ? QVariant(value.toLongLong()) : QVariant(value.toDouble());
}

} // namespace

// What one fixed report is: its template, its fills, which tables must have
// rows, which table the second dataset walks and its texts.
struct TManagerReports::TFixedReport {
    // The state of one run, made anew by each ShowFixedReport call: Fill writes it, Variables
    // reads it, and the output keeps it alive.
    struct TData {
        QDateTime Start;
        QDateTime Stop;
        // Taken once per run, so the printed report date does not depend on how long the fills
        // take.
        QDateTime Now;
        // All three are created before Fill runs, so the fills may write to each of them. The
        // first one feeds the first dataset and is the only one exported; an unused one stays
        // empty.
        std::array<std::shared_ptr<TReportTable>, 3> Tables;
        QString Text; // the first fill's extra text
    };
    // The file name without folder and suffix, which ShowFixedReport adds.
    const char* TemplateName;
    // Fills the tables; a failed fill is an error in the result.
    std::function<void(TServiceReports& service, TData& data, TResultForReport& result)> Fill;
    // Indexes into Tables. The report is not shown when one of these has no rows; a table not
    // listed may be empty.
    QList<int> MustHaveRows;
    // An index into Tables as well, so the second dataset can skip a table that only supplies
    // single values.
    int SecondDataset; // -1: none
    // Sets the fixed texts and single values. It runs after the datasets are bound, when the
    // column headings are already set.
    std::function<void(TReportRun& run, const TData& data)> Variables;
};

// The common path of the fixed reports: fill the tables, check that the required ones have rows,
// then either write the first table to a file or load the template, bind the datasets and pass the
// run to Output. The database is read before a path is asked for or a template is looked up, so a
// failed or empty fill ends the call first.
TResultRec TManagerReports::ShowFixedReport(const TFixedReport& report, const TReportOutput& output,
                                            const QDateTime& dateStart, const QDateTime& dateStop,
                                            const QString& exportFile) {
    // A second call made before the first has returned is refused here. The guard below is created
    // only after this check, so the refused call cannot reset the flag of the running one.
    if (running_)
        return Failed(Tr("Another report is being prepared. Try again when it is done."));
    running_ = true;
    // Resets the flag on every way out, including the early returns below.
    const auto done = qScopeGuard([this] { running_ = false; });

    auto data = std::make_shared<TFixedReport::TData>();
    data->Start = dateStart;
    data->Stop = dateStop;
    data->Now = Now();
    for (auto& table : data->Tables)
        table = std::make_shared<TReportTable>();
    TResultForReport filled;
    report.Fill(service_, *data, filled);
    if (filled.IsFailed())
        return Failed(filled.Error);
    // A cancelled fill ends quietly with an empty text; otherwise the user is told. For the
    // checkweigher, which lists 0 and 1, a period without good packs still gives a report.
    for (int required : report.MustHaveRows)
        if (data->Tables[required]->RowCount() == 0)
            return Failed(filled.IsCancelled ? QString() : strtxtManagerReports010());
    const TReportTable& first = *data->Tables[0];

    // An export to a file is what remains when neither printing, preview nor PDF is asked for. It
    // needs no template.
    if (!output.Print && !output.Preview && !output.ExportPdf) {
        const QString path = exportFile.isEmpty() ? AskExportPath(output.Owner) : exportFile;
        // No path means that the user gave up the choice, so there is nothing to report.
        if (path.isEmpty())
            return Failed(QString());
        TReportExportTable table;
        // A plain pointer into data, which this function holds until Write has returned.
        table.Rows = &first;
        table.SheetName = strtxtManagerReports047();
        // The file gets the same visible columns as the printed report, headed by their labels.
        for (int c : TWeighingReportRun::VisibleColumns(first))
            table.Columns.append({first.Column(c).Name, first.Column(c).Label});
        return TReportTableExport::Write(table, path);
    }

    // The template is looked for only now, so an export works even when the file is absent.
    const QString path = lookups_.TemplatesFolder() + QString::fromLatin1(report.TemplateName) +
                         QString::fromLatin1(TReportTemplateXml::FileSuffix);
    if (!QFileInfo::exists(path))
        return Failed(Tr("The report template %1 does not exist.").arg(QDir::toNativeSeparators(path)));
    TReportTemplate layout;
    const TResultRec loaded = TReportTemplateXml::Load(path, layout);
    // The loader's own result is passed on, so the user sees its reason.
    if (!loaded.IsOk)
        return loaded;

    // The run gets its datasets as plain pointers, so something else has to own them. This list
    // holds the tables and the row adapters and goes to Output together with the run; whoever
    // keeps the run must keep the list too.
    auto keepAlive = std::make_shared<std::vector<std::shared_ptr<const void>>>();
    keepAlive->push_back(data);
    auto run = std::make_shared<TReportRun>(layout);
    // Each dataset has its own column numbering and its own labels: table 1's
    // "COL" + w, the second table's "COL_2_" + w.
    auto bind = [&](const QString& dataset, const std::shared_ptr<TReportTable>& table,
                    const QString& prefix) {
        const std::shared_ptr<IReportDataset> rows = ShownRows(table);
        keepAlive->push_back(rows);
        // Aliases that the dataset already has are removed, so that only the numbering below
        // applies.
        run->ClearAliases(dataset);
        run->SetDataset(dataset, rows.get());
        int w = 0;
        // Numbers the visible columns from 1, so a template can refer to a position instead of a
        // field name. In the hourly summary scale_name is the sixth field but hidden, so
        // value_prod gets COL5 and value_volume, the seventh field, gets COL6. Hiding or moving a
        // column therefore shifts the numbers that the template relies on.
        for (int c : TWeighingReportRun::VisibleColumns(*table)) {
            const TReportColumn& column = table->Column(c);
            ++w;
            run->SetVariable(prefix + QString::number(w), column.Label);
            // The alias is "COL" plus the number for both datasets, as it counts within its own
            // dataset. Only the heading variables are shared by the whole run and need the
            // different prefix.
            run->AddAlias(dataset, QStringLiteral("%1=COL%2").arg(column.Name).arg(w));
        }
    };
    bind(kFirstDataset, data->Tables[0], QStringLiteral("COL"));
    if (report.SecondDataset >= 0)
        bind(kSecondDataset, data->Tables[report.SecondDataset], QStringLiteral("COL_2_"));
    report.Variables(*run, *data);
    return Output(run, keepAlive, output);
}

// Uses three fills of the same query: the products feed the first dataset, the good packs the
// second, and the sum over all products only supplies single values through its first row.
TResultRec TManagerReports::ShowCheckweigherReport(const TReportOutput& output, const QDateTime& dateStart,
                                                   const QDateTime& dateStop, const QString& exportFile) {
    // Built once, at the first call, and reused. Its functions capture nothing, so period and rows
    // have to reach them through their arguments.
    static const TFixedReport report{
        "rep_teltekC60",
        [](TServiceReports& service, TFixedReport::TData& data, TResultForReport& result) {
            // The products one by one, the sum over all of them, the good packs.
            service.FillC80Report(false, false, *data.Tables[0], result, data.Start, data.Stop);
            // Copied now because the next fill clears the result, and with it the product names of
            // the first one.
            data.Text = result.Text;
            // Each later fill runs only after a success: it would clear the result and so lose the
            // earlier error.
            if (!result.IsFailed())
                service.FillC80Report(true, false, *data.Tables[1], result, data.Start, data.Stop);
            if (!result.IsFailed())
                service.FillC80Report(false, true, *data.Tables[2], result, data.Start, data.Stop);
        },
        {0, 1},
        2,
        [](TReportRun& run, const TFixedReport::TData& data) {
            const struct {
                const char* Name;
                const char* Text;
            } texts[] = {
                {"page_title_A", "AB \"Keltora\" filialas \"Orvinta\""},
                {"page_title", "TELTEK-C60 Svarstyklės - Produkto ataskaita"},
                {"prod_code", "Produkto numeris:"},
                {"prod_name", "Produkto pavadinimas:"},
                {"tare_value_lbl", "Tara"},
                {"nom_value_lbl", "Nominalus svoris"},
                {"low_limit_lbl", "Apatinė svorio riba"},
                {"up_limit_lbl", "Viršutinė svorio riba"},
                {"unit_g", "gramai"},
                {"good_count_lbl", "Gerų produktų skaičius:"},
                {"wgt_from_lbl", "Svėrimas pradėtas:"},
                {"wgt_to_lbl", "Svėrimas baigtas:"},
                {"avg_wgt_lbl", "Vidutinis svoris, kg:"},
                {"std_var_lbl", "Standartinis nuokrypis:"},
                {"to_low_lbl", "Mažo svorio:"},
                {"to_high_lbl", "Didelio svorio:"},
                {"good_lbl", "Gero svorio:"},
                {"bad_lbl", "Nenuskaityti:"},
                {"quantity_lbl", "Kiekis"},
                {"weight_lbl", "Svoris, kg"},
                {"percent_lbl", "%"},
                {"page_title_2", "TELTEK-C60 Svarstyklės - Bendroji statistiné ataskaita"},
                {"col1_lbl", "Produkto pavadinimas"},
                {"col2_lbl", "Turėjo būti fasuojama po, kg"},
                {"col3_lbl", "Realiai buvo fasuojama po, kg"},
                {"col4_lbl", "Dėžių skaičius"},
                {"col5_lbl", "Pasvertas svoris, kg"},
                {"col6_lbl", "Turėjo būti svoris, kg"},
                {"col7_lbl", "Skirtumas, kg"},
                {"col3_fval", "Iš viso:"},
            };
            // The texts hold letters outside ASCII, so they are read as UTF-8; the names are plain
            // ASCII.
            for (const auto& text : texts)
                run.SetVariable(QString::fromLatin1(text.Name), QString::fromUtf8(text.Text));
            run.SetVariable(QStringLiteral("page_title_date"), ShortDate(data.Now));
            run.SetVariable(QStringLiteral("wgt_from"), DateTimeText(data.Start));
            run.SetVariable(QStringLiteral("wgt_to"), DateTimeText(data.Stop));
            // The product names that the first fill joined with commas, copied before the later
            // fills cleared them.
            run.SetVariable(QStringLiteral("prod_names_val"), data.Text);

            const TReportTable& sum = *data.Tables[1];
            // Pairs a template variable with a column of the sum table. GOOD_COUNT is listed twice
            // because the layout shows it in two places under different names.
            const struct {
                const char* Variable;
                const char* Column;
                // Counts are passed as whole numbers, weights and percentages with their decimals.
                bool Integer;
            } values[] = {
                {"good_count_val", "GOOD_COUNT", true},
                {"good_qval", "GOOD_COUNT", true},
                {"avg_wgt_val", "WGT_AVG", false},
                {"std_var_val", "STD_DEV", false},
                {"to_low_qval", "TO_LIGHT_COUNT", true},
                {"to_high_qval", "TO_HEAVY_COUNT", true},
                {"bad_qval", "BAD_COUNT", true},
                {"to_low_wval", "TO_LIGHT_WEIGHT", false},
                {"to_high_wval", "TO_HEAVY_WEIGHT", false},
                {"good_wval", "GOOD_WEIGHT", false},
                {"bad_wval", "BAD_WEIGHT", false},
                {"to_low_pval", "TO_LIGHT_PERC", false},
                {"to_high_pval", "TO_HEAVY_PERC", false},
                {"good_pval", "GOOD_PERC", false},
                {"bad_pval", "BAD_PERC", false},
            };
            for (const auto& value : values)
                run.SetVariable(QString::fromLatin1(value.Variable),
                                FirstRowNumber(sum, value.Column, value.Integer));
        }};
    return ShowFixedReport(report, output, dateStart, dateStop, exportFile);
}

// One fill and one dataset; a period without scans ends with the message for an empty report.
TResultRec TManagerReports::ShowBarcodeScannerReport(const TReportOutput& output, const QDateTime& dateStart,
                                                     const QDateTime& dateStop, const QString& exportFile) {
    static const TFixedReport report{
        "rep_barcode01",
        [](TServiceReports& service, TFixedReport::TData& data, TResultForReport& result) {
            service.FillBarcodeScannerReport(*data.Tables[0], result, data.Start, data.Stop);
        },
        {0},
        -1,
        [](TReportRun& run, const TFixedReport::TData& data) {
            const struct {
                const char* Name;
                const char* Text;
            } texts[] = {
                {"page_title_A", "Marvent Foods Co"},
                {"page_title", "Daily Barcode Scanner Report"},
                {"header_no", "S.No"},
                {"header_date", "Production Date"},
                {"header_barcode", "Barcode No"},
                {"header_oracle", "Oracle code"},
                {"header_product", "Product Name"},
                {"header_net", "Net Wt in Kg"},
                {"header_cart", "No of Cartons"},
                {"header_total", "Total Weight Kg"},
                {"footer_total", "Total"},
            };
            // These texts are plain ASCII, so Latin-1 is enough. A text with other letters would
            // have to be read as UTF-8, as the checkweigher's are.
            for (const auto& text : texts)
                run.SetVariable(QString::fromLatin1(text.Name), QString::fromLatin1(text.Text));
            // Dates and times are printed on separate lines: this one shows the first and last
            // day, the next one the start and end time.
            run.SetVariable(QStringLiteral("page_title_date"),
                            QStringLiteral("Date ") + ShortDate(data.Start) + QStringLiteral(" - ") +
                                ShortDate(data.Stop));
            run.SetVariable(QStringLiteral("page_title_time"),
                            QStringLiteral("Time Start ") + LongTime(data.Start) + QStringLiteral(" - End ") +
                                LongTime(data.Stop));
        }};
    return ShowFixedReport(report, output, dateStart, dateStop, exportFile);
}

// Sets only the period, the report date and the footer here. The column headings come from the
// labels that FillHourlySummaryReport puts on the table and that reach the template as COL1, COL2
// and so on.
TResultRec TManagerReports::ShowEWeighingReport(const TReportOutput& output, const QDateTime& dateStart,
                                                const QDateTime& dateStop, const QString& exportFile) {
    static const TFixedReport report{
        "rep_eweighing",
        [](TServiceReports& service, TFixedReport::TData& data, TResultForReport& result) {
            service.FillHourlySummaryReport(*data.Tables[0], result, data.Start, data.Stop);
        },
        {0},
        -1,
        [](TReportRun& run, const TFixedReport::TData& data) {
            run.SetVariable(QStringLiteral("txt_report_period"), strtxtManagerReports011());
            // The message text has places for the start and the end of the period, filled in this
            // order.
            run.SetVariable(QStringLiteral("report_period"),
                            FormatMessageText(strtxtManagerReports012(),
                                              {DateTimeText(data.Start), DateTimeText(data.Stop)}));
            run.SetVariable(QStringLiteral("txt_report_date"), strtxtManagerReports013());
            run.SetVariable(QStringLiteral("report_date"), DateTimeText(data.Now));
            run.SetVariable(QStringLiteral("footer_trademark"), QStringLiteral("  Brenvo"));
        }};
    return ShowFixedReport(report, output, dateStart, dateStop, exportFile);
}

namespace {

using TShowFixed = TResultRec (TManagerReports::*)(const TReportOutput&, const QDateTime&, const QDateTime&,
                                                   const QString&);

// Today from its first to its last second, changed by the user, then the
// report's preview over the main window.
void RunFixedReport(TShowFixed show) {
    // Owns both the period dialog and the preview.
    QWidget* owner = TFormMainVagomir::Instance();
    TItemDates dates;
    dates.WithTime = true;
    const QDate today = QDate::currentDate();
    dates.SetItemDate1(QDateTime(today, QTime(0, 0)));
    dates.SetItemDate2(QDateTime(today, QTime(23, 59, 59)));
    // When the user cancels the dialog, no report is started.
    if (!TFormDatesItem::Execute(owner, &dates))
        return;
    TReportOutput output;
    // With the preview set, ShowFixedReport does not take its export branch, so the empty file
    // name passed below is not used.
    output.Preview = true;
    output.Owner = owner;
    // The report is called through the member pointer with the dates as the user left them, and
    // its result, good or bad, goes to the common display of outcomes.
    ShowReportOutcome(
        (TManagerReports::GetInstance()->*show)(output, dates.ItemDate1(), dates.ItemDate2(), QString()));
}

} // namespace

// Ties the main window's commands to their reports. Each handler opens the period dialog when its
// command is run, so nothing is read from the database at installation. The command names must
// match those of the main window.
void InstallFixedReportShellHooks() {
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actReportDeskaTeltek"),
                                        [] { RunFixedReport(&TManagerReports::ShowCheckweigherReport); });
    TFormMainVagomir::SetCommandHandler(QStringLiteral("actReportBarcodeScanner"),
                                        [] { RunFixedReport(&TManagerReports::ShowBarcodeScannerReport); });
}

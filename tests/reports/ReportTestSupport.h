/*
 * Gives the report tests a text table that serves as a dataset, short builders for text objects
 * and bands, a runner for command-line tools, and a small three-column weighing report.
 * WeighingList makes the template, Weighings makes a table for it, and Bind joins the two by
 * registering the dataset and mapping its fields to the names COL1 to COL3 used in the template's
 * texts. Bind passes the table by address, so keep the table alive as long as the run is in use.
 */
#pragma once

#include "uReportDataset.h"
#include "uReportModel.h"
#include "uReportRun.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// A small table of text cells: the report table as the layer sees it.
class TTestTable final : public IReportDataset {
public:
    TTestTable(QStringList fields, QList<QStringList> rows)
        : Fields(std::move(fields)), Rows(std::move(rows)) {}

    int RowCount() const override { return static_cast<int>(Rows.size()); }
    QStringList FieldNames() const override { return Fields; }
    // Field names match without regard to case and the first match wins. An unknown field returns
    // false and leaves value untouched. The row has to lie between 0 and RowCount() - 1, as only
    // the field is looked up.
    bool Value(int row, const QString& field, QVariant& value) const override {
        for (qsizetype i = 0; i < Fields.size(); ++i) {
            if (Fields[i].compare(field, Qt::CaseInsensitive) == 0) {
                // The cell is handed over as text, which is why the sums in the templates wrap the
                // column in StrToFloat.
                value = Rows.at(row).at(i);
                return true;
            }
        }
        return false;
    }

private:
    // The position of a name here is the index of its cell in every row, so each row needs as many
    // cells as there are fields.
    QStringList Fields;
    QList<QStringList> Rows;
};

inline TReportObject TextObject(const QString& name, int left, int top, int width, int height,
                                const QString& text) {
    TReportObject object;
    object.Name = name;
    object.Left = left;
    object.Top = top;
    object.Width = width;
    object.Height = height;
    object.Text = text;
    return object;
}

inline TReportBand Band(TReportBandKind kind, const QString& name, int height,
                        QList<TReportObject> objects = {}) {
    TReportBand band;
    band.Kind = kind;
    band.Name = name;
    band.Height = height;
    band.Objects = std::move(objects);
    return band;
}

// Runs a command-line tool and returns its standard output; empty when it failed.
inline QString ToolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is false both for a tool that could not start and for one still running
    // after 60 seconds. The exit code is read only after that, since it means nothing before the
    // process has ended.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A weighing list in the shape of the weighing report templates: a title,
// column headings on every page, one band per row, a page footer with the
// page number and the page's net total, and the report total.
inline TReportTemplate WeighingList() {
    TReportTemplate report;
    report.Variables = {{"txt_page", "Page"}, {"txt_from_pages", "from"}, {"licence_name", ""}};
    report.DataSets = {"dsReportWeightings1"};
    auto header = Band(TReportBandKind::PageHeader, "PageHeader1", 60,
                       {TextObject("MemoHeader1", 0, 0, 600, 50, "[COL1]"),
                        TextObject("MemoHeader2", 600, 0, 600, 50, "[COL2]"),
                        TextObject("MemoHeader3", 1200, 0, 600, 50, "[COL3]")});
    // The band's name is the second argument of the SUM texts below, so renaming the band means
    // changing those as well.
    auto master = Band(TReportBandKind::MasterData, "MasterDataWeightings", 50,
                       {TextObject("MemoCol1", 0, 0, 600, 50, "[<dsReportWeightings1.\"COL1\">]"),
                        TextObject("MemoCol2", 600, 0, 600, 50, "[<dsReportWeightings1.\"COL2\">]"),
                        TextObject("MemoCol3", 1200, 0, 600, 50, "[<dsReportWeightings1.\"COL3\">]")});
    master.DataSet = "dsReportWeightings1";
    master.Objects[2].HAlign = TReportHAlign::Right;
    // The page sum and the report sum use the same expression; the band that holds it, footer or
    // summary, decides which rows it covers.
    auto footer = Band(
        TReportBandKind::PageFooter, "PageFooter1", 100,
        {TextObject("MemoPage", 0, 0, 900, 50, "[txt_page] [Page] [txt_from_pages] [TotalPages]"),
         TextObject("MemoPageSum", 900, 0, 900, 50,
                    "Page net: [SUM(StrToFloat(<dsReportWeightings1.\"COL3\">), MasterDataWeightings)]")});
    auto summary =
        Band(TReportBandKind::Summary, "ReportSummary1", 60,
             {TextObject("memoSumNet", 900, 0, 900, 50,
                         "Net: [SUM(StrToFloat(<dsReportWeightings1.\"COL3\">), MasterDataWeightings)]")});
    summary.Objects[0].Decimals = 1;
    report.Bands = {Band(TReportBandKind::Title, "ReportTitle1", 200,
                         {TextObject("MemoTitle", 0, 0, 1900, 100, "Weighings of [licence_name]")}),
                    header, master, footer, summary};
    return report;
}

// Row 4 is "4", "Truck 4", "1010.0"; steps of 2.5 lose nothing at one decimal. The field names
// have to be those that Bind gives aliases to.
inline TTestTable Weighings(int rows) {
    QList<QStringList> cells;
    for (int i = 1; i <= rows; ++i) {
        cells.append(
            {QString::number(i), QStringLiteral("Truck %1").arg(i), QString::number(1000 + i * 2.5, 'f', 1)});
    }
    return TTestTable({"field_83", "field_1", "field_97"}, cells);
}

inline void Bind(TReportRun& run, const TTestTable& table) {
    run.SetDataset("dsReportWeightings1", &table);
    const QStringList labels{"No.", "Vehicle", "Net"};
    const QStringList fields{"field_83", "field_1", "field_97"};
    // w counts from 0 but the column names from 1, so w = 2 gives the alias field_97=COL3.
    for (int w = 0; w < 3; ++w) {
        run.SetVariable(QStringLiteral("COL%1").arg(w + 1), labels[w]);
        run.AddAlias("dsReportWeightings1", QStringLiteral("%1=COL%2").arg(fields[w]).arg(w + 1));
    }
    run.SetVariable("licence_name", "Zakład Ważenia Sp. z o.o.");
}

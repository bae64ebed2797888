/*
 * Writes one small typed table as xlsx, xml, html, csv and rtf and checks the files, several of
 * them by reading them back through Python modules or the RTF converter. TTypedTable supplies the
 * rows, Table adds labels, statistics and a sheet name, and TReportTableExport::Write gets only a
 * path, whose extension selects the format. The export table points at the row source instead of
 * owning it, so each test declares its rows first and keeps them until the write is done. The last
 * test covers writes that must fail without leaving files behind.
 */
#include "ReportTestSupport.h"
#include "uReportTableExport.h"
#include "uResultRec.h"
#include "uRtfConverter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Typed cells, as the report table hands them over.
class TTypedTable final : public IReportDataset {
public:
    int RowCount() const override { return static_cast<int>(Rows.size()); }
    QStringList FieldNames() const override { return {"field_1", "field_97"}; }
    // An unknown field returns false and leaves value as it was. The row is used as an index
    // directly, so it must lie between 0 and RowCount() - 1.
    bool Value(int row, const QString& field, QVariant& value) const override {
        if (field == "field_1")
            value = Rows[row].first;
        else if (field == "field_97")
            value = Rows[row].second;
        else
            return false;
        return true;
    }
    // The names mix a semicolon, quotes, angle brackets, a comma and Polish letters, and the
    // numbers mix integers with fractions. The nets add up to the statistic in Table: 1250.5 + 980
    // + 12.25 = 2242.75.
    QList<QPair<QString, QVariant>> Rows{
        {"Węgiel; \"gruby\" <A>", 1250.5}, {"Żwir", 980}, {"Piasek, mokry", 12.25}};
};

TReportExportTable Table(const TTypedTable& rows) {
    TReportExportTable table;
    // Only the address is kept, so the returned table must not outlive rows.
    table.Rows = &rows;
    table.Columns = {{"field_1", "Produkt"}, {"field_97", "Netto [kg]"}};
    table.Statistics = {{"Suma netto", 2242.75}, {"Liczba ważeń", 3}};
    table.SheetName = "Weighing report export";
    return table;
}

QString Python(const QString& script) {
    // The system interpreter: the Debian packages the tests read files with are its modules.
    return ToolOutput("/usr/bin/python3", {"-c", script}).trimmed();
}

TEST(ReportTableExportTest, XlsxReadsBackWithLabelsNumbersFittedColumnsAndStatisticsTwoRowsBelow) {
    const TTypedTable rows;
    QTemporaryDir folder;
    const QString path = folder.filePath("report.xlsx");
    const TResultRec result = TReportTableExport::Write(Table(rows), path);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    const QString read =
        Python(QStringLiteral("import openpyxl\n"
                              "s = openpyxl.load_workbook('%1').active\n"
                              "print(s.title)\n"
                              "for row in s.iter_rows(values_only=True): print(repr(row))\n"
                              "print(s.column_dimensions['A'].width > s.column_dimensions['B'].width > 8)\n")
                   .arg(path));
    // The report has two columns, yet openpyxl pads each row to four cells because the statistics
    // values sit in the fourth. The two rows of None are the gap before the statistics. The final
    // True means that column A is wider than B and both are wider than 8, so widths follow the
    // content.
    EXPECT_EQ(read.toStdString(), "Weighing report export\n"
                                  "('Produkt', 'Netto [kg]', None, None)\n"
                                  "('Węgiel; \"gruby\" <A>', 1250.5, None, None)\n"
                                  "('Żwir', 980, None, None)\n"
                                  "('Piasek, mokry', 12.25, None, None)\n"
                                  "(None, None, None, None)\n"
                                  "(None, None, None, None)\n"
                                  "('Suma netto', None, None, 2242.75)\n"
                                  "('Liczba ważeń', None, None, 3)\n"
                                  "True");
}

TEST(ReportTableExportTest, XmlAndHtmlKeepSeparatorsQuotesAngleBracketsAndPolishLetters) {
    const TTypedTable rows;
    QTemporaryDir folder;
    for (const char* name : {"r.xml", "r.html"}) {
        const QString path = folder.filePath(name);
        ASSERT_TRUE(TReportTableExport::Write(Table(rows), path).IsOk) << name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(file.readAll());
        // Quotes may stand plain or escaped in element text, so both spellings pass; the angle
        // brackets must be escaped in either case.
        EXPECT_TRUE(content.contains("Węgiel; &quot;gruby&quot; &lt;A&gt;") ||
                    content.contains("Węgiel; \"gruby\" &lt;A&gt;"))
            << content.toStdString();
        EXPECT_FALSE(content.contains("<A>")) << name;
        EXPECT_TRUE(content.contains("Liczba ważeń")) << name;
    }
    // Data elements come in document order and the first two are the column labels, so [2:4] picks
    // the first product and its net. The Type attribute shows that the net was stored as a number
    // and not as text.
    const QString values = Python(
        QStringLiteral("import xml.etree.ElementTree as E\n"
                       "ns = {'s': 'urn:schemas-microsoft-com:office:spreadsheet'}\n"
                       "r = E.parse('%1').getroot()\n"
                       "print([(d.get('{urn:schemas-microsoft-com:office:spreadsheet}Type'), d.text) for d "
                       "in r.iter('{urn:schemas-microsoft-com:office:spreadsheet}Data')][2:4])\n")
            .arg(folder.filePath("r.xml")));
    EXPECT_EQ(values.toStdString(), "[('String', 'Węgiel; \"gruby\" <A>'), ('Number', '1250.5')]");
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so it shows up as a content mismatch in the
    // caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReportTableExportTest, CsvQuotesOnlyWhatBreaksARowAndReadsBackWithTheStatistics) {
    const TTypedTable rows;
    QTemporaryDir folder;
    const QString path = folder.filePath("r.csv");
    ASSERT_TRUE(TReportTableExport::Write(Table(rows), path).IsOk);
    // Only the first product is quoted, because it holds the separator and quotes, and its inner
    // quotes are doubled. The comma in the last product is harmless when the separator is a
    // semicolon.
    EXPECT_EQ(QString::fromUtf8(FileBytes(path)).toStdString(), "Produkt;Netto [kg]\r\n"
                                                                "\"Węgiel; \"\"gruby\"\" <A>\";1250.5\r\n"
                                                                "Żwir;980\r\n"
                                                                "Piasek, mokry;12.25\r\n"
                                                                "\r\n\r\n"
                                                                "Suma netto;2242.75\r\n"
                                                                "Liczba ważeń;3\r\n");
    // Passing newline='' leaves line ends to the csv module; the two blank lines then read back as
    // empty lists.
    const QString read =
        Python(QStringLiteral("import csv\n"
                              "for row in csv.reader(open('%1', newline='', encoding='utf-8'), "
                              "delimiter=';'): print(row)\n")
                   .arg(path));
    EXPECT_EQ(read.toStdString(), "['Produkt', 'Netto [kg]']\n"
                                  "['Węgiel; \"gruby\" <A>', '1250.5']\n"
                                  "['Żwir', '980']\n"
                                  "['Piasek, mokry', '12.25']\n"
                                  "[]\n[]\n"
                                  "['Suma netto', '2242.75']\n"
                                  "['Liczba ważeń', '3']");
}

TEST(ReportTableExportTest, RtfHasOneTableRowPerRowAndTheStatisticsBlockInEscapedText) {
    TTypedTable rows;
    // Braces and the backslash are control characters in RTF, so this extra row breaks the
    // document unless they are escaped.
    rows.Rows.append({"{klamra} \\ ukośnik", 1});
    QTemporaryDir folder;
    const QString path = folder.filePath("r.rtf");
    ASSERT_TRUE(TReportTableExport::Write(Table(rows), path).IsOk);
    const QByteArray rtf = FileBytes(path);
    // Header, four rows, two statistics rows.
    EXPECT_EQ(rtf.count("\\row"), 7);
    // The match stops before the first Polish letter, so it does not depend on how that letter is
    // encoded; the plain text below checks the whole word.
    EXPECT_TRUE(rtf.contains("\\{klamra\\} \\\\ uko")) << rtf.toStdString();
    const QString text = TRtfConverter::RtfToPlainText(QString::fromLatin1(rtf));
    for (const char* expected : {"Produkt", "Węgiel; \"gruby\" <A>", "1250.5", "{klamra} \\ ukośnik",
                                 "Suma netto", "2242.75", "Liczba ważeń"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Both texts were looked for in the loop above, so a missing one, with index -1, is reported
    // there and not hidden by this comparison.
    EXPECT_LT(text.indexOf("ukośnik"), text.indexOf("Suma netto"));
}

TEST(ReportTableExportTest, AFailedWriteIsAnErrorAndLeavesTheOldFile) {
    const TTypedTable rows;
    QTemporaryDir folder;
    // The subfolder "missing" is not created, so there is nowhere to put the file.
    EXPECT_FALSE(TReportTableExport::Write(Table(rows), folder.filePath("missing/r.xlsx")).IsOk);
    for (const char* name : {"missing/r.html", "missing/r.csv", "missing/r.rtf"})
        EXPECT_FALSE(TReportTableExport::Write(Table(rows), folder.filePath(name)).IsOk) << name;
    const TResultRec xls = TReportTableExport::Write(Table(rows), folder.filePath("r.xls"));
    EXPECT_FALSE(xls.IsOk);
    EXPECT_TRUE(xls.Info.contains(".xlsx")) << xls.Info.toStdString();

    TReportExportTable badSheet = Table(rows);
    // Excel does not allow square brackets in sheet names, so this write fails for its content
    // although the path itself is writable.
    badSheet.SheetName = "Report [1]";
    const QString path = folder.filePath("kept.xlsx");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_FALSE(TReportTableExport::Write(badSheet, path).IsOk);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    // Only kept.xlsx may remain, so none of the failed writes has left a partial or temporary
    // file. Hidden files are listed too, to catch temporary names that start with a dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace

/*
 * Checks the configurable weighing reports of TManagerReports on a local Firebird database:
 * printing to PDF, the reasons given for refusals, the choice of template, stored definitions,
 * total reports, printed grids and the data of a chart. A report runs from a request holding
 * criteria and fields, while the manager keeps a second set of its own for the wizard; one test
 * makes sure that a total report leaves that set alone. The fixture replaces the manager's lookups
 * with fixed ones, so head texts, template folder and clock are known.
 */
#include "ReportTestSupport.h"
#include "TestPaths.h"
#include "cConnectionFb.h"
#include "cManagerReports.h"
#include "support/FirebirdTestDb.h"
#include "uMessageTexts.h"
#include "uReportTable.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One number serves as field ID and as attribute type. In Offered the negative numbers stand for
// values of the weighing itself, such as -3 for the net weight.
TReportFieldPtr Field(qint32 id, qint32 dataType, const QString& name, qint32 orderKey, bool checked = true) {
    auto field = std::make_shared<TReportField>(orderKey);
    field->SetIdField(id);
    field->SetIdAttributeType(id);
    field->SetIdDataType(dataType);
    field->SetName(name);
    field->SetIsActive(true);
    field->SetChecked(checked);
    return field;
}

// The weighing report fields of the built-in table in their offered order.
TReportFieldList Offered() {
    // Six of the seven fields are checked, the weighing ID is not; the template a report asks for
    // depends on that number. Each call builds new fields, so a case may uncheck some without
    // touching the next one's.
    return {Field(-7, 17, "Weighing number", 1),
            Field(-6, 17, "Scale name", 2),
            Field(-2, 14, "Weighing date", 3),
            Field(-5, 12, "Gross", 4),
            Field(-4, 12, "Tare", 5),
            Field(-3, 12, "Net", 6),
            Field(-9, 11, "Weighing ID", 7, false)};
}

class DbManagerReports : public LocalDatabaseTest {
public:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        manager = TManagerReports::GetInstance();
        manager->Service().SetLiveViewParam([](qint32) { return QString(); });
        // Designated initializers have to follow the order in which the struct declares its
        // members. The clock reads the fixture's member whenever it is called, so the lookups hold
        // a pointer to the fixture.
        manager->SetLookups(
            {.HeadTexts =
                 [](const TInputForReport&) {
                     TReportHeadTexts head;
                     head.LicenceName = "Brenvo Test Works";
                     head.UnitName = "kg";
                     return head;
                 },
             .MinAttributeType = [] { return 0; },
             .MaxAttributeType = [] { return 0; },
             .TemplatesFolder = [] { return TestPaths::Source(QStringLiteral("/reportlayer/templates/")); },
             .Now = [this] { return now; }});
    }
    void TearDown() override {
        // The manager has to go while the fixture still exists, since its clock lookup points into
        // it.
        TManagerReports::FreeInstance();
        LocalDatabaseTest::TearDown();
    }
    void Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
    QStringList Rows(const QString& sql) {
        QSqlQuery query(connection->Connection());
        // Not a fatal check, as those need a function returning void. After a failure the list
        // stays empty.
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        QStringList rows;
        while (query.next())
            rows.append(query.value(0).toString());
        return rows;
    }
    // Three weighings of type 295 in one block (CUSTOM_INT_4 7) on scale 9001
    // and one outside it.
    void Seed() {
        Exec("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (9001, 'Line scale', 0)");
        struct W {
            int Id;
            double Gross, Tare;
            const char* At;
            int Block;
        } weighings[] = {{9601, 1009.5, 1000, "2026-05-04 08:00:00", 7},
                         {9602, 1100, 1000, "2026-05-04 09:30:00", 7},
                         {9603, 1025.25, 1000, "2026-05-04 10:00:00", 7},
                         {9604, 5000, 1000, "2026-05-05 10:00:00", 8}};
        // The net weight is computed here from gross and tare, so the three stored values agree.
        for (const W& w : weighings)
            Exec(QStringLiteral(
                     "INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, "
                     "VALUE_NET, VALUE_GROSS, VALUE_TARE, IS_DELETED, CREATION_DATE, CUSTOM_INT_4) "
                     "VALUES (%1, 'W%1', 9001, 295, 23, %2, %3, %4, 0, '%5', %6)")
                     .arg(w.Id)
                     .arg(w.Gross - w.Tare)
                     .arg(w.Gross)
                     .arg(w.Tare)
                     .arg(QString::fromLatin1(w.At))
                     .arg(w.Block));
    }
    void SetMayCriteria(TReportRequest& request) {
        request.Input().SetIdWeightingType(295);
        // Date type 3 is the range that uses start and stop. Field -3 is Net, so the rows come
        // heaviest first.
        request.Input().SetDateType(3);
        request.Input().SetDateStart(QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
        request.Input().SetDateStop(QDateTime(QDate(2026, 5, 31), QTime(23, 59)));
        request.Input().SetIdSortField(-3);
        request.Input().SetSortDescending(true);
        request.Fields = Offered();
    }
    TReportOutput PdfTo(const QString& folder) {
        TReportOutput output;
        output.ExportPdf = true;
        output.PdfFolder = folder;
        return output;
    }

    TManagerReports* manager = nullptr;
    // The milliseconds are there for the PDF's name, which is made from this moment down to "123".
    QDateTime now = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 5, 123));
    QTemporaryDir out;
};

TEST_F(DbManagerReports, AReportToPdfListsTheRowsInSortOrderWithTheirTotal) {
    Seed();
    TReportRequest request;
    SetMayCriteria(request);
    const TResultRec result = manager->ShowReport(request, PdfTo(out.filePath("pdf")));
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(QFileInfo(manager->LastPdfPath()).fileName(), "2026-06-01 120005123.pdf");
    const QString text = ToolOutput("pdftotext", {"-layout", manager->LastPdfPath(), "-"});
    // Despite their names, W9602 has the second largest net weight. The whole order is W9604,
    // W9602, W9603, W9601.
    const qsizetype first = text.indexOf("W9602");
    const qsizetype second = text.indexOf("W9604");
    ASSERT_GE(first, 0) << text.toStdString();
    EXPECT_LT(second, first) << "net descending: 4000 before 100";
    EXPECT_LT(first, text.indexOf("W9603"));
    EXPECT_LT(text.indexOf("W9603"), text.indexOf("W9601"));
    EXPECT_TRUE(text.contains("Net: 4134.75")) << text.toStdString();
    EXPECT_TRUE(text.contains("Gross: 8134.75"));
    EXPECT_TRUE(text.contains("Net descending"));
    EXPECT_TRUE(text.contains("Brenvo Test Works"));

    // A second report in the same millisecond gets a name of its own.
    const QString firstPdf = manager->LastPdfPath();
    // The clock stands still, so both reports would get the same file name; the second must
    // neither take nor overwrite the first one's.
    ASSERT_TRUE(manager->ShowReport(request, PdfTo(out.filePath("pdf"))).IsOk);
    EXPECT_NE(manager->LastPdfPath(), firstPdf);
    EXPECT_EQ(QDir(out.filePath("pdf")).entryList(QDir::Files).size(), 2);
}

TEST_F(DbManagerReports, ReportsThatCannotBeBuiltSayWhy) {
    Seed();
    struct Case {
        const char* Name;
        std::function<void(TReportRequest&, TReportOutput&)> Change;
        QString Error;
    };
    const QString folder = out.filePath("errors");
    // Each case spoils one thing in a request that would otherwise print, so the text can be put
    // down to that one change.
    const Case cases[] = {
        {"no weighing type", [](TReportRequest& r, TReportOutput&) { r.Input().SetIdWeightingType(0); },
         strtxtManagerReports009()},
        {"no sort field", [](TReportRequest& r, TReportOutput&) { r.Input().SetIdSortField(0); },
         strtxtManagerReports037()},
        {"one column",
         [](TReportRequest& r, TReportOutput&) {
             // Starts at 1, leaving only the weighing number checked. One column is too few for a
             // list.
             for (int i = 1; i < r.Fields.size(); ++i)
                 r.Fields[i]->SetChecked(false);
         },
         strtxtManagerReports046()},
        {"no rows in the period",
         [](TReportRequest& r, TReportOutput&) {
             // The start now lies after the stop of 31 May 2026, so no weighing can fall into the
             // period.
             r.Input().SetDateStart(QDateTime(QDate(2027, 1, 1), QTime()));
         },
         strtxtManagerReports010()},
        {"a blank PDF folder", [](TReportRequest&, TReportOutput& o) { o.PdfFolder = "  "; },
         "No folder is set for the report's PDF file."},
        {"a chart without a group field",
         [](TReportRequest& r, TReportOutput&) { r.Input().SetReportType(2); }, strtxtManagerReports010()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built anew for every case, as Change alters both the request and the output.
        TReportRequest request;
        SetMayCriteria(request);
        TReportOutput output = PdfTo(folder);
        c.Change(request, output);
        const TResultRec result = manager->ShowReport(request, output);
        EXPECT_FALSE(result.IsOk);
        EXPECT_EQ(result.Info, c.Error);
    }
    // The folder may be absent or empty; either way none of the refused reports has left a file.
    EXPECT_FALSE(QDir(folder).exists() && !QDir(folder).isEmpty()) << "no PDF for a report that failed";

    // A template the installation lacks is named.
    TManagerReports::TLookups lookups;
    // This folder does not exist. The change comes after the cases, which need the real templates
    // to get as far as their own errors.
    lookups.TemplatesFolder = [this] { return out.filePath("empty/"); };
    manager->SetLookups(lookups);
    TReportRequest request;
    SetMayCriteria(request);
    const TResultRec result = manager->ShowReport(request, PdfTo(folder));
    EXPECT_FALSE(result.IsOk);
    // The "06" stands for the six checked fields of Offered.
    EXPECT_TRUE(result.Info.contains("rep_weight_06_A4.vrt")) << result.Info.toStdString();
}

TEST_F(DbManagerReports, TemplateChoiceFollowsColumnsAndOrientation) {
    const QString folder = TestPaths::Source(QStringLiteral("/reportlayer/templates/"));
    QTemporaryDir portraitOnly;
    // A folder holding the upright template alone: the landscape request for it below must fall
    // back to this file and not be refused.
    QFile::copy(folder + "rep_weight_14_A4.vrt", portraitOnly.filePath("rep_weight_14_A4.vrt"));
    struct Case {
        QString Folder;
        int Columns;
        qint32 Type;
        bool Landscape;
        QString File; // empty: refused
    } cases[] = {
        {folder, 14, 0, false, "rep_weight_14_A4.vrt"},
        {folder, 14, 1, true, "rep_weight_14_A4_H.vrt"},
        {portraitOnly.path() + "/", 14, 0, true, "rep_weight_14_A4.vrt"},
        {folder, 1, 0, false, ""},
        {folder, 16, 1, false, ""},
        {folder, 1, 2, true, "rep_chart_01_A4_H.vrt"},
    };
    for (const Case& c : cases) {
        QString path;
        QString error;
        const bool chosen =
            TWeighingReportRun::ChooseTemplate(c.Folder, c.Columns, c.Type, c.Landscape, path, error);
        EXPECT_EQ(chosen, !c.File.isEmpty()) << c.Columns;
        if (chosen)
            EXPECT_EQ(QFileInfo(path).fileName(), c.File);
        else
            EXPECT_EQ(error, strtxtManagerReports046());
    }
}

TEST_F(DbManagerReports, StoredDefinitionsKeepTheirDatesFieldsAndOrder) {
    // Only a fixed range or a fixed day is stored with its dates. The current week and month are
    // worked out anew when a report runs, so storing dates would tie them to the day of saving.
    struct Case {
        const char* Name;
        qint32 DateType;
        QStringList Stored;
        QStringList NotStored;
    } cases[] = {
        {"date range", 3, {"DateStart", "DateStop"}, {"CustomDate"}},
        {"selected date", 2, {"CustomDate"}, {"DateStart", "DateStop"}},
        {"current week", 4, {}, {"CustomDate", "DateStart", "DateStop"}},
        {"current month", 1, {}, {"CustomDate", "DateStart", "DateStop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears what the case before has set, since all cases share the manager's one input.
        manager->Input().Reset();
        manager->Input().SetIdWeightingType(295);
        manager->Input().SetDateType(c.DateType);
        // Set in every case, so that where it is not stored the date type has decided that and not
        // a missing value.
        manager->Input().SetCustomDate(QDateTime(QDate(2026, 5, 2), QTime()));
        manager->ReportFields() = Offered();
        TResultRec result;
        manager->SaveTemplate(QStringLiteral("Definition %1").arg(c.DateType), false, false, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        // The result's value is the ID of the definition's own row; its settings are rows naming
        // that ID as their parent.
        const QStringList names =
            Rows(QStringLiteral("select NAME from SERIALIZATION where ID_PARENT = %1").arg(result.Value));
        for (const QString& name : c.Stored)
            EXPECT_TRUE(names.contains(name)) << name.toStdString();
        for (const QString& name : c.NotStored)
            EXPECT_FALSE(names.contains(name)) << name.toStdString();
        EXPECT_FALSE(names.contains("Name"));
        EXPECT_FALSE(names.contains("IdField"));
    }

    // A definition naming "Net" and then "Scale name" only.
    manager->Input().Reset();
    manager->Input().SetIdWeightingType(296);
    manager->ReportFields() = {Field(-3, 12, "Net", 6), Field(-6, 17, "Scale name", 2, false)};
    TResultRec saved;
    // Saved with both flags on, unlike the four definitions before it, so it alone shows up in the
    // menu below.
    manager->SaveTemplate("Net and scale", true, true, saved);
    ASSERT_TRUE(saved.IsOk);
    // Starts from the offered order and lets the stored definition rearrange it. Scale name was
    // stored behind Net and so moves from second place to the end; the other fields keep their
    // order among themselves.
    TReportFieldList fields = Offered();
    manager->GetReportListTemplate(saved.Value, fields);
    QStringList order;
    for (const auto& field : fields)
        order << field->Name();
    EXPECT_EQ(order, (QStringList{"Weighing number", "Weighing date", "Gross", "Tare", "Net", "Weighing ID",
                                  "Scale name"}));
    EXPECT_FALSE(fields.last()->Checked()) << "the stored check flag comes back";

    // Only the definitions flagged for the menu; "total" lookups by type.
    manager->MarkTemplatesForReload();
    const auto menu = manager->MenuTemplates();
    ASSERT_EQ(menu.size(), 1);
    EXPECT_EQ(menu[0].second, "Net and scale");
    // The flags are set on an edit copy and reach the database only with SaveTemplateList.
    manager->CopyTemplatesForEdit();
    manager->EditTemplates()[1]->SetIsTotal(true);
    manager->EditTemplates()[2]->SetIsTotal(true);
    TResultRec list;
    manager->SaveTemplateList(true, list);
    ASSERT_TRUE(list.IsOk) << list.Info.toStdString();
    const qint32 firstTotal = manager->GetTemplates()[1]->Id();
    // Both flagged definitions are for type 295 and the first in the list wins. Type 0 asks for no
    // particular type and gets the same one. The definition of 296 is not flagged and 999 has
    // none, so both give 0.
    EXPECT_EQ(manager->FindTotalTemplate(0), firstTotal);
    EXPECT_EQ(manager->FindTotalTemplate(295), firstTotal);
    EXPECT_EQ(manager->FindTotalTemplate(296), 0);
    EXPECT_EQ(manager->FindTotalTemplate(999), 0);

    TResultRec deleted;
    // An index of -1 is refused with a text of its own. With index 0 the callback is asked, and
    // its false gives the message about access rights.
    manager->DeleteTemplate(-1, {}, deleted);
    EXPECT_EQ(deleted.Info, strtxtDeleteMessage001());
    manager->DeleteTemplate(
        0, [](qint32) { return false; }, deleted);
    EXPECT_EQ(deleted.Info, strtxtManagerAccessGroup004());
    EXPECT_EQ(deleted.Value, 0);
}

TEST_F(DbManagerReports, ATotalReportRunsOnItsOwnCriteriaAndLeavesTheWizardAlone) {
    Seed();
    // The total definition of type 295.
    manager->Input().SetIdWeightingType(295);
    // The definition is saved with neither scale nor period, so both have to come from the call
    // that prints the total.
    manager->Input().SetIdSortField(-7);
    manager->Input().SetDateType(0);
    manager->ReportFields() = Offered();
    TResultRec saved;
    manager->SaveTemplate("Block total", false, false, saved);
    ASSERT_TRUE(saved.IsOk);
    // The flag is written past the manager, which therefore has to be told to read its templates
    // again.
    Exec(QStringLiteral("update SERIALIZATION set IS_TOTAL = 1 where ID = %1").arg(saved.Value));
    manager->MarkTemplatesForReload();

    // The wizard is open with other criteria.
    manager->Input().Reset();
    // Differs from the definition in type, scale and fields, so any criteria the total report left
    // behind would show in the checks at the end.
    manager->Input().SetIdWeightingType(296);
    manager->Input().SetIdScale(3);
    manager->ReportFields() = {Field(-3, 12, "Net", 6)};

    // Weighing 9602 leads the report to its block 7, that is to 9601, 9602 and 9603 with a net sum
    // of 9.5 + 100 + 25.25 = 134.75.
    const TResultRec result = manager->PrintTotalReport(9001, 0, PdfTo(out.filePath("total")), 9602, 0);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    const QString text = ToolOutput("pdftotext", {"-layout", manager->LastPdfPath(), "-"});
    EXPECT_TRUE(text.contains("W9601") && text.contains("W9602") && text.contains("W9603"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("W9604")) << "outside the weighing's block";
    EXPECT_TRUE(text.contains("Net: 134.75"));

    EXPECT_EQ(manager->Input().IdWeightingType(), 296);
    EXPECT_EQ(manager->Input().IdScale(), 3);
    // Stops on another size, as the first field is read by index next.
    ASSERT_EQ(manager->ReportFields().size(), 1);
    EXPECT_EQ(manager->ReportFields()[0]->Name(), "Net");

    // A weighing type without a total definition says so.
    EXPECT_FALSE(manager->PrintTotalReport(9001, 0, PdfTo(out.filePath("total")), 0, 999).IsOk);
}

TEST_F(DbManagerReports, AGridOfTwentyColumnsPrintsFifteenAndNamesTheRest) {
    TReportGridView grid;
    grid.Columns.append(TReportGridView::TColumn{"ID", "Id"});
    grid.Columns.append(TReportGridView::TColumn{"VALUE_NET", "Net"});
    grid.Columns.append(TReportGridView::TColumn{"ID_UNIT", "Unit"});
    // Adds Columns 3 to 20. With ID, Net and Unit before them the grid holds 21 columns, of which
    // ID is neither printed nor named as left out.
    for (int c = 3; c < 21; ++c)
        grid.Columns.append(
            TReportGridView::TColumn{QStringLiteral("TEXT_%1").arg(c), QStringLiteral("Column %1").arg(c)});
    grid.RowCount = 2;
    grid.Value = [](int row, int column) -> QVariant {
        if (column == 0)
            return 100 + row;
        if (column == 1)
            return row == 0 ? 1.5 : 2.25; // tonnes
        // Every row is in unit 26 while the request asks for unit 23, so the sum has to be
        // converted: 1.5 and 2.25 tonnes make 3750.
        if (column == 2)
            return 26;
        return QStringLiteral("r%1c%2").arg(row).arg(column);
    };
    // Refers to the grid itself, which must therefore stay in place until the report has run; a
    // copy would still ask the original.
    grid.Display = [&grid](int row, int column) { return grid.Value(row, column).toString(); };
    TReportRequest request;
    request.Input().SetIdUnitOut(23);
    request.Stats = {TItemReportStats::CreateWith("Count", 2)};
    const TResultRec result = manager->ShowReport(request, PdfTo(out.filePath("grid")), &grid);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // The row number, Net, Unit and Columns 3 to 14 fill the widest template.
    EXPECT_TRUE(
        result.InfoMessage.contains("left out: Column 15, Column 16, Column 17, Column 18, Column 19, "
                                    "Column 20."))
        << result.InfoMessage.toStdString();
    const QString text = ToolOutput("pdftotext", {"-layout", manager->LastPdfPath(), "-"});
    EXPECT_TRUE(text.contains("Net: 3750")) << text.toStdString();
    // Column 14 takes the fifteenth place, after the row number, Net, Unit and Columns 3 to 13;
    // Column 15 is the first left out.
    EXPECT_TRUE(text.contains("r1c14"));
    EXPECT_FALSE(text.contains("r1c15"));
    EXPECT_TRUE(text.contains("Count")) << "the list's statistics";
}

TEST(ReportChartData, ASemicolonInACategoryStaysOneCategory) {
    TReportTable table;
    // The column names are made from the field IDs plus 100: field 10 is read from field_110 and
    // field -3 from field_97.
    table.AddColumn("field_110", TReportColumnType::Text, 20);
    table.AddColumn("field_97", TReportColumnType::Decimal);
    for (const auto& [category, net] : {std::pair{"a;b", 1.5}, std::pair{"c", 2.0}}) {
        const int row = table.AppendRow();
        table.SetStoredValue(row, 0, category);
        table.SetStoredValue(row, 1, net);
    }
    auto group = Field(10, 17, "Product", 1);
    group->SetIsChartGroup(true);
    auto value = Field(-3, 12, "Net", 2);
    value->SetIsChartValue(true);
    const TReportFieldList fields{group, value};
    EXPECT_EQ(TManagerReports::GetChartGroupField(fields), 10);
    const TReportChartData chart =
        TManagerReports::BuildChartData(fields, 10, TManagerReports::GetChartValueFields(fields), table);
    // The semicolon separates the categories, so one inside a name is replaced. Left as it is,
    // "a;b" and "c" would make three categories for two values.
    EXPECT_EQ(chart.Categories, "a_b;c");
    // There is one string per value field, with the rows' numbers in the same order as the
    // categories.
    EXPECT_EQ(chart.Values, QStringList{"1.5;2"});
    EXPECT_EQ(chart.Titles, QStringList{"Net"});
}

} // namespace

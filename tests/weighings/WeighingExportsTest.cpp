/*
 * Runs the label and CSV exports on a weighing held in memory, with no database. Column
 * definitions link an attribute id to a printer word or a CSV flag; the exports take the list by
 * pointer, look up the values in the scale and hand the text to a callback or write it to files in
 * a temporary data folder. Success or failure comes back in a TResultRec, which the tests compare
 * with what was really sent or written.
 */
#include "support/DecimalCommaLocale.h"
#include "support/TempDataFolder.h"
#include "uWeighingCsvExport.h"
#include "uWeighingLabelExport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// This id stands for the weighing's own net value, which is not in ListAttributeValues; kTicket is
// the id of an entry in that list.
constexpr qint32 kNet = -960;
constexpr qint32 kTicket = 1001;

TExportAttributeTypePtr Column(qint32 id, const QString& printerWord, bool csv = false) {
    auto column = std::make_shared<TExportAttributeType>();
    column->SetId(id);
    column->SetName(QStringLiteral("Column %1").arg(id));
    column->SetExportPrinterColumn(printerWord);
    column->SetIsExportCsv(csv);
    return column;
}

// A station without database holding a weighing of 12.5 kg net with a
// ticket value.
class WeighingExports : public DataFolderTest {
protected:
    void SetUp() override {
        scale.SetId(3);
        scale.SetName(QStringLiteral("Scale 3"));
        scale.SetAccuracy(1);
        scale.WeightingItem.SetValueNet(12.5);
        // A fixed date gives a predictable file name: 2026-03-04 and 050607 reappear in the CSV
        // name test.
        scale.WeightingItem.SetDateAuthor(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        auto ticket = std::make_shared<TWeightingAttribTypeValue>();
        ticket->SetIdAttributeType(kTicket);
        ticket->SetIdDataType(17);
        ticket->SetAttrValue(QStringLiteral("T-1"));
        scale.ListAttributeValues << ticket;
    }
    // Changes the entry added in SetUp, so it relies on the lookup finding that entry.
    void Ticket(const QString& text) { scale.FindAttributeValue(kTicket)->SetAttrValue(text); }

    TCustomScaleWeighing scale;
};

} // namespace

TEST_F(WeighingExports, LabelTemplateFillsPlaceholdersBetweenBlanksOnly) {
    DecimalCommaLocale comma;
    // The expected texts contain "12,5", which needs a locale with a decimal comma.
    if (!comma.IsActive())
        GTEST_SKIP() << "no locale with a decimal comma";
    // The blanks around NETTO and the lower-case "netto" in a template show that the word is
    // trimmed and compared without case. Id 555 has no value in the scale, so ABSENT stays in the
    // text.
    const TExportAttributeTypeList columns{Column(kNet, QStringLiteral(" NETTO ")),
                                           Column(kTicket, QStringLiteral("TICKET")),
                                           Column(555, QStringLiteral("ABSENT"))};
    // The blanks around a placeholder are replaced along with it: "NET: NETTO kg" becomes
    // "NET:12,5kg". Without a blank in front, as in "NET:NETTO kg", the word is ordinary text and
    // stays.
    struct Case {
        const char* Template;
        const char* Ticket;
        const char* Expected;
    } cases[] = {
        {"NET: NETTO kg", "T-1", "NET:12,5kg"},
        {"NET:NETTO kg", "T-1", "NET:NETTO kg"},
        {"a netto b netto c", "T-1", "a12,5b12,5c"},
        {"no ABSENT here", "T-1", "no ABSENT here"},
        // A typed value cannot end the template's line and start one of its own.
        {"TEXT TICKET END", "x\r\nPRINT 9\x1b", "TEXTxPRINT 9END"},
    };
    for (const Case& c : cases) {
        Ticket(QString::fromLatin1(c.Ticket));
        EXPECT_EQ(TWeighingLabelExport::FillTemplate(QString::fromLatin1(c.Template), scale, columns),
                  QString::fromLatin1(c.Expected))
            << c.Template;
    }
}

TEST_F(WeighingExports, LabelNeedsAPrinterThatTakesIt) {
    scale.SetExportPrinterIsActive(true);
    scale.SetExportPrinterScript(QStringLiteral("T TICKET ."));
    const TExportAttributeTypeList columns{Column(kTicket, QStringLiteral("TICKET"))};
    QStringList sent;
    TResultRec result;

    // An empty callback means there is no printer to take the label, and the one below refuses it;
    // both have to fail with a message.
    TWeighingLabelExport::Send(scale, 0, true, {}, result, &columns);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());

    TWeighingLabelExport::Send(
        scale, 0, true, [](const QString&) { return false; }, result, &columns);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());

    auto queue = [&](const QString& text) {
        sent << text;
        return true;
    };
    // The same result object still holds the last failure, so a successful send has to set it back
    // to ok.
    TWeighingLabelExport::Send(scale, 0, true, queue, result, &columns);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(sent, QStringList{QStringLiteral("TT-1.")});

    // The indicator prints: a label goes out only for a weighing that asked.
    scale.SetMeasurerIsPrinting(true);
    TWeighingLabelExport::Send(scale, 0, true, queue, result, &columns);
    // Holding the label back counts as success; the count stays at 1 until the weighing itself
    // asks for a print.
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(sent.size(), 1);
    scale.WeightingItem.IsPrintRequested = true;
    TWeighingLabelExport::Send(scale, 0, true, queue, result, &columns);
    EXPECT_EQ(sent.size(), 2);
}

TEST_F(WeighingExports, OneFailedCsvFileFailsTheExportAndTheOthersAreWritten) {
    // The own file's folder cannot be made (a file stands in its way); the
    // common file, written after it, succeeds.
    const QString blocker = dataFolder.writeFile(QStringLiteral("blocker"), "x");
    scale.SetExportIsFileSeparate(true);
    scale.SetExportSeparateFolder(blocker + QStringLiteral("/own"));
    scale.SetExportIsFileCommon(true);
    scale.SetExportCommonFile(dataFolder.filePath(QStringLiteral("common.csv")));
    // The printer word is empty because this column is only flagged for CSV.
    const TExportAttributeTypeList columns{Column(kTicket, {}, true)};

    TResultRec result;
    TWeighingCsvExport::ExportWeighingToCsv(scale, 0, result, false, true, &columns);
    // The common file succeeds after the own file has failed, and that later success must not hide
    // the earlier failure; the message has to name the path that failed.
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains(QStringLiteral("own"))) << result.Info.toStdString();
    QFile common(dataFolder.filePath(QStringLiteral("common.csv")));
    ASSERT_TRUE(common.open(QIODevice::ReadOnly));
    // The row is just the ticket value and CR LF, with no heading line before it.
    EXPECT_EQ(common.readAll(), QByteArray("T-1\r\n"));
}

TEST_F(WeighingExports, ScaleNameCannotLeaveTheCsvFolder) {
    const QString folder = dataFolder.filePath(QStringLiteral("csv"));
    scale.SetExportIsFileSeparate(true);
    scale.SetExportSeparateFolder(folder);
    scale.SetExportFileSeparateNameFormat(1);
    struct Case {
        const char* Name;
        const char* Expected;
    } cases[] = {
        {"../../etc/x", "etcx"},
        {"a\\..\\b", "ab"},
        {"....", ""},
        {"Waga 1.2", "Waga 1.2"},
    };
    for (const Case& c : cases) {
        scale.SetName(QString::fromLatin1(c.Name));
        const QString base =
            TWeighingCsvExport::SeparateFileBase(scale, 7, scale.WeightingItem.DateAuthor(), false);
        // The number 7 is padded to five digits after the date, and the time follows.
        EXPECT_EQ(base, folder + QLatin1Char('/') + QString::fromLatin1(c.Expected) +
                            QStringLiteral("_2026-03-04-00007_050607"))
            << c.Name;
    }
}

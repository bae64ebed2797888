// Indicator texts whose handling reaches the database: closing a totals
// period ("TOTAL"), the dosing formula kept for the scale, the product of a
// read-write record with the tare it sends, the moisture analyser's result
// and abort against a stored first pass, the worker look-up and the log row
// of a terminal's unusable answer.
#include "cConnectionFb.h"
#include "cManagerCustomElement.h"
#include "cManagerCustomScale.h"
#include "cManagerDbSettings.h"
#include "support/FirebirdTestDb.h"
#include "support/NamedDriver.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr qint32 kType = 700;
// The value is also written out in the expected texts below: the file names t_2_..., the key
// OMK_FORMULA_SCALE_2 and the ID_SCALE = 2 condition. Change them together.
constexpr qint32 kScale = 2;
constexpr qint32 kProduct = 900;
constexpr qint32 kWorker = 901;

// Sets up one weighing type with its attributes and one product, then passes indicator texts to
// the manager through Process. The tests read the outcome from the answer, the scale object, the
// driver and the database. The scale keeps its state between Process calls, so a test that needs a
// fresh weighing calls NewWeighing itself.
class DbDriverTextRecords : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone. Without this
        // check the inserts below would run with no database prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'Records', 1, 0)")
                .arg(kType));
        AddAttribute(400, "Arbeiter", 17, 0);
        AddAttribute(401, "Lot", 17, 1);
        // The kind 2 given here equals the ID_ELEMENT_TYPE of the product inserted below, so this
        // attribute holds an element's ID, unlike the text attributes around it.
        AddAttribute(9, "Product", 21, 2, 2);
        AddAttribute(111, "Card", 17, 3);
        // Eight more text attributes whose position on the list equals their ID, which puts them
        // after the four above. The moisture test reads its dry weight text from 406.
        for (qint32 type = 402; type <= 409; ++type)
            AddAttribute(type, QStringLiteral("Free %1").arg(type), 17, type);
        Sql(QStringLiteral("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                           "VALUES (%1, 'Flour', 2, 1, 0)")
                .arg(kProduct));
        // This 2.5 is the product's tare: the read-write test expects exactly this number to be
        // handed to the driver.
        Sql(QStringLiteral("INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_FLOAT, "
                           "IS_DELETED) VALUES (%1, 13, 2.5, 0)")
                .arg(kProduct));
        manager = TManagerCustomScale::GetInstance();
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};
        // Total reports are collected instead of printed. The function holds a pointer to this
        // fixture, so it must not outlive the test; TearDown releases the manager.
        manager->PrintTotalReport = [this](const TTotalReportRequest& request) { reports.append(request); };
        scale.SetId(kScale);
        scale.SetIdUnit(23);
        // Comes last because it needs the manager pointer and builds the value list from the
        // attributes assigned to the type above.
        NewWeighing(scale);
    }
    void TearDown() override {
        TManagerCustomScale::ReleaseInstance();
        TManagerDbSettings::ReleaseInstance();
        TManagerCustomElement::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    void AddAttribute(qint32 id, const QString& name, qint32 dataType, int order, qint32 kind = 0) {
        // MATCHING (ID) overwrites an attribute type that already has this ID instead of failing
        // on it. The assignment to the weighing type below is a plain insert, so add an ID once
        // per test.
        Sql(QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, "
                           "IS_ACTIVE, IS_DELETED) VALUES (%1, '%2', %3, %4, 1, 0) MATCHING (ID)")
                .arg(id)
                .arg(name)
                .arg(dataType)
                .arg(kind));
        Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                           "NUMBER_ON_LIST, IS_DELETED) VALUES (%1, %2, %3, 0)")
                .arg(kType)
                .arg(id)
                .arg(order));
    }
    void NewWeighing(TCustomScaleWeighing& target) {
        // The reset goes first, so that the scale and type set next are not lost to it. Rebuilding
        // the value list then drops the texts left by an earlier record.
        target.WeightingItem.ResetForNewWeighing();
        target.WeightingItem.SetIdScale(kScale);
        target.WeightingItem.SetIdWeightingType(kType);
        manager->BuildAttributeValues(kType, target.ListAttributeValues);
    }
    QString Text(TCustomScaleWeighing& target, qint32 type) {
        // The found value is used without a null check, so the type has to be one of those SetUp
        // assigned to the weighing type.
        return target.FindAttributeValue(type)->AttrValueAsString();
    }
    TDriverTextAnswer Process(const QByteArray& text, TTransmission* driver, qint32 idMeasurer,
                              TCustomScaleWeighing* workScale = nullptr) {
        // The measurer ID is set anew for each text, since the tests pair each driver name with
        // the ID given in the call.
        scale.SetIdMeasurer(idMeasurer);
        TDriverTextAnswer answer;
        manager->ProcessDriverText(text, driver, answer, workScale, &scale);
        return answer;
    }
    int LogRows(const QString& info) {
        // Counts over the whole log table, so a later check in the same test includes the rows of
        // earlier texts.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE TYPE_MSG = 6 AND INFO = '%1'")
                          .arg(info))
            .toInt();
    }
    // A stored first pass of the scale, its ID.
    qint32 StoreFirstPass(double gross) {
        // An object of its own leaves the fixture's scale untouched: a first pass ID that later
        // shows up there was put there by the text processing.
        TCustomScaleWeighing first;
        first.SetId(kScale);
        first.SetIdUnit(23);
        NewWeighing(first);
        first.WeightingItem.SetWeighingKind(TWeighting::KindFirstPass);
        first.WeightingItem.SetValueGross(gross);
        first.WeightingItem.SetValueNet(gross);
        first.FindAttributeValue(401)->SetAttrValue(QStringLiteral("LOT 1"));
        TResultRec result;
        manager->SaveWeighing(0, 1, result, first, QString());
        // ASSERT macros cannot be used in a function that returns a value. A failed save is
        // reported here, and the caller stops on an ID that is not positive.
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        return result.Value;
    }

    TManagerCustomScale* manager = nullptr;
    TCustomScaleWeighing scale;
    QList<TTotalReportRequest> reports;
};

// Each "TOTAL" closes a period: the counter goes up, the running totals
// file moves under it, the report is asked for. A file that cannot move is
// written to the log and stays; the one in its way is never overwritten.
TEST_F(DbDriverTextRecords, TotalClosesAPeriod) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("tmp"));
    // The 2 is the scale and 000000 the number of the running file. Closing the first period moves
    // it one folder up as t_2_000001.csv.
    const QString running = folder.filePath("tmp/t_2_000000.csv");
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    scale.SetIsCsvTotalActive(true);
    scale.SetCsvFolderTotal(folder.path());
    scale.SetPdfFolderTotal("/reports");
    scale.SetIsPdfTotalActive(true);
    // The default printer is switched off so that the request has to carry the printer name set
    // next.
    scale.SetReceiptDefaultPrinter(false);
    scale.SetReceiptPrinterName("Office");
    scale.SetIsPrinterTotalActive(true);
    write(running, "period 1\n");
    TNamedDriver driver("TTcpIpBrenvoOlrikvan_PNW");
    // Lower case here and upper case in the second call: both close the period.
    EXPECT_EQ(Process("total", &driver, 59).Status, -2);
    EXPECT_FALSE(QFile::exists(running));
    QFile first(folder.filePath("t_2_000001.csv"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "period 1\n");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].Counter, 1);
    EXPECT_EQ(reports[0].IdScale, kScale);
    EXPECT_EQ(reports[0].IdWeightingType, kType);
    EXPECT_EQ(reports[0].PdfFolder, "/reports");
    EXPECT_TRUE(reports[0].IsPdfActive);
    EXPECT_EQ(reports[0].PrinterName, "Office");
    EXPECT_TRUE(reports[0].Print);

    // No weighing since: the period keeps its number, and the file of that
    // number is in the way.
    write(running, "period 2\n");
    // The status is the same -2 as for a close that moved its file, so the failed move shows in
    // the log row and in the two files, not in the answer.
    EXPECT_EQ(Process("TOTAL", &driver, 59).Status, -2);
    EXPECT_EQ(LogRows("TOTAL FILE NOT MOVED"), 1);
    QFile kept(running);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "period 2\n");
    QFile again(folder.filePath("t_2_000001.csv"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "period 1\n") << "never overwritten";
    // The report is asked for although the file stayed where it was, again with counter 1.
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[1].Counter, 1);
}

TEST_F(DbDriverTextRecords, DosingFormulaIsKeptForTheScale) {
    TNamedDriver driver("TTcpIp_BrenvoOlrikvan_OMKFormula");
    // The text is split at the semicolon: MIX1 goes to attribute 400 and 500 to 401. The same two
    // parts are stored in two columns of one configuration row, whose key ends in the scale's ID.
    EXPECT_EQ(Process("MIX1;500", &driver, 76).Status, 0);
    EXPECT_EQ(Text(scale, 400), "MIX1");
    EXPECT_EQ(Text(scale, 401), "500");
    EXPECT_EQ(Scalar("SELECT VALUE_STR_FIELD FROM CONFIGURATION WHERE KEY_FIELD = 'OMK_FORMULA_SCALE_2'")
                  .toString(),
              "MIX1");
    EXPECT_EQ(Scalar("SELECT VALUE_STR2_FIELD FROM CONFIGURATION WHERE KEY_FIELD = 'OMK_FORMULA_SCALE_2'")
                  .toString(),
              "500");

    // A record refused for a text too long for its attribute stores nothing,
    // not even the formula.
    EXPECT_EQ(Process(QByteArray(101, 'M') + ";600", &driver, 76).Status, 0);
    // The refused record, with 101 characters in its first part, gets the same status 0 as the
    // accepted one. That MIX1 is still here and in the configuration is what shows the refusal.
    EXPECT_EQ(Text(scale, 400), "MIX1");
    EXPECT_EQ(Scalar("SELECT VALUE_STR_FIELD FROM CONFIGURATION WHERE KEY_FIELD = 'OMK_FORMULA_SCALE_2'")
                  .toString(),
              "MIX1");
}

// The product chosen for the read-write indicator names the weighing's
// product, and its tare goes to the indicator when the record had none.
TEST_F(DbDriverTextRecords, ReadWriteRecordTakesTheProductAndSendsItsTare) {
    TNamedDriver driver("TSerial_BrenvoOlrikvan_RQT_RW");
    // The product is chosen on the weighing before the text arrives; the expected attribute 9
    // comes from this choice, not from a field of the record.
    scale.WeightingItem.IdProduct = kProduct;
    driver.Tare = 0;
    EXPECT_EQ(Process("1;2;8;9;10;11;", &driver, 77).Status, 0);
    EXPECT_EQ(Text(scale, 400), "1");
    EXPECT_EQ(scale.FindAttributeValue(9)->AttrValue().toInt(), kProduct);
    EXPECT_TRUE(driver.ValueToSendPending);
    EXPECT_DOUBLE_EQ(driver.ValueToSend, 2.5);

    // A new driver object, because the first one already has its pending flag set and could not
    // show that nothing was sent.
    TNamedDriver tared("TSerial_BrenvoOlrikvan_RQT_RW");
    tared.Tare = 1;
    Process("1;2;8;9;10;11;", &tared, 77);
    EXPECT_FALSE(tared.ValueToSendPending) << "the indicator's own tare stays";
}

// The result line completes the stored first pass in the work scale; an
// abort marks that first pass for deletion and says so in the log.
TEST_F(DbDriverTextRecords, MoistureResultAndAbortMeetTheFirstPass) {
    const qint32 firstPass = StoreFirstPass(12.5);
    ASSERT_GT(firstPass, 0);
    TNamedDriver driver("TTcpIp_BrenvoOlrikvan_TDX10_Print");
    TCustomScaleWeighing work;
    // The work scale starts as a copy and so has the attribute list that the result is written
    // into.
    work.CopyFrom(scale);
    const TDriverTextAnswer result = Process("*SAMPLE01 NO.7;x;Dry W     11.250 g;x;x", &driver, 82, &work);
    EXPECT_EQ(result.Status, 2);
    // The dry weight is delivered twice: as the number 11.25 in the answer, and in attribute 406
    // as the text with its unit, without the padding spaces.
    EXPECT_DOUBLE_EQ(result.Value, 11.25);
    EXPECT_EQ(scale.WeightingItem.Id(), firstPass);
    EXPECT_EQ(work.WeightingItem.Id(), firstPass);
    EXPECT_DOUBLE_EQ(work.WeightingItem.ValueFirstWeighing, 12.5);
    EXPECT_EQ(Text(work, 401), "LOT 1") << "the first pass's values";
    EXPECT_EQ(Text(work, 406), "11.250 g");

    // Clears the ID found by the result line, so the abort has to find the stored first pass
    // again. The 12.5 set next gives it a value to bring back to 0.
    NewWeighing(scale);
    scale.WeightingItem.ValueFirstWeighing = 12.5;
    EXPECT_EQ(Process("ABORT;x", &driver, 82, &work).Status, 3);
    EXPECT_EQ(scale.WeightingItem.Id(), firstPass);
    EXPECT_TRUE(scale.WeightingItem.IsDeleted());
    EXPECT_DOUBLE_EQ(scale.WeightingItem.ValueFirstWeighing, 0);
    EXPECT_EQ(LogRows("DRYING ABORTED"), 1);
}

TEST_F(DbDriverTextRecords, WorkerCardFromTheWorkerElement) {
    // Builds the chain the look-up needs: an element type for workers, Anna as an element of it,
    // her card number under attribute 111, and that attribute assigned to the element type.
    Sql("UPDATE OR INSERT INTO ELEMENT_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (301, 'Workers', 1, 0) "
        "MATCHING (ID)");
    Sql(QStringLiteral("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                       "VALUES (%1, 'Anna', 301, 1, 0)")
            .arg(kWorker));
    Sql(QStringLiteral("INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                       "IS_DELETED) VALUES (%1, 111, 'CARD-7', 0)")
            .arg(kWorker));
    Sql("INSERT INTO ELEMENT_ATTRIBUTE_TYPES (ID_ELEMENT_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
        "IS_DELETED) "
        "VALUES (301, 111, 1, 0)");
    TNamedDriver driver("TTcpIpBrenvoOlrikvan_PNW");
    // The record carries the name Anna but no card number, so CARD-7 can come from nowhere but her
    // element in the database.
    EXPECT_EQ(Process("1;10;1;9;Anna", &driver, 59).Status, 1);
    EXPECT_EQ(Text(scale, 111), "CARD-7");
}

TEST_F(DbDriverTextRecords, TerminalAnswersThatGiveNoRecordAreLogged) {
    TNamedDriver driver("TTcpIp_BrenvoOlrikvan_ZLT_Req");
    EXPECT_EQ(Process("12;x,y,5.5,PT0.5", &driver, 71).Status, 1);
    EXPECT_EQ(Process("NODATA", &driver, 71).Status, -3);
    // Neither the usable record nor NODATA, which has a status of its own, leaves an error row.
    EXPECT_EQ(LogRows("ZLT ERROR"), 0);
    EXPECT_EQ(Process("ERR03", &driver, 71).Status, -2);
    EXPECT_EQ(Process("garbage", &driver, 72).Status, 0);
    // One row for ERR03 and one for the unreadable text, which is logged even though its status is
    // 0.
    EXPECT_EQ(LogRows("ZLT ERROR"), 2);
    // The log row keeps the received text as it came, together with the scale's ID.
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE LOG_DATA = 'garbage' AND ID_SCALE = 2").toInt(), 1);
}

} // namespace

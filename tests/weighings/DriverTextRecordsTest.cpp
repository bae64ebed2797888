// Indicator and terminal texts into the driver's reading and the weighing's
// free record attributes: the keywords, each record format chosen by the
// driver class, a garbled weight that is never read as a valid zero, the
// live-view counting and the PLC and camera values. Without a database (the
// look-ups find nothing); the database steps are in DbDriverTextRecordsTest.
#include "cManagerCustomScale.h"
#include "support/NamedDriver.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The class name a TNamedDriver carries picks the record format together with the indicator type
// passed as idMeasurer. The same Terminal class reads the plain record on type 59 and a different
// field order on type 90.
const QString Terminal = "TTcpIpBrenvoOlrikvan_PNW";
const QString Zlt = "TTcpIp_BrenvoOlrikvan_ZLT_Req";
const QString TapLive = "TTcpIp_BrenvoOlrikvan_TapLIVE_Req";
const QString Omk = "TSerial_BrenvoOlrikvan_OMKFormula";
const QString ReadWrite = "TTcpIp_BrenvoOlrikvan_RQT_RW";
const QString AlibiPrint = "TSerial_BrenvoOlrikvan_RQT_Print_Alibi";
const QString Tdx10 = "TTcpIp_BrenvoOlrikvan_TDX10_Print";

// The free record attributes 400 to 409 (400 named "Arbeiter", 402 kept
// constant with "kept"), a card number 111 and an unrelated attribute 9
// between them.
class DriverTextRecords : public ::testing::Test {
protected:
    // The manager is a singleton, so it is fetched for each test here and released again in
    // TearDown; no test inherits another one's instance.
    void SetUp() override {
        manager = TManagerCustomScale::GetInstance();
        scale.SetId(5);
        BuildAttributes();
    }
    // Runs from SetUp and again before most table rows, so that texts stored by one row cannot
    // satisfy the expectations of the next. The print request is cleared as well, because a
    // printed record sets it and the plain-record test compares it row by row.
    void BuildAttributes() {
        scale.ListAttributeValues.clear();
        scale.WeightingItem.IsPrintRequested = false;
        // The list order matters: with 9 between 400 and 401, and 111 between 402 and 403, a fill
        // that went by list position instead of by attribute type would put the second free text
        // into 9, and the expected texts would no longer match.
        Add(400, "Arbeiter");
        Add(9, "Product");
        Add(401, "Lot");
        Add(402, "Shift")->SetIsConstant(true);
        // The constant attribute starts with a text so that a test can tell "left alone" from
        // "cleared"; with an empty start both would look the same.
        At(402)->SetAttrValue(QStringLiteral("kept"));
        Add(111, "Card");
        Add(403, "Note");
        Add(404, "Extra");
        for (qint32 type = 405; type <= 409; ++type)
            Add(type, QStringLiteral("Free %1").arg(type));
        // As loaded for a new weighing: nothing changed yet.
        for (const auto& value : scale.ListAttributeValues)
            value->SetIsModified(false);
    }
    // The live-view function is static and outlives the fixture. It is emptied here because one
    // test installs its own names, which would otherwise change what a terminal record writes in
    // later tests.
    void TearDown() override {
        TServiceCustomScale::LiveViewParam() = {};
        TManagerCustomScale::ReleaseInstance();
    }

    // The list owns the value and the caller gets a plain pointer for further set-up. That pointer
    // ends with the next BuildAttributes, which clears the list, so it must not be kept across
    // rows.
    TWeightingAttribTypeValue* Add(qint32 type, const QString& name) {
        auto value = std::make_shared<TWeightingAttribTypeValue>();
        value->SetIdAttributeType(type);
        value->SetIdDataType(17); // short text
        value->SetName(name);
        scale.ListAttributeValues.append(value);
        return value.get();
    }
    // There is no check for a missing type: At and Text may be called for attributes a test has
    // added, nothing else.
    TWeightingAttribTypeValue* At(qint32 type) { return scale.FindAttributeValue(type).get(); }
    QString Text(qint32 type) { return At(type)->AttrValueAsString(); }
    // Covers the first five free attributes, 400 to 404. Texts in 405 to 409 need their own Text
    // call, and rows with a shorter expected list compare just that many from the front.
    QStringList FreeTexts() { return {Text(400), Text(401), Text(402), Text(403), Text(404)}; }

    // Runs one text through the manager the way a driver would deliver it. The answer starts at
    // 99, outside the known range of -3 to 3, so a path that forgets to set the status shows up as
    // a failure. The indicator type goes into the scale first, because the format choice depends
    // on it; without an argument it is 0.
    TDriverTextAnswer Process(const QByteArray& text, TTransmission* driver, qint32 idMeasurer = 0,
                              TCustomScaleWeighing* workScale = nullptr) {
        scale.SetIdMeasurer(idMeasurer);
        TDriverTextAnswer answer{99, 99};
        manager->ProcessDriverText(text, driver, answer, workScale, &scale);
        return answer;
    }

    TManagerCustomScale* manager = nullptr;
    TCustomScaleWeighing scale;
};

TEST_F(DriverTextRecords, KeywordsInAnyCase) {
    // The keyword has to be the whole text, apart from case and surrounding blanks: " NODATA "
    // gives -3, while "okay" is not taken for "ok" and ends as an unreadable record with status 0.
    const struct {
        QByteArray Text;
        qint32 Status;
    } rows[] = {{"CONNECTION", -1}, {"ok", -2},       {"ERR03", -2}, {"err04", -2},
                {"nodata", -3},     {" NODATA ", -3}, {"okay", 0}};
    TNamedDriver driver(Terminal);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Text.toStdString());
        EXPECT_EQ(Process(row.Text, &driver, 59).Status, row.Status);
    }
    EXPECT_EQ(FreeTexts(), (QStringList{"", "", "kept", "", ""})) << "a keyword is no record";
}

// A record with a text its attribute cannot hold is refused whole: no
// weight is taken, no attribute changes, the driver reads status 0, and the
// reason names the attribute. Never a value stored shortened.
TEST_F(DriverTextRecords, ARecordWithATextTooLongForItsAttributeTakesNothing) {
    TNamedDriver driver(Terminal);
    // One character more than a short text holds. The last step of the test stores exactly 100, so
    // both sides of the limit are covered.
    const QByteArray longField(101, 'x');
    // In the first row the "a" for attribute 400 would fit and just the following text is too
    // long. That 400 stays empty as well shows that a refused record leaves no part of itself
    // behind.
    const struct {
        const char* Name;
        QByteArray Text;
        QString Field;
    } rows[] = {
        {"too long for a short text", "1;10;2;8;a;" + longField, QStringLiteral("Lot")},
        {"too long, first free attribute", "1;10;2;8;" + longField, QStringLiteral("Arbeiter")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        BuildAttributes();
        // One driver serves both rows, so its reading is reset by hand; otherwise a value left by
        // the first row could hide or fake a result in the second.
        driver.Valid = false;
        driver.Net = 0;
        TDriverTextAnswer answer{99, 99};
        scale.SetIdMeasurer(59);
        // The processor is used directly here, because the refusal reason is read from it and the
        // Process helper returns nothing but the status and value.
        TDriverTextProcessor processor(*manager, scale, &driver, nullptr);
        processor.Process(row.Text, answer);
        EXPECT_EQ(answer.Status, 0);
        EXPECT_FALSE(driver.Valid);
        EXPECT_EQ(driver.Net, 0);
        EXPECT_EQ(FreeTexts(), (QStringList{"", "", "kept", "", ""}));
        EXPECT_FALSE(At(400)->IsModified());
        // The reason has to give the limit, 100, as well as the attribute's name, so that a user
        // can see which text to shorten and by how much.
        EXPECT_TRUE(processor.Refusal().contains(QStringLiteral("100"))) << processor.Refusal().toStdString();
        EXPECT_TRUE(processor.Refusal().contains(row.Field)) << processor.Refusal().toStdString();
    }
    // The same record within the limit is taken.
    BuildAttributes();
    EXPECT_EQ(Process("1;10;2;8;a;" + QByteArray(100, 'x'), &driver, 59).Status, 1);
    EXPECT_EQ(Text(401), QString(100, QLatin1Char('x')));
}

TEST_F(DriverTextRecords, NothingWithoutAScale) {
    // Starting at 5 shows that the answer is set back to 0 even when there is no scale to work on;
    // a caller does not see its old values again.
    TDriverTextAnswer answer{5, 5};
    manager->ProcessDriverText("1;2;3;4", nullptr, answer, nullptr, nullptr);
    EXPECT_EQ(answer.Status, 0);
    EXPECT_EQ(answer.Value, 0);
}

// The plain record of the terminals, with the print flag when the indicator
// prints, and what an unreadable or short record leaves.
TEST_F(DriverTextRecords, PlainRecords) {
    struct TRow {
        const char* Name;
        bool Printing;
        QByteArray Text;
        qint32 Status;
        // An empty optional means that no weight was taken. It is compared as 0, so the weights
        // alone cannot tell "3;;0;" (a valid zero) from the garbled record; the Valid and Status
        // checks separate them.
        std::optional<double> Gross, Tare, Net;
        qint32 Alibi;
        QStringList Free;
    };
    // The plain order is alibi number, gross, tare, net, then free texts from 400 on. A printing
    // indicator puts one more field in front: "1;17;1200,5;200;1000,5;a;b" drops the 1, reads
    // alibi 17, gross 1200.5, tare 200 and net 1000.5, and stores a and b. Four fields are the
    // least that count as a record, so "1;17;10;2" is too short when printing, as three remain
    // after the flag.
    const TRow rows[] = {
        {"printing", true, "1;17;1200,5;200;1000,5;a;b", 1, 1200.5, 200, 1000.5, 17, {"a", "b", "kept"}},
        {"not printing", false, "17;10;2;8;a", 1, 10, 2, 8, 17, {"a", "", "kept"}},
        // An empty field leaves the constant attribute, and is used up.
        {"empty field on a constant", false, "1;10;2;8;a;b;;c", 1, 10, 2, 8, 1, {"a", "b", "kept", "c"}},
        {"an empty field on others clears", false, "1;10;2;8;;b", 1, 10, 2, 8, 1, {"", "b", "kept"}},
        {"thousands separator", false, "3;1.200,5;0;1.200,5", 1, 1200.5, 0, 1200.5, 3, {"", "", "kept"}},
        {"empty weight reads 0", false, "3;;0;", 1, 0, 0, 0, 3, {"", "", "kept"}},
        {"alibi that is no number", false, "x;10;2;8", 1, 10, 2, 8, 0, {"", "", "kept"}},
        {"too few fields", false, "1;2;3", 0, {}, {}, {}, 0, {"", "", "kept"}},
        {"too few fields when printing", true, "1;17;10;2", 0, {}, {}, {}, 0, {"", "", "kept"}},
        // Never a valid zero from a garbled record.
        {"garbled weight", false, "1;1O.5;2;8;a", 0, {}, {}, {}, 0, {"", "", "kept"}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        BuildAttributes();
        // Tells the reader whether to expect the leading print field. With the wrong setting each
        // later field would move by one place, and the alibi number would be taken for the gross
        // weight.
        scale.SetMeasurerIsPrinting(row.Printing);
        TNamedDriver driver(Terminal);
        const TDriverTextAnswer answer = Process(row.Text, &driver, 59);
        EXPECT_EQ(answer.Status, row.Status);
        EXPECT_EQ(driver.Valid, row.Status == 1);
        EXPECT_EQ(driver.Stable, row.Status == 1);
        EXPECT_DOUBLE_EQ(driver.Gross, row.Gross.value_or(0));
        EXPECT_DOUBLE_EQ(driver.Tare, row.Tare.value_or(0));
        EXPECT_DOUBLE_EQ(driver.Net, row.Net.value_or(0));
        EXPECT_EQ(driver.AlibiNbr, row.Alibi);
        EXPECT_EQ(FreeTexts().mid(0, row.Free.size()), row.Free);
        // A print request needs both a printing indicator and a record that was read; a short
        // record from a printing indicator must not start a print.
        EXPECT_EQ(scale.WeightingItem.IsPrintRequested, row.Printing && row.Status == 1);
    }
}

// Without a driver (a line of an imported file) the weights go into the
// weighing.
TEST_F(DriverTextRecords, WithoutADriverTheWeighingTakesTheWeights) {
    // With no driver and indicator type 0 the text is still read in the plain order: 42 is the
    // alibi number, 10,5 the gross, 0,5 the tare and 10 the net, with a decimal comma.
    EXPECT_EQ(Process("42;10,5;0,5;10;a", nullptr).Status, 1);
    EXPECT_DOUBLE_EQ(scale.WeightingItem.ValueGross(), 10.5);
    EXPECT_DOUBLE_EQ(scale.WeightingItem.ValueTare(), 0.5);
    EXPECT_DOUBLE_EQ(scale.WeightingItem.ValueNet(), 10);
    EXPECT_EQ(scale.WeightingItem.AlibiNbr(), 42);
    EXPECT_EQ(Text(400), "a");
}

TEST_F(DriverTextRecords, ZltRecords) {
    struct TRow {
        const char* Name;
        qint32 Measurer;
        QByteArray Text;
        qint32 Status;
        double Gross, Tare, Net;
        qint32 Alibi;
        QString FirstFree;
    };
    // On type 71 the second field is split at commas, so weights carry a decimal point. The third
    // piece is the net and a piece starting with PT, in either case, the tare; the gross is their
    // sum. In the second row dropping the kg pieces leaves x, y, 5.5, pt0.5, skip, a: net 5.5,
    // tare 0.5, gross 6, and a goes to attribute 400. Type 72 skips the leading R and reads the
    // rest as the plain record, with alibi 7.
    const TRow rows[] = {
        {"comma pieces", 71, "12;x,y,5.5,PT0.5", 1, 6, 0.5, 5.5, 12, ""},
        {"kg pieces are dropped", 71, "12;x,kg,y,5.5, kg,pt0.5,skip,a", 1, 6, 0.5, 5.5, 12, "a"},
        {"net without tare", 71, "12;x,y,5.5", 1, 5.5, 0, 5.5, 12, ""},
        {"unreadable net", 71, "12;x,y,5x5", 0, 0, 0, 0, 0, ""},
        {"too few pieces", 71, "12;x", 0, 0, 0, 0, 0, ""},
        {"one leading field", 72, "R;7;10;2;8;a", 1, 10, 2, 8, 7, "a"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        BuildAttributes();
        TNamedDriver driver(Zlt);
        EXPECT_EQ(Process(row.Text, &driver, row.Measurer).Status, row.Status);
        EXPECT_DOUBLE_EQ(driver.Gross, row.Gross);
        EXPECT_DOUBLE_EQ(driver.Tare, row.Tare);
        EXPECT_DOUBLE_EQ(driver.Net, row.Net);
        EXPECT_EQ(driver.AlibiNbr, row.Alibi);
        EXPECT_EQ(driver.Valid, row.Status == 1);
        EXPECT_EQ(Text(400), row.FirstFree);
    }
}

TEST_F(DriverTextRecords, TapLiveValuePairs) {
    TNamedDriver driver(TapLive);
    // The first field is split at commas and its fourth piece, 17/x, at the slash; the 17 serves
    // both as alibi number and as the first free text. FreeTexts ends at 404, so the 5 of the last
    // pair is not compared.
    EXPECT_EQ(Process("a,b,c,17/x;1/2;3;4/5", &driver, 74).Status, 1);
    EXPECT_EQ(driver.AlibiNbr, 17);
    EXPECT_TRUE(driver.Valid);
    EXPECT_DOUBLE_EQ(driver.Net, 0) << "no weight is taken";
    // 17, x, then the pairs of fields 1 and 3 (field 2 is no pair); the
    // constant attribute takes its value as any other.
    EXPECT_EQ(FreeTexts(), (QStringList{"17", "x", "1", "2", "4"}));
    // Here 17 has no slash, and the whole record is refused although the other fields hold proper
    // pairs.
    EXPECT_EQ(Process("a,b,c,17;1/2;3/4;5/6", &driver, 74).Status, 0) << "the alibi piece needs a pair";
}

TEST_F(DriverTextRecords, FormatsThatOnlyFillAttributes) {
    struct TRow {
        const char* Name;
        QString Class;
        QByteArray Text;
        QStringList Free;
    };
    // The alibi print loses its control characters and the blanks around a piece, and needs a
    // fifth piece before it stores a text. The escape character stands in its own literal because
    // A and B are hexadecimal digits: written together, "\x1bA" would be read as one longer
    // escape.
    const TRow rows[] = {
        {"formula and dose", Omk, "MIX1;500", {"MIX1", "500", "kept"}},
        // The read-write record overwrites constants too.
        {"read-write record", ReadWrite, "1;2;;9;10;11;", {"1", "2", "", "9", "10"}},
        {"alibi print's last piece",
         AlibiPrint,
         "\x1b"
         "A,B,C,D,LOT 7 \x02",
         {"LOT 7", "", "kept"}},
        {"alibi print with four pieces",
         AlibiPrint,
         "\x1b"
         "A,B,C,D\x02",
         {"", "", "kept"}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        BuildAttributes();
        TNamedDriver driver(row.Class);
        // Status 0 does not mean that nothing happened: these formats fill attributes but carry no
        // weight, so the driver's reading stays invalid. No indicator type is passed, which leaves
        // the class to choose the format.
        EXPECT_EQ(Process(row.Text, &driver).Status, 0);
        EXPECT_FALSE(driver.Valid);
        EXPECT_EQ(FreeTexts().mid(0, row.Free.size()), row.Free);
    }
}

TEST_F(DriverTextRecords, TerminalRecordOnlyOnIndicatorType90) {
    TNamedDriver driver(Terminal);
    // Type 90 sends net, tare, gross and then free texts: net 5, tare 1, gross 6, and 7 goes to
    // 400. In the plain order of type 59 the same text means alibi 5, gross 1, tare 6, net 7, and
    // x goes to 400.
    EXPECT_EQ(Process("5;1;6;7;x", &driver, 90).Status, 1);
    EXPECT_DOUBLE_EQ(driver.Net, 5);
    EXPECT_DOUBLE_EQ(driver.Tare, 1);
    EXPECT_DOUBLE_EQ(driver.Gross, 6);
    EXPECT_EQ(Text(400), "7");
    TNamedDriver other(Terminal);
    EXPECT_EQ(Process("5;1;6;7;x", &other, 59).Status, 1);
    EXPECT_DOUBLE_EQ(other.Gross, 1) << "type 59 reads the plain record";
    EXPECT_EQ(Text(400), "x");
    EXPECT_EQ(Process("5;1;?;x", &driver, 90).Status, 0);
}

// The moisture analyser's report, its lines joined by ";".
QByteArray FullReport(int lines, const QByteArray& wet = "12.500 g") {
    QList<QByteArray> fields(lines, "x");
    fields[0] = "SHIMADZU CORP";
    fields[7] = "PNO. 4";
    fields[9] = "MODE STD";
    fields[10] = "TEMP 105";
    fields[11] = "STOP AUTO";
    fields[13] = "Wet W     " + wet;
    fields[15] = "DATE      2026/12/17";
    fields[16] = "OPERATOR  ANNA";
    return fields.join(';');
}

TEST_F(DriverTextRecords, MoistureReport) {
    TNamedDriver driver(Tdx10);
    TCustomScaleWeighing work;
    EXPECT_EQ(Process(FullReport(18), &driver, 82).Status, 0) << "nothing without a work scale";
    // A number of a stored weighing, set beforehand so that the later check for 0 can show that a
    // full report starts a new one.
    scale.WeightingItem.SetId(77);
    const TDriverTextAnswer full = Process(FullReport(18), &driver, 82, &work);
    EXPECT_EQ(full.Status, 1);
    EXPECT_DOUBLE_EQ(full.Value, 12.5);
    // The attribute order is not the line order: part number, date, mode, temperature and stop
    // condition go to 400 to 404, without their captions. The constant 402 is overwritten by STD
    // here, and the wet weight goes to 405 as text with its unit.
    EXPECT_EQ(FreeTexts(), (QStringList{"4", "2026/12/17", "STD", "105", "AUTO"}));
    EXPECT_EQ(Text(405), "12.500 g");
    EXPECT_EQ(Text(406), "");
    EXPECT_EQ(Text(407), "ANNA");
    EXPECT_EQ(scale.WeightingItem.Id(), 0) << "a new weighing";
    EXPECT_EQ(Process(FullReport(17), &driver, 82, &work).Status, 0) << "17 lines are no full report";
    EXPECT_EQ(Process(FullReport(18, "12.5?0 g"), &driver, 82, &work).Status, 0) << "no valid zero";

    // A result line: no first pass here, so the work scale copies the
    // scale's values and takes the dry weight and the sample.
    const TDriverTextAnswer dry = Process("*SAMPLE01 NO.0042;x;Dry W     11.250 g;x;x", &driver, 82, &work);
    // Status 2 tells a result line from a full report, which answers 1.
    EXPECT_EQ(dry.Status, 2);
    EXPECT_DOUBLE_EQ(dry.Value, 11.25);
    // Asserted before the look-ups below, which use the found value without a check. The 4 in the
    // work scale's attribute 400 can have come just from the copy, as the result line does not
    // contain it.
    ASSERT_EQ(work.ListAttributeValues.size(), scale.ListAttributeValues.size());
    const auto workText = [&work](qint32 type) { return work.FindAttributeValue(type)->AttrValueAsString(); };
    EXPECT_EQ(workText(400), "4");
    EXPECT_EQ(workText(406), "11.250 g");
    EXPECT_EQ(workText(408), "SAMPLE01");
    EXPECT_EQ(workText(409), "NO.0042");
    EXPECT_EQ(Text(406), "") << "the scale's own values stay";
    EXPECT_EQ(Process("* SAMPLE;x;Dry W;x", &driver, 82, &work).Status, 0) << "a result line needs 5 fields";
    // An abort without a pending first pass changes nothing.
    EXPECT_EQ(Process("ABORT;x", &driver, 82, &work).Status, 0);
    EXPECT_FALSE(scale.WeightingItem.IsDeleted());
}

TEST_F(DriverTextRecords, LiveViewCountsTheNamedAttributesThatHoldAValue) {
    // Name 9 lists the attributes to count, split at commas and semicolons; 8 names the one that
    // takes the count and 10 the one that takes the net per counted attribute. Arbeiter, Lot and
    // Shift hold a value and Unknown matches nothing, so the count is 3 and a net of 9 gives
    // 3.000. The expected text uses the default locale, since the decimal sign depends on the
    // machine.
    TServiceCustomScale::LiveViewParam() = [](qint32 id) {
        switch (id) {
        case 8:
            return QStringLiteral("Extra");
        case 9:
            return QStringLiteral("Arbeiter, Lot;Shift,Unknown");
        case 10:
            return QStringLiteral("Note");
        default:
            return QString();
        }
    };
    TNamedDriver driver(Terminal);
    // Arbeiter and Lot get values, Shift keeps its constant one.
    Process("1;10;1;9;a;b", &driver, 59);
    EXPECT_EQ(Text(404), "3");
    EXPECT_EQ(Text(403), QLocale().toString(3.0, 'f', 3)) << "the net shared among the three";
}

// Seeded garbage made of the records' own characters, through every format:
// nothing breaks, every answer is one the drivers know, and a driver's
// reading turns valid only with a record that was read.
TEST_F(DriverTextRecords, GarbageGivesAValidReadingOnlyWithARecord) {
    const struct {
        QString Class;
        qint32 Measurer;
    } formats[] = {{Terminal, 59}, {Terminal, 90},  {Zlt, 71},        {Zlt, 72},  {TapLive, 74},
                   {Omk, 76},      {ReadWrite, 77}, {AlibiPrint, 80}, {Tdx10, 82}};
    // The semicolon appears three times so that it is drawn more often and more texts reach the
    // field counts the formats ask for.
    const QByteArray alphabet = "0123456789.,;;;/*- PTkgx\r\nABORT SHIMADZU CORP Wet W Dry W";
    // The fixed seed makes each run draw the same texts, so a failure can be repeated.
    QRandomGenerator random(36);
    // The work scale and the fixture's scale carry over from run to run and collect leftovers,
    // which lets a text meet the state of earlier ones. The driver is new each time, so a valid
    // reading must come from the current text.
    TCustomScaleWeighing work;
    for (int run = 0; run < 3000; ++run) {
        const auto& format = formats[random.bounded(static_cast<int>(std::size(formats)))];
        QByteArray text(random.bounded(120), '\0');
        for (char& c : text)
            c = alphabet.at(random.bounded(alphabet.size()));
        SCOPED_TRACE(text.toStdString());
        TNamedDriver driver(format.Class);
        const TDriverTextAnswer answer = Process(text, &driver, format.Measurer, &work);
        EXPECT_GE(answer.Status, -3);
        EXPECT_LE(answer.Status, 3);
        if (driver.Valid) {
            EXPECT_EQ(answer.Status, 1);
        }
        // Stops at the first failing text; the trace then shows that one instead of thousands of
        // follow-up failures.
        if (HasFailure())
            return;
    }
}

class TRegisters : public IPlcRegisterSource {
public:
    // Register 0 gives 65526 and register 9 gives 65535, the top of the 16-bit range. Read as
    // signed numbers they would appear as -10 and -1, which the test would notice.
    quint16 RegisterValue(int index) const override { return static_cast<quint16>(65526 + index); }
};

class TCamera : public ICameraReadingSource {
public:
    explicit TCamera(QString reading) : Reading(std::move(reading)) {}
    QString ReadingText() const override { return Reading; }
    // Emptying the text lets the test see that the manager has taken the reading, so the same one
    // is not used twice.
    void ClearReading() override { Reading.clear(); }
    QString Reading;
};

TEST_F(DriverTextRecords, PlcRegistersIntoAttributes430To439) {
    Add(430, "R0");
    Add(439, "R9");
    Add(440, "Other");
    Add(431, "Deleted")->SetIsDeleted(true);
    TRegisters plc;
    EXPECT_EQ(manager->ApplyPlcValues(&plc, &scale), 0) << "the import is off";
    EXPECT_EQ(manager->ApplyPlcValues(nullptr, &scale), 0);
    scale.SetImportPLCActive(true);
    // Two values are written: 430 from register 0 and 439 from register 9. The deleted 431 is not
    // counted and 440 lies past the range.
    EXPECT_EQ(manager->ApplyPlcValues(&plc, &scale), 2);
    EXPECT_EQ(Text(430), "65526");
    EXPECT_EQ(Text(439), "65535") << "unsigned 16-bit registers";
    EXPECT_EQ(Text(440), "");
}

TEST_F(DriverTextRecords, CameraReadingsIntoTheDifference) {
    Add(429, "Camera 1");
    Add(430, "Camera 2");
    Add(431, "Calibrated 1");
    Add(432, "Calibrated 2");
    Add(433, "Total")->SetAttrValue(QStringLiteral("100,27"));
    Add(434, "Difference");
    TCamera one("12.5");
    TCamera two("3,25");
    // A non-empty start shows that the text is cleared even while both imports are off.
    QString text = "old";
    manager->ApplyLCameraValues(&one, &two, text, &scale);
    EXPECT_TRUE(text.isEmpty()) << "both imports are off";
    scale.SetImportLCamera1Active(true);
    scale.SetImportLCamera2Active(true);
    manager->ApplyLCameraValues(&one, &two, text, &scale);
    // Without calibration rows every calibrated value is 0.
    EXPECT_EQ(text, "100.3");
    EXPECT_EQ(Text(434), "100.3");
    EXPECT_EQ(Text(429), "12.5");
    EXPECT_EQ(Text(430), "3,25");
    EXPECT_EQ(Text(431), "0.0000");
    EXPECT_TRUE(one.Reading.isEmpty() && two.Reading.isEmpty()) << "each reading is taken";
}

} // namespace

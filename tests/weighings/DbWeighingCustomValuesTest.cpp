// What the save derives from a stored weighing on a real database: the
// flattened custom values that the weighing lists show, the hourly averages
// of the live view, and the small single-column procedures of the weighing
// service.

#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerCustomScale.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cServiceScale.h"
#include "support/FirebirdTestDb.h"
#include "uIniXml.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

constexpr qint32 kType = 700;
constexpr qint32 kScale = 3;
constexpr qint32 kVehicleText = 400; // list column CUSTOM_400 (VAL_1)
constexpr qint32 kMoisture = 401;    // a number with 2 decimals, CUSTOM_401 (VAL_2)
constexpr qint32 kOperator = 1001;   // live-view operator attribute
constexpr qint32 kContractor = 8;    // built-in element attribute, list columns INT_8 / CUSTOM_8
constexpr qint32 kComment = 10;      // built-in text attribute, CUSTOM_10 (NOTE_10)
constexpr qint32 kPieces = 17;       // built-in integer attribute, CUSTOM_17 (INT_17)
constexpr qint32 kCustomer = 900;    // a contractor element with an address (attribute 3)

// Each test gets a database with scale 3, weighing type 700 and six attributes attached to that
// type. The usual path is Prepare, then Set for the values, then Save, and last a look at the
// stored rows through ListRow or Scalar. The manager is a singleton and the live-view parameters
// are shared as well, so TearDown has to put both back.
class DbWeighingCustomValues : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function. Without
        // this check the inserts below would go on against a database that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The literal 3 has to stay equal to kScale, and the live-view test reads the name back as
        // ScaleName.
        Sql("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (3, 'Line scale', 0)");
        Sql(QStringLiteral("INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, "
                           "'Deliveries', 1, 0)")
                .arg(kType));
        Sql(QStringLiteral("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                           "VALUES (%1, 'Agro Ltd', 1, 1, 0)")
                .arg(kCustomer));
        // The address is stored on the contractor element only. That is what lets the list test
        // tell that CUSTOM_3 was reached through the element.
        Sql(QStringLiteral("INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                           "IS_DELETED) VALUES (%1, 3, 'Field Road 1', 0)")
                .arg(kCustomer));
        // The last argument is the position on the list of the type, 0 to 5. A nullptr name leaves
        // the attribute definition as the database has it, so only built-in attributes may be
        // added that way.
        AddAttribute(kVehicleText, "Vehicle plate", 17, 0);
        AddAttribute(kMoisture, "Moisture", 12, 1);
        AddAttribute(kContractor, nullptr, 21, 2);
        AddAttribute(kComment, nullptr, 17, 3);
        AddAttribute(kPieces, nullptr, 11, 4);
        AddAttribute(kOperator, "Operator", 17, 5);
        manager = TManagerCustomScale::GetInstance();
        // The two formats answer with constants and the print callback is empty, so the tests need
        // no numbering settings and no printer.
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};
        TUser user;
        user.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(user);
    }
    void TearDown() override {
        // The parameter function is reached through a static call and is not tied to the manager
        // instance. A lambda left behind by UseLiveView would still answer in the next test.
        TServiceCustomScale::LiveViewParam() = {};
        TManagerCustomScale::ReleaseInstance();
        TManagerScales::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // The list row of one weighing, by column name.
    QVariantMap ListRow(qint32 id) {
        // The arguments of the list leave both dates open, take all kinds of weighing (-1) and
        // keep the stored unit (0), so the id alone picks the row. Column names are put in upper
        // case for the lookups. An id without a row gives an empty map.
        QVariantMap row;
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(
            query.exec(QStringLiteral("SELECT * FROM WEIGHTING_SELECT_LIST_CUSTOM_02(NULL, NULL, -1, 0) "
                                      "WHERE ID = %1")
                           .arg(id)))
            << query.lastError().text().toStdString();
        if (query.next())
            for (int i = 0; i < query.record().count(); ++i)
                row.insert(query.record().fieldName(i).toUpper(), query.value(i));
        EXPECT_FALSE(query.next()) << "one row per weighing";
        return row;
    }
    // Defines the attribute when a name is given and then attaches it to kType. The definition is
    // an upsert on ID, so an existing attribute with that id is overwritten instead of causing a
    // key error. Data type 21 marks an element attribute and gets ID_KIND 1; the others get 0.
    void AddAttribute(qint32 id, const char* name, qint32 dataType, int order) {
        if (name)
            Sql(QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, "
                               "IS_ACTIVE, IS_DELETED) VALUES (%1, '%2', %3, %4, 1, 0) MATCHING (ID)")
                    .arg(id)
                    .arg(QString::fromLatin1(name))
                    .arg(dataType)
                    .arg(dataType == 21 ? 1 : 0));
        Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                           "NUMBER_ON_LIST, IS_DELETED) VALUES (%1, %2, %3, 0)")
                .arg(kType)
                .arg(id)
                .arg(order));
    }

    // Makes the scale object ready for one new weighing, so a test can use the same object for
    // several saves and get a new id each time. Values set earlier do not carry over: call this
    // before Set. Unit 23 is kilograms, 25 grams and 26 tons in these tests.
    void Prepare(TCustomScaleWeighing& scale, double gross, double tare, qint32 unit = 23) {
        scale.SetId(kScale);
        scale.SetIdUnit(unit);
        scale.SetAccuracy(2);
        scale.WeightingItem.ResetForNewWeighing();
        scale.WeightingItem.SetIdWeightingType(kType);
        scale.WeightingItem.SetValueGross(gross);
        scale.WeightingItem.SetValueTare(tare);
        scale.WeightingItem.HandStatus = 1; // taken by hand: no indicator needed
        // Set looks its attribute up in this list, so the list must be built for the type before
        // any value is given.
        manager->BuildAttributeValues(kType, scale.ListAttributeValues);
    }
    // Works only for attributes that SetUp attached to kType. The assertion guards the pointer
    // used on the next line, but it leaves only this helper: the test itself goes on after the
    // failure.
    void Set(TCustomScaleWeighing& scale, qint32 attribute, const QVariant& value) {
        ASSERT_TRUE(scale.FindAttributeValue(attribute)) << attribute;
        scale.FindAttributeValue(attribute)->SetAttrValue(value);
    }
    // A failed save is reported without stopping the test, and the result is returned either way.
    // Callers that go on to use ValueID as a weighing id therefore check first that it is above 0.
    TResultRec Save(TCustomScaleWeighing& scale) {
        TResultRec result;
        manager->SaveWeighing(0, 1, result, scale, QString());
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        return result;
    }
    // Parameter 5 answers with the name of the operator attribute and parameter 7 with the
    // averaging interval in minutes; other ids give an empty string. The lambda copies both
    // strings because it is called long after this function has returned.
    void UseLiveView(const QString& operatorAttribute, const QString& interval = QString()) {
        TServiceCustomScale::LiveViewParam() = [=](qint32 id) {
            if (id == 5)
                return operatorAttribute;
            if (id == 7)
                return interval;
            return QString();
        };
    }

    // Points to the singleton that SetUp obtains and TearDown releases, so it must not be used or
    // deleted outside a test body.
    TManagerCustomScale* manager = nullptr;
};

} // namespace

TEST_F(DbWeighingCustomValues, SavedWeighingShowsItsValuesInTheListAndAnEditFollows) {
    TCustomScaleWeighing scale;
    Prepare(scale, 1200, 200);
    Set(scale, kVehicleText, QStringLiteral("WX 123"));
    // Three decimals go in on purpose: the attribute keeps two, so the list has to show 14.256 as
    // 14.26.
    Set(scale, kMoisture, 14.256);
    Set(scale, kContractor, kCustomer);
    Set(scale, kComment, QStringLiteral("wet load"));
    Set(scale, kPieces, 12);
    const qint32 id = Save(scale).ValueID;
    ASSERT_GT(id, 0);

    QVariantMap row = ListRow(id);
    EXPECT_EQ(row.value("CUSTOM_400").toString(), QStringLiteral("WX 123"));
    EXPECT_EQ(row.value("CUSTOM_401").toString(), QStringLiteral("14.26"));
    EXPECT_EQ(row.value("INT_8").toInt(), kCustomer);
    EXPECT_EQ(row.value("CUSTOM_8").toString(), QStringLiteral("Agro Ltd"));
    // The weighing has no address: the contractor it names does.
    EXPECT_EQ(row.value("CUSTOM_3").toString(), QStringLiteral("Field Road 1"));
    EXPECT_EQ(row.value("CUSTOM_10").toString(), QStringLiteral("wet load"));
    EXPECT_EQ(row.value("CUSTOM_17").toString(), QStringLiteral("12"));
    // No attribute 402 is attached to the type, so its column has to stay null and not become an
    // empty text.
    EXPECT_TRUE(row.value("CUSTOM_402").isNull());

    // Loaded, edited and saved again: the same row follows, a cleared
    // value clears its column.
    TCustomScaleWeighing edit;
    // Only the id is given to the fresh object. The type, the weights and the attribute list have
    // to come from LoadWeighing, and the two lookups further down rely on that list.
    edit.WeightingItem.SetId(id);
    TResultRec load;
    manager->LoadWeighing(edit, false, load);
    ASSERT_TRUE(load.IsOk);
    edit.SetId(kScale);
    edit.SetAccuracy(2);
    edit.FindAttributeValue(kVehicleText)->SetAttrValue(QStringLiteral("KR 777"));
    edit.FindAttributeValue(kComment)->SetAttrValue(QVariant());
    Save(edit);
    row = ListRow(id);
    EXPECT_EQ(row.value("CUSTOM_400").toString(), QStringLiteral("KR 777"));
    EXPECT_TRUE(row.value("CUSTOM_10").isNull());
    EXPECT_EQ(row.value("CUSTOM_401").toString(), QStringLiteral("14.26"));
    // The second save must reuse the flattened row of the first one; a second row for the same id
    // would make the weighing appear twice in a list that joins it.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHT_ATTR_CUSTOM_VAL WHERE ID_WEIGHTING = %1").arg(id))
            .toInt(),
        1);
}

TEST_F(DbWeighingCustomValues, FailingCustomValuesDoNotStopTheSave) {
    // The replaced body keeps the single integer input, so existing calls still fit and the
    // division by zero fails only when the procedure runs.
    Sql("ALTER PROCEDURE WEIGHT_ATTR_CUSTOM_C_PR_INSERT (ID_WGT INTEGER) AS "
        "DECLARE VARIABLE X INTEGER; BEGIN X = 1 / 0; END");
    TCustomScaleWeighing scale;
    Prepare(scale, 500, 100);
    Set(scale, kVehicleText, QStringLiteral("WX 1"));
    const qint32 id = Save(scale).ValueID;
    ASSERT_GT(id, 0);
    // Gross 500 less tare 100 gives 400. The weighing must be stored, and the plate must still
    // reach its list column, although one of the fillers has failed.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT VALUE_NET FROM WEIGHTINGS WHERE ID = %1").arg(id)).toDouble(),
              400);
    EXPECT_EQ(ListRow(id).value("CUSTOM_400").toString(), QStringLiteral("WX 1"));
}

// Each filler writes its own columns and leaves those of the other variants
// alone; a column name that the table lacks is refused.
TEST_F(DbWeighingCustomValues, FillersWriteTheirVariantsColumnsOnly) {
    TCustomScaleWeighing scale;
    Prepare(scale, 900, 100);
    Set(scale, kPieces, 7);
    Set(scale, kContractor, kCustomer);
    const qint32 id = Save(scale).ValueID;
    ASSERT_GT(id, 0);
    // Attribute 81 is not attached to kType, so Set could not find it; its value is written
    // straight to the table after the save.
    Sql(QStringLiteral("INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                       "IS_DELETED) VALUES (%1, 81, 'P-77', 0)")
            .arg(id));
    Sql(QStringLiteral("UPDATE WEIGHTINGS SET CUSTOM_INT_1 = 555 WHERE ID = %1").arg(id));

    // An expected value that is an invalid QVariant means that the column must be null after the
    // filler has run.
    struct Case {
        const char* filler;
        const char* column;
        QVariant expected;
    };
    // The order matters, because all fillers write to the same row. The first one puts P-77 into
    // VAL_1, and the third case then checks that another filler has left it there.
    const Case cases[] = {
        {"WEIGHT_ATTR_CUSTOM_QJ_INSERT", "VAL_1", QStringLiteral("P-77")},
        {"WEIGHT_ATTR_CUSTOM_QJ_INSERT", "INT_1", 555},
        // Attribute types 400 .. 449 are not this installation's: the
        // production number in VAL_1 stays.
        {"WEIGHT_ATTR_CUSTOM_2_INSERT", "VAL_1", QStringLiteral("P-77")},
        {"WEIGHT_ATTR_CUSTOM_PROD_INSERT", "INT_17", 7},
        {"WEIGHT_ATTR_CUSTOM_3_INSERT", "TXT_9", QVariant()},
        {"WEIGHT_ATTR_CUSTOM_C_PR_INSERT", "TXT_8", QStringLiteral("Agro Ltd")},
        {"WEIGHT_ATTR_CUSTOM_CHECKWEIGHER", "INT_3", QVariant()},
    };
    // An installation of the formula lists: no attribute types 400 .. 449.
    Sql("DELETE FROM WEIGHTING_ATTR_TYPES WHERE ID_ATTRIBUTE_TYPE IN (400, 401)");
    // The values and the links to the weighing type name the attribute types, so they are removed
    // before the types themselves.
    Sql("DELETE FROM WEIGHT_ATTR_VALUES WHERE ID_ATTRIBUTE_TYPE IN (400, 401)");
    Sql("DELETE FROM ATTRIBUTE_TYPES WHERE ID IN (400, 401)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filler);
        Sql(QStringLiteral("EXECUTE PROCEDURE %1(%2)").arg(QLatin1String(c.filler)).arg(id));
        const QVariant value =
            Scalar(QStringLiteral("SELECT %1 FROM WEIGHT_ATTR_CUSTOM_VAL WHERE ID_WEIGHTING = %2")
                       .arg(QLatin1String(c.column))
                       .arg(id));
        if (c.expected.isValid())
            EXPECT_EQ(value.toString(), c.expected.toString()) << c.column;
        else
            EXPECT_TRUE(value.isNull()) << c.column << " = " << value.toString().toStdString();
    }

    // VAL_1 is a real column and DROP_9 is not, so the error has to name the second entry and not
    // just reject the whole text.
    QSqlQuery bad(connection->Connection());
    EXPECT_FALSE(
        bad.exec(QStringLiteral("EXECUTE PROCEDURE WEIGHT_ATTR_CUSTOM_FILL(%1, 'VAL_1; DROP_9')").arg(id)));
    EXPECT_TRUE(bad.lastError().text().contains(QStringLiteral("DROP_9")))
        << bad.lastError().text().toStdString();
}

TEST_F(DbWeighingCustomValues, HourlyAveragesOfTheOperatorAfterEachSave) {
    TCustomScaleWeighing scale;
    // Without live-view parameters nothing is read.
    Prepare(scale, 1500, 0, 25);
    Set(scale, kOperator, QStringLiteral("Anna"));
    EXPECT_EQ(Save(scale).AvgRec.WgtAmount, 0);

    // The name must match the one SetUp gave to kOperator. The weighing saved before this line is
    // stored all the same and counts in the averages below.
    UseLiveView(QStringLiteral("Operator"));
    Prepare(scale, 2500, 500, 25);
    Set(scale, kOperator, QStringLiteral("Bert"));
    Save(scale);
    Prepare(scale, 3500, 0, 25);
    Set(scale, kOperator, QStringLiteral("Anna"));
    const TResultRec result = Save(scale);
    // Anna's two weighings of today, 1.5 kg and 3.5 kg, shown in grams.
    EXPECT_EQ(result.AvgRec.WgtAmount, 2);
    // 1500 and 3500 make 5000, and half of that is 2500. The 2000 net that Bert weighed in between
    // is left out, because the averages follow the operator of the weighing just saved.
    EXPECT_DOUBLE_EQ(result.AvgRec.SumNet, 5000);
    EXPECT_DOUBLE_EQ(result.AvgRec.WgtAvg, 2500);
    EXPECT_EQ(result.AvgRec.OperatorValue, QStringLiteral("Anna"));
    EXPECT_EQ(result.AvgRec.IdScale, kScale);
    EXPECT_EQ(result.AvgRec.ScaleName, QStringLiteral("Line scale"));
    EXPECT_EQ(result.AvgRec.IdUnit, 25);

    // After a reset of the live view only later weighings count.
    Sql("UPDATE OR INSERT INTO CONFIGURATION (KEY_FIELD, VALUE_DATETIME_FIELD, IS_DELETED) "
        "VALUES ('LAST_UPDATE_CUSTOM_INT_3', DATEADD(-1 SECOND TO CURRENT_TIMESTAMP), 0) MATCHING "
        "(KEY_FIELD)");
    // The earlier weighings were saved moments ago and could be newer than a reset time of one
    // second back. Moving them a minute into the past puts them clearly before it, so only the 800
    // saved next counts.
    Sql("UPDATE WEIGHTINGS SET CREATION_DATE = DATEADD(-1 MINUTE TO CREATION_DATE)");
    Prepare(scale, 800, 0, 25);
    Set(scale, kOperator, QStringLiteral("Anna"));
    const TResultRec afterReset = Save(scale);
    EXPECT_EQ(afterReset.AvgRec.WgtAmount, 1);
    EXPECT_DOUBLE_EQ(afterReset.AvgRec.SumNet, 800);
}

TEST_F(DbWeighingCustomValues, LiveViewSelectGroupsByModeAndAveragesOverTheInterval) {
    UseLiveView(QStringLiteral("Operator"), QStringLiteral("30"));
    TCustomScaleWeighing scale;
    // Net weight, operator and age in minutes. A save stamps the current time, so the creation
    // date is moved back afterwards.
    for (const auto& [net, who, minutesAgo] :
         {std::tuple{100.0, "Anna", 120}, std::tuple{200.0, "Anna", 20}, std::tuple{300.0, "Bert", 10}}) {
        Prepare(scale, net, 0);
        Set(scale, kOperator, QString::fromLatin1(who));
        const qint32 id = Save(scale).ValueID;
        Sql(QStringLiteral("UPDATE WEIGHTINGS SET CREATION_DATE = DATEADD(-%1 MINUTE TO CURRENT_TIMESTAMP) "
                           "WHERE ID = %2")
                .arg(minutesAgo)
                .arg(id));
    }
    TResultZQAvgRec average;
    manager->Service().LiveViewSelect(0, QStringLiteral("Anna"), average, nullptr, 23, 0, QDateTime(),
                                      QDateTime(), &scale);
    EXPECT_EQ(average.WgtAmount, 2);
    EXPECT_DOUBLE_EQ(average.SumNet, 300);
    // Only the last 30 minutes up to Anna's last weighing: 200 kg in half an
    // hour.
    EXPECT_DOUBLE_EQ(average.HourAvg, 400);
    // From 120 to 20 minutes ago is 100 minutes, or about 1.67 hours. The tolerance of 0.01 hour,
    // 36 seconds, covers the time that passes between the separate updates.
    EXPECT_NEAR(average.HourDiff, 100.0 / 60, 0.01);

    QList<TResultZQAvgRec> perScale;
    // With an empty operator and a list to fill, the call returns one entry per scale instead of
    // one operator's average. All three weighings are on scale 3: 100 + 200 + 300 = 600 kg, which
    // is 0.6 in tons.
    manager->Service().LiveViewSelect(0, QString(), average, &perScale, 26, 2, QDateTime(), QDateTime(),
                                      nullptr);
    ASSERT_EQ(perScale.size(), 1);
    EXPECT_EQ(perScale.front().WgtAmount, 3);
    EXPECT_DOUBLE_EQ(perScale.front().SumNet, 0.6);
    EXPECT_EQ(perScale.front().IdScale, kScale);
}

TEST_F(DbWeighingCustomValues, SingleColumnProcedures) {
    TCustomScaleWeighing scale;
    Prepare(scale, 100, 0);
    const qint32 first = Save(scale).ValueID;
    Prepare(scale, 200, 0);
    const qint32 second = Save(scale).ValueID;
    TServiceCustomScale& service = manager->Service();

    TResultRec result;
    service.UpdateWeighingErpId(first, 7001, result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(result.ValueID, first);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_ERP FROM WEIGHTINGS WHERE ID = %1").arg(first)).toInt(), 7001);
    // An ERP id of 0 is stored as null, and an unknown weighing id is reported through ValueID 0.
    service.UpdateWeighingErpId(first, 0, result);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT ID_ERP FROM WEIGHTINGS WHERE ID = %1").arg(first)).isNull());
    service.UpdateWeighingErpId(999999, 1, result);
    EXPECT_EQ(result.ValueID, 0);

    // The list is separated by semicolons, may hold entries that match nothing and has a blank
    // before its last entry. Only the newer weighing may get the value.
    service.UpdateCustomValue(QStringLiteral("3;99; 2"), 1, result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CUSTOM_INT_3 FROM WEIGHTINGS WHERE ID = %1").arg(second)).toInt(),
              1);
    EXPECT_TRUE(
        Scalar(QStringLiteral("SELECT CUSTOM_INT_3 FROM WEIGHTINGS WHERE ID = %1").arg(first)).isNull());

    // Scale id 0 is refused. The same result object goes into the next call, which therefore also
    // shows that IsOk is set back to true.
    service.IncrementCustomValue4(0, result);
    EXPECT_FALSE(result.IsOk);
    service.IncrementCustomValue4(kScale, result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(result.Value, 1);
    EXPECT_EQ(result.ValueVar.toInt(), 1);
    Prepare(scale, 300, 0);
    Save(scale);
    service.IncrementCustomValue4(kScale, result);
    EXPECT_EQ(result.ValueID, 2);

    // Receipt numbers of a series: the newest weighing is printed as 1.
    Sql(QStringLiteral(
        "INSERT INTO WEIGHTING_SERIES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (800, 'PR-1', 1, 0)"));
    // Only the second weighing joins the series. The one of 300 saved after it is newer but has no
    // series, so it must not receive the receipt number.
    Sql(QStringLiteral("UPDATE WEIGHTINGS SET ID_WEIGHTING_SERIES = 800 WHERE ID = %1").arg(second));
    EXPECT_EQ(manager->UpdateQJPrintNumber(kScale, QStringLiteral("PR-1"), true), second);
    service.UpdateQJPrintNumber(kScale, QStringLiteral("PR-1"), result, false);
    EXPECT_EQ(result.ValueSerieID, 800);
    EXPECT_EQ(result.Value, 1);
}

TEST_F(DbWeighingCustomValues, ScaleForAWindowComesOnlyFromAnActiveConfiguredScale) {
    const QString file = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
    {
        // The inner block destroys the TIniXml object before the manager is given the file, so
        // writing is over by the time the settings are read.
        TIniXml xml(file);
        xml.WriteBool(TServiceScale::ScaleKeyPath(kScale, QStringLiteral("IS_ACTIVE")), true);
        xml.WriteInteger(TServiceScale::ScaleKeyPath(kScale, QStringLiteral("ACCURACY")), 3);
    }
    TManagerScales::GetInstance()->SetSettingsFileName(file);
    Sql("UPDATE SCALES SET FILE_VALUE = 'PNGDATA' WHERE ID = 3");

    // LoadScale needs the scale id and the weighing type beforehand: the id selects the settings
    // and the photo, the type selects the attributes.
    TCustomScaleWeighing scale;
    scale.SetId(kScale);
    scale.WeightingItem.SetIdWeightingType(kType);
    TResultRec result;
    manager->LoadScale(scale, true, result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(scale.Accuracy(), 3);
    EXPECT_EQ(scale.ScalePhoto(), QByteArray("PNGDATA"));
    // These are the six attributes SetUp attached to kType.
    EXPECT_EQ(scale.ListAttributeValues.size(), 6);
    EXPECT_EQ(scale.WeightingItem.IdScale(), kScale);

    // Neither the settings file nor SetUp knows scale 1. The load has to fail and must leave the
    // attribute list empty.
    TCustomScaleWeighing inactive;
    inactive.SetId(1);
    manager->LoadScale(inactive, false, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(inactive.ListAttributeValues.isEmpty());
}

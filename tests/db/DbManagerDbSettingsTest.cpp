/*
 * Drives TManagerDbSettings against a Firebird database and checks both what it returns and what
 * it leaves in the CONFIGURATION table. The fixture takes its connection from the base class,
 * builds the manager on it, and reads columns by plain SQL, so a wrong write cannot be hidden by
 * an equally wrong read in the manager. Remembered values travel through TestAttrValue objects,
 * which count the writes they receive. Several tests build on rows stored earlier in the same
 * test, so the order of their steps matters.
 */
#include "cConnectionFb.h"
#include "cManagerDbSettings.h"
#include "support/FirebirdTestDb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Stand-in for the weighing side's attribute value (it lives in a higher
// layer); it records what the settings give it.
class TestAttrValue : public TConfigAttributeValue {
public:
    // The default weighing type 7 equals the second argument the tests pass when saving and
    // loading remembered attributes.
    TestAttrValue(qint32 idAttributeType, qint32 idDataType, QVariant value, bool isConstant = true,
                  qint32 idWeightingType = 7)
        : idAttributeType_(idAttributeType), idDataType_(idDataType), isConstant_(isConstant),
          idWeightingType_(idWeightingType), value_(std::move(value)) {}
    qint32 IdAttributeType() const override { return idAttributeType_; }
    qint32 IdDataType() const override { return idDataType_; }
    qint32 IdWeightingType() const override { return idWeightingType_; }
    bool IsConstant() const override { return isConstant_; }
    QVariant AttrValue() const override { return value_; }
    QString AttrValueAsString() const override { return value_.toString(); }
    void SetAttrValue(const QVariant& value) override {
        value_ = value;
        // Counting calls tells an untouched value from one that was set again to the same content;
        // comparing values alone would miss that.
        ++setCount;
    }
    int setCount = 0;

private:
    qint32 idAttributeType_;
    qint32 idDataType_;
    bool isConstant_;
    qint32 idWeightingType_;
    QVariant value_;
};

} // namespace

class DbManagerDbSettingsTest : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure inside the base SetUp leaves just that function, so it has to be
        // checked here before the manager is built on the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        manager = std::make_unique<TManagerDbSettings>(connection);
    }
    QVariant Column(const QString& key, const QString& column) {
        QSqlQuery q(connection->Connection());
        // A column name cannot be a bound parameter, so it is put into the text and has to be a
        // plain identifier; the key is bound.
        q.prepare(QStringLiteral("SELECT %1 FROM CONFIGURATION WHERE KEY_FIELD = ?").arg(column));
        q.addBindValue(key);
        // The marker text keeps "no such row" apart from a row whose column is NULL, which comes
        // back as a null QVariant. A failed query gives the same marker.
        if (!q.exec() || !q.next())
            return QStringLiteral("<no row>");
        return q.value(0);
    }
    std::unique_ptr<TManagerDbSettings> manager;
};

TEST_F(DbManagerDbSettingsTest, RowRoundTripAndMissingKey) {
    TItemConfigDb item("SCALE_PACK_CHANNELS_3");
    // Polish letters show that the text survives the database's character set in both directions.
    item.ValueStr = QStringLiteral("Zażółć gęślą jaźń");
    item.ValueStr2 = "b";
    item.ValueStr3 = "1";
    item.ValueInt = -42;
    // 12.5 has an exact binary form, so a difference after reading cannot come from rounding.
    item.ValueFloat2 = 12.5;
    item.ValueDateTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    ASSERT_TRUE(manager->SaveConfigDb(item));

    TItemConfigDb read("SCALE_PACK_CHANNELS_3");
    ASSERT_TRUE(manager->LoadConfigDb(read));
    EXPECT_EQ(read.ValueStr, item.ValueStr);
    EXPECT_EQ(read.ValueStr2, "b");
    EXPECT_EQ(read.ValueStr3, "1");
    EXPECT_EQ(read.ValueInt, -42);
    EXPECT_DOUBLE_EQ(read.ValueFloat2, 12.5);
    EXPECT_EQ(read.ValueDateTime, item.ValueDateTime);

    // A key without a row reads as empty values and keeps its name, so that
    // saving the item afterwards writes under that key and not under "".
    TItemConfigDb missing("NO_SUCH_KEY");
    // The old text must be gone after loading; without it, a load that did nothing would pass the
    // isEmpty check.
    missing.ValueStr = "stale";
    ASSERT_TRUE(manager->LoadConfigDb(missing));
    EXPECT_EQ(missing.KeyField, "NO_SUCH_KEY");
    EXPECT_TRUE(missing.ValueStr.isEmpty());
    EXPECT_FALSE(missing.ValueDateTime.isValid());
    missing.ValueInt = 5;
    ASSERT_TRUE(manager->SaveConfigDb(missing));
    EXPECT_EQ(Column("NO_SUCH_KEY", "VALUE_INT_FIELD").toInt(), 5);
    // The date and time was left invalid by the load, and saving it must store NULL rather than
    // some default date.
    EXPECT_TRUE(Column("NO_SUCH_KEY", "VALUE_DATETIME_FIELD").isNull());
}

TEST_F(DbManagerDbSettingsTest, NextWeighingNumber) {
    struct Case {
        qint32 set;
        bool ok;
        qint32 next; // what the next weighing gets afterwards
    };
    // 0 resets the year's counter; it must not move it up by one.
    const Case cases[] = {{100, true, 100}, {0, true, 1}, {7, true, 7}, {1, true, 1}, {-3, false, 1}};
    // The cases run in order on one counter. After the refused -3 the expected number is 1 because
    // the case before it set 1, so reordering the table changes what the last row must expect. A
    // set number is itself the next one given out: 100 gives 100, not 101.
    for (const Case& c : cases) {
        TResultRec result;
        manager->SetNextWeighingNbr(c.set, result);
        EXPECT_EQ(result.IsOk, c.ok) << c.set << ": " << result.Info.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(result.Info.isEmpty());
        }
        // The same result object is reused, so after a refused set the read has to overwrite IsOk
        // with true by itself.
        manager->GetNextWeighingNbr(result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        EXPECT_EQ(result.Value, c.next) << "after setting " << c.set;
        // Asking twice changes nothing.
        manager->GetNextWeighingNbr(result);
        EXPECT_EQ(result.Value, c.next);
    }
}

TEST_F(DbManagerDbSettingsTest, RememberedValuesByDataType) {
    // 300 characters are more than the 250 that the checks below expect to be kept.
    const QString longText(300, QChar('x'));
    // The vector owns the values and the list passed to the manager holds bare pointers to them,
    // so the vector has to outlive each call that uses the list.
    std::vector<std::unique_ptr<TestAttrValue>> saved;
    // Each value pairs a data type id with a matching content: 11 an integer, 27 a fraction, 13 a
    // date, 14 a date with time, 15 a time, 19 a yes/no and 17 a text. Attribute ids differ
    // because the id is part of the key a value is stored under.
    saved.push_back(std::make_unique<TestAttrValue>(101, 11, 17));
    saved.push_back(std::make_unique<TestAttrValue>(102, 27, 2.25));
    saved.push_back(std::make_unique<TestAttrValue>(103, 13, QDate(2025, 12, 31)));
    saved.push_back(std::make_unique<TestAttrValue>(104, 14, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))));
    saved.push_back(std::make_unique<TestAttrValue>(105, 15, QTime(13, 14, 15)));
    saved.push_back(std::make_unique<TestAttrValue>(106, 19, true));
    saved.push_back(std::make_unique<TestAttrValue>(107, 17, longText));
    saved.push_back(std::make_unique<TestAttrValue>(108, 13, QVariant(QMetaType::fromType<QDate>()))); // null
    saved.push_back(std::make_unique<TestAttrValue>(109, 17, "not constant", false));
    QList<TConfigAttributeValue*> list;
    for (auto& v : saved)
        list.append(v.get());
    TResultRec result = manager->SaveRememberedAttributes(3, 7, list);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

    // The long text is cut instead of failing the whole save: of 300 characters the first 250 are
    // stored.
    EXPECT_EQ(Column(TManagerDbSettings::RememberedKey(3, 7, 107), "VALUE_STR_FIELD").toString(),
              longText.left(250));
    // A null date still gets a row of its own with NULL in it. Had the row been absent, Column
    // would return its marker text, which is not null.
    EXPECT_TRUE(Column(TManagerDbSettings::RememberedKey(3, 7, 108), "VALUE_DATETIME_FIELD").isNull());
    EXPECT_EQ(Column(TManagerDbSettings::RememberedKey(3, 7, 109), "ID").toString(), "<no row>");

    // A fresh weighing gets the remembered values back, typed by data type.
    std::vector<std::unique_ptr<TestAttrValue>> loaded;
    QList<TConfigAttributeValue*> loadList;
    for (auto& v : saved) {
        // The copies start with no value, so whatever is found in them later was put there by the
        // load. The constant flag is carried over, as it decides whether a value takes part.
        loaded.push_back(std::make_unique<TestAttrValue>(v->IdAttributeType(), v->IdDataType(), QVariant(),
                                                         v->IsConstant()));
        loadList.append(loaded.back().get());
    }
    result = manager->LoadRememberedAttributes(3, 7, loadList);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(loaded[0]->AttrValue(), QVariant(17));
    EXPECT_DOUBLE_EQ(loaded[1]->AttrValue().toDouble(), 2.25);
    EXPECT_EQ(loaded[2]->AttrValue(), QVariant(QDate(2025, 12, 31)));
    EXPECT_EQ(loaded[3]->AttrValue().toDateTime(), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(loaded[4]->AttrValue(), QVariant(QTime(13, 14, 15)));
    EXPECT_EQ(loaded[5]->AttrValue(), QVariant(true));
    EXPECT_EQ(loaded[6]->AttrValue().toString(), longText.left(250));
    // The NULL stored for attribute 108 comes back as an invalid date, not as a default one.
    EXPECT_FALSE(loaded[7]->AttrValue().toDate().isValid());
    EXPECT_EQ(loaded[8]->setCount, 0); // not constant: untouched

    // Another scale has nothing remembered: empty values of each type.
    result = manager->LoadRememberedAttributes(4, 7, loadList);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(loaded[0]->AttrValue(), QVariant(0));
    EXPECT_EQ(loaded[5]->AttrValue(), QVariant(false));
    EXPECT_EQ(loaded[6]->AttrValue().toString(), "");
}

TEST_F(DbManagerDbSettingsTest, FailedRememberedReadKeepsTheValueInsteadOfBlankingIt) {
    TestAttrValue value(101, 17, "remembered text");
    ASSERT_TRUE(manager->SaveRememberedAttributes(3, 7, {&value}).IsOk);
    // The read procedure fails (here: it is gone).
    QSqlQuery q(connection->Connection());
    ASSERT_TRUE(connection->Exec(q, "DROP PROCEDURE CONFIGURATION_SELECT"));

    // The text differs from the stored one, so the check can tell "kept" from "loaded after all".
    TestAttrValue onScreen(101, 17, "typed by the operator");
    const TResultRec result = manager->LoadRememberedAttributes(3, 7, {&onScreen});
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    EXPECT_EQ(onScreen.setCount, 0);
    EXPECT_EQ(onScreen.AttrValue().toString(), "typed by the operator");
    // Column selects from the table directly and does not need the dropped procedure, so it can
    // still show that the stored row was left alone.
    EXPECT_EQ(Column(TManagerDbSettings::RememberedKey(3, 7, 101), "VALUE_STR_FIELD").toString(),
              "remembered text");
}

TEST_F(DbManagerDbSettingsTest, FailedRememberedSaveRollsBackAllRows) {
    // The database refuses texts over 10 characters: the second row fails.
    QSqlQuery q(connection->Connection());
    // "first" has 5 characters and passes, the 40 characters of the second value do not. COALESCE
    // makes a NULL text count as length 0, so rows without text satisfy the constraint too.
    ASSERT_TRUE(connection->Exec(q, "ALTER TABLE CONFIGURATION ADD CONSTRAINT TEST_SHORT CHECK "
                                    "(CHAR_LENGTH(COALESCE(VALUE_STR_FIELD, '')) <= 10)"));
    TestAttrValue first(101, 17, "first");
    TestAttrValue tooLong(102, 17, QString(40, 'y'));
    const TResultRec result = manager->SaveRememberedAttributes(3, 7, {&first, &tooLong});
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    // This row was acceptable on its own, so its absence shows that the failure of the second row
    // undid it.
    EXPECT_EQ(Column(TManagerDbSettings::RememberedKey(3, 7, 101), "ID").toString(), "<no row>");
    // The rollback also has to end the transaction, otherwise later work on this connection would
    // run inside it.
    EXPECT_FALSE(connection->InTransaction());
}

TEST_F(DbManagerDbSettingsTest, AlertIsWrittenOnlyWhenFlagged) {
    TAlertNoWgtSettings current, edit;
    edit.Receiver = "ops@example.com";
    edit.Active = true;
    edit.IsModified = false;
    // Having nothing to write counts as success, so true here does not mean that a row was stored.
    EXPECT_TRUE(manager->SaveAlertNoWgtSettings(edit, current));
    EXPECT_EQ(Column("ALERT_NO_WGT_ACTIVE", "ID").toString(), "<no row>");
    EXPECT_TRUE(current.Receiver.isEmpty());

    edit.IsModified = true;
    // Set on purpose, so that the check for false below proves the save clears the flag in both
    // the stored state and its copy.
    current.IsModified = true;
    ASSERT_TRUE(manager->SaveAlertNoWgtSettings(edit, current));
    EXPECT_EQ(current.Receiver, "ops@example.com");
    EXPECT_TRUE(current.Active);
    EXPECT_FALSE(current.IsModified);

    TAlertNoWgtSettings loadedCurrent, loadedEdit;
    // Loading must clear this flag too, since freshly read settings have no pending change.
    loadedEdit.IsModified = true;
    ASSERT_TRUE(manager->LoadAlertNoWgtSettings(loadedCurrent, loadedEdit));
    for (const auto* s : {&loadedCurrent, &loadedEdit}) {
        EXPECT_EQ(s->Receiver, "ops@example.com");
        EXPECT_TRUE(s->Active);
        EXPECT_FALSE(s->IsModified);
    }
}

TEST_F(DbManagerDbSettingsTest, FormulaFieldsGoToTheFirstTwoFormulaAttributes) {
    ASSERT_TRUE(manager->SaveFormulaValues(5, "F-100", "Batch 7"));
    // 400, 449 and 420 are taken as formula attributes, 12 is not. 449 stands before 420 in the
    // list, so the test also fixes that the position in the list decides who gets the two texts,
    // not the smaller id.
    TestAttrValue other(12, 17, "x"), f1(400, 17, ""), f2(449, 17, ""), f3(420, 17, "third");
    QList<TConfigAttributeValue*> values{&other, &f1, &f2, &f3};

    manager->LoadFormulaAttributes(5, 75, values); // not the formula indicator
    // The counters only grow from 0, so a zero sum means that neither value was touched.
    EXPECT_EQ(f1.setCount + f2.setCount, 0);

    manager->LoadFormulaAttributes(5, TManagerDbSettings::kOmkFormulaMeasurer, values);
    EXPECT_EQ(f1.AttrValue().toString(), "F-100");
    EXPECT_EQ(f2.AttrValue().toString(), "Batch 7");
    EXPECT_EQ(f3.setCount, 0);
    EXPECT_EQ(other.setCount, 0);
}

TEST_F(DbManagerDbSettingsTest, SmallIntegerValuesAndClosedConnection) {
    EXPECT_TRUE(manager->SetScaleProductId(4, 321));
    EXPECT_TRUE(manager->SetLastElemTypeSendToIndIdx(3));
    EXPECT_EQ(manager->GetScaleProductId(4), 321);
    // A scale without a stored product reads as 0, the same answer as on a closed connection.
    EXPECT_EQ(manager->GetScaleProductId(5), 0);
    EXPECT_EQ(manager->GetLastElemTypeSendToIndIdx(), 3);
    // Scale id 0 is refused, even though the connection is open.
    EXPECT_FALSE(manager->SetScaleProductId(0, 1));

    connection->Disconnect();
    // 321 was stored for this scale above, so 0 now comes from the closed connection and not from
    // an empty table.
    EXPECT_EQ(manager->GetScaleProductId(4), 0);
    EXPECT_EQ(manager->GetLastElemTypeSendToIndIdx(), 0);
    EXPECT_FALSE(manager->SetLastElemTypeSendToIndIdx(1));
    TAlertNoWgtSettings current, edit;
    EXPECT_FALSE(manager->LoadAlertNoWgtSettings(current, edit));
    TItemConfigDb item("X");
    EXPECT_FALSE(manager->LoadConfigDb(item));
    TResultRec result;
    manager->GetNextWeighingNbr(result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.isEmpty()); // nothing to show while disconnected
}

#include "cManagerCustomScale.h"
#include "cManagerElements.h"
#include "cManagerWeightingList.h"
#include "support/FirebirdTestDb.h"
#include "support/NamedDriver.h"
#include "uDbTextCheck.h"
#include "uMessageTexts.h"
#include "uTextFieldLength.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>

// Every text in every field a weighing stores: read back identical by the
// weighing window, the list's value reader and the list procedure, or
// refused before any write with a reason naming the field.
namespace {

constexpr qint32 kType = 720;
constexpr qint32 kShortText = 1; // a short-text attribute the list shows as CUSTOM_1
constexpr qint32 kLongText = 10; // the notes attribute the list shows as CUSTOM_10
constexpr qint32 kScale = 2;     // the built-in virtual scale

QString Repeated(int count) {
    return QString(count, QLatin1Char('x'));
}

// How a field is filled, named and read back.
struct TField {
    const char* Name;
    // The data type of the notes attribute, for the two fields kept in it.
    qint32 LongTextType;
    int Limit;
    std::function<QString()> Caption;
    // The list procedure's column.
    const char* ListColumn;
    // Null: not an attribute (the weighing's own field).
    qint32 AttributeType;
    // Blanks around are trimmed; the identifier, a search key, is written
    // exactly as given.
    bool Trimmed = true;
};

class DbWeighingTexts : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'Texts', 1, 0)")
                .arg(kType));
        AddAttribute(kShortText, 17, 0);
        AddAttribute(kLongText, 18, 1);
        manager = TManagerCustomScale::GetInstance();
        manager->NumberingFormat = [] { return 1; };
        manager->SeriesFormat = [] { return 0; };
        manager->PrintReceipt = {};
        scale.SetId(kScale);
        scale.SetIdUnit(23);
        scale.SetAccuracy(2);
    }
    void TearDown() override {
        TManagerCustomScale::ReleaseInstance();
        TManagerWeightingList::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    void AddAttribute(qint32 id, qint32 dataType, int order) {
        Sql(QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, "
                           "IS_ACTIVE, IS_DELETED) VALUES (%1, 'Field %1', %2, 0, 1, 0) MATCHING (ID)")
                .arg(id)
                .arg(dataType));
        Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                           "NUMBER_ON_LIST, IS_UNIQUE, IS_DELETED) VALUES (%1, %2, %3, 0, 0)")
                .arg(kType)
                .arg(id)
                .arg(order));
    }

    TWeightingAttribTypeValuePtr Value(TCustomScaleWeighing& target, qint32 attributeType) {
        for (const auto& value : target.ListAttributeValues)
            if (value->IdAttributeType() == attributeType)
                return value;
        return nullptr;
    }

    QVariant ListValue(qint32 id, const char* column) {
        return Scalar(QStringLiteral("SELECT %1 FROM WEIGHTING_SELECT_LIST_CUSTOM_02(NULL, NULL, -1, 0) "
                                     "WHERE ID = %2")
                          .arg(QLatin1String(column))
                          .arg(id));
    }
    int Count(const char* table) {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    TManagerCustomScale* manager = nullptr;
    TCustomScaleWeighing scale;
};

} // namespace

TEST_F(DbWeighingTexts, EveryTextIsStoredWholeAndReadBackOrRefusedWithItsField) {
    ASSERT_EQ(TDbTextCheck::DatabaseCharSet(), QStringLiteral("WIN1250"));
    const QString fieldLong = QStringLiteral("Field 10");
    const TField fields[] = {
        {"short-text attribute", 18, TextFieldLength::ShortText, [] { return QStringLiteral("Field 1"); },
         "CUSTOM_1", kShortText},
        {"long-text attribute", 18, TextFieldLength::LongText, [=] { return fieldLong; }, "CUSTOM_10",
         kLongText},
        {"formatted-text attribute without RTF", 24, TextFieldLength::LongText, [=] { return fieldLong; },
         "CUSTOM_10", kLongText},
        {"weighing identifier", 18, TextFieldLength::WeighingIdent, [] { return strtxtFieldWeighingIdent(); },
         "WEIGHING_IDENT", 0, false},
        {"series text", 18, TextFieldLength::SeriesName, [] { return strtxtFieldSeriesText(); },
         "SERIES_NAME", 0},
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x9A");     // delivery truck
    const QString fourBytes = QString::fromUtf8("\xF0\x9D\x84\x9E"); // musical G clef
    struct TText {
        const char* Name;
        QString Text;
        // Null: refused. Otherwise what every read gives back.
        std::function<QString(int limit)> Stored;
        // A part of the reason besides the field: characters or the limit.
        std::function<QString(int limit)> Reason;
    };
    const auto same = [](const QString& text) { return [text](int) { return text; }; };
    const auto chars = [](const QString& shown) { return [shown](int) { return shown; }; };
    const auto refused = std::function<QString(int)>();
    const auto none = std::function<QString(int)>();
    const TText texts[] = {
        {"ASCII", QStringLiteral("Truck WX 1234"), same(QStringLiteral("Truck WX 1234")), none},
        {"Polish", QStringLiteral("Zażółć gęślą jaźń"), same(QStringLiteral("Zażółć gęślą jaźń")), none},
        {"Czech", QStringLiteral("Příliš žluťoučký kůň"), same(QStringLiteral("Příliš žluťoučký kůň")), none},
        {"euro sign", QStringLiteral("€ 100"), same(QStringLiteral("€ 100")), none},
        {"quotes", QStringLiteral("'a' \"b\" „c”"), same(QStringLiteral("'a' \"b\" „c”")), none},
        {"NUL", QString::fromUtf16(u"a\u0000b", 3), same(QString::fromUtf16(u"a\u0000b", 3)), none},
        {"Cyrillic", QStringLiteral("Привет"), refused, chars(QStringLiteral("\"П\""))},
        {"emoji", QStringLiteral("WX ") + emoji, refused, chars(QStringLiteral("\"") + emoji + "\"")},
        {"4-byte UTF-8", fourBytes, refused, chars(QStringLiteral("\"") + fourBytes + "\"")},
        {"Greek", QStringLiteral("Ωμέγα"), refused, chars(QStringLiteral("\"Ω\""))},
        {"combining accent", QString::fromUtf16(u"e\u0301"), refused, chars(QStringLiteral("U+0301"))},
        {"zero-width space", QString::fromUtf16(u"a\u200Bb"), refused, chars(QStringLiteral("U+200B"))},
        {"lone surrogate", QString::fromUtf16(u"a\xD800x", 3), refused, chars(QStringLiteral("U+D800"))},
        {"exactly the limit", {}, [](int limit) { return Repeated(limit); }, none},
        {"one over the limit", {}, refused, [](int limit) { return QString::number(limit); }},
        {"blanks around", QStringLiteral(" \t value\r\n "), same(QStringLiteral("value")), none},
        {"blanks only", QStringLiteral(" \t "), same(QString()), none},
    };
    int weighings = Count("WEIGHTINGS");
    for (const TField& field : fields) {
        Sql(QStringLiteral("UPDATE ATTRIBUTE_TYPES SET ID_DICT_DATA_TYPE = %1 WHERE ID = %2")
                .arg(field.LongTextType)
                .arg(kLongText));
        for (const TText& t : texts) {
            SCOPED_TRACE(std::string(field.Name) + " / " + t.Name);
            QString text = t.Text;
            if (QByteArray(t.Name) == "exactly the limit")
                text = Repeated(field.Limit);
            else if (QByteArray(t.Name) == "one over the limit")
                text = Repeated(field.Limit + 1);

            scale.WeightingItem.ResetForNewWeighing();
            scale.WeightingItem.SetIdScale(kScale);
            scale.WeightingItem.SetIdWeightingType(kType);
            scale.WeightingItem.SetValueGross(100);
            manager->BuildAttributeValues(kType, scale.ListAttributeValues);
            QString series;
            if (field.AttributeType > 0)
                Value(scale, field.AttributeType)->SetAttrValue(text);
            else if (QByteArray(field.ListColumn) == "WEIGHING_IDENT")
                scale.WeightingItem.SetWgtIdent(text);
            else
                series = text;

            const int values = Count("WEIGHT_ATTR_VALUES");
            const int logRows = Count("WEIGHTINGS_LOG");
            TResultRec result;
            manager->SaveWeighing(0, 1, result, scale, series);

            if (!t.Stored) {
                EXPECT_FALSE(result.IsOk);
                EXPECT_TRUE(result.Info.contains(field.Caption())) << result.Info.toStdString();
                EXPECT_TRUE(result.Info.contains(t.Reason(field.Limit))) << result.Info.toStdString();
                EXPECT_EQ(Count("WEIGHTINGS"), weighings) << "no row";
                EXPECT_EQ(Count("WEIGHT_ATTR_VALUES"), values) << "no half-written value";
                EXPECT_EQ(Count("WEIGHTINGS_LOG"), logRows + 1) << "one log entry";
                // The row keeps the reason; characters the database cannot
                // hold go in as their codes.
                const QString logged =
                    Scalar(QStringLiteral("SELECT FIRST 1 LOG_DATA FROM WEIGHTINGS_LOG ORDER BY ID DESC"))
                        .toString();
                EXPECT_TRUE(logged.contains(field.Caption())) << logged.toStdString();
                EXPECT_EQ(logged, TDbTextCheck::Storable(result.Info, TDbTextCheck::DatabaseCharSet()));
                // The weighing stays as it was typed, to be corrected.
                if (field.AttributeType > 0)
                    EXPECT_EQ(Value(scale, field.AttributeType)->AttrValue().toString(), text);
                continue;
            }
            ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
            ASSERT_GT(result.ValueID, 0);
            ++weighings;
            const QString expected = field.Trimmed ? t.Stored(field.Limit) : text;

            TCustomScaleWeighing loaded;
            loaded.WeightingItem.SetId(result.ValueID);
            TResultRec load;
            manager->LoadWeighing(loaded, false, load);
            ASSERT_TRUE(load.IsOk) << load.Info.toStdString();
            TWeightingAttribTypeValueList listed;
            ASSERT_TRUE(TManagerWeightingList::GetInstance()->LoadAttrValues(result.ValueID, listed, false));
            QString windowRead;
            QString listRead;
            if (field.AttributeType > 0) {
                windowRead = Value(loaded, field.AttributeType)->AttrValue().toString();
                for (const auto& value : listed)
                    if (value->IdAttributeType() == field.AttributeType)
                        listRead = value->AttrValue().toString();
            } else if (QByteArray(field.ListColumn) == "WEIGHING_IDENT") {
                windowRead = listRead = loaded.WeightingItem.WgtIdent();
            } else {
                windowRead = listRead = loaded.WeightingItem.SeriesName();
            }
            EXPECT_EQ(windowRead, expected) << "LoadWeighing";
            EXPECT_EQ(listRead, expected) << "LoadAttrValues";
            EXPECT_EQ(ListValue(result.ValueID, field.ListColumn).toString(), expected) << "list procedure";
        }
    }
}

// Values from outside: a line of an element import and a terminal's record
// whose text cannot be stored are refused one by one, with their place and
// the reason, while the good ones around them are taken.
TEST_F(DbWeighingTexts, AnImportLineAndADriverTextAreRefusedWithTheirPlace) {
    dataFolder.writeFile(QStringLiteral("logs/qlx_exceptions.slog"), QByteArray());
    const QString file = dataFolder.writeFile(
        QStringLiteral("contractors.txt"),
        QStringLiteral("K1;Łukasz Nowak;Długa 1;00-950;Warszawa\nK2;Иван Петров;Main;00-001;Kyiv\n"
                       "K3;%1;Main;00-001;Lodz\nK4;Anna;Polna 2;00-100;Łódź\n")
            .arg(QString(256, QLatin1Char('n')))
            .toUtf8());
    const int elements = Count("ELEMENTS");
    TResultRec imported;
    EXPECT_EQ(TManagerElements::GetInstance()->ImportElementsFromFile(1, 2, file, imported), 2);
    TManagerElements::ReleaseInstance();
    ASSERT_TRUE(imported.IsOk) << imported.Info.toStdString();
    EXPECT_EQ(Count("ELEMENTS"), elements + 2);
    const QStringList refused = imported.InfoMessage.split(QLatin1Char('\n'));
    ASSERT_EQ(refused.size(), 2) << imported.InfoMessage.toStdString();
    EXPECT_TRUE(refused.at(0).startsWith(QStringLiteral("contractors.txt:2: ")))
        << refused.at(0).toStdString();
    EXPECT_TRUE(refused.at(0).contains(QStringLiteral("\"И\"")));
    EXPECT_TRUE(refused.at(1).startsWith(QStringLiteral("contractors.txt:3: ")))
        << refused.at(1).toStdString();
    EXPECT_TRUE(refused.at(1).contains(QStringLiteral("255")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ELEMENTS WHERE NAME STARTING WITH 'nnn'")).toInt(),
              0)
        << "never stored shortened";
    QFile log(dataFolder.filePath(QStringLiteral("logs/qlx_exceptions.slog")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(refused.at(0))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(refused.at(1)));

    // A terminal's record whose first free attribute would be too long.
    Sql(QStringLiteral(
        "UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, "
        "IS_DELETED) VALUES (400, 'Lot', 17, 0, 1, 0) MATCHING (ID)"));
    Sql(QStringLiteral(
            "INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
            "IS_UNIQUE, IS_DELETED) VALUES (%1, 400, 5, 0, 0)")
            .arg(kType));
    scale.WeightingItem.ResetForNewWeighing();
    scale.WeightingItem.SetIdWeightingType(kType);
    manager->BuildAttributeValues(kType, scale.ListAttributeValues);
    TNamedDriver driver(QStringLiteral("TTcpIpBrenvoOlrikvan_PNW"));
    const int logRows = Count("WEIGHTINGS_LOG");
    TDriverTextAnswer answer;
    manager->ProcessDriverText("1;10;2;8;" + QByteArray(101, 'L'), &driver, answer, nullptr, &scale);
    EXPECT_EQ(answer.Status, 0);
    EXPECT_FALSE(driver.Valid);
    EXPECT_TRUE(Value(scale, 400)->AttrValue().toString().isEmpty());
    ASSERT_EQ(Count("WEIGHTINGS_LOG"), logRows + 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FIRST 1 INFO FROM WEIGHTINGS_LOG ORDER BY ID DESC")).toString(),
              QStringLiteral("TTcpIpBrenvoOlrikvan_PNW"));
    const QString data =
        Scalar(QStringLiteral("SELECT FIRST 1 LOG_DATA FROM WEIGHTINGS_LOG ORDER BY ID DESC")).toString();
    EXPECT_TRUE(data.contains(QStringLiteral("Lot"))) << data.toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("100"))) << data.toStdString();

    // From a station whose devices speak UTF-8, one the database cannot
    // hold: its log row keeps the reason and the record, those characters
    // as their codes.
    qputenv("VAGOMIR_CODEPAGE", "UTF-8");
    manager->ProcessDriverText(QStringLiteral("1;10;2;8;Партия").toUtf8(), &driver, answer, nullptr, &scale);
    qunsetenv("VAGOMIR_CODEPAGE");
    EXPECT_EQ(answer.Status, 0);
    EXPECT_TRUE(Value(scale, 400)->AttrValue().toString().isEmpty());
    ASSERT_EQ(Count("WEIGHTINGS_LOG"), logRows + 2);
    const QString cyrillic =
        Scalar(QStringLiteral("SELECT FIRST 1 LOG_DATA FROM WEIGHTINGS_LOG ORDER BY ID DESC")).toString();
    EXPECT_TRUE(cyrillic.contains(QStringLiteral("Lot"))) << cyrillic.toStdString();
    EXPECT_TRUE(cyrillic.contains(QStringLiteral("1;10;2;8;U+041FU+0430"))) << cyrillic.toStdString();

    manager->ProcessDriverText("1;10;2;8;LOT-7", &driver, answer, nullptr, &scale);
    EXPECT_EQ(answer.Status, 1);
    EXPECT_EQ(Value(scale, 400)->AttrValue().toString(), QStringLiteral("LOT-7"));
}

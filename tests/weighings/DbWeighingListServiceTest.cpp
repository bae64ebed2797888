/*
 * Checks the weighing grid, search, notepads, deletion, chart and photo list against a Firebird
 * test database. The fixture seeds five weighings around 10 March 2026 for each test, and the
 * tests call the singleton managers and compare IDs, texts, dates and files with values worked out
 * from that seed. Grid loads finish later through the event loop, so they are awaited with Listed
 * before rows are read, while chart and photo results are read as soon as their call returns.
 * Managers keep searcher, filter and settings state between calls, so teardown releases them.
 * Changing one seeded row can shift the expected results of several tests.
 */
#include "cConnectionFb.h"
#include "cManagerChartWeightingList.h"
#include "cManagerPhotoWeightingList.h"
#include "cManagerScales.h"
#include "cManagerWeightingList.h"
#include "cServiceScale.h"
#include "support/FirebirdTestDb.h"
#include "uIniXml.h"
#include "uMessageTexts.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Weighings of 10 March 2026 (a single, a first pass and a deleted one) and
// one on each neighbouring day, with a weighing type whose values are a
// contractor, a product, a dictionary item and a comment.
class DbWeighingListService : public LocalDatabaseTest {
protected:
    // Rows go in parents first: the dictionary before its item, elements before their attribute
    // values, the weighing type before the weighings. Attribute types 3, 4, 6, 8, 9 and 10 are
    // used but not inserted here, so the base database has to supply them; only 420 is added.
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns from that function only, not from
        // this one. Without this check the seeding would go on with a connection that may not
        // exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        const char* seed[] = {
            "INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (5, 'Bridge', 0)",
            "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (901, 'Trucks', 1, 0)",
            "INSERT INTO DICTIONARIES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (9300, 'Kinds', 1, 0)",
            "INSERT INTO DICTIONARY_ITEMS (ID, ID_DICTIONARY, NAME, IS_ACTIVE, IS_DELETED) VALUES (9301, "
            "9300, 'Sand Mix', 1, 0)",
            "INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, IS_DELETED) "
            "VALUES (420, 'Kind', 16, 9300, 1, 0)",
            "INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
            "IS_ACTIVE, IS_DELETED) VALUES (901, 8, 1, 1, 0)",
            "INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
            "IS_ACTIVE, IS_DELETED) VALUES (901, 9, 2, 1, 0)",
            "INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
            "IS_ACTIVE, IS_DELETED) VALUES (901, 420, 3, 1, 0)",
            "INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
            "IS_ACTIVE, IS_DELETED) VALUES (901, 10, 4, 1, 0)",
            "INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (9201, 'Haulage "
            "Ltd', 1, 1, 0)",
            "INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) "
            "VALUES (9201, 3, 'Long Street 5', 0)",
            "INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) "
            "VALUES (9201, 4, '00-950 Warsaw', 0)",
            "INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (9202, 'Gravel', "
            "2, 1, 0)",
            "INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) "
            "VALUES (9202, 6, 'G-16', 0)",
        };
        for (const char* sql : seed)
            Exec(QString::fromUtf8(sql));
        // Values follow the column list of the INSERT below: after the type come net, gross and
        // tare, so 9101 is 1500 = 2000 - 500. The two outer rows sit right at the day's edges:
        // 9104 at midnight of the next day, 9105 one second before the day begins. 9105 has the
        // highest ID but the earliest date, so sorting by ID and sorting by date give different
        // lists.
        const char* weighings[] = {
            "9101, '1/2026', 5, 901, 1500, 2000, 500, 0, '2026-03-10 08:00:00'",
            "9102, '2/2026', 5, 901, 100, 100, 0, 1, '2026-03-10 09:00:00'",
            "9103, '3/2026', 5, 901, 300, 400, 100, 2, '2026-03-10 10:00:00'",
            "9104, '4/2026', 5, 901, 700, 900, 200, 0, '2026-03-11 00:00:00'",
            "9105, '5/2026', 5, 901, 50, 60, 10, 0, '2026-03-09 23:59:59'",
        };
        for (const char* values : weighings)
            Exec(QStringLiteral(
                     "INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, VALUE_NET, "
                     "VALUE_GROSS, VALUE_TARE, WEIGHING_KIND, CREATION_DATE, ID_UNIT, IS_DELETED) "
                     "VALUES (%1, 23, 0)")
                     .arg(QString::fromLatin1(values)));
        // Rows are inserted as not deleted and this single statement then flags 9103 alone.
        // EDIT_DATE is tied to CREATION_DATE, so it holds a known time and not the moment of the
        // test run.
        Exec(QStringLiteral(
            "UPDATE WEIGHTINGS SET EDIT_DATE = CREATION_DATE, IS_DELETED = IIF(ID = 9103, 1, 0)"));
        // The last three columns are text, element ID and dictionary item ID, and exactly one of
        // them is filled per row. The text of 9101 does several jobs: its capital M tests
        // searching without regard to case, its semicolon and quotes test CSV quoting. 9102
        // carries the same word so that the search has a first pass to leave out.
        const char* values[] = {
            "9101, 8, NULL, 9201, NULL",       "9101, 9, NULL, 9202, NULL",
            "9101, 420, NULL, NULL, 9301",     "9101, 10, 'Morning; \"first\" load', NULL, NULL",
            "9102, 10, 'morning', NULL, NULL",
        };
        for (const char* row : values)
            Exec(QStringLiteral(
                     "INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                     "VALUE_ID_ELEMENT, VALUE_ID_DICT_ITEM, IS_DELETED) VALUES (%1, 0)")
                     .arg(QString::fromUtf8(row)));
    }
    // Tests change state inside these shared instances, such as the searcher, the chart filter and
    // the settings file name. They are released so that the next test does not start with it, and
    // before the base class takes down its own part.
    void TearDown() override {
        TManagerWeightingList::ReleaseInstance();
        TManagerChartWeightingList::ReleaseInstance();
        TManagerPhotoWeightingList::ReleaseInstance();
        TManagerScales::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // ASSERT_TRUE leaves only this helper: after a failed statement the test is marked failed, but
    // the caller carries on with its next line. The failing SQL is printed to tell apart the many
    // statements of SetUp.
    void Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
    QString One(const QString& sql) {
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        return query.next() ? query.value(0).toString() : QStringLiteral("<none>");
    }
    // Keeps the grid's row order, so comparing the result with a list checks sorting as well as
    // content.
    static QStringList Ids(const TDataSourceWeightingList& source) {
        QStringList ids;
        for (int row = 0; row < source.rowCount(); ++row)
            ids << QString::number(source.IdAt(row));
        return ids;
    }

    // Text without an offset is read as local time. Malformed text gives an invalid date, which
    // the list calls treat as an open bound, so a typing error here would widen a range instead of
    // failing.
    static QDateTime At(const char* text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); }

    // The list is read off the event loop: true once its last row is in.
    static bool Listed(bool started) {
        // The argument has already started the load when this body runs. qWaitFor tests its
        // condition at once, so the grid must count as loading from the moment the start call
        // returns; otherwise old rows would be read.
        TDataSourceWeightingList& grid = TManagerWeightingList::GetInstance()->DataSource();
        // A load that did not start returns false without waiting. A started one gets 10 seconds,
        // during which qWaitFor processes the events that deliver the rows.
        return started && QTest::qWaitFor([&grid] { return !grid.IsLoading(); }, 10000);
    }
};

} // namespace

TEST_F(DbWeighingListService, RefreshFillsTheGridWithTheRangeAndOpenBounds) {
    TManagerWeightingList& manager = *TManagerWeightingList::GetInstance();
    TDataSourceWeightingList& grid = manager.DataSource();
    ASSERT_TRUE(Listed(manager.RefreshList(TManagerWeightingList::DayStart(QDate(2026, 3, 10)),
                                           TManagerWeightingList::DayStop(QDate(2026, 3, 10)))));
    // Newest first: 10:00, 09:00, 08:00. The plain list keeps the first pass 9102 and the deleted
    // 9103, while both neighbours fall outside the day's bounds.
    EXPECT_EQ(Ids(grid), QStringList({"9103", "9102", "9101"}));
    const int row = grid.RowOfId(9101);
    EXPECT_DOUBLE_EQ(grid.ValueAt(row, QStringLiteral("value_net")).toDouble(), 1500);
    // A deleted weighing stays in the grid and is told apart only by its row state.
    EXPECT_EQ(grid.data(grid.index(grid.RowOfId(9103), 0), ListKit::RowStateRole).toInt(),
              static_cast<int>(TRowState::Deleted));
    EXPECT_TRUE(grid.ValueAt(row, QStringLiteral("VALUE_WGT_1")).isNull());
    // A custom value of the middle row only: the rows around it stay empty.
    Exec(QStringLiteral("INSERT INTO WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING, VAL_1) VALUES (9102, 'middle')"));
    // The grid holds what the last load read, so the value inserted above shows only after another
    // refresh.
    ASSERT_TRUE(Listed(manager.RefreshList(TManagerWeightingList::DayStart(QDate(2026, 3, 10)),
                                           TManagerWeightingList::DayStop(QDate(2026, 3, 10)))));
    // Row 1 is 9102, the middle of the three. Its VAL_1 is read as column custom_400, and the name
    // is given in lower case here and in upper case below.
    EXPECT_EQ(grid.ValueAt(1, QStringLiteral("custom_400")).toString(), QStringLiteral("middle"));
    EXPECT_TRUE(grid.ValueAt(0, QStringLiteral("CUSTOM_400")).isNull());
    EXPECT_TRUE(grid.ValueAt(2, QStringLiteral("CUSTOM_400")).isNull());

    // A date of 0 is an open bound: both open lists every weighing.
    ASSERT_TRUE(Listed(manager.RefreshList(QDateTime(), QDateTime())));
    EXPECT_EQ(Ids(grid), QStringList({"9104", "9103", "9102", "9101", "9105"}));
    ASSERT_TRUE(Listed(manager.RefreshList(At("2026-03-10T09:30:00"), QDateTime())));
    // With only a lower bound of 09:30, the 10:00 weighing and the one of the next day remain;
    // 9102 at 09:00 drops out.
    EXPECT_EQ(Ids(grid), QStringList({"9104", "9103"}));

    manager.CloseList();
    EXPECT_EQ(grid.rowCount(), 0);
}

// Runs combinations of search options through the database, then inspects the parameters of a
// built statement without executing it.
TEST_F(DbWeighingListService, SearchSendsNumberWordsDatesAndHoursAsParameters) {
    TManagerWeightingList& manager = *TManagerWeightingList::GetInstance();
    // This is the manager's own searcher, held by reference: Search takes only the dates and finds
    // the other criteria here.
    TWeightingSearcher& searcher = manager.Searcher();
    const QDateTime from = TManagerWeightingList::DayStart(QDate(2026, 3, 10));
    const QDateTime to = TManagerWeightingList::DayStop(QDate(2026, 3, 10));
    struct Case {
        bool withNumber;
        const char* number;
        const char* text;
        bool withDates;
        bool withHours;
        QStringList ids;
    };
    // Unlike the plain list, a search leaves out first passes, so 9102 is missing even from the
    // case without dates. In the hours case 9101 at 08:00 is too early, 9102 at 09:00 is a first
    // pass, and 9103 at exactly 10:00 is kept.
    const QList<Case> cases = {
        {true, "3/2026", "morning", true, false, {"9103"}},  // the number wins over the words
        {false, "3/2026", "morning", true, false, {"9101"}}, // number not searched: the words, no first pass
        {false, "", "haulage", true, false, {"9101"}},       // an element's name
        {false, "", "", false, false, {"9104", "9103", "9101", "9105"}}, // no dates: every day
        {false, "", "", true, true, {"9103"}},                           // after 08:30 up to 10:00 inclusive
        {false, "", "x' or 1=1 --", true, false, {}},                    // words are data, never SQL
    };
    for (const Case& c : cases) {
        // Every option is set again for each case, since the searcher still holds the values of
        // the case before. The hours are filled in even when WithHours is off, which shows that
        // the switch decides and not the values.
        searcher.WithIdWeighting = c.withNumber;
        searcher.WeightingNbr = QString::fromLatin1(c.number);
        searcher.SearchText = QString::fromLatin1(c.text);
        searcher.WithDates = c.withDates;
        searcher.WithHours = c.withHours;
        searcher.HourStart = QTime(8, 30);
        searcher.HourStop = QTime(10, 0);
        QString error;
        ASSERT_TRUE(Listed(manager.Search(from, to, &error))) << error.toStdString();
        EXPECT_EQ(Ids(manager.DataSource()), c.ids) << c.number << " / " << c.text;
    }

    // What travels: an empty number (not Null) when the number is not
    // searched, Null dates when the dates are not.
    searcher.WithIdWeighting = false;
    // The number and both dates are given although their switches are off, so a value that slipped
    // through would show up in the parameters.
    searcher.WeightingNbr = QStringLiteral("3/2026");
    searcher.WithDates = false;
    searcher.WithHours = false;
    const TListStatement statement = TServiceWeightingList::SearchStatement(searcher, from, to);
    ASSERT_EQ(statement.Params.size(), 4);
    EXPECT_FALSE(statement.Params[3].isNull());
    // A null QString equals an empty one, so this comparison alone could not tell them apart; the
    // isNull check before it proves that the parameter is not Null.
    EXPECT_EQ(statement.Params[3].toString(), QString());
    EXPECT_TRUE(statement.Params[0].isNull());
    EXPECT_TRUE(statement.Params[1].isNull());
}

TEST_F(DbWeighingListService, AttributeValuesShowDisplayTextsWithElementDetails) {
    TWeightingAttribTypeValueList values;
    ASSERT_TRUE(TManagerWeightingList::GetInstance()->LoadAttrValues(9101, values, false));
    QMap<qint32, QString> byType;
    for (const TWeightingAttribTypeValuePtr& value : values) {
        byType.insert(value->IdAttributeType(), value->AttrValue().toString());
        // Comparing two booleans checks both directions: data types 16 and 21 must have an item
        // text and other types must have none. Attribute 420 was seeded with data type 16, so it
        // must have one.
        EXPECT_EQ(value->ValueItemText().isEmpty(), value->IdDataType() != 16 && value->IdDataType() != 21);
        EXPECT_FALSE(value->IsModified());
    }
    // Element 9201 is shown as its name followed by its attributes 3 and 4, joined by carriage
    // returns.
    EXPECT_EQ(byType.value(8), QStringLiteral("Haulage Ltd\rLong Street 5\r00-950 Warsaw"));
    // For element 9202 the order is reversed: the value of attribute 6 comes first, then the name.
    EXPECT_EQ(byType.value(9), QStringLiteral("G-16, Gravel"));
    EXPECT_EQ(byType.value(420), QStringLiteral("Sand Mix"));
    EXPECT_EQ(byType.value(10), QStringLiteral("Morning; \"first\" load"));
}

// Follows one note through insert, replacement, reload and saving without a connection. The later
// steps build on the row left by the earlier ones, so their order matters.
TEST_F(DbWeighingListService, NotepadIsStoredOncePerScaleAndAnUnchangedOneIsNotWritten) {
    TManagerWeightingList& manager = *TManagerWeightingList::GetInstance();
    TItemNotepad note;
    note.SetIdScale(5);
    note.SetValueStr(QStringLiteral("check the ramp"));
    TResultRec result;
    manager.SaveNotepad(true, note, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Saving writes the new ID back into the note and clears its modified mark; result.Value
    // carries the same ID.
    EXPECT_GT(note.Id(), 0);
    EXPECT_EQ(result.Value, note.Id());
    EXPECT_FALSE(note.IsModified());

    // A second new note of the scale with "one only" replaces the first.
    TItemNotepad second;
    second.SetIdScale(5);
    second.SetValueStr(QStringLiteral("ramp fixed"));
    manager.SaveNotepad(true, second, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(second.Id(), note.Id());
    TItemNotepadList notes;
    ASSERT_TRUE(manager.LoadNotepads(0, 5, notes));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first()->ValueStr(), QStringLiteral("ramp fixed"));
    // The test never sets this name, so it has to be filled in on the way through saving and
    // loading.
    EXPECT_FALSE(notes.first()->CompName().isEmpty());
    EXPECT_FALSE(notes.first()->IsModified());

    // Without a connection only an unchanged note can be "saved": proof
    // that nothing was sent for it.
    connection->Disconnect();
    manager.SaveNotepad(true, *notes.first(), result);
    EXPECT_TRUE(result.IsOk);
    // The counterpart: a changed text marks the note as modified, so saving now needs the database
    // and must fail.
    notes.first()->SetValueStr(QStringLiteral("changed"));
    manager.SaveNotepad(true, *notes.first(), result);
    EXPECT_FALSE(result.IsOk);
}

// Deletes a weighing whose CSV file already exists and checks three outcomes: the flag in the
// database, the old file gone, and a new "_del" file holding a header and one row.
TEST_F(DbWeighingListService, DeleteFlagsTheWeighingAndMarksItsCsvFilesRemoved) {
    QTemporaryDir exports;
    ASSERT_TRUE(exports.isValid());
    // The trailing slash matters, because file paths are built below by plain concatenation.
    const QString folder = exports.path() + QLatin1Char('/');
    const QString settings = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
    {
        // The block ends the writer's life before the settings file name is handed to the scale
        // manager, so the order of the two steps should be kept.
        TIniXml xml(settings);
        auto key = [](qint32 id, const char* name) {
            return TServiceScale::ScaleKeyPath(id, QLatin1String(name));
        };
        for (qint32 id : {5}) {
            xml.WriteBool(key(id, "IS_ACTIVE"), true);
            xml.WriteBool(key(id, "EXPORT_DELETED_HANDLING"), true);
            xml.WriteBool(key(id, "EXPORT_IS_SEPARATE"), true);
            xml.WriteBool(key(id, "EXPORT_IS_HEADER"), true);
            xml.WriteString(key(id, "EXPORT_SEPARATE_FOLDER"), folder);
        }
    }
    TManagerScales::GetInstance()->SetSettingsFileName(settings);
    // Columns A to D are attribute types -1000, 10, 6 and 9. For 9101 they come out as the
    // weighing number, the comment, the product code and the product name.
    Exec(QStringLiteral(
        "INSERT INTO ATTRIBUTE_EXPORT (ID_ATTRIBUTE_TYPE, IS_EXPORT_CSV, EXPORT_EXCEL_COLUMN, IS_DELETED) "
        "VALUES (-1000, 1, 'A', 0)"));
    Exec(QStringLiteral(
        "INSERT INTO ATTRIBUTE_EXPORT (ID_ATTRIBUTE_TYPE, IS_EXPORT_CSV, EXPORT_EXCEL_COLUMN, IS_DELETED) "
        "VALUES (10, 1, 'B', 0)"));
    // The product column shows the product's name, the code column the
    // product's code although the weighing keeps none of its own.
    Exec(QStringLiteral(
        "INSERT INTO ATTRIBUTE_EXPORT (ID_ATTRIBUTE_TYPE, IS_EXPORT_CSV, EXPORT_EXCEL_COLUMN, IS_DELETED) "
        "VALUES (6, 1, 'C', 0)"));
    Exec(QStringLiteral(
        "INSERT INTO ATTRIBUTE_EXPORT (ID_ATTRIBUTE_TYPE, IS_EXPORT_CSV, EXPORT_EXCEL_COLUMN, IS_DELETED) "
        "VALUES (9, 1, 'D', 0)"));
    // The file name is built from the creation day, 20260310, and the ID 9101 with a leading zero.
    // It must match the name the export code uses, or the stale file would not be found.
    const QString base = folder + QStringLiteral("20260310-09101");
    {
        // Stands for an earlier export of this weighing. The inner scope closes the file before
        // the delete has to remove it.
        QFile stale(base + QStringLiteral(".csv"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("old line\r\n");
    }

    TResultRec result;
    TManagerWeightingList::GetInstance()->DeleteWeighing(9101, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // IsOk speaks for the database delete; an empty InfoMessage says that the CSV step had nothing
    // to report either.
    EXPECT_TRUE(result.InfoMessage.isEmpty()) << result.InfoMessage.toStdString();
    EXPECT_EQ(One(QStringLiteral("SELECT IS_DELETED FROM WEIGHTINGS WHERE ID = 9101")), QStringLiteral("1"));

    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".csv")));
    QFile removed(base + QStringLiteral("_del.csv"));
    ASSERT_TRUE(removed.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromLatin1(removed.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line and one data line. Had the old content been kept, "old line" would make it
    // three.
    ASSERT_EQ(lines.size(), 2) << "the stale file is replaced, not appended to";
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(";removed"))) << lines.at(0).toStdString();
    // The value holding the separator and quotes stays one field.
    EXPECT_EQ(lines.at(1).toStdString(), "1/2026;\"Morning; \"\"first\"\" load\";G-16;Gravel;yes");
}

// Same deletion, but the settings leave out EXPORT_DELETED_HANDLING. A missing key therefore has
// to act as switched off, even though separate export is on and the weighing's file exists.
TEST_F(DbWeighingListService, DeleteWithoutDeletedHandlingTouchesNoFile) {
    QTemporaryDir exports;
    const QString folder = exports.path() + QLatin1Char('/');
    const QString settings = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
    {
        TIniXml xml(settings);
        xml.WriteBool(TServiceScale::ScaleKeyPath(5, QStringLiteral("EXPORT_IS_SEPARATE")), true);
        xml.WriteString(TServiceScale::ScaleKeyPath(5, QStringLiteral("EXPORT_SEPARATE_FOLDER")), folder);
    }
    TManagerScales::GetInstance()->SetSettingsFileName(settings);
    const QString own = folder + QStringLiteral("20260310-09101.csv");
    {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept\r\n");
    }
    TResultRec result;
    TManagerWeightingList::GetInstance()->DeleteWeighing(9101, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept\r\n"));
    // Exactly one file means that no "_del" file was created beside the untouched one.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST_F(DbWeighingListService, FailedCsvMarkingIsReportedAfterASuccessfulDelete) {
    // The export folder is a file: nothing can be written below it.
    const QString blocker = dataFolder.writeFile(QStringLiteral("not-a-folder"), QByteArray("x"));
    const QString settings = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
    {
        TIniXml xml(settings);
        xml.WriteBool(TServiceScale::ScaleKeyPath(5, QStringLiteral("EXPORT_DELETED_HANDLING")), true);
        xml.WriteBool(TServiceScale::ScaleKeyPath(5, QStringLiteral("EXPORT_IS_SEPARATE")), true);
        xml.WriteString(TServiceScale::ScaleKeyPath(5, QStringLiteral("EXPORT_SEPARATE_FOLDER")),
                        blocker + QStringLiteral("/sub/"));
    }
    TManagerScales::GetInstance()->SetSettingsFileName(settings);
    TResultRec result;
    TManagerWeightingList::GetInstance()->DeleteWeighing(9101, result);
    // The two outcomes are reported apart: IsOk stays true for the delete, while the file problem
    // appears in InfoMessage and in LastCsvResult. Merging them would make a weighing that is
    // already deleted look undeleted.
    EXPECT_TRUE(result.IsOk) << "the weighing is deleted";
    EXPECT_FALSE(result.InfoMessage.isEmpty()) << "the CSV failure is not hidden";
    EXPECT_FALSE(TManagerWeightingList::GetInstance()->LastCsvResult().IsOk);
}

TEST_F(DbWeighingListService, ChartListsSplitDeletedWeighingsAndSpanTheAxis) {
    TManagerChartWeightingList& chart = *TManagerChartWeightingList::GetInstance();
    const QDateTime from = At("2026-03-10T00:00:00");
    const QDateTime to = At("2026-03-10T23:59:59");
    // With 26 as the first argument the stored net value 1500 is returned as 1.5; the later loads
    // pass 0 and do not check values.
    ASSERT_TRUE(chart.Load(26, from, to));
    ASSERT_EQ(chart.Weighings().size(), 1) << "first passes are never drawn";
    EXPECT_EQ(chart.Weighings().first()->Id(), 9101);
    EXPECT_DOUBLE_EQ(chart.Weighings().first()->ValueNet(), 1.5);
    ASSERT_EQ(chart.DeletedWeighings().size(), 1);
    EXPECT_EQ(chart.DeletedWeighings().first()->Id(), 9103);
    // The lower end comes from 9101 and the upper end from the deleted 9103, so the axis has to
    // take both lists into account.
    EXPECT_EQ(chart.GetMinDate(), At("2026-03-10T08:00:00"));
    EXPECT_EQ(chart.GetMaxDate(), At("2026-03-10T10:00:00"));

    // Only deleted weighings: the axis spans them.
    Exec(QStringLiteral("UPDATE WEIGHTINGS SET IS_DELETED = 1 WHERE ID = 9101"));
    ASSERT_TRUE(chart.Load(0, from, to));
    EXPECT_TRUE(chart.Weighings().isEmpty());
    EXPECT_EQ(chart.GetMinDate(), At("2026-03-10T08:00:00"));
    EXPECT_EQ(chart.GetMaxDate(), At("2026-03-10T10:00:00"));

    // An empty period: empty lists, the axis is the period.
    ASSERT_TRUE(chart.Load(0, At("2026-04-01T00:00:00"), At("2026-04-02T00:00:00")));
    EXPECT_TRUE(chart.Weighings().isEmpty() && chart.DeletedWeighings().isEmpty());
    EXPECT_EQ(chart.GetMinDate(), At("2026-04-01T00:00:00"));
    EXPECT_EQ(chart.GetMaxDate(), At("2026-04-02T00:00:00"));

    // Scale and type filters: 0 is all, another value picks.
    chart.Filter().IdScale = 6;
    ASSERT_TRUE(chart.Load(0, QDateTime(), QDateTime()));
    EXPECT_TRUE(chart.Weighings().isEmpty());
    chart.Filter().IdScale = 5;
    chart.Filter().IdWeightingType = 901;
    ASSERT_TRUE(chart.Load(0, QDateTime(), QDateTime()));
    // Of the five weighings 9102 is a first pass, 9103 is deleted and 9101 was flagged deleted
    // earlier in this test, which leaves 9105 and 9104. The order is the reverse of the grid's
    // newest first.
    ASSERT_EQ(chart.Weighings().size(), 2);
    EXPECT_EQ(chart.Weighings().at(0)->Id(), 9105) << "oldest first";
}

// Covers three sources of a picture: bytes in the database, a file on disk, and a path whose file
// does not exist.
TEST_F(DbWeighingListService, PhotoListShowsStoredAndFilePicturesWithTheirCaptions) {
    QTemporaryDir files;
    const QString onDisk = files.filePath(QStringLiteral("p1.jpg"));
    {
        // The scope closes the file, so its bytes are written out before the manager reads it.
        QFile file(onDisk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("JPEG-ON-DISK");
    }
    const QString gone = files.filePath(QStringLiteral("gone.jpg"));
    QSqlQuery query(connection->Connection());
    query.prepare(
        QStringLiteral("INSERT INTO WEIGHTINGS_PHOTOS (ID_WEIGHTING, CAMERA_NBR, PHOTO_TYPE, FILE_PATH, "
                       "FILE_PHOTO, IS_DELETED) VALUES (?, ?, ?, ?, ?, 0)"));
    struct Photo {
        int weighing, camera, type;
        QString path;
        QByteArray blob;
    };
    const QList<Photo> photos = {{9101, 1, 1, QString(), QByteArray("JPEG-IN-DB")},
                                 {9101, 2, 1, onDisk, QByteArray()},
                                 {9101, 3, 0, gone, QByteArray()}};
    // The statement is prepared once and run three times; all five positions are bound anew so
    // that nothing is left over from the photo before.
    for (const Photo& p : photos) {
        query.bindValue(0, p.weighing);
        query.bindValue(1, p.camera);
        query.bindValue(2, p.type);
        query.bindValue(3, p.path);
        // An empty blob is bound as a typed Null, so FILE_PHOTO stays Null for photos that have
        // only a path.
        query.bindValue(4, p.blob.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(p.blob));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    TManagerPhotoWeightingList& manager = *TManagerPhotoWeightingList::GetInstance();
    ASSERT_TRUE(manager.Refresh(At("2026-03-10T00:00:00"), At("2026-03-10T23:59:59")));
    ASSERT_EQ(manager.Photos().size(), 3);
    EXPECT_EQ(manager.DataSource().rowCount(), 3);
    const auto& list = manager.Photos();
    EXPECT_EQ(list.at(0)->PictureBytes(), QByteArray("JPEG-IN-DB"));
    // The caption ends with the camera number, 1 here and 2 for the next photo.
    EXPECT_TRUE(list.at(0)->Caption().endsWith(QLatin1Char('1')));
    // Photos inserted with type 1 get an extra first line before the caption; the third one has
    // type 0 and shows the caption alone.
    EXPECT_EQ(list.at(0)->Description(),
              strtxtServicePhotoWeightingList003() + QLatin1Char('\n') + list.at(0)->Caption());
    EXPECT_EQ(list.at(1)->PictureBytes(), QByteArray("JPEG-ON-DISK"));
    EXPECT_TRUE(list.at(1)->Caption().endsWith(QLatin1Char('2')));
    EXPECT_EQ(list.at(1)->Description(),
              strtxtServicePhotoWeightingList003() + QLatin1Char('\n') + list.at(1)->Caption());
    EXPECT_TRUE(list.at(2)->PictureBytes().isEmpty()) << "a removed file leaves an empty card";
    EXPECT_EQ(list.at(2)->Description(), list.at(2)->Caption()) << "a scale-window photo has no pass line";
    EXPECT_EQ(list.at(0)->WeightNbr(), QStringLiteral("1/2026"));
    EXPECT_FALSE(list.at(0)->IsModified());

    // A period without weighings must succeed and empty the list, not keep the three photos of the
    // previous refresh.
    ASSERT_TRUE(manager.Refresh(At("2026-04-01T00:00:00"), At("2026-04-02T00:00:00")));
    EXPECT_TRUE(manager.Photos().isEmpty());
}

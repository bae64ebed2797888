/*
 * Checks the stored procedures that list and search weighings: their parameters, row order,
 * filters, unit conversion and column mapping, and how much they read before giving the first row.
 * Most tests call Seed for a small fixed set of weighings and compare the ids or columns a
 * procedure returns, through the helpers Column and Row, which read over the shared connection.
 * The parameter test needs only the database catalogue, and the reading test makes its own 2000
 * weighings. The expected values are tied to the rows in Seed, so a change there has to be
 * followed through all the tests that use it.
 */
#include "cConnectionFb.h"
#include "support/FirebirdTestDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Turns a text with names separated by blanks into a list. Repeated blanks do no harm, since empty
// parts are skipped, but the pieces of a split string literal need a blank at the seam or two
// names would run together.
QStringList Words(const char* text) {
    QStringList words = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList expanded;
    for (const QString& word : words) {
        // The mark @C400 stands for the fifty columns CUSTOM_400 to CUSTOM_449 at that position,
        // which keeps the tables below readable while the order is still compared name by name.
        if (word == QLatin1String("@C400")) {
            for (int n = 400; n <= 449; ++n)
                expanded << QStringLiteral("CUSTOM_%1").arg(n);
        } else {
            expanded << word;
        }
    }
    return expanded;
}

class DbWeighingListProcedures : public LocalDatabaseTest {
protected:
    // For statements that must succeed. The assertion ends only this function, so after a failed
    // statement the calling test goes on and its later checks fail as well.
    void Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
    // Returns one column of all rows in the order the database gives them, so comparing two lists
    // checks the sorting too. Null becomes the text <null>, which keeps it apart from an empty
    // string. A failed query is reported and gives an empty list.
    QStringList Column(const QString& sql, const QString& column = QStringLiteral("ID")) {
        QStringList values;
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
        while (query.next())
            values << (query.value(column).isNull() ? QStringLiteral("<null>")
                                                    : query.value(column).toString());
        return values;
    }
    // Records the shared connection's attachment has read so far.
    qint64 RecordReads() {
        // The count is the sum of sequential and indexed reads of this attachment. Firebird
        // freezes its monitoring tables at the first look within a transaction, so two calls can
        // show a difference only when they run in separate transactions.
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(
            QStringLiteral("SELECT S.MON$RECORD_SEQ_READS + S.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A "
                           "JOIN MON$RECORD_STATS S ON S.MON$STAT_ID = A.MON$STAT_ID "
                           "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")))
            << query.lastError().text().toStdString();
        return query.next() ? query.value(0).toLongLong() : -1;
    }
    // Gives the first row only, so the statement should select by id or be sure to match once. The
    // record is taken after next(), when it carries the values. Without a row it is empty, and
    // lookups by name then give invalid values.
    QSqlRecord Row(const QString& sql) {
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return query.next() ? query.record() : QSqlRecord();
    }

    // Five weighings around 10 March 2026: two outside the day, a first pass
    // and a deleted one inside it; text, element and dictionary values to
    // search for.
    void Seed() {
        // The ids are fixed in the 9000s so that the tests can name them. Rows that others refer
        // to are inserted first: series before weighings, elements and dictionary items before the
        // attribute values.
        Exec(QStringLiteral(
            "INSERT INTO WEIGHTING_SERIES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (9001, 'S-open', 1, 0)"));
        Exec(QStringLiteral("INSERT INTO WEIGHTING_SERIES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (9002, "
                            "'S-closed', 0, 0)"));
        // The fields follow the column list of the insert below: id, number, unit, net, gross,
        // tare, kind, series, identifier, deleted, created, edited. 9105 lies one second before 10
        // March and 9104 exactly at the midnight after it, which tests both edges of the day. 9101
        // has equal creation and edit times and counts as unmodified; 9103 was edited two days
        // later.
        const char* weighings[] = {
            "9101, '1/2026', 23, 1500, 2000, 500, 0, 9001, 'TRUCK-7', 0, '2026-03-10 08:00:00', '2026-03-10 "
            "08:00:00'",
            "9102, '2/2026', 23, 100, 100, 0, 1, NULL, 'T-2', 0, '2026-03-10 09:00:00', '2026-03-10 "
            "09:00:00'",
            "9103, '3/2026', 23, 300, 400, 100, 2, 9002, NULL, 1, '2026-03-10 10:00:00', '2026-03-12 "
            "10:00:00'",
            "9104, '4/2026', 25, 700, 900, 200, 0, NULL, NULL, 0, '2026-03-11 00:00:00', NULL",
            "9105, '5/2026', 23, 50, 60, 10, 0, NULL, NULL, 0, '2026-03-09 23:59:59', NULL",
        };
        for (const char* values : weighings)
            Exec(QStringLiteral(
                     "INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_UNIT, VALUE_NET, VALUE_GROSS, VALUE_TARE, "
                     "WEIGHING_KIND, ID_WEIGHTING_SERIES, WEIGHING_IDENT, IS_DELETED, CREATION_DATE, "
                     "EDIT_DATE) VALUES (%1)")
                     .arg(QString::fromLatin1(values)));
        // Only 9101 has a flattened row. VAL_1 and VAL_50 are the two ends of CUSTOM_400 to
        // CUSTOM_449. VAL_24 and DBL_24 hold different values, as do VAL_1 and VAL_01, so a list
        // that reads the wrong one of a pair is noticed.
        Exec(QStringLiteral(
            "INSERT INTO WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING, VAL_1, VAL_50, VAL_01, TXT_8, INT_17, "
            "VAL_20, DBL_24, INT_30, VAL_24) VALUES (9101, 'v400', 'v449', 'code-1', 'Contractor A', "
            "17, 'line 20', 24.5, 30, 'text 24')"));
        Exec(QStringLiteral("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) "
                            "VALUES (9201, 'Washed Gravel', 2, 1, 0)"));
        Exec(QStringLiteral(
            "INSERT INTO DICTIONARIES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (9300, 'Kinds', 1, 0)"));
        Exec(QStringLiteral("INSERT INTO DICTIONARY_ITEMS (ID, ID_DICTIONARY, NAME, IS_ACTIVE, IS_DELETED) "
                            "VALUES (9301, 9300, 'Sand Mix', 1, 0)"));
        // The fields are weighing, attribute, short text, long text, element, dictionary item and
        // deleted. 9101 and 9102 have the same words in different case, so a search that finds
        // only the first proves that the kind and not the case shuts the second out.
        const char* values[] = {
            "9101, 10, 'Morning Delivery', NULL, NULL, NULL, 0",
            "9102, 10, 'morning delivery', NULL, NULL, NULL, 0",
            "9103, 9, NULL, NULL, 9201, NULL, 0",
            "9104, 14, NULL, 'long note of a SAND truck', NULL, 9301, 0",
            "9105, 10, 'ghost', NULL, NULL, NULL, 1",
            "9104, 10, 'ŻÓŁTY piasek', NULL, NULL, NULL, 0",
        };
        // These rows contain Polish letters and need fromUtf8; the weighings above are plain
        // ASCII, so fromLatin1 is enough there.
        for (const char* row : values)
            Exec(QStringLiteral(
                     "INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, "
                     "VALUE_TEXT_500, VALUE_ID_ELEMENT, VALUE_ID_DICT_ITEM, IS_DELETED) VALUES (%1)")
                     .arg(QString::fromUtf8(row)));
    }
};

// The expected signature of one procedure. It is compared with the catalogue, so an added,
// missing, renamed or moved parameter makes the test fail.
struct ProcedureColumns {
    // Spelled in capitals, because the catalogue stores unquoted names that way and the comparison
    // is exact.
    const char* procedure;
    // Names in call order, separated by blanks. Callers pass the arguments by position, so the
    // order counts as much as the names.
    const char* inputs;
    // Names in the order of the result columns, in the same form as the inputs; @C400 may be used
    // here.
    const char* outputs;
};

// Inputs and outputs of every list and search, in order, as callers read them.
const ProcedureColumns kProcedures[] = {
    {"WEIGHTING_SELECT_LIST", "DATE_START DATE_STOP WGT_KIND ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_IDENT WEIGHING_KIND HAND_STATUS DATE_WGT_1 DATE_WGT_2 "
     "VALUE_WGT_1 VALUE_WGT_2 ID_ERP CUSTOM_FLOAT_1 ALIBI_NBR_2 INT_8 CUSTOM_1 CUSTOM_3 CUSTOM_4 CUSTOM_5 "
     "CUSTOM_8 INT_9 CUSTOM_6 CUSTOM_14 CUSTOM_9 CUSTOM_17 SERIES_ACTIVE"},
    {"WEIGHTING_SELECT_LIST_CUSTOM_01", "DATE_START DATE_STOP",
     "LP ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS "
     "VALUE_TARE VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES ID_LOCALIZATION LOCALIZATION_NBR LOCALIZATION_ADDRESS ID_RAW_MATERIAL "
     "ID_MEDIA_TYPE ID_COMPANY ID_DISTRICT NOTES ALIBI_NBR_2"},
    {"WEIGHTING_SELECT_LIST_CUSTOM_02", "DATE_START DATE_STOP WGT_KIND ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_IDENT WEIGHING_KIND @C400 HAND_STATUS ID_ERP ALIBI_NBR_2 "
     "CUSTOM_10 INT_8 CUSTOM_1 CUSTOM_3 CUSTOM_4 CUSTOM_5 CUSTOM_8 INT_9 CUSTOM_6 CUSTOM_14 CUSTOM_9 "
     "CUSTOM_17 DATE_WGT_1 DATE_WGT_2 VALUE_WGT_1 VALUE_WGT_2 SERIES_ACTIVE"},
    {"WEIGHTING_SELECT_LIST_CUSTOM_03", "DATE_START DATE_STOP WGT_KIND ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_IDENT WEIGHING_KIND CUSTOM_9 CUSTOM_20 CUSTOM_24 CUSTOM_25 "
     "CUSTOM_26 CUSTOM_27 CUSTOM_28 CUSTOM_29 CUSTOM_30 CUSTOM_31 CUSTOM_32 CUSTOM_33 CUSTOM_34 CUSTOM_35 "
     "CUSTOM_36 CUSTOM_37 CUSTOM_38 CUSTOM_39 HAND_STATUS CUSTOM_40 CUSTOM_41 ID_ERP CUSTOM_10 CUSTOM_62 "
     "ALIBI_NBR_2 SERIES_ACTIVE"},
    {"WEIGHTING_SELECT_LIST_CUSTOM_QJ", "DATE_START DATE_STOP WGT_KIND ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_IDENT WEIGHING_KIND INT_1 VAL_1 INT_2 VAL_2 NOTE_10 DBL_24 "
     "DBL_25 DBL_28 DBL_29 INT_39 VAL_3 VAL_4 VAL_5 VAL_6 VAL_7 VAL_8 INT_3 VAL_9 HAND_STATUS INT_4 VAL_10 "
     "ID_ERP INT_30 INT_36 ALIBI_NBR_2 INT_37 CUSTOM_INT_1 CUSTOM_INT_2"},
    {"WEIGHTING_SELECT_LIST_C_PR", "DATE_START DATE_STOP WGT_KIND ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_IDENT WEIGHING_KIND CUSTOM_1 CUSTOM_3 CUSTOM_4 CUSTOM_5 "
     "CUSTOM_8 CUSTOM_6 CUSTOM_14 CUSTOM_9 HAND_STATUS ID_ERP INT_8 INT_9 CUSTOM_17 ALIBI_NBR_2 DATE_WGT_1 "
     "DATE_WGT_2 VALUE_WGT_1 VALUE_WGT_2"},
    {"WEIGHTING_SELECT_LIST_CHWEIGHER", "DATE_START DATE_STOP WGT_KIND ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_IDENT WEIGHING_KIND VAL_1 VAL_2 DBL_24 DBL_25 DBL_28 INT_3 "
     "DT_1 DT_2 DBL_29 INT_36 INT_37 INT_38 INT_39 DBL_32 HAND_STATUS DBL_33 DBL_34 ID_ERP DBL_35 "
     "ALIBI_NBR_2 CUSTOM_INT_1 CUSTOM_INT_2"},
    {"WEIGHTING_SELECT_LIST_PROD", "DATE_START DATE_STOP WGT_KIND ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_IDENT WEIGHING_KIND CUSTOM_6 CUSTOM_14 CUSTOM_9 HAND_STATUS "
     "ID_ERP INT_9 CUSTOM_17 ALIBI_NBR_2 DATE_WGT_1 DATE_WGT_2 VALUE_WGT_1 VALUE_WGT_2 CUSTOM_32 CUSTOM_23 "
     "CUSTOM_24"},
    {"WEIGHTING_SEARCH_LIST", "DATE_START DATE_STOP SEARCH_TEXT WEIGHTING_NUMBER ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_KIND WEIGHING_IDENT HAND_STATUS DATE_WGT_1 DATE_WGT_2 "
     "VALUE_WGT_1 VALUE_WGT_2 ID_ERP CUSTOM_FLOAT_1 ALIBI_NBR_2 CUSTOM_1 CUSTOM_3 CUSTOM_4 CUSTOM_5 "
     "CUSTOM_8 CUSTOM_6 CUSTOM_14 CUSTOM_9 CUSTOM_17 SERIES_ACTIVE"},
    {"WEIGHTING_SEARCH_LIST_02", "DATE_START DATE_STOP SEARCH_TEXT WEIGHTING_NUMBER ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_KIND WEIGHING_IDENT @C400 HAND_STATUS ID_ERP ALIBI_NBR_2 "
     "CUSTOM_10 CUSTOM_1 CUSTOM_3 CUSTOM_4 CUSTOM_5 CUSTOM_8 CUSTOM_6 CUSTOM_14 CUSTOM_9 CUSTOM_17 "
     "DATE_WGT_1 DATE_WGT_2 VALUE_WGT_1 VALUE_WGT_2 SERIES_ACTIVE"},
    {"WEIGHTING_SEARCH_LIST_03", "DATE_START DATE_STOP SEARCH_TEXT WEIGHTING_NUMBER ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_KIND WEIGHING_IDENT CUSTOM_9 CUSTOM_20 CUSTOM_24 CUSTOM_25 "
     "CUSTOM_26 CUSTOM_27 CUSTOM_28 CUSTOM_29 CUSTOM_30 CUSTOM_31 CUSTOM_32 CUSTOM_33 CUSTOM_34 CUSTOM_35 "
     "CUSTOM_36 CUSTOM_37 CUSTOM_38 CUSTOM_39 HAND_STATUS CUSTOM_40 CUSTOM_41 ID_ERP CUSTOM_10 CUSTOM_62 "
     "ALIBI_NBR_2 SERIES_ACTIVE"},
    {"WEIGHTING_SEARCH_LIST_QJ", "DATE_START DATE_STOP SEARCH_TEXT WEIGHTING_NUMBER ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_KIND WEIGHING_IDENT INT_1 VAL_1 INT_2 VAL_2 NOTE_10 DBL_24 "
     "DBL_25 DBL_28 DBL_29 INT_39 VAL_3 VAL_4 VAL_5 VAL_6 VAL_7 VAL_8 INT_3 VAL_9 HAND_STATUS INT_4 VAL_10 "
     "ID_ERP INT_30 INT_36 ALIBI_NBR_2 INT_37 CUSTOM_INT_1 CUSTOM_INT_2"},
    {"WEIGHTING_SEARCH_LIST_C_PR", "DATE_START DATE_STOP SEARCH_TEXT WEIGHTING_NUMBER ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_KIND WEIGHING_IDENT CUSTOM_1 CUSTOM_3 CUSTOM_4 CUSTOM_5 "
     "CUSTOM_8 CUSTOM_6 CUSTOM_14 CUSTOM_9 HAND_STATUS ID_ERP CUSTOM_17 ALIBI_NBR_2 DATE_WGT_1 DATE_WGT_2 "
     "VALUE_WGT_1 VALUE_WGT_2"},
    {"WEIGHTING_SEARCH_LIST_CHWEIGHER", "DATE_START DATE_STOP SEARCH_TEXT WEIGHTING_NUMBER ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_KIND WEIGHING_IDENT VAL_1 VAL_2 DBL_24 DBL_25 DBL_28 DBL_29 "
     "INT_39 INT_3 HAND_STATUS ID_ERP INT_36 ALIBI_NBR_2 INT_37 CUSTOM_INT_1 CUSTOM_INT_2 DT_1 DT_2 INT_38 "
     "DBL_32 DBL_33 DBL_34 DBL_35"},
    {"WEIGHTING_SEARCH_LIST_PROD", "DATE_START DATE_STOP SEARCH_TEXT WEIGHTING_NUMBER ID_UNIT_OUT",
     "ID_AUTHOR ID_UNIT EDIT_DATE NAME IS_MODIFIED ID_EDITOR VALUE_REAL IS_DELETED VALUE_GROSS VALUE_TARE "
     "VALUE_NET ID_WEIGHTING_TYPE CREATION_DATE ID_SCALE ID ALIBI_NBR IS_HAND_TARE WEIGHT_NBR "
     "ID_WEIGHTING_SERIES SERIES_NAME WEIGHING_KIND WEIGHING_IDENT CUSTOM_6 CUSTOM_9 HAND_STATUS ID_ERP "
     "CUSTOM_17 ALIBI_NBR_2 DATE_WGT_1 DATE_WGT_2 VALUE_WGT_1 VALUE_WGT_2 CUSTOM_32 CUSTOM_23 CUSTOM_24"},
};

} // namespace

TEST_F(DbWeighingListProcedures, EveryListAndSearchHasItsParametersInOrder) {
    for (const ProcedureColumns& p : kProcedures) {
        // Firebird marks input parameters with type 0 and output parameters with type 1.
        for (const int kind : {0, 1}) {
            // System names can come back padded with blanks, hence the TRIM. Sorting by parameter
            // number gives the declared order. A procedure that does not exist gives an empty list
            // and fails the comparison.
            const QStringList actual =
                Column(QStringLiteral("SELECT TRIM(RDB$PARAMETER_NAME) N FROM RDB$PROCEDURE_PARAMETERS "
                                      "WHERE RDB$PROCEDURE_NAME = '%1' AND RDB$PARAMETER_TYPE = %2 "
                                      "ORDER BY RDB$PARAMETER_NUMBER")
                           .arg(QString::fromLatin1(p.procedure))
                           .arg(kind),
                       QStringLiteral("N"));
            EXPECT_EQ(actual, Words(kind == 0 ? p.inputs : p.outputs))
                << p.procedure << (kind == 0 ? " inputs" : " outputs");
        }
    }
}

TEST_F(DbWeighingListProcedures, ListTakesTheDayNewestFirstWithDeletedRowsAndKinds) {
    Seed();
    // Both ends of the range are included, so the day stops at 23:59:59; a stop at the next
    // midnight would take in 9104.
    const QString day = QStringLiteral("'2026-03-10 00:00:00', '2026-03-10 23:59:59'");
    // The arguments are start, stop, kind and output unit as SQL text, and the ids are expected in
    // exactly this order.
    struct Case {
        QString args;
        QStringList ids;
    };
    // Kind -1 takes all kinds, while 0 and 1 select one: 9103 is of kind 2 and so appears only
    // with -1. It is also deleted, yet the list still shows it. A null date leaves that side open.
    // In the fourth case 9105 has the highest id but comes last, because the order goes by
    // creation date. The last case starts exactly at the creation time of 9104 and must include
    // it, with a null kind.
    const QList<Case> cases = {
        {day + QStringLiteral(", -1, 0"), {"9103", "9102", "9101"}},
        {day + QStringLiteral(", 1, 0"), {"9102"}},
        {day + QStringLiteral(", 0, 0"), {"9101"}},
        {QStringLiteral("NULL, NULL, -1, 0"), {"9104", "9103", "9102", "9101", "9105"}},
        {QStringLiteral("'2026-03-11 00:00:00', NULL, NULL, 0"), {"9104"}},
    };
    // These are the seven lists with the same four inputs. WEIGHTING_SELECT_LIST_CUSTOM_01 takes
    // only the dates and runs from oldest to newest, so it has its own test further down.
    for (const Case& c : cases)
        for (const char* procedure :
             {"WEIGHTING_SELECT_LIST", "WEIGHTING_SELECT_LIST_CUSTOM_02", "WEIGHTING_SELECT_LIST_CUSTOM_03",
              "WEIGHTING_SELECT_LIST_CUSTOM_QJ", "WEIGHTING_SELECT_LIST_C_PR",
              "WEIGHTING_SELECT_LIST_CHWEIGHER", "WEIGHTING_SELECT_LIST_PROD"})
            EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM %1(%2)").arg(QLatin1String(procedure), c.args)),
                      c.ids)
                << procedure << "(" << c.args.toStdString() << ")";
}

TEST_F(DbWeighingListProcedures, CustomListCarriesValuesSeriesAndConvertedWeights) {
    Seed();
    // An output unit of 0 keeps the weights in the unit they were stored in. The seed gives 9101
    // no name, and the list shows its id as NAME.
    const QSqlRecord kg = Row(QStringLiteral("SELECT * FROM WEIGHTING_SELECT_LIST_CUSTOM_02('2026-03-10 "
                                             "00:00:00', '2026-03-10 23:59:59', -1, 0) WHERE ID = 9101"));
    EXPECT_EQ(kg.value("NAME").toString(), "9101");
    EXPECT_EQ(kg.value("CUSTOM_400").toString(), "v400");
    EXPECT_EQ(kg.value("CUSTOM_449").toString(), "v449");
    EXPECT_EQ(kg.value("SERIES_NAME").toString(), "S-open");
    EXPECT_EQ(kg.value("SERIES_ACTIVE").toInt(), 1);
    EXPECT_EQ(kg.value("IS_MODIFIED").toInt(), 0);
    EXPECT_EQ(kg.value("ID_UNIT").toInt(), 23);
    EXPECT_DOUBLE_EQ(kg.value("VALUE_NET").toDouble(), 1500);

    // Unit 26 asks for tons: 1500, 2000 and 500 kg become 1.5, 2 and 0.5. ID_UNIT has to change
    // with them, since a caller labels the weights by it.
    const QSqlRecord tons = Row(QStringLiteral("SELECT * FROM WEIGHTING_SELECT_LIST_CUSTOM_02('2026-03-10 "
                                               "00:00:00', '2026-03-10 23:59:59', -1, 26) WHERE ID = 9101"));
    EXPECT_EQ(tons.value("ID_UNIT").toInt(), 26);
    EXPECT_DOUBLE_EQ(tons.value("VALUE_NET").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(tons.value("VALUE_GROSS").toDouble(), 2);
    EXPECT_DOUBLE_EQ(tons.value("VALUE_TARE").toDouble(), 0.5);
    EXPECT_TRUE(tons.value("VALUE_WGT_1").isNull()) << "a missing pass value stays empty, not 0";

    // Looks at three flags in one row: 9103 is deleted, was edited after its creation and belongs
    // to the inactive series.
    const QSqlRecord deleted = Row(
        QStringLiteral("SELECT * FROM WEIGHTING_SELECT_LIST_CUSTOM_02(NULL, NULL, -1, 0) WHERE ID = 9103"));
    EXPECT_EQ(deleted.value("IS_DELETED").toInt(), 1);
    EXPECT_EQ(deleted.value("IS_MODIFIED").toInt(), 1);
    EXPECT_EQ(deleted.value("SERIES_NAME").toString(), "S-closed");
    EXPECT_EQ(deleted.value("SERIES_ACTIVE").toInt(), 0) << "a closed series is not open";

    // 9104 is stored in grams, unit 25, and is asked for in kilograms, unit 23, so 700 becomes
    // 0.7. The conversion starts from the unit of each row and not from a fixed one.
    const QSqlRecord grams =
        Row(QStringLiteral("SELECT * FROM WEIGHTING_SELECT_LIST(NULL, NULL, -1, 23) WHERE ID = 9104"));
    EXPECT_EQ(grams.value("ID_UNIT").toInt(), 23);
    EXPECT_DOUBLE_EQ(grams.value("VALUE_NET").toDouble(), 0.7);
}

TEST_F(DbWeighingListProcedures, CustomColumnsFollowTheFlattenedValueMapping) {
    Seed();
    struct Case {
        const char* procedure;
        const char* column;
        const char* value;
    };
    // The same column name can have a different source in each list. CUSTOM_24 is the number from
    // DBL_24 in WEIGHTING_SELECT_LIST_CUSTOM_03 but the text from VAL_24 in
    // WEIGHTING_SELECT_LIST_PROD. VAL_1 of the QJ list is the field that other lists show as
    // CUSTOM_400.
    const Case cases[] = {
        {"WEIGHTING_SELECT_LIST", "CUSTOM_1", "code-1"},
        {"WEIGHTING_SELECT_LIST", "CUSTOM_8", "Contractor A"},
        {"WEIGHTING_SELECT_LIST", "CUSTOM_17", "17"},
        {"WEIGHTING_SELECT_LIST_CUSTOM_03", "CUSTOM_20", "line 20"},
        {"WEIGHTING_SELECT_LIST_CUSTOM_03", "CUSTOM_24", "24.5"},
        {"WEIGHTING_SELECT_LIST_CUSTOM_03", "CUSTOM_30", "30"},
        {"WEIGHTING_SELECT_LIST_CUSTOM_QJ", "VAL_1", "v400"},
        {"WEIGHTING_SELECT_LIST_PROD", "CUSTOM_24", "text 24"},
        {"WEIGHTING_SELECT_LIST_C_PR", "CUSTOM_17", "17"},
    };
    for (const Case& c : cases) {
        const QSqlRecord row = Row(QStringLiteral("SELECT * FROM %1(NULL, NULL, -1, 0) WHERE ID = 9101")
                                       .arg(QLatin1String(c.procedure)));
        // Numbers are converted and printed again, so 24.5 compares equal however many trailing
        // zeros the driver delivers. Texts such as code-1 do not convert and stay as they are.
        QString value = row.value(QLatin1String(c.column)).toString();
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (isNumber)
            value = QString::number(number);
        EXPECT_EQ(value, QLatin1String(c.value)) << c.procedure << "." << c.column;
    }
}

TEST_F(DbWeighingListProcedures, SearchFindsByNumberOrByTextIgnoringCaseWithoutFirstPasses) {
    Seed();
    // An empty text or number means that this criterion is not used. The dates stay open in the
    // first loop, so only the words and the number decide.
    struct Case {
        const char* text;
        const char* number;
        QStringList ids;
    };
    // The word sand occurs in 9104 twice, in the long note and in its dictionary item, but the
    // weighing must come once. 9103 is deleted and can still be found. With no criteria at all
    // every weighing but the first pass 9102 is returned, newest first.
    const QList<Case> cases = {
        {"", "3/2026", {"9103"}},  {"morning", "3/2026", {"9103"}}, // the number wins over the words
        {"", "2/2026", {}},                                         // first passes are never found
        {"MORNING", "", {"9101"}},                                  // short text, first pass left out
        {"gravel", "", {"9103"}},                                   // element name
        {"sand", "", {"9104"}},                                     // dictionary item and long text
        {"truck-7", "", {"9101"}},                                  // weighing identifier
        {"ghost", "", {}},                                          // a deleted value is not searched
        {"żółty", "", {"9104"}},                                    // Polish letters without regard to case
        {"no such words", "", {}}, {"", "", {"9104", "9103", "9101", "9105"}},
    };
    // All seven searches share these five inputs and must find the same weighings; they differ
    // only in the columns they return.
    for (const Case& c : cases)
        for (const char* procedure :
             {"WEIGHTING_SEARCH_LIST", "WEIGHTING_SEARCH_LIST_02", "WEIGHTING_SEARCH_LIST_03",
              "WEIGHTING_SEARCH_LIST_QJ", "WEIGHTING_SEARCH_LIST_C_PR", "WEIGHTING_SEARCH_LIST_CHWEIGHER",
              "WEIGHTING_SEARCH_LIST_PROD"})
            EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM %1(NULL, NULL, '%2', '%3', 0)")
                                 .arg(QLatin1String(procedure), QString::fromUtf8(c.text),
                                      QLatin1String(c.number))),
                      c.ids)
                << procedure << " text '" << c.text << "' number '" << c.number << "'";

    // The date range limits a search as well. Of the three weighings of the day 9102 drops out as
    // a first pass, which leaves 9103 and 9101.
    EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM WEIGHTING_SEARCH_LIST_02('2026-03-10 00:00:00', "
                                    "'2026-03-10 23:59:59', '', '', 0)")),
              QStringList({"9103", "9101"}));
    // A search converts weights just as the lists do, 1500 kg to 1.5 tons, and it also carries the
    // flattened custom values.
    const QSqlRecord tons =
        Row(QStringLiteral("SELECT * FROM WEIGHTING_SEARCH_LIST_02(NULL, NULL, '', '1/2026', 26)"));
    EXPECT_DOUBLE_EQ(tons.value("VALUE_NET").toDouble(), 1.5);
    EXPECT_EQ(tons.value("CUSTOM_400").toString(), "v400");
}

TEST_F(DbWeighingListProcedures, NumberedListCountsOldestFirstWithAttributeColumns) {
    Seed();
    // The seed already links 9103 to element 9201 through attribute 9, which this list shows as
    // ID_RAW_MATERIAL. The extra row adds attribute 8, the source of ID_COMPANY.
    Exec(QStringLiteral(
        "INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, VALUE_ID_ELEMENT, IS_DELETED) "
        "VALUES (9103, 8, 9201, 0)"));
    const QString sql = QStringLiteral(
        "SELECT * FROM WEIGHTING_SELECT_LIST_CUSTOM_01('2026-03-10 00:00:00', '2026-03-10 23:59:59')");
    // LP numbers the rows from 1 in the order they are returned, here by rising creation date. The
    // list has no input for the kind, so the first pass 9102 is counted, and so is the deleted
    // 9103.
    EXPECT_EQ(Column(sql, QStringLiteral("LP")), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Column(sql), QStringList({"9101", "9102", "9103"}));
    // NOTES comes from attribute 10. 9103 has no such value, and the missing note must not remove
    // the row from the list.
    EXPECT_EQ(Column(sql, QStringLiteral("NOTES")),
              QStringList({"Morning Delivery", "morning delivery", "<null>"}));
    EXPECT_EQ(Column(sql, QStringLiteral("ID_COMPANY")), QStringList({"<null>", "<null>", "9201"}));
    EXPECT_EQ(Column(sql, QStringLiteral("ID_RAW_MATERIAL")), QStringList({"<null>", "<null>", "9201"}));
}

// The lists and searches give the newest weighing first. Their first row
// must come without the engine reading the whole range first (to sort it):
// on a large database a month otherwise shows nothing for seconds.
TEST_F(DbWeighingListProcedures, NewestFirstListsGiveTheFirstRowWithoutReadingTheWholeRange) {
    // The last one is created 1999 * 20 = 39980 minutes after the start, on 28 March at 18:20, so
    // the whole set lies inside the month asked for below.
    constexpr int kWeighings = 2000; // one every 20 minutes through March
    // One block inserts all rows on the server, which saves 2000 separate statements. The ids run
    // from 10000 to 11999 and grow with the creation date, so the newest weighing has the highest
    // id.
    Exec(QStringLiteral(
             "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
             "INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_UNIT, VALUE_NET, WEIGHING_KIND, IS_DELETED, "
             "CREATION_DATE) VALUES (10000 + :I, :I || '/2026', 23, :I, 0, 0, "
             "DATEADD(:I * 20 MINUTE TO TIMESTAMP '2026-03-01 00:00:00')); "
             "I = I + 1; END END")
             .arg(kWeighings));
    const QString month = QStringLiteral("'2026-03-01 00:00:00', '2026-03-31 23:59:59'");
    // The placeholder takes the date range, so the same call can run once on an empty range and
    // once on the full month.
    const QStringList calls = {
        QStringLiteral("WEIGHTING_SELECT_LIST(%1, -1, 0)"),
        QStringLiteral("WEIGHTING_SELECT_LIST_CUSTOM_02(%1, -1, 0)"),
        QStringLiteral("WEIGHTING_SELECT_LIST_CUSTOM_03(%1, -1, 0)"),
        QStringLiteral("WEIGHTING_SELECT_LIST_C_PR(%1, -1, 0)"),
        QStringLiteral("WEIGHTING_SEARCH_LIST(%1, '', '', 0)"),
        QStringLiteral("WEIGHTING_SEARCH_LIST_02(%1, '', '', 0)"),
        QStringLiteral("WEIGHTING_SEARCH_LIST_PROD(%1, '', '', 0)"),
    };
    for (const QString& call : calls) {
        // The first call compiles the procedure, which reads the catalogue.
        Column(QStringLiteral("SELECT ID FROM ") + call.arg(QStringLiteral("'2020-01-01', '2020-01-02'")));
        const QString sql = QStringLiteral("SELECT ID FROM ") + call.arg(month);
        // Taken after the warm-up call and right before the measured one, so the difference
        // belongs to the list query and not to compiling the procedure.
        const qint64 before = RecordReads();
        // Only one row is fetched, and the query stays open while the reads are counted.
        // Forward-only mode keeps Qt from storing rows it has passed. Fetching the rest would read
        // the whole range and spoil the measurement.
        QSqlQuery list(connection->Connection());
        list.setForwardOnly(true);
        ASSERT_TRUE(list.exec(sql)) << sql.toStdString() << ": " << list.lastError().text().toStdString();
        ASSERT_TRUE(list.next()) << sql.toStdString();
        // Without Seed these are the only weighings the test creates, so the first row has to be
        // 10000 + 2000 - 1 = 11999. This also makes sure that the low read count was not gained by
        // giving up the order.
        EXPECT_EQ(list.value(0).toInt(), 10000 + kWeighings - 1) << sql.toStdString();
        // The limit is 2000 / 10 = 200 reads. Sorting would have to read all 2000 weighings first
        // and go far beyond it, while walking an index from the newest end stays below, with room
        // for the reads that the joined values and rows fetched ahead may cost.
        EXPECT_LT(RecordReads() - before, kWeighings / 10) << sql.toStdString();
    }
}

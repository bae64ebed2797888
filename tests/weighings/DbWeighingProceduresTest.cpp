/*
 * Runs the weighing procedures of the Firebird database as plain SQL and compares the rows they
 * return, with no manager code in between. Both tests go through one helper that turns a result
 * set into text lines, one per row, with the columns joined by a bar. The first test checks unit
 * conversion and text splitting from a table of statements. The second follows one series through
 * creation, lookup by name, deactivation and reactivation, so its statements depend on their
 * order.
 */
#include "cConnectionFb.h"
#include "support/FirebirdTestDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

class DbWeighingProcedures : public LocalDatabaseTest {
protected:
    // A statement that fails is reported and yields an empty list. NULL becomes "<null>", which
    // keeps it apart from an empty text. The query is local, so it has ended before the caller
    // runs its next statement.
    QStringList Rows(const QString& sql) {
        QStringList rows;
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        while (query.next()) {
            QStringList columns;
            for (int i = 0; i < query.record().count(); ++i)
                columns << (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
            rows << columns.join(QLatin1Char('|'));
        }
        return rows;
    }
};

} // namespace

TEST_F(DbWeighingProcedures, UnitConversionAndTextSplitting) {
    struct Case {
        const char* sql;
        QStringList rows;
    };
    // NULL converts as 0, and an unknown target unit (99) returns the value with its source unit.
    // TEXT_2_IDS stops at an empty piece, so '4,,5' gives just 4. An empty separator gives a
    // single NULL row.
    const QList<Case> cases = {
        {"EXECUTE PROCEDURE WEIGHING_VALUE_2_UNIT(5000000, 25, 26)", {"5|26"}},
        {"EXECUTE PROCEDURE WEIGHING_VALUE_2_UNIT(2, 23, 25)", {"2000|25"}},
        {"EXECUTE PROCEDURE WEIGHING_VALUE_2_UNIT(7, 23, 23)", {"7|23"}},
        {"EXECUTE PROCEDURE WEIGHING_VALUE_2_UNIT(NULL, 26, 23)", {"0|23"}},
        {"EXECUTE PROCEDURE WEIGHING_VALUE_2_UNIT(7, 23, 99)", {"7|23"}},
        {"select RESULT from TEXT_2_IDS('1, 2,3')", {"1", "2", "3"}},
        {"select RESULT from TEXT_2_IDS('4,,5')", {"4"}},
        {"select RESULT from TEXT_2_SPLIT('a; b ;c', ';')", {"a", "b", "c"}},
        {"select RESULT from TEXT_2_SPLIT('abc', '')", {"<null>"}},
    };
    for (const Case& c : cases) {
        QStringList rows = Rows(QString::fromLatin1(c.sql));
        for (QString& row : rows) {
            // Decimal results come back as "5.00000000"; compare the numbers.
            QStringList columns = row.split(QLatin1Char('|'));
            for (QString& column : columns) {
                bool ok = false;
                // Text that is no number, such as "<null>", fails the conversion and stays as it
                // is.
                const double number = column.toDouble(&ok);
                if (ok)
                    column = QString::number(number);
            }
            row = columns.join(QLatin1Char('|'));
        }
        EXPECT_EQ(rows, c.rows) << c.sql;
    }
}

TEST_F(DbWeighingProcedures, SeriesAreFoundByNameAndReactivatedWhenAsked) {
    const QStringList first = Rows(
        QStringLiteral("EXECUTE PROCEDURE WEIGHTING_SERIES_INSERT_UPDATE(0, 'S-1', 1, 0, 1, 1, NULL, NULL)"));
    ASSERT_EQ(first.size(), 1);
    // The ID is taken from the second column on.
    const QString id = first.first().section(QLatin1Char('|'), 1);
    EXPECT_EQ(Rows(QStringLiteral(
                       "EXECUTE PROCEDURE WEIGHTING_SERIES_INSERT_UPDATE(0, 'S-1', 1, 0, 1, 1, NULL, NULL)"))
                  .value(0)
                  .section(QLatin1Char('|'), 1),
              id);
    {
        // The statement's own transaction ends with the query.
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(
            query.exec(QStringLiteral("EXECUTE PROCEDURE WEIGHTING_SERIES_DEACTIVE(NULL, %1)").arg(id)));
    }
    EXPECT_FALSE(Rows(QStringLiteral("select ID from WEIGHTING_SERIES_SELECT_LIST(0, 1, 0)")).contains(id));
    // The sixth argument is now 2 instead of 1; the same ID comes back and the series is listed
    // again.
    EXPECT_EQ(Rows(QStringLiteral(
                       "EXECUTE PROCEDURE WEIGHTING_SERIES_INSERT_UPDATE(0, 'S-1', 1, 0, 1, 2, NULL, NULL)"))
                  .value(0)
                  .section(QLatin1Char('|'), 1),
              id);
    EXPECT_TRUE(Rows(QStringLiteral("select ID from WEIGHTING_SERIES_SELECT_LIST(0, 1, 0)")).contains(id));
    EXPECT_EQ(Rows(QStringLiteral("select ID from WEIGHTING_SERIES_SELECT_LIST(%1, 0, 1)").arg(id)),
              QStringList{id});
}

// The weighing log: rows written with their texts cut to what a row keeps,
// and read back by period, message type and scale.
#include "cConnectionFb.h"
#include "cManagerCustomScale.h"
#include "support/FirebirdTestDb.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// The manager is a singleton that outlasts a test body, so it is released after each test, while
// the base fixture is still set up.
class DbWeighingLog : public LocalDatabaseTest {
protected:
    void TearDown() override {
        TManagerCustomScale::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // "TYPE_MSG|INFO length|LOG_DATA length|weighing|scale" of each row the
    // selection returns.
    QStringList Selected(qint32 typeMsg, qint32 idScale, const QDateTime& start, const QDateTime& stop) {
        // Handed over by reference and filled by the manager. A NULL ID is printed as "null" so
        // that it can be told from a stored 0.
        QSqlQuery query;
        EXPECT_TRUE(
            TManagerCustomScale::GetInstance()->SelectWeighingLog(typeMsg, idScale, start, stop, query));
        QStringList rows;
        while (query.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(query.value("TYPE_MSG").toInt())
                        .arg(query.value("INFO").toString().size())
                        .arg(query.value("LOG_DATA").toString().size())
                        .arg(query.value("ID_WEIGHTING").isNull() ? QStringLiteral("null")
                                                                  : query.value("ID_WEIGHTING").toString())
                        .arg(query.value("ID_SCALE").isNull() ? QStringLiteral("null")
                                                              : query.value("ID_SCALE").toString());
        return rows;
    }
};

TEST_F(DbWeighingLog, RowsKeepTheirTextsCutAndAreSelectedByPeriodTypeAndScale) {
    TManagerCustomScale* manager = TManagerCustomScale::GetInstance();
    // Both texts are longer than a row keeps: 120 characters come back as 95 and 600 as 450.
    const QString info = QString(120, u'i');
    const QString data = QString(600, u'd');
    EXPECT_GT(manager->AddWeighingLog(0, 0, 4, 0, info, data), 0);
    EXPECT_GT(manager->AddWeighingLog(-1, 2, 5, 0, QStringLiteral("WS ERROR"), QStringLiteral("refused")), 0);

    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime before = now.addSecs(-3600);
    const QDateTime after = now.addSecs(3600);
    // A scale of 0 does not filter, and the IDs given as 0 are stored as NULL. In the next check a
    // type of -1 does not filter either, so scale 2 alone picks the second row.
    EXPECT_EQ(Selected(4, 0, before, after), QStringList{QStringLiteral("4|95|450|null|null")});
    EXPECT_EQ(Selected(-1, 2, before, after), QStringList{QStringLiteral("5|8|7|null|2")});
    EXPECT_EQ(Selected(-1, 0, QDateTime(), QDateTime()).size(), 2) << "open bounds";
    // This period ends an hour ago, before the rows were written.
    EXPECT_TRUE(Selected(4, 0, before.addDays(-1), before).isEmpty());
    EXPECT_TRUE(Selected(3, 0, before, after).isEmpty());
}

} // namespace

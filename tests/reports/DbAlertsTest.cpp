/*
 * Checks TManagerAlert against a local Firebird database: which no-weighing rules are due at a
 * given moment, which watched error text a scale's message matches, and what a failed save of the
 * rules' list leaves behind. The first two tests write their rows with plain SQL and ask the
 * manager for them; the third edits rules through the manager's data source and counts the rows
 * afterwards. The manager and the current user are singletons which the fixture prepares before a
 * test and releases after it.
 */
#include "cConnectionFb.h"
#include "cItemUser.h"
#include "cManagerAlert.h"
#include "cManagerUsers.h"
#include "support/FirebirdTestDb.h"
#include "uMessageTexts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The day is an offset from the Sunday: 0 is Sunday, 1 Monday, and -1 the Saturday before.
QDateTime At(int day, int h, int m, int s = 0, int ms = 0) {
    // 2026-05-31 is a Sunday, 2026-06-01 a Monday.
    return QDateTime(QDate(2026, 5, 31).addDays(day), QTime(h, m, s, ms));
}

class DbAlerts : public LocalDatabaseTest {
public:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or fatal failure in the base class ends only its own SetUp, so it has to be asked
        // for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        TUser admin;
        admin.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(admin);
        // The scales the rules refer to. The list save below relies on there being no scale 999.
        Exec("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (3, 'Three', 0)");
        Exec("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (4, 'Four', 0)");
        manager = TManagerAlert::GetInstance();
    }
    void TearDown() override {
        // The managers go before the base class tears down, so that neither carries one test's
        // rules or user into the next.
        TManagerAlert::FreeInstance();
        TManagerUsers::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }
    void Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        // The assertion leaves only Exec; the calling test runs on with a recorded failure.
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
    int Count(const QString& table) {
        QSqlQuery query(connection->Connection());
        query.exec(QStringLiteral("select count(*) from %1").arg(table));
        // A failed query gives -1, so it cannot pass for an empty table where a test expects 0.
        return query.next() ? query.value(0).toInt() : -1;
    }
    // A no-weighing rule written straight into the table (the save refuses
    // some of these); its ID.
    int Rule(int weekDay, const char* start, const char* stop, int interval, const char* scale = "NULL",
             int active = 1) {
        // The scale is put into the statement without quotes, so it may be NULL or a number; the
        // times get their quotes here.
        Exec(QStringLiteral(
                 "INSERT INTO ALERT_NO_WGT (WEEK_DAY, HOUR_START, HOUR_STOP, INTERVAL_MIN, ID_SCALE, "
                 "IS_ACTIVE, IS_DELETED) VALUES (%1, '%2', '%3', %4, %5, %6, 0)")
                 .arg(weekDay)
                 .arg(QLatin1String(start), QLatin1String(stop))
                 .arg(interval)
                 .arg(QLatin1String(scale))
                 .arg(active));
        // The insert does not name an ID, so the highest one is taken for the new row. That holds
        // as long as IDs grow and nothing else writes to the table.
        QSqlQuery query(connection->Connection());
        query.exec(QStringLiteral("select max(ID) from ALERT_NO_WGT"));
        return query.next() ? query.value(0).toInt() : 0;
    }

    TManagerAlert* manager = nullptr;
};

} // namespace

// The due check on the given moment: weekday (Sunday 1), window, minutes
// since the last weighing and since the window opened, scale.
TEST_F(DbAlerts, RulesAreDueInsideTheirWindowAfterTheirInterval) {
    // Only the IDs of these three are kept, as the three rules below them must not turn up in any
    // case.
    const int monday = Rule(2, "06:00", "14:00", 30);
    const int mondayScale3 = Rule(2, "06:00", "14:00", 30, "3");
    const int sunday = Rule(1, "06:00", "14:00", 30);
    Rule(2, "22:00", "02:00", 10);            // over midnight: never due
    Rule(2, "06:00", "14:00", 30, "NULL", 0); // inactive
    Rule(2, "06:00", "14:00", 0);             // no interval

    // The interval has to pass both since the last weighing and since the window opened. At 07:00
    // with a weighing at 06:10 that is 50 and 60 minutes, both over 30. At 06:20 the window has
    // been open for 20 minutes, so the rule waits although the last weighing was a day earlier. A
    // null last time does not hold a rule back.
    const struct {
        const char* name;
        QDateTime now;
        QDateTime last;
        int scale;
        QList<int> due;
    } cases[] = {
        {"Monday 07:00, last weighing 06:10", At(1, 7, 0), At(1, 6, 10), 4, {monday}},
        {"the scale's own rule too, in load order", At(1, 7, 0), At(1, 6, 10), 3, {monday, mondayScale3}},
        {"20 minutes into the window", At(1, 6, 20), At(0, 6, 0), 4, {}},
        {"weighed 10 minutes ago", At(1, 7, 0), At(1, 6, 50), 4, {}},
        {"never weighed", At(1, 7, 0), QDateTime(), 4, {monday}},
        {"Tuesday", At(2, 7, 0), At(0, 6, 0), 4, {}},
        {"a window over midnight", At(1, 23, 30), At(0, 6, 0), 4, {}},
        {"Sunday is day 1", At(0, 7, 0), At(-1, 6, 0), 4, {sunday}},
        {"within 86 ms after the stop", At(1, 14, 0, 0, 80), At(0, 6, 0), 4, {monday}},
        {"past the stop", At(1, 14, 0, 0, 200), At(0, 6, 0), 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> due;
        for (const auto& rule : manager->GetDueNoWgtAlerts(c.scale, c.last, c.now))
            due << rule->Id();
        EXPECT_EQ(due, c.due);
    }
    // The count takes no moment, only a scale: two of the six rules are left out for scale 3, and
    // for scale 4 the rule bound to scale 3 as well.
    EXPECT_EQ(manager->CountNoWgtAlerts(3), 4);
    EXPECT_EQ(manager->CountNoWgtAlerts(4), 3);
}

TEST_F(DbAlerts, TheFirstWatchedTextOfTheScaleMatchesTrimmedAndCaseBlind) {
    // The order of these inserts matters: " abc " is stored before "ERR" and wins for scale 3,
    // although ERR stands first in the message. The last text, "12", is inactive and stays in the
    // remainder.
    Exec("INSERT INTO ALERT_XH_ERROR (TEXT_ER, ID_SCALE, IS_ACTIVE, IS_DELETED) VALUES ('er', NULL, 1, 0)");
    Exec("INSERT INTO ALERT_XH_ERROR (TEXT_ER, ID_SCALE, IS_ACTIVE, IS_DELETED) VALUES (' abc ', 3, 1, 0)");
    Exec("INSERT INTO ALERT_XH_ERROR (TEXT_ER, ID_SCALE, IS_ACTIVE, IS_DELETED) VALUES ('ERR', 3, 1, 0)");
    Exec("INSERT INTO ALERT_XH_ERROR (TEXT_ER, ID_SCALE, IS_ACTIVE, IS_DELETED) VALUES ('12', NULL, 0, 0)");
    const struct {
        int scale;
        const char* text;
        QString rule, remainder;
    } cases[] = {
        {3, "ERR ABC 12", " abc ", "ERR  12"},
        {4, "ERR ABC 12", "", ""}, // "er" has two letters, the others are scale 3's
        {3, "nothing", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString remainder;
        const auto rule = TManagerAlert::MatchXhError(manager->GetXhErrorsForScale(c.scale),
                                                      QString::fromLatin1(c.text), remainder);
        // No match gives a null pointer, compared here as an empty text. A match returns the text
        // as stored, with its blanks, while the search ignores them: cutting ABC out of "ERR ABC
        // 12" leaves the blanks on both sides, hence "ERR  12".
        EXPECT_EQ(rule ? rule->TextEr() : QString(), c.rule);
        EXPECT_EQ(remainder, c.remainder);
    }
    const TEmailMessage mail =
        TManagerAlert::XhErrorMail(QStringLiteral(" a@vagomir.test "), QStringLiteral("Three"),
                                   QStringLiteral("ERR ABC 12"), QStringLiteral("ERR  12"), At(1, 7, 0));
    EXPECT_EQ(mail.Recipients, QStringLiteral("a@vagomir.test"));
    EXPECT_EQ(mail.Subject, QStringLiteral("Weight error at scale Three"));
    const QStringList lines = mail.Body.split(u'\n');
    // Stops here on another line count, since the lines are read by index below.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("there was an weight error, ERR ABC 12.")));
    EXPECT_EQ(lines[1], QStringLiteral("The weight error is approved by ERR  12."));
    EXPECT_EQ(lines[2], QString());
}

// The rules' list saves: one transaction, nothing stored on a failure and
// every row still modified; a window ending before it starts is refused.
TEST_F(DbAlerts, AFailedListSaveStoresNothingAndKeepsTheEdits) {
    TDataSourceAlertNoWgt* source = manager->GetNoWgtDataSource();
    for (int i = 0; i < 3; ++i)
        manager->AddNoWgtAlert();
    for (int row = 0; row < 3; ++row) {
        TAlertNoWgt* rule = source->Rule(row);
        rule->SetWeekDay(2 + row);
        rule->SetHourStart(QTime(6, 0));
        rule->SetHourStop(QTime(14, 0));
        rule->SetIntervalMin(30);
    }
    // The bad rule is the last one, so that the two valid rows before it would be left in the
    // table if the save did not roll back.
    source->Rule(2)->SetIdScale(999); // no such scale: the database refuses it

    TResultRec result = manager->SaveNoWgtAlerts();
    EXPECT_FALSE(result.IsOk);
    // On a failure the value is the index of the row at fault, here the third.
    EXPECT_EQ(result.Value, 2);
    EXPECT_EQ(Count("ALERT_NO_WGT"), 0);
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(source->Rule(row)->IsModified());
        // An ID kept from an insert that was rolled back would name a row the table does not hold.
        EXPECT_EQ(source->Rule(row)->Id(), 0);
    }

    // The third row is put right and the second spoilt, so the reported index must move from 2 to
    // 1.
    source->Rule(2)->SetIdScale(3);
    source->Rule(1)->SetHourStop(QTime(2, 0)); // 06:00 to 02:00
    result = manager->SaveNoWgtAlerts();
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Value, 1);
    EXPECT_EQ(result.Info, TServiceAlert::WindowEndsBeforeStartText());
    EXPECT_EQ(Count("ALERT_NO_WGT"), 0);

    source->Rule(1)->SetHourStop(QTime(14, 0));
    result = manager->SaveNoWgtAlerts();
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(Count("ALERT_NO_WGT"), 3);
    // Makes the manager read the rules from the table again, so that the checks below see what was
    // stored and not the edited objects.
    manager->MarkNoWgtForReload();
    ASSERT_EQ(manager->GetNoWgtAlerts().size(), 3);
    EXPECT_EQ(manager->GetNoWgtAlerts()[2]->IdScale(), 3);
    EXPECT_EQ(manager->GetNoWgtAlerts()[0]->HourStop(), QTime(14, 0));
}

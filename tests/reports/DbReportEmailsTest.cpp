#include "EmailTestSupport.h"
#include "TestPaths.h"
#include "cConnectionFb.h"
#include "cItemSettings.h"
#include "cManagerReports.h"
#include "cManagerSettings.h"
#include "cServiceEmail.h"
#include "support/FirebirdTestDb.h"
#include "support/ScopedEnv.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Seconds are always zero, which is enough here because the expected texts stop at minutes.
QDateTime At(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

// A period is the last complete one before now, so the running day, week or month is never
// covered. Sunday 31 May 2026 still belongs to the week from 25 May, so its weekly period is 18 to
// 24 May; one day later, on Monday 1 June, that same week is complete and becomes the period.
TEST(ReportEmailPeriods, DayWeekAndMonthCountBackFromNow) {
    const struct {
        const char* name;
        QDateTime now;
        QString day, week, month;
    } cases[] = {
        {"a Monday", At(2026, 6, 1, 8), "2026-05-31 00:00 - 2026-05-31 23:59",
         "2026-05-25 00:00 - 2026-05-31 23:59", "2026-05-01 00:00 - 2026-05-31 23:59"},
        {"a Sunday", At(2026, 5, 31, 23, 59), "2026-05-30 00:00 - 2026-05-30 23:59",
         "2026-05-18 00:00 - 2026-05-24 23:59", "2026-04-01 00:00 - 2026-04-30 23:59"},
        {"1 March of a leap year", At(2028, 3, 1), "2028-02-29 00:00 - 2028-02-29 23:59",
         "2028-02-21 00:00 - 2028-02-27 23:59", "2028-02-01 00:00 - 2028-02-29 23:59"},
        {"1 March of a common year", At(2027, 3, 1), "2027-02-28 00:00 - 2027-02-28 23:59",
         "2027-02-22 00:00 - 2027-02-28 23:59", "2027-02-01 00:00 - 2027-02-28 23:59"},
        {"New Year's Day", At(2027, 1, 1, 0, 1), "2026-12-31 00:00 - 2026-12-31 23:59",
         "2026-12-21 00:00 - 2026-12-27 23:59", "2026-12-01 00:00 - 2026-12-31 23:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TItemEmailDates> periods = TItemEmailDates::Periods(true, true, true, c.now);
        ASSERT_EQ(periods.size(), 3);
        EXPECT_EQ(periods[0].Text(), c.day);
        EXPECT_EQ(periods[1].Text(), c.week);
        EXPECT_EQ(periods[2].Text(), c.month);
        // Text() shows minutes only, so the exact end is checked here: a stop at 23:59:00 would
        // give the same text but lose the weighings of the last minute.
        EXPECT_EQ(periods[2].DateStop.time(), QTime(23, 59, 59, 999));
    }
    // Only the flags set, in their order; a flag's setter rebuilds them.
    TItemEmail item([] { return At(2026, 6, 1, 8); });
    // Monthly is set before daily on purpose: the list still has the day first, so its order comes
    // from the kind of period and not from the order of the setter calls.
    item.SetEmailMonthly(true);
    item.SetEmailDaily(true);
    ASSERT_EQ(item.Periods().size(), 2);
    EXPECT_EQ(item.Periods()[0].Kind, TItemEmailDates::Day);
    EXPECT_EQ(item.Periods()[1].Kind, TItemEmailDates::Month);
}

// Fixture for the database tests. It keeps the manager, the clock and a private cache folder for
// one test, and gives helpers that write definitions, history and weighings and run a sending to
// its end.
class DbReportEmails : public LocalDatabaseTest {
public:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // The base set-up can skip or fail the test. A return in it only leaves the base method,
        // so the state must be asked here before the manager is touched; manager then stays null.
        if (IsSkipped() || HasFatalFailure())
            return;
        manager = TManagerReports::GetInstance();
        manager->Service().SetLiveViewParam([](qint32) { return QString(); });
        // The lambdas stand in for what the application would supply. Now captures the fixture and
        // reads the member at each call, so a later assignment to now takes effect without setting
        // the lookups again. The limit attribute types are 0 in these tests.
        manager->SetLookups(
            {.HeadTexts = [](const TInputForReport&) { return TReportHeadTexts(); },
             .MinAttributeType = [] { return 0; },
             .MaxAttributeType = [] { return 0; },
             .TemplatesFolder = [] { return TestPaths::Source(QStringLiteral("/reportlayer/templates/")); },
             .Now = [this] { return now; }});
    }
    // Runs after a skipped set-up too, so it goes through the static calls and not through the
    // manager pointer. The manager was given lambdas that point to this fixture and must be
    // released before the fixture is destroyed.
    void TearDown() override {
        TManagerReports::FreeInstance();
        TManagerSettings::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }
    // ASSERT_TRUE returns from this helper only: after a failed statement the test is marked as
    // failed but its body goes on with the next line.
    void Exec(const QString& sql) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
    // Gives one string per row with the cells joined by a bar, so a whole result compares with a
    // string list: status -1 and send type 1 read as "-1|1". A NULL cell becomes an empty text.
    QStringList Rows(const QString& sql) {
        QSqlQuery query(connection->Connection());
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        QStringList rows;
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.record().count(); ++i)
                cells << query.value(i).toString();
            rows << cells.join(u'|');
        }
        return rows;
    }
    // A stored definition of weighing type 295 sorted by net; its ID.
    qint32 Template(const QString& name, const QString& address, bool daily, bool weekly, bool monthly) {
        // Input and fields belong to the manager and keep the values of an earlier call, so both
        // are emptied before a new definition is built.
        manager->Input().Reset();
        manager->Input().SetIdWeightingType(295);
        manager->Input().SetIdSortField(-3);
        manager->ReportFields().clear();
        // The name bound here hides the parameter of the same name inside the loop; SaveTemplate
        // below the loop gets the parameter again.
        for (const auto& [id, dataType, name] :
             {std::tuple{-7, 17, "Weighing number"}, std::tuple{-3, 12, "Net"}}) {
            // The constructor takes a position counted from 1, so the size is read before the
            // field is appended: the first field gets 1 and the second 2.
            auto field = std::make_shared<TReportField>(int(manager->ReportFields().size()) + 1);
            field->SetIdField(id);
            field->SetIdAttributeType(id);
            field->SetIdDataType(dataType);
            field->SetName(QString::fromLatin1(name));
            field->SetIsActive(true);
            field->SetChecked(true);
            manager->ReportFields().append(field);
        }
        TResultRec result;
        manager->SaveTemplate(name, false, false, result);
        EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
        // The subscription is written directly to the columns of the saved row, which is why the
        // save must come first and give its ID. The address goes into the SQL as it is, so it must
        // not contain a quote.
        Exec(QStringLiteral(
                 "UPDATE SERIALIZATION SET EMAIL_ADDRESS = '%1', EMAIL_DAILY = %2, EMAIL_WEEKLY = %3, "
                 "EMAIL_MONTHLY = %4 WHERE ID = %5")
                 .arg(address)
                 .arg(daily ? 1 : 0)
                 .arg(weekly ? 1 : 0)
                 .arg(monthly ? 1 : 0)
                 .arg(result.Value));
        return result.Value;
    }
    // Records one earlier sending. sendType is 1 for daily, 2 for weekly and 3 for monthly; status
    // is 1 for sent and -1 for failed. The moment is written explicitly, since the due check
    // compares it with the fixture's clock.
    void History(qint32 id, int sendType, int status, const QDateTime& at) {
        Exec(QStringLiteral(
                 "INSERT INTO EMAIL_HISTORY (EMAIL_TYPE, ID_SERIALIZATION, EMAIL_STATUS, SEND_TYPE, "
                 "IS_DELETED, CREATION_DATE) VALUES (1, %1, %2, %3, 0, '%4')")
                 .arg(id)
                 .arg(status)
                 .arg(sendType)
                 .arg(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    }
    // Tare is 0, so net and gross are the same number. Both %1 markers take the ID, so 9701 gets
    // the number W9701, and the scale is the row 9001 that the test inserts first.
    void Weighing(int id, double net, const QDateTime& at) {
        Exec(QStringLiteral("INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, "
                            "VALUE_NET, VALUE_GROSS, VALUE_TARE, IS_DELETED, CREATION_DATE) "
                            "VALUES (%1, 'W%1', 9001, 295, 23, %2, %2, 0, 0, '%3')")
                 .arg(id)
                 .arg(net)
                 .arg(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    }
    // What is due, as "<id> <daily><weekly><monthly>".
    QStringList Due(qint32 templateId) {
        // A service of its own, apart from the manager's, with the fixture's clock. A templateId
        // of 0 asks for whatever is due, any other ID for that definition alone.
        TServiceEmail service(nullptr, [this] { return now; });
        TItemEmailList list;
        EXPECT_TRUE(service.LoadToSend(templateId, list));
        QStringList due;
        for (const auto& item : list)
            due << QStringLiteral("%1 %2%3%4")
                       .arg(item->IdSerialization())
                       .arg(int(item->EmailDaily()))
                       .arg(int(item->EmailWeekly()))
                       .arg(int(item->EmailMonthly()));
        return due;
    }
    // Changes the settings object in place, so a test may call it again to move from a closed port
    // to a listening one between two runs.
    void UseServer(const QString& port) {
        TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
        settings->SetEmailIsActive(true);
        settings->SetEmailHost(QStringLiteral("127.0.0.1"));
        settings->SetEmailPort(port.toInt());
        settings->SetEmailSender(QStringLiteral("waga@vagomir.test"));
        settings->SetEmailAuthType(1);
        settings->SetEmailUseTLS(0);
    }
    // Turns the callback interface into a plain call: it returns the error text, which is empty
    // after a successful sending. The loop is also the context object passed with the callback.
    QString Run(qint32 templateId = 0) {
        QEventLoop loop;
        QString text = QStringLiteral("(no answer)");
        manager->SendReportEmails(templateId, &loop, [&](const QString& errorText) {
            text = errorText;
            loop.quit();
        });
        // The callback may already have run inside SendReportEmails. A quit before exec has no
        // effect, so starting the loop then would wait forever; the unchanged placeholder text
        // tells that the answer is still to come.
        if (text == QStringLiteral("(no answer)"))
            loop.exec();
        return text;
    }

    // The first sheet's cells of a mailed workbook, read back by an
    // independent reader (openpyxl); empty when it could not be read.
    static QJsonObject AttachedSheetCells(const QByteArray& raw, const char* fileName) {
        QTemporaryDir folder;
        const QString book = folder.filePath(QStringLiteral("attached.xlsx"));
        QFile file(book);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(SmtpPeer::Part(raw, QByteArray("filename=\"") + fileName + '"'));
        // Closing flushes the buffered bytes, so the other process finds the complete workbook.
        file.close();
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {TestPaths::Source(QStringLiteral("/tests/support/peers/xlsx_dump.py")), book});
        if (!python.waitForFinished(30000))
            return {};
        // Each step of this chain accepts bad input: invalid JSON gives an empty document, and a
        // missing key or first element gives an empty object. A failed script therefore ends as an
        // empty result, as a timeout does.
        return QJsonDocument::fromJson(python.readAllStandardOutput())
            .object()
            .value("sheets")
            .toArray()
            .at(0)
            .toObject()
            .value("cells")
            .toObject();
    }

    TManagerReports* manager = nullptr;
    // Read once for each test, so the weighings and the expected periods are counted from the same
    // day even when midnight passes during the test.
    QDateTime now = QDateTime::currentDateTime();
    // The report files go below the user's cache folder: the test's own.
    QTemporaryDir cache;
    // Must be declared after cache, because members are initialised in this order and it uses the
    // folder's path. Destruction goes the other way, so the folder outlives this object.
    ScopedEnv cacheHome{"XDG_CACHE_HOME", QFile::encodeName(cache.path())};
};

// The due check on the given moment: a flag sent successfully in its day,
// week (Monday to Sunday, across New Year too) or month is left out.
TEST_F(DbReportEmails, ASubscriptionIsDueUntilItsPeriodWasSentSuccessfully) {
    // With the history below, the first case leaves A nothing, since both its flags were sent, and
    // leaves B the weekly one that failed. On Saturday 2 January A's daily flag is due again but
    // its week still runs to 3 January, while B's month has changed. On Monday 4 January A's week
    // is new as well.
    const qint32 a = Template(QStringLiteral("A"), QStringLiteral("a@vagomir.test"), true, true, false);
    const qint32 b = Template(QStringLiteral("B"), QStringLiteral("b@vagomir.test"), false, true, true);
    // The address is a single space, so it checks that a blank address counts as none and not
    // merely an empty one.
    const qint32 none = Template(QStringLiteral("No address"), QStringLiteral(" "), true, true, true);
    Template(QStringLiteral("No flag"), QStringLiteral("c@vagomir.test"), false, false, false);
    History(a, 1, 1, At(2026, 12, 30, 9));  // daily, Wednesday
    History(a, 2, 1, At(2026, 12, 30, 9));  // weekly, Wednesday of the New Year week
    History(b, 2, -1, At(2026, 12, 30, 9)); // failed: does not count
    History(b, 3, 1, At(2026, 12, 3, 9));   // monthly in December

    const struct {
        const char* name;
        QDateTime now;
        QStringList due;
    } cases[] = {
        {"the same day", At(2026, 12, 30, 18), {QString("%1 010").arg(b)}},
        {"Saturday after New Year, same week",
         At(2027, 1, 2, 8),
         {QString("%1 100").arg(a), QString("%1 011").arg(b)}},
        {"the next Monday", At(2027, 1, 4, 8), {QString("%1 110").arg(a), QString("%1 011").arg(b)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.now;
        EXPECT_EQ(Due(0), c.due);
    }
    // Asked for one template, every flag comes back whatever was sent.
    now = At(2026, 12, 30, 18);
    EXPECT_EQ(Due(a), QStringList{QString("%1 110").arg(a)});
    // Asking by ID skips the history check but not the address check.
    EXPECT_TRUE(Due(none).isEmpty());

    // The whole name of the template comes back.
    const QString longName = QString(90, u'N');
    const qint32 wide = Template(longName, QStringLiteral("w@vagomir.test"), true, false, false);
    TServiceEmail service(nullptr, [this] { return now; });
    TItemEmailList list;
    ASSERT_TRUE(service.LoadToSend(wide, list));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]->ReportName(), longName);
}

// A scheduled run on the database: each due period's report is made, mailed
// as an .xlsx over one connection and recorded; a run with the server down
// records the failures and the next run sends them.
TEST_F(DbReportEmails, AScheduledRunMailsTheReportsAndRecordsThem) {
    Exec("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (9001, 'Line scale', 0)");
    const QDate today = now.date();
    // Going to the first of the month before stepping back keeps the date from being clamped to a
    // shorter month. The 15th, used for the second weighing, exists in every month and can never
    // be yesterday, so it belongs to the monthly report alone.
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addMonths(-1);
    Weighing(9701, 125.5, QDateTime(today.addDays(-1), QTime(10, 0)));
    Weighing(9702, 300, QDateTime(lastMonth.addDays(14), QTime(10, 0)));
    // One second past midnight lies just after the end of the daily period, so a stop set too late
    // would let the 999 in.
    Weighing(9703, 999, QDateTime(today, QTime(0, 0, 1))); // today: in no period
    // Two addresses in one definition make one mail with two recipients, not two mails: the two
    // mails expected below are the two periods.
    const qint32 id = Template(QStringLiteral("Dzienny"), QStringLiteral("a@vagomir.test; b@vagomir.test"),
                               true, false, true);

    // The server down: nothing is sent, both periods are recorded as failed.
    UseServer(ClosedPort());
    EXPECT_FALSE(Run().isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select EMAIL_STATUS, SEND_TYPE from EMAIL_HISTORY order by ID")),
              QStringList({"-1|1", "-1|3"}));
    EXPECT_FALSE(Rows(QStringLiteral("select INFO from EMAIL_HISTORY")).first().isEmpty());

    SmtpPeer peer(SmtpPeer::Plain);
    UseServer(QString::number(peer.WaitReady()));
    // The failed rows of the first run do not count as sent, so both periods are due again without
    // any change to the definition.
    EXPECT_EQ(Run(), QString());
    const QList<SmtpPeer::TMail>& mails = peer.Mails(2);
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(peer.Sessions(), 1);
    // The weekly flag is off, so index 1 is the month here and not the week.
    const QList<TItemEmailDates> periods = TItemEmailDates::Periods(true, false, true, now);
    EXPECT_EQ(SmtpPeer::Subject(mails[0].Raw), QStringLiteral("Report Dzienny (%1)").arg(periods[0].Text()));
    EXPECT_EQ(SmtpPeer::Subject(mails[1].Raw), QStringLiteral("Report Dzienny (%1)").arg(periods[1].Text()));
    EXPECT_EQ(mails[0].Recipients, QStringList({"a@vagomir.test", "b@vagomir.test"}));
    // The status condition leaves out the failures of the first run and compares only what this
    // run recorded.
    EXPECT_EQ(Rows(QStringLiteral("select EMAIL_STATUS, SEND_TYPE, EMAIL_SUBJECT from EMAIL_HISTORY "
                                  "where EMAIL_STATUS = 1 order by ID")),
              QStringList({QStringLiteral("1|1|Report Dzienny (%1)").arg(periods[0].Text()),
                           QStringLiteral("1|3|Report Dzienny (%1)").arg(periods[1].Text())}));

    // The daily attachment holds only yesterday's weighing.
    const QJsonObject cells = AttachedSheetCells(mails[0].Raw, "Dzienny 1.xlsx");
    // An unreadable workbook gives no cells, and the checks below that 300 and 999 are absent
    // would pass on it.
    ASSERT_FALSE(cells.isEmpty());
    QStringList values;
    // Going through QVariant turns numbers and texts into strings alike, so a value is found
    // whichever way the sheet stores it.
    for (const QJsonValue& cell : cells)
        values << cell.toObject().value("value").toVariant().toString();
    EXPECT_TRUE(values.contains(QStringLiteral("125.5")));
    EXPECT_FALSE(values.contains(QStringLiteral("300")));
    EXPECT_FALSE(values.contains(QStringLiteral("999")));
    // The report files do not stay behind.
    EXPECT_TRUE(QDir(THelpFunctions::GetTempBaseFolder() + QStringLiteral("ZBRN_TEMP/"))
                    .entryList({QStringLiteral("mail-*")}, QDir::Dirs)
                    .isEmpty());

    // The same day again: nothing is due, nothing is sent.
    EXPECT_EQ(Run(), strtxtManagerCustomTerminal_008());
    EXPECT_EQ(peer.Mails().size(), 2);
    // Asked for the template, both periods go again.
    EXPECT_EQ(Run(id), QString());
    EXPECT_EQ(peer.Mails(4).size(), 4);
}

// A period without weighings is mailed once with its text; a definition
// that cannot be run mails nothing and is offered again.
TEST_F(DbReportEmails, AnEmptyPeriodIsMailedOnceAndABrokenDefinitionIsRetried) {
    SmtpPeer peer(SmtpPeer::Plain);
    UseServer(QString::number(peer.WaitReady()));
    const qint32 empty =
        Template(QStringLiteral("Pusty"), QStringLiteral("a@vagomir.test"), true, false, false);
    const qint32 broken =
        Template(QStringLiteral("Zepsuty"), QStringLiteral("b@vagomir.test"), true, false, false);
    // The settings of a definition are child rows with a name and a text value. Setting the
    // weighing type to 0 after the save gives a definition that is still due but cannot be run.
    Exec(QStringLiteral(
             "UPDATE SERIALIZATION SET VALUE_STR = '0' WHERE ID_PARENT = %1 AND NAME = 'IdWeightingType'")
             .arg(broken));

    const QString text = Run();
    // The run returns the error of the broken definition although the other one was mailed: one
    // failure does not stop the rest.
    EXPECT_EQ(text, strtxtManagerReports009());
    const QList<SmtpPeer::TMail>& mails = peer.Mails(1);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].Recipients, QStringList{QStringLiteral("a@vagomir.test")});
    EXPECT_EQ(SmtpPeer::Part(mails[0].Raw, "text/html"), (strtxtManagerReports010() + "<br>\r\n").toUtf8());
    EXPECT_FALSE(mails[0].Raw.contains("filename="));
    // The empty report counts as sent, with nothing after the last bar because it has no INFO; the
    // broken one keeps its error text there. That status is why only the broken one is still due
    // below.
    EXPECT_EQ(
        Rows(QStringLiteral("select ID_SERIALIZATION, EMAIL_STATUS, INFO from EMAIL_HISTORY order by ID")),
        QStringList({QStringLiteral("%1|1|").arg(empty),
                     QStringLiteral("%1|-1|%2").arg(broken).arg(strtxtManagerReports009())}));
    EXPECT_EQ(Due(0), QStringList{QStringLiteral("%1 100").arg(broken)});
}

// The sheet of one series goes to the configured receivers (the later ones
// as Bcc) with the net in tonnes; an empty series mails nothing.
TEST_F(DbReportEmails, ASeriesIsMailedAsASheetInTonnes) {
    SmtpPeer peer(SmtpPeer::Plain);
    UseServer(QString::number(peer.WaitReady()));
    TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    // The spaces around the list and after the semicolon must be trimmed, since the recipients are
    // compared without them.
    settings->SetEmailReceiver(QStringLiteral(" biuro@vagomir.test; hala@vagomir.test "));
    // Waits in the same way as Run, with the placeholder text guarding against an answer that came
    // before the loop started.
    const auto emailSeries = [this](qint32 seriesId) {
        QEventLoop loop;
        QString text = QStringLiteral("(no answer)");
        manager->EmailSeriesReport(seriesId, &loop, [&](const QString& errorText) {
            text = errorText;
            loop.quit();
        });
        if (text == QStringLiteral("(no answer)"))
            loop.exec();
        return text;
    };
    QSqlQuery query(connection->Connection());
    ASSERT_TRUE(
        query.exec("EXECUTE PROCEDURE WEIGHTING_SERIES_INSERT_UPDATE(0, 'S-7', 1, 0, 1, 0, NULL, NULL)") &&
        query.next());
    // The procedure returns one row with the ID in its second column. It must be read now, because
    // the next exec on the same query replaces the row.
    const qint32 series = query.value(1).toInt();
    ASSERT_TRUE(
        query.exec("EXECUTE PROCEDURE WEIGHTING_SERIES_INSERT_UPDATE(0, 'Pusta', 1, 0, 1, 0, NULL, NULL)") &&
        query.next());
    const qint32 emptySeries = query.value(1).toInt();
    Exec("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (9802, 'Złom', 2, "
         "1, 0)");
    Exec("INSERT INTO ELEMENT_ATTR_VALUES (ID_ELEMENT, ID_ATTRIBUTE_TYPE, VALUE_TEXT_100, IS_DELETED) "
         "VALUES (9802, 1, '17 04 05', 0)");
    Exec("INSERT INTO ELEMENTS (ID, NAME, ID_ELEMENT_TYPE, IS_ACTIVE, IS_DELETED) VALUES (9803, 'Hala B', 2, "
         "1, 0)");
    // 1250 in unit 23 must come out as 1.25 and 2.5 in unit 26 must stay 2.5, so the conversion
    // depends on the unit of each weighing. The minutes come from the ID, 9711 giving 08:11 and
    // 9712 giving 08:12, which puts the rows in a known order.
    for (const auto& [id, net, unit] : {std::tuple{9711, 1250.0, 23}, std::tuple{9712, 2.5, 26}}) {
        Exec(QStringLiteral("INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_WEIGHTING_TYPE, ID_UNIT, VALUE_NET, "
                            "VALUE_GROSS, VALUE_TARE, IS_DELETED, CREATION_DATE, ID_WEIGHTING_SERIES) "
                            "VALUES (%1, 'W%1', 295, %2, %3, %3, 0, 0, '2026-05-04 08:%4:00', %5)")
                 .arg(id)
                 .arg(unit)
                 .arg(net)
                 .arg(id - 9700)
                 .arg(series));
        // Attribute 9 leads to the element whose name and code fill columns F and E; attribute 97
        // leads to the one shown as the hall in column D and in the subject.
        for (const auto& [attr, element] : {std::pair{9, 9802}, std::pair{97, 9803}})
            Exec(QStringLiteral("INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, "
                                "VALUE_ID_ELEMENT, IS_DELETED) VALUES (%1, %2, %3, 0)")
                     .arg(id)
                     .arg(attr)
                     .arg(element));
    }

    // The empty series goes first, so the single mail counted below also shows that it sent
    // nothing.
    EXPECT_EQ(emailSeries(emptySeries), QStringLiteral("NO DATA"));
    EXPECT_EQ(emailSeries(series), QString());
    const QList<SmtpPeer::TMail>& mails = peer.Mails(1);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(SmtpPeer::Subject(mails[0].Raw), QStringLiteral("Raport nr S-7 dla hali Hala B"));
    EXPECT_EQ(mails[0].Recipients, QStringList({"biuro@vagomir.test", "hala@vagomir.test"}));
    EXPECT_FALSE(mails[0].Raw.contains("hala@vagomir.test")) << "the later receivers are Bcc";

    const QJsonObject cells = AttachedSheetCells(mails[0].Raw, "Raport 1.xlsx");
    ASSERT_FALSE(cells.isEmpty());
    // A missing cell gives an empty text, so a gap in the sheet fails the comparison and does not
    // stop the test.
    const auto cell = [&cells](const char* name) {
        return cells.value(QLatin1String(name)).toObject().value("value").toVariant().toString();
    };
    const QStringList header{cell("A1"), cell("B1"), cell("C1"), cell("D1"),
                             cell("E1"), cell("F1"), cell("G1")};
    EXPECT_EQ(header, QStringList({"Lp.", "Data ważenia/godzina", "Odbierający", "Hala", "Kod odpadu",
                                   "Nazwa", "Ilość [t]"}));
    EXPECT_EQ(QStringList({cell("A2"), cell("D2"), cell("E2"), cell("F2"), cell("G2")}),
              QStringList({"1", "Hala B", "17 04 05", "Złom", "1.25"}));
    EXPECT_EQ(QStringList({cell("A3"), cell("G3")}), QStringList({"2", "2.5"}));

    // E-mail without a receiver does nothing.
    settings->SetEmailReceiver(QStringLiteral("  "));
    // The text is empty just as after a successful sending, so only the unchanged mail count shows
    // that nothing went out.
    EXPECT_EQ(emailSeries(series), QString());
    EXPECT_EQ(peer.Mails().size(), 1);
    EXPECT_TRUE(QDir(THelpFunctions::GetTempBaseFolder() + QStringLiteral("ZBRN_TEMP/"))
                    .entryList({QStringLiteral("mail-*")}, QDir::Dirs)
                    .isEmpty());
}

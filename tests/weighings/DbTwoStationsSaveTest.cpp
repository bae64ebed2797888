// Two or three stations saving weighings on one Firebird server at the same
// moment: each thread is a station with its own connection, as separate
// programs are.
#include "cConnectionFb.h"
#include "cServiceCustomScale.h"
#include "support/FirebirdTestDb.h"
#include "support/SuiteFirebirdServer.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

#include <QImage>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <latch>
#include <thread>

namespace {

constexpr qint32 kType = 700;
constexpr qint32 kTicket = 1001; // a unique short text
constexpr qint32 kScale = 2;
constexpr qint32 kNumberPerYear = 1;

struct TStation {
    QList<qint32> Stored; // weighing IDs
    QStringList Errors;
};

// What a station does with its weighing before saving it (i: the weighing's
// index at this station); returns the save's action type.
using TPrepare = std::function<qint32(TServiceCustomScale& service, TCustomScaleWeighing& scale, int i)>;

class DbTwoStationsSave : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SuiteFirebirdServer::Start(); }
    static void TearDownTestSuite() { SuiteFirebirdServer::Stop(); }

    void SetUp() override {
        REQUIRE_SUITE_FIREBIRD_SERVER();
        server = SuiteFirebirdServer::Get();
        QString error;
        path = SuiteFirebirdServer::CopyForTest(FirebirdTestDb::Kind::Full, error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        ASSERT_TRUE(Connect(db)) << db.LastError().toStdString();
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, 'T', 1, 0)")
                .arg(kType));
        Sql(QStringLiteral("INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, "
                           "IS_DELETED) VALUES (%1, 'Ticket', 17, 0, 1, 0)")
                .arg(kTicket));
        Sql(QStringLiteral("INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, "
                           "NUMBER_ON_LIST, IS_UNIQUE, IS_DELETED) VALUES (%1, %2, 1, 1, 0)")
                .arg(kType)
                .arg(kTicket));
    }
    void TearDown() override { db.Disconnect(); }

    bool Connect(TConnectionFb& connection) {
        return connection.Connect(server->Server(), path, server->User(), server->Password(), false);
    }
    void Sql(const QString& sql) {
        QSqlQuery query(db.Connection());
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString() << "\n" << sql.toStdString();
    }
    QVariantList Column(const QString& sql) {
        QVariantList values;
        QSqlQuery query(db.Connection());
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        while (query.next())
            values << query.value(0);
        return values;
    }
    int Count(const QString& sql) { return Column(sql).value(0).toInt(); }

    // A new weighing of the station's own.
    static void NewWeighing(TServiceCustomScale& service, TCustomScaleWeighing& scale, double gross,
                            qint32 idScale = kScale) {
        scale.SetId(idScale);
        scale.SetIdUnit(23);
        scale.SetAccuracy(2);
        scale.WeightingItem.ResetForNewWeighing();
        scale.WeightingItem.SetIdScale(idScale);
        scale.WeightingItem.SetIdWeightingType(kType);
        scale.WeightingItem.SetValueGross(gross);
        service.BuildAttributeValues(kType, scale.ListAttributeValues);
    }

    // The stations start together and save count weighings each; a
    // station's scale is given by scaleOf (its number from 1).
    void RunStations(
        int count, const TPrepare& prepare, std::vector<TStation>& stations,
        const std::function<qint32(int)>& scaleOf = [](int) { return kScale; },
        const QString& seriesText = QString()) {
        std::latch start(std::ptrdiff_t(stations.size()));
        auto station = [&](TStation& out, int number) {
            TConnectionFb connection;
            const bool connected = Connect(connection);
            start.arrive_and_wait();
            if (!connected) {
                out.Errors << connection.LastError();
                return;
            }
            TServiceCustomScale service(&connection);
            for (int i = 0; i < count; ++i) {
                TCustomScaleWeighing scale;
                NewWeighing(service, scale, 1000 * number + i, scaleOf(number));
                const qint32 action = prepare(service, scale, i);
                TResultRec result;
                service.DoWeighing(action, 1, result, scale, seriesText, 0, kNumberPerYear);
                if (result.IsOk && result.ValueID > 0)
                    out.Stored << result.ValueID;
                else
                    out.Errors << result.Info;
            }
            connection.Disconnect();
        };
        std::vector<std::thread> threads;
        for (size_t i = 0; i < stations.size(); ++i)
            threads.emplace_back(station, std::ref(stations[i]), int(i) + 1);
        for (std::thread& thread : threads)
            thread.join();
    }
    void RunTwoStations(int count, const TPrepare& prepare, TStation& first, TStation& second) {
        std::vector<TStation> stations(2);
        RunStations(count, prepare, stations);
        first = stations[0];
        second = stations[1];
    }

    // The counted numbers of a year: "n/<year>" → n, sorted.
    QList<int> NumbersOf(int year) {
        QList<int> numbers;
        const QRegularExpression form(QStringLiteral("^(\\d+)/%1$").arg(year));
        for (const QVariant& nbr : Column(QStringLiteral("SELECT WEIGHT_NBR FROM WEIGHTINGS"))) {
            const auto match = form.match(nbr.toString());
            if (match.hasMatch())
                numbers << match.captured(1).toInt();
        }
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    static QList<int> OneTo(int n) {
        QList<int> all;
        for (int i = 1; i <= n; ++i)
            all << i;
        return all;
    }

    FirebirdTestServer* server = nullptr;
    QString path;
    TConnectionFb db;
};

// Every weighing carries a photo stored in the database, so a save that runs
// again must hand its photo the weighing of the attempt that commits.
TEST_F(DbTwoStationsSave, BothStoreEveryWeighingWithItsOwnNumberWithoutGaps) {
    constexpr int kEach = 200;
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("cam.jpg"));
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(photo, "JPG"));
    TStation first;
    TStation second;
    RunTwoStations(
        kEach,
        [&](TServiceCustomScale&, TCustomScaleWeighing& scale, int) {
            scale.SetCameraHandlingEnabled(true);
            scale.SetCameraSavePictures(true);
            auto shot = std::make_shared<TPhotoDB>();
            shot->SetCameraNbr(1);
            shot->SetFilePath(photo);
            scale.WeightingItem.Photos.append(shot);
            return 0;
        },
        first, second);
    EXPECT_TRUE(first.Errors.isEmpty()) << first.Errors.join('\n').toStdString();
    EXPECT_TRUE(second.Errors.isEmpty()) << second.Errors.join('\n').toStdString();
    EXPECT_EQ(first.Stored.size() + second.Stored.size(), 2 * kEach);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")), 2 * kEach);
    // Unique and without gaps: exactly 1 … 400 of the server's year.
    const int year = Count(QStringLiteral("SELECT EXTRACT(YEAR FROM CURRENT_DATE) FROM RDB$DATABASE"));
    EXPECT_EQ(NumbersOf(year), OneTo(2 * kEach));
    EXPECT_EQ(Count(QStringLiteral(
                  "SELECT COUNT(*) FROM WEIGHTINGS_PHOTOS P JOIN WEIGHTINGS W ON W.ID = P.ID_WEIGHTING")),
              2 * kEach);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ID_WEIGHTING) FROM WEIGHTINGS_PHOTOS")), 2 * kEach);
}

// Three stations saving back to back, on one scale and on three scales
// whose weighings all go into one series by name: no save reaches its
// caller as a failure, every weighing is stored once and numbered without
// gaps.
TEST_F(DbTwoStationsSave, ThreeStationsBackToBackStoreEverySaveWithoutGaps) {
    constexpr int kEach = 200;
    const struct {
        const char* name;
        std::function<qint32(int)> scaleOf;
        QString series;
    } cases[] = {
        {"one scale", [](int) { return kScale; }, QString()},
        {"three scales, one series", [](int station) { return kScale + 10 * station; },
         QStringLiteral("LOT-7")},
    };
    for (int station = 1; station <= 3; ++station)
        Sql(QStringLiteral("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (%1, 'Scale %1', 0)")
                .arg(kScale + 10 * station));
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.series.isEmpty()) {
            // The series exists, as it does once its first weighing is stored.
            TServiceCustomScale service(&db);
            TCustomScaleWeighing first;
            NewWeighing(service, first, 1);
            TResultRec result;
            service.DoWeighing(0, 1, result, first, c.series, 0, kNumberPerYear);
            ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
            ++stored;
        }
        std::vector<TStation> stations(3);
        RunStations(
            kEach, [](TServiceCustomScale&, TCustomScaleWeighing&, int) { return 0; }, stations, c.scaleOf,
            c.series);
        for (const TStation& station : stations) {
            EXPECT_TRUE(station.Errors.isEmpty()) << station.Errors.join('\n').toStdString();
            EXPECT_EQ(station.Stored.size(), kEach);
        }
        stored += 3 * kEach;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")), stored);
        const int year = Count(QStringLiteral("SELECT EXTRACT(YEAR FROM CURRENT_DATE) FROM RDB$DATABASE"));
        EXPECT_EQ(NumbersOf(year), OneTo(stored));
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTING_SERIES WHERE NAME = 'LOT-7'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS W JOIN WEIGHTING_SERIES S ON "
                                   "S.ID = W.ID_WEIGHTING_SERIES WHERE S.NAME = 'LOT-7'")),
              3 * kEach + 1);
}

// Another program holds the year's counter row in an open transaction for
// longer than a statement waits on a lock: the save waits, runs again and is
// stored once the row is free.
TEST_F(DbTwoStationsSave, ASaveOutlastsALockHeldLongerThanItsLockTimeOut) {
    TServiceCustomScale service(&db);
    {
        TCustomScaleWeighing first;
        NewWeighing(service, first, 10);
        TResultRec result;
        service.DoWeighing(0, 1, result, first, QString(), 0, kNumberPerYear);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    }
    TConnectionFb holder;
    ASSERT_TRUE(Connect(holder));
    ASSERT_TRUE(holder.BeginTransaction());
    QSqlQuery hold(holder.Connection());
    ASSERT_TRUE(hold.exec(QStringLiteral("UPDATE WEIGHTING_NBR SET ACTUAL_WEIGHT_NBR = ACTUAL_WEIGHT_NBR")));
    TResultRec result;
    std::thread saver([&] {
        TConnectionFb connection;
        if (!Connect(connection))
            return;
        TServiceCustomScale station(&connection);
        TCustomScaleWeighing scale;
        NewWeighing(station, scale, 20);
        station.DoWeighing(0, 1, result, scale, QString(), 0, kNumberPerYear);
        connection.Disconnect();
    });
    // The holder's connection serves only this thread.
    std::this_thread::sleep_for(std::chrono::seconds(TServiceCustomScale::LockTimeoutS + 2));
    holder.Rollback();
    saver.join();
    holder.Disconnect();
    EXPECT_TRUE(result.IsOk) << result.Info.toStdString();
    const int year = Count(QStringLiteral("SELECT EXTRACT(YEAR FROM CURRENT_DATE) FROM RDB$DATABASE"));
    EXPECT_EQ(NumbersOf(year), OneTo(2));
}

// The last weighings of a year and the first of the next, where both
// stations start the new year's counter at once.
TEST_F(DbTwoStationsSave, NumbersStartAgainInTheNewYearWithoutGaps) {
    constexpr int kEach = 200;
    TStation first;
    TStation second;
    RunTwoStations(
        kEach,
        [&](TServiceCustomScale& service, TCustomScaleWeighing&, int i) {
            const QDate day = i < kEach / 2 ? QDate(2026, 12, 31) : QDate(2027, 1, 1);
            service.NumberingDay = [day] { return day; };
            return 0;
        },
        first, second);
    EXPECT_TRUE(first.Errors.isEmpty()) << first.Errors.join('\n').toStdString();
    EXPECT_TRUE(second.Errors.isEmpty()) << second.Errors.join('\n').toStdString();
    EXPECT_EQ(NumbersOf(2026), OneTo(kEach));
    EXPECT_EQ(NumbersOf(2027), OneTo(kEach));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTING_NBR WHERE YEAR_NBR = 2027")), 1);
}

// Both stations store each ticket number at the same moment: one weighing
// keeps it, the other station hears that it is a duplicate.
TEST_F(DbTwoStationsSave, OneStationStoresAUniqueValueTheOtherGetsTheDuplicateMessage) {
    constexpr int kTickets = 20;
    TStation first;
    TStation second;
    RunTwoStations(
        kTickets,
        [](TServiceCustomScale&, TCustomScaleWeighing& scale, int i) {
            scale.FindAttributeValue(kTicket)->SetAttrValue(QStringLiteral("T-%1").arg(i));
            return 0;
        },
        first, second);
    EXPECT_EQ(first.Stored.size() + second.Stored.size(), kTickets);
    const QStringList errors = first.Errors + second.Errors;
    ASSERT_EQ(errors.size(), kTickets) << errors.join('\n').toStdString();
    for (int i = 0; i < kTickets; ++i)
        EXPECT_TRUE(errors.contains(FormatMessageText(
            strtxtServiceCustomScale004(), {QStringLiteral("Ticket"), QStringLiteral("T-%1").arg(i)})))
            << i << ": " << errors.join('\n').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")), kTickets);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT VALUE_TEXT_100) FROM WEIGHT_ATTR_VALUES WHERE "
                                   "ID_ATTRIBUTE_TYPE = %1")
                        .arg(kTicket)),
              kTickets);
}

// A ticket of a weighing deleted since is free again, also when two
// stations take it at once.
TEST_F(DbTwoStationsSave, AUniqueValueOfADeletedWeighingIsFreeAgain) {
    TServiceCustomScale service(&db);
    TCustomScaleWeighing scale;
    NewWeighing(service, scale, 10);
    scale.FindAttributeValue(kTicket)->SetAttrValue(QStringLiteral("T-0"));
    TResultRec stored;
    service.DoWeighing(0, 1, stored, scale, QString(), 0, kNumberPerYear);
    ASSERT_TRUE(stored.IsOk) << stored.Info.toStdString();
    TResultRec deleted;
    service.DeleteWeighing(stored.ValueID, 1, deleted);
    ASSERT_TRUE(deleted.IsOk) << deleted.Info.toStdString();

    TStation first;
    TStation second;
    RunTwoStations(
        1,
        [](TServiceCustomScale&, TCustomScaleWeighing& station, int) {
            station.FindAttributeValue(kTicket)->SetAttrValue(QStringLiteral("T-0"));
            return 0;
        },
        first, second);
    EXPECT_EQ(first.Stored.size() + second.Stored.size(), 1);
    EXPECT_EQ(first.Errors + second.Errors,
              QStringList{FormatMessageText(strtxtServiceCustomScale004(),
                                            {QStringLiteral("Ticket"), QStringLiteral("T-0")})});
}

// Both stations complete the same first passes at the same moment: each is
// completed once, the other station is told so.
TEST_F(DbTwoStationsSave, AFirstPassIsCompletedOnceTheSecondCompletionIsRefused) {
    constexpr int kPasses = 20;
    QList<qint32> firstPasses;
    {
        TServiceCustomScale service(&db);
        for (int i = 0; i < kPasses; ++i) {
            TCustomScaleWeighing scale;
            NewWeighing(service, scale, 30000 + i);
            scale.WeightingItem.SetWeighingKind(TWeighting::KindFirstPass);
            scale.WeightingItem.SetWgtIdent(QStringLiteral("TRUCK-%1").arg(i));
            TResultRec result;
            service.DoWeighing(0, 1, result, scale, QString(), 0, kNumberPerYear);
            ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
            firstPasses << result.ValueID;
        }
    }
    TStation first;
    TStation second;
    RunTwoStations(
        kPasses,
        [&](TServiceCustomScale&, TCustomScaleWeighing& scale, int i) {
            TCustomWeighting& weighing = scale.WeightingItem;
            weighing.SetId(firstPasses[i]);
            weighing.SetWeighingKind(TWeighting::KindDouble);
            weighing.SetWgtIdent(QStringLiteral("TRUCK-%1").arg(i));
            weighing.SetValueTare(30000 + i);
            weighing.SetIsModified(true);
            return 2;
        },
        first, second);
    EXPECT_EQ(first.Stored.size() + second.Stored.size(), kPasses);
    const QStringList errors = first.Errors + second.Errors;
    ASSERT_EQ(errors.size(), kPasses) << errors.join('\n').toStdString();
    for (int i = 0; i < kPasses; ++i)
        EXPECT_TRUE(errors.contains(
            FormatMessageText(strtxtServiceCustomScale005(), {QStringLiteral("TRUCK-%1").arg(i)})))
            << errors.join('\n').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE WEIGHING_KIND = 2")), kPasses);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")), kPasses)
        << "no new row for a refused completion";
    // One completion each: one history copy of the first pass, not two.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_HISTORY")), kPasses);
}

} // namespace

// Both stations were offered the same series name before either stored a
// weighing under it: each starts five series under the stale name
// "<today's prefix>1" and weighs three weighings into each, going on under
// the name its first save stored, as the scale window shows it. Every
// series gets a number of its own and holds one station's weighings only.
TEST_F(DbTwoStationsSave, StationsOfferedTheSameSeriesNameStoreSeriesOfTheirOwn) {
    constexpr int kSeries = 5;
    constexpr int kEach = 3;
    const QString prefix = THelpFunctions::GetNumberPrefix(0);
    std::latch start(2);
    QStringList errors[2];
    auto station = [&](int number) {
        TConnectionFb connection;
        const bool connected = Connect(connection);
        start.arrive_and_wait();
        if (!connected) {
            errors[number - 1] << connection.LastError();
            return;
        }
        TServiceCustomScale service(&connection);
        TCustomScaleWeighing scale;
        for (int s = 0; s < kSeries; ++s) {
            scale.NumberedSeriesName = prefix + QStringLiteral("1");
            scale.NumberedSeriesStored = false;
            QString text = scale.NumberedSeriesName;
            for (int i = 0; i < kEach; ++i) {
                NewWeighing(service, scale, 1000 * number + 10 * s + i);
                TResultRec result;
                service.DoWeighing(0, 1, result, scale, text, 0, kNumberPerYear);
                if (!result.IsOk || result.ValueID <= 0)
                    errors[number - 1] << result.Info;
                if (scale.NumberedSeriesStored) {
                    text = scale.NumberedSeriesName;
                    scale.NumberedSeriesName.clear();
                    scale.NumberedSeriesStored = false;
                }
            }
        }
        connection.Disconnect();
    };
    std::thread a(station, 1);
    std::thread b(station, 2);
    a.join();
    b.join();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].join('\n').toStdString();
    EXPECT_TRUE(errors[1].isEmpty()) << errors[1].join('\n').toStdString();

    QSqlQuery query(db.Connection());
    ASSERT_TRUE(query.exec(
        QStringLiteral(
            "SELECT S.NAME, S.NBR, S.FORMAT_NUM, COUNT(W.ID), MIN(W.VALUE_GROSS), MAX(W.VALUE_GROSS) "
            "FROM WEIGHTING_SERIES S LEFT JOIN WEIGHTINGS W ON W.ID_WEIGHTING_SERIES = S.ID "
            "WHERE S.NAME STARTING WITH '%1' GROUP BY S.NAME, S.NBR, S.FORMAT_NUM ORDER BY S.NBR")
            .arg(prefix)));
    int expected = 1;
    while (query.next()) {
        SCOPED_TRACE(query.value(0).toString().toStdString());
        EXPECT_EQ(query.value(0).toString(), prefix + QString::number(expected));
        EXPECT_EQ(query.value(1).toInt(), expected);
        EXPECT_EQ(query.value(2).toString(), prefix);
        EXPECT_EQ(query.value(3).toInt(), kEach);
        EXPECT_EQ(int(query.value(4).toDouble()) / 1000, int(query.value(5).toDouble()) / 1000)
            << "weighings of both stations in one series";
        ++expected;
    }
    EXPECT_EQ(expected - 1, 2 * kSeries);
}

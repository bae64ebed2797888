#pragma once

// The large weighing database the weighing benchmarks share: 1,000,000
// weighings by default (about a year; another size through
// VAGOMIR_BENCH_WEIGHINGS) with every custom list column filled and its
// attribute types named. It is filled once by server-side blocks and kept in
// the build folder (bench-data/), so each benchmark that needs it finds it
// filled by the first.
#include "BenchMain.h"
#include "cAppUpdate.h"
#include "cConnectionFb.h"
#include "support/FirebirdTestDb.h"
#include "uEmbeddedFirebird.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ibase.h>

namespace BenchWeighings {

inline const QDateTime kFirst(QDate(2025, 1, 1), QTime(0, 0));
inline constexpr int kCustomColumns = 50; // CUSTOM_400..449 <- VAL_1..VAL_50
inline constexpr int kFillChunk = 50000;

inline int WeighingCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("VAGOMIR_BENCH_WEIGHINGS", &ok);
    return ok && count > 0 ? count : 1000000;
}

// Seconds between two weighings: a million spread over about a year.
inline int SpacingSeconds() {
    return std::max(1, int(31LL * 1000000 / WeighingCount()));
}

inline bool Exec(QSqlQuery& query, const QString& sql) {
    if (query.exec(sql))
        return true;
    fprintf(stderr, "%s\n%s\n", qPrintable(query.lastError().text()), qPrintable(sql.left(400)));
    return false;
}

// One block on the server per chunk of weighings, each committed: no round
// trip per row, no undo log over the whole fill.
inline QString FillBlock(int from, int to) {
    QString columns;
    QString values;
    for (int k = 1; k <= kCustomColumns; ++k) {
        columns += QStringLiteral(", VAL_%1").arg(k);
        if (k == 1)
            values += QStringLiteral(", MOD(:I, 4)"); // the status
        else if (k == 2)
            values += QStringLiteral(", 'WX ' || MOD(:I * 7, 997)"); // a vehicle
        else
            values += QStringLiteral(", 'F%1-' || MOD(:I, %2)").arg(k).arg(20 + 37 * k);
    }
    return QStringLiteral(
               "EXECUTE BLOCK AS "
               "DECLARE I INTEGER = %1; DECLARE D TIMESTAMP; DECLARE G DOUBLE PRECISION; "
               "BEGIN "
               "  WHILE (I < %2) DO BEGIN "
               "    D = DATEADD(I * %3 SECOND TO TIMESTAMP '%4'); "
               "    G = 1000 + MOD(I * 7919, 39000); "
               "    INSERT INTO WEIGHTINGS (ID, WEIGHT_NBR, ID_SCALE, ID_WEIGHTING_TYPE, ID_UNIT, "
               "      VALUE_NET, VALUE_GROSS, VALUE_TARE, VALUE_REAL, ALIBI_NBR, IS_HAND_TARE, "
               "      HAND_STATUS, WEIGHING_KIND, IS_DELETED, ID_AUTHOR, CREATION_DATE, ID_EDITOR, "
               "      EDIT_DATE) "
               "    VALUES (1000 + :I, (:I + 1) || '/B', IIF(MOD(:I, 3) = 0, 2, 1), 0, "
               "      IIF(MOD(:I, 10) = 0, 25, 23), :G - 800, :G, 800, :G - 800, NULL, 0, 0, 0, "
               "      IIF(MOD(:I, 50) = 0, 1, 0), 1, :D, 1, :D); "
               "    INSERT INTO WEIGHT_ATTR_CUSTOM_VAL (ID_WEIGHTING%5) VALUES (1000 + :I%6); "
               "    I = I + 1; "
               "  END "
               "END")
        .arg(from)
        .arg(to)
        .arg(SpacingSeconds())
        .arg(kFirst.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(columns, values);
}

inline QString DataFolder() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/bench-data/weighing-list-%1-custom/").arg(WeighingCount());
}

// A database kept from an earlier run gets the schema steps of the program
// built since (indexes, procedures), as the program's upgrade would give a
// station's database; the rows stay.
inline bool UpgradeKeptDatabase(QString& error) {
    TConnectionFb* connection = TConnectionFb::GetInstance();
    if (!connection->Connect({}, {}, {}, {}, true)) {
        error = QStringLiteral("no connection: ") + connection->LastError();
        return false;
    }
    TResultRec result;
    result.IsOk = true;
    {
        TdmAppUpdate update;
        const QString version = update.ReadDbVersion();
        if (!TdmAppUpdate::DbVersionMatchesProgram(version)) {
            fprintf(stderr, "upgrading the kept database from %s\n", qPrintable(version));
            update.UpgradeDatabase(version, result);
        }
    }
    TConnectionFb::ReleaseInstance();
    if (!result.IsOk)
        error = QStringLiteral("the kept database could not be upgraded: ") + result.Info;
    return result.IsOk;
}

// The data folder of the database; filled on first use, brought to the
// program's schema when kept.
inline bool PrepareDatabase(QString& error) {
    const QString folder = DataFolder();
    const QString marker = folder + QStringLiteral("filled");
    qputenv("VAGOMIR_DATA_DIR", folder.toLocal8Bit());
    const QString database = TConnectionFb::LocalDatabasePath();
    if (QFile::exists(marker) && QFile::exists(database))
        return UpgradeKeptDatabase(error);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (!FirebirdTestDb::CopyTemplate(FirebirdTestDb::Kind::Full, database, error))
        return false;
    TConnectionFb* connection = TConnectionFb::GetInstance();
    if (!connection->Connect({}, {}, {}, {}, true)) {
        error = QStringLiteral("no connection: ") + connection->LastError();
        return false;
    }
    QSqlQuery query(connection->Connection());
    bool ok = Exec(query, "INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (1, 'Truck scale', 0)");
    for (int k = 0; ok && k < kCustomColumns; ++k)
        ok = Exec(query,
                  QStringLiteral("UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, "
                                 "IS_ACTIVE, IS_DELETED) VALUES (%1, 'Field %2', 17, 1, 0) MATCHING (ID)")
                      .arg(400 + k)
                      .arg(k + 1));
    QElapsedTimer filling;
    filling.start();
    for (int from = 0; ok && from < WeighingCount(); from += kFillChunk)
        ok = connection->BeginTransaction() &&
             Exec(query, FillBlock(from, std::min(from + kFillChunk, WeighingCount()))) &&
             connection->Commit();
    fprintf(stderr, "filled %d weighings in %.0f s\n", WeighingCount(), filling.elapsed() / 1000.0);
    TConnectionFb::ReleaseInstance();
    if (!ok) {
        error = QStringLiteral("filling failed");
        return false;
    }
    QFile(marker).open(QIODevice::WriteOnly);
    return true;
}

// What a receipt or a report reads of a weighing beyond the list's columns:
// a weighing type whose fields are the first kValueAttributes custom
// attribute types, and text values of them. Given only to the live
// weighings a benchmark reads (`where`: a condition on WEIGHTINGS), and only
// once: a second run finds them done, and the list benchmark's rows stay as
// filled.
inline constexpr qint32 kValueType = 7;
inline constexpr int kValueAttributes = 5;

inline bool GiveValueType(QSqlQuery& query, const QString& where) {
    bool ok = Exec(query, QStringLiteral("UPDATE OR INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, "
                                         "IS_DELETED) VALUES (%1, 'Goods', 1, 0) MATCHING (ID)")
                              .arg(kValueType));
    QString inserts;
    for (int k = 0; ok && k < kValueAttributes; ++k) {
        ok = Exec(query, QStringLiteral("UPDATE OR INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, "
                                        "ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, IS_ACTIVE, IS_DELETED) VALUES "
                                        "(%1, %2, %3, 1, 0) MATCHING (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE)")
                             .arg(kValueType)
                             .arg(400 + k)
                             .arg(k + 1));
        inserts +=
            QStringLiteral("INSERT INTO WEIGHT_ATTR_VALUES (ID_WEIGHTING, ID_ATTRIBUTE_TYPE, "
                           "VALUE_TEXT_100, IS_DELETED) VALUES (:W, %1, 'Value %2-' || MOD(:W, %3), 0); ")
                .arg(400 + k)
                .arg(k + 1)
                .arg(7 + 13 * k);
    }
    if (!ok)
        return false;
    TConnectionFb* connection = TConnectionFb::GetInstance();
    ok = connection->BeginTransaction() &&
         Exec(query, QStringLiteral("EXECUTE BLOCK AS DECLARE W INTEGER; BEGIN "
                                    "  FOR SELECT ID FROM WEIGHTINGS WHERE %1 AND IS_DELETED = 0 "
                                    "      AND ID_WEIGHTING_TYPE <> %2 INTO :W DO BEGIN "
                                    "    UPDATE WEIGHTINGS SET ID_WEIGHTING_TYPE = %2 WHERE ID = :W; "
                                    "    %3 "
                                    "  END "
                                    "END")
                         .arg(where)
                         .arg(kValueType)
                         .arg(inserts)) &&
         connection->Commit();
    if (!ok)
        connection->Rollback();
    return ok;
}

// Runs the registered benchmarks in a widgets application on the embedded
// engine with a root of this run's own, as the program and the tests have
// it; isql-fb, started from a benchmark, uses the same.
inline int RunOnEmbeddedEngine(int argc, char** argv) {
    LocalTimeZone::ReadOnce();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir engineFolder;
    QString engineError;
    if (!engineFolder.isValid() || !TEmbeddedFirebird::Activate(engineFolder.path(), engineError))
        fprintf(stderr, "The embedded database engine is not prepared: %s\n", qPrintable(engineError));
    const int status = RunBenchmarksIn<QApplication>(argc, argv);
    fb_shutdown(0, fb_shutrsn_app_stopped);
    return status;
}

} // namespace BenchWeighings

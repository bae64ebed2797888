/*
 * Checks that a scale's log lines reach the right hour file with the right bytes, and that nothing
 * is written when the level or the file system forbids it. Each test sets the clock value, writes
 * through one or more logs and compares the raw file content under logs/, in folders for scale,
 * year, month and day. The logs read the clock through the fixture, so changing its time also
 * moves logs that already exist.
 */
#include "support/TempDataFolder.h"
#include "uScaleLog.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class ScaleLogTest : public ::testing::Test {
protected:
    // A log of scale 3 whose clock reads `now`, in the test's data folder.
    TScaleLog MakeLog(qint32 scaleId = 3) {
        // The lambda reads the fixture's time at each call instead of copying it, so a log must
        // not outlive the fixture.
        TScaleLog log(scaleId, [this] { return now; });
        log.SetLevel(1);
        return log;
    }
    // The marker text tells a file that could not be opened from one that is merely empty.
    QByteArray Read(const QString& relative) const {
        QFile file(data.filePath(QStringLiteral("logs/") + relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TempDataFolder data;
    // One-digit parts show the two formats: folders are unpadded, as in 3/5, while file names and
    // stamps are padded, as in 03-05 and .012.
    QDateTime now{QDate(2024, 3, 5), QTime(9, 10, 11, 12)};
};

} // namespace

TEST_F(ScaleLogTest, LinesGoToTheHourFileOfTheScalesDayFolder) {
    TScaleLog log = MakeLog();
    log.WriteCommLog("RX:", "12.5 kg", false);
    // A minute later is still hour 09, so the second line must be appended to the same file.
    now = now.addSecs(60);
    log.WriteCommLog("DoWeighting", "IsOk: 1", false);
    EXPECT_EQ(Read("3/2024/3/5/2024-03-05 09.log"), "2024-03-05 09:10:11.012 RX: 12.5 kg\r\n"
                                                    "2024-03-05 09:11:11.012 DoWeighting IsOk: 1\r\n");
}

TEST_F(ScaleLogTest, TheTurnOfTheHourStartsANewFile) {
    TScaleLog log = MakeLog();
    now = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999));
    log.WriteCommLog("a", "1", false);
    // One millisecond later the hour, day, month and year all change. The same log object must
    // choose the file anew for each line.
    now = QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0, 0));
    log.WriteCommLog("b", "2", false);
    EXPECT_EQ(Read("3/2024/12/31/2024-12-31 23.log"), "2024-12-31 23:59:59.999 a 1\r\n");
    EXPECT_EQ(Read("3/2025/1/1/2025-01-01 00.log"), "2025-01-01 00:00:00.000 b 2\r\n");
}

TEST_F(ScaleLogTest, HexDumpFollowsTheDataAsTheBytesWereReceived) {
    TScaleLog log = MakeLog();
    log.WriteCommLog("RX:", "AB", true);
    // The length is given because the bytes are binary data. The byte FF must reach the file as
    // one byte; a detour through UTF-8 text would turn it into two.
    log.WriteCommLog("RX:", QByteArray("\x02 \xff", 3), true);
    EXPECT_EQ(Read("3/2024/3/5/2024-03-05 09.log"),
              QByteArray("2024-03-05 09:10:11.012 RX: AB [41 42]\r\n"
                         "2024-03-05 09:10:11.012 RX: \x02 \xff [02 20 FF]\r\n"));
}

TEST_F(ScaleLogTest, EachScaleWritesOnlyItsOwnFiles) {
    TScaleLog first = MakeLog(3);
    // Both logs share one clock, so only the scale number in the path keeps their lines apart.
    TScaleLog second = MakeLog(12);
    first.WriteCommLog("RX:", "first", false);
    second.WriteCommLog("RX:", "second", false);
    EXPECT_EQ(Read("3/2024/3/5/2024-03-05 09.log"), "2024-03-05 09:10:11.012 RX: first\r\n");
    EXPECT_EQ(Read("12/2024/3/5/2024-03-05 09.log"), "2024-03-05 09:10:11.012 RX: second\r\n");
}

TEST_F(ScaleLogTest, LevelDecidesWhichLinesAreWritten) {
    struct Case {
        int level;
        bool traffic;
        bool steps;
    };
    // The level is not a threshold: steps are written at 2 but not at 3, so a test for "2 or more"
    // would be wrong.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, true, false}};
    for (const Case& c : cases) {
        TScaleLog log = MakeLog();
        log.SetLevel(c.level);
        EXPECT_EQ(log.Writes(TScaleLog::Traffic), c.traffic) << c.level;
        EXPECT_EQ(log.Writes(TScaleLog::Steps), c.steps) << c.level;
    }
    TScaleLog off = MakeLog();
    off.SetLevel(0);
    off.WriteCommLog("RX:", "x", false);
    TScaleLog traffic = MakeLog();
    // At level 1 a step line is dropped. Together with the silenced log above, this shows that
    // folders are made only when a line is really written.
    traffic.Write(TScaleLog::Steps, "DoWeighing: ", "START", false);
    EXPECT_FALSE(QFileInfo::exists(data.filePath("logs/3"))) << "nothing written, not even a folder";
}

TEST_F(ScaleLogTest, UnwritablePlacesLoseTheLineQuietly) {
    // A file where the scale's folder should be: no folder can be made.
    data.writeFile("logs/3", "in the way");
    TScaleLog log = MakeLog();
    log.WriteCommLog("RX:", "x", false);
    // The blocking file must keep its content, as the log may neither replace it nor append to it.
    EXPECT_EQ(Read("3"), "in the way");
    // A folder where the hour's file should be: the file cannot be opened.
    QDir().mkpath(data.filePath("logs/4/2024/3/5/2024-03-05 09.log"));
    // Scale 4 is used because logs/3 is now a file, which would stop the attempt before the hour's
    // file is reached.
    TScaleLog other = MakeLog(4);
    other.WriteCommLog("RX:", "x", false);
    EXPECT_TRUE(QFileInfo(data.filePath("logs/4/2024/3/5/2024-03-05 09.log")).isDir());
}

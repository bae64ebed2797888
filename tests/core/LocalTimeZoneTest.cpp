#include "uLocalTimeZone.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// The zone the tests run in is put back whatever a case leaves.
class LocalTimeZoneTest : public testing::Test {
protected:
    void SetUp() override {
        saved = qgetenv("TZ");
        wasSet = qEnvironmentVariableIsSet("TZ");
    }
    void TearDown() override {
        if (wasSet)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        tzset();
    }

    // The offset of local time from UTC at a summer and a winter moment.
    static QList<int> Offsets() {
        return {QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC).toLocalTime().offsetFromUtc(),
                QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC).toLocalTime().offsetFromUtc()};
    }

    QByteArray saved;
    bool wasSet = false;
};

TEST_F(LocalTimeZoneTest, NamesTheSystemZoneOnceAndKeepsAZoneTheUserSet) {
    qunsetenv("TZ");
    tzset();
    const QList<int> systemOffsets = Offsets();
    const QByteArray systemZone = QTimeZone::systemTimeZoneId();

    LocalTimeZone::ReadOnce();
    EXPECT_EQ(qgetenv("TZ"), ":/etc/localtime");
    EXPECT_EQ(Offsets(), systemOffsets);
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), systemZone);

    qputenv("TZ", "Europe/Warsaw");
    LocalTimeZone::ReadOnce();
    EXPECT_EQ(qgetenv("TZ"), "Europe/Warsaw");
    EXPECT_EQ(Offsets(), QList<int>({7200, 3600}));
}

} // namespace

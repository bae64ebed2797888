// What a scale window keeps between openings in the CONFIGURATION table.
#include "cManagerDbSettings.h"
#include "frmScaleMemory.h"
#include "support/FirebirdTestDb.h"

#include <gtest/gtest.h>

namespace {

class DbScaleWindowMemory : public LocalDatabaseTest {
protected:
    void TearDown() override {
        // Releases the settings singleton while the base fixture is still up, so the next test
        // starts with a new one.
        TManagerDbSettings::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }
};

TEST_F(DbScaleWindowMemory, KeepsEachScaleApartAndIgnoresUnknownModes) {
    const QDateTime when(QDate(2026, 3, 5), QTime(9, 10, 0));
    ASSERT_TRUE(TScaleWindowMemory::SaveLastGross(3, 12.34));
    ASSERT_TRUE(TScaleWindowMemory::SaveLastWeighing(3, when, 17));
    ASSERT_TRUE(TScaleWindowMemory::SaveLastMode(3, TScaleWindowMemory::ModeCounting));
    // Written after scale 3, so a key that left out the scale number would make the load below
    // return 99 instead of 12.34.
    ASSERT_TRUE(TScaleWindowMemory::SaveLastGross(4, 99));

    double gross = 0;
    ASSERT_TRUE(TScaleWindowMemory::LoadLastGross(3, gross));
    EXPECT_DOUBLE_EQ(gross, 12.34);
    QDateTime date;
    // Starts at a value other than the expected 17, so a load that reports success without filling
    // it is noticed.
    qint32 alert = 0;
    ASSERT_TRUE(TScaleWindowMemory::LoadLastWeighing(3, date, alert));
    EXPECT_EQ(date, when);
    EXPECT_EQ(alert, 17);
    EXPECT_EQ(TScaleWindowMemory::LoadLastMode(3), TScaleWindowMemory::ModeCounting);

    // 2 was a tab that no longer exists: the mode flags decide instead.
    ASSERT_TRUE(TScaleWindowMemory::SaveLastMode(3, static_cast<TScaleWindowMemory::Mode>(2)));
    // The save takes the value 2 and succeeds; it is the load that turns it into ModeNone, and the
    // earlier ModeCounting does not come back.
    EXPECT_EQ(TScaleWindowMemory::LoadLastMode(3), TScaleWindowMemory::ModeNone);
}

} // namespace

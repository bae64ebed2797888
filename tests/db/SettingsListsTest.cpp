/*
 * Checks the lookup lists that TManagerSettings offers for the settings choices: their IDs and
 * order, their names, and what happens to both when the lists are refreshed or the language
 * changes. The fixture gives each test a new manager singleton after switching the shared
 * TFormResources singleton to language 2, because the expected texts are the English ones. Ids and
 * Names flatten a list to plain values, so that one assertion compares it whole. The last test
 * also covers the static functions that turn a stored e-mail security choice into the one used.
 */
#include "cItemDBBase.h"
#include "cManagerSettings.h"
#include "uMessageTexts.h"

#include <gtest/gtest.h>

namespace {
using L = TManagerSettings::TLookup;

// Order and duplicates are kept, so a comparison with the result checks the sequence and not just
// the set of IDs.
QList<qint32> Ids(const TManagerSettings::TLookupList& list) {
    QList<qint32> ids;
    for (const TItemDBBase* item : list)
        ids << item->Id();
    return ids;
}

QStringList Names(const TManagerSettings::TLookupList& list) {
    QStringList names;
    for (const TItemDBBase* item : list)
        names << item->Name();
    return names;
}

class SettingsLists : public ::testing::Test {
protected:
    void SetUp() override {
        // An instance left by an earlier test goes first, so that its lists cannot reach this one.
        TManagerSettings::ReleaseInstance();
        TFormResources::GetInstance()->SetActiveLanguage(2);
        manager = TManagerSettings::GetInstance();
        // Must follow the language switch: the names are then in language 2 whatever the manager
        // filled in when it was created.
        manager->RefreshLookupLists();
    }
    void TearDown() override {
        // The language lives in a singleton that later tests share, so the default is put back.
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::DefaultLanguageId);
        TManagerSettings::ReleaseInstance();
    }
    TManagerSettings* manager = nullptr;
};
} // namespace

// The stored IDs are what settings and weighings keep, so each list must
// offer exactly these, in this order.
TEST_F(SettingsLists, EveryListHasItsIdsInOrder) {
    const QList<qint32> zeroTo23 = [] {
        QList<qint32> ids;
        for (int i = 0; i < 24; ++i)
            ids << i;
        return ids;
    }();
    // QList<qint32>(58, 0) means 58 entries of value 0, not the two IDs 58 and 0: camera sizes are
    // told apart by position. MsSqlDrivers has gaps, so there an ID must not be used as an index.
    const std::vector<std::pair<L, QList<qint32>>> expected{
        {L::ComponentSizes, {1, 2, 3}},
        {L::ExportSeparators, {1, 2}},
        {L::ExportDecimalMarks, {1, 2}},
        {L::NumberingFormats, {1, 2, 3}},
        {L::ReceiptSizes, {1, 2, 3}},
        {L::CountingRoundings, {1, 2, 3}},
        {L::CameraWindowSizes, QList<qint32>(58, 0)},
        {L::ReceiptPrinterTypes, {0, 1, 2, 3}},
        {L::SeriesFormats, {0}},
        {L::TrackingTypes, {1, 2}},
        {L::AutoSaveTypes, {1, 2}},
        {L::ChartRefreshIntervals, {0, 1, 2, 3, 4, 5}},
        {L::LiveViewIntervals, {0, 1, 2, 3, 4, 5, 6, 7}},
        {L::MsSqlDrivers, {0, 2, 3, 11}},
        {L::LogTypes, {0, 1, 2}},
        {L::IoOutputTypes, {0, 1}},
        {L::MsSqlLoginTypes, {0, 1}},
        {L::EmailAuthTypes, {0, 1, 2}},
        {L::EmailSslVersions, {0, 1, 2, 3, 4, 5}},
        {L::EmailTlsModes, {0, 1, 2, 3}},
        {L::EmailSslModes, {0, 1, 2, 3}},
        {L::WeighingKinds, {0, 1, 2}},
        {L::ReportTypes, {0, 1, 2}},
        {L::WeighingStatuses, {0, 1, 2, 3}},
        {L::ReportAligns, {0, 1}},
        {L::RoundingPrecisions, {0, 1, 2, 3, 4, 5, 6, 7}},
        {L::BarcodeTypes, zeroTo23},
        {L::BarcodeValues, {0}},
    };
    // A list added to the enum without a row in the table stops the test here.
    ASSERT_EQ(expected.size(), static_cast<size_t>(L::Count));
    for (const auto& [list, ids] : expected) {
        EXPECT_EQ(Ids(manager->List(list)), ids) << static_cast<int>(list);
        for (const QString& name : Names(manager->List(list)))
            EXPECT_FALSE(name.isEmpty()) << static_cast<int>(list);
    }
    EXPECT_EQ(Names(manager->ListExportSeparators()), QStringList({"Semicolon [;]", "Comma [,]"}));
    EXPECT_EQ(manager->ListBarcodeTypes().last()->Name(), "EAN128C");
    // The IDs of this list run from 0 to 7 without gaps, so index 7 is also ID 7 and the last
    // entry.
    EXPECT_EQ(manager->ListRoundingPrecisions()[7]->Name(), "0.000001");
}

TEST_F(SettingsLists, CameraSizesStayAtFiftyEightThroughRefreshes) {
    // A refresh must replace the items. If it appended them, the refresh in SetUp and these three
    // would give at least 232 entries instead of 58.
    for (int i = 0; i < 3; ++i)
        manager->RefreshLookupLists();
    EXPECT_EQ(manager->ListCameraWindowSizes().size(), 58);
    ASSERT_NE(manager->GetCameraWindowSize(0), nullptr);
    EXPECT_EQ(manager->GetCameraWindowSize(0)->Name(), "160x120");
    EXPECT_EQ(manager->GetCameraWindowSize(17)->Name(), "255x160");
    EXPECT_EQ(manager->GetCameraWindowSize(57)->Name(), "768x576");
    // Valid positions are 0 to 57. One past the end and negative positions give null, so callers
    // have to test the pointer.
    EXPECT_EQ(manager->GetCameraWindowSize(58), nullptr);
    EXPECT_EQ(manager->GetCameraWindowSize(-1), nullptr);
}

TEST_F(SettingsLists, LanguageChangeRetranslatesListsButKeepsIds) {
    const QStringList driversBefore = Names(manager->ListMsSqlDrivers());
    EXPECT_EQ(manager->GetWeighingKindName(1), "First");
    ASSERT_TRUE(TFormResources::GetInstance()->SetActiveLanguage(3).IsOk);
    // No RefreshLookupLists call stands between the switch and this line: changing the language
    // must itself reach the lists.
    EXPECT_EQ(Ids(manager->ListWeighingKinds()), QList<qint32>({0, 1, 2}));
    EXPECT_EQ(Names(manager->ListWeighingKinds()),
              QStringList({QString::fromUtf8("Einzelwägung"), QString::fromUtf8("Erstwägung"),
                           QString::fromUtf8("Doppelwägung")}));
    EXPECT_EQ(Names(manager->ListMsSqlDrivers()), driversBefore);
    ASSERT_TRUE(TFormResources::GetInstance()->SetActiveLanguage(1).IsOk);
    EXPECT_EQ(manager->GetWeighingKindName(2), QString::fromUtf8("Podwójne"));
}

TEST_F(SettingsLists, NameLookups) {
    EXPECT_EQ(manager->GetWeighingKindName(5), "");
    EXPECT_EQ(manager->GetWeighingKindName(0), "Single");
    // ID 1 falls in a gap of the driver IDs 0, 2, 3 and 11. A lookup by position would find the
    // second driver here and nothing for 11.
    EXPECT_EQ(manager->GetMsSqlDriverName(1), "");
    EXPECT_EQ(manager->GetMsSqlDriverName(0), "FreeTDS");
    EXPECT_EQ(manager->GetMsSqlDriverName(11), "ODBC Driver 18 for SQL Server");
}

// Choices that would send the SMTP password over a broken protocol or in the
// clear keep their positions, say so, and are raised when used.
TEST_F(SettingsLists, ObsoleteEmailSecurityIsRaised) {
    // The same stored number goes into both functions. For example, 0 becomes SSL version 5 and
    // TLS mode 2, while 3 stays 3 in both.
    struct Case {
        qint32 stored;
        qint32 sslVersion;
        qint32 tlsMode;
    };
    for (const Case& c :
         {Case{0, 5, 2}, Case{1, 5, 1}, Case{2, 5, 2}, Case{3, 3, 3}, Case{4, 4, 4}, Case{5, 5, 5}}) {
        EXPECT_EQ(TManagerSettings::EffectiveEmailSslVersion(c.stored), c.sslVersion) << c.stored;
        EXPECT_EQ(TManagerSettings::EffectiveEmailTlsMode(c.stored), c.tlsMode) << c.stored;
    }
    for (int i : {0, 1, 2})
        EXPECT_TRUE(manager->ListEmailSslVersions()[i]->Name().contains("TLS 1.2 or later"));
    EXPECT_TRUE(manager->ListEmailSslVersions()[0]->Name().startsWith("SSLv2"));
    EXPECT_EQ(manager->ListEmailSslVersions()[5]->Name(), "TLSv1_2");
    EXPECT_TRUE(manager->ListEmailTlsModes()[0]->Name().contains("STARTTLS"));
    EXPECT_EQ(manager->ListEmailTlsModes()[2]->Name(), "UseRequireTLS");
}

/*
 * Checks the scale manager against a test database and a settings file that SetUp prepares for
 * each test. Both stores are filled before the manager is first asked, because the first lookup
 * loads the list. Changes are made on the list from GetScalesForEdit or on a scale the manager
 * hands out, and are then saved. Calling SetReloadNeeded(true) makes the next lookup read again,
 * which is how the tests see what was really stored.
 */
#include "cConnectionFb.h"
#include "cManagerScales.h"
#include "support/FirebirdTestDb.h"
#include "uIniXml.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Keeps the order of the list, so the comparisons check the sorting as well as the content.
std::vector<qint32> IdsOf(const TScaleList& list) {
    std::vector<qint32> ids;
    for (const auto& scale : list)
        ids.push_back(scale->Id());
    return ids;
}

} // namespace

// Scales 1, 2 and 3 in the database; 1 and 2 active in the settings file.
class DbScaleManagerTest : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // A skip or a fatal failure in the base only leaves the base's own SetUp, so it has to be
        // checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Scale 2 is not inserted, because a new database already holds it as the virtual scale.
        for (const auto& [id, name] : {std::pair{1, "One"}, std::pair{3, "Three"}}) {
            QSqlQuery query(connection->Connection());
            query.prepare(QStringLiteral("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (?, ?, 0)"));
            query.bindValue(0, id);
            query.bindValue(1, QString::fromLatin1(name));
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
        // The inner block destroys xml before the manager is given the file, so the two do not
        // work on it at the same time.
        const QString file = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
        {
            TIniXml xml(file);
            for (qint32 id : {1, 2, 3})
                xml.WriteBool(TServiceScale::ScaleKeyPath(id, QStringLiteral("IS_ACTIVE")), id != 3);
        }
        manager.SetSettingsFileName(file);
        manager.SetCurrentUserIdSource([] { return 1; });
    }

    TManagerScales manager;
};

TEST_F(DbScaleManagerTest, ListsBelongToOneLoad) {
    // A lookup before anything else loads the list instead of answering empty.
    EXPECT_EQ(manager.GetScaleName(3), QStringLiteral("Three"));
    EXPECT_EQ(IdsOf(manager.GetScales()), (std::vector<qint32>{1, 2, 3}));
    // Scale 2 is the virtual one: it is missing here but counts among the active scales in the
    // next line.
    EXPECT_EQ(IdsOf(manager.GetNonVirtualScales()), (std::vector<qint32>{1, 3}));
    EXPECT_EQ(IdsOf(manager.GetActiveScales()), (std::vector<qint32>{1, 2}));
    EXPECT_EQ(manager.GetFirstActiveScaleId(), 1);
    EXPECT_FALSE(manager.AnyScaleUsesWeighingStatus());
    EXPECT_EQ(manager.GetScaleById(99), nullptr);
    EXPECT_TRUE(manager.GetScaleName(99).isEmpty());
    // The derived lists hold copies.
    EXPECT_NE(manager.GetActiveScales()[0].get(), manager.GetScaleById(1).get());
}

// A scale handed out before a reload stays usable after it; the lists then
// come from the new load.
TEST_F(DbScaleManagerTest, ReloadKeepsHandedOutScalesAlive) {
    const std::shared_ptr<TScale> held = manager.GetScaleById(1);
    ASSERT_NE(held, nullptr);

    TScaleList& edit = manager.GetScalesForEdit();
    ASSERT_EQ(edit.size(), 3u);
    // Indexes 0 and 2 are scales 1 and 3. Switching one off and the other on turns the active list
    // from {1, 2} into {2, 3}.
    edit[0]->SetIsActive(false);
    edit[2]->SetIsActive(true);
    TResultRec result;
    manager.SaveScales(result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    manager.SetReloadNeeded(true);

    const auto reloaded = manager.GetScaleById(1);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded.get(), held.get());
    EXPECT_FALSE(reloaded->IsActive());
    // held keeps the state of its own load; neither the edit nor the reload reaches it.
    EXPECT_TRUE(held->IsActive());
    EXPECT_EQ(held->Name(), QStringLiteral("One"));
    EXPECT_EQ(IdsOf(manager.GetActiveScales()), (std::vector<qint32>{2, 3}));
    EXPECT_EQ(manager.GetFirstActiveScaleId(), 2);
}

TEST_F(DbScaleManagerTest, ValidationNeedsANameOnLiveScalesOnly) {
    TScaleList& edit = manager.GetScalesForEdit();
    ASSERT_EQ(edit.size(), 3u);
    edit[0]->SetName(QString());
    edit[0]->SetIsDeleted(true);
    TResultRec result;
    manager.ValidateScales(result);
    EXPECT_TRUE(result.IsOk);

    edit[2]->SetName(QStringLiteral("   "));
    // One save covers the whole list: deleting scale 1 is valid by itself but must not be stored
    // when scale 3 is refused. Value then gives the position of the refused scale, index 2.
    manager.SaveScales(result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Value, 2);
    EXPECT_FALSE(result.Info.isEmpty());
    // Nothing was written: the first scale is still in the database.
    manager.SetReloadNeeded(true);
    EXPECT_EQ(manager.GetScaleName(1), QStringLiteral("One"));
}

TEST_F(DbScaleManagerTest, CameraConfigsAndWindowLayoutPassThrough) {
    auto scale = manager.GetScaleById(3);
    ASSERT_NE(scale, nullptr);
    auto row = std::make_unique<TScaleCamConf>();
    row->SetIdScale(3);
    row->SetCameraNr(2);
    row->SetValStop(5);
    row->SetValRes(1.5);
    scale->CameraConfigs().push_back(std::move(row));
    TResultRec result;
    manager.SaveCameraConfigs(*scale, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Emptied first, so the row checked below can only come from the database.
    scale->CameraConfigs().clear();
    manager.LoadCameraConfigs(*scale, 2);
    ASSERT_EQ(scale->CameraConfigs().size(), 1u);
    EXPECT_EQ(scale->CameraConfigs()[0]->ValRes(), 1.5);

    scale->SetFormSize({1024, 768});
    manager.SaveScaleWindowLayout(*scale, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    manager.SetReloadNeeded(true);
    EXPECT_EQ(manager.GetScaleById(3)->FormSize(), QPoint(1024, 768));
    // The reload brings the camera rows along, without a call to LoadCameraConfigs.
    EXPECT_EQ(manager.GetScaleById(3)->CameraConfigs().size(), 1u);
}

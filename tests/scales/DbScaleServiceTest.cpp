/*
 * Checks how scales are kept in two stores, rows of the database and keys of a settings file.
 * LoadScales reads the rows and ReadScaleSettings then adds the settings to the same list. A save
 * commits the database part first and writes the file afterwards; flags on the scale tell which
 * store still has to be written, and they stay set after a failure so that the next save can
 * finish the work. The tests query the tables and compare the file's bytes directly, past the
 * service, to see what was really stored.
 */
#include "cConnectionFb.h"
#include "cServiceScale.h"
#include "support/FirebirdTestDb.h"
#include "uIniXml.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Comparing raw bytes also catches a file that was rewritten with the same meaning. A file that
// cannot be opened gives an empty array.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The scale has ID 0 until a successful save gives it one.
std::shared_ptr<TScale> NewScale(const QString& name) {
    auto scale = std::make_shared<TScale>();
    scale->SetName(name);
    // As the settings window adds a scale: both stores are to be written.
    scale->SetIsModifiedDb(true);
    scale->SetIsModifiedLocal(true);
    return scale;
}

} // namespace

class DbScaleServiceTest : public LocalDatabaseTest {
protected:
    void SetUp() override {
        LocalDatabaseTest::SetUp();
        // ASSERT and GTEST_SKIP leave only the function they stand in, so the state after the
        // base's SetUp is checked before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        settingsFile = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
        service.SetSettingsFileName(settingsFile);
        service.SetCurrentUserIdSource([] { return 1; });
    }

    // The values are bound by position to the question marks. A failing ASSERT leaves only this
    // helper: the test is marked as failed, but the caller goes on.
    void Sql(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(connection->Connection());
        ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    // Returns the first column of the first row. A failed query and an empty result both give an
    // invalid QVariant, which toInt() turns into 0 and toString() into an empty text.
    QVariant Scalar(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(connection->Connection());
        query.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!query.exec() || !query.next())
            return {};
        return query.value(0);
    }

    // Writes the row past the service, so the test chooses the ID and the settings file gets no
    // keys for it.
    void AddScaleRow(qint32 id, const QString& name) {
        Sql(QStringLiteral("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (?, ?, 0)"), {id, name});
    }

    // Loads into new objects, so what it returns comes from the stores and not from the scale that
    // was saved. Failed loads are reported with EXPECT, because ASSERT cannot be used in a
    // function that returns a value. An unknown ID gives nullptr.
    std::shared_ptr<TScale> LoadOne(qint32 id) {
        TScaleList list;
        EXPECT_TRUE(service.LoadScales(list).IsOk);
        EXPECT_TRUE(service.ReadScaleSettings(list).IsOk);
        for (const auto& scale : list)
            if (scale->Id() == id)
                return scale;
        return nullptr;
    }

    QString settingsFile;
    TServiceScale service;
};

TEST_F(DbScaleServiceTest, NewDatabaseHoldsTheVirtualScale) {
    TScaleList list;
    const TResultRec result = service.LoadScales(list);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    ASSERT_EQ(list.size(), 1u);
    // ID 2 is taken in every new database, so the other tests insert their rows under different
    // IDs.
    EXPECT_EQ(list[0]->Id(), 2);
    EXPECT_FALSE(list[0]->Name().isEmpty());
    // Filling a scale from the database must not mark it as changed, or every load would lead to a
    // needless save.
    EXPECT_FALSE(list[0]->IsModified());
    EXPECT_FALSE(list[0]->IsModifiedDb());
}

// A new scale with every setting changed goes into both stores and comes
// back whole: name trimmed in the database, the record keeping its blanks.
TEST_F(DbScaleServiceTest, NewScaleRoundTripsThroughBothStores) {
    auto scale = NewScale(QStringLiteral("  Line A "));
    scale->SetDescription(QStringLiteral("Packing line"));
    // The list of properties comes from TScale itself, so a setting added there is tested without
    // a change here.
    for (const auto& def : TScale::Properties()) {
        if (def.Store != TScale::TStore::Settings)
            continue;
        // Each value has to differ from the default; otherwise a key that was never written would
        // read back as the default and pass. A bool is flipped, an int raised by 11, a double by
        // 2.5, and a text is made from the name, such as v-PortCom.
        QVariant value;
        switch (def.Type.id()) {
        case QMetaType::Bool:
            value = !def.NewValue.toBool();
            break;
        case QMetaType::Int:
            value = def.NewValue.toInt() + 11;
            break;
        case QMetaType::Double:
            value = def.NewValue.toDouble() + 2.5;
            break;
        default:
            value = QStringLiteral("v-%1").arg(QLatin1String(def.Name));
        }
        ASSERT_TRUE(def.Write(*scale, value)) << def.Name;
    }
    // For both receipts the new path is the current one, and the save has to succeed with it. A
    // new path that names a missing file makes a save fail, as
    // SettingsFailureAfterCommitLeavesTheFileWhole shows.
    scale->SetReceiptCustomNewPath(scale->ReceiptCustomPath());
    scale->SetReceipt2CustomNewPath(scale->Receipt2CustomPath());

    TResultRec result;
    service.SaveScales({scale}, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_GT(scale->Id(), 300);
    EXPECT_EQ(scale->Name(), QStringLiteral("  Line A "));
    EXPECT_FALSE(scale->IsModified());
    EXPECT_FALSE(scale->IsModifiedDb());
    EXPECT_FALSE(scale->IsModifiedLocal());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NAME FROM SCALES WHERE ID = ?"), {scale->Id()}).toString(),
              QStringLiteral("Line A"));
    {
        // Reads one key under its name in the file, so a wrong key used alike for writing and
        // reading would still be noticed. The block ends before LoadOne opens the same file.
        TIniXml xml(settingsFile);
        EXPECT_EQ(xml.ReadString(TServiceScale::ScaleKeyPath(scale->Id(), QStringLiteral("PORT_COM"))),
                  QStringLiteral("v-PortCom"));
    }

    auto back = LoadOne(scale->Id());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name(), QStringLiteral("Line A"));
    EXPECT_EQ(back->Description(), QStringLiteral("Packing line"));
    for (const auto& def : TScale::Properties()) {
        if (def.Store == TScale::TStore::Settings) {
            EXPECT_EQ(def.Read(*back), def.Read(*scale)) << def.Name;
        }
    }
}

TEST_F(DbScaleServiceTest, NamesAreComparedExactlyWithoutRegardToCase) {
    AddScaleRow(301, QStringLiteral("ABC"));
    AddScaleRow(302, QStringLiteral("Bridge"));
    AddScaleRow(303, QStringLiteral("Łódź"));
    // "abc" and " BRIDGE " clash once case and outer blanks are ignored, and "ŁÓDŹ" shows that
    // this holds beyond ASCII letters. "Bridge 2" only begins like a stored name and is accepted.
    struct Case {
        const char* name;
        bool accepted;
    };
    // LIKE would have let "%" and "_" match other names.
    const Case cases[] = {{"abc", false}, {" BRIDGE ", false}, {"A_C", true},
                          {"%", true},    {"Bridge 2", true},  {"ŁÓDŹ", false}};
    for (const auto& c : cases) {
        // The names are UTF-8 in the source; any other decoding would break the Polish letters and
        // with them the last case.
        auto scale = NewScale(QString::fromUtf8(c.name));
        TResultRec result;
        service.SaveScale(*scale, result);
        EXPECT_EQ(result.IsOk, c.accepted) << c.name;
        if (!c.accepted) {
            // A refused name gives -1 when one scale is saved; a list save gives the position of
            // the scale in the list instead, as the next test shows.
            EXPECT_EQ(result.Value, -1) << c.name;
            EXPECT_TRUE(result.Info.contains(QString::fromUtf8(c.name).trimmed())) << c.name;
            EXPECT_EQ(scale->Id(), 0) << c.name;
            // ID 0 and the flag are kept, so the scale can be renamed and saved again as a new
            // one.
            EXPECT_TRUE(scale->IsModifiedDb()) << c.name;
        }
    }
}

// A list save that fails part-way leaves nothing behind: no rows, no keys,
// and the new scale keeps ID 0 and its flags, so a retry stores it once.
TEST_F(DbScaleServiceTest, FailedListSaveRollsBackBothStores) {
    AddScaleRow(301, QStringLiteral("Existing"));
    auto fresh = NewScale(QStringLiteral("Fresh"));
    fresh->SetPortCom(QStringLiteral("COM4"));
    // Differs from the stored name only in case, so it is refused. It stands second in the list,
    // so fresh has been handled before the save fails and there is something to roll back.
    auto clash = NewScale(QStringLiteral("EXISTING"));
    const QByteArray fileBefore = ReadAll(settingsFile);
    const qint32 rowsBefore = Scalar(QStringLiteral("SELECT COUNT(*) FROM SCALES")).toInt();

    TResultRec result;
    service.SaveScales({fresh, clash}, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(result.Value, 1);
    EXPECT_FALSE(result.Info.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM SCALES")).toInt(), rowsBefore);
    EXPECT_EQ(ReadAll(settingsFile), fileBefore);
    // An ID given during the failed save must be taken back; with it the next save would treat the
    // scale as one that already has a row.
    EXPECT_EQ(fresh->Id(), 0);
    EXPECT_TRUE(fresh->IsModified());
    EXPECT_TRUE(fresh->IsModifiedDb());
    EXPECT_TRUE(fresh->IsModifiedLocal());

    clash->SetName(QStringLiteral("Other"));
    service.SaveScales({fresh, clash}, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Exactly one row proves both that the failed attempt left none and that the retry inserted
    // the scale.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM SCALES WHERE NAME = 'Fresh'")).toInt(), 1);
    TIniXml xml(settingsFile);
    EXPECT_EQ(xml.ReadString(TServiceScale::ScaleKeyPath(fresh->Id(), QStringLiteral("PORT_COM"))),
              QStringLiteral("COM4"));
}

// When the settings file cannot take a scale's keys, the committed rows stay
// (with their IDs) and the file is left exactly as it was; the scale keeps
// its local flag so the keys are written by the next save.
TEST_F(DbScaleServiceTest, SettingsFailureAfterCommitLeavesTheFileWhole) {
    auto first = NewScale(QStringLiteral("First"));
    first->SetPortCom(QStringLiteral("COM1"));
    auto second = NewScale(QStringLiteral("Second"));
    // The template file does not exist. This only matters when the settings are written, so the
    // failure comes after the rows of both scales are committed.
    second->SetReceiptCustomNewPath(dataFolder.filePath(QStringLiteral("no-such-template.fr3")));
    const QByteArray fileBefore = ReadAll(settingsFile);

    TResultRec result;
    service.SaveScales({first, second}, result);
    EXPECT_FALSE(result.IsOk);
    // Position 1 in the list is the second scale, whose template is missing.
    EXPECT_EQ(result.Value, 1);
    EXPECT_TRUE(result.Info.contains(QStringLiteral("no-such-template.fr3")));
    EXPECT_EQ(ReadAll(settingsFile), fileBefore);
    EXPECT_GT(first->Id(), 300);
    EXPECT_GT(second->Id(), 300);
    // The row is stored, so the database flag is cleared. The local flag stays set even for the
    // first scale, whose own keys were in order, because the file takes the keys of the whole list
    // or none.
    EXPECT_FALSE(first->IsModifiedDb());
    EXPECT_TRUE(first->IsModifiedLocal());
    EXPECT_TRUE(second->IsModifiedLocal());

    // An empty new path removes the cause of the failure, so the retry has only the settings left
    // to write.
    second->SetReceiptCustomNewPath(QString());
    service.SaveScales({first, second}, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // No working copies are left beside the settings file.
    EXPECT_EQ(QDir(dataFolder.path()).entryList({QStringLiteral("settings.tkv*")}, QDir::Files),
              QStringList{QStringLiteral("settings.tkv")});
    // Still two rows: the retry must not insert again the scales that the first attempt committed.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM SCALES WHERE NAME IN ('First', 'Second')")).toInt(),
              2);
    TIniXml xml(settingsFile);
    EXPECT_EQ(xml.ReadString(TServiceScale::ScaleKeyPath(first->Id(), QStringLiteral("PORT_COM"))),
              QStringLiteral("COM1"));
}

TEST_F(DbScaleServiceTest, DeletingGivesTheStatusOfTheRow) {
    AddScaleRow(150, QStringLiteral("Built in"));
    AddScaleRow(301, QStringLiteral("With weighings"));
    AddScaleRow(302, QStringLiteral("Unused"));
    // This weighing refers to scale 301 and is what keeps that scale from being deleted.
    Sql(QStringLiteral("INSERT INTO WEIGHTINGS (ID_SCALE, IS_DELETED) VALUES (301, 0)"));
    struct Case {
        qint32 id;
        qint32 status;
        bool deletedInDb;
    };
    // Status 2 means the row was marked as deleted, 4 that it was kept. Scale 150 has no
    // weighings, so it is kept because of its ID, while 301 is kept because it is in use. The
    // virtual scale 2 and the unused 302 can be deleted.
    const Case cases[] = {{2, 2, true}, {150, 4, false}, {301, 4, false}, {302, 2, true}};
    TScaleList list;
    ASSERT_TRUE(service.LoadScales(list).IsOk);
    for (const auto& c : cases) {
        std::shared_ptr<TScale> scale;
        for (const auto& s : list)
            if (s->Id() == c.id)
                scale = s;
        ASSERT_NE(scale, nullptr) << c.id;
        // Switched on first, so that the check below can tell that a scale which cannot be deleted
        // is switched off instead.
        scale->SetIsActive(true);
        scale->SetIsDeleted(true);
        TResultRec result;
        service.SaveScale(*scale, result);
        ASSERT_TRUE(result.IsOk) << c.id << ": " << result.Info.toStdString();
        EXPECT_EQ(result.Value, c.status) << c.id;
        // Deleting sets IS_DELETED and leaves the row in the table, so the mark is read and not
        // the number of rows.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_DELETED FROM SCALES WHERE ID = ?"), {c.id}).toInt() == 1,
                  c.deletedInDb)
            << c.id;
        // Keeping the row is not an error: IsOk is true, and the user is told through InfoMessage.
        if (c.status == 4) {
            EXPECT_FALSE(result.InfoMessage.isEmpty()) << c.id;
            EXPECT_FALSE(scale->IsActive()) << c.id;
        }
    }
}

TEST_F(DbScaleServiceTest, NewScaleDeletedBeforeItWasStoredLeavesNoTrace) {
    auto scale = NewScale(QStringLiteral("Never stored"));
    scale->SetIsDeleted(true);
    const QByteArray fileBefore = ReadAll(settingsFile);
    TResultRec result;
    service.SaveScales({scale}, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // The save succeeds without giving an ID, as there is nothing to remove from either store.
    EXPECT_EQ(scale->Id(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM SCALES WHERE NAME = 'Never stored'")).toInt(), 0);
    EXPECT_EQ(ReadAll(settingsFile), fileBefore);
}

TEST_F(DbScaleServiceTest, PictureIsStoredReplacedAndCleared) {
    // The content does not have to be a real picture, because the bytes of the file are stored as
    // they are.
    const QString first = dataFolder.writeFile(QStringLiteral("pic1.png"), "first picture");
    const QString second = dataFolder.writeFile(QStringLiteral("pic2.png"), "second picture");
    auto scale = NewScale(QStringLiteral("Photo"));
    scale->SetScalePhotoNewPath(first);
    TResultRec result;
    service.SaveScale(*scale, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Loads a new list on each call, so the picture comes from the database and not from the scale
    // in memory. The text "no scale" keeps a missing scale apart from a picture that was cleared,
    // which is an empty array.
    auto pictureInDb = [&] {
        TScaleList list;
        EXPECT_TRUE(service.LoadScales(list).IsOk);
        EXPECT_TRUE(service.LoadScalePhotos(list).IsOk);
        for (const auto& s : list)
            if (s->Id() == scale->Id())
                return s->ScalePhoto();
        return QByteArray("no scale");
    };
    EXPECT_EQ(pictureInDb(), QByteArray("first picture"));

    struct Step {
        QString newPath;
        QByteArray expected;
    };
    // The order matters, since each step starts from the picture the step before it left. An empty
    // path keeps the picture, a readable file replaces it, a missing file keeps the old one
    // without failing the save, and CLEAR removes it.
    const Step steps[] = {{QString(), "first picture"},
                          {second, "second picture"},
                          {dataFolder.filePath(QStringLiteral("missing.png")), "second picture"},
                          {QStringLiteral("CLEAR"), QByteArray()}};
    for (const auto& step : steps) {
        scale->SetScalePhotoNewPath(step.newPath);
        // The description grows by one x in each step, so there is a change to save even when the
        // path brings none.
        scale->SetDescription(scale->Description() + QLatin1Char('x'));
        service.SaveScale(*scale, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        EXPECT_EQ(pictureInDb(), step.expected) << step.newPath.toStdString();
    }
}

TEST_F(DbScaleServiceTest, NothingModifiedWritesNothingAndClearsModified) {
    TScaleList list;
    ASSERT_TRUE(service.LoadScales(list).IsOk);
    ASSERT_TRUE(service.ReadScaleSettings(list).IsOk);
    // Only the general flag is set, not those of the two stores. The save then has nothing to
    // write but must still clear this flag.
    list[0]->SetIsModified(true);
    const QByteArray fileBefore = ReadAll(settingsFile);
    TResultRec result;
    service.SaveScales(list, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_FALSE(list[0]->IsModified());
    EXPECT_EQ(ReadAll(settingsFile), fileBefore);
    // A save without work must not leave a transaction open on the shared connection.
    EXPECT_FALSE(connection->InTransaction());
}

TEST_F(DbScaleServiceTest, WithoutConnectionNothingIsSavedAndTheSaveFails) {
    auto scale = NewScale(QStringLiteral("Offline"));
    const QByteArray fileBefore = ReadAll(settingsFile);
    connection->Disconnect();
    TResultRec result;
    service.SaveScales({scale}, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    // The keys are filed under the scale's ID, which a new scale gets from the database, so
    // without a connection the file must stay untouched too.
    EXPECT_EQ(ReadAll(settingsFile), fileBefore);
    EXPECT_TRUE(scale->IsModifiedDb());
    EXPECT_TRUE(scale->IsModifiedLocal());

    // The same rule for calibration rows: a failed save leaves the row marked as modified, ready
    // for a retry.
    TScaleCamConfList rows;
    rows.push_back(std::make_unique<TScaleCamConf>());
    service.SaveCamConfList(rows, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(rows[0]->IsModified());
}

TEST_F(DbScaleServiceTest, CalibrationRowsLoadInOrderAndRollBackWhole) {
    AddScaleRow(5, QStringLiteral("Five"));
    // The rows go in out of order, camera 2 first, so the order checked below cannot come from the
    // order of insertion. The fourth row is marked as deleted and must not be loaded.
    Sql(QStringLiteral(
        "INSERT INTO SCALE_CAM_L_CONF (ID_SCALE, CAMERA_NR, VAL_START, VAL_STOP, VAL_RES, IS_DELETED) "
        "VALUES (5, 2, 20, 30, 3, 0)"));
    Sql(QStringLiteral(
        "INSERT INTO SCALE_CAM_L_CONF (ID_SCALE, CAMERA_NR, VAL_START, VAL_STOP, VAL_RES, IS_DELETED) "
        "VALUES (5, 1, 0, 10, 1, 0)"));
    Sql(QStringLiteral(
        "INSERT INTO SCALE_CAM_L_CONF (ID_SCALE, CAMERA_NR, VAL_START, VAL_STOP, VAL_RES, IS_DELETED) "
        "VALUES (5, 1, 10, 20, 2.1234, 0)"));
    Sql(QStringLiteral(
        "INSERT INTO SCALE_CAM_L_CONF (ID_SCALE, CAMERA_NR, VAL_START, VAL_STOP, VAL_RES, IS_DELETED) "
        "VALUES (5, 1, 40, 50, 9, 1)"));
    TScaleCamConfList rows;
    // Camera number 0 loads the rows of all cameras; number 1 further down loads only its own two.
    ASSERT_TRUE(service.LoadCamConf(5, 0, rows).IsOk);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Lp numbers the rows from 1 in the order they were loaded.
        EXPECT_EQ(rows[i]->Lp(), static_cast<qint32>(i + 1));
        EXPECT_FALSE(rows[i]->IsModified());
    }
    // The order is by camera and then by start value: camera 1 from 0, camera 1 from 10, camera 2
    // from 20.
    EXPECT_EQ(rows[0]->ValStart(), 0);
    EXPECT_DOUBLE_EQ(rows[1]->ValRes(), 2.1234);
    EXPECT_EQ(rows[2]->CameraNr(), 2);
    // The load replaces the list: two rows are expected, not the three from before plus two.
    ASSERT_TRUE(service.LoadCamConf(5, 1, rows).IsOk);
    EXPECT_EQ(rows.size(), 2u);

    // A second row that the database refuses (no such scale) rolls back the
    // first; both keep their IDs and modified flags for a retry.
    rows[0]->SetValRes(7);
    auto added = std::make_unique<TScaleCamConf>();
    added->SetIdScale(999999);
    added->SetCameraNr(1);
    rows.push_back(std::move(added));
    TResultRec result;
    service.SaveCamConfList(rows, result);
    EXPECT_FALSE(result.IsOk);
    // The new row was appended to the two loaded ones, so 2 is its position in the list.
    EXPECT_EQ(result.Value, 2);
    EXPECT_TRUE(rows[0]->IsModified());
    EXPECT_TRUE(rows[2]->IsModified());
    EXPECT_EQ(rows[2]->Id(), 0);
    // The change of the first row to 7 came before the refused insert, so the old 1.0 proves that
    // it was rolled back.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT VAL_RES FROM SCALE_CAM_L_CONF WHERE ID = ?"), {rows[0]->Id()})
                  .toDouble(),
              1.0);

    // Scale 5 exists, so the retry stores both the change of the first row and the new row.
    rows[2]->SetIdScale(5);
    service.SaveCamConfList(rows, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_GT(rows[2]->Id(), 0);
    EXPECT_FALSE(rows[0]->IsModified());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT VAL_RES FROM SCALE_CAM_L_CONF WHERE ID = ?"), {rows[0]->Id()})
                  .toDouble(),
              7.0);

    // A new row deleted before it was stored is not stored.
    auto dropped = std::make_unique<TScaleCamConf>();
    dropped->SetIdScale(5);
    dropped->SetIsDeleted(true);
    // The list takes over the row, so a reference is kept for the checks; it stays valid as long
    // as the row is in the list.
    TScaleCamConf& droppedRow = *dropped;
    rows.push_back(std::move(dropped));
    service.SaveCamConfList(rows, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_EQ(droppedRow.Id(), 0);
    // The flag is cleared although nothing was stored, so the row no longer counts as waiting to
    // be saved.
    EXPECT_FALSE(droppedRow.IsModified());
}

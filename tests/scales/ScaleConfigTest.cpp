/*
 * Checks the scale configuration record, whose settings are described by one table,
 * TScale::Properties, and are reachable through typed accessors, Qt properties, bound editors and
 * the table's own Read and Write. Setters compare with the current value and raise change flags
 * kept apart for the record, the database, the local settings and the form layout. Most tests
 * therefore clear the flags first and then look at which ones a single change raises. The reader
 * settings and camera rows are objects of their own with their own flags, which a copy has to
 * duplicate and not share.
 */
#include "cItemScale.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A record as the database load leaves it: nothing flagged.
void ClearFlags(TScale& scale) {
    scale.SetIsModified(false);
    scale.SetIsModifiedDb(false);
    scale.SetIsModifiedLocal(false);
    scale.SetIsModifiedLayout(false);
}

// The field order is part of the use: the expected values in the case table are filled in by
// position as record, database, local, layout. The defaulted comparison lets one EXPECT_EQ cover
// all four.
struct TFlags {
    bool Modified, Db, Local, Layout;
    bool operator==(const TFlags&) const = default;
};

TFlags FlagsOf(const TScale& scale) {
    return {scale.IsModified(), scale.IsModifiedDb(), scale.IsModifiedLocal(), scale.IsModifiedLayout()};
}

// Stands in the same namespace as TFlags so that GoogleTest finds it by argument-dependent lookup.
// A failed comparison then prints the flags by name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TFlags& f) {
    return out << "{Modified " << f.Modified << ", Db " << f.Db << ", Local " << f.Local << ", Layout "
               << f.Layout << "}";
}

} // namespace

TEST(ScaleConfigTest, FreshRecordHoldsTheNewValues) {
    TScale scale;
    // A new record counts as changed as a whole, yet none of the three specific flags is raised.
    EXPECT_TRUE(scale.IsModified());
    EXPECT_FALSE(scale.IsModifiedDb());
    EXPECT_FALSE(scale.IsModifiedLocal());
    EXPECT_FALSE(scale.IsModifiedLayout());
    EXPECT_EQ(scale.FormPos(), QPoint(-1000, -1000));
    EXPECT_EQ(scale.FormSize(), QPoint(0, 0));
    EXPECT_EQ(scale.Accuracy(), 2);
    EXPECT_EQ(scale.FontValueHeight(), 50);
    EXPECT_EQ(scale.FontUnitHeight(), 30);
    EXPECT_EQ(scale.MeasurerIntervalSend(), 300);
    EXPECT_EQ(scale.MeasurerIntervalTimeout(), 1500);
    EXPECT_EQ(scale.ReceiptCopyNbr(), 1);
    EXPECT_TRUE(scale.ReceiptDefaultPrinter());
    EXPECT_TRUE(scale.EweighingIsWREC());
    EXPECT_EQ(scale.ImportFtpInterval(), 60);
    EXPECT_EQ(scale.ReaderSettings().ReaderNumber(), 1);
    EXPECT_FALSE(scale.ReaderSettings().IsModified());
    // Every setting reads its table's new value.
    for (const auto& def : TScale::Properties())
        EXPECT_EQ(def.Read(scale), def.NewValue) << def.Name;
}

// Every setting is a Q_PROPERTY of the same name and type, so the control
// binding reaches it, and writing a value through the property reaches the
// setting behind it.
TEST(ScaleConfigTest, EverySettingIsReachableByName) {
    TScale scale;
    const QMetaObject* meta = scale.metaObject();
    std::set<std::string> names;
    for (const auto& def : TScale::Properties()) {
        // insert returns false in second when the name is already in the set, which exposes a
        // table entry listed twice.
        EXPECT_TRUE(names.insert(def.Name).second) << "duplicate " << def.Name;
        const int index = meta->indexOfProperty(def.Name);
        // indexOfProperty returns -1 for an unknown name, and the checks below would then look at
        // an invalid property.
        ASSERT_GE(index, 0) << def.Name;
        const QMetaProperty property = meta->property(index);
        EXPECT_EQ(property.metaType(), def.Type) << def.Name;
        EXPECT_TRUE(property.isWritable()) << def.Name;
    }
    EXPECT_GE(TScale::Properties().size(), 160u);
    // setProperty returns true only for a declared property. For an unknown name it would add a
    // dynamic property and return false, leaving the setting untouched.
    ASSERT_TRUE(scale.setProperty("PortCom", QStringLiteral("/dev/ttyS1")));
    EXPECT_EQ(scale.PortCom(), QStringLiteral("/dev/ttyS1"));
    EXPECT_TRUE(scale.IsModifiedLocal());
    EXPECT_EQ(scale.property("PortCom").toString(), QStringLiteral("/dev/ttyS1"));
}

// The settings pages bind their editors to the settings by name.
TEST(ScaleConfigTest, BoundEditorsWriteIntoTheSettings) {
    TScale scale;
    // A new record starts flagged, so the flag is cleared to make the later check on IsModified
    // depend on the edit alone.
    scale.SetIsModified(false);
    QLineEdit port;
    QCheckBox toDb;
    scale.BindControl(&port, QStringLiteral("PortCom"));
    scale.BindControl(&toDb, QStringLiteral("CameraSavePictureToDB"));
    // Binding loads the current value into the editor. That must not count as an edit, so the
    // local flag stays down.
    EXPECT_TRUE(toDb.isChecked());
    EXPECT_FALSE(scale.IsModifiedLocal());

    port.setText(QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(scale.PortCom(), QStringLiteral("/dev/ttyUSB1"));
    EXPECT_TRUE(scale.IsModifiedLocal());
    EXPECT_TRUE(scale.IsModified());
    // Unticking the database choice turns on saving to disk, because the two read as opposites of
    // each other.
    toDb.setChecked(false);
    EXPECT_TRUE(scale.CameraSavePictureToDisk());
}

TEST(ScaleConfigTest, SettingsKeysAreUniqueAndKeepTheirSpelling) {
    std::set<std::string> keys;
    int settingsKeys = 0;
    for (const auto& def : TScale::Properties()) {
        // Only entries kept in the settings file are counted and checked for a key.
        if (def.Store != TScale::TStore::Settings)
            continue;
        ++settingsKeys;
        ASSERT_NE(def.Key, nullptr) << def.Name;
        EXPECT_TRUE(keys.insert(def.Key).second) << "duplicate key " << def.Key;
    }
    // An exact count: a setting added to the settings file or taken out of it has to be reflected
    // here.
    EXPECT_EQ(settingsKeys, 156);
    // The odd spelling is the key itself. Correcting it would make a different key, and values
    // stored under this one would no longer be found.
    EXPECT_TRUE(keys.count("CAMERA_AUTO_OPEN_PREWIEV"));
    EXPECT_EQ(TScale::PropertyDef(u"ExportMsSqlPassword")->KeyRule, TScale::TKeyRule::Scrambled);
    EXPECT_EQ(TScale::PropertyDef(u"ImportFtpPassw")->KeyRule, TScale::TKeyRule::Scrambled);
    EXPECT_EQ(TScale::PropertyDef(u"NoSuchSetting"), nullptr);
}

// Which flags each kind of setter raises on a record that starts clean.
TEST(ScaleConfigTest, SettersRaiseTheirMarks) {
    struct Case {
        const char* what;
        std::function<void(TScale&)> change;
        TFlags expected;
    };
    // A plus sign in a label marks a setter that raises the record flag as well as its store's
    // flag; without it only the store's flag goes up. IsDeleted raises record, database and local
    // together, and the layout setters raise nothing but the layout flag.
    const Case cases[] = {
        {"Description (db+)", [](TScale& s) { s.SetDescription("Bridge"); }, {true, true, false, false}},
        {"PortCom (local+)", [](TScale& s) { s.SetPortCom("COM3"); }, {true, false, true, false}},
        {"IdMeasurerBaudRate (local)",
         [](TScale& s) { s.SetIdMeasurerBaudRate(9); },
         {false, false, true, false}},
        {"ScalePhotoNewPath (db)",
         [](TScale& s) { s.SetScalePhotoNewPath("CLEAR"); },
         {false, true, false, false}},
        {"PlotValue (local+, double)", [](TScale& s) { s.SetPlotValue(0.5); }, {true, false, true, false}},
        {"Name", [](TScale& s) { s.SetName("Other"); }, {true, true, false, false}},
        {"IsDeleted", [](TScale& s) { s.SetIsDeleted(true); }, {true, true, true, false}},
        {"FormPos Y only",
         [](TScale& s) {
             // X keeps the -1000 of a new record, so a change in one coordinate is enough to raise
             // the layout flag.
             s.SetFormPos({-1000, 20});
         },
         {false, false, false, true}},
        {"FormSize",
         [](TScale& s) {
             s.SetFormSize({640, 480});
         },
         {false, false, false, true}},
        {"EweighingLeftWidth", [](TScale& s) { s.SetEweighingLeftWidth(200); }, {false, false, false, true}},
        {"CountingWeighing (local)",
         [](TScale& s) { s.SetCountingWeighing(true); },
         {false, false, true, false}},
        // Equal values change nothing.
        {"same Description", [](TScale& s) { s.SetDescription("Desc"); }, {false, false, false, false}},
        {"same name plus blanks", [](TScale& s) { s.SetName("Truck  "); }, {false, false, false, false}},
        {"same FormPos",
         [](TScale& s) {
             s.SetFormPos({-1000, -1000});
         },
         {false, false, false, false}},
        {"same PlotValue", [](TScale& s) { s.SetPlotValue(0); }, {false, false, false, false}},
        {"CameraSavePictureToDB true on fresh",
         [](TScale& s) { s.SetCameraSavePictureToDB(true); },
         {false, false, false, false}},
        {"CameraSavePictureToDB false",
         [](TScale& s) { s.SetCameraSavePictureToDB(false); },
         {false, false, true, false}},
    };
    for (const auto& c : cases) {
        // Each case gets a record of its own, so flags cannot carry over from the case before.
        // Name and description are set before the flags are cleared, which gives the "same" cases
        // something to equal.
        TScale scale;
        scale.SetName("Truck");
        scale.SetDescription("Desc");
        ClearFlags(scale);
        c.change(scale);
        EXPECT_EQ(FlagsOf(scale), c.expected) << c.what;
    }
}

// Case and trailing blanks count as changes for a setting such as the port. The name is compared
// differently: in the table above, "Truck" followed by two blanks equals "Truck".
TEST(ScaleConfigTest, StringsCompareExactly) {
    TScale scale;
    scale.SetPortCom("COM1");
    ClearFlags(scale);
    scale.SetPortCom("com1");
    EXPECT_TRUE(scale.IsModifiedLocal());
    // Cleared again so that the trailing blank alone has to raise the flag.
    ClearFlags(scale);
    scale.SetPortCom("com1 ");
    EXPECT_TRUE(scale.IsModifiedLocal());
    EXPECT_EQ(scale.PortCom(), "com1 ");
}

// The automatic mode excludes the other three, while those may be on side by side. Normal weighing
// also reads true when all four stored flags are off, so its getter does not always show the
// stored value.
TEST(ScaleConfigTest, WeighingModeRules) {
    TScale fresh;
    EXPECT_TRUE(fresh.NormalWeighing());
    // Counting does not push out normal weighing: both read true afterwards.
    fresh.SetCountingWeighing(true);
    EXPECT_TRUE(fresh.NormalWeighing());
    EXPECT_TRUE(fresh.CountingWeighing());

    // Switching the automatic mode on clears the normal flag and the counting flag that were both
    // on until now.
    fresh.SetAutomatWeighing(true);
    EXPECT_TRUE(fresh.AutomatWeighing());
    EXPECT_FALSE(fresh.NormalWeighing());
    EXPECT_FALSE(fresh.CountingWeighing());
    EXPECT_FALSE(fresh.PreviewWeighing());

    // A non-automatic mode switched on switches the automatic mode off.
    fresh.SetPreviewWeighing(true);
    EXPECT_FALSE(fresh.AutomatWeighing());
    EXPECT_TRUE(fresh.PreviewWeighing());
    // Normal was cleared by the automatic mode and is not restored. Since preview is on, the rule
    // for four cleared flags does not apply either.
    EXPECT_FALSE(fresh.NormalWeighing());

    // Switching off touches no other mode.
    TScale scale;
    scale.SetAutomatWeighing(true);
    scale.SetAutomatWeighing(false);
    // All four stored flags are off now: normal reads true.
    EXPECT_TRUE(scale.NormalWeighing());
    EXPECT_FALSE(scale.CountingWeighing());

    // CopyFrom takes the reading rule, so the copy stores true.
    TScale copy;
    copy.CopyFrom(scale);
    EXPECT_TRUE(copy.NormalWeighing());
    // Turning counting on ends the state in which all flags are off. A stored false for normal
    // would show now, so the true below proves what the copy stored.
    copy.SetCountingWeighing(true);
    EXPECT_TRUE(copy.NormalWeighing());
}

// The two settings are opposites in both directions: setting either one to false makes the other
// read true.
TEST(ScaleConfigTest, CameraSavePictureToDbMirrorsTheDiskFlag) {
    TScale scale;
    EXPECT_TRUE(scale.CameraSavePictureToDB());
    scale.SetCameraSavePictureToDB(false);
    EXPECT_TRUE(scale.CameraSavePictureToDisk());
    scale.SetCameraSavePictureToDisk(false);
    EXPECT_TRUE(scale.CameraSavePictureToDB());
}

TEST(ScaleConfigTest, CopyFromMakesAnIndependentCopy) {
    TScale source;
    source.SetId(7);
    source.SetName("Bridge");
    source.SetDescription("North gate");
    source.SetPortCom("/dev/ttyUSB0");
    source.SetPlotValue(0.02);
    source.SetExportMsSqlPassword("secret");
    source.SetFormPos({10, 20});
    source.SetEweighingLeftWidth(321);
    // The length counts one byte for the \x89 escape and 11 for the text after it, 12 in all.
    source.ScalePhoto() = QByteArray("\x89PNG picture", 12);
    source.ReaderSettings().SetReaderIp("10.0.0.9");
    // Builds adjoining ranges with different results: 0 to 10 gives 1, 10 to 20 gives 2, 20 to 30
    // gives 3.
    for (int i = 0; i < 3; ++i) {
        auto row = std::make_unique<TScaleCamConf>();
        row->SetCameraNr(1);
        row->SetValStart(i * 10.0);
        row->SetValStop(i * 10.0 + 10);
        row->SetValRes(i + 1);
        source.CameraConfigs().push_back(std::move(row));
    }

    TScale target;
    // The target starts with a row of its own. Three rows after the copy mean that it was
    // replaced; appending would leave four.
    target.CameraConfigs().push_back(std::make_unique<TScaleCamConf>());
    target.CopyFrom(source);

    for (const auto& def : TScale::Properties())
        EXPECT_EQ(def.Read(target), def.Read(source)) << def.Name;
    EXPECT_EQ(target.Id(), 7);
    EXPECT_EQ(target.Name(), "Bridge");
    // The flags are copied as they stand in the source, not raised or cleared by the copying
    // itself.
    EXPECT_EQ(FlagsOf(target), FlagsOf(source));
    EXPECT_EQ(target.FormPos(), QPoint(10, 20));
    EXPECT_EQ(target.EweighingLeftWidth(), 321);
    EXPECT_EQ(target.ScalePhoto(), source.ScalePhoto());
    EXPECT_EQ(target.ReaderSettings().ReaderIp(), "10.0.0.9");
    EXPECT_TRUE(target.ReaderSettings().IsModified());
    ASSERT_EQ(target.CameraConfigs().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Different addresses with equal contents: each record owns its rows.
        EXPECT_NE(target.CameraConfigs()[i].get(), source.CameraConfigs()[i].get());
        EXPECT_EQ(target.CameraConfigs()[i]->ValRes(), source.CameraConfigs()[i]->ValRes());
    }

    // Nothing is shared afterwards.
    source.CameraConfigs()[0]->SetValRes(99);
    source.ReaderSettings().SetReaderIp("10.0.0.10");
    EXPECT_EQ(target.CameraConfigs()[0]->ValRes(), 1);
    EXPECT_EQ(target.ReaderSettings().ReaderIp(), "10.0.0.9");

    // A source without a picture empties the target's picture.
    TScale empty;
    target.CopyFrom(empty);
    EXPECT_TRUE(target.ScalePhoto().isEmpty());
    EXPECT_TRUE(target.CameraConfigs().empty());
}

// Write reports through its result whether the value could be converted. A refused value leaves
// the setting as it was, so Accuracy is still 2 after "abc".
TEST(ScaleConfigTest, PropertyWriteRefusesValuesOfTheWrongKind) {
    TScale scale;
    const auto* accuracy = TScale::PropertyDef(u"Accuracy");
    ASSERT_NE(accuracy, nullptr);
    EXPECT_FALSE(accuracy->Write(scale, QStringLiteral("abc")));
    EXPECT_EQ(scale.Accuracy(), 2);
    EXPECT_TRUE(accuracy->Write(scale, QStringLiteral("3")));
    EXPECT_EQ(scale.Accuracy(), 3);

    const auto* plot = TScale::PropertyDef(u"PlotValue");
    // The trailing letter spoils the number, and the text is refused as a whole instead of being
    // read up to the letter.
    EXPECT_FALSE(plot->Write(scale, QStringLiteral("0,5x")));
    EXPECT_TRUE(plot->Write(scale, 0.5));
    EXPECT_EQ(scale.PlotValue(), 0.5);

    const auto* active = TScale::PropertyDef(u"IsActive");
    EXPECT_TRUE(active->Write(scale, QStringLiteral("TRUE")));
    EXPECT_TRUE(scale.IsActive());
    // Accepted, but read as false: a negative number does not switch a flag on. The flag was true
    // just before, so the false comes from this write.
    EXPECT_TRUE(active->Write(scale, -1));
    EXPECT_FALSE(scale.IsActive());
}

TEST(ScaleConfigTest, CamConfSettersAndCopy) {
    TScaleCamConf row;
    row.SetIsModified(false);
    // 0 is already the start value of a new row, so nothing is marked.
    row.SetValStart(0);
    EXPECT_FALSE(row.IsModified());
    row.SetValStop(10);
    EXPECT_TRUE(row.IsModified());

    TScaleCamConf copy;
    row.SetId(5);
    // Cleared before the copy: the copied row then reads unmodified although its ValStop differs
    // from that of a new row, so CopyFrom takes over the flag too.
    row.SetIsModified(false);
    copy.CopyFrom(row);
    EXPECT_EQ(copy.Id(), 5);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(copy.ValStop(), 10);
}

TEST(ScaleConfigTest, ReaderKeepsFlagsOfItsOwn) {
    TItemSettingModuleReader reader;
    EXPECT_FALSE(reader.IsModified());
    // 1 is the number a new reader already has, so this call changes nothing.
    reader.SetReaderNumber(1);
    EXPECT_FALSE(reader.IsModified());
    reader.SetIsDeleted(true);
    EXPECT_TRUE(reader.IsDeleted());
    EXPECT_TRUE(reader.IsModified());
    // The inherited deleted mark is a different flag.
    EXPECT_FALSE(static_cast<const TItemDBBase&>(reader).IsDeleted());

    TItemSettingModuleReader copy;
    copy.CopyFrom(reader);
    EXPECT_TRUE(copy.IsModified());
    EXPECT_TRUE(copy.IsDeleted());
    // The copy was flagged by the first CopyFrom. The second one has to overwrite that flag with
    // the cleared one, not merge the two.
    reader.SetIsModified(false);
    copy.CopyFrom(reader);
    EXPECT_FALSE(copy.IsModified());
}

/*
 * Exercises loading, editing and saving the settings in settings.tkv, an XML file. The usual path
 * is this: Manager writes a starting file and points the singleton at it, LoadSettings fills the
 * current settings, BeginEdit opens a separate edit copy, and SaveSettings writes the changed
 * groups and makes the edited values current. Reloaded then reads the file back with a new
 * instance. A modified flag for each group decides what is written, and a few groups have save
 * methods of their own that work on the current settings. A failed save must leave the file, the
 * flags and the current settings as they were.
 */
#include "cManagerLanguages.h"
#include "cManagerSettings.h"
#include "support/FileSizeLimit.h"
#include "support/LocaleGuard.h"
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"
#include "uEncryptStr.h"
#include "uIniXml.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMetaProperty>
#include <gtest/gtest.h>

#include <optional>

namespace {
using TKey = TItemSettings::TKey;

// A file that cannot be opened gives an empty array, so a missing file and an empty one look the
// same. A test for absence has to ask QFile::exists.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Walks down from the root one key part at a time, so "EMAIL/HOST" is the HOST element inside
// EMAIL and the root's own tag is not part of the key. A missing part gives a null element, and
// searching in that gives null again, so no step needs a check of its own.
QDomElement ElementAt(const QDomDocument& doc, const QString& key) {
    QDomElement e = doc.documentElement();
    for (const QString& part : TIniXml::SplitPath('/', key))
        e = e.firstChildElement(part);
    return e;
}

// The document is a snapshot: parse again after each save whose result is to be seen.
QDomDocument Parse(const QString& fileName) {
    QDomDocument doc;
    doc.setContent(ReadAll(fileName));
    return doc;
}

// Lists direct child elements only, in file order. Text and comments between them are skipped.
QStringList ChildNames(const QDomElement& parent) {
    QStringList names;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// Both singletons are released before and after each test, so that managers are created anew and
// read what the test has put into its own data folder.
class Settings : public DataFolderTest {
protected:
    void SetUp() override {
        TManagerSettings::ReleaseInstance();
        TManagerLanguages::ReleaseInstance();
    }
    void TearDown() override {
        TManagerSettings::ReleaseInstance();
        TManagerLanguages::ReleaseInstance();
    }

    QString SettingsFile() const { return dataFolder.filePath("settings.tkv"); }
    // A manager on settings.tkv; content written first unless null.
    TManagerSettings* Manager(const QByteArray& content = TIniXml::EmptyDocument()) {
        // Null and empty differ here: QByteArray() leaves the disk as it is, while an empty but
        // non-null array would write an empty file.
        if (!content.isNull())
            dataFolder.writeFile("settings.tkv", content);
        TManagerSettings* manager = TManagerSettings::GetInstance();
        // Only names the file. A test that needs the stored values calls LoadSettings itself.
        manager->SetFileName(SettingsFile());
        return manager;
    }
    // A second manager reading what the first one saved.
    TManagerSettings* Reloaded() {
        // Pointers taken from the earlier manager, including its settings, must not be used after
        // this call.
        TManagerSettings::ReleaseInstance();
        TManagerSettings* manager = Manager(QByteArray());
        EXPECT_TRUE(manager->LoadSettings().IsOk);
        return manager;
    }

    // As members these are set before SetUp runs and restored after TearDown, so a key or code
    // page in the developer's environment cannot change a result.
    const ScopedEnv noKey = ScopedEnv::Unset("VAGOMIR_SCRAMBLER_KEY");
    const ScopedEnv noPage = ScopedEnv::Unset("VAGOMIR_CODEPAGE");
};

// A value of the key's type that differs from its read default and from its
// initial value, different for every key.
QVariant OtherValue(int index) {
    // The index is both the row in KeyTable and the TKey value. Index 7, for example, gives "wart
    // 7 żółć", 1007 or 1007.25, depending on the type. A boolean has just two values, so it can
    // only be the opposite of its read default.
    const TSettingKeyDef& def = TItemSettings::KeyTable()[index];
    switch (def.Type) {
    case TSettingType::String:
    case TSettingType::Scrambled:
        // The Polish letters take the text through the file's encoding and, for scrambled keys,
        // through the code page.
        return QString::fromUtf8("wart %1 żółć").arg(index);
    case TSettingType::Integer:
        return qint32(1000 + index);
    case TSettingType::Boolean:
        return !def.ReadDefault.toBool();
    case TSettingType::Float:
        // A quarter has an exact binary form, so the value can be compared for equality after a
        // trip through text. It also forces a decimal separator to be written.
        return 1000.25 + index;
    }
    return {};
}
} // namespace

// Ties the key table to the Qt properties that editors bind to: a row needs a writable property of
// the same type that reaches the same value.
TEST_F(Settings, KeyTableAndPublishedPropertiesAgree) {
    TItemSettings settings;
    const QMetaObject* meta = settings.metaObject();
    QStringList keys;
    // The row number is worked out below from the address of def, so def has to stay a reference
    // into the table. A copy would have an unrelated address.
    for (const TSettingKeyDef& def : TItemSettings::KeyTable()) {
        SCOPED_TRACE(def.Property);
        // Collected before the MainForm rows are skipped, so that their keys take part in the
        // check for duplicates too.
        keys << QString::fromLatin1(def.Key);
        const int index = meta->indexOfProperty(def.Property);
        if (QByteArray(def.Property).startsWith("MainForm")) {
            EXPECT_EQ(index, -1) << "set only in pairs, not bound to editors";
            continue;
        }
        ASSERT_GE(index, 0);
        const QMetaProperty property = meta->property(index);
        EXPECT_TRUE(property.isWritable());
        EXPECT_EQ(property.metaType(), def.ReadDefault.metaType());
        // The property reaches the same value as the table access.
        EXPECT_TRUE(property.write(&settings, OtherValue(&def - TItemSettings::KeyTable().data())));
        EXPECT_EQ(property.read(&settings),
                  settings.Value(static_cast<TKey>(&def - TItemSettings::KeyTable().data())));
    }
    keys.removeDuplicates();
    // A key used by two rows would leave fewer names than KeyCount after the duplicates are
    // removed.
    EXPECT_EQ(keys.size(), TItemSettings::KeyCount) << "every key once";
}

TEST_F(Settings, EmptyDocumentLoadsReadDefaultsAndAddsEveryKey) {
    // Has to be in place before the settings are loaded: with no LANGUAGE key in the document, RO
    // from this file is what leads to language 5 below.
    dataFolder.writeFile("database/db_lang.tkv", "RO\n");
    TManagerSettings* manager = Manager();
    const TResultRec result = manager->LoadSettings();
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    const TItemSettings* s = manager->Settings();
    // Read defaults are not the initial values of a new TItemSettings. The separator ID is 0 here
    // but 1 in a new object, and the database is remote here but local there.
    EXPECT_EQ(s->IdExportSeparator(), 0);
    // ID 0 is not in the separator list, which has 1 and 2, so the lookup falls back to the
    // semicolon.
    EXPECT_EQ(manager->GetExportSeparator(), ";");
    EXPECT_EQ(s->IdNumberingFormat(), 1);
    EXPECT_TRUE(s->IsRemoveWgtAllowed());
    EXPECT_TRUE(s->TouchScreenKeyShiftMode());
    EXPECT_TRUE(s->TouchScreenKeyRestartPC());
    EXPECT_EQ(s->MainFormPosX(), -1000);
    EXPECT_EQ(s->MainFormPosY(), -1000);
    EXPECT_EQ(s->MainFormSizeX(), 0);
    EXPECT_EQ(s->MainFormSizeY(), 0);
    EXPECT_FALSE(s->DbIsLocal());
    EXPECT_EQ(s->ColorSchemaName(), "");
    EXPECT_EQ(s->IdLanguage(), 5);
    // Loading sets values and adds keys to the file, yet must leave the flags clear. Otherwise the
    // next save would write groups that nobody changed.
    for (int g = 0; g < static_cast<int>(TSettingsGroup::Count); ++g)
        EXPECT_FALSE(s->IsGroupModified(static_cast<TSettingsGroup>(g)))
            << TItemSettings::GroupFlagName(TSettingsGroup(g));

    const QDomDocument doc = Parse(SettingsFile());
    EXPECT_EQ(ElementAt(doc, "GENERAL/LANGUAGE").text(), "5");
    for (const TSettingKeyDef& def : TItemSettings::KeyTable())
        EXPECT_FALSE(ElementAt(doc, def.Key).isNull()) << def.Key;
    // The containers for printers and modules are expected even though they have no entries yet.
    EXPECT_FALSE(ElementAt(doc, "PRINTERS").isNull());
    EXPECT_FALSE(ElementAt(doc, "IO_MODULES").isNull());
}

TEST_F(Settings, LanguageOutsideTheListTakesTheDefault) {
    // Without a language file the default is 2. Zero, a negative number, text and 10 all fall back
    // to it, while 5 and 9 are kept.
    struct Case {
        const char* stored;
        qint32 loaded;
    };
    for (const Case& c :
         {Case{"0", 2}, Case{"-3", 2}, Case{"abc", 2}, Case{"10", 2}, Case{"5", 5}, Case{"9", 9}}) {
        SCOPED_TRACE(c.stored);
        TManagerSettings::ReleaseInstance();
        TManagerSettings* manager = Manager("<CONFIGURATION><GENERAL><LANGUAGE>" + QByteArray(c.stored) +
                                            "</LANGUAGE></GENERAL></CONFIGURATION>");
        ASSERT_TRUE(manager->LoadSettings().IsOk);
        EXPECT_EQ(manager->Settings()->IdLanguage(), c.loaded);
        // The file is corrected along with the value in memory: a stored 10 is replaced by 2,
        // while a stored 5 stays as it was.
        EXPECT_EQ(ElementAt(Parse(SettingsFile()), "GENERAL/LANGUAGE").text(),
                  c.loaded == 2 ? QString("2") : QString(c.stored));
    }
}

// Every key, the printers and the modules survive a save and a load, with
// floats written under a decimal-comma locale.
TEST_F(Settings, RoundTripKeepsEveryKey) {
    // Held in an optional so that the guard can end halfway through the test: saving happens under
    // the decimal comma, loading under the former locale. A float written as 1000,25 would show up
    // as a difference.
    std::optional<LocaleGuard> decimalComma(std::in_place, QLocale(QLocale::Polish, QLocale::Poland));
    TManagerSettings* manager = Manager();
    ASSERT_TRUE(manager->LoadSettings().IsOk);
    manager->BeginEdit();
    TItemSettings* edit = manager->EditSettings();
    for (int i = 0; i < TItemSettings::KeyCount; ++i)
        edit->SetValue(static_cast<TKey>(i), OtherValue(i));
    // Replaces the value set by the loop, which is 1000 or more. That is outside the language list
    // and would load as the default.
    edit->SetIdLanguage(4);
    edit->SetListPrinters({"Zebra ZT410", "HP LaserJet"});
    TItemSettingModuleIO* module = manager->AddModuleIO();
    module->SetIoIp("10.0.0.7");
    module->SetIoIpPort(502);
    module->SetIoIsActive(true);
    // One module keeps the number it was given automatically and the other gets 9, so the reload
    // shows that numbers are stored and not counted again.
    manager->AddModuleIO()->SetIoNumber(9);

    const TResultRec saved = manager->SaveSettings();
    ASSERT_TRUE(saved.IsOk) << saved.Info.toStdString();
    // The groups with saves of their own are written by them.
    EXPECT_TRUE(manager->Settings()->MainFormIsModified());
    // These three saves must come after SaveSettings, because they take their values from the
    // current settings, and only that call brings the edited values there.
    ASSERT_TRUE(manager->SaveMainFormSettings().IsOk);
    ASSERT_TRUE(manager->SaveLastLogin().IsOk);
    ASSERT_TRUE(manager->SaveReaderSettings().IsOk);
    EXPECT_FALSE(manager->Settings()->MainFormIsModified());

    // Ends the Polish locale before anything is read back.
    decimalComma.reset();
    const TItemSettings* loaded = Reloaded()->Settings();
    for (int i = 0; i < TItemSettings::KeyCount; ++i) {
        const QVariant expected =
            i == static_cast<int>(TKey::IdLanguage) ? QVariant(qint32(4)) : OtherValue(i);
        EXPECT_EQ(loaded->Value(static_cast<TKey>(i)), expected) << TItemSettings::KeyTable()[i].Key;
    }
    EXPECT_EQ(loaded->ListPrinters(), QStringList({"Zebra ZT410", "HP LaserJet"}));
    ASSERT_EQ(loaded->ListModuleIO().size(), 2);
    EXPECT_EQ(loaded->ListModuleIO()[0]->IoNumber(), 1);
    EXPECT_EQ(loaded->ListModuleIO()[0]->IoIp(), "10.0.0.7");
    EXPECT_EQ(loaded->ListModuleIO()[0]->IoIpPort(), 502);
    EXPECT_TRUE(loaded->ListModuleIO()[0]->IoIsActive());
    EXPECT_EQ(loaded->ListModuleIO()[1]->IoNumber(), 9);
    EXPECT_FALSE(loaded->ListModuleIOIsModified());
}

TEST_F(Settings, CredentialsAreNeverStoredInClear) {
    const QList<QPair<TKey, QString>> secrets{
        {TKey::DbUser, "dbuser_Q7"},
        {TKey::DbPassword, "Secr3t!pass"},
        {TKey::LocalAdminPassword, "masterkey_local"},
        {TKey::EmailPassw, "smtp-pass-42"},
        {TKey::ImportMsSqlUser, "mssql_user_x"},
        {TKey::ImportMsSqlPassword, "Ms$ql;pw}"},
    };
    // The Scrambled type is what sends a value through TEncryptStr on its way to the file, so a
    // change of type in the key table is caught here first.
    for (const auto& [key, value] : secrets)
        EXPECT_EQ(TItemSettings::KeyDef(key).Type, TSettingType::Scrambled);
    {
        // Applies to this block only. Saving, the comparison with EncryptString and the first
        // reload all need the same key; after the block the variable is unset again.
        const ScopedEnv key("VAGOMIR_SCRAMBLER_KEY", "4321");
        TManagerSettings* manager = Manager();
        manager->BeginEdit();
        for (const auto& [key, value] : secrets)
            manager->EditSettings()->SetValue(key, value);
        ASSERT_TRUE(manager->SaveSettings().IsOk);

        // The raw bytes are searched as well as the elements, so a value that turned up anywhere
        // else in the file would be found. None of the sample values has characters that XML
        // escapes, so a plain copy would match byte for byte.
        const QByteArray file = ReadAll(SettingsFile());
        const QDomDocument doc = Parse(SettingsFile());
        for (const auto& [key, value] : secrets) {
            EXPECT_FALSE(file.contains(value.toUtf8())) << TItemSettings::KeyDef(key).Key;
            // Relies on EncryptString giving the same text each time for the same value and key.
            EXPECT_EQ(ElementAt(doc, TItemSettings::KeyDef(key).Key).text(),
                      TEncryptStr::EncryptString(value));
        }
        const TItemSettings* loaded = Reloaded()->Settings();
        for (const auto& [key, value] : secrets)
            EXPECT_EQ(loaded->Value(key).toString(), value);
    }
    // Read with another installation key the texts do not come back.
    EXPECT_NE(Reloaded()->Settings()->DbPassword(), "Secr3t!pass");
}

TEST_F(Settings, CredentialOutsideTheCodePageIsRefusedNotChanged) {
    TManagerSettings* manager = Manager();
    ASSERT_TRUE(manager->LoadSettings().IsOk);
    // Taken after loading, because loading itself may add keys to the file.
    const QByteArray before = ReadAll(SettingsFile());
    manager->BeginEdit();
    // A second, acceptable change in the same group: the refusal has to hold back the whole save
    // and not just the password.
    manager->EditSettings()->SetDbPath("/srv/new.fdb");
    manager->EditSettings()->SetDbPassword(QString::fromUtf8("пароль"));
    const TResultRec result = manager->SaveSettings();
    EXPECT_FALSE(result.IsOk);
    // The message names the key, so that the user can find the field, but must not repeat the
    // value.
    EXPECT_TRUE(result.Info.contains("DATABASE/PASSWORD")) << result.Info.toStdString();
    EXPECT_FALSE(result.Info.contains(QString::fromUtf8("пароль")));
    EXPECT_EQ(ReadAll(SettingsFile()), before);
    // The flag and the edit copy survive the refusal, which is why the second attempt below needs
    // no new BeginEdit.
    EXPECT_TRUE(manager->EditSettings()->DbIsModified());
    EXPECT_EQ(manager->Settings()->DbPath(), "");
    // Polish letters are in the code page and pass.
    manager->EditSettings()->SetDbPassword(QString::fromUtf8("hasło"));
    ASSERT_TRUE(manager->SaveSettings().IsOk);
    EXPECT_EQ(Reloaded()->Settings()->DbPassword(), QString::fromUtf8("hasło"));
}

TEST_F(Settings, ConfirmingWithoutChangesWritesNothing) {
    TManagerSettings* manager = Manager();
    ASSERT_TRUE(manager->LoadSettings().IsOk);
    const QByteArray before = ReadAll(SettingsFile());
    manager->BeginEdit();
    // Set on the current settings after BeginEdit, so the edit copy does not have it and stays
    // unmarked. If the save replaced the current settings anyway, "kept" would be lost.
    manager->Settings()->SetDbPath("kept");
    const TResultRec result = manager->SaveSettings();
    EXPECT_TRUE(result.IsOk);
    // Success with the value 0 stands for a save that had nothing to write.
    EXPECT_EQ(result.Value, 0);
    EXPECT_EQ(ReadAll(SettingsFile()), before);
    EXPECT_EQ(manager->Settings()->DbPath(), "kept") << "the current settings were not replaced";
}

TEST_F(Settings, ChangingOnlyTheEmailHostWritesTheEmailGroup) {
    TManagerSettings* manager = Manager();
    // LoadSettings is left out on purpose of the check below: it would add every key to the file,
    // and the groups written by the save could no longer be told apart.
    manager->BeginEdit();
    manager->EditSettings()->SetEmailHost("smtp.example.org");
    ASSERT_TRUE(manager->SaveSettings().IsOk);
    const QDomDocument doc = Parse(SettingsFile());
    EXPECT_EQ(ChildNames(doc.documentElement()), QStringList({"EMAIL"}));
    // A group is written whole: changing the host alone stores all eleven EMAIL keys, in this
    // order.
    EXPECT_EQ(ChildNames(ElementAt(doc, "EMAIL")),
              QStringList({"IS_ACTIVE", "HOST", "PORT", "SENDER", "RECEIVER", "PASSW", "AUTH_TYPE",
                           "AUTH_METHOD", "AUTH_SECURITY", "USE_TLS", "DELAY_MS"}));
    EXPECT_EQ(ElementAt(doc, "EMAIL/HOST").text(), "smtp.example.org");
    EXPECT_FALSE(manager->EditSettings()->EmailIsModified());
    EXPECT_EQ(manager->Settings()->EmailHost(), "smtp.example.org");
}

TEST_F(Settings, DeletedModuleDisappearsAndOthersAreRenumbered) {
    // The element names M_A to M_C are arbitrary, as modules are read whatever their tag. M_B also
    // lacks some of its keys and still counts as a module.
    TManagerSettings* manager =
        Manager("<CONFIGURATION><IO_MODULES>"
                "<M_A><IS_ACTIVE>1</IS_ACTIVE><NR>1</NR><IP>10.0.0.1</IP><IP_PORT>1</IP_PORT></M_A>"
                "<M_B><NR>2</NR><IP>10.0.0.2</IP></M_B>"
                "<M_C><NR>3</NR><IP>10.0.0.3</IP><IP_PORT>3</IP_PORT></M_C>"
                "</IO_MODULES></CONFIGURATION>");
    ASSERT_TRUE(manager->LoadSettings().IsOk);
    ASSERT_EQ(manager->Settings()->ListModuleIO().size(), 3);
    manager->BeginEdit();
    // Deleting is only a mark on the module, and that mark alone makes the list count as modified.
    // The entry leaves the file with the next save.
    manager->EditSettings()->ListModuleIO()[1]->SetIsDeleted(true);
    ASSERT_TRUE(manager->EditSettings()->ListModuleIOIsModified());
    ASSERT_TRUE(manager->SaveSettings().IsOk);
    const QDomDocument doc = Parse(SettingsFile());
    // Tags follow the position among the remaining modules, while NR keeps the module's own
    // number. The former third module is therefore MODULE_2 with NR 3.
    EXPECT_EQ(ChildNames(ElementAt(doc, "IO_MODULES")), QStringList({"MODULE_1", "MODULE_2"}));
    EXPECT_EQ(ElementAt(doc, "IO_MODULES/MODULE_2/IP").text(), "10.0.0.3");
    EXPECT_EQ(ElementAt(doc, "IO_MODULES/MODULE_2/NR").text(), "3");
    EXPECT_EQ(ElementAt(doc, "IO_MODULES/MODULE_1/IS_ACTIVE").text(), "1");
}

TEST_F(Settings, FirstAddedModuleIsNumberedOneAndSaved) {
    TManagerSettings* manager = Manager();
    manager->BeginEdit();
    EXPECT_EQ(manager->AddModuleIO()->IoNumber(), 1);
    ASSERT_TRUE(manager->SaveSettings().IsOk);
    EXPECT_EQ(ElementAt(Parse(SettingsFile()), "IO_MODULES/MODULE_1/NR").text(), "1");
    // The edit copy is still usable after a save and still has module 1, so the next number is 2.
    EXPECT_EQ(manager->AddModuleIO()->IoNumber(), 2);
}

TEST_F(Settings, ValidateIOModuleFindsSharedNumbersOfLiveModules) {
    // Deleted modules do not count, so a number shared by a deleted and a live module is no
    // conflict.
    struct Module {
        qint32 number;
        bool deleted;
    };
    struct Case {
        std::vector<Module> modules;
        // Lists the index of each live module that shares its number, since reporting any one of
        // them is correct. For the numbers 1, 4, 2, 4 that is index 1 or 3.
        std::vector<qint32> acceptable; // {-1}: none
    };
    const Case cases[] = {
        {{}, {-1}},
        {{{1, false}, {2, false}, {3, false}}, {-1}},
        {{{4, false}, {4, false}}, {0, 1}},
        {{{4, true}, {4, false}}, {-1}},
        {{{1, false}, {4, false}, {2, false}, {4, false}}, {1, 3}},
        {{{4, true}, {4, false}, {4, true}, {4, false}}, {1, 3}},
    };
    for (const Case& c : cases) {
        TItemSettings settings;
        for (const Module& m : c.modules) {
            auto* module = new TItemSettingModuleIO();
            module->SetIoNumber(m.number);
            module->SetIsDeleted(m.deleted);
            settings.AppendModuleIO(module);
        }
        const qint32 found = settings.ValidateIOModule();
        EXPECT_NE(std::find(c.acceptable.begin(), c.acceptable.end(), found), c.acceptable.end())
            << "modules: " << c.modules.size() << " found: " << found;
    }
}

TEST_F(Settings, SettersMarkOnlyTheirGroupAndOnlyOnChange) {
    struct Case {
        const char* what;
        std::function<void(TItemSettings&)> change;
        // Count works as "no group" because the loop below stops before it, so each flag is then
        // expected to be clear.
        TSettingsGroup group; // Count: nothing marked
    };
    const std::vector<Case> cases{
        {"same path", [](TItemSettings& s) { s.SetDbPath(""); }, TSettingsGroup::Count},
        {"new path", [](TItemSettings& s) { s.SetDbPath("/db"); }, TSettingsGroup::Database},
        {"remote when already remote",
         [](TItemSettings& s) {
             // A new object is local, so the first two calls make it remote with a clear flag. The
             // flag expected afterwards comes from SetDbIsRemote alone, which marks the group even
             // though the value stays the same.
             s.SetDbIsLocal(false);
             s.SetDbIsModified(false);
             s.SetDbIsRemote(true);
         },
         TSettingsGroup::Database},
        {"last login", [](TItemSettings& s) { s.SetLastLogin("anna"); }, TSettingsGroup::LastLogin},
        {"colour scheme", [](TItemSettings& s) { s.SetColorSchemaName("Black"); }, TSettingsGroup::MainForm},
        {"same position", [](TItemSettings& s) { s.SetMainFormPos(-1000, -1000); }, TSettingsGroup::Count},
        {"new size", [](TItemSettings& s) { s.SetMainFormSize(0, 600); }, TSettingsGroup::MainForm},
        {"camera radio", [](TItemSettings& s) { s.SetCameraWindowModeVertically(false); },
         TSettingsGroup::Camera},
        {"same float", [](TItemSettings& s) { s.SetAutomatTareValue(0.0); }, TSettingsGroup::Count},
        {"reader port", [](TItemSettings& s) { s.SetReaderComPort("/dev/ttyUSB0"); },
         TSettingsGroup::ReaderComPort},
        {"web service", [](TItemSettings& s) { s.SetWsWeighingScaleJobNo("J1"); }, TSettingsGroup::Ws},
        {"LAN client", [](TItemSettings& s) { s.SetLANClient_Port(5000); }, TSettingsGroup::LAN},
        {"alert", [](TItemSettings& s) { s.SetAlertNoWgtReceiver("a@b"); }, TSettingsGroup::AlertNoWgt},
        {"same printers", [](TItemSettings& s) { s.SetListPrinters({}); }, TSettingsGroup::Count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TItemSettings settings;
        c.change(settings);
        // Goes through all groups and not just the expected one, so a setter that marks a second
        // group fails too.
        for (int g = 0; g < static_cast<int>(TSettingsGroup::Count); ++g) {
            const auto group = static_cast<TSettingsGroup>(g);
            EXPECT_EQ(settings.IsGroupModified(group), group == c.group)
                << TItemSettings::GroupFlagName(group);
        }
    }
    TItemSettings settings;
    settings.SetDbIsRemote(true);
    EXPECT_FALSE(settings.DbIsLocal());
    // Passing false still selects the horizontal mode, which is 3. The mode is one number, and the
    // methods named after the modes are views of it.
    settings.SetCameraWindowModeHorizontally(false);
    EXPECT_EQ(settings.CameraWindowMode(), 3);
    EXPECT_TRUE(settings.CameraWindowModeHorizontally());
    EXPECT_FALSE(settings.CameraWindowModeSymetric());
}

TEST_F(Settings, InitialValuesAndDeepAssign) {
    TItemSettings source;
    EXPECT_TRUE(source.DbIsLocal());
    EXPECT_EQ(source.ColorSchemaName(), "Blue");
    EXPECT_EQ(source.IdExportSeparator(), 1);
    EXPECT_EQ(source.IdLanguage(), TManagerLanguages::GetInstance()->DefaultLanguageId());
    // The date is a count of days from 30 December 1899, so 1 January 2000 would be 36526. A whole
    // number means midnight, and a new object starts with today.
    EXPECT_DOUBLE_EQ(source.ImportMsSqlDailyTime(), QDate(1899, 12, 30).daysTo(QDate::currentDate()));

    source.SetDbCharSet("WIN1250");
    source.SetListPrinters({"P1"});
    auto* module = new TItemSettingModuleIO();
    module->SetIoIp("1.2.3.4");
    source.AppendModuleIO(module);
    TItemSettings copy;
    copy.Assign(source);
    EXPECT_EQ(copy.DbCharSet(), "WIN1250");
    EXPECT_EQ(copy.ListPrinters(), QStringList({"P1"}));
    // Assign treats the two lists differently: the printers arrive with a clear flag, while the
    // module list counts as modified.
    EXPECT_FALSE(copy.PrintersIsModified());
    ASSERT_EQ(copy.ListModuleIO().size(), 1);
    EXPECT_NE(copy.ListModuleIO()[0], module);
    // The copy has module objects of its own, so a later change in the source must not show in it.
    module->SetIoIp("changed");
    EXPECT_EQ(copy.ListModuleIO()[0]->IoIp(), "1.2.3.4");
    EXPECT_TRUE(copy.ListModuleIOIsModified());
}

TEST_F(Settings, DamagedFileIsReportedAndNeverOverwritten) {
    // DATABASE and CONFIGURATION are never closed, so the text is not well-formed. The path before
    // the break is complete, which would reveal a partial load: DbPath is expected to be empty at
    // the end.
    const QByteArray damaged = "<?xml version=\"1.0\"?>\n<CONFIGURATION><DATABASE><PATH>/db.fdb</PATH>";
    TManagerSettings* manager = Manager(damaged);
    const TResultRec loaded = manager->LoadSettings();
    EXPECT_FALSE(loaded.IsOk);
    EXPECT_TRUE(loaded.Info.contains("damaged")) << loaded.Info.toStdString();
    EXPECT_TRUE(manager->Settings()->DbIsLocal()) << "settings keep their initial values";
    manager->BeginEdit();
    manager->EditSettings()->SetDbPath("/other.fdb");
    EXPECT_FALSE(manager->SaveSettings().IsOk);
    // Changing the scheme marks the main form group, so the save below has something to write and
    // cannot succeed merely by having nothing to do.
    manager->Settings()->SetColorSchemaName("Black");
    EXPECT_FALSE(manager->SaveMainFormSettings().IsOk);
    EXPECT_EQ(manager->WriteLiveViewSettings(1, 2, 23).IsOk, false);
    // Compared once after all three ways of writing have been tried, since a rewrite would destroy
    // what can still be recovered from the damaged file.
    EXPECT_EQ(ReadAll(SettingsFile()), damaged);
    EXPECT_EQ(manager->Settings()->DbPath(), "");
}

TEST_F(Settings, MissingFile) {
    // The null content means that no settings.tkv exists in the data folder.
    TManagerSettings* manager = Manager(QByteArray());
    EXPECT_FALSE(manager->LoadSettings().IsOk);
    manager->BeginEdit();
    manager->EditSettings()->SetDbPath("/db.fdb");
    const TResultRec saved = manager->SaveSettings();
    EXPECT_FALSE(saved.IsOk);
    EXPECT_FALSE(saved.Info.isEmpty());
    // SaveSettings must not create a missing file, unlike SaveLastLogin below.
    EXPECT_FALSE(QFile::exists(SettingsFile()));
    // Recognisable values, so that the checks below show a failed read leaving the position and
    // size untouched.
    QPoint pos(5, 6);
    QSize size(7, 8);
    TResultRec result;
    manager->ReadFormPosition("FormLiveView", pos, result, size);
    EXPECT_FALSE(result.IsOk);
    EXPECT_EQ(pos, QPoint(5, 6));
    EXPECT_EQ(size, QSize(7, 8));
    // The group saves of their own create the file.
    manager->Settings()->SetLastLogin("anna");
    ASSERT_TRUE(manager->SaveLastLogin().IsOk);
    EXPECT_EQ(ElementAt(Parse(SettingsFile()), "GENERAL/LAST_LOGIN").text(), "anna");
}

TEST_F(Settings, FailedWriteKeepsOldFileFlagsAndCurrentSettings) {
    TManagerSettings* manager = Manager();
    ASSERT_TRUE(manager->LoadSettings().IsOk);
    // Read after loading, so the size that the limit is based on includes the keys added by the
    // load.
    const QByteArray before = ReadAll(SettingsFile());
    manager->BeginEdit();
    // 8000 characters cannot fit into the 100 bytes that the limit leaves above the present size,
    // so the write has to fail.
    manager->EditSettings()->SetEmailReceiver(QString(8000, 'r'));
    TResultRec result;
    {
        const FileSizeLimit limit(before.size() + 100);
        // If the limit were not in force, the save would succeed and the test would prove nothing
        // about failures.
        ASSERT_TRUE(limit.IsActive());
        result = manager->SaveSettings();
    }
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    EXPECT_EQ(ReadAll(SettingsFile()), before);
    EXPECT_TRUE(manager->EditSettings()->EmailIsModified());
    // The edited values become current only after a successful write, so the old receiver is still
    // here.
    EXPECT_EQ(manager->Settings()->EmailReceiver(), "");
    // A retry once the disk has room stores the change.
    ASSERT_TRUE(manager->SaveSettings().IsOk);
    EXPECT_EQ(Reloaded()->Settings()->EmailReceiver(), QString(8000, 'r'));
}

TEST_F(Settings, FormPositionAndLiveView) {
    TManagerSettings* manager = Manager();
    TResultRec result;
    // A negative coordinate is a valid position, for example on a screen above the main one, and
    // must survive the trip through text.
    manager->WriteFormPosition("FormLiveView", QPoint(10, -20), result, QSize(800, 600));
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    QPoint pos;
    QSize size;
    manager->ReadFormPosition("FormLiveView", pos, result, size);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(pos, QPoint(10, -20));
    EXPECT_EQ(size, QSize(800, 600));
    // The group is FORM_ followed by the window name, which is why the name has to be fit for a
    // key path.
    EXPECT_EQ(ElementAt(Parse(SettingsFile()), "FORM_FormLiveView/FORM_SIZE_X").text(), "800");

    // A window name is part of a key path; one that could reach other keys is refused.
    for (const char* bad : {"MAIN/POS_X", "a b", "", "../x"}) {
        manager->WriteFormPosition(bad, QPoint(1, 1), result, QSize(1, 1));
        EXPECT_FALSE(result.IsOk) << bad;
        EXPECT_FALSE(result.Info.isEmpty()) << bad;
    }

    // Starts at -1 so that the defaults 0 and 23 seen below can only come from the read.
    qint32 interval = -1;
    qint32 unit = -1;
    EXPECT_EQ(manager->ReadLiveViewSettings(interval, unit), 0);
    EXPECT_EQ(interval, 0);
    EXPECT_EQ(unit, 23);
    ASSERT_TRUE(manager->WriteLiveViewSettings(2, 5, 26).IsOk);
    // The first of the three written values comes back as the return value, the other two through
    // the parameters.
    EXPECT_EQ(manager->ReadLiveViewSettings(interval, unit), 2);
    EXPECT_EQ(interval, 5);
    EXPECT_EQ(unit, 26);
}

TEST_F(Settings, ExportSeparator) {
    TManagerSettings* manager = Manager();
    // IDs 0 and 3 lie on either side of the list 1 and 2 and both fall back to the semicolon.
    for (const auto& [id, separator] : {std::pair{0, ";"}, {1, ";"}, {2, ","}, {3, ";"}}) {
        manager->Settings()->SetIdExportSeparator(id);
        EXPECT_EQ(manager->GetExportSeparator(), separator) << id;
    }
}

TEST_F(Settings, FileNameReachesListeners) {
    TManagerSettings* manager = TManagerSettings::GetInstance();
    QStringList seen;
    manager->AddFileNameListener([&](const QString& name) { seen << name; });
    manager->SetFileName("/a/settings.tkv");
    // A listener added after the name is known is called at once, while the earlier one was not
    // called before there was a name. The order of registering and naming therefore does not
    // matter to listeners.
    manager->AddFileNameListener([&](const QString& name) { seen << "late:" + name; });
    EXPECT_EQ(seen, QStringList({"/a/settings.tkv", "late:/a/settings.tkv"}));
}

// The settings window edits through the binding: showing a value must not
// mark its group, an edit must.
TEST_F(Settings, BoundEditorsMarkTheGroupOnlyOnEdit) {
    TItemSettings settings;
    settings.SetEmailHost("smtp.old");
    // Clears the mark left by the line above, so that any mark seen after binding comes from the
    // binding.
    settings.SetEmailIsModified(false);
    QLineEdit host;
    QCheckBox vertical;
    // The property is found by its name as text, so renaming it breaks this call at run time and
    // not at compile time.
    settings.BindControl(&host, "EmailHost");
    settings.BindControl(&vertical, "CameraWindowModeVertically");
    EXPECT_EQ(host.text(), "smtp.old");
    EXPECT_FALSE(settings.EmailIsModified());
    EXPECT_FALSE(settings.CameraIsModified());

    host.setText("smtp.new");
    EXPECT_EQ(settings.EmailHost(), "smtp.new");
    EXPECT_TRUE(settings.EmailIsModified());
    vertical.setChecked(true);
    // Ticking the vertical box stores mode 2 through the bound property and marks the camera
    // group.
    EXPECT_EQ(settings.CameraWindowMode(), 2);
    EXPECT_TRUE(settings.CameraIsModified());
    EXPECT_FALSE(settings.DbIsModified());
}

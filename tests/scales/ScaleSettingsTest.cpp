/*
 * Checks how the scale service moves settings between TScale records and the settings file, an XML
 * document with one group of keys per scale id. Each test works on a fresh file in a temporary
 * data folder, usually writing through one record and reading back into a new one with the same
 * id, so that only the file can carry the values. Reading fills in defaults and adds absent keys;
 * writing also copies chosen templates and logos into the data folder and scrambles passwords. A
 * successful write clears the change flags, and a failed one leaves them up so that the change is
 * still known to be pending.
 */
#include "cServiceScale.h"
#include "support/LocaleGuard.h"
#include "support/TempDataFolder.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, so a comparison with expected content fails
// in the test instead of stopping the run.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::shared_ptr<TScale> ScaleWithId(qint32 id) {
    auto scale = std::make_shared<TScale>();
    scale->SetId(id);
    return scale;
}

// A distinctive value for a setting: never its new value, and for numbers
// and texts never its key default either, so a misread key shows.
QVariant OtherValue(const TScale::TPropertyDef& def) {
    // Accuracy, with new value 2 and key default 1, gets 2 + 1 + 7 = 10, which differs from both.
    switch (def.Type.id()) {
    case QMetaType::Bool:
        return !def.NewValue.toBool();
    case QMetaType::Int:
        return def.NewValue.toInt() + def.KeyDefault.toInt() + 7;
    case QMetaType::Double:
        return def.NewValue.toDouble() + def.KeyDefault.toDouble() + 1234.25;
    default:
        // The text holds characters that XML must escape and letters outside ASCII. The setting's
        // name makes each text unique, so two swapped keys are noticed. Password settings get this
        // text as well, so its letters have to exist in the 8-bit code page used for them.
        return QStringLiteral("%1 <&> ąę \"x\"").arg(QLatin1String(def.Name));
    }
}

} // namespace

class ScaleSettingsTest : public DataFolderTest {
protected:
    void SetUp() override {
        // The service needs an existing, well-formed file, so every test starts from an empty
        // document.
        settingsFile = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
        service.SetSettingsFileName(settingsFile);
    }

    void WriteKeys(TScale& scale, TResultRec& result) {
        TIniXml xml(settingsFile);
        service.WriteScaleSettings(scale, xml, result);
        // The reader keys are written only after the scale keys succeeded, but the document is
        // saved in both cases. The caller judges the outcome by result.
        if (result.IsOk)
            service.WriteReaderSettings(scale, xml, result);
        ASSERT_TRUE(xml.Save().IsOk);
    }

    void SetKey(qint32 id, const QString& key, const QString& value) {
        // There is no Save call here, unlike in WriteKeys: the tests rely on the value being in
        // the file once xml has gone out of scope.
        TIniXml xml(settingsFile);
        ASSERT_TRUE(xml.WriteString(TServiceScale::ScaleKeyPath(id, key), value));
    }

    QString settingsFile;
    TServiceScale service;
};

TEST_F(ScaleSettingsTest, MissingGroupReadsTheDefaultsAndAddsEmptyKeys) {
    auto scale = ScaleWithId(5);
    ASSERT_TRUE(service.ReadScaleSettings({scale}).IsOk);
    EXPECT_EQ(scale->IdMeasurerConnection(), 1);
    EXPECT_EQ(scale->IdUnit(), 23);
    // The default for a missing key is not the value of a new record: a new scale has 50 here, 30
    // for the unit height and 2 for the accuracy, and reading replaces them with 60, 45 and 1.
    EXPECT_EQ(scale->FontValueHeight(), 60);
    EXPECT_EQ(scale->FontUnitHeight(), 45);
    EXPECT_EQ(scale->Accuracy(), 1);
    EXPECT_EQ(scale->IdReceiptWeight(), 1);
    EXPECT_EQ(scale->IdComponentSize(), 1);
    EXPECT_EQ(scale->IdCountingRound(), 1);
    EXPECT_TRUE(scale->ClearValuesAfterWeight());
    EXPECT_TRUE(scale->ShowValueInBrackets());
    EXPECT_EQ(scale->CameraRestartInterval(), 60);
    EXPECT_EQ(scale->IdMeasurerBaudRate(), 8);
    EXPECT_EQ(scale->IdMeasurerDataBits(), 4);
    EXPECT_EQ(scale->IdMeasurerParity(), 1);
    EXPECT_EQ(scale->IdMeasurerStopBits(), 1);
    EXPECT_EQ(scale->IdMeasurerFlowControl(), 3);
    EXPECT_EQ(scale->MeasurerIntervalSend(), 300);
    EXPECT_EQ(scale->MeasurerIntervalTimeout(), 1500);
    EXPECT_TRUE(scale->NormalWeighing());
    EXPECT_EQ(scale->FormPos(), QPoint(-1000, -1000));
    EXPECT_EQ(scale->ReaderSettings().ReaderNumber(), 1);
    for (const auto& def : TScale::Properties()) {
        // NormalWeighing is left out because its getter reads true when all four mode flags are
        // off, so it need not match its key default.
        if (def.Store == TScale::TStore::Settings && def.Name != QLatin1String("NormalWeighing")) {
            EXPECT_EQ(def.Read(*scale), def.KeyDefault) << def.Name;
        }
    }
    // Reading changed several values, yet they now match the file, so no flag may be up.
    EXPECT_FALSE(scale->IsModifiedLocal());
    EXPECT_FALSE(scale->IsModifiedLayout());
    EXPECT_FALSE(scale->ReaderSettings().IsModified());

    // The file now holds an empty element for every key of the group.
    const QString text = QString::fromUtf8(ReadAll(settingsFile));
    for (const auto& def : TScale::Properties()) {
        if (def.Store == TScale::TStore::Settings) {
            // The added elements are empty and do not hold the default, so a later read still
            // applies the default in force then.
            EXPECT_TRUE(text.contains(QStringLiteral("<%1/>").arg(QLatin1String(def.Key)))) << def.Key;
        }
    }
    for (const char* key : {"FORM_POS_X", "FORM_EWEIGHING_LEFT_WIDTH", "READER_NR", "READER_IS_LOG_ACTIVE"}) {
        EXPECT_TRUE(text.contains(QStringLiteral("<%1/>").arg(QLatin1String(key)))) << key;
    }
}

// Every setting goes through the file and back, under a decimal-point and a
// decimal-comma locale.
TEST_F(ScaleSettingsTest, EverySettingRoundTrips) {
    for (const QLocale& locale : {QLocale(QLocale::English), QLocale(QLocale::German)}) {
        // Lives for one pass of the loop, so each locale covers both the writing and the reading
        // of that pass.
        const LocaleGuard guard(locale);
        auto source = ScaleWithId(9);
        for (const auto& def : TScale::Properties()) {
            if (def.Store == TScale::TStore::Settings) {
                ASSERT_TRUE(def.Write(*source, OtherValue(def))) << def.Name;
            }
        }
        // Chosen template paths equal the current ones: nothing to copy here.
        source->SetReceiptCustomNewPath(source->ReceiptCustomPath());
        source->SetReceipt2CustomNewPath(source->Receipt2CustomPath());
        // A small fraction shows both a wrong decimal sign and lost decimal places.
        source->SetPlotValue(0.005);
        source->ReaderSettings().SetReaderIp(QStringLiteral("10.1.2.3"));
        source->ReaderSettings().SetReaderIpPort(4001);
        TResultRec result;
        WriteKeys(*source, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        EXPECT_FALSE(source->IsModifiedLocal());
        EXPECT_FALSE(source->ReaderSettings().IsModified());

        auto target = ScaleWithId(9);
        ASSERT_TRUE(service.ReadScaleSettings({target}).IsOk);
        for (const auto& def : TScale::Properties()) {
            if (def.Store == TScale::TStore::Settings) {
                // Compared with what the source reads, not with OtherValue: some setters change
                // other settings, as when the automatic mode switches the other modes off, so the
                // source may no longer hold each value as written.
                EXPECT_EQ(def.Read(*target), def.Read(*source))
                    << def.Name << " under " << locale.name().toStdString();
            }
        }
        // After reading, the chosen path equals the stored one, which means that no new template
        // is waiting to be copied.
        EXPECT_EQ(target->ReceiptCustomNewPath(), target->ReceiptCustomPath());
        EXPECT_EQ(target->ReaderSettings().ReaderIp(), QStringLiteral("10.1.2.3"));
        EXPECT_EQ(target->ReaderSettings().ReaderIpPort(), 4001);
    }
}

TEST_F(ScaleSettingsTest, ValueRulesOfSingleKeys) {
    struct Case {
        const char* key;
        const char* stored;
        std::function<void(const TScale&)> check;
    };
    // An id of "0" or unreadable text falls back to 1, and so does an empty accuracy. Leading
    // blanks of a text are dropped, a number may use a comma or a point, and a flag is on for 2
    // but off for -1.
    const Case cases[] = {
        {"ID_COMPONENT_SIZE", "0", [](const TScale& s) { EXPECT_EQ(s.IdComponentSize(), 1); }},
        {"ID_COMPONENT_SIZE", "abc", [](const TScale& s) { EXPECT_EQ(s.IdComponentSize(), 1); }},
        {"ID_COMPONENT_SIZE", "3", [](const TScale& s) { EXPECT_EQ(s.IdComponentSize(), 3); }},
        {"RECEIPT_FOOTER_1", "  Thank you",
         [](const TScale& s) { EXPECT_EQ(s.ReceiptFooter1(), "Thank you"); }},
        {"PLOT_VALUE", "0,02", [](const TScale& s) { EXPECT_DOUBLE_EQ(s.PlotValue(), 0.02); }},
        {"PLOT_VALUE", "0.02", [](const TScale& s) { EXPECT_DOUBLE_EQ(s.PlotValue(), 0.02); }},
        {"IS_ACTIVE", "2", [](const TScale& s) { EXPECT_TRUE(s.IsActive()); }},
        {"IS_ACTIVE", "-1", [](const TScale& s) { EXPECT_FALSE(s.IsActive()); }},
        {"ACCURACY", "", [](const TScale& s) { EXPECT_EQ(s.Accuracy(), 1); }},
    };
    for (const auto& c : cases) {
        // Earlier cases leave their keys in group 3, which does no harm because each check looks
        // at one setting and writes its key first.
        SetKey(3, QLatin1String(c.key), QLatin1String(c.stored));
        auto scale = ScaleWithId(3);
        ASSERT_TRUE(service.ReadScaleSettings({scale}).IsOk);
        // Adds the key and stored text to a failure message, since the checks themselves sit in
        // the lambdas of the table.
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        c.check(*scale);
    }
}

TEST_F(ScaleSettingsTest, ModeKeysReadInOrderAndWriteTheReadingRule) {
    auto writeBack = [&](TScale& scale) {
        // Marks the record as changed first, because reading has just left the flag clear.
        scale.SetIsModifiedLocal(true);
        TResultRec result;
        WriteKeys(scale, result);
        EXPECT_TRUE(result.IsOk);
        TIniXml xml(settingsFile);
        return xml.ReadString(TServiceScale::ScaleKeyPath(scale.Id(), QStringLiteral("NORMAL_WEIGHING")));
    };

    // Both keys are on. Normal is read first and the automatic mode after it, which switches
    // normal off, so the file gets "0" for normal in place of the "1" stored here.
    SetKey(4, QStringLiteral("NORMAL_WEIGHING"), QStringLiteral("1"));
    SetKey(4, QStringLiteral("AUTOMAT_WEIGHING"), QStringLiteral("1"));
    auto automat = ScaleWithId(4);
    ASSERT_TRUE(service.ReadScaleSettings({automat}).IsOk);
    EXPECT_TRUE(automat->AutomatWeighing());
    EXPECT_FALSE(automat->NormalWeighing());
    EXPECT_EQ(writeBack(*automat), QStringLiteral("0"));

    for (const char* key : {"NORMAL_WEIGHING", "COUNTING_WEIGHING", "PREVIEW_WEIGHING", "AUTOMAT_WEIGHING"})
        SetKey(6, QLatin1String(key), QStringLiteral("0"));
    auto none = ScaleWithId(6);
    ASSERT_TRUE(service.ReadScaleSettings({none}).IsOk);
    EXPECT_TRUE(none->NormalWeighing());
    // The file held "0" for all four modes. What is written is the value the getter reads, so
    // normal weighing becomes "1".
    EXPECT_EQ(writeBack(*none), QStringLiteral("1"));
}

TEST_F(ScaleSettingsTest, PasswordsAreStoredScrambled) {
    auto scale = ScaleWithId(8);
    scale->SetExportMsSqlPassword(QStringLiteral("Sekret-Hasło1"));
    scale->SetImportFtpPassw(QStringLiteral("ftp pass"));
    TResultRec result;
    WriteKeys(*scale, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    const QByteArray file = ReadAll(settingsFile);
    // Searches for the plain ASCII part alone: the letter ł has different bytes in different
    // encodings, and a search for the whole password could miss readable text.
    EXPECT_FALSE(file.contains("Sekret"));
    EXPECT_FALSE(file.contains("ftp pass"));

    auto back = ScaleWithId(8);
    ASSERT_TRUE(service.ReadScaleSettings({back}).IsOk);
    EXPECT_EQ(back->ExportMsSqlPassword(), QStringLiteral("Sekret-Hasło1"));
    EXPECT_EQ(back->ImportFtpPassw(), QStringLiteral("ftp pass"));

    // A password the 8-bit code page cannot hold is refused, not changed unseen.
    scale->SetImportFtpPassw(QStringLiteral("пароль"));
    // The same result object still holds the success of the first write, so the failure has to be
    // set anew.
    WriteKeys(*scale, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains(QStringLiteral("ImportFtpPassw")));
    // The message names the setting but must not reveal the password.
    EXPECT_FALSE(result.Info.contains(QStringLiteral("пароль")));
    // The refused change has not been stored, so the record stays marked.
    EXPECT_TRUE(scale->IsModifiedLocal());
}

// The copies are named after the scale id, receipt_7 and logo_7, which keeps the files of
// different scales apart. After the copy the record points to the copied file and no longer to the
// chosen one.
TEST_F(ScaleSettingsTest, ChosenTemplateAndLogoAreCopiedIntoTheDataFolder) {
    const QString chosen = dataFolder.writeFile(QStringLiteral("elsewhere/my.fr3"), "template");
    const QString logo = dataFolder.writeFile(QStringLiteral("elsewhere/firm.png"), "png");
    auto scale = ScaleWithId(7);
    scale->SetReceiptCustomNewPath(chosen);
    scale->SetLogoNewPath(logo);
    TResultRec result;
    WriteKeys(*scale, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();

    const QString expected = THelpFunctions::GetCustomReceiptFolder() + QStringLiteral("receipt_7.fr3");
    EXPECT_EQ(scale->ReceiptCustomPath(), expected);
    // The choice is set to the copy as well, so the next write finds both paths equal and copies
    // nothing.
    EXPECT_EQ(scale->ReceiptCustomNewPath(), expected);
    EXPECT_EQ(ReadAll(expected), QByteArray("template"));
    EXPECT_EQ(scale->LogoPath(), THelpFunctions::GetLogosFolder() + QStringLiteral("logo_7.png"));
    EXPECT_EQ(ReadAll(scale->LogoPath()), QByteArray("png"));
    TIniXml xml(settingsFile);
    EXPECT_EQ(xml.ReadString(TServiceScale::ScaleKeyPath(7, QStringLiteral("RECEIPT_CUSTOM_PATH"))),
              expected);

    // Choosing the copy itself again does not copy it onto itself.
    auto again = ScaleWithId(7);
    again->SetReceiptCustomNewPath(expected);
    WriteKeys(*again, result);
    ASSERT_TRUE(result.IsOk);
    // Replacing a file usually means removing the old one first. Done with the same file as source
    // and target, that would lose the template, and this check would show it.
    EXPECT_EQ(ReadAll(expected), QByteArray("template"));

    // Clearing the choice clears the template path.
    scale->SetReceiptCustomNewPath(QString());
    scale->SetIsModifiedLocal(true);
    WriteKeys(*scale, result);
    ASSERT_TRUE(result.IsOk);
    EXPECT_TRUE(scale->ReceiptCustomPath().isEmpty());
}

TEST_F(ScaleSettingsTest, FailedTemplateCopyKeepsThePathAndReportsIt) {
    auto scale = ScaleWithId(7);
    // Both paths of the first template are equal, so nothing is copied and it does not matter
    // whether that file exists. Only the second template, whose file was never created, can fail.
    scale->SetReceiptCustomPath(QStringLiteral("/old/receipt_7.fr3"));
    scale->SetReceiptCustomNewPath(QStringLiteral("/old/receipt_7.fr3"));
    scale->SetReceipt2CustomNewPath(dataFolder.filePath(QStringLiteral("gone.fr3")));
    TResultRec result;
    {
        // The block ends the life of xml before the results are checked.
        TIniXml xml(settingsFile);
        service.WriteScaleSettings(*scale, xml, result);
    }
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains(QStringLiteral("gone.fr3")));
    // The second path was empty and stays so: a failed copy must not leave the record pointing at
    // a file that is not there.
    EXPECT_TRUE(scale->Receipt2CustomPath().isEmpty());
    EXPECT_EQ(scale->ReceiptCustomPath(), QStringLiteral("/old/receipt_7.fr3"));
    EXPECT_TRUE(scale->IsModifiedLocal());
}

TEST_F(ScaleSettingsTest, FormLayoutIsWrittenOnlyWhenItChanged) {
    auto scale = ScaleWithId(5);
    // Done before the snapshot because reading adds the absent keys and so changes the file.
    ASSERT_TRUE(service.ReadScaleSettings({scale}).IsOk);
    const QByteArray before = ReadAll(settingsFile);
    // Equal bytes alone would not reveal a rewrite with the same content, so the time of the last
    // change is compared too.
    const QDateTime modified = QFileInfo(settingsFile).lastModified();
    TResultRec result;
    service.WriteFormLayout(*scale, result);
    EXPECT_TRUE(result.IsOk);
    EXPECT_EQ(ReadAll(settingsFile), before);
    EXPECT_EQ(QFileInfo(settingsFile).lastModified(), modified);

    scale->SetFormPos({120, 80});
    scale->SetFormSize({800, 600});
    scale->SetEweighingLeftWidth(250);
    service.WriteFormLayout(*scale, result);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    // Lowered by the successful write, so another call without a new change would again leave the
    // file alone.
    EXPECT_FALSE(scale->IsModifiedLayout());
    auto back = ScaleWithId(5);
    ASSERT_TRUE(service.ReadScaleSettings({back}).IsOk);
    EXPECT_EQ(back->FormPos(), QPoint(120, 80));
    EXPECT_EQ(back->FormSize(), QPoint(800, 600));
    EXPECT_EQ(back->EweighingLeftWidth(), 250);

    // Without a settings file nothing is written and the flag stays.
    TServiceScale noFile;
    noFile.SetSettingsFileName(dataFolder.filePath(QStringLiteral("missing.tkv")));
    scale->SetFormPos({1, 1});
    noFile.WriteFormLayout(*scale, result);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(scale->IsModifiedLayout());
    // A failed layout write must not create the file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(noFile.SettingsFileName()));
}

TEST_F(ScaleSettingsTest, DamagedFileIsNotReadOverTheScales) {
    QFile file(settingsFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two elements are opened and never closed, so the document is not well-formed and cannot be
    // parsed.
    file.write("<CONFIGURATION><SCALES>");
    // Closing writes out the buffered bytes, so the service sees the damaged text and not an empty
    // file.
    file.close();
    auto scale = ScaleWithId(5);
    scale->SetPortCom(QStringLiteral("COM7"));
    const TResultRec result = service.ReadScaleSettings({scale});
    EXPECT_FALSE(result.IsOk);
    EXPECT_FALSE(result.Info.isEmpty());
    // The port is neither emptied nor set to a default: the failure is noticed before any value
    // reaches the record.
    EXPECT_EQ(scale->PortCom(), QStringLiteral("COM7"));
    // The damaged file is left as it is, not replaced by an empty document, so its contents are
    // still there to be recovered.
    EXPECT_EQ(ReadAll(settingsFile), QByteArray("<CONFIGURATION><SCALES>"));
}

// The settings page of one scale: binding without changes, the refused
// virtual connection, indicator capabilities, pictures, connection tests,
// the designer start and every setting's way through the settings file.
#include "ScaleSettingsMessages.h"
#include "cItemScale.h"
#include "cManagerMeasurers.h"
#include "cServiceScale.h"
#include "frmOneScaleSettings.h"
#include "support/FtpPeer.h"
#include "support/ModalDialogs.h"
#include "support/ModbusPeer.h"
#include "support/TempDataFolder.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "support/WindowTexts.h"
#include "uFolderPathEdit.h"
#include "uIniXml.h"
#include "uMessageTexts.h"
#include "uModuleConnectionTest.h"
#include "uOneScaleSettingsHooks.h"
#include "uScaleFtpImport.h"
#include "uWidgetControlAccess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Settings kept in the file that the page has no field for.
bool IsWithoutField(const QString& name) {
    // Goes by the start of the name, so a further setting named this way is left out of the field
    // check without a change here.
    return name.startsWith(QLatin1String("Eweighing")) || name.startsWith(QLatin1String("Io"));
}

// Settings the page shows by hand (names in system lists, file names).
bool IsShownByHand(const QString& name) {
    static const QStringList names = {"PortCom",  "ReceiptPrinterName", "Receipt2PrinterName",
                                      "LogoPath", "ReceiptCustomPath",  "Receipt2CustomPath"};
    return names.contains(name);
}

// Finds the binding whose control still exists, or null. The result points into the scale's own
// list, so the tests look it up again after editing instead of keeping it.
const TBaseControlBind::TBinding* BindingOf(const TScale& scale, const QString& property) {
    for (const auto& binding : scale.Bindings())
        if (binding.PropertyName == property && binding.Control)
            return &binding;
    return nullptr;
}

// Reads the value back from the control, not from the scale, so comparing it with the setting
// checks that the two really are connected.
QVariant ShownValue(const TScale& scale, const TBaseControlBind::TBinding& binding) {
    const QMetaObject* meta = scale.metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(binding.PropertyName.toLatin1()));
    return TWidgetControlAccess().Read(binding, property);
}

// A control and a setting may hold the same value in different types, such as the text "5" and the
// number 5. Both sides are converted to the setting's type before they are compared.
bool SameValue(const QVariant& a, const QVariant& b, QMetaType type) {
    QVariant left = a;
    QVariant right = b;
    left.convert(type);
    right.convert(type);
    return left == right;
}

// Changes a control as a user would: another value than it shows.
void EditControl(QWidget* control, const QString& tag) {
    // Check boxes are clicked where a user can click them, so what follows a
    // click (the weighing modes shown again) happens too.
    if (auto* check = qobject_cast<QCheckBox*>(control); check && check->isEnabled()) {
        // A disabled check box ignores click(), so that case falls through to the chain below,
        // where setChecked toggles it.
        check->click();
        return;
    }
    // Each kind of control is moved off its present value. Text is cut to the field's maximum
    // length, and a spin box at its maximum steps down instead of up. A combo box moves on by one
    // and wraps, so the last of three entries leads to the first; it needs at least one entry,
    // because the count is the divisor. A radio button can only be switched on, which changes
    // nothing if it already was.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(tag.left(edit->maxLength()));
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(tag);
    else if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
    else if (auto* real = qobject_cast<QDoubleSpinBox*>(control))
        real->setValue(real->value() + 1.25);
    else if (auto* radio = qobject_cast<QRadioButton*>(control))
        radio->setChecked(true);
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setChecked(!check->isChecked());
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    else if (auto* folder = qobject_cast<TFolderPathEdit*>(control))
        folder->SetPath(QStringLiteral("/srv/") + tag);
}

// Picks an indicator by what it can do, so tests need no fixed ID. The manager keeps ownership,
// the order of its list decides among several matches, and null means that none fits.
const TMeasurer* FirstMeasurer(const std::function<bool(const TMeasurer&)>& wanted) {
    for (const auto& measurer : TManagerMeasurers::GetInstance().GetMeasurers())
        if (wanted(*measurer))
            return measurer.get();
    return nullptr;
}

// findData gives -1 for an ID that is not offered, and the combo box then has no selection at all.
void SelectId(QComboBox* combo, qint32 id) {
    combo->setCurrentIndex(combo->findData(id));
}

// Gives each test a real settings file in a temporary folder, while units, ports, printers and
// file dialogs come from fixed answers. What a page offers therefore does not depend on the
// machine. Tests replace single entries of sources before they build the page that should use
// them.
class GuiOneScaleSettings : public DataFolderTest {
protected:
    void SetUp() override {
        // The service reads this file, so an empty but well-formed document is written before the
        // service is given its name.
        settingsFile = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
        service.SetSettingsFileName(settingsFile);
        sources.Units = [] {
            return TOneScaleSettingsSources::TIdNames{
                {23, QStringLiteral("kg")}, {25, QStringLiteral("g")}, {26, QStringLiteral("t")}};
        };
        sources.SerialPorts = [] { return QStringList{QStringLiteral("/dev/ttyS0")}; };
        // The order counts: the first test picks "Label" by index 1 and "Office" by index 0.
        sources.Printers = [] { return QStringList{QStringLiteral("Office"), QStringLiteral("Label")}; };
        sources.FirstScale = [] { return std::shared_ptr<TScale>(); };
        // An empty path is what a cancelled file dialog returns, so by default no file gets
        // chosen.
        sources.OpenFile = [](const QString&, const QString&, const QString&) { return QString(); };
        sources.SaveFile = [](const QString&, const QString&, const QString&) { return QString(); };
    }

    // A scale as the settings file gives it: defaults for every missing key.
    std::shared_ptr<TScale> ReadScale(qint32 id) {
        auto scale = std::make_shared<TScale>();
        scale->SetId(id);
        scale->SetName(QStringLiteral("Scale %1").arg(id));
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(service.ReadScaleSettings({scale}).IsOk);
        // The flags are cleared last, after the setters and the reading, so whatever is reported
        // as modified later comes from the page or the test.
        scale->SetIsModified(false);
        scale->SetIsModifiedDb(false);
        scale->SetIsModifiedLocal(false);
        return scale;
    }

    // The settings go into the document in memory first, and Save then brings them to the disk.
    // Without Save, a following ReadScale would still see the old file.
    void WriteScale(TScale& scale) {
        TIniXml xml(settingsFile);
        TResultRec result;
        service.WriteScaleSettings(scale, xml, result);
        ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
        ASSERT_TRUE(xml.Save().IsOk);
    }

    // Opens the file afresh and returns the text exactly as stored under the key, which lets a
    // test see how a password is kept on disk.
    QString RawKey(qint32 id, const char* key) {
        TIniXml xml(settingsFile);
        return xml.ReadString(TServiceScale::ScaleKeyPath(id, QString::fromLatin1(key)));
    }

    QString settingsFile;
    TServiceScale service;
    TOneScaleSettingsSources sources;
    TModalWatchdog watchdog;
};

// Checks the fields against the defaults of an empty file, edits them, compares them with the
// scale again and finally writes the scale and reads it back into a new one.
TEST_F(GuiOneScaleSettings, EverySettingIsShownWithItsDefaultAndTravelsThroughTheFile) {
    auto scale = ReadScale(5);
    auto page = std::make_unique<TFormOneScaleSettings>(*scale, nullptr, sources);
    // Filling the controls already triggers their change signals, yet building the page must not
    // count as an edit.
    EXPECT_FALSE(page->IsModified());

    // Shown as read: every setting with a field shows the value its missing key gave.
    std::vector<const TScale::TPropertyDef*> edited;
    for (const TScale::TPropertyDef& def : TScale::Properties()) {
        const QString name = QString::fromLatin1(def.Name);
        if (def.Store != TScale::TStore::Settings || IsWithoutField(name) || IsShownByHand(name))
            continue;
        const TBaseControlBind::TBinding* binding = BindingOf(*scale, name);
        ASSERT_NE(binding, nullptr) << "no field for " << def.Name;
        EXPECT_TRUE(SameValue(ShownValue(*scale, *binding), def.Read(*scale), def.Type))
            << def.Name << " shows " << ShownValue(*scale, *binding).toString().toStdString();
        if (name != QLatin1String("NormalWeighing")) {
            EXPECT_TRUE(SameValue(def.Read(*scale), def.KeyDefault, def.Type)) << def.Name;
        }
        // Keeps pointers to the entries for the loops below, which works because Properties() is
        // one lasting list.
        edited.push_back(&def);
    }

    // The indicator that can do most, so the capability checks keep most of what is typed.
    const TMeasurer* capable = nullptr;
    // Counts the abilities from 0 to 3. The loop below replaces its choice only for a higher
    // count, so the first of equally able indicators is kept.
    auto abilities = [](const TMeasurer& m) {
        return int(m.AlibiAvailable) + int(m.TareAvailable) + int(m.ZeroAvailable);
    };
    for (const auto& measurer : TManagerMeasurers::GetInstance().GetMeasurers())
        if (!capable || abilities(*measurer) > abilities(*capable))
            capable = measurer.get();
    ASSERT_NE(capable, nullptr);
    // Has to come before the other edits, since choosing an indicator that lacks an ability clears
    // the settings that need it, as the tare test shows.
    SelectId(page->Control<QComboBox>(QStringLiteral("cmbMeasure")), capable->Id);
    // IdMeasurer is left out because EditControl would move that combo box on from the capable
    // indicator just chosen. Text fields get a tag made from the setting's own name, so two fields
    // bound the wrong way round would show different texts.
    for (const TScale::TPropertyDef* def : edited)
        // The automatic mode is kept but not offered on the page.
        if (QString::fromLatin1(def->Name) != QLatin1String("IdMeasurer") &&
            QString::fromLatin1(def->Name) != QLatin1String("AutomatWeighing"))
            EditControl(
                qobject_cast<QWidget*>(BindingOf(*scale, QString::fromLatin1(def->Name))->Control.data()),
                QStringLiteral("v_") + QString::fromLatin1(def->Name));
    // The port is typed, not picked: the list offers only /dev/ttyS0, and a name outside it must
    // be accepted as well.
    page->Control<QComboBox>(QStringLiteral("cmbComPort"))->setEditText(QStringLiteral("/dev/pts/7"));
    page->Control<QComboBox>(QStringLiteral("cmbBoxReceiptPrinters"))->setCurrentIndex(1);
    page->Control<QComboBox>(QStringLiteral("cmbReceiptPrinters2Name"))->setCurrentIndex(0);
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(scale->PortCom(), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(scale->ReceiptPrinterName(), QStringLiteral("Label"));
    EXPECT_EQ(scale->Receipt2PrinterName(), QStringLiteral("Office"));

    // What each field shows is what the scale holds, and the file gives it back.
    for (const TScale::TPropertyDef* def : edited) {
        // One edit may have changed another setting, so the field is compared with what the scale
        // holds now, not with the tag that was typed.
        const TBaseControlBind::TBinding* binding = BindingOf(*scale, QString::fromLatin1(def->Name));
        EXPECT_TRUE(SameValue(ShownValue(*scale, *binding), def->Read(*scale), def->Type)) << def->Name;
    }
    WriteScale(*scale);
    EXPECT_EQ(scale->ExportMsSqlPassword(), QStringLiteral("v_ExportMsSqlPassword"));
    // The scale object holds the password as typed, but the file must not. The typed tag contains
    // "Passw", so finding that part in the stored text would mean it was written as it is.
    for (const char* key : {"EXPORT_MSSQL_PASSWORD", "IMPORT_FTP_PASSWORD"}) {
        const QString stored = RawKey(5, key);
        EXPECT_FALSE(stored.isEmpty()) << key;
        EXPECT_FALSE(stored.contains(QLatin1String("Passw")))
            << key << " stored readable: " << stored.toStdString();
    }
    auto back = ReadScale(5);
    // Goes over every setting kept in the file, including those without a field or shown by hand,
    // and not only the edited ones.
    for (const TScale::TPropertyDef& def : TScale::Properties())
        if (def.Store == TScale::TStore::Settings) {
            EXPECT_TRUE(SameValue(def.Read(*back), def.Read(*scale), def.Type)) << def.Name;
        }
}

TEST_F(GuiOneScaleSettings, OpeningAndRebindingChangeNothing) {
    auto stored = ReadScale(7);
    // Builds a state the page would not let a user create: a virtual connection, automatic stable
    // weighing without its threshold, and a printer that is not in the list. Opening the page must
    // not correct any of it.
    stored->SetIdMeasurerConnection(ConnectionVirtual);
    stored->SetIsTareEnabled(true);
    stored->SetIsThresholdWeighing(false);
    stored->SetIsAutoStableWeighing(true);
    stored->SetExportMsSqlLoginType(0);
    stored->SetExportMsSqlUser(QStringLiteral("sa"));
    stored->SetReceiptPrinterName(QStringLiteral("Gone printer"));
    // The setters above mark the scale as modified. Without the reset, the check after opening
    // would report the test's own changes.
    stored->SetIsModified(false);
    stored->SetIsModifiedLocal(false);

    TFormOneScaleSettings page(*stored, nullptr, sources);
    int modifiedSignals = 0;
    // Connected after the page is built, so it counts only the signals sent from here on.
    QObject::connect(&page, &TFormOneScaleSettings::Modified, [&modifiedSignals] { ++modifiedSignals; });
    EXPECT_FALSE(page.IsModified());
    // A stored virtual connection still shows its own page; stored values the
    // page would not let be chosen now stay as they are.
    EXPECT_EQ(page.Control<QStackedWidget>(QStringLiteral("pcConnection"))->currentWidget()->objectName(),
              QStringLiteral("tsVirtual"));
    EXPECT_TRUE(stored->IsTareEnabled());
    EXPECT_TRUE(stored->IsAutoStableWeighing());
    EXPECT_EQ(stored->ReceiptPrinterName(), QStringLiteral("Gone printer"));
    // Login type 0: user and password cannot be typed, and keep their values.
    EXPECT_FALSE(page.Control<QLineEdit>(QStringLiteral("teExportMsSqlUserName"))->isEnabled());
    EXPECT_FALSE(page.Control<QLineEdit>(QStringLiteral("teExportMsSqlPassw"))->isEnabled());
    EXPECT_EQ(stored->ExportMsSqlUser(), QStringLiteral("sa"));

    page.RebindControls();
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(modifiedSignals, 0);

    // A change stays marked through a rebind (the copy of another scale's settings).
    page.Control<QCheckBox>(QStringLiteral("chbActive"))->click();
    // One click must send the signal once, even though the page has been bound a second time by
    // now.
    EXPECT_EQ(modifiedSignals, 1);
    page.RebindControls();
    EXPECT_TRUE(page.IsModified());
    EXPECT_TRUE(stored->IsModifiedLocal());
}

TEST_F(GuiOneScaleSettings, TheVirtualConnectionChosenByHandIsRefused) {
    auto scale = ReadScale(5);
    TFormOneScaleSettings page(*scale, nullptr, sources);
    auto* connection = page.Control<QComboBox>(QStringLiteral("cmbMeasureConn"));
    // An allowed choice comes first, so the refusal below starts from TCP/IP. The page does not go
    // back to that choice but falls to the serial connection.
    SelectId(connection, ConnectionTcpIp);
    EXPECT_EQ(scale->IdMeasurerConnection(), ConnectionTcpIp);
    EXPECT_EQ(page.Control<QStackedWidget>(QStringLiteral("pcConnection"))->currentWidget()->objectName(),
              QStringLiteral("tsTcpIp"));

    // Must exist before the choice is made: it collects the message and answers it, so the modal
    // box does not hold up the test.
    TMessageBoxAnswers boxes;
    SelectId(connection, ConnectionVirtual);
    EXPECT_EQ(boxes.Texts, QStringList{strtxtFunctionNotAvailable()});
    // The combo box, the scale and the visible connection page must all agree after the refusal; a
    // reset of the combo box alone would leave the scale on the virtual connection.
    EXPECT_EQ(connection->currentData().toInt(), ConnectionSerial);
    EXPECT_EQ(scale->IdMeasurerConnection(), ConnectionSerial);
    EXPECT_EQ(page.Control<QStackedWidget>(QStringLiteral("pcConnection"))->currentWidget()->objectName(),
              QStringLiteral("tsCom"));
}

TEST_F(GuiOneScaleSettings, AnIndicatorWithoutTareClearsAndKeepsClearedTareEnabled) {
    // One indicator with tare and one without are looked up by ability, so the test does not
    // depend on particular IDs.
    const TMeasurer* withTare = FirstMeasurer([](const TMeasurer& m) { return m.TareAvailable; });
    const TMeasurer* withoutTare = FirstMeasurer([](const TMeasurer& m) { return !m.TareAvailable; });
    ASSERT_NE(withTare, nullptr);
    ASSERT_NE(withoutTare, nullptr);
    auto scale = ReadScale(5);
    TFormOneScaleSettings page(*scale, nullptr, sources);
    auto* meter = page.Control<QComboBox>(QStringLiteral("cmbMeasure"));
    auto* tare = page.Control<QCheckBox>(QStringLiteral("chbTareEnabled"));

    SelectId(meter, withTare->Id);
    // Tare has to be on first, or the clearing after the change of indicator would prove nothing.
    tare->click();
    ASSERT_TRUE(scale->IsTareEnabled());
    EXPECT_FALSE(page.Control<QPlainTextEdit>(QStringLiteral("mScaleSettings"))->toPlainText().isEmpty());

    SelectId(meter, withoutTare->Id);
    EXPECT_FALSE(tare->isChecked());
    EXPECT_FALSE(scale->IsTareEnabled());
    // The click is undone at once: with this indicator neither the box nor the scale may take the
    // value.
    tare->click();
    EXPECT_FALSE(tare->isChecked());
    EXPECT_FALSE(scale->IsTareEnabled());
}

TEST_F(GuiOneScaleSettings, ClearingTheThresholdClearsAutomaticStableWeighing) {
    auto scale = ReadScale(5);
    TFormOneScaleSettings page(*scale, nullptr, sources);
    auto* threshold = page.Control<QCheckBox>(QStringLiteral("chbWeighingThreshold"));
    auto* stable = page.Control<QCheckBox>(QStringLiteral("chbAutoWeighingStable"));
    // The threshold is off by default, and the automatic mode can be chosen only while it is on.
    EXPECT_FALSE(stable->isEnabled());
    threshold->click();
    ASSERT_TRUE(stable->isEnabled());
    stable->click();
    ASSERT_TRUE(scale->IsAutoStableWeighing());
    // Switching the threshold off must clear the dependent setting as well as disable its box;
    // otherwise the scale would keep an automatic mode that the user can no longer switch off.
    threshold->click();
    EXPECT_FALSE(scale->IsAutoStableWeighing());
    EXPECT_FALSE(stable->isEnabled());
}

// The camera 2 test knocks at camera 2's address, not at camera 1's.
TEST_F(GuiOneScaleSettings, TheCameraTestConnectsToThatCamerasAddress) {
    QTcpServer camera1;
    QTcpServer camera2;
    ASSERT_TRUE(camera1.listen(QHostAddress::LocalHost));
    ASSERT_TRUE(camera2.listen(QHostAddress::LocalHost));
    // Listening once and closing again yields a port number on which nobody answers, so the later
    // attempt fails quickly.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();

    auto scale = ReadScale(5);
    TFormOneScaleSettings page(*scale, nullptr, sources);
    page.Control<QLineEdit>(QStringLiteral("edtImportLCamera1Host"))->setText(QStringLiteral("127.0.0.1"));
    // Both cameras use the same host, so only the port tells which address the test button really
    // used.
    page.Control<QSpinBox>(QStringLiteral("seImportLCamera1Port"))->setValue(camera1.serverPort());
    page.Control<QLineEdit>(QStringLiteral("edtImportLCamera2Host"))->setText(QStringLiteral("127.0.0.1"));
    page.Control<QSpinBox>(QStringLiteral("seImportLCamera2Port"))->setValue(camera2.serverPort());
    auto* test = page.Control<QPushButton>(QStringLiteral("btnImportLCamera2Test"));

    TMessageBoxAnswers boxes;
    test->click();
    // The outcome is reported later, so the test waits for the box while events are processed.
    WAIT_EQ(boxes.Texts.size(), 1, 5000);
    EXPECT_EQ(boxes.Texts.at(0), strtxtFormSettings002());
    // Nobody takes the connections from the servers, so one that was made stays pending and can
    // still be seen here.
    EXPECT_TRUE(camera2.hasPendingConnections());
    EXPECT_FALSE(camera1.hasPendingConnections());
    EXPECT_TRUE(test->isEnabled());

    // Nobody listening: the failure is told, the settings stay.
    page.Control<QSpinBox>(QStringLiteral("seImportLCamera2Port"))->setValue(closedPort);
    test->click();
    WAIT_EQ(boxes.Texts.size(), 2, 5000);
    EXPECT_TRUE(boxes.Texts.at(1).startsWith(strtxtFormSettings003() + QStringLiteral(": ")))
        << boxes.Texts.at(1).toStdString();
    // A failed test must not put back the earlier port or clear the typed one.
    EXPECT_EQ(scale->ImportLCamera2Port(), closedPort);
}

// The PLC test opens the address with a PLC module of its own: the click
// returns at once (the window thread never waits for the PLC) and the
// result comes later; a real Modbus server answers, a closed port fails.
TEST_F(GuiOneScaleSettings, ThePlcTestOpensAPlcModuleWithoutWaitingOnTheWindow) {
    ModbusPeer peer;
    const quint16 port = peer.WaitReady();
    // A port of 0 means the helper process did not come up, and nothing below can work without it.
    ASSERT_NE(port, 0) << "the Modbus peer did not start (python3-pymodbus)";
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    // The page reaches the PLC test through hooks shared by the whole program, so they are in
    // place before the page is built.
    InstallModuleConnectionTests();
    // The destructor clears the hooks on every way out, a failed ASSERT included, so they do not
    // leak into other tests. It is declared before the page and therefore runs after the page is
    // gone.
    struct TRemoveHooks {
        ~TRemoveHooks() {
            OneScaleSettingsHooks().TestPlc = {};
            OneScaleSettingsHooks().TestMeasuringCamera = {};
        }
    } removeHooks;

    auto scale = ReadScale(5);
    TFormOneScaleSettings page(*scale, nullptr, sources);
    page.Control<QLineEdit>(QStringLiteral("edtImportPLCHost"))->setText(QStringLiteral("127.0.0.1"));
    auto* portEdit = page.Control<QSpinBox>(QStringLiteral("seImportPLCPort"));
    portEdit->setValue(port);
    auto* test = page.Control<QPushButton>(QStringLiteral("btnPlcConnectionTest"));
    ASSERT_TRUE(test->isEnabled());

    TMessageBoxAnswers boxes;
    struct TCase {
        quint16 Port;
        bool Reached;
    };
    // One port answers, one has nobody listening, and port 0 cannot be connected to. The last two
    // must end in a message too, not in silence.
    for (const TCase& c : {TCase{port, true}, TCase{closedPort, false}, TCase{0, false}}) {
        portEdit->setValue(c.Port);
        // The texts pile up over the three cases, so the count before the click is also the index
        // of the message this case will add.
        const qsizetype before = boxes.Texts.size();
        test->click();
        EXPECT_EQ(boxes.Texts.size(), before) << "the click waited for the PLC";
        // The button stays locked while a test is running, so a second one cannot start beside it.
        EXPECT_FALSE(test->isEnabled());
        WAIT_EQ(boxes.Texts.size(), before + 1, 5000);
        const QString shown = boxes.Texts.at(before);
        // A failure must give a reason: the text has to be longer than the fixed opening plus the
        // two characters of ": ".
        if (c.Reached)
            EXPECT_EQ(shown, strtxtFormSettings002());
        else
            EXPECT_TRUE(shown.startsWith(strtxtFormSettings003() + QStringLiteral(": ")) &&
                        shown.size() > strtxtFormSettings003().size() + 2)
                << shown.toStdString();
        EXPECT_TRUE(test->isEnabled());
    }
}

TEST_F(GuiOneScaleSettings, TheFtpTestLogsInBesideTheWindowThreadAndNamesAFailure) {
    FtpPeer server;
    ASSERT_NE(server.WaitReady(), 0);
    InstallFtpTestHook();
    // Clears the shared hook when the test ends, early exits included, and after the page has been
    // destroyed.
    struct TRemoveHook {
        ~TRemoveHook() { OneScaleSettingsHooks().TestFtp = {}; }
    } removeHook;
    auto scale = ReadScale(5);
    TFormOneScaleSettings page(*scale, nullptr, sources);
    // The host field takes the address together with the port, since the test server does not
    // listen on the usual FTP port.
    page.Control<QLineEdit>(QStringLiteral("edtImportFtpHost"))->setText(server.HostPort());
    page.Control<QLineEdit>(QStringLiteral("edtImportFtpUser"))->setText(QString::fromLatin1(FtpPeer::User));
    auto* password = page.Control<QLineEdit>(QStringLiteral("edtImportFtpPassword"));
    password->setText(QString::fromLatin1(FtpPeer::Password));
    // The folder is typed with a backslash. The check after the login expects it as the nested
    // directory import/in on the server, not as one name containing a backslash.
    page.Control<QLineEdit>(QStringLiteral("edtImportFtpFolder"))->setText(QStringLiteral("import\\in"));
    auto* test = page.Control<QPushButton>(QStringLiteral("btnFtpConnectionTest"));
    ASSERT_TRUE(test->isEnabled());

    TMessageBoxAnswers boxes;
    test->click();
    EXPECT_FALSE(test->isEnabled()) << "one test at a time";
    WAIT_EQ(boxes.Texts.size(), 1, 10000);
    EXPECT_EQ(boxes.Texts.at(0), strtxtFormSettings002());
    EXPECT_TRUE(QFileInfo(server.Path(QStringLiteral("import/in"))).isDir());
    EXPECT_TRUE(test->isEnabled());

    password->setText(QStringLiteral("not-the-Password-9"));
    // The same page is used again, so this also shows that a finished test leaves the button ready
    // for another.
    test->click();
    WAIT_EQ(boxes.Texts.size(), 2, 10000);
    EXPECT_TRUE(boxes.Texts.at(1).startsWith(strtxtFormSettings003() + QStringLiteral(": ")))
        << boxes.Texts.at(1).toStdString();
    // The reason shown to the user must not repeat the password that was typed.
    EXPECT_FALSE(boxes.Texts.at(1).contains(QStringLiteral("not-the-Password-9")));
}

TEST_F(GuiOneScaleSettings, PicturesAboveFiveHundredKilobytesAreRefused) {
    QImage small(40, 20, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    const QString smallPng = dataFolder.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(small.save(smallPng));
    // 501 * 1024 = 513024 bytes, which is over five hundred kilobytes whether a kilobyte is
    // counted as 1000 or 1024 bytes.
    const QString bigPng = dataFolder.writeFile(QStringLiteral("big.png"), QByteArray(501 * 1024, 'x'));
    QString chosen;
    // chosen is captured by reference, so setting it before a click decides what the next file
    // dialog returns. It has to outlive every page that may call this.
    sources.OpenFile = [&chosen](const QString&, const QString&, const QString&) { return chosen; };

    // Pairs a button with the getter of the path it fills, so both pictures go through the same
    // steps.
    struct TCase {
        const char* Button;
        QString (TScale::*NewPath)() const;
    };
    for (const TCase& c :
         {TCase{"btnLogoAdd", &TScale::LogoNewPath}, TCase{"btnScalePhotoAdd", &TScale::ScalePhotoNewPath}}) {
        // A new scale for each button keeps the path accepted in one round out of the next.
        auto scale = ReadScale(5);
        TFormOneScaleSettings page(*scale, nullptr, sources);
        TMessageBoxAnswers boxes;
        chosen = bigPng;
        page.Control<QPushButton>(QString::fromLatin1(c.Button))->click();
        EXPECT_EQ(boxes.Texts, QStringList{strtxtFormOneScaleSettings001()}) << c.Button;
        // The refused file must leave no trace in the scale, otherwise saving would still pick it
        // up.
        EXPECT_TRUE(((*scale).*c.NewPath)().isEmpty()) << c.Button;

        chosen = smallPng;
        page.Control<QPushButton>(QString::fromLatin1(c.Button))->click();
        // Still one box, the one from the refused file: a small picture is accepted without a
        // message.
        EXPECT_EQ(boxes.Texts.size(), 1) << c.Button;
        EXPECT_EQ(((*scale).*c.NewPath)(), smallPng) << c.Button;
    }
}

TEST_F(GuiOneScaleSettings, MsSqlSettingsAreCopiedFromScaleOneOnly) {
    auto first = ReadScale(1);
    first->SetExportMsSqlSrvName(QStringLiteral("srv\\SQL"));
    first->SetExportMsSqlTableName(QStringLiteral("Weighings"));
    // Login type 1 comes along with the copy, and the last check depends on it: with type 0 the
    // user name field would be disabled.
    first->SetExportMsSqlLoginType(1);
    first->SetExportMsSqlUser(QStringLiteral("sa"));
    first->SetExportMsSqlPassword(QStringLiteral("secret"));
    sources.FirstScale = [first] { return first; };

    TFormOneScaleSettings ofFirst(*first, nullptr, sources);
    // Scale 1 is the source of the copy, so its own page offers no button for it.
    EXPECT_FALSE(ofFirst.Control<QPushButton>(QStringLiteral("btnMsSqlCopyDef"))->isEnabled());

    auto scale = ReadScale(4);
    TFormOneScaleSettings page(*scale, nullptr, sources);
    auto* copy = page.Control<QPushButton>(QStringLiteral("btnMsSqlCopyDef"));
    ASSERT_TRUE(copy->isEnabled());
    copy->click();
    // The copy must reach the scale itself, the password included, and also the fields on the page
    // that show it.
    EXPECT_EQ(scale->ExportMsSqlSrvName(), QStringLiteral("srv\\SQL"));
    EXPECT_EQ(scale->ExportMsSqlPassword(), QStringLiteral("secret"));
    EXPECT_EQ(page.Control<QLineEdit>(QStringLiteral("teExportMsSqlTblName"))->text(),
              QStringLiteral("Weighings"));
    EXPECT_TRUE(page.Control<QLineEdit>(QStringLiteral("teExportMsSqlUserName"))->isEnabled());
}

TEST_F(GuiOneScaleSettings, AnMsSqlTableNameThatCouldEndTheNameIsRefused) {
    auto scale = ReadScale(5);
    TFormOneScaleSettings page(*scale, nullptr, sources);
    QString message;
    // A schema prefix and a blank are ordinary parts of a table name and must stay allowed.
    for (const char* name : {"Weighings", "dbo.Weighings", "Waga 1"}) {
        // The name is set on the scale without touching the field, so Validate is judged on the
        // scale's value.
        scale->SetExportMsSqlTableName(QString::fromLatin1(name));
        EXPECT_TRUE(page.Validate(message)) << name;
    }
    // The refused names contain a closing bracket or a semicolon, the characters that could end a
    // bracketed name or a statement.
    for (const char* name : {"W]; drop table x", "W;", "a]b"}) {
        scale->SetExportMsSqlTableName(QString::fromLatin1(name));
        EXPECT_FALSE(page.Validate(message)) << name;
        EXPECT_FALSE(message.isEmpty());
    }
}

// Enter and Esc typed into the scale's fields do not close the settings window.
TEST_F(GuiOneScaleSettings, EnterAndEscStayInTheFields) {
    auto scale = ReadScale(5);
    QDialog window;
    // The dialog becomes the parent and deletes the page, so no smart pointer may hold it. The
    // scale is declared before the dialog and so outlives the page that refers to it.
    auto* page = new TFormOneScaleSettings(*scale, &window, sources);
    (new QVBoxLayout(&window))->addWidget(page);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    // A QDialog passes an unhandled Enter to its default button and closes on Esc. The button
    // makes the test strict: a key that got past the page would really close the window.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    window.show();
    for (const char* name : {"edtName", "cmbMeasure", "spPlotValue", "seAccuracy", "teExportMsSqlTblName"}) {
        // The fields are of different classes, so they are looked up by name as plain widgets.
        QWidget* field = page->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(field, key);
            EXPECT_TRUE(window.isVisible()) << name << " " << key;
            // An accepted dialog would give 1. A rejected one gives 0 as well, so Esc is caught by
            // the visibility check above.
            EXPECT_EQ(window.result(), 0) << name;
        }
    }
}

TEST_F(GuiOneScaleSettings, TheReceiptCreatorStartsTheDesignerWithItsThreeArguments) {
    // A stand-in designer that writes down the arguments it was given.
    QTemporaryDir programFolder;
    // The closing slash is needed because the paths below, and the expected arguments, are made by
    // plain joining.
    const QString folder = programFolder.path() + QLatin1Char('/');
    const QString argsFile = folder + QStringLiteral("args.txt");
    const QString designer = folder + QStringLiteral("repDesigner/Raplico");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("repDesigner")));
    {
        // The block closes the file before it is started; Linux refuses to run a program that is
        // still open for writing.
        QFile script(designer);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The arguments go to a ".part" file that is renamed at the end. args.txt therefore
        // appears only when it is complete, and waiting for it to exist is enough.
        script.write(
            QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1.part\"\n"
                           "mv \"%1.part\" \"%1\"\n")
                .arg(argsFile)
                .toUtf8());
    }
    // Without the execute right the script could not be started, and the wait for args.txt would
    // run out.
    QFile::setPermissions(designer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    sources.ProgramFolder = folder;

    struct TCase {
        int Language;
        const char* Switch;
    };
    // Language 1 gives -PL and 3 gives -DE; the other two tried here, 2 and 4, both give -EN.
    for (const TCase& c : {TCase{1, "-PL"}, TCase{3, "-DE"}, TCase{2, "-EN"}, TCase{4, "-EN"}}) {
        // Removes the result of the round before, which would otherwise satisfy the wait at once
        // with the old arguments.
        QFile::remove(argsFile);
        ASSERT_TRUE(TFormResources::GetInstance()->SetActiveLanguage(c.Language).IsOk);
        {
            auto scale = ReadScale(5);
            TFormOneScaleSettings page(*scale, nullptr, sources);
            page.Control<QPushButton>(QStringLiteral("btnReceiptCreator"))->click();
        }
        // English is put back before the wait, so a failure below does not leave another language
        // to later tests. The page is gone by now too, so the started designer has to live on
        // without it.
        TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
        WAIT_UNTIL(QFile::exists(argsFile), 5000);
        QFile args(argsFile);
        ASSERT_TRUE(args.open(QIODevice::ReadOnly));
        // Each argument stands on its own line, so an argument split at a blank or a missing one
        // changes the list. Skipping empty parts drops only what follows the last line break.
        EXPECT_EQ(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  (QStringList{QString::fromLatin1(c.Switch), folder + QStringLiteral("fr_localization/"),
                               folder + QStringLiteral("reports/")}))
            << c.Language;
    }

    // Without the designer nothing starts and nothing is asked.
    QFile::remove(designer);
    QFile::remove(argsFile);
    auto scale = ReadScale(5);
    TFormOneScaleSettings page(*scale, nullptr, sources);
    TMessageBoxAnswers boxes;
    page.Control<QPushButton>(QStringLiteral("btnReceiptCreator"))->click();
    // There is no event to wait for when nothing should happen, so a short fixed time is given in
    // which a wrongly started program could write its file.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(argsFile));
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST_F(GuiOneScaleSettings, PageInPolishLooksFinished) {
    auto scale = ReadScale(5);
    // Set before the page is built, so that its texts are created in Polish.
    ASSERT_TRUE(TFormResources::GetInstance()->SetActiveLanguage(1).IsOk);
    {
        TFormOneScaleSettings page(*scale, nullptr, sources);
        page.resize(900, 720);
        page.show();
        QStringList untranslated;
        auto* tabs = page.Control<QTabWidget>(QStringLiteral("pcMain"));
        for (int i = 0; i < tabs->count(); ++i) {
            // Each tab is brought to the front and its events are handled before the texts are
            // read and the picture is taken, so the layout is finished.
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            // The whole page is searched on each round, so a text outside the tabs can be found
            // several times; the duplicates are removed after the loop.
            untranslated << TWindowTexts::Untranslated(&page);
            EXPECT_TRUE(
                TestOutput::SaveScreenshot(&page, QStringLiteral("OneScaleSettings_tab%1.png").arg(i)));
        }
        untranslated.removeDuplicates();
        EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QStringLiteral(" | ")).toStdString();
    }
    // The page has been destroyed at the end of the block, so changing the language back does not
    // touch it.
    TFormResources::GetInstance()->SetActiveLanguage(TFormResources::EnglishLanguageId);
}

} // namespace

namespace {

TEST_F(GuiOneScaleSettings, ClearingACustomReceiptAsksOnlyWhenOneIsSet) {
    auto scale = ReadScale(5);
    TMessageBoxAnswers boxes;
    {
        // This first page is destroyed before a second one is bound to the same scale.
        TFormOneScaleSettings page(*scale, nullptr, sources);
        page.Control<QPushButton>(QStringLiteral("beReceiptCustomClear"))->click();
        EXPECT_TRUE(boxes.Texts.isEmpty());
        // Clearing what is already empty neither asks nor counts as a change.
        EXPECT_FALSE(page.IsModified());
    }

    const QString chosen = dataFolder.writeFile(QStringLiteral("own.fr3"), "<report/>");
    // The path is captured by value and the stub is set before the second page is built, which
    // then receives it with sources.
    sources.OpenFile = [chosen](const QString&, const QString&, const QString&) { return chosen; };
    TFormOneScaleSettings withTemplate(*scale, nullptr, sources);
    withTemplate.Control<QPushButton>(QStringLiteral("beReceiptCustomLoad"))->click();
    // The field shows only the file name, while the scale keeps the whole path of the chosen file.
    EXPECT_EQ(withTemplate.Control<QLineEdit>(QStringLiteral("beReceiptCustom"))->text(),
              QStringLiteral("own.fr3"));
    EXPECT_EQ(scale->ReceiptCustomNewPath(), chosen);
    // The first answer is no, which must leave the chosen template in place; only the second, a
    // yes, clears it.
    boxes.Answer = false;
    withTemplate.Control<QPushButton>(QStringLiteral("beReceiptCustomClear"))->click();
    EXPECT_EQ(scale->ReceiptCustomNewPath(), chosen);
    boxes.Answer = true;
    withTemplate.Control<QPushButton>(QStringLiteral("beReceiptCustomClear"))->click();
    // Two entries, the same question for the refused and the confirmed clearing. The click on the
    // first page added none.
    EXPECT_EQ(boxes.Texts, (QStringList{strtxtFormOneScaleSettings024(), strtxtFormOneScaleSettings024()}));
    EXPECT_TRUE(scale->ReceiptCustomNewPath().isEmpty());
    EXPECT_TRUE(withTemplate.Control<QLineEdit>(QStringLiteral("beReceiptCustom"))->text().isEmpty());
}

} // namespace

/*
 * Moves the workstation's settings between a settings file and two copies in memory: FSettings,
 * which the program runs on, and FEditSettings, which is changed in the settings window.
 * LoadSettings fills the first, BeginEdit copies it to the second, and SaveSettings writes the
 * changed groups and then copies the edit side back. The group saves share SaveGroups, and the key
 * table of TItemSettings decides which keys belong to a group and how they are converted.
 * SetFileName has to come first, since loads and saves use FFileName. Window positions and
 * live-view values bypass both copies.
 */
#include "cManagerSettings.h"

#include "cItemDBBase.h"
#include "cManagerLanguages.h"
#include "uCodePage.h"
#include "uEncryptStr.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uInstallationSettings.h"
#include "uMessageTexts.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace {
using TKey = TItemSettings::TKey;

// Load order of the groups; each group's keys are read in key-table order.
const QList<TSettingsGroup> LoadOrder{
    TSettingsGroup::Database,    TSettingsGroup::General,     TSettingsGroup::MainForm,
    TSettingsGroup::Licence,     TSettingsGroup::LastLogin,   TSettingsGroup::Camera,
    TSettingsGroup::Series,      TSettingsGroup::Automat,     TSettingsGroup::Email,
    TSettingsGroup::Ws,          TSettingsGroup::TouchScreen, TSettingsGroup::ReaderComPort,
    TSettingsGroup::ImportMsSql, TSettingsGroup::Printers,    TSettingsGroup::ListModuleIO,
    TSettingsGroup::LAN,
};

// What the settings window's OK writes, in this order. The main-window,
// last-login and card-reader groups have saves of their own, and the alert
// lives in the database.
const QList<TSettingsGroup> SettingsWindowGroups{
    TSettingsGroup::Database,    TSettingsGroup::General,  TSettingsGroup::Series,
    TSettingsGroup::Licence,     TSettingsGroup::Camera,   TSettingsGroup::Automat,
    TSettingsGroup::Email,       TSettingsGroup::Ws,       TSettingsGroup::TouchScreen,
    TSettingsGroup::ImportMsSql, TSettingsGroup::Printers, TSettingsGroup::ListModuleIO,
    TSettingsGroup::LAN,
};

const QString PrintersSection = QStringLiteral("PRINTERS");
const QString PrinterItemName = QStringLiteral("NAME");
const QString ModulesSection = QStringLiteral("IO_MODULES");
const QString LiveViewModeKey = QStringLiteral("FORM_MAIN/LIVE_VIEW_MODE");
const QString LiveViewIntervalKey = QStringLiteral("FORM_MAIN/LIVE_VIEW_INTERVAL");
const QString LiveViewUnitKey = QStringLiteral("FORM_MAIN/LIVE_VIEW_ID_UNIT");
constexpr qint32 UnitKg = 23;
// The highest valid language ID. It must grow together with the table in cManagerLanguages.cpp, or
// LoadSettings would replace a newly added language with the default.
constexpr qint32 LanguageCount = 9;

// The index serves both as row of the key table and as TKey value, so the enum and the table must
// keep the same order. Integers, Booleans and floats pass the table's ReadDefault along for an
// absent key; the two text types pass none.
void ReadKey(TIniXml& ini, TItemSettings& settings, int index) {
    const TSettingKeyDef& def = TItemSettings::KeyTable()[index];
    const QString key = QString::fromLatin1(def.Key);
    const auto id = static_cast<TKey>(index);
    switch (def.Type) {
    case TSettingType::String:
        settings.SetValue(id, ini.ReadString(key));
        break;
    // The file holds the encrypted form and the settings object the readable one; WriteKey
    // encrypts it again.
    case TSettingType::Scrambled:
        settings.SetValue(id, TEncryptStr::DecryptString(ini.ReadString(key)));
        break;
    case TSettingType::Integer:
        settings.SetValue(id, ini.ReadInteger(key, def.ReadDefault.value<qint32>()));
        break;
    case TSettingType::Boolean:
        settings.SetValue(id, ini.ReadBool(key, def.ReadDefault.toBool()));
        break;
    case TSettingType::Float:
        settings.SetValue(id, ini.ReadFloat(key, def.ReadDefault.toDouble()));
        break;
    }
}

// The counterpart of ReadKey: a type needs matching conversions in both, or a value would not
// survive a save and a load. A false result lets WriteGroup name the key that failed.
bool WriteKey(TIniXml& ini, const TItemSettings& settings, int index) {
    const TSettingKeyDef& def = TItemSettings::KeyTable()[index];
    const QString key = QString::fromLatin1(def.Key);
    const QVariant value = settings.Value(static_cast<TKey>(index));
    switch (def.Type) {
    case TSettingType::String:
        return ini.WriteString(key, value.toString());
    case TSettingType::Scrambled:
        return ini.WriteString(key, TEncryptStr::EncryptString(value.toString()));
    case TSettingType::Integer:
        return ini.WriteInteger(key, value.value<qint32>());
    case TSettingType::Boolean:
        return ini.WriteBool(key, value.toBool());
    case TSettingType::Float:
        return ini.WriteFloat(key, value.toDouble());
    }
    // Reached only when the type is none of the five above; false then fails the save instead of
    // silently leaving the key out.
    return false;
}

// MODULE_2 and IP give IO_MODULES/MODULE_2/IP. LoadSettings and WriteGroup both build their paths
// here, so they meet on the same keys.
QString ModuleKey(const QString& groupName, const char* key) {
    return ModulesSection + QLatin1Char('/') + groupName + QLatin1Char('/') + QLatin1String(key);
}

// A slash in the name would shift the key path into a different section. The pattern accepts
// MainForm_2 and turns down Main/Form, 2Form and an empty name.
bool IsPlainFormName(const QString& formName) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(formName).hasMatch();
}

// The settings file opened for a window's position; nothing (and the reason in
// result) when there is no file, the window name could reach outside its own
// section, or the file does not load.
std::unique_ptr<TIniXml> OpenFormPositions(const QString& fileName, const QString& formName,
                                           TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    // A missing file leaves the result as InitResultRec set it, with no message added; the two
    // later exits fill in Info.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return nullptr;
    if (!IsPlainFormName(formName)) {
        result.Info = QStringLiteral("Invalid window name \"%1\".").arg(formName);
        return nullptr;
    }
    auto ini = std::make_unique<TIniXml>(fileName);
    if (!ini->IsLoaded()) {
        result.Info = ini->OpenResult().Info;
        return nullptr;
    }
    return ini;
}

// MainForm and FORM_POS_X give FORM_MainForm/FORM_POS_X.
QString FormKey(const QString& formName, const char* key) {
    return QStringLiteral("FORM_") + formName + QLatin1Char('/') + QLatin1String(key);
}
} // namespace

TManagerSettings* TManagerSettings::FInstance = nullptr;

TManagerSettings* TManagerSettings::GetInstance() {
    if (!FInstance)
        FInstance = new TManagerSettings();
    return FInstance;
}

void TManagerSettings::ReleaseInstance() {
    delete FInstance;
    FInstance = nullptr;
}

TManagerSettings::TManagerSettings() {
    FSettings = new TItemSettings(this);
    FEditSettings = new TItemSettings(this);
    for (int i = 0; i < static_cast<int>(TLookup::Count); ++i) {
        const auto list = static_cast<TLookup>(i);
        // The two interval lists are filled by the first refresh, after the
        // interface language is active.
        if (list != TLookup::ChartRefreshIntervals && list != TLookup::LiveViewIntervals)
            FillList(list);
    }
    // The lookup lists depend on the interface language, so each change of it refreshes them, the
    // two skipped above included.
    connect(TFormResources::GetInstance(), &TFormResources::LanguageChanged, this,
            &TManagerSettings::RefreshLookupLists);
}

TManagerSettings::~TManagerSettings() {
    for (TLookupList& list : FLists)
        qDeleteAll(list);
}

QString TManagerSettings::DefaultFileName() {
    return THelpFunctions::GetAppDataFolder() + QStringLiteral("settings.tkv");
}

// Only stores the name and tells the listeners; reading the file takes a separate LoadSettings.
void TManagerSettings::SetFileName(const QString& fileName) {
    FFileName = fileName;
    for (const auto& listener : FFileNameListeners)
        listener(FFileName);
}

void TManagerSettings::AddFileNameListener(std::function<void(const QString&)> listener) {
    if (!listener)
        return;
    // A listener that arrives after the name was set is told at once, so it does not matter which
    // of the two comes first. The call has to stand before the std::move below, which takes the
    // function out of the parameter.
    if (!FFileName.isEmpty())
        listener(FFileName);
    FFileNameListeners.append(std::move(listener));
}

// Fills FSettings only; the edit copy stays as it is until BeginEdit. A file that is missing or
// does not load returns before any setting was touched.
TResultRec TManagerSettings::LoadSettings() {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    if (FFileName.isEmpty() || !QFileInfo::exists(FFileName)) {
        result.Info = QStringLiteral("The settings file %1 does not exist.").arg(FFileName);
        return result;
    }
    TIniXml ini(FFileName);
    if (!ini.IsLoaded()) {
        result.Info = ini.OpenResult().Info;
        return result;
    }

    TItemSettings& settings = *FSettings;
    const auto& table = TItemSettings::KeyTable();
    for (const TSettingsGroup group : LoadOrder) {
        if (group == TSettingsGroup::Printers) {
            QStringList printers;
            ini.ReadList(PrintersSection, printers);
            settings.SetListPrinters(printers);
        } else if (group == TSettingsGroup::ListModuleIO) {
            QStringList groupNames;
            ini.ReadList(ModulesSection, groupNames);
            // The list is built anew, because a second load would otherwise append the same
            // modules again.
            settings.ClearModuleIO();
            for (const QString& name : groupNames) {
                // An empty entry would collapse the key path onto the section
                // itself and plant stray keys there.
                if (name.trimmed().isEmpty())
                    continue;
                auto* module = new TItemSettingModuleIO();
                module->SetIoIsActive(ini.ReadBool(ModuleKey(name, "IS_ACTIVE"), false));
                module->SetIoNumber(ini.ReadInteger(ModuleKey(name, "NR"), 0));
                module->SetIoIp(ini.ReadString(ModuleKey(name, "IP")));
                module->SetIoIpPort(ini.ReadInteger(ModuleKey(name, "IP_PORT"), 0));
                // Cleared after the other setters, so a module that was just read does not count
                // as changed.
                module->SetIoIsModified(false);
                settings.AppendModuleIO(module);
            }
        } else {
            for (int i = 0; i < TItemSettings::KeyCount; ++i) {
                if (table[i].Group == group)
                    ReadKey(ini, settings, i);
            }
        }
        if (group == TSettingsGroup::General) {
            // A language the program does not have counts as none chosen.
            const qint32 language = settings.IdLanguage();
            // An ID outside 1 to 9, such as 0 or 12, is replaced both in memory and in the open
            // file, so that the save at the end keeps the choice.
            if (language < 1 || language > LanguageCount) {
                const qint32 fallback = TManagerLanguages::GetInstance()->DefaultLanguageId();
                ini.WriteInteger(QString::fromLatin1(TItemSettings::KeyDef(TKey::IdLanguage).Key), fallback);
                settings.SetIdLanguage(fallback);
            }
        }
        // Comes after the group's setters, so that loading alone does not make SaveGroups write
        // the group.
        settings.SetGroupModified(group, false);
    }

    // A failed save does not fail the load, since the values are already in memory. IsOk still
    // becomes true and the reason goes into InfoMessage instead of Info.
    const TResultRec saved = ini.Save();
    if (!saved.IsOk)
        result.InfoMessage = saved.Info;
    result.IsOk = true;
    return result;
}

// Needed before each edit: it overwrites whatever an abandoned edit left in the copy.
void TManagerSettings::BeginEdit() {
    FEditSettings->Assign(*FSettings);
}

void TManagerSettings::ApplyEditCopy() {
    FSettings->Assign(*FEditSettings);
}

// Changes the open TIniXml only; storing the file is left to SaveGroups. On failure failedKey
// names the single key, or for printers and modules the whole section.
bool TManagerSettings::WriteGroup(TIniXml& ini, const TItemSettings& source, TSettingsGroup group,
                                  QString& failedKey) {
    if (group == TSettingsGroup::Printers) {
        failedKey = PrintersSection;
        return ini.WriteList(PrintersSection, &source.ListPrinters(), PrinterItemName);
    }
    if (group == TSettingsGroup::ListModuleIO) {
        failedKey = ModulesSection;
        // Starts the section without entries. Otherwise a list that became shorter would leave
        // modules of an earlier save behind, and the next load would bring them back.
        if (!ini.WriteList(ModulesSection, nullptr, QString()))
            return false;
        int number = 0;
        for (const TItemSettingModuleIO* module : source.ListModuleIO()) {
            if (module->IsDeleted())
                continue;
            // The counter moves only for modules that are kept: of three with the second deleted,
            // the first is written as MODULE_1 and the third as MODULE_2. The name is thus a place
            // in the list, independent of IoNumber.
            const QString name = QStringLiteral("MODULE_%1").arg(++number);
            if (!ini.WriteBool(ModuleKey(name, "IS_ACTIVE"), module->IoIsActive()) ||
                !ini.WriteInteger(ModuleKey(name, "NR"), module->IoNumber()) ||
                !ini.WriteString(ModuleKey(name, "IP"), module->IoIp()) ||
                !ini.WriteInteger(ModuleKey(name, "IP_PORT"), module->IoIpPort()))
                return false;
        }
        return true;
    }
    const auto& table = TItemSettings::KeyTable();
    for (int i = 0; i < TItemSettings::KeyCount; ++i) {
        if (table[i].Group != group)
            continue;
        if (!WriteKey(ini, source, i)) {
            failedKey = QString::fromLatin1(table[i].Key);
            return false;
        }
    }
    return true;
}

// Writes the changed groups all or none: the checks come first, then the values go into the open
// file object, and one failure discards them together. On success result.Value is the number of
// groups written, with 0 meaning that nothing had changed; SaveSettings relies on that count.
TResultRec TManagerSettings::SaveGroups(TItemSettings& source, const QList<TSettingsGroup>& groups,
                                        bool requireFile) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    QList<TSettingsGroup> modified;
    for (const TSettingsGroup group : groups) {
        if (source.IsGroupModified(group))
            modified.append(group);
    }
    // Tested before the look at the changes, so a missing file is reported even when nothing was
    // modified. The saves that pass false skip this test.
    if (requireFile && (FFileName.isEmpty() || !QFileInfo::exists(FFileName))) {
        result.Info =
            QStringLiteral("The settings file %1 does not exist; nothing was saved.").arg(FFileName);
        return result;
    }
    if (modified.isEmpty()) {
        result.IsOk = true;
        return result;
    }

    // A credential the code page cannot hold would come back changed and
    // then fail its login; refuse it before anything is written.
    const auto& table = TItemSettings::KeyTable();
    // Looks at scrambled keys of changed groups only, so a value in an untouched group cannot
    // block the save.
    for (int i = 0; i < TItemSettings::KeyCount; ++i) {
        if (table[i].Type == TSettingType::Scrambled && modified.contains(table[i].Group) &&
            !TCodePage::UnrepresentableChars(source.Value(static_cast<TKey>(i)).toString()).isEmpty()) {
            result.Info = QStringLiteral("The value of %1 holds characters the code page %2 cannot store; "
                                         "nothing was saved.")
                              .arg(QLatin1String(table[i].Key), TInstallationSettings::Current().CodePage);
            return result;
        }
    }

    TIniXml ini(FFileName);
    if (!ini.IsLoaded()) {
        result.Info = ini.OpenResult().Info + QStringLiteral("; nothing was saved.");
        return result;
    }
    for (const TSettingsGroup group : modified) {
        QString failedKey;
        if (!WriteGroup(ini, source, group, failedKey)) {
            // The groups handled earlier in this loop are in the same object, so discarding drops
            // them along with the failed one.
            ini.DiscardChanges();
            result.Info =
                QStringLiteral("The value of %1 cannot be stored in the settings file; nothing was saved.")
                    .arg(failedKey);
            return result;
        }
    }
    const TResultRec saved = ini.Save();
    if (!saved.IsOk) {
        ini.DiscardChanges();
        result.Info = saved.Info;
        return result;
    }
    // The flags go only after the file was stored. After any failure they stay set, and the next
    // save tries the same groups again.
    for (const TSettingsGroup group : modified)
        source.SetGroupModified(group, false);
    result.Value = static_cast<qint32>(modified.size());
    result.IsOk = true;
    return result;
}

// The edit copy becomes current only when something was written: two changed groups give a Value
// of 2 and the copy is taken over, while a Value of 0 leaves FSettings alone. After an error the
// program goes on with the settings it had.
TResultRec TManagerSettings::SaveSettings() {
    TResultRec result = SaveGroups(*FEditSettings, SettingsWindowGroups, true);
    if (result.IsOk && result.Value > 0)
        ApplyEditCopy();
    return result;
}

// Like the two saves below, it writes straight from FSettings, so there is no edit copy to take
// over afterwards.
TResultRec TManagerSettings::SaveMainFormSettings() {
    return SaveGroups(*FSettings, {TSettingsGroup::MainForm}, false);
}

TResultRec TManagerSettings::SaveLastLogin() {
    return SaveGroups(*FSettings, {TSettingsGroup::LastLogin}, false);
}

TResultRec TManagerSettings::SaveReaderSettings() {
    return SaveGroups(*FSettings, {TSettingsGroup::ReaderComPort}, false);
}

// When the file cannot be used, pos and size keep the caller's values. Otherwise absent keys read
// as 0, so a window that was not stored yet gives position 0,0 and size 0,0 with IsOk true;
// callers have to recognise that case.
void TManagerSettings::ReadFormPosition(const QString& formName, QPoint& pos, TResultRec& result,
                                        QSize& size) {
    const std::unique_ptr<TIniXml> ini = OpenFormPositions(FFileName, formName, result);
    if (!ini)
        return;
    pos = QPoint(ini->ReadInteger(FormKey(formName, "FORM_POS_X"), 0),
                 ini->ReadInteger(FormKey(formName, "FORM_POS_Y"), 0));
    size = QSize(ini->ReadInteger(FormKey(formName, "FORM_SIZE_X"), 0),
                 ini->ReadInteger(FormKey(formName, "FORM_SIZE_Y"), 0));
    result.IsOk = true;
}

// Stores the file at once, independent of the group flags. Since OpenFormPositions gives nothing
// for a missing file, no settings file is created here.
void TManagerSettings::WriteFormPosition(const QString& formName, const QPoint& pos, TResultRec& result,
                                         const QSize& size) {
    const std::unique_ptr<TIniXml> ini = OpenFormPositions(FFileName, formName, result);
    if (!ini)
        return;
    ini->WriteInteger(FormKey(formName, "FORM_POS_X"), pos.x());
    ini->WriteInteger(FormKey(formName, "FORM_POS_Y"), pos.y());
    ini->WriteInteger(FormKey(formName, "FORM_SIZE_X"), size.width());
    ini->WriteInteger(FormKey(formName, "FORM_SIZE_Y"), size.height());
    result = ini->Save();
}

// The mode is the return value, the other two come back through the parameters. Absent keys give
// mode 0, interval 0 and unit 23.
qint32 TManagerSettings::ReadLiveViewSettings(qint32& interval, qint32& idUnit) {
    interval = 0;
    idUnit = UnitKg;
    TIniXml ini(FFileName);
    const qint32 mode = ini.ReadInteger(LiveViewModeKey, 0);
    interval = ini.ReadInteger(LiveViewIntervalKey, 0);
    idUnit = ini.ReadInteger(LiveViewUnitKey, UnitKg);
    return mode;
}

// All three values go into one Save. If the file did not load, the caller gets the result of
// opening it and nothing is written.
TResultRec TManagerSettings::WriteLiveViewSettings(qint32 mode, qint32 interval, qint32 idUnit) {
    TIniXml ini(FFileName);
    if (!ini.IsLoaded())
        return ini.OpenResult();
    ini.WriteInteger(LiveViewModeKey, mode);
    ini.WriteInteger(LiveViewIntervalKey, interval);
    ini.WriteInteger(LiveViewUnitKey, idUnit);
    return ini.Save();
}

// ID 2 selects the comma; other IDs, 0 included, give the semicolon.
QString TManagerSettings::GetExportSeparator() const {
    return FSettings->IdExportSeparator() == 2 ? QStringLiteral(",") : QStringLiteral(";");
}

// Here ID 2 selects the comma as well, and other IDs give the point.
QChar TManagerSettings::GetExportDecimalMark() const {
    return FSettings->IdExportDecimalMark() == 2 ? QLatin1Char(',') : QLatin1Char('.');
}

// The new module joins the edit copy only, so the program sees it after a successful SaveSettings.
// Its number is the list size plus one: with two entries present it gets 3, and entries marked
// deleted count as long as they are in the list.
TItemSettingModuleIO* TManagerSettings::AddModuleIO() {
    auto* module = new TItemSettingModuleIO();
    module->SetIoNumber(static_cast<qint32>(FEditSettings->ListModuleIO().size()) + 1);
    // A new entry must reach the file even when its number equals the
    // initial one (the first module of an empty list).
    module->SetIoIsModified(true);
    FEditSettings->AppendModuleIO(module);
    return module;
}

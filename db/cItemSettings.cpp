/*
 * Holds the program's settings as typed variants in one array indexed by key, with modified flags
 * kept per group. KeyTable() supplies each key's type, group and default; Clear() loads the
 * defaults, and SetValue() converts a new value to the key's type and flags its group. The module
 * entries are separate objects owned by the settings, and their group's flag is derived from the
 * entries themselves. Clear() and Assign() write stored values directly, so loading defaults does
 * not count as a change.
 */
#include "cItemSettings.h"

#include "cManagerLanguages.h"

#include <QDate>
#include <QDateTime>

namespace {
// Days since 30 December 1899, the form in which date-times are stored.
double TodayAsDayNumber() {
    // Counts whole days only, which stands for midnight: 1 January 2000 gives 36526.0.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

// The stored variant thus has the key's own type whatever the caller passed. Text that is no
// number becomes 0 for Integer and Float.
QVariant Converted(TSettingType type, const QVariant& value) {
    switch (type) {
    case TSettingType::String:
    case TSettingType::Scrambled:
        return QVariant::fromValue(value.toString());
    case TSettingType::Integer:
        return QVariant::fromValue(value.value<qint32>());
    case TSettingType::Boolean:
        return QVariant::fromValue(value.toBool());
    case TSettingType::Float:
        return QVariant::fromValue(value.toDouble());
    }
    return value;
}

// Both sides are compared after conversion to the key's type, so for an Integer key the text "5"
// equals 5, and "abc" equals a stored 0 and causes no change.
bool SameValue(TSettingType type, const QVariant& a, const QVariant& b) {
    switch (type) {
    case TSettingType::String:
    case TSettingType::Scrambled:
        return a.toString() == b.toString();
    case TSettingType::Integer:
        return a.value<qint32>() == b.value<qint32>();
    case TSettingType::Boolean:
        return a.toBool() == b.toBool();
    case TSettingType::Float:
        return a.toDouble() == b.toDouble();
    }
    return a == b;
}
} // namespace

// ---------------------------------------------------------------------------
// TItemSettingModuleIO

TItemSettingModuleIO::TItemSettingModuleIO(QObject* parent) : TBaseControlBind(parent) {}

void TItemSettingModuleIO::SetIoNumber(qint32 value) {
    Store(FIoNumber, value);
}
void TItemSettingModuleIO::SetIoIsActive(bool value) {
    Store(FIoIsActive, value);
}
void TItemSettingModuleIO::SetIoIp(const QString& value) {
    Store(FIoIp, value);
}
void TItemSettingModuleIO::SetIoIpPort(qint32 value) {
    Store(FIoIpPort, value);
}
void TItemSettingModuleIO::SetIsDeleted(bool value) {
    Store(FIsDeleted, value);
}

// Copies the modified flag along with the fields and bypasses the setters, so copying does not
// itself mark an entry as changed.
void TItemSettingModuleIO::Assign(const TItemSettingModuleIO& source) {
    FIoNumber = source.FIoNumber;
    FIoIsActive = source.FIoIsActive;
    FIoIp = source.FIoIp;
    FIoIpPort = source.FIoIpPort;
    FIoIsModified = source.FIoIsModified;
    FIsDeleted = source.FIsDeleted;
}

// ---------------------------------------------------------------------------
// TItemSettings

const std::array<TSettingKeyDef, TItemSettings::KeyCount>& TItemSettings::KeyTable() {
    // Built once, on first use, with one row per key. Clear() fills the value array by row
    // position while other code indexes it by TKey, so both orders must agree.
    static const std::array<TSettingKeyDef, KeyCount> table{{
#define VAGOMIR_SETTING_ROW(Name, CType, Type, Key, Group, Default)                                          \
    {#Name, TSettingType::Type, Key, TSettingsGroup::Group, QVariant::fromValue<CType>(Default)},
        VAGOMIR_SETTINGS_KEYS(VAGOMIR_SETTING_ROW)
#undef VAGOMIR_SETTING_ROW
    }};
    return table;
}

TItemSettings::TItemSettings(QObject* parent) : TBaseControlBind(parent) {
    Clear();
}

TItemSettings::~TItemSettings() {
    ClearModuleIO();
}

void TItemSettings::Clear() {
    const auto& table = KeyTable();
    for (int i = 0; i < KeyCount; ++i)
        FValues[i] = table[i].ReadDefault;
    // These values must follow the loop, which would otherwise overwrite them with the table's
    // defaults.
    FValues[static_cast<size_t>(TKey::DbIsLocal)] = true;
    FValues[static_cast<size_t>(TKey::ColorSchemaName)] = QStringLiteral("Blue");
    FValues[static_cast<size_t>(TKey::IdExportSeparator)] = qint32(1);
    FValues[static_cast<size_t>(TKey::IdLanguage)] = TManagerLanguages::GetInstance()->DefaultLanguageId();
    FValues[static_cast<size_t>(TKey::ImportMsSqlDailyTime)] = TodayAsDayNumber();
    FModified.fill(false);
    FDbCharSet.clear();
    FAlertNoWgtActive = false;
    FAlertNoWgtReceiver.clear();
    FListPrinters.clear();
    ClearModuleIO();
}

void TItemSettings::Assign(const TItemSettings& source) {
    // Copying onto itself has to stop here, because ClearModuleIO() would delete the very entries
    // about to be copied.
    if (&source == this)
        return;
    FValues = source.FValues;
    FModified = source.FModified;
    FDbCharSet = source.FDbCharSet;
    FAlertNoWgtActive = source.FAlertNoWgtActive;
    FAlertNoWgtReceiver = source.FAlertNoWgtReceiver;
    FListPrinters = source.FListPrinters;
    ClearModuleIO();
    for (const TItemSettingModuleIO* module : source.FListModuleIO) {
        auto* copy = new TItemSettingModuleIO(this);
        copy->Assign(*module);
        FListModuleIO.append(copy);
    }
    // The printer names are copied, but the copy starts with that group unmodified even when the
    // source's flag was set.
    SetGroupModified(TSettingsGroup::Printers, false);
}

void TItemSettings::SetValue(TKey key, const QVariant& value) {
    const TSettingKeyDef& def = KeyDef(key);
    QVariant& current = FValues[static_cast<size_t>(key)];
    if (SameValue(def.Type, current, value))
        return;
    current = Converted(def.Type, value);
    SetGroupModified(def.Group, true);
}

void TItemSettings::SetMainFormPos(qint32 x, qint32 y) {
    SetMainFormPosX(x);
    SetMainFormPosY(y);
}

void TItemSettings::SetMainFormSize(qint32 width, qint32 height) {
    SetMainFormSizeX(width);
    SetMainFormSizeY(height);
}

// Flags the database group even when the value stays the same, unlike SetValue().
void TItemSettings::SetDbIsRemote(bool value) {
    SetDbIsLocal(!value);
    SetGroupModified(TSettingsGroup::Database, true);
}

void TItemSettings::SetAlertNoWgtActive(bool value) {
    if (FAlertNoWgtActive == value)
        return;
    FAlertNoWgtActive = value;
    SetGroupModified(TSettingsGroup::AlertNoWgt, true);
}

void TItemSettings::SetAlertNoWgtReceiver(const QString& value) {
    if (FAlertNoWgtReceiver == value)
        return;
    FAlertNoWgtReceiver = value;
    SetGroupModified(TSettingsGroup::AlertNoWgt, true);
}

bool TItemSettings::IsGroupModified(TSettingsGroup group) const {
    if (group == TSettingsGroup::ListModuleIO)
        return ListModuleIOIsModified();
    return FModified[static_cast<size_t>(group)];
}

// For ListModuleIO, passing true has no effect, because that group reads as modified only through
// an entry's own flag.
void TItemSettings::SetGroupModified(TSettingsGroup group, bool value) {
    if (group == TSettingsGroup::ListModuleIO) {
        // The flag of the list is the entries' own flags.
        if (!value) {
            for (TItemSettingModuleIO* module : FListModuleIO)
                module->SetIoIsModified(false);
        }
        return;
    }
    FModified[static_cast<size_t>(group)] = value;
}

// The returned literals last as long as the program and must not be freed; Count is no group and
// gives an empty text.
const char* TItemSettings::GroupFlagName(TSettingsGroup group) {
    switch (group) {
    case TSettingsGroup::Database:
        return "DbIsModified";
    case TSettingsGroup::General:
        return "GeneralIsModified";
    case TSettingsGroup::MainForm:
        return "MainFormIsModified";
    case TSettingsGroup::Licence:
        return "LicenceIsModified";
    case TSettingsGroup::LastLogin:
        return "LastLoginIsModified";
    case TSettingsGroup::Camera:
        return "CameraIsModified";
    case TSettingsGroup::Series:
        return "SeriesIsModified";
    case TSettingsGroup::Automat:
        return "AutomatIsModified";
    case TSettingsGroup::Email:
        return "EmailIsModified";
    case TSettingsGroup::AlertNoWgt:
        return "AlertNoWgtIsModified";
    case TSettingsGroup::ReaderComPort:
        return "ReaderComPortIsModified";
    case TSettingsGroup::Ws:
        return "WsIsModified";
    case TSettingsGroup::TouchScreen:
        return "TouchScreenIsModified";
    case TSettingsGroup::ImportMsSql:
        return "ImportMsSqlIsModified";
    case TSettingsGroup::Printers:
        return "PrintersIsModified";
    case TSettingsGroup::ListModuleIO:
        return "ListModuleIOIsModified";
    case TSettingsGroup::LAN:
        return "LANIsModified";
    case TSettingsGroup::Count:
        break;
    }
    return "";
}

bool TItemSettings::ListModuleIOIsModified() const {
    for (const TItemSettingModuleIO* module : FListModuleIO) {
        if (module->IoIsModified())
            return true;
    }
    return false;
}

void TItemSettings::SetListPrinters(const QStringList& names) {
    if (FListPrinters == names)
        return;
    FListPrinters = names;
    SetGroupModified(TSettingsGroup::Printers, true);
}

// Takes ownership: the module becomes a child of this object and ClearModuleIO() deletes it, so
// the caller must not. The pointer must not be null.
void TItemSettings::AppendModuleIO(TItemSettingModuleIO* module) {
    module->setParent(this);
    FListModuleIO.append(module);
}

// A deleted entry leaves this object's child list by itself, so the base destructor does not
// delete it again. Module pointers obtained earlier are invalid afterwards.
void TItemSettings::ClearModuleIO() {
    qDeleteAll(FListModuleIO);
    FListModuleIO.clear();
}

// Answers -1 when no two undeleted entries share an IoNumber. Otherwise the result is the first
// partner of the last entry that has one, since the outer loop goes on after a match: numbers 4,
// 7, 4 give 2 for the first entry, then 0 for the last, so 0 is returned.
qint32 TItemSettings::ValidateIOModule() const {
    qint32 result = -1;
    for (qsizetype i = 0; i < FListModuleIO.size(); ++i) {
        if (FListModuleIO[i]->IsDeleted())
            continue;
        for (qsizetype j = 0; j < FListModuleIO.size(); ++j) {
            if (j == i || FListModuleIO[j]->IsDeleted())
                continue;
            if (FListModuleIO[j]->IoNumber() == FListModuleIO[i]->IoNumber()) {
                result = static_cast<qint32>(j);
                break;
            }
        }
    }
    return result;
}

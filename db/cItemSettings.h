/*
 * Holds the local settings in memory, between settings.tkv and the editors bound to them. One
 * macro table describes the keys; here it is expanded into the TKey indexes and into typed getters
 * and setters, which all go through Value and SetValue to a single array of QVariants. A changed
 * value raises the modified flag of its key's group, and a save goes by those flags. The printer
 * names, the IO module entries and the AlertNoWgt values have no rows in the table and live in
 * members of their own. Each module entry carries its own modified mark, from which the state of
 * the whole list is worked out.
 */
#pragma once

#include "uBaseControlBind.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

// The groups of the local settings. Each has a modified flag; a save writes
// only the groups whose flag is set.
enum class TSettingsGroup {
    // The enumerators number from 0 and size the flag array through Count, so a group must not be
    // given an explicit value that leaves a gap or repeats another.
    Database,
    General,
    MainForm,
    Licence,
    // Kept apart from General although its key is "GENERAL/LAST_LOGIN": a new login name can then
    // be saved without writing the general options.
    LastLogin,
    Camera,
    Series,
    Automat,
    Email,
    // No row of the key table names this group. Its two values sit in separate members of
    // TItemSettings, and this flag tells that they changed.
    AlertNoWgt,
    // Covers ReaderIsActive as well as the port name, so a change of either marks both for saving.
    ReaderComPort,
    Ws,
    TouchScreen,
    ImportMsSql,
    // Like ListModuleIO below, this stands for a list of varying length, which fixed key rows
    // cannot describe.
    Printers,
    ListModuleIO,
    // One flag for two sections of the file: a change to a LAN_SRV key also marks the LAN_CLIENT
    // keys for writing, and the other way round.
    LAN,
    // Not a group but the number of groups. It must stay last, because it sizes the array of
    // modified flags.
    Count
};

// How a key's value is stored in settings.tkv. Scrambled: a text that is
// scrambled (TEncryptStr) before it is written and unscrambled after reading,
// so credentials never stand in the file in the clear.
enum class TSettingType { String, Scrambled, Integer, Boolean, Float };

// The keys of settings.tkv that TItemSettings holds: one row per key with its
// property name, C++ type, storage type, key path, group and the value a
// missing or unconvertible key reads as. Everything that loads, saves, copies
// or clears the settings walks this table.
#define VAGOMIR_SETTINGS_KEYS(X)                                                                             \
    X(DbPath, QString, String, "DATABASE/PATH", Database, QString())                                         \
    X(DbServer, QString, String, "DATABASE/SERVER", Database, QString())                                     \
    X(DbIsLocal, bool, Boolean, "DATABASE/IS_LOCAL", Database, false)                                        \
    X(DbUser, QString, Scrambled, "DATABASE/USER", Database, QString())                                      \
    X(DbPassword, QString, Scrambled, "DATABASE/PASSWORD", Database, QString())                              \
    X(LocalAdminPassword, QString, Scrambled, "DATABASE/LOCAL_ADMIN_PASSWORD", Database, QString())          \
    X(IsFullScreen, bool, Boolean, "GENERAL/FULL_SCREEN", General, false)                                    \
    X(IsBtnWgt, bool, Boolean, "GENERAL/BTN_WGT", General, false)                                            \
    X(IdExportSeparator, qint32, Integer, "GENERAL/EXPORT_SEPARATOR", General, 0)                            \
    X(IdExportDecimalMark, qint32, Integer, "GENERAL/EXPORT_DECIMAL_MARK", General, 0)                       \
    X(IdNumberingFormat, qint32, Integer, "GENERAL/NR_FORMAT", General, 1)                                   \
    X(IdLanguage, qint32, Integer, "GENERAL/LANGUAGE", General, 0)                                           \
    X(IsPassw2CloseApp, bool, Boolean, "GENERAL/IS_PASSW_2_CLOSE", General, false)                           \
    X(IsPassw2MinApp, bool, Boolean, "GENERAL/IS_PASSW_2_MIN", General, false)                               \
    X(IsAutoLogin, bool, Boolean, "GENERAL/IS_AUTO_LOGIN", General, false)                                   \
    X(AutoLoginUserID, qint32, Integer, "GENERAL/AUTO_LOGIN_USER_ID", General, 0)                            \
    X(IsRemoveWgtAllowed, bool, Boolean, "GENERAL/IS_REMOVE_WGT_ALLOWED", General, true)                     \
    X(ColorSchemaName, QString, String, "FORM_MAIN/COLOR_SCHEMA_NAME", MainForm, QString())                  \
    X(MainFormPosX, qint32, Integer, "FORM_MAIN/POS_X", MainForm, -1000)                                     \
    X(MainFormPosY, qint32, Integer, "FORM_MAIN/POS_Y", MainForm, -1000)                                     \
    X(MainFormSizeX, qint32, Integer, "FORM_MAIN/SIZE_X", MainForm, 0)                                       \
    X(MainFormSizeY, qint32, Integer, "FORM_MAIN/SIZE_Y", MainForm, 0)                                       \
    X(IdLicence, qint32, Integer, "LICENCE/ID_LICENCE", Licence, 0)                                          \
    X(LastLogin, QString, String, "GENERAL/LAST_LOGIN", LastLogin, QString())                                \
    X(CameraWindowWidth, qint32, Integer, "CAMERA/WINDOW_WIDTH", Camera, 0)                                  \
    X(CameraWindowHeight, qint32, Integer, "CAMERA/WINDOW_HEIGHT", Camera, 0)                                \
    X(CameraWindowMode, qint32, Integer, "CAMERA/WINDOW_MODE", Camera, 0)                                    \
    X(CameraMultiplex, bool, Boolean, "CAMERA/WINDOW_MULTIPLEX", Camera, false)                              \
    X(IdSeriesFormatNum, qint32, Integer, "SERIES/FORMAT_NUM", Series, 0)                                    \
    X(IsSeriesAutoPrint, bool, Boolean, "SERIES/AUTO_PRINT", Series, false)                                  \
    X(AutomatIsActive, bool, Boolean, "AUTOMAT/IS_ACTIVE", Automat, false)                                   \
    X(AutomatIp, QString, String, "AUTOMAT/IP", Automat, QString())                                          \
    X(AutomatIpPort, qint32, Integer, "AUTOMAT/IP_PORT", Automat, 0)                                         \
    X(AutomatTareValue, double, Float, "AUTOMAT/TARE_VALUE", Automat, 0.0)                                   \
    X(EmailIsActive, bool, Boolean, "EMAIL/IS_ACTIVE", Email, false)                                         \
    X(EmailHost, QString, String, "EMAIL/HOST", Email, QString())                                            \
    X(EmailPort, qint32, Integer, "EMAIL/PORT", Email, 0)                                                    \
    X(EmailSender, QString, String, "EMAIL/SENDER", Email, QString())                                        \
    X(EmailReceiver, QString, String, "EMAIL/RECEIVER", Email, QString())                                    \
    X(EmailPassw, QString, Scrambled, "EMAIL/PASSW", Email, QString())                                       \
    X(EmailAuthType, qint32, Integer, "EMAIL/AUTH_TYPE", Email, 0)                                           \
    X(EmailAuthMethod, qint32, Integer, "EMAIL/AUTH_METHOD", Email, 0)                                       \
    X(EmailAuthSecurity, qint32, Integer, "EMAIL/AUTH_SECURITY", Email, 0)                                   \
    X(EmailUseTLS, qint32, Integer, "EMAIL/USE_TLS", Email, 0)                                               \
    X(EmailDelayMS, qint32, Integer, "EMAIL/DELAY_MS", Email, 0)                                             \
    X(WsWeighingScaleActive, bool, Boolean, "WEB_SERVICES/WeighingScaleWS/IS_ACTIVE", Ws, false)             \
    X(WsWeighingScaleAddress, QString, String, "WEB_SERVICES/WeighingScaleWS/ADDRESS", Ws, QString())        \
    X(WsWeighingScaleLogActive, bool, Boolean, "WEB_SERVICES/WeighingScaleWS/SAVE_LOG", Ws, false)           \
    X(WsWeighingScaleJobNo, QString, String, "WEB_SERVICES/WeighingScaleWS/PARAM_JOB_NO", Ws, QString())     \
    X(WsWeighingScaleOperatorId, QString, String, "WEB_SERVICES/WeighingScaleWS/PARAM_OPERATOR_ID", Ws,      \
      QString())                                                                                             \
    X(TouchScreenIsActive, bool, Boolean, "TOUCH_SCREEN/IS_ACTIVE", TouchScreen, false)                      \
    X(TouchScreenKeyShiftMode, bool, Boolean, "TOUCH_SCREEN/KEY_SHIFT_MODE", TouchScreen, true)              \
    X(TouchScreenKeyRestartPC, bool, Boolean, "TOUCH_SCREEN/KEY_RESTART_PC", TouchScreen, true)              \
    X(TouchScreenLogIsActive, bool, Boolean, "TOUCH_SCREEN/LOG_ACTIVE", TouchScreen, false)                  \
    X(TouchScreenLogPath, QString, String, "TOUCH_SCREEN/LOG_PATH", TouchScreen, QString())                  \
    X(ReaderComPort, QString, String, "READER_RFID/COM_PORT", ReaderComPort, QString())                      \
    X(ReaderIsActive, bool, Boolean, "READER_RFID/IS_ACTIVE", ReaderComPort, false)                          \
    X(ImportMsSqlIsActive, bool, Boolean, "IMPORT_MSSQL/IS_ACTIVE", ImportMsSql, false)                      \
    X(ImportMsSqlSrvVersion, qint32, Integer, "IMPORT_MSSQL/VER", ImportMsSql, 0)                            \
    X(ImportMsSqlSrvName, QString, String, "IMPORT_MSSQL/SRV", ImportMsSql, QString())                       \
    X(ImportMsSqlDatabaseName, QString, String, "IMPORT_MSSQL/DATABASE", ImportMsSql, QString())             \
    X(ImportMsSqlTableName, QString, String, "IMPORT_MSSQL/TABLE", ImportMsSql, QString())                   \
    X(ImportMsSqlLoginType, qint32, Integer, "IMPORT_MSSQL/LOGIN_TYPE", ImportMsSql, 0)                      \
    X(ImportMsSqlUser, QString, Scrambled, "IMPORT_MSSQL/USER", ImportMsSql, QString())                      \
    X(ImportMsSqlPassword, QString, Scrambled, "IMPORT_MSSQL/PASSWORD", ImportMsSql, QString())              \
    X(ImportMsSqlIsDaily, bool, Boolean, "IMPORT_MSSQL/IS_DAILY", ImportMsSql, false)                        \
    X(ImportMsSqlDailyTime, double, Float, "IMPORT_MSSQL/DAILY_TIME", ImportMsSql, 0.0)                      \
    X(ImportMsSqlIsManual, bool, Boolean, "IMPORT_MSSQL/IS_MANUAL", ImportMsSql, false)                      \
    X(ImportMsSqlIsStartup, bool, Boolean, "IMPORT_MSSQL/IS_STARTUP", ImportMsSql, false)                    \
    X(LANSrv_IsActive, bool, Boolean, "LAN_SRV/IS_ACTIVE", LAN, false)                                       \
    X(LANSrv_Server, QString, String, "LAN_SRV/SRV", LAN, QString())                                         \
    X(LANSrv_Port, qint32, Integer, "LAN_SRV/PORT", LAN, 0)                                                  \
    X(LANSrv_IsLog, bool, Boolean, "LAN_SRV/LOG_ACTIVE", LAN, false)                                         \
    X(LANSrv_LogPath, QString, String, "LAN_SRV/LOG_PATH", LAN, QString())                                   \
    X(LANClient_IsActive, bool, Boolean, "LAN_CLIENT/IS_ACTIVE", LAN, false)                                 \
    X(LANClient_Server, QString, String, "LAN_CLIENT/SRV", LAN, QString())                                   \
    X(LANClient_Port, qint32, Integer, "LAN_CLIENT/PORT", LAN, 0)                                            \
    X(LANClient_IsLog, bool, Boolean, "LAN_CLIENT/LOG_ACTIVE", LAN, false)                                   \
    X(LANClient_LogPath, QString, String, "LAN_CLIENT/LOG_PATH", LAN, QString())

// One row of the key table, as data.
struct TSettingKeyDef {
    // The row's name as text. It matches a Q_PROPERTY of TItemSettings except for the four rows
    // MainFormPosX, MainFormPosY, MainFormSizeX and MainFormSizeY, which have accessors but no
    // property, so a lookup by property name does not find them. The struct does not own the
    // characters, so they must outlive the table, as string literals do.
    const char* Property;
    // Tells how to convert between file and memory. String and Scrambled are both a plain QString
    // in memory; the difference matters only when the file is read or written.
    TSettingType Type;
    // Section and name in one path. The section does not decide the group: "GENERAL/LAST_LOGIN"
    // belongs to LastLogin, so use the Group field and never derive the group from this text.
    const char* Key;
    // The flag that a change of this key raises, and therefore the set of keys that is written
    // together with it.
    TSettingsGroup Group;
    // A QVariant, so that one column can hold texts, numbers and booleans. It is not always the
    // initial value: a missing DATABASE/IS_LOCAL reads as false, while a cleared TItemSettings has
    // DbIsLocal true.
    QVariant ReadDefault;
};

// One IO module entry of the settings (group IO_MODULES/MODULE_n).
class TItemSettingModuleIO : public TBaseControlBind {
    Q_OBJECT
    Q_PROPERTY(qint32 IoNumber READ IoNumber WRITE SetIoNumber)
    Q_PROPERTY(bool IoIsActive READ IoIsActive WRITE SetIoIsActive)
    Q_PROPERTY(QString IoIp READ IoIp WRITE SetIoIp)
    Q_PROPERTY(qint32 IoIpPort READ IoIpPort WRITE SetIoIpPort)
    Q_PROPERTY(bool IoIsModified READ IoIsModified WRITE SetIoIsModified)
    Q_PROPERTY(bool IsDeleted READ IsDeleted WRITE SetIsDeleted)
public:
    explicit TItemSettingModuleIO(QObject* parent = nullptr);

    qint32 IoNumber() const { return FIoNumber; }
    bool IoIsActive() const { return FIoIsActive; }
    QString IoIp() const { return FIoIp; }
    qint32 IoIpPort() const { return FIoIpPort; }
    // TItemSettings asks its entries for this mark to answer ListModuleIOIsModified; there is no
    // need to tell the owner about an edit separately.
    bool IoIsModified() const { return FIoIsModified; }
    bool IsDeleted() const { return FIsDeleted; }

    // Each stores a changed value and marks the entry modified.
    void SetIoNumber(qint32 value);
    void SetIoIsActive(bool value);
    void SetIoIp(const QString& value);
    void SetIoIpPort(qint32 value);
    // Writes the mark directly instead of comparing a value, so it can lower the mark as well as
    // raise it.
    void SetIoIsModified(bool value) { FIoIsModified = value; }
    // Deleting is a mark, not a removal: the entry stays in its owner's list, so the save can
    // still see it, and it no longer counts when numbers are checked for duplicates.
    void SetIsDeleted(bool value);

    // Copies from another entry by method, because a QObject has no copy constructor or assignment
    // operator.
    void Assign(const TItemSettingModuleIO& source);

private:
    // Both parameters deduce the same T, so the value must have exactly the field's type; a qint32
    // field and a 64-bit value would not compile.
    template <typename T> void Store(T& field, const T& value) {
        // An equal value leaves the entry untouched. An editor that writes back what it was
        // showing therefore does not cause a save.
        if (field != value) {
            field = value;
            // The mark is raised here and never lowered. Changing a port from 0 to 80 and back to
            // 0 leaves the entry modified, although its value is the old one again.
            FIoIsModified = true;
        }
    }

    // Starts at 1, not 0. Two entries left at this default share a number, which ValidateIOModule
    // reports until one of them is renumbered or marked deleted.
    qint32 FIoNumber = 1;
    bool FIoIsActive = false;
    QString FIoIp;
    qint32 FIoIpPort = 0;
    // Starts false, so a new entry that still has its default values does not by itself make the
    // list count as modified.
    bool FIoIsModified = false;
    bool FIsDeleted = false;
};

// One complete set of local settings (settings.tkv). The settings window binds
// its editors to the properties by name. A setter stores a value only when it
// differs from the current one (texts exactly, numbers by value) and then sets
// its group's modified flag.
class TItemSettings : public TBaseControlBind {
    Q_OBJECT
    Q_PROPERTY(QString DbPath READ DbPath WRITE SetDbPath)
    Q_PROPERTY(QString DbServer READ DbServer WRITE SetDbServer)
    Q_PROPERTY(bool DbIsLocal READ DbIsLocal WRITE SetDbIsLocal)
    Q_PROPERTY(QString DbUser READ DbUser WRITE SetDbUser)
    Q_PROPERTY(QString DbPassword READ DbPassword WRITE SetDbPassword)
    Q_PROPERTY(QString LocalAdminPassword READ LocalAdminPassword WRITE SetLocalAdminPassword)
    Q_PROPERTY(bool IsFullScreen READ IsFullScreen WRITE SetIsFullScreen)
    Q_PROPERTY(bool IsBtnWgt READ IsBtnWgt WRITE SetIsBtnWgt)
    Q_PROPERTY(qint32 IdExportSeparator READ IdExportSeparator WRITE SetIdExportSeparator)
    Q_PROPERTY(qint32 IdExportDecimalMark READ IdExportDecimalMark WRITE SetIdExportDecimalMark)
    Q_PROPERTY(qint32 IdNumberingFormat READ IdNumberingFormat WRITE SetIdNumberingFormat)
    Q_PROPERTY(qint32 IdLanguage READ IdLanguage WRITE SetIdLanguage)
    Q_PROPERTY(bool IsPassw2CloseApp READ IsPassw2CloseApp WRITE SetIsPassw2CloseApp)
    Q_PROPERTY(bool IsPassw2MinApp READ IsPassw2MinApp WRITE SetIsPassw2MinApp)
    Q_PROPERTY(bool IsAutoLogin READ IsAutoLogin WRITE SetIsAutoLogin)
    Q_PROPERTY(qint32 AutoLoginUserID READ AutoLoginUserID WRITE SetAutoLoginUserID)
    Q_PROPERTY(bool IsRemoveWgtAllowed READ IsRemoveWgtAllowed WRITE SetIsRemoveWgtAllowed)
    Q_PROPERTY(QString ColorSchemaName READ ColorSchemaName WRITE SetColorSchemaName)
    Q_PROPERTY(qint32 IdLicence READ IdLicence WRITE SetIdLicence)
    Q_PROPERTY(QString LastLogin READ LastLogin WRITE SetLastLogin)
    Q_PROPERTY(qint32 CameraWindowWidth READ CameraWindowWidth WRITE SetCameraWindowWidth)
    Q_PROPERTY(qint32 CameraWindowHeight READ CameraWindowHeight WRITE SetCameraWindowHeight)
    Q_PROPERTY(qint32 CameraWindowMode READ CameraWindowMode WRITE SetCameraWindowMode)
    Q_PROPERTY(bool CameraMultiplex READ CameraMultiplex WRITE SetCameraMultiplex)
    Q_PROPERTY(qint32 IdSeriesFormatNum READ IdSeriesFormatNum WRITE SetIdSeriesFormatNum)
    Q_PROPERTY(bool IsSeriesAutoPrint READ IsSeriesAutoPrint WRITE SetIsSeriesAutoPrint)
    Q_PROPERTY(bool AutomatIsActive READ AutomatIsActive WRITE SetAutomatIsActive)
    Q_PROPERTY(QString AutomatIp READ AutomatIp WRITE SetAutomatIp)
    Q_PROPERTY(qint32 AutomatIpPort READ AutomatIpPort WRITE SetAutomatIpPort)
    Q_PROPERTY(double AutomatTareValue READ AutomatTareValue WRITE SetAutomatTareValue)
    Q_PROPERTY(bool EmailIsActive READ EmailIsActive WRITE SetEmailIsActive)
    Q_PROPERTY(QString EmailHost READ EmailHost WRITE SetEmailHost)
    Q_PROPERTY(qint32 EmailPort READ EmailPort WRITE SetEmailPort)
    Q_PROPERTY(QString EmailSender READ EmailSender WRITE SetEmailSender)
    Q_PROPERTY(QString EmailReceiver READ EmailReceiver WRITE SetEmailReceiver)
    Q_PROPERTY(QString EmailPassw READ EmailPassw WRITE SetEmailPassw)
    Q_PROPERTY(qint32 EmailAuthType READ EmailAuthType WRITE SetEmailAuthType)
    Q_PROPERTY(qint32 EmailAuthMethod READ EmailAuthMethod WRITE SetEmailAuthMethod)
    Q_PROPERTY(qint32 EmailAuthSecurity READ EmailAuthSecurity WRITE SetEmailAuthSecurity)
    Q_PROPERTY(qint32 EmailUseTLS READ EmailUseTLS WRITE SetEmailUseTLS)
    Q_PROPERTY(qint32 EmailDelayMS READ EmailDelayMS WRITE SetEmailDelayMS)
    Q_PROPERTY(bool WsWeighingScaleActive READ WsWeighingScaleActive WRITE SetWsWeighingScaleActive)
    Q_PROPERTY(QString WsWeighingScaleAddress READ WsWeighingScaleAddress WRITE SetWsWeighingScaleAddress)
    Q_PROPERTY(bool WsWeighingScaleLogActive READ WsWeighingScaleLogActive WRITE SetWsWeighingScaleLogActive)
    Q_PROPERTY(QString WsWeighingScaleJobNo READ WsWeighingScaleJobNo WRITE SetWsWeighingScaleJobNo)
    Q_PROPERTY(
        QString WsWeighingScaleOperatorId READ WsWeighingScaleOperatorId WRITE SetWsWeighingScaleOperatorId)
    Q_PROPERTY(bool TouchScreenIsActive READ TouchScreenIsActive WRITE SetTouchScreenIsActive)
    Q_PROPERTY(bool TouchScreenKeyShiftMode READ TouchScreenKeyShiftMode WRITE SetTouchScreenKeyShiftMode)
    Q_PROPERTY(bool TouchScreenKeyRestartPC READ TouchScreenKeyRestartPC WRITE SetTouchScreenKeyRestartPC)
    Q_PROPERTY(bool TouchScreenLogIsActive READ TouchScreenLogIsActive WRITE SetTouchScreenLogIsActive)
    Q_PROPERTY(QString TouchScreenLogPath READ TouchScreenLogPath WRITE SetTouchScreenLogPath)
    Q_PROPERTY(QString ReaderComPort READ ReaderComPort WRITE SetReaderComPort)
    Q_PROPERTY(bool ReaderIsActive READ ReaderIsActive WRITE SetReaderIsActive)
    Q_PROPERTY(bool ImportMsSqlIsActive READ ImportMsSqlIsActive WRITE SetImportMsSqlIsActive)
    Q_PROPERTY(qint32 ImportMsSqlSrvVersion READ ImportMsSqlSrvVersion WRITE SetImportMsSqlSrvVersion)
    Q_PROPERTY(QString ImportMsSqlSrvName READ ImportMsSqlSrvName WRITE SetImportMsSqlSrvName)
    Q_PROPERTY(QString ImportMsSqlDatabaseName READ ImportMsSqlDatabaseName WRITE SetImportMsSqlDatabaseName)
    Q_PROPERTY(QString ImportMsSqlTableName READ ImportMsSqlTableName WRITE SetImportMsSqlTableName)
    Q_PROPERTY(qint32 ImportMsSqlLoginType READ ImportMsSqlLoginType WRITE SetImportMsSqlLoginType)
    Q_PROPERTY(QString ImportMsSqlUser READ ImportMsSqlUser WRITE SetImportMsSqlUser)
    Q_PROPERTY(QString ImportMsSqlPassword READ ImportMsSqlPassword WRITE SetImportMsSqlPassword)
    Q_PROPERTY(bool ImportMsSqlIsDaily READ ImportMsSqlIsDaily WRITE SetImportMsSqlIsDaily)
    Q_PROPERTY(double ImportMsSqlDailyTime READ ImportMsSqlDailyTime WRITE SetImportMsSqlDailyTime)
    Q_PROPERTY(bool ImportMsSqlIsManual READ ImportMsSqlIsManual WRITE SetImportMsSqlIsManual)
    Q_PROPERTY(bool ImportMsSqlIsStartup READ ImportMsSqlIsStartup WRITE SetImportMsSqlIsStartup)
    Q_PROPERTY(bool LANSrv_IsActive READ LANSrv_IsActive WRITE SetLANSrv_IsActive)
    Q_PROPERTY(QString LANSrv_Server READ LANSrv_Server WRITE SetLANSrv_Server)
    Q_PROPERTY(qint32 LANSrv_Port READ LANSrv_Port WRITE SetLANSrv_Port)
    Q_PROPERTY(bool LANSrv_IsLog READ LANSrv_IsLog WRITE SetLANSrv_IsLog)
    Q_PROPERTY(QString LANSrv_LogPath READ LANSrv_LogPath WRITE SetLANSrv_LogPath)
    Q_PROPERTY(bool LANClient_IsActive READ LANClient_IsActive WRITE SetLANClient_IsActive)
    Q_PROPERTY(QString LANClient_Server READ LANClient_Server WRITE SetLANClient_Server)
    Q_PROPERTY(qint32 LANClient_Port READ LANClient_Port WRITE SetLANClient_Port)
    Q_PROPERTY(bool LANClient_IsLog READ LANClient_IsLog WRITE SetLANClient_IsLog)
    Q_PROPERTY(QString LANClient_LogPath READ LANClient_LogPath WRITE SetLANClient_LogPath)

    Q_PROPERTY(bool DbIsRemote READ DbIsRemote WRITE SetDbIsRemote)
    Q_PROPERTY(QString DbCharSet READ DbCharSet WRITE SetDbCharSet)
    Q_PROPERTY(bool CameraWindowModeSymetric READ CameraWindowModeSymetric WRITE SetCameraWindowModeSymetric)
    Q_PROPERTY(
        bool CameraWindowModeVertically READ CameraWindowModeVertically WRITE SetCameraWindowModeVertically)
    Q_PROPERTY(bool CameraWindowModeHorizontally READ CameraWindowModeHorizontally WRITE
                   SetCameraWindowModeHorizontally)
    Q_PROPERTY(bool AlertNoWgtActive READ AlertNoWgtActive WRITE SetAlertNoWgtActive)
    Q_PROPERTY(QString AlertNoWgtReceiver READ AlertNoWgtReceiver WRITE SetAlertNoWgtReceiver)

    Q_PROPERTY(bool DbIsModified READ DbIsModified WRITE SetDbIsModified)
    Q_PROPERTY(bool GeneralIsModified READ GeneralIsModified WRITE SetGeneralIsModified)
    Q_PROPERTY(bool MainFormIsModified READ MainFormIsModified)
    Q_PROPERTY(bool LicenceIsModified READ LicenceIsModified WRITE SetLicenceIsModified)
    Q_PROPERTY(bool LastLoginIsModified READ LastLoginIsModified WRITE SetLastLoginIsModified)
    Q_PROPERTY(bool CameraIsModified READ CameraIsModified WRITE SetCameraIsModified)
    Q_PROPERTY(bool SeriesIsModified READ SeriesIsModified WRITE SetSeriesIsModified)
    Q_PROPERTY(bool AutomatIsModified READ AutomatIsModified WRITE SetAutomatIsModified)
    Q_PROPERTY(bool EmailIsModified READ EmailIsModified WRITE SetEmailIsModified)
    Q_PROPERTY(bool AlertNoWgtIsModified READ AlertNoWgtIsModified WRITE SetAlertNoWgtIsModified)
    Q_PROPERTY(bool ReaderComPortIsModified READ ReaderComPortIsModified WRITE SetReaderComPortIsModified)
    Q_PROPERTY(bool WsIsModified READ WsIsModified WRITE SetWsIsModified)
    Q_PROPERTY(bool TouchScreenIsModified READ TouchScreenIsModified WRITE SetTouchScreenIsModified)
    Q_PROPERTY(bool ImportMsSqlIsModified READ ImportMsSqlIsModified WRITE SetImportMsSqlIsModified)
    Q_PROPERTY(bool PrintersIsModified READ PrintersIsModified WRITE SetPrintersIsModified)
    Q_PROPERTY(bool ListModuleIOIsModified READ ListModuleIOIsModified)
    Q_PROPERTY(bool LANIsModified READ LANIsModified WRITE SetLANIsModified)

public:
    // Indexes into the key table, in table order.
    enum class TKey {
// Turns a table row into an enumerator and ignores the other five columns. DbPath becomes 0,
// DbServer 1, DbIsLocal 2 and so on, and Count lands right after the last row.
#define VAGOMIR_SETTING_ENUM(Name, CType, Type, Key, Group, Default) Name,
        // A new table row gets its enumerator and its accessor pair by these expansions. An editor
        // that binds by name also needs a Q_PROPERTY line above, which has to be written by hand.
        VAGOMIR_SETTINGS_KEYS(VAGOMIR_SETTING_ENUM)
#undef VAGOMIR_SETTING_ENUM
            Count
    };
    // Sizes both the key table and the value array, so one TKey indexes the two alike and they
    // cannot differ in length.
    static constexpr int KeyCount = static_cast<int>(TKey::Count);
    // Static, because the descriptions are the same for every settings object; only the values
    // differ between objects.
    static const std::array<TSettingKeyDef, KeyCount>& KeyTable();
    static const TSettingKeyDef& KeyDef(TKey key) {
        // The cast is needed because a scoped enum does not convert to an integer by itself. The
        // index is not range checked, so the key must be a real one and not TKey::Count.
        return KeyTable()[static_cast<size_t>(key)];
    }

    // Creates both lists and clears to the initial values.
    explicit TItemSettings(QObject* parent = nullptr);
    ~TItemSettings() override;

    // Initial values: the keys' read defaults, except DbIsLocal true,
    // ColorSchemaName "Blue", IdExportSeparator 1, IdLanguage the default
    // language, ImportMsSqlDailyTime today at 00:00; flags false; lists empty.
    void Clear();
    // Copies every value, flag and list (module entries as copies); then
    // clears PrintersIsModified.
    void Assign(const TItemSettings& source);

    // Generic access by key, as the load and save use it. SetValue converts
    // to the key's type, stores only a real change and marks the group.
    QVariant Value(TKey key) const {
        // Hands out a copy of the variant; changing it does not change the setting. The same rule
        // on keys holds as for KeyDef: TKey::Count is not a valid argument.
        return FValues[static_cast<size_t>(key)];
    }
    // The generated setters all end here, so comparing and marking happen in one place. With
    // EmailPort at 0, the text "25" is stored as the number 25 and marks the Email group; a second
    // call with 25 changes nothing. Filling an object this way leaves the flags of the changed
    // groups raised until they are lowered again.
    void SetValue(TKey key, const QVariant& value);

// For the EmailPort row this yields qint32 EmailPort() and SetEmailPort(const qint32&). The getter
// can share its name with the enumerator because TKey is a scoped enum. Type, Key, Group and
// Default are not used: SetValue finds the type and the group through the key.
#define VAGOMIR_SETTING_ACCESSORS(Name, CType, Type, Key, Group, Default)                                    \
    CType Name() const {                                                                                     \
        return Value(TKey::Name).value<CType>();                                                             \
    }                                                                                                        \
    void Set##Name(const CType& value) {                                                                     \
        SetValue(TKey::Name, QVariant::fromValue<CType>(value));                                             \
    }
    // The generated names must agree with the READ and WRITE names of the Q_PROPERTY lines.
    // Renaming a row without its property line breaks the build, since the property code then
    // calls a method that no longer exists.
    VAGOMIR_SETTINGS_KEYS(VAGOMIR_SETTING_ACCESSORS)
#undef VAGOMIR_SETTING_ACCESSORS

    // Both values at once; MainFormIsModified only when one changed.
    void SetMainFormPos(qint32 x, qint32 y);
    // Position and size share the MainForm group with ColorSchemaName, so resizing the window also
    // marks the colour schema name for writing.
    void SetMainFormSize(qint32 width, qint32 height);

    // Not DbIsLocal; writing always marks the database group.
    bool DbIsRemote() const {
        // Worked out on each call instead of being stored, so the two opposite properties cannot
        // contradict each other.
        return !DbIsLocal();
    }
    // Writing true means DbIsLocal false. Unlike SetDbIsLocal, it raises the database flag even
    // when the value was already the same, so a mere write leads to the DATABASE keys being saved
    // again.
    void SetDbIsRemote(bool value);
    // The character set of the open database, set by the connection; never in the file.
    QString DbCharSet() const {
        return FDbCharSet;
    }
    void SetDbCharSet(const QString& value) {
        // No comparison and no flag here: the value is not part of the file, so a change of it
        // must not make any group look modified.
        FDbCharSet = value;
    }

    // CameraWindowMode 1, 2, 3. Writing any of them selects its mode (the
    // value written is not consulted: radio buttons write only when chosen).
    bool CameraWindowModeSymetric() const {
        // A CameraWindowMode outside 1 to 3 is possible, and the read default is 0. All three of
        // these getters then return false and no mode shows as chosen.
        return CameraWindowMode() == 1;
    }
    bool CameraWindowModeVertically() const {
        return CameraWindowMode() == 2;
    }
    bool CameraWindowModeHorizontally() const {
        return CameraWindowMode() == 3;
    }
    // The argument is there because a property's WRITE method needs one. From mode 1, writing to
    // Vertically gives 2; a later write of false to Symetric would set 1 again, so a bound control
    // must not write when it is being switched off.
    void SetCameraWindowModeSymetric(bool) {
        // Goes through the ordinary setter, so choosing the mode that is already set does not mark
        // the camera group.
        SetCameraWindowMode(1);
    }
    void SetCameraWindowModeVertically(bool) {
        SetCameraWindowMode(2);
    }
    void SetCameraWindowModeHorizontally(bool) {
        SetCameraWindowMode(3);
    }

    // Kept in the database, not in the file.
    bool AlertNoWgtActive() const {
        // Read from a member and not through Value, as there is no TKey for it. Code that walks
        // the key table does not reach this value or the receiver, so clearing and copying have to
        // name them explicitly.
        return FAlertNoWgtActive;
    }
    QString AlertNoWgtReceiver() const {
        return FAlertNoWgtReceiver;
    }
    // These two setters mark the AlertNoWgt group, which tells that the database, and not the
    // settings file, has something to store.
    void SetAlertNoWgtActive(bool value);
    void SetAlertNoWgtReceiver(const QString& value);

    // For ListModuleIO, ask ListModuleIOIsModified when the state of the entries is wanted, since
    // edits are marked on the entries themselves.
    bool IsGroupModified(TSettingsGroup group) const;
    // Sets the flag to the given value without looking at any setting, so it serves for lowering a
    // flag as well as raising it. MainFormIsModified has no setter of its own, and its flag is
    // reached by group through this method.
    void SetGroupModified(TSettingsGroup group, bool value);
    // The published flag property of a group ("DbIsModified", ...).
    static const char* GroupFlagName(TSettingsGroup group);

// Takes the property name and the group separately because they do not always match: DbIsModified
// stands for the group Database.
#define VAGOMIR_SETTINGS_FLAG(Name, Group)                                                                   \
    bool Name() const {                                                                                      \
        return IsGroupModified(TSettingsGroup::Group);                                                       \
    }                                                                                                        \
    void Set##Name(bool value) {                                                                             \
        SetGroupModified(TSettingsGroup::Group, value);                                                      \
    }
    // MainForm and ListModuleIO are left out of this list on purpose of access: their properties
    // are read-only, and the macro would also give them a setter.
    VAGOMIR_SETTINGS_FLAG(DbIsModified, Database)
    VAGOMIR_SETTINGS_FLAG(GeneralIsModified, General)
    VAGOMIR_SETTINGS_FLAG(LicenceIsModified, Licence)
    VAGOMIR_SETTINGS_FLAG(LastLoginIsModified, LastLogin)
    VAGOMIR_SETTINGS_FLAG(CameraIsModified, Camera)
    VAGOMIR_SETTINGS_FLAG(SeriesIsModified, Series)
    VAGOMIR_SETTINGS_FLAG(AutomatIsModified, Automat)
    VAGOMIR_SETTINGS_FLAG(EmailIsModified, Email)
    VAGOMIR_SETTINGS_FLAG(AlertNoWgtIsModified, AlertNoWgt)
    VAGOMIR_SETTINGS_FLAG(ReaderComPortIsModified, ReaderComPort)
    VAGOMIR_SETTINGS_FLAG(WsIsModified, Ws)
    VAGOMIR_SETTINGS_FLAG(TouchScreenIsModified, TouchScreen)
    VAGOMIR_SETTINGS_FLAG(ImportMsSqlIsModified, ImportMsSql)
    VAGOMIR_SETTINGS_FLAG(PrintersIsModified, Printers)
    VAGOMIR_SETTINGS_FLAG(LANIsModified, LAN)
#undef VAGOMIR_SETTINGS_FLAG
    bool MainFormIsModified() const {
        // Raised by a change of position, size or ColorSchemaName.
        return IsGroupModified(TSettingsGroup::MainForm);
    }
    // True when any module entry is modified.
    bool ListModuleIOIsModified() const;

    // Printer names in their stored order.
    const QStringList& ListPrinters() const {
        // A reference to the list inside the object, not a snapshot. It shows later changes and is
        // valid only as long as the object lives, so copy it if the old names are still needed
        // after SetListPrinters.
        return FListPrinters;
    }
    // Replaces the names; marks the printers group when they differ.
    void SetListPrinters(const QStringList& names);

    // Owned module entries, deleted ones included until the next save.
    const QList<TItemSettingModuleIO*>& ListModuleIO() const {
        // Callers must check IsDeleted on each entry before showing or using it, and must not
        // delete the pointers, which belong to this object.
        return FListModuleIO;
    }
    // Takes ownership.
    void AppendModuleIO(TItemSettingModuleIO* module);
    // Pointers taken from ListModuleIO earlier must not be used after this call. With no entries
    // left, ListModuleIOIsModified is false, so emptying the list does not itself show up as a
    // change.
    void ClearModuleIO();
    // -1 when no two live entries share an IoNumber; otherwise the index of
    // a live entry whose number another live entry also has.
    Q_INVOKABLE qint32 ValidateIOModule() const;

private:
    // Indexed by TKey. The variants start out invalid and would read as 0, false or an empty text,
    // so the constructor has to clear the object first; otherwise IsRemoveWgtAllowed would start
    // as false instead of true.
    std::array<QVariant, KeyCount> FValues;
    // Indexed by TSettingsGroup. The braces set every flag to false; without them the array of
    // bool would start with undefined contents.
    std::array<bool, static_cast<size_t>(TSettingsGroup::Count)> FModified{};
    QString FDbCharSet;
    bool FAlertNoWgtActive = false;
    QString FAlertNoWgtReceiver;
    // Outside FValues, so a walk over the keys does not clear or copy it. The order of the names
    // is part of the value.
    QStringList FListPrinters;
    // Raw pointers with this object as their one owner. Copying the pointers into another
    // TItemSettings would give them two owners, which is why Assign copies the entries instead.
    // With live numbers 1, 2 and 2, ValidateIOModule reports one of the last two; marking either
    // of those deleted makes it return -1.
    QList<TItemSettingModuleIO*> FListModuleIO;
};

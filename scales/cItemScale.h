#pragma once

#include "cItemDBBase.h"
#include "cItemScaleProperties.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <memory>
#include <vector>

// One row of a scale's measuring-camera calibration table (SCALE_CAM_L_CONF):
// a reading x of camera CameraNr with ValStart <= x < ValStop gives ValRes.
class TScaleCamConf : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(qint32 Lp READ Lp WRITE SetLp)
    Q_PROPERTY(qint32 IdScale READ IdScale WRITE SetIdScale)
    Q_PROPERTY(qint32 CameraNr READ CameraNr WRITE SetCameraNr)
    Q_PROPERTY(double ValStart READ ValStart WRITE SetValStart)
    Q_PROPERTY(double ValStop READ ValStop WRITE SetValStop)
    Q_PROPERTY(double ValRes READ ValRes WRITE SetValRes)
public:
    explicit TScaleCamConf(QObject* parent = nullptr);

    qint32 Lp() const { return m_lp; }
    qint32 IdScale() const { return m_idScale; }
    qint32 CameraNr() const { return m_cameraNr; }
    double ValStart() const { return m_valStart; }
    double ValStop() const { return m_valStop; }
    double ValRes() const { return m_valRes; }

    // Each stores a differing value and raises IsModified.
    void SetLp(qint32 value);
    void SetIdScale(qint32 value);
    void SetCameraNr(qint32 value);
    void SetValStart(double value);
    void SetValStop(double value);
    void SetValRes(double value);

    // Base fields (IsModified included), then the six values.
    void CopyFrom(const TScaleCamConf& source);

private:
    qint32 m_lp = 0;
    qint32 m_idScale = 0;
    qint32 m_cameraNr = 0;
    double m_valStart = 0;
    double m_valStop = 0;
    double m_valRes = 0;
};

using TScaleCamConfList = std::vector<std::unique_ptr<TScaleCamConf>>;

// The card-reader settings of one scale, kept in the scale's settings group.
// It has deleted and modified flags of its own, separate from the inherited
// ones: the reader is written whenever its own IsModified is set, and a new
// reader starts unmodified (its keys read their defaults until changed).
// IsDeleted/IsModified/SetIsModified below hide the inherited accessors on
// purpose; SetIsDeleted (virtual) works on the own flag too.
class TItemSettingModuleReader : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(qint32 ReaderNumber READ ReaderNumber WRITE SetReaderNumber)
    Q_PROPERTY(bool ReaderIsActive READ ReaderIsActive WRITE SetReaderIsActive)
    Q_PROPERTY(QString ReaderIp READ ReaderIp WRITE SetReaderIp)
    Q_PROPERTY(qint32 ReaderIpPort READ ReaderIpPort WRITE SetReaderIpPort)
    Q_PROPERTY(bool IsLogActive READ IsLogActive WRITE SetIsLogActive)
    Q_PROPERTY(bool IsDeleted READ IsDeleted WRITE SetIsDeleted)
    Q_PROPERTY(bool IsModified READ IsModified WRITE SetIsModified)
public:
    explicit TItemSettingModuleReader(QObject* parent = nullptr);

    qint32 ReaderNumber() const { return m_readerNumber; }
    bool ReaderIsActive() const { return m_readerIsActive; }
    QString ReaderIp() const { return m_readerIp; }
    qint32 ReaderIpPort() const { return m_readerIpPort; }
    bool IsLogActive() const { return m_isLogActive; }
    bool IsDeleted() const { return m_ownIsDeleted; }
    bool IsModified() const { return m_ownIsModified; }

    void SetReaderNumber(qint32 value);
    void SetReaderIsActive(bool value);
    void SetReaderIp(const QString& value);
    void SetReaderIpPort(qint32 value);
    void SetIsLogActive(bool value);
    void SetIsDeleted(bool value) override;
    void SetIsModified(bool value) { m_ownIsModified = value; }

    // The seven published values, own IsDeleted and IsModified included; the
    // inherited base fields are not copied.
    void CopyFrom(const TItemSettingModuleReader& source);

private:
    template <typename T> void Store(T& field, const T& value) {
        if (field != value) {
            field = value;
            m_ownIsModified = true;
        }
    }

    qint32 m_readerNumber = 1;
    bool m_readerIsActive = false;
    QString m_readerIp;
    qint32 m_readerIpPort = 0;
    bool m_isLogActive = false;
    bool m_ownIsDeleted = false;
    bool m_ownIsModified = false;
};

// The configuration of one scale. Its identity (ID, name, description,
// deleted mark) and picture live in the database row; the other ~155
// settings live in the scale's group of the workstation's settings file.
//
// The settings come from one list, cItemScaleProperties.h. For each row it
// generates a field, a getter Name(), a setter SetName(value) that stores a
// differing value (strings and doubles compared exactly) and raises the row's
// change marks, and a Q_PROPERTY so TBaseControlBind and grid models reach the
// setting by name through Qt's meta-object system. Properties() describes the
// same rows at run time (name, type, new value, marks, settings key or column,
// key default) with read/write accessors by QVariant; the settings-file
// service walks it instead of naming the keys one by one.
//
// Change flags: IsModifiedDb (a database value changed), IsModifiedLocal (a
// settings-file value changed), IsModifiedLayout (window position/size) and
// the inherited IsModified (raised by the "+" marks and the base setters).
class TScale : public TItemDBBase {
    Q_OBJECT
#define VAGOMIR_SCALE_QPROPERTY(Kind, Type, Name, New, Marks, Store, Key, KeyDefault, KeyRule)               \
    Q_PROPERTY(Type Name READ Name WRITE Set##Name)
    VAGOMIR_SCALE_PROPERTIES(VAGOMIR_SCALE_QPROPERTY)
#undef VAGOMIR_SCALE_QPROPERTY
public:
    // Which change flags a setter raises on a real change.
    enum class TMarks { None, Local, LocalPlus, Db, DbPlus };
    // Where a setting is kept.
    enum class TStore { Settings, Database, Memory };
    // How a settings key is read and written beyond its value form.
    enum class TKeyRule { Plain, Scrambled, ZeroReadsAsOne };

    // One row of the property list, for code that handles the settings
    // generically (settings file, copies, binding by name).
    struct TPropertyDef {
        const char* Name;
        QMetaType Type;
        QVariant NewValue;
        TMarks Marks;
        TStore Store;
        const char* Key;
        QVariant KeyDefault;
        TKeyRule KeyRule;
        QVariant (*Read)(const TScale& scale);
        // Converts the value to the property's type and calls its setter;
        // false (and nothing stored) when the value cannot be converted.
        bool (*Write)(TScale& scale, const QVariant& value);
    };

    explicit TScale(QObject* parent = nullptr);
    ~TScale() override;

    // Every setting, in list order (the order of the settings keys).
    static const std::vector<TPropertyDef>& Properties();
    // The setting of that name (exact spelling); nullptr when there is none.
    static const TPropertyDef* PropertyDef(QStringView name);

    // Makes this record an independent copy of source: base fields, reader,
    // picture, every setting (NormalWeighing through its reading rule), the
    // change flags, the layout and a deep copy of the calibration rows.
    void CopyFrom(const TScale& source);

    // Raises IsModifiedDb as well when the trimmed name changed.
    void SetName(const QString& value) override;
    // Raises IsModifiedDb and IsModifiedLocal as well when the flag changed.
    void SetIsDeleted(bool value) override;

    bool IsModifiedDb() const {
        return m_isModifiedDb;
    }
    bool IsModifiedLocal() const {
        return m_isModifiedLocal;
    }
    bool IsModifiedLayout() const {
        return m_isModifiedLayout;
    }
    void SetIsModifiedDb(bool value) {
        m_isModifiedDb = value;
    }
    void SetIsModifiedLocal(bool value) {
        m_isModifiedLocal = value;
    }
    void SetIsModifiedLayout(bool value) {
        m_isModifiedLayout = value;
    }

    // Window layout: -1000,-1000 = never placed; 0,0 = never sized. Each
    // setter raises IsModifiedLayout on a change.
    QPoint FormPos() const {
        return m_formPos;
    }
    QPoint FormSize() const {
        return m_formSize;
    }
    qint32 EweighingLeftWidth() const {
        return m_eweighingLeftWidth;
    }
    void SetFormPos(const QPoint& value);
    void SetFormSize(const QPoint& value);
    void SetEweighingLeftWidth(qint32 value);

    // The picture as stored in the database (FILE_VALUE); written directly.
    QByteArray& ScalePhoto() {
        return m_scalePhoto;
    }
    const QByteArray& ScalePhoto() const {
        return m_scalePhoto;
    }

    // Calibration rows of both measuring cameras, owned by the record.
    TScaleCamConfList& CameraConfigs() {
        return m_cameraConfigs;
    }
    const TScaleCamConfList& CameraConfigs() const {
        return m_cameraConfigs;
    }

    TItemSettingModuleReader& ReaderSettings() {
        return *m_readerSettings;
    }
    const TItemSettingModuleReader& ReaderSettings() const {
        return *m_readerSettings;
    }

    // Generated getters and setters of the plain settings.
#define VAGOMIR_SCALE_ACCESSORS_P(Type, Name, Marks)                                                         \
    Type Name() const {                                                                                      \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    void Set##Name(const Type& value) {                                                                      \
        if (StoreValue(m_##Name, value))                                                                     \
            RaiseMarks(TMarks::Marks);                                                                       \
    }
#define VAGOMIR_SCALE_ACCESSORS_M(Type, Name, Marks)                                                         \
    Type Name() const {                                                                                      \
        return m_##Name;                                                                                     \
    }
#define VAGOMIR_SCALE_ACCESSORS_N(Type, Name, Marks)
#define VAGOMIR_SCALE_ACCESSORS_V(Type, Name, Marks)
#define VAGOMIR_SCALE_ACCESSORS(Kind, Type, Name, New, Marks, Store, Key, KeyDefault, KeyRule)               \
    VAGOMIR_SCALE_ACCESSORS_##Kind(Type, Name, Marks)
    VAGOMIR_SCALE_PROPERTIES(VAGOMIR_SCALE_ACCESSORS)
#undef VAGOMIR_SCALE_ACCESSORS
#undef VAGOMIR_SCALE_ACCESSORS_P
#undef VAGOMIR_SCALE_ACCESSORS_M
#undef VAGOMIR_SCALE_ACCESSORS_N
#undef VAGOMIR_SCALE_ACCESSORS_V

    // Weighing modes. NormalWeighing reads true when its own flag is set and
    // also when none of the four mode flags is set, so a scale always offers
    // at least the normal mode. Switching the automatic mode on switches the
    // other three off; switching normal, counting or preview on switches the
    // automatic mode off. Switching a mode off touches no other mode.
    bool NormalWeighing() const;
    void SetNormalWeighing(const bool& value);
    void SetCountingWeighing(const bool& value);
    void SetPreviewWeighing(const bool& value);
    void SetAutomatWeighing(const bool& value);

    // Not stored: the negation of CameraSavePictureToDisk.
    bool CameraSavePictureToDB() const {
        return !m_CameraSavePictureToDisk;
    }
    void SetCameraSavePictureToDB(const bool& value) {
        SetCameraSavePictureToDisk(!value);
    }

    // What a rolled-back save must give back: the ID, every change flag (so
    // the record is written again on a retry) and the active flag, which a
    // refused deletion switches off.
    struct TSaveState {
        TItemDBBase::TSaveState Base;
        bool IsModifiedDb = false;
        bool IsModifiedLocal = false;
        bool ReaderIsModified = false;
        bool IsActive = false;
    };
    TSaveState CaptureScaleSaveState() const;
    void RestoreScaleSaveState(const TSaveState& state);

protected:
    void RaiseMarks(TMarks marks);

private:
    template <typename T> static bool StoreValue(T& field, const T& value) {
        if (field == value)
            return false;
        field = value;
        return true;
    }
    void SetModeFlag(bool& flag, bool value, bool switchesOthersOff);

#define VAGOMIR_SCALE_FIELD_P(Type, Name, New) Type m_##Name = New;
#define VAGOMIR_SCALE_FIELD_M(Type, Name, New) Type m_##Name = New;
#define VAGOMIR_SCALE_FIELD_N(Type, Name, New) Type m_##Name = New;
#define VAGOMIR_SCALE_FIELD_V(Type, Name, New)
#define VAGOMIR_SCALE_FIELD(Kind, Type, Name, New, Marks, Store, Key, KeyDefault, KeyRule)                   \
    VAGOMIR_SCALE_FIELD_##Kind(Type, Name, New)
    VAGOMIR_SCALE_PROPERTIES(VAGOMIR_SCALE_FIELD)
#undef VAGOMIR_SCALE_FIELD
#undef VAGOMIR_SCALE_FIELD_P
#undef VAGOMIR_SCALE_FIELD_M
#undef VAGOMIR_SCALE_FIELD_N
#undef VAGOMIR_SCALE_FIELD_V

    bool m_isModifiedDb = false;
    bool m_isModifiedLocal = false;
    QPoint m_formPos{-1000, -1000};
    QPoint m_formSize{0, 0};
    qint32 m_eweighingLeftWidth = 0;
    bool m_isModifiedLayout = false;
    QByteArray m_scalePhoto;
    TScaleCamConfList m_cameraConfigs;
    std::unique_ptr<TItemSettingModuleReader> m_readerSettings;
};

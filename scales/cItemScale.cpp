/*
 * Implements the scale record, its calibration rows and its card-reader settings, all built on
 * setters that raise a change flag only when a value really differs. The bulk of the scale's
 * settings comes from one macro list, expanded here twice: into the run-time table that reads and
 * writes settings by name, and into the field-by-field copy. Writes through the table convert the
 * QVariant first and then go through the ordinary setter, so marks and mode rules apply to them as
 * well. Copying and restoring assign the fields directly instead, so that the flags end up as
 * given and not as a side effect.
 */
#include "cItemScale.h"

#include <QMetaType>

#include <algorithm>

// ---------------------------------------------------------------- TScaleCamConf

TScaleCamConf::TScaleCamConf(QObject* parent) : TItemDBBase(parent) {}

namespace {
// The result tells the caller whether to raise its flag. Doubles are compared exactly, so even a
// tiny difference counts as a change.
template <typename T> bool StoreDiffering(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void TScaleCamConf::SetLp(qint32 value) {
    if (StoreDiffering(m_lp, value))
        SetIsModified(true);
}

void TScaleCamConf::SetIdScale(qint32 value) {
    if (StoreDiffering(m_idScale, value))
        SetIsModified(true);
}

void TScaleCamConf::SetCameraNr(qint32 value) {
    if (StoreDiffering(m_cameraNr, value))
        SetIsModified(true);
}

void TScaleCamConf::SetValStart(double value) {
    if (StoreDiffering(m_valStart, value))
        SetIsModified(true);
}

void TScaleCamConf::SetValStop(double value) {
    if (StoreDiffering(m_valStop, value))
        SetIsModified(true);
}

void TScaleCamConf::SetValRes(double value) {
    if (StoreDiffering(m_valRes, value))
        SetIsModified(true);
}

// Assigns the fields and not through the setters, which would raise IsModified for each differing
// value and spoil the flag taken over with the base fields.
void TScaleCamConf::CopyFrom(const TScaleCamConf& source) {
    AssignBase(source);
    m_lp = source.m_lp;
    m_idScale = source.m_idScale;
    m_cameraNr = source.m_cameraNr;
    m_valStart = source.m_valStart;
    m_valStop = source.m_valStop;
    m_valRes = source.m_valRes;
}

// ----------------------------------------------------- TItemSettingModuleReader

TItemSettingModuleReader::TItemSettingModuleReader(QObject* parent) : TItemDBBase(parent) {}

// Store raises the reader's own modified flag, not the inherited one, and does nothing when the
// value is equal.
void TItemSettingModuleReader::SetReaderNumber(qint32 value) {
    Store(m_readerNumber, value);
}
void TItemSettingModuleReader::SetReaderIsActive(bool value) {
    Store(m_readerIsActive, value);
}
void TItemSettingModuleReader::SetReaderIp(const QString& value) {
    Store(m_readerIp, value);
}
void TItemSettingModuleReader::SetReaderIpPort(qint32 value) {
    Store(m_readerIpPort, value);
}
void TItemSettingModuleReader::SetIsLogActive(bool value) {
    Store(m_isLogActive, value);
}
void TItemSettingModuleReader::SetIsDeleted(bool value) {
    Store(m_ownIsDeleted, value);
}

void TItemSettingModuleReader::CopyFrom(const TItemSettingModuleReader& source) {
    m_readerNumber = source.m_readerNumber;
    m_readerIsActive = source.m_readerIsActive;
    m_readerIp = source.m_readerIp;
    m_readerIpPort = source.m_readerIpPort;
    m_isLogActive = source.m_isLogActive;
    m_ownIsDeleted = source.m_ownIsDeleted;
    // The flag is taken from the source, so an unmodified reader copied over a modified one leaves
    // the target unmodified.
    m_ownIsModified = source.m_ownIsModified;
}

// ----------------------------------------------------------------------- TScale

TScale::TScale(QObject* parent)
    : TItemDBBase(parent), m_readerSettings(std::make_unique<TItemSettingModuleReader>()) {}

TScale::~TScale() = default;

namespace {

// Converts a value for a setter; false when it cannot stand for the type (so
// letters never become a silent 0 in a number setting).
bool ConvertValue(const QVariant& value, bool& out) {
    // Text may be a word or a number: " TRUE " and "2" give true, "0" and "-1" give false, and
    // "abc" is refused. A false result in out is therefore meaningful only together with a true
    // return value.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            out = true;
            return true;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            out = false;
            return true;
        }
        bool ok = false;
        const double number = text.toDouble(&ok);
        out = ok && number > 0;
        return ok;
    }
    if (value.typeId() == QMetaType::Bool) {
        out = value.toBool();
        return true;
    }
    // Numbers follow the check-box rule: above 0 is true.
    bool ok = false;
    // QVariant::toBool isn't used for numbers because it reads every nonzero value as true; here
    // -1 converts successfully to false.
    const double number = value.toDouble(&ok);
    out = ok && number > 0;
    return ok;
}

bool ConvertValue(const QVariant& value, qint32& out) {
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        // Text must be a whole number once trimmed: " 12 " gives 12, while "2.5" is refused, in
        // line with the rule for doubles below.
        out = value.toString().trimmed().toInt(&ok);
        return ok;
    }
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // A fractional value is refused, since QVariant::toInt would round it: 3.0 passes as 3,
        // but 2.5 returns false and leaves out untouched.
        if (number != static_cast<qint32>(number))
            return false;
    }
    out = value.toInt(&ok);
    return ok;
}

bool ConvertValue(const QVariant& value, double& out) {
    bool ok = false;
    if (value.typeId() == QMetaType::QString)
        out = value.toString().trimmed().toDouble(&ok);
    else
        out = value.toDouble(&ok);
    return ok;
}

bool ConvertValue(const QVariant& value, QString& out) {
    // This asks whether the type can become a string at all, so a value of an unsuitable type is
    // reported as a failure and not stored as empty text.
    if (!value.canConvert<QString>())
        return false;
    out = value.toString();
    return true;
}

// Called with the property's type spelled out, so that a default is first converted to that type:
// a 0 listed for a double setting ends up as a double in the variant, not as an int.
template <typename T> const QVariant AsVariant(const T& value) {
    return QVariant::fromValue(value);
}

} // namespace

const std::vector<TScale::TPropertyDef>& TScale::Properties() {
// Turns one row of the list into one table entry. The two lambdas capture nothing, which lets them
// be stored as the plain function pointers Read and Write; the scale to work on is passed in each
// time. Write converts into a local first, so a failed conversion never reaches the setter.
#define VAGOMIR_SCALE_DEF(Kind, Type, Name, New, Marks, Store, Key, KeyDefault, KeyRule)                     \
    TPropertyDef{#Name,                                                                                      \
                 QMetaType::fromType<Type>(),                                                                \
                 AsVariant<Type>(New),                                                                       \
                 TMarks::Marks,                                                                              \
                 TStore::Store,                                                                              \
                 Key,                                                                                        \
                 AsVariant<Type>(KeyDefault),                                                                \
                 TKeyRule::KeyRule,                                                                          \
                 [](const TScale& scale) { return AsVariant<Type>(scale.Name()); },                          \
                 [](TScale& scale, const QVariant& value) {                                                  \
                     Type converted{};                                                                       \
                     if (!ConvertValue(value, converted))                                                    \
                         return false;                                                                       \
                     scale.Set##Name(converted);                                                             \
                     return true;                                                                            \
                 }},
    // Built once, on the first call, and shared by all scales; it describes the settings and holds
    // no scale's values.
    static const std::vector<TPropertyDef> properties{VAGOMIR_SCALE_PROPERTIES(VAGOMIR_SCALE_DEF)};
#undef VAGOMIR_SCALE_DEF
    return properties;
}

// Searches the table from the start on each call. The returned pointer stays good for the rest of
// the run, because the table is static and never changes.
const TScale::TPropertyDef* TScale::PropertyDef(QStringView name) {
    const auto& properties = Properties();
    const auto found = std::find_if(properties.begin(), properties.end(), [name](const TPropertyDef& def) {
        return name == QLatin1String(def.Name);
    });
    return found == properties.end() ? nullptr : &*found;
}

// Local and Db raise just their own flag; the Plus variants also raise the inherited IsModified.
// No case lowers a flag.
void TScale::RaiseMarks(TMarks marks) {
    switch (marks) {
    case TMarks::None:
        break;
    case TMarks::Local:
        m_isModifiedLocal = true;
        break;
    case TMarks::LocalPlus:
        m_isModifiedLocal = true;
        SetIsModified(true);
        break;
    case TMarks::Db:
        m_isModifiedDb = true;
        break;
    case TMarks::DbPlus:
        m_isModifiedDb = true;
        SetIsModified(true);
        break;
    }
}

void TScale::SetName(const QString& value) {
    // Only the new value is trimmed for the comparison, so "  A " over "A" counts as no change. On
    // a real change the base setter receives the text untrimmed.
    if (value.trimmed() == Name())
        return;
    TItemDBBase::SetName(value);
    m_isModifiedDb = true;
}

void TScale::SetIsDeleted(bool value) {
    if (value == IsDeleted())
        return;
    TItemDBBase::SetIsDeleted(value);
    // Both flags are raised because a scale is kept in two places, its database row and its
    // settings group, and a deletion concerns both.
    m_isModifiedDb = true;
    m_isModifiedLocal = true;
}

bool TScale::NormalWeighing() const {
    // With all four stored flags off, this reads true although m_NormalWeighing is false. Code
    // that needs the stored flag must use the field, as SetModeFlag does through its reference.
    return m_NormalWeighing || (!m_CountingWeighing && !m_PreviewWeighing && !m_AutomatWeighing);
}

// flag must be one of the four mode fields, and isAutomat must be true exactly when it is the
// automatic one; otherwise the clearing below would switch off the flag just set. Example: with
// normal and counting on, switching automatic on leaves automatic alone. Switching it off again
// restores neither of them, and the scale then reads as normal through the rule in NormalWeighing.
void TScale::SetModeFlag(bool& flag, bool value, bool isAutomat) {
    // Compares the stored flag, so switching normal on while it only reads true by default is
    // still a change: the flag is stored and the mark raised.
    if (flag == value)
        return;
    flag = value;
    if (value) {
        // The side values are stored directly: this setter's own mark covers them.
        if (isAutomat) {
            m_NormalWeighing = false;
            m_CountingWeighing = false;
            m_PreviewWeighing = false;
        } else {
            m_AutomatWeighing = false;
        }
    }
    m_isModifiedLocal = true;
}

void TScale::SetNormalWeighing(const bool& value) {
    SetModeFlag(m_NormalWeighing, value, false);
}
void TScale::SetCountingWeighing(const bool& value) {
    SetModeFlag(m_CountingWeighing, value, false);
}
void TScale::SetPreviewWeighing(const bool& value) {
    SetModeFlag(m_PreviewWeighing, value, false);
}
void TScale::SetAutomatWeighing(const bool& value) {
    SetModeFlag(m_AutomatWeighing, value, true);
}

void TScale::SetFormPos(const QPoint& value) {
    // Layout changes have a flag of their own, so moving a window doesn't mark the settings or the
    // database row as changed.
    if (StoreValue(m_formPos, value))
        m_isModifiedLayout = true;
}

void TScale::SetFormSize(const QPoint& value) {
    if (StoreValue(m_formSize, value))
        m_isModifiedLayout = true;
}

void TScale::SetEweighingLeftWidth(qint32 value) {
    if (StoreValue(m_eweighingLeftWidth, value))
        m_isModifiedLayout = true;
}

void TScale::CopyFrom(const TScale& source) {
    // Without this check a self-copy would clear the calibration rows below before reading them,
    // and lose them all.
    if (&source == this)
        return;
    AssignBase(source);
    // Copies into the existing reader object and doesn't replace it, so references handed out by
    // ReaderSettings stay valid.
    m_readerSettings->CopyFrom(*source.m_readerSettings);
    m_scalePhoto = source.m_scalePhoto;
    // Stored values are copied as they are; NormalWeighing takes its reading rule.
#define VAGOMIR_SCALE_COPY_P(Name) m_##Name = source.m_##Name;
// Kind M settings have hand-written setters; assigning the field bypasses them, so copying one
// mode can't switch off another that was copied before it.
#define VAGOMIR_SCALE_COPY_M(Name) m_##Name = source.m_##Name;
// Reads through the getter: a source with no mode flag set gives a copy whose normal flag is
// really set. Switching counting on later then leaves normal on in the copy, whereas in the source
// normal would stop reading true.
#define VAGOMIR_SCALE_COPY_N(Name) m_##Name = source.Name();
// Kind V has no field to copy, because its value is derived from another setting.
#define VAGOMIR_SCALE_COPY_V(Name)
#define VAGOMIR_SCALE_COPY(Kind, Type, Name, New, Marks, Store, Key, KeyDefault, KeyRule)                    \
    VAGOMIR_SCALE_COPY_##Kind(Name)
    VAGOMIR_SCALE_PROPERTIES(VAGOMIR_SCALE_COPY)
#undef VAGOMIR_SCALE_COPY
#undef VAGOMIR_SCALE_COPY_P
#undef VAGOMIR_SCALE_COPY_M
#undef VAGOMIR_SCALE_COPY_N
#undef VAGOMIR_SCALE_COPY_V
    m_isModifiedDb = source.m_isModifiedDb;
    // The flags come from the source, so a copy of an unsaved record is itself still unsaved.
    m_isModifiedLocal = source.m_isModifiedLocal;
    m_formPos = source.m_formPos;
    m_formSize = source.m_formSize;
    m_eweighingLeftWidth = source.m_eweighingLeftWidth;
    m_isModifiedLayout = source.m_isModifiedLayout;
    // The target's old rows are destroyed here, so pointers to them end with the copy. Each row is
    // then cloned, because the unique_ptr elements can't be shared between two records.
    m_cameraConfigs.clear();
    m_cameraConfigs.reserve(source.m_cameraConfigs.size());
    for (const auto& row : source.m_cameraConfigs) {
        auto copy = std::make_unique<TScaleCamConf>();
        copy->CopyFrom(*row);
        m_cameraConfigs.push_back(std::move(copy));
    }
}

TScale::TSaveState TScale::CaptureScaleSaveState() const {
    // The values are matched to TSaveState by position. Four of them are adjacent bools, so a
    // changed field order there would still compile and mix up the flags.
    return {CaptureSaveState(), m_isModifiedDb, m_isModifiedLocal, m_readerSettings->IsModified(),
            m_IsActive};
}

// Expects a state captured from this same record before the save began.
void TScale::RestoreScaleSaveState(const TSaveState& state) {
    RestoreSaveState(state.Base);
    m_isModifiedDb = state.IsModifiedDb;
    m_isModifiedLocal = state.IsModifiedLocal;
    m_readerSettings->SetIsModified(state.ReaderIsModified);
    // Stored directly, so that no setter mark can disturb the flags just put back.
    m_IsActive = state.IsActive;
}

/*
 * Loads the scale list on first need through the service and then serves it from memory as one
 * full list and two filtered copies. The list getters pass through EnsureLoaded, which calls
 * Reload while the reload flag is up; Reload reads the rows, then the settings keys, and rebuilds
 * the three lists together. Editing works on a separate set of copies, so changes there do not
 * touch the served lists. Saving validates that set and passes it to the service.
 */
#include "cManagerScales.h"

#include "uHelpFunctions.h"
#include "uMessageTexts.h"

namespace {
TManagerScales* g_instance = nullptr;
constexpr qint32 kVirtualScaleId = 2;
} // namespace

TManagerScales* TManagerScales::GetInstance() {
    if (!g_instance)
        g_instance = new TManagerScales();
    return g_instance;
}

void TManagerScales::ReleaseInstance() {
    delete g_instance;
    // Resetting the pointer lets a later GetInstance build a new manager instead of returning the
    // deleted one.
    g_instance = nullptr;
}

TManagerScales::TManagerScales() {
    THelpFunctions::InitResultRec(m_lastLoadResult);
}

TManagerScales::~TManagerScales() = default;

void TManagerScales::SetSettingsFileName(const QString& fileName) {
    m_settingsFileName = fileName;
    m_service.SetSettingsFileName(fileName);
}

void TManagerScales::SetCurrentUserIdSource(std::function<qint32()> source) {
    m_service.SetCurrentUserIdSource(std::move(source));
}

// Each accepted scale becomes a new object filled through CopyFrom, so the result shares no scale
// objects with its source.
TScaleList TManagerScales::CopiesOf(const TScaleList& scales,
                                    const std::function<bool(const TScale&)>& take) {
    TScaleList copies;
    for (const auto& scale : scales) {
        if (!take(*scale))
            continue;
        auto copy = std::make_shared<TScale>();
        copy->CopyFrom(*scale);
        copies.push_back(std::move(copy));
    }
    return copies;
}

void TManagerScales::Reload() {
    TScaleList loaded;
    m_lastLoadResult = m_service.LoadScales(loaded);
    if (m_lastLoadResult.IsOk) {
        // The settings come second because their key paths contain the scale IDs that the rows
        // bring.
        const TResultRec settings = m_service.ReadScaleSettings(loaded);
        if (!settings.IsOk)
            m_lastLoadResult = settings;
    }
    // Holders of scales of the previous load keep them alive; the lists move on.
    m_scales = std::move(loaded);
    m_reloadNeeded = !m_lastLoadResult.IsOk;
    // Both filters read the list just moved in, so they must follow the move. With IDs 1, 2 and 3
    // the non-virtual list holds copies of 1 and 3.
    m_nonVirtualScales =
        CopiesOf(m_scales, [](const TScale& scale) { return scale.Id() != kVirtualScaleId; });
    m_activeScales = CopiesOf(m_scales, [](const TScale& scale) { return scale.IsActive(); });
}

void TManagerScales::EnsureLoaded() {
    if (m_reloadNeeded)
        Reload();
}

const TScaleList& TManagerScales::GetScales() {
    EnsureLoaded();
    return m_scales;
}

const TScaleList& TManagerScales::GetActiveScales() {
    EnsureLoaded();
    return m_activeScales;
}

const TScaleList& TManagerScales::GetNonVirtualScales() {
    EnsureLoaded();
    return m_nonVirtualScales;
}

qint32 TManagerScales::GetFirstActiveScaleId() {
    const TScaleList& active = GetActiveScales();
    return active.empty() ? 0 : active.front()->Id();
}

std::shared_ptr<TScale> TManagerScales::GetScaleById(qint32 id) {
    // Searches the full list, so the result is a different object from the copy with the same ID
    // in the active list.
    for (const auto& scale : GetScales()) {
        if (scale->Id() == id)
            return scale;
    }
    return nullptr;
}

QString TManagerScales::GetScaleName(qint32 id) {
    const auto scale = GetScaleById(id);
    return scale ? scale->Name() : QString();
}

bool TManagerScales::AnyScaleUsesWeighingStatus() {
    for (const auto& scale : GetScales()) {
        if (scale->ZqWgtIsUsingStatus())
            return true;
    }
    return false;
}

void TManagerScales::CopyScalesForEdit(bool withPhotos) {
    // Replaces the previous edit copies, including edits not yet saved.
    m_scalesForEdit = CopiesOf(GetScales(), [](const TScale&) { return true; });
    if (withPhotos)
        m_service.LoadScalePhotos(m_scalesForEdit);
}

TScaleList& TManagerScales::GetScalesForEdit() {
    CopyScalesForEdit(true);
    return m_scalesForEdit;
}

void TManagerScales::ValidateScales(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    for (size_t i = 0; i < m_scalesForEdit.size(); ++i) {
        const TScale& scale = *m_scalesForEdit[i];
        // The name is trimmed, so one made of blanks counts as missing. For the names "A", " " and
        // "" the check stops with Value 1.
        if (!scale.IsDeleted() && scale.Name().trimmed().isEmpty()) {
            result.Value = static_cast<qint32>(i);
            result.Info = strtxtManagerScales001();
            return;
        }
    }
    result.IsOk = true;
}

void TManagerScales::SaveScales(TResultRec& result) {
    ValidateScales(result);
    if (!result.IsOk)
        return;
    m_service.SaveScales(m_scalesForEdit, result);
}

void TManagerScales::LoadCameraConfigs(TScale& scale, qint32 cameraNr) {
    // When connected, the service empties the scale's list before it queries, so unsaved rows in
    // it are dropped.
    m_service.LoadCamConf(scale.Id(), cameraNr, scale.CameraConfigs());
}

void TManagerScales::SaveCameraConfigs(TScale& scale, TResultRec& result) {
    m_service.SaveCamConfList(scale.CameraConfigs(), result);
}

void TManagerScales::SaveScaleWindowLayout(TScale& scale, TResultRec& result) {
    m_service.WriteFormLayout(scale, result);
}

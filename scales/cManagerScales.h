#pragma once

#include "cServiceScale.h"

#include <QString>

#include <functional>
#include <memory>

// Process-wide keeper of the configured scales: loads the list once (database
// rows, then each scale's settings-file group), derives the active scales and
// the scales other than the virtual scale 2, answers lookups by ID, and hands
// the settings window an editable copy that it validates and saves.
//
// Ownership: the lists hold shared pointers. A scale handed out by
// GetScaleById stays valid for as long as its holder keeps it, also across a
// reload (it then simply is the scale of the older load), so a scale window
// that lives for hours never holds a dangling scale.
//
// Every read loads first when a reload is due (ReloadNeeded), so the derived
// lists and the name lookup always belong to the same load as Scales. A load
// that fails (no connection, a database error) keeps ReloadNeeded set, so the
// next read tries again.
class TManagerScales {
public:
    static TManagerScales* GetInstance();
    static void ReleaseInstance();

    TManagerScales();
    ~TManagerScales();
    TManagerScales(const TManagerScales&) = delete;
    TManagerScales& operator=(const TManagerScales&) = delete;

    const QString& SettingsFileName() const { return m_settingsFileName; }
    // Also hands the path to the service, which reads and writes the keys.
    void SetSettingsFileName(const QString& fileName);
    // Passed to the service: the logged-in user's ID for every write.
    void SetCurrentUserIdSource(std::function<qint32()> source);

    TServiceScale& Service() { return m_service; }

    bool ReloadNeeded() const { return m_reloadNeeded; }
    // The settings window sets it after it saved the scales.
    void SetReloadNeeded(bool value) { m_reloadNeeded = value; }
    // The outcome of the last load (IsOk false: the lists may be empty or partial).
    const TResultRec& LastLoadResult() const { return m_lastLoadResult; }

    const TScaleList& GetScales();
    // Copies of the scales whose IsActive is set, in list order.
    const TScaleList& GetActiveScales();
    // Copies of every scale except the virtual scale 2, in list order.
    const TScaleList& GetNonVirtualScales();
    // ID of the first active scale; 0 when there is none.
    qint32 GetFirstActiveScaleId();
    // The scale of Scales with that ID; null when there is none.
    std::shared_ptr<TScale> GetScaleById(qint32 id);
    // Its name; empty when there is none.
    QString GetScaleName(qint32 id);
    // True when any scale takes the weighing status from its indicator.
    bool AnyScaleUsesWeighingStatus();

    // ScalesForEdit := copies of Scales, in order; withPhotos then loads the
    // pictures into the copies.
    void CopyScalesForEdit(bool withPhotos);
    void ClearScalesForEdit() { m_scalesForEdit.clear(); }
    // CopyScalesForEdit(true), then the list.
    TScaleList& GetScalesForEdit();

    // Every scale of ScalesForEdit that is not deleted needs a name; the
    // first one without fails with its index in Value.
    void ValidateScales(TResultRec& result);
    // ValidateScales, then TServiceScale::SaveScales on ScalesForEdit. The
    // manager does not reload by itself; its caller sets ReloadNeeded.
    void SaveScales(TResultRec& result);

    // The scale's calibration rows of one camera (0: both) from the database.
    void LoadCameraConfigs(TScale& scale, qint32 cameraNr);
    void SaveCameraConfigs(TScale& scale, TResultRec& result);
    // Writes the window position and size keys when the layout changed.
    void SaveScaleWindowLayout(TScale& scale, TResultRec& result);

private:
    void EnsureLoaded();
    void Reload();
    static TScaleList CopiesOf(const TScaleList& scales, const std::function<bool(const TScale&)>& take);

    QString m_settingsFileName;
    TServiceScale m_service;
    bool m_reloadNeeded = true;
    TResultRec m_lastLoadResult;
    TScaleList m_scales;
    TScaleList m_nonVirtualScales;
    TScaleList m_activeScales;
    TScaleList m_scalesForEdit;
};

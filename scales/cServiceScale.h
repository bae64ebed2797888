#pragma once

#include "cItemScale.h"
#include "uResultRec.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TIniXml;
class QSqlQuery;

using TScaleList = std::vector<std::shared_ptr<TScale>>;

// Loads and stores scale configurations. A scale lives in two stores: its
// identity (ID, name, description, deleted mark), picture and calibration
// rows in the database (SCALE_* procedures on the shared connection), and
// its ~155 workstation settings in its group SCALES/ID_<id>/ of the settings
// file (keys and value forms from TScale::Properties()).
//
// Transactions: the shared connection has one transaction at a time. A save
// that finds one open joins it (the caller's transaction); otherwise it opens
// and commits its own. A failure rolls the open transaction back either way.
//
// SaveScales writes every changed database row in one transaction and only
// after its commit writes the settings file, as one atomic replacement. So a
// failed save never leaves settings keys of rows that were rolled back, and
// the scales get back the IDs and change flags they had before the save, so
// a retry writes them again.
class TServiceScale {
public:
    TServiceScale();
    ~TServiceScale();

    const QString& SettingsFileName() const { return m_settingsFileName; }
    void SetSettingsFileName(const QString& fileName) { m_settingsFileName = fileName; }

    // The logged-in user's ID, passed as ID_USER to every write. Without a
    // source the writes carry 0.
    void SetCurrentUserIdSource(std::function<qint32()> source) { m_currentUserId = std::move(source); }

    // ----- database -----

    // Empties the list and fills it from SCALE_SELECT_LIST(0, 0), each scale
    // with the calibration rows of both cameras and every change flag
    // cleared. Without a connection the list stays as it is and the result
    // says so; a read error keeps the scales read so far and fails.
    TResultRec LoadScales(TScaleList& list);
    // Loads the pictures into the scales of the list that are not deleted.
    TResultRec LoadScalePhotos(TScaleList& list);
    // Empties the list and fills it from SCALE_CAM_L_CONF_SELECT; cameraNr 0
    // loads both cameras. Rows come unmodified.
    TResultRec LoadCamConf(qint32 idScale, qint32 cameraNr, TScaleCamConfList& list);

    // The database row of one scale (only when IsModifiedDb). Value is the
    // procedure's status: 1 inserted (the scale takes its new ID), 2 updated,
    // 3 a new scale already deleted (nothing stored), 4 deletion refused and
    // the scale switched inactive (InfoMessage tells why). -1 (name in use)
    // and errors fail and roll back.
    void SaveScale(TScale& scale, TResultRec& result);
    // One calibration row (only when modified).
    void SaveCamConf(TScaleCamConf& row, TResultRec& result);
    // The modified rows of a list in one transaction. A failure rolls back,
    // gives every row its ID and modified flag back and puts the failing
    // row's index into Value.
    void SaveCamConfList(TScaleCamConfList& list, TResultRec& result);
    // Both stores of every changed scale of the list (see the class comment).
    // Value is the index of the scale that failed. InfoMessage carries the
    // last deactivation remark of the rows.
    void SaveScales(const TScaleList& list, TResultRec& result);

    // ----- settings file -----

    // Reads every listed scale's group (defaults for missing keys, which the
    // file then gains as empty elements), its layout and its reader keys.
    // Nothing happens when the file does not exist; a damaged file is not
    // touched and the scales keep their values (the result says why).
    TResultRec ReadScaleSettings(const TScaleList& list);
    // The scale's group without layout and reader keys, into an open file.
    // A newly chosen receipt template or logo is first copied into the data
    // folder; a copy that fails stops the write with a message and leaves the
    // path settings as they were.
    void WriteScaleSettings(TScale& scale, TIniXml& xml, TResultRec& result);
    // The five card-reader keys.
    void WriteReaderSettings(TScale& scale, TIniXml& xml, TResultRec& result);
    // The five layout keys, only when the layout changed; opens the file.
    void WriteFormLayout(TScale& scale, TResultRec& result);

    // "SCALES/ID_<id>/" + key.
    static QString ScaleKeyPath(qint32 scaleId, const QString& key);

private:
    qint32 CurrentUserId() const { return m_currentUserId ? m_currentUserId() : 0; }
    bool IsConnected() const;
    void ReadOneScale(TScale& scale, TIniXml& xml);
    // Writes every changed scale's keys into a copy of the settings file and
    // puts the copy in place of the file only when all of them succeeded.
    void WriteSettingsOfScales(const TScaleList& list, TResultRec& result);
    bool CopyNewTemplate(TScale& scale, const QString& prefix, bool second, TResultRec& result);
    bool CopyNewLogo(TScale& scale, TResultRec& result);

    QString m_settingsFileName;
    std::function<qint32()> m_currentUserId;
};

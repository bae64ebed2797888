/*
 * Keeps the live view parameters in two lists: the stored ones, which GetParamValue answers from,
 * and the copies the configuration grid edits. GetParams fills the first list from the
 * configuration table when a load is due, and GetParamsDataSource copies it into the second.
 * SaveParams writes the copies back in one transaction and then marks the first list for
 * reloading, so edits take effect for GetParamValue only after a successful save.
 */
#include "cManagerLiveViewParams.h"

#include "cConnectionFb.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"

#include <QSqlError>

namespace {

TManagerLiveViewParams* gInstance = nullptr;

// Name is a function and not a text, so the display name is fetched each time LoadParams runs and
// not once when the table is set up.
struct TParamDef {
    qint32 Id;
    QString (*Name)();
    const char* Key;
};

// The fixed parameter list in its display order.
const TParamDef kParams[] = {
    {TManagerLiveViewParams::Operator, &strtxtManagerLiveView006, "LIVE_VIEW_PARAM_5_OPERATOR"},
    {TManagerLiveViewParams::Product, &strtxtManagerLiveView007, "LIVE_VIEW_PARAM_6_PRODUCT"},
    {TManagerLiveViewParams::WgtCount, &strtxtManagerLiveView001, "LIVE_VIEW_PARAM_1_WGT_COUNT"},
    {TManagerLiveViewParams::NetSum, &strtxtManagerLiveView002, "LIVE_VIEW_PARAM_2_NET_SUM"},
    {TManagerLiveViewParams::WgtAvg, &strtxtManagerLiveView003, "LIVE_VIEW_PARAM_3_WGT_AVG"},
    {TManagerLiveViewParams::HourAvg, &strtxtManagerLiveView004, "LIVE_VIEW_PARAM_4_HOUR_AVG"},
    {TManagerLiveViewParams::HourAvgIntervalMin, &strtxtManagerLiveView008,
     "LIVE_VIEW_PARAM_4_HOUR_AVG_INTERVAL_MIN"},
    {TManagerLiveViewParams::ResetParams, &strtxtManagerLiveView005, "LIVE_VIEW_PARAM_100_RESET_PARAMS"},
    {TManagerLiveViewParams::NrOfPieces, &strtxtManagerLiveView009, "LIVE_VIEW_PARAM_7_NR_OF_PIECES"},
    {TManagerLiveViewParams::NrOfPiecesFields, &strtxtManagerLiveView010,
     "LIVE_VIEW_PARAM_7_NR_OF_PIECES_FIELDS"},
    {TManagerLiveViewParams::NrOfPiecesAvgWgt, &strtxtManagerLiveView011,
     "LIVE_VIEW_PARAM_8_NR_OF_PIECES_AVG_WGT"},
};

} // namespace

TManagerLiveViewParams* TManagerLiveViewParams::GetInstance() {
    if (!gInstance)
        gInstance = new TManagerLiveViewParams();
    return gInstance;
}

void TManagerLiveViewParams::ReleaseInstance() {
    delete gInstance;
    gInstance = nullptr;
}

// The service is built on m_connection and the two grid sources point at member lists, so the
// header has to declare the connection before the service and each list before its source. Members
// are destroyed in reverse order, which lets the lists outlive the sources.
TManagerLiveViewParams::TManagerLiveViewParams(TConnectionFb* connection)
    : m_connection(connection ? connection : TConnectionFb::GetInstance()), m_service(m_connection),
      m_paramsSource(std::make_unique<TDataSourceLiveViewParams>(&m_editParams)),
      m_resultSource(std::make_unique<TDataSourceLiveViewResult>(&m_previewRows)) {}

TManagerLiveViewParams::~TManagerLiveViewParams() = default;

QString TManagerLiveViewParams::KeyOf(qint32 paramId) {
    for (const TParamDef& def : kParams) {
        if (def.Id == paramId)
            return QString::fromLatin1(def.Key);
    }
    return QString();
}

// Builds new parameter objects from kParams, so the list has the same entries in the same order
// whatever the table holds. A shared pointer taken from the list earlier keeps the old object and
// does not see the new values.
void TManagerLiveViewParams::LoadParams() {
    m_params.clear();
    for (const TParamDef& def : kParams) {
        auto param = std::make_shared<TLiveViewParam>();
        param->SetId(def.Id);
        param->SetName(def.Name());
        param->SetKey(QString::fromLatin1(def.Key));
        // A missing row (or no database) reads as an empty, inactive parameter.
        TItemConfigDb row(param->Key());
        TResultRec result;
        m_service.SelectConfig(row, result);
        if (result.IsOk) {
            param->SetValue(row.ValueStr);
            param->SetIsActive(row.ValueInt > 0);
            param->SetIsDeleted(row.IsDeleted);
        }
        // The setters above raise the modified flag on a parameter just read, so it is cleared
        // after them.
        param->SetIsModified(false);
        m_params.append(param);
    }
    // Cleared even when rows could not be read; the next read then comes only after Invalidate or
    // a successful SaveParams.
    m_needsLoad = false;
}

const TLiveViewParamList& TManagerLiveViewParams::GetParams() {
    if (m_needsLoad)
        LoadParams();
    return m_params;
}

// Calling this again replaces the copies, so edits that were not saved are lost.
TDataSourceLiveViewParams* TManagerLiveViewParams::GetParamsDataSource() {
    GetParams();
    m_editParams.clear();
    for (const TLiveViewParamPtr& param : m_params) {
        auto copy = std::make_shared<TLiveViewParam>();
        copy->Assign(*param);
        m_editParams.append(copy);
    }
    m_paramsSource->DataChanged();
    m_paramsSource->SetModified(false);
    return m_paramsSource.get();
}

void TManagerLiveViewParams::ClearEditParams() {
    m_editParams.clear();
    m_paramsSource->DataChanged();
}

bool TManagerLiveViewParams::IsModified() const {
    return m_paramsSource->IsModified();
}

// An empty answer does not tell an inactive parameter from an active one whose value is blank.
QString TManagerLiveViewParams::GetParamValue(qint32 paramId) {
    for (const TLiveViewParamPtr& param : GetParams()) {
        if (param->Id() == paramId && param->IsActive() && !param->IsDeleted())
            return param->Value().trimmed();
    }
    return QString();
}

void TManagerLiveViewParams::SaveParams(TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    if (!IsModified()) {
        result.IsOk = true;
        return;
    }
    if (!m_connection->IsConnected()) {
        result.Info = strtxtConnectionFailed();
        return;
    }
    // A row appended in the grid has no key to be stored under.
    for (const TLiveViewParamPtr& param : m_editParams) {
        // All rows are checked before the transaction opens, so a refusal here has nothing to roll
        // back.
        if (param->Key().trimmed().isEmpty() && !param->IsDeleted()) {
            result.Info = FormatMessageText(strtxtManagerLiveView014(), {param->Name()});
            return;
        }
    }
    if (!m_connection->BeginTransaction()) {
        result.Info = m_connection->Connection().lastError().text();
        return;
    }
    for (const TLiveViewParamPtr& param : m_editParams) {
        // Only deleted rows can still lack a key here; with no key there is no stored row to mark,
        // so they are skipped.
        if (param->Key().trimmed().isEmpty())
            continue;
        TItemConfigDb row(param->Key());
        row.ValueStr = param->Value();
        row.ValueInt = param->IsActive() ? 1 : 0;
        row.IsDeleted = param->IsDeleted();
        TResultRec write;
        m_service.InsertUpdateConfig(row, write);
        if (!write.IsOk) {
            // The service rolled the whole transaction back already.
            m_connection->Rollback();
            result.Info = write.Info;
            return;
        }
    }
    if (!m_connection->Commit()) {
        result.Info = m_connection->Connection().lastError().text();
        m_connection->Rollback();
        return;
    }
    for (const TLiveViewParamPtr& param : m_editParams)
        param->SetIsModified(false);
    m_paramsSource->SetModified(false);
    // m_params still holds the values from before the save; the next GetParams reads the new ones
    // back.
    m_needsLoad = true;
    result.IsOk = true;
}

// An index outside the list, such as -1 for no selection, gives null.
TItemLiveViewPreviewPtr TManagerLiveViewParams::GetPreviewRow(int index) const {
    return index >= 0 && index < m_previewRows.size() ? m_previewRows.at(index) : nullptr;
}

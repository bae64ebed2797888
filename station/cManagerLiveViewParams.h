#pragma once

#include "cDataSourceLiveViewParams.h"
#include "cDataSourceLiveViewResult.h"
#include "cItemLiveViewData.h"
#include "cItemLiveViewParam.h"
#include "cServiceSetting.h"
#include "uResultRec.h"

#include <memory>

class TConnectionFb;

// The live production view's parameters (which weighing attributes carry
// the operator, the product, the counts and the averages), kept in the
// CONFIGURATION table, and the preview rows the view shows. A lazily created
// process-wide singleton.
class TManagerLiveViewParams {
public:
    // Parameter numbers, in list order.
    enum ParamId : qint32 {
        Operator = 5,
        Product = 6,
        WgtCount = 1,
        NetSum = 2,
        WgtAvg = 3,
        HourAvg = 4,
        HourAvgIntervalMin = 7,
        ResetParams = 100,
        NrOfPieces = 8,
        NrOfPiecesFields = 9,
        NrOfPiecesAvgWgt = 10,
    };

    static TManagerLiveViewParams* GetInstance();
    static void ReleaseInstance();

    // The shared connection unless another is given (tests).
    explicit TManagerLiveViewParams(TConnectionFb* connection = nullptr);
    ~TManagerLiveViewParams();

    // The eleven parameters in their fixed order, loaded on first use.
    const TLiveViewParamList& GetParams();
    // Reads every parameter again at the next GetParams.
    void Invalidate() { m_needsLoad = true; }

    // The configuration grid: EditParams become fresh copies of the
    // parameters and the grid starts unmodified.
    TDataSourceLiveViewParams* GetParamsDataSource();
    void ClearEditParams();
    bool IsModified() const;
    TLiveViewParamList& EditParams() { return m_editParams; }

    // The trimmed value of the first active, not deleted parameter with
    // that ID; empty otherwise.
    QString GetParamValue(qint32 paramId);

    // Writes every edited parameter (all eleven keys, changed or not) in one
    // transaction; nothing when the grid was not edited. A failure rolls all
    // of them back and is reported in the result.
    void SaveParams(TResultRec& result);

    // The preview rows and their grid.
    TItemLiveViewPreviewList& PreviewRows() { return m_previewRows; }
    TItemLiveViewPreviewPtr GetPreviewRow(int index) const;
    TDataSourceLiveViewResult* ResultDataSource() { return m_resultSource.get(); }

    // The CONFIGURATION key of a parameter number; empty for an unknown one.
    static QString KeyOf(qint32 paramId);

private:
    void LoadParams();

    TConnectionFb* m_connection;
    TServiceSetting m_service;
    bool m_needsLoad = true;
    TLiveViewParamList m_params;
    TLiveViewParamList m_editParams;
    std::unique_ptr<TDataSourceLiveViewParams> m_paramsSource;
    TItemLiveViewPreviewList m_previewRows;
    std::unique_ptr<TDataSourceLiveViewResult> m_resultSource;
};

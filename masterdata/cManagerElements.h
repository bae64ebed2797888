#pragma once

#include "cDataSourceElements.h"
#include "cServiceElement.h"

#include <memory>

// Element lists: the list window's list with its grid source, the elements
// of one type for combos and searchers, and the production calls of the
// scale window. Created on first use; main thread only.
class TManagerElements {
public:
    static TManagerElements* GetInstance();
    static void ReleaseInstance();

    bool ReloadNeeded = true;

    TServiceElement& Service() { return m_service; }
    TElementList& Elements() { return m_elements; }

    // Reloads all elements when ReloadNeeded; the source's modified flag is
    // cleared.
    TDataSourceElements* GetDataSourceElements();
    void LoadElementsOfType(qint32 elementTypeId, TElementList& list, TResultRec& result);
    // All elements of the type, without the inactive ones except keepId (the
    // current value of a combo stays selectable).
    void GetActiveElementsOfType(qint32 elementTypeId, qint32 keepId, TElementList& list, TResultRec& result);

    void SelectFormulaActivity(const QString& productionNr, const QString& formulaName, TResultRec& result,
                               bool withClose, qint32 idScale, qint32 idFormula) {
        m_service.SelectFormulaActivity(productionNr, formulaName, result, withClose, idScale, idFormula);
    }
    void GetFormulaElementId(const QString& formulaName, TResultRec& result) {
        m_service.GetFormulaElementId(formulaName, result);
    }
    void InsertEweighingElement(qint32 elementTypeId, const QString& name, double nominal, double density,
                                qint32 tareType, bool withAdd, const TEweighingLimits& limits,
                                TResultRec& result) {
        m_service.InsertEweighingElement(elementTypeId, name, nominal, density, tareType, withAdd, limits,
                                         result);
    }
    void GetEweighingWeighingCounts(qint32 idElement, qint32 idLine, TEweighingCountsRec& counts,
                                    int decimals, const QString& lineName, const QString& batchNr,
                                    qint32 idSeries, qint32 idScale, qint32 idQuantity, TResultRec& result) {
        m_service.SelectEweighingWeighingCounts(idElement, idLine, counts, decimals, lineName, batchNr,
                                                idSeries, idScale, idQuantity, result);
    }

private:
    TManagerElements();

    static TManagerElements* s_instance;
    TElementList m_elements;
    TServiceElement m_service;
    std::unique_ptr<TDataSourceElements> m_dataSource;
};

#pragma once

#include "cItemElement.h"
#include "uResultRec.h"

class TConnectionFb;

// Counters of an e-weighing product on a line (batch, series).
struct TEweighingCountsRec {
    qint32 WgtCount = 0;
    qint32 MaxWgtCount = 0;
    qint32 CurrentWgtCount = 0;
    qint32 IdSeries = 0;
    double WgtCountAvg = 0;
    double WgtTarget = 0;
    double WgtSum = 0;
    double CurrentWgtSum = 0;
};

// Prepackage limits sent with a new e-weighing product.
struct TEweighingLimits {
    double TU2 = 0;
    double TU1 = 0;
    double TO1 = 0;
    double TO2 = 0;
};

// Element lists and the production calls of the scale window. Every call
// fills a result whose IsOk tells a database failure apart from "nothing
// found" (an ID 0 with IsOk true).
class TServiceElement {
public:
    // The attribute whose integer and number fill the list's custom columns.
    // Attribute IDs above the built-in range are handed out by each database
    // on its own, so the database names this one: the text of configuration
    // key CustomValueConfigKey is the attribute's ID ("0": no custom values).
    // Without the key the list reads attribute 357, as it always has.
    static constexpr qint32 DefaultCustomValueAttrTypeId = 357;
    static constexpr const char* CustomValueConfigKey = "ELEMENT_LIST_CUSTOM_ATTR";
    // The attribute the list reads now (the configured one or the default).
    qint32 CustomValueAttrTypeId();

    explicit TServiceElement(TConnectionFb* connection = nullptr);

    // elementTypeId 0: every element not deleted. On a database error the
    // rows read so far stay and IsOk is false.
    void LoadElementList(qint32 elementTypeId, TElementList& list, bool onlyActive, TResultRec& result);

    // Value := next formula, ValueID := next activity (0: none), ValueSerieID,
    // ValueDbl_1 target, ValueDbl_2 tolerance.
    void SelectFormulaActivity(const QString& productionNr, const QString& formulaName, TResultRec& result,
                               bool withClose, qint32 idScale, qint32 idFormula);
    // ValueID := the formula's element ID (0: none).
    void GetFormulaElementId(const QString& formulaName, TResultRec& result);
    // ValueID := the product's ID (0: none and not added).
    void InsertEweighingElement(qint32 elementTypeId, const QString& name, double nominal, double density,
                                qint32 tareType, bool withAdd, const TEweighingLimits& limits,
                                TResultRec& result);
    void SelectEweighingWeighingCounts(qint32 idElement, qint32 idLine, TEweighingCountsRec& counts,
                                       int decimals, const QString& lineName, const QString& batchNr,
                                       qint32 idSeries, qint32 idScale, qint32 idQuantity,
                                       TResultRec& result);

private:
    TConnectionFb* Db() const;

    TConnectionFb* m_connection;
};

#pragma once

#include "cDataSourceElements.h"
#include "cServiceElement.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSqlDatabase;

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

    // Where the MS SQL import reads: whether it is switched on and set up
    // (server and database named), the item table's name, and how the
    // connection opens. The settings give it unless a caller replaces it.
    struct TMsSqlImportSource {
        bool IsConfigured = false;
        QString TableName;
        std::function<bool(QSqlDatabase& connection, QString& error)> Open;
    };
    std::function<TMsSqlImportSource()> MsSqlImportSource;

    // Replaces the elements of the type by the items of the MS SQL table
    // (Value: the items sent). Switched off or not set up: nothing happens
    // and IsOk is true.
    void ImportElementsFromMsSql(qint32 elementTypeId, int sourceKind, TResultRec& result);
    // Imports a text file in one of the three layouts: the number of lines
    // sent. A missing file sends nothing; a failure is in result.
    int ImportElementsFromFile(qint32 elementTypeId, int layout, const QString& fileName, TResultRec& result);
    // The lines of an import file, read and decoded (any thread): none for
    // a missing file; none with the reason in result when it cannot be read.
    static QStringList ReadImportFile(const QString& fileName, TResultRec& result);
    // Shows the shared progress window for a run of total rows; false when
    // it was open already (the caller leaves it open then).
    bool BeginProgress(int total);
    void EndProgress(bool created);
    // Advances the shared progress window by a step with the text.
    void ShowImportProgress(const QString& text);
    // The text of a file of the program's outside world: UTF-8, or
    // Windows-1250 when the bytes are no UTF-8.
    static QString DecodeImportText(const QByteArray& bytes);

private:
    TManagerElements();
    TMsSqlImportSource SettingsImportSource() const;

    static TManagerElements* s_instance;
    TElementList m_elements;
    TServiceElement m_service;
    std::unique_ptr<TDataSourceElements> m_dataSource;
};

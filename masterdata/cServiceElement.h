#pragma once

#include "cItemElement.h"
#include "uResultRec.h"

#include <QStringList>
#include <functional>

class QSqlDatabase;
class TConnectionFb;

using TElementToImportPtr = std::shared_ptr<TElementToImport>;
using TElementToImportList = QList<TElementToImportPtr>;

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

    // Imports. A run is one transaction: a failure leaves the elements as
    // they were and reaches the caller (IsOk false, Info the error).
    //
    // Raised with "(done/total)" every 50 rows and at the end of a run.
    std::function<void(const QString& text)> OnImportProgress;
    // The prepackage limits of a nominal quantity for the file layouts with
    // quantities (0 and 1); the weighing area installs the tolerance table at
    // program start. Without it those layouts import nothing.
    using TToleranceSource = std::function<TEweighingLimits(double nominal)>;
    static void SetToleranceSource(TToleranceSource source);

    // Reads the item table (source kind 0) through an open connection; any
    // other kind reads nothing and succeeds.
    void ReadMsSqlItems(int sourceKind, TElementToImportList& list, TResultRec& result,
                        QSqlDatabase& connection, const QString& tableName);
    // Replaces the products by the items: delete-all, then one call per item.
    // An item with a text the database cannot store (characters, or longer
    // than its field) is refused, never stored shortened: it is not sent,
    // and its place (source row N) and reason go to InfoMessage, one line
    // each, and to the exceptions log. source names the table.
    void ImportElements(qint32 elementTypeId, int sourceKind, TResultRec& result,
                        const TElementToImportList& list, const QString& source = QString());
    // Imports the usable lines of a text file in one of layouts 0 to 2; the
    // number of lines sent (0 after a failure). A line with a text that
    // cannot be stored is refused as an item is, its place the file name
    // (source) and line number.
    int ImportElementsFromLines(qint32 elementTypeId, int layout, const QStringList& lines,
                                TResultRec& result, const QString& source = QString());

    // A table name from the settings as MS SQL takes it: every part of
    // "schema.table" in brackets with "]" doubled. Empty, with error set, for
    // an empty part or a ";".
    static QString QuoteMsSqlTableName(const QString& name, QString* error);
    // A number of an import: the first "." or "," is the decimal mark,
    // whatever the system's locale; 0 when the text is no number.
    static double ImportNumber(const QString& text);

    // The fields of one line of a text file.
    struct TImportLine {
        QString Code;
        QString Name;
        QString Barcode;
        double Quantity = 0;
        double Tare = 0;
        QString Address;
        QString Post;
    };
    // False for a line the layout does not use.
    static bool ParseImportLine(int layout, const QString& line, TImportLine& fields);

private:
    TConnectionFb* Db() const;
    void ImportProgress(int done, int total);

    TConnectionFb* m_connection;
};

#pragma once

#include "cItemCustomScaleWeighing.h"
#include "uBarcodeReceipt.h"
#include "uReportDataset.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class TReportRun;
class TScale;
struct TReportBand;
struct TReportObject;
struct TReportTemplate;

// One weighing of a series receipt, as the series service reads it.
struct TReceiptSeriesRow {
    qint32 Number = 0; // 1, 2, ... in the order read
    QDateTime Date;
    double Gross = 0;
    double Tare = 0;
    double Net = 0;
    QString WeighingNbr;
    QString AlibiText;
    QString ProductText;
    qint32 PieceCount = 0;
};

// A caption/value line of the counting receipt.
struct TReceiptNoteLine {
    QString Caption;
    QString Value;
    QString Text2;
    QString Value2;
};

// A line of the receipt details: three captions and three values.
struct TItemReceiptDetail {
    QString Captions[3];
    QString Values[3];
};

struct TReceiptCompany {
    QString Name;
    QString Address;
    QString Phone;
    QString Location;
};

// Everything one receipt prints, gathered before the report is laid out:
// the scale's settings, the weighing, its values, photos and channel packs,
// the series rows, the company header. Once sealed it is only read, so the
// report's handlers may run on the preview's worker thread while the next
// receipt is gathered into a new content.
class TReceiptContent {
public:
    static constexpr int AttributeBands = 50;

    TReceiptContent();
    TReceiptContent(const TReceiptContent&) = delete;
    TReceiptContent& operator=(const TReceiptContent&) = delete;

    // Computes the variables and sizes the datasets; nothing is changed afterwards.
    void Seal();

    // Registers the datasets the templates' bands walk.
    void BindDatasets(TReportRun& run) const;

    // The report's handlers: page and bands before the layout, each object
    // before it is printed, the variables of the receipt and of the
    // counting receipt (names without regard to case; anything else is
    // empty).
    void BeginDocument(TReportTemplate& report) const;
    void BeforePrint(TReportObject& object, const TReportBand& band) const;
    bool Value(const QString& name, QVariant& value) const;
    bool CountingValue(const QString& name, QVariant& value) const;

    // Sum over the series rows of gross (1), tare (2) or net (3); 0 for any other kind.
    double SumSeriesColumn(int kind) const;
    // The QR code's or barcode's text: "<number>;<PRODUCT CODE>;<net>".
    QString CodeText() const;
    // A number with the scale's decimals (general form when they are negative).
    QString WithAccuracy(double value) const;

    std::shared_ptr<const TScale> Scale;
    TCustomScaleWeighing Weighing;
    TWeightingAttribTypeValueList Attributes; // without deleted ones, the weighing ID first
    TFilePictureList Photos;
    TPackChannelsList Channels;
    QList<TReceiptSeriesRow> SeriesRows;
    QList<TReceiptNoteLine> Notes;
    QList<TItemReceiptDetail> Details; // nothing fills them
    TBarcodeReceiptItem Barcode;
    std::optional<TReceiptCompany> Company;
    bool IsSeries = false;

    QString UnitName;
    QString AuthorName;
    QHash<qint32, QString> AttributeTypeNames; // of types 8, 9, 14 and 17
    QByteArray LogoBytes;
    QDateTime PrintingTime;

private:
    QString DateTimeText(const QDateTime& value) const;
    QString UnitSuffix() const;
    void AddVariables();
    QVariant SeriesField(int row, const QString& field) const;
    QVariant ChannelField(int row, const QString& field) const;

    QHash<QString, QString> Variables; // upper-cased name
    TReportUserDataset SeriesSet;
    TReportUserDataset NotesSet;
    TReportUserDataset ChannelsSet;
    TReportUserDataset DetailsSet;
    TReportUserDataset CustomersSet;
    TReportUserDataset ProductsSet;
    TReportUserDataset WeighingsSet;
};

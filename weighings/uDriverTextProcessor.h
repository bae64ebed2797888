#pragma once

#include "Transmission.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TCustomScaleWeighing;
class TManagerCustomScale;
class TWeightingAttribTypeValue;

// The record formats of indicator and terminal texts.
enum class EDriverTextFormat {
    Plain = 0,      // terminals and the FTP import: [print flag;] alibi; gross; tare; net; attributes
    ZltComma = 1,   // ZLT, variant 1: alibi, then ","-pieces with net and tare
    ZltPlain = 2,   // ZLT, variant 2: the plain record behind one leading field
    TapLive = 3,    // alibi and value pairs "a/b"
    OmkFormula = 4, // formula and dose of a dosing ticket
    ReadWrite = 5,  // the RQT read-write record
    AlibiPrint = 6, // the RQT alibi print
    Moisture = 7,   // the moisture analyser's report (TDX10)
    Terminal = 8,   // the PNW terminal on indicator type 90: net; tare; gross; attributes
};

// The format a driver's texts come in, from its class; the ZLT by the
// format variant the indicator type gives it, the PNW terminal only on
// indicator type 90. Plain without a driver.
EDriverTextFormat DriverTextFormat(const TTransmission* driver, qint32 idMeasurer);

// What closing a totals period asks the report side to print.
struct TTotalReportRequest {
    qint32 IdWeightingType = 0;
    qint32 IdScale = 0;
    qint32 Counter = 0;
    QString PdfFolder;
    bool IsPdfActive = false;
    QString PrinterName; // empty: the default printer
    bool Print = false;
};

// Turns one text an indicator or terminal delivered into the weights of
// the driver's reading (or, without a driver, of the scale's weighing), the
// free record attributes 400 to 449 of the scale's weighing and the answer
// the driver reads. A record whose weight field holds text that is not a
// number is refused whole: nothing is taken, the status stays 0. So is a
// record with a text the database cannot store in its attribute (characters
// or length): nothing of it is taken, and the reason is written to the
// weighing log with the record's place.
class TDriverTextProcessor {
public:
    static constexpr qint32 FirstFreeAttribute = 400;
    static constexpr qint32 LastFreeAttribute = 449;
    // The information text of the log row a terminal's unusable answer writes.
    static constexpr const char* ZltErrorInfo = "ZLT ERROR";

    // place: where the record came from, for the log (an imported file and
    // line); empty: the driver's type.
    TDriverTextProcessor(TManagerCustomScale& logic, TCustomScaleWeighing& scale, TTransmission* driver,
                         TCustomScaleWeighing* workScale, const QString& place = QString());

    void Process(const QByteArray& text, TDriverTextAnswer& answer);
    // Why the last record was refused; empty when it was not.
    const QString& Refusal() const { return m_refusal; }

private:
    struct TWeights {
        double Gross = 0;
        double Tare = 0;
        double Net = 0;
        qint32 Alibi = 0;
    };

    bool ProcessKeyword(const QString& text, TDriverTextAnswer& answer);
    void ProcessRecord(const QString& text, TDriverTextAnswer& answer);

    void PlainRecord(const QStringList& fields, bool skipFirst, TDriverTextAnswer& answer);
    void ZltCommaRecord(const QString& text, const QStringList& fields, TDriverTextAnswer& answer);
    void TapLiveRecord(const QStringList& fields, TDriverTextAnswer& answer);
    void OmkFormulaRecord(const QStringList& fields);
    void ReadWriteRecord(const QStringList& fields);
    void AlibiPrintRecord(const QString& text);
    void MoistureReport(const QString& text, const QStringList& fields, TDriverTextAnswer& answer);
    void TerminalRecord(const QStringList& fields, TDriverTextAnswer& answer);

    // The weights into the driver's reading, valid and stable, or into the
    // scale's weighing without a driver.
    void TakeWeights(const TWeights& weights, bool withAlibi);
    // The fields from first on into the free record attributes, in list
    // order; an empty field leaves an attribute kept constant as it is when
    // keepConstant is set, and is still used up.
    void FillFreeAttributes(const QStringList& fields, qsizetype first, bool keepConstant);
    // The free record attribute at that position (0-based), or nullptr.
    TWeightingAttribTypeValue* FreeAttribute(TCustomScaleWeighing& scale, int position) const;
    void SetShown(TWeightingAttribTypeValue& value, const QVariant& newValue);
    // Takes a value into an attribute unless the database could not store
    // it; then the record is refused (the first reason is kept).
    bool Take(TWeightingAttribTypeValue& value, const QVariant& newValue);
    // What a record may change, to be put back when it is refused.
    struct TSnapshot;
    TSnapshot Snapshot() const;
    void Restore(const TSnapshot& snapshot);
    void LookUpWorker(const QString& name);
    // The pending first pass of the scale: its ID, 0 when there is none.
    qint32 PendingFirstPass();
    void CountLiveViewAttributes();
    void WriteLog(const QString& info, const QString& data, qint32 idWeighing = 0);

    TManagerCustomScale& Logic;
    TCustomScaleWeighing& Scale;
    TTransmission* Driver;
    TCustomScaleWeighing* WorkScale;
    EDriverTextFormat Format;
    QString m_place;
    QString m_refusal;
};

// Closes a totals period of a scale: the next counter, the running totals
// file moved under it, the totals report. A file that cannot be moved stays
// where it is and is written to the weighing log, so two periods never mix
// unseen and no file is overwritten.
class TTotalsPeriod {
public:
    TTotalsPeriod(TManagerCustomScale& logic, TCustomScaleWeighing& scale) : Logic(logic), Scale(scale) {}
    // The new counter, 0 when none was given.
    qint32 Close();

    // "t_<scale>_<counter, 6 digits>.csv"
    static QString FileName(qint32 idScale, qint32 counter);

private:
    void MoveRunningFile(qint32 counter);

    TManagerCustomScale& Logic;
    TCustomScaleWeighing& Scale;
};

#pragma once

#include "cItemDBBase.h"
#include "cItemFile.h"
#include "cItemHistoryWeighting.h"
#include "cItemPackChannelsTrans.h"
#include "cItemPhotoDB.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class TTransmission;

// One line of a multi-line indicator record: a volume and a mass.
class TWeightingDetail : public TItemDBBase {
    Q_OBJECT
public:
    TWeightingDetail() = default;
    void CopyFrom(const TWeightingDetail& source);

    double Value1 = 0;
    double Value2 = 0;
};

using TWeightingDetailPtr = std::shared_ptr<TWeightingDetail>;
using TWeightingDetailList = QList<TWeightingDetailPtr>;
using TPackChannelsPtr = std::shared_ptr<TPackChannels>;
using TPackChannelsList = QList<TPackChannelsPtr>;

// A stored weighing as lists, receipts, reports and exports read it.
class TWeighting : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(QString Nbr READ Nbr WRITE SetNbr)
    Q_PROPERTY(qint32 IdScale READ IdScale WRITE SetIdScale)
    Q_PROPERTY(qint32 IdWeightingType READ IdWeightingType WRITE SetIdWeightingType)
    Q_PROPERTY(double ValueNet READ ValueNet WRITE SetValueNet)
    Q_PROPERTY(double ValueGross READ ValueGross WRITE SetValueGross)
    Q_PROPERTY(double ValueTare READ ValueTare WRITE SetValueTare)
    Q_PROPERTY(double ValueReal READ ValueReal WRITE SetValueReal)
    Q_PROPERTY(double ValueCustomFloat1 MEMBER ValueCustomFloat1)
    Q_PROPERTY(qint32 AlibiNbr READ AlibiNbr WRITE SetAlibiNbr)
    Q_PROPERTY(qint32 IdUnit READ IdUnit WRITE SetIdUnit)
    Q_PROPERTY(QString WgtIdent READ WgtIdent WRITE SetWgtIdent)

public:
    // Weighing kinds.
    enum Kind { KindSingle = 0, KindFirstPass = 1, KindDouble = 2 };

    TWeighting() = default;

    // Every field; Details and PackChannels as new copies.
    void CopyFrom(const TWeighting& source);
    // "<alibi>, <alibi 2>" when both are set, else the one that is, else "".
    QString GetAlibiText() const;

    QString Nbr() const { return m_nbr; }
    qint32 IdScale() const { return m_idScale; }
    qint32 IdWeightingType() const { return m_idWeightingType; }
    double ValueNet() const { return m_valueNet; }
    double ValueGross() const { return m_valueGross; }
    double ValueTare() const { return m_valueTare; }
    double ValueReal() const { return m_valueReal; }
    qint32 AlibiNbr() const { return m_alibiNbr; }
    qint32 IdUnit() const { return m_idUnit; }
    bool IsHandTare() const { return m_isHandTare; }
    qint32 IdWeightingSeries() const { return m_idWeightingSeries; }
    QString SeriesName() const { return m_seriesName; }
    qint32 WeighingKind() const { return m_weighingKind; }
    QString WgtIdent() const { return m_wgtIdent; }

    void SetNbr(const QString& value);
    void SetIdScale(qint32 value);
    void SetIdWeightingType(qint32 value);
    // A weight from the indicator is always a new reading, even when equal.
    void SetValueNet(double value);
    void SetValueGross(double value);
    void SetValueTare(double value);
    void SetValueReal(double value);
    void SetAlibiNbr(qint32 value);
    void SetIdUnit(qint32 value);
    void SetIsHandTare(bool value);
    void SetIdWeightingSeries(qint32 value);
    void SetSeriesName(const QString& value);
    void SetWeighingKind(qint32 value);
    void SetWgtIdent(const QString& value);

    // Written directly by their loaders and the save.
    double ValueFirstWeighing = 0;
    double ValueCustomFloat1 = 0;
    qint32 AlibiNbr2 = 0;
    QDateTime CustomDateTime1;
    qint32 CustomInt1 = 0;
    qint32 CustomInt2 = 0;
    qint32 HandStatus = 0;
    qint32 IdErp = 0;
    QDateTime WeighingDate;

    TWeightingDetailList Details;
    TPackChannelsList PackChannels;

protected:
    // The identifier is named as the operator knows it, wherever it is edited.
    QString OwnFieldCaption(const QString& propertyName) const override;
    int OwnTextLimit(const QString& propertyName) const override;
    template <typename T> void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }

private:
    QString m_nbr;
    qint32 m_idScale = 0;
    qint32 m_idWeightingType = 0;
    double m_valueNet = 0;
    double m_valueGross = 0;
    double m_valueTare = 0;
    double m_valueReal = 0;
    qint32 m_alibiNbr = 0;
    qint32 m_idUnit = 0;
    bool m_isHandTare = false;
    qint32 m_idWeightingSeries = 0;
    QString m_seriesName;
    qint32 m_weighingKind = KindSingle;
    QString m_wgtIdent;
};

// The weighing a scale window is taking, with what the window keeps between
// weighings, the photos and the edit history.
class TCustomWeighting : public TWeighting {
    Q_OBJECT
    Q_PROPERTY(qint32 CountingCalibAmount MEMBER CountingCalibAmount)
public:
    static constexpr double NoLastValue = -1000.0;
    // Longest photo-name text taken from one attribute value.
    static constexpr int MaxPhotoTextLength = 40;

    TCustomWeighting();

    // TWeighting::CopyFrom and the own fields; photos, pictures and history
    // of the copy are empty.
    void CopyFrom(const TCustomWeighting& source);
    // Copies of the driver's active channel packs; nothing without a driver.
    void TakePackChannels(const TTransmission* driver);
    // ID 0, single weighing, no identifier, no details or channel packs; the
    // modified flag stays as it is.
    void ResetForNewWeighing();
    // Gives the new scale-window photos of a stored weighing the names
    // "<number>_<camera><_text1><_text2>.jpg" in their folder. Returns the
    // number of photos that could not be renamed (their names stay).
    int RenamePhotoFiles(const QString& number, const QString& text1, const QString& text2);

    qint32 IdLastSavedWeighing = 0;
    double LastValueGross = NoLastValue;
    double LastValueNet = NoLastValue;
    QDateTime LastWeighingDate;
    bool IsCountingCalibrated = false;
    double CountingPieceWeight = 0;
    qint32 CountingCalibAmount = 1;
    bool IsPrintRequested = false;
    qint32 IdLastSeries = 0;
    qint32 IdProduct = 0;
    bool IsLoadWeighed = false;
    bool HasHistory = false;
    // Set by the station logic after a new weighing or a second pass was stored.
    bool SavedAsNew = false;

    TWeightingHistoryList History;
    TPhotoDBList Photos;
    TFilePictureList Pictures;
    TDataSourceWeightingsHistory& HistorySource() { return *m_historySource; }

private:
    std::unique_ptr<TDataSourceWeightingsHistory> m_historySource;
};

// A weighing row of the details panel with its two pass values and times.
class TWeightingVSTDetail : public TWeighting {
    Q_OBJECT
public:
    TWeightingVSTDetail() = default;

    double ValueWgt1 = 0;
    double ValueWgt2 = 0;
    QDateTime DateWgt1;
    QDateTime DateWgt2;
};

// The filter of the photo and chart lists.
class TInputForRefreshList : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(qint32 IdScale MEMBER IdScale)
    Q_PROPERTY(qint32 IdWeightingType MEMBER IdWeightingType)
    Q_PROPERTY(qint32 IdUnitOut MEMBER IdUnitOut)
public:
    TInputForRefreshList() = default;

    QDateTime DateStart;
    QDateTime DateStop;
    qint32 IdScale = 0;
    qint32 IdWeightingType = 0;
    qint32 IdUnitOut = 0;
};

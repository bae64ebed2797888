#pragma once

#include "cItemScale.h"

#include <QString>

// A scale at work: its configuration plus what the scale windows, the touch
// kiosk and the station logic share while weighing on it: the lowest gross
// seen, the piece count of counting mode and the lookup of a measuring
// camera's reading in the scale's calibration table.
//
// The weighing in progress and its attribute values join this class with the
// weighing record; until then callers pass the weighing's counting
// calibration to GetPieceCountText.
class TCustomScale : public TScale {
    Q_OBJECT
public:
    // MinGross while no gross was seen since the last reset.
    static constexpr double NoMinGross = 999999999.0;

    explicit TCustomScale(QObject* parent = nullptr);

    double MinGross() const { return m_minGross; }

    // TScale::CopyFrom, then MinGross.
    void CopyFrom(const TCustomScale& source);
    // The configuration only; MinGross stays as it is.
    void CopyScaleSettingsFrom(const TScale& source) { TScale::CopyFrom(source); }

    // reset: back to NoMinGross (weight ignored); otherwise a lower weight
    // becomes MinGross.
    void TrackMinimumWeight(bool reset, double weight);

    // The piece count of weight for a unit weight, made whole by
    // IdCountingRound: 2 up, 3 down, anything else to the nearest integer
    // with halves to the even neighbour (2.5 gives 2, 3.5 gives 4). "---"
    // unless the counting is calibrated with a unit weight above 0.
    QString GetPieceCountText(double weight, bool countingCalibrated, double countingUnitWeight) const;

    // ValRes of the first calibration row (list order) that is not deleted,
    // belongs to cameraNr and holds the reading: ValStart <= reading <
    // ValStop, both compared with a tolerance of 1e-6. 0 when none does.
    double LookupCameraCalibration(qint32 cameraNr, double reading) const;

private:
    double m_minGross = NoMinGross;
};

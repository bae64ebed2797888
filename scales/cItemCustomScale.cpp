/*
 * Adds to a scale's configuration the figures worked out while weighing on it. The lowest gross is
 * the one value kept here, from one reset to the next. The piece count and the camera result are
 * computed afresh on each call, from the arguments and from the inherited rounding setting or
 * calibration rows.
 */
#include "cItemCustomScale.h"

#include "uHelpFunctions.h"

#include <cfenv>
#include <cmath>

TCustomScale::TCustomScale(QObject* parent) : TScale(parent) {}

void TCustomScale::CopyFrom(const TCustomScale& source) {
    TScale::CopyFrom(source);
    m_minGross = source.m_minGross;
}

void TCustomScale::TrackMinimumWeight(bool reset, double weight) {
    // NoMinGross works as a very high start value, so the first ordinary weight after a reset
    // becomes the minimum: 12.5 is below 999999999 and is stored.
    if (reset)
        m_minGross = NoMinGross;
    else if (weight < m_minGross)
        m_minGross = weight;
}

QString TCustomScale::GetPieceCountText(double weight, bool countingCalibrated,
                                        double countingUnitWeight) const {
    // Written as a negated "greater than" so that a NaN unit weight is turned away too; a test for
    // <= 0 would let it through to the division.
    if (!countingCalibrated || !(countingUnitWeight > 0))
        return QStringLiteral("---");
    const double pieces = weight / countingUnitWeight;
    double whole = 0;
    switch (IdCountingRound()) {
    case 2:
        whole = std::ceil(pieces);
        break;
    case 3:
        whole = std::floor(pieces);
        break;
    default: {
        // Halves go to the even neighbour, as the counting has always shown
        // them (std::round would take them away from zero).
        const int previous = std::fegetround();
        // nearbyint follows the rounding mode in force, so the mode is set for this one call and
        // then put back for other floating-point code.
        std::fesetround(FE_TONEAREST);
        whole = std::nearbyint(pieces);
        std::fesetround(previous);
        break;
    }
    }
    return QString::number(static_cast<qint64>(whole));
}

double TCustomScale::LookupCameraCalibration(qint32 cameraNr, double reading) const {
    for (const auto& row : CameraConfigs()) {
        if (row->IsDeleted() || row->CameraNr() != cameraNr)
            continue;
        // The stop is exclusive, so adjoining rows don't overlap: with rows 0 to 10 and 10 to 20,
        // a reading of 10 fails the first row and takes the second.
        if (THelpFunctions::CompareFloat(row->ValStop(), reading) > 0 &&
            THelpFunctions::CompareFloat(row->ValStart(), reading) <= 0)
            return row->ValRes();
    }
    return 0;
}

/*
 * Works out the tare and net of a reading and writes readings, prompts and alarms to the scale's
 * labels. The calculation is a free function without state; the display methods receive finished
 * numbers and only format them. Both info panels are written in step, which is why reading back
 * the first one is enough.
 */
#include "frmScaleDisplay.h"

#include "frmScaleLayout.h"
#include "uMessageTexts.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {
constexpr double Epsilon = 1e-6;
}

// Kind 1 has no tare and kind 2 uses the first weighing. Otherwise a hand tare wins over the
// indicator's: gross 1200, net 1000 and an indicator tare give tare 200, but a hand tare of 50
// gives net 1150.
TReadingTare ComputeReadingTare(int weighingKind, double handTare, double valueFirstWeighing,
                                double indicatorTare, double gross, double net) {
    TReadingTare result;
    if (weighingKind == 1) {
        result.Tare = 0;
    } else if (weighingKind == 2) {
        result.Tare = valueFirstWeighing;
    } else {
        result.Tare = handTare;
        if (std::abs(handTare) > Epsilon)
            result.IsHandTare = true;
        else if (indicatorTare > Epsilon && gross - net > Epsilon)
            result.Tare = gross - net;
    }
    result.Net = std::abs(result.Tare) > Epsilon ? gross - result.Tare : gross;
    result.ShownTare = result.Tare;
    // The load may come or go between weighings. First 40000 and gross 15000 give -25000, shown as
    // net 25000 with the smaller weight, 15000, as tare.
    if (weighingKind == 2) {
        result.Net = std::abs(result.Net);
        result.ShownTare = std::min(gross, valueFirstWeighing);
    }
    return result;
}

void TScaleReadingDisplay::ShowAlarm(const QString& text) {
    L.pnlScaleInfo->ShowAlarm(text);
    L.pnlScaleInfo2->ShowAlarm(text);
    SetValues(QStringLiteral("---"), QStringLiteral("---"));
    HideLabels();
}

void TScaleReadingDisplay::ShowPrompt(const QString& text) {
    L.pnlScaleInfo->ShowPrompt(text);
    L.pnlScaleInfo2->ShowPrompt(text);
}

// Unlike ShowPrompt, this also replaces the weight with dashes, so no old reading stays beside the
// prompt.
void TScaleReadingDisplay::ShowIdlePrompt(const QString& text) {
    ShowPrompt(text);
    SetValues(QStringLiteral("---"), QStringLiteral("---"));
    HideLabels();
}

void TScaleReadingDisplay::ClearInfo() {
    L.pnlScaleInfo->Clear();
    L.pnlScaleInfo2->Clear();
}

bool TScaleReadingDisplay::InfoShows(const QString& text) const {
    return L.pnlScaleInfo->Text() == text;
}

void TScaleReadingDisplay::ShowStable(bool stable) {
    L.pnlScaleInfo->lblStable->setVisible(stable);
    L.pnlScaleInfo2->lblStable->setVisible(stable);
}

// Kind 2 shows gross, kinds 1 and 3 net. Any other kind hides the caption and leaves the numbers
// as they were.
void TScaleReadingDisplay::ShowWeight(int weightKind, double net, double gross, double tare, int accuracy,
                                      const QString& pieceTextNet, const QString& pieceTextGross) {
    const bool known = weightKind >= 1 && weightKind <= 3;
    L.pnlScaleInfo->lblGrossNet->setVisible(known);
    L.pnlScaleInfo2->lblGrossNet->setVisible(known);
    if (!known)
        return;
    const bool showsGross = weightKind == 2;
    const QString caption = showsGross ? strtxtFormScale004() : strtxtFormScale003();
    L.pnlScaleInfo->lblGrossNet->setText(caption);
    L.pnlScaleInfo2->lblGrossNet->setText(caption);
    // A negative accuracy counts as zero decimals: 12.3 becomes "12".
    SetValues(QString::number(showsGross ? gross : net, 'f', qMax(0, accuracy)),
              showsGross ? pieceTextGross : pieceTextNet);
    L.lblDisplayValueNG->setText(QLatin1Char(' ') + QString::number(tare, 'f', qMax(0, accuracy)));
    L.lblDisplayValueNG->setVisible(std::abs(tare) > Epsilon);
}

// Leaves the caption, tare and stable labels untouched.
void TScaleReadingDisplay::ShowValue(double value, int accuracy, const QString& pieceText) {
    SetValues(QString::number(value, 'f', qMax(0, accuracy)), pieceText);
}

// The net text goes into the gross/net caption; the main value is not changed.
void TScaleReadingDisplay::ShowVirtualScale(const QString& netText, const QString& infoText) {
    L.pnlScaleInfo->lblGrossNet->setText(netText);
    L.pnlScaleInfo2->lblGrossNet->setText(netText);
    L.pnlScaleInfo->lblGrossNet->show();
    L.pnlScaleInfo2->lblGrossNet->show();
    L.pnlScaleInfo->ShowAlarm(infoText);
    L.pnlScaleInfo2->ShowAlarm(infoText);
}

// Labels hidden here stay hidden until a later call such as ShowStable or ShowWeight shows them
// again.
void TScaleReadingDisplay::HideLabels() {
    for (QLabel* label : {L.pnlScaleInfo->lblStable, L.pnlScaleInfo2->lblStable, L.pnlScaleInfo->lblGrossNet,
                          L.pnlScaleInfo2->lblGrossNet, L.lblDisplayValueNG})
        label->hide();
}

void TScaleReadingDisplay::SetValues(const QString& text, const QString& pieces) {
    L.lblDisplayValue->setText(text);
    L.lblDisplayValue2->setText(text);
    L.lblDisplayValueCount->setText(pieces);
}

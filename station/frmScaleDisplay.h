#pragma once

#include <QString>

class TScaleWindowLayout;

// The tare of one reading, chosen by the weighing kind, and the net that
// follows from it.
struct TReadingTare {
    // What the weighing keeps as its tare: in a second pass the first pass as
    // weighed, which the save orders against this pass.
    double Tare = 0;
    bool IsHandTare = false;
    double Net = 0;
    // The tare the display shows: in a second pass the lighter pass.
    double ShownTare = 0;
};

// Kind 1 (first pass): no tare. Kind 2 (second pass): the first pass's
// gross, and the net is the difference of the two passes whichever came
// first, as a truck may come in loaded or empty. Single: the hand tare (or
// element tare) when set, else the indicator's own tare (gross - net) when
// it reports one.
TReadingTare ComputeReadingTare(int weighingKind, double handTare, double valueFirstWeighing,
                                double indicatorTare, double gross, double net);

// Shows readings on both reading panels of a scale window (the weighing
// tab and the counting tab). It decides nothing about weighings.
class TScaleReadingDisplay {
public:
    explicit TScaleReadingDisplay(TScaleWindowLayout& layout) : L(layout) {}

    // Lost connection or overload: red bars with text, no values, no labels.
    void ShowAlarm(const QString& text);
    // Both bars in the window colour with a green prompt (PRINT mode).
    void ShowPrompt(const QString& text);
    // The PRINT idle state: the prompt, no values, no labels.
    void ShowIdlePrompt(const QString& text);
    void ClearInfo();
    bool InfoShows(const QString& text) const;

    void ShowStable(bool stable);
    // Weight kinds 1 and 3 show net, 2 gross; other kinds change no value
    // and hide the gross/net label. The tare label shows " <tare>" when the
    // tare is not 0.
    void ShowWeight(int weightKind, double net, double gross, double tare, int accuracy,
                    const QString& pieceTextNet, const QString& pieceTextGross);
    // One value with no kind (the virtual scale's slider).
    void ShowValue(double value, int accuracy, const QString& pieceText);
    // Labels of the virtual scale: always NET, the testing-mode text.
    void ShowVirtualScale(const QString& netText, const QString& infoText);

private:
    void HideLabels();
    void SetValues(const QString& text, const QString& pieces);
    TScaleWindowLayout& L;
};

#pragma once

#include <QFrame>
#include <QString>

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;
class TScaleStatusBar;

// The bar under the reading: the stability label on the left, the state
// text in the middle (red with yellow text for an alarm, the window colour
// with green text for a prompt) and the gross/net label on the right.
class TScaleInfoBar : public QFrame {
    Q_OBJECT
public:
    enum class Look { Alarm, Prompt };

    TScaleInfoBar(const QString& name, QWidget* parent);
    void ShowAlarm(const QString& text) { Show(Look::Alarm, text); }
    void ShowPrompt(const QString& text) { Show(Look::Prompt, text); }
    void Clear() { Show(Look::Prompt, QString()); }
    QString Text() const;
    Look CurrentLook() const { return FLook; }

    QLabel* lblStable = nullptr;
    QLabel* lblGrossNet = nullptr;

private:
    void Show(Look look, const QString& text);
    QLabel* FText = nullptr;
    Look FLook = Look::Alarm;
};

// The widgets of a scale window, built once and named as the rest of the
// window refers to them. It holds no behaviour beyond its own looks.
class TScaleWindowLayout {
public:
    explicit TScaleWindowLayout(QWidget* form);

    // Value font and display height; the unit label's font.
    void SetValueFontSize(int points);
    void SetUnitFontSize(int points);
    // The web-service spacers: 0 white, 1 green (sent), -1 red (failed).
    void SetWebServiceState(int state);
    // Only the active tab's caption is highlighted.
    void HighlightActiveTab();
    // The channel panel of a multi-channel indicator, right below the info bar.
    void PlaceChannelPanel(QWidget* panel);

    QTabWidget* pcMain = nullptr;
    QWidget* tsWeightingMode = nullptr;
    QWidget* tsCountingMode = nullptr;
    QWidget* tsPreviewMode = nullptr;

    QFrame* pnlDisplay = nullptr;
    QFrame* pnlScalePhoto = nullptr;
    QLabel* imgScalePhoto = nullptr;
    QFrame* pnlWeightingTest = nullptr;
    QSlider* trbNetValue = nullptr;
    QLabel* lblDisplayValueNG = nullptr;
    QLabel* lblDisplayValue = nullptr;
    QFrame* pnlSplitter1 = nullptr;
    QFrame* pnlSplitter2 = nullptr;
    QLabel* lblUnits = nullptr;
    TScaleInfoBar* pnlScaleInfo = nullptr;

    QScrollArea* scrollBoxData = nullptr;
    QWidget* scrollContent = nullptr;
    QVBoxLayout* frameStack = nullptr;

    QFrame* PnlMeasure = nullptr;
    QPushButton* btnDoWeighting = nullptr;
    QFrame* pnlTareZero = nullptr;
    QPushButton* btnTare = nullptr;
    QPushButton* btnZero = nullptr;
    QAction* actDoWeighting = nullptr;
    QAction* actDoTare = nullptr;
    QAction* actDoZero = nullptr;

    // Counting tab: its own reading, info bar, piece count and piece weight,
    // the calibration and its receipt.
    QLabel* lblDisplayValue2 = nullptr;
    QLabel* lblDisplayValueCount = nullptr;
    QLabel* lblDisplayValue1Item = nullptr;
    TScaleInfoBar* pnlScaleInfo2 = nullptr;
    QSpinBox* seCalibItemAmount = nullptr;
    QAction* actCountingCalibration = nullptr;
    QAction* actCountingModePrint = nullptr;
    QToolButton* btnCountingModePrint = nullptr;
    // Preview tab: caption/value rows of the weighing in progress.
    QTreeWidget* lstPreview = nullptr;

    TScaleStatusBar* statusBarInfo = nullptr;

private:
    void BuildWeighingTab();
    void BuildCountingTab();
    void BuildPreviewTab();
    void BuildMeasurePanel(QWidget* tab, QVBoxLayout* layout);
    QWidget* Form;
};

#pragma once

#include "cItemCustomScaleWeighing.h"
#include "frmAncestorForMDIChild.h"

#include <QList>
#include <QPointer>

#include <functional>

class QAction;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSlider;
class QTabWidget;
class QVBoxLayout;
class TFormAncestorForAttribute;
class TFormAttributeWeight;
class TGridView;

// The "Weighing" window: edits one stored weighing or enters a new one by
// hand (scale, weighing type, gross, tare, date, series and the attribute
// values in their editor frames) and, for a stored weighing, shows its
// change history and photos. Shown modally by the weighings list.
//
// A stored weighing keeps its stored weights unless the gross, tare or date
// was changed here: editing only attributes never rewrites the weights and
// never marks the weighing as corrected by hand. The weights are shown
// without sign; a negative weighing stays negative when its weights are
// changed.
class TFormWeighting : public TFormAncestorForMDIChild {
    Q_OBJECT
public:
    TFormWeighting(QWidget* owner, qint32 idWeighing);
    ~TFormWeighting() override;

    // Shows the window modally; true when it ended with a successful save.
    static bool Execute(QWidget* owner, qint32 idWeighing);
    // Opens a file with the desktop's viewer; replaceable for tests.
    static std::function<void(const QString& path)>& OpenFileHook();

    void RefreshIfClass(const QString& className) override;
    bool CloseQuery() override;

    // Save: true when the weighing was stored (the window then ends with OK).
    bool actSaveWeightingExecute();
    // The series check: a typed series name differing from the stored one
    // marks the weighing modified.
    void SeriesCheck();
    // A new weighing only: rebuild for another scale.
    void ScaleChanged(qint32 idScale);
    void WeighingTypeChanged(qint32 idWeightingType);
    // Writes the picture of a photo row to a private temporary file and
    // opens it; the file's path, empty when there is no picture.
    QString OpenPhoto(int row);

    qint32 IdWeighing() const { return FIdWeighing; }
    bool MayModify() const { return FMayModify; }
    bool Accepted() const { return FAccepted; }
    TCustomScaleWeighing& Scale() { return FScale; }
    const QList<QPointer<TFormAncestorForAttribute>>& Frames() const { return FFrames; }
    TFormAttributeWeight* WeightFrame() const;
    // The frame editing that attribute type; nullptr when none.
    TFormAncestorForAttribute* FrameOf(qint32 idAttributeType) const;

    QTabWidget* pcMain = nullptr;
    QWidget* tsActual = nullptr;
    QWidget* tsPhotos = nullptr;
    QWidget* tsHistory = nullptr;
    QDateTimeEdit* deWeighingDate = nullptr;
    QLabel* lblUser = nullptr;
    QDoubleSpinBox* seGrossValue = nullptr;
    QDoubleSpinBox* seTareValue = nullptr;
    QDoubleSpinBox* seNetValue = nullptr;
    QLabel* lblUnit1 = nullptr;
    QLabel* lblUnit2 = nullptr;
    QLabel* lblUnit3 = nullptr;
    QLabel* lblAlibiCaption = nullptr;
    QLabel* lblAlibiNbr = nullptr;
    QComboBox* cmbScale = nullptr;
    QLineEdit* edtSeriesName = nullptr;
    QLineEdit* edtWgtIdent = nullptr;
    QScrollArea* scrollBoxData = nullptr;
    QPushButton* btnDoWeighting = nullptr;
    QAction* actSaveWeighting = nullptr;
    QListWidget* gridPhotosView = nullptr;
    QSlider* trackBar = nullptr;
    QSlider* trackWidth = nullptr;
    TGridView* gridHistory = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void LoadNew();
    void LoadStored();
    void ShowValues();
    void CreateWeightFrame();
    void BuildFrames();
    void FreeFrames();
    void UpdateSaveEnabled();
    void BuildHistoryPage();
    void BuildPhotosPage();
    void ApplyAccuracy();
    void RecomputeNet();
    void RetranslateUi();
    void FocusNextFrame(QWidget* from);

    TCustomScaleWeighing FScale;
    QEventLoop* FModalLoop = nullptr;
    qint32 FIdWeighing = 0;
    bool FMayModify = false;
    bool FAccepted = false;
    bool FBuilding = false;
    // The stored weights and date, and whether the weighing is negative.
    double FStoredGross = 0;
    double FStoredTare = 0;
    QDateTime FStoredDate;
    bool FNegative = false;
    QPointer<TFormAttributeWeight> FWeightFrame;
    QList<QPointer<TFormAncestorForAttribute>> FFrames;
    QVBoxLayout* FFramesLayout = nullptr;
    QWidget* FFramesHost = nullptr;
    QWidget* FSeriesRow = nullptr;
    QWidget* FIdentRow = nullptr;
};

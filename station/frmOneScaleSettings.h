#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;
class TFolderPathEdit;
class TScale;

// Where the page gets the lists and choices that come from outside: the
// program fills them from the dictionaries, the system and file dialogs;
// tests give their own. Empty members take the program's defaults.
struct TOneScaleSettingsSources {
    using TIdNames = QList<QPair<qint32, QString>>;
    // Items of the units dictionary (ID, name).
    std::function<TIdNames()> Units;
    // Names of the serial ports of the computer.
    std::function<QStringList()> SerialPorts;
    // Names of the installed printers.
    std::function<QStringList()> Printers;
    // The scale the MS SQL settings are copied from: the first scale of the
    // program's scale list (nullptr when there is none).
    std::function<std::shared_ptr<TScale>()> FirstScale;
    // File choices: caption, start folder, filter; an empty answer is a cancel.
    std::function<QString(const QString& caption, const QString& folder, const QString& filter)> OpenFile;
    std::function<QString(const QString& caption, const QString& folder, const QString& filter)> SaveFile;
    // The folder the designer is started from (with a trailing separator).
    QString ProgramFolder;
};

// The settings page of one scale, hosted in a tab of the settings window.
// It edits the scale in place: every control is bound to a property of the
// TScale by name, so an edit lands in the object at once; the settings window
// saves the scales on OK. Opening (and rebinding) the page never counts as a
// change. The page also offers the connection tests of the devices the scale
// talks to, the calibration tables of the measuring cameras, the start of
// the report designer and the logo and scale photo pickers.
class TFormOneScaleSettings : public QWidget {
    Q_OBJECT
public:
    // Largest logo or scale photo, in KiB.
    static constexpr qint64 MaxPictureKB = 500;
    // Units dictionary.
    static constexpr qint32 UnitsDictionaryId = 5;

    TFormOneScaleSettings(TScale& scale, QWidget* parent = nullptr, TOneScaleSettingsSources sources = {});
    ~TFormOneScaleSettings() override;

    TScale& Scale() const { return FScale; }
    // Unbinds every control and binds it again: the settings window calls it
    // after it copied another scale's settings into this one. The scale's
    // change flags are left as they are.
    void RebindControls();
    // Whether the scale or its reader settings hold changes not yet saved.
    bool IsModified() const;
    // The page's own rules a save must meet; false with the message when one
    // is broken. The scales' names are checked by the scale manager.
    bool Validate(QString& message) const;

    // A control of the page by its object name (tests, the settings window).
    template <typename T> T* Control(const QString& objectName) const { return findChild<T*>(objectName); }

signals:
    // An edit reached the scale.
    void Modified();

private:
    struct TBound {
        QPointer<QWidget> Control;
        QString Property;
    };

    // ----- building (frmOneScaleSettingsTabs.cpp)
    void BuildTabs();
    QWidget* BuildScaleTab();
    QWidget* BuildWeighingTab();
    QWidget* BuildReceiptTab();
    QWidget* BuildCameraTab();
    QWidget* BuildExportTab();
    QWidget* BuildImportTab();
    QWidget* BuildPlcTab();
    QWidget* BuildMeasuringCameraTab();
    QWidget* BuildAdvancedTab();
    QWidget* BuildReaderTab();
    QWidget* BuildMeasuringCameraGroup(int cameraNr);

    QCheckBox* AddCheck(QFormLayout* form, const char* name, const char* property, const QString& caption);
    QSpinBox* AddSpin(QFormLayout* form, const char* name, const char* property, const QString& caption,
                      int minimum = 0, int maximum = 999999);
    QDoubleSpinBox* AddDouble(QFormLayout* form, const char* name, const char* property,
                              const QString& caption);
    QLineEdit* AddLine(QFormLayout* form, const char* name, const char* property, const QString& caption,
                       int maxLength = 0);
    QComboBox* AddCombo(QFormLayout* form, const char* name, const char* property, const QString& caption,
                        const TOneScaleSettingsSources::TIdNames& items);
    TFolderPathEdit* AddFolder(QFormLayout* form, const char* name, const char* property,
                               const QString& caption);
    QPushButton* AddButton(QFormLayout* form, const char* name, const QString& caption);
    void Register(QWidget* control, const char* property);
    void SwallowEnterAndEsc(QWidget* control);

    // ----- binding
    void BindControls();
    void UnbindControls();
    void ShowHandBoundValues();
    void RefreshDependentControls();

    // ----- reactions
    void ConnectionKindChanged();
    void MeasurerChanged();
    void ShowMeasurerHint();
    void CapabilityToggled(QCheckBox* box);
    QString BoundProperty(const QWidget* control) const;
    void WeighingModeClicked();
    void ThresholdToggled(bool checked);

    // ----- actions
    void AddScalePhoto();
    void DeleteScalePhoto();
    void AddLogo();
    bool TakePicture(const QString& path, QLabel* target);
    void ChooseReceiptTemplate(bool second);
    void ClearReceiptTemplate(bool second);
    void ChooseCommonExportFile();
    void TestExportDateFormat();
    void TestPlcConnection();
    void TestMeasuringCamera(int cameraNr);
    void OpenCameraCalibration(int cameraNr);
    void TestFtpConnection();
    void TestMsSqlConnection();
    void CopyMsSqlFromFirstScale();
    void StartReceiptCreator();
    void ShowConnectionTestResult(QPushButton* button, const QString& failure);

    TScale& FScale;
    // The settings window may free its scales before its pages.
    QPointer<TScale> FScaleGuard;
    QObject* FSwallower = nullptr;
    TOneScaleSettingsSources FSources;
    std::vector<TBound> FBound;
    bool FBinding = false;

    QTabWidget* pcMain = nullptr;
    QTabWidget* pcScaleMore = nullptr;
    QTabWidget* pcReceipt = nullptr;
    QTabWidget* pcExport = nullptr;
    QComboBox* cmbMeasure = nullptr;
    QComboBox* cmbMeasureConn = nullptr;
    QStackedWidget* FConnectionPages = nullptr;
    QComboBox* FComPortSelector = nullptr;
    QLabel* lblNoComPort = nullptr;
    QPlainTextEdit* mScaleSettings = nullptr;
    QTreeWidget* lvScaleSettings = nullptr;
    QLabel* imgScalePhoto = nullptr;
    QLabel* imgLogo = nullptr;
    QComboBox* cmbBoxReceiptPrinters = nullptr;
    QComboBox* cmbReceiptPrinters2Name = nullptr;
    QLineEdit* beReceiptCustom = nullptr;
    QLineEdit* beReceipt2Custom = nullptr;
    QRadioButton* rbPrintText = nullptr;
    QList<QCheckBox*> FWeighingModes;
    QPushButton* btnPlcTest = nullptr;
    QPushButton* btnLCameraTest[2] = {nullptr, nullptr};
    QPushButton* btnFtpTest = nullptr;
    QPushButton* btnMsSqlTest = nullptr;
    QPushButton* btnMsSqlCopy = nullptr;
    QWidget* pnlReaders = nullptr;
};

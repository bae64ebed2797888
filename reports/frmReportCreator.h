#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TDataSourceReportFields;
class TGridTableView;
class TInputForReport;
class TManagerReports;
class TReportFieldsGrid;

// "Report creator": the three steps in which a user defines a weighing
// report on the report manager's own criteria and field list (the period,
// scale and weighing type; the fields with their filter values and order;
// sort, unit, rounding, type, alignment, orientation and statistics), then
// shows it, exports it or stores it as a definition. Administrators may
// give the definition a query of its own on a fourth page.
//
// The steps change only through the wizard's buttons. Closing the window
// resets the manager's criteria and empties its field lists, so the next
// wizard starts clean.
class TFormReportCreator : public QDialog {
    Q_OBJECT
public:
    enum TPage { PageStep1, PageStep2, PageStep3, PageSql };
    static constexpr int MinCheckedFields = 2;
    static constexpr int MaxCheckedFields = 15;
    // The editor stops here; the stored parts hold a few characters more.
    static constexpr int SqlEditorMaxLength = 1780;

    // Dates that are valid are shown and taken into the criteria; a
    // definition ID above 0 is chosen and loaded.
    TFormReportCreator(QWidget* owner, const QDateTime& dateStart, const QDateTime& dateStop,
                       qint32 templateId = 0);
    ~TFormReportCreator() override;

    // The wizard over today's period, modal; it frees itself.
    static void Execute(QWidget* owner, qint32 templateId = 0);

    TPage CurrentPage() const;

    void ActStep1ForwardExecute();
    void ActStep2BackExecute();
    void ActStep2ForwardExecute();
    void ActStep3BackExecute();
    void ActDoReportExecute();
    void ActExportReportExecute();
    void ActSaveTemplateExecute();
    void ActSqlCommandExecute();
    void ActSqlBackExecute();
    void ActSqlSaveExecute();
    void ActAttrCheckAllExecute();
    void ActAttrUncheckAllExecute();
    void ActUpExecute();
    void ActDownExecute();
    // The value editor's two buttons on a row of the field grid.
    void SelectFieldValue(int row);
    void DeleteFieldValue(int row);

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildUi();
    QWidget* BuildStep1();
    QWidget* BuildStep2();
    QWidget* BuildStep3();
    QWidget* BuildSqlPage();
    QAction* NewAction(const char* name, void (TFormReportCreator::*handler)());
    QToolButton* ButtonFor(QAction* action);
    void RetranslateUi();

    void FillChoiceLists();
    void FillTemplates();
    void RefillWeighingTypes();
    void RefillFieldNames();
    void RefillSortFields();
    void BindControls();
    void UnbindControls();
    void HookEvents();

    void ShowPage(TPage page);
    void ApplyDateRule();
    void OnScaleChanged();
    void OnWeighingTypeChanged();
    void OnTemplateChanged();
    void OnReportTypeChanged();
    void ApplyActionRule();
    void LoadTemplate();
    qint32 ChosenTemplateId() const;
    void ShowInputValue(const char* propertyName);
    bool CanSaveTemplates() const;
    void CommitPendingEdit();
    void CapSqlText();

    TManagerReports* FManager;
    TInputForReport& FInput;
    TDataSourceReportFields* FFieldsSource = nullptr;
    QList<QWidget*> FBound;
    bool FLoading = false;
    bool FSqlAllowed = false;

    QLabel* LblStep = nullptr;
    QStackedWidget* pcReportCreator = nullptr;

    // Step 1
    QWidget* GrpDates = nullptr;
    QRadioButton* rbDateToday = nullptr;
    QRadioButton* rbDateWeek = nullptr;
    QRadioButton* rbDateMonth = nullptr;
    QRadioButton* rbDateCustomDate = nullptr;
    QRadioButton* rbDatePeriod = nullptr;
    QDateEdit* deDateCustom = nullptr;
    QDateTimeEdit* deDateStart = nullptr;
    QDateTimeEdit* deDateStop = nullptr;
    QWidget* GrpCriteria = nullptr;
    QLabel* LblScale = nullptr;
    QComboBox* cmbBoxScale = nullptr;
    QLabel* LblWeightingType = nullptr;
    QComboBox* cmbBoxWeightingType = nullptr;
    QWidget* GrpTemplates = nullptr;
    QComboBox* cmbBoxTemplates = nullptr;

    // Step 2
    TGridTableView* gridFields = nullptr;
    TReportFieldsGrid* FGridModel = nullptr;

    // Step 3
    QWidget* GrpSorting = nullptr;
    QLabel* LblSortField = nullptr;
    QComboBox* cmbBoxSortField = nullptr;
    QRadioButton* rbSortUp = nullptr;
    QRadioButton* rbSortDown = nullptr;
    QWidget* GrpOptions = nullptr;
    QLabel* LblUnits = nullptr;
    QComboBox* cmbUnits = nullptr;
    QLabel* LblRounding = nullptr;
    QComboBox* cmbRounding = nullptr;
    QLabel* LblReportType = nullptr;
    QComboBox* cmbReportType = nullptr;
    QLabel* LblAlign = nullptr;
    QComboBox* cmbReportAlignCol = nullptr;
    QCheckBox* chbStatictics = nullptr;
    QWidget* GrpOrientation = nullptr;
    QRadioButton* rbPortrait = nullptr;
    QRadioButton* rbLandscape = nullptr;
    QCheckBox* chBoxClose = nullptr;

    // SQL page
    QPlainTextEdit* reSqlCommand = nullptr;
    QLabel* LblSqlIn = nullptr;
    QLabel* LblSqlOut = nullptr;
    QLabel* LblSqlInText = nullptr;
    QLabel* LblSqlOutText = nullptr;

    QAction* actStep1Forward = nullptr;
    QAction* actClose = nullptr;
    QAction* actAttrCheckAll = nullptr;
    QAction* actAttrUncheckAll = nullptr;
    QAction* actUp = nullptr;
    QAction* actDown = nullptr;
    QAction* actStep2Back = nullptr;
    QAction* actStep2Forward = nullptr;
    QAction* actDoReport = nullptr;
    QAction* actExportReport = nullptr;
    QAction* actSaveTemplate = nullptr;
    QAction* actSqlCommand = nullptr;
    QAction* actStep3Back = nullptr;
    QAction* akcFinish = nullptr;
    QAction* actSqlBack = nullptr;
    QAction* actSqlSave = nullptr;
};

// Puts the ribbon's "Report wizard" command through to the wizard.
void InstallReportCreatorCommand();

#pragma once

#include "cDataSourceReportFields.h"
#include "cItemAttributeType.h"
#include "cItemReports.h"
#include "cItemSerializeDb.h"
#include "cServiceReports.h"
#include "uResultRec.h"
#include "uWeighingReportRun.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;
class TFormProgress;
class TReportTable;

// The criteria, fields and statistics of one report run. The wizard has its
// own; every other run (a stored report, a list window's report, a total
// report) makes a new one, so no run changes what the wizard shows.
class TReportRequest {
public:
    TReportRequest();
    TInputForReport& Input() { return *input_; }
    const TInputForReport& Input() const { return *input_; }
    TReportFieldList Fields;
    TReportStatsList Stats;

private:
    std::unique_ptr<TInputForReport> input_;
};

// Where a report goes: printed silently (then never previewed), previewed,
// and/or written as a PDF into a folder.
struct TReportOutput {
    bool Print = false;
    bool Preview = false;
    bool ExportPdf = false;
    QString PdfFolder;
    QString PrinterName; // empty: the default printer
    bool ShowProgress = false;
    QWidget* Owner = nullptr;
};

// The rows of a list window's grid as a report reads them: the visible
// columns in display order with the data field each shows, and a cell's
// value by row and visible column.
struct TReportGridView {
    struct TColumn {
        QString FieldName; // the data field the column shows ("VALUE_NET", "ID", ...)
        QString Caption;
    };
    QList<TColumn> Columns;
    int RowCount = 0;
    std::function<QVariant(int row, int column)> Value;  // the stored value
    std::function<QString(int row, int column)> Display; // the text the grid shows
};

// The report manager: the wizard's criteria and field lists, the stored
// report definitions ("templates"), the weighing report from a template
// (preview, silent print, PDF) and its export, the grid report of a list
// window and the total report of a weighing. One report runs at a time:
// the progress window lets events in during a fill, and a second run then
// is refused.
class TManagerReports {
public:
    static TManagerReports* GetInstance();
    static void FreeInstance();
    ~TManagerReports();

    // What the head of a report and the fill look up; the managers unless a
    // test gives its own.
    struct TLookups {
        std::function<TReportHeadTexts(const TInputForReport& input)> HeadTexts;
        std::function<qint32()> MinAttributeType;
        std::function<qint32()> MaxAttributeType;
        std::function<QString()> TemplatesFolder;
        std::function<QDateTime()> Now;
    };
    void SetLookups(TLookups lookups);
    TServiceReports& Service() { return service_; }
    TServiceSerializeDB& Store() { return store_; }

    // ---- the wizard's criteria and fields
    TReportRequest& Wizard() { return wizard_; }
    TInputForReport& Input() { return wizard_.Input(); }
    TReportFieldList& ReportFields() { return wizard_.Fields; }
    TAttributeTypeList& AttributeTypes() { return attributeTypes_; }
    void LoadReportFields();
    void ClearLists();
    void ClearFieldsModified();
    bool AnyFieldModified() const;
    TDataSourceReportFields* GetFieldsDataSource();
    void SetFieldFilter(int row, qint32 idValue, const QString& valueStr);
    bool MoveFieldDown(int row);
    bool MoveFieldUp(int row);
    // The fields offered as sort field: ID = IdField, name = the field's.
    const QList<std::shared_ptr<TItemDBBase>>& GetSortFields();
    void SetStatistics(const TReportStatsList& rows);

    // The fields of a weighing type into a run's own list.
    void LoadReportFields(TReportRequest& request);
    static QString GetSortCaption(const TInputForReport& input, const TReportFieldList& fields);
    static qint32 GetChartGroupField(const TReportFieldList& fields);
    static QList<qint32> GetChartValueFields(const TReportFieldList& fields);
    static TReportChartData BuildChartData(const TReportFieldList& fields, qint32 groupId,
                                           const QList<qint32>& valueIds, const TReportTable& table);

    // ---- stored definitions
    const TItemSerializeDbList& GetTemplates();
    TItemSerializeDbList& EditTemplates() { return editTemplates_; }
    void CopyTemplatesForEdit();
    void ClearEditTemplates() { editTemplates_.clear(); }
    void MarkTemplatesForReload() { reloadTemplates_ = true; }
    TItemSerializeDbPtr FindTemplate(qint32 id);
    qint32 FindTotalTemplate(qint32 idWeightingType);
    // The wizard's criteria and fields as a new definition.
    void SaveTemplate(const QString& name, bool showInMenu, bool dateChangeEnabled, TResultRec& result);
    void ValidateTemplates(TResultRec& result);
    // Saves the modified rows of the edit copy; success without a write
    // when nothing changed.
    void SaveTemplateList(bool changed, TResultRec& result);
    // Marks a row of the edit copy deleted when the user may change it
    // (canModify: the access check of the reports right with the row's author).
    void DeleteTemplate(int row, const std::function<bool(qint32 idAuthor)>& canModify, TResultRec& result);
    void LoadTemplateInput(qint32 id, TInputForReport& input);
    void GetReportListTemplate(qint32 id, TReportFieldList& fields);
    // A definition's criteria and fields in a run of its own.
    std::unique_ptr<TReportRequest> RequestFromTemplate(qint32 id);
    // The definitions shown in the menu (ID, name).
    QList<QPair<qint32, QString>> MenuTemplates();

    // The names a definition stores of the criteria by date type, and of a field.
    static QStringList StoredInputProperties(qint32 dateType);
    static QStringList StoredFieldProperties();

    // ---- reports
    TResultRec ShowReport(TReportRequest& request, const TReportOutput& output,
                          const TReportGridView* grid = nullptr);
    // fileName empty: asks with a save dialog.
    TResultRec ExportToFile(TReportRequest& request, const QString& fileName, bool showProgress,
                            QWidget* owner = nullptr);
    // The total report of a weighing: the total definition of its type over
    // the range of its custom block.
    TResultRec PrintTotalReport(qint32 idScale, qint32 customValue4, const TReportOutput& output,
                                qint32 idWeighing, qint32 idWeightingType);
    bool IsRunning() const { return running_; }

    // ---- fixed-layout reports (uFixedReports.cpp): fixed queries over one
    // period with templates of their own. The report goes where output says;
    // with none of print, preview and PDF the first table is exported to
    // exportFile, asked for with a save dialog when it is empty. An invalid
    // date is no bound.
    TResultRec ShowCheckweigherReport(const TReportOutput& output, const QDateTime& dateStart,
                                      const QDateTime& dateStop, const QString& exportFile = QString());
    TResultRec ShowBarcodeScannerReport(const TReportOutput& output, const QDateTime& dateStart,
                                        const QDateTime& dateStop, const QString& exportFile = QString());
    TResultRec ShowEWeighingReport(const TReportOutput& output, const QDateTime& dateStart,
                                   const QDateTime& dateStop, const QString& exportFile = QString());

    // Grid mode.
    static void CreateBasicStatsColumn(const TReportGridView& view, TReportFieldList& fields);
    static void FillFromGrid(const TReportGridView& view, qint32 unit, TReportTable& table);

    // ---- report e-mails (uReportEmails.cpp). Neither shows a message; done
    // runs on context's thread (nothing when context is gone by then).
    // Mails the due subscriptions (templateId 0) or one template's in all
    // its periods: the reports are made here, sent on a worker over one
    // connection, and each period's history row is written when the worker
    // is done. done gets every failure's text, one a line; "No items to
    // send!" when nothing was due; empty after a clean run.
    void SendReportEmails(qint32 templateId, QObject* context,
                          std::function<void(const QString& errorText)> done);
    bool IsSendingEmails() const { return sendingEmails_; }
    // Mails the weighings of one series as a fixed sheet (net in tonnes) to
    // the configured receiver, the later receivers as Bcc. done gets empty
    // after the mail went or when e-mail is off or has no host or receiver,
    // "NO DATA" for a series without weighings (nothing is mailed), else
    // the reason it failed.
    void EmailSeriesReport(qint32 seriesId, QObject* context,
                           std::function<void(const QString& errorText)> done);

    // Where the last PDF went (tests, messages).
    QString LastPdfPath() const { return lastPdfPath_; }

    // The progress window of a fill.
    void ShowProgress(QWidget* owner);
    void CloseProgress();
    int ProgressCallback(const QString& text, bool isCaption);

private:
    TManagerReports();
    bool PrepareFields(TReportRequest& request, bool forExport, TWeighingReportLayout& layout);
    TReportHeadTexts HeadTexts(const TInputForReport& input, const TReportFieldList& fields) const;
    QDateTime Now() const;
    QList<TSerializedEntry> Entries(TReportFieldList& fields) const;
    TResultRec Output(const std::shared_ptr<TReportRun>& run, std::shared_ptr<const void> data,
                      const TReportOutput& output);
    QString AskExportPath(QWidget* owner) const;
    struct TFixedReport;
    TResultRec ShowFixedReport(const TFixedReport& report, const TReportOutput& output,
                               const QDateTime& dateStart, const QDateTime& dateStop,
                               const QString& exportFile);

    static TManagerReports* instance_;

    TReportRequest wizard_;
    TServiceReports service_;
    TServiceSerializeDB store_;
    TAttributeTypeList attributeTypes_;
    QList<std::shared_ptr<TItemDBBase>> sortFields_;
    std::unique_ptr<TDataSourceReportFields> fieldsSource_;
    TItemSerializeDbList templates_;
    TItemSerializeDbList editTemplates_;
    bool reloadTemplates_ = true;
    TLookups lookups_;
    bool running_ = false;
    bool sendingEmails_ = false;
    QPointer<TFormProgress> progress_;
    QString lastPdfPath_;
};

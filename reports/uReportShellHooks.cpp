/*
 * Connects the report manager with the windows and station logic that ask for reports.
 * InstallReportShellHooks fills their callbacks once; the report callbacks build a request or
 * output, call TManagerReports and, where a user is waiting, pass the result to ShowReportOutcome.
 * Stored reports come in through RunCustomReport, which may ask for dates first, and the list's
 * rows through GridViewOf, which reads the window's model live.
 */
#include "uReportShellHooks.h"

#include "cItemDates.h"
#include "cManagerCustomScale.h"
#include "cManagerReports.h"
#include "frmAppMessages.h"
#include "frmDatesItem.h"
#include "frmMainVagomir.h"
#include "frmReportCreator.h"
#include "frmReportTemplates.h"
#include "frmWeightingList.h"
#include "frmWeightingListGrid.h"
#include "uDriverTextProcessor.h"
#include "uFixedReports.h"
#include "uListStatisticsReports.h"
#include "uWeighingListReportHooks.h"

#include <QAbstractProxyModel>

// A failure without a reason shows nothing, nor does a success without a notice.
void ShowReportOutcome(const TResultRec& result) {
    if (!result.IsOk && !result.Info.isEmpty())
        ShowErrorMessage(result.Info);
    else if (result.IsOk && !result.InfoMessage.isEmpty())
        ShowWarningMessage(result.InfoMessage);
}

namespace {

TReportOutput PreviewOver(QWidget* owner) {
    TReportOutput output;
    output.Preview = true;
    output.ShowProgress = true;
    output.Owner = owner;
    return output;
}

// The period of a definition whose dates may change, asked just before it
// runs: one date for "selected date", a range with times for "date range".
bool AskForDates(TInputForReport& input, QWidget* owner) {
    TItemDates dates;
    // Type 2 has one date and type 3 a range; other types have nothing to ask and run at once.
    if (input.DateType() == 2) {
        dates.SetItemDate1(input.CustomDate().isValid() ? input.CustomDate() : QDateTime::currentDateTime());
    } else if (input.DateType() == 3) {
        dates.WithTime = true;
        dates.SetItemDate1(input.DateStart());
        dates.SetItemDate2(input.DateStop());
    } else {
        return true;
    }
    // The answers go into the input after this point, so Cancel leaves the criteria as they were.
    if (!TFormDatesItem::Execute(owner, &dates))
        return false;
    if (dates.WithTime) {
        input.SetDateStart(dates.ItemDate1());
        input.SetDateStop(dates.ItemDate2());
    } else {
        input.SetCustomDate(dates.ItemDate1());
    }
    return true;
}

} // namespace

void RunCustomReport(qint32 reportId, int mode, QWidget* owner) {
    TManagerReports* manager = TManagerReports::GetInstance();
    // The stored report may be gone since the button was made; then nothing runs.
    const TItemSerializeDbPtr definition = manager->FindTemplate(reportId);
    if (!definition)
        return;
    std::unique_ptr<TReportRequest> request = manager->RequestFromTemplate(reportId);
    if (definition->IsChangeable() && !AskForDates(request->Input(), owner))
        return;
    // Modes other than 1 export.
    const TResultRec result = mode == 1 ? manager->ShowReport(*request, PreviewOver(owner))
                                        : manager->ExportToFile(*request, QString(), true, owner);
    ShowReportOutcome(result);
}

// The view's functions keep the model's pointer, so use the view while the window lives. The row
// count is taken now.
TReportGridView GridViewOf(const TFormWeightingList& list) {
    TReportGridView view;
    const QAbstractItemModel* model = list.GridModel();
    if (!model)
        return view;
    // The field names are in the source model's definitions, while rows and values are read
    // through the proxy, so the report gets the order and filter that the proxy applies.
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model);
    const auto* source =
        qobject_cast<const TDataSourceWeightingListView*>(proxy ? proxy->sourceModel() : model);
    const QList<int> columns = list.VisibleGridColumns();
    for (int column : columns) {
        TReportGridView::TColumn entry;
        if (source && column >= 0 && column < source->Defs().size())
            entry.FieldName = source->Defs()[column].Field;
        entry.Caption = model->headerData(column, Qt::Horizontal).toString();
        view.Columns.append(entry);
    }
    view.RowCount = model->rowCount();
    // column counts the visible columns: with 0, 2 and 5 shown, column 1 reads model column 2. The
    // list of columns is copied into the function. The raw value comes first, and the displayed
    // one stands in when there is none.
    view.Value = [model, columns](int row, int column) {
        const QModelIndex index = model->index(row, columns[column]);
        const QVariant raw = model->data(index, TDataSourceWeightingListView::RawValueRole);
        return raw.isValid() ? raw : model->data(index);
    };
    view.Display = [model, columns](int row, int column) {
        return model->data(model->index(row, columns[column])).toString();
    };
    return view;
}

void InstallReportShellHooks() {
    TWeighingListReportHooks& list = WeighingListReportHooks();
    list.ReportGrid = [](TFormWeightingList& window) {
        TReportRequest request;
        TListReports::SetupFromList(request, window);
        const TReportGridView view = GridViewOf(window);
        ShowReportOutcome(TManagerReports::GetInstance()->ShowReport(request, PreviewOver(&window), &view));
    };
    list.TotalTemplateExists = [] { return TManagerReports::GetInstance()->FindTotalTemplate(0) > 0; };
    list.ReportTotal = [](TFormWeightingList& window, qint32 idWeighing) {
        if (idWeighing <= 0)
            return;
        TReportOutput output;
        output.Preview = true;
        output.Owner = &window;
        // Here the weighing names the total, with scale and counter 0; the station's call below
        // does the reverse.
        ShowReportOutcome(TManagerReports::GetInstance()->PrintTotalReport(0, 0, output, idWeighing, 0));
    };

    // Unattended: nothing is shown; the manager logs a report that failed.
    TManagerCustomScale::GetInstance()->PrintTotalReport = [](const TTotalReportRequest& request) {
        TReportOutput output;
        output.Print = request.Print;
        output.PrinterName = request.PrinterName;
        output.ExportPdf = request.IsPdfActive;
        output.PdfFolder = request.PdfFolder;
        TManagerReports::GetInstance()->PrintTotalReport(request.IdScale, request.Counter, output, 0,
                                                         request.IdWeightingType);
    };

    TFormMainVagomir::THooks& shell = TFormMainVagomir::Hooks();
    shell.MenuReports = [] {
        QList<TShellButton> buttons;
        TManagerReports* manager = TManagerReports::GetInstance();
        // Marked before reading, so templates changed since the last call appear among the
        // buttons.
        manager->MarkTemplatesForReload();
        for (const auto& [id, name] : manager->MenuTemplates())
            buttons.append({id, name, name, false});
        return buttons;
    };
    shell.RunCustomReport = [](qint32 reportId, int mode) {
        // The main window is looked up when the report is run, because it doesn't exist yet when
        // the hook is set.
        RunCustomReport(reportId, mode, TFormMainVagomir::Instance());
    };
    InstallFixedReportShellHooks();
    InstallReportCreatorCommand();
    InstallReportTemplatesCommand();
}

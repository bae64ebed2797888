/*
 * Lists logged weighing events of a chosen period in a read-only, filterable grid, with at most
 * one such window held at a time. The constructor only builds the window; actElemRefreshExecute
 * starts the loading. It takes the statement for the two dates from TManagerCustomScale and hands
 * it to FSource, whose LoadFinished signal brings the outcome to the grid. Rows hold scale
 * numbers, so the source is given a table of names to show instead, renewed before each load.
 */
#include "frmWeightingLogList.h"

#include "cManagerCustomScale.h"
#include "cManagerScales.h"
#include "frmAppMessages.h"
#include "uExceptionHandler.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QList<TGridColumn> LogColumns() {
    using C = TDataSourceWeighingLog;
    // Sized by colInfoDetails, which therefore has to remain the highest column index: the calls
    // below write by index and do not extend the list.
    QList<TGridColumn> columns(C::colInfoDetails + 1);
    auto set = [&columns](int index, const char* name, TColumnKind kind, TFilterKind filter, bool hidden) {
        TGridColumn& column = columns[index];
        column.Name = QString::fromLatin1(name);
        column.Kind = kind;
        column.Filter = filter;
        column.Hidden = hidden;
    };
    set(C::colId, "columnID", TColumnKind::Number, TFilterKind::None, true);
    set(C::colDate, "columnDate", TColumnKind::DateTime, TFilterKind::None, false);
    set(C::colScale, "columnScale", TColumnKind::Text, TFilterKind::BeginsWith, false);
    set(C::colWgtNbr, "columnWgtNbr", TColumnKind::Text, TFilterKind::Contains, false);
    set(C::colType, "columnType", TColumnKind::Number, TFilterKind::None, true);
    set(C::colStatus, "columnStatus", TColumnKind::Text, TFilterKind::None, true);
    set(C::colInfo, "columnInfo", TColumnKind::Text, TFilterKind::Contains, false);
    set(C::colInfoDetails, "columnInfoDetails", TColumnKind::Text, TFilterKind::Contains, false);
    return columns;
}

QDateTime StartOfToday() {
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// Ends at the last millisecond, so that with StartOfToday the preset period spans the entire
// current day.
QDateTime EndOfToday() {
    return QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999));
}

} // namespace

// Field names stand in the same order as the columns set up in LogColumns. A new column needs an
// entry in both places and a caption in RetranslateUi.
TDataSourceWeighingLog::TDataSourceWeighingLog(QObject* parent)
    : TListSource(
          LogColumns(),
          {"ID", "LOG_DATE", "ID_SCALE", "WEIGHING_NBR", "ID_WEIGHTING_TYPE", QString(), "INFO", "LOG_DATA"},
          parent) {}

// Rows already loaded are kept; only the scale column is announced as changed, so open views
// redraw it with the new names. An empty list has no last row to build an index from, hence the
// check.
void TDataSourceWeighingLog::SetScaleNames(QHash<qint32, QString> names) {
    FScaleNames = std::move(names);
    if (rowCount() > 0)
        emit dataChanged(index(0, colScale), index(rowCount() - 1, colScale));
}

// Scale numbers are turned into names when read, not when loaded. A row with scale 3 shows the
// name stored under 3, or an empty text if there is none; zero or a negative number gives an empty
// cell. The type column hides such values in the same way but keeps its number.
QVariant TDataSourceWeighingLog::Value(int row, int column) const {
    switch (column) {
    case colScale: {
        const qint64 scale = IntegerAt(row, colScale);
        return scale > 0 ? QVariant(FScaleNames.value(qint32(scale))) : QVariant();
    }
    case colType: {
        const qint64 type = IntegerAt(row, colType);
        return type > 0 ? QVariant(qint32(type)) : QVariant();
    }
    default:
        return TListSource::Value(row, column);
    }
}

// ---------------------------------------------------------------------------

QPointer<TFormWeightingLogList> TFormWeightingLogList::FInstance;

// FInstance is a QPointer and turns null by itself when the window is deleted, so the next call
// builds a new one. Callers should not keep the returned pointer beyond the window's closing.
TFormWeightingLogList* TFormWeightingLogList::GetInstance() {
    if (!FInstance)
        FInstance = new TFormWeightingLogList();
    return FInstance;
}

TFormWeightingLogList* TFormWeightingLogList::Open() {
    TFormWeightingLogList* form = GetInstance();
    form->ShowInWorkspace();
    return form;
}

TFormWeightingLogList::TFormWeightingLogList(QWidget* parent) : TFormAncestorForMDIChild(parent) {
    setObjectName(QStringLiteral("FormWeightingLogList"));
    // Closing destroys the form instead of hiding it; reopening therefore starts with today's
    // dates again.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("bmbLogs"));
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    actElemRefresh = FToolBar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString(), this,
                                         &TFormWeightingLogList::actElemRefreshExecute);
    actElemRefresh->setObjectName(QStringLiteral("actElemRefresh"));
    actElemRefresh->setShortcut(QKeySequence::Refresh);
    FToolBar->addSeparator();
    // Adds a label and an editor to the toolbar; the label's name is the editor's plus "Label", by
    // which RetranslateUi finds it.
    auto addDateEditor = [this](const char* name, const QDateTime& value) {
        auto* label = new QLabel(FToolBar);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        label->setContentsMargins(6, 0, 4, 0);
        FToolBar->addWidget(label);
        auto* editor = new QDateTimeEdit(value, FToolBar);
        editor->setObjectName(QString::fromLatin1(name));
        editor->setCalendarPopup(true);
        editor->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        FToolBar->addWidget(editor);
        return editor;
    };
    beiDateStart = addDateEditor("beiDateStart", StartOfToday());
    beiDateStop = addDateEditor("beiDateStop", EndOfToday());
    FToolBar->addSeparator();
    actClose = FToolBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this,
                                   &TFormWeightingLogList::actCloseExecute);
    actClose->setObjectName(QStringLiteral("actClose"));
    layout->addWidget(FToolBar);

    FSource = new TDataSourceWeighingLog(this);
    gridLogs = new TGridView(this);
    gridLogs->setObjectName(QStringLiteral("gridLogs"));
    gridLogs->SetReadOnly(true);
    gridLogs->SetFilterRowVisible(true);
    gridLogs->SetSourceModel(FSource);
    // A load that fails after it was started ends up here: the error goes to the log and also to
    // the grid, which is told the outcome in either case.
    connect(FSource, &TListSource::LoadFinished, this, [this](bool ok, const QString& error) {
        if (!ok)
            TExceptionLog::Write(error, QStringLiteral("EDatabaseError"),
                                 QStringLiteral("TFormWeightingLogList"));
        gridLogs->ShowLoadEnd(ok, error);
    });
    // Column widths can be set only now, because the header has no sections until the model is
    // attached.
    QHeaderView* header = gridLogs->View()->horizontalHeader();
    header->setStretchLastSection(true);
    header->resizeSection(TDataSourceWeighingLog::colDate, 150);
    header->resizeSection(TDataSourceWeighingLog::colScale, 140);
    header->resizeSection(TDataSourceWeighingLog::colWgtNbr, 110);
    header->resizeSection(TDataSourceWeighingLog::colInfo, 220);
    layout->addWidget(gridLogs, 1);

    ReloadScaleNames();
    // Comes last, since it needs the toolbar labels, the source and the grid.
    RetranslateUi();
}

TFormWeightingLogList::~TFormWeightingLogList() {
    // The source and the grid are both children and are deleted after this body has run. Detaching
    // the model while both still exist keeps the grid from using a source that is deleted before
    // it.
    gridLogs->SetSourceModel(nullptr);
}

void TFormWeightingLogList::RetranslateUi() {
    setWindowTitle(tr("Events list"));
    actElemRefresh->setText(tr("Refresh"));
    actClose->setText(tr("Close"));
    if (auto* label = FToolBar->findChild<QLabel*>(QStringLiteral("beiDateStartLabel")))
        label->setText(tr("Begin"));
    if (auto* label = FToolBar->findChild<QLabel*>(QStringLiteral("beiDateStopLabel")))
        label->setText(tr("End"));
    const QStringList captions = {tr("ID"),   tr("Date"),   tr("Scale"),       tr("Weighing nr"),
                                  tr("Type"), tr("Status"), tr("Information"), tr("Details")};
    // Captions are assigned by position, so their order has to match the column indexes, hidden
    // columns included.
    for (int column = 0; column < captions.size(); ++column)
        FSource->setHeaderData(column, Qt::Horizontal, captions[column]);
    gridLogs->SetEmptyText(strtxtNoData());
}

void TFormWeightingLogList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForMDIChild::changeEvent(event);
}

// Builds the table anew each time, so renamed, added or removed scales show up correctly at the
// next refresh.
void TFormWeightingLogList::ReloadScaleNames() {
    QHash<qint32, QString> names;
    if (TManagerScales* scales = TManagerScales::GetInstance())
        for (const auto& scale : scales->GetScales())
            names.insert(scale->Id(), scale->Name());
    FSource->SetScaleNames(std::move(names));
}

// Takes a window class name and reloads only if it is this one; the comparison is exact, so the
// text has to follow a renaming of the class.
void TFormWeightingLogList::RefreshIfClass(const QString& className) {
    if (className == QLatin1String("TFormWeightingLogList"))
        actElemRefreshExecute();
}

void TFormWeightingLogList::actElemRefreshExecute() {
    // A refresh drops the user's filters and sorting, so the new rows appear complete and in the
    // order they are delivered.
    gridLogs->ClearFiltersAndSort();
    ReloadScaleNames();
    // Reports a success without text before the new load, replacing an error that an earlier load
    // may have passed to the grid.
    gridLogs->ShowLoadEnd(true, QString());
    QString error;
    // Start reports immediate refusals through its return value and the error text, and these get
    // a message box; errors during loading arrive through LoadFinished instead. A refusal without
    // text is passed over silently.
    if (!FSource->Start(TManagerCustomScale::WeighingLogStatement(-1, 0, beiDateStart->dateTime(),
                                                                  beiDateStop->dateTime()),
                        &error) &&
        !error.isEmpty())
        ShowWarningMessage(error);
}

bool TFormWeightingLogList::IsListLoading() const {
    return FSource->IsLoading();
}

void TFormWeightingLogList::actCloseExecute() {
    // Inside the workspace the surrounding MDI frame is closed, which closes the form within it;
    // without a frame the form closes itself.
    if (QMdiSubWindow* frame = SubWindow())
        frame->close();
    else
        close();
}

#include "frmWeightingLogList.h"

#include "cManagerCustomScale.h"
#include "cManagerScales.h"
#include "frmAppMessages.h"
#include "uListKitView.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QList<TGridColumn> LogColumns() {
    using C = TDataSourceWeighingLog;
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

// A field of the current row by name, whatever case the driver reports.
QVariant Field(const QSqlQuery& query, const QSqlRecord& record, const char* name) {
    const int index = record.indexOf(QString::fromLatin1(name));
    return index < 0 ? QVariant() : query.value(index);
}

QDateTime StartOfToday() {
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

QDateTime EndOfToday() {
    return QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999));
}

} // namespace

TDataSourceWeighingLog::TDataSourceWeighingLog(QObject* parent) : TGridDataSource(LogColumns(), parent) {}

void TDataSourceWeighingLog::LoadFrom(QSqlQuery& query) {
    beginResetModel();
    FRows.clear();
    const QSqlRecord record = query.record();
    while (query.next()) {
        TWeighingLogRow row;
        row.Id = Field(query, record, "ID").toInt();
        row.LogDate = Field(query, record, "LOG_DATE").toDateTime();
        row.IdScale = Field(query, record, "ID_SCALE").toInt();
        row.WeighingNbr = Field(query, record, "WEIGHING_NBR").toString();
        row.IdWeightingType = Field(query, record, "ID_WEIGHTING_TYPE").toInt();
        row.Info = Field(query, record, "INFO").toString();
        row.LogData = Field(query, record, "LOG_DATA").toString();
        FRows.append(row);
    }
    endResetModel();
}

void TDataSourceWeighingLog::Clear() {
    beginResetModel();
    FRows.clear();
    endResetModel();
}

void TDataSourceWeighingLog::SetScaleNames(QHash<qint32, QString> names) {
    FScaleNames = std::move(names);
    if (!FRows.isEmpty())
        emit dataChanged(index(0, colScale), index(int(FRows.size()) - 1, colScale));
}

QVariant TDataSourceWeighingLog::Value(int row, int column) const {
    const TWeighingLogRow& item = FRows.at(row);
    switch (column) {
    case colId:
        return item.Id;
    case colDate:
        return item.LogDate;
    case colScale:
        return item.IdScale > 0 ? QVariant(FScaleNames.value(item.IdScale)) : QVariant();
    case colWgtNbr:
        return item.WeighingNbr;
    case colType:
        return item.IdWeightingType > 0 ? QVariant(item.IdWeightingType) : QVariant();
    case colInfo:
        return item.Info;
    case colInfoDetails:
        return item.LogData;
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------

QPointer<TFormWeightingLogList> TFormWeightingLogList::FInstance;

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
    QHeaderView* header = gridLogs->View()->horizontalHeader();
    header->setStretchLastSection(true);
    header->resizeSection(TDataSourceWeighingLog::colDate, 150);
    header->resizeSection(TDataSourceWeighingLog::colScale, 140);
    header->resizeSection(TDataSourceWeighingLog::colWgtNbr, 110);
    header->resizeSection(TDataSourceWeighingLog::colInfo, 220);
    layout->addWidget(gridLogs, 1);

    ReloadScaleNames();
    RetranslateUi();
}

TFormWeightingLogList::~TFormWeightingLogList() {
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
    for (int column = 0; column < captions.size(); ++column)
        FSource->setHeaderData(column, Qt::Horizontal, captions[column]);
    gridLogs->SetEmptyText(strtxtNoData());
}

void TFormWeightingLogList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForMDIChild::changeEvent(event);
}

void TFormWeightingLogList::ReloadScaleNames() {
    QHash<qint32, QString> names;
    if (TManagerScales* scales = TManagerScales::GetInstance())
        for (const auto& scale : scales->GetScales())
            names.insert(scale->Id(), scale->Name());
    FSource->SetScaleNames(std::move(names));
}

void TFormWeightingLogList::RefreshIfClass(const QString& className) {
    if (className == QLatin1String("TFormWeightingLogList"))
        actElemRefreshExecute();
}

void TFormWeightingLogList::actElemRefreshExecute() {
    gridLogs->ClearFiltersAndSort();
    ReloadScaleNames();
    QSqlQuery query;
    TResultRec result;
    TManagerCustomScale::GetInstance()->SelectWeighingLog(-1, 0, query, beiDateStart->dateTime(),
                                                          beiDateStop->dateTime(), result);
    if (!result.IsOk) {
        FSource->Clear();
        if (!result.Info.isEmpty())
            ShowWarningMessage(result.Info);
        return;
    }
    FSource->LoadFrom(query);
}

void TFormWeightingLogList::actCloseExecute() {
    if (QMdiSubWindow* frame = SubWindow())
        frame->close();
    else
        close();
}

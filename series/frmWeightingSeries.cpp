/*
 * Loads the weighings of the checked series for one weighing type and shows them as a table,
 * optionally grouped by series, or as a line chart. Refresh looks at the current tab, lets the
 * manager prepare a request and hands it to FLoad. The callback stores the result, in the
 * manager's table for the grid or in FChart for the chart, and redraws. Regrouping and saving the
 * list reuse the stored table without a new load. Both tabs share one FLoad, so a refresh during a
 * running load does nothing.
 */
#include "frmWeightingSeries.h"

#include "cManagerAccessGroups.h"
#include "cManagerSeries.h"
#include "cManagerSettings.h"
#include "cManagerWeightingSeries.h"
#include "cManagerWeightingTypes.h"
#include "frmAppMessages.h"
#include "frmWeightingListExport.h"
#include "uCheckComboBox.h"
#include "uMessageTexts.h"
#include "uReportTableExport.h"
#include "uSeriesTableLoad.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <limits>

namespace {

// A summary mask such as "Net sum 0.0000": the number takes the place and
// the decimals of the mask's digits.
QString FormatSummary(const QString& mask, double value) {
    // Matches a run of 0 and # with an optional decimal part; group 1 holds the decimals, and its
    // length later sets the precision.
    static const QRegularExpression digits(QStringLiteral("[0#]+(?:[.,]([0#]+))?"));
    QRegularExpressionMatch match;
    qsizetype at = -1;
    // The loop keeps the last match, so digits earlier in the mask stay as text: "Top 10 0.00"
    // with 7.5 gives "Top 10 7.50" in a locale with a decimal point.
    for (auto it = digits.globalMatch(mask); it.hasNext();) {
        match = it.next();
        at = match.capturedStart();
    }
    // A mask without a placeholder still shows the number, appended with four decimals.
    if (at < 0)
        return mask + QLatin1Char(' ') + QLocale().toString(value, 'f', 4);
    QString text = mask;
    // For "Net sum 0.0000" group 1 is four long, so 12.5 becomes "12.5000". A mask with a plain
    // "0" has an empty group 1 and rounds to whole numbers. The decimal mark is the locale's, not
    // the mask's.
    text.replace(at, match.capturedLength(), QLocale().toString(value, 'f', int(match.capturedLength(1))));
    return text;
}

// Keeps the value as a variant in the display role instead of turning it into text, so the view
// does the formatting. The caller must hand the item to a model or a parent item, which then owns
// it.
QStandardItem* CellItem(const QVariant& value) {
    auto* item = new QStandardItem();
    item->setData(value, Qt::DisplayRole);
    item->setEditable(false);
    return item;
}

} // namespace

QPointer<TFormWeightingSeries> TFormWeightingSeries::FInstance;

TFormWeightingSeries* TFormWeightingSeries::GetInstance() {
    // The QPointer turns null when the window is destroyed, so the next call builds a new one.
    if (!FInstance)
        FInstance = new TFormWeightingSeries();
    return FInstance;
}

TFormWeightingSeries* TFormWeightingSeries::Open() {
    if (TManagerAccessGroups::GetInstance()->GetAccessLevel(RightWeightingSeries) <
        TManagerAccessGroups::LevelReadOnly) {
        ShowWarningMessage(strtxtFormMain006());
        return nullptr;
    }
    TFormWeightingSeries* form = GetInstance();
    // Must be read before ShowInWorkspace, which may create the frame. Only a frame that is new
    // gets the default size, cut down to the workspace; one already placed keeps the size the user
    // gave it.
    const bool placed = form->SubWindow();
    form->ShowInWorkspace();
    if (QMdiSubWindow* frame = form->SubWindow(); frame && !placed && frame->mdiArea())
        frame->resize(QSize(900, 560).boundedTo(frame->mdiArea()->viewport()->size()));
    return form;
}

TFormWeightingSeries::TFormWeightingSeries() : FLoad(new TSeriesTableLoad(this)) {
    setObjectName(QStringLiteral("FormWeightingSeries"));
    setWindowIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("barWeightingSeries"));
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FToolBar->setIconSize(QSize(16, 16));
    auto add = [this](const char* name, QStyle::StandardPixmap icon, auto slot) {
        QAction* action = FToolBar->addAction(style()->standardIcon(icon), QString(), this, slot);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    actClose = add("actClose", QStyle::SP_DialogCloseButton,
                   [this] { SubWindow() ? SubWindow()->close() : close(); });
    FToolBar->addSeparator();
    actElemRefresh = add("actElemRefresh", QStyle::SP_BrowserReload, [this] { actElemRefreshExecute(); });
    FToolBar->addSeparator();
    // Puts a label and a widget into one box and returns the toolbar's action for it. The label is
    // named after the widget plus "Label", and RetranslateUi finds it by that name.
    auto labelled = [this](QWidget* widget, const char* name) {
        auto* box = new QWidget(FToolBar);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(4, 0, 4, 0);
        auto* label = new QLabel(box);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        label->setBuddy(widget);
        row->addWidget(label);
        row->addWidget(widget);
        return FToolBar->addWidget(box);
    };
    cmbWeightingType = new QComboBox(this);
    cmbWeightingType->setObjectName(QStringLiteral("cmbWeightingType"));
    cmbWeightingType->setMinimumWidth(160);
    labelled(cmbWeightingType, "cmbWeightingType");
    chCmbSeries = new TCheckComboBox(this);
    chCmbSeries->setObjectName(QStringLiteral("chCmbSeries"));
    chCmbSeries->setMinimumWidth(200);
    labelled(chCmbSeries, "chCmbSeries");
    chbGroupSeries = new QCheckBox(this);
    chbGroupSeries->setObjectName(QStringLiteral("chbGroupSeries"));
    QAction* groupItem = FToolBar->addWidget(chbGroupSeries);
    cmbAxisX = new QComboBox(this);
    cmbAxisX->setObjectName(QStringLiteral("cmbAxisX"));
    cmbAxisX->setMinimumWidth(140);
    QAction* axisItem = labelled(cmbAxisX, "cmbAxisX");
    FToolBar->addSeparator();
    actSaveList = add("actSaveList", QStyle::SP_DialogSaveButton, [this] { actSaveListExecute(); });
    actChartZoomIn = add("actChartZoomIn", QStyle::SP_ArrowUp, [this] { ChartZoom(1.25); });
    actChartZoomOut = add("actChartZoomOut", QStyle::SP_ArrowDown, [this] { ChartZoom(0.75); });
    actChartDefSize = add("actChartDefSize", QStyle::SP_TitleBarNormalButton, [this] { ChartFit(); });
    actChartSave = add("actChartSave", QStyle::SP_DialogSaveButton, [this] { actChartSaveExecute(); });
    // The chart's tools show their pictures only; their names are hints.
    for (QAction* action : {actChartZoomIn, actChartZoomOut, actChartDefSize, actChartSave})
        action->setPriority(QAction::LowPriority);
    // ApplyPageRules finds these two actions by name. A widget in a toolbar has to be shown or
    // hidden through its action, not through the widget itself.
    groupItem->setObjectName(QStringLiteral("itemGroupSeries"));
    axisItem->setObjectName(QStringLiteral("itemAxisX"));
    layout->addWidget(FToolBar);

    pcMainWeightings = new QTabWidget(this);
    pcMainWeightings->setObjectName(QStringLiteral("pcMainWeightings"));
    tsWeightings = new QWidget(pcMainWeightings);
    tsWeightings->setObjectName(QStringLiteral("tsWeightings"));
    auto* gridLayout = new QVBoxLayout(tsWeightings);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridWeightings = new QTreeView(tsWeightings);
    gridWeightings->setObjectName(QStringLiteral("gridWeightings"));
    gridWeightings->setAlternatingRowColors(true);
    gridWeightings->setUniformRowHeights(true);
    FGridModel = new QStandardItemModel(this);
    gridWeightings->setModel(FGridModel);
    gridLayout->addWidget(gridWeightings);
    tsChart = new QWidget(pcMainWeightings);
    tsChart->setObjectName(QStringLiteral("tsChart"));
    auto* chartLayout = new QVBoxLayout(tsChart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    FChartView = new QChart();
    chartWeightings = new QChartView(FChartView, tsChart);
    chartWeightings->setObjectName(QStringLiteral("chartWeightings"));
    chartWeightings->setRenderHint(QPainter::Antialiasing);
    chartWeightings->setRubberBand(QChartView::RectangleRubberBand);
    chartLayout->addWidget(chartWeightings);
    pcMainWeightings->addTab(tsWeightings, QString());
    pcMainWeightings->addTab(tsChart, QString());
    layout->addWidget(pcMainWeightings, 1);

    connect(pcMainWeightings, &QTabWidget::currentChanged, this, [this] { ApplyPageRules(); });
    connect(cmbWeightingType, &QComboBox::currentIndexChanged, this, [this] { WeightingTypeChanged(); });
    connect(chbGroupSeries, &QCheckBox::toggled, this, [this] { BuildGrid(); });

    // The types come first, because the axis choices depend on the selected type. Filling them
    // emits no signal, so WeightingTypeChanged is called by hand. ApplyPageRules also needs its
    // own call, since the tabs were added before currentChanged was connected.
    FillWeightingTypes();
    FillSeries();
    WeightingTypeChanged();
    pcMainWeightings->setCurrentWidget(tsWeightings);
    RetranslateUi();
    ApplyPageRules();
}

TFormWeightingSeries::~TFormWeightingSeries() {
    // The loaded table lives in the manager, not in the window, so it has to be closed here or it
    // would outlast the window.
    TManagerWeightingSeries::GetInstance()->CloseTable();
}

void TFormWeightingSeries::RetranslateUi() {
    setWindowTitle(tr("Series of measurement"));
    FToolBar->setWindowTitle(tr("Series of measurement"));
    actClose->setText(tr("Close"));
    actClose->setToolTip(tr("Close window"));
    actElemRefresh->setText(tr("Refresh"));
    actElemRefresh->setToolTip(tr("Refresh list"));
    actSaveList->setText(tr("Save list"));
    actSaveList->setToolTip(tr("Save weighings list to file"));
    actChartZoomIn->setText(tr("Zoom in"));
    actChartZoomOut->setText(tr("Zoom out"));
    actChartDefSize->setText(tr("Fit"));
    actChartSave->setText(tr("Save chart"));
    for (QAction* action : {actChartZoomIn, actChartZoomOut, actChartDefSize, actChartSave})
        action->setToolTip(action->text());
    // The three lookups are used without a null check, so the names must match those the
    // constructor gives through its labelled helper.
    findChild<QLabel*>(QStringLiteral("cmbWeightingTypeLabel"))->setText(tr("Weighing type"));
    findChild<QLabel*>(QStringLiteral("chCmbSeriesLabel"))->setText(tr("Series"));
    findChild<QLabel*>(QStringLiteral("cmbAxisXLabel"))->setText(tr("X axis"));
    chbGroupSeries->setText(tr("Grouping"));
    pcMainWeightings->setTabText(pcMainWeightings->indexOf(tsWeightings), tr("Weighings"));
    pcMainWeightings->setTabText(pcMainWeightings->indexOf(tsChart), tr("Charts"));
    // There is no axis until BuildChart has run once; value(0) then yields null and the title is
    // set later by BuildChart.
    if (QAbstractAxis* axis = FChartView->axes(Qt::Vertical).value(0))
        axis->setTitleText(strtxtFormWeightingSeries005());
}

void TFormWeightingSeries::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    TFormAncestorForMDIChild::changeEvent(event);
}

// Shows the tools of the current tab only: saving and grouping for the list, axis choice, zoom and
// chart saving for the chart. Runs on each tab change and once at the end of the constructor.
void TFormWeightingSeries::ApplyPageRules() {
    const bool list = pcMainWeightings->currentWidget() == tsWeightings;
    actSaveList->setVisible(list);
    actSaveList->setEnabled(list);
    FToolBar->findChild<QAction*>(QStringLiteral("itemGroupSeries"))->setVisible(list);
    FToolBar->findChild<QAction*>(QStringLiteral("itemAxisX"))->setVisible(!list);
    for (QAction* action : {actChartZoomIn, actChartZoomOut, actChartDefSize, actChartSave})
        action->setVisible(!list);
}

void TFormWeightingSeries::FillWeightingTypes() {
    // Clearing and filling a combo moves its current index. Without the blocker each move would
    // run WeightingTypeChanged on a half-filled list.
    const QSignalBlocker blocker(cmbWeightingType);
    cmbWeightingType->clear();
    TWeightingTypeList types;
    TManagerWeightingTypes::GetInstance()->LoadSeriesWeightingTypes(types);
    for (const TWeightingTypePtr& type : types)
        cmbWeightingType->addItem(type->Name(), type->Id());
    cmbWeightingType->setCurrentIndex(types.isEmpty() ? -1 : 0);
}

void TFormWeightingSeries::FillSeries() {
    chCmbSeries->ClearItems();
    TWeighingSeriesList series;
    TManagerSeries::GetInstance()->LoadSeries(0, false, series, false);
    // The ID travels as the item's tag; the refresh reads it back from the checked items to build
    // its request.
    for (const TWeighingSeriesPtr& item : series)
        chCmbSeries->AddCheckItem(item->Name(), item->Id());
}

// Rebuilds the axis choices for the selected type and picks the first. With no type or no choices
// the combo stays without a current item, which the refresh reads as AxisNone.
void TFormWeightingSeries::WeightingTypeChanged() {
    cmbAxisX->clear();
    if (cmbWeightingType->currentIndex() < 0)
        return;
    QList<std::shared_ptr<TItemDBBase>> choices;
    TManagerWeightingSeries::GetInstance()->GetChartAxisChoices(cmbWeightingType->currentData().toInt(),
                                                                choices);
    for (const auto& choice : choices)
        cmbAxisX->addItem(choice->Name(), choice->Id());
    cmbAxisX->setCurrentIndex(choices.isEmpty() ? -1 : 0);
}

// Checks in order that no load is running, that a weighing type is chosen and that at least one
// series is checked. A missing choice ends in a warning, and what is shown stays as it was. After
// that the current tab decides between table and chart.
void TFormWeightingSeries::actElemRefreshExecute() {
    if (FLoad->IsLoading())
        return;
    const bool list = pcMainWeightings->currentWidget() == tsWeightings;
    if (list)
        gridWeightings->setFocus();
    if (cmbWeightingType->currentIndex() < 0 || cmbWeightingType->currentData().toInt() <= 0) {
        ShowWarningMessage(strtxtFormWeightingSeries001());
        return;
    }
    QList<TManagerWeightingSeries::TSeriesRef> series;
    // Items whose tag is not a positive ID are left out, so checking only such items counts as no
    // series.
    for (const auto& [tag, name] : chCmbSeries->CheckedItems())
        if (tag.toInt() > 0)
            series.append({tag.toInt(), name});
    if (series.isEmpty()) {
        ShowWarningMessage(strtxtFormWeightingSeries004());
        return;
    }
    const qint32 type = cmbWeightingType->currentData().toInt();
    TManagerWeightingSeries* manager = TManagerWeightingSeries::GetInstance();
    QString error;
    if (list) {
        const auto request = manager->PrepareTable(type, 0, series);
        const bool started = FLoad->Start(
            request,
            [this](std::shared_ptr<TReportTable> table, const QString& failure) {
                // The table is stored first because BuildGrid reads it back from the manager.
                // Whatever was delivered is shown even when a failure text comes with it;
                // LoadEnded reports that text afterwards.
                TManagerWeightingSeries::GetInstance()->SetTable(*table);
                BuildGrid();
                LoadEnded(failure);
            },
            error);
        LoadStarted(started, error);
        return;
    }
    // FChart is prepared before the load with the names and IDs of the series but no points; the
    // callback adds the points later. It stays consistent meanwhile because a second refresh is
    // refused while the load runs.
    FChart = TWeighingSeriesForChart();
    FChart.IdWeightingType = type;
    FChart.AxisChoice =
        cmbAxisX->currentIndex() < 0 ? TWeighingSeriesForChart::AxisNone : cmbAxisX->currentData().toInt();
    FChart.Text = cmbAxisX->currentText();
    for (const auto& [id, name] : series)
        FChart.Series.append(TWeighingChartSeries{name, id, {}});
    // Without an axis there is nothing to load. BuildChart then clears the previous lines and
    // leaves empty axes.
    if (FChart.AxisChoice == TWeighingSeriesForChart::AxisNone) {
        BuildChart();
        return;
    }
    const auto request = manager->PrepareTable(type, FChart.AxisChoice, series);
    const bool started = FLoad->Start(
        request,
        [this](std::shared_ptr<TReportTable> table, const QString& failure) {
            TManagerWeightingSeries::AddChartPoints(FChart, *table);
            BuildChart();
            LoadEnded(failure);
        },
        error);
    LoadStarted(started, error);
}

// Called right after Start. A load that did not start will not reach LoadEnded, so the refresh
// action must stay enabled in that case.
void TFormWeightingSeries::LoadStarted(bool started, const QString& error) {
    if (!started) {
        ShowWarningMessage(error);
        return;
    }
    // One load at a time: the refresh waits for the running one.
    actElemRefresh->setEnabled(false);
}

void TFormWeightingSeries::LoadEnded(const QString& error) {
    actElemRefresh->setEnabled(true);
    if (!error.isEmpty())
        ShowWarningMessage(error);
}

bool TFormWeightingSeries::IsLoading() const {
    return FLoad->IsLoading();
}

// Rebuilds the whole model from the manager's table, so it can run after a load and again whenever
// grouping is toggled. An empty table leaves the grid blank. When grouped, each series gets a head
// row with its rows as children and the net sum and average in the head's net cell.
void TFormWeightingSeries::BuildGrid() {
    FGridModel->clear();
    const TReportTable& table = TManagerWeightingSeries::GetInstance()->Table();
    const int columns = table.ColumnCount();
    if (columns == 0)
        return;
    QStringList labels;
    for (int c = 0; c < columns; ++c)
        labels << table.Column(c).Label;
    FGridModel->setHorizontalHeaderLabels(labels);
    const int nameColumn = table.ColumnIndex(TManagerWeightingSeries::ColumnSeriesName());
    const int netColumn = table.ColumnIndex(TManagerWeightingSeries::ColumnNet());
    const bool grouped = chbGroupSeries->isChecked() && nameColumn >= 0;
    // Finds the first column that will be visible, skipping the name column when grouping hides
    // it. With column 0 hidden, the name in column 1 and the date in column 2, the caption goes to
    // column 2. The search stops at the last column, so the index is valid even if nothing is
    // visible.
    int captionColumn = 0;
    while (captionColumn < columns - 1 &&
           (!table.Column(captionColumn).Visible || (grouped && captionColumn == nameColumn)))
        ++captionColumn;

    auto rowItems = [&](int row) {
        QList<QStandardItem*> items;
        for (int c = 0; c < columns; ++c)
            items << CellItem(table.At(row, c));
        return items;
    };
    struct TGroup {
        QStandardItem* Head = nullptr;
        QStandardItem* NetCell = nullptr;
        double Sum = 0;
        int Count = 0;
    };
    QHash<QString, TGroup> groups;
    for (int row = 0; row < table.RowCount(); ++row) {
        if (!grouped) {
            FGridModel->appendRow(rowItems(row));
            continue;
        }
        // Groups are found by name, so the rows of a series need not be adjacent, and series with
        // equal names share one group. Heads appear in the order in which the names first occur.
        const QString name = table.At(row, nameColumn).toString();
        TGroup& group = groups[name];
        if (!group.Head) {
            QList<QStandardItem*> head;
            for (int c = 0; c < columns; ++c)
                head << CellItem(QVariant());
            // Children hang below the row's first cell; the name shows in
            // the first column the grid shows.
            group.Head = head.first();
            QStandardItem* caption = head.at(captionColumn);
            caption->setText(name);
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            group.NetCell = netColumn >= 0 ? head.at(netColumn) : nullptr;
            FGridModel->appendRow(head);
        }
        group.Head->appendRow(rowItems(row));
        if (netColumn >= 0) {
            // A cell that does not convert to a number adds 0 but still counts: 10, an empty cell
            // and 20 give a sum of 30 and an average of 10.
            group.Sum += table.At(row, netColumn).toDouble();
            ++group.Count;
        }
    }
    // The hash has no fixed order, which does not matter here: the heads are already in the model
    // and each pass writes only its own net cell.
    for (const TGroup& group : std::as_const(groups)) {
        if (!group.NetCell)
            continue;
        const double average = group.Count > 0 ? group.Sum / group.Count : 0.0;
        // Sum and average share the cell on two lines, which is why uniform row heights are
        // switched off for a grouped grid below.
        group.NetCell->setText(FormatSummary(strtxtFormWeightingSeries002(), group.Sum) + QLatin1Char('\n') +
                               FormatSummary(strtxtFormWeightingSeries003(), average));
    }
    for (int c = 0; c < columns; ++c)
        gridWeightings->setColumnHidden(c, !table.Column(c).Visible || (grouped && c == nameColumn));
    gridWeightings->setRootIsDecorated(grouped);
    gridWeightings->setUniformRowHeights(!grouped);
    gridWeightings->expandAll();
    // Widths are fitted last, once the summaries are written and the groups expanded, so the child
    // rows count as well.
    for (int c = 0; c < columns; ++c)
        gridWeightings->resizeColumnToContents(c);
}

// Draws FChart from scratch: old lines and axes go, new axes are made for the current choice, and
// ChartFit sets their ranges.
void TFormWeightingSeries::BuildChart() {
    FChartView->removeAllSeries();
    for (QAbstractAxis* axis : FChartView->axes())
        FChartView->removeAxis(axis);
    const bool dates = FChart.AxisChoice == TWeighingSeriesForChart::AxisWeighingDate;
    QAbstractAxis* axisX = nullptr;
    if (dates) {
        auto* axis = new QDateTimeAxis();
        axis->setFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
        axisX = axis;
    } else {
        axisX = new QValueAxis();
    }
    axisX->setTitleText(FChart.Text);
    auto* axisY = new QValueAxis();
    axisY->setTitleText(strtxtFormWeightingSeries005());
    // attachAxis works only for an axis and a series that already belong to the chart, so the axes
    // are added first and each series before it is attached.
    FChartView->addAxis(axisX, Qt::AlignBottom);
    FChartView->addAxis(axisY, Qt::AlignLeft);
    for (const TWeighingChartSeries& line : FChart.Series) {
        // A series without points gets no line and therefore no legend entry.
        if (line.Values.isEmpty())
            continue;
        auto* series = new QLineSeries();
        series->setName(line.Name);
        series->setPointsVisible(true);
        series->setMarkerSize(3);
        for (const TWeighingSeriesValue& value : line.Values)
            series->append(value.X, value.Y);
        FChartView->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    FChartView->legend()->setVisible(true);
    ChartFit();
}

// Sets both axes to the range of all points in FChart, plus a margin. It serves as the Fit command
// and as the last step of BuildChart, and it also undoes zooming by button or rubber band.
void TFormWeightingSeries::ChartFit() {
    FChartView->zoomReset();
    // The limits start reversed, so the first point replaces both. If minX is still above maxX
    // after the loop, there were no points and the axes are left alone.
    double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
    double minY = minX, maxY = maxX;
    for (const TWeighingChartSeries& line : FChart.Series)
        for (const TWeighingSeriesValue& value : line.Values) {
            minX = std::min(minX, value.X);
            maxX = std::max(maxX, value.X);
            minY = std::min(minY, value.Y);
            maxY = std::max(maxY, value.Y);
        }
    if (minX > maxX)
        return;
    // A single value still gets an axis that shows it.
    if (maxX == minX) {
        // A lone value of 5 gets the range 4 to 6. Without this the range would have no width and
        // the margins below would be 0.
        minX -= 1;
        maxX += 1;
    }
    if (maxY == minY) {
        minY -= 1;
        maxY += 1;
    }
    // The data take 90 % of each axis, so no point sits on the frame.
    const double marginX = (maxX - minX) / 18.0;
    // One eighteenth of the span on each side makes the data 18 parts of 20: values from 0 to 18
    // give an axis from -1 to 19.
    const double marginY = (maxY - minY) / 18.0;
    minX -= marginX;
    maxX += marginX;
    minY -= marginY;
    maxY += marginY;
    const QList<QAbstractAxis*> horizontal = FChartView->axes(Qt::Horizontal);
    const QList<QAbstractAxis*> vertical = FChartView->axes(Qt::Vertical);
    if (!horizontal.isEmpty()) {
        // On a date axis X holds milliseconds since the epoch, so the limits are converted back to
        // date and time; any other axis takes the numbers as they are.
        if (auto* axis = qobject_cast<QDateTimeAxis*>(horizontal.first()))
            axis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(minX)),
                           QDateTime::fromMSecsSinceEpoch(qint64(maxX)));
        else
            horizontal.first()->setRange(minX, maxX);
    }
    if (!vertical.isEmpty())
        vertical.first()->setRange(minY, maxY);
}

void TFormWeightingSeries::ChartZoom(double factor) {
    // The factor applies to the current view: above 1 zooms in, below 1 zooms out. 1.25 followed
    // by 0.75 gives 0.9375, not 1, so ChartFit is the way back to the full range.
    FChartView->zoom(factor);
}

// Returns the chosen path, or an empty string on cancel, which the callers take as a silent stop.
// When FAskFileName is set it answers in place of the dialog. The default suffix is added only to
// a name typed without one.
QString TFormWeightingSeries::AskFileName(const QString& title, const QString& filter,
                                          const QString& defaultSuffix) const {
    if (FAskFileName)
        return FAskFileName(title, filter, defaultSuffix);
    QFileDialog dialog(const_cast<TFormWeightingSeries*>(this), title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void TFormWeightingSeries::actSaveListExecute() {
    const QString fileName =
        AskFileName(tr("Save weighings list..."),
                    tr("Text file (*.txt)") + QStringLiteral(";;") + tr("CSV file (*.csv)") +
                        QStringLiteral(";;") + tr("Excel file (*.xls)"),
                    QStringLiteral("txt"));
    if (fileName.isEmpty())
        return;
    const TResultRec result = SaveListTo(fileName);
    if (!result.IsOk)
        ShowWarningMessage(result.Info);
}

// Writes the manager's table, not the grid's model, so grouping, head rows and summaries do not
// reach the file. The suffix alone picks the format, in upper or lower case; anything but XLS and
// XLSX is written as text.
TResultRec TFormWeightingSeries::SaveListTo(const QString& fileName) {
    TResultRec result;
    const TManagerWeightingSeries* manager = TManagerWeightingSeries::GetInstance();
    const TReportTable& table = manager->Table();
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    if (suffix == QLatin1String("XLS") || suffix == QLatin1String("XLSX")) {
        TReportExportTable workbook;
        // The workbook only points to the manager's table, which must stay unchanged until Write
        // returns.
        workbook.Rows = &table;
        workbook.SheetName = windowTitle();
        for (int c = 0; c < table.ColumnCount(); ++c)
            if (table.Column(c).Visible)
                workbook.Columns.append({table.Column(c).Name, table.Column(c).Label});
        return TReportTableExport::Write(workbook, fileName, TReportTableExport::TFormat::Xlsx);
    }
    // Text and CSV files carry the visible columns in the table's order.
    QHeaderView header(Qt::Horizontal);
    TDataSourceReportTable* rows = TManagerWeightingSeries::GetInstance()->DataSource();
    // This header is never shown; it only tells the export which columns are hidden. The model has
    // to be set first, because the sections to hide exist only once it is there.
    header.setModel(rows);
    for (int c = 0; c < table.ColumnCount(); ++c)
        header.setSectionHidden(c, !table.Column(c).Visible);
    TWeightingListExport::Save(fileName, rows, &header, TManagerSettings::GetInstance()->GetExportSeparator(),
                               {}, result, TManagerSettings::GetInstance()->GetExportDecimalMark());
    return result;
}

void TFormWeightingSeries::actChartSaveExecute() {
    const QString fileName = AskFileName(tr("Save chart..."), tr("Bitmap (*.bmp)"), QStringLiteral("bmp"));
    if (fileName.isEmpty())
        return;
    if (!SaveChartTo(fileName))
        ShowWarningMessage(tr("The chart could not be written to %1.").arg(fileName));
}

// Grabs the chart widget as it is on screen, so the picture has its current size and zoom. The
// format is BMP whatever suffix the name has. False means that the file could not be written.
bool TFormWeightingSeries::SaveChartTo(const QString& fileName) {
    return chartWeightings->grab().save(fileName, "BMP");
}

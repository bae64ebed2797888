/*
 * Fills two side pages of the weighings list window with caption/value trees, one for the focused
 * weighing and one for statistics over the grid's rows. TManagerVSTDetail builds the rows, a
 * TWeightVSTDetailModel takes them over, and a tree made by DetailTree shows them fully expanded.
 * A focus change copies the row's columns and restarts a one-shot timer, and only its timeout
 * reads the database. The statistics follow the list's changes and the tab switches while their
 * page is the current one, whereas their buttons build without asking. The pages come into being
 * when the window runs the hook set at the end.
 */
#include "frmWeightingListSidePages.h"

#include "cManagerCustomScale.h"
#include "cManagerWeightingList.h"
#include "frmWeightingList.h"
#include "frmWeightingListGrid.h"
#include "uListKit.h"
#include "uMessageTexts.h"
#include "uWeighingListReportHooks.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Each focus change starts the wait anew: moves at 0, 100 and 200 ms give a single load at 500 ms.
constexpr int kDetailDelayMs = 300;

// A multi-line value takes the height its wrapped text needs plus 1 pixel.
class TDetailRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Takes the base height for single-line rows and measures the wrapped text for the others.
    // With a value column 300 wide the text wraps at 292 pixels, and if it is then 45 high the row
    // becomes 46, unless the base height is larger.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!index.data(TWeightVSTDetailModel::MultiLineRole).toBool())
            return size;
        const auto* view = qobject_cast<const QTreeView*>(parent());
        // The delegate's parent is the tree it serves, which is how the current width of the value
        // column is found; 300 stands in when the parent is no tree view.
        const int width = view ? view->header()->sectionSize(1) : 300;
        // Bold text is wider and may wrap into more lines, so the row's own font must be used for
        // measuring, not the view's.
        QFont font = option.font;
        if (const QVariant f = index.data(Qt::FontRole); f.isValid())
            font = f.value<QFont>();
        // The height of 100000 is just room to wrap into, and the floor of 40 keeps a very narrow
        // column from producing a zero or negative width.
        const QRect text = QFontMetrics(font).boundingRect(QRect(0, 0, std::max(40, width - 8), 100000),
                                                           Qt::TextWordWrap, index.data().toString());
        size.setHeight(std::max(size.height(), text.height() + 1));
        return size;
    }

    // Asks the same role as sizeHint, so that the text is painted wrapped in exactly the rows that
    // were given the height for it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(TWeightVSTDetailModel::MultiLineRole).toBool())
            option->features |= QStyleOptionViewItem::WrapText;
    }
};

QTreeView* DetailTree(const char* name, QWidget* parent) {
    auto* tree = new QTreeView(parent);
    tree->setObjectName(QString::fromLatin1(name));
    // With uniform heights the tree would size all rows like one of them and cut off the
    // multi-line values.
    tree->setUniformRowHeights(false);
    tree->setWordWrap(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setAlternatingRowColors(true);
    // setItemDelegate takes no ownership: the tree as parent deletes the delegate, and sizeHint
    // relies on that same parent.
    tree->setItemDelegate(new TDetailRowDelegate(tree));
    tree->header()->setStretchLastSection(true);
    tree->header()->setDefaultSectionSize(170);
    return tree;
}

// The weighings grid as the statistics read a list: columns known by the
// list query's field names, cells as their raw values (IDs, not names).
class TGridAsList : public QIdentityProxyModel {
public:
    // setSourceModel wants a non-const model, hence the cast; this class itself only reads from
    // the grid. Both pointers are borrowed and must outlive the proxy.
    TGridAsList(const QAbstractItemModel* grid, const TDataSourceWeightingListView* source)
        : FSource(source) {
        setSourceModel(const_cast<QAbstractItemModel*>(grid));
    }
    // The section number indexes the source's column definitions directly, so grid columns and
    // definitions must stand in the same order. Columns past the definitions fall back to the
    // grid's own header.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == ListKit::ColumnNameRole &&
            section < FSource->Defs().size())
            return FSource->Defs().at(section).Field;
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return QIdentityProxyModel::data(
            index, role == Qt::EditRole ? int(TDataSourceWeightingListView::RawValueRole) : role);
    }

private:
    const TDataSourceWeightingListView* FSource;
};

} // namespace

// --- tree model -------------------------------------------------------------

TWeightVSTDetailModel::TWeightVSTDetailModel(QObject* parent) : QAbstractItemModel(parent) {}

// Indexes of child rows carry pointers into the old rows, so the swap must happen inside a model
// reset, which makes views drop them. The reset also collapses the tree, which is why both pages
// call expandAll afterwards.
void TWeightVSTDetailModel::SetRows(TWeightVSTDetailRows rows) {
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

// Row 2 with a null internal pointer is the third top row; row 2 with a pointer to a top row is
// that row's third child.
const TItemWeightVSTDetail* TWeightVSTDetailModel::RowOf(const QModelIndex& index) const {
    if (!index.isValid())
        return nullptr;
    const auto* parentRow = static_cast<const TItemWeightVSTDetail*>(index.internalPointer());
    return parentRow ? parentRow->Children.at(index.row()).get() : FRows.at(index.row()).get();
}

QModelIndex TWeightVSTDetailModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column > 1 || row < 0)
        return {};
    if (!parent.isValid())
        return row < int(FRows.size()) ? createIndex(row, column, nullptr) : QModelIndex();
    // Only top rows have children: a child's internal pointer is its top row.
    if (parent.internalPointer())
        return {};
    // The stored pointer stays good until the next SetRows, since Rows() gives out the list as
    // const and nothing else replaces it.
    const TItemWeightVSTDetail* top = FRows.at(parent.row()).get();
    return row < int(top->Children.size()) ? createIndex(row, column, const_cast<TItemWeightVSTDetail*>(top))
                                           : QModelIndex();
}

// A child index knows its top row by address, not by position, so the position is searched for.
// Column 0 is returned because children hang on the first column, as rowCount has it.
QModelIndex TWeightVSTDetailModel::parent(const QModelIndex& child) const {
    const auto* top =
        static_cast<const TItemWeightVSTDetail*>(child.isValid() ? child.internalPointer() : nullptr);
    if (!top)
        return {};
    for (int row = 0; row < int(FRows.size()); ++row)
        if (FRows[row].get() == top)
            return createIndex(row, 0, nullptr);
    return {};
}

int TWeightVSTDetailModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(FRows.size());
    // Column 1 and child rows report no children, which ends the tree after two levels.
    if (parent.column() != 0 || parent.internalPointer())
        return 0;
    return int(FRows.at(parent.row())->Children.size());
}

int TWeightVSTDetailModel::columnCount(const QModelIndex&) const {
    return 2;
}

// The tooltip repeats the shown text, so a value cut off by a narrow column can still be read in
// full.
QVariant TWeightVSTDetailModel::data(const QModelIndex& index, int role) const {
    const TItemWeightVSTDetail* row = RowOf(index);
    if (!row)
        return {};
    const bool isChild = index.internalPointer() != nullptr;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return index.column() == 0 ? row->Caption : row->GetValueText();
    case Qt::FontRole: {
        // Caption and value are decided separately: a group row whose Bold is unset has a bold
        // caption beside a normal value. An invalid result leaves the view's font in force.
        const bool bold = index.column() == 0 ? row->Kind == TItemWeightVSTDetail::Group : row->Bold;
        if (!bold)
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    case MultiLineRole:
        // Top rows always answer false here, however long their value is, and so keep the ordinary
        // height.
        return isChild && row->IsMultiLine();
    default:
        return {};
    }
}

// The captions are fetched at each call, so after a language change it is enough to signal
// headerDataChanged.
QVariant TWeightVSTDetailModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? strtxtFormWeightingList019() : strtxtFormWeightingList020();
}

// --- details ----------------------------------------------------------------

TWeightingListDetailsPage::TWeightingListDetailsPage(TFormWeightingList& form, QWidget* parent)
    : QWidget(parent), FForm(form) {
    setObjectName(QStringLiteral("tsWgtDetails"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    vstDetails = DetailTree("vstDetails", this);
    FModel = new TWeightVSTDetailModel(this);
    vstDetails->setModel(FModel);
    layout->addWidget(vstDetails);
    TimerDetailLayout.setObjectName(QStringLiteral("TimerDetailLayout"));
    // Single shot gives one load per pause in the movement; FocusedRowChanged arms the timer again
    // for the next one.
    TimerDetailLayout.setSingleShot(true);
    TimerDetailLayout.setInterval(kDetailDelayMs);
    connect(&TimerDetailLayout, &QTimer::timeout, this, &TWeightingListDetailsPage::LoadDetails);
    connect(&form, &TFormWeightingList::FocusedWeighingChanged, this,
            &TWeightingListDetailsPage::FocusedRowChanged);
}

void TWeightingListDetailsPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The title belongs to the tab widget, not to the page, and can be set only once the page
        // has been added: before that indexOf gives -1.
        if (QTabWidget* pages = FForm.SidePages(); pages && pages->indexOf(this) >= 0)
            pages->setTabText(pages->indexOf(this), tr("Details"));
        FModel->headerDataChanged(Qt::Horizontal, 0, 1);
    }
    QWidget::changeEvent(event);
}

void TWeightingListDetailsPage::FocusedRowChanged() {
    // Stopping before the row is read also drops a pending load when the focus has moved on to
    // something that is not a data row.
    TimerDetailLayout.stop();
    // Only a data row starts a new load; the details of the last one stay.
    TWeightingVSTDetail detail;
    if (!FForm.ReadFocusedDetail(detail))
        return;
    // The row is kept as a copy until the timer runs out, so LoadDetails does not depend on where
    // the focus is by then. Weights and dates are set after CopyFrom so that they match the row
    // just read in any case.
    FDetail.CopyFrom(detail);
    FDetail.ValueWgt1 = detail.ValueWgt1;
    FDetail.ValueWgt2 = detail.ValueWgt2;
    FDetail.DateWgt1 = detail.DateWgt1;
    FDetail.DateWgt2 = detail.DateWgt2;
    FHasDetail = true;
    TimerDetailLayout.start();
}

// May also be called directly: stopping the timer then prevents a second load of the same
// weighing. Until a first data row has been focused there is no ID to load by, and nothing
// happens.
void TWeightingListDetailsPage::LoadDetails() {
    TimerDetailLayout.stop();
    if (!FHasDetail)
        return;
    ++FLoadCount;
    // Both lists are members that outlive a load, so they are emptied first to keep values of the
    // previous weighing out of this one.
    FAttributeValues.clear();
    FChannelPacks.clear();
    TManagerWeightingList::GetInstance()->LoadAttrValues(FDetail.Id(), FAttributeValues, true);
    TManagerCustomScale::GetInstance()->LoadWeighingChannels(FDetail.Id(), FChannelPacks);
    TWeightVSTDetailRows rows;
    TManagerVSTDetail::BuildWeighingDetails(&FDetail, FAttributeValues, rows, FChannelPacks,
                                            FDetail.IsModified());
    // Between the reset and expandAll the tree is collapsed; holding back painting avoids a
    // flicker on each load.
    vstDetails->setUpdatesEnabled(false);
    FModel->SetRows(std::move(rows));
    vstDetails->expandAll();
    vstDetails->setUpdatesEnabled(true);
}

// --- statistics -------------------------------------------------------------

TWeightingListStatisticsPage::TPreviews& TWeightingListStatisticsPage::Previews() {
    // One set of previews is shared by all windows. It must be filled before a page is
    // constructed, because the constructor decides once whether the actions are visible.
    static TPreviews previews;
    return previews;
}

TWeightingListStatisticsPage::TWeightingListStatisticsPage(TFormWeightingList& form, QWidget* parent)
    : QWidget(parent), FForm(form) {
    setObjectName(QStringLiteral("tsStatistics"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    barStatistics = new QToolBar(this);
    barStatistics->setObjectName(QStringLiteral("barStatistics"));
    barStatistics->setIconSize(QSize(16, 16));
    // The actions start without text; RetranslateUi supplies it at the end of the constructor and
    // therefore needs all three to exist.
    auto add = [this](const char* name, QStyle::StandardPixmap icon,
                      void (TWeightingListStatisticsPage::*slot)()) {
        QAction* action = barStatistics->addAction(style()->standardIcon(icon), QString());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actStatisticsRefresh = add("actStatisticsRefresh", QStyle::SP_BrowserReload,
                               &TWeightingListStatisticsPage::actStatisticsRefreshExecute);
    actStatisticsPreview = add("actStatisticsPreview", QStyle::SP_FileDialogContentsView,
                               &TWeightingListStatisticsPage::actStatisticsPreviewExecute);
    actStatisticsWgtPreview = add("actStatisticsWgtPreview", QStyle::SP_FileDialogListView,
                                  &TWeightingListStatisticsPage::actStatisticsWgtPreviewExecute);
    // The previews need the report manager; until it is there they stay away.
    actStatisticsPreview->setVisible(bool(Previews().Statistics));
    actStatisticsWgtPreview->setVisible(bool(Previews().GridWithStatistics));
    layout->addWidget(barStatistics);
    vstStatistics = DetailTree("vstStatistics", this);
    FModel = new TWeightVSTDetailModel(this);
    vstStatistics->setModel(FModel);
    layout->addWidget(vstStatistics, 1);
    connect(&form, &TFormWeightingList::ListChanged, this, &TWeightingListStatisticsPage::RebuildIfShown);
    RetranslateUi();
}

void TWeightingListStatisticsPage::RetranslateUi() {
    if (QTabWidget* pages = FForm.SidePages(); pages && pages->indexOf(this) >= 0)
        pages->setTabText(pages->indexOf(this), tr("Statistics"));
    actStatisticsRefresh->setText(tr("Refresh"));
    actStatisticsPreview->setText(tr("Statistics report"));
    actStatisticsWgtPreview->setText(tr("Weighings report with statistics"));
}

void TWeightingListStatisticsPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        RetranslateUi();
        FModel->headerDataChanged(Qt::Horizontal, 0, 1);
    }
    QWidget::changeEvent(event);
}

bool TWeightingListStatisticsPage::IsShownPage() const {
    // Asks for the current tab, not for visibility on the screen, and gives false as long as the
    // page is in no tab widget.
    const QTabWidget* pages = FForm.SidePages();
    return pages && pages->currentWidget() == this;
}

// List changes are ignored while another tab is current. Nothing stale is shown for it, since
// switching to this page comes through here as well.
void TWeightingListStatisticsPage::RebuildIfShown() {
    if (IsShownPage())
        Build();
}

// Counts and rebuilds without checking whether the page is shown. The proxy lives on the stack for
// this one build and translates the grid into field names and raw values; of the results only the
// rows are kept.
void TWeightingListStatisticsPage::Build() {
    ++FBuildCount;
    const auto* source = FForm.Source();
    const TGridAsList list(FForm.GridModel(), source);
    TResultZQAvgRec result;
    TWeightVSTDetailRows rows;
    TManagerVSTDetail::BuildStatistics(TManagerVSTDetail::RowsOfGrid(list), result, &rows,
                                       FForm.DisplayUnitId(), 0, 0);
    FModel->SetRows(std::move(rows));
    vstStatistics->expandAll();
}

void TWeightingListStatisticsPage::actStatisticsRefreshExecute() {
    Build();
}

// Builds first, so that the report shows the grid as it is now and not as it was at the last
// rebuild. The preview gets a reference to the model's rows, which the next Build replaces, so it
// must copy what it needs for longer.
void TWeightingListStatisticsPage::actStatisticsPreviewExecute() {
    if (const auto& preview = Previews().Statistics) {
        Build();
        preview(FForm, FModel->Rows());
    }
}

void TWeightingListStatisticsPage::actStatisticsWgtPreviewExecute() {
    if (const auto& preview = Previews().GridWithStatistics) {
        Build();
        preview(FForm, FModel->Rows());
    }
}

// --- installation -----------------------------------------------------------

void InstallWeighingListSidePages() {
    // Setting the hook replaces an earlier one and creates no page yet. The tab signal is
    // connected last, when both pages have been added to the window.
    WeighingListReportHooks().BuildSidePages = [](TFormWeightingList& form) {
        auto* details = new TWeightingListDetailsPage(form);
        form.AddSidePage(details, TWeightingListDetailsPage::tr("Details"));
        auto* statistics = new TWeightingListStatisticsPage(form);
        form.AddSidePage(statistics, TWeightingListStatisticsPage::tr("Statistics"));
        QObject::connect(form.SidePages(), &QTabWidget::currentChanged, statistics,
                         &TWeightingListStatisticsPage::RebuildIfShown);
    };
}

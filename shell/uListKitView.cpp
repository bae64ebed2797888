/*
 * Shows a source model as a grid that can be filtered and sorted, with filter cells over the rows
 * and sums under them. TGridView puts a TListFilterProxy between source and table, so the table
 * works in proxy rows and has to map them back. Binding a source builds both cell rows from its
 * header data. Typing in a filter cell sets a column filter on the proxy, and the proxy's change
 * signals then recompute the footer. Both cell rows are THeaderAlignedRow, which follows the
 * header's geometry; the filter row sits inside TGridHeader as its strip.
 */
#include "uListKitView.h"

#include "uMessageTexts.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Gives text editors the column's length limit.
class TGridItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // The limit is read through the view's own model. A column without this role yields an
            // invalid value, which toInt() turns into 0, so its editor keeps the default length.
            const int maxLength =
                index.model()
                    ->headerData(index.column(), Qt::Horizontal, ListKit::ColumnMaxLengthRole)
                    .toInt();
            if (maxLength > 0)
                line->setMaxLength(maxLength);
        }
        return editor;
    }
};

} // namespace

// ---------------------------------------------------------------------------

TGridHeader::TGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void TGridHeader::SetStrip(QWidget* strip) {
    FStrip = strip;
    strip->setParent(this);
    // Placing the strip uses the header's present size; updateGeometry() then asks the view for a
    // header tall enough for captions and strip together.
    PlaceStrip();
    updateGeometry();
}

int TGridHeader::StripHeight() const {
    // Tests isHidden() and not isVisible(): a strip in a window not yet shown is not visible, but
    // its height must already count.
    return FStrip && !FStrip->isHidden() ? FStrip->height() : 0;
}

QSize TGridHeader::sizeHint() const {
    QSize hint = QHeaderView::sizeHint();
    // The table takes the header's height from this hint, so the strip gets its room here. With
    // captions of 26 and a strip of 24 the header becomes 50 high.
    hint.rheight() += StripHeight();
    return hint;
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // Captions are painted only in the part above the strip; with the full rectangle they would be
    // centred over both and partly covered by the filter cells.
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, 0, -StripHeight()), logicalIndex);
}

void TGridHeader::resizeEvent(QResizeEvent* event) {
    QHeaderView::resizeEvent(event);
    PlaceStrip();
}

bool TGridHeader::event(QEvent* event) {
    // The strip's height follows its cells; the view must make room.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QHeaderView::event(event);
}

void TGridHeader::PlaceStrip() {
    if (!FStrip)
        return;
    const int stripHeight = StripHeight();
    // The strip sticks to the bottom edge. In a header 50 high with a strip of 24 it starts at y =
    // 26, just where paintSection stops.
    FStrip->setGeometry(0, height() - stripHeight, width(), stripHeight);
}

TGridTableView::TGridTableView(QWidget* parent) : QTableView(parent) {
    // TGridView casts horizontalHeader() to TGridHeader without a check, so this header must not
    // be replaced by another kind.
    setHorizontalHeader(new TGridHeader(this));
}

void TGridTableView::SetEmptyText(const QString& text) {
    FEmptyText = text;
    viewport()->update();
}

void TGridTableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // The rows counted are those of the view's model. Under TGridView that is the proxy, so the
    // text also appears when filters leave no row of a filled source.
    if (FEmptyText.isEmpty() || (model() && model()->rowCount() > 0))
        return;
    // A scroll area draws its content on the viewport, so the painter opens there, and only after
    // the base class has painted, or the background would cover the text.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(0, 12, 0, 0), Qt::AlignHCenter | Qt::AlignTop, FEmptyText);
}

// ---------------------------------------------------------------------------

THeaderAlignedRow::THeaderAlignedRow(QTableView* view, QWidget* parent) : QWidget(parent), FView(view) {
    QHeaderView* header = view->horizontalHeader();
    // Each way a column can change its place or width leads to Relayout. Scrolling needs its own
    // connection, since it moves the sections without resizing or reordering them.
    connect(header, &QHeaderView::sectionResized, this, &THeaderAlignedRow::Relayout);
    connect(header, &QHeaderView::sectionMoved, this, &THeaderAlignedRow::Relayout);
    connect(header, &QHeaderView::geometriesChanged, this, &THeaderAlignedRow::Relayout);
    connect(header, &QHeaderView::sectionCountChanged, this, &THeaderAlignedRow::Relayout);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &THeaderAlignedRow::Relayout);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void THeaderAlignedRow::SetCell(int logicalColumn, QWidget* cell) {
    if (logicalColumn < 0)
        return;
    // The list index is the logical column, so gaps are filled with null: setting column 3 in an
    // empty row makes four entries, the first three without a cell.
    while (FCells.size() <= logicalColumn)
        FCells.append(nullptr);
    // The previous cell is destroyed before the new one takes its place; deleting a null entry
    // does nothing.
    delete FCells[logicalColumn];
    FCells[logicalColumn] = cell;
    if (cell) {
        cell->setParent(this);
        // The row is as high as its tallest cell and only grows while cells are set; ClearCells is
        // what brings it back to 0.
        FRowHeight = std::max(FRowHeight, cell->sizeHint().height());
        setFixedHeight(FRowHeight);
        // For the filter row the parent is the header, whose size hint includes this height.
        if (parentWidget())
            parentWidget()->updateGeometry();
    }
    Relayout();
}

QWidget* THeaderAlignedRow::Cell(int logicalColumn) const {
    // The entries are QPointers, so a cell destroyed elsewhere reads as null here, the same as a
    // column that never had one.
    return logicalColumn >= 0 && logicalColumn < FCells.size() ? FCells[logicalColumn].data() : nullptr;
}

void THeaderAlignedRow::ClearCells() {
    for (QPointer<QWidget>& cell : FCells)
        delete cell;
    FCells.clear();
    FRowHeight = 0;
    // At height 0 an empty filter row adds nothing to the header, even when it is not hidden.
    setFixedHeight(0);
}

void THeaderAlignedRow::Relayout() {
    const QHeaderView* header = FView->horizontalHeader();
    // Section positions count from the table's viewport, cells from this row, so the distance
    // between their left edges is added. With the viewport at x = 11 in the window and the row at
    // 10, origin is 1; a section at 100 puts its cell at 101, and after scrolling by 30 at 71.
    const int origin =
        FView->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    for (int logical = 0; logical < FCells.size(); ++logical) {
        QWidget* cell = FCells[logical];
        if (!cell)
            continue;
        // The count is checked first because cells and header sections do not change at the same
        // moment; asking about a section the header does not have must be avoided.
        if (logical >= header->count() || header->isSectionHidden(logical)) {
            cell->hide();
            continue;
        }
        cell->setGeometry(origin + header->sectionViewportPosition(logical), 0, header->sectionSize(logical),
                          height());
        // Shows the cell again after its column was hidden, and shows new cells added to a row
        // that is already on screen.
        cell->show();
    }
}

void THeaderAlignedRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

// ---------------------------------------------------------------------------

TGridView::TGridView(QWidget* parent) : QWidget(parent) {
    FView = new TGridTableView(this);
    FProxy = new TListFilterProxy(this);
    // The proxy stays the view's model for good and only its source changes. setModel() also
    // creates the selection model, so it must come before the connection to currentRowChanged
    // below.
    FView->setModel(FProxy);
    FView->setItemDelegate(new TGridItemDelegate(FView));
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setSelectionMode(QAbstractItemView::SingleSelection);
    FView->verticalHeader()->hide();
    FView->verticalHeader()->setDefaultSectionSize(FView->fontMetrics().height() + 8);
    FView->horizontalHeader()->setSectionsMovable(true);
    FView->horizontalHeader()->setHighlightSections(false);
    FView->horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 means no sort arrow: the rows start in source order.
    FView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    FView->horizontalHeader()->setSectionsClickable(true);
    FView->SetEmptyText(strtxtNoData());
    FView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Sets the edit triggers. The proxy must exist by now, because SetReadOnly asks it for its
    // source, which is still null here.
    SetReadOnly(false);

    FFilterRow = new THeaderAlignedRow(FView, this);
    FFilterRow->setObjectName(QStringLiteral("filterRow"));
    FFooter = new THeaderAlignedRow(FView, this);
    FFooter->setObjectName(QStringLiteral("footerRow"));
    FFooter->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Moves the filter row out of this widget into the header, which is why only the table and the
    // footer are added to the layout.
    static_cast<TGridHeader*>(FView->horizontalHeader())->SetStrip(FFilterRow);
    layout->addWidget(FView, 1);
    layout->addWidget(FFooter);

    connect(FView->horizontalHeader(), &QHeaderView::sectionClicked, this, &TGridView::OnHeaderClicked);
    connect(FView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The selection speaks in proxy rows, so the row is mapped before it is passed on;
                // listeners get -1 when no row is current.
                emit CurrentSourceRowChanged(current.isValid() ? FProxy->mapToSource(current).row() : -1);
            });
    // These two signals share one signature and fit in a loop; the others differ and are connected
    // singly. Together they catch filtering, sorting, loading and edits.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(FProxy, signal, this, &TGridView::UpdateFooter);
    connect(FProxy, &QAbstractItemModel::modelReset, this, &TGridView::UpdateFooter);
    connect(FProxy, &QAbstractItemModel::layoutChanged, this, &TGridView::UpdateFooter);
    connect(FProxy, &QAbstractItemModel::dataChanged, this, &TGridView::UpdateFooter);
}

QAbstractItemModel* TGridView::SourceModel() const {
    return FProxy->sourceModel();
}

QHeaderView* TGridView::Header() const {
    return FView->horizontalHeader();
}

void TGridView::SetSourceModel(QAbstractItemModel* source) {
    if (source == FProxy->sourceModel())
        return;
    // Drops the connections to the former source, or its signals would go on changing a grid that
    // shows another one.
    for (const QMetaObject::Connection& connection : FSourceConnections)
        disconnect(connection);
    FSourceConnections.clear();
    // Filters are kept by column number, so they must go before the new source arrives; otherwise
    // a filter typed for column 2 would apply to whatever column 2 is there.
    FProxy->ClearColumnFilters();
    FProxy->setSourceModel(source);
    if (source) {
        FSourceConnections.append(connect(source, &QAbstractItemModel::headerDataChanged, this,
                                          [this] { FView->horizontalHeader()->viewport()->update(); }));
        FSourceConnections.append(connect(source, &QObject::destroyed, this, [this] { RebuildCells(); }));
        // Only the initial visibility is taken from the source. It is set before RebuildCells so
        // that the cells are laid out over the right columns.
        for (int column = 0; column < source->columnCount(); ++column)
            FView->setColumnHidden(
                column, source->headerData(column, Qt::Horizontal, ListKit::ColumnHiddenRole).toBool());
        if (auto* dataSource = qobject_cast<TGridDataSource*>(source)) {
            // Either side can make the source read-only: one that already was stays so even if
            // this grid allows editing.
            dataSource->SetReadOnly(FReadOnly || dataSource->IsReadOnly());
            FSourceConnections.append(
                connect(dataSource, &TGridDataSource::LoadingChanged, this, &TGridView::UpdateFooter));
        }
    }
    RebuildCells();
}

void TGridView::SetFilterRowVisible(bool visible) {
    FFilterRow->setVisible(visible);
    // Hiding the row takes its height out of the header's hint, and the table must lay itself out
    // again to move the rows up or down.
    FView->horizontalHeader()->updateGeometry();
    FView->doItemsLayout();
}

bool TGridView::IsFilterRowVisible() const {
    return !FFilterRow->isHidden();
}

void TGridView::SetFooterVisible(bool visible) {
    // Any explicit call, even one that hides the footer, ends the automatic choice in RebuildCells
    // for the life of this grid.
    FFooterForced = true;
    FFooter->setVisible(visible);
}

bool TGridView::IsFooterVisible() const {
    return !FFooter->isHidden();
}

void TGridView::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    FView->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed);
    // Passes the value on as it is, unlike SetSourceModel, so false here also makes a source
    // editable that was read-only when it was bound.
    if (auto* dataSource = qobject_cast<TGridDataSource*>(FProxy->sourceModel()))
        dataSource->SetReadOnly(readOnly);
}

void TGridView::SetFilterText(int sourceColumn, const QString& text) {
    QWidget* cell = FFilterRow->Cell(sourceColumn);
    if (auto* line = qobject_cast<QLineEdit*>(cell)) {
        // The filter itself is set by the textChanged handler from MakeFilterCell. That signal
        // fires only when the text really changes, hence the direct call for an empty text below.
        line->setText(text);
        // An exact condition behind an empty cell goes too.
        if (text.isEmpty())
            FProxy->SetColumnFilter(sourceColumn, text);
    } else if (auto* combo = qobject_cast<QComboBox*>(cell)) {
        // Looks for the stored value, not the caption: "1" selects Yes and "0" selects No, while
        // an unknown text falls back to entry 0.
        const int index = combo->findData(text);
        combo->setCurrentIndex(index < 0 ? 0 : index);
    } else {
        // Without a filter cell nothing would carry the text to the proxy, so it is set directly.
        FProxy->SetColumnFilter(sourceColumn, text);
    }
}

void TGridView::ShowLoadEnd(bool ok, const QString& error) {
    // The text is drawn only while the view has no rows, so the message of a broken load shows up
    // when no row is there to see.
    FView->SetEmptyText(ok ? strtxtNoData() : tr("The list was not read to its end: %1").arg(error));
    FView->viewport()->update();
}

void TGridView::SetFilterValue(int sourceColumn, const QVariant& value, int role,
                               const QString& displayText) {
    if (auto* line = qobject_cast<QLineEdit*>(FFilterRow->Cell(sourceColumn))) {
        // Without the blocker the textChanged handler would take displayText for typed text and
        // set it as an ordinary column filter.
        const QSignalBlocker blocker(line);
        line->setText(displayText);
    }
    FProxy->SetColumnValueFilter(sourceColumn, value, role, displayText);
}

QString TGridView::FilterText(int sourceColumn) const {
    return FProxy->ColumnFilter(sourceColumn);
}

void TGridView::ClearFiltersAndSort() {
    const QSignalBlocker blocker(FFilterRow);
    // The source is tested in the loop condition, so with none bound the loop does not run and the
    // rest still resets proxy and header.
    for (int column = 0; FProxy->sourceModel() && column < FProxy->sourceModel()->columnCount(); ++column) {
        QWidget* cell = FFilterRow->Cell(column);
        if (auto* line = qobject_cast<QLineEdit*>(cell)) {
            // Blocking the row does not silence its children, so each cell gets its own blocker.
            // The proxy is then cleared once below and not refiltered for each cell.
            const QSignalBlocker lineBlocker(line);
            line->clear();
        } else if (auto* combo = qobject_cast<QComboBox*>(cell)) {
            const QSignalBlocker comboBlocker(combo);
            combo->setCurrentIndex(0);
        }
    }
    FProxy->ClearColumnFilters();
    // Column -1 puts the rows back into source order; the header's arrow is separate and must be
    // reset with it.
    FProxy->sort(-1);
    FView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    UpdateFooter();
}

int TGridView::SourceRow(int viewRow) const {
    // A view row out of range gives an invalid index, which maps to an invalid one and comes back
    // as -1.
    const QModelIndex index = FProxy->mapToSource(FProxy->index(viewRow, 0));
    return index.isValid() ? index.row() : -1;
}

int TGridView::ViewRow(int sourceRow) const {
    if (!FProxy->sourceModel())
        return -1;
    // A row that the filter holds back has no proxy index, so -1 means filtered out as well as out
    // of range.
    const QModelIndex index = FProxy->mapFromSource(FProxy->sourceModel()->index(sourceRow, 0));
    return index.isValid() ? index.row() : -1;
}

int TGridView::CurrentSourceRow() const {
    const QModelIndex current = FView->currentIndex();
    return current.isValid() ? FProxy->mapToSource(current).row() : -1;
}

bool TGridView::FocusSourceRow(int sourceRow, int sourceColumn) {
    const int viewRow = ViewRow(sourceRow);
    if (viewRow < 0)
        return false;
    int column = sourceColumn;
    // A hidden column cannot show the focus, so another is chosen. If the visual order is 2, 0, 1
    // and column 2 is hidden, the loop passes over it and takes column 0.
    if (column < 0 || FView->isColumnHidden(column)) {
        // The first visible column in the order the user sees.
        QHeaderView* header = FView->horizontalHeader();
        column = -1;
        for (int visual = 0; visual < header->count() && column < 0; ++visual)
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                column = header->logicalIndex(visual);
        // With all columns hidden, column 0 still serves to make the row current.
        if (column < 0)
            column = 0;
    }
    // A source column number is used on the proxy as it is; this holds as long as the proxy
    // filters and sorts rows but keeps the columns in place.
    const QModelIndex index = FProxy->index(viewRow, column);
    FView->setCurrentIndex(index);
    FView->scrollTo(index);
    FView->setFocus();
    return true;
}

QString TGridView::FooterText(int sourceColumn) const {
    auto* label = qobject_cast<QLabel*>(FFooter->Cell(sourceColumn));
    return label ? label->text() : QString();
}

QWidget* TGridView::MakeFilterCell(int column, TFilterKind kind) {
    switch (kind) {
    case TFilterKind::BeginsWith:
    case TFilterKind::Contains: {
        auto* line = new QLineEdit();
        line->setPlaceholderText(strtxtFiltering());
        line->setClearButtonEnabled(true);
        // RetranslateFilterCells finds the cells by this prefix, so the two must change together.
        line->setObjectName(QStringLiteral("filter_%1").arg(column));
        connect(line, &QLineEdit::textChanged, this,
                [this, column](const QString& text) { FProxy->SetColumnFilter(column, text); });
        return line;
    }
    case TFilterKind::Flag: {
        auto* combo = new QComboBox();
        combo->addItem(QString(), QString());
        combo->addItem(tr("Yes"), QStringLiteral("1"));
        combo->addItem(tr("No"), QStringLiteral("0"));
        combo->setObjectName(QStringLiteral("filter_%1").arg(column));
        // Connected after the items are added, because the first item added makes itself current
        // and would otherwise set a filter at once.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, column, combo](int index) {
            FProxy->SetColumnFilter(column, combo->itemData(index).toString());
        });
        return combo;
    }
    case TFilterKind::None:
        break;
    }
    return nullptr;
}

void TGridView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateFilterCells();
    QWidget::changeEvent(event);
}

void TGridView::RetranslateFilterCells() {
    const QString prefix = QStringLiteral("filter_");
    for (auto* line : FFilterRow->findChildren<QLineEdit*>())
        if (line->objectName().startsWith(prefix))
            line->setPlaceholderText(strtxtFiltering());
    for (auto* combo : FFilterRow->findChildren<QComboBox*>()) {
        // Three entries mark the Yes/No cell. Only captions are replaced: the stored values and
        // the chosen entry stay, so the filter is untouched.
        if (combo->objectName().startsWith(prefix) && combo->count() == 3) {
            combo->setItemText(1, tr("Yes"));
            combo->setItemText(2, tr("No"));
        }
    }
}

void TGridView::RebuildCells() {
    FFilterRow->ClearCells();
    FFooter->ClearCells();
    FFooterWanted = false;
    QAbstractItemModel* source = FProxy->sourceModel();
    const int columns = source ? source->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        const auto filter = static_cast<TFilterKind>(
            source->headerData(column, Qt::Horizontal, ListKit::ColumnFilterRole).toInt());
        // A column without a filter passes null, which leaves its place in the row empty.
        FFilterRow->SetCell(column, MakeFilterCell(column, filter));
        const auto sum =
            static_cast<TSumKind>(source->headerData(column, Qt::Horizontal, ListKit::ColumnSumRole).toInt());
        if (sum != TSumKind::None) {
            auto* label = new QLabel();
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setFrameShape(QFrame::StyledPanel);
            label->setMargin(2);
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
            FFooter->SetCell(column, label);
            FFooterWanted = true;
        }
    }
    if (!FFooterForced)
        FFooter->setVisible(FFooterWanted);
    // The filter row may have gained or lost height, so the header is measured again before the
    // footer is filled.
    FView->horizontalHeader()->updateGeometry();
    FView->doItemsLayout();
    UpdateFooter();
}

void TGridView::UpdateFooter() {
    QAbstractItemModel* source = FProxy->sourceModel();
    if (!source || !FFooterWanted)
        return;
    // A count or sum of a list still loading is marked as not final.
    const auto* dataSource = qobject_cast<const TGridDataSource*>(source);
    const bool loading = dataSource && dataSource->IsLoading();
    const QString mark = loading ? QStringLiteral(" …") : QString();
    for (int column = 0; column < source->columnCount(); ++column) {
        auto* label = qobject_cast<QLabel*>(FFooter->Cell(column));
        if (!label)
            continue;
        QFont font = label->font();
        font.setItalic(loading);
        label->setFont(font);
        label->setToolTip(loading ? tr("Still loading: the rows read so far") : QString());
        const auto kind =
            static_cast<TSumKind>(source->headerData(column, Qt::Horizontal, ListKit::ColumnSumRole).toInt());
        if (kind == TSumKind::Count) {
            label->setText(QLocale().toString(FProxy->rowCount()) + mark);
            continue;
        }
        // Adds up the proxy's rows, so only those that pass the filter count. It reads the edit
        // value and not the formatted text; a value that is no number adds 0.
        double sum = 0;
        for (int row = 0; row < FProxy->rowCount(); ++row)
            sum += FProxy->data(FProxy->index(row, column), Qt::EditRole).toDouble();
        const int decimals =
            source->headerData(column, Qt::Horizontal, ListKit::ColumnSumDecimalsRole).toInt();
        // A negative number of decimals means as many as needed, up to 15 significant digits: a
        // sum of 3.5 shows as 3.5 with -1 and as 3.50 with 2, using the locale's decimal sign.
        label->setText(
            (decimals < 0 ? QLocale().toString(sum, 'g', 15) : QLocale().toString(sum, 'f', decimals)) +
            mark);
    }
}

void TGridView::OnHeaderClicked(int logicalColumn) {
    QAbstractItemModel* source = FProxy->sourceModel();
    QHeaderView* header = FView->horizontalHeader();
    const QVariant sortable =
        source ? source->headerData(logicalColumn, Qt::Horizontal, ListKit::ColumnSortableRole) : QVariant();
    // A column that says nothing about sorting can be sorted; only an explicit false forbids it.
    if (sortable.isValid() && !sortable.toBool()) {
        // The header flipped its indicator on the click; put back the real order.
        header->setSortIndicator(FProxy->sortColumn(), FProxy->sortOrder());
        return;
    }
    // The first click on a column sorts it ascending, the next descending, then ascending again.
    // The state is read from the proxy, since the header's arrow has already changed.
    const Qt::SortOrder order =
        FProxy->sortColumn() == logicalColumn && FProxy->sortOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    FProxy->sort(logicalColumn, order);
    header->setSortIndicator(logicalColumn, order);
}

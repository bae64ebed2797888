/*
 * Runs a modal search dialog in which the user picks one row, whose ID and name go to a target
 * object. Execute creates the dialog; its constructor loads the rows, wraps them in a data source
 * and then builds the grid on top. Typing in the filter cells narrows the rows, and handlers on
 * the grid's proxy make the first row current when none is. Enter, a double click and the Ok
 * button meet in ActOkExecute, which hands over the choice before it accepts the dialog.
 */
#include "frmSearcher.h"

#include "cItemAttributeType.h"
#include "frmAppMessages.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uWindowFunctions.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The name is ignored, as this target stores an ID alone. Without a record the choice is dropped
// silently, and the dialog still closes as accepted.
void TSearchTargetRecordId::TakeChoice(qint32 id, const QString&) {
    if (m_record)
        m_record->SetId(id);
}

void TSearchTargetAttributeValue::TakeChoice(qint32 id, const QString& name) {
    if (!m_value)
        return;
    m_value->setProperty("AttrValue", id);
    m_value->SetControlValue(QStringLiteral("AttrValue"), id);
    // Weighing values show and print the item's name instead of its ID.
    if (m_value->metaObject()->indexOfProperty("ValueItemText") >= 0)
        m_value->setProperty("ValueItemText", name);
}

void TSearchTargetItem::TakeChoice(qint32 id, const QString& name) {
    if (!m_item)
        return;
    m_item->SetId(id);
    m_item->SetName(name);
}

TFormSearcher::TFormSearcher(QWidget* owner, std::unique_ptr<TSearchTarget> target,
                             const TInputSearchRec& input)
    : QDialog(owner), m_target(std::move(target)), m_input(input) {
    setObjectName(QStringLiteral("FormSearcher"));
    TFormResources::GetInstance(); // window translator in place before the first tr()
    setAttribute(Qt::WA_DeleteOnClose);
    // A title bar of its own: the operator sees what is asked and can move it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // The order matters: the rows are loaded before the data source that reads them exists, and
    // BuildUi needs the data source for the grid. RetranslateUi comes last because it sets texts
    // on buttons that BuildUi creates.
    m_service.GetSearchList(m_input, m_rows, m_loadResult);
    m_dataSource = new TDataSourceSearcher(&m_rows, this);
    BuildUi();
    RetranslateUi();
}

// Child widgets are destroyed by the base class, after the members of this class, so the grid
// would otherwise outlive the rows its model points to.
TFormSearcher::~TFormSearcher() {
    // The grid must let go of the source before the rows it reads go away.
    m_grid->SetSourceModel(nullptr);
}

bool TFormSearcher::Execute(QWidget* owner, QWidget* centreOver, std::unique_ptr<TSearchTarget> target,
                            const TInputSearchRec& input) {
    auto* form = new TFormSearcher(owner, std::move(target), input);
    if (centreOver) {
        // The frame's size is known once the window system has made it.
        form->winId();
        TWindowFunctions::CenterFormOnWindow(form, centreOver);
    }
    // A failed load is reported, but the dialog still opens with whatever rows there are, and the
    // user can cancel it.
    if (!form->LoadResult().IsOk)
        ShowErrorMessage(form->LoadResult().Info);
    // exec deletes the dialog before it returns, because WA_DeleteOnClose is set, so the form must
    // not be touched afterwards. Closing or cancelling gives false, and the target is left
    // unchanged.
    return form->exec() == QDialog::Accepted;
}

void TFormSearcher::BuildUi() {
    resize(432, 247);
    // A thin black frame: the black dialog shows one pixel around the panel.
    setStyleSheet(QStringLiteral("TFormSearcher { background-color: black; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setAutoFillBackground(true);
    outer->addWidget(panel);

    m_grid = new TGridView(panel);
    m_grid->setObjectName(QStringLiteral("gridSearch"));
    m_grid->SetReadOnly(true);
    m_grid->SetSourceModel(m_dataSource);
    m_grid->SetFilterRowVisible(true);
    m_grid->SetFooterVisible(false);
    m_grid->SetEmptyText(strtxtNoData());
    TGridTableView* view = m_grid->View();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next widget instead of walking through its cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->installEventFilter(this);
    connect(view, &QAbstractItemView::doubleClicked, this, [this] { ActOkExecute(); });

    for (int column : {TDataSourceSearcher::ColAdditional1, TDataSourceSearcher::ColName,
                       TDataSourceSearcher::ColAdditional2, TDataSourceSearcher::ColAdditional3,
                       TDataSourceSearcher::ColAdditional4}) {
        // The filter cells are found by object name, built from the column number. A column
        // without such a cell is skipped.
        auto* cell = m_grid->findChild<QLineEdit*>(QStringLiteral("filter_%1").arg(column));
        if (!cell)
            continue;
        cell->setPlaceholderText(strtxtFiltering());
        cell->installEventFilter(this);
        // The cell of ColAdditional4 gets the hint and the key handling, but its text is filtered
        // as typed, without added "%" signs.
        if (column != TDataSourceSearcher::ColAdditional4)
            WrapContainsFilter(column, cell);
    }
    // The four signals cover sorting, filtering and a reset of the rows. Each may leave the view
    // without a current row, and Enter would then have nothing to choose.
    connect(m_grid->Proxy(), &QAbstractItemModel::layoutChanged, this,
            &TFormSearcher::FocusFirstRowWhenNoneShown);
    connect(m_grid->Proxy(), &QAbstractItemModel::rowsInserted, this,
            &TFormSearcher::FocusFirstRowWhenNoneShown);
    connect(m_grid->Proxy(), &QAbstractItemModel::rowsRemoved, this,
            &TFormSearcher::FocusFirstRowWhenNoneShown);
    connect(m_grid->Proxy(), &QAbstractItemModel::modelReset, this,
            &TFormSearcher::FocusFirstRowWhenNoneShown);

    auto* line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_btnOk = new QPushButton(panel);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setFixedSize(75, 25);
    // Neither button may be an automatic default, which would let the dialog press it on Enter by
    // itself; Enter is handled in eventFilter.
    m_btnOk->setAutoDefault(false);
    m_btnCancel = new QPushButton(panel);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setFixedSize(75, 25);
    m_btnCancel->setAutoDefault(false);
    connect(m_btnOk, &QPushButton::clicked, this, &TFormSearcher::ActOkExecute);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* strip = new QWidget(panel);
    strip->setFixedHeight(34);
    auto* buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(line);
    layout->addWidget(strip);

    ApplyColumnsForInput();
}

// Both BuildUi and RetranslateUi call this, so it must give the same result when repeated. For an
// element search, type 1 shows all five columns, type 2 the first additional column and the name,
// type 3 the name and the second additional column. Other types, and series, show the name alone.
void TFormSearcher::ApplyColumnsForInput() {
    // Captions per column in grid order (ID excluded); an empty caption hides
    // the column.
    QString add1, add2, add3, add4;
    QString name = tr("Name");
    if (m_input.ElementTypeId != TServiceSearcher::KindSeries) {
        if (m_input.Kind == TServiceSearcher::DataTypeWeighings) {
            add1 = strtxtFormSearcher006();
            name = strtxtFormSearcher007();
            add2 = strtxtFormSearcher008();
        } else if (m_input.Kind == TServiceSearcher::DataTypeElement) {
            switch (m_input.ElementTypeId) {
            case 1:
                add1 = strtxtFormSearcher005();
                add2 = strtxtFormSearcher001();
                add3 = strtxtFormSearcher002();
                add4 = strtxtFormSearcher003();
                break;
            case 2:
                add1 = strtxtFormSearcher004();
                break;
            case 3:
                add2 = strtxtFormSearcher009();
                break;
            default:
                break;
            }
        }
    }
    const QList<QPair<int, QString>> captions = {{TDataSourceSearcher::ColAdditional1, add1},
                                                 {TDataSourceSearcher::ColName, name},
                                                 {TDataSourceSearcher::ColAdditional2, add2},
                                                 {TDataSourceSearcher::ColAdditional3, add3},
                                                 {TDataSourceSearcher::ColAdditional4, add4}};
    TGridTableView* view = m_grid->View();
    view->setColumnHidden(TDataSourceSearcher::ColId, true);
    for (const auto& [column, caption] : captions) {
        m_dataSource->setHeaderData(column, Qt::Horizontal, caption);
        view->setColumnHidden(column, caption.isEmpty());
    }
}

void TFormSearcher::RetranslateUi() {
    setWindowTitle(tr("Search"));
    m_btnOk->setText(tr("Ok"));
    m_btnCancel->setText(tr("Cancel"));
    // Must follow setText, which replaces a button's shortcut with the one found in its text, or
    // with none.
    m_btnCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    ApplyColumnsForInput();
}

void TFormSearcher::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

// Puts the text between "%" signs and moves the cursor along, so typing goes on at the same place.
// "abc" with the cursor at 3 becomes "%abc%" with the cursor at 4. Text that already has this form
// comes back unchanged, which lets the caller stop there.
QString TFormSearcher::ContainsPattern(const QString& text, int* cursor) {
    // An empty cell stays empty, so no filter is made from nothing.
    if (text.isEmpty())
        return text;
    // "%%" means the same as "%": runs collapse, so typing "abc%" after the
    // wrap does not leave a doubled sign at the end.
    QString pattern;
    int newCursor = cursor ? *cursor : 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('%') && pattern.endsWith(QLatin1Char('%'))) {
            // A dropped sign left of the cursor pulls it back by one. "a%%b" with the cursor at 3
            // first shrinks to "a%b" with 2, then becomes "%a%b%" with 3, still just before the
            // "b".
            if (cursor && i < *cursor)
                --newCursor;
            continue;
        }
        pattern.append(text.at(i));
    }
    if (!pattern.startsWith(QLatin1Char('%'))) {
        pattern.prepend(QLatin1Char('%'));
        ++newCursor;
    }
    if (!pattern.endsWith(QLatin1Char('%')))
        pattern.append(QLatin1Char('%'));
    if (cursor)
        *cursor = qBound(1, newCursor, int(pattern.size()) - 1);
    return pattern;
}

void TFormSearcher::WrapContainsFilter(int column, QLineEdit* cell) {
    // What the user types always filters as "contains": the cell shows the
    // text between "%" signs, so it is plain what the filter does.
    connect(cell, &QLineEdit::textEdited, this, [this, column, cell](const QString& text) {
        // textEdited comes from typing and not from text set by code, so writing the pattern back
        // does not start this handler again. The cursor is read before the filter is set and
        // restored afterwards, since replacing the text of a line edit moves it to the end.
        int cursor = cell->cursorPosition();
        const QString pattern = ContainsPattern(text, &cursor);
        if (pattern == text)
            return;
        m_grid->SetFilterText(column, pattern);
        cell->setCursorPosition(cursor);
    });
}

// A row that is already current is kept, so the user's choice survives a filter that still shows
// it. The name column is used because the ID column is hidden.
void TFormSearcher::FocusFirstRowWhenNoneShown() {
    TGridTableView* view = m_grid->View();
    if (view->currentIndex().isValid() || m_grid->Proxy()->rowCount() == 0)
        return;
    view->setCurrentIndex(m_grid->Proxy()->index(0, TDataSourceSearcher::ColName));
}

void TFormSearcher::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filters and sorting are cleared before the first row is chosen, so that row is the first of
    // the full list. Focus ends in the name filter, ready for typing, with a row already current
    // for Enter.
    m_grid->ClearFiltersAndSort();
    m_grid->View()->setFocus();
    FocusFirstRowWhenNoneShown();
    if (auto* nameCell =
            m_grid->findChild<QLineEdit*>(QStringLiteral("filter_%1").arg(TDataSourceSearcher::ColName)))
        nameCell->setFocus();
}

// Watches the table and the filter cells. Enter is consumed even when ActOkExecute finds nothing
// to accept, so it does not reach the table or the dialog.
bool TFormSearcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ActOkExecute();
            return true;
        }
        // Down from the filter row goes to the rows.
        if (key == Qt::Key_Down && qobject_cast<QLineEdit*>(watched)) {
            m_grid->View()->setFocus();
            FocusFirstRowWhenNoneShown();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// With no current item, or an ID of 0 or less, nothing happens and the dialog stays open. The
// current row is taken as a source row, because the data source does not know the proxy's sorting
// and filtering.
void TFormSearcher::ActOkExecute() {
    const int row = m_grid->CurrentSourceRow();
    const TItemSearcherPtr item = m_dataSource->GetItem(row);
    if (!item)
        return;
    const qint32 id = item->Id();
    if (id <= 0)
        return;
    // The target gets the choice before accept, so it is filled by the time Execute returns true.
    // A dialog without a target still closes as accepted.
    if (m_target)
        m_target->TakeChoice(id, item->Name());
    accept();
}

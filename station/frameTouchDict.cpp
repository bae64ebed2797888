/*
 * Runs the kiosk's search page: typed text leads to a delayed database search, its rows fill the
 * grid, and the current row leads to a delayed load of the details line. Two timers from one time
 * source drive this; a change of text restarts the search timer, while a change of row or a reset
 * of the list starts the details timer. The on-screen keyboard is pointed at whichever field gains
 * the focus. Child widgets and timers are made once in the constructor, and LayoutFrame places
 * everything again whenever the size or the caption changes.
 */
#include "frameTouchDict.h"

#include "cConnectionFb.h"
#include "cItemCustomElement.h"
#include "cManagerCustomElement.h"
#include "cServiceSearcher.h"
#include "frameTouchKeyboard.h"
#include "uExceptionHandler.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uTimeSource.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

constexpr int kGridFontSize = 27;
constexpr int kDetailsFontSize = 21;
// Heights in pixels of the top panel and the details line; LayoutFrame gives the grid what lies
// between them.
constexpr int kTopHeight = 73;
constexpr int kDetailsHeight = 32;
const QString kNoDetails = QStringLiteral("- - -");

// The order must match enum Column and the field names given to TListSource below, since cells are
// addressed by these indexes. The ID column is hidden but still read by IdAt.
QList<TGridColumn> SearchColumns() {
    auto column = [](const char* name, bool hidden, TFilterKind filter) {
        TGridColumn c;
        c.Name = QString::fromLatin1(name);
        c.Hidden = hidden;
        c.Sortable = false;
        c.Filter = filter;
        return c;
    };
    return {column("columnSearchID", true, TFilterKind::None),
            column("columnSearchAdditional1", false, TFilterKind::Contains),
            column("columnSearchName", false, TFilterKind::Contains),
            column("columnSearchAdditional2", true, TFilterKind::None),
            column("columnSearchAdditional3", true, TFilterKind::None),
            column("columnSearchAdditional4", true, TFilterKind::None)};
}

// The selected row stands out: bold italic.
class TSelectedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call comes first because it fills in the option's font, which would otherwise
    // overwrite the bold italic set here.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            option->font.setBold(true);
            option->font.setItalic(true);
        }
    }
};

// AccessInstance may give null, which counts as not connected.
bool IsConnected() {
    TConnectionFb* connection = TConnectionFb::AccessInstance(0);
    return connection && connection->IsConnected();
}

void SetFontSize(QWidget* widget, int size, bool bold = false) {
    QFont font = widget->font();
    font.setPointSize(size);
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace

// The empty names stand for the three spare columns, which have no field in the result.
TDataSourceTouchSearch::TDataSourceTouchSearch(QObject* parent)
    : TListSource(SearchColumns(), {"ID", "CODE", "NAME", QString(), QString(), QString()}, parent) {
    SetReadOnly(true);
}

// ---------------------------------------------------------------------------

TFrameTouchDict::TFrameTouchDict(QWidget* parent, ITimeSource* time)
    : QFrame(parent), FDetails(std::make_unique<TCustomElement>()) {
    setObjectName(QStringLiteral("frameTouchDict"));
    // The widget is not visible yet, so Qt holds the resize event back until it is shown;
    // LayoutFrame would otherwise reach for panels that do not exist yet.
    resize(972, 530);
    ITimeSource& clock = time ? *time : ITimeSource::System();

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlTop = new QWidget(pnlMain);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    lblCaptionMain = new QLabel(pnlTop);
    lblCaptionMain->setObjectName(QStringLiteral("lblCaptionMain"));
    lblCaptionMain->setTextFormat(Qt::PlainText);
    edtValue = new QLineEdit(pnlTop);
    edtValue->setObjectName(QStringLiteral("edtValue"));
    edtValue->setMaxLength(TServiceSearcher::MaxSearchTextLength);
    edtCopyNr = new QLineEdit(QStringLiteral("1"), pnlTop);
    edtCopyNr->setObjectName(QStringLiteral("edtCopyNr"));
    edtCopyNr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtCopyNr->setMaxLength(LabelsMaxLength);
    edtCopyNr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCopyNr));
    for (QWidget* widget : {static_cast<QWidget*>(lblCaptionMain), static_cast<QWidget*>(edtValue),
                            static_cast<QWidget*>(edtCopyNr)})
        SetFontSize(widget, TouchScreen::LargeFontSize);
    for (QLineEdit* edit : {edtValue, edtCopyNr}) {
        // Focus comes by touch or click, not by the Tab key.
        edit->setFocusPolicy(Qt::ClickFocus);
        // Must follow SetFontSize: the height found here sizes the keys below and is used again by
        // LayoutFrame.
        edit->adjustSize();
        edit->installEventFilter(this);
    }
    // SetInput switches the handler off while it empties the text itself, as it then searches at
    // once.
    connect(edtValue, &QLineEdit::textChanged, this, [this] {
        if (FSearchTextHandlerOn)
            SearchTextChanged();
    });

    pnlGrid = new QWidget(pnlMain);
    pnlGrid->setObjectName(QStringLiteral("pnlGrid"));
    FSource = new TDataSourceTouchSearch(this);
    gridSearch = new TGridView(pnlGrid);
    gridSearch->setObjectName(QStringLiteral("gridSearch"));
    gridSearch->SetReadOnly(true);
    // The font first: the filter cells made with the source take their
    // height from it.
    SetFontSize(gridSearch, kGridFontSize);
    gridSearch->SetSourceModel(FSource);
    gridSearch->SetFilterRowVisible(false);
    QTableView* view = gridSearch->View();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not own its delegate, so the view is made its parent to have it deleted along
    // with it.
    view->setItemDelegate(new TSelectedRowDelegate(view));
    view->verticalHeader()->hide();
    // Row height follows the font, so the grid font must be set before this.
    view->verticalHeader()->setDefaultSectionSize(QFontMetrics(view->font()).height() + 8);
    view->horizontalHeader()->setSectionsMovable(false);
    view->installEventFilter(this);
    WatchFilterCells();
    // The details follow the current row, also when a new search leaves none.
    connect(gridSearch, &TGridView::CurrentSourceRowChanged, this, [this] { tmrDisplayData->Start(); });
    connect(FSource, &QAbstractItemModel::modelReset, this, [this] { tmrDisplayData->Start(); });
    connect(FSource, &TListSource::LoadFinished, this, [this](bool ok, const QString& error) {
        if (!ok)
            TExceptionLog::Write(error, QStringLiteral("EDatabaseError"), QStringLiteral("TFrameTouchDict"));
        gridSearch->ShowLoadEnd(ok, error);
        // As an opened list does: the first row is the current one.
        if (ok && gridSearch->CurrentSourceRow() < 0 && FSource->rowCount() > 0)
            gridSearch->View()->setCurrentIndex(
                gridSearch->Proxy()->index(0, TDataSourceTouchSearch::colName));
    });

    pnlDetails = new QLabel(kNoDetails, pnlGrid);
    pnlDetails->setObjectName(QStringLiteral("pnlDetails"));
    pnlDetails->setTextFormat(Qt::PlainText);
    pnlDetails->setAutoFillBackground(true);
    pnlDetails->setIndent(8);
    QPalette detailsPalette = pnlDetails->palette();
    detailsPalette.setColor(QPalette::Window, Qt::white);
    detailsPalette.setColor(QPalette::WindowText, Qt::black);
    pnlDetails->setPalette(detailsPalette);
    SetFontSize(pnlDetails, kDetailsFontSize, true);

    // Keys are 4 pixels higher than the edit field and a little over twice as wide as high: a
    // field 50 high gives keys 54 high and 118 wide.
    const int keyHeight = edtValue->height() + 4;
    const int keyWidth = 2 * keyHeight + 10;
    auto makeKey = [&](QWidget* panel, int code, int height, int width, const char* name) {
        auto* key = new TKeyboardOneKey(panel, height, width, 0, 0, &clock);
        key->setObjectName(QString::fromLatin1(name));
        key->SetKeyCode(code);
        key->SetOnClick([this](TKeyboardOneKey*, int clicked, const QString&) { KeyClicked(clicked); });
        return key;
    };
    KeyOk = makeKey(pnlTop, TKeyboardOneKey::CodeOk, keyHeight, keyWidth, "KeyOk");
    // KeyClicked has no case for OK, so the frame's handler is taken off again; the key is public
    // and its owner can set a handler of its own.
    KeyOk->SetOnClick(nullptr);
    KeyX = makeKey(pnlTop, TKeyboardOneKey::CodeX, keyHeight, keyWidth, "KeyX");
    KeyUp = makeKey(pnlGrid, TKeyboardOneKey::CodeUp, 80, 55, "KeyUp");
    KeyDown = makeKey(pnlGrid, TKeyboardOneKey::CodeDown, 80, 55, "KeyDown");
    KeyImport = makeKey(pnlGrid, TKeyboardOneKey::CodeNational, keyHeight, 55, "KeyImport");
    KeyImport->setVisible(false);

    tmrSearchData = clock.CreateTimer();
    tmrSearchData->SetInterval(SearchDelayMs);
    tmrSearchData->SetHandler([this] { SearchDataTimer(); });
    tmrDisplayData = clock.CreateTimer();
    tmrDisplayData->SetInterval(SearchDelayMs);
    tmrDisplayData->SetHandler([this] { DisplayDataTimer(); });

    // These three need all widgets to exist: the scheme is applied to each key, and the caption
    // must be set before LayoutFrame measures it.
    SetColourScheme(0);
    RetranslateUi();
    LayoutFrame();
}

// Members are destroyed before the child widgets. The source is therefore emptied and taken from
// the grid here, while its reset handler can still reach tmrDisplayData.
TFrameTouchDict::~TFrameTouchDict() {
    tmrSearchData->Stop();
    tmrDisplayData->Stop();
    FSource->Clear();
    gridSearch->SetSourceModel(nullptr);
}

// Also runs on a change of language. The caption is put back as SetInput received it, so a
// translated one has to be passed in again by the caller.
void TFrameTouchDict::RetranslateUi() {
    lblCaptionMain->setText(FCaption);
    KeyImport->SetCaption(strtxtFormTouchScreenMain_009());
    FSource->setHeaderData(TDataSourceTouchSearch::colCode, Qt::Horizontal, strtxtFormTouchScreenMain_007());
    FSource->setHeaderData(TDataSourceTouchSearch::colName, Qt::Horizontal, strtxtFormTouchScreenMain_008());
    gridSearch->SetEmptyText(strtxtNoData());
}

void TFrameTouchDict::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QFrame::changeEvent(event);
}

bool TFrameTouchDict::IsProductSearch() const {
    return FInput.Kind == TServiceSearcher::DataTypeElement &&
           FInput.ElementTypeId == TElementIds::TypeProducts;
}

// Without reset the search text, the filters and the rows stay as they are and no search is
// started here.
void TFrameTouchDict::SetInput(const TInputSearchRec& input, const QString& caption, bool reset) {
    FInput = input;
    FCaption = caption;
    lblCaptionMain->setText(caption);
    const bool products = IsProductSearch();
    gridSearch->SetFilterRowVisible(products);
    QTableView* view = gridSearch->View();
    // For a product search the code and name columns are shown and the others hidden; for anything
    // else every column is hidden.
    for (int column = 0; column < FSource->columnCount(); ++column)
        view->setColumnHidden(column, !products || (column != TDataSourceTouchSearch::colCode &&
                                                    column != TDataSourceTouchSearch::colName));
    // The caption's width decides where the search box starts, so the layout is redone after each
    // new text.
    LayoutFrame();
    if (reset) {
        // Clearing the text would otherwise start the delay timer, and the same search would run a
        // second time 300 ms after the one below.
        FSearchTextHandlerOn = false;
        gridSearch->ClearFiltersAndSort();
        edtValue->clear();
        FSearchTextHandlerOn = true;
        SearchDataTimer();
    }
    // When the view gains the focus this way, eventFilter points the keyboard at the search text.
    if (gridSearch->View()->isEnabled())
        gridSearch->View()->setFocus();
}

// The row is a source row, not a row of the filtered view. One beyond the end of the list also
// gives 0.
qint32 TFrameTouchDict::GetSelectedId() const {
    const int row = gridSearch->CurrentSourceRow();
    return row < 0 || row >= FSource->rowCount() ? 0 : FSource->IdAt(row);
}

// True during the typing delay and while waiting for the database. It is false once the query has
// been started, even if its rows are still loading.
bool TFrameTouchDict::IsSearchPending() const {
    return tmrSearchData->IsActive();
}

// The keyboard is not owned: the QPointer turns null when it is deleted, and passing null detaches
// it. The search text is the first target.
void TFrameTouchDict::SetKeyboard(TFrameTouchKeybrd* keyboard) {
    FKeyboard = keyboard;
    if (FKeyboard)
        FKeyboard->SetTarget(edtValue);
}

void TFrameTouchDict::SetOnImport(std::function<void()> onImport) {
    FOnImport = std::move(onImport);
    KeyImport->setVisible(bool(FOnImport));
}

void TFrameTouchDict::SearchDataTimer() {
    // Without the database the search waits: the timer ticks on and the
    // search runs at the first tick after the connection is back.
    if (!IsConnected()) {
        tmrSearchData->Start();
        return;
    }
    tmrSearchData->Stop();
    // Old rows go before the kind is checked, so an input that is not a product search leaves the
    // list empty.
    FSource->Clear();
    if (!IsProductSearch())
        return;
    gridSearch->ShowLoadEnd(true, QString());
    // A search that cannot start shows its error right here; one that fails while loading comes
    // back through LoadFinished, which also logs it.
    QString error;
    if (!FSource->Start(TServiceSearcher::ElementSearchStatement(FInput.ElementTypeId, FInput.Flag != 0,
                                                                 edtValue->text()),
                        &error))
        gridSearch->ShowLoadEnd(false, error);
}

// Each change starts the delay anew: changes at 0, 100 and 200 ms give one search at 500 ms.
// Moving the cursor does not change the text, so this does not call itself again.
void TFrameTouchDict::SearchTextChanged() {
    tmrSearchData->Stop();
    edtValue->setCursorPosition(int(edtValue->text().size()));
    // Typing comes from the on-screen keys only.
    if (edtValue->hasFocus())
        pnlGrid->setFocus();
    tmrSearchData->Start();
}

// Finds the filter cells by object name, "filter_1" for the code and "filter_2" for the name, and
// notes the column on each for eventFilter. The cells must exist already, so this runs after
// SetSourceModel.
void TFrameTouchDict::WatchFilterCells() {
    for (int column : {int(TDataSourceTouchSearch::colCode), int(TDataSourceTouchSearch::colName)})
        if (auto* cell = gridSearch->findChild<QLineEdit*>(QStringLiteral("filter_%1").arg(column))) {
            cell->setProperty("touchColumn", column);
            cell->installEventFilter(this);
        }
}

// Only watches: the event is passed on to the base class and still reaches its widget. A widget
// without the touchColumn property gives an invalid value, which tells filter cells from the rest.
// Focus on the grid itself counts as typing into the search text.
bool TFrameTouchDict::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && FKeyboard) {
        const QVariant column = watched->property("touchColumn");
        if (column.isValid())
            FKeyboard->SetTarget(gridSearch, column.toInt());
        else if (watched == edtValue || watched == gridSearch->View())
            FKeyboard->SetTarget(edtValue);
        else if (watched == edtCopyNr)
            FKeyboard->SetTarget(edtCopyNr);
    }
    return QFrame::eventFilter(watched, event);
}

void TFrameTouchDict::KeyClicked(int code) {
    switch (code) {
    case TKeyboardOneKey::CodeX:
        gridSearch->ClearFiltersAndSort();
        if (FKeyboard)
            FKeyboard->SetTarget(edtValue);
        // Emptying a filled box starts the delayed search through textChanged; a box that is
        // already empty sends no signal, so no new search follows.
        edtValue->clear();
        break;
    // On this page the key with this code is KeyImport.
    case TKeyboardOneKey::CodeNational:
        if (FOnImport)
            FOnImport();
        break;
    case TKeyboardOneKey::CodeUp:
        MoveCurrentRow(-1);
        break;
    case TKeyboardOneKey::CodeDown:
        MoveCurrentRow(1);
        break;
    default:
        break;
    }
}

// Moves through the rows the filters leave visible and stops at both ends: with 5 rows, a step
// down from row 4 stays at 4. Without a current row either key picks row 0. The empty list is left
// early because clamp needs an upper bound of at least 0.
void TFrameTouchDict::MoveCurrentRow(int step) {
    QTableView* view = gridSearch->View();
    const int rows = gridSearch->Proxy()->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = view->currentIndex();
    const int row = current.isValid() ? std::clamp(current.row() + step, 0, rows - 1) : 0;
    view->setCurrentIndex(gridSearch->Proxy()->index(row, TDataSourceTouchSearch::colName));
}

void TFrameTouchDict::DisplayDataTimer() {
    // Stopped first, so one change of row gives one load instead of one at every tick.
    tmrDisplayData->Stop();
    ShowDetails();
}

void TFrameTouchDict::LoadSelectedElement() {
    // Drops a waiting tick, which would load the same element again shortly afterwards.
    tmrDisplayData->Stop();
    ShowDetails();
}

// Reuses the one details element, so it is cleared before the new ID is set. The ID is checked
// after the load: if none is left, the line shows the dashes.
void TFrameTouchDict::ShowDetails() {
    FDetails->Clear();
    FDetails->SetId(GetSelectedId());
    TResultRec result;
    TManagerCustomElement::GetInstance()->LoadElement(*FDetails, result);
    if (FDetails->Id() <= 0) {
        pnlDetails->setText(kNoDetails);
        return;
    }
    if (FDetails->IdElementType() != TElementIds::TypeProducts)
        return;
    QString line;
    // Texts appear in the order of DetailAttributes, two spaces apart, with empty ones skipped:
    // "A", "" and "C" give "A  C". The blanks before the first are trimmed off at the end.
    for (qint32 attribute : DetailAttributes) {
        const QString text = FDetails->GetAttrValueAsString(attribute, false);
        if (!text.isEmpty())
            line += QStringLiteral("  ") + text;
    }
    pnlDetails->setText(line.trimmed());
}

void TFrameTouchDict::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayoutFrame();
}

// Works from the outside in, as later positions build on earlier ones. At 972 by 530 the lower
// panel is 457 high, the details line starts at 425, and the grid gets 869 by 419 with its right
// edge at 872.
void TFrameTouchDict::LayoutFrame() {
    pnlMain->setGeometry(rect());
    pnlTop->setGeometry(0, 0, pnlMain->width(), kTopHeight);
    pnlGrid->setGeometry(0, kTopHeight, pnlMain->width(), pnlMain->height() - kTopHeight);

    const int gridLeft = 3;
    const int gridTop = 3;
    const int gridWidth = pnlGrid->width() - gridLeft - 100;
    pnlDetails->setGeometry(0, pnlGrid->height() - kDetailsHeight, pnlGrid->width(), kDetailsHeight);
    gridSearch->setGeometry(gridLeft, gridTop, gridWidth, pnlDetails->y() - gridTop - 3);
    const int gridRight = gridLeft + gridWidth;

    const int editHeight = edtValue->height();
    lblCaptionMain->adjustSize();
    lblCaptionMain->move(8, (kTopHeight - lblCaptionMain->height()) / 2);
    const int editLeft = lblCaptionMain->text().isEmpty() ? 8 : lblCaptionMain->geometry().right() + 11;
    // The box ends at 45% of the width however long the caption is: at 972 that is 437, so without
    // a caption it starts at 8 and is 429 wide. A long caption cannot squeeze it below 100.
    const int editWidth = std::max(100, int(std::lround(pnlMain->width() * 0.45)) - editLeft);
    edtValue->setGeometry(editLeft, (kTopHeight - editHeight) / 2, editWidth, editHeight);
    // QRect::right() and bottom() lie one pixel inside the edge, hence the + 1 before each gap.
    // Moving up by 2 centres the key, which is 4 pixels higher than the box.
    KeyX->move(edtValue->geometry().right() + 1 + 10, edtValue->y() - 2);
    KeyOk->move(KeyX->geometry().right() + 1 + 30, KeyX->y());
    // KeyOk fills the space up to 16 pixels before the grid's right edge but never gets narrower
    // than it is high. With that edge at 872 it ends at 856, and the label field starts at 864 and
    // is 100 wide.
    KeyOk->resize(std::max(KeyOk->height(), gridRight - 16 - KeyOk->x()), KeyOk->height());
    const int copyLeft = KeyOk->geometry().right() + 1 + 8;
    edtCopyNr->setGeometry(copyLeft, edtValue->y(), std::max(40, pnlTop->width() - copyLeft - 8), editHeight);

    KeyUp->move(gridRight + 20, gridTop);
    KeyDown->move(KeyUp->x(), KeyUp->geometry().bottom() + 1 + 10);
    KeyImport->setGeometry(KeyUp->x(), KeyDown->geometry().bottom() + 1 + 60, KeyDown->width(),
                           KeyImport->height());
    QHeaderView* header = gridSearch->View()->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The code column gets a quarter of the grid, 217 of 869 pixels; the name, as the last visible
    // column, stretches over the rest.
    header->resizeSection(TDataSourceTouchSearch::colCode, gridWidth / 4);
    header->setStretchLastSection(true);
}

// The details line is not passed on, so it keeps its black on white in every scheme.
void TFrameTouchDict::SetColourScheme(int scheme) {
    FColourScheme = scheme;
    TouchScreen::PaintPanels(scheme, {this, pnlMain, pnlTop, pnlGrid}, {lblCaptionMain});
    for (TKeyboardOneKey* key : {KeyOk, KeyX, KeyUp, KeyDown, KeyImport})
        key->SetColourScheme(scheme);
}

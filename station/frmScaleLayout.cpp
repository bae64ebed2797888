/*
 * Builds the whole widget tree of a scale window in code: a tab widget with weighing, counting and
 * preview pages above a status bar. The TScaleWindowLayout constructor runs the three page
 * builders in tab order and leaves pointers in public fields, through which other code sets texts
 * and connects actions. The widgets and actions have the form or one of its children as parent, so
 * Qt deletes them with the form and the layout object deletes nothing. The setters only restyle
 * widgets that already exist. TScaleInfoBar is the strip under the reading, built once for the
 * weighing page and once for the counting page.
 */
#include "frmScaleLayout.h"

#include "frmScaleStatusBar.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The parent owns the label, so callers must not delete it. The object name is the handle for
// style sheets and findChild.
QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The name matters for looks too: panel style sheets select by it, as in QFrame#pnlDisplay. A
// plain QFrame selector would also hit the labels inside, because QLabel is itself a QFrame.
QFrame* NamedFrame(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

} // namespace

// The bar starts in the alarm look, so a new window reports no connection until something calls
// ShowPrompt or Clear. The name given here also decides the names of the children.
TScaleInfoBar::TScaleInfoBar(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    // The height is the same with or without text and labels, so the widgets below do not jump
    // when these come and go.
    setFixedHeight(29);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    // Object names must differ between the two pages: "pnlScaleInfo2" ends in '2' and gets
    // lblStable2 and lblGrossNet2, while "pnlScaleInfo" gets the names without a number.
    const bool second = name.endsWith(QLatin1Char('2'));
    lblStable = NamedLabel(second ? QStringLiteral("lblStable2") : QStringLiteral("lblStable"),
                           QObject::tr("MEASUREMENT STABLE"), this);
    lblGrossNet = NamedLabel(second ? QStringLiteral("lblGrossNet2") : QStringLiteral("lblGrossNet"),
                             QObject::tr("GROSS"), this);
    FText = NamedLabel(name + QStringLiteral("Text"), QObject::tr("NO CONNETION WITH WEIGHT METER"), this);
    FText->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {lblStable, lblGrossNet, FText}) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(11);
        label->setFont(font);
    }
    lblStable->setStyleSheet(QStringLiteral("color: #1a9a2e;"));
    lblGrossNet->setStyleSheet(QStringLiteral("color: #1d3f77;"));
    layout->addWidget(lblStable);
    // The text takes all spare width, which pushes the two labels to the edges.
    layout->addWidget(FText, 1);
    layout->addWidget(lblGrossNet);
    // Reads back the text set above, so that it is written in one place, and adds the alarm
    // colours, which the labels do not have yet.
    ShowAlarm(FText->text());
}

// Each change of look passes through here, so FLook, the text and both style sheets stay in step.
// Clear comes here as a Prompt with empty text, which also takes away the red of an earlier alarm.
void TScaleInfoBar::Show(Look look, const QString& text) {
    FLook = look;
    FText->setText(text);
    if (look == Look::Alarm) {
        // The selector is the class name, which Qt takes from the meta-object, so it depends on
        // Q_OBJECT in the header. It keeps the background off the child labels.
        setStyleSheet(QStringLiteral("TScaleInfoBar { background: #d01c1c; }"));
        FText->setStyleSheet(QStringLiteral("color: #ffee00;"));
    } else {
        setStyleSheet(QStringLiteral("TScaleInfoBar { background: palette(button); }"));
        FText->setStyleSheet(QStringLiteral("color: #138a26;"));
    }
}

QString TScaleInfoBar::Text() const {
    return FText->text();
}

// The form must come without a layout, since one is installed here. The build order fixes the tab
// indexes: weighing 0, counting 1, preview 2. The stored mode for preview is 3, so a
// TScaleWindowMemory mode cannot be used as a tab index without mapping.
TScaleWindowLayout::TScaleWindowLayout(QWidget* form) : Form(form) {
    form->resize(541, 412);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    // Set before any child exists, because the code below copies a child's font() and changes only
    // its size or weight, and so starts from this font.
    form->setFont(font);
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    pcMain = new QTabWidget(form);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->setDocumentMode(true);
    QFont tabFont = pcMain->tabBar()->font();
    tabFont.setBold(true);
    pcMain->tabBar()->setFont(tabFont);
    // The tabs get the stretch, so the status bar keeps its own height when the window grows.
    outer->addWidget(pcMain, 1);
    BuildWeighingTab();
    BuildCountingTab();
    BuildPreviewTab();
    statusBarInfo = new TScaleStatusBar(form);
    outer->addWidget(statusBarInfo);
}

// Stacks the display, the info bar, the scroll area and the button panel from top to bottom. Only
// the scroll area has a stretch, so it takes the extra height of a larger window.
void TScaleWindowLayout::BuildWeighingTab() {
    tsWeightingMode = new QWidget(pcMain);
    tsWeightingMode->setObjectName(QStringLiteral("tsWeightingMode"));
    pcMain->addTab(tsWeightingMode, QObject::tr("WEIGHING MODE"));
    auto* layout = new QVBoxLayout(tsWeightingMode);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlDisplay = NamedFrame(QStringLiteral("pnlDisplay"), tsWeightingMode);
    pnlDisplay->setStyleSheet(QStringLiteral("QFrame#pnlDisplay { background: white; }"));
    pnlDisplay->setMinimumHeight(100);
    auto* display = new QHBoxLayout(pnlDisplay);
    display->setContentsMargins(6, 4, 6, 4);
    display->setSpacing(0);

    pnlScalePhoto = NamedFrame(QStringLiteral("pnlScalePhoto"), pnlDisplay);
    auto* photoLayout = new QVBoxLayout(pnlScalePhoto);
    photoLayout->setContentsMargins(0, 0, 10, 0);
    imgScalePhoto = NamedLabel(QStringLiteral("imgScalePhoto"), QString(), pnlScalePhoto);
    imgScalePhoto->setAlignment(Qt::AlignCenter);
    // The picture is not fitted to the label, so code that sets a pixmap has to scale it first.
    imgScalePhoto->setScaledContents(false);
    photoLayout->addWidget(imgScalePhoto);
    // While hidden, the panel takes no room in the row, its right margin included, and the value
    // moves to the left.
    pnlScalePhoto->hide();
    display->addWidget(pnlScalePhoto);

    pnlWeightingTest = NamedFrame(QStringLiteral("pnlWeightingTest"), pnlDisplay);
    auto* testLayout = new QVBoxLayout(pnlWeightingTest);
    testLayout->setContentsMargins(0, 0, 10, 0);
    testLayout->addWidget(NamedLabel(QStringLiteral("lblTestNet"), QObject::tr("Net:"), pnlWeightingTest));
    trbNetValue = new QSlider(Qt::Horizontal, pnlWeightingTest);
    trbNetValue->setObjectName(QStringLiteral("trbNetValue"));
    // The slider gives whole numbers from 10 to 100 and starts at the bottom, so it cannot deliver
    // 0 or a negative value.
    trbNetValue->setRange(10, 100);
    trbNetValue->setTickInterval(5);
    trbNetValue->setTickPosition(QSlider::TicksBelow);
    trbNetValue->setValue(10);
    trbNetValue->setMinimumWidth(160);
    testLayout->addWidget(trbNetValue);
    display->addWidget(pnlWeightingTest);

    auto* valueColumn = new QVBoxLayout();
    valueColumn->setSpacing(0);
    lblDisplayValue = NamedLabel(QStringLiteral("lblDisplayValue"), QStringLiteral("---"), pnlDisplay);
    lblDisplayValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDisplayValue->setStyleSheet(QStringLiteral("color: #101820;"));
    lblDisplayValueNG = NamedLabel(QStringLiteral("lblDisplayValueNG"), QString(), pnlDisplay);
    lblDisplayValueNG->setStyleSheet(QStringLiteral("color: #505a66;"));
    // Hidden until there is a tare to show, so the value above has the full height of the column.
    lblDisplayValueNG->hide();
    valueColumn->addWidget(lblDisplayValue, 1);
    valueColumn->addWidget(lblDisplayValueNG, 0, Qt::AlignLeft | Qt::AlignBottom);
    display->addLayout(valueColumn, 1);

    pnlSplitter2 = NamedFrame(QStringLiteral("pnlSplitter2"), pnlDisplay);
    pnlSplitter1 = NamedFrame(QStringLiteral("pnlSplitter1"), pnlDisplay);
    // The list order is the screen order: pnlSplitter2 stands to the left of pnlSplitter1, next to
    // the value.
    for (QFrame* spacer : {pnlSplitter2, pnlSplitter1}) {
        spacer->setFixedWidth(35);
        display->addWidget(spacer);
    }
    lblUnits = NamedLabel(QStringLiteral("lblUnits"), QStringLiteral("-"), pnlDisplay);
    lblUnits->setStyleSheet(QStringLiteral("color: #101820;"));
    lblUnits->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    display->addWidget(lblUnits);
    // Gives the spacers their first colour, so it has to follow the loop that creates them: the
    // method uses both pointers without a check.
    SetWebServiceState(0);
    layout->addWidget(pnlDisplay);

    pnlScaleInfo = new TScaleInfoBar(QStringLiteral("pnlScaleInfo"), tsWeightingMode);
    layout->addWidget(pnlScaleInfo);

    scrollBoxData = new QScrollArea(tsWeightingMode);
    scrollBoxData->setObjectName(QStringLiteral("scrollBoxData"));
    // The content widget follows the width of the viewport; without this it would stay at its own
    // preferred size.
    scrollBoxData->setWidgetResizable(true);
    scrollBoxData->setFrameShape(QFrame::NoFrame);
    // The area takes the focus by click as well as by Tab, so a click on its empty part moves the
    // focus out of an input field.
    scrollBoxData->setFocusPolicy(Qt::StrongFocus);
    scrollContent = new QWidget(scrollBoxData);
    scrollContent->setObjectName(QStringLiteral("scrollContent"));
    frameStack = new QVBoxLayout(scrollContent);
    frameStack->setContentsMargins(6, 6, 6, 6);
    frameStack->setSpacing(4);
    // This stretch keeps the frames packed at the top. Code that adds a frame must insert it
    // before this last item, because addWidget would put it below the stretch.
    frameStack->addStretch(1);
    scrollBoxData->setWidget(scrollContent);
    layout->addWidget(scrollBoxData, 1);

    // Comes last because it appends to the same layout, which puts the buttons at the bottom.
    BuildMeasurePanel(tsWeightingMode, layout);
}

// The cast relies on BuildWeighingTab having given this page a QVBoxLayout, so change both
// together. The place is looked up and not fixed: with the display at 0 and the bar at 1, the
// panel goes to 2 and the scroll area moves to 3. The layout makes the page the panel's parent. A
// second panel placed this way would land above the first.
void TScaleWindowLayout::PlaceChannelPanel(QWidget* panel) {
    auto* layout = static_cast<QVBoxLayout*>(tsWeightingMode->layout());
    layout->insertWidget(layout->indexOf(pnlScaleInfo) + 1, panel);
}

// The actions carry text, shortcut and enabled state, and the buttons mirror them, so the actions
// are created first. They belong to Form, not to the panel, so their shortcuts do not depend on
// which button has the focus.
void TScaleWindowLayout::BuildMeasurePanel(QWidget* tab, QVBoxLayout* layout) {
    PnlMeasure = NamedFrame(QStringLiteral("PnlMeasure"), tab);
    PnlMeasure->setFixedHeight(56);
    PnlMeasure->setStyleSheet(QStringLiteral("QFrame#PnlMeasure { border-top: 3px solid #d01c1c; }"));
    auto* row = new QHBoxLayout(PnlMeasure);
    row->setContentsMargins(6, 7, 6, 4);
    row->setSpacing(6);

    actDoWeighting = new QAction(QObject::tr("DO WEIGHING (Ctrl+Space)"), Form);
    actDoWeighting->setObjectName(QStringLiteral("actDoWeighting"));
    actDoWeighting->setToolTip(QObject::tr("Do the weighing"));
    actDoWeighting->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
    // The key works only while the focus is in the form or one of its children, so it does not
    // fire from elsewhere in the program.
    actDoWeighting->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actDoTare = new QAction(QStringLiteral("-T-"), Form);
    actDoTare->setObjectName(QStringLiteral("actDoTare"));
    actDoTare->setToolTip(QObject::tr("Tare"));
    actDoTare->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    actDoTare->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actDoZero = new QAction(QStringLiteral("-0-"), Form);
    actDoZero->setObjectName(QStringLiteral("actDoZero"));
    actDoZero->setToolTip(QObject::tr("Zero"));
    // A shortcut limited to a widget works only for actions added to that widget; having Form as
    // parent is not enough.
    for (QAction* action : {actDoWeighting, actDoTare, actDoZero})
        Form->addAction(action);

    // Ties a button to its action both ways: a click triggers the action, and a change of the
    // action updates the button. Other code should therefore enable or rename the action, because
    // a state set on the button is overwritten at the action's next change. The tooltip is copied
    // once.
    auto bindButton = [](QPushButton* button, QAction* action) {
        button->setText(action->text());
        button->setToolTip(action->toolTip());
        // The changed signal reports later changes only, so the state at this moment has to be
        // copied by hand.
        button->setEnabled(action->isEnabled());
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // The button is the context object, so the connection ends when the button is destroyed.
        // Both pointers are captured by value because the lambda outlives this method.
        QObject::connect(action, &QAction::changed, button, [button, action] {
            button->setText(action->text());
            button->setEnabled(action->isEnabled());
        });
    };
    btnDoWeighting = new QPushButton(PnlMeasure);
    btnDoWeighting->setObjectName(QStringLiteral("btnDoWeighting"));
    QFont bold = btnDoWeighting->font();
    bold.setBold(true);
    bold.setPointSize(11);
    btnDoWeighting->setFont(bold);
    btnDoWeighting->setMinimumHeight(40);
    bindButton(btnDoWeighting, actDoWeighting);
    row->addWidget(btnDoWeighting, 1);

    // A frame of their own lets both buttons be hidden in one step, and the weighing button, which
    // has the stretch, then fills the row. Of the 132 pixels, 4 go to the spacing, which leaves
    // about 64 for each button.
    pnlTareZero = NamedFrame(QStringLiteral("pnlTareZero"), PnlMeasure);
    pnlTareZero->setFixedWidth(132);
    auto* tareZero = new QHBoxLayout(pnlTareZero);
    tareZero->setContentsMargins(0, 0, 0, 0);
    tareZero->setSpacing(4);
    btnTare = new QPushButton(pnlTareZero);
    btnTare->setObjectName(QStringLiteral("btnTare"));
    btnZero = new QPushButton(pnlTareZero);
    btnZero->setObjectName(QStringLiteral("btnZero"));
    for (QPushButton* button : {btnTare, btnZero}) {
        button->setFont(bold);
        button->setMinimumHeight(40);
        tareZero->addWidget(button);
    }
    bindButton(btnTare, actDoTare);
    bindButton(btnZero, actDoZero);
    row->addWidget(pnlTareZero);
    layout->addWidget(PnlMeasure);
}

// Here the large figure is the piece count, and the mass is an ordinary row below it. The page has
// its own labels and info bar, so a reading meant for both pages must be written to both.
void TScaleWindowLayout::BuildCountingTab() {
    tsCountingMode = new QWidget(pcMain);
    tsCountingMode->setObjectName(QStringLiteral("tsCountingMode"));
    pcMain->addTab(tsCountingMode, QObject::tr("COUNTING MODE"));
    auto* layout = new QVBoxLayout(tsCountingMode);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* display = NamedFrame(QStringLiteral("pnlDisplay2"), tsCountingMode);
    display->setStyleSheet(QStringLiteral("QFrame#pnlDisplay2 { background: white; }"));
    display->setMinimumHeight(100);
    auto* row = new QHBoxLayout(display);
    QFont big = display->font();
    big.setPointSize(28);
    big.setBold(true);
    auto* quantity = new QLabel(QObject::tr(" Quantity "), display);
    quantity->setFont(big);
    row->addWidget(quantity);
    lblDisplayValueCount = NamedLabel(QStringLiteral("lblDisplayValueCount"), QStringLiteral("---"), display);
    lblDisplayValueCount->setFont(big);
    lblDisplayValueCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(lblDisplayValueCount, 1);
    layout->addWidget(display);
    pnlScaleInfo2 = new TScaleInfoBar(QStringLiteral("pnlScaleInfo2"), tsCountingMode);
    layout->addWidget(pnlScaleInfo2);

    auto* rows = new QGridLayout();
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setColumnStretch(1, 1);
    QFont value = tsCountingMode->font();
    value.setPointSize(14);
    value.setBold(true);
    // Puts caption and field in one grid row with the same bold font. It captures locals by
    // reference, so it must not be kept beyond this method.
    const auto addRow = [&](int line, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, tsCountingMode);
        label->setFont(value);
        field->setFont(value);
        rows->addWidget(label, line, 0);
        rows->addWidget(field, line, 1);
    };
    lblDisplayValue2 = NamedLabel(QStringLiteral("lblDisplayValue2"), QStringLiteral("---"), tsCountingMode);
    lblDisplayValue2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addRow(0, QObject::tr("  Actual mass value "), lblDisplayValue2);
    seCalibItemAmount = new QSpinBox(tsCountingMode);
    seCalibItemAmount->setObjectName(QStringLiteral("seCalibItemAmount"));
    // 0 is allowed and is also the starting value, so code that divides a weight by this amount
    // has to check it first.
    seCalibItemAmount->setRange(0, 999999);
    seCalibItemAmount->setAlignment(Qt::AlignRight);
    addRow(1, QObject::tr("  Quantities for calibration "), seCalibItemAmount);
    lblDisplayValue1Item =
        NamedLabel(QStringLiteral("lblDisplayValue1Item"), QStringLiteral("---"), tsCountingMode);
    lblDisplayValue1Item->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addRow(2, QObject::tr("  Weigh per piece "), lblDisplayValue1Item);
    layout->addLayout(rows);
    layout->addStretch(1);

    auto* bottom = NamedFrame(QStringLiteral("pnlCounting"), tsCountingMode);
    bottom->setFixedHeight(56);
    bottom->setStyleSheet(QStringLiteral("QFrame#pnlCounting { border-top: 3px solid #d01c1c; }"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(6, 7, 6, 4);
    actCountingCalibration = new QAction(QObject::tr("CALIBRATE"), Form);
    actCountingCalibration->setObjectName(QStringLiteral("actCountingCalibration"));
    actCountingCalibration->setToolTip(QObject::tr("Calibrate"));
    actCountingModePrint = new QAction(QIcon::fromTheme(QStringLiteral("document-print")),
                                       QObject::tr("Print counting receipt"), Form);
    actCountingModePrint->setObjectName(QStringLiteral("actCountingModePrint"));
    // Text and tooltip are copied from the action once; later changes of the action do not reach
    // this button.
    auto* calibrate = new QPushButton(actCountingCalibration->text(), bottom);
    calibrate->setObjectName(QStringLiteral("btnCountingCalibration"));
    calibrate->setToolTip(actCountingCalibration->toolTip());
    QFont bold = calibrate->font();
    bold.setBold(true);
    bold.setPointSize(11);
    calibrate->setFont(bold);
    calibrate->setMinimumHeight(40);
    QObject::connect(calibrate, &QPushButton::clicked, actCountingCalibration, &QAction::trigger);
    buttons->addWidget(calibrate, 1);
    btnCountingModePrint = new QToolButton(bottom);
    btnCountingModePrint->setObjectName(QStringLiteral("btnCountingModePrint"));
    // The tool button takes icon, text, tooltip and enabled state from the action and follows its
    // changes, so it needs no further connection.
    btnCountingModePrint->setDefaultAction(actCountingModePrint);
    btnCountingModePrint->setMinimumSize(48, 40);
    // Without an icon theme the button still says what it does.
    btnCountingModePrint->setToolButtonStyle(actCountingModePrint->icon().isNull() ? Qt::ToolButtonTextOnly
                                                                                   : Qt::ToolButtonIconOnly);
    buttons->addWidget(btnCountingModePrint);
    layout->addWidget(bottom);
}

// Uses the tree as a flat table of two columns, hence no header and no expand marks.
void TScaleWindowLayout::BuildPreviewTab() {
    tsPreviewMode = new QWidget(pcMain);
    tsPreviewMode->setObjectName(QStringLiteral("tsPreviewMode"));
    pcMain->addTab(tsPreviewMode, QObject::tr("PREVIEW"));
    auto* layout = new QVBoxLayout(tsPreviewMode);
    layout->setContentsMargins(0, 0, 0, 0);
    lstPreview = new QTreeWidget(tsPreviewMode);
    lstPreview->setObjectName(QStringLiteral("lstPreview"));
    lstPreview->setRootIsDecorated(false);
    lstPreview->setColumnCount(2);
    lstPreview->setHeaderHidden(true);
    layout->addWidget(lstPreview);
}

// The tare font is a quarter of the value font, in whole points and at least 8: 48 points give 12,
// while 20 would give 5 and so becomes 8. The lower limit also catches 0 and negative sizes, which
// QFont does not accept.
void TScaleWindowLayout::SetValueFontSize(int points) {
    QFont font = lblDisplayValue->font();
    font.setPointSize(qMax(8, points));
    font.setBold(true);
    lblDisplayValue->setFont(font);
    QFont tare = lblDisplayValueNG->font();
    tare.setPointSize(qMax(8, points / 4));
    tare.setBold(true);
    lblDisplayValueNG->setFont(tare);
    // Measured after setFont, so the hint belongs to the new size. A hint of 70 keeps the minimum
    // of 100, and one of 130 gives 150. The tare label is not counted.
    pnlDisplay->setMinimumHeight(qMax(100, lblDisplayValue->sizeHint().height() + 20));
}

// Leaves the display height alone, which follows the value font only.
void TScaleWindowLayout::SetUnitFontSize(int points) {
    QFont font = lblUnits->font();
    font.setPointSize(qMax(8, points));
    font.setBold(true);
    lblUnits->setFont(font);
}

// Only the sign counts, so 5 looks the same as 1. The new style sheet replaces the old one, so no
// earlier colour remains.
void TScaleWindowLayout::SetWebServiceState(int state) {
    const QString colour = state > 0   ? QStringLiteral("#22b04a")
                           : state < 0 ? QStringLiteral("#d01c1c")
                                       : QStringLiteral("white");
    for (QFrame* spacer : {pnlSplitter1, pnlSplitter2})
        spacer->setStyleSheet(
            QStringLiteral("QFrame#%1 { background: %2; }").arg(spacer->objectName(), colour));
}

// Does not follow the tabs by itself, so it has to be called after each tab change. It recolours
// all the tabs, which is how the one just left loses its red.
void TScaleWindowLayout::HighlightActiveTab() {
    QTabBar* bar = pcMain->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabTextColor(i, i == pcMain->currentIndex() ? QColor(0xd0, 0x1c, 0x1c)
                                                            : QColor(0x30, 0x30, 0x30));
}

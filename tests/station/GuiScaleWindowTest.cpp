// The scale window on a real database with a driver whose readings the test
// sets: tabs, opening, closing, what it keeps, the reading display and the
// virtual scale.
#include "GuiScaleWindowFixture.h"
#include "frameAncestorForAttribute.h"
#include "frmMainVagomir.h"
#include "frmProgress.h"
#include "frmScaleLayout.h"
#include "frmScaleMemory.h"
#include "frmScalePanel.h"
#include "frmScaleStatusBar.h"
#include "support/WaitUntil.h"
#include "uMessageTexts.h"
#include "uStationShellHooks.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

constexpr int WaitMs = 5000;

class GuiScaleWindow : public ScaleWindowDbTest {};

// One combination of mode settings and what the window must show for it on opening.
struct TModeCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold no spaces
    // or punctuation.
    const char* Name;
    QMap<QString, QString> Keys;
    // Object name of the tab page, not its visible caption, so the check does not depend on
    // translated text.
    const char* CurrentTab;
    bool TabBarShown;
};

class GuiScaleWindowModes : public ScaleWindowDbTest, public ::testing::WithParamInterface<TModeCase> {};

TEST_P(GuiScaleWindowModes, OpensOnTheTabOfItsModes) {
    const TModeCase& c = GetParam();
    AddFakeScale(c.Keys);
    TFormScale* window = Open();
    QTabWidget* tabs = window->Layout().pcMain;
    EXPECT_EQ(tabs->currentWidget()->objectName(), c.CurrentTab);
    // isHidden() tells whether the bar itself was hidden; isVisible() would also be false when a
    // parent is not shown.
    EXPECT_EQ(!tabs->tabBar()->isHidden(), c.TabBarShown);
}

// With a single mode there is nothing to switch to and the tab bar is hidden; two modes show it.
// The last case sets no mode at all and must behave like weighing alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, GuiScaleWindowModes,
    ::testing::Values(TModeCase{"CountingOnly", {{"COUNTING_WEIGHING", "1"}}, "tsCountingMode", false},
                      TModeCase{"WeighingAndPreview",
                                {{"NORMAL_WEIGHING", "1"}, {"PREVIEW_WEIGHING", "1"}},
                                "tsWeightingMode",
                                true},
                      TModeCase{"NoFlagMeansWeighing", {}, "tsWeightingMode", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuiScaleWindow, OpeningAnOpenScaleBringsItToTheFront) {
    AddFakeScale();
    QWidget* first = OpenScaleWindow(ScaleId, QStringLiteral("Truck scale"));
    ASSERT_NE(first, nullptr);
    QWidget* second = OpenScaleWindow(ScaleId, QStringLiteral("Truck scale"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(workspace->subWindowList().size(), 1);
    // No scale 99 was added, so there is nothing to open and no window may appear.
    EXPECT_EQ(OpenScaleWindow(99, QString()), nullptr);
    // The cast goes from the widget to the interface the lookup returns. Both can lie at different
    // addresses within the same object, so the pointers are compared as one type.
    EXPECT_EQ(TFormAncestorForScale::FindScaleWindow(ScaleId), dynamic_cast<IScaleWindow*>(first));
}

TEST_F(GuiScaleWindow, ScaleThatMayNotBeClosedClosesOnlyWhenForced) {
    AddFakeScale({{"UNABLE_TO_CLOSE", "1"}});
    // A QPointer becomes null when the window is destroyed, which is how the steps below tell a
    // refused close from a real one.
    QPointer<TFormScale> window = Open();
    QMdiSubWindow* frame = window->SubWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowCloseButtonHint);
    bool closeOffered = false;
    // The close entry is recognised by its Ctrl+F4 shortcut. The check passes when that entry is
    // disabled and also when the menu has none.
    for (QAction* action : frame->systemMenu()->actions())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4))
            closeOffered = action->isEnabled();
    EXPECT_FALSE(closeOffered);

    frame->close();
    // Had the close been accepted, the queued deletion would run here and the next check would
    // find a null pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(workspace->subWindowList().size(), 1);

    // The program's end closes it the same way, through the shell's hook.
    InstallStationShellHooks();
    // The workspace is no scale window, so the hook must answer false and leave it alone; only the
    // next call closes something.
    EXPECT_FALSE(TFormMainVagomir::Hooks().CloseScaleWindowForced(workspace.get()));
    EXPECT_TRUE(TFormMainVagomir::Hooks().CloseScaleWindowForced(window.data()));
    // The window outlives the call that closes it, so its end is waited for rather than checked at
    // once.
    WAIT_UNTIL(window.isNull(), WaitMs);
    EXPECT_TRUE(workspace->subWindowList().isEmpty());
}

TEST_F(GuiScaleWindow, ReopensOnTheTabItWasClosedOnButNotOnAnUnknownOne) {
    // Both modes are switched on, because the test needs a second tab to leave the window on.
    AddFakeScale({{"NORMAL_WEIGHING", "1"}, {"COUNTING_WEIGHING", "1"}});
    QPointer<TFormScale> window = Open();
    window->Layout().pcMain->setCurrentWidget(window->Layout().tsCountingMode);
    window->CloseForced();
    WAIT_UNTIL(window.isNull(), WaitMs);
    EXPECT_EQ(TScaleWindowMemory::LoadLastMode(ScaleId), TScaleWindowMemory::ModeCounting);

    window = Open();
    EXPECT_EQ(window->Layout().pcMain->currentWidget(), window->Layout().tsCountingMode);
    window->CloseForced();
    WAIT_UNTIL(window.isNull(), WaitMs);

    // Stored only after the second close, since closing saves the current mode and would overwrite
    // it. The value 2 stands for a mode the window cannot show, so it must fall back to the
    // weighing tab.
    TScaleWindowMemory::SaveLastMode(ScaleId, static_cast<TScaleWindowMemory::Mode>(2));
    window = Open();
    EXPECT_EQ(window->Layout().pcMain->currentWidget(), window->Layout().tsWeightingMode);
}

TEST_F(GuiScaleWindow, ConstantAttributeComesBackAtTheNextOpening) {
    AddFakeScale();
    // The final true makes this attribute a constant one. The fixture's ticket has no such mark
    // and serves as the counterexample: it must come back empty.
    AddAttribute(TypeId, 1002, QStringLiteral("Driver"), 17, 2, false, 0, true);
    QPointer<TFormScale> window = Open();
    TWeightingAttribTypeValuePtr driver = window->CustomScale().FindAttributeValue(1002);
    ASSERT_TRUE(driver);
    driver->SetAttrValue(QStringLiteral("J. Smith"));
    window->CustomScale().FindAttributeValue(TextAttribute)->SetAttrValue(QStringLiteral("T-1"));
    window->CloseForced();
    WAIT_UNTIL(window.isNull(), WaitMs);

    window = Open();
    // Looked up again, because the value held in driver belongs to the window that was closed.
    EXPECT_EQ(window->CustomScale().FindAttributeValue(1002)->AttrValue().toString(),
              QStringLiteral("J. Smith"));
    EXPECT_TRUE(window->CustomScale().FindAttributeValue(TextAttribute)->AttrValue().toString().isEmpty());
    // Frame 0 is the ticket and frame 1 the added Driver. The editor is checked as well, since a
    // restored value that is not displayed would mislead the operator.
    auto* editor = window->Panel().Frames().at(1)->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("J. Smith"));
}

// Both scales log their steps; only the weighing scale's log gets the lines
// of its weighing, the station logic's among them.
TEST_F(GuiScaleWindow, EachWindowLogsIntoItsOwnScaleLog) {
    AddFakeScale({{"LOG_INFOS_2_FILE", "2"}});
    AddScale(2, QString(), {{"LOG_INFOS_2_FILE", "2"}});
    Open();
    TFormScale* virtualScale = Open(2);
    // The virtual scale needs no reading from a driver, so the click alone starts the weighing;
    // the save still answers later.
    virtualScale->Layout().btnDoWeighting->click();
    WAIT_UNTIL(SaveAnswered(virtualScale), SaveMs);
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS")).toInt(), 1);
    // Gathers all log files of one scale into a single text, for searching only, as the files come
    // in no fixed order.
    const auto logOf = [this](qint32 scale) {
        QByteArray all;
        QDirIterator files(dataFolder.filePath(QStringLiteral("logs/%1").arg(scale)),
                           {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return QString::fromUtf8(all);
    };
    EXPECT_TRUE(logOf(2).contains("DoWeighing: START"));
    EXPECT_TRUE(logOf(2).contains("Service.DoWeighing:"));
    EXPECT_FALSE(logOf(ScaleId).contains("DoWeighing"));
    // The station logic is one object shared by all windows. A log callback left on it would send
    // the next window's lines to this scale's log.
    EXPECT_FALSE(TManagerCustomScale::GetInstance()->Service().OnLog);
}

TEST_F(GuiScaleWindow, DriverThatCannotOpenShowsThePortErrorAndStaysUsable) {
    AddFakeScale();
    // A static switch that applies to every fake driver. It has to be set before Open() and is put
    // back right after, so that no later driver fails because of it.
    TFakeTransmission::OpenSucceeds = false;
    TFormScale* window = Open();
    TFakeTransmission::OpenSucceeds = true;
    TScaleStatusBar* bar = window->Layout().statusBarInfo;
    EXPECT_TRUE(bar->PanelText(0).endsWith(strtxtFormScale016()));
    EXPECT_EQ(bar->PanelImage(0), TScaleStatusBar::ImgError);
    // The panel carries the general port message, while the full status text also names the port
    // that could not be opened.
    EXPECT_TRUE(bar->LastStatusText().contains("/dev/null-port"));
    // A failed port does not lock the button; the operator can still press it.
    EXPECT_TRUE(window->Layout().actDoWeighting->isEnabled());
    // No reading yet: the bar still says that the meter is not connected.
    EXPECT_EQ(window->Layout().pnlScaleInfo->CurrentLook(), TScaleInfoBar::Look::Alarm);
    EXPECT_FALSE(window->Layout().pnlScaleInfo->Text().isEmpty());
}

TEST_F(GuiScaleWindow, ShowsReadingsAndDropsAnArmedWeighingWhenTheIndicatorFallsSilent) {
    AddFakeScale();
    TFormScale* window = Open();
    // The driver most recently created, here the one Open() made for this window.
    TFakeTransmission* driver = TFakeTransmission::Last;
    ASSERT_NE(driver, nullptr);
    const TScaleWindowLayout& layout = window->Layout();

    // An unstable reading is displayed as well; only the stable mark stays hidden.
    driver->Feed(12.30, 12.30, false);
    EXPECT_EQ(layout.lblDisplayValue->text(), "12.30");
    EXPECT_TRUE(layout.pnlScaleInfo->lblStable->isHidden());
    EXPECT_TRUE(layout.pnlScaleInfo->Text().isEmpty());

    // Gross 12.34 and net 10.34 leave a tare of 12.34 - 10.34 = 2. The main display takes the net
    // value and the second one the tare, padded to the width of five characters.
    driver->Feed(12.34, 10.34, true);
    EXPECT_EQ(layout.lblDisplayValue->text(), "10.34");
    EXPECT_EQ(layout.lblDisplayValueNG->text(), " 2.00");
    EXPECT_FALSE(layout.pnlScaleInfo->lblStable->isHidden());
    EXPECT_DOUBLE_EQ(window->CustomScale().WeightingItem.ValueGross(), 12.34);
    EXPECT_DOUBLE_EQ(window->CustomScale().WeightingItem.ValueTare(), 2);
    // This tare came with the reading, so it must not count as one entered by hand.
    EXPECT_FALSE(window->CustomScale().WeightingItem.IsHandTare());

    // Armed directly, since a click would be refused while the required ticket is empty.
    window->State().WeighingRequested = true;
    // A reading without valid transmission. It must drop the waiting request, otherwise the next
    // stable reading would be weighed without the operator asking again.
    driver->Feed(0, 0, false, 1, false, false);
    EXPECT_FALSE(window->State().WeighingRequested);
    EXPECT_EQ(layout.pnlScaleInfo->Text(), strtxtNoTransmissionWithScale());
    EXPECT_EQ(layout.lblDisplayValue->text(), "---");
}

TEST_F(GuiScaleWindow, EmptyRequiredAttributeIsRefusedWithItsMessageAndALogRow) {
    AddFakeScale();
    TFormScale* window = Open();
    // With a stable reading present and the button enabled, the empty ticket is the one reason
    // left for the refusal.
    TFakeTransmission::Last->Feed(12.34, 12.34, true);
    ASSERT_TRUE(window->Layout().actDoWeighting->isEnabled());
    window->Layout().btnDoWeighting->click();
    EXPECT_FALSE(window->State().WeighingRequested);
    // The message is a template filled with the attribute's name, so the operator learns which
    // field is missing.
    const QString expected = FormatMessageText(strtxtFormScale025(), {QStringLiteral("Ticket")});
    EXPECT_EQ(window->Layout().statusBarInfo->LastStatusText(), expected);
    // The refusal also leaves exactly one row in the database's own log table, separate from the
    // scale's log files.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE TYPE_MSG = 7 AND ID_SCALE = %1")
                   .arg(ScaleId))
            .toInt(),
        1);
}

TEST_F(GuiScaleWindow, VirtualScaleWeighsTheSliderAtOnce) {
    AddScale(2, QString(), {{"ACCURACY", "2"}});
    TFormScale* window = Open(2);
    const TScaleWindowLayout& layout = window->Layout();
    EXPECT_FALSE(layout.pnlWeightingTest->isHidden());
    EXPECT_EQ(layout.pnlScaleInfo->Text(), strtxtFormScale007());
    EXPECT_EQ(layout.pnlScaleInfo->lblGrossNet->text(), strtxtFormScale003());
    // Moving the slider from code updates the display just as the operator's hand would. With
    // ACCURACY at 2, the value 40 reads "40.00".
    layout.trbNetValue->setValue(40);
    EXPECT_EQ(layout.lblDisplayValue->text(), "40.00");
    ASSERT_TRUE(layout.actDoWeighting->isEnabled());

    // No Feed follows, unlike on a scale with a driver: the slider's value is taken with the click
    // itself.
    layout.btnDoWeighting->click();
    WAIT_UNTIL(SaveAnswered(window), SaveMs);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = 2")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT VALUE_NET FROM WEIGHTINGS WHERE ID_SCALE = 2")).toDouble(),
                     40);
    EXPECT_TRUE(layout.statusBarInfo->PanelText(0).endsWith(strtxtFormScale014()));
}

} // namespace

namespace {

// Builds an active row whose first value is chosen by the caller while the other four stay 2 to 5.
// The caller's list takes over ownership.
std::unique_ptr<TElementSendToInd> Row(qint32 element, double first) {
    auto row = std::make_unique<TElementSendToInd>();
    row->IdElement = element;
    row->SetIsActive(true);
    row->SendValues = {first, 2, 3, 4, 5};
    return row;
}

// Counts visible windows only, so a progress window that is hidden but not yet deleted is no
// longer counted.
int OpenProgressWindows() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<TFormProgress*>(widget) && widget->isVisible())
            ++count;
    return count;
}

struct TSendCase {
    const char* Name;
    // Type of the indicator given to the fake scale; it decides how the window sends the rows.
    qint32 Measurer;
    int Rows;
    // Number of rows that SendElementsToIndicator must report as taken.
    int Expected;
    // Whether a progress window must still be open when the call returns.
    bool Progress;
};

class GuiScaleSendElements : public ScaleWindowDbTest, public ::testing::WithParamInterface<TSendCase> {};

TEST_P(GuiScaleSendElements, SendsByIndicatorType) {
    const TSendCase& c = GetParam();
    AddFakeScale({}, c.Measurer);
    TFormScale* window = Open();
    TElementSendList list;
    // Each row differs in element and first value: 500 with 7.5, 501 with 8.5, 502 with 9.5. A
    // wrongly chosen row would therefore show in the checks below.
    for (int i = 0; i < c.Rows; ++i)
        list.push_back(Row(500 + i, 7.5 + i));
    EXPECT_EQ(window->SendElementsToIndicator(1, list), c.Expected);
    EXPECT_EQ(OpenProgressWindows(), c.Progress ? 1 : 0);
    TFakeTransmission* driver = TFakeTransmission::Last;
    // An empty list sends nothing, so that case has no driver values to look at.
    if (c.Measurer == TFormScale::ReadWriteMeasurer && c.Rows > 0) {
        // Only the first row reaches this indicator, with the next poll.
        EXPECT_TRUE(driver->ValueToSendPending);
        EXPECT_DOUBLE_EQ(driver->ValueToSend, 7.5);
        EXPECT_TRUE(driver->FourValuesPending);
        // The row's element becomes the product of the current weighing and is also saved in the
        // scale's settings.
        EXPECT_EQ(window->CustomScale().WeightingItem.IdProduct, 500);
        EXPECT_EQ(TManagerDbSettings::GetInstance()->GetScaleProductId(ScaleId), 500);
    }
    // The test plays the driver here: a report with true keeps the upload running, and one with
    // false ends it and must make the window go.
    if (c.Progress) {
        driver->OnSendProgress("row 1", true);
        driver->OnSendProgress(QByteArray(), false);
        WAIT_EQ(OpenProgressWindows(), 0, 5000);
    }
}

// Three rows give 1 on a read-write indicator, as it takes only the first; two rows give 2 on the
// table upload. Any other type takes none and returns 0, even with rows in the list.
INSTANTIATE_TEST_SUITE_P(Types, GuiScaleSendElements,
                         ::testing::Values(TSendCase{"ReadWriteEmptyList", 77, 0, 0, false},
                                           TSendCase{"ReadWriteTakesTheFirstRow", 77, 3, 1, false},
                                           TSendCase{"TableUploadStreamsEveryRow", 79, 2, 2, true},
                                           TSendCase{"OtherIndicator", 55, 2, 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

// The channel panel of a multi-channel scale end to end: the four-pack
// indicator simulated on a pseudo-terminal, the real request driver, the
// scale window under the offscreen platform, the weighing's channels stored.
#include "GuiScaleWindowFixture.h"
#include "cDataSourcePackChannelsTrans.h"
#include "cItemUser.h"
#include "frmOneScaleChannels.h"
#include "frmScaleLayout.h"
#include "frmScaleStatusBar.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uIndicatorSimulator.h"
#include "uMessageTexts.h"

#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// Drives one scale window against a simulated indicator and checks both directions of the link.
// Weights set in the simulator's State reach the panel's Source through the driver and are read
// back as cell text and colour; clicks on the grid come out as entries in the simulator's
// Commands. What depends on the link or on a save is awaited with a limit, while what a click
// changes inside the window is checked at once. The steps share one window and one simulator, so
// each starts from the state the step before left.
constexpr int WaitMs = 10000;
using Source = TDataSourcePackChannelsTrans;

class E2eScaleChannels : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked here
        // before the database is used. GoogleTest still calls TearDown, then with simulator null.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterIndicatorDrivers();
        simulator = std::make_unique<TIndicatorSimulator>(
            CreateSimulatedModel(QStringLiteral("TSerialDiniArgeoDFWKRP_Req")));
        simulator->State.Decimals = 2;
        simulator->State.Gross = 12.5;
        simulator->State.Stable = true;
        ASSERT_TRUE(simulator->OpenPty()) << simulator->ErrorText.toStdString();
        TUser operatorUser;
        operatorUser.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(operatorUser);
        // Comes after OpenPty, because PORT_COM takes the terminal name that call produced.
        AddScale(ScaleId, QStringLiteral("Silo scale"),
                 {{"ID_MEASURER", "84"},
                  {"ID_MEASURE_CONN", "1"},
                  {"PORT_COM", simulator->PtyName()},
                  {"ACCURACY", "2"},
                  {"TARE_ENABLED", "1"},
                  {"ZERO_ENABLED", "1"},
                  {"MEASURER_INTERVAL_SEND", "10"},
                  {"MEASURER_INTERVAL_TIMEOUT", "100"}});
        AddWeighingType(ScaleId, TypeId, QStringLiteral("Delivery"));
        AddAttribute(TypeId, TextAttribute, QStringLiteral("Ticket"), 17, 1, false);
    }
    void TearDown() override {
        ScaleWindowDbTest::TearDown();
        simulator.reset();
    }

    static QString Cell(TFormScale* window, int row, int column) {
        const Source* source = window->ChannelPanel()->Source();
        return source->data(source->index(row, column)).toString();
    }
    // A cell with no background gives an invalid QColor, which differs from AlarmColor, so the
    // check on the switched-off pack also holds for an uncoloured cell.
    static QColor CellColor(TFormScale* window, int row, int column) {
        const Source* source = window->ChannelPanel()->Source();
        return source->data(source->index(row, column), Qt::BackgroundRole).value<QColor>();
    }
    // visualRect works in viewport coordinates, so the click goes to the viewport and not to the
    // grid. The cell has to be in view, and the grid must number rows and columns as Source does.
    static void ClickCell(TFormScale* window, int row, int column) {
        QTableView* grid = window->ChannelPanel()->gridChannelsTableView;
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    bool SimulatorHeard(const QByteArray& command) const { return simulator->Commands.contains(command); }
    // A failed query returns {-1}, which equals no expected pack list. Rows are not filtered by
    // weighing, so this fits a test that stores just one.
    QList<int> StoredPacks() {
        QList<int> packs;
        QSqlQuery query(connection->Connection());
        if (!query.exec(QStringLiteral("SELECT PACK_NR FROM WEIGHTING_CHANNEL ORDER BY PACK_NR")))
            return {-1};
        while (query.next())
            packs << query.value(0).toInt();
        return packs;
    }

    std::unique_ptr<TIndicatorSimulator> simulator;
};

TEST_F(E2eScaleChannels, PanelShowsThePacksSendsTheirCommandsAndWeighsOnlyActivePacks) {
    TFormScale* window = Open();
    ASSERT_NE(window->ChannelPanel(), nullptr);
    const TScaleWindowLayout& layout = window->Layout();
    // Its own tare and zero are the panel's, per pack.
    EXPECT_TRUE(layout.pnlTareZero->isHidden());
    // A row is the pack number minus one, so row 0 is pack 1; 12.5 with two decimals reads 12.50.
    WAIT_EQ(Cell(window, 0, Source::columnChannel1), QStringLiteral("12.50"), WaitMs);
    ASSERT_EQ(window->ChannelPanel()->Source()->rowCount(), 4);
    WAIT_EQ(Cell(window, 3, Source::columnSum), QStringLiteral("0.00"), WaitMs);
    EXPECT_EQ(Cell(window, 0, Source::columnSum), QStringLiteral("12.50"));
    EXPECT_EQ(Cell(window, 1, Source::columnChannel3), QStringLiteral("0.00"));
    EXPECT_EQ(Cell(window, 1, Source::columnDoTare), QStringLiteral("-T-"));
    QTableView* grid = window->ChannelPanel()->gridChannelsTableView;
    EXPECT_FALSE(grid->isColumnHidden(Source::columnDoZero));
    EXPECT_FALSE(grid->isColumnHidden(Source::columnDoTare));

    // The tare of pack 2 goes out with the next poll, for pack 2 alone.
    ClickCell(window, 1, Source::columnDoTare);
    // The command starts with the two-digit pack number: row 1 gives 02, and row 3 below gives 04.
    WAIT_UNTIL(SimulatorHeard("02TARE"), WaitMs);
    ClickCell(window, 3, Source::columnDoZero);
    WAIT_UNTIL(SimulatorHeard("04ZERO"), WaitMs);
    EXPECT_FALSE(SimulatorHeard("01TARE") || SimulatorHeard("03TARE"));

    // Pack 3 switched off: no buttons, and the weighing leaves it out.
    ClickCell(window, 2, Source::columnIsActive);
    ASSERT_FALSE(window->Driver()->ChannelPacks[2]->IsActive);
    EXPECT_EQ(Cell(window, 2, Source::columnDoTare), QString());
    EXPECT_EQ(Cell(window, 2, Source::columnChannel1), QString());
    EXPECT_TRUE(TestOutput::SaveScreenshot(window, QStringLiteral("scale-window-channels.png")));
    // A click on a disabled button does nothing in Qt, so the weighing has to be allowed first.
    WAIT_UNTIL(layout.actDoWeighting->isEnabled(), WaitMs);
    layout.btnDoWeighting->click();
    // The row can be visible before the window has its answer, so the two are awaited separately.
    // The literal 3 has to agree with ScaleId.
    WAIT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = 3")).toInt(), 1, SaveMs);
    WAIT_UNTIL(SaveAnswered(window), SaveMs);
    EXPECT_EQ(StoredPacks(), (QList<int>{1, 2, 4}));
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT CHANNEL_1_VALUE FROM WEIGHTING_CHANNEL WHERE PACK_NR = 1")).toDouble(),
        12.5);

    // The indicator gone: the active packs' values go, in red; the
    // switched-off pack stays as it was.
    simulator->ClosePeer();
    // Only row 0 is awaited; the loop expects the other active packs to be blank by then. Row 2,
    // the switched-off pack 3, is left out.
    WAIT_EQ(Cell(window, 0, Source::columnChannel1), QString(), WaitMs);
    for (int row : {0, 1, 3})
        for (int column :
             {int(Source::columnChannel1), int(Source::columnChannel4), int(Source::columnSum)}) {
            EXPECT_EQ(Cell(window, row, column), QString()) << row << "," << column;
            EXPECT_EQ(CellColor(window, row, column), TPackChannels::AlarmColor()) << row << "," << column;
        }
    EXPECT_NE(CellColor(window, 2, Source::columnSum), TPackChannels::AlarmColor());
    EXPECT_TRUE(TestOutput::SaveScreenshot(window, QStringLiteral("scale-window-channels-no-link.png")));

    // Without a link a pack's tare is refused, not kept for later.
    ClickCell(window, 1, Source::columnDoTare);
    EXPECT_FALSE(window->Driver()->TareRequest);
    EXPECT_EQ(layout.statusBarInfo->LastStatusText(), strtxtNoTransmissionWithScale());

    // The switched-off pack is kept for the next opening.
    window->CloseForced();
    window->close();
    // Qt holds deferred deletes back until control returns to the event loop, so they are sent by
    // hand. The window must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT VALUE_STR3_FIELD FROM CONFIGURATION WHERE KEY_FIELD = "
                                    "'SCALE_PACK_CHANNELS_3'"))
                  .toString(),
              QStringLiteral("0"));
}

} // namespace

// A scale added in the settings window weighs in its own window at once: it
// starts with the link settings and the weighing type a working scale needs,
// and a scale window already open learns of types saved later.
#include "cItemScale.h"
#include "cManagerSettings.h"
#include "cManagerWeightingTypes.h"
#include "frmOneScaleSettings.h"
#include "frmScaleLayout.h"
#include "frmScaleStatusBar.h"
#include "frmSettings.h"
#include "station/SimulatedScaleWindowFixture.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uNewInstallation.h"
#include "uScaleWeighingTypesTab.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Upper limit in milliseconds for the polled checks; they go on as soon as the condition holds.
constexpr int WaitMs = 10000;

// Adds the settings window to the simulated scale setup, so one test can change a scale's settings
// and watch its weighing window react over the same database and settings file.
class E2eNewScale : public SimulatedScaleWindowTest {
protected:
    void SetUp() override {
        SimulatedScaleWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TManagerSettings* settings = TManagerSettings::GetInstance();
        // The file name has to be set before loading, since LoadSettings takes no path of its own.
        settings->SetFileName(settingsFile);
        ASSERT_TRUE(settings->LoadSettings().IsOk);
        // An empty printer list keeps the settings window independent of the printers installed on
        // the machine.
        TFormSettings::Hooks().InstalledPrinters = [] { return QStringList(); };
    }
    void TearDown() override {
        TFormSettings::Hooks() = {};
        SimulatedScaleWindowTest::TearDown();
        // Released after the base teardown, so the settings outlive whatever the base class still
        // has to take down.
        TManagerSettings::ReleaseInstance();
    }
    static bool Checked(QTableWidget* grid, int row, int column) {
        return grid->item(row, column)->checkState() == Qt::Checked;
    }
    static int RowOfType(QTableWidget* grid, qint32 type) {
        // The type id sits in the name cell under its own data role, so the search does not depend
        // on the displayed text. Gives -1 when the type is not listed; callers assert on that
        // before using the row.
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, TScaleWeighingTypesTab::ColumnName)->data(Qt::UserRole + 1).toInt() == type)
                return row;
        return -1;
    }
};

TEST_F(E2eNewScale, ANewScaleStartsWithTheBuiltInDefaultsAndWeighsAtOnce) {
    TFormSettings settings(false, 10);
    settings.show();
    settings.AddScale();
    // AddScale appends, so the last entry is the new scale; the reference stays in use through the
    // save below.
    TScale& scale = *settings.Scales()->back();
    // The link of an unconfigured scale: 9600 baud, no flow control, no
    // parity, 8 data bits, 1 stop bit; kilograms; default rounding.
    EXPECT_EQ(scale.IdMeasurerBaudRate(), 8);
    // The getters return ids and not line values: 4 stands for 8 data bits, just as 8 above stands
    // for 9600 baud.
    EXPECT_EQ(scale.IdMeasurerFlowControl(), 3);
    EXPECT_EQ(scale.IdMeasurerParity(), 1);
    EXPECT_EQ(scale.IdMeasurerDataBits(), 4);
    EXPECT_EQ(scale.IdMeasurerStopBits(), 1);
    EXPECT_EQ(scale.IdUnit(), 23);
    EXPECT_EQ(scale.IdCountingRound(), 1);
    auto* page = qobject_cast<TFormOneScaleSettings*>(settings.ScaleTabs()->currentWidget());
    ASSERT_NE(page, nullptr);
    auto* types = page->findChild<TScaleWeighingTypesTab*>();
    ASSERT_NE(types, nullptr);
    const int builtIn = RowOfType(types->Grid(), TScaleWeighingTypesTab::BuiltInWeighingType);
    ASSERT_GE(builtIn, 0);
    // Nobody has touched the grid yet, so both ticks come from adding the scale.
    EXPECT_TRUE(Checked(types->Grid(), builtIn, TScaleWeighingTypesTab::ColumnOffered));
    EXPECT_TRUE(Checked(types->Grid(), builtIn, TScaleWeighingTypesTab::ColumnDefault));
    page->Control<QTabWidget>(QStringLiteral("pcMain"))->setCurrentWidget(types);
    settings.resize(1024, 700);
    EXPECT_TRUE(TestOutput::SaveScreenshot(&settings, QStringLiteral("settings-new-scale-types.png")));

    // The values are set on the scale object itself and not typed into the page. The name is
    // required, since a nameless scale stops the save.
    scale.SetName(QStringLiteral("Dock scale"));
    scale.SetIsActive(true);
    scale.SetIdMeasurer(DiniArgeoContinuous);
    scale.SetIdMeasurerConnection(1);
    scale.SetPortCom(simulator->PtyName());
    scale.SetAccuracy(2);
    scale.SetMeasurerIntervalSend(10);
    scale.SetMeasurerIntervalTimeout(100);
    ASSERT_TRUE(settings.SaveAll());
    // Read after the save because a new scale has ID 0 until the database gives it one.
    const qint32 id = scale.Id();
    ASSERT_GT(id, 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM SCALE_WEIGHT_TYPES WHERE ID_SCALE = %1 AND "
                                    "ID_WEIGHTING_TYPE = 1 AND IS_ACTIVE = 1 AND IS_DEFAULT = 1")
                         .arg(id))
                  .toInt(),
              1);
    settings.close();

    // Makes the scale manager read the list again, so that Open can find the scale just stored.
    TManagerScales::GetInstance()->SetReloadNeeded(true);
    // The simulator is set before the window opens, so the first readings already show a stable
    // weight.
    simulator->State.Gross = 4200;
    simulator->State.Stable = true;
    TFormScale* window = Open(id);
    const TScaleWindowLayout& layout = window->Layout();
    // An accuracy of 2 turns the reading 4200 into "4200.00".
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("4200.00"), WaitMs);
    // On failure the status bar text is printed, because it names the reason weighing is blocked.
    ASSERT_TRUE(layout.actDoWeighting->isEnabled()) << layout.statusBarInfo->LastStatusText().toStdString();
    layout.btnDoWeighting->click();
    // Polls for the stored row, so the test does not rely on the save being complete when click
    // returns.
    WAIT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = %1 AND "
                                  "ID_WEIGHTING_TYPE = 1 AND VALUE_NET = 4200")
                       .arg(id))
                .toInt(),
            1, WaitMs);
}

TEST_F(E2eNewScale, AnOpenWindowSaysWhyItCannotWeighAndTakesTypesSavedLater) {
    // The row goes straight into the database, past the settings window, so this scale gets no
    // weighing type.
    AddScale(ScaleId, QStringLiteral("Truck scale"),
             {{"ID_MEASURER", QString::number(DiniArgeoContinuous)},
              {"ID_MEASURE_CONN", "1"},
              {"PORT_COM", simulator->PtyName()},
              {"ACCURACY", "2"},
              {"MEASURER_INTERVAL_SEND", "10"},
              {"MEASURER_INTERVAL_TIMEOUT", "100"}});
    simulator->State.Gross = 900;
    simulator->State.Stable = true;
    TFormScale* window = Open();
    const TScaleWindowLayout& layout = window->Layout();
    // Waiting for the weight first shows that the link works, which leaves the missing type as the
    // reason the action is disabled.
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("900.00"), WaitMs);
    EXPECT_FALSE(layout.actDoWeighting->isEnabled());
    EXPECT_EQ(layout.statusBarInfo->LastStatusText(), TFormScale::NoWeighingTypeText());

    // The settings window assigns the built-in type; the open window offers it.
    TFormSettings settings(false, 10);
    settings.show();
    TScaleWeighingTypesTab* types = nullptr;
    // Pages are matched by scale id, so the order of the tabs does not matter.
    const auto pages = settings.findChildren<TFormOneScaleSettings*>();
    for (TFormOneScaleSettings* page : pages)
        if (page->Scale().Id() == ScaleId)
            types = page->findChild<TScaleWeighingTypesTab*>();
    ASSERT_NE(types, nullptr);
    const int row = RowOfType(types->Grid(), TScaleWeighingTypesTab::BuiltInWeighingType);
    ASSERT_GE(row, 0);
    EXPECT_FALSE(Checked(types->Grid(), row, TScaleWeighingTypesTab::ColumnOffered));
    // Only the default box is ticked here; the grid must tick "offered" itself, since a default
    // type has to be one the scale offers.
    types->Grid()->item(row, TScaleWeighingTypesTab::ColumnDefault)->setCheckState(Qt::Checked);
    EXPECT_TRUE(Checked(types->Grid(), row, TScaleWeighingTypesTab::ColumnOffered));
    ASSERT_TRUE(settings.SaveAll());

    // The window is neither closed nor reopened, so the type must reach it while it runs.
    WAIT_UNTIL(layout.actDoWeighting->isEnabled(), WaitMs);
    // The new type is also selected, so the click below needs no further choice.
    EXPECT_EQ(window->CustomScale().WeightingItem.IdWeightingType(),
              TScaleWeighingTypesTab::BuiltInWeighingType);
    layout.btnDoWeighting->click();
    WAIT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = %1").arg(ScaleId)).toInt(), 1,
        WaitMs);
}

} // namespace

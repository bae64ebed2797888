// One scale window end to end: a database built from the scripts, the scale
// on a pseudo-terminal, the indicator simulator streaming Dini Argeo frames,
// the real driver from the factory, the window under the offscreen platform,
// the weighing stored by the station logic.
#include "SimulatedScaleWindowFixture.h"
#include "frameAttributeDoubleWgt.h"
#include "frameAttributeTextEdit.h"
#include "frmScaleLayout.h"
#include "frmScalePanel.h"
#include "frmScaleStatusBar.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uMessageTexts.h"
#include "uStationShellHooks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Runs whole scale windows against simulated indicators. A test describes scales in the database,
// opens their windows, changes what a simulator reports through Show and then waits for the
// display, the stored rows and the log files to follow. Frames arrive on their own, so a test has
// to see a changed value on the display before it can judge what the window did, or did not do,
// with that reading. A weighing is awaited as a row first and through SaveAnswered second, and
// only then are its results compared. WaitMs is the upper limit of one such wait, not a delay.
constexpr int WaitMs = 10000;

class E2eScaleWindow : public SimulatedScaleWindowTest {
protected:
    // The scale window here also writes its log files.
    void AddSimulatedScale(const QMap<QString, QString>& extra) {
        QMap<QString, QString> keys{{"LOG_INFOS_2_FILE", "2"}};
        // Inserting a map replaces the values of keys that are already there, so a test can still
        // override the log setting through extra.
        keys.insert(extra);
        SimulatedScaleWindowTest::AddSimulatedScale(keys);
    }
    // Only forwards to Open. The key added by AddSimulatedScale is what asks for the log files, so
    // each test that uses this calls that method first.
    TFormScale* OpenWithLog() { return Open(); }
    // Every line of the scale's log files, without their time stamps.
    QStringList ScaleLogLines() const {
        QStringList names;
        QDirIterator files(dataFolder.filePath(QStringLiteral("logs/3")), {QStringLiteral("*.log")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            names << files.next();
        // QDirIterator promises no order. Sorting the paths gives the joined lines the same order
        // on every run, which the comparison of line positions in the first test needs.
        names.sort();
        QStringList lines;
        for (const QString& name : names) {
            QFile file(name);
            // A file that cannot be opened is passed over, so its lines are missing from the
            // result and a check on them fails instead of the reading itself.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The stamp is taken as the first 24 bytes and cut before decoding. Lines of 24 bytes
            // or fewer are dropped, among them the empty piece that split leaves after the last
            // line break.
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.size() > 24)
                    lines << QString::fromUtf8(line.mid(24)).trimmed();
        }
        return lines;
    }
    // Changes only the state the simulator's frames are built from and returns at once. The window
    // learns of it when a frame arrives, so callers wait for the display, the reading or a row
    // afterwards.
    void Show(double gross, bool stable) {
        simulator->State.Gross = gross;
        simulator->State.Stable = stable;
    }
    // Gives the editor of the first text attribute on the panel, or null when the panel has none.
    // The frame keeps the editor, so the caller must not delete it.
    QLineEdit* TicketEditor(TFormScale* window) {
        for (TFormAncestorForAttribute* frame : window->Panel().Frames())
            if (auto* text = qobject_cast<TFormAttributeTextEdit*>(frame))
                return text->edtValue;
        return nullptr;
    }
    // Counts the rows of scale 3 alone; weighings of further scales added by a test do not show up
    // here.
    int Weighings() {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = 3")).toInt();
    }
    // Reads the files anew on each call and compares only the start of a line, so a line may carry
    // more text. A search ending in "Value: 1" would therefore also match "Value: 12".
    bool LogHas(const QString& line) const {
        const QStringList lines = ScaleLogLines();
        return std::any_of(lines.cbegin(), lines.cend(),
                           [&](const QString& entry) { return entry.startsWith(line); });
    }
};

// Takes one window through a refused click, an armed wait on unstable readings, the stored
// weighing and a later stable reading that must not be stored.
TEST_F(E2eScaleWindow, ButtonWeighsTheNextStableReadingOnceWithItsAttribute) {
    AddSimulatedScale({});
    Show(12.30, false);
    TFormScale* window = OpenWithLog();
    const TScaleWindowLayout& layout = window->Layout();
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("12.30"), WaitMs);
    // isHidden tells whether the label itself was hidden, whatever the state of its parent
    // windows, which isVisible would mix in.
    EXPECT_TRUE(layout.pnlScaleInfo->lblStable->isHidden());
    EXPECT_TRUE(layout.pnlScaleInfo->Text().isEmpty());
    ASSERT_TRUE(layout.actDoWeighting->isEnabled());
    QLineEdit* ticket = TicketEditor(window);
    ASSERT_NE(ticket, nullptr);

    // An empty required attribute is refused before anything is armed.
    layout.btnDoWeighting->click();
    // The click runs its handler before it returns, so the refusal can be checked without waiting.
    EXPECT_FALSE(window->State().WeighingRequested);
    EXPECT_EQ(layout.statusBarInfo->LastStatusText(),
              FormatMessageText(strtxtFormScale025(), {QStringLiteral("Ticket")}));
    // The refused attempt leaves exactly one row in WEIGHTINGS_LOG. The two-pass test relies on
    // this kind of trace to notice a refusal.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE TYPE_MSG = 7 AND ID_SCALE = 3").toInt(), 1);

    // Unstable readings keep the window armed and store nothing.
    QTest::keyClicks(ticket, QStringLiteral("T-100"));
    layout.btnDoWeighting->click();
    ASSERT_TRUE(window->State().WeighingRequested);
    // The load moves from 12.30 to 12.31 to have something to wait for: once 12.31 is displayed,
    // an unstable reading has been handled after the window was armed. With an unchanged value the
    // checks could run before any such frame.
    Show(12.31, false);
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("12.31"), WaitMs);
    EXPECT_TRUE(window->State().WeighingRequested);
    EXPECT_EQ(Weighings(), 0);

    // The first stable reading is weighed, once.
    Show(12.34, true);
    WAIT_EQ(Weighings(), 1, WaitMs);
    WAIT_UNTIL(SaveAnswered(window), SaveMs);
    WAIT_UNTIL(!layout.pnlScaleInfo->lblStable->isHidden(), WaitMs);
    EXPECT_EQ(layout.lblDisplayValue->text(), QStringLiteral("12.34"));
    EXPECT_FALSE(window->State().WeighingRequested);
    QSqlQuery row(connection->Connection());
    // The join returns a row only if the attribute value was stored along with the weighing, so a
    // missing ticket text fails at row.next().
    ASSERT_TRUE(
        row.exec("SELECT W.ID, W.VALUE_NET, W.ID_UNIT, W.ID_AUTHOR, V.VALUE_TEXT_100 FROM WEIGHTINGS W "
                 "JOIN WEIGHT_ATTR_VALUES V ON V.ID_WEIGHTING = W.ID AND V.ID_ATTRIBUTE_TYPE = 1001"));
    ASSERT_TRUE(row.next());
    // No tare was set, so the net equals the gross of 12.34 that was shown as stable.
    EXPECT_DOUBLE_EQ(row.value(1).toDouble(), 12.34);
    EXPECT_EQ(row.value(2).toInt(), 23);
    EXPECT_EQ(row.value(3).toInt(), 1);
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("T-100"));
    EXPECT_TRUE(layout.statusBarInfo->PanelText(0).endsWith(strtxtFormScale014()));
    EXPECT_DOUBLE_EQ(window->CustomScale().WeightingItem.LastValueGross, 12.34);
    // The editors start the next weighing empty.
    EXPECT_TRUE(ticket->text().isEmpty());
    EXPECT_TRUE(LogHas("DoWeighing: START"));
    // The log line must name the ID of the row just read, which ties the log to this very
    // weighing.
    EXPECT_TRUE(LogHas("DoWeighting IsOk: 1, Value: " + row.value(0).toString()));
    EXPECT_TRUE(LogHas("DoWeighing: END"));
    const QStringList log = ScaleLogLines();
    // indexOf gives -1 for a missing line, and a missing START would then count as coming first.
    // The LogHas checks above rule that out.
    EXPECT_LT(log.indexOf(QRegularExpression("^DoWeighing: START")),
              log.indexOf(QRegularExpression("^DoWeighing: END")));
    // The driver's traffic is there too.
    EXPECT_TRUE(
        std::any_of(log.cbegin(), log.cend(), [](const QString& line) { return line.contains("ST,GS"); }));

    // Still stable and still loaded: nothing more is stored.
    Show(12.35, true);
    // The value differs from the weighed 12.34, so seeing it proves that another stable frame was
    // handled before the rows are counted again.
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("12.35"), WaitMs);
    EXPECT_EQ(Weighings(), 1);

    window->SubWindow()->resize(640, 480);
    EXPECT_TRUE(TestOutput::SaveScreenshot(window->SubWindow(), QStringLiteral("scale-window.png")));
}

TEST_F(E2eScaleWindow, SilentIndicatorShowsTheMessageAndDropsTheArmedWeighing) {
    AddSimulatedScale({});
    Show(8, true);
    TFormScale* window = OpenWithLog();
    const TScaleWindowLayout& layout = window->Layout();
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("8.00"), WaitMs);
    // The request is set directly because the Ticket editor is empty and a click would be refused,
    // as the first test shows.
    window->State().WeighingRequested = true;
    simulator->SetSilent(true);
    WAIT_EQ(layout.pnlScaleInfo->Text(), strtxtNoTransmissionWithScale(), WaitMs);
    // The message and the dropped request belong together: once the window reports the lost
    // transmission, nothing may stay armed for the moment the indicator comes back.
    EXPECT_FALSE(window->State().WeighingRequested);
    EXPECT_EQ(layout.lblDisplayValue->text(), QStringLiteral("---"));
    simulator->SetSilent(false);
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("8.00"), WaitMs);
    // Counted after stable readings have returned, so the gap has led to no late weighing either.
    EXPECT_EQ(Weighings(), 0);
}

TEST_F(E2eScaleWindow, StableLoadOverTheThresholdIsWeighedOncePerLoad) {
    // With CLEAR_VALUES_AFTER_WEIGHT at 0 the ticket typed once serves both weighings. If the
    // editor were emptied, the second load would lack its required attribute.
    AddSimulatedScale({{"AUTO_STABLE_WEIGHING", "1"},
                       {"IS_THRESHOLD_WEIGHING", "1"},
                       {"THRESHOLD_WEIGHING_VALUE", "5"},
                       {"CLEAR_VALUES_AFTER_WEIGHT", "0"}});
    Show(0, true);
    TFormScale* window = OpenWithLog();
    const TScaleWindowLayout& layout = window->Layout();
    EXPECT_TRUE(layout.PnlMeasure->isHidden());
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("0.00"), WaitMs);
    QTest::keyClicks(TicketEditor(window), QStringLiteral("AUTO-1"));

    // 12.34 is above the threshold of 5, but unstable, so the threshold alone must not trigger a
    // weighing.
    Show(12.34, false);
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("12.34"), WaitMs);
    EXPECT_EQ(Weighings(), 0);
    Show(12.34, true);
    WAIT_EQ(Weighings(), 1, WaitMs);
    WAIT_UNTIL(SaveAnswered(window), SaveMs);
    // The load stays: no second weighing until it has gone down.
    Show(12.40, true);
    // The load went from 12.34 to 12.40 without dropping below 5, so it is still the load already
    // weighed.
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("12.40"), WaitMs);
    EXPECT_EQ(Weighings(), 1);
    Show(0, true);
    // The window has to see the empty scale before the next load is put on. Going straight on to
    // 20 could skip the zero reading, and 20 would then pass for the old load.
    WAIT_EQ(layout.lblDisplayValue->text(), QStringLiteral("0.00"), WaitMs);
    Show(20, true);
    WAIT_EQ(Weighings(), 2, WaitMs);
    WAIT_UNTIL(SaveAnswered(window), SaveMs);
    // Two rows with the same text show that both automatic weighings carried the attribute, though
    // it was typed only once.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM WEIGHT_ATTR_VALUES WHERE VALUE_TEXT_100 = 'AUTO-1'").toInt(), 2);
}

// A truck may come in loaded or empty: either order of the two passes gives
// one weighing with the heavier pass as gross and the lighter as tare, while
// the passes themselves stay as they were weighed.
TEST_F(E2eScaleWindow, TwoPassTruckGivesTheSameWeighingWhicheverPassIsHeavier) {
    AddSimulatedScale({});
    // The weighing type becomes a two-pass one before the window opens; the test then expects
    // TwoPassFrame to return a frame.
    Sql(QStringLiteral("UPDATE SCALE_WEIGHT_TYPES SET IS_DOUBLE = 1 WHERE ID_WEIGHTING_TYPE = %1")
            .arg(TypeId));
    TFormScale* window = OpenWithLog();
    const TScaleWindowLayout& layout = window->Layout();
    // Weighs the load once and waits until the row of that truck shows the pass.
    const auto weigh = [&](double gross, const QString& ident, int kind) {
        Show(gross, true);
        // Waits on the reading held by the window's own scale object, since this is the value the
        // click is about to have weighed.
        WAIT_EQ(window->CustomScale().WeightingItem.ValueGross(), gross, WaitMs);
        QLineEdit* ticket = TicketEditor(window);
        // An ASSERT in this lambda leaves only the lambda; the test body goes on with its next
        // statement.
        ASSERT_NE(ticket, nullptr);
        // keyClicks adds to the text already present, so a leftover would turn the ticket into
        // "T-1T-1".
        ticket->clear();
        QTest::keyClicks(ticket, QStringLiteral("T-1"));
        // A refused weighing adds a row to this log. The count is taken before the click and must
        // be the same once the save is answered.
        const int logRows = Scalar("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE ID_SCALE = 3").toInt();
        layout.btnDoWeighting->click();
        ASSERT_TRUE(window->State().WeighingRequested)
            << layout.statusBarInfo->LastStatusText().toStdString();
        // The kind is part of the condition because both passes end up in one row: the ident alone
        // would already match after the first pass, before the second is stored.
        WAIT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE WEIGHING_IDENT = '%1' AND "
                                      "WEIGHING_KIND = %2")
                           .arg(ident)
                           .arg(kind))
                    .toInt(),
                1, WaitMs);
        WAIT_UNTIL(SaveAnswered(window), SaveMs);
        // Nothing was refused on the way.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM WEIGHTINGS_LOG WHERE ID_SCALE = 3").toInt(), logRows);
    };
    struct TTruck {
        const char* Ident;
        double First;
        double Second;
    };
    for (const TTruck& truck : {TTruck{"EMPTY-FIRST", 12000, 32000}, TTruck{"LOADED-FIRST", 32000, 12000}}) {
        SCOPED_TRACE(truck.Ident);
        TFormAttributeDoubleWgt* passes = window->Panel().TwoPassFrame();
        ASSERT_NE(passes, nullptr);
        // Choosing the first pass explicitly makes each truck's start independent of the state the
        // previous one left behind.
        passes->rb1->click();
        const QString ident = QString::fromLatin1(truck.Ident);
        QTest::keyClicks(passes->edtValue, ident);
        weigh(truck.First, ident, TWeighting::KindFirstPass);
        const qint32 id =
            Scalar(QStringLiteral("SELECT ID FROM WEIGHTINGS WHERE WEIGHING_IDENT = '%1'").arg(ident))
                .toInt();
        // toInt gives 0 when the query finds no row, and going on without a real ID would make the
        // steps below meaningless.
        ASSERT_GT(id, 0);

        // The search found the open first pass: the window takes it up.
        passes = window->Panel().TwoPassFrame();
        // No search is run here. The ID it would have found is put into the item first, and then
        // the handler is called by hand, which is expected to switch the frame to its second pass.
        window->CustomScale().WeightingItem.SetId(id);
        passes->OnSearchDone(passes);
        passes = window->Panel().TwoPassFrame();
        ASSERT_TRUE(passes->rb2->isChecked());
        Show(truck.Second, true);
        // The load is the net whichever pass is heavier; the tare shown is the lighter pass.
        WAIT_EQ(window->CustomScale().WeightingItem.ValueNet(), 20000.0, WaitMs);
        // The expected text includes a leading blank.
        EXPECT_EQ(layout.lblDisplayValueNG->text(), QStringLiteral(" 12000.00"));
        weigh(truck.Second, ident, TWeighting::KindDouble);

        QSqlQuery row(connection->Connection());
        ASSERT_TRUE(row.exec(QStringLiteral("SELECT WEIGHING_KIND, VALUE_GROSS, VALUE_TARE, VALUE_NET, "
                                            "VALUE_WGT_1, VALUE_WGT_2 FROM WEIGHTINGS WHERE ID = %1")
                                 .arg(id)) &&
                    row.next());
        EXPECT_EQ(row.value(0).toInt(), TWeighting::KindDouble);
        // For EMPTY-FIRST the gross of 32000 comes from the second pass, for LOADED-FIRST from the
        // first. Both give 32000 - 12000 = 20000 net.
        EXPECT_DOUBLE_EQ(row.value(1).toDouble(), 32000);
        EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 12000);
        EXPECT_DOUBLE_EQ(row.value(3).toDouble(), 20000);
        // The pass columns keep the order of weighing, so LOADED-FIRST must read 32000 and then
        // 12000 here.
        EXPECT_DOUBLE_EQ(row.value(4).toDouble(), truck.First);
        EXPECT_DOUBLE_EQ(row.value(5).toDouble(), truck.Second);
    }
    // Two trucks with two passes each make four clicks but only two rows, since the second pass
    // completes the row of the first.
    EXPECT_EQ(Weighings(), 2);
}

// The main window's "DO WEIGHING" asks every scale window to weigh: each
// window with a live reading stores one weighing of its own load; a window
// whose indicator has gone silent stores nothing and says why.
TEST_F(E2eScaleWindow, DoWeighingOnEveryWindowStoresOneWeighingPerLiveWindow) {
    constexpr qint32 SecondScale = 4;
    constexpr qint32 SilentScale = 5;
    AddSimulatedScale({{"CLEAR_VALUES_AFTER_WEIGHT", "0"}});
    // Nobody types a ticket into these windows, and a required attribute left empty would have
    // each weighing refused.
    Sql(QStringLiteral("UPDATE WEIGHTING_ATTR_TYPES SET IS_REQUIRED = 0 WHERE ID_WEIGHTING_TYPE = %1")
            .arg(TypeId));
    std::vector<std::unique_ptr<TIndicatorSimulator>> others;
    for (const qint32 id : {SecondScale, SilentScale}) {
        auto other = std::make_unique<TIndicatorSimulator>(CreateSimulatedModel("TSerialDiniArgeo_Cont"));
        other->SetStreamInterval(10);
        other->State.Decimals = 2;
        // Gives 24 for scale 4 and 25 for scale 5, unlike the 12.5 of the first scale, so a load
        // stored under the wrong scale would be noticed.
        other->State.Gross = 20 + id;
        other->State.Stable = true;
        // The terminal must be open before AddScale, because its name goes into PORT_COM.
        ASSERT_TRUE(other->OpenPty()) << other->ErrorText.toStdString();
        AddScale(id, QStringLiteral("Scale %1").arg(id),
                 {{"ID_MEASURER", QString::number(DiniArgeoContinuous)},
                  {"ID_MEASURE_CONN", "1"},
                  {"PORT_COM", other->PtyName()},
                  {"ACCURACY", "2"},
                  {"MEASURER_INTERVAL_SEND", "10"},
                  {"MEASURER_INTERVAL_TIMEOUT", "100"}});
        // Links the scale to the weighing type shared by all three windows. Adding the scale's id
        // to TypeId keeps the row IDs apart.
        Sql(QStringLiteral(
                "INSERT INTO SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, "
                "IS_SERIES, IS_DOUBLE, IS_DELETED) VALUES (%1, %2, %3, 1, 1, 0, 0, 0)")
                .arg(TypeId + id)
                .arg(id)
                .arg(TypeId));
        others.push_back(std::move(other));
    }
    Show(12.5, true);
    TFormScale* first = Open();
    TFormScale* second = Open(SecondScale);
    TFormScale* silent = Open(SilentScale);
    WAIT_EQ(first->Layout().lblDisplayValue->text(), QStringLiteral("12.50"), WaitMs);
    WAIT_EQ(second->Layout().lblDisplayValue->text(), QStringLiteral("24.00"), WaitMs);
    WAIT_EQ(silent->Layout().lblDisplayValue->text(), QStringLiteral("25.00"), WaitMs);
    // back() is the simulator of SilentScale, because the loop adds that one last. All three
    // windows have shown a reading by now, so this one loses a link that was working.
    others.back()->SetSilent(true);
    WAIT_EQ(silent->Layout().pnlScaleInfo->Text(), strtxtNoTransmissionWithScale(), WaitMs);

    // The result is the number of windows asked, the silent one included, not the number of
    // weighings stored, which is 2.
    EXPECT_EQ(WeighOnEveryScaleWindow(), 3);
    const auto stored = [this](qint32 id) {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = %1").arg(id)).toInt();
    };
    WAIT_EQ(stored(ScaleId), 1, WaitMs);
    WAIT_EQ(stored(SecondScale), 1, WaitMs);
    EXPECT_DOUBLE_EQ(Scalar("SELECT VALUE_NET FROM WEIGHTINGS WHERE ID_SCALE = 3").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(Scalar("SELECT VALUE_NET FROM WEIGHTINGS WHERE ID_SCALE = 4").toDouble(), 24);
    // Checked after both live windows have stored theirs, so the silent window had its chance as
    // well.
    EXPECT_EQ(stored(SilentScale), 0);
    EXPECT_EQ(silent->Layout().statusBarInfo->LastStatusText(), strtxtNoTransmissionWithScale());
    EXPECT_FALSE(silent->State().WeighingRequested);
}

} // namespace

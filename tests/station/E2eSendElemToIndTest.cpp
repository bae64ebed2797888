// The element table sent end to end: the window-free send builds the first
// ticked product's record, the scale window hands it to the real read-write
// driver from the factory, and the indicator simulator on a pseudo-terminal
// acknowledges the written values.
#include "GuiScaleWindowFixture.h"
#include "SendElemToIndFixture.h"
#include "support/ModalDialogs.h"
#include "support/WaitUntil.h"
#include "uIndicatorSimulator.h"

namespace {

using namespace SendElemToIndData;

// Follows one product from the database to the written registers of a simulated indicator. The
// test adds a scale on the simulator's pseudo-terminal, marks the element rows through the stored
// procedure, saves the table's settings and then calls SendLocal, which opens the scale window by
// itself. The records reach the simulator after that call, so the test waits for them before it
// compares the values, the window's product and the remembered product.
constexpr int WaitMs = 10000;
constexpr qint32 ScaleId = 21;

class E2eSendElemToInd : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that method, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterIndicatorDrivers();
        SendElemToIndData::Seed(connection);
        if (HasFatalFailure())
            return;
    }
    void TearDown() override {
        // The manager goes first and the simulator last, so the far end of the pseudo-terminal
        // stays open while the base class takes down whatever still uses it.
        TManagerSendElemToInd::ReleaseInstance();
        ScaleWindowDbTest::TearDown();
        simulator.reset();
    }
    // A word that was never written gives an empty array, so a missing record shows up as a failed
    // comparison.
    QByteArray Written(const QByteArray& word) const {
        return simulator->State.Written.value(word).trimmed();
    }

    std::unique_ptr<TIndicatorSimulator> simulator;
    TModalWatchdog watchdog;
};

TEST_F(E2eSendElemToInd, FirstTickedProductReachesTheReadWriteIndicator) {
    simulator = std::make_unique<TIndicatorSimulator>(CreateSimulatedModel("TSerial_BrenvoOlrikvan_RQT_RW"));
    // Must succeed before AddScale, which needs the name of the opened terminal for PORT_COM.
    ASSERT_TRUE(simulator->OpenPty()) << simulator->ErrorText.toStdString();
    AddScale(ScaleId, QStringLiteral("Line scale"),
             {{"ID_MEASURER", QString::number(TFormScale::ReadWriteMeasurer)},
              {"ID_MEASURE_CONN", "1"},
              {"PORT_COM", simulator->PtyName()},
              {"ACCURACY", "2"},
              {"MEASURER_INTERVAL_SEND", "10"},
              {"MEASURER_INTERVAL_TIMEOUT", "1000"}});
    // Bread is the first ticked product; its tare and nominal value are set.
    for (const auto& [id, ticked, code] : {std::tuple{Apple, false, "0003"}, std::tuple{Bread, true, "0001"},
                                           std::tuple{Cheese, true, "0002"}})
        Sql(QStringLiteral(
                "EXECUTE PROCEDURE IND_ELEM_INSERT_UPDATE(0, %1, 2, NULL, NULL, %2, NULL, '%3', 0, 1)")
                .arg(id)
                .arg(ticked ? 1 : 0)
                .arg(QString::fromLatin1(code)));
    Sql(QStringLiteral("EXECUTE PROCEDURE IND_ELEM_INSERT_UPDATE(0, %1, -1, 1, NULL, 1, NULL, NULL, 0, 1)")
            .arg(ScaleId));
    TItemConfigDb table(QStringLiteral("IND_ELEM_2"));
    table.ValueInt = 1;
    table.ValueStr = QStringLiteral("10");
    ASSERT_TRUE(TManagerDbSettings::GetInstance()->SaveConfigDb(table));
    TManagerDbSettings::GetInstance()->SetLastElemTypeSendToIndIdx(Products);

    const TSendElemResult result =
        TManagerSendElemToInd::GetInstance()->SendLocal(TManagerSendElemToInd::SendChecked, QString(), false);
    EXPECT_EQ(result.Status, TSendElemResult::Ok) << result.Message.toStdString();
    // Null both when no window exists for the scale and when the one found is not a TFormScale.
    auto* window = dynamic_cast<TFormScale*>(TFormAncestorForScale::FindScaleWindow(ScaleId));
    ASSERT_NE(window, nullptr) << "the scale window was opened for the send";
    // Only the TATO record is waited for. The TMAN check below has no wait of its own and so
    // depends on TMAN having been written by then.
    WAIT_UNTIL(simulator->State.Written.contains("TATO,"), WaitMs);
    EXPECT_EQ(Written("TMAN"), "1.25") << "the tare goes as the single value";
    EXPECT_EQ(Written("TATO,"), "0,1250,0,0") << "the nominal value is the second of four";
    // Apple is not ticked and Cheese comes after Bread, so both the open window and the stored
    // product of the scale must name Bread.
    EXPECT_EQ(window->CustomScale().WeightingItem.IdProduct, Bread);
    EXPECT_EQ(TManagerDbSettings::GetInstance()->GetScaleProductId(ScaleId), Bread);
    // No dialog may have been left open by a send that nobody is watching.
    EXPECT_TRUE(watchdog.Leftovers().isEmpty());
}

} // namespace

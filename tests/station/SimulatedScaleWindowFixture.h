#pragma once

// A scale window on a pseudo-terminal with the indicator simulator streaming
// Dini Argeo frames through the real driver, and an operator logged in.
#include "GuiScaleWindowFixture.h"
#include "cItemUser.h"
#include "uIndicatorSimulator.h"

#include <QMap>
#include <QString>

#include <memory>

class SimulatedScaleWindowTest : public ScaleWindowDbTest {
protected:
    static constexpr qint32 DiniArgeoContinuous = 55;

    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterIndicatorDrivers();
        simulator = std::make_unique<TIndicatorSimulator>(CreateSimulatedModel("TSerialDiniArgeo_Cont"));
        simulator->SetStreamInterval(10);
        simulator->State.Decimals = 2;
        ASSERT_TRUE(simulator->OpenPty()) << simulator->ErrorText.toStdString();
        TUser operatorUser;
        operatorUser.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(operatorUser);
    }
    void TearDown() override {
        ScaleWindowDbTest::TearDown();
        simulator.reset();
    }

    // The scale on the simulator's terminal with a weighing type and its
    // ticket attribute; extra keys are added or replace the defaults.
    void AddSimulatedScale(const QMap<QString, QString>& extra) {
        QMap<QString, QString> keys{{"ID_MEASURER", QString::number(DiniArgeoContinuous)},
                                    {"ID_MEASURE_CONN", "1"},
                                    {"PORT_COM", simulator->PtyName()},
                                    {"ACCURACY", "2"},
                                    {"MEASURER_INTERVAL_SEND", "10"},
                                    {"MEASURER_INTERVAL_TIMEOUT", "100"}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            keys.insert(it.key(), it.value());
        AddScale(ScaleId, QStringLiteral("Truck scale"), keys);
        AddWeighingType(ScaleId, TypeId, QStringLiteral("Delivery"));
        AddAttribute(TypeId, TextAttribute, QStringLiteral("Ticket"), 17, 1, true);
    }

    std::unique_ptr<TIndicatorSimulator> simulator;
};

// Scale windows whose indicators deliver records as text, end to end: the
// indicator simulator, the real driver from the factory, the window under
// the offscreen platform and the weighing stored by the station logic. The
// read-write indicator's record comes over a pseudo-terminal, the moisture
// analyser's report over loopback TCP; each print stores exactly one
// weighing, with the record's texts in its free attributes.
#include "GuiScaleWindowFixture.h"
#include "cItemUser.h"
#include "support/WaitUntil.h"
#include "uIndicatorSimulator.h"

#include <QTest>

namespace {

constexpr int WaitMs = 10000;
constexpr qint32 ReadWrite = 77;
constexpr qint32 MoistureAnalyser = 82;

class E2eScaleWindowTextRecords : public ScaleWindowDbTest {
protected:
    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterIndicatorDrivers();
        TUser operatorUser;
        operatorUser.SetId(1);
        TManagerUsers::GetInstance()->SetCurrentUser(operatorUser);
    }
    void TearDown() override {
        ScaleWindowDbTest::TearDown();
        simulator.reset();
    }

    // The scale on the simulator, with the free attributes 400 to 409.
    void AddSimulatedScale(qint32 measurer, const QString& driverClass) {
        simulator = std::make_unique<TIndicatorSimulator>(CreateSimulatedModel(driverClass));
        simulator->State.Gross = 12.5;
        simulator->State.Tare = 2.5;
        QMap<QString, QString> keys{{"ID_MEASURER", QString::number(measurer)},
                                    {"ACCURACY", "2"},
                                    {"MEASURER_INTERVAL_SEND", "10"},
                                    {"MEASURER_INTERVAL_TIMEOUT", "1000"}};
        if (driverClass.startsWith("TTcp")) {
            ASSERT_TRUE(simulator->ListenTcp(0)) << simulator->ErrorText.toStdString();
            keys.insert("ID_MEASURE_CONN", "2");
            keys.insert("TCP_IP", "127.0.0.1");
            keys.insert("TCP_IP_PORT", QString::number(simulator->TcpPort()));
        } else {
            ASSERT_TRUE(simulator->OpenPty()) << simulator->ErrorText.toStdString();
            keys.insert("ID_MEASURE_CONN", "1");
            keys.insert("PORT_COM", simulator->PtyName());
        }
        AddScale(ScaleId, QStringLiteral("Line scale"), keys);
        AddWeighingType(ScaleId, TypeId, QStringLiteral("Records"));
        for (qint32 type = 400; type <= 409; ++type)
            AddAttribute(TypeId, type, QStringLiteral("Free %1").arg(type), 17, type - 399, false);
    }
    int Weighings() {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM WEIGHTINGS WHERE ID_SCALE = 3")).toInt();
    }
    QString StoredText(qint32 attribute) {
        return Scalar(QStringLiteral(
                          "SELECT V.VALUE_TEXT_100 FROM WEIGHT_ATTR_VALUES V JOIN WEIGHTINGS W "
                          "ON W.ID = V.ID_WEIGHTING WHERE W.ID_SCALE = 3 AND V.ID_ATTRIBUTE_TYPE = %1")
                          .arg(attribute))
            .toString();
    }
    double StoredNet() {
        return Scalar(QStringLiteral("SELECT VALUE_NET FROM WEIGHTINGS WHERE ID_SCALE = 3")).toDouble();
    }
    // The window is connected and its first poll has run.
    void WaitForLink(TFormScale* window) {
        TTransmission* driver = window->Driver();
        ASSERT_NE(driver, nullptr);
        WAIT_UNTIL(driver->IsConnected() && (!driver->IsTcp() || simulator->HasClient()), WaitMs);
        QTest::qWait(100);
    }

    std::unique_ptr<TIndicatorSimulator> simulator;
};

TEST_F(E2eScaleWindowTextRecords, ReadWriteRecordOverAPseudoTerminalIsOneWeighing) {
    AddSimulatedScale(ReadWrite, "TSerial_BrenvoOlrikvan_RQT_RW");
    TFormScale* window = Open();
    WaitForLink(window);
    simulator->PressPrint();
    WAIT_EQ(Weighings(), 1, WaitMs);
    WAIT_UNTIL(SaveAnswered(window), SaveMs);
    QTest::qWait(300);
    EXPECT_EQ(Weighings(), 1) << "one print, one weighing";
    EXPECT_DOUBLE_EQ(StoredNet(), 10);
    EXPECT_EQ(StoredText(400), "17");
    EXPECT_EQ(StoredText(401), "A1");
    EXPECT_EQ(StoredText(402), "LOT 5");
}

TEST_F(E2eScaleWindowTextRecords, MoistureReportOverTcpIsOneWeighing) {
    AddSimulatedScale(MoistureAnalyser, "TTcpIp_BrenvoOlrikvan_TDX10_Print");
    TFormScale* window = Open();
    WaitForLink(window);
    simulator->PressPrint();
    WAIT_EQ(Weighings(), 1, WaitMs);
    WAIT_UNTIL(SaveAnswered(window), SaveMs);
    QTest::qWait(300);
    EXPECT_EQ(Weighings(), 1) << "the result line is taken once";
    EXPECT_DOUBLE_EQ(StoredNet(), 10);
    EXPECT_EQ(StoredText(406), "10.00 g");
    EXPECT_EQ(StoredText(408), "SAMPLE01");
    EXPECT_EQ(StoredText(409), "NO.0042");
}

} // namespace

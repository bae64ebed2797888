// The driver factory: the indicator-type table over every id and connection
// kind, the settings it copies and the order in which the holder lets go.
#include "cItemScale.h"
#include "cManagerMeasurers.h"
#include "cManagerScaleTransmission.h"
#include "indDriverBase.h"
#include "indRegistry.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The binding of type ids to classes, as the protocol documents list it:
// "id|serial class|TCP class|record format" ("-" for none).
const char* const ExpectedTable = R"(
2|TSerialRinstrum_R420|TTcpIp_RinstrumR420|0
4|TSerialVRN_Cont|TTcpIPVRN_71K_8_Cont|0
5|TSerialVRN_71K_8_PrintMode|-|0
6|TSerialVRN_71K_9_2_Cont|-|0
7|TSerialVRN_71K_9_2_Cont_Gross|-|0
8|TSerialVRN_71K_9_2_Cont_Net|-|0
9|TSerialVRN_71K_9_2_PrintMode|-|0
10|TSerialVRN_71K_9_2_CommandMode|-|0
11|TSerialVRN_71K_9_1_Cont|-|0
12|TSerialVRN_71K_9_1_Cont_Gross|-|0
13|TSerialVRN_71K_9_1_Cont_Net|-|0
14|TSerialVRN_71K_9_1_CommandMode|-|0
15|TSerialRinstrum_R320|-|0
16|TSerialVRN_71K_8_PrintMode2|-|0
17|TSerialDomvik_QLN1|TTcpIpDomvik_QLN1|0
18|TSerialDomvik_Display|TTcpIpDomvik_Display|0
19|TSerial_IT3000|TTcpIP_IT3000|0
20|TSerial_IT3000_Auto|-|0
21|TSerial_IT3000_Toledo_Auto|-|0
22|TSerialRinstrum_Auto|-|0
23|TSerial_IHG_TMI_LP7510_Auto|-|0
24|TSerial_IHG_TMI_LP7510|-|0
25|TSerial_Caisun_XK315A1|-|0
26|TSerial_Caisun_XK315A1_Auto|-|0
27|TSerial_TScale_BWS_M|-|0
28|TSerial_TScale_BWS_M_Auto|-|0
29|TSerial_Satis_STB_7_F1|-|0
30|TSerial_Satis_STB_7_F2|-|0
31|TSerialVRN_78_1_Continuous|-|0
32|TSerialVRN_78_1_PrintMode|-|0
33|TSerial_Laumas_WDESK_L_Continuous_1|-|0
34|TSerial_Laumas_WDESK_L_Continuous_2|-|0
35|TSerial_Laumas_WDESK_L_Continuous_3|-|0
36|TSerial_Laumas_WDESK_L_Continuous_4|-|0
37|TSerial_Laumas_WDESK_L_CommandMode_1|-|0
38|TSerial_Laumas_WDESK_L_CommandMode_2|-|0
39|TSerialAxis_Long_PrintMode|-|0
40|TSerialVRN_76K_Cont|-|0
41|TSerialVRN_71K_9_2_Cont|-|0
42|TSerial_Satis_STB_7_F2|-|0
43|TSerialVRN_71K_9_2_PrintMode|-|0
44|TSerialVRN_71_27_PrintMode2|-|0
45|TSerialVRN_71K_8_PrintMode2|-|0
46|TSerialVRN_79_2_Cont|-|0
47|TSerialVRN_79_2_CommandMode|-|0
48|TSerialVRN_79_2_PrintMode|-|0
49|TSerialVRN_71K_9_2_PrintMode2|-|0
50|TSerial_Scotload_SmartLoad_Cont_1|-|0
51|TSerialVRN_73_27_Cont|TTcpIPVRN_73_27_Cont|0
52|TSerialVRN_73_27_PrintMode|-|0
53|TSerialFawagZOT3_P2|-|0
54|TSerialVRN_620_BT_Cont|-|0
55|TSerialDiniArgeo_Cont|-|0
56|TSerialDiniArgeo_Req|-|0
57|TSerialRadwagPUEC31_Cont|-|0
58|TSerialRadwagPUEC31_Req|-|0
59|TSerialBrenvoOlrikvan_PNW|TTcpIpBrenvoOlrikvan_PNW|0
60|TSerialVRN_71K_9_1_PrintMode|-|0
61|-|TTcpIP_BrenvoEweighing|0
62|TSerialYaohua_XK3190_Auto|TTcpIPYaohua_XK3190_Auto|0
63|TSerialAxis_Cont1|-|0
64|TSerial_BrenvoOlrikvan_RQT_Req|TTcpIp_BrenvoOlrikvan_RQT_Req|0
65|TSerial_BrenvoOlrikvan_RQT_Cont|TTcpIp_BrenvoOlrikvan_RQT_Cont|0
66|TSerial_BrenvoOlrikvan_RQT_Print|TTcpIp_BrenvoOlrikvan_RQT_Print|0
67|TSerial_BrenvoOlrikvan_FJX_Req|TTcpIp_BrenvoOlrikvan_FJX_Req|0
68|TSerialVishay_VT200_Req|-|0
69|TSerialVishay_VT200_Cont1|-|0
70|TSerialHiweighX3AM_Cont|-|0
71|-|TTcpIp_BrenvoOlrikvan_ZLT_Req|1
72|-|TTcpIp_BrenvoOlrikvan_ZLT_Req|2
73|TSerial_CAS_PB_Cont|TTcpIP_CAS_PB_Cont|0
74|-|TTcpIp_BrenvoOlrikvan_TapLIVE_Req|0
75|TSerial_BrenvoQJsoftware|TTcpIP_BrenvoQJsoftware|0
76|TSerial_BrenvoOlrikvan_OMKFormula|TTcpIp_BrenvoOlrikvan_OMKFormula|0
77|TSerial_BrenvoOlrikvan_RQT_RW|TTcpIp_BrenvoOlrikvan_RQT_RW|0
78|TSerialRadwagPUEC315_Print1|TTcpIpRadwagPUEC315_Print1|0
79|TSerial_BrenvoOlrikvan_QFReg2|TTcpIp_BrenvoOlrikvan_QFReg2|0
80|TSerial_BrenvoOlrikvan_RQT_Print_Alibi|TTcpIp_BrenvoOlrikvan_RQT_Print_Alibi|0
81|TSerial_TELTEKC60Checkweigher|TTcpIp_TELTEKC60Checkweigher|0
82|TSerial_BrenvoOlrikvan_TDX10_Print|TTcpIp_BrenvoOlrikvan_TDX10_Print|0
83|TSerial_Satis_STB_7_Print1|-|0
84|TSerialDiniArgeoDFWKRP_Req|TTcpIp_DiniArgeoDFWKRP_Req|0
85|TSerialVRN_73K_1_PrintComplex|-|0
86|TSerialVRN_73K_1_PrintSimple|-|0
87|TSerialVRN_73K_1_PrintPr1|-|0
88|TSerialVRN_73K_1_Continuous1|-|0
89|-|TTcpIp_BarcodeReader_SICK_CLV620_Cont|0
90|TSerialBrenvoOlrikvan_PNW|TTcpIpBrenvoOlrikvan_PNW|0
91|TSerial_FB1100_Cont1|-|0
92|TSerialAxis_ME03_Req|TTcpIP_Axis_ME03_Req|0
93|TSerialAxis_BA15C_Req|TTcpIP_Axis_BA15C_Req|0
94|TSerial_Laumas_WDESK_L_Print_P190|TTcpIpLaumas_WDESK_L_Print_P190|0
95|TSerialVRN_76K_Prod_Cont|TTcpIpVRN_76K_Prod_Cont|0
96|TSerial_BrenvoOlrikvan_NRV_StableOnly|TTcpIp_BrenvoOlrikvan_NRV_StableOnly|0
97|TSerial_AWO_Cont1|TTcpIp_AWO_Cont1|0
98|TSerial_BrenvoOlrikvan_ZQinternal_1|TTcpIp_BrenvoOlrikvan_ZQinternal_1|0
)";

struct TRow {
    QString Serial;
    QString Tcp;
    int Variant = 0;
};

std::map<int, TRow> Expected() {
    std::map<int, TRow> rows;
    for (const QString& line : QString::fromLatin1(ExpectedTable).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('|');
        rows[f[0].toInt()] = {f[1] == "-" ? QString() : f[1], f[2] == "-" ? QString() : f[2], f[3].toInt()};
    }
    return rows;
}

TScaleTransmissionSettings Scale(int type, int kind) {
    TScaleTransmissionSettings s;
    s.Id = 10;
    s.IdMeasurer = type;
    s.IdMeasurerConnection = kind;
    s.PortCom = "/dev/ttyUSB0";
    s.TcpIp = "192.0.2.7";
    s.TcpIpPort = 4001;
    return s;
}

TEST(DriverFactory, EveryTypeIdAndConnectionKind) {
    RegisterIndicatorDrivers();
    const auto expected = Expected();
    ASSERT_EQ(expected.size(), 96u);
    ASSERT_EQ(TManagerScaleTransmission::DriverTable().size(), 96u);
    for (int type = -1; type <= 100; ++type) {
        for (int kind = 0; kind <= 4; ++kind) {
            SCOPED_TRACE("type " + std::to_string(type) + " kind " + std::to_string(kind));
            const auto row = expected.find(type);
            QString cls;
            if (row != expected.end())
                cls = kind == 1 ? row->second.Serial : kind == 2 ? row->second.Tcp : QString();
            EXPECT_EQ(TManagerScaleTransmission::DriverClassFor(type, kind), cls);
            if (row != expected.end()) {
                EXPECT_EQ(TManagerScaleTransmission::FindDriverRow(type)->FormatVariant, row->second.Variant);
            }

            TResultRec result;
            const auto driver = TManagerScaleTransmission::CreateDriver(Scale(type, kind), result);
            if (kind == ConnectionVirtual) {
                EXPECT_FALSE(driver);
                EXPECT_TRUE(result.IsOk);
            } else if (cls.isEmpty()) {
                EXPECT_FALSE(driver);
                EXPECT_FALSE(result.IsOk);
                EXPECT_TRUE(result.Info.contains("No driver")) << result.Info.toStdString();
            } else if (TDriverRegistry::Instance().IsRegistered(cls)) {
                ASSERT_TRUE(driver);
                EXPECT_TRUE(result.IsOk);
                EXPECT_EQ(driver->ClassName(), cls);
                EXPECT_EQ(driver->IsTcp(), kind == 2);
                EXPECT_FALSE(driver->IsConnected()) << "created closed";
                EXPECT_EQ(driver->LinkDescription(), kind == 1 ? "/dev/ttyUSB0" : "192.0.2.7:4001");
            } else {
                EXPECT_FALSE(driver) << "never a silent stand-in";
                EXPECT_FALSE(result.IsOk);
                EXPECT_TRUE(result.Info.contains("not available")) << result.Info.toStdString();
            }
        }
    }
}

TEST(DriverFactory, VirtualScaleGetsModulesButNoDriver) {
    RegisterIndicatorDrivers();
    TScaleTransmissionSettings s = Scale(19, 1);
    s.Id = TManagerScaleTransmission::VirtualScaleId;
    s.ExportPrinterIsActive = true;
    struct TModule : IScaleModule {
        void ClearCallbacks() override {}
        void Stop() override {}
    };
    TScaleModuleFactory modules;
    modules.CreatePrinterModule = [](qint32) { return std::make_unique<TModule>(); };
    TManagerScaleTransmission holder(&s, modules);
    EXPECT_FALSE(holder.Driver);
    EXPECT_TRUE(holder.PrinterModule);
    EXPECT_FALSE(holder.PLCModule);
    EXPECT_TRUE(holder.DriverResult.IsOk);
    TManagerScaleTransmission empty(static_cast<const TScaleTransmissionSettings*>(nullptr));
    EXPECT_FALSE(empty.Driver);
}

TEST(DriverFactory, CopiesTheScaleSettings) {
    RegisterIndicatorDrivers();
    TScaleTransmissionSettings s = Scale(2, 1);
    s.Accuracy = 3;
    s.PlotValue = 20;
    s.ShowValueInBrackets = true;
    s.IsPcOK = true;
    s.PcOKInterval = 700;
    s.MeasurerIntervalSend = 0; // keeps the default
    s.MeasurerIntervalTimeout = 800;
    s.IdMeasurerBaudRate = 10;
    s.IdMeasurerDataBits = 3;
    s.IdMeasurerParity = 3;
    s.IdMeasurerStopBits = 3;
    s.IdMeasurerFlowControl = 2;
    // No catalogue entry for type 2: address and alibi stay off whatever the
    // scale says.
    s.MeasurePortNbr = 5;
    s.IsAlibiEnabled = true;
    TManagerScaleTransmission holder(&s);
    ASSERT_TRUE(holder.Driver);
    TTransmission& d = *holder.Driver;
    EXPECT_EQ(d.Decimals, 3);
    EXPECT_EQ(d.PlotValue, 20);
    EXPECT_TRUE(d.ShowValueInBrackets);
    EXPECT_TRUE(d.PcOkEnabled);
    EXPECT_EQ(d.PcOkInterval, 700);
    EXPECT_EQ(d.PollTimer->Interval(), 300);
    EXPECT_EQ(d.ResponseTimer->Interval(), 800);
    const auto& line = dynamic_cast<TSerialTransmission&>(d).LineSettings();
    EXPECT_EQ(line.BaudRate, 19200);
    EXPECT_EQ(line.DataBits, QSerialPort::Data7);
    EXPECT_EQ(line.Parity, QSerialPort::EvenParity);
    EXPECT_EQ(line.StopBits, QSerialPort::TwoStop);
    EXPECT_EQ(line.FlowControl, QSerialPort::SoftwareControl);
    EXPECT_EQ(d.Address, 0);
    EXPECT_FALSE(d.AlibiEnabled);
}

class TSilentProtocol : public TIndicatorProtocol {
public:
    bool ParseFrame(TTransmission&) override { return false; }
};

TEST(DriverFactory, BuildsFromAConfiguredScale) {
    RegisterIndicatorDrivers();
    TScale scale;
    scale.SetId(12);
    scale.SetIdMeasurer(55);
    scale.SetIdMeasurerConnection(1);
    scale.SetPortCom("/dev/ttyS3");
    scale.SetAccuracy(1);
    scale.SetMeasurerIntervalSend(120);
    scale.ReaderSettings().SetReaderIsActive(true);
    EXPECT_TRUE(TScaleTransmissionSettings::FromScale(scale).ReaderIsActive);
    TManagerScaleTransmission holder(&scale);
    ASSERT_TRUE(holder.Driver);
    EXPECT_EQ(holder.Driver->ClassName(), "TSerialDiniArgeo_Cont");
    EXPECT_EQ(holder.Driver->LinkDescription(), "/dev/ttyS3");
    EXPECT_EQ(holder.Driver->Decimals, 1);
    EXPECT_EQ(holder.Driver->PollTimer->Interval(), 120);
}

// A stand-in registered under a catalogue type's class name, so the
// catalogue rules and the release order can be watched.
class TLoggingDriver : public TSerialIndicatorDriver {
public:
    TLoggingDriver(QStringList* log, TTransmissionEnv env)
        : TSerialIndicatorDriver("TSerial_BrenvoOlrikvan_RQT_Req",
                                 *TDriverProfile::FromCodes("O1 C1 cmd R1 T1"),
                                 std::make_unique<TSilentProtocol>(), std::move(env)),
          Log(log) {}
    void Close() override {
        Log->append(OnChange ? "driver closed with callback" : "driver");
        TSerialIndicatorDriver::Close();
    }
    QStringList* Log;
};

class TStandIn {
public:
    explicit TStandIn(QStringList* log) {
        TDriverRegistry::Instance().Register("TSerial_BrenvoOlrikvan_RQT_Req",
                                             [log](TTransmissionEnv env, qint32) {
                                                 return std::make_unique<TLoggingDriver>(log, std::move(env));
                                             });
    }
    ~TStandIn() { TDriverRegistry::Instance().Unregister("TSerial_BrenvoOlrikvan_RQT_Req"); }
};

TEST(DriverFactory, CatalogueGivesAddressAndAlibi) {
    QStringList log;
    TStandIn standIn(&log);
    TScaleTransmissionSettings s = Scale(64, 1);
    s.MeasurePortNbr = 5;
    s.IsAlibiEnabled = true; // type 64 keeps no alibi records
    TManagerScaleTransmission holder(&s);
    ASSERT_TRUE(holder.Driver);
    EXPECT_EQ(holder.Driver->Address, 5);
    EXPECT_FALSE(holder.Driver->AlibiEnabled);
}

TEST(DriverFactory, ReleaseOrderAndNoCallbackDuringIt) {
    QStringList log;
    TStandIn standIn(&log);
    struct TModule : IScaleModule {
        TModule(QStringList* l, QString n) : Log(l), Name(std::move(n)) {}
        void ClearCallbacks() override { Cleared = true; }
        void Stop() override { Log->append(Cleared ? Name : Name + " stopped with callbacks"); }
        QStringList* Log;
        QString Name;
        bool Cleared = false;
    };
    TScaleModuleFactory modules;
    modules.CreatePLCModule = [&](qint32) { return std::make_unique<TModule>(&log, "plc"); };
    modules.CreateLCameraModule = [&](qint32 nr, qint32) {
        return std::make_unique<TModule>(&log, "camera " + QString::number(nr));
    };
    modules.CreatePrinterModule = [&](qint32) { return std::make_unique<TModule>(&log, "printer"); };
    modules.CreateCardReader = [&](qint32) { return std::make_unique<TModule>(&log, "card reader"); };
    TScaleTransmissionSettings s = Scale(64, 1);
    s.IoIsOutputActive = s.ImportLCamera1Active = s.ImportLCamera2Active = true;
    s.ExportPrinterIsActive = s.ReaderIsActive = true;
    int changes = 0;
    {
        TManagerScaleTransmission holder(&s, modules);
        ASSERT_TRUE(holder.Driver);
        holder.Driver->OnChange = [&] { return ++changes; };
        log.clear();
    }
    EXPECT_EQ(log, (QStringList{"plc", "camera 1", "camera 2", "printer", "driver", "card reader"}));
    EXPECT_EQ(changes, 0);
}

} // namespace

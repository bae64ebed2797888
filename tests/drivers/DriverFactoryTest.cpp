// The driver factory: the indicator-type table over every id and connection
// kind, the settings it copies and the order in which the holder lets go.
#include "DriverHarness.h"
#include "cItemScale.h"
#include "cManagerMeasurers.h"
#include "cManagerScaleTransmission.h"
#include "indDriverBase.h"
#include "indRegistry.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <set>

namespace {

// The serial port and the TCP host and port are both filled in, so one set of settings serves
// either connection kind. The factory has to pick the right part, which the link description
// shows.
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

// The factory over its own id table: every class a row names is either
// built (and made, closed, on the row's link) or refused as not available,
// never a stand-in; ids without a row and other connection kinds get none.
TEST(DriverFactory, WalksTheIdTable) {
    // The registry has to be filled first, or IsRegistered below would send named classes to the
    // not-available branch. Several tests and the harness make this call in one process, so
    // repeating it has to be harmless.
    RegisterIndicatorDrivers();
    std::set<int> ids;
    for (const TScaleDriverRow& row : TManagerScaleTransmission::DriverTable()) {
        EXPECT_TRUE(ids.insert(row.IdMeasurer).second) << "type id " << row.IdMeasurer << " bound twice";
        for (int kind = 0; kind <= 4; ++kind) {
            SCOPED_TRACE("type " + std::to_string(row.IdMeasurer) + " kind " + std::to_string(kind));
            // Kinds other than serial and TCP leave this null, as may a row without a class for
            // the link. Both then give an empty name, which decides the branch taken below.
            const char* named = kind == ConnectionSerial  ? row.SerialClass
                                : kind == ConnectionTcpIp ? row.TcpClass
                                                          : nullptr;
            const QString cls = named ? QString::fromLatin1(named) : QString();
            EXPECT_EQ(TManagerScaleTransmission::DriverClassFor(row.IdMeasurer, kind), cls);
            TResultRec result;
            const auto driver = TManagerScaleTransmission::CreateDriver(Scale(row.IdMeasurer, kind), result);
            // The virtual kind has no class name either, so it is tested before the empty-name
            // branch: it gives no driver but still a good result, where the next branch demands an
            // error.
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
                EXPECT_EQ(driver->IsTcp(), kind == ConnectionTcpIp);
                EXPECT_FALSE(driver->IsConnected()) << "created closed";
                EXPECT_EQ(driver->LinkDescription(), kind == 1 ? "/dev/ttyUSB0" : "192.0.2.7:4001");
            } else {
                EXPECT_FALSE(driver) << "never a silent stand-in";
                EXPECT_FALSE(result.IsOk);
                EXPECT_TRUE(result.Info.contains("not available")) << result.Info.toStdString();
            }
        }
    }
    for (int id : {-1, 0, 1, 3, 99, 100}) {
        EXPECT_EQ(ids.count(id), 0u) << id;
        TResultRec result;
        EXPECT_FALSE(TManagerScaleTransmission::CreateDriver(Scale(id, 1), result));
        EXPECT_TRUE(result.Info.contains("No driver"));
    }
}

// Each built row is a class the id table names, on the same link kind, and
// no class is built twice.
TEST(DriverFactory, EveryBuiltRowIsBoundInTheIdTable) {
    std::set<QString> seen;
    for (const TBuiltDriver& built : BuiltIndicatorDrivers()) {
        SCOPED_TRACE(built.ClassName.toStdString());
        EXPECT_TRUE(seen.insert(built.ClassName).second) << "built twice";
        bool bound = false;
        for (const TScaleDriverRow& row : TManagerScaleTransmission::DriverTable()) {
            // Only the column for the built driver's own link counts: a TCP class that a row names
            // in its serial column stays unbound. Several rows may name one class, so the flag
            // gathers over the whole table.
            const char* named = built.Tcp ? row.TcpClass : row.SerialClass;
            bound = bound || (named && built.ClassName == QLatin1String(named));
        }
        EXPECT_TRUE(bound) << "no type id names it on its link";
    }
}

// A few bindings the protocol documents fix, shared ids and record formats
// among them.
TEST(DriverFactory, KnownBindings) {
    struct TCase {
        int Id;
        const char* Serial;
        const char* Tcp;
        int Variant;
    };
    // Type 72 is the one case here with a variant other than 0, so it shows that FormatVariant is
    // read from the row; the other six would pass with a field left at zero.
    const TCase cases[] = {{2, "TSerialRinstrum_R420", "TTcpIp_RinstrumR420", 0},
                           {22, "TSerialRinstrum_Auto", "", 0},
                           {41, "TSerialVRN_71K_9_2_Cont", "", 0},
                           {55, "TSerialDiniArgeo_Cont", "", 0},
                           {61, "", "TTcpIP_BrenvoEweighing", 0},
                           {72, "", "TTcpIp_BrenvoOlrikvan_ZLT_Req", 2},
                           {90, "TSerialBrenvoOlrikvan_PNW", "TTcpIpBrenvoOlrikvan_PNW", 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(TManagerScaleTransmission::DriverClassFor(c.Id, 1), QString::fromLatin1(c.Serial));
        EXPECT_EQ(TManagerScaleTransmission::DriverClassFor(c.Id, 2), QString::fromLatin1(c.Tcp));
        ASSERT_TRUE(TManagerScaleTransmission::FindDriverRow(c.Id));
        EXPECT_EQ(TManagerScaleTransmission::FindDriverRow(c.Id)->FormatVariant, c.Variant);
    }
}

TEST(DriverFactory, VirtualScaleGetsModulesButNoDriver) {
    RegisterIndicatorDrivers();
    // Kind 1 is a serial connection, so it is the scale's Id, set on the next line, that has to
    // hold the driver back, not the connection kind.
    TScaleTransmissionSettings s = Scale(19, 1);
    s.Id = TManagerScaleTransmission::VirtualScaleId;
    s.ExportPrinterIsActive = true;
    struct TModule : IScaleModule {
        void ClearCallbacks() override {}
        void Stop() override {}
    };
    TScaleModuleFactory modules;
    // Just the printer factory is set and just the printer flag is on: PrinterModule shows that
    // modules are built without a driver, PLCModule that an inactive one stays empty.
    modules.CreatePrinterModule = [](qint32) { return std::make_unique<TModule>(); };
    TManagerScaleTransmission holder(&s, modules);
    EXPECT_FALSE(holder.Driver);
    EXPECT_TRUE(holder.PrinterModule);
    EXPECT_FALSE(holder.PLCModule);
    EXPECT_TRUE(holder.DriverResult.IsOk);
    // The cast chooses the settings constructor, since a bare nullptr would fit the one taking a
    // TScale as well. A holder over no settings has to come up without a driver.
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
    // These settings are list codes, not line values. The checks below show the mapping: baud code
    // 10 becomes 19200, data bits 3 becomes 7, parity 3 becomes even, stop bits 3 becomes two and
    // flow control 2 becomes software control.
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
    // The cast to a reference throws when the driver is not a serial one, so a wrong link kind
    // fails the test here.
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
    // The profile is dereferenced unchecked, so each code in the string must be one
    // ProfileFromCodes knows. These give a plain open, a close that clears Valid, command polling,
    // a parser that notifies and the serial time-out.
    TLoggingDriver(QStringList* log, TTransmissionEnv env)
        : TSerialIndicatorDriver("TSerial_BrenvoOlrikvan_RQT_Req", *ProfileFromCodes("O1 C1 cmd R1 T1"),
                                 std::make_unique<TSilentProtocol>(), std::move(env)),
          Log(log) {}
    // The entry is made before the base class closes, so it shows whether OnChange was still set
    // when the holder asked for the close. A call from a base destructor would no longer reach
    // this override, so an entry also proves an explicit Close.
    void Close() override {
        Log->append(OnChange ? "driver closed with callback" : "driver");
        TSerialIndicatorDriver::Close();
    }
    QStringList* Log;
};

// Keeps the logging driver registered for the life of one test. It has to be declared before the
// holder, which looks the class up while it is built, and after the log, whose address the
// registered creator keeps.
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
    // Port number 5 becomes the address here, while type 2 above keeps address 0 with the same
    // setting.
    EXPECT_EQ(holder.Driver->Address, 5);
    EXPECT_FALSE(holder.Driver->AlibiEnabled);
}

TEST(DriverFactory, ReleaseOrderAndNoCallbackDuringIt) {
    QStringList log;
    TStandIn standIn(&log);
    struct TModule : IScaleModule {
        TModule(QStringList* l, QString n) : Log(l), Name(std::move(n)) {}
        // Stop logs a longer text when this has not run before it, so the one list comparison at
        // the end checks both the order and that callbacks were cleared first.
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
    s.ImportPLCActive = s.ImportLCamera1Active = s.ImportLCamera2Active = true;
    s.ExportPrinterIsActive = s.ReaderIsActive = true;
    int changes = 0;
    {
        TManagerScaleTransmission holder(&s, modules);
        ASSERT_TRUE(holder.Driver);
        holder.Driver->OnChange = [&] { return ++changes; };
        // Drops whatever was logged while the holder was built, so the comparison covers the
        // release alone. The inner block ends next and runs the holder's destructor before the
        // checks.
        log.clear();
    }
    // The bare word driver means OnChange was already unset at the close. The card reader goes
    // after the driver, the other modules before it.
    EXPECT_EQ(log, (QStringList{"plc", "camera 1", "camera 2", "printer", "driver", "card reader"}));
    EXPECT_EQ(changes, 0);
}

} // namespace

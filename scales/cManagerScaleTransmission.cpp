/*
 * Builds what one scale window uses to reach its hardware: an indicator driver and optional
 * peripheral modules. The settings, copied from a scale or given directly, select a row in a
 * static table by indicator type, and the connection kind picks a class name from that row. The
 * registry turns the name into an object through a creator that must have been registered
 * beforehand, and the factory then applies the settings to it. Modules come from creators passed
 * in by the caller. The holder owns the results, and its destructor detaches and stops them in a
 * fixed order.
 */
#include "cManagerScaleTransmission.h"

#include "TcpIpTransmission.h"
#include "cItemScale.h"
#include "cManagerMeasurers.h"
#include "uHelpFunctions.h"

// One registry serves the whole process, created on the first call, so drivers can register from
// any start-up code without depending on the order of static initialisation.
TDriverRegistry& TDriverRegistry::Instance() {
    static TDriverRegistry registry;
    return registry;
}

// Registering a name again replaces its creator. The name must match the text in DriverTable
// exactly, since Create looks it up by that string.
void TDriverRegistry::Register(const QString& className, TCreator creator) {
    Creators[className] = std::move(creator);
}

// Removing an unknown name does nothing. Drivers already created are separate objects and are not
// touched.
void TDriverRegistry::Unregister(const QString& className) {
    Creators.erase(className);
}

bool TDriverRegistry::IsRegistered(const QString& className) const {
    return Creators.count(className) > 0;
}

// Returns null for an unregistered name, which CreateDriver reports as a driver missing from the
// build. The creator itself must not be empty, because calling an empty std::function throws
// std::bad_function_call.
std::unique_ptr<TTransmission> TDriverRegistry::Create(const QString& className, TTransmissionEnv env,
                                                       qint32 formatVariant) const {
    const auto it = Creators.find(className);
    if (it == Creators.end())
        return nullptr;
    return it->second(std::move(env), formatVariant);
}

// Columns are indicator type id, serial class, TCP/IP class and format variant. A nullptr class
// means the type has no driver for that connection kind. The variant goes to the creator and lets
// one class serve several types: 71 and 72 name the same class and differ only in variant 1 and 2.
const std::vector<TScaleDriverRow>& TManagerScaleTransmission::DriverTable() {
    // Type ids 0, 1, 3, negative ids and ids above 98 have no row. Several
    // ids share a class (6/41, 9/43, 16/45, 30/42, 59/90, 71/72).
    static const std::vector<TScaleDriverRow> table = {
        {2, "TSerialRinstrum_R420", "TTcpIp_RinstrumR420", 0},
        {4, "TSerialVRN_Cont", "TTcpIPVRN_71K_8_Cont", 0},
        {5, "TSerialVRN_71K_8_PrintMode", nullptr, 0},
        {6, "TSerialVRN_71K_9_2_Cont", nullptr, 0},
        {7, "TSerialVRN_71K_9_2_Cont_Gross", nullptr, 0},
        {8, "TSerialVRN_71K_9_2_Cont_Net", nullptr, 0},
        {9, "TSerialVRN_71K_9_2_PrintMode", nullptr, 0},
        {10, "TSerialVRN_71K_9_2_CommandMode", nullptr, 0},
        {11, "TSerialVRN_71K_9_1_Cont", nullptr, 0},
        {12, "TSerialVRN_71K_9_1_Cont_Gross", nullptr, 0},
        {13, "TSerialVRN_71K_9_1_Cont_Net", nullptr, 0},
        {14, "TSerialVRN_71K_9_1_CommandMode", nullptr, 0},
        {15, "TSerialRinstrum_R320", nullptr, 0},
        {16, "TSerialVRN_71K_8_PrintMode2", nullptr, 0},
        {17, "TSerialDomvik_QLN1", "TTcpIpDomvik_QLN1", 0},
        {18, "TSerialDomvik_Display", "TTcpIpDomvik_Display", 0},
        {19, "TSerial_IT3000", "TTcpIP_IT3000", 0},
        {20, "TSerial_IT3000_Auto", nullptr, 0},
        {21, "TSerial_IT3000_Toledo_Auto", nullptr, 0},
        {22, "TSerialRinstrum_Auto", nullptr, 0},
        {23, "TSerial_IHG_TMI_LP7510_Auto", nullptr, 0},
        {24, "TSerial_IHG_TMI_LP7510", nullptr, 0},
        {25, "TSerial_Caisun_XK315A1", nullptr, 0},
        {26, "TSerial_Caisun_XK315A1_Auto", nullptr, 0},
        {27, "TSerial_TScale_BWS_M", nullptr, 0},
        {28, "TSerial_TScale_BWS_M_Auto", nullptr, 0},
        {29, "TSerial_Satis_STB_7_F1", nullptr, 0},
        {30, "TSerial_Satis_STB_7_F2", nullptr, 0},
        {31, "TSerialVRN_78_1_Continuous", nullptr, 0},
        {32, "TSerialVRN_78_1_PrintMode", nullptr, 0},
        {33, "TSerial_Laumas_WDESK_L_Continuous_1", nullptr, 0},
        {34, "TSerial_Laumas_WDESK_L_Continuous_2", nullptr, 0},
        {35, "TSerial_Laumas_WDESK_L_Continuous_3", nullptr, 0},
        {36, "TSerial_Laumas_WDESK_L_Continuous_4", nullptr, 0},
        {37, "TSerial_Laumas_WDESK_L_CommandMode_1", nullptr, 0},
        {38, "TSerial_Laumas_WDESK_L_CommandMode_2", nullptr, 0},
        {39, "TSerialAxis_Long_PrintMode", nullptr, 0},
        {40, "TSerialVRN_76K_Cont", nullptr, 0},
        {41, "TSerialVRN_71K_9_2_Cont", nullptr, 0},
        {42, "TSerial_Satis_STB_7_F2", nullptr, 0},
        {43, "TSerialVRN_71K_9_2_PrintMode", nullptr, 0},
        {44, "TSerialVRN_71_27_PrintMode2", nullptr, 0},
        {45, "TSerialVRN_71K_8_PrintMode2", nullptr, 0},
        {46, "TSerialVRN_79_2_Cont", nullptr, 0},
        {47, "TSerialVRN_79_2_CommandMode", nullptr, 0},
        {48, "TSerialVRN_79_2_PrintMode", nullptr, 0},
        {49, "TSerialVRN_71K_9_2_PrintMode2", nullptr, 0},
        {50, "TSerial_Scotload_SmartLoad_Cont_1", nullptr, 0},
        {51, "TSerialVRN_73_27_Cont", "TTcpIPVRN_73_27_Cont", 0},
        {52, "TSerialVRN_73_27_PrintMode", nullptr, 0},
        {53, "TSerialFawagZOT3_P2", nullptr, 0},
        {54, "TSerialVRN_620_BT_Cont", nullptr, 0},
        {55, "TSerialDiniArgeo_Cont", nullptr, 0},
        {56, "TSerialDiniArgeo_Req", nullptr, 0},
        {57, "TSerialRadwagPUEC31_Cont", nullptr, 0},
        {58, "TSerialRadwagPUEC31_Req", nullptr, 0},
        {59, "TSerialBrenvoOlrikvan_PNW", "TTcpIpBrenvoOlrikvan_PNW", 0},
        {60, "TSerialVRN_71K_9_1_PrintMode", nullptr, 0},
        {61, nullptr, "TTcpIP_BrenvoEweighing", 0},
        {62, "TSerialYaohua_XK3190_Auto", "TTcpIPYaohua_XK3190_Auto", 0},
        {63, "TSerialAxis_Cont1", nullptr, 0},
        {64, "TSerial_BrenvoOlrikvan_RQT_Req", "TTcpIp_BrenvoOlrikvan_RQT_Req", 0},
        {65, "TSerial_BrenvoOlrikvan_RQT_Cont", "TTcpIp_BrenvoOlrikvan_RQT_Cont", 0},
        {66, "TSerial_BrenvoOlrikvan_RQT_Print", "TTcpIp_BrenvoOlrikvan_RQT_Print", 0},
        {67, "TSerial_BrenvoOlrikvan_FJX_Req", "TTcpIp_BrenvoOlrikvan_FJX_Req", 0},
        {68, "TSerialVishay_VT200_Req", nullptr, 0},
        {69, "TSerialVishay_VT200_Cont1", nullptr, 0},
        {70, "TSerialHiweighX3AM_Cont", nullptr, 0},
        {71, nullptr, "TTcpIp_BrenvoOlrikvan_ZLT_Req", 1},
        {72, nullptr, "TTcpIp_BrenvoOlrikvan_ZLT_Req", 2},
        {73, "TSerial_CAS_PB_Cont", "TTcpIP_CAS_PB_Cont", 0},
        {74, nullptr, "TTcpIp_BrenvoOlrikvan_TapLIVE_Req", 0},
        {75, "TSerial_BrenvoQJsoftware", "TTcpIP_BrenvoQJsoftware", 0},
        {76, "TSerial_BrenvoOlrikvan_OMKFormula", "TTcpIp_BrenvoOlrikvan_OMKFormula", 0},
        {77, "TSerial_BrenvoOlrikvan_RQT_RW", "TTcpIp_BrenvoOlrikvan_RQT_RW", 0},
        {78, "TSerialRadwagPUEC315_Print1", "TTcpIpRadwagPUEC315_Print1", 0},
        {79, "TSerial_BrenvoOlrikvan_QFReg2", "TTcpIp_BrenvoOlrikvan_QFReg2", 0},
        {80, "TSerial_BrenvoOlrikvan_RQT_Print_Alibi", "TTcpIp_BrenvoOlrikvan_RQT_Print_Alibi", 0},
        {81, "TSerial_TELTEKC60Checkweigher", "TTcpIp_TELTEKC60Checkweigher", 0},
        {82, "TSerial_BrenvoOlrikvan_TDX10_Print", "TTcpIp_BrenvoOlrikvan_TDX10_Print", 0},
        {83, "TSerial_Satis_STB_7_Print1", nullptr, 0},
        {84, "TSerialDiniArgeoDFWKRP_Req", "TTcpIp_DiniArgeoDFWKRP_Req", 0},
        {85, "TSerialVRN_73K_1_PrintComplex", nullptr, 0},
        {86, "TSerialVRN_73K_1_PrintSimple", nullptr, 0},
        {87, "TSerialVRN_73K_1_PrintPr1", nullptr, 0},
        {88, "TSerialVRN_73K_1_Continuous1", nullptr, 0},
        {89, nullptr, "TTcpIp_BarcodeReader_SICK_CLV620_Cont", 0},
        {90, "TSerialBrenvoOlrikvan_PNW", "TTcpIpBrenvoOlrikvan_PNW", 0},
        {91, "TSerial_FB1100_Cont1", nullptr, 0},
        {92, "TSerialAxis_ME03_Req", "TTcpIP_Axis_ME03_Req", 0},
        {93, "TSerialAxis_BA15C_Req", "TTcpIP_Axis_BA15C_Req", 0},
        {94, "TSerial_Laumas_WDESK_L_Print_P190", "TTcpIpLaumas_WDESK_L_Print_P190", 0},
        {95, "TSerialVRN_76K_Prod_Cont", "TTcpIpVRN_76K_Prod_Cont", 0},
        {96, "TSerial_BrenvoOlrikvan_NRV_StableOnly", "TTcpIp_BrenvoOlrikvan_NRV_StableOnly", 0},
        {97, "TSerial_AWO_Cont1", "TTcpIp_AWO_Cont1", 0},
        {98, "TSerial_BrenvoOlrikvan_ZQinternal_1", "TTcpIp_BrenvoOlrikvan_ZQinternal_1", 0},
    };
    return table;
}

// Searches by id instead of indexing, because the ids have gaps. The returned pointer refers to
// the static table, so it stays valid and must not be deleted; it is null for an id without a row.
const TScaleDriverRow* TManagerScaleTransmission::FindDriverRow(qint32 idMeasurer) {
    for (const TScaleDriverRow& row : DriverTable())
        if (row.IdMeasurer == idMeasurer)
            return &row;
    return nullptr;
}

// Gives an empty string in three cases: the id has no row, the row has no class for the kind, or
// the kind is neither serial nor TCP/IP. For example, type 5 has a class for kind 1 but gives an
// empty string for kind 2, and type 61 is the reverse.
QString TManagerScaleTransmission::DriverClassFor(qint32 idMeasurer, qint32 connectionKind) {
    const TScaleDriverRow* row = FindDriverRow(idMeasurer);
    if (!row)
        return {};
    const char* name = connectionKind == ConnectionSerial  ? row->SerialClass
                       : connectionKind == ConnectionTcpIp ? row->TcpClass
                                                           : nullptr;
    return name ? QString::fromLatin1(name) : QString();
}

std::unique_ptr<TTransmission>
TManagerScaleTransmission::CreateDriver(const TScaleTransmissionSettings& scale, TResultRec& result,
                                        TTransmissionEnv env) {
    // Clears what an earlier call left in the record. The failing branches below fill in Info only
    // and leave IsOk as this call set it.
    THelpFunctions::InitResultRec(result);
    // The first test is on the scale's own id, not on the indicator type: type 2 is an ordinary
    // row in DriverTable. This path returns null with IsOk set, so a caller must look at IsOk, not
    // at the pointer, to tell a virtual scale from a failure.
    if (scale.Id == VirtualScaleId || scale.IdMeasurerConnection == ConnectionVirtual) {
        result.IsOk = true; // no indicator by design
        return nullptr;
    }
    const QString className = DriverClassFor(scale.IdMeasurer, scale.IdMeasurerConnection);
    // The table offers no class for this type and kind. The other failure, further down, is a
    // class that the table names but nobody has registered.
    if (className.isEmpty()) {
        result.Info = QStringLiteral("No driver for indicator type %1 over connection kind %2.")
                          .arg(scale.IdMeasurer)
                          .arg(scale.IdMeasurerConnection);
        return nullptr;
    }
    // Cannot be null here: a non-empty class name was only possible because the same lookup found
    // a row.
    const TScaleDriverRow* row = FindDriverRow(scale.IdMeasurer);
    std::unique_ptr<TTransmission> driver =
        TDriverRegistry::Instance().Create(className, std::move(env), row->FormatVariant);
    if (!driver) {
        result.Info = QStringLiteral("Indicator driver %1 (type %2) is not available in this build.")
                          .arg(className)
                          .arg(scale.IdMeasurer);
        return nullptr;
    }

    // The transport is found from the driver's actual type, so a serial driver gets the port name
    // and a TCP/IP driver the host and port. A driver derived from neither class would get no
    // address at this point.
    if (auto* serial = dynamic_cast<TSerialTransmission*>(driver.get()))
        serial->PortName = scale.PortCom.toLatin1();
    else if (auto* tcp = dynamic_cast<TTcpIpTransmission*>(driver.get())) {
        tcp->SetHost(scale.TcpIp);
        // The setting is a 32-bit number and the cast keeps its low 16 bits, so it has to lie
        // within 0 to 65535.
        tcp->SetPort(static_cast<quint16>(scale.TcpIpPort));
    }

    // These settings apply to either transport and are set before the caller receives the driver,
    // which is still unopened.
    driver->Decimals = scale.Accuracy;
    driver->PlotValue = scale.PlotValue;
    driver->ShowValueInBrackets = scale.ShowValueInBrackets;
    driver->PcOkEnabled = scale.IsPcOK;
    driver->PcOkInterval = scale.PcOKInterval;
    driver->SetPollInterval(scale.MeasurerIntervalSend);
    driver->SetResponseTimeout(scale.MeasurerIntervalTimeout);
    // Line parameters exist only for serial drivers. The settings hold list ids, which the
    // catalogue's static methods translate. With every id left at 0 the fallbacks give 9600 baud,
    // 8 data bits, no parity, one stop bit and no flow control.
    if (auto* serial = dynamic_cast<TSerialTransmission*>(driver.get())) {
        serial->SetBaudRate(TManagerMeasurers::BaudRateIdToPortValue(scale.IdMeasurerBaudRate));
        serial->SetDataBits(TManagerMeasurers::DataBitsIdToPortValue(scale.IdMeasurerDataBits));
        serial->SetFlowControl(TManagerMeasurers::FlowControlIdToPortValue(scale.IdMeasurerFlowControl));
        serial->SetParity(TManagerMeasurers::ParityIdToPortValue(scale.IdMeasurerParity));
        serial->SetStopBits(TManagerMeasurers::StopBitsIdToPortValue(scale.IdMeasurerStopBits));
    }
    // The catalogue lists fewer types than DriverTable. For a type without an entry, such as 2,
    // the block is skipped and the driver keeps the address and alibi flag it was created with.
    // The call also creates the catalogue if it does not exist yet.
    if (const TMeasurer* entry = TManagerMeasurers::GetInstance().FindMeasurer(scale.IdMeasurer)) {
        // A number fixed in the catalogue, 0 included, wins over the scale's setting; -1 selects
        // MeasurePortNbr.
        driver->Address = entry->PortNbr >= 0 ? entry->PortNbr : scale.MeasurePortNbr;
        // Both sides must agree: the scale's switch cannot turn alibi on for a type whose
        // catalogue entry lacks it.
        driver->AlibiEnabled = entry->AlibiAvailable && scale.IsAlibiEnabled;
    }
    result.IsOk = true;
    return driver;
}

// The result record is initialised even without a scale, so an empty holder still has a defined
// DriverResult while its driver and modules stay null. A bare nullptr argument is ambiguous
// between this constructor and the TScale one, so the pointer needs a type.
TManagerScaleTransmission::TManagerScaleTransmission(const TScaleTransmissionSettings* scale,
                                                     const TScaleModuleFactory& modules, ITimeSource* time) {
    THelpFunctions::InitResultRec(DriverResult);
    if (scale)
        Build(*scale, modules, time);
}

// Makes the modules first and the driver last. A module needs both its switch in the settings and
// a non-empty creator; otherwise its pointer stays null, which the destructor allows for.
void TManagerScaleTransmission::Build(const TScaleTransmissionSettings& settings,
                                      const TScaleModuleFactory& modules, ITimeSource* time) {
    const TScaleTransmissionSettings* scale = &settings;
    if (scale->ImportPLCActive && modules.CreatePLCModule)
        PLCModule = modules.CreatePLCModule(scale->Id);
    // Both cameras come from the same creator and are told apart by the number 1 or 2 passed to
    // it.
    if (scale->ImportLCamera1Active && modules.CreateLCameraModule)
        LCameraModule1 = modules.CreateLCameraModule(1, scale->Id);
    if (scale->ImportLCamera2Active && modules.CreateLCameraModule)
        LCameraModule2 = modules.CreateLCameraModule(2, scale->Id);
    if (scale->ExportPrinterIsActive && modules.CreatePrinterModule)
        PrinterModule = modules.CreatePrinterModule(scale->Id);
    if (scale->ReaderIsActive && modules.CreateCardReader)
        CardReader = modules.CreateCardReader(scale->Id);
    // A failure here does not undo the modules: they remain usable while Driver is null and
    // DriverResult holds the reason.
    Driver = CreateDriver(*scale, DriverResult, {time, nullptr});
}

// Takes a snapshot, so later changes to the scale do not reach a holder already built from it. A
// field added to the struct needs its own line here, or it silently keeps its default value.
TScaleTransmissionSettings TScaleTransmissionSettings::FromScale(const TScale& scale) {
    TScaleTransmissionSettings s;
    s.Id = scale.Id();
    s.IdMeasurer = scale.IdMeasurer();
    s.IdMeasurerConnection = scale.IdMeasurerConnection();
    s.PortCom = scale.PortCom();
    s.TcpIp = scale.TcpIp();
    s.TcpIpPort = scale.TcpIpPort();
    s.Accuracy = scale.Accuracy();
    s.PlotValue = scale.PlotValue();
    s.ShowValueInBrackets = scale.ShowValueInBrackets();
    s.IsPcOK = scale.IsPcOK();
    s.PcOKInterval = scale.PcOKInterval();
    s.MeasurerIntervalSend = scale.MeasurerIntervalSend();
    s.MeasurerIntervalTimeout = scale.MeasurerIntervalTimeout();
    s.IdMeasurerBaudRate = scale.IdMeasurerBaudRate();
    s.IdMeasurerDataBits = scale.IdMeasurerDataBits();
    s.IdMeasurerFlowControl = scale.IdMeasurerFlowControl();
    s.IdMeasurerParity = scale.IdMeasurerParity();
    s.IdMeasurerStopBits = scale.IdMeasurerStopBits();
    s.MeasurePortNbr = scale.MeasurePortNbr();
    s.IsAlibiEnabled = scale.IsAlibiEnabled();
    s.ImportPLCActive = scale.ImportPLCActive();
    s.ImportLCamera1Active = scale.ImportLCamera1Active();
    s.ImportLCamera2Active = scale.ImportLCamera2Active();
    s.ExportPrinterIsActive = scale.ExportPrinterIsActive();
    // This switch is read from the scale's nested reader settings, unlike the other module
    // switches, which sit on the scale itself.
    s.ReaderIsActive = scale.ReaderSettings().ReaderIsActive();
    return s;
}

// The temporary settings live until Build returns. That is enough, because Build copies what it
// needs and keeps no reference to them.
TManagerScaleTransmission::TManagerScaleTransmission(const TScale* scale, const TScaleModuleFactory& modules,
                                                     ITimeSource* time) {
    THelpFunctions::InitResultRec(DriverResult);
    if (scale)
        Build(TScaleTransmissionSettings::FromScale(*scale), modules, time);
}

// Releases everything explicitly instead of leaving it to member destruction, which runs in
// reverse order of declaration and would take the card reader first and the driver last, with no
// callbacks cleared.
TManagerScaleTransmission::~TManagerScaleTransmission() {
    // Each object first loses its callbacks, so nothing calls back into the
    // owner that is closing, then stops; modules before the driver, the card
    // reader last.
    auto release = [](std::unique_ptr<IScaleModule>& module) {
        // The pointer is null when the module was switched off or had no creator.
        if (!module)
            return;
        module->ClearCallbacks();
        module->Stop();
        module.reset();
    };
    release(PLCModule);
    release(LCameraModule1);
    release(LCameraModule2);
    release(PrinterModule);
    // The driver is not an IScaleModule, so the same steps are written out for it. Every callback
    // the owner can hook has to be reset before Close, or an event raised while closing could
    // reach an owner that is being destroyed; a callback added to the driver needs a line here
    // too.
    if (Driver) {
        Driver->OnChange = nullptr;
        Driver->OnDataReceived = nullptr;
        Driver->OnLog = nullptr;
        Driver->OnRecord = nullptr;
        Driver->OnError = nullptr;
        Driver->OnSendProgress = nullptr;
        Driver->Close();
        Driver.reset();
    }
    release(CardReader);
}

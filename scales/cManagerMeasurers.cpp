/*
 * Keeps one process-wide catalogue of weighing indicators, connection kinds and serial-line
 * choices, and turns list ids into the values QSerialPort takes. The serial-line lists are built
 * in the constructor, while the indicator and connection lists are filled on first request and
 * kept until the object is released. Capability checks and the set-up table look an indicator up
 * by id, which triggers that fill. Hint texts come from a separate table and need no catalogue
 * entry. Serial-line ids are positions counted from 1, so the constructor's lists and the
 * conversion methods must keep the same order.
 */
#include "cManagerMeasurers.h"

#include <algorithm>

namespace {

// Named texts of the settings page; the message catalogue translates them.
const QString strtxtFormOneScaleSettings003 = QStringLiteral("Constant input data in line format");
// Reads the same as 003, so the indicator types of both rows in HintRows show the same hint.
const QString strtxtFormOneScaleSettings010 = QStringLiteral("Constant input data in line format");
const QString strtxtFormOneScaleSettings008 =
    QStringLiteral("Data transmission in line format by press \"PRINT\" button");
const QString strtxtFormOneScaleSettings016 =
    QStringLiteral("Constant input data in line format - GROSS value only.");
const QString strtxtFormOneScaleSettings017 =
    QStringLiteral("Constant input data in line format - NET value only.");
const QString strtxtFormOneScaleSettings018 =
    QStringLiteral("Data transmission in line format in question/answer mode (command mode)");
const QString strtxtServiceMeasurer_001 = QStringLiteral("Port nbr");
const QString strtxtServiceMeasurer_002 = QStringLiteral("Alibi (DSD)");
const QString strtxtServiceMeasurer_003 = QStringLiteral("Yes");
const QString strtxtServiceMeasurer_004 = QStringLiteral("No");
const QString strtxtServiceMeasurer_011 = QStringLiteral("default");
const QString strtxtServiceMeasurer_012 = QStringLiteral("Tarring");
const QString strtxtServiceMeasurer_013 = QStringLiteral("Zeroing");
const QString strtxtServiceMeasurer_014 = QStringLiteral("TCP/IP");

// Numbers the names from 1 in the order given: in {"5", "6", "7", "8"} the entry "7" gets id 3.
// The IdToPortValue methods decode these positions, so inserting or moving a name shifts the
// meaning of the ids after it.
std::vector<TMeasurerListItem> Items(std::initializer_list<const char*> names) {
    std::vector<TMeasurerListItem> list;
    qint32 id = 1;
    for (const char* name : names)
        list.push_back({id++, QString::fromLatin1(name)});
    return list;
}

// Ties one hint text to indicator ids, split by the connection kinds for which the hint holds.
// Text points at one of the strings above instead of holding a copy, so that string must outlive
// the row.
struct THintRow {
    const QString* Text;
    std::vector<qint32> SerialOnly;
    std::vector<qint32> SerialAndTcp;
    std::vector<qint32> AnyKind;
};

// An id stands in one list of one row only, so the row order does not affect the result. If an id
// were entered twice, GetMeasurerHint would return the text of the earlier matching row.
const std::vector<THintRow>& HintRows() {
    static const std::vector<THintRow> rows = {
        {&strtxtFormOneScaleSettings003, {54, 55, 57, 69, 70, 88}, {4, 62, 63, 65}, {91}},
        {&strtxtFormOneScaleSettings010, {6, 11, 41, 42, 46, 53}, {51}, {}},
        {&strtxtFormOneScaleSettings008, {5, 9, 16, 43, 44, 48, 49, 52, 60, 85, 86, 87}, {66, 80, 94}, {}},
        {&strtxtFormOneScaleSettings016, {7, 12}, {}, {40, 95}},
        {&strtxtFormOneScaleSettings017, {8, 13, 50}, {}, {}},
        {&strtxtFormOneScaleSettings018, {10, 14, 47, 56, 58, 68}, {64, 67, 71, 72, 84, 92, 93}, {}},
    };
    return rows;
}

bool Contains(const std::vector<qint32>& ids, qint32 id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The function-local static is constructed on first use, so the pointer exists whichever caller
// comes first. GetInstance and ReleaseInstance share it.
std::unique_ptr<TManagerMeasurers>& Instance() {
    static std::unique_ptr<TManagerMeasurers> instance;
    return instance;
}

} // namespace

// The ids are the TConnectionKind values, which other code compares against, and not list
// positions.
void TServiceMeasurer::FillConnectionKinds(std::vector<std::unique_ptr<TMeasurerConnection>>& list) const {
    list.clear();
    list.push_back(std::make_unique<TMeasurerConnection>(ConnectionSerial, QStringLiteral("Port COM")));
    list.push_back(std::make_unique<TMeasurerConnection>(ConnectionTcpIp, QStringLiteral("TCP/IP")));
    list.push_back(std::make_unique<TMeasurerConnection>(ConnectionVirtual, QStringLiteral("Virtual")));
}

// Replaces the list with one new object per row. Clearing destroys the former objects, so pointers
// into an earlier fill of the same list become invalid.
void TServiceMeasurer::FillMeasurers(std::vector<std::unique_ptr<TMeasurer>>& list) const {
    struct TRow {
        qint32 Id;
        const char* Name;
        bool Alibi, Tare, Zero, Tcp;
        qint32 PortNbr;
    };
    // Columns are id, name, alibi, tare, zero, TCP/IP and port number; -1 leaves the number to the
    // scale's own setting. The ids are driver identifiers and must match those of the driver
    // table; the row order is only the order of the list.
    static const TRow rows[] = {
        {59, "QF/HWQ", false, false, false, true, -1},
        {64, "RQT Serie REQ (Opvragen vanaf pc)", false, true, true, true, -1},
        {65, "RQT Serie CONT (Contenu vanaf RQT)", false, false, false, true, -1},
        {66, "RQT Serie PRINT (Via printtoets)", false, false, false, true, -1},
        {80, "RQT Serie PRINT (Met alibi)", false, false, false, true, -1},
        {77, "RQT Serie RW", false, false, false, true, -1},
        {67, "FJX", false, true, false, true, -1},
        {71, "ZLT RQT", false, false, false, true, -1},
        {72, "ZLT QF/HWQ", false, false, false, true, -1},
        {74, "TapLIVE", false, false, false, true, -1},
        {76, "OMK formula", false, false, false, true, -1},
        {79, "QF/OUTPUT", false, false, false, true, -1},
        {82, "TDX-10", false, false, false, true, -1},
        {96, "NRV", false, false, false, true, -1},
    };
    list.clear();
    for (const TRow& row : rows) {
        auto m = std::make_unique<TMeasurer>();
        m->Id = row.Id;
        m->Name = QString::fromLatin1(row.Name);
        m->AlibiAvailable = row.Alibi;
        m->TareAvailable = row.Tare;
        m->ZeroAvailable = row.Zero;
        m->TcpIpAvailable = row.Tcp;
        m->PortNbr = row.PortNbr;
        list.push_back(std::move(m));
    }
}

// Returns the first row that lists the id for this kind. For example, 54 is serial only, so it
// gives a text for kind 1 and an empty string for kind 2, while 65 gives its text for both.
QString TServiceMeasurer::GetMeasurerHint(qint32 id, qint32 connectionKind) const {
    for (const THintRow& row : HintRows()) {
        // Checked before the kind, so ids such as 91 get their hint even for a virtual connection.
        if (Contains(row.AnyKind, id))
            return *row.Text;
        if (connectionKind == ConnectionSerial &&
            (Contains(row.SerialOnly, id) || Contains(row.SerialAndTcp, id)))
            return *row.Text;
        if (connectionKind == ConnectionTcpIp && Contains(row.SerialAndTcp, id))
            return *row.Text;
    }
    return {};
}

// Item ids follow from the positions here: "9600" is the eighth baud rate and gets id 8, which
// BaudRateIdToPortValue reads as rates[7]. Change a list and its conversion method together.
TManagerMeasurers::TManagerMeasurers()
    : BaudRates(Items({"Custom", "110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
                       "38400", "56000", "57600", "115200", "128000", "256000"})),
      DataBits(Items({"5", "6", "7", "8"})), FlowControls(Items({"Hardware", "Software", "None", "Custom"})),
      Parities(Items({"None", "Odd", "Even", "Mark", "Space"})), StopBits(Items({"1", "1.5", "2"})) {}

// Creates the catalogue on the first call, and again on a call after ReleaseInstance. The
// constructor is private, so std::make_unique cannot be used here.
TManagerMeasurers& TManagerMeasurers::GetInstance() {
    if (!Instance())
        Instance().reset(new TManagerMeasurers());
    return *Instance();
}

// Destroys the catalogue with its lists, so references from GetInstance and pointers from
// FindMeasurer must not be used afterwards. Calling it with no instance does nothing.
void TManagerMeasurers::ReleaseInstance() {
    Instance().reset();
}

// Fills the list once; the flag is never set again, so the TMeasurer objects keep their addresses
// until the catalogue is released.
const std::vector<std::unique_ptr<TMeasurer>>& TManagerMeasurers::GetMeasurers() {
    if (ReloadMeasurers) {
        Service.FillMeasurers(Measurers);
        ReloadMeasurers = false;
    }
    return Measurers;
}

const std::vector<std::unique_ptr<TMeasurerConnection>>& TManagerMeasurers::GetConnectionKinds() {
    if (ReloadConnectionKinds) {
        Service.FillConnectionKinds(ConnectionKinds);
        ReloadConnectionKinds = false;
    }
    return ConnectionKinds;
}

// Returns a pointer owned by the catalogue, or null for an id it does not list. Callers must not
// delete it.
const TMeasurer* TManagerMeasurers::FindMeasurer(qint32 id) {
    for (const auto& m : GetMeasurers())
        if (m->Id == id)
            return m.get();
    return nullptr;
}

// An id outside the catalogue counts as not supporting the feature; the tare and zero checks work
// the same way.
bool TManagerMeasurers::SupportsAlibi(qint32 id) {
    const TMeasurer* m = FindMeasurer(id);
    return m && m->AlibiAvailable;
}

bool TManagerMeasurers::SupportsTare(qint32 id) {
    const TMeasurer* m = FindMeasurer(id);
    return m && m->TareAvailable;
}

bool TManagerMeasurers::SupportsZero(qint32 id) {
    const TMeasurer* m = FindMeasurer(id);
    return m && m->ZeroAvailable;
}

// Ids 1 to 16 index the array at id - 1, so 14 gives rates[13], which is 115200. Anything else,
// including an unset 0, gives 9600.
qint32 TManagerMeasurers::BaudRateIdToPortValue(qint32 id) {
    static const qint32 rates[] = {CustomBaudRate, 110,   300,   600,   1200,  2400,   4800,   9600,
                                   14400,          19200, 38400, 56000, 57600, 115200, 128000, 256000};
    if (id >= 1 && id <= 16)
        return rates[id - 1];
    return 9600;
}

QSerialPort::DataBits TManagerMeasurers::DataBitsIdToPortValue(qint32 id) {
    switch (id) {
    case 1:
        return QSerialPort::Data5;
    case 2:
        return QSerialPort::Data6;
    case 3:
        return QSerialPort::Data7;
    // Covers id 4 as well as unknown ids.
    default:
        return QSerialPort::Data8;
    }
}

QSerialPort::FlowControl TManagerMeasurers::FlowControlIdToPortValue(qint32 id) {
    switch (id) {
    case 1:
        return QSerialPort::HardwareControl;
    case 2:
        return QSerialPort::SoftwareControl;
    default:
        // "Custom" has no counterpart in the port: it runs without flow control.
        return QSerialPort::NoFlowControl;
    }
}

QSerialPort::Parity TManagerMeasurers::ParityIdToPortValue(qint32 id) {
    switch (id) {
    case 2:
        return QSerialPort::OddParity;
    case 3:
        return QSerialPort::EvenParity;
    case 4:
        return QSerialPort::MarkParity;
    case 5:
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

// Id 2 is the "1.5" entry and 3 is "2"; id 1 and unknown ids give one stop bit.
QSerialPort::StopBits TManagerMeasurers::StopBitsIdToPortValue(qint32 id) {
    switch (id) {
    case 2:
        return QSerialPort::OneAndHalfStop;
    case 3:
        return QSerialPort::TwoStop;
    default:
        return QSerialPort::OneStop;
    }
}

QString TManagerMeasurers::GetMeasurerHint(qint32 id, qint32 connectionKind) const {
    return Service.GetMeasurerHint(id, connectionKind);
}

// Clearing first means an unknown id leaves the list empty rather than showing the previous
// indicator's lines. A known id gets five general lines, and 64, 65 and 66 get a sixth over serial
// or TCP/IP: id 64 yields six lines for kind 1 but five for kind 3.
void TManagerMeasurers::DescribeMeasurerSettings(qint32 id, qint32 connectionKind,
                                                 std::vector<TItemMeasurerSetting>& list) {
    list.clear();
    const TMeasurer* m = FindMeasurer(id);
    if (!m)
        return;
    auto yesNo = [](bool flag) { return flag ? strtxtServiceMeasurer_003 : strtxtServiceMeasurer_004; };
    list.push_back({strtxtServiceMeasurer_001,
                    m->PortNbr < 0 ? strtxtServiceMeasurer_011 : QString::number(m->PortNbr)});
    list.push_back({strtxtServiceMeasurer_002, yesNo(m->AlibiAvailable)});
    list.push_back({strtxtServiceMeasurer_012, yesNo(m->TareAvailable)});
    list.push_back({strtxtServiceMeasurer_013, yesNo(m->ZeroAvailable)});
    list.push_back({strtxtServiceMeasurer_014, yesNo(m->TcpIpAvailable)});
    // The mode lines below apply to a real connection only.
    if (connectionKind != ConnectionSerial && connectionKind != ConnectionTcpIp)
        return;
    if (id == 64)
        list.push_back({QStringLiteral("PCModE"), QStringLiteral("ondE")});
    else if (id == 65)
        list.push_back({QStringLiteral("PCModE"), QStringLiteral("ALL.EXt")});
    else if (id == 66)
        list.push_back({QStringLiteral("PCModE"), QStringLiteral("Prin.EX")});
}

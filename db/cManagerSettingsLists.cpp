// The fixed choice lists of TManagerSettings: entries in display order, each
// an ID stored in a setting and a name. Named message texts follow the
// interface language; the other names are the same in every language.

#include "cItemDBBase.h"
#include "cManagerSettings.h"
#include "uMessageTexts.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace {
using TEntries = std::vector<std::pair<qint32, QString>>;

// The texts are read as UTF-8 because one barcode entry holds the Polish letter Ż; a Latin-1
// reading would turn its two bytes into two wrong characters. It suits only names that stay the
// same in every language, since nothing here goes through translation.
QString Fixed(const char* text) {
    return QString::fromUtf8(text);
}

// A stored choice that the program no longer uses as such, with what it uses
// instead; the settings window shows this text.
QString Replaced(const char* stored, const QString& effective) {
    // Both markers must survive in every translation: %1 takes the stored name and %2 the
    // effective choice. Untranslated, "SSLv2" gives "SSLv2 (not used: TLS 1.2 or later instead)".
    // The two-argument arg() fills both in one pass, so a marker inside an inserted text is not
    // expanded again.
    return QCoreApplication::translate("TManagerSettings", "%1 (not used: %2 instead)")
        .arg(QString::fromLatin1(stored), effective);
}

// Looked up on each call rather than kept in a static, so that a refill after a language change
// picks up the new translation.
QString Tls12OrLater() {
    return QCoreApplication::translate("TManagerSettings", "TLS 1.2 or later");
}

TEntries CameraWindowSizes() {
    // "255x160" stands as it was stored by earlier versions; entries are
    // chosen by position, so the list must not be corrected or reordered.
    static const char* const sizes[] = {
        "160x120", "176x144", "184x144", "184x72",  "188x120", "188x144", "188x60",  "188x72",  "192x120",
        "192x128", "192x144", "192x160", "192x60",  "192x64",  "192x72",  "192x80",  "256x128", "255x160",
        "256x64",  "256x80",  "320x240", "352x240", "352x288", "368x144", "368x288", "376x120", "376x144",
        "376x240", "376x288", "384x120", "384x128", "384x144", "384x160", "384x240", "384x256", "384x288",
        "384x320", "480x288", "480x480", "512x128", "512x160", "512x256", "512x320", "640x480", "704x480",
        "704x576", "720x480", "720x576", "736x288", "736x576", "752x240", "752x288", "752x480", "752x576",
        "768x240", "768x288", "768x480", "768x576",
    };
    TEntries entries;
    // Every entry gets ID 0, so a search by ID would only ever find the first one. Position is the
    // sole key: index 20 is "320x240", read through GetCameraWindowSize.
    for (const char* size : sizes)
        entries.emplace_back(0, Fixed(size));
    return entries;
}

TEntries BarcodeTypes() {
    static const char* const names[] = {
        "QR CODE",  "2_5_interleaved", "2_5_industrial", "2_5_matrix", "Code39",          "Code39 Extended",
        "Code128A", "Code128B",        "Code128C",       "Code93",     "Code93 Extended", "MSI",
        "PostNet",  "Codebar",         "EAN8",           "EAN13",      "UPC_A",           "UPC_E0",
        "UPC_E1",   "UPC Supp2",       "UPC Supp5",      "EAN128A",    "EAN128B",         "EAN128C",
    };
    TEntries entries;
    // IDs are the positions in the table, counted from 0, so "QR CODE" is 0 and "EAN13" is 15. A
    // name inserted in the middle would shift the ID of each later one and change what stored
    // values mean; new names belong at the end.
    qint32 id = 0;
    for (const char* name : names)
        entries.emplace_back(id++, Fixed(name));
    return entries;
}

// Builds the entries anew on each call, so message texts come out in the language current at that
// moment. The IDs are what settings store: names may be reworded, but an ID must keep its meaning.
TEntries Entries(TManagerSettings::TLookup list) {
    using L = TManagerSettings::TLookup;
    switch (list) {
    case L::ComponentSizes:
        return {
            {1, strtxtComponentSizeSmall()}, {2, strtxtComponentSizeMedium()}, {3, strtxtComponentSizeBig()}};
    case L::ExportSeparators:
        return {{1, strtxtExportSemicolon()}, {2, strtxtExportComma()}};
    case L::ExportDecimalMarks:
        return {{1, Fixed(".")}, {2, Fixed(",")}};
    case L::NumberingFormats:
        return {{1, strtxtNrFormatNrYear()}, {2, strtxtNrFormatID()}, {3, strtxtNrFormatIDYear()}};
    case L::ReceiptSizes:
        return {{1, strtxtReceiptWeigthA4()}, {2, strtxtReceiptWeigthA5()}, {3, strtxtReceiptWeigthCustom()}};
    case L::CountingRoundings:
        return {{1, strtxtRoundingDefault()}, {2, strtxtRoundingUp()}, {3, strtxtRoundingDown()}};
    case L::CameraWindowSizes:
        return CameraWindowSizes();
    case L::ReceiptPrinterTypes:
        return {{0, Fixed("None")},
                {1, Fixed("Epson Generic")},
                {2, Fixed("HP Generic")},
                {3, Fixed("IBM Generic")}};
    case L::SeriesFormats:
        return {{0, strtxtSeriesFormatNum0()}};
    // Both lists offer the same two choices, yet FillList creates separate items for each, so
    // neither depends on the other being refilled.
    case L::TrackingTypes:
    case L::AutoSaveTypes:
        return {{1, strtxtTrackingTypeUnstable()}, {2, strtxtTrackingTypeStable()}};
    case L::ChartRefreshIntervals:
        return {{0, Fixed("- - -")},       {1, strtxtRefresh_10s()},  {2, strtxtRefresh_30s()},
                {3, strtxtRefresh_1min()}, {4, strtxtRefresh_5min()}, {5, strtxtRefresh_10min()}};
    case L::LiveViewIntervals:
        return {{0, Fixed("- - -")}, {1, Fixed("5 s")},   {2, Fixed("10 s")},  {3, Fixed("20 s")},
                {4, Fixed("30 s")},  {5, Fixed("1 min")}, {6, Fixed("5 min")}, {7, Fixed("10 min")}};
    case L::MsSqlDrivers:
        // Stored IDs of the former client libraries, mapped to the unixODBC
        // driver names of this platform (Debian's tdsodbc registers
        // "FreeTDS"; Microsoft's own driver registers its full name).
        return {{0, Fixed("FreeTDS")},
                {2, Fixed("FreeTDS")},
                {3, Fixed("FreeTDS")},
                {11, Fixed("ODBC Driver 18 for SQL Server")}};
    case L::LogTypes:
        return {{0, Fixed("- - -")}, {1, strtxtLogTypeBasic()}, {2, strtxtLogTypeExtended()}};
    case L::IoOutputTypes:
        return {{0, Fixed("DO")}, {1, Fixed("PULSE")}};
    case L::MsSqlLoginTypes:
        return {{0, Fixed("Windows Authentication")}, {1, Fixed("User/Password")}};
    case L::EmailAuthTypes:
        return {{0, Fixed("Default")}, {1, Fixed("None")}, {2, Fixed("SASL")}};
    // IDs 0 to 2 carry the replacement note because EffectiveEmailSslVersion raises exactly those.
    // The two must change together, or the window would announce something other than what is
    // used.
    case L::EmailSslVersions:
        return {{0, Replaced("SSLv2", Tls12OrLater())},
                {1, Replaced("SSLv23", Tls12OrLater())},
                {2, Replaced("SSLv3", Tls12OrLater())},
                {3, Fixed("TLSv1")},
                {4, Fixed("TLSv1_1")},
                {5, Fixed("TLSv1_2")}};
    // Only ID 0 carries a note, matching the single value that EffectiveEmailTlsMode replaces.
    case L::EmailTlsModes:
        return {{0, Replaced("NoTLSSupport",
                             QCoreApplication::translate("TManagerSettings", "STARTTLS required"))},
                {1, Fixed("UseImplicitTLS")},
                {2, Fixed("UseRequireTLS")},
                {3, Fixed("UseExplicitTLS")}};
    case L::EmailSslModes:
        return {{0, Fixed("Unassigned")}, {1, Fixed("Client")}, {2, Fixed("Server")}, {3, Fixed("Both")}};
    case L::WeighingKinds:
        return {{0, strtxtWgtKindSingle()}, {1, strtxtWgtKindFirst()}, {2, strtxtWgtKindDouble()}};
    case L::ReportTypes:
        return {
            {0, strtxtReportType_Detailed()}, {1, strtxtReportType_Summary()}, {2, strtxtReportType_Chart()}};
    case L::WeighingStatuses:
        return {{0, strtxtZqStatus0_Weight()},
                {1, strtxtZqStatus1_Checked()},
                {2, strtxtZqStatus2_Exported()},
                {3, strtxtZqStatus3_Removed()}};
    case L::ReportAligns:
        return {{0, strtxtReportAlign_Left()}, {1, strtxtReportAlign_Right()}};
    // From ID 1 on, the number of decimals is the ID less one: ID 4 is "0.001", three decimals. ID
    // 0 shows dashes instead of a precision.
    case L::RoundingPrecisions:
        return {{0, Fixed("---")},   {1, Fixed("0")},      {2, Fixed("0.1")},     {3, Fixed("0.01")},
                {4, Fixed("0.001")}, {5, Fixed("0.0001")}, {6, Fixed("0.00001")}, {7, Fixed("0.000001")}};
    case L::BarcodeTypes:
        return BarcodeTypes();
    case L::BarcodeValues:
        return {{0, Fixed("NR WAŻENIA;KOD PRODUKTU;NETTO")}};
    // Count is the size of the list array, not a list. Naming it here keeps the switch complete
    // without a default, so a compiler that checks enum switches can report a new list that has no
    // entries.
    case L::Count:
        break;
    }
    return {};
}

// The first match wins where IDs repeat, and an unknown ID gives null, which callers must check
// before reading the name.
const TItemDBBase* FirstWithId(const TManagerSettings::TLookupList& list, qint32 id) {
    for (const TItemDBBase* item : list) {
        if (item->Id() == id)
            return item;
    }
    return nullptr;
}
} // namespace

// Replaces the items of one list in place. References to the list itself stay valid, but item
// pointers taken earlier are dangling afterwards, so users must fetch them again after a refill.
void TManagerSettings::FillList(TLookup list) {
    TLookupList& items = FLists[static_cast<size_t>(list)];
    qDeleteAll(items);
    // qDeleteAll frees the items but leaves their pointers in the list; without clear() the next
    // refill would delete them twice.
    items.clear();
    for (const auto& [id, name] : Entries(list)) {
        auto* item = new TItemDBBase(id, name);
        // A filled entry is a fixed choice, not a user's edit, so it starts out unmodified.
        item->SetIsModified(false);
        items.append(item);
    }
}

// A new list with translated names must be added here, or it keeps the texts of the language it
// was first filled in. The lists left out, such as ExportDecimalMarks and BarcodeTypes, have only
// fixed names.
void TManagerSettings::RefreshLookupLists() {
    // Every list whose names can change with the language; the e-mail
    // security lists carry translated notes on their replaced choices.
    for (const TLookup list : {TLookup::ComponentSizes,
                               TLookup::ExportSeparators,
                               TLookup::NumberingFormats,
                               TLookup::ReceiptSizes,
                               TLookup::CountingRoundings,
                               TLookup::CameraWindowSizes,
                               TLookup::ReceiptPrinterTypes,
                               TLookup::SeriesFormats,
                               TLookup::TrackingTypes,
                               TLookup::AutoSaveTypes,
                               TLookup::ChartRefreshIntervals,
                               TLookup::LiveViewIntervals,
                               TLookup::LogTypes,
                               TLookup::WeighingKinds,
                               TLookup::ReportTypes,
                               TLookup::WeighingStatuses,
                               TLookup::ReportAligns,
                               TLookup::RoundingPrecisions,
                               TLookup::IoOutputTypes,
                               TLookup::EmailSslVersions,
                               TLookup::EmailTlsModes})
        FillList(list);
}

QString TManagerSettings::GetWeighingKindName(qint32 id) const {
    const TItemDBBase* item = FirstWithId(ListWeighingKinds(), id);
    return item ? item->Name() : QString();
}

// The stored IDs have gaps: 11 gives "ODBC Driver 18 for SQL Server", while 1 matches no entry and
// gives an empty name.
QString TManagerSettings::GetMsSqlDriverName(qint32 driverId) const {
    const TItemDBBase* item = FirstWithId(ListMsSqlDrivers(), driverId);
    return item ? item->Name() : QString();
}

// The list owns the returned item, and RefreshLookupLists replaces it, so the pointer should not
// be kept across a language change.
const TItemDBBase* TManagerSettings::GetCameraWindowSize(qint32 index) const {
    const TLookupList& list = ListCameraWindowSizes();
    if (index < 0 || index >= list.size())
        return nullptr;
    return list[index];
}

// Maps 0, 1 and 2 to 5 and returns any other value as it came, even one outside the list such as
// -1. The stored setting is not altered.
qint32 TManagerSettings::EffectiveEmailSslVersion(qint32 storedId) {
    return (storedId >= 0 && storedId <= 2) ? EmailSslVersionTls12 : storedId;
}

// Turns 0 into 2 and passes every other value through, so 1 and 3 keep their own modes.
qint32 TManagerSettings::EffectiveEmailTlsMode(qint32 storedId) {
    return storedId == 0 ? EmailTlsModeRequire : storedId;
}

#pragma once

#include "cItemSettings.h"
#include "uResultRec.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <functional>

class TItemDBBase;
class TIniXml;

// The workstation's local settings (settings.tkv in the data folder): the
// current set that the whole program reads, the edit copy that the settings
// window binds to, the load at start and the saves by group, and the fixed
// choice lists the windows offer for them.
//
// Every load and save reports through its result: a missing or damaged file,
// a key that cannot be written, or a failed write is an error the caller can
// show, and a failed save changes neither the file nor the current settings.
// The database key/value settings live in TManagerDbSettings.
class TManagerSettings : public QObject {
    Q_OBJECT
public:
    using TLookupList = QList<TItemDBBase*>;

    // The choice lists, each an owning list of (ID, name) items in display order.
    enum class TLookup {
        ComponentSizes,
        ExportSeparators,
        ExportDecimalMarks,
        NumberingFormats,
        ReceiptSizes,
        CountingRoundings,
        CameraWindowSizes,
        ReceiptPrinterTypes,
        SeriesFormats,
        TrackingTypes,
        AutoSaveTypes,
        ChartRefreshIntervals,
        LiveViewIntervals,
        MsSqlDrivers,
        LogTypes,
        IoOutputTypes,
        MsSqlLoginTypes,
        EmailAuthTypes,
        EmailSslVersions,
        EmailTlsModes,
        EmailSslModes,
        WeighingKinds,
        ReportTypes,
        WeighingStatuses,
        ReportAligns,
        RoundingPrecisions,
        BarcodeTypes,
        BarcodeValues,
        Count
    };

    // Created on first use with cleared settings and filled lists; never
    // touches the file by itself.
    static TManagerSettings* GetInstance();
    static void ReleaseInstance();

    // settings.tkv in the data folder.
    static QString DefaultFileName();
    QString FileName() const { return FFileName; }
    // Stores the path and tells every listener (the scale and terminal
    // managers keep their keys in the same file).
    void SetFileName(const QString& fileName);
    // Called now when a file name is set, and on every later change.
    void AddFileNameListener(std::function<void(const QString&)> listener);

    TItemSettings* Settings() const { return FSettings; }
    TItemSettings* EditSettings() const { return FEditSettings; }

    // Reads the file into Settings: every key of the key table (missing keys
    // take their read defaults and are added to the file), the printers and
    // the IO modules. A language ID outside 1..9 is replaced by the default
    // language and written back. Fails, leaving Settings as they were, when
    // there is no file or it cannot be parsed. A failure to write back the
    // added keys does not fail the load; InfoMessage then says so.
    TResultRec LoadSettings();
    // EditSettings := copy of Settings.
    void BeginEdit();
    // Writes the modified groups of EditSettings and then makes it current.
    // Nothing to save: success, nothing written, Settings untouched. Fails
    // without writing anything when there is no file, the file is damaged,
    // a value cannot be stored (a credential with a character the code page
    // cannot hold is refused rather than stored changed), or the write fails;
    // the flags then stay set and Settings stay as they were.
    TResultRec SaveSettings();
    // Settings := copy of EditSettings.
    void ApplyEditCopy();
    // These three write one group of Settings when its flag is set (creating
    // the file when it is missing) and clear the flag once written.
    TResultRec SaveMainFormSettings();
    TResultRec SaveLastLogin();
    TResultRec SaveReaderSettings();

    // Placement of a window under "FORM_<formName>/". Only when the file
    // exists; Pos and Size stay untouched otherwise. A form name that is not
    // a plain identifier is refused.
    void ReadFormPosition(const QString& formName, QPoint& pos, TResultRec& result, QSize& size);
    void WriteFormPosition(const QString& formName, const QPoint& pos, TResultRec& result, const QSize& size);
    // Live view: returns the mode; interval and unit default to 0 and 23 (kg).
    qint32 ReadLiveViewSettings(qint32& interval, qint32& idUnit);
    TResultRec WriteLiveViewSettings(qint32 mode, qint32 interval, qint32 idUnit);

    // "," when IdExportSeparator is 2, else ";".
    QString GetExportSeparator() const;
    // The decimal mark of numbers in exported files: "," when
    // IdExportDecimalMark is 2, else "." (what a program reading the file
    // without regional settings expects).
    QChar GetExportDecimalMark() const;
    // A new module entry in EditSettings numbered after the existing entries.
    TItemSettingModuleIO* AddModuleIO();

    // --- choice lists -----------------------------------------------------
    const TLookupList& List(TLookup list) const { return FLists[static_cast<size_t>(list)]; }
#define VAGOMIR_LOOKUP_ACCESSOR(Name)                                                                        \
    const TLookupList& List##Name() const {                                                                  \
        return List(TLookup::Name);                                                                          \
    }
    VAGOMIR_LOOKUP_ACCESSOR(ComponentSizes)
    VAGOMIR_LOOKUP_ACCESSOR(ExportSeparators)
    VAGOMIR_LOOKUP_ACCESSOR(ExportDecimalMarks)
    VAGOMIR_LOOKUP_ACCESSOR(NumberingFormats)
    VAGOMIR_LOOKUP_ACCESSOR(ReceiptSizes)
    VAGOMIR_LOOKUP_ACCESSOR(CountingRoundings)
    VAGOMIR_LOOKUP_ACCESSOR(CameraWindowSizes)
    VAGOMIR_LOOKUP_ACCESSOR(ReceiptPrinterTypes)
    VAGOMIR_LOOKUP_ACCESSOR(SeriesFormats)
    VAGOMIR_LOOKUP_ACCESSOR(TrackingTypes)
    VAGOMIR_LOOKUP_ACCESSOR(AutoSaveTypes)
    VAGOMIR_LOOKUP_ACCESSOR(ChartRefreshIntervals)
    VAGOMIR_LOOKUP_ACCESSOR(LiveViewIntervals)
    VAGOMIR_LOOKUP_ACCESSOR(MsSqlDrivers)
    VAGOMIR_LOOKUP_ACCESSOR(LogTypes)
    VAGOMIR_LOOKUP_ACCESSOR(IoOutputTypes)
    VAGOMIR_LOOKUP_ACCESSOR(MsSqlLoginTypes)
    VAGOMIR_LOOKUP_ACCESSOR(EmailAuthTypes)
    VAGOMIR_LOOKUP_ACCESSOR(EmailSslVersions)
    VAGOMIR_LOOKUP_ACCESSOR(EmailTlsModes)
    VAGOMIR_LOOKUP_ACCESSOR(EmailSslModes)
    VAGOMIR_LOOKUP_ACCESSOR(WeighingKinds)
    VAGOMIR_LOOKUP_ACCESSOR(ReportTypes)
    VAGOMIR_LOOKUP_ACCESSOR(WeighingStatuses)
    VAGOMIR_LOOKUP_ACCESSOR(ReportAligns)
    VAGOMIR_LOOKUP_ACCESSOR(RoundingPrecisions)
    VAGOMIR_LOOKUP_ACCESSOR(BarcodeTypes)
    VAGOMIR_LOOKUP_ACCESSOR(BarcodeValues)
#undef VAGOMIR_LOOKUP_ACCESSOR

    // Refills the lists whose texts follow the interface language; also run
    // on every language change of the message texts.
    void RefreshLookupLists();
    // Name of the first entry with that ID; empty when there is none.
    QString GetWeighingKindName(qint32 id) const;
    // The unixODBC driver name for a stored driver ID; empty when unknown.
    QString GetMsSqlDriverName(qint32 driverId) const;
    // Entry at that position; null when out of range.
    const TItemDBBase* GetCameraWindowSize(qint32 index) const;

    // The e-mail security actually used for a stored choice. Stored settings
    // keep their list positions, but the choices that would send the password
    // over a broken protocol or an unencrypted link are raised: SSLv2 and
    // SSLv3 (and the open SSLv23) use TLS 1.2 or later; "NoTLSSupport"
    // requires STARTTLS.
    static constexpr qint32 EmailSslVersionTls12 = 5;
    static constexpr qint32 EmailTlsModeRequire = 2;
    static qint32 EffectiveEmailSslVersion(qint32 storedId);
    static qint32 EffectiveEmailTlsMode(qint32 storedId);

private:
    TManagerSettings();
    ~TManagerSettings() override;

    void FillList(TLookup list);
    TResultRec SaveGroups(TItemSettings& source, const QList<TSettingsGroup>& groups, bool requireFile);
    static bool WriteGroup(TIniXml& ini, const TItemSettings& source, TSettingsGroup group,
                           QString& failedKey);

    static TManagerSettings* FInstance;
    QString FFileName;
    QList<std::function<void(const QString&)>> FFileNameListeners;
    TItemSettings* FSettings = nullptr;
    TItemSettings* FEditSettings = nullptr;
    std::array<TLookupList, static_cast<size_t>(TLookup::Count)> FLists;
};

#pragma once

#include "uResultRec.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;
class QImage;
class QSqlDatabase;

// A running number read back from a text that carries today's date prefix.
struct TFormatNumRec {
    qint32 Number = 0;
    QString Prefix;
    bool IsValid = false;
};

// What the element search window is asked for.
struct TInputSearchRec {
    qint32 Kind = 0;
    qint32 ElementTypeId = 0;
    qint32 Flag = 0;
    QString Text;
    qint32 Extra = 0;
};

// The program's toolbox: static functions only, no state.
// Folder results always end with '/'. Members that touch files, folders,
// images or processes report failure only through their result; they never
// show or log anything.
class THelpFunctions {
public:
    THelpFunctions() = delete;

    // ---- result records and small records
    static void InitResultRec(TResultRec& rec);
    static void SetInputSearchRec(qint32 kind, qint32 elementTypeId, qint32 flag, const QString& text,
                                  qint32 extra, TInputSearchRec& rec);
    // Format 0: "yyyy/mm/dd/" of the given day; any other format: empty.
    static QString GetNumberPrefix(qint32 formatId, const QDate& today = QDate::currentDate());
    // Recognises "<today's prefix><integer>"; any other text or format stays invalid.
    static void ParseFormattedNumber(const QString& text, qint32 formatId, TFormatNumRec& rec,
                                     const QDate& today = QDate::currentDate());

    // ---- numbers, Booleans and variants
    // 0 when |a - b| <= 1e-6, else -1 or 1.
    static int CompareFloat(double a, double b);
    // Decimals < 0: shortest form; else fixed with that many decimals, in the
    // display locale (QLocale()).
    static QString FloatToStrDec(int decimals, double value);
    static QString FloatToStr2(double value);
    static double RoundToDecimals(int decimals, double value);
    static double RoundTo2Decimals(double value);
    // "0." + count "0" (fixed) or "#"; "0." alone for count <= 0.
    static QString BuildDecimalMask(int count, bool fixed);
    // Weight units of the units dictionary: 23 kg, 25 g, 26 t. Unknown
    // units, equal units and 0 leave the value unchanged.
    static double ConvertWeightUnit(qint32 fromUnit, qint32 toUnit, double value);
    // The value may be a number or a text with "." or "," as decimal
    // separator (with the other one as thousands separator, "1.234,5").
    // A text that is no number gives 0 and *ok false.
    static double ConvertWeightUnitVar(const QVariant& value, const QVariant& fromUnit,
                                       const QVariant& toUnit, bool* ok = nullptr);
    // Parses a number whatever the locale: "." or "," as decimal separator,
    // the other one accepted as thousands separator. def (and *ok false)
    // when the text is no number.
    static double StrToFloatAnySep(const QString& text, double def, bool* ok = nullptr);
    // Null gives 0; a text as StrToFloatAnySep; numbers as they are; def when
    // the value cannot be converted.
    static double VarToFloatAny(const QVariant& value, double def, bool* ok = nullptr);
    static bool VarToBoolDef(const QVariant& value);
    static qint32 VarToIntDef(const QVariant& value);
    // True for Null, IDs below 1 and above 300; IDs 1 to 300 are built-in rows.
    // A value that is no integer is not deletable.
    static bool IsDeletableId(const QVariant& id);
    static qint32 BoolToInt(bool value, bool negativeFalse);
    static QString BoolToStr01(bool value);
    // 1 -> 1, 2 -> 2, ... 8 -> 128; other indexes 0.
    static quint8 BitForIndex(int index);
    // Linear interpolation of y at x on a curve given as points, searching
    // from fromIndex to toIndex for the first point right of x.
    static double InterpolateSeriesY(const QList<QPointF>& series, int fromIndex, double x, int toIndex);

    // ---- texts
    // Strict split: no quoting, blanks kept, empty items kept; "" gives no items.
    static void SplitDelimited(QChar delimiter, const QString& text, QStringList& list);
    static QString PadLeft(const QString& text, QChar fillChar, int length);
    static QString CapitalizeFirst(const QString& text);
    static QString RemoveTrailingChar(const QString& text, QChar ch);
    // Texts of two or more characters lose every leading ch.
    static QString RemoveLeadingChars(const QString& text, QChar ch);
    static QString RemoveNullChars(const QString& text);
    static QString FoldPolishLetters(const QString& text);
    // A text made safe as one file name: separators, ':' and NUL become "_",
    // and "." / ".." cannot point at a folder.
    static QString SanitizeFileName(const QString& text);
    // A host name or IPv4 address in plain ASCII (letters, digits, ".", "-",
    // "_"): the only hosts put into a URL, where anything else would change
    // what the URL names.
    static bool IsPlainHostName(const QString& host);
    static QString BytesToHex(const QByteArray& bytes);
    // The text in the installation's 8-bit code page (characters it cannot
    // hold become '?').
    static QByteArray StringToAnsiBytes(const QString& text);
    // The paragraphs of an RTF document as plain text lines.
    static QStringList RtfToLines(const QString& rtf);
    // The lines joined strictly with a space (joinWithSpace) or "\r", in the
    // quoted delimited form: a line holding the joining character or a quote
    // is quoted with inner quotes doubled; one empty line gives "".
    static QString RtfToPlainText(const QString& rtf, bool joinWithSpace);

    // ---- dates
    // Formats with a date pattern of the stored settings (d dd ddd dddd ddddd
    // dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz t tt am/pm a/p ampm
    // / : and quoted literals); withTime appends a space and the long time.
    // Without a usable pattern: the default date-time form (withTime) or the
    // short date.
    static QString FormatDateTimeDef(const QString& pattern, bool usePattern, bool withTime,
                                     const QDateTime& value);
    static QString DateTimeToShortStr(const QDateTime& value);

    // ---- folders and files
    static QString GetSpecialFolder(QStandardPaths::StandardLocation location);
    // The data folder: $VAGOMIR_DATA_DIR when set, else the generic data
    // location + maker and product folder. Not created here.
    static QString GetAppDataFolder();
    static QString GetLogsFolder();
    static QString GetExceptionLogFile();
    // The exceptions log's name inside the logs folder.
    static QString ExceptionLogFileName();
    static QString GetDatabaseFolder();
    static QString GetDbLangFile();
    static QString GetLogosFolder();
    static QString GetWsLogsFolder();
    static QString GetCustomReceiptFolder();
    static QString GetProgramFolder();
    static QString GetReportsFolder();
    static QString GetReportLocalizationFolder();
    static QString GetCameraHelpToolPath();
    // The user's cache folder; temporary and downloaded files live below it.
    static QString GetTempBaseFolder();
    // "<prefix> <n>.<ext>" in the ZBRN_TEMP folder for the first n from 1 to
    // 100 whose file is absent or not in use (an old file is removed first).
    // Empty when the folder cannot be made or no candidate is usable.
    static QString GetFreeTempFileName(const QString& prefix, const QString& extension);
    static bool ForceFolder(const QString& path);
    // Replaces target with a copy of source. The old target stays untouched
    // until the copy is complete (written beside it, then renamed over it).
    static bool CopyFileReplace(const QString& source, const QString& target);
    // Deletes the files (not subfolders) of folder; with an extension such as
    // ".pdf" only those, compared without regard to case. Failures are ignored.
    static void DeleteFilesInFolder(const QString& folder, const QString& extension);
    // True when the file exists and cannot be opened for reading and writing
    // or another open file holds a lock on it (flock or fcntl).
    static bool IsFileLocked(const QString& path);
    // Size in KiB rounded to the nearest (halves to even); 0 when missing.
    static qint64 GetFileSizeKB(const QString& path);
    // Size in bytes; -1 when missing.
    static qint64 GetFileSize64(const QString& path);

    // ---- images
    // Rewinds the stream and decodes the whole of it; false when empty or not an image of that kind.
    static bool LoadJpegFromStream(QImage& target, QIODevice& stream);
    static bool LoadPngFromStream(QImage& target, QIODevice& stream);

    // ---- system
    static QString GetExeVersion();
    static QString GetAppTitleWithVersion();
    static QString GetComputerNameStr();
    // Device paths of the serial ports, sorted. With none found the list is
    // left as it was and 0 is returned. Pseudo-terminals are not listed, so
    // port fields also accept typed names.
    static int GetSerialPortNames(QStringList* list);
    // No COM servers here: always false.
    static bool IsOleServerRunning(const QString& progId);
    // Ends (SIGTERM) the processes with that program name that this program
    // started itself (see TProcessTracker); never anybody else's. False only
    // when the walk failed.
    static bool KillProcessByName(const QString& exeName);
    // Nothing to adjust on this platform: always true.
    static bool SetProcessPrivilege(const QString& privilegeName, bool enable);
    // Opens a file: a program is started (tracked, with the parameters, in
    // its own folder); a document goes to the desktop's handler. False when
    // the file does not exist or could not be started.
    static bool ShellOpenFile(const QString& path, const QString& parameters);
    // The ODBC connection string for an outside MS SQL Server. Every value is
    // brace-quoted, so a ';' or '}' in a password cannot add attributes.
    // loginType 0: integrated login; 1: SQL login with user and password;
    // other values: no login attributes. Holds the password: never log it.
    static QString BuildMsSqlConnectionString(const QString& server, qint32 loginType,
                                              const QString& password, const QString& user,
                                              const QString& database,
                                              const QString& odbcDriver = QStringLiteral("FreeTDS"));
    // Prepares a QODBC connection (made by the caller with
    // QSqlDatabase::addDatabase("QODBC", name)) with that string and a 5 s
    // login time-out. The credentials go only into the quoted string: QODBC
    // would append user and password unquoted. useOdbc selects the same
    // driver here; both of the older connection kinds reach the server
    // through the ODBC driver.
    static void SetupMsSqlConnection(QSqlDatabase& connection, const QString& server, bool useOdbc,
                                     qint32 loginType, const QString& password, const QString& user,
                                     const QString& database);
};

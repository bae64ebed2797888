#include "Transmission.h"
#include "cItemSettings.h"
#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerLanguages.h"
#include "cManagerLicence.h"
#include "cManagerReceipt.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "frameAttributeComboBox.h"
#include "frmAppMessages.h"
#include "frmLogin.h"
#include "frmMainVagomir.h"
#include "frmSettings.h"
#include "frmWeightingListSidePages.h"
#include "indRegistry.h"
#include "uConsoleAccessCode.h"
#include "uDevicesShellHooks.h"
#include "uEmailHooks.h"
#include "uEmbeddedFirebird.h"
#include "uExceptionHandler.h"
#include "uHelpFunctions.h"
#include "uListStatisticsReports.h"
#include "uLocalTimeZone.h"
#include "uMasterDataAccess.h"
#include "uMasterDataShellHooks.h"
#include "uMessageTexts.h"
#include "uNewInstallation.h"
#include "uReceiptHooks.h"
#include "uReportShellHooks.h"
#include "uSeriesShellHooks.h"
#include "uSettingsShellHooks.h"
#include "uSingleInstance.h"
#include "uStationShellHooks.h"
#include "uTermSignals.h"
#include "uVersion.h"
#include "uWeighingsShellHooks.h"
#include "uWidgetControlAccess.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <QTimer>

#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace {

// One line from standard input; without echo when it is a terminal.
QString ReadLine(const char* prompt) {
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        QTextStream(stderr) << prompt << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        QTextStream(stderr) << '\n';
    }
    return line;
}

// The administrator's password comes from a file, the environment or the
// operator, never from the command line (where every user of the machine
// could read it).
bool AdminPassword(const QCommandLineParser& parser, const QCommandLineOption& fileOption, QString& password,
                   QString& error) {
    if (parser.isSet(fileOption)) {
        QFile file(parser.value(fileOption));
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
        password = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    } else if (qEnvironmentVariableIsSet("VAGOMIR_ADMIN_PASSWORD")) {
        password = qEnvironmentVariable("VAGOMIR_ADMIN_PASSWORD");
    } else {
        password = ReadLine("Password of the administrator (login admin): ");
        if (isatty(STDIN_FILENO) && ReadLine("Repeat the password: ") != password) {
            error = QStringLiteral("The two passwords differ.");
            return false;
        }
    }
    if (password.isEmpty()) {
        error = QStringLiteral("The administrator's password must not be empty.");
        return false;
    }
    return true;
}

// The SQL console's access code: from the environment or the operator; none
// is built in. Empty: the settings window asks for it when the console is
// first opened.
bool ConsoleCode(QString& code, QString& error) {
    if (qEnvironmentVariableIsSet("VAGOMIR_CONSOLE_CODE"))
        code = qEnvironmentVariable("VAGOMIR_CONSOLE_CODE");
    else if (isatty(STDIN_FILENO))
        code =
            ReadLine("Access code of the SQL console (at least 8 letters and digits; empty: set it later): ");
    if (code.trimmed().isEmpty()) {
        code.clear();
        return true;
    }
    if (!TConsoleAccessCode::IsValidCode(code)) {
        error = QStringLiteral("The access code of the SQL console needs at least 8 letters and digits.");
        return false;
    }
    return true;
}

const QCommandLineOption kCreateOption(QStringLiteral("create-database"),
                                       QStringLiteral("Create a new installation and database."));
const QCommandLineOption kLanguageOption(QStringLiteral("language"),
                                         QStringLiteral("Language of the new installation's interface and "
                                                        "built-in rows: pl, en, de, es, ro, lt, nl, sk or fi "
                                                        "(default: the system's language when it is one of "
                                                        "these, else pl)."),
                                         QStringLiteral("code"));
const QCommandLineOption kPasswordFileOption(QStringLiteral("admin-password-file"),
                                             QStringLiteral("Read the administrator's password from the "
                                                            "first line of <file>."),
                                             QStringLiteral("file"));

void NameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Vagomir"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(vagomir::kProgramVersion));
}

void DescribeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Weighing station. Without options it starts the program on the installation in the data "
        "folder ($VAGOMIR_DATA_DIR when set).\n--create-database creates a new installation there: "
        "the database at the program's version, the administrator's password and settings.tkv. The "
        "password is read from --admin-password-file, from $VAGOMIR_ADMIN_PASSWORD or from the "
        "terminal. The SQL console's access code (kept only as a hash) is read from $VAGOMIR_CONSOLE_CODE "
        "or the terminal; left empty, it is asked for when the console is first opened."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(kCreateOption);
    parser.addOption(kPasswordFileOption);
    parser.addOption(kLanguageOption);
}

// The language a new installation is made in: the option's, else the
// system's when the program has it, else Polish. 0 for an unknown code.
qint32 InstallationLanguage(const QCommandLineParser& parser) {
    if (parser.isSet(kLanguageOption))
        return TManagerLanguages::LanguageIdFromCode(parser.value(kLanguageOption));
    const qint32 system = TManagerLanguages::LanguageIdFromCode(QLocale::system().name().left(2));
    return system > 0 ? system : TNewInstallation::kPolishLanguageId;
}

// Help and version need no display: they are answered before the window
// system is touched.
bool AsksForHelpOrVersion(int argc, char** argv) {
    static const char* const kAsks[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};
    for (int i = 1; i < argc; ++i)
        for (const char* ask : kAsks)
            if (std::strcmp(argv[i], ask) == 0)
                return true;
    return false;
}

// The window needs a display, or a platform named outright (offscreen, for
// one); without either Qt would abort with advice that does not apply.
bool HasDisplay(int argc, char** argv) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

int PrintHelpOrVersion(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    NameApplication();
    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(app); // prints and ends the program with code 0
    return 0;
}

int CreateDatabase(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    NameApplication();
    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(app);

    QTextStream err(stderr);
    const qint32 language = InstallationLanguage(parser);
    if (language <= 0) {
        err << "Unknown language \"" << parser.value(kLanguageOption)
            << "\": use pl, en, de, es, ro, lt, nl, sk or fi.\n";
        return 1;
    }
    QString password;
    QString error;
    if (!AdminPassword(parser, kPasswordFileOption, password, error)) {
        err << error << '\n';
        return 1;
    }
    QString consoleCode;
    if (!ConsoleCode(consoleCode, error)) {
        err << error << '\n';
        return 1;
    }
    const QString folder = THelpFunctions::GetAppDataFolder();
    if (!TEmbeddedFirebird::Activate(folder, error)) {
        err << "The database engine cannot be prepared: " << error << '\n';
        return 1;
    }
    TResultRec result;
    if (!TNewInstallation::Create(folder, password, result, -1, language)) {
        err << "The installation was not created: " << result.Info << '\n';
        return 1;
    }
    if (!consoleCode.isEmpty() && !TConsoleAccessCode::StoreInFile(
                                      QDir(folder).filePath(QStringLiteral("settings.tkv")), consoleCode)) {
        err << "The access code of the SQL console could not be stored; it is asked for when the console is "
               "first opened.\n";
    }
    QTextStream(stdout) << "Created the installation in " << folder << " (database version "
                        << vagomir::kProgramVersion << ", administrator login admin).\n";
    return 0;
}

// The lower layers ask who is working through hooks of their own: master
// data for the current user's rights and ID, the scale list for the ID it
// stamps on its rows, and the scale keys for the settings file the main
// window opens (they live in the same settings.tkv).
void InstallCurrentUserHooks() {
    const auto currentUserId = [] { return TManagerUsers::GetInstance()->CurrentUser()->Id(); };
    TMasterDataAccess::Install(
        [](const QVariant& idAuthor, qint32 idRight) {
            return TManagerAccessGroups::GetInstance()->CanModify(idAuthor, idRight);
        },
        currentUserId);
    TManagerScales::GetInstance()->SetCurrentUserIdSource(currentUserId);
    TManagerLicence::GetInstance()->Service().SetCurrentUserIdSource(currentUserId);
    TManagerSettings::GetInstance()->AddFileNameListener(
        [](const QString& fileName) { TManagerScales::GetInstance()->SetSettingsFileName(fileName); });
}

// The main window takes its texts when it is built, before it reads the
// settings: the settings file's language is made active first.
void ActivateSettingsLanguage() {
    const QString file = TManagerSettings::DefaultFileName();
    if (!QFileInfo::exists(file))
        return; // the main window reports the missing file
    TManagerSettings* settings = TManagerSettings::GetInstance();
    settings->SetFileName(file);
    if (settings->LoadSettings().IsOk)
        TFormResources::GetInstance()->SetActiveLanguage(settings->Settings()->IdLanguage());
}

// An ending signal closes what is open without asking: modal windows first
// (each answers as if cancelled, so the code that opened it goes on and
// ends), then the main window by its closing road.
void CloseOnSignal(TFormMainVagomir& mainWindow) {
    auto* step = new QTimer(&mainWindow);
    step->setInterval(50);
    QObject::connect(step, &QTimer::timeout, &mainWindow, [step, &mainWindow] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        step->stop();
        step->deleteLater();
        mainWindow.CloseForced();
    });
    step->start();
}

} // namespace

int main(int argc, char** argv) {
    LocalTimeZone::ReadOnce();
    // Before any thread exists, so that every thread inherits it.
    TTermSignals::Block();
    if (AsksForHelpOrVersion(argc, argv))
        return PrintHelpOrVersion(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--create-database") == 0)
            return CreateDatabase(argc, argv);
    if (!HasDisplay(argc, argv)) {
        QTextStream(stderr)
            << "no display: set DISPLAY, or run --create-database/--help/--version without one\n";
        return 1;
    }

    TVagomirApplication app(argc, argv);
    TWidgetControlAccess::Install();
    NameApplication();
    const QString dataFolder = THelpFunctions::GetAppDataFolder();
    TSingleInstance guard(dataFolder);
    if (!guard.Start(QCoreApplication::arguments()))
        return 0;
    QString engineError;
    if (!TEmbeddedFirebird::Activate(dataFolder, engineError))
        QTextStream(stderr) << "The embedded database engine is not prepared: " << engineError << '\n';
    // The closing road saves and detaches within seconds; past the
    // watchdog's time the process ends anyway, also while the window thread
    // waits on a database that does not answer.
    TTermSignals termSignals;
    termSignals.SetOnWatchdog([](int signalNumber) {
        TExceptionLog::Write(
            QStringLiteral("Ended by the watchdog: signal %1 came, the closing road did not end "
                           "within %2 s")
                .arg(signalNumber)
                .arg(TTermSignals::kDefaultWatchdogMs / 1000),
            QStringLiteral("TTermSignals"), QString());
    });
    // Scale windows ask the factory for drivers it cannot include itself.
    RegisterIndicatorDrivers();
    // Crane indicators copy what they receive to the hourly crane log.
    TTransmission::CraneLogSink() = [](int kind, const QByteArray& text) {
        TFormMainVagomir::WriteCraneLog(kind, QString::fromLatin1(text));
    };
    // Attribute frame stacks take the dictionary and element combo from the factory.
    RegisterAttributeComboFrames();
    InstallWeighingsShellHooks();
    InstallCurrentUserHooks();
    ActivateSettingsLanguage();
    TFormMainVagomir mainWindow;
    bool endedBySignal = false;
    QObject::connect(&termSignals, &TTermSignals::Received, &mainWindow, [&mainWindow, &endedBySignal](int) {
        endedBySignal = true;
        CloseOnSignal(mainWindow);
    });
    // The main window knows only its hooks; the login window fills them
    // (login, current user, access levels, users and access commands).
    TFormLogin::InstallShellHooks();
    InstallDevicesShellHooks();
    InstallStationShellHooks();
    InstallMasterDataShellHooks();
    InstallSettingsShellHooks();
    InstallSeriesShellHooks();
    InstallReportShellHooks();
    InstallReportEmailHooks();
    TFormSettings::Hooks().SendTestEmail = SendSettingsTestEmail;
    InstallReceiptHooks();
    InstallWeighingListSidePages();
    InstallListStatisticsReports();
    QObject::connect(&guard, &TSingleInstance::HandOverReceived, &mainWindow, [&mainWindow] {
        mainWindow.showMinimized();
        mainWindow.showNormal();
        mainWindow.raise();
        mainWindow.activateWindow();
    });
    if (!mainWindow.Create())
        return 1;
    mainWindow.ShowWithSplash();
    const int exitCode = app.exec();
    // Receipts still being laid out or printed get a bounded time to finish;
    // those that do not are reported rather than waited for without end.
    constexpr int kReceiptsAtEndMs = 5000;
    if (!TManagerReceipt::FinishAndRelease(kReceiptsAtEndMs))
        TExceptionLog::Write(
            QStringLiteral("Weighing receipts were still being made when the program ended; they "
                           "were not finished"),
            QStringLiteral("TManagerReceipt"), QString());
    // Told to end, and ended by the closing road: a normal end.
    return endedBySignal ? 0 : exitCode;
}

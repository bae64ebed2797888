/*
 * Stops exceptions at the event dispatch and appends them to a log file. notify wraps the delivery
 * of an event, so a slot called directly during that event is covered too; the caught message and
 * type go to Write, which has BuildBlock format them. Write gives up silently, so logging cannot
 * stop the program.
 */
#include "uExceptionHandler.h"

#include "uHelpFunctions.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace {
// Turns "St13runtime_error" into "std::runtime_error"; a name that cannot be demangled is returned
// as it came. The demangler allocates its result with malloc, hence the free.
QString Demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && readable ? readable : name);
    std::free(readable);
    return result;
}
const QString Dashes = QString(30, QLatin1Char('-'));
} // namespace

TVagomirApplication::TVagomirApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVagomirApplication::notify(QObject* receiver, QEvent* event) {
    const auto senderClass = [receiver] {
        return receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
    };
    // A nested event loop delivers through notify as well, so an exception there ends only the
    // inner event. The class logged as sender is that of the event's receiver.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        TExceptionLog::Write(QString::fromLocal8Bit(e.what()), Demangle(typeid(e).name()), senderClass());
    } catch (...) {
        TExceptionLog::Write(QStringLiteral("unknown exception"), QStringLiteral("unknown"), senderClass());
    }
    return false;
}

QString TExceptionLog::BuildBlock(const QString& message, const QString& className,
                                  const QString& senderClass) {
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // A one-line message gives 6 lines, or 8 with a sender; the leading empty entry separates the
    // block from the one before.
    QStringList lines{QString(), Dashes,
                      QStringLiteral("Date: ") + locale.toString(now.date(), QLocale::ShortFormat) +
                          QLatin1Char(' ') + locale.toString(now.time(), QLocale::LongFormat),
                      QStringLiteral("E.Message: ") + message, QStringLiteral("E.ClassName: ") + className};
    if (!senderClass.isEmpty())
        lines << QStringLiteral("------") << QStringLiteral("Sender.ClassName: ") + senderClass;
    lines << Dashes;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TExceptionLog::Write(const QString& message, const QString& className, const QString& senderClass) {
    QFile file(THelpFunctions::GetExceptionLogFile());
    // Append mode would create a missing file and so switch logging on; this test must come before
    // open.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    file.write(BuildBlock(message, className, senderClass).toUtf8());
    file.close();
}

/*
 * Appends time-stamped records to one log file per hour, opening and closing the file on each
 * call.
 */
#include "uHourlyLog.h"

#include "uHelpFunctions.h"

#include <QDir>
#include <QFile>

THourlyLog::THourlyLog(QString folderPattern, TClock clock, const QString& logsFolder)
    : m_folderPattern(std::move(folderPattern)), m_clock(std::move(clock)),
      m_logsFolder(logsFolder.isEmpty() ? THelpFunctions::GetLogsFolder() : logsFolder) {
    // Append calls the clock without a check, so an empty one is replaced by local time here.
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
    if (!m_logsFolder.endsWith('/'))
        m_logsFolder += '/';
    // An empty pattern stays empty, which puts the files directly in the logs folder.
    if (!m_folderPattern.isEmpty() && !m_folderPattern.endsWith('/'))
        m_folderPattern += '/';
}

QString THourlyLog::FileNameFor(const QDateTime& time) const {
    const QDate day = time.date();
    QString folder = m_folderPattern;
    // Numbers are not zero-padded: "{y}/{m}" on 5 March 2024 at 14:20 gives "2024/3/2024-03-05
    // 14.log".
    folder.replace(QStringLiteral("{y}"), QString::number(day.year()));
    folder.replace(QStringLiteral("{m}"), QString::number(day.month()));
    folder.replace(QStringLiteral("{d}"), QString::number(day.day()));
    return m_logsFolder + folder + time.toString(QStringLiteral("yyyy-MM-dd HH")) + QStringLiteral(".log");
}

bool THourlyLog::Append(const QString& text, const QByteArray& data) {
    // One reading of the clock for folder, file and line, so an entry at the
    // turn of the hour never lands in the wrong file.
    const QDateTime now = m_clock();
    const QString fileName = FileNameFor(now);
    // Needed on each call, as the dated folder can change between entries; an existing folder
    // counts as success.
    if (!QDir().mkpath(fileName.left(fileName.lastIndexOf('/') + 1)))
        return false;
    QByteArray line = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    line += ' ';
    line += text.toUtf8();
    line += ' ';
    // The bytes go in unescaped, so line breaks in data spread one record over several lines.
    line += data;
    line += "\r\n";
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const bool written = file.write(line) == line.size();
    file.close();
    return written;
}

#include "uScaleLog.h"

#include "uHelpFunctions.h"

#include <QDir>
#include <QFile>

TScaleLog::TScaleLog(qint32 scaleId, TClock clock, const QString& logsFolder)
    : m_scaleId(scaleId), m_clock(std::move(clock)),
      m_logsFolder(logsFolder.isEmpty() ? THelpFunctions::GetLogsFolder() : logsFolder) {
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
    if (!m_logsFolder.endsWith('/'))
        m_logsFolder += '/';
}

bool TScaleLog::Writes(int lineLevel) const {
    if (m_level == 0)
        return false;
    return lineLevel <= Traffic || m_level == Steps;
}

QString TScaleLog::FileNameFor(const QDateTime& time) const {
    const QDate day = time.date();
    return m_logsFolder +
           QStringLiteral("%1/%2/%3/%4/").arg(m_scaleId).arg(day.year()).arg(day.month()).arg(day.day()) +
           time.toString(QStringLiteral("yyyy-MM-dd HH")) + QStringLiteral(".log");
}

void TScaleLog::WriteCommLog(const QString& prefix, const QByteArray& data, bool hexDump) {
    Write(Traffic, prefix, data, hexDump);
}

void TScaleLog::Write(int lineLevel, const QString& prefix, const QByteArray& data, bool hexDump) {
    if (!Writes(lineLevel))
        return;
    // One reading of the clock for folder, file and line, so an entry at the
    // turn of the hour never lands in the wrong file.
    const QDateTime now = m_clock();
    const QString fileName = FileNameFor(now);
    const QString folder = fileName.left(fileName.lastIndexOf('/') + 1);
    if (!QDir().mkpath(folder))
        return;
    QByteArray line = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    line += ' ';
    line += prefix.toUtf8();
    line += ' ';
    line += data;
    if (hexDump) {
        line += " [";
        line += data.toHex(' ').toUpper();
        line += ']';
    }
    line += "\r\n";
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line);
    file.flush();
    file.close();
}

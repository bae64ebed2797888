/*
 * Filters a scale's log lines by level, adds the hex dump where asked, and leaves files and
 * timestamps to THourlyLog. Lines the level shuts out return before any formatting.
 */
#include "uScaleLog.h"

TScaleLog::TScaleLog(qint32 scaleId, TClock clock, const QString& logsFolder)
    : m_file(QStringLiteral("%1/{y}/{m}/{d}").arg(scaleId), std::move(clock), logsFolder) {}

bool TScaleLog::Writes(int lineLevel) const {
    if (m_level == 0)
        return false;
    // Only the exact value 2 opens the step lines: level 1 passes traffic alone, and so would a
    // level of 3.
    return lineLevel <= Traffic || m_level == Steps;
}

QString TScaleLog::FileNameFor(const QDateTime& time) const {
    return m_file.FileNameFor(time);
}

void TScaleLog::WriteCommLog(const QString& prefix, const QByteArray& data, bool hexDump) {
    Write(Traffic, prefix, data, hexDump);
}

void TScaleLog::Write(int lineLevel, const QString& prefix, const QByteArray& data, bool hexDump) {
    if (!Writes(lineLevel))
        return;
    QByteArray text = data;
    if (hexDump) {
        text += " [";
        text += data.toHex(' ').toUpper();
        text += ']';
    }
    m_file.Append(prefix, text);
}

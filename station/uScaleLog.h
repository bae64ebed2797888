#pragma once

#include "uHourlyLog.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

// The text log of one scale window: its indicator traffic and weighing steps,
// one file per hour in <logs>/<scale id>/<yyyy>/<m>/<d>/yyyy-mm-dd hh.log
// (month and day without leading zeros). Each window owns its own log, so one
// scale's lines never land in another scale's files.
//
// The files are kept by THourlyLog: folder, file and write errors lose the
// line and nothing else.
class TScaleLog {
public:
    // The scale's LogAdditionalInfo2File: 0 writes nothing, any other value
    // the traffic lines, the weighing result and the e-weighing lines; 2 also
    // the step lines.
    enum TLineLevel { Traffic = 1, Steps = 2 };

    // Wall-clock time of the entries (the monotonic time source has no
    // calendar); the current local time unless a test sets one.
    using TClock = THourlyLog::TClock;

    // logsFolder empty: the data folder's logs folder.
    explicit TScaleLog(qint32 scaleId, TClock clock = {}, const QString& logsFolder = {});

    void SetLevel(int level) { m_level = level; }
    int Level() const { return m_level; }
    // Whether a line of lineLevel is written at the current level.
    bool Writes(int lineLevel) const;

    // Appends "<time> <prefix> <data>" (and " [HEX HEX]" of the data when
    // hexDump) as a traffic-level line. Data goes out as the bytes given.
    void WriteCommLog(const QString& prefix, const QByteArray& data, bool hexDump);
    // The same at a chosen level.
    void Write(int lineLevel, const QString& prefix, const QByteArray& data, bool hexDump);

    // The file an entry at the given time goes to.
    QString FileNameFor(const QDateTime& time) const;

private:
    THourlyLog m_file;
    int m_level = 0;
};

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

// A text log kept as one file per hour: <logs>/<folder>/yyyy-mm-dd hh.log,
// where the folder comes from a pattern whose {y}, {m} and {d} stand for the
// entry's year, month and day (month and day without leading zeros), so
// "PLC_3/{y}/{m}/{d}" files an entry of 5 March 2024 under PLC_3/2024/3/5.
//
// Every line is appended and the file closed again at once; missing folders
// are created. Folder, file and write errors lose the line and nothing else:
// logging never disturbs its owner.
class THourlyLog {
public:
    // Wall-clock time of the entries; the current local time unless set.
    using TClock = std::function<QDateTime()>;

    // logsFolder empty: the data folder's logs folder.
    explicit THourlyLog(QString folderPattern, TClock clock = {}, const QString& logsFolder = {});

    // Appends "<yyyy-mm-dd hh:nn:ss.zzz> <text> <data>" and CR LF, the data
    // as the bytes given. False when the line was lost.
    bool Append(const QString& text, const QByteArray& data);

    // The file an entry at the given time goes to.
    QString FileNameFor(const QDateTime& time) const;

private:
    QString m_folderPattern;
    TClock m_clock;
    QString m_logsFolder;
};

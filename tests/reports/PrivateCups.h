#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <functional>

// A print server of the test's own: cupsd on a socket in a temporary
// folder, with one queue whose backend writes each job and its copies
// count into a folder. Nothing reaches the machine's printers.
// Its tools live in /usr/sbin, which a normal user's PATH leaves out: they
// are found by their full paths.
class TPrivateCups {
public:
    // Empty when the print server's tools are installed, else what is missing.
    static QString Unavailable() {
        for (const char* tool : {"cupsd", "lpadmin"})
            if (Tool(tool).isEmpty())
                return QStringLiteral("%1 is not installed (Debian package cups)").arg(tool);
        return {};
    }

    bool Start(QString& error) {
        const QString cupsd = Tool("cupsd");
        const QString root = Root.path();
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
        for (const char* folder : {"spool", "cache", "state", "tmp", "log", "out", "bin/backend"})
            QDir(root).mkpath(folder);
        for (const char* folder : {"out", "tmp"})
            QFile::setPermissions(root + '/' + folder, QFileDevice::Permissions(0x7777));
        for (const char* part : {"filter", "daemon", "notifier", "cgi-bin", "monitor"}) {
            QFile::link(QStringLiteral("/usr/lib/cups/%1").arg(part),
                        QStringLiteral("%1/bin/%2").arg(root, part));
        }
        Write("bin/backend/capture",
              "#!/bin/sh\n"
              "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; }\n"
              "folder=${DEVICE_URI#capture:}\n"
              "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$folder/job-$1.part\"\n"
              "echo \"$4\" > \"$folder/job-$1.copies\"\n"
              "mv \"$folder/job-$1.part\" \"$folder/job-$1.prn\"\n");
        QFile::setPermissions(root + "/bin/backend/capture", QFileDevice::Permissions(0x7555));
        Socket = root + "/cups.sock";
        Write("cupsd.conf",
              QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                             "DefaultAuthType None\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                             // Without a policy of its own cupsd lets only the system group add
                             // a queue, which a normal user is not in.
                             "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                  .arg(Socket)
                  .toUtf8());
        Write(
            "cups-files.conf",
            QStringLiteral(
                "ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                "ServerBin %1/bin\nDataDir /usr/share/cups\n")
                .arg(root)
                .toUtf8());
        Daemon.start(cupsd, {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
        // A loaded machine may take its time; a daemon that ended is not waited for.
        const bool listening =
            Daemon.waitForStarted() &&
            WaitFor([this] { return QFile::exists(Socket) || Daemon.waitForFinished(0); }) &&
            QFile::exists(Socket);
        if (!listening) {
            QFile log(root + "/log/error_log");
            error = "cupsd did not start: " + QString::fromUtf8(Daemon.readAllStandardError()) +
                    (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
            return false;
        }
        qputenv("CUPS_SERVER", Socket.toUtf8());
        cupsSetServer(Socket.toUtf8().constData());
        QProcess lpadmin;
        lpadmin.start(Tool("lpadmin"),
                      {"-h", Socket, "-p", Queue, "-E", "-v", "capture:" + root + "/out", "-m", "raw"});
        if (!lpadmin.waitForFinished() || lpadmin.exitCode() != 0) {
            error = "lpadmin failed: " + QString::fromUtf8(lpadmin.readAllStandardError());
            return false;
        }
        return true;
    }

    ~TPrivateCups() {
        Daemon.terminate();
        Daemon.waitForFinished(5000);
        cupsSetServer(nullptr);
        qunsetenv("CUPS_SERVER");
    }

    // The job file the backend wrote, waited for within a bounded time.
    QByteArray Job(int job, QString& copies) {
        const QString base = QStringLiteral("%1/out/job-%2").arg(Root.path()).arg(job);
        if (!WaitFor([&] { return QFile::exists(base + ".prn"); }))
            return {};
        QFile count(base + ".copies");
        copies = count.open(QIODevice::ReadOnly) ? QString::fromUtf8(count.readAll()).trimmed() : QString();
        QFile file(base + ".prn");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QString Queue = QStringLiteral("capq");

private:
    static QString Tool(const char* name) {
        return QStandardPaths::findExecutable(QString::fromLatin1(name), {"/usr/sbin", "/usr/bin"});
    }

    void Write(const QString& name, const QByteArray& content) {
        QFile file(Root.path() + '/' + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    static bool WaitFor(const std::function<bool()>& condition) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > 60000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    QTemporaryDir Root;
    QString Socket;
    QProcess Daemon;
};

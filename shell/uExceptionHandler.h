#pragma once

#include <QApplication>
#include <QString>

// The program's application object: every event and slot dispatch runs
// inside a handler that catches what the code did not, writes it to the
// exceptions log and lets the program go on (the interrupted handler has
// ended).
class TVagomirApplication : public QApplication {
    Q_OBJECT
public:
    TVagomirApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The exceptions log "logs/qlx_exceptions.slog" in the data folder. It is
// written only when the file exists: a new installation creates it (owner
// only), and removing it switches logging off.
class TExceptionLog {
public:
    // Appends the block: an empty line, 30 dashes, "Date: …", "E.Message: …",
    // "E.ClassName: …", the sender lines when senderClass is not empty, and
    // 30 dashes. Failures to write are swallowed.
    static void Write(const QString& message, const QString& className, const QString& senderClass);
    static QString BuildBlock(const QString& message, const QString& className, const QString& senderClass);
};

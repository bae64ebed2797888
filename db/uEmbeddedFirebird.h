#pragma once

#include <QByteArray>
#include <QString>

// The embedded Firebird engine of one installation. The engine keeps its
// lock files in a folder of its own (FIREBIRD_LOCK, 0700, inside the data
// folder), so a normal user never needs the server's shared lock folder, and
// it reads its configuration from a private root (FIREBIRD) that pins it to
// SuperServer mode: it then holds an exclusive lock on the database file
// whatever the machine's firebird.conf says. In SuperClassic mode a second
// engine with another lock folder could open the same file at once and
// damage it.
class TEmbeddedFirebird {
public:
    TEmbeddedFirebird() = delete;

    // The private root and lock folders of an installation.
    static QString RootFolder(const QString& dataFolder);
    static QString LockFolder(const QString& dataFolder);
    // Where the Firebird package keeps its character-set module and messages.
    static QString SystemRoot();

    // Writes a Firebird root into folder: firebird.conf (SuperServer mode,
    // then extraConfig), the character-set module (copied: the engine takes
    // it only as a real file inside the root) and the message file.
    static bool BuildRoot(const QString& folder, const QByteArray& extraConfig, QString& error);

    // Builds the installation's root and lock folder and points this
    // process's engine at them. Must run before any Firebird call: the
    // client library reads the environment once.
    static bool Activate(const QString& dataFolder, QString& error);

    // True when the engine holds its exclusive lock on the attached file: a
    // second process's shared lock on it is refused. False with the reason
    // otherwise (also when the probe itself could not run).
    static bool HoldsExclusiveLock(const QString& databaseFile, QString& reason);

    // After a local attach: when the engine does not hold the file
    // exclusively, detaches and answers false with the text telling the user why.
    static bool ConfirmExclusiveAttach(const QString& databaseFile, QString& refusal);
};

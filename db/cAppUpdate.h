#pragma once

#include "uResultRec.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// One file of a schema script: its name (for messages) and its SQL text.
struct TScriptFile {
    QString Name;
    QString Text;
};

// The schema upgrade chain. The program carries its scripts as resources:
//   :/database/base/*.sql             the starting schema (version 1.3.5.31)
//   :/database/steps/<V>/*.sql        the step that takes version V to V+1
// Files run in file-name order. A step runs its statements in one
// transaction ("COMMIT WORK" commits and continues in a new one) and then
// stamps DB_VERSION with its target version, so a database always names the
// last step that completed. Scripts are written so that every statement can
// run again: a step that stopped half-way is simply run again.
//
// Before the first step a copy of the database is made through MakeCopy
// (the program sets it; without it the chain runs without one), and after
// the last step every procedure and trigger must be valid to the engine
// (RDB$VALID_BLR), else the upgrade counts as failed. Failures name the copy.
//
// The module shows nothing itself: the caller asks the question through
// AskUser and shows the outcome from the result record.
class TdmAppUpdate {
public:
    static constexpr const char* kFirstUpgradableVersion = "1.3.5.31";
    static constexpr const char* kLastStepVersion = "1.3.5.89";
    static constexpr const char* kBaseVersion = "1.3.5.31";

    // Runs on db; the default is the program's shared connection.
    TdmAppUpdate();
    explicit TdmAppUpdate(QSqlDatabase db);

    // The yes/no question "Do you want to update the database?"; without
    // one the upgrade runs unasked.
    void SetAskUser(std::function<bool()> askUser) { askUser_ = std::move(askUser); }
    // Told before each step runs (from version, to version), e.g. for a
    // progress display.
    void SetOnStep(std::function<void(const QString&, const QString&)> onStep) {
        onStep_ = std::move(onStep);
    }

    // Makes the copy of the database at the given version before the chain
    // runs; false (error set) stops the upgrade before anything changed.
    using TMakeCopy = std::function<bool(const QString& version, QString& copyPath, QString& error)>;
    void SetMakeCopy(TMakeCopy makeCopy) { makeCopy_ = std::move(makeCopy); }
    // The copy made by the last UpgradeDatabase (empty when none).
    QString CopyPath() const { return copyPath_; }

    // Brings a database at dbVersion (1.3.5.31 … 1.3.5.89) to the program's
    // version. Result:
    //  - IsOk true: every step succeeded (the caller shows "The database has
    //    been updated. Restart the application.");
    //  - IsOk false, Info set: a step failed; Info names the step, the file,
    //    the statement and the server's error; the database stays at the
    //    version of the last completed step; a copy that could not be made,
    //    or procedures and triggers left invalid, fail it too;
    //  - IsOk false, Info empty: nothing was done (version outside the range,
    //    or the user declined).
    // Value is the number of steps completed; ValueVar the version the
    // database has afterwards.
    void UpgradeDatabase(const QString& dbVersion, TResultRec& result);

    // Runs one step (all files of one version) for a database of the given
    // language and stamps nextVersion. Error is empty on success.
    bool RunUpgradeStep(const QList<TScriptFile>& script, const QString& language, QString& error,
                        const QString& nextVersion);
    bool RunUpgradeStep(const QString& script, const QString& language, QString& error,
                        const QString& nextVersion);

    // Runs the starting schema (base scripts) on an empty database.
    bool RunBaseScripts(QString& error);

    // DB_LANGUAGE of the database (empty when there is no row or no answer).
    QString ReadDbLanguage();
    // DB_VERSION of the database (empty when there is no row or no answer).
    QString ReadDbVersion();
    // Procedures and triggers of the database that the engine does not hold
    // valid ("procedure NAME", "trigger NAME"); error set when it cannot tell.
    QStringList InvalidModules(QString& error);

    // Rewrites the character set and collation names of a script written for
    // a Polish database (WIN1250 / PXW_PLK, any case) for the language.
    static QString ApplyLanguage(const QString& script, const QString& language);
    // "1.3.5.40" -> "1.3.5.41"; empty for a text that is not a version.
    static QString NextVersion(const QString& version);
    static bool IsUpgradable(const QString& version);
    // The start-up check: a database whose DB_VERSION is the program's
    // version (or that has no stamp at all) may be used.
    static bool DbVersionMatchesProgram(const QString& dbVersion);
    // The program's version, which the last step stamps.
    static QString TargetVersion();
    // Versions that have a step folder, in ascending order.
    static QStringList StepVersions();
    static QList<TScriptFile> BaseScript();
    // The files of the step from version; empty when the step is missing.
    static QList<TScriptFile> StepScript(const QString& version);
    // Orders version texts numerically; false for texts that are not versions.
    static bool IsVersion(const QString& text);
    static int CompareVersions(const QString& a, const QString& b);

private:
    bool RunFiles(const QList<TScriptFile>& files, const QString& language, const QString& stampVersion,
                  QString& error);
    QSqlDatabase db_;
    std::function<bool()> askUser_;
    std::function<void(const QString&, const QString&)> onStep_;
    TMakeCopy makeCopy_;
    QString copyPath_;
};

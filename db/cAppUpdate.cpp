/*
 * Upgrades a database one version at a time with SQL scripts carried in the program, then checks
 * that its procedures and triggers still compile. UpgradeDatabase drives this: it checks the
 * starting version, asks the user, has a copy made, and for each step loads the folder named after
 * the current version. RunFiles adapts the scripts to the database language, splits them into
 * statements and adds the one that records the new version. The base scripts take the same path
 * without language or version. All database work goes through db_, which is closed and reopened
 * before the final check.
 */
#include "cAppUpdate.h"

#include "cConnectionFb.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uSqlScript.h"
#include "uVersion.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

const QString kScriptRoot = QStringLiteral(":/database/");

// Language is compared with the DB_LANGUAGE value exactly, upper and lower case included.
struct TLanguageRewrite {
    const char* Language;
    const char* CharSet;
    const char* Collation;
};

// Character set and collation that replace WIN1250 / PXW_PLK per database
// language. Languages not listed (and POLISH) run the scripts unchanged.
constexpr TLanguageRewrite kLanguageRewrites[] = {
    {"DEUTSCH", "ISO8859_1", "DE_DE"},    {"DUTCH", "ISO8859_1", "DU_NL"},
    {"ENGLISH", "ISO8859_1", "EN_UK"},    {"LITHUANIAN", "ISO8859_13", "LT_LT"},
    {"ROMANIAN", "WIN1250", "WIN1250"},   {"SPAIN", "ISO8859_1", "ES_ES"},
    {"SLOVAK", "ISO8859_2", "ISO8859_2"}, {"FINNISH", "ISO8859_1", "FI_FI"},
};

// Gives four numbers or an empty list, which the callers take as "not a version". White space
// around the text is accepted, but "1.2.3" is not.
QList<int> VersionParts(const QString& text) {
    static const QRegularExpression re(QStringLiteral(R"(^(\d+)\.(\d+)\.(\d+)\.(\d+)$)"));
    const auto match = re.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
            match.captured(4).toInt()};
}

QList<TScriptFile> ReadFolder(const QString& folder) {
    QList<TScriptFile> files;
    QDir dir(folder);
    if (!dir.exists())
        return files;
    // Name order is also the order of execution, and it compares text: "10.sql" comes before
    // "2.sql", so numbered files need leading zeros.
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QString text;
        TResultRec read;
        if (TSqlScript::ReadScriptFile(dir.filePath(name), text, read))
            files.append(TScriptFile{name, text});
    }
    return files;
}

} // namespace

// Copies of a QSqlDatabase refer to the same connection, so the close and reopen in
// UpgradeDatabase also affects other users of it.
TdmAppUpdate::TdmAppUpdate() : db_(TConnectionFb::GetInstance()->Connection()) {}

TdmAppUpdate::TdmAppUpdate(QSqlDatabase db) : db_(std::move(db)) {}

bool TdmAppUpdate::IsVersion(const QString& text) {
    return !VersionParts(text).isEmpty();
}

int TdmAppUpdate::CompareVersions(const QString& a, const QString& b) {
    const QList<int> pa = VersionParts(a);
    const QList<int> pb = VersionParts(b);
    if (pa == pb)
        return 0;
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end()) ? -1 : 1;
}

QString TdmAppUpdate::NextVersion(const QString& version) {
    QList<int> parts = VersionParts(version);
    if (parts.isEmpty())
        return {};
    ++parts[3];
    return QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
}

// Both bounds are included: a database at kLastStepVersion can still start an upgrade.
bool TdmAppUpdate::IsUpgradable(const QString& version) {
    return IsVersion(version) && CompareVersions(version, QLatin1String(kFirstUpgradableVersion)) >= 0 &&
           CompareVersions(version, QLatin1String(kLastStepVersion)) <= 0;
}

bool TdmAppUpdate::DbVersionMatchesProgram(const QString& dbVersion) {
    const QString version = dbVersion.trimmed();
    return version.isEmpty() || version == TargetVersion();
}

QString TdmAppUpdate::TargetVersion() {
    return QString::fromLatin1(vagomir::kProgramVersion);
}

QStringList TdmAppUpdate::StepVersions() {
    QStringList versions;
    const QStringList entries =
        QDir(kScriptRoot + QStringLiteral("steps")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (IsVersion(entry))
            versions.append(entry);
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return CompareVersions(a, b) < 0; });
    return versions;
}

QList<TScriptFile> TdmAppUpdate::BaseScript() {
    return ReadFolder(kScriptRoot + QStringLiteral("base"));
}

// The folder carries the version a step starts from, not the one it reaches. The check keeps other
// text, such as "../base", out of the path.
QList<TScriptFile> TdmAppUpdate::StepScript(const QString& version) {
    if (!IsVersion(version))
        return {};
    return ReadFolder(kScriptRoot + QStringLiteral("steps/") + version);
}

// Replaces the names throughout the script, wherever they stand. For DEUTSCH, "CHARACTER SET
// WIN1250 COLLATE PXW_PLK" becomes "CHARACTER SET ISO8859_1 COLLATE DE_DE". An empty or unlisted
// language returns the script as it is.
QString TdmAppUpdate::ApplyLanguage(const QString& script, const QString& language) {
    for (const TLanguageRewrite& rewrite : kLanguageRewrites) {
        if (language == QLatin1String(rewrite.Language)) {
            QString text = script;
            text.replace(QStringLiteral("WIN1250"), QLatin1String(rewrite.CharSet), Qt::CaseInsensitive);
            text.replace(QStringLiteral("PXW_PLK"), QLatin1String(rewrite.Collation), Qt::CaseInsensitive);
            return text;
        }
    }
    return script;
}

namespace {
// A closed connection, a failed query, a missing row and an empty value all give an empty string;
// the caller cannot tell them apart.
QString ReadConfigText(QSqlDatabase& db, const QString& key) {
    if (!db.isOpen())
        return {};
    QSqlQuery query(db);
    query.prepare(QStringLiteral("EXECUTE PROCEDURE CONFIGURATION_SELECT(?)"));
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return {};
    return query.value(QStringLiteral("VALUE_STR_FIELD")).toString().trimmed();
}
} // namespace

QString TdmAppUpdate::ReadDbLanguage() {
    return ReadConfigText(db_, QStringLiteral("DB_LANGUAGE"));
}

QString TdmAppUpdate::ReadDbVersion() {
    return ReadConfigText(db_, QStringLiteral("DB_VERSION"));
}

namespace {
// Quoting keeps the exact case of a name and allows special characters; a quote inside is doubled,
// so A"B becomes "A""B".
QString Quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// Runs a catalogue query; every row's columns as texts.
QList<QStringList> CatalogueRows(QSqlDatabase& db, const QString& sql, QString& error) {
    QList<QStringList> rows;
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        // Set only on failure and not cleared on success, so an error from an earlier query
        // survives later ones that share the variable.
        error = query.lastError().text();
        return rows;
    }
    while (query.next()) {
        QStringList row;
        // Trimming removes the blanks that pad catalogue names, which would otherwise end up
        // inside the quoted identifiers. A NULL column becomes an empty text.
        for (int i = 0; i < query.record().count(); ++i)
            row.append(query.value(i).toString().trimmed());
        rows.append(row);
    }
    return rows;
}

bool Compiles(QSqlDatabase& db, const QString& sql, QString& why) {
    QSqlQuery query(db);
    if (query.prepare(sql))
        return true;
    // simplified() folds a message of several lines into one, so that each finding stays on one
    // line of the report.
    why = query.lastError().databaseText().simplified();
    return false;
}
} // namespace

// A failed catalogue query sets error while the remaining passes still run, so an empty list means
// "nothing invalid" only when error is empty too.
QStringList TdmAppUpdate::InvalidModules(QString& error) {
    error.clear();
    QStringList names;
    // What the engine itself marks invalid (a module it never checked
    // counts as invalid too)…
    for (const QStringList& row : CatalogueRows(
             db_,
             QStringLiteral("SELECT 'procedure ' || RDB$PROCEDURE_NAME FROM RDB$PROCEDURES "
                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VALID_BLR IS DISTINCT FROM 1 "
                            "UNION ALL SELECT 'trigger ' || RDB$TRIGGER_NAME FROM RDB$TRIGGERS "
                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VALID_BLR IS DISTINCT FROM 1"),
             error))
        names.append(row.value(0).simplified());
    // …and what no longer compiles: the engine keeps the flag set on a
    // procedure whose source reads a parameter that a changed procedure no
    // longer has. Statements are only prepared, never run: preparing loads
    // the procedure, and the triggers of the table the statement changes.
    for (const QStringList& row : CatalogueRows(
             db_,
             QStringLiteral("SELECT P.RDB$PROCEDURE_NAME, (SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS A "
                            "WHERE A.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME AND A.RDB$PARAMETER_TYPE = 0 "
                            "AND A.RDB$PACKAGE_NAME IS NULL) FROM RDB$PROCEDURES P "
                            "WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 AND P.RDB$PACKAGE_NAME IS NULL"),
             error)) {
        // One placeholder per input parameter (type 0), since the call must have the right number
        // of arguments to compile: two inputs give "(?,?)", none gives no brackets at all.
        QStringList marks;
        for (int i = row.value(1).toInt(); i > 0; --i)
            marks.append(QStringLiteral("?"));
        const QString call =
            marks.isEmpty() ? QString() : QLatin1Char('(') + marks.join(',') + QLatin1Char(')');
        QString why;
        if (!Compiles(db_, QStringLiteral("EXECUTE PROCEDURE %1%2").arg(Quoted(row.value(0)), call), why))
            names.append(QStringLiteral("procedure %1: %2").arg(row.value(0), why));
    }
    for (const QStringList& row :
         CatalogueRows(db_,
                       QStringLiteral(
                           "SELECT DISTINCT T.RDB$RELATION_NAME, (SELECT FIRST 1 F.RDB$FIELD_NAME FROM "
                           "RDB$RELATION_FIELDS F JOIN RDB$FIELDS D ON D.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE "
                           "WHERE F.RDB$RELATION_NAME = T.RDB$RELATION_NAME AND D.RDB$COMPUTED_BLR IS NULL "
                           "ORDER BY F.RDB$FIELD_POSITION) FROM RDB$TRIGGERS T "
                           "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = T.RDB$RELATION_NAME "
                           "WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"),
                       error)) {
        const QString table = Quoted(row.value(0));
        const QString column = Quoted(row.value(1));
        // One statement each for delete, insert and update, to reach the triggers of all three
        // events. The column is the first one that is not computed, as a computed column cannot be
        // assigned; a table without such a column gets only the DELETE.
        QStringList statements{QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(table)};
        if (!row.value(1).isEmpty())
            statements << QStringLiteral("INSERT INTO %1 (%2) VALUES (NULL)").arg(table, column)
                       << QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(table, column);
        for (const QString& sql : statements) {
            QString why;
            if (!Compiles(db_, sql, why)) {
                names.append(QStringLiteral("triggers of %1: %2").arg(row.value(0), why));
                // One finding per table is enough; the remaining statements could repeat the same
                // message.
                break;
            }
        }
    }
    // The first pass names procedures without their package, so equal names from two packages give
    // equal lines.
    names.removeDuplicates();
    return names;
}

// Runs the files as one list of statements and names the file in which an error arose. An empty
// stampVersion leaves the recorded version untouched, as the base scripts need.
bool TdmAppUpdate::RunFiles(const QList<TScriptFile>& files, const QString& language,
                            const QString& stampVersion, QString& error) {
    error.clear();
    // All files of a step form one run, so the step's transaction spans them
    // up to each "COMMIT WORK".
    QList<TSqlStatement> statements;
    QList<int> fileOfStatement;
    for (int f = 0; f < files.size(); ++f) {
        TResultRec split;
        // Every file is split before anything runs, so a file that cannot be split stops the step
        // while the database is still unchanged.
        const QList<TSqlStatement> part = TSqlScript::Split(ApplyLanguage(files.at(f).Text, language), split);
        if (!split.IsOk) {
            error = QStringLiteral("%1: %2").arg(files.at(f).Name, split.Info);
            return false;
        }
        statements += part;
        // Keeps one entry per statement. Files with 3 and 2 statements give 0,0,0,1,1, and the
        // version stamp adds -1, which belongs to no file.
        fileOfStatement.insert(fileOfStatement.size(), part.size(), f);
    }
    if (!stampVersion.isEmpty()) {
        // The version text is checked above to be four numbers, so it can
        // stand in the statement.
        statements.append(TSqlStatement{
            QStringLiteral("UPDATE CONFIGURATION SET VALUE_STR_FIELD = '%1' WHERE KEY_FIELD = 'DB_VERSION'")
                .arg(stampVersion),
            0, false});
        fileOfStatement.append(-1);
    }
    TResultRec run;
    TSqlScript::Run(db_, statements, run);
    if (run.IsOk)
        return true;
    // Value is taken as the index of the failing statement. In the example above, 4 leads to the
    // second file; the stamp or an index outside the list gives the message without a file name.
    const int index = run.Value;
    const int file = index >= 0 && index < fileOfStatement.size() ? fileOfStatement.at(index) : -1;
    error = file >= 0 ? QStringLiteral("%1: %2").arg(files.at(file).Name, run.Info) : run.Info;
    return false;
}

bool TdmAppUpdate::RunUpgradeStep(const QList<TScriptFile>& script, const QString& language, QString& error,
                                  const QString& nextVersion) {
    // RunFiles puts this text straight into an SQL literal, so it has to be checked before the
    // call. An empty text must not pass either, as the step would then run without recording its
    // version.
    if (!IsVersion(nextVersion)) {
        error = QStringLiteral("Invalid target version \"%1\".").arg(nextVersion);
        return false;
    }
    return RunFiles(script, language, nextVersion, error);
}

bool TdmAppUpdate::RunUpgradeStep(const QString& script, const QString& language, QString& error,
                                  const QString& nextVersion) {
    return RunUpgradeStep(QList<TScriptFile>{TScriptFile{QStringLiteral("script"), script}}, language, error,
                          nextVersion);
}

bool TdmAppUpdate::RunBaseScripts(QString& error) {
    const QList<TScriptFile> base = BaseScript();
    if (base.isEmpty()) {
        error = QStringLiteral("The program carries no base scripts.");
        return false;
    }
    // The empty language keeps the character set and collation as the scripts have them, and the
    // empty version adds no stamp.
    return RunFiles(base, QString(), QString(), error);
}

// IsOk is set only at the very end, after the module check. ValueVar holds the version reached so
// far and Value grows by one with each completed step, so the caller can see how far a failed
// upgrade came. A version that cannot be upgraded and a refusal by the user both return without a
// message.
void TdmAppUpdate::UpgradeDatabase(const QString& dbVersion, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const QString version = dbVersion.trimmed();
    result.ValueVar = version;
    if (!IsUpgradable(version))
        return;
    if (askUser_ && !askUser_())
        return;
    if (!db_.isOpen()) {
        result.Info = QStringLiteral("The database is not connected.");
        return;
    }
    // Cleared first, so that messages of this run cannot name the copy of an earlier one.
    copyPath_.clear();
    if (makeCopy_) {
        QString error;
        // Must come before the first step, as the copy is to hold the old state; if it fails, no
        // script is run. Without a makeCopy_ hook the upgrade goes on without a copy.
        if (!makeCopy_(version, copyPath_, error)) {
            result.Info = FormatMessageText(strtxtAppUpdateCopyFailed(), {error});
            return;
        }
    }
    const auto withCopy = [this](const QString& text) {
        return copyPath_.isEmpty()
                   ? text
                   : text + QStringLiteral("\n\n") + FormatMessageText(strtxtAppUpdateCopy(), {copyPath_});
    };
    const QString language = ReadDbLanguage();
    const QString target = TargetVersion();
    QString current = version;
    while (CompareVersions(current, target) < 0) {
        const QString next = NextVersion(current);
        const QList<TScriptFile> script = StepScript(current);
        // An empty list ends the upgrade here; the steps before it stay applied, and ValueVar
        // names the version they reached.
        if (script.isEmpty()) {
            result.Info =
                withCopy(QStringLiteral("Upgrade %1 -> %2: the program carries no script for this step.")
                             .arg(current, next));
            return;
        }
        if (onStep_)
            onStep_(current, next);
        QString error;
        if (!RunUpgradeStep(script, language, error, next)) {
            result.Info = withCopy(QStringLiteral("Upgrade %1 -> %2 failed.\n%3").arg(current, next, error));
            return;
        }
        // Moves on only after success, so a failed step is neither counted nor shown as reached.
        ++result.Value;
        current = next;
        result.ValueVar = current;
    }
    // The attachment that ran the steps still holds the modules as they
    // were before; a fresh one reads them from the database.
    db_.close();
    QString error;
    // If reopening fails, the list stays empty and the connection's own error is reported instead,
    // so a check that never ran does not pass as a good result.
    const QStringList invalid = db_.open() ? InvalidModules(error) : QStringList();
    if (!db_.isOpen())
        error = db_.lastError().text();
    // An error takes the place of the list, which may be incomplete then. The steps remain applied
    // even though the result is not OK.
    if (!invalid.isEmpty() || !error.isEmpty()) {
        result.Info = withCopy(FormatMessageText(
            strtxtAppUpdateInvalid(), {error.isEmpty() ? invalid.join(QLatin1Char('\n')) : error}));
        return;
    }
    result.IsOk = true;
}

/*
 * Brings a database from its stored version up to the program's by running SQL scripts carried in
 * the program's resources, and runs the base scripts. Script texts pass through the language
 * rewrite, are split into statements and run as one list on db_. UpgradeDatabase goes one version
 * at a time; each step ends by storing the version it reached, which is where a later upgrade
 * starts. A version is always four numbers with dots, and every parse of one goes through
 * VersionParts.
 */
#include "cAppUpdate.h"

#include "cConnectionFb.h"
#include "uHelpFunctions.h"
#include "uSqlScript.h"
#include "uVersion.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

const QString kScriptRoot = QStringLiteral(":/database/");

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
    // The name order is the order in which the files run. It compares text, so "10.sql" comes
    // before "2.sql" and numbers in file names need leading zeros.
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

// A QSqlDatabase copy refers to the same connection, so this works on the application's shared
// one.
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

// Both limits are included.
bool TdmAppUpdate::IsUpgradable(const QString& version) {
    return IsVersion(version) && CompareVersions(version, QLatin1String(kFirstUpgradableVersion)) >= 0 &&
           CompareVersions(version, QLatin1String(kLastStepVersion)) <= 0;
}

// An empty version counts as a match. ReadDbVersion also returns empty text when the database is
// closed or the query fails, so a true result doesn't prove that a version was read.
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
    // The folder listing is not in numeric order, so it is sorted by version here.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return CompareVersions(a, b) < 0; });
    return versions;
}

QList<TScriptFile> TdmAppUpdate::BaseScript() {
    return ReadFolder(kScriptRoot + QStringLiteral("base"));
}

QList<TScriptFile> TdmAppUpdate::StepScript(const QString& version) {
    // Only four dotted numbers may become part of the folder path.
    if (!IsVersion(version))
        return {};
    return ReadFolder(kScriptRoot + QStringLiteral("steps/") + version);
}

// For DEUTSCH, "CHARACTER SET WIN1250 COLLATE PXW_PLK" becomes "CHARACTER SET ISO8859_1 COLLATE
// DE_DE". The language must match exactly, in upper case, while the replaced words are found in
// any case and anywhere in the script, string literals included.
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
// A closed database, a failed query, a missing row and an empty value all give empty text, so
// callers can't tell them apart.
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

bool TdmAppUpdate::RunFiles(const QList<TScriptFile>& files, const QString& language,
                            const QString& stampVersion, QString& error) {
    error.clear();
    // All files of a step form one run, so the step's transaction spans them
    // up to each "COMMIT WORK".
    QList<TSqlStatement> statements;
    // Runs parallel to statements and gives the file of each, so that an error can name it. Files
    // with three and two statements give 0, 0, 0, 1, 1, and the version stamp adds -1.
    QList<int> fileOfStatement;
    for (int f = 0; f < files.size(); ++f) {
        TResultRec split;
        const QList<TSqlStatement> part = TSqlScript::Split(ApplyLanguage(files.at(f).Text, language), split);
        // All files are split before anything runs, so a script that can't be split leaves the
        // database untouched.
        if (!split.IsOk) {
            error = QStringLiteral("%1: %2").arg(files.at(f).Name, split.Info);
            return false;
        }
        statements += part;
        fileOfStatement.insert(fileOfStatement.size(), part.size(), f);
    }
    // The stamp goes last, after the statements of the step it records. The base scripts pass an
    // empty version and get no stamp.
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
    // After a failed run, Value is used as the index of the statement concerned. The stamp or an
    // index outside the list has no file, so the message then stands without a file name.
    const int index = run.Value;
    const int file = index >= 0 && index < fileOfStatement.size() ? fileOfStatement.at(index) : -1;
    error = file >= 0 ? QStringLiteral("%1: %2").arg(files.at(file).Name, run.Info) : run.Info;
    return false;
}

bool TdmAppUpdate::RunUpgradeStep(const QList<TScriptFile>& script, const QString& language, QString& error,
                                  const QString& nextVersion) {
    // This is the check RunFiles relies on when it puts the version into its UPDATE. It also
    // refuses an empty version, which RunFiles would take as a request for no stamp.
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
    // Without a language the scripts run unchanged.
    return RunFiles(base, QString(), QString(), error);
}

// IsOk is set only once the target is reached. Value counts the completed steps and ValueVar holds
// the last version reached, also when a later step fails. A version outside the upgradable range
// or a refusal by the user returns without setting a message.
void TdmAppUpdate::UpgradeDatabase(const QString& dbVersion, TResultRec& result) {
    THelpFunctions::InitResultRec(result);
    const QString version = dbVersion.trimmed();
    result.ValueVar = version;
    if (!IsUpgradable(version))
        return;
    // With no callback set, the upgrade goes ahead without asking.
    if (askUser_ && !askUser_())
        return;
    if (!db_.isOpen()) {
        result.Info = QStringLiteral("The database is not connected.");
        return;
    }
    const QString language = ReadDbLanguage();
    const QString target = TargetVersion();
    QString current = version;
    while (CompareVersions(current, target) < 0) {
        const QString next = NextVersion(current);
        const QList<TScriptFile> script = StepScript(current);
        // Every version on the way needs a script. This also ends the loop when counting up the
        // fourth number alone can't reach the target.
        if (script.isEmpty()) {
            result.Info = QStringLiteral("Upgrade %1 -> %2: the program carries no script for this step.")
                              .arg(current, next);
            return;
        }
        if (onStep_)
            onStep_(current, next);
        QString error;
        if (!RunUpgradeStep(script, language, error, next)) {
            result.Info = QStringLiteral("Upgrade %1 -> %2 failed.\n%3").arg(current, next, error);
            return;
        }
        // Updated only after the step succeeded, so a failure leaves the last completed version in
        // the result.
        ++result.Value;
        current = next;
        result.ValueVar = current;
    }
    result.IsOk = true;
}

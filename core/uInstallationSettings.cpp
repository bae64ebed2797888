/*
 * Determines the code page and the scrambler key of an installation and hands out a cached copy.
 * Load collects the raw texts from installation.ini, lets the environment variables replace them
 * and only then checks the winners, so an overridden entry in the file is not reported. Current
 * builds a signature of the sources on each call and runs Load again when it differs from the
 * cached one.
 */
#include "uInstallationSettings.h"

#include "uHelpFunctions.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QStringEncoder>
#include <QtDebug>

namespace {
constexpr const char* CodePageEnv = "VAGOMIR_CODEPAGE";
constexpr const char* ScramblerKeyEnv = "VAGOMIR_SCRAMBLER_KEY";
const QString CodePageKey = QStringLiteral("CodePage");
const QString ScramblerKeyKey = QStringLiteral("ScramblerKey");

// A name is usable when Qt can build an encoder for it, so the answer depends on the encodings the
// running Qt supports.
bool IsUsableCodePage(const QString& name) {
    const QByteArray latin = name.toLatin1();
    return !name.trimmed().isEmpty() && QStringEncoder(latin.constData()).isValid();
}

// Decimal, or hexadecimal with a 0x prefix.
bool ParseKey(const QString& text, quint16& key) {
    bool ok = false;
    // Base 0 makes toUInt honour the prefix: "0xFF" gives 255.
    const uint value = text.trimmed().toUInt(&ok, 0);
    // The range is checked before the cast, which would turn 65536 into 0. On failure key is
    // untouched, so Load's default stays in force.
    if (!ok || value > 0xFFFF)
        return false;
    key = static_cast<quint16>(value);
    return true;
}

// What identifies one state of the sources, so the cache knows when to re-read.
QString SourceSignature() {
    // Time and size reveal an edited file, and the "-" makes its creation or removal count as a
    // change too.
    const QFileInfo info(TInstallationSettings::FileName());
    return info.absoluteFilePath() + '\n' + qEnvironmentVariable(CodePageEnv) + '\n' +
           qEnvironmentVariable(ScramblerKeyEnv) + '\n' +
           (info.exists() ? QString::number(info.lastModified().toMSecsSinceEpoch()) + ':' +
                                QString::number(info.size())
                          : QStringLiteral("-"));
}
} // namespace

QString TInstallationSettings::FileName() {
    return THelpFunctions::GetAppDataFolder() + QStringLiteral("installation.ini");
}

TResultRec TInstallationSettings::Load(TInstallationSettings& settings) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    // Back to the defaults first, since Current passes in the cached object with its earlier
    // values.
    settings = TInstallationSettings{};
    QStringList problems;

    QString codePage;
    QString keyText;
    // A non-empty source means that a value was found; it also names the entry in a message
    // without revealing the value.
    QString codePageSource;
    QString keySource;
    const QString iniName = FileName();
    if (QFileInfo::exists(iniName)) {
        QSettings ini(iniName, QSettings::IniFormat);
        if (ini.status() != QSettings::NoError)
            problems << QStringLiteral("%1 cannot be read").arg(iniName);
        if (ini.contains(CodePageKey)) {
            codePage = ini.value(CodePageKey).toString();
            codePageSource = QStringLiteral("%1 in %2").arg(CodePageKey, iniName);
        }
        if (ini.contains(ScramblerKeyKey)) {
            keyText = ini.value(ScramblerKeyKey).toString();
            keySource = QStringLiteral("%1 in %2").arg(ScramblerKeyKey, iniName);
        }
    }
    // A variable that is set but empty still replaces the file's entry and is then reported as
    // unusable.
    if (qEnvironmentVariableIsSet(CodePageEnv)) {
        codePage = qEnvironmentVariable(CodePageEnv);
        codePageSource = QString::fromLatin1(CodePageEnv);
    }
    if (qEnvironmentVariableIsSet(ScramblerKeyEnv)) {
        keyText = qEnvironmentVariable(ScramblerKeyEnv);
        keySource = QString::fromLatin1(ScramblerKeyEnv);
    }

    if (!codePageSource.isEmpty()) {
        if (IsUsableCodePage(codePage))
            settings.CodePage = codePage.trimmed();
        else
            problems << QStringLiteral("%1: unknown code page").arg(codePageSource);
    }
    if (!keySource.isEmpty() && !ParseKey(keyText, settings.ScramblerKey))
        problems << QStringLiteral("%1: not a number from 0 to 65535").arg(keySource);

    result.IsOk = problems.isEmpty();
    result.Info = problems.join(QStringLiteral("; "));
    return result;
}

TInstallationSettings TInstallationSettings::Current() {
    static QMutex mutex;
    static QString cachedSignature;
    static TInstallationSettings cached;
    static bool hasCache = false;

    // Held until the return value has been copied, so no thread sees the cache while Load is
    // filling it.
    const QMutexLocker lock(&mutex);
    // Taken before Load: if the file changes during loading, the next call sees another signature
    // and reads again.
    const QString signature = SourceSignature();
    if (!hasCache || signature != cachedSignature) {
        const TResultRec result = Load(cached);
        if (!result.IsOk)
            qWarning().noquote() << "Installation settings:" << result.Info;
        // Stored after a failed Load as well, so unchanged bad sources are neither reread nor
        // logged on each call.
        cachedSignature = signature;
        hasCache = true;
    }
    return cached;
}

/*
 * Builds the fixed list of interface languages and works out the default one. The constructor
 * turns each table entry into a list item whose ID is its position plus one, then looks up the
 * code from a small text file in the same table.
 */
#include "cManagerLanguages.h"

#include "cItemDBBase.h"
#include "uHelpFunctions.h"

#include <QFile>
#include <QTextStream>

#include <array>

namespace {
struct TLanguageDef {
    const char* Code;
    const char* Name;
};

// Positions are the language IDs stored in the settings; never reorder.
const std::array<TLanguageDef, 9> LanguageDefs{{
    {"PL", "Polski"},
    {"EN", "English"},
    {"DE", "Deutsch"},
    {"ES", "Español"},
    {"RO", "Romanian"},
    {"LT", "Lithuanian"},
    {"NL", "Dutch"},
    {"SK", "Slovenský"},
    {"FI", "Suomalainen"},
}};
} // namespace

TManagerLanguages* TManagerLanguages::FInstance = nullptr;

TManagerLanguages* TManagerLanguages::GetInstance() {
    if (!FInstance)
        FInstance = new TManagerLanguages();
    return FInstance;
}

void TManagerLanguages::ReleaseInstance() {
    delete FInstance;
    FInstance = nullptr;
}

QString TManagerLanguages::DbLangFileName() {
    return THelpFunctions::GetDatabaseFolder() + QStringLiteral("db_lang.tkv");
}

// Table positions count from 0 and IDs from 1: " de " is trimmed and raised to DE, found at
// position 2 and answered as 3. That leaves 0 free for unknown codes.
qint32 TManagerLanguages::LanguageIdFromCode(const QString& code) {
    const QString wanted = code.trimmed().toUpper();
    for (size_t i = 0; i < LanguageDefs.size(); ++i) {
        if (wanted == QLatin1String(LanguageDefs[i].Code))
            return static_cast<qint32>(i) + 1;
    }
    return 0;
}

TManagerLanguages::TManagerLanguages() {
    for (size_t i = 0; i < LanguageDefs.size(); ++i) {
        auto* item = new TItemDBBase(static_cast<qint32>(i) + 1, QString::fromUtf8(LanguageDefs[i].Name));
        item->SetIsModified(false);
        FLanguages.append(item);
    }
    QFile file(DbLangFileName());
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file); // also drops a byte-order mark
        // An empty file gives an empty line, which matches no code, so FDefaultLanguageId keeps
        // its initial value.
        const qint32 id = LanguageIdFromCode(stream.readLine());
        if (id > 0)
            FDefaultLanguageId = id;
    }
}

TManagerLanguages::~TManagerLanguages() {
    qDeleteAll(FLanguages);
}

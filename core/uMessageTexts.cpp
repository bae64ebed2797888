/*
 * Parses a tab-separated catalogue into one row of language texts per message and keeps a second,
 * flat list holding the text to show for each message. Loading replaces the rows and switching the
 * language changes the active number; both then run UpdateStrings to rebuild the flat list, so
 * Text is a plain index lookup. Window texts take a separate path, through a QTranslator that is
 * swapped on each switch. The shared object is created on first use and starts with the built-in
 * catalogue.
 */
#include "uMessageTexts.h"

#include "uHelpFunctions.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTranslator>

namespace {

// Indexed by language number minus one, so the order must follow the numbering: language 3 reads
// entry 2, "de". The codes also end the translator file names.
const char* const kLanguageCodes[TFormResources::LanguageCount] = {"pl", "en", "de", "es", "ro",
                                                                   "lt", "nl", "sk", "fi"};

const QString kBuiltInCatalogue = QStringLiteral(":/translations/messages.tsv");

bool IsValidLanguageId(int languageId) {
    return languageId >= 1 && languageId <= TFormResources::LanguageCount;
}

// Maps a name to its position in kMessageTextNames. That position is also the row number in FRows
// and the value of the TMessageTextId, so the names and the ids must stay in the same order.
const QHash<QString, int>& NameIndex() {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> result;
        for (int i = 0; i < kMessageTextCount; ++i)
            result.insert(QString::fromLatin1(kMessageTextNames[i]), i);
        return result;
    }();
    return index;
}

// Cells keep line breaks and tabs as "\n" and "\t" so one row stays one line.
QString Unescape(const QString& cell) {
    if (!cell.contains(QLatin1Char('\\')))
        return cell;
    QString result;
    result.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        if (c == QLatin1Char('\\') && i + 1 < cell.size()) {
            const QChar next = cell.at(i + 1);
            if (next == QLatin1Char('n')) {
                result += QLatin1Char('\n');
                ++i;
                continue;
            }
            if (next == QLatin1Char('t')) {
                result += QLatin1Char('\t');
                ++i;
                continue;
            }
            // An escaped backslash is consumed as a pair, so two backslashes followed by n give
            // one backslash and the letter n, not a line break.
            if (next == QLatin1Char('\\')) {
                result += QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        // A backslash before any other character, or at the very end of the cell, is kept as
        // written.
        result += c;
    }
    return result;
}

TResultRec Failure(const QString& info) {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    result.Info = info;
    return result;
}

} // namespace

TFormResources* TFormResources::FInstance = nullptr;

// Walks the pattern once and writes to a separate result, so inserted text is never scanned again:
// "%d: %s" with 3 and "%d" gives "3: %d".
QString FormatMessageText(const QString& pattern, const QVariantList& args) {
    QString result;
    result.reserve(pattern.size() + 16);
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%') || i + 1 >= pattern.size()) {
            result += c;
            continue;
        }
        const QChar kind = pattern.at(i + 1);
        if (kind == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++i;
        } else if (kind == QLatin1Char('s') || kind == QLatin1Char('d')) {
            if (next < args.size()) {
                const QVariant& arg = args.at(next);
                bool isNumber = false;
                // A %d argument that does not convert to an integer is inserted as its text
                // instead of as 0.
                const qlonglong number = kind == QLatin1Char('d') ? arg.toLongLong(&isNumber) : 0;
                result += isNumber ? QString::number(number) : arg.toString();
            }
            ++next;
            ++i;
        } else {
            // Only the percent sign is copied here; the character after it goes through the loop
            // on its own.
            result += c;
        }
    }
    return result;
}

QString MessageText(TMessageTextId id) {
    return TFormResources::GetInstance()->Text(id);
}

TFormResources* TFormResources::GetInstance() {
    if (!FInstance)
        FInstance = new TFormResources();
    return FInstance;
}

// Pointers from an earlier GetInstance are invalid after this. The next GetInstance builds a new
// object, with the default language active again.
void TFormResources::ReleaseInstance() {
    delete FInstance;
    FInstance = nullptr;
}

// Both lists get their full size first, so lookups by id stay in range and give empty texts even
// when the catalogue cannot be loaded.
TFormResources::TFormResources() : FRows(kMessageTextCount), FTexts(kMessageTextCount) {
    const TResultRec loaded = LoadBuiltInCatalogue();
    if (!loaded.IsOk)
        qWarning("Message texts: %s", qPrintable(loaded.Info));
    UpdateStrings();
    InstallWindowTranslator();
}

TFormResources::~TFormResources() {
    if (FTranslator)
        QCoreApplication::removeTranslator(FTranslator);
    delete FTranslator;
}

// The order matters: the flat list is refilled before the translator is swapped and the signal
// sent, because both make windows read their texts again and they must find the new language.
TResultRec TFormResources::SetActiveLanguage(int languageId) {
    if (!IsValidLanguageId(languageId))
        return Failure(QStringLiteral("Unknown interface language %1 (expected 1 to %2)")
                           .arg(languageId)
                           .arg(LanguageCount));
    FActiveLanguageId = languageId;
    UpdateStrings();
    InstallWindowTranslator();
    emit LanguageChanged(languageId);
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
    result.Value = languageId;
    return result;
}

// With language 3 active, a message shows row[2], or row[0] when that cell is empty. If both are
// empty, the text is empty too.
void TFormResources::UpdateStrings() {
    const int active = FActiveLanguageId - 1;
    const int fallback = DefaultLanguageId - 1;
    for (int i = 0; i < kMessageTextCount; ++i) {
        const TRow& row = FRows.at(i);
        FTexts[i] = row[active].isEmpty() ? row[fallback] : row[active];
    }
}

QString TFormResources::Text(TMessageTextId id) const {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= FTexts.size())
        return QString();
    return FTexts.at(index);
}

QString TFormResources::StoredText(TMessageTextId id, int languageId) const {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= FRows.size() || !IsValidLanguageId(languageId))
        return QString();
    return FRows.at(index)[languageId - 1];
}

// Fills a local table and assigns it to FRows only after the last line has passed. A name absent
// from the data ends with empty texts, not with those of the previous catalogue.
TResultRec TFormResources::LoadCatalogue(const QByteArray& data) {
    QList<TRow> rows(kMessageTextCount);
    QList<bool> seen(kMessageTextCount, false);
    const QList<QByteArray> lines = data.split('\n');
    for (qsizetype lineNo = 0; lineNo < lines.size(); ++lineNo) {
        QString line = QString::fromUtf8(lines.at(lineNo));
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Splitting comes before unescaping, so a tab written as an escape inside a text does not
        // start a new column.
        const QStringList cells = line.split(QLatin1Char('\t'));
        // The heading is recognised only on the very first line; further down, "name" is looked up
        // like any other text name.
        if (lineNo == 0 && cells.first() == QLatin1String("name"))
            continue;
        const QString where = QStringLiteral("message texts line %1: ").arg(lineNo + 1);
        if (cells.size() > LanguageCount + 1)
            return Failure(where + QStringLiteral("more than %1 language columns").arg(LanguageCount));
        const auto found = NameIndex().constFind(cells.first());
        if (found == NameIndex().constEnd())
            return Failure(where + QStringLiteral("unknown text name \"%1\"").arg(cells.first()));
        // A repeated name is refused, since its second row would overwrite cells of the first.
        if (seen.at(*found))
            return Failure(where + QStringLiteral("text name \"%1\" appears twice").arg(cells.first()));
        seen[*found] = true;
        TRow& row = rows[*found];
        // Editors may drop trailing empty cells: missing languages are empty.
        for (qsizetype column = 1; column < cells.size(); ++column)
            row[column - 1] = Unescape(cells.at(column));
    }
    FRows = rows;
    UpdateStrings();
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    result.IsOk = true;
    return result;
}

TResultRec TFormResources::LoadBuiltInCatalogue() {
    QFile file(kBuiltInCatalogue);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(QStringLiteral("cannot read %1").arg(kBuiltInCatalogue));
    return LoadCatalogue(file.readAll());
}

QString TFormResources::LanguageCode(int languageId) {
    if (!IsValidLanguageId(languageId))
        return QString();
    return QString::fromLatin1(kLanguageCodes[languageId - 1]);
}

QString TFormResources::TextName(TMessageTextId id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= kMessageTextCount)
        return QString();
    return QString::fromLatin1(kMessageTextNames[index]);
}

// Window texts follow the same rule as the named texts: a language without
// its own Linguist file shows the Polish windows. English is the language of
// the sources, so it needs no file of its own.
void TFormResources::InstallWindowTranslator() {
    // Without an application object there is nothing to install into; a later SetActiveLanguage
    // call gets here again.
    if (!QCoreApplication::instance())
        return;
    const QString folder = QStringLiteral(":/i18n");
    auto* translator = new QTranslator();
    bool loaded = translator->load(QStringLiteral("vagomir_%1").arg(LanguageCode(FActiveLanguageId)), folder);
    // English without a file must not fall back to Polish: the translator stays null and the
    // source texts show.
    if (!loaded && FActiveLanguageId != EnglishLanguageId)
        loaded = translator->load(QStringLiteral("vagomir_%1").arg(LanguageCode(DefaultLanguageId)), folder);
    if (!loaded) {
        delete translator;
        translator = nullptr;
    }
    // The old translator goes even when no new one was loaded, otherwise its language would stay
    // on screen.
    if (FTranslator) {
        QCoreApplication::removeTranslator(FTranslator);
        delete FTranslator;
    }
    FTranslator = translator;
    if (FTranslator)
        QCoreApplication::installTranslator(FTranslator);
}

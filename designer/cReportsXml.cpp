/*
 * Reads the designer's XML list of report templates, offers the templates as items and keeps the
 * chosen language in that same file. The constructor loads the bytes and the parsed document;
 * GetReports builds the item list on first use from the listed entries and, for one program name,
 * from a folder of user templates. SetLanguage changes only memory, and Save, which the destructor
 * also calls, writes the change back. Save edits the original text rather than writing out the
 * document, so the rest of the file keeps its formatting.
 */
#include "cReportsXml.h"

#include "uReportTemplateXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace {

const QString LanguageTag = QStringLiteral("LANGUAGE");

// Lets callers append a name as plain text without doubling or losing the slash.
QString WithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Keeps a real 0 apart from no number: " 2 " gives 2, while an empty text and "2a" give nullopt.
std::optional<int> ToInteger(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The element's text when it holds nothing but text; nullopt otherwise.
std::optional<QString> PlainText(const QDomElement& element) {
    if (!element.firstChildElement().isNull())
        return std::nullopt;
    return element.text();
}

// Where the text of the root's LANGUAGE child lies in the file's characters,
// so only that text is replaced. nullopt when there is no such element or it
// holds more than text.
struct TTextSpan {
    // Positions count characters of the decoded text, not bytes, and End is exclusive. If a root
    // tag of 3 characters is followed directly by the LANGUAGE start tag of 10 and the text 12,
    // Begin is 13 and End is 15.
    qsizetype Begin = 0;
    qsizetype End = 0;
    bool SelfClosing = false;
};

std::optional<TTextSpan> FindLanguageText(const QString& xml) {
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Depth 2 means a direct child of the root; an element of the same name deeper down is
            // passed over.
            if (depth != 2 || reader.name() != LanguageTag)
                continue;
            TTextSpan span;
            // The offset is used only if it stands right behind the closing bracket of the start
            // tag; otherwise a replacement could hit the wrong characters.
            span.Begin = reader.characterOffset();
            if (span.Begin < 2 || xml.at(span.Begin - 1) != QLatin1Char('>'))
                return std::nullopt;
            span.SelfClosing = xml.at(span.Begin - 2) == QLatin1Char('/');
            for (;;) {
                const auto inner = reader.readNext();
                // The reader may deliver one text in several pieces, so the loop runs on until the
                // end tag.
                if (inner == QXmlStreamReader::Characters && !span.SelfClosing)
                    continue;
                if (inner != QXmlStreamReader::EndElement)
                    return std::nullopt; // a comment, an element or an error inside
                // The reader stands after the end tag; the text ends where it begins.
                span.End = span.SelfClosing ? span.Begin
                                            : xml.lastIndexOf(QStringLiteral("</") + LanguageTag,
                                                              reader.characterOffset() - 1);
                // Also catches the -1 of a search that found nothing.
                if (span.End < span.Begin)
                    return std::nullopt;
                return span;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace

// programFolder is joined as plain text and must therefore end with a slash.
TReportsXml::TReportsXml(const QString& filePath, const QString& programFolder)
    : FilePath_(filePath.trimmed()), ListedFolder_(programFolder + QStringLiteral("printer")),
      UserFolder_(programFolder + QStringLiteral("printertpl/")) {
    QFile file(FilePath_);
    if (!file.open(QIODevice::ReadOnly)) {
        OpenFailure = {TOpenFailure::Unreadable, file.errorString(), 0, 0};
        return;
    }
    FileBytes = file.readAll();
    QString message;
    int line = 0;
    int column = 0;
    if (!Document.setContent(FileBytes, &message, &line, &column)) {
        OpenFailure = {TOpenFailure::Damaged, message, line, column};
        // A null document is what Save recognises as nothing to write, and GetReports then finds
        // no listed entries.
        Document.clear();
        return;
    }
    const QDomElement root = Document.documentElement();
    const std::optional<int> language = ToInteger(root.firstChildElement(LanguageTag).text());
    // Keeps the file's own number even when it lies outside the language range, so Save compares
    // against what is really stored; text that is no number counts as 0.
    StoredLanguage = language.value_or(0);
    // A number that is no language of the designer is treated as missing.
    if (language && *language >= LanguagePolish && *language <= LanguageGerman)
        Language_ = *language;
    ProgramName_ = root.firstChildElement(QStringLiteral("PROGRAM_NAME")).text();
}

QString TReportsXml::OpenError() const {
    switch (OpenFailure.Kind) {
    case TOpenFailure::Unreadable:
        return tr("%1 cannot be read: %2").arg(FilePath_, OpenFailure.Reason);
    case TOpenFailure::Damaged:
        return tr("%1 is damaged (line %2, column %3): %4")
            .arg(FilePath_)
            .arg(OpenFailure.Line)
            .arg(OpenFailure.Column)
            .arg(OpenFailure.Reason);
    case TOpenFailure::None:
        break;
    }
    return QString();
}

TReportsXml::~TReportsXml() {
    QString error;
    // A destructor cannot return the failure, so it goes to the log. The text is passed as an
    // argument, so percent signs in a path are not read as formats.
    if (!Save(&error))
        qWarning("%s", qPrintable(error));
}

// A blank or missing folder changes nothing. Otherwise both folders switch together, and the
// cached items are dropped so the next GetReports reads again.
void TReportsXml::UseTemplatesFolder(const QString& folder) {
    const QString trimmed = folder.trimmed();
    if (trimmed.isEmpty() || !QFileInfo(trimmed).isDir())
        return;
    ListedFolder_ = WithSeparator(trimmed);
    UserFolder_ = CommonUserTemplatesFolder();
    ItemsRead = false;
}

// The environment variable takes precedence over the system's shared data location. The folder is
// only named here, not created.
QString TReportsXml::CommonUserTemplatesFolder() {
    QString base = qEnvironmentVariable("RAPLICO_COMMON_DATA_DIR");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return WithSeparator(QDir::cleanPath(base)) + QStringLiteral("Tarvik/TKV/printertpl/");
}

// Returns a reference to the cached list, whose contents are replaced by the first call after
// UseTemplatesFolder. Listed templates come before user templates.
const QList<TReportItem>& TReportsXml::GetReports() {
    if (!ItemsRead) {
        Items = GetReportList();
        if (ProgramName_ == QLatin1String("TKV"))
            Items += ScanTemplateFolder(UserFolder_);
        ItemsRead = true;
    }
    return Items;
}

QList<TReportItem> TReportsXml::GetReportList() const {
    QList<TReportItem> items;
    const QDomElement reports = Document.documentElement().firstChildElement(QStringLiteral("REPORTS"));
    const QDir listed(ListedFolder_);
    for (QDomElement entry = reports.firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        const QDomElement id = entry.firstChildElement(QStringLiteral("ID"));
        const QDomElement name = entry.firstChildElement(QStringLiteral("NAME"));
        const std::optional<QString> file = PlainText(entry.firstChildElement(QStringLiteral("FILE")));
        if (id.isNull() || name.isNull() || !file || file->trimmed().isEmpty())
            continue;
        // filePath leaves an absolute FILE entry as it is and puts a relative one under the listed
        // folder.
        const QString path = TReportTemplateXml::ResolvePath(listed.filePath(file->trimmed()));
        if (!QFileInfo(path).isFile())
            continue;
        items.append({id.text().trimmed(), name.text().trimmed(), path});
    }
    // Integer IDs in their order; an ID that is no integer goes after them,
    // in list order, so the order is always a well-defined one.
    std::stable_sort(items.begin(), items.end(), [](const TReportItem& left, const TReportItem& right) {
        // The IDs 10, x, 2 come out as 2, 10, x: numbers compare by value, not as text.
        const std::optional<int> a = ToInteger(left.Id);
        const std::optional<int> b = ToInteger(right.Id);
        if (a && b)
            return *a < *b;
        return a.has_value() && !b.has_value();
    });
    return items;
}

QList<TReportItem> TReportsXml::ScanTemplateFolder(const QString& folder) {
    QList<TReportItem> items;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return items;
    // A folder lists its entries in no set order; by name, a template and its
    // description follow each other and each base name is seen once.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QString previous;
    bool first = true;
    for (const QFileInfo& entry : entries) {
        const QString base = entry.completeBaseName();
        // The first flag is needed because a file named just ".tinf" has an empty base name, which
        // would equal the initial value of previous.
        if (!first && base == previous)
            continue;
        first = false;
        previous = base;
        const QString templatePath = dir.filePath(base + QLatin1String(TReportTemplateXml::FileSuffix));
        QFile description(dir.filePath(base + QStringLiteral(".tinf")));
        // A template counts only together with its readable description file, since that supplies
        // the name shown.
        if (!QFileInfo(templatePath).isFile() || !description.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // Only the first line is the name. Text mode has already turned a Windows line ending into
        // the single newline removed here.
        const QString name = QString::fromUtf8(description.readLine()).remove(QLatin1Char('\n'));
        // The empty ID is what marks the item as a user template.
        items.append({QString(), name, templatePath});
    }
    return items;
}

void TReportsXml::SetLanguage(int language) {
    Language_ = language;
}

bool TReportsXml::Save(QString* error) {
    // Without a LANGUAGE element the choice lasts until the program ends.
    if (Document.isNull() || Language_ == StoredLanguage ||
        Document.documentElement().firstChildElement(LanguageTag).isNull())
        return true;
    // The three marker bytes are taken off before decoding and put back before writing, so the
    // file keeps its form.
    const bool hasBom = FileBytes.startsWith("\xEF\xBB\xBF");
    QString xml = QString::fromUtf8(hasBom ? FileBytes.mid(3) : FileBytes);
    const std::optional<TTextSpan> span = FindLanguageText(xml);
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!span)
        return fail(tr("%1 has no language to change.").arg(FilePath_));
    const QString value = QString::number(Language_);
    // A self-closing tag has no place for text: its last two characters, slash and bracket, give
    // way to a bracket, the number and an end tag.
    if (span->SelfClosing)
        xml.replace(span->Begin - 2, 2, QStringLiteral(">%1</%2>").arg(value, LanguageTag));
    else
        xml.replace(span->Begin, span->End - span->Begin, value);
    QByteArray bytes = xml.toUtf8();
    if (hasBom)
        bytes.prepend("\xEF\xBB\xBF");
    // QSaveFile replaces the target only in commit, so a failed write leaves the old file whole.
    QSaveFile file(FilePath_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(tr("%1 cannot be written: %2").arg(FilePath_, file.errorString()));
    // Updated only after the commit succeeded; a later Save, such as the destructor's, then finds
    // nothing changed, while after a failure it tries again.
    FileBytes = bytes;
    StoredLanguage = Language_;
    return true;
}

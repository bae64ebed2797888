/*
 * Holds a settings file as a DOM tree, gives access to its values by key path and writes it back
 * when something changed. The constructor creates a missing file, parses it and clears m_isBusy as
 * its last step, so after a failed load that flag keeps blocking node access, removal and saving.
 * Reads and writes reach their element through GetNode, which adds missing elements, so a mere
 * read can mark the document as modified. Save and the destructor act on that mark, and WriteFile
 * does the disk work for new and changed files alike.
 */
#include "uIniXml.h"

#include "uHelpFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QtDebug>

namespace {
constexpr int Indent = 2;

// Qt's DOM writes whatever it is given, so an element name or a text that XML
// does not allow would produce a file that can no longer be parsed. Such keys
// and values are refused instead.
bool IsXmlName(const QString& name) {
    // front() needs a non-empty string, so this test has to come first. The accepted set is
    // narrower than XML's own: a colon, for instance, is refused.
    if (name.isEmpty())
        return false;
    const QChar first = name.front();
    if (!(first.isLetter() || first == QLatin1Char('_')))
        return false;
    for (const QChar ch : name) {
        if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('-') ||
              ch == QLatin1Char('.')))
            return false;
    }
    return true;
}

// Checks UTF-16 units. Below 0x20 just tab, line feed and carriage return pass, as in XML 1.0; the
// empty text passes too, since it has nothing to refuse.
bool IsXmlText(const QString& text) {
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF)
            return false;
    }
    return true;
}
} // namespace

QString TIniXml::WriteFile(const QString& fileName, const QByteArray& content) {
    const QFileInfo existing(fileName);
    // As root every file is writable; what the owner's bits say is what the
    // user decided.
    if (existing.exists() && !existing.permissions().testFlag(QFileDevice::WriteOwner))
        return QStringLiteral("the file is read-only; it is left unchanged until it is made writable again");
    // Unbuffered, so a short write (disk full, size limit) shows in the
    // count: buffered, QSaveFile would commit the truncated file as a success.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // The file holds scrambled credentials: the owner's alone, from the
    // moment it appears under its name.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // Without a commit() the temporary file never takes the target's name, so the previous
        // contents stay in place.
        file.cancelWriting();
        return QStringLiteral("its access rights cannot be set");
    }
    const qint64 written = file.write(content);
    if (written != content.size()) {
        // The message is built before cancelWriting(), which puts its own error text in place of
        // the one wanted here. A negative count is a device error; a short one, say 4096 of 10000,
        // is described by its numbers.
        const QString error =
            written < 0
                ? file.errorString()
                : QStringLiteral("only %1 of %2 bytes could be written").arg(written).arg(content.size());
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

// The root element is required: the constructor parses this text right after writing it and
// rejects a document without a root.
QByteArray TIniXml::EmptyDocument() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIGURATION>\n</CONFIGURATION>\n");
}

// The early returns leave m_isBusy at its initial true, which is how the other methods recognise
// that there is no document.
TIniXml::TIniXml(const QString& fileName) : m_fileName(fileName.trimmed()) {
    THelpFunctions::InitResultRec(m_openResult);
    // A new file is written first and then read like an existing one, so both take the same
    // parsing path.
    if (!QFileInfo::exists(m_fileName)) {
        const QString error = TIniXml::WriteFile(m_fileName, EmptyDocument());
        if (!error.isEmpty()) {
            m_openResult.Info =
                QStringLiteral("The settings file %1 cannot be created: %2").arg(m_fileName, error);
            return;
        }
    }
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_openResult.Info =
            QStringLiteral("The settings file %1 cannot be read: %2").arg(m_fileName, file.errorString());
        return;
    }
    QString error;
    int line = 0;
    int column = 0;
    if (!m_xmlDoc.setContent(&file, &error, &line, &column)) {
        m_xmlDoc.clear();
        m_openResult.Info = QStringLiteral("The settings file %1 is damaged (line %2, column %3: %4)")
                                .arg(m_fileName)
                                .arg(line)
                                .arg(column)
                                .arg(error);
        return;
    }
    if (m_xmlDoc.documentElement().isNull()) {
        m_xmlDoc.clear();
        m_openResult.Info =
            QStringLiteral("The settings file %1 is damaged (no root element)").arg(m_fileName);
        return;
    }
    // Save puts its own declaration in front, so one kept here would appear twice. The next
    // sibling is fetched before the removal because a detached node no longer leads to it.
    // m_isModified stays false: dropping the declaration alone causes no rewrite.
    for (QDomNode node = m_xmlDoc.firstChild(); !node.isNull();) {
        const QDomNode next = node.nextSibling();
        if (node.isProcessingInstruction() && node.nodeName() == QLatin1String("xml"))
            m_xmlDoc.removeChild(node);
        node = next;
    }
    m_openResult.IsOk = true;
    m_isBusy = false;
}

// After a failed load Save would return the opening error; leaving early keeps that from being
// logged as a failed save.
TIniXml::~TIniXml() {
    if (m_isBusy || !m_isModified)
        return;
    const TResultRec result = Save();
    if (!result.IsOk)
        qWarning().noquote() << result.Info;
}

TResultRec TIniXml::Save() {
    TResultRec result;
    THelpFunctions::InitResultRec(result);
    if (m_isBusy) {
        result.Info = m_openResult.Info;
        return result;
    }
    if (!m_isModified) {
        result.IsOk = true;
        return result;
    }
    // The declaration of the read file was dropped at load: the file is
    // always written as UTF-8 and says so in the same form as a new file.
    const QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + m_xmlDoc.toByteArray(Indent);
    const QString error = TIniXml::WriteFile(m_fileName, content);
    if (!error.isEmpty()) {
        result.Info = QStringLiteral("The settings file %1 cannot be saved: %2").arg(m_fileName, error);
        return result;
    }
    // Cleared only after a successful write, so a failed save can be repeated and the destructor
    // tries once more.
    m_isModified = false;
    result.IsOk = true;
    return result;
}

// With "/" as delimiter, " DATABASE // PATH " gives DATABASE and PATH; a key of blanks and
// delimiters gives an empty list, which GetNode takes as the root.
QStringList TIniXml::SplitPath(QChar delimiter, const QString& key) {
    QStringList parts;
    for (const QString& part : key.split(delimiter)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    return parts;
}

QDomElement TIniXml::GetNode(const QString& key) {
    if (m_isBusy)
        return {};
    // Set for the duration of the walk, so each exit below must clear it again; otherwise the
    // object would behave as if it had never loaded.
    m_isBusy = true;
    QDomElement current = m_xmlDoc.documentElement();
    for (const QString& part : SplitPath(m_pathDelimiter, key)) {
        QDomElement child = current.firstChildElement(part);
        if (child.isNull()) {
            // The name is checked only when an element has to be created, so elements already in
            // the file stay reachable whatever their name. Elements added for earlier parts of the
            // path remain when a later part is refused.
            if (!IsXmlName(part)) {
                m_isBusy = false;
                return {};
            }
            child = m_xmlDoc.createElement(part);
            current.appendChild(child);
            m_isModified = true;
        }
        current = child;
    }
    m_isBusy = false;
    return current;
}

// Comments and text do not count as child elements. A null element also gives true, which is why
// ElementText tests for null separately.
bool TIniXml::IsTextOnly(const QDomElement& element) const {
    return element.firstChildElement().isNull();
}

QString TIniXml::ElementText(const QDomElement& element) const {
    // text() joins the texts of all descendants, so without this check a section would read as its
    // values run together.
    if (element.isNull() || !IsTextOnly(element))
        return {};
    return element.text();
}

QString TIniXml::ReadString(const QString& key) {
    return ElementText(GetNode(key)).trimmed();
}

// An empty text, "0x10" or a number beyond 32 bits such as "3000000000" fails the conversion and
// gives the default.
qint32 TIniXml::ReadInteger(const QString& key, qint32 defaultValue) {
    bool ok = false;
    const qint32 value = ReadString(key).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TIniXml::ReadBool(const QString& key, bool defaultValue) {
    bool ok = false;
    const qint32 value = ReadString(key).toInt(&ok, 10);
    return ok ? value > 0 : defaultValue;
}

double TIniXml::ReadFloat(const QString& key, double defaultValue) {
    QString text = ReadString(key);
    // "1,5" becomes "1.5" and parses, while "1.234,5" becomes "1.234.5" and fails. A comma is
    // therefore never a thousands separator: "1,234" reads as 1.234.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : defaultValue;
}

// The list is emptied first, so it holds no old entries even when false is returned. A missing
// section is created and gives true with an empty list.
bool TIniXml::ReadList(const QString& section, QStringList& list) {
    list.clear();
    const QDomElement node = GetNode(section);
    if (node.isNull())
        return false;
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        list << (IsTextOnly(child) ? child.text().trimmed() : child.tagName());
    return true;
}

bool TIniXml::SetElementText(const QString& key, const QString& value) {
    // Tested before GetNode, so that a refused value creates no elements.
    if (!IsXmlText(value))
        return false;
    QDomElement node = GetNode(key);
    if (node.isNull())
        return false;
    // An unchanged value does not mark the document, which spares a rewrite of the file.
    if (IsTextOnly(node) && node.text() == value)
        return true;
    // Removes child elements as well as text: writing a value to the key of a section discards
    // what the section held.
    while (!node.firstChild().isNull())
        node.removeChild(node.firstChild());
    if (!value.isEmpty())
        node.appendChild(m_xmlDoc.createTextNode(value));
    m_isModified = true;
    return true;
}

bool TIniXml::WriteString(const QString& key, const QString& value) {
    return SetElementText(key, value);
}

bool TIniXml::WriteInteger(const QString& key, qint32 value) {
    return SetElementText(key, QString::number(value));
}

bool TIniXml::WriteBool(const QString& key, bool value) {
    return SetElementText(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Fifteen digits keep binary rounding out of the text: 0.1 is stored as 0.1. With a decimal comma
// 2.5 becomes "2,5", which ReadFloat accepts under any locale.
bool TIniXml::WriteFloat(const QString& key, double value) {
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return SetElementText(key, text);
}

bool TIniXml::WriteList(const QString& section, const QStringList* list, const QString& itemName) {
    // The entries and the item name are checked before anything is removed, so a refused list
    // leaves the section as it was. The name matters only if there is an entry to write.
    if (list) {
        for (const QString& entry : *list) {
            if (!IsXmlText(entry))
                return false;
        }
    }
    if (list && !list->isEmpty() && !IsXmlName(itemName.trimmed()))
        return false;
    QDomElement node = GetNode(section);
    if (node.isNull())
        return false;
    while (!node.firstChild().isNull())
        node.removeChild(node.firstChild());
    if (list) {
        for (const QString& entry : *list) {
            QDomElement item = m_xmlDoc.createElement(itemName.trimmed());
            if (!entry.isEmpty())
                item.appendChild(m_xmlDoc.createTextNode(entry));
            node.appendChild(item);
        }
    }
    // Set without comparing old and new entries, so writing the same list again also leads to a
    // save.
    m_isModified = true;
    return true;
}

bool TIniXml::RemoveNode(const QString& parentName, const QString& name) {
    if (m_isBusy)
        return false;
    // Walks without GetNode, which would create the very elements being looked for. parentName is
    // a single element name, not a key path.
    QDomElement parent = m_xmlDoc.documentElement();
    if (!parentName.trimmed().isEmpty())
        parent = parent.firstChildElement(parentName.trimmed());
    if (parent.isNull())
        return false;
    const QDomElement child = parent.firstChildElement(name.trimmed());
    if (child.isNull())
        return false;
    parent.removeChild(child);
    m_isModified = true;
    return true;
}

#pragma once

#include "uResultRec.h"

#include <QChar>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

// An XML settings file addressed like an INI file: a key path such as
// "DATABASE/PATH" names the element PATH inside DATABASE inside the root
// element; the value is the element's text. Used for settings.tkv and the
// grid layout files.
//
// One object serves one load or one save: create, read/write, destroy. The
// file is written back only when something changed (a write, or elements a
// read created for missing keys), always atomically, so a crash during a
// save never leaves a half-written file behind.
//
// A file that exists but cannot be parsed is never touched: the object has no
// document, reads give their defaults, writes fail, and OpenResult() says
// what is wrong so the caller can show it instead of carrying on with defaults.
class TIniXml {
public:
    explicit TIniXml(const QString& fileName);
    // Saves when changed (see Save); a failure there is logged, not lost
    // silently, but callers that must know call Save() themselves first.
    ~TIniXml();
    TIniXml(const TIniXml&) = delete;
    TIniXml& operator=(const TIniXml&) = delete;

    const QString& FileName() const { return m_fileName; }
    // True when the file was read (or created) and parsed.
    bool IsLoaded() const { return !m_isBusy; }
    // Whether opening succeeded; on failure Info names the file and the
    // problem (a damaged file gives line and column of the parse error).
    const TResultRec& OpenResult() const { return m_openResult; }
    // The document changed since it was read or last saved.
    bool IsModified() const { return m_isModified; }

    // The element's text trimmed; "" when there is no document, the element
    // has child elements, or no text.
    QString ReadString(const QString& key);
    // Default when there is no document or the trimmed text is not a decimal
    // integer (this includes an element that has child elements).
    qint32 ReadInteger(const QString& key, qint32 defaultValue);
    // An integer above 0 is true, 0 or below false, anything else Default.
    bool ReadBool(const QString& key, bool defaultValue);
    // Either "," or "." is taken as the decimal separator, whatever the
    // locale; a text that is not a number (e.g. "1.234,5") gives Default.
    double ReadFloat(const QString& key, double defaultValue);
    // The entries of a list section in document order: the trimmed text of a
    // child without child elements, else the child's name. False without a
    // document.
    bool ReadList(const QString& section, QStringList& list);

    // Store the text exactly (not trimmed); false without a document.
    bool WriteString(const QString& key, const QString& value);
    bool WriteInteger(const QString& key, qint32 value);
    bool WriteBool(const QString& key, bool value);
    // Shortest text with up to 15 significant digits, with the decimal
    // separator of the current locale.
    bool WriteFloat(const QString& key, double value);
    // Empties the section and adds one ItemName element per entry; a null
    // list leaves the section empty.
    bool WriteList(const QString& section, const QStringList* list, const QString& itemName);
    // Removes the first child element Name of the root's child ParentName
    // (ParentName empty: of the root). False when either is missing.
    bool RemoveNode(const QString& parentName, const QString& name);

    // Walks the key path from the root, creating missing elements (the first
    // of same-named siblings wins); the empty path is the root. Null element
    // without a document, or when a missing part is not a valid XML name
    // (a key with blanks inside a name, say): such keys read their default
    // and cannot be written, so the file always stays parseable. Writes
    // likewise refuse texts with characters XML cannot hold.
    QDomElement GetNode(const QString& key);
    // The non-empty, trimmed parts of a key path.
    static QStringList SplitPath(QChar delimiter, const QString& key);

    // Writes the document when it changed, atomically (temporary file renamed
    // over the old one). IsOk true when nothing needed saving or the save
    // succeeded; otherwise Info says why and the old file is unchanged.
    TResultRec Save();
    // Forgets the changes made so far: destroying the object then leaves the
    // file as it was. For callers that must write all their keys or none.
    void DiscardChanges() { m_isModified = false; }

    // Replaces fileName with content in one step (temporary file renamed over
    // it), readable and writable by its owner only. A file whose owner has no
    // write permission is refused. Empty when written, else why not.
    static QString WriteFile(const QString& fileName, const QByteArray& content);

    // The contents of a new file: the XML declaration, then the empty root.
    static QByteArray EmptyDocument();

private:
    QString ElementText(const QDomElement& element) const;
    bool IsTextOnly(const QDomElement& element) const;
    bool SetElementText(const QString& key, const QString& value);

    QString m_fileName;
    QDomDocument m_xmlDoc;
    QChar m_pathDelimiter = QLatin1Char('/');
    // Set until the document is loaded; a read or write that finds it set
    // does nothing.
    bool m_isBusy = true;
    bool m_isModified = false;
    TResultRec m_openResult;
};

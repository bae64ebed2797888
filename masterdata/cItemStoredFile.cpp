/*
 * Setters for the stored file's fields. ID, size and path count any difference as a change; the
 * description goes through the virtual SameText, so a derived class can alter that rule.
 */
#include "cItemStoredFile.h"

void TStoredFile::SetIdAttributeType(qint32 value) {
    Change(m_idAttributeType, value);
}

void TStoredFile::SetDescription(const QString& value) {
    ChangeText(m_description, value);
}

void TStoredFile::SetFileSize(qint64 value) {
    Change(m_fileSize, value);
}

void TStoredFile::SetFilePath(const QString& value) {
    Change(m_filePath, value);
}

void TStoredFile::ChangeText(QString& field, const QString& value) {
    // With "note" kept, " note " changes nothing and "note" stays; " memo " is stored with its
    // blanks.
    if (SameText(field, value))
        return;
    field = value;
    SetIsModified(true);
}

bool TStoredFile::SameText(const QString& kept, const QString& value) const {
    return kept.trimmed() == value.trimmed();
}

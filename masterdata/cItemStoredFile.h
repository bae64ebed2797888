#pragma once

#include "cItemDBBase.h"

#include <QString>

// A file kept with a database row (Name is the file's name): the attribute it
// belongs to, a description, its size and, until it is stored, the disk path
// it was picked from. The files and pictures of elements and of weighings
// build on it.
//
// Sizes are 64-bit so that a file of several GiB is seen at its real size
// and refused by the size limit instead of slipping through.
class TStoredFile : public TItemDBBase {
    Q_OBJECT
public:
    qint32 IdAttributeType() const { return m_idAttributeType; }
    QString Description() const { return m_description; }
    qint64 FileSize() const { return m_fileSize; }
    QString FilePath() const { return m_filePath; }

    void SetIdAttributeType(qint32 value);
    // Blanks around the new text do not count as a change (an editor that
    // trims must not mark every row), but the text is stored as given.
    void SetDescription(const QString& value);
    void SetFileSize(qint64 value);
    void SetFilePath(const QString& value);

protected:
    TStoredFile() = default;

    template <typename T> void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }
    // Stores a text that differs from the kept one beyond blanks around it.
    void ChangeText(QString& field, const QString& value);
    // Whether value says the same as the kept text: compared trimmed on both
    // sides unless a kind of file keeps its own rule.
    virtual bool SameText(const QString& kept, const QString& value) const;

private:
    qint32 m_idAttributeType = 0;
    QString m_description;
    qint64 m_fileSize = 0;
    QString m_filePath;
};

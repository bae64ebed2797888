#pragma once

#include "cItemDBBase.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

// A file attached to a file attribute of an element (Name is the file's
// name). A file not stored yet carries the disk path it was picked from; the
// save reads its content from there.
//
// Sizes are 64-bit so that a file of several GiB is seen at its real size
// and refused by the size limit instead of slipping through.
class TElementFile : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(qint32 IdAttributeType READ IdAttributeType WRITE SetIdAttributeType)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
public:
    TElementFile();

    qint32 IdAttributeType() const { return m_idAttributeType; }
    QString Description() const { return m_description; }
    qint64 FileSize() const { return m_fileSize; }
    QString FilePath() const { return m_filePath; }

    void SetIdAttributeType(qint32 value);
    // Blanks around the text do not count as a change.
    void SetDescription(const QString& value);
    void SetFileSize(qint64 value);
    void SetFilePath(const QString& value);

protected:
    template <typename T> void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }

private:
    qint32 m_idAttributeType = 0;
    QString m_description;
    qint64 m_fileSize = 0;
    QString m_filePath;
};

// A picture of a picture attribute with its thumbnail bytes (a small JPEG
// the card shows and the save stores beside the picture).
class TElementPicture : public TElementFile {
    Q_OBJECT
public:
    TElementPicture();

    qint64 FileMiniSize() const { return m_fileMiniSize; }
    const QByteArray& PictureBytes() const { return m_pictureBytes; }

    void SetFileMiniSize(qint64 value);
    void LoadFromBytes(const QByteArray& bytes) { m_pictureBytes = bytes; }

private:
    qint64 m_fileMiniSize = 0;
    QByteArray m_pictureBytes;
};

using TElementFilePtr = std::shared_ptr<TElementFile>;
using TElementFileList = QList<TElementFilePtr>;
using TElementPicturePtr = std::shared_ptr<TElementPicture>;
using TElementPictureList = QList<TElementPicturePtr>;

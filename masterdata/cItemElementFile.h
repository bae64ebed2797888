#pragma once

#include "cItemStoredFile.h"

#include <QByteArray>
#include <QList>
#include <memory>

// A file attached to a file attribute of an element. A file not stored yet
// carries the disk path it was picked from; the save reads its content from
// there.
class TElementFile : public TStoredFile {
    Q_OBJECT
    Q_PROPERTY(qint32 IdAttributeType READ IdAttributeType WRITE SetIdAttributeType)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
public:
    TElementFile();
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

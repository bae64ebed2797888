#pragma once

#include "cItemStoredFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QIODevice;

// A file kept with an element (Name is the file's name) or shown for a
// weighing photo (Caption "Camera 1").
class TFile : public TStoredFile {
    Q_OBJECT
public:
    TFile();

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);

protected:
    // The kept text is compared as it is, the new one trimmed: a text kept
    // with blanks around it is a change when it is set again.
    bool SameText(const QString& kept, const QString& value) const override;

private:
    QString m_caption;
};

// A picture with its bytes, kept twice: as bytes for the database and as an
// in-memory stream for the image viewers.
class TFilePicture : public TFile {
    Q_OBJECT
public:
    TFilePicture();

    qint64 FileMiniSize() const { return m_fileMiniSize; }
    qint32 PhotoType() const { return m_photoType; }
    const QByteArray& PictureBytes() const { return m_pictureBytes; }
    // Positioned at 0 after every load.
    QBuffer& PictureStream() { return m_pictureStream; }

    void SetFileMiniSize(qint64 value);
    void SetPhotoType(qint32 value);
    // The whole stream from position 0; an empty (or unreadable) stream
    // leaves no bytes.
    void LoadFromStream(QIODevice& stream);
    void LoadFromBytes(const QByteArray& bytes);

private:
    qint64 m_fileMiniSize = 0;
    qint32 m_photoType = 0;
    QByteArray m_pictureBytes;
    QByteArray m_streamBytes;
    QBuffer m_pictureStream;
};

// A weighing photo as the photo list shows it.
class TFilePictureWeighting : public TFilePicture {
    Q_OBJECT
public:
    TFilePictureWeighting();

    qint32 IdWeighting() const { return m_idWeighting; }
    QString WeightNbr() const { return m_weightNbr; }
    void SetIdWeighting(qint32 value);
    void SetWeightNbr(const QString& value);

private:
    qint32 m_idWeighting = 0;
    QString m_weightNbr;
};

using TFilePtr = std::shared_ptr<TFile>;
using TFileList = QList<TFilePtr>;
using TFilePicturePtr = std::shared_ptr<TFilePicture>;
using TFilePictureList = QList<TFilePicturePtr>;
using TFilePictureWeightingPtr = std::shared_ptr<TFilePictureWeighting>;
using TFilePictureWeightingList = QList<TFilePictureWeightingPtr>;

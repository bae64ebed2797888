#pragma once

#include "cItemDBBase.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QIODevice;

// A file kept with an element (Name is the file's name) or shown for a
// weighing photo (Caption "Camera 1").
class TFile : public TItemDBBase {
    Q_OBJECT
public:
    TFile();

    qint32 IdAttributeType() const { return m_idAttributeType; }
    QString Description() const { return m_description; }
    QString Caption() const { return m_caption; }
    qint32 FileSize() const { return m_fileSize; }
    QString FilePath() const { return m_filePath; }

    void SetIdAttributeType(qint32 value);
    void SetFilePath(const QString& value);
    void SetFileSize(qint32 value);
    // Blanks around the new text do not count as a change (an editor that
    // trims must not mark every row), but the text is stored as given.
    void SetDescription(const QString& value);
    void SetCaption(const QString& value);

protected:
    template <typename T> void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }
    void ChangeText(QString& field, const QString& value);

private:
    qint32 m_idAttributeType = 0;
    QString m_description;
    QString m_caption;
    qint32 m_fileSize = 0;
    QString m_filePath;
};

// A picture with its bytes, kept twice: as bytes for the database and as an
// in-memory stream for the image viewers.
class TFilePicture : public TFile {
    Q_OBJECT
public:
    TFilePicture();

    qint32 FileMiniSize() const { return m_fileMiniSize; }
    qint32 PhotoType() const { return m_photoType; }
    const QByteArray& PictureBytes() const { return m_pictureBytes; }
    // Positioned at 0 after every load.
    QBuffer& PictureStream() { return m_pictureStream; }

    void SetFileMiniSize(qint32 value);
    void SetPhotoType(qint32 value);
    // The whole stream from position 0; an empty (or unreadable) stream
    // leaves no bytes.
    void LoadFromStream(QIODevice& stream);
    void LoadFromBytes(const QByteArray& bytes);

private:
    qint32 m_fileMiniSize = 0;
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

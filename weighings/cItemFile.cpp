#include "cItemFile.h"

#include <QIODevice>

TFile::TFile() = default;

void TFile::ChangeText(QString& field, const QString& value) {
    if (field == value.trimmed())
        return;
    field = value;
    SetIsModified(true);
}

void TFile::SetIdAttributeType(qint32 value) {
    Change(m_idAttributeType, value);
}
void TFile::SetFilePath(const QString& value) {
    Change(m_filePath, value);
}
void TFile::SetFileSize(qint32 value) {
    Change(m_fileSize, value);
}
void TFile::SetDescription(const QString& value) {
    ChangeText(m_description, value);
}
void TFile::SetCaption(const QString& value) {
    ChangeText(m_caption, value);
}

TFilePicture::TFilePicture() {
    m_pictureStream.setBuffer(&m_streamBytes);
    m_pictureStream.open(QIODevice::ReadWrite);
}

void TFilePicture::SetFileMiniSize(qint32 value) {
    Change(m_fileMiniSize, value);
}
void TFilePicture::SetPhotoType(qint32 value) {
    Change(m_photoType, value);
}

void TFilePicture::LoadFromStream(QIODevice& stream) {
    QByteArray bytes;
    if (stream.isOpen() && stream.isReadable() && stream.seek(0))
        bytes = stream.readAll();
    LoadFromBytes(bytes);
}

void TFilePicture::LoadFromBytes(const QByteArray& bytes) {
    m_pictureBytes = bytes;
    m_pictureStream.close();
    m_streamBytes = bytes;
    m_pictureStream.setBuffer(&m_streamBytes);
    m_pictureStream.open(QIODevice::ReadWrite);
    m_pictureStream.seek(0);
}

TFilePictureWeighting::TFilePictureWeighting() = default;

void TFilePictureWeighting::SetIdWeighting(qint32 value) {
    Change(m_idWeighting, value);
}
void TFilePictureWeighting::SetWeightNbr(const QString& value) {
    Change(m_weightNbr, value);
}

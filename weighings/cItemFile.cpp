/*
 * Keeps a picture's bytes and its stream in step. LoadFromStream reads the source and hands over
 * to LoadFromBytes, which replaces both copies.
 */
#include "cItemFile.h"

#include <QIODevice>

TFile::TFile() = default;

bool TFile::SameText(const QString& kept, const QString& value) const {
    return kept == value.trimmed();
}

void TFile::SetCaption(const QString& value) {
    ChangeText(m_caption, value);
}

TFilePicture::TFilePicture() {
    m_pictureStream.setBuffer(&m_streamBytes);
    m_pictureStream.open(QIODevice::ReadWrite);
}

void TFilePicture::SetFileMiniSize(qint64 value) {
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
    // QBuffer ignores setBuffer while it is open, so it is closed before the bytes are swapped.
    m_pictureStream.close();
    // The stream works on its own array, so writing through it leaves m_pictureBytes as loaded.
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

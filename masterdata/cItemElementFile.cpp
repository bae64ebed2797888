#include "cItemElementFile.h"

TElementFile::TElementFile() = default;

void TElementFile::SetIdAttributeType(qint32 value) {
    Change(m_idAttributeType, value);
}

void TElementFile::SetDescription(const QString& value) {
    if (m_description.trimmed() == value.trimmed())
        return;
    m_description = value;
    SetIsModified(true);
}

void TElementFile::SetFileSize(qint64 value) {
    Change(m_fileSize, value);
}

void TElementFile::SetFilePath(const QString& value) {
    Change(m_filePath, value);
}

TElementPicture::TElementPicture() = default;

void TElementPicture::SetFileMiniSize(qint64 value) {
    Change(m_fileMiniSize, value);
}

/*
 * A changed thumbnail size marks the picture modified through the inherited Change.
 */
#include "cItemElementFile.h"

TElementFile::TElementFile() = default;

TElementPicture::TElementPicture() = default;

void TElementPicture::SetFileMiniSize(qint64 value) {
    Change(m_fileMiniSize, value);
}

/*
 * Copies photo records and sets their fields. The setters go through Change, while CopyFrom
 * assigns its four fields directly and so raises no modified flag for them.
 */
#include "cItemPhotoDB.h"

TPhotoDB::TPhotoDB() = default;

void TPhotoDB::CopyFrom(const TPhotoDB& source) {
    AssignBase(source);
    m_idWeighting = source.m_idWeighting;
    m_cameraNbr = source.m_cameraNbr;
    m_filePath = source.m_filePath;
    m_photoType = source.m_photoType;
}

void TPhotoDB::SetIdWeighting(qint32 value) {
    Change(m_idWeighting, value);
}
void TPhotoDB::SetCameraNbr(qint32 value) {
    Change(m_cameraNbr, value);
}
void TPhotoDB::SetFilePath(const QString& value) {
    Change(m_filePath, value);
}
void TPhotoDB::SetPhotoType(qint32 value) {
    Change(m_photoType, value);
}

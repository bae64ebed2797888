/*
 * Fills one photo list from the service and lets the grid source show it. The source holds the
 * address of that list, so a reload changes the list first and tells the source afterwards.
 */
#include "cManagerPhotoWeightingList.h"

TManagerPhotoWeightingList* TManagerPhotoWeightingList::s_instance = nullptr;

TManagerPhotoWeightingList* TManagerPhotoWeightingList::GetInstance() {
    if (!s_instance)
        s_instance = new TManagerPhotoWeightingList();
    return s_instance;
}

void TManagerPhotoWeightingList::ReleaseInstance() {
    delete s_instance;
    s_instance = nullptr;
}

TManagerPhotoWeightingList::TManagerPhotoWeightingList()
    : m_dataSource(std::make_unique<TDataSourcePicturesWeighting>(&m_photos)) {}

bool TManagerPhotoWeightingList::Refresh(const QDateTime& dateStart, const QDateTime& dateStop) {
    m_filter.DateStart = dateStart;
    m_filter.DateStop = dateStop;
    // The result is held back until the grid has refreshed, so the grid follows the list after a
    // failed load too.
    const bool ok = m_service.LoadPhotos(m_filter, m_photos);
    // The grid learns the new rows in one step.
    m_dataSource->Refresh();
    return ok;
}

void TManagerPhotoWeightingList::Clear() {
    m_dataSource->Clear();
}

#pragma once

#include "cDataSourceFiles.h"
#include "cServicePhotoWeightingList.h"

#include <memory>

// The photos of the pictures page of the weighings list: the filter, the
// photos of the last refresh and the grid source over them.
class TManagerPhotoWeightingList {
public:
    static TManagerPhotoWeightingList* GetInstance();
    static void ReleaseInstance();

    TInputForRefreshList& Filter() { return m_filter; }
    TFilePictureWeightingList& Photos() { return m_photos; }
    TDataSourcePicturesWeighting& DataSource() { return *m_dataSource; }

    // Stores both dates in the filter and loads the photos of the period.
    bool Refresh(const QDateTime& dateStart, const QDateTime& dateStop);
    void Clear();

private:
    TManagerPhotoWeightingList();

    TInputForRefreshList m_filter;
    TFilePictureWeightingList m_photos;
    std::unique_ptr<TDataSourcePicturesWeighting> m_dataSource;
    TServicePhotoWeightingList m_service;

    static TManagerPhotoWeightingList* s_instance;
};

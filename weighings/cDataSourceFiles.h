#pragma once

#include "cDataSourceBase.h"
#include "cItemFile.h"

// Grid sources over file and picture lists they do not own. Deleting a row
// only flags the item, so the save can write the deletion.
template <class T> class TDataSourceFileList : public TDataSourceList<T> {
public:
    using typename TDataSourceList<T>::List;
    using TDataSourceList<T>::TDataSourceList;

    // Appends the item and answers its row.
    int AddItem(const std::shared_ptr<T>& item) {
        return this->AppendRow([this, &item] { this->ShownList()->append(item); });
    }
    void Clear() {
        this->beginResetModel();
        this->ShownList()->clear();
        this->endResetModel();
        this->SetModified(true);
    }
    // False for a row outside the list.
    bool DeleteRecord(int row) {
        std::shared_ptr<T> item = this->GetItem(row);
        if (!item)
            return false;
        item->SetIsDeleted(true);
        this->SetModified(true);
        this->NotifyRowChanged(row);
        return true;
    }
};

// 0 Id, 1 Name, 2 IdAttributeType, 3 Description, 4 FileSize, 5 modified, 6 deleted.
class TDataSourceFiles : public TDataSourceFileList<TFile> {
public:
    explicit TDataSourceFiles(TFileList* list, QObject* parent = nullptr);
    int AddFile(const TFilePtr& file) { return AddItem(file); }
    TFilePtr GetFile(int row) const { return GetItem(row); }
};

// 0 Id, 1 picture bytes, 2 Name, 3 IdAttributeType, 4 Description,
// 5 FileSize, 6 modified, 7 deleted.
class TDataSourcePictures : public TDataSourceFileList<TFilePicture> {
public:
    explicit TDataSourcePictures(TFilePictureList* list, QObject* parent = nullptr);
    int AddPicture(const TFilePicturePtr& picture) { return AddItem(picture); }
    TFilePicturePtr GetPicture(int row) const { return GetItem(row); }
};

// 0 Id, 1 IdWeighting, 2 WeightNbr, 3 picture bytes, 4 Description, 5 Name,
// 6 IdAttributeType, 7 FileSize, 8 modified, 9 deleted.
class TDataSourcePicturesWeighting : public TDataSourceFileList<TFilePictureWeighting> {
public:
    explicit TDataSourcePicturesWeighting(TFilePictureWeightingList* list, QObject* parent = nullptr);
    TFilePictureWeightingPtr GetPicture(int row) const { return GetItem(row); }
};

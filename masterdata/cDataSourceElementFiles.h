#pragma once

#include "cDataSourceBase.h"
#include "cItemElementFile.h"

// Grid of an element's files: 0 Id, 1 Name, 2 IdAttributeType, 3 Description,
// 4 FileSize, 5 IsModified, 6 IsDeleted. The element owns the list.
class TDataSourceElementFiles : public TDataSourceList<TElementFile> {
public:
    explicit TDataSourceElementFiles(TElementFileList* list, QObject* parent = nullptr);

    int AddFile(const TElementFilePtr& file);
    TElementFilePtr GetFile(int row) const { return GetItem(row); }
    // Empties the list (the stored rows stay in the database).
    void Clear();
    // Flags the file deleted; it stays in the list so the save sends the flag.
    bool DeleteRecord(int row);

private:
    TElementFileList* list_;
};

// Grid of an element's pictures: 0 Id, 1 thumbnail bytes, 2 Name,
// 3 IdAttributeType, 4 Description, 5 FileSize, 6 IsModified, 7 IsDeleted.
class TDataSourceElementPictures : public TDataSourceList<TElementPicture> {
public:
    explicit TDataSourceElementPictures(TElementPictureList* list, QObject* parent = nullptr);

    int AddPicture(const TElementPicturePtr& picture);
    TElementPicturePtr GetPicture(int row) const { return GetItem(row); }
    void Clear();
    bool DeleteRecord(int row);

private:
    TElementPictureList* list_;
};

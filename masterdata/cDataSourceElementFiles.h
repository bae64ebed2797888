#pragma once

#include "cDataSourceBase.h"
#include "cItemElementFile.h"
#include "cItemQjActivity.h"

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

// Grid of a formula's activities: 0 Id, 1 Nr, 2 IdActivity, 3 Desc, 4 Target,
// 5 Tolerance, 6 IsEnabled, 7 IsModified, 8 IsDeleted. Nr always counts the
// rows not deleted 1, 2, … in list order.
class TDataSourceQjActivities : public TDataSourceList<TItemQjActivity> {
public:
    explicit TDataSourceQjActivities(TItemQjActivityList* list, QObject* parent = nullptr);

    int AppendActivity();
    void Clear();
    TItemQjActivityPtr GetActivity(int row) const { return GetItem(row); }
    bool DeleteRecord(int row);
    // False when the row is already last / first or outside the list.
    bool MoveDown(int row);
    bool MoveUp(int row);

private:
    bool Move(int row, int delta);
    void Renumber();

    TItemQjActivityList* list_;
};

/*
 * Supplies two parallel grids, one for an element's files and one for its pictures, built from a
 * shared column template. Both write straight into the list they are given and mark themselves
 * modified after a change. Deleting flags a row and leaves it in place, while clearing really
 * empties the list.
 */
#include "cDataSourceElementFiles.h"

using namespace TDataSourceColumns;

namespace {

// The file columns, with the thumbnail column after the ID for pictures.
template <class T> QList<TDataSourceColumn<T>> FileColumns(const QList<TDataSourceColumn<T>>& afterId = {}) {
    // The order of the appends fixes the column numbers. With nothing in afterId, Name is column 1
    // and FileSize column 4; the one extra picture column moves them to 2 and 5.
    QList<TDataSourceColumn<T>> columns{TBaseColumns<T>::Id()};
    columns.append(afterId);
    columns.append(TBaseColumns<T>::Name());
    columns.append(TDataSourceColumn<T>{
        "IdAttributeType", [](const T& i) { return QVariant(i.IdAttributeType()); },
        [](T& i, const QVariant& v) { i.SetIdAttributeType(TDataSourceValues::NullAsInt(v)); }});
    columns.append(TDataSourceColumn<T>{
        "Description", [](const T& i) { return QVariant(i.Description()); },
        [](T& i, const QVariant& v) { i.SetDescription(TDataSourceValues::NullAsText(v)); }});
    // The empty second function leaves the size without a writer, so it is read from the item and
    // not set through the grid.
    columns.append(TDataSourceColumn<T>{"FileSize", [](const T& i) { return QVariant(i.FileSize()); }, {}});
    columns.append(TBaseColumns<T>::IsModified());
    columns.append(TBaseColumns<T>::IsDeleted());
    return columns;
}

} // namespace

// The list pointer is kept here as well because adding and clearing change the list directly; it
// must outlive this source.
TDataSourceElementFiles::TDataSourceElementFiles(TElementFileList* list, QObject* parent)
    : TDataSourceList<TElementFile>(list, FileColumns<TElementFile>(), parent), list_(list) {}

int TDataSourceElementFiles::AddFile(const TElementFilePtr& file) {
    // The append is passed as a function so that AppendRow decides when the list grows and can
    // answer the new row's index.
    const int row = AppendRow([this, &file] { list_->append(file); });
    SetModified(true);
    return row;
}

void TDataSourceElementFiles::Clear() {
    // The list must change between the two reset calls: the views then drop their old indexes and
    // read the rows anew.
    beginResetModel();
    list_->clear();
    endResetModel();
    SetModified(true);
}

bool TDataSourceElementFiles::DeleteRecord(int row) {
    TElementFilePtr file = GetItem(row);
    if (!file)
        return false;
    file->SetIsDeleted(true);
    SetModified(true);
    // The row count stays the same, so a row change is enough. It comes after the flag is set, so
    // a view that reads the row again sees it as deleted.
    NotifyRowChanged(row);
    return true;
}

TDataSourceElementPictures::TDataSourceElementPictures(TElementPictureList* list, QObject* parent)
    : TDataSourceList<TElementPicture>(
          list,
          FileColumns<TElementPicture>(
              {{"Picture", [](const TElementPicture& i) { return QVariant(i.PictureBytes()); }, {}}}),
          parent),
      list_(list) {}

int TDataSourceElementPictures::AddPicture(const TElementPicturePtr& picture) {
    const int row = AppendRow([this, &picture] { list_->append(picture); });
    SetModified(true);
    return row;
}

void TDataSourceElementPictures::Clear() {
    beginResetModel();
    list_->clear();
    endResetModel();
    SetModified(true);
}

bool TDataSourceElementPictures::DeleteRecord(int row) {
    TElementPicturePtr picture = GetItem(row);
    if (!picture)
        return false;
    picture->SetIsDeleted(true);
    SetModified(true);
    NotifyRowChanged(row);
    return true;
}

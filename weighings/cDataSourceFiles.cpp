/*
 * Builds the column tables of three grid sources over lists of files, pictures and weighing
 * photos. Each helper returns one column: the field name, a getter that reads the item into a
 * QVariant and, except for the picture, a way to write the grid's value back. The constructors put
 * these columns in order and pass them on with the list. That order is the column index, so it has
 * to agree with the numbering given in the header.
 */
#include "cDataSourceFiles.h"

namespace {

// Column sets shared by the three sources; each item type gets its own copy.
template <class T> TDataSourceColumn<T> IdColumn() {
    return {"Id", [](const T& i) { return QVariant(i.Id()); },
            [](T& i, const QVariant& v) { i.SetId(TDataSourceValues::NullAsInt(v)); }};
}
template <class T> TDataSourceColumn<T> NameColumn() {
    return TBaseColumns<T>::Name();
}
template <class T> TDataSourceColumn<T> AttributeTypeColumn() {
    return TDataSourceColumns::IntColumn<T>("IdAttributeType", &T::IdAttributeType, &T::SetIdAttributeType);
}
template <class T> TDataSourceColumn<T> DescriptionColumn() {
    return TDataSourceColumns::TextColumn<T>("Description", &T::Description, &T::SetDescription);
}
template <class T> TDataSourceColumn<T> FileSizeColumn() {
    // Read as a 64-bit number, so a size above 2,147,483,647 is kept; a null cell is stored as 0.
    return {"FileSize", [](const T& i) { return QVariant(i.FileSize()); },
            [](T& i, const QVariant& v) { i.SetFileSize(v.isNull() ? 0 : v.toLongLong()); }};
}
// The grid may switch the flag back on or off directly.
template <class T> TDataSourceColumn<T> ModifiedColumn() {
    return {"IsModified", [](const T& i) { return QVariant(i.IsModified()); },
            [](T& i, const QVariant& v) { i.SetIsModified(TDataSourceValues::NullAsBool(v)); }};
}
template <class T> TDataSourceColumn<T> DeletedColumn() {
    return TBaseColumns<T>::IsDeleted();
}
template <class T> TDataSourceColumn<T> PictureColumn() {
    // The setter is left empty, so the column gives out the bytes but has no way to write them
    // back.
    return {"Picture", [](const T& i) { return QVariant(i.PictureBytes()); }, {}};
}

} // namespace

TDataSourceFiles::TDataSourceFiles(TFileList* list, QObject* parent)
    : TDataSourceFileList<TFile>(list,
                                 {IdColumn<TFile>(), NameColumn<TFile>(), AttributeTypeColumn<TFile>(),
                                  DescriptionColumn<TFile>(), FileSizeColumn<TFile>(),
                                  ModifiedColumn<TFile>(), DeletedColumn<TFile>()},
                                 parent) {}

// The picture sits at index 1, which moves the columns after it one place up from
// TDataSourceFiles: Name is 1 there and 2 here.
TDataSourcePictures::TDataSourcePictures(TFilePictureList* list, QObject* parent)
    : TDataSourceFileList<TFilePicture>(list,
                                        {IdColumn<TFilePicture>(), PictureColumn<TFilePicture>(),
                                         NameColumn<TFilePicture>(), AttributeTypeColumn<TFilePicture>(),
                                         DescriptionColumn<TFilePicture>(), FileSizeColumn<TFilePicture>(),
                                         ModifiedColumn<TFilePicture>(), DeletedColumn<TFilePicture>()},
                                        parent) {}

// Description comes before Name here, unlike in the other two sources, so their indexes cannot be
// reused: Name is 5. WeightNbr has no setter and is only read.
TDataSourcePicturesWeighting::TDataSourcePicturesWeighting(TFilePictureWeightingList* list, QObject* parent)
    : TDataSourceFileList<TFilePictureWeighting>(
          list,
          {IdColumn<TFilePictureWeighting>(),
           TDataSourceColumns::IntColumn<TFilePictureWeighting>(
               "IdWeighting", &TFilePictureWeighting::IdWeighting, &TFilePictureWeighting::SetIdWeighting),
           {"WeightNbr", [](const TFilePictureWeighting& i) { return QVariant(i.WeightNbr()); }, {}},
           PictureColumn<TFilePictureWeighting>(),
           DescriptionColumn<TFilePictureWeighting>(),
           NameColumn<TFilePictureWeighting>(),
           AttributeTypeColumn<TFilePictureWeighting>(),
           FileSizeColumn<TFilePictureWeighting>(),
           ModifiedColumn<TFilePictureWeighting>(),
           DeletedColumn<TFilePictureWeighting>()},
          parent) {}

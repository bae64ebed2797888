#pragma once

#include "cItemFile.h"
#include "cItemWeighting.h"

// Reads the photos of the weighings of a period (scale and weighing type
// 0: all) for the pictures page of the weighings list.
class TServicePhotoWeightingList {
public:
    // Empties the list, then one item per stored photo: a photo kept in the
    // database shows its stored picture, one kept as a file the file's
    // picture; a file that is gone leaves the card without a picture. False
    // on a failure or without a connection; the list keeps what was read.
    bool LoadPhotos(const TInputForRefreshList& filter, TFilePictureWeightingList& list);

    // "Camera <n>", and for a photo of the first pass or of the second pass
    // "Tarring" or "Weighing" on the line above.
    static QString Caption(qint32 cameraNbr);
    static QString Description(qint32 photoType, const QString& caption);
};

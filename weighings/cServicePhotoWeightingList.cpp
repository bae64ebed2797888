/*
 * Runs one stored-procedure select for a period, scale and weighing type and turns each row it
 * returns into a picture item in the caller's list. The image comes from the row itself when no
 * file path is stored, otherwise from the file at that path. The text for an item is built in two
 * steps: the camera caption first, then the description that wraps it.
 */
#include "cServicePhotoWeightingList.h"

#include "uExceptionHandler.h"
#include "uMessageTexts.h"
#include "uWeighingListQuery.h"

#include <QFile>
#include <QSqlQuery>

using namespace WeighingListQuery;

QString TServicePhotoWeightingList::Caption(qint32 cameraNbr) {
    return strtxtServicePhotoWeightingList002().replace(QLatin1String("%d"), QString::number(cameraNbr));
}

QString TServicePhotoWeightingList::Description(qint32 photoType, const QString& caption) {
    // For photo type 1 and camera 3 the result is the first-pass text, a line break and the
    // caption for camera 3; a type other than 1 or 2 gives the caption alone.
    if (photoType == 1)
        return strtxtServicePhotoWeightingList003() + QLatin1Char('\n') + caption;
    if (photoType == 2)
        return strtxtServicePhotoWeightingList004() + QLatin1Char('\n') + caption;
    return caption;
}

bool TServicePhotoWeightingList::LoadPhotos(const TInputForRefreshList& filter,
                                            TFilePictureWeightingList& list) {
    list.clear();
    TConnectionFb* connection = OpenConnection();
    if (!connection)
        return false;
    QSqlQuery query(connection->Connection());
    // The rows are read once from start to end, so Qt need not cache earlier rows, which matters
    // when they carry whole pictures.
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("select * from WEIGHTING_PHOTO_SEARCH(0, :DATE_START, :DATE_STOP, :ID_SCALE_IN, "
                       ":ID_WEIGHTING_TYPE_IN)"));
    query.bindValue(QStringLiteral(":DATE_START"), DateParam(filter.DateStart));
    query.bindValue(QStringLiteral(":DATE_STOP"), DateParam(filter.DateStop));
    query.bindValue(QStringLiteral(":ID_SCALE_IN"), filter.IdScale);
    query.bindValue(QStringLiteral(":ID_WEIGHTING_TYPE_IN"), filter.IdWeightingType);
    if (!connection->Exec(query)) {
        TExceptionLog::Write(ErrorOf(query), QStringLiteral("EDatabaseError"),
                             QStringLiteral("TServicePhotoWeightingList.LoadPhotos"));
        return false;
    }
    while (query.next()) {
        auto photo = std::make_shared<TFilePictureWeighting>();
        photo->LoadBaseFields(query, false);
        photo->SetIdWeighting(IntOf(query, "ID_WEIGHTING"));
        photo->SetWeightNbr(TextOf(query, "WEIGHT_NBR"));
        photo->SetPhotoType(IntOf(query, "PHOTO_TYPE"));
        photo->SetCaption(Caption(IntOf(query, "CAMERA_NBR")));
        // Reads back the type and caption set just above, so it has to come after both setters.
        photo->SetDescription(Description(photo->PhotoType(), photo->Caption()));
        photo->SetFilePath(TextOf(query, "FILE_PATH"));
        if (photo->FilePath().isEmpty()) {
            photo->LoadFromBytes(query.value(QStringLiteral("FILE_PHOTO")).toByteArray());
        } else {
            QFile file(photo->FilePath());
            // A file that exists but cannot be opened is treated like a missing one: the item is
            // still appended and the load still succeeds.
            if (file.exists() && file.open(QIODevice::ReadOnly))
                photo->LoadFromStream(file);
        }
        // Cleared after the last setter and the picture load, so that a photo just read does not
        // count as edited.
        photo->SetIsModified(false);
        list.append(photo);
    }
    return true;
}

#pragma once

#include "cItemDBBase.h"

#include <QList>
#include <QString>
#include <memory>

// A camera photo of a weighing: the JPEG file on disk until the save stores
// it with its weighing (as a path or as the picture and a thumbnail).
class TPhotoDB : public TItemDBBase {
    Q_OBJECT
public:
    // Who took the photo.
    enum PhotoKind { ByScaleWindow = 0, FirstPassOrTare = 1, SecondPass = 2 };

    TPhotoDB();

    void CopyFrom(const TPhotoDB& source);

    qint32 IdWeighting() const { return m_idWeighting; }
    qint32 CameraNbr() const { return m_cameraNbr; }
    QString FilePath() const { return m_filePath; }
    qint32 PhotoType() const { return m_photoType; }

    void SetIdWeighting(qint32 value);
    void SetCameraNbr(qint32 value);
    void SetFilePath(const QString& value);
    void SetPhotoType(qint32 value);

private:
    template <typename T> void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }

    qint32 m_idWeighting = 0;
    qint32 m_cameraNbr = 0;
    QString m_filePath;
    qint32 m_photoType = ByScaleWindow;
};

using TPhotoDBPtr = std::shared_ptr<TPhotoDB>;
using TPhotoDBList = QList<TPhotoDBPtr>;

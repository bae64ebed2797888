#pragma once

#include <QString>

class QIODevice;
class QImage;

// What to shrink and where to write the JPEG.
struct TImageResizeInfo {
    QString SourceFile;
    QString TargetFile; // empty: no file
    bool Resize = false;
    qint32 MaxWidth = 0;
    qint32 MaxHeight = 0;
    QIODevice* TargetStream = nullptr; // appended at its position
};

struct TImageResizeResult {
    qint32 Width = 0;
    qint32 Height = 0;
};

// Shrinks pictures (camera snapshots, element pictures) to fit a box and
// writes them as JPEG at the encoder's default quality.
class THelperImage {
public:
    static constexpr int ThumbnailWidth = 100;
    static constexpr int ThumbnailHeight = 75;

    THelperImage() = delete;

    // Result stays 0 x 0 when the source cannot be read or nothing could be
    // written. A picture inside the box is never enlarged.
    static void ResizeImage(const TImageResizeInfo& info, TImageResizeResult& result);
    // The 100 x 75 thumbnail of a file as JPEG into stream, rewound; its
    // size in bytes. 0 and an untouched stream when the file is missing or
    // no picture.
    static qint64 MakeThumbnailStream(const QString& fileName, QIODevice& stream);

    // The size that fits the box: scale = min(maxW / w, maxH / h) in single
    // precision, each side rounded half to even.
    static void FitSize(qint32 width, qint32 height, qint32 maxWidth, qint32 maxHeight, qint32& newWidth,
                        qint32& newHeight);
    // Lanczos-3 resampling (windowed sinc), separable.
    static QImage ResampleLanczos(const QImage& source, int width, int height);
};

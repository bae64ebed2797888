/*
 * Checks thumbnails and resized files on pictures drawn into a temporary folder that is removed
 * when the test ends. The output is decoded again with QImage, so the sizes compared are those of
 * the real picture.
 */
#include "uHelperImage.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString WritePicture(const QTemporaryDir& dir, int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    const QString path =
        dir.filePath(QStringLiteral("p%1x%2.%3").arg(width).arg(height).arg(QLatin1String(format)));
    // The size is part of the name, as in p1600x1200.png, so different sizes can share a folder.
    image.save(path, format);
    return path;
}

} // namespace

TEST(PhotoThumbnail, FitsTheBoxKeepsTheAspectAndNeverEnlarges) {
    QTemporaryDir dir;
    struct Case {
        int width, height, thumbWidth, thumbHeight;
    };
    // The results fit a box of 100 by 75: 1200x1600 is limited by its height, 1200 * 75 / 1600 =
    // 56.25, giving 56, while 80x60 already fits and stays.
    for (const Case& c : {Case{1600, 1200, 100, 75}, Case{1200, 1600, 56, 75}, Case{80, 60, 80, 60},
                          Case{300, 100, 100, 33}}) {
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadWrite);
        const qint64 size =
            THelperImage::MakeThumbnailStream(WritePicture(dir, c.width, c.height, "png"), stream);
        EXPECT_GT(size, 0);
        // The stream is handed back rewound, ready to be read.
        EXPECT_EQ(stream.pos(), 0);
        QImage thumb;
        ASSERT_TRUE(thumb.loadFromData(bytes, "JPG")) << c.width << "x" << c.height;
        EXPECT_EQ(thumb.width(), c.thumbWidth) << c.width << "x" << c.height;
        EXPECT_EQ(thumb.height(), c.thumbHeight) << c.width << "x" << c.height;
    }
}

TEST(PhotoThumbnail, MissingFileWritesNothing) {
    // Existing content shows that a failed load leaves the target untouched.
    QByteArray bytes("keep");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    EXPECT_EQ(THelperImage::MakeThumbnailStream(QStringLiteral("/nonexistent/photo.jpg"), stream), 0);
    EXPECT_EQ(bytes, QByteArray("keep"));
}

TEST(PhotoThumbnail, ResizeWritesTheTargetFileAndReportsItsSize) {
    QTemporaryDir dir;
    TImageResizeInfo info;
    info.SourceFile = WritePicture(dir, 640, 480, "jpg");
    info.TargetFile = dir.filePath(QStringLiteral("out.jpg"));
    info.Resize = true;
    // The width is the limit: 640 is halved to 320, so 480 becomes 240.
    info.MaxWidth = 320;
    info.MaxHeight = 320;
    TImageResizeResult result;
    THelperImage::ResizeImage(info, result);
    EXPECT_EQ(result.Width, 320);
    EXPECT_EQ(result.Height, 240);
    EXPECT_EQ(QImage(info.TargetFile).size(), QSize(320, 240));
}

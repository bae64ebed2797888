/*
 * Shrinks a picture to fit a box and stores it as JPEG. ResizeImage drives the whole path:
 * decoding, the new size from FitSize, resampling as a horizontal and then a vertical Pass,
 * blending onto white, encoding in memory, and writing to the file, the stream or both. The result
 * sizes are filled in last, so an early return leaves them at zero.
 */
#include "uHelperImage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kLobes = 3.0;

double Sinc(double x) {
    // At the centre of the kernel the quotient would be 0 / 0; its limit there is 1.
    if (std::abs(x) < 1e-9)
        return 1.0;
    const double px = M_PI * x;
    return std::sin(px) / px;
}

double Lanczos(double x) {
    return std::abs(x) < kLobes ? Sinc(x) * Sinc(x / kLobes) : 0.0;
}

// Weights of every target position along one axis.
struct TContribution {
    int First = 0;
    std::vector<double> Weights;
};

std::vector<TContribution> Contributions(int sourceSize, int targetSize) {
    std::vector<TContribution> result(targetSize);
    const double scale = double(targetSize) / sourceSize;
    // When shrinking, the kernel is stretched so that no source pixel is skipped: 400 to 100 gives
    // scale 0.25 and a reach of 12 source pixels to each side, and filterScale turns distances
    // back into kernel units. A reach of 3 would let fine detail alias.
    const double support = scale < 1.0 ? kLobes / scale : kLobes;
    const double filterScale = scale < 1.0 ? scale : 1.0;
    for (int i = 0; i < targetSize; ++i) {
        // Pixel centres lie at half positions: at scale 0.25 target 0 is centred on 2.0, and its
        // window of -10 to 14 is cut to 0 to 14.
        const double center = (i + 0.5) / scale;
        const int first = std::max(0, int(std::floor(center - support)));
        const int last = std::min(sourceSize - 1, int(std::ceil(center + support)));
        TContribution& c = result[i];
        c.First = first;
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double w = Lanczos((j + 0.5 - center) * filterScale);
            c.Weights.push_back(w);
            sum += w;
        }
        // Weights that add up to 1 keep the brightness of a plain area, also at the borders where
        // the window is cut.
        if (sum != 0)
            for (double& w : c.Weights)
                w /= sum;
    }
    return result;
}

// The kernel has negative lobes, so a sum beside a hard edge can leave 0 to 255, and qRgba would
// keep just its low 8 bits.
int Clamp(double v) {
    return std::clamp(int(std::lround(v)), 0, 255);
}

// Resizes one axis. The other side must equal the source's, as its coordinate is used unchanged,
// and the source needs 32-bit pixels because its lines are read as QRgb.
QImage Pass(const QImage& source, int width, int height, bool horizontal) {
    QImage target(width, height, QImage::Format_ARGB32);
    const auto contributions =
        horizontal ? Contributions(source.width(), width) : Contributions(source.height(), height);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const TContribution& c = contributions[horizontal ? x : y];
            double r = 0, g = 0, b = 0, a = 0;
            for (size_t k = 0; k < c.Weights.size(); ++k) {
                const int sx = horizontal ? c.First + int(k) : x;
                const int sy = horizontal ? y : c.First + int(k);
                const QRgb px = reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx];
                const double w = c.Weights[k];
                r += w * qRed(px);
                g += w * qGreen(px);
                b += w * qBlue(px);
                a += w * qAlpha(px);
            }
            out[x] = qRgba(Clamp(r), Clamp(g), Clamp(b), Clamp(a));
        }
    }
    return target;
}

} // namespace

void THelperImage::FitSize(qint32 width, qint32 height, qint32 maxWidth, qint32 maxHeight, qint32& newWidth,
                           qint32& newHeight) {
    // The tighter side decides: 1000 x 300 into 100 x 75 takes min(0.1, 0.25) and gives 100 x 30.
    // Width and height must not be zero.
    const float scale = std::min(float(maxWidth) / float(width), float(maxHeight) / float(height));
    newWidth = qint32(std::nearbyint(float(width) * scale));
    newHeight = qint32(std::nearbyint(float(height) * scale));
}

QImage THelperImage::ResampleLanczos(const QImage& source, int width, int height) {
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    const QImage wide = Pass(argb, width, argb.height(), true);
    return Pass(wide, width, height, false);
}

void THelperImage::ResizeImage(const TImageResizeInfo& info, TImageResizeResult& result) {
    result = TImageResizeResult{};
    QImageReader reader(info.SourceFile);
    reader.setAutoTransform(false);
    QImage picture = reader.read();
    if (picture.isNull())
        return;
    const int w = picture.width();
    const int h = picture.height();
    int newWidth = w;
    int newHeight = h;
    if (info.Resize && (w > info.MaxWidth || h > info.MaxHeight) && info.MaxWidth > 0 && info.MaxHeight > 0) {
        FitSize(w, h, info.MaxWidth, info.MaxHeight, newWidth, newHeight);
        // A thin picture can round to nothing: 4000 x 10 in a 100 x 75 box gives 100 x 0.
        newWidth = std::max(1, newWidth);
        newHeight = std::max(1, newHeight);
        picture = ResampleLanczos(picture, newWidth, newHeight);
    }
    // JPEG has no transparency: flatten onto white like a bitmap would.
    QImage bitmap(picture.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        QImage source = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < source.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                const int a = qAlpha(in[x]);
                // Alpha 128 over black gives (0 + 255 * 127) / 255 = 127; alpha 0 gives plain
                // white.
                out[x] = qRgb((qRed(in[x]) * a + 255 * (255 - a)) / 255,
                              (qGreen(in[x]) * a + 255 * (255 - a)) / 255,
                              (qBlue(in[x]) * a + 255 * (255 - a)) / 255);
            }
        }
    }
    // Encoded in memory first, so a failing encoder leaves file and stream untouched.
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        if (!writer.write(bitmap))
            return;
    }
    bool written = true;
    if (!info.TargetFile.isEmpty()) {
        // QSaveFile replaces the target at commit, so a failed write leaves an older file as it
        // was.
        QSaveFile file(info.TargetFile);
        written = file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size() && file.commit();
    }
    // Runs even when the file failed; the last operand keeps that failure.
    if (info.TargetStream)
        written = info.TargetStream->write(jpeg) == jpeg.size() && written;
    if (!written)
        return;
    result.Width = newWidth;
    result.Height = newHeight;
}

qint64 THelperImage::MakeThumbnailStream(const QString& fileName, QIODevice& stream) {
    if (!QFileInfo(fileName).isFile())
        return 0;
    TImageResizeInfo info;
    info.SourceFile = fileName;
    info.Resize = true;
    info.MaxWidth = ThumbnailWidth;
    info.MaxHeight = ThumbnailHeight;
    info.TargetStream = &stream;
    TImageResizeResult result;
    ResizeImage(info, result);
    // size() counts the whole stream, so it must come in empty for the result to be the
    // thumbnail's size.
    stream.seek(0);
    return stream.size();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/resources.h"

#include <QImageReader>
#include <QResource>
#include <QPixmap>

#include <array>
#include <climits>
#include <cstring>

QString Resource::AtScale(const QString &path, qreal scale)
{
    if (scale == 1)
        return path;
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot < 0 ? path : path.left(dot)) + QStringLiteral("@%1x.png").arg(scale);
}

QImage Resource::Picture(const QString &path)
{
    // The format is the text after the last dot, such as "bmp"; with auto-detection off, only that
    // reader is asked.
    QImageReader reader(path, path.section(u'.', -1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

namespace {

// Little-endian fields of a BMP file's headers.
quint32 field32(const uchar *at) { return quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24; }
quint16 field16(const uchar *at) { return quint16(at[0] | at[1] << 8); }

} // namespace

std::optional<Resource::TBitmapInPlace> Resource::TBitmapInPlace::open(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return std::nullopt;
    return fromBytes(resource.data(), resource.size());
}

std::optional<Resource::TBitmapInPlace> Resource::TBitmapInPlace::fromBytes(const uchar *file, qint64 size)
{
    constexpr int FileHeader = 14;
    // The 14-byte file header and a 40-byte info header must both be present before any field
    // below is read.
    if (size < FileHeader + 40 || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const quint32 pixels = field32(file + 10);
    const quint32 infoSize = field32(file + FileHeader);
    const qint32 width = qint32(field32(file + FileHeader + 4));
    const qint32 height = qint32(field32(file + FileHeader + 8));
    const int depth = field16(file + FileHeader + 14);
    const quint32 compression = field32(file + FileHeader + 16);
    quint32 colours = field32(file + FileHeader + 32);
    // A negative height means the rows run top-down. INT_MIN is refused because its row count
    // would not fit the int of FSize. Only one plane, 4 or 8 bits and no compression are decoded
    // here.
    if (infoSize < 40 || width <= 0 || height == 0 || height == INT_MIN || field16(file + FileHeader + 12) != 1
        || (depth != 4 && depth != 8) || compression != 0)
        return std::nullopt;
    // A colour count of 0, or more than the depth allows, means the full palette: 16 entries at 4
    // bits, 256 at 8.
    if (colours == 0 || colours > (1u << depth))
        colours = 1u << depth;
    const qint64 palette = FileHeader + qint64(infoSize);
    // Rows are padded to whole 32-bit words. Width 13 at 4 bits is 52 bits, so (52 + 31) / 32 = 2
    // words, which is 8 bytes.
    const qint64 stride = ((qint64(width) * depth + 31) / 32) * 4;
    const qint64 rows = height < 0 ? -qint64(height) : height;
    // The palette must end before the pixels, and every row must lie inside the file; the 64-bit
    // sums keep these checks from overflowing.
    if (palette + qint64(colours) * 4 > pixels || qint64(pixels) + stride * rows > size)
        return std::nullopt;

    TBitmapInPlace bitmap;
    bitmap.FSize = QSize(width, int(rows));
    bitmap.FDepth = depth;
    // Rows are stored bottom-up unless the height is negative.
    bitmap.FBits = height < 0 ? file + pixels : file + pixels + stride * (rows - 1);
    bitmap.FStride = height < 0 ? stride : -stride;
    for (quint32 i = 0; i < colours; ++i) {
        const uchar *entry = file + palette + 4 * qint64(i);
        // Each palette entry is stored as blue, green, red and a spare byte.
        bitmap.FColours << qRgb(entry[2], entry[1], entry[0]);
    }
    return bitmap;
}

QImage Resource::TBitmapInPlace::region(const QRect &rect) const
{
    QImage image;
    region(rect, image);
    return image;
}

void Resource::TBitmapInPlace::region(const QRect &rect, QImage &image) const
{
    // A caller that passes the same image for same-sized regions keeps its pixel buffer.
    if (image.size() != rect.size() || image.format() != QImage::Format_Indexed8)
        image = QImage(rect.size(), QImage::Format_Indexed8);
    if (image.colorTable() != FColours)
        image.setColorTable(FColours);
    for (int y = 0; y < rect.height(); ++y) {
        const uchar *row = FBits + FStride * (rect.y() + y);
        uchar *out = image.scanLine(y);
        if (FDepth == 8) {
            // At 8 bits each pixel is one palette index byte, so a row part is copied as it lies.
            std::memcpy(out, row + rect.x(), size_t(rect.width()));
        } else {
            for (int x = 0, at = rect.x(); x < rect.width(); ++x, ++at)
                out[x] = at & 1 ? row[at >> 1] & 0x0f : row[at >> 1] >> 4;
        }
    }
}

QIcon Resource::ProgramIcon(int maxSize)
{
    // The sizes of :/icon/morvane-N.png, as resources.cmake lists them: known here, so that no
    // folder is listed. The pictures are read here, as QIcon::addFile would ask every image
    // plugin about each file.
    static constexpr std::array Sizes = {16, 24, 32, 36, 48, 64, 72, 96, 128, 256, 512};
    QIcon icon;
    for (const int size : Sizes)
        if (size <= maxSize)
            icon.addPixmap(QPixmap::fromImage(Picture(QStringLiteral(":/icon/morvane-%1.png").arg(size))));
    return icon;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/rasterop.h"

#include "base/error.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>

namespace RasterOp {

namespace {

constexpr quint32 Opaque = 0xff000000;

using Palette = std::array<quint32, 256>;

// The colours that the indices of a 1-bit or 8-bit image stand for, premultiplied as Qt's
// blends take them; as Qt converts them, a 1-bit image without colours is black on white.
Palette paletteOf(const QImage &image)
{
    // Every entry starts as opaque black and index 1 as opaque white, so a missing colour table, a
    // short one, or indices past its end still read black on white. Colours past 256 are ignored.
    Palette palette;
    palette.fill(Opaque);
    palette[1] = 0xffffffff;
    const QList<QRgb> colours = image.colorTable();
    for (qsizetype i = 0; i < colours.size() && i < qsizetype(palette.size()); ++i)
        palette[size_t(i)] = qPremultiply(colours[i]);
    return palette;
}

// Reads rows of an image as the 32-bit premultiplied colours that Qt's blends work on.
class RowReader {
public:
    // 32-bit formats are read in place and indexed formats through the palette built here. Any
    // other format is converted once to premultiplied ARGB32, so read's default case cannot be
    // reached.
    explicit RowReader(const QImage &image) : FImage(image)
    {
        switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            break;
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
        case QImage::Format_Indexed8:
            FPalette = paletteOf(image);
            break;
        default:
            FImage = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }

    // n pixels of row y from x on: in the image itself where its pixels are 32-bit
    // premultiplied colours already, otherwise converted into out.
    const quint32 *read(int x, int y, int n, quint32 *out) const
    {
        // The caller keeps y and x..x+n-1 inside the image; read checks neither.
        const uchar *line = FImage.constScanLine(y);
        switch (FImage.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32_Premultiplied:
            // Qt stores RGB32 pixels with a full alpha byte, which is already their premultiplied
            // form. The result then points into the reader's image and out is left untouched.
            return reinterpret_cast<const quint32 *>(line) + x;
        case QImage::Format_ARGB32:
            for (int i = 0; i < n; ++i)
                out[i] = qPremultiply(reinterpret_cast<const QRgb *>(line)[x + i]);
            break;
        case QImage::Format_Indexed8:
            for (int i = 0; i < n; ++i)
                out[i] = FPalette[line[x + i]];
            break;
        case QImage::Format_Mono:
            // Format_Mono keeps the leftmost pixel in the top bit, so pixel 10 is bit 5 of byte 1.
            // In Format_MonoLSB below, it is bit 2 of byte 1.
            for (int i = 0, b = x; i < n; ++i, ++b)
                out[i] = FPalette[(line[b >> 3] >> (7 - (b & 7))) & 1];
            break;
        case QImage::Format_MonoLSB:
            for (int i = 0, b = x; i < n; ++i, ++b)
                out[i] = FPalette[(line[b >> 3] >> (b & 7)) & 1];
            break;
        default:
            Q_UNREACHABLE();
        }
        return out;
    }

private:
    QImage FImage;
    Palette FPalette{};
};

// One row of a raster operation, as Qt's raster engine computes it for an opaque target.
template <typename Op>
void apply(quint32 *dest, const quint32 *src, int n, Op op)
{
    // op receives the destination pixel first and the source pixel second.
    for (int i = 0; i < n; ++i)
        dest[i] = op(dest[i], src[i]);
}

} // namespace

void Combine(QImage &dest, const QPoint &at, const QImage &source, const QRect &sourceRect,
             QPainter::CompositionMode mode)
{
    if (dest.format() != QImage::Format_RGB32)
        throw MorvaneError(QStringLiteral("Raster operations draw on 32-bit images only, not on format %1.")
                               .arg(int(dest.format())));
    if (mode != Copy && mode != And && mode != Or && mode != Erase && mode != NotOr)
        throw MorvaneError(QStringLiteral("Composition mode %1 is no raster operation.").arg(int(mode)));

    // The part of sourceRect inside both images, in source pixels.
    QRect from = sourceRect & source.rect();
    from &= dest.rect().translated(sourceRect.topLeft() - at);
    if (from.isEmpty())
        return;
    const QPoint to = at + (from.topLeft() - sourceRect.topLeft());

    const RowReader reader(source);
    // One scratch row for converted sources. It holds up to 256 pixels before the array moves to
    // the heap.
    QVarLengthArray<quint32, 256> row(from.width());
    uchar *bits = dest.bits();
    const int n = from.width();
    for (int y = 0; y < from.height(); ++y) {
        const quint32 *in = reader.read(from.x(), from.y() + y, n, row.data());
        // Rows are addressed through bytesPerLine because scan lines may be padded beyond width
        // times four bytes.
        quint32 *out = reinterpret_cast<quint32 *>(bits + (to.y() + y) * dest.bytesPerLine()) + to.x();
        switch (mode) {
        case Copy:
            // A plain copy is exact only from RGB32. Any other source arrives premultiplied and is
            // unpremultiplied back to plain colour.
            if (source.format() == QImage::Format_RGB32)
                std::memcpy(out, in, size_t(n) * sizeof(quint32));
            else
                apply(out, in, n, [](quint32, quint32 s) { return qUnpremultiply(s) | Opaque; });
            break;
        case And:
            // Each operation ORs in Opaque so the alpha byte of the RGB32 target stays full
            // whatever the bitwise result. NotOr of two opaque pixels would otherwise give alpha
            // zero.
            apply(out, in, n, [](quint32 d, quint32 s) { return (s & d) | Opaque; });
            break;
        case Or:
            apply(out, in, n, [](quint32 d, quint32 s) { return s | d | Opaque; });
            break;
        case Erase:
            apply(out, in, n, [](quint32 d, quint32 s) { return (s & ~d) | Opaque; });
            break;
        case NotOr:
            apply(out, in, n, [](quint32 d, quint32 s) { return (~s & ~d) | Opaque; });
            break;
        default:
            Q_UNREACHABLE();
        }
    }
}

void ComposeCard(QImage &work, const QImage &mask, const QImage &picture, const QRect &pictureRect,
                 bool highlighted)
{
    const QRect card = work.rect();
    if (work.format() != QImage::Format_RGB32 || mask.size() != card.size() || pictureRect.size() != card.size()
        || !picture.rect().contains(pictureRect)) {
        // The mask must be applied before the picture. Going through Combine also clips and
        // converts whatever formats and sizes the single pass cannot handle.
        Combine(work, QPoint(0, 0), mask, mask.rect(), highlighted ? Erase : And);
        Combine(work, QPoint(0, 0), picture, pictureRect, highlighted ? NotOr : Or);
        return;
    }
    // Both operations in one pass over the card.
    const RowReader masks(mask);
    const RowReader pictures(picture);
    QVarLengthArray<quint32, 256> m(card.width());
    QVarLengthArray<quint32, 256> p(card.width());
    uchar *bits = work.bits();
    for (int y = 0; y < card.height(); ++y) {
        const quint32 *mRow = masks.read(0, y, card.width(), m.data());
        const quint32 *pRow = pictures.read(pictureRect.x(), pictureRect.y() + y, card.width(), p.data());
        auto *out = reinterpret_cast<quint32 *>(bits + y * work.bytesPerLine());
        if (highlighted)
            for (int x = 0; x < card.width(); ++x)
                out[x] = (~pRow[x] & ~((mRow[x] & ~out[x]) | Opaque)) | Opaque;
        else
            for (int x = 0; x < card.width(); ++x)
                out[x] = (out[x] & mRow[x]) | pRow[x] | Opaque;
    }
}

void ComposeCardOverBlack(QImage &work, const QImage &mask, const QImage &picture, const QRect &pictureRect,
                          bool highlighted)
{
    const QRect card = work.rect();
    // The direct path needs exactly a 1-bit MSB-first mask and an 8-bit picture matching work.
    // Everything else is filled black and handed to ComposeCard.
    if (work.format() != QImage::Format_RGB32 || mask.format() != QImage::Format_Mono
        || picture.format() != QImage::Format_Indexed8 || mask.size() != card.size()
        || pictureRect.size() != card.size() || !picture.rect().contains(pictureRect)) {
        work.fill(Opaque);
        ComposeCard(work, mask, picture, pictureRect, highlighted);
        return;
    }
    // Over black, the normal card is its picture and the mask matters only when highlighted:
    // NOT ((mask AND NOT black) OR picture) = NOT (mask OR picture).
    const Palette colours = paletteOf(picture);
    const Palette maskColours = paletteOf(mask);
    uchar *bits = work.bits();
    for (int y = 0; y < card.height(); ++y) {
        // Indexed8 holds one byte per pixel, so the picture's column offset is added to the
        // scan-line pointer directly.
        const uchar *in = picture.constScanLine(pictureRect.y() + y) + pictureRect.x();
        auto *out = reinterpret_cast<quint32 *>(bits + y * work.bytesPerLine());
        if (highlighted) {
            const uchar *m = mask.constScanLine(y);
            for (int x = 0; x < card.width(); ++x)
                out[x] = (~colours[in[x]] & ~maskColours[(m[x >> 3] >> (7 - (x & 7))) & 1]) | Opaque;
        } else {
            for (int x = 0; x < card.width(); ++x)
                out[x] = colours[in[x]] | Opaque;
        }
    }
}

} // namespace RasterOp

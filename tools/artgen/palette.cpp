// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/palette.h"

#include <QHash>

#include <cstring>
#include <limits>

namespace Artwork {

namespace {

int Distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // This is the squared RGB distance, with alpha ignored; its largest value, 3 × 255² = 195075,
    // fits in an int.
    return dr * dr + dg * dg + db * db;
}

QRgb Mix(QRgb from, QRgb to, double t)
{
    // t = 0 gives from unchanged, and t = 0.5 gives each channel's midpoint rounded.
    auto channel = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
                channel(qBlue(from), qBlue(to)));
}

// count colours from `from` towards `to`, `to` itself excluded.
void AppendRamp(QList<QRgb> &palette, QRgb from, QRgb to, int count)
{
    for (int i = 0; i < count; ++i)
        palette.append(Mix(from, to, double(i) / count));
}

int Nearest(QRgb colour, const QList<QRgb> &palette, int edgeColours)
{
    constexpr int nearlyEqual = 24 * 24;
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int d = Distance(colour, palette[i]);
        // Edge colours always compete; any later colour is taken only within a squared distance of
        // 576, for example 24 in a single channel. Because the test is strictly less than, ties
        // keep the lower index.
        if (i >= edgeColours && d > nearlyEqual)
            continue;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

QList<QRgb> FacePalette()
{
    using namespace FaceColour;
    return {Black, White, Red, DarkRed, Pink, Rose, DarkGrey, Grey, LightGrey, PaleGrey,
            Gold, Brown, PaleYellow, Blue, Skin, Green};
}

QList<QRgb> BackPalette()
{
    using namespace BackColour;
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), brown = qRgb(120, 76, 16);
    QList<QRgb> palette;
    AppendRamp(palette, black, Navy, 32);
    AppendRamp(palette, Navy, Blue, 64);
    AppendRamp(palette, Blue, Sky, 64);
    AppendRamp(palette, Sky, white, 32);
    palette.append(white);
    AppendRamp(palette, white, Gold, 31);
    AppendRamp(palette, Gold, brown, 32);
    return palette;
}

QImage Quantized(const QImage &image, const QList<QRgb> &palette, int edgeColours)
{
    // Converting to RGB32 drops the alpha channel, as Quantized's contract allows.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage result = BlankImage(source.size(), QImage::Format_Indexed8);
    result.setColorTable(palette);
    // Most pixels share a few colours (the paper, the ink), so each colour is looked up once.
    QHash<QRgb, uchar> nearest;
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            auto found = nearest.constFind(in[x]);
            if (found == nearest.constEnd())
                found = nearest.insert(in[x], uchar(Nearest(in[x], palette, edgeColours)));
            out[x] = *found;
        }
    }
    return result;
}

QImage BlankImage(QSize size, QImage::Format format)
{
    QImage image(size, format);
    // Every byte, the padding at the end of each line included: it goes into the files.
    std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
    return image;
}

} // namespace Artwork

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/qvimagelist.h"

#include "base/error.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <algorithm>

namespace {

// Marks a cached grey form in column 0 of FDisabledBitmap; the cache is filled black, so an
// unmarked row never matches.
constexpr QRgb Magenta = 0xFFFF00FF;
// Mask colours: black where the source pixel has any alpha, white where its alpha is 0.
constexpr QRgb MaskOpaque = 0xFF000000;
constexpr QRgb MaskTransparent = 0xFFFFFFFF;

// Channel average lifted by 38 and capped, so greys come out lighter. Example: black gives 38;
// (240, 240, 240) gives 278, capped to 255.
int greyOf(QRgb pixel) { return std::min((qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3 + 38, 255); }

// Holds a guarded pointer to the list, so an icon that outlives the list draws nothing and reports
// an empty size.
class TQVImageIconEngine : public QIconEngine {
public:
    TQVImageIconEngine(TQVImageList *list, int index) : FList(list), FIndex(index) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        if (!FList)
            return;
        painter->save();
        painter->translate(rect.topLeft());
        // Example: a 16x16 list drawn into a 32x32 rect is scaled by 2.
        painter->scale(double(rect.width()) / FList->Width(), double(rect.height()) / FList->Height());
        FList->DoDraw(FIndex, *painter, 0, 0, mode != QIcon::Disabled);
        painter->restore();
    }

    // Qt's default leaves the pixmap uninitialised where the image is transparent.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Never larger than the list's images: asked for 32x32 from a 16x16 list, it answers
        // 16x16.
        return FList ? size.boundedTo(QSize(FList->Width(), FList->Height())) : QSize();
    }

    QIconEngine *clone() const override { return new TQVImageIconEngine(FList, FIndex); }

private:
    QPointer<TQVImageList> FList;
    int FIndex;
};

} // namespace

TQVImageList::TQVImageList(int width, int height, QObject *parent)
    : QObject(parent), FWidth(width), FHeight(height)
{
    if (width <= 0 || height <= 0)
        throw MorvaneError(QStringLiteral("An image list of %1 x %2 pixels cannot hold images.").arg(width).arg(height));
}

int TQVImageList::Add(const QImage &image)
{
    if (image.size() != QSize(FWidth, FHeight))
        throw MorvaneError(QStringLiteral("An image of %1 x %2 pixels does not fit the image list of %3 x %4 pixels.")
                               .arg(image.width()).arg(image.height()).arg(FWidth).arg(FHeight));
    // Stored as ARGB32 so DoDraw can read each pixel's alpha whatever the source format.
    FImages.push_back(image.convertToFormat(QImage::Format_ARGB32));
    return Count() - 1;
}

QImage TQVImageList::Image(int Index) const
{
    return Index >= 0 && Index < Count() ? FImages[Index] : QImage();
}

QIcon TQVImageList::Icon(int Index) { return QIcon(new TQVImageIconEngine(this, Index)); }

void TQVImageList::DoDraw(int Index, QPainter &painter, int X, int Y, bool Enabled)
{
    if (Index < 0 || Index >= Count())
        return;
    const QImage &source = FImages[Index];
    if (Enabled) {
        painter.drawImage(X, Y, source);
        return;
    }
    // The source is first composed over white; any alpha above 0 counts as opaque in the mask, so
    // half-transparent edges are greyed and then drawn fully opaque.
    QImage image(FWidth, FHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, source);
    QImage mask(FWidth, FHeight, QImage::Format_RGB32);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            mask.setPixel(x, y, qAlpha(source.pixel(x, y)) != 0 ? MaskOpaque : MaskTransparent);
    MakeDisabledImage(image, mask, Index);

    // The grey image where the mask is black; where it is white the background stays.
    QImage shown(FWidth, FHeight, QImage::Format_ARGB32);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            shown.setPixel(x, y, mask.pixel(x, y) == MaskOpaque ? (image.pixel(x, y) | 0xFF000000u) : 0u);
    painter.drawImage(X, Y, shown);
}

void TQVImageList::MakeDisabledImage(QImage &Image, const QImage &Mask, int Index)
{
    if (FDisabledBitmap.valid(0, Index) && FDisabledBitmap.pixel(0, Index) == Magenta) {
        // Example: with 16-pixel images, image 2's grey form is read from rows 32 to 47 of column
        // 1.
        Image = FDisabledBitmap.copy(1, Index * FHeight, FWidth, FHeight);
        return;
    }
    for (int x = 0; x < FWidth; ++x)
        for (int y = 0; y < FHeight; ++y)
            if (Mask.pixel(x, y) == MaskOpaque) {
                const int g = greyOf(Image.pixel(x, y));
                Image.setPixel(x, y, qRgb(g, g, g));
            }

    // One column wider than the images and tall enough for all of them; when Count changes, the
    // cache grows and the old content is copied in, so earlier markers and grey forms survive.
    const QSize cacheSize(FWidth + 1, FHeight * Count());
    if (FDisabledBitmap.size() != cacheSize) {
        QImage grown(cacheSize, QImage::Format_RGB32);
        grown.fill(Qt::black);
        if (!FDisabledBitmap.isNull())
            QPainter(&grown).drawImage(0, 0, FDisabledBitmap);
        FDisabledBitmap = grown;
    }
    FDisabledBitmap.setPixel(0, Index, Magenta);
    QPainter(&FDisabledBitmap).drawImage(1, Index * FHeight, Image);
}

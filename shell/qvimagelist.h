// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QObject>

#include <vector>

class QPainter;

// The menu's image list: images of one size, with alpha, handed out as icons. Drawn disabled,
// an image shows a light grey form of itself instead of Qt's own disabled rendering; each
// grey form is made once and kept in FDisabledBitmap:
//   column 0, row i: a magenta marker once image i's grey form is made;
//   column 1, row i * height: that grey form, on white where the image is transparent.
class TQVImageList : public QObject {
    Q_OBJECT

public:
    explicit TQVImageList(int width = 16, int height = 16, QObject *parent = nullptr);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }

    // Adds an image of the list's size and returns its index; raises MorvaneError for an
    // image of another size.
    int Add(const QImage &image);
    QImage Image(int Index) const;
    // An icon drawing image Index through this list; it draws nothing once the list is gone.
    QIcon Icon(int Index);

    // Draws image Index with its top-left corner at (X, Y); an index out of range draws nothing.
    void DoDraw(int Index, QPainter &painter, int X, int Y, bool Enabled);

    const QImage &DisabledBitmap() const { return FDisabledBitmap; }

private:
    // Turns Image, image Index drawn on white, into its grey form where Mask is black,
    // through the cache.
    void MakeDisabledImage(QImage &Image, const QImage &Mask, int Index);

    int FWidth;
    int FHeight;
    std::vector<QImage> FImages;
    QImage FDisabledBitmap;

    friend class TQVImageListTest;
};

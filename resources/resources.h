// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

// The pictures compiled into the program, by their resource paths. Each path ends in its
// format's suffix, so that reading it asks that format's reader alone and never loads the
// image plugins to guess.
namespace Resource {
inline const QString CardSet = QStringLiteral(":/cards/CARDSET.bmp");
inline const QString CardBack = QStringLiteral(":/cards/CARDBACK.bmp");
inline const QString CardMask = QStringLiteral(":/cards/CARDMASK.bmp");
inline const QString MenuExit = QStringLiteral(":/menu/MENU_EXIT.png");
inline const QString MenuAbout = QStringLiteral(":/menu/MENU_ABOUT.png");

// The card and menu pictures also come drawn at 1.5 and 2 times their size, for screens with
// that many device pixels to a pixel, as PNG files under Qt's naming: ":/cards/CARDSET@2x.png"
// for ":/cards/CARDSET.bmp". At scale 1 the name is path itself.
QString AtScale(const QString &path, qreal scale);

// Reads one of these pictures (or any picture file whose name ends in its format's suffix)
// as QImage(path) would, but with only the reader of that format: Qt otherwise loads every
// image plugin on the system to ask whether it knows the picture. A null image when the
// picture is missing or unreadable.
QImage Picture(const QString &path);

// A 4- or 8-bit BMP picture compiled in uncompressed, read where it lies in the program: a
// part of it is decoded when asked for, so that the whole picture never needs a copy in
// memory (the face sheet would take 0.35 MiB).
class TBitmapInPlace {
public:
    // Nothing when path is no such picture (compressed, another format or depth, damaged):
    // read it with Picture then.
    static std::optional<TBitmapInPlace> open(const QString &path);
    // The same over the bytes of a BMP file, which must outlive what is returned.
    static std::optional<TBitmapInPlace> fromBytes(const uchar *file, qint64 size);

    QSize size() const { return FSize; }
    // The pixels of rect, which must lie inside the picture, as an 8-bit image with the
    // picture's colours: what Picture(path).copy(rect) gives.
    QImage region(const QRect &rect) const;
    // The same into `into`, whose pixels are reused when it has the size and format already.
    void region(const QRect &rect, QImage &into) const;

private:
    const uchar *FBits = nullptr; // the first row of pixels in the file
    qsizetype FStride = 0;        // from one row to the next as the picture runs top-down
    QSize FSize;
    int FDepth = 0;
    QList<QRgb> FColours;
};

// The program's icon with every size it is drawn in (:/icon/morvane-N.png), up to maxSize.
QIcon ProgramIcon(int maxSize = 256);
// The window manager draws the window's icon small; larger sizes cost start-up time.
inline constexpr int WindowIconMaxSize = 64;
} // namespace Resource

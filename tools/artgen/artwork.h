// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>

// The program's pictures, drawn from scratch: the same images on every run.
//
// The card and menu pictures come at several scales: 1 for the files the program has always
// read, 1.5 and 2 for screens with that many device pixels to a pixel. A picture at a scale is
// the same drawing with more pixels (a card is CardSizeAt(scale) of faces.h).
namespace Artwork {

inline constexpr std::array<double, 3> Scales = {1, 1.5, 2};

// 949 x 388 at 1x: the 52 faces, values Ace .. King left to right, suits Clubs, Diamonds,
// Hearts, Spades top to bottom; 8-bit indexed with the 16 colours of the faces (stored as
// 4 bpp).
QImage CardSet(double scale = 1);
// 73 x 97 at 1x, 8-bit indexed with a 256-colour palette.
QImage CardBack(double scale = 1);
// 73 x 97 at 1x, one bit per pixel: 1 at the four corners (a square of the scale rounded up
// at each), 0 elsewhere; 0 black, 1 white.
QImage CardMask(double scale = 1);
// 16 x 16 at 1x, Format_ARGB32, transparent background.
QImage MenuExit(double scale = 1);
QImage MenuAbout(double scale = 1);

// The 1x sizes and those the window manager and the desktop ask for at 1.5x and 2x.
inline constexpr std::array<int, 11> IconSizes = {16, 24, 32, 36, 48, 64, 72, 96, 128, 256, 512};
// size x size, Format_ARGB32, transparent background.
QImage ProgramIcon(int size);
// The same picture as a scalable (SVG) file, for the desktop's icon theme.
QByteArray ProgramIconSvg();

// The sheet and the back on the table's green, drawn at 2x, for the documentation.
QImage Preview();

// The suffix of a picture's file name at a scale, as Qt names them: "" at 1x, "@1.5x", "@2x".
QString ScaleSuffix(double scale);

// Writes cards/CARDSET.bmp, cards/CARDBACK.bmp, cards/CARDMASK.bmp, menu/MENU_EXIT.png,
// menu/MENU_ABOUT.png, icon/morvane-N.png and icon/morvane.svg under resourceDir, creating the folders; and the
// card and menu pictures at the larger scales as PNG files with the scale's suffix
// (cards/CARDSET@2x.png). Raises MorvaneError naming the file that cannot be written.
void WriteResources(const QString &resourceDir);
void WritePreview(const QString &fileName);

} // namespace Artwork

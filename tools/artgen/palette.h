// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>

// The palettes the pictures are stored in, and the reduction of a drawing to one of them.

namespace Artwork {

// The 16 colours of the card faces; a face is drawn in exactly these colours. The first ten
// run between black, white and red, the shades that antialiased edges fall onto; the rest are
// accents, kept to the areas painted in them (see Quantized).
namespace FaceColour {
inline constexpr QRgb Black = 0xff000000;
inline constexpr QRgb White = 0xffffffff;
inline constexpr QRgb Red = 0xffd00000;
inline constexpr QRgb DarkRed = 0xff800000;
inline constexpr QRgb Pink = 0xfff0a8a8;
inline constexpr QRgb Rose = 0xffe46060;
inline constexpr QRgb DarkGrey = 0xff404040;
inline constexpr QRgb Grey = 0xff808080;
inline constexpr QRgb LightGrey = 0xffc0c0c0;
inline constexpr QRgb PaleGrey = 0xffe4e4e4;
inline constexpr QRgb Gold = 0xfff0b820;
inline constexpr QRgb Brown = 0xff966018;
inline constexpr QRgb PaleYellow = 0xfffff0b0;
inline constexpr QRgb Blue = 0xff2040b0;
inline constexpr QRgb Skin = 0xfff8d0a8;
inline constexpr QRgb Green = 0xff208040;
} // namespace FaceColour

QList<QRgb> FacePalette();
inline constexpr int FaceEdgeColours = 10;

// The colours the card back is drawn with, and its 256-colour palette: ramps from black
// through navy, blue and sky to white, and from white through gold to brown, so that its
// shading and antialiasing stay smooth.
namespace BackColour {
inline constexpr QRgb Navy = 0xff102060;
inline constexpr QRgb Blue = 0xff2850b4;
inline constexpr QRgb Sky = 0xff96b4f0;
inline constexpr QRgb Gold = FaceColour::Gold;
} // namespace BackColour

QList<QRgb> BackPalette();

// The table's green, behind the program icon's cards and the preview.
inline constexpr QRgb TableGreen = 0xff008000;

// Each pixel becomes the palette's nearest colour (no dithering), in an 8-bit indexed image
// whose colour table is the palette. Colours from index edgeColours on are taken only for a
// pixel (nearly) of that colour, so that no blend of two colours turns into a third, unrelated
// one (a red edge into brown, say). Alpha is ignored: draw on an opaque background.
QImage Quantized(const QImage &image, const QList<QRgb> &palette, int edgeColours);

// An image of all-zero bytes, so that what is written from it does not depend on memory
// left over from elsewhere.
QImage BlankImage(QSize size, QImage::Format format);

} // namespace Artwork

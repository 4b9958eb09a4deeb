// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

// Bitwise combinations of images, per colour channel, giving the same bits as QPainter's
// raster-op composition modes. Qt names the two operands source (what is drawn) and
// destination (what is already there).
//
// They run over the pixels directly rather than through QPainter: Qt hands even a small
// blend to its thread pool and waits for it, which costs more than the blend and leaves
// threads behind.
namespace RasterOp {

inline constexpr auto Copy = QPainter::CompositionMode_Source;                   // dest := src
inline constexpr auto And = QPainter::RasterOp_SourceAndDestination; // dest AND src
inline constexpr auto Or = QPainter::RasterOp_SourceOrDestination;   // dest OR src
// src AND (NOT dest)
inline constexpr auto Erase = QPainter::RasterOp_SourceAndNotDestination;
// NOT (dest OR src), written by Qt as (NOT src) AND (NOT dest)
inline constexpr auto NotOr = QPainter::RasterOp_NotSourceAndNotDestination;

// Combines the part sourceRect of source into dest, with its top-left corner at `at`; what
// falls outside either image is left out. dest must be Format_RGB32; source may be of any
// format (1-bit and 8-bit pictures through their colour tables). All is in pixels of the
// images, whatever device pixel ratio they carry, so that no pixel is scaled. Any other mode
// than the five above is refused.
void Combine(QImage &dest, const QPoint &at, const QImage &source, const QRect &sourceRect,
             QPainter::CompositionMode mode);

// Draws a card over what work holds (the pixels beneath the card, 73 x 97 or as many more as
// the pictures' scale gives it): mask is black inside the card and white at its corners,
// picture is the part pictureRect of an image.
//   normal:      work := (work AND mask) OR picture
//   highlighted: work := NOT ((mask AND NOT work) OR picture)
// With black corners in the picture, the corners keep what lay beneath, and the inside is
// the picture or, highlighted, its colour negative.
void ComposeCard(QImage &work, const QImage &mask, const QImage &picture, const QRect &pictureRect,
                 bool highlighted);

// Fills work with what ComposeCard gives over black, whatever work held: a card alone, with
// black corners. Quickest from an 8-bit picture and a 1-bit mask of work's size.
void ComposeCardOverBlack(QImage &work, const QImage &mask, const QImage &picture, const QRect &pictureRect,
                          bool highlighted);

} // namespace RasterOp

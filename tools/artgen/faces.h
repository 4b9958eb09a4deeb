// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

#include <QImage>
#include <QSize>

namespace Artwork {

inline constexpr int CardWidth = 73;
inline constexpr int CardHeight = 97;

// The pixels of a card drawn at a scale (1, 1.5, 2): 73 x 97 times the scale, a half pixel
// rounded up, so that the picture covers the whole card on the screen.
QSize CardSizeAt(double scale);

// One card face in full colour (Format_ARGB32_Premultiplied, opaque), CardSizeAt(scale), black
// at the four corners (at 1x the four corner pixels).
QImage DrawFace(TCardValue value, TCardSuit suit, double scale = 1);

// The card back in full colour, CardSizeAt(scale), black at the four corners.
QImage DrawBack(double scale = 1);

} // namespace Artwork

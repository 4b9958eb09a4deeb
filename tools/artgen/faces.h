#pragma once

#include "core/card.h"

#include <QImage>

namespace Artwork {

inline constexpr int CardWidth = 73;
inline constexpr int CardHeight = 97;

// One card face in full colour (Format_ARGB32_Premultiplied, opaque), 73 x 97, black at
// the four corner pixels.
QImage DrawFace(TCardValue value, TCardSuit suit);

// The card back in full colour, 73 x 97, black at the four corner pixels.
QImage DrawBack();

} // namespace Artwork

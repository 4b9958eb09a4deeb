// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

#include <QPainterPath>

namespace Artwork {

// The four suit symbols as filled outlines in a box one unit wide and high, centred on the
// origin, point or stem downwards.
QPainterPath SuitPath(TCardSuit suit);

constexpr bool IsRedSuit(TCardSuit suit)
{
    return suit == TCardSuit::Diamonds || suit == TCardSuit::Hearts;
}

} // namespace Artwork

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

// Two values are adjacent when their ordinals differ by exactly one; Ace and King are not.
constexpr bool IsAdjacent(TCardValue a, TCardValue b)
{
    const int difference = int(a) - int(b);
    return difference == 1 || difference == -1;
}

// A column card may go onto the waste when it is adjacent to the waste top, unless that top
// is a King, which takes nothing.
constexpr bool CanPlayOnto(TCardValue card, TCardValue wasteTop)
{
    return wasteTop != TCardValue::King && IsAdjacent(card, wasteTop);
}

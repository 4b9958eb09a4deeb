// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game.h"

// Where each card lies, read from a game's state: for whatever describes the table in words
// (the accessible cards); the rules never ask.
enum class TCardPlace : std::uint8_t {
    OffTable, // not dealt yet, or played and buried under the waste
    Board,
    Waste,    // the top card of the waste
    Stock,
};

struct TCardSituation {
    TCardPlace Place = TCardPlace::OffTable;
    // A board card with a card of its column lying over it, or a stock card under the top.
    bool Covered = false;

    bool operator==(const TCardSituation &) const = default;
};

// Raises MorvaneError for a card outside 0..51.
TCardSituation CardSituation(const TGameState &state, CardId card);

// How many cards the stock holds.
int StockCount(const TGameState &state);

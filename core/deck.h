// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// CardDeck [1..52]: the card dealt to each position; element 0 is unused.
using TCardDeck = std::array<CardId, 53>;

// The 52 cards in creation order: position i holds creation index i - 1.
TCardDeck creationOrderDeck();

// The 32-bit linear congruential generator behind every shuffle.
class TRandom {
public:
    explicit TRandom(std::uint32_t seed = 0) : FState(seed) {}
    void seed(std::uint32_t s) { FState = s; }
    std::uint32_t state() const { return FState; }
    // A value in 0..n-1, for n > 0.
    std::int32_t Random(std::int32_t n);

private:
    std::uint32_t FState;
};

// Three passes over positions 1..52, each exchanging position i with 1 + Random(51).
// Permutes the deck in place, starting from whatever order it holds.
void ShuffleDeck(TCardDeck &deck, std::uint32_t seed);

// A seed as a player writes it: a 32-bit number, decimal or hex with 0x. None for anything
// else (signs, spaces, a bare "0x", a number above 32 bits).
std::optional<std::uint32_t> ParseSeed(QStringView text);

// The low 32 bits of the monotonic clock in nanoseconds; milliseconds where that fails.
std::uint32_t ClockSeed();

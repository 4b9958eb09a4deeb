// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A card's identity. The rules compare value ordinals only; the suit only picks the picture.
enum class TCardValue : std::uint8_t {
    Ace, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King
};

enum class TCardSuit : std::uint8_t { Clubs, Diamonds, Hearts, Spades };

// The core names each of the 52 cards by its creation index 0..51; creation index k is the
// card made in step i = k + 1 of CreateCards, so its suit is i mod 4 and its value i mod 13.
using CardId = int;
inline constexpr CardId NoCard = -1;
inline constexpr int CardCount = 52;

constexpr TCardSuit cardSuit(CardId id) { return static_cast<TCardSuit>((id + 1) % 4); }
constexpr TCardValue cardValue(CardId id) { return static_cast<TCardValue>((id + 1) % 13); }

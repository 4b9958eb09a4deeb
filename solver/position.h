// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"
#include "core/deck.h"
#include "core/layout.h"

#include <array>
#include <cstdint>
#include <vector>

struct TGameState;

namespace Solver {

inline constexpr int Columns = Layout::Columns;
inline constexpr int ColumnDepth = Layout::BoardCards / Layout::Columns;
inline constexpr int MaxStock = Layout::StockCards;

// One move of the player: the exposed card of a column (1..7) onto the waste, or the stock's
// top card turned onto the waste.
struct Move {
    static constexpr int Draw = 0;
    int column = Draw;

    bool isDraw() const { return column == Draw; }
    bool operator==(const Move &) const = default;
};

// What is left of a game: the cards of each column, the waste top and the stock in the
// order it will be drawn. A position knows only what decides the rest of the game.
struct Position {
    // columns[c][0] is the top row of column c + 1; its exposed card is columns[c][heights[c] - 1].
    std::array<std::array<CardId, ColumnDepth>, Columns> columns{};
    std::array<int, Columns> heights{};
    CardId waste = NoCard;
    // Bottom first: the card drawn next is stock[stockCount - 1].
    std::array<CardId, MaxStock> stock{};
    int stockCount = 0;

    // The deal that a shuffled deck gives (positions 1..35 the board, 36 the waste, 37..52
    // the stock).
    static Position fromDeck(const TCardDeck &deck);
    // Deal number `seed`: the creation order shuffled once with that seed, as morvane-deal
    // prints it.
    static Position fromSeed(std::uint32_t seed);
    // The game as it stands now, in the middle of play or at its end.
    static Position fromGame(const TGameState &state);

    int cardsLeft() const;
    CardId exposed(int column) const; // column 1..7; NoCard when it is empty
    CardId stockTop() const;          // NoCard when the stock is empty
    // The moves the rules allow now: every column card that fits, or else the draw when the
    // stock holds a card. Empty once the game is over.
    std::vector<Move> moves() const;
    bool isFinished() const { return moves().empty(); }
    // Makes a move the rules allow; anything else raises an error naming it.
    void play(Move move);
    // Raises an error naming the first value out of range or card seen twice.
    void validate() const;

    bool operator==(const Position &) const = default;
};

} // namespace Solver

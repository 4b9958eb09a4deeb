// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/position.h"

#include "base/error.h"
#include "core/game.h"
#include "core/rules.h"

#include <bitset>

namespace Solver {

namespace {

// Accepts ids 0..CardCount-1 only. The message names the part of the position being checked, e.g.
// "the waste".
void checkCard(CardId card, const char *where)
{
    if (card < 0 || card >= CardCount)
        throw MorvaneError(QStringLiteral("Not a card in %1: %2").arg(QLatin1String(where)).arg(card));
}

} // namespace

Position Position::fromDeck(const TCardDeck &deck)
{
    Position position;
    // Board positions are 1-based, and boardColumn gives a 1-based column, hence the -1. Every
    // column starts full.
    for (int n = 1; n <= Layout::BoardCards; ++n)
        position.columns[Layout::boardColumn(n) - 1][Layout::boardRow(n)] = deck[n];
    position.heights.fill(ColumnDepth);
    position.waste = deck[Layout::WastePosition];
    // The stock is pushed in deck order, so the card at position CardCount ends on top and is
    // drawn first.
    for (int n = Layout::LastStockPosition; n <= CardCount; ++n)
        position.stock[position.stockCount++] = deck[n];
    position.validate();
    return position;
}

Position Position::fromSeed(std::uint32_t seed)
{
    TCardDeck deck = creationOrderDeck();
    ShuffleDeck(deck, seed);
    return fromDeck(deck);
}

Position Position::fromGame(const TGameState &state)
{
    // Starts from the dealt deck so each column keeps its original cards; only the heights are cut
    // back to what is still there.
    Position position = fromDeck(state.CardDeck);
    for (int c = 1; c <= Columns; ++c) {
        const CardId card = state.PlayableCards[c];
        if (card == NoCard) {
            position.heights[c - 1] = 0;
            continue;
        }
        checkCard(card, "the exposed cards");
        // Tag is the card's deck position. It must be a board position in this same column, or the
        // heights would disagree with the cards in the columns.
        const int tag = state.Tag[card];
        if (tag < 1 || tag > Layout::BoardCards || Layout::boardColumn(tag) != c)
            throw MorvaneError(QStringLiteral("The exposed card of column %1 lies at position %2").arg(c).arg(tag));
        // Rows count from 0, so an exposed card in row 2 leaves a height of 3.
        position.heights[c - 1] = Layout::boardRow(tag) + 1;
    }
    checkCard(state.OnCardToPlay, "the waste");
    position.waste = state.OnCardToPlay;
    position.stockCount = 0;
    if (state.FirstCardOnDeck != NoCard) {
        checkCard(state.FirstCardOnDeck, "the stock");
        const int tag = state.Tag[state.FirstCardOnDeck];
        if (tag < Layout::LastStockPosition || tag > CardCount)
            throw MorvaneError(QStringLiteral("The stock top lies at position %1").arg(tag));
        // Draws take the highest positions first, so the stock top's position gives the count. For
        // example, a top at WastePosition + 4 means 4 cards remain.
        position.stockCount = tag - Layout::WastePosition;
    }
    position.validate();
    return position;
}

// Counts only column cards; the waste and the stock are not included.
int Position::cardsLeft() const
{
    int left = 0;
    for (int height : heights)
        left += height;
    return left;
}

CardId Position::exposed(int column) const
{
    if (column < 1 || column > Columns)
        throw MorvaneError(QStringLiteral("Not a column: %1").arg(column));
    const int height = heights[column - 1];
    return height > 0 ? columns[column - 1][height - 1] : NoCard;
}

CardId Position::stockTop() const
{
    return stockCount > 0 ? stock[stockCount - 1] : NoCard;
}

std::vector<Move> Position::moves() const
{
    std::vector<Move> result;
    // A cleared board ends the game even while the stock still holds cards.
    if (cardsLeft() == 0)
        return result;
    for (int c = 1; c <= Columns; ++c) {
        const CardId card = exposed(c);
        if (card != NoCard && CanPlayOnto(cardValue(card), cardValue(waste)))
            result.push_back(Move{c});
    }
    // A draw is offered only when no column card fits, so fitting plays always come before
    // drawing.
    if (result.empty() && stockCount > 0)
        result.push_back(Move{Move::Draw});
    return result;
}

void Position::play(Move move)
{
    bool allowed = false;
    // Checking against moves() also refuses a draw while any column card fits.
    for (const Move &legal : moves())
        allowed = allowed || legal == move;
    if (!allowed) {
        throw MorvaneError(move.isDraw() ? QStringLiteral("The stock cannot be drawn now")
                                         : QStringLiteral("Column %1 cannot be played now").arg(move.column));
    }
    if (move.isDraw()) {
        waste = stock[--stockCount];
    } else {
        waste = exposed(move.column);
        // Only the height drops. The card stays in columns, but validate and exposed never read it
        // again.
        --heights[move.column - 1];
    }
}

// Cards that appear nowhere are accepted, since played cards simply vanish. The waste must be a
// real card, so NoCard fails.
void Position::validate() const
{
    std::bitset<CardCount> seen;
    const auto see = [&seen](CardId card, const char *where) {
        checkCard(card, where);
        if (seen.test(card))
            throw MorvaneError(QStringLiteral("Card %1 appears twice (again in %2)").arg(card).arg(QLatin1String(where)));
        seen.set(card);
    };
    for (int c = 0; c < Columns; ++c) {
        // The height is checked before its rows are read, so the loop stays inside the column
        // array.
        if (heights[c] < 0 || heights[c] > ColumnDepth)
            throw MorvaneError(QStringLiteral("Column %1 holds %2 cards").arg(c + 1).arg(heights[c]));
        for (int row = 0; row < heights[c]; ++row)
            see(columns[c][row], "the columns");
    }
    see(waste, "the waste");
    if (stockCount < 0 || stockCount > MaxStock)
        throw MorvaneError(QStringLiteral("The stock holds %1 cards").arg(stockCount));
    for (int k = 0; k < stockCount; ++k)
        see(stock[k], "the stock");
}

} // namespace Solver

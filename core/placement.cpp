// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/placement.h"

#include "base/error.h"
#include "core/layout.h"

#include <algorithm>

namespace {

// The card's position in the deck it was dealt from (1..52).
int DealPosition(const TGameState &state, CardId card)
{
    // Deal positions are searched from 1; the index found is the position itself.
    const auto at = std::find(state.CardDeck.begin() + 1, state.CardDeck.end(), card);
    return int(at - state.CardDeck.begin());
}

} // namespace

TCardSituation CardSituation(const TGameState &state, CardId card)
{
    if (card < 0 || card >= CardCount)
        throw MorvaneError(QStringLiteral("Not a card: %1").arg(card));
    // The waste top is checked first, since its deal position may be a board or stock position.
    if (card == state.OnCardToPlay)
        return {TCardPlace::Waste, false};
    const int position = DealPosition(state, card);
    if (position <= Layout::BoardCards) {
        // A column holds its cards from the top row down to the exposed one.
        const CardId exposed = state.PlayableCards[Layout::boardColumn(position)];
        if (exposed == NoCard)
            return {};
        const int exposedPosition = DealPosition(state, exposed);
        // A card below the exposed one in its column has been played; one above it is covered:
        // exposed at 15, position 8 is covered, 22 is off the table.
        if (position > exposedPosition)
            return {};
        return {TCardPlace::Board, position < exposedPosition};
    }
    // Position 36 never counts as stock; the starting waste card is off the table once covered.
    if (state.FirstCardOnDeck == NoCard || position < Layout::LastStockPosition)
        return {};
    const int topPosition = DealPosition(state, state.FirstCardOnDeck);
    if (position > topPosition)
        return {};
    return {TCardPlace::Stock, position < topPosition};
}

int StockCount(const TGameState &state)
{
    if (state.FirstCardOnDeck == NoCard)
        return 0;
    // Positions 37 up to the top: with the top at 52 that is 52 - 37 + 1 = 16.
    return DealPosition(state, state.FirstCardOnDeck) - Layout::LastStockPosition + 1;
}

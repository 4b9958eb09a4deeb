// SPDX-License-Identifier: GPL-3.0-or-later
// Where the state says each card lies, against a hand-made state and against what a whole
// game shows on a recorded table.
#include "core/placement.h"

#include "base/error.h"
#include "core/layout.h"
#include "tests/core/fakes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A shuffled deck, so that no card's number matches its deal position by accident.
TGameState dealtState()
{
    TGameState state;
    ShuffleDeck(state.CardDeck, 7);
    for (int c = 1; c <= Layout::Columns; ++c)
        state.PlayableCards[c] = state.CardDeck[Layout::BoardCards - Layout::Columns + c];
    state.OnCardToPlay = state.CardDeck[Layout::WastePosition];
    state.FirstCardOnDeck = state.CardDeck[CardCount];
    return state;
}

// A card control's height: cards of one column overlap by all but 30 pixels of it.
constexpr int CardHeight = 97;

TCardSituation at(const TGameState &state, int position) { return CardSituation(state, state.CardDeck[position]); }

constexpr TCardSituation Off{TCardPlace::OffTable, false};
constexpr TCardSituation Exposed{TCardPlace::Board, false};
constexpr TCardSituation UnderColumn{TCardPlace::Board, true};
constexpr TCardSituation Waste{TCardPlace::Waste, false};
constexpr TCardSituation StockTop{TCardPlace::Stock, false};
constexpr TCardSituation UnderStock{TCardPlace::Stock, true};

} // namespace

TEST(CardSituation, FollowsTheColumnsTheWasteAndTheStock)
{
    TGameState state = dealtState();
    struct Case {
        int position;
        TCardSituation expected;
    };
    for (const Case &c : {Case{1, UnderColumn}, Case{28, UnderColumn}, Case{29, Exposed}, Case{35, Exposed},
                          Case{36, Waste}, Case{37, UnderStock}, Case{51, UnderStock}, Case{52, StockTop}})
        EXPECT_EQ(at(state, c.position), c.expected) << "fresh deal, position " << c.position;
    EXPECT_EQ(StockCount(state), 16);

    // Column 1 played out, column 2 down to its second row, four stock cards drawn; the last
    // one drawn is the waste, the card first on the waste lies buried under it.
    state.PlayableCards[1] = NoCard;
    state.PlayableCards[2] = state.CardDeck[9];
    state.FirstCardOnDeck = state.CardDeck[48];
    state.OnCardToPlay = state.CardDeck[49];
    for (const Case &c : {Case{1, Off}, Case{29, Off}, Case{2, UnderColumn}, Case{9, Exposed}, Case{16, Off},
                          Case{36, Off}, Case{49, Waste}, Case{50, Off}, Case{48, StockTop}, Case{37, UnderStock}})
        EXPECT_EQ(at(state, c.position), c.expected) << "later, position " << c.position;
    EXPECT_EQ(StockCount(state), 12);

    state.FirstCardOnDeck = state.CardDeck[Layout::LastStockPosition];
    EXPECT_EQ(at(state, 37), StockTop);
    EXPECT_EQ(StockCount(state), 1);
    state.FirstCardOnDeck = NoCard;
    state.OnCardToPlay = state.CardDeck[37];
    EXPECT_EQ(at(state, 37), Waste);
    EXPECT_EQ(StockCount(state), 0);
}

TEST(CardSituation, NothingLiesOnTheTableBeforeTheFirstDeal)
{
    const TGameState state;
    for (CardId card = 0; card < CardCount; ++card)
        EXPECT_EQ(CardSituation(state, card), Off) << card;
    EXPECT_EQ(StockCount(state), 0);
}

TEST(CardSituation, RefusesWhatIsNoCard)
{
    const TGameState state = dealtState();
    for (const CardId card : {NoCard, CardCount})
        EXPECT_THROW(CardSituation(state, card), MorvaneError) << card;
}

// Whole games on a recorded table: a card lies on the table exactly when it is shown, the
// stock's cards are those face down, and a card is covered exactly when a card shown over
// it overlaps it.
TEST(CardSituation, AgreesWithTheTableThroughWholeGames)
{
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        RecordingDisplay display;
        RecordingHost host;
        host.seeds = {seed};
        host.answers = {ModalResult::No};
        TGame game(display, host);
        game.NewGame();

        const auto covered = [&display](CardId card) {
            const RecordingDisplay::Card &below = display.cards[card];
            for (const RecordingDisplay::Card &above : display.cards)
                if (above.visible && above.stacking > below.stacking && above.left == below.left
                    && std::abs(above.top - below.top) < CardHeight)
                    return true;
            return false;
        };
        for (int move = 0; !game.IsGameFinished(); ++move) {
            int faceDown = 0;
            for (CardId card = 0; card < CardCount; ++card) {
                SCOPED_TRACE(testing::Message() << "move " << move << ", card " << card);
                const TCardSituation situation = CardSituation(game.state(), card);
                const RecordingDisplay::Card &shown = display.cards[card];
                EXPECT_EQ(situation.Place != TCardPlace::OffTable, shown.visible);
                if (!shown.visible)
                    continue;
                EXPECT_EQ(situation.Place == TCardPlace::Stock, !shown.faceUp);
                EXPECT_EQ(situation.Covered, covered(card));
                faceDown += shown.faceUp ? 0 : 1;
            }
            EXPECT_EQ(StockCount(game.state()), faceDown) << "move " << move;

            CardId next = NoCard;
            for (CardId card = 0; card < CardCount && next == NoCard; ++card)
                if (display.cards[card].actions != TCardActions::Inactive)
                    next = card;
            ASSERT_NE(next, NoCard) << "a game that is not finished offers a move";
            game.cardMouseDown(next);
        }
    }
}

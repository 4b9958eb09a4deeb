// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game.h"
#include "core/layout.h"
#include "core/rules.h"
#include "tests/core/fakes.h"

#include <gtest/gtest.h>

#include <set>

// Seeds whose deals (from creation order) give the games the tests need, when played by
// taking the leftmost playable column card, else the stock.
namespace Seeds {
inline constexpr std::uint32_t ColumnPlaysFirst = 0;       // two column cards play onto the first waste card
inline constexpr std::uint32_t ClearedWithStockLeft = 728; // board cleared, 4 cards in the stock
inline constexpr std::uint32_t LostAfterStock = 1;         // 3 column cards played after the last draw, 10 left
inline constexpr std::uint32_t KingLastInStock = 16;       // position 37 is a King
inline constexpr std::uint32_t KingOnWaste = 8;            // position 36 is a King
} // namespace Seeds

// The game on a recorded table, with what the player sees of it: the cards left in each
// column, in the stock, and the waste top. Every move is checked against that picture.
class Table {
public:
    RecordingDisplay display;
    RecordingHost host;
    TGame game{display, host};

    const TGameState &state() const { return game.state(); }
    CardId at(int position) const { return state().CardDeck[position]; }

    void deal(std::uint32_t seed)
    {
        host.seeds.push_back(seed);
        game.NewGame();
        newDealSeen();
    }

    // The leftmost playable column card, else the drawable stock top, else none.
    CardId nextMove() const
    {
        for (int c = 1; c <= Layout::Columns; ++c) {
            const CardId card = state().PlayableCards[c];
            if (card != NoCard && state().Actions[card] == TCardActions::Playable)
                return card;
        }
        const CardId top = state().FirstCardOnDeck;
        return top != NoCard && state().Actions[top] == TCardActions::Drawable ? top : NoCard;
    }

    // Clicks a card that can be played and checks the whole table afterwards: the game the
    // click left, or the new one when it ended the game and a new one was dealt. The game
    // must not end on this click unless the test has queued the answer to the last question.
    void play(CardId card)
    {
        ASSERT_NE(card, NoCard);
        if (card == state().FirstCardOnDeck) {
            --FStock;
        } else {
            int column = 0;
            for (int c = 1; c <= Layout::Columns; ++c)
                if (state().PlayableCards[c] == card)
                    column = c;
            ASSERT_NE(column, 0) << "not an exposed card: " << card;
            --FDepth[column - 1];
        }
        FWaste = card;
        const std::size_t flights = display.flights.size();
        const int shuffles = host.shuffles;
        game.cardMouseDown(card);
        ASSERT_EQ(display.flights.size(), flights + 1);
        const RecordingDisplay::Flight &flight = display.flights.back();
        EXPECT_EQ(flight.card, card);
        // Every card lands at 208 while the stock holds a card, at 250 from its last draw on.
        EXPECT_EQ(flight.x, FStock > 0 ? 208 : 250);
        EXPECT_EQ(flight.y, display.menuBar + 250);
        if (host.shuffles != shuffles)
            newDealSeen();
        expectConsistent();
    }

    // Plays until the game ends, the end answering the last question with `answer`.
    void playToEnd(int answer)
    {
        host.answers.push_back(answer);
        const qsizetype questions = host.questions.size();
        while (host.questions.size() == questions) {
            const CardId card = nextMove();
            ASSERT_NE(card, NoCard) << "no move, yet the game did not end";
            play(card);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

    int cardsLeftInColumns() const
    {
        int count = 0;
        for (int depth : FDepth)
            count += depth;
        return count;
    }
    int cardsLeftInStock() const { return FStock; }

    // The state, the actions and the screen agree with the cards played so far.
    void expectConsistent() const
    {
        const TGameState &s = state();
        const int m = display.menuBar;
        EXPECT_EQ(s.iCardsOnBoard, cardsLeftInColumns());
        EXPECT_EQ(s.iCardsLeftOnDeck, FStock);
        EXPECT_EQ(s.OnCardToPlay, FWaste);
        EXPECT_EQ(s.FirstCardOnDeck, FStock > 0 ? at(Layout::WastePosition + FStock) : NoCard);

        std::set<CardId> onTable{FWaste};
        bool anyPlayable = false;
        for (int c = 1; c <= Layout::Columns; ++c) {
            const int depth = FDepth[c - 1];
            EXPECT_EQ(s.PlayableCards[c], depth > 0 ? at((depth - 1) * 7 + c) : NoCard) << "column " << c;
            for (int row = 0; row < depth; ++row) {
                const int n = row * 7 + c;
                onTable.insert(at(n));
                EXPECT_EQ(display.cards[at(n)].left, Layout::boardX(n));
                EXPECT_EQ(display.cards[at(n)].top, Layout::boardY(n, m));
            }
            if (depth > 0)
                anyPlayable = anyPlayable || CanPlayOnto(cardValue(s.PlayableCards[c]), cardValue(FWaste));
        }
        for (int n = Layout::LastStockPosition; n <= Layout::WastePosition + FStock; ++n) {
            onTable.insert(at(n));
            EXPECT_FALSE(display.cards[at(n)].faceUp);
            EXPECT_EQ(display.cards[at(n)].left, Layout::StockX);
        }
        EXPECT_TRUE(display.cards[FWaste].faceUp);
        EXPECT_EQ(display.cards[FWaste].top, m + 250);
        EXPECT_EQ(s.GameOver, !anyPlayable && FStock == 0);

        for (CardId card = 0; card < CardCount; ++card) {
            EXPECT_EQ(display.cards[card].visible, onTable.count(card) == 1) << "card " << card;
            TCardActions expected = TCardActions::Inactive;
            if (card == s.FirstCardOnDeck && !anyPlayable)
                expected = TCardActions::Drawable;
            for (int c = 1; c <= Layout::Columns; ++c)
                if (card == s.PlayableCards[c] && CanPlayOnto(cardValue(card), cardValue(FWaste)))
                    expected = TCardActions::Playable;
            EXPECT_EQ(s.Actions[card], expected) << "card " << card;
            EXPECT_EQ(display.cards[card].actions, expected) << "card " << card;
        }
        if (host.optionCardsOnBoard && host.optionCardsLeftOnDeck) {
            EXPECT_EQ(host.statistics, QStringLiteral("Cards on board: %1    Cards left on deck: %2")
                                           .arg(cardsLeftInColumns())
                                           .arg(FStock));
        }
    }

private:
    void newDealSeen()
    {
        FDepth.fill(5);
        FStock = Layout::StockCards;
        FWaste = at(Layout::WastePosition);
    }

    std::array<int, Layout::Columns> FDepth{};
    int FStock = 0;
    CardId FWaste = NoCard;
};

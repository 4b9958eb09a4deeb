// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, restarting a deal, numbered deals, the deal filter, and which games may enter the
// high-score table.

#include "core/deck.h"
#include "tests/core/table.h"

#include <gtest/gtest.h>

#include <QRect>

namespace {

// What the player sees: the state, and every card as it lies on the table, with the order of
// any two visible cards that overlap.
struct Picture {
    TGameState state;
    std::array<RecordingDisplay::Card, CardCount> cards;

    explicit Picture(const Table &table) : state(table.state()), cards(table.display.cards) {}
};

QRect rectOf(const RecordingDisplay::Card &card) { return QRect(card.left, card.top, 73, 97); }

void expectSamePicture(const Picture &expected, const Table &table)
{
    EXPECT_TRUE(table.state() == expected.state);
    const auto &cards = table.display.cards;
    for (CardId id = 0; id < CardCount; ++id) {
        SCOPED_TRACE(testing::Message() << "card " << id);
        const RecordingDisplay::Card &want = expected.cards[id];
        const RecordingDisplay::Card &got = cards[id];
        ASSERT_EQ(got.visible, want.visible);
        EXPECT_EQ(got.actions, want.actions);
        EXPECT_FALSE(got.selected);
        if (!want.visible)
            continue;
        EXPECT_EQ(QPoint(got.left, got.top), QPoint(want.left, want.top));
        EXPECT_EQ(got.faceUp, want.faceUp);
        for (CardId other = 0; other < id; ++other) {
            const RecordingDisplay::Card &below = expected.cards[other];
            if (below.visible && rectOf(want).intersects(rectOf(below))) {
                EXPECT_EQ(got.stacking > cards[other].stacking, want.stacking > below.stacking)
                    << "against card " << other;
            }
        }
    }
}

// Undo takes back every move, one at a time, to the table exactly as it was before each:
// column plays, draws, the last draw that empties the stock and a column emptied.
TEST(Undo, TakesBackEveryMoveToTheTableAsItWas)
{
    const struct {
        std::uint32_t seed;
        int moves;
        bool stockEmptied;
    } games[] = {
        {Seeds::ColumnPlaysFirst, 30, false},
        {Seeds::KingLastInStock, 30, false},
        {Seeds::LostAfterStock, 40, true}, // all but the last of its 41 moves
    };
    for (const auto [seed, moveCount, stockEmptied] : games) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Table table;
        table.deal(seed);
        EXPECT_FALSE(table.game.canUndo());
        std::vector<Picture> before;
        for (int moves = 0; moves < moveCount; ++moves) {
            before.emplace_back(table);
            table.game.cardMouseDown(table.nextMove());
        }
        ASSERT_FALSE(table.game.IsGameFinished());
        ASSERT_EQ(table.game.IsDeckEmpty(), stockEmptied);
        EXPECT_FALSE(table.game.assisted());
        while (!before.empty()) {
            ASSERT_TRUE(table.game.canUndo());
            table.game.Undo();
            expectSamePicture(before.back(), table);
            if (HasFailure())
                return;
            before.pop_back();
        }
        EXPECT_FALSE(table.game.canUndo());
        EXPECT_TRUE(table.game.assisted());
        EXPECT_EQ(table.host.statistics, QStringLiteral("Cards on board: 35    Cards left on deck: 16"));
    }
}

TEST(Undo, IsUnavailableWithTheClockAndForgottenByANewGame)
{
    Table timed;
    timed.host.optionTimeAttack = true;
    timed.deal(Seeds::ColumnPlaysFirst);
    timed.game.cardMouseDown(timed.nextMove());
    EXPECT_FALSE(timed.game.canUndo());
    const TGameState state = timed.state();
    timed.game.Undo();
    EXPECT_TRUE(timed.state() == state);

    Table table;
    table.deal(Seeds::ColumnPlaysFirst);
    table.game.cardMouseDown(table.nextMove());
    ASSERT_TRUE(table.game.canUndo());
    table.deal(Seeds::LostAfterStock);
    EXPECT_FALSE(table.game.canUndo());
}

TEST(RestartDeal, DealsTheSameDeckAgainWithoutAShuffle)
{
    Table table;
    table.deal(Seeds::LostAfterStock);
    const Picture dealt(table);
    for (int i = 0; i < 10; ++i)
        table.game.cardMouseDown(table.nextMove());
    const int shuffles = table.host.shuffles;
    table.game.RestartDeal();
    EXPECT_EQ(table.host.shuffles, shuffles);
    EXPECT_EQ(table.host.deals, 2);
    expectSamePicture(dealt, table);
    EXPECT_TRUE(table.game.assisted());
    EXPECT_FALSE(table.game.canUndo());
}

// A numbered deal does not depend on the order the previous game left; a plain new game
// afterwards shuffles from the numbered deal's order as always, and has no number.
TEST(NumberedDeal, IsTheCreationOrderShuffledWithTheNumber)
{
    for (std::uint32_t number : {0u, 728u, 4294967295u}) {
        SCOPED_TRACE(number);
        Table table;
        table.deal(Seeds::KingOnWaste);
        table.game.NewNumberedGame(number);
        TCardDeck expected = creationOrderDeck();
        ShuffleDeck(expected, number);
        EXPECT_EQ(table.state().CardDeck, expected);
        EXPECT_EQ(table.game.dealNumber(), number);
        EXPECT_TRUE(table.game.assisted());

        table.game.RestartDeal();
        EXPECT_EQ(table.game.dealNumber(), number);

        table.deal(Seeds::ColumnPlaysFirst);
        ShuffleDeck(expected, Seeds::ColumnPlaysFirst);
        EXPECT_EQ(table.state().CardDeck, expected);
        EXPECT_EQ(table.game.dealNumber(), std::nullopt);
        EXPECT_FALSE(table.game.assisted());
    }
}

// With a filter, a new game shuffles the previous order with one seed after another until a
// deck passes; every try starts from the previous order.
TEST(DealFilter, TriesSeedsOnThePreviousOrderUntilADeckPasses)
{
    Table table;
    table.deal(Seeds::ColumnPlaysFirst);
    const TCardDeck previous = table.state().CardDeck;
    const std::vector<std::uint32_t> seeds{11, 12, 13, 14};
    std::vector<TCardDeck> offered;
    table.game.setDealFilter([&](const TCardDeck &deck) {
        offered.push_back(deck);
        return offered.size() == 3;
    });
    table.host.seeds.insert(table.host.seeds.end(), seeds.begin(), seeds.end());
    table.host.answers.push_back(ModalResult::Yes);
    table.game.FileNewGameActionExecute();
    ASSERT_EQ(offered.size(), 3u);
    for (std::size_t i = 0; i < offered.size(); ++i) {
        TCardDeck expected = previous;
        ShuffleDeck(expected, seeds[i]);
        EXPECT_EQ(offered[i], expected) << "try " << i;
    }
    EXPECT_EQ(table.state().CardDeck, offered.back());
    EXPECT_EQ(table.host.seeds.size(), 1u) << "seeds drawn after a deck passed";
}

// Only a game played as dealt enters the high-score table: a restarted, numbered or hinted
// one ends with the question alone.
TEST(Assisted, GamesOpenNoScoreDialogAtTheirEnd)
{
    const struct {
        const char *what;
        void (*help)(Table &);
        bool ranked;
    } cases[] = {
        {"as dealt", [](Table &) {}, true},
        {"restarted", [](Table &table) { table.game.RestartDeal(); }, false},
        {"numbered", [](Table &table) { table.game.NewNumberedGame(Seeds::LostAfterStock); }, false},
        {"hinted", [](Table &table) { table.game.markAssisted(); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Table table;
        table.host.optionTimeAttack = true;
        table.deal(Seeds::LostAfterStock);
        c.help(table);
        table.host.answers.push_back(ModalResult::No);
        for (CardId move = table.nextMove(); move != NoCard && table.host.closes == 0; move = table.nextMove())
            table.game.cardMouseDown(move);
        EXPECT_EQ(table.host.closes, 1);
        EXPECT_EQ(table.host.scoreDialogs.size(), c.ranked ? 1u : 0u);
    }
}

} // namespace

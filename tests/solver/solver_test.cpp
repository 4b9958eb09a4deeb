// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/error.h"
#include "core/cardcode.h"
#include "core/game.h"
#include "solver/search.h"
#include "tests/core/fakes.h"
#include "tests/solver/reference.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

using Solver::Goal;
using Solver::Move;
using Solver::Position;
using Solver::Result;

namespace {

CardId card(const char *code)
{
    for (CardId id = 0; id < CardCount; ++id)
        if (CardCode(id) == QLatin1String(code))
            return id;
    ADD_FAILURE() << "no card " << code;
    return NoCard;
}

// A position written as a player reads the table: each column from its top row down to the
// exposed card, the waste top, and the stock from the card drawn next.
Position made(std::vector<std::vector<const char *>> columns, const char *waste,
              std::vector<const char *> stockFromTop = {})
{
    Position position;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        position.heights[c] = int(columns[c].size());
        for (std::size_t row = 0; row < columns[c].size(); ++row)
            position.columns[c][row] = card(columns[c][row]);
    }
    position.waste = card(waste);
    for (auto it = stockFromTop.rbegin(); it != stockFromTop.rend(); ++it)
        position.stock[position.stockCount++] = card(*it);
    return position;
}

std::string movesText(const std::vector<Move> &moves)
{
    std::string text;
    for (const Move &move : moves)
        text += move.isDraw() ? " +" : " " + std::to_string(move.column);
    return text;
}

// Plays the moves by the rules and returns the cards left; fails if a move is not allowed or
// the game is not over at the end.
int replay(Position position, const std::vector<Move> &moves)
{
    for (const Move &move : moves) {
        try {
            position.play(move);
        } catch (const MorvaneError &error) {
            ADD_FAILURE() << error.what() << " in" << movesText(moves);
            return -1;
        }
    }
    EXPECT_TRUE(position.isFinished()) << "the game goes on after" << movesText(moves);
    return position.cardsLeft();
}

// The solver's results and moves against the reference, for the best result and the verdict.
void expectExact(Solver::Search &search, const Position &position, int expected, const std::string &what)
{
    const Result best = search.solve(position);
    EXPECT_EQ(best.bestLeft, expected) << what;
    EXPECT_EQ(best.clearable, expected == 0) << what;
    EXPECT_EQ(replay(position, best.moves), expected) << what;
    EXPECT_GT(best.positionsSearched, 0u) << what;

    const Result verdict = search.solve(position, Goal::Verdict);
    EXPECT_EQ(verdict.clearable, expected == 0) << what;
    if (verdict.clearable) {
        EXPECT_EQ(verdict.bestLeft, 0) << what;
        EXPECT_EQ(replay(position, verdict.moves), 0) << what;
    } else {
        EXPECT_EQ(verdict.bestLeft, -1) << what;
        EXPECT_TRUE(verdict.moves.empty()) << what;
    }
}

} // namespace

TEST(Solver, MatchesTheExhaustiveSearchOnDeals)
{
    Solver::Search search;
    int cleared = 0;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        const Position position = Position::fromSeed(seed);
        const int expected = ReferenceSearch().best(position);
        cleared += expected == 0 ? 1 : 0;
        expectExact(search, position, expected, "seed " + std::to_string(seed));
    }
    // Both kinds of deal are among them.
    EXPECT_GT(cleared, 10);
    EXPECT_LT(cleared, 290);
}

TEST(Solver, MatchesTheExhaustiveSearchOnMadePositions)
{
    const struct {
        const char *name;
        Position position;
        int expected; // worked out by hand
    } cases[] = {
        {"King on the waste, stock empty: over at once",
         made({{"3C", "QD"}, {"5H"}}, "KS"), 3},
        {"King on the waste: the draw, then the column",
         made({{"TC", "JD"}}, "KS", {"QH", "3C"}), 0},
        {"King from a column ends the run; the next draw goes on",
         made({{"JC", "KD"}, {"TH"}}, "QS", {"9S"}), 0},
        {"King in a column without a Queen to come",
         made({{"8C", "KD", "7H"}}, "6S", {"2C"}), 2},
        {"Ace and King are no neighbours",
         made({{"KC"}, {"2D"}}, "AS"), 1},
        {"nothing onto an Ace but a Two",
         made({{"3C", "2D"}}, "AS"), 0},
        {"empty stock: one run must take every card",
         made({{"4C", "2D"}, {"3H"}}, "5S"), 3},
        {"column emptied, the others go on",
         made({{"6C"}, {"8D", "7H"}, {}, {"9S"}}, "5S"), 0},
        {"a tie: either card leaves one",
         made({{"4C"}, {"6D"}}, "5S"), 1},
        {"a tie between equal ranks: both clear",
         made({{"6D"}, {"6H"}}, "5S", {"7C"}), 0},
        {"equal ranks, only one frees the rest",
         made({{"9C", "6D"}, {"6H"}}, "5S", {"8S", "7C"}), 0},
        {"cleared with the stock left over",
         made({{"4C"}}, "5S", {"KC", "QC"}), 0},
        {"columns already empty",
         made({}, "5S", {"KC"}), 0},
        {"draws pass the cards nothing fits onto",
         made({{"5C"}, {"QD"}}, "KS", {"9H", "2D", "6D", "4S"}), 1},
        {"no card to come takes anything: every draw made",
         made({{"5C"}}, "KS", {"9H", "2D"}), 1},
    };
    Solver::Search search;
    for (const auto &c : cases) {
        EXPECT_EQ(ReferenceSearch().best(c.position), c.expected) << c.name;
        expectExact(search, c.position, c.expected, c.name);
    }
}

TEST(Solver, MatchesTheExhaustiveSearchWhereCardsMustGoOntoNeighbours)
{
    // Every column card played needs a card of a neighbouring rank under it on the waste; these
    // positions have just enough such cards, or one too few, so that counting them wrongly
    // (the waste forgotten, a King taken for one, a card used twice) changes the result.
    const struct {
        const char *name;
        Position position;
        int expected; // worked out by hand
    } cases[] = {
        {"column cards go onto each other", made({{"2C", "3D", "4H"}}, "5S"), 0},
        {"the waste is the Ace's only neighbour", made({{"AC"}}, "2S"), 0},
        {"two Aces, one Two", made({{"AC"}, {"AD"}}, "2S"), 1},
        {"two Aces, a Two drawn for the second", made({{"AC"}, {"AD"}}, "2S", {"2H"}), 0},
        {"one Four for a Three and a Five", made({{"3C"}, {"5D"}}, "4S"), 1},
        {"a Six drawn takes the Five", made({{"3C"}, {"5D"}}, "4S", {"6H"}), 0},
        {"a King takes nothing", made({{"QH"}, {"QD"}}, "KS", {"JC", "KC"}), 1},
        {"a Jack and a King for two Queens", made({{"QH"}, {"QD"}}, "KS", {"JC", "KC", "JD"}), 0},
    };
    Solver::Search search;
    for (const auto &c : cases) {
        EXPECT_EQ(ReferenceSearch().best(c.position), c.expected) << c.name;
        expectExact(search, c.position, c.expected, c.name);
    }
}

TEST(Solver, MatchesTheExhaustiveSearchWithShortStocks)
{
    // Deals whose stock has lost cards from its top: many cards must stay, and the bounds
    // decide most of the search.
    Solver::Search search;
    for (std::uint32_t seed = 1000; seed < 1120; ++seed) {
        Position position = Position::fromSeed(seed);
        position.stockCount = int(seed % 12);
        const int expected = ReferenceSearch().best(position);
        expectExact(search, position, expected, "seed " + std::to_string(seed) + ", short stock");
    }
}

TEST(Solver, GameOverPositionsHaveNoMoves)
{
    for (const Position &position : {made({{"3C", "QD"}}, "KS"), made({}, "5S", {"KC"})}) {
        const Result result = Solver::Solve(position);
        EXPECT_EQ(result.bestLeft, position.cardsLeft());
        EXPECT_TRUE(result.moves.empty());
        EXPECT_FALSE(Solver::BestMove(position).has_value());
    }
}

TEST(Solver, SmallTableStaysExact)
{
    Solver::Search small(64);
    Solver::Search large;
    EXPECT_EQ(small.tableEntries(), 64u);
    EXPECT_EQ(small.tableBytes(), 256u);
    std::uint64_t smallPositions = 0;
    std::uint64_t largePositions = 0;
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        const Position position = Position::fromSeed(seed);
        const Result fromSmall = small.solve(position);
        const Result fromLarge = large.solve(position);
        EXPECT_EQ(fromSmall.bestLeft, fromLarge.bestLeft) << "seed " << seed;
        EXPECT_EQ(replay(position, fromSmall.moves), fromLarge.bestLeft) << "seed " << seed;
        EXPECT_EQ(small.solve(position, Goal::Verdict).clearable, fromLarge.clearable) << "seed " << seed;
        smallPositions += fromSmall.positionsSearched;
        largePositions += fromLarge.positionsSearched;
    }
    // The small table forgot positions and searched them again.
    EXPECT_GT(smallPositions, largePositions);
    EXPECT_EQ(small.tableBytes(), 256u);
}

TEST(Solver, RejectsPositionsNoGameReaches)
{
    Position twice = made({{"3C", "QD"}}, "5H", {"2S"});
    twice.stock[0] = card("QD");
    Position tall = made({{"3C"}}, "5H");
    tall.heights[0] = 6;
    Position longStock = made({{"3C"}}, "5H");
    longStock.stockCount = 17;
    Position noWaste = made({{"3C"}}, "5H");
    noWaste.waste = NoCard;
    const struct {
        Position position;
        const char *message;
    } cases[] = {
        {twice, "appears twice"},
        {tall, "Column 1 holds 6 cards"},
        {longStock, "The stock holds 17 cards"},
        {noWaste, "Not a card in the waste: -1"},
    };
    for (const auto &c : cases) {
        try {
            Solver::Solve(c.position);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const MorvaneError &error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

namespace {

// The real game on a recording table, dealt from the creation order with one seed.
struct DealtGame {
    RecordingDisplay display;
    RecordingHost host;
    TGame game{display, host};

    explicit DealtGame(std::uint32_t seed)
    {
        host.seeds.push_back(seed);
        game.NewGame();
    }

    // Clicks the card that the move names, which the game must offer for that move.
    void click(Move move)
    {
        const TGameState &s = game.state();
        const CardId card = move.isDraw() ? s.FirstCardOnDeck : s.PlayableCards[move.column];
        ASSERT_NE(card, NoCard);
        ASSERT_EQ(s.Actions[card], move.isDraw() ? TCardActions::Drawable : TCardActions::Playable)
            << "move to column " << move.column;
        game.cardMouseDown(card);
    }

    // The leftmost column card that the game lets play, else the stock.
    Move firstOffered() const
    {
        const TGameState &s = game.state();
        for (int c = 1; c <= Solver::Columns; ++c)
            if (s.PlayableCards[c] != NoCard && s.Actions[s.PlayableCards[c]] == TCardActions::Playable)
                return Move{c};
        return Move{Move::Draw};
    }
};

} // namespace

TEST(Solver, MovesPlayedInTheGameReachTheResult)
{
    // From the deal and from the middle of the game, after some moves of another player.
    for (std::uint32_t seed : {0u, 1u, 8u, 16u, 728u, 4242u}) {
        for (int movesBefore : {0, 12, 30}) {
            DealtGame dealt(seed);
            if (movesBefore == 0) {
                EXPECT_EQ(Position::fromGame(dealt.game.state()), Position::fromSeed(seed));
            }
            for (int i = 0; i < movesBefore && !dealt.game.IsGameFinished(); ++i) {
                if (i == movesBefore - 1)
                    dealt.host.answers.push_back(ModalResult::No); // should this move end it
                dealt.click(dealt.firstOffered());
            }
            if (dealt.game.IsGameFinished())
                continue;
            dealt.host.answers.clear();

            const Position position = Position::fromGame(dealt.game.state());
            EXPECT_EQ(position.cardsLeft(), dealt.game.state().iCardsOnBoard);
            const Result result = Solver::Solve(position);
            ASSERT_FALSE(result.moves.empty());
            EXPECT_EQ(ReferenceSearch().best(position), result.bestLeft) << "seed " << seed;

            dealt.host.answers.push_back(ModalResult::No);
            for (std::size_t i = 0; i < result.moves.size(); ++i) {
                EXPECT_FALSE(dealt.game.IsGameFinished()) << "seed " << seed << ", move " << i;
                dealt.click(result.moves[i]);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
            EXPECT_TRUE(dealt.game.IsGameFinished()) << "seed " << seed;
            EXPECT_EQ(dealt.game.state().iCardsOnBoard, result.bestLeft) << "seed " << seed;
            EXPECT_EQ(dealt.host.questions.size(), 1) << "seed " << seed;
        }
    }
}

TEST(Solver, FollowingTheBestMoveEachTurnReachesTheBestResult)
{
    // The way hints are given: the position is read off the game before every move.
    for (std::uint32_t seed : {728u, 16u, 30u, 5u}) {
        const Result start = Solver::Solve(Position::fromSeed(seed));
        EXPECT_EQ(start.clearable, seed != 5u) << "seed " << seed;
        DealtGame dealt(seed);
        dealt.host.answers.push_back(ModalResult::No);
        int moves = 0;
        while (!dealt.game.IsGameFinished()) {
            const std::optional<Move> hint = Solver::BestMove(Position::fromGame(dealt.game.state()));
            ASSERT_TRUE(hint.has_value()) << "seed " << seed;
            dealt.click(*hint);
            ASSERT_LE(++moves, Layout::BoardCards + Layout::StockCards);
        }
        EXPECT_EQ(dealt.game.state().iCardsOnBoard, start.bestLeft) << "seed " << seed;
    }
}

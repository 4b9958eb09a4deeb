// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/error.h"
#include "core/clock.h"
#include "core/layout.h"
#include "tests/core/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// An exposed column card that can be played, if the deal has one.
CardId playableColumnCard(const TGameState &state)
{
    // Columns are numbered 1 to Layout::Columns, and PlayableCards[c] is NoCard once a column is
    // empty. The first exposed card whose action is Playable wins, so this returns NoCard on a
    // deal where only the stock can move.
    for (int c = 1; c <= Layout::Columns; ++c) {
        const CardId card = state.PlayableCards[c];
        if (card != NoCard && state.Actions[card] == TCardActions::Playable)
            return card;
    }
    return NoCard;
}

} // namespace

TEST(Deal, PlacesEveryPosition)
{
    Table table;
    table.deal(0);
    const TGameState &s = table.state();
    const auto &cards = table.display.cards;

    const struct {
        int position;
        int x, y;
    } places[] = {
        {1, 10, 35}, {7, 490, 35}, {12, 330, 65}, {29, 10, 155}, {35, 490, 155},
        {36, 208, 275}, {37, 291, 275}, {52, 291, 275},
    };
    for (const auto &p : places) {
        EXPECT_EQ(cards[table.at(p.position)].left, p.x) << p.position;
        EXPECT_EQ(cards[table.at(p.position)].top, p.y) << p.position;
    }
    for (int n = 1; n <= CardCount; ++n) {
        const CardId card = table.at(n);
        EXPECT_TRUE(cards[card].visible);
        EXPECT_FALSE(cards[card].selected);
        // Board cards and the waste, positions 1 to 36, are face up; the 16 stock cards are face
        // down.
        EXPECT_EQ(cards[card].faceUp, n <= Layout::WastePosition) << n;
        // The waste is the only position whose Tag this test does not check.
        if (n != Layout::WastePosition) {
            EXPECT_EQ(s.Tag[card], n);
        }
    }
    for (int c = 1; c <= Layout::Columns; ++c)
        EXPECT_EQ(s.PlayableCards[c], table.at(28 + c));
    EXPECT_EQ(s.OnCardToPlay, table.at(36));
    EXPECT_EQ(s.FirstCardOnDeck, table.at(52));
    EXPECT_EQ(s.iCardsOnBoard, 35);
    // 35 board cards, plus 16 = 52 - 36 stock cards left after the waste card.
    EXPECT_EQ(s.iCardsLeftOnDeck, 16);
    EXPECT_FALSE(s.GameOver);

    // Each column card covers the one above it; the waste lies under everything, and the
    // stock's position 52 over everything.
    for (int n = 8; n <= Layout::BoardCards; ++n)
        EXPECT_GT(cards[table.at(n)].stacking, cards[table.at(n - 7)].stacking) << n;
    // The waste must lie under every other card and the last stock position over every other card,
    // so later draws and moves are stacked between them.
    const auto stackingOf = [&](int n) { return cards[table.at(n)].stacking; };
    for (int n = 1; n <= CardCount; ++n) {
        if (n != Layout::WastePosition) {
            EXPECT_GT(stackingOf(n), stackingOf(Layout::WastePosition)) << n;
        }
        if (n != CardCount) {
            EXPECT_LT(stackingOf(n), stackingOf(CardCount)) << n;
        }
    }
    table.expectConsistent();
}

TEST(Deal, NewGameHidesTheOldTableThenFillsTheBoardCardByCard)
{
    Table table;
    table.deal(0);
    const TCardDeck previous = table.state().CardDeck;
    table.display.hiddenOrder.clear();
    table.display.visibleAtPendingEvents.clear();

    table.deal(1);
    // Every card of the old table is hidden before any new card is laid, in the old deck's order
    // from position 1 to 52.
    ASSERT_EQ(table.display.hiddenOrder.size(), std::size_t(CardCount));
    EXPECT_TRUE(std::equal(previous.begin() + 1, previous.end(), table.display.hiddenOrder.begin()));
    // Events are processed once after each board card, and not while the stock is laid.
    std::vector<int> expected(Layout::BoardCards);
    for (int n = 1; n <= Layout::BoardCards; ++n)
        expected[n - 1] = n;
    // The nth board card is followed by one event call with exactly n cards visible, because the
    // old table is already hidden. The list ends at 35 because laying the stock makes no event
    // calls.
    EXPECT_EQ(table.display.visibleAtPendingEvents, expected);
}

TEST(Deal, EachShuffleContinuesFromThePreviousDeal)
{
    Table table;
    table.deal(0x12345678u);
    table.deal(0xFFFFFFFFu);
    // The second shuffle starts from the first deal's order, not from creation order, so both
    // shuffles are applied in turn.
    TCardDeck expected = creationOrderDeck();
    ShuffleDeck(expected, 0x12345678u);
    ShuffleDeck(expected, 0xFFFFFFFFu);
    EXPECT_EQ(table.state().CardDeck, expected);
    EXPECT_EQ(table.host.shuffles, 2);
}

TEST(Deal, MenuBarHeightIsReadForEveryCoordinate)
{
    Table table;
    // With a 40 px bar the tops move by 15: position 1 goes from 35 to 50, and the waste from 275
    // to 290.
    table.display.menuBar = 40;
    table.deal(0);
    EXPECT_EQ(table.display.cards[table.at(1)].top, 50);
    EXPECT_EQ(table.display.cards[table.at(36)].top, 290);
    table.play(table.nextMove());
    // The played card flies to the waste's top of 290, so the flight target also includes the menu
    // bar height.
    EXPECT_EQ(table.display.flights.back().y, 290);
}

TEST(Rules, AKingOnTheWasteLeavesOnlyTheStock)
{
    Table table;
    table.deal(Seeds::KingOnWaste);
    ASSERT_EQ(cardValue(table.state().OnCardToPlay), TCardValue::King);
    // With a king on the waste no column card can play, and only the stock top is Drawable.
    EXPECT_EQ(playableColumnCard(table.state()), NoCard);
    EXPECT_EQ(table.state().Actions[table.state().FirstCardOnDeck], TCardActions::Drawable);
    table.expectConsistent();

    const TGameState before = table.state();
    for (int c = 1; c <= Layout::Columns; ++c)
        table.game.cardMouseDown(before.PlayableCards[c]);
    EXPECT_TRUE(table.display.flights.empty());
    EXPECT_EQ(table.state(), before);
}

TEST(Rules, TheStockCannotBeDrawnWhileAColumnCardPlays)
{
    Table table;
    table.deal(Seeds::ColumnPlaysFirst);
    ASSERT_NE(playableColumnCard(table.state()), NoCard);
    const TGameState before = table.state();
    // The stock top is clicked while a column card can play; no flight starts and the state stays
    // equal.
    table.game.cardMouseDown(before.FirstCardOnDeck);
    EXPECT_TRUE(table.display.flights.empty());
    EXPECT_EQ(table.state(), before);
}

TEST(Rules, AKingDrawnLastEndsTheGameAtOnce)
{
    Table table;
    table.deal(Seeds::KingLastInStock);
    // The seed is checked to have a king in the last stock position, so drawing it ends the game
    // at once with board cards still left.
    ASSERT_EQ(cardValue(table.at(Layout::LastStockPosition)), TCardValue::King);
    table.playToEnd(ModalResult::No);
    EXPECT_EQ(table.display.flights.back().card, table.at(Layout::LastStockPosition));
    EXPECT_TRUE(table.state().GameOver);
    EXPECT_GT(table.state().iCardsOnBoard, 0);
}

// Whole games, every move checked against the cards played so far.
TEST(Game, EveryMoveOfManyGamesKeepsTheTableConsistent)
{
    // Twenty whole games; playToEnd checks the table after each move.
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        Table table;
        table.deal(seed);
        table.playToEnd(ModalResult::No);
        // An ASSERT failure inside playToEnd aborts only that helper, so the loop stops here
        // instead of playing on from a broken table.
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(table.game.IsGameFinished());
        EXPECT_EQ(table.host.questions, QStringList{PlayAgainQuestion});
        EXPECT_EQ(table.host.closes, 1);
    }
}

TEST(Game, ClearingTheBoardEndsTheGameWithTheStockLeft)
{
    Table table;
    table.host.optionTimeAttack = true;
    table.deal(Seeds::ClearedWithStockLeft);
    table.playToEnd(ModalResult::No);

    const TGameState &s = table.state();
    EXPECT_TRUE(table.game.IsBoardEmpty());
    EXPECT_EQ(s.iCardsOnBoard, 0);
    // The board is cleared with 4 stock cards left. GameOver stays false, yet a score of 0 is
    // offered and the clock stops.
    EXPECT_EQ(s.iCardsLeftOnDeck, 4);
    EXPECT_FALSE(s.GameOver); // the stock still holds cards
    ASSERT_EQ(table.host.scoreDialogs.size(), 1u);
    EXPECT_EQ(table.host.scoreDialogs[0].first, 0);
    EXPECT_FALSE(table.host.timerEnabled);
}

TEST(Game, LosingOnAnEmptyStock)
{
    Table table;
    table.deal(Seeds::LostAfterStock);
    table.playToEnd(ModalResult::No);

    const TGameState &s = table.state();
    EXPECT_TRUE(s.GameOver);
    // The stock runs out with 10 board cards left, and the window closes once after the No answer.
    EXPECT_EQ(s.iCardsOnBoard, 10);
    EXPECT_EQ(s.iCardsLeftOnDeck, 0);
    EXPECT_TRUE(table.game.IsDeckEmpty());
    EXPECT_TRUE(table.host.scoreDialogs.empty()); // Time attack is off
    EXPECT_EQ(table.host.closes, 1);

    // Once the game is over, New Game asks nothing.
    table.host.seeds.push_back(2);
    // Once the game is over, New Game neither asks nor fails on an empty answer queue; it shuffles
    // once more with the queued seed 2.
    table.game.FileNewGameActionExecute();
    EXPECT_EQ(table.host.questions, QStringList{PlayAgainQuestion});
    EXPECT_EQ(table.host.shuffles, 2);
    EXPECT_EQ(table.state().iCardsOnBoard, 35);
}

TEST(Game, PlayAgainAnswers)
{
    const struct {
        int answer;
        bool newGame;
    } cases[] = {
        {ModalResult::Yes, true},
        {ModalResult::No, false},
        {ModalResult::Cancel, false}, // the box was closed
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        Table table;
        table.deal(Seeds::LostAfterStock);
        table.host.seeds.push_back(5);
        table.playToEnd(c.answer); // checks the new deal too when there is one
        // Only Yes deals again, with one more shuffle and no close; No and a closed box (Cancel)
        // both close the window.
        EXPECT_EQ(table.host.shuffles, c.newGame ? 2 : 1);
        EXPECT_EQ(table.host.closes, c.newGame ? 0 : 1);
        EXPECT_EQ(table.state().GameOver, !c.newGame);
        if (c.newGame) {
            // The new game's starting waste card takes no clicks, whatever it did before.
            EXPECT_EQ(table.state().Actions[table.state().OnCardToPlay], TCardActions::Inactive);
            EXPECT_EQ(table.host.statistics, QStringLiteral("Cards on board: 35    Cards left on deck: 16"));
        }
    }
}

// The history of games hears of every finished game exactly once, timed or not, after the
// score dialog and before the question; a game dropped by New Game is not a finished one.
TEST(Game, EachFinishedGameIsReportedOnceBeforeTheQuestion)
{
    using Ended = RecordingHost::TEndedGame;
    const struct {
        std::uint32_t seed;
        bool timeAttack;
        int cardsLeft;
    } cases[] = {
        {Seeds::ClearedWithStockLeft, false, 0},
        {Seeds::ClearedWithStockLeft, true, 0},
        {Seeds::LostAfterStock, false, 10},
        {Seeds::LostAfterStock, true, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << (c.timeAttack ? ", timed" : ""));
        Table table;
        table.host.optionTimeAttack = c.timeAttack;
        table.deal(c.seed);
        table.host.seeds.push_back(c.seed);
        table.playToEnd(ModalResult::Yes);
        // The timed case has already shown one score dialog and no question when the game is
        // reported; the untimed case has shown neither.
        const std::vector<Ended> once{{c.cardsLeft, c.timeAttack ? 1u : 0u, 0}};
        EXPECT_EQ(table.host.endedGames, once);

        table.host.answers.push_back(ModalResult::Yes); // the next game is dropped unfinished
        table.host.seeds.push_back(1);
        table.game.FileNewGameActionExecute();
        // A game dropped unfinished by a confirmed New Game adds no entry.
        EXPECT_EQ(table.host.endedGames.size(), 1u);
    }
}

TEST(Game, NewGameCommandAnswers)
{
    const struct {
        int answer;
        bool newGame;
    } cases[] = {
        {ModalResult::Yes, true},
        {ModalResult::No, false},
        {ModalResult::Cancel, true}, // only No keeps the game
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        Table table;
        table.deal(Seeds::ColumnPlaysFirst);
        table.play(playableColumnCard(table.state()));
        const TGameState before = table.state();
        const auto screenBefore = table.display.cards;
        table.host.answers.push_back(c.answer);
        table.host.seeds.push_back(5);

        table.game.FileNewGameActionExecute();
        EXPECT_EQ(table.host.questions, QStringList{ConfirmNewGameQuestion});
        EXPECT_EQ(table.host.shuffles, c.newGame ? 2 : 1);
        // One column card was played before the question, so a kept game shows 34 cards and a new
        // game shows 35.
        EXPECT_EQ(table.state().iCardsOnBoard, c.newGame ? 35 : 34);
        if (!c.newGame) {
            // A kept game must be untouched both in state and on screen.
            EXPECT_EQ(table.state(), before);
            for (CardId card = 0; card < CardCount; ++card) {
                EXPECT_EQ(table.display.cards[card].visible, screenBefore[card].visible);
                EXPECT_EQ(table.display.cards[card].left, screenBefore[card].left);
            }
        }
    }
}

TEST(Game, TimeAttackClockAndScore)
{
    Table table;
    table.host.optionTimeAttack = true;
    table.deal(Seeds::LostAfterStock);
    EXPECT_TRUE(table.host.timerEnabled);
    // The clock shows 00:00 at the deal, without waiting for a first tick.
    EXPECT_EQ(table.host.clock, QStringLiteral("00:00")); // shown at once, before any tick

    table.host.now += 65700;
    table.game.GameTimerTimer();
    // 65700 ms is 65.7 s, shown as 01:05 because the fraction of a second is dropped.
    EXPECT_EQ(table.host.clock, QStringLiteral("01:05"));
    table.host.now += 61 * 60000;
    table.game.GameTimerTimer(); // every tick counts from the start, so the hour wraps
    // The total is now 65700 + 3660000 = 3725700 ms, or 62 min 5.7 s; the minutes wrap at 60,
    // giving 02:05.
    EXPECT_EQ(table.host.clock, QStringLiteral("02:05"));

    // The score dialog gets the clock as last shown, not the time of the last move.
    table.host.now += 3000;
    table.playToEnd(ModalResult::No);
    ASSERT_EQ(table.host.scoreDialogs.size(), 1u);
    // The extra 3000 ms never reached a tick, so the dialog gets the last shown 02:05 and a score
    // of 10 cards left.
    EXPECT_EQ(table.host.scoreDialogs[0], std::make_pair(10, QStringLiteral("02:05")));
    EXPECT_FALSE(table.host.timerEnabled);
}

TEST(Game, WithoutTimeAttackTheClockStaysEmpty)
{
    Table table;
    table.deal(Seeds::ClearedWithStockLeft);
    EXPECT_FALSE(table.host.timerEnabled);
    EXPECT_EQ(table.host.clock, QString());
    table.host.now += 65700;
    table.game.GameTimerTimer();
    // Without time attack a tick leaves the clock text empty, and the timer is never enabled.
    EXPECT_EQ(table.host.clock, QString());
    table.playToEnd(ModalResult::No);
    EXPECT_TRUE(table.host.scoreDialogs.empty());
    EXPECT_EQ(table.host.clock, QString());
}

TEST(Game, StatisticsLineFollowsTheMovesAndTheOptions)
{
    Table table;
    table.host.optionCardsOnBoard = false;
    table.deal(Seeds::ColumnPlaysFirst);
    // The options are read at each update: first only the stock count shows, then, after the
    // option is turned on and a card is played, both counts show, separated by four spaces.
    EXPECT_EQ(table.host.statistics, QStringLiteral("Cards left on deck: 16"));

    table.host.optionCardsOnBoard = true;
    const CardId card = playableColumnCard(table.state());
    ASSERT_NE(card, NoCard);
    table.play(card);
    EXPECT_EQ(table.host.statistics, QStringLiteral("Cards on board: 34    Cards left on deck: 16"));
}

TEST(Game, PlayingTheTopRowEmptiesTheColumnForGood)
{
    Table table;
    table.deal(Seeds::ClearedWithStockLeft);
    std::vector<int> emptied; // columns in the order they ran out
    table.host.answers.push_back(ModalResult::No);
    // The prepared No answers the end-of-game question, which stops the loop.
    while (table.host.questions.isEmpty()) {
        const CardId card = table.nextMove();
        ASSERT_NE(card, NoCard);
        table.play(card);
        for (int c = 1; c <= Layout::Columns; ++c)
            if (table.state().PlayableCards[c] == NoCard && std::find(emptied.begin(), emptied.end(), c) == emptied.end()) {
                EXPECT_EQ(card, table.at(c)) << "column " << c << " emptied by a card not in its top row";
                emptied.push_back(c);
            }
    }
    // By the end every one of the columns has emptied, each through its top row.
    EXPECT_EQ(emptied.size(), std::size_t(Layout::Columns));
}

TEST(Hover, HighlightFollowsThePointer)
{
    Table table;
    table.deal(0);
    const TGameState &s = table.state();
    const auto &cards = table.display.cards;
    const CardId first = s.PlayableCards[1];
    const CardId second = s.PlayableCards[2];

    // Pointing at another card moves the single highlight to it.
    table.game.SelectCardMouseMove(first);
    EXPECT_TRUE(cards[first].selected);
    table.game.SelectCardMouseMove(second);
    EXPECT_FALSE(cards[first].selected);
    EXPECT_TRUE(cards[second].selected);

    table.display.cards[first].moving = true; // a card in flight is never highlighted
    // Pointing at a moving card highlights nothing and clears the previous highlight.
    table.game.SelectCardMouseMove(first);
    EXPECT_FALSE(cards[first].selected);
    EXPECT_FALSE(cards[second].selected);
    table.display.cards[first].moving = false;

    table.game.SelectCardMouseMove(s.FirstCardOnDeck);
    EXPECT_TRUE(cards[s.FirstCardOnDeck].selected);
    // Leaving for any card clears every highlight, the stock top's included.
    table.game.UnSelectCardsMouseMove(table.at(1));
    for (int c = 1; c <= Layout::Columns; ++c)
        EXPECT_FALSE(cards[s.PlayableCards[c]].selected);
    EXPECT_FALSE(cards[s.FirstCardOnDeck].selected);
}

TEST(Hover, PointerEventsFollowTheCardsActions)
{
    Table table;
    table.deal(Seeds::KingOnWaste); // only the stock top is active
    const TGameState &s = table.state();
    const auto &cards = table.display.cards;

    table.game.cardMouseMove(s.FirstCardOnDeck);
    EXPECT_TRUE(cards[s.FirstCardOnDeck].selected);
    // cardMouseMove acts on the card's actions: an Inactive card clears the highlights instead of
    // taking one.
    table.game.cardMouseMove(s.PlayableCards[3]); // inactive: clears every highlight
    EXPECT_FALSE(cards[s.FirstCardOnDeck].selected);
    EXPECT_FALSE(cards[s.PlayableCards[3]].selected);

    // Ids outside 0 to CardCount - 1 throw for both hover and click.
    EXPECT_THROW(table.game.cardMouseMove(CardCount), MorvaneError);
    EXPECT_THROW(table.game.cardMouseDown(NoCard), MorvaneError);
}

TEST(Hover, DrawingHighlightsTheNewStockTopWhenItCanBeDrawn)
{
    // Drawing runs the new top's hover action: highlighted when it can be drawn, and every
    // highlight cleared when a column card now plays.
    int drawable = 0, notDrawable = 0;
    for (std::uint32_t seed = 0; seed < 5; ++seed) {
        Table table;
        table.deal(seed);
        table.host.answers.push_back(ModalResult::No);
        while (table.host.questions.isEmpty()) {
            const CardId card = table.nextMove();
            ASSERT_NE(card, NoCard);
            // Whether the move is a draw is recorded before playing, because the stock top changes
            // afterwards.
            const bool draw = card == table.state().FirstCardOnDeck;
            // The player points at every column card on the way.
            for (int c = 1; c <= Layout::Columns; ++c)
                if (table.state().PlayableCards[c] != NoCard)
                    table.game.SelectCardMouseMove(table.state().PlayableCards[c]);
            table.play(card);
            const CardId top = table.state().FirstCardOnDeck;
            // Only draws that leave a stock top in a game still running are checked.
            if (!draw || top == NoCard || table.game.IsGameFinished())
                continue;
            const bool canDraw = table.state().Actions[top] == TCardActions::Drawable;
            (canDraw ? drawable : notDrawable)++;
            EXPECT_EQ(table.display.cards[top].selected, canDraw);
            for (int c = 1; c <= Layout::Columns; ++c) {
                if (table.state().PlayableCards[c] != NoCard) {
                    EXPECT_FALSE(table.display.cards[table.state().PlayableCards[c]].selected);
                }
            }
        }
    }
    // Both counters must be positive, so the five seeds exercise both outcomes: a new top that can
    // be drawn and one that cannot.
    EXPECT_GT(drawable, 0);
    EXPECT_GT(notDrawable, 0);
}

// The clock's timer is armed afresh after every tick with the time to the next whole second,
// so each second shows as it begins, whether the ticks come early (a coarse timer fires up to
// 5 % early), on time or late. A timer with a fixed interval of 1000 ms that fires early shows
// each second up to a whole second late instead.
TEST(Game, TheClockShowsEachSecondAsItBeginsWhateverTheTickTiming)
{
    const struct {
        const char *what;
        std::int64_t (*fire)(std::int64_t delay); // when an armed tick really comes
    } timings[] = {
        {"early", [](std::int64_t delay) { return delay > 20 ? delay - delay / 20 : delay; }},
        {"on time", [](std::int64_t delay) { return delay; }},
        {"late", [](std::int64_t delay) { return delay + 30; }},
    };
    for (const auto &timing : timings) {
        SCOPED_TRACE(timing.what);
        Table table;
        table.host.optionTimeAttack = true;
        table.deal(Seeds::LostAfterStock);
        const std::int64_t start = table.host.now;
        // emplace keeps the first time each text appears, so the map records when each second was
        // first shown.
        std::map<QString, std::int64_t> firstShown{{table.host.clock, 0}};
        // Running to 125 s covers the 121 checked texts from 00:00 to 02:00 with room to spare.
        while (table.host.now - start < 125000) {
            // Each tick is armed with the game's delay to the next whole second and then shifted
            // by the timing under test.
            table.host.now += timing.fire(table.game.msecsToNextClockTick());
            table.game.GameTimerTimer();
            firstShown.emplace(table.host.clock, table.host.now - start);
        }
        for (int second = 0; second <= 120; ++second) {
            const QString text = ClockText(second * 1000, QStringLiteral(":"));
            ASSERT_TRUE(firstShown.count(text)) << text.toStdString() << " never shown";
            // A text must never appear before its second begins and at most 30 ms after, which is
            // the late timing's delay.
            const std::int64_t lateBy = firstShown[text] - second * 1000;
            EXPECT_GE(lateBy, 0) << text.toStdString();
            EXPECT_LE(lateBy, 30) << text.toStdString() << " shown " << lateBy << " ms after it began";
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/error.h"
#include "tests/core/table.h"

#include <gtest/gtest.h>

// The display's flight lets the window process events, so the menu can give commands while
// a card is in the air. These tests issue them from inside the fake's flight.

TEST(Commands, NewGameDuringAFlightWaitsForTheMove)
{
    Table table;
    table.deal(Seeds::LostAfterStock);
    int questionsInFlight = -1, shufflesInFlight = -1;
    table.display.duringFlight = [&](CardId) {
        table.game.FileNewGameActionExecute();
        questionsInFlight = int(table.host.questions.size());
        shufflesInFlight = table.host.shuffles;
        return true;
    };
    table.host.answers.push_back(ModalResult::Yes);
    table.host.seeds.push_back(3);

    // play() checks that the new deal is clean: had the move's last steps run on it, a
    // counter, the waste or a card's visibility would be off.
    table.play(table.nextMove());
    EXPECT_EQ(questionsInFlight, 0);
    EXPECT_EQ(shufflesInFlight, 1);
    EXPECT_EQ(table.host.questions, QStringList{ConfirmNewGameQuestion});
    EXPECT_EQ(table.host.shuffles, 2);
    EXPECT_FALSE(table.game.moveInProgress());
}

TEST(Commands, CommandsDuringAFlightRunInOrderAfterTheMove)
{
    Table table;
    table.deal(Seeds::ColumnPlaysFirst);
    const CardId card = table.nextMove();
    QStringList log;
    const auto logCommand = [&](const QString &name) {
        return [&, name] {
            // By now the move has finished: the card is the waste top and counted off.
            EXPECT_EQ(table.state().OnCardToPlay, card);
            EXPECT_EQ(table.state().iCardsOnBoard, 34);
            EXPECT_FALSE(table.game.moveInProgress());
            log << QStringLiteral("%1 after %2 questions").arg(name).arg(table.host.questions.size());
        };
    };
    table.display.duringFlight = [&](CardId) {
        EXPECT_TRUE(table.game.moveInProgress());
        table.game.runCommand(logCommand(QStringLiteral("first")));
        table.game.FileNewGameActionExecute();
        table.game.runCommand(logCommand(QStringLiteral("second")));
        EXPECT_TRUE(log.isEmpty());
        return true;
    };
    table.host.answers.push_back(ModalResult::No); // keep the game

    table.play(card);
    EXPECT_EQ(log, (QStringList{QStringLiteral("first after 0 questions"),
                                QStringLiteral("second after 1 questions")}));
    EXPECT_EQ(table.host.questions, QStringList{ConfirmNewGameQuestion});

    // With no move in progress a command runs at once.
    table.display.duringFlight = nullptr;
    bool ran = false;
    table.game.runCommand([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(Commands, NewGameWaitingForTheLastMoveIsDropped)
{
    // How many moves the game takes, played the same way each time.
    std::size_t moves = 0;
    {
        Table table;
        table.deal(Seeds::ClearedWithStockLeft);
        table.playToEnd(ModalResult::No);
        moves = table.display.flights.size();
    }
    for (int answer : {ModalResult::Yes, ModalResult::No}) {
        SCOPED_TRACE(answer);
        Table table;
        table.deal(Seeds::ClearedWithStockLeft);
        int optionsRuns = 0;
        table.display.duringFlight = [&](CardId) {
            if (table.display.flights.size() == moves) {
                table.game.FileNewGameActionExecute();
                table.game.runCommand([&] { ++optionsRuns; });
            }
            return true;
        };
        table.host.seeds.push_back(3);
        table.playToEnd(answer);
        EXPECT_EQ(table.display.flights.size(), moves);
        // Only the end of the game asked; the waiting New Game never did.
        EXPECT_EQ(table.host.questions, QStringList{PlayAgainQuestion});
        EXPECT_EQ(table.host.shuffles, answer == ModalResult::Yes ? 2 : 1);
        EXPECT_EQ(optionsRuns, 1);
    }
}

TEST(Commands, AnAbandonedFlightStopsTheMoveAndWhatWaitedForIt)
{
    Table table;
    table.deal(Seeds::ColumnPlaysFirst);
    const TGameState before = table.state();
    const CardId card = table.nextMove();
    bool ran = false;
    table.display.duringFlight = [&](CardId) {
        table.game.runCommand([&] { ran = true; });
        table.game.FileNewGameActionExecute();
        return false;
    };

    table.game.cardMouseDown(card);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(table.host.questions.isEmpty());
    EXPECT_EQ(table.host.shuffles, 1);
    EXPECT_FALSE(table.game.moveInProgress());
    // None of the steps after the flight ran.
    EXPECT_EQ(table.state().OnCardToPlay, before.OnCardToPlay);
    EXPECT_EQ(table.state().PlayableCards, before.PlayableCards);
    EXPECT_TRUE(table.display.cards[before.OnCardToPlay].visible);
    EXPECT_EQ(table.host.statistics, QStringLiteral("Cards on board: 35    Cards left on deck: 16"));

    // Nothing is left waiting: the next command runs at once, alone.
    int runs = 0;
    table.game.runCommand([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ran);
}

TEST(Commands, ClicksDuringAFlightDoNothing)
{
    Table table;
    table.deal(Seeds::ColumnPlaysFirst); // another column card stays playable meanwhile
    table.display.duringFlight = [&](CardId) {
        for (CardId other = 0; other < CardCount; ++other)
            table.game.cardMouseDown(other);
        return true;
    };
    table.play(table.nextMove()); // checks that exactly one card flew
}

TEST(Commands, AnErrorDuringAMoveLeavesNothingWaiting)
{
    Table table;
    table.deal(Seeds::LostAfterStock);
    bool ran = false;
    table.display.duringFlight = [&](CardId) -> bool {
        table.game.runCommand([&] { ran = true; });
        throw MorvaneError(QStringLiteral("lost the table"));
    };
    EXPECT_THROW(table.game.cardMouseDown(table.nextMove()), MorvaneError);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(table.game.moveInProgress());

    int runs = 0;
    table.game.runCommand([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ran);
}

TEST(Commands, CommandsDuringADealWaitForIt)
{
    // A deal processes events after each board card, so commands can arrive then too.
    Table table;
    QStringList log;
    table.display.duringPendingEvents = [&] {
        if (table.display.pendingEventCalls != 1)
            return;
        table.game.runCommand([&] {
            EXPECT_EQ(table.state().FirstCardOnDeck, table.at(52)); // the deal is complete
            log << QStringLiteral("command");
        });
        table.game.FileNewGameActionExecute();
        EXPECT_TRUE(log.isEmpty());
    };
    table.host.answers.push_back(ModalResult::No);
    table.deal(0);
    EXPECT_EQ(log, QStringList{QStringLiteral("command")});
    EXPECT_EQ(table.host.questions, QStringList{ConfirmNewGameQuestion});
    EXPECT_EQ(table.host.shuffles, 1);
    table.expectConsistent();
}

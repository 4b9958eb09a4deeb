// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"
#include "core/deck.h"
#include "core/gamehost.h"
#include "core/tabledisplay.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The state of one game. Arrays keep the 1-based numbering of deal positions and columns;
// element 0 of CardDeck and PlayableCards is unused.
struct TGameState {
    TCardDeck CardDeck = creationOrderDeck();        // [1..52]: the card at each deal position
    std::array<CardId, 8> PlayableCards{NoCard, NoCard, NoCard, NoCard,
                                        NoCard, NoCard, NoCard, NoCard}; // [1..7]
    CardId OnCardToPlay = NoCard;
    CardId FirstCardOnDeck = NoCard;
    bool GameOver = false;
    std::int32_t iCardsOnBoard = 0;
    std::int32_t iCardsLeftOnDeck = 0;
    std::int64_t StartTime = 0;                      // GameHost::currentMSecs() at NewGame

    std::array<std::int32_t, CardCount> Tag{};        // each card's deal position
    std::array<TCardActions, CardCount> Actions{};    // each card's hover and click actions

    bool operator==(const TGameState &) const = default;
};

// The game: deck, deal, move rules, end of a game, statistics line and clock. It owns the
// game state and reaches the screen and the rest of the program only through the two
// interfaces it is given.
class TGame {
public:
    TGame(TableDisplay &display, GameHost &host);

    const TGameState &state() const { return FState; }

    // Deal and flow.
    void NewGame();
    void ResetGame();
    void ShuffleCards();
    void DealCards();
    void UpdatePlayableCards();
    void ExposeNextCard(int Tag);
    bool IsDeckEmpty() const;
    bool IsBoardEmpty() const;
    bool IsGameFinished() const;
    int ConfirmNewGame();
    int AskPlayAgain();

    // Mouse events on a card (any button), routed to the actions the card carries. A click
    // while a move or a deal is in progress does nothing.
    void cardMouseDown(CardId card);
    void cardMouseMove(CardId card);

    // The actions themselves.
    void CardMouseDown(CardId Sender);
    void DeckMouseDown(CardId Sender);
    void SelectCardMouseMove(CardId Sender);
    void UnSelectCardsMouseMove(CardId Sender);

    // Statistics line and clock.
    void UpdateStatistics();
    void GameTimerTimer();
    // When the game timer should tick next, in milliseconds from now: at the start of the
    // next whole second of the game, so that the clock shows the true elapsed time.
    int msecsToNextClockTick() const;

    // The New Game command.
    void FileNewGameActionExecute();

    // Deals beyond the plain new game. A numbered deal is the creation order shuffled with
    // the number as seed, so that a number names the same deal everywhere; restarting deals
    // the current deck again as it was dealt. Both start the game afresh, like NewGame.
    void NewNumberedGame(std::uint32_t number);
    void RestartDeal();
    // The number of the current deal, when it was chosen by number (a restart keeps it).
    std::optional<std::uint32_t> dealNumber() const { return FDealNumber; }
    // New games keep drawing seeds until a deck passes this test (for example: the board can
    // be cleared); an empty function accepts every deck.
    void setDealFilter(std::function<bool(const TCardDeck &)> accept);

    // Takes back the last move, any number of times within a game. Only between moves, and
    // only while the clock does not run.
    bool canUndo() const;
    void Undo();

    // A game that was restarted, chosen by number, hinted or undone enters no high-score
    // table: its end opens no score dialog.
    bool assisted() const { return FAssisted; }
    void markAssisted() { FAssisted = true; }

    // Commands that start a new game (New Game, Options) must not run while a move is
    // flying or a deal is under way, both of which let the window process events: they run
    // at once when neither is in progress, and otherwise, in the order given, when it has
    // finished all its steps. A New Game command that waited for a move which ended the game
    // is dropped, since the end of the game has already asked whether to play again. Nothing
    // that waited runs when the move was abandoned.
    void runCommand(std::function<void()> command);
    bool moveInProgress() const { return FMoveDepth > 0; }

private:
    struct TDeferredCommand {
        std::function<void()> run;
        bool newGame = false;
    };

    void startGame(const std::function<void()> &arrangeDeck);
    void layOutTable();
    void remember();
    void setActions(CardId card, TCardActions actions);
    bool flyToWaste(CardId card, int x);
    void placeOnWaste(CardId card);
    void endOfGame();
    void defer(std::function<void()> command, bool newGame);
    void runBusy(const std::function<void()> &steps);
    void leaveBusy(bool completed);

    TableDisplay &FDisplay;
    GameHost &FHost;
    TGameState FState;
    int FMoveDepth = 0;
    bool FAbandoned = false;    // the flight of the current move was abandoned
    bool FGameEnded = false;    // the current move ended the game
    std::vector<TDeferredCommand> FDeferred;
    std::vector<TGameState> FHistory;  // the state before each move of this game
    std::optional<std::uint32_t> FDealNumber;
    std::function<bool(const TCardDeck &)> FDealFilter;
    bool FAssisted = false;
};

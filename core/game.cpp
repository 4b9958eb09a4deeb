// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game.h"

#include "base/error.h"
#include "core/clock.h"
#include "core/layout.h"
#include "core/rules.h"
#include "core/statistics.h"

#include <utility>

namespace {

// Valid ids are 0..CardCount - 1; callers check before indexing the per-card arrays with a card
// from outside.
void checkCard(CardId card)
{
    if (card < 0 || card >= CardCount)
        throw MorvaneError(QStringLiteral("Not a card: %1").arg(card));
}

} // namespace

TGame::TGame(TableDisplay &display, GameHost &host) : FDisplay(display), FHost(host) {}

void TGame::NewGame()
{
    // The shuffle starts from the order the last game was dealt from, with a fresh seed from the
    // host, so this deal has no number.
    startGame([this] {
        FDealNumber.reset();
        FAssisted = false;
        ShuffleCards();
    });
}

void TGame::NewNumberedGame(std::uint32_t number)
{
    // Starting from creation order makes the result depend on the number alone, not on any deal
    // before it.
    startGame([this, number] {
        FState.CardDeck = creationOrderDeck();
        ShuffleDeck(FState.CardDeck, number);
        FDealNumber = number;
        FAssisted = true;
    });
}

void TGame::RestartDeal()
{
    // The deck keeps the order it was dealt from for the whole game.
    startGame([this] { FAssisted = true; });
}

void TGame::startGame(const std::function<void()> &arrangeDeck)
{
    // The deal runs as one busy period because DealCards processes events; a command that arrives
    // meanwhile waits until the deal is done.
    runBusy([this, &arrangeDeck] {
        // ResetGame hides every card and the history is dropped before the deck changes, so Undo
        // cannot reach back into the previous game.
        ResetGame();
        FHistory.clear();
        arrangeDeck();
        DealCards();
        UpdatePlayableCards();
        UpdateStatistics();
        FHost.dealStarted();
        // The start time is taken after the board has been filled, so the clock counts from the
        // end of the deal; the call below shows the first clock text at once.
        FState.StartTime = FHost.currentMSecs();
        if (FHost.timeAttack())
            FHost.setGameTimerEnabled(true);
        GameTimerTimer();
    });
}

void TGame::ResetGame()
{
    FState.GameOver = false;
    FHost.setClockText(QString());
    FHost.setStatisticsText(QString());
    // 35 board cards and 16 stock cards; the starting waste card is in neither count.
    FState.iCardsOnBoard = Layout::BoardCards;
    FState.iCardsLeftOnDeck = Layout::StockCards;
    for (int n = 1; n <= CardCount; ++n)
        FDisplay.setCardVisible(FState.CardDeck[n], false);
}

void TGame::ShuffleCards()
{
    // Far more than a deal filter needs (about one deal in seven can be cleared), yet a
    // bound, so that a filter that accepts nothing cannot hang the program.
    constexpr int MaxTries = 10000;
    // Each rejected try goes back to this order before reshuffling, so tries differ only by seed.
    // Counting the first, at most MaxTries shuffles run; after the last, its deck is kept even if
    // rejected. With no filter the loop never runs.
    const TCardDeck previous = FState.CardDeck;
    ShuffleDeck(FState.CardDeck, FHost.shuffleSeed());
    for (int tries = 1; FDealFilter && tries < MaxTries && !FDealFilter(FState.CardDeck); ++tries) {
        FState.CardDeck = previous;
        ShuffleDeck(FState.CardDeck, FHost.shuffleSeed());
    }
}

void TGame::setDealFilter(std::function<bool(const TCardDeck &)> accept) { FDealFilter = std::move(accept); }

void TGame::DealCards()
{
    const TCardDeck &deck = FState.CardDeck;
    // Positions 1..35 lie row by row; the tag records each card's position. Only the bottom row
    // (positions 29..35) starts exposed, one card per column 1..7.
    for (int n = 1; n <= Layout::BoardCards; ++n) {
        const CardId card = deck[n];
        FDisplay.setCardPosition(card, Layout::boardX(n), Layout::boardY(n, FDisplay.menuBarHeight()));
        FState.Tag[card] = n;
        FDisplay.setCardFaceUp(card, true);
        setActions(card, TCardActions::Inactive);
        FDisplay.setCardSelected(card, false);
        FDisplay.bringCardToFront(card);
        FDisplay.setCardVisible(card, true);
        if (Layout::boardRow(n) == Layout::boardRow(Layout::BoardCards))
            FState.PlayableCards[Layout::boardColumn(n)] = card;
        // The board fills card by card on screen.
        FDisplay.processPendingEvents();
    }

    // The starting waste card is sent to the back so that cards played later lie over it.
    const CardId waste = deck[Layout::WastePosition];
    FDisplay.setCardPosition(waste, Layout::WasteX, Layout::pileY(FDisplay.menuBarHeight()));
    FDisplay.setCardFaceUp(waste, true);
    FDisplay.setCardSelected(waste, false);
    setActions(waste, TCardActions::Inactive);
    FDisplay.sendCardToBack(waste);
    FDisplay.setCardVisible(waste, true);
    FState.OnCardToPlay = waste;

    // Stock positions 37..52 are brought to the front in turn, so position 52 ends up on top and
    // is the first card drawn.
    for (int n = Layout::LastStockPosition; n <= CardCount; ++n) {
        const CardId card = deck[n];
        FDisplay.setCardPosition(card, Layout::StockX, Layout::pileY(FDisplay.menuBarHeight()));
        FDisplay.setCardFaceUp(card, false);
        FState.Tag[card] = n;
        setActions(card, TCardActions::Inactive);
        FDisplay.setCardSelected(card, false);
        FDisplay.bringCardToFront(card);
        FDisplay.setCardVisible(card, true);
    }
    FState.FirstCardOnDeck = deck[CardCount];
}

void TGame::UpdatePlayableCards()
{
    // Each exposed column card becomes playable when CanPlayOnto accepts it; the stock top is
    // drawable only when nothing is. With no play and an empty stock the game is over.
    const TCardValue wasteTop = cardValue(FState.OnCardToPlay);
    bool anyPlayable = false;
    for (int c = 1; c <= Layout::Columns; ++c) {
        const CardId card = FState.PlayableCards[c];
        if (card == NoCard)
            continue;
        const bool playable = CanPlayOnto(cardValue(card), wasteTop);
        setActions(card, playable ? TCardActions::Playable : TCardActions::Inactive);
        anyPlayable = anyPlayable || playable;
    }

    if (anyPlayable) {
        // The stock cannot be drawn while a column card can be played.
        if (!IsDeckEmpty())
            setActions(FState.FirstCardOnDeck, TCardActions::Inactive);
        return;
    }
    if (IsDeckEmpty())
        FState.GameOver = true;
    if (!FState.GameOver)
        setActions(FState.FirstCardOnDeck, TCardActions::Drawable);
}

void TGame::ExposeNextCard(int Tag)
{
    if (Tag < 1 || Tag > Layout::BoardCards)
        throw MorvaneError(QStringLiteral("Not a board position: %1").arg(Tag));
    // The card above in the same column sits seven positions earlier; a top-row card leaves its
    // column empty. Tag 30 (column 2) exposes deck[23], tag 3 empties column 3.
    FState.PlayableCards[Layout::boardColumn(Tag)] =
        Tag > Layout::Columns ? FState.CardDeck[Tag - Layout::Columns] : NoCard;
}

bool TGame::IsDeckEmpty() const
{
    return FState.FirstCardOnDeck == NoCard;
}

bool TGame::IsBoardEmpty() const
{
    for (int c = 1; c <= Layout::Columns; ++c)
        if (FState.PlayableCards[c] != NoCard)
            return false;
    return true;
}

bool TGame::IsGameFinished() const
{
    return FState.GameOver || IsBoardEmpty();
}

int TGame::ConfirmNewGame()
{
    return FHost.askQuestion(
        QStringLiteral("Current game is not finished. Are you sure to start a new game?"));
}

int TGame::AskPlayAgain()
{
    return FHost.askQuestion(QStringLiteral("Do you want to play again?"));
}

void TGame::cardMouseDown(CardId card)
{
    checkCard(card);
    // The state is remembered before the move starts, so Undo returns to the table as it was
    // before this click.
    if (moveInProgress())
        return;
    switch (FState.Actions[card]) {
    case TCardActions::Playable:
        remember();
        CardMouseDown(card);
        break;
    case TCardActions::Drawable:
        remember();
        DeckMouseDown(card);
        break;
    case TCardActions::Inactive:
        break;
    }
}

void TGame::cardMouseMove(CardId card)
{
    checkCard(card);
    if (FState.Actions[card] == TCardActions::Inactive)
        UnSelectCardsMouseMove(card);
    else
        SelectCardMouseMove(card);
}

void TGame::CardMouseDown(CardId Sender)
{
    runBusy([this, Sender] {
        // If the flight is abandoned, the rest of the move is skipped, and leaveBusy then runs no
        // waiting command.
        --FState.iCardsOnBoard;
        setActions(Sender, TCardActions::Inactive);
        FDisplay.setCardSelected(Sender, false);
        FDisplay.bringCardToFront(Sender);
        // The waste lies further right once the stock is empty, where the stock's last card would
        // otherwise lie.
        if (!flyToWaste(Sender, IsDeckEmpty() ? Layout::WasteXEmpty : Layout::WasteX))
            return;
        placeOnWaste(Sender);
        ExposeNextCard(FState.Tag[Sender]);
        UpdatePlayableCards();
        UpdateStatistics();
        if (IsGameFinished())
            endOfGame();
    });
}

void TGame::DeckMouseDown(CardId Sender)
{
    runBusy([this, Sender] {
        --FState.iCardsLeftOnDeck;
        setActions(Sender, TCardActions::Inactive);
        FDisplay.setCardFaceUp(Sender, true);
        FDisplay.setCardSelected(Sender, false);
        FDisplay.bringCardToFront(Sender);
        const int tag = FState.Tag[Sender];
        // Position 37 is the stock's bottom card; any other drawn card leaves the card one
        // position lower as the new top: tag 52 gives deck[51].
        const bool lastStockCard = tag <= Layout::LastStockPosition;
        if (!flyToWaste(Sender, lastStockCard ? Layout::WasteXEmpty : Layout::WasteX))
            return;
        FState.FirstCardOnDeck = lastStockCard ? NoCard : FState.CardDeck[tag - 1];
        placeOnWaste(Sender);
        UpdatePlayableCards();
        UpdateStatistics();
        if (IsGameFinished())
            endOfGame();
        else if (!IsDeckEmpty())
            // The new stock top lies under the pointer now.
            cardMouseMove(FState.FirstCardOnDeck);
    });
}

void TGame::SelectCardMouseMove(CardId Sender)
{
    for (int c = 1; c <= Layout::Columns; ++c) {
        const CardId card = FState.PlayableCards[c];
        if (card != NoCard && card != Sender)
            FDisplay.setCardSelected(card, false);
    }
    // A card in flight is not highlighted.
    if (!FDisplay.isCardMoving(Sender))
        FDisplay.setCardSelected(Sender, true);
}

void TGame::UnSelectCardsMouseMove(CardId)
{
    for (int c = 1; c <= Layout::Columns; ++c)
        if (FState.PlayableCards[c] != NoCard)
            FDisplay.setCardSelected(FState.PlayableCards[c], false);
    if (!IsDeckEmpty())
        FDisplay.setCardSelected(FState.FirstCardOnDeck, false);
}

void TGame::UpdateStatistics()
{
    FHost.setStatisticsText(StatisticsText(FHost.cardsOnBoard(), FHost.cardsLeftOnDeck(),
                                           FState.iCardsOnBoard, FState.iCardsLeftOnDeck));
}

int TGame::msecsToNextClockTick() const
{
    return MSecsToNextClockSecond(FHost.currentMSecs() - FState.StartTime);
}

void TGame::GameTimerTimer()
{
    if (FHost.timeAttack())
        FHost.setClockText(ClockText(FHost.currentMSecs() - FState.StartTime, FHost.timeSeparator()));
}

void TGame::FileNewGameActionExecute()
{
    if (moveInProgress()) {
        // Marked as a new-game command, so it is dropped if the move it waits for ends the game.
        defer([this] { FileNewGameActionExecute(); }, true);
        return;
    }
    // A finished game starts anew without asking; otherwise any answer but No starts it, including
    // the Cancel of a closed box.
    if (FState.GameOver || ConfirmNewGame() != ModalResult::No)
        NewGame();
}

void TGame::runCommand(std::function<void()> command)
{
    if (moveInProgress())
        defer(std::move(command), false);
    else
        command();
}

void TGame::remember()
{
    FHistory.push_back(FState);
}

bool TGame::canUndo() const
{
    // Within a move the state is half changed; after the end the question has been asked; in time
    // attack the clock does not allow it.
    return !FHistory.empty() && !moveInProgress() && !FState.GameOver && !FHost.timeAttack();
}

void TGame::Undo()
{
    if (!canUndo())
        return;
    // A restored game counts as assisted and enters no score table; the table is then laid out
    // from the restored state alone.
    FState = FHistory.back();
    FHistory.pop_back();
    FAssisted = true;
    layOutTable();
    UpdateStatistics();
}

// Puts every card where the state says it lies, as the deal and the moves since would have.
void TGame::layOutTable()
{
    // A board card lies on the table when its column's exposed card lies at or below it: with
    // column 1 exposing the card from position 15, positions 1, 8 and 15 are shown and 22 and 29
    // are not.
    const int menuBar = FDisplay.menuBarHeight();
    std::array<bool, CardCount> onTable{};
    for (int n = 1; n <= Layout::BoardCards; ++n) {
        const CardId exposed = FState.PlayableCards[Layout::boardColumn(n)];
        if (exposed == NoCard || n > FState.Tag[exposed])
            continue;
        const CardId card = FState.CardDeck[n];
        FDisplay.setCardPosition(card, Layout::boardX(n), Layout::boardY(n, menuBar));
        FDisplay.setCardFaceUp(card, true);
        FDisplay.bringCardToFront(card);
        onTable[card] = true;
    }
    const CardId waste = FState.OnCardToPlay;
    FDisplay.setCardPosition(waste, IsDeckEmpty() ? Layout::WasteXEmpty : Layout::WasteX, Layout::pileY(menuBar));
    FDisplay.setCardFaceUp(waste, true);
    FDisplay.bringCardToFront(waste);
    onTable[waste] = true;
    if (!IsDeckEmpty()) {
        // Stock positions 37 up to the top's deal position, brought to the front in order so the
        // top ends uppermost.
        for (int n = Layout::LastStockPosition; n <= FState.Tag[FState.FirstCardOnDeck]; ++n) {
            const CardId card = FState.CardDeck[n];
            FDisplay.setCardPosition(card, Layout::StockX, Layout::pileY(menuBar));
            FDisplay.setCardFaceUp(card, false);
            FDisplay.bringCardToFront(card);
            onTable[card] = true;
        }
    }
    // Every card not placed above is hidden, and each card gets its actions from the restored
    // state.
    for (CardId card = 0; card < CardCount; ++card) {
        FDisplay.setCardSelected(card, false);
        FDisplay.setCardActions(card, FState.Actions[card]);
        FDisplay.setCardVisible(card, onTable[card]);
    }
}

void TGame::setActions(CardId card, TCardActions actions)
{
    // State and screen are set together, so the actions a card shows are those cardMouseDown acts
    // on.
    FState.Actions[card] = actions;
    FDisplay.setCardActions(card, actions);
}

bool TGame::flyToWaste(CardId card, int x)
{
    FAbandoned = !FDisplay.moveCard(card, x, Layout::pileY(FDisplay.menuBarHeight()));
    return !FAbandoned;
}

void TGame::placeOnWaste(CardId card)
{
    // Only the top of the waste is visible; the card it covers is hidden.
    FDisplay.setCardVisible(FState.OnCardToPlay, false);
    FState.OnCardToPlay = card;
}

void TGame::endOfGame()
{
    // Recorded so that leaveBusy drops a waiting New Game command.
    FGameEnded = true;
    FHost.setGameTimerEnabled(false);
    // Only an unassisted time-attack game opens the score dialog; gameEnded is called for every
    // end.
    if (FHost.timeAttack() && !FAssisted)
        FHost.openScoreDialog(FState.iCardsOnBoard, FHost.clockText());
    FHost.gameEnded(FState.iCardsOnBoard);
    // Any answer but Yes, including a closed box, closes the main window.
    if (AskPlayAgain() == ModalResult::Yes)
        NewGame();
    else
        FHost.closeMainWindow();
}

void TGame::defer(std::function<void()> command, bool newGame)
{
    FDeferred.push_back({std::move(command), newGame});
}

void TGame::runBusy(const std::function<void()> &steps)
{
    // The depth lets nested busy periods, such as a new game started from endOfGame inside a move,
    // end as one; an exception still leaves the period and is rethrown.
    ++FMoveDepth;
    try {
        steps();
    } catch (...) {
        leaveBusy(false);
        throw;
    }
    leaveBusy(true);
}

void TGame::leaveBusy(bool completed)
{
    // Only the outermost period ends the move. The flags and the queue are cleared even when
    // nothing runs, so none of them carries into the next move.
    if (--FMoveDepth > 0)
        return;
    const bool abandoned = std::exchange(FAbandoned, false);
    const bool gameEnded = std::exchange(FGameEnded, false);
    std::vector<TDeferredCommand> deferred;
    deferred.swap(FDeferred);
    if (!completed || abandoned)
        return;
    // The depth is zero again, so each command runs at once rather than waiting anew.
    for (const TDeferredCommand &command : deferred)
        if (!(command.newGame && gameEnded))
            command.run();
}

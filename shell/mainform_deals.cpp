// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's deal commands: restart, deal by number, hint, undo, deals that can be
// cleared, and the note on the table that tells the deal's number and what the deal allowed.
#include "shell/mainform.h"

#include "common/common.h"
#include "dialogs/dlg.h"
#include "base/error.h"
#include "dialogs/messagebox.h"
#include "settings/settings.h"
#include "shell/tableview.h"
#include "shell/windowhost.h"
#include "solver/position.h"
#include "solver/search.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>

namespace {

// The note sits right of the stock, where no card ever lies or flies.
constexpr int NoteLeft = 380;
// With NoteLeft these give the note's box; UpdateDealActions sets its top 250 pixels below the
// menu bar, so the box moves with the menu bar's height.
constexpr int NoteWidth = 185;
constexpr int NoteHeight = 97;

// A note in the configured language. The notes only inform, so a language that cannot be
// read (the settings file gone, say, which its own command reports) leaves them in English.
QString text(const char *key, const QString &designed)
{
    // Only a MorvaneError is caught here; any other exception from the lookup still leaves this
    // function.
    try {
        return LanguageText(QStringLiteral("MainForm"), QString::fromLatin1(key), designed);
    } catch (const MorvaneError &) {
        return designed;
    }
}

// Reads the setting from the file on each call; on a MorvaneError it answers
// Settings::OnlyClearableDefault, so the menu check and the deal filter still get a value.
bool readOnlyClearable()
{
    try {
        return Settings::ReadOnlyClearable(GetIniFileName());
    } catch (const MorvaneError &) {
        // A settings file that cannot be read was reported at start-up.
        return Settings::OnlyClearableDefault;
    }
}

} // namespace

// TableNote is made here, so this must run before UpdateDealActions or ShowTableNote; the Game
// menu must already hold New Game for the actions to land after it.
void TMainForm::BuildDealActions(QMenu *game)
{
    GameRestartDealAction = NewAction("GameRestartDealAction", QStringLiteral("&Restart Deal"),
                                      QKeySequence(Qt::CTRL | Qt::Key_R), &TMainForm::GameRestartDealActionExecute);
    GameDealNumberAction = NewAction("GameDealNumberAction", QStringLiteral("&Deal Number..."), QKeySequence(), &TMainForm::GameDealNumberActionExecute);
    GameClearableDealsAction = NewAction("GameClearableDealsAction", QStringLiteral("Only Deals That &Can Be Cleared"),
                                         QKeySequence(), &TMainForm::GameClearableDealsActionExecute);
    // Qt toggles the check before the handler runs, so GameClearableDealsActionExecute reads the
    // player's new choice from it.
    GameClearableDealsAction->setCheckable(true);
    GameHintAction = NewAction("GameHintAction", QStringLiteral("&Hint"), QKeySequence(Qt::Key_H),
                               &TMainForm::GameHintActionExecute);
    GameUndoAction = NewAction("GameUndoAction", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                               &TMainForm::GameUndoActionExecute);

    // After New Game, before the options.
    QAction *before = game->actions().value(1);
    // value(1) is the entry after New Game; with fewer than two entries it is null, and
    // insertAction with null appends at the menu's end. Each insert goes before the same entry, so
    // the actions keep this order.
    game->insertAction(before, GameRestartDealAction);
    game->insertAction(before, GameDealNumberAction);
    game->insertAction(before, GameClearableDealsAction);
    game->insertSeparator(before);
    game->insertAction(before, GameHintAction);
    game->insertAction(before, GameUndoAction);
    // Runs each time the Game menu opens, so Undo's state follows the host's time-attack setting
    // at that moment.
    connect(game, &QMenu::aboutToShow, this, [this] { UpdateDealActions(); });

    TableNote = new QLabel(this);
    TableNote->setObjectName(QStringLiteral("TableNote"));
    TableNote->setWordWrap(true);
    TableNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = TableNote->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    TableNote->setPalette(palette);
    TableNote->setFont(DesignFont(12));
}

// With the setting on, the game gets a filter that runs the solver with Goal::Verdict on each
// candidate deck and accepts only decks reported clearable; with it off, an empty std::function is
// passed.
void TMainForm::ApplyDealSettings()
{
    const bool onlyClearable = readOnlyClearable();
    GameClearableDealsAction->setChecked(onlyClearable);
    FGame->setDealFilter(onlyClearable ? std::function<bool(const TCardDeck &)>([](const TCardDeck &deck) {
        return Solver::Solve(Solver::Position::fromDeck(deck), Solver::Goal::Verdict).clearable;
    })
                                       : std::function<bool(const TCardDeck &)>());
    UpdateDealActions();
}

// Besides Undo's state, this places TableNote from the current menu bar height. Example: a
// 20-pixel menu bar puts the note's top at 270.
void TMainForm::UpdateDealActions()
{
    // Undo is no help against the clock.
    GameUndoAction->setEnabled(!FHost->timeAttack());
    TableNote->setGeometry(NoteLeft, menuBarHeight() + 250, NoteWidth, NoteHeight);
}

void TMainForm::ShowTableNote(const QString &note)
{
    // An empty text clears the note; raise puts it in front of its sibling widgets again.
    TableNote->setText(note);
    TableNote->raise();
}

void TMainForm::ShowDealNote()
{
    // A deal without a number gives an empty note, which clears the previous one.
    const std::optional<std::uint32_t> number = FGame->dealNumber();
    ShowTableNote(number ? text("DealNumberNote", QStringLiteral("Deal %1")).arg(*number) : QString());
}

bool TMainForm::ConfirmLeavingGame()
{
    // A finished game is left without asking; otherwise any answer other than No counts as
    // consent.
    return FGame->state().GameOver || FGame->ConfirmNewGame() != ModalResult::No;
}

void TMainForm::NoteAssistance()
{
    // first is read before markAssisted, so the time-attack note appears only on a game's first
    // assistance.
    const bool first = !FGame->assisted();
    FGame->markAssisted();
    if (first && FHost->timeAttack())
        ShowTableNote(text("NoHighScoreNote", QStringLiteral("This game will not enter the high-score table.")));
}

void TMainForm::GameRestartDealActionExecute()
{
    // Nothing happens while the host is closing or when the player keeps the current game.
    FGame->runCommand([this] {
        if (FHost->closing() || !ConfirmLeavingGame())
            return;
        FGame->RestartDeal();
    });
}

void TMainForm::GameDealNumberActionExecute()
{
    FGame->runCommand([this] {
        if (FHost->closing())
            return;
        const QString title = text("DealNumberTitle", QStringLiteral("Deal Number"));
        const QString prompt = text("DealNumberPrompt", QStringLiteral("Deal number (0 to 4294967295):"));
        QString entered;
        // Cancel leaves at once; invalid input shows an error and reopens the dialog with the same
        // text. Example: "12a" and "4294967296" both fail toUInt, the second because it does not
        // fit 32 bits, and so does an empty entry.
        for (;;) {
            bool ok = false;
            entered = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, entered, &ok).trimmed();
            if (!ok)
                return;
            bool isNumber = false;
            const std::uint32_t number = entered.toUInt(&isNumber);
            if (!isNumber) {
                // Only the first 40 characters are quoted, so a long paste keeps the message
                // short.
                ErrorDialog(text("DealNumberError", QStringLiteral("'%1' is not a deal number from 0 to 4294967295."))
                                .arg(entered.left(40)));
                continue;
            }
            // The player is asked about the current game only once the number is valid.
            if (!ConfirmLeavingGame())
                return;
            FGame->NewNumberedGame(number);
            return;
        }
    });
}

// The choice is written first and then read back by ApplyDealSettings, so the check mark and
// filter follow what the file returns.
void TMainForm::GameClearableDealsActionExecute()
{
    const bool onlyClearable = GameClearableDealsAction->isChecked();
    Settings::WriteOnlyClearable(GetIniFileName(), onlyClearable);
    ApplyDealSettings();
}

void TMainForm::GameHintActionExecute()
{
    // No hint while a card flies or once the game is finished.
    if (FGame->moveInProgress() || FGame->IsGameFinished())
        return;
    const Solver::Position position = Solver::Position::fromGame(FGame->state());
    const Solver::Result best = Solver::Solve(position);
    // Asking counts as assistance even when no better move is found.
    NoteAssistance();
    // Example: 12 cards on the board and bestLeft 12 means no move helps, so the note is shown and
    // nothing is selected.
    if (best.moves.empty() || best.bestLeft == FGame->state().iCardsOnBoard) {
        ShowTableNote(text("NoBetterMoveNote", QStringLiteral("No move can improve the result any more.")));
        return;
    }
    const Solver::Move move = best.moves.front();
    const TGameState &state = FGame->state();
    // The hint selects the card to play: the stock's top card for a draw, otherwise the exposed
    // card of the move's column.
    FTable->setCardSelected(move.isDraw() ? state.FirstCardOnDeck : state.PlayableCards[move.column], true);
}

void TMainForm::GameUndoActionExecute()
{
    if (!FGame->canUndo())
        return;
    // Undo is never offered against the clock, so it needs no note about the high scores.
    FGame->Undo();
}

void TMainForm::ShowDealResult(int cardsLeft)
{
    // The solver runs from the state's CardDeck, as the deal filter does, not from the current
    // position. Example: 3 cards left and 0 allowed shows "3 cards left - this deal allowed 0".
    const int allowed = Solver::Solve(Solver::Position::fromDeck(FGame->state().CardDeck)).bestLeft;
    const QString left = cardsLeft == 1 ? text("OneCardLeftNote", QStringLiteral("1 card left"))
                                        : text("CardsLeftNote", QStringLiteral("%1 cards left")).arg(cardsLeft);
    ShowTableNote(text("DealAllowedNote", QStringLiteral("%1 - this deal allowed %2")).arg(left).arg(allowed));
}

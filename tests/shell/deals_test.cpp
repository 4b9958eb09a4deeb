// SPDX-License-Identifier: GPL-3.0-or-later
// The deal commands through the real main window: restart, a deal by number (with a wrong
// entry first), following hints to a cleared board, undo, and deals that can be cleared; and
// whole games played from the keyboard alone.
#include "core/deck.h"
#include "options/optionsdialog.h"
#include "shell/mainform.h"
#include "shell/windowhost.h"
#include "solver/position.h"
#include "solver/search.h"
#include "tests/soak/soak_support.h"
#include "tests/support/appfolder.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <deque>

namespace {

using soak::boxText;
using soak::clickButton;
using soak::ModalResponder;

const QString PlayAgain = QStringLiteral("Do you want to play again?");
const QString ConfirmNewGame = QStringLiteral("Current game is not finished. Are you sure to start a new game?");

class DealsTest : public TAppFolderTest {
protected:
    void TearDown() override
    {
        delete form;
        TAppFolderTest::TearDown();
    }

    void start(const QByteArray &ini = "[Options]\r\nTimeAttack=0\r\n")
    {
        writeIni(ini);
        open();
    }

    // Builds the window as the program does on the settings file as it stands.
    void open()
    {
        // Deals 1, 2, 3 ... in turn.
        form = new TMainForm;
        form->Host().setSeedSource([seed = std::uint32_t(1)]() mutable { return seed++; });
        form->SetOptionsDialog(new TOptionsDialog(form));
        form->Flight().setFrameInterval(1);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(waitFor([this] { return state().FirstCardOnDeck != NoCard && !form->Game().moveInProgress(); }));
    }

    const TGameState &state() const { return form->Game().state(); }
    void click(CardId id) { QTest::mouseClick(form->CardControl(id), Qt::LeftButton, Qt::NoModifier, QPoint(36, 10)); }

    CardId firstPlayable() const
    {
        for (int c = 1; c <= 7; ++c)
            if (state().PlayableCards[c] != NoCard && state().Actions[state().PlayableCards[c]] != TCardActions::Inactive)
                return state().PlayableCards[c];
        return state().FirstCardOnDeck;
    }

    // The card a hint lit up: a column card or the stock top.
    CardId hinted() const
    {
        for (CardId id = 0; id < CardCount; ++id)
            if (form->CardControl(id)->isVisible() && form->CardControl(id)->SelectedCard())
                return id;
        return NoCard;
    }

    QString note() const { return form->TableNote->text(); }

    TMainForm *form = nullptr;
};

TEST_F(DealsTest, RestartAndDealNumberDealTheDeckTheyNameAndSayTheNumber)
{
    start();
    const TCardDeck dealt = state().CardDeck;
    click(firstPlayable());
    click(firstPlayable());
    QStringList asked;
    {
        const ModalResponder responder([&](QWidget *modal, int) -> std::function<void()> {
            asked << boxText(modal);
            return [modal] { clickButton(modal, QStringLiteral("&Yes")); };
        });
        form->GameRestartDealAction->trigger();
    }
    EXPECT_EQ(asked, QStringList{ConfirmNewGame});
    EXPECT_EQ(state().CardDeck, dealt);
    EXPECT_EQ(state().iCardsOnBoard, 35);
    EXPECT_EQ(note(), QString());

    // A wrong entry is refused with a message, then the number is asked again.
    QStringList errors;
    {
        const ModalResponder responder([&](QWidget *modal, int) -> std::function<void()> {
            if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                const QString entry = errors.isEmpty() ? QStringLiteral("12x") : QStringLiteral(" 728 ");
                return [input, entry] {
                    input->setTextValue(entry);
                    input->accept();
                };
            }
            if (boxText(modal) == ConfirmNewGame)
                return [modal] { clickButton(modal, QStringLiteral("&Yes")); };
            errors << boxText(modal);
            return [modal] { modal->close(); };
        });
        form->GameDealNumberAction->trigger();
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("'12x'"))) << errors[0].toStdString();
    TCardDeck expected = creationOrderDeck();
    ShuffleDeck(expected, 728);
    EXPECT_EQ(state().CardDeck, expected);
    EXPECT_EQ(form->Game().dealNumber(), 728u);
    EXPECT_EQ(note(), QStringLiteral("Deal 728"));
    EXPECT_TRUE(form->TableNote->isVisible());
}

// Deal 728 can be cleared: following the hints, one click each, clears it, and the table then
// says what the deal allowed.
TEST_F(DealsTest, FollowingTheHintsClearsADealThatCanBeCleared)
{
    ASSERT_TRUE(Solver::Solve(Solver::Position::fromSeed(728), Solver::Goal::Verdict).clearable);
    start();
    {
        const ModalResponder responder([this](QWidget *modal, int) -> std::function<void()> {
            if (auto *input = qobject_cast<QInputDialog *>(modal))
                return [input] {
                    input->setTextValue(QStringLiteral("728"));
                    input->accept();
                };
            return [modal] { clickButton(modal, QStringLiteral("&Yes")); };
        });
        form->GameDealNumberAction->trigger();
    }
    ASSERT_EQ(form->Game().dealNumber(), 728u);

    QString noteAtTheEnd;
    int cardsAtTheEnd = -1;
    const ModalResponder responder([&](QWidget *modal, int) -> std::function<void()> {
        EXPECT_EQ(boxText(modal), PlayAgain);
        noteAtTheEnd = note();
        cardsAtTheEnd = state().iCardsOnBoard;
        return [modal] { clickButton(modal, QStringLiteral("&Yes")); };
    });
    for (int moves = 0; moves < 60 && cardsAtTheEnd < 0; ++moves) {
        form->GameHintAction->trigger();
        const CardId card = hinted();
        ASSERT_NE(card, NoCard) << "no hint after " << moves << " moves";
        click(card);
    }
    EXPECT_EQ(cardsAtTheEnd, 0);
    EXPECT_EQ(noteAtTheEnd, QStringLiteral("0 cards left - this deal allowed 0"));
    EXPECT_TRUE(form->Game().dealNumber() == std::nullopt) << "the next game has no number";
}

TEST_F(DealsTest, UndoTakesBackAClickAndIsUnavailableAgainstTheClock)
{
    start();
    const TGameState dealt = state();
    click(firstPlayable());
    ASSERT_FALSE(state() == dealt);
    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(state() == dealt);
    EXPECT_TRUE(form->Game().assisted());
    delete form;
    form = nullptr;

    start("[Options]\r\nTimeAttack=1\r\n");
    EXPECT_FALSE(form->GameUndoAction->isEnabled());
    click(firstPlayable());
    const TGameState played = state();
    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(state() == played);
    EXPECT_FALSE(form->Game().assisted());
}

// The choice is stored in its own section and read at the next start; new games then come
// only from decks the solver can clear.
TEST_F(DealsTest, OnlyDealsThatCanBeClearedIsStoredAndFiltersNewGames)
{
    start();
    form->GameClearableDealsAction->trigger();
    EXPECT_TRUE(readIni().contains("[Deals]\r\nOnlyClearable=1\r\n"));
    delete form;
    form = nullptr;

    open();
    EXPECT_TRUE(form->GameClearableDealsAction->isChecked());
    for (int game = 0; game < 3; ++game) {
        EXPECT_TRUE(Solver::Solve(Solver::Position::fromDeck(state().CardDeck), Solver::Goal::Verdict).clearable);
        const ModalResponder responder(
            [](QWidget *modal, int) -> std::function<void()> { return [modal] { clickButton(modal, QStringLiteral("&Yes")); }; });
        form->FileNewGameAction->trigger();
    }
}

// A whole game from the keyboard: the digit of the leftmost column whose card fits, else D;
// then the end's question. The cursor follows the keys and hides when the mouse moves. Keys go
// where the keyboard focus is, which the cursor carries to its card (for screen readers) and
// the mouse gives back to the window.
TEST_F(DealsTest, AWholeGameIsPlayedFromTheKeyboardAlone)
{
    start();
    form->activateWindow();
    form->setFocus();
    EXPECT_FALSE(form->KeyCursor->isVisible());
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

    press(Qt::Key_Right);
    ASSERT_TRUE(form->KeyCursor->isVisible());
    EXPECT_EQ(form->KeyCursorPlace(), 1);
    EXPECT_TRUE(form->KeyCursor->geometry().contains(form->CardControl(state().PlayableCards[1])->geometry()));
    EXPECT_EQ(QApplication::focusWidget(), form->CardControl(state().PlayableCards[1]));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form->CardControl(state().PlayableCards[1]))->state().focused);
    press(Qt::Key_Left);
    EXPECT_EQ(form->KeyCursorPlace(), 8) << "Left from the first column wraps to the stock";
    EXPECT_EQ(QApplication::focusWidget(), form->CardControl(state().FirstCardOnDeck));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->CardControl(state().PlayableCards[4]), &move);
    EXPECT_FALSE(form->KeyCursor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form);

    int questions = 0;
    const ModalResponder responder([&](QWidget *modal, int) -> std::function<void()> {
        EXPECT_EQ(boxText(modal), PlayAgain);
        ++questions;
        return [modal] { clickButton(modal, QStringLiteral("&Yes")); };
    });
    int moves = 0;
    for (; moves < 60 && questions == 0; ++moves) {
        int column = 0;
        for (int c = 1; c <= 7 && column == 0; ++c)
            if (state().PlayableCards[c] != NoCard && state().Actions[state().PlayableCards[c]] == TCardActions::Playable)
                column = c;
        const int before = state().iCardsOnBoard + state().iCardsLeftOnDeck;
        if (column > 0) {
            // Half the plays walk the cursor there and press Space; the others use the digit.
            if (moves % 2 == 0) {
                press(Qt::Key_Right);
                while (form->KeyCursorPlace() != column)
                    press(Qt::Key_Right);
                press(Qt::Key_Space);
            } else {
                press(Qt::Key(Qt::Key_1 + column - 1));
            }
        } else {
            press(Qt::Key_D);
        }
        if (questions == 0) {
            ASSERT_EQ(state().iCardsOnBoard + state().iCardsLeftOnDeck, before - 1) << "move " << moves;
        }
    }
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(state().iCardsOnBoard, 35) << "Yes dealt the next game";
}

} // namespace

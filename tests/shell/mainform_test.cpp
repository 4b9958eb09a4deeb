// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/card.h"
#include "cards/cardflight.h"
#include "common/common.h"
#include "core/layout.h"
#include "options/optionsdialog.h"
#include "shell/aboutdialog.h"
#include "shell/mainform.h"
#include "shell/windowhost.h"
#include "style/styleengine.h"
#include "tests/support/appfolder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

namespace {

// Answers the next modal window that appears with the given action, from inside its own
// event loop.
void whenModalAppears(const std::function<void(QWidget *)> &answer)
{
    // The timer has no parent and polls every 5 ms, so it keeps firing inside the nested event
    // loop of a modal window. That loop only starts once the trigger is called, so every test arms
    // this before the trigger that opens the modal.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // The timer is stopped and queued for deletion before the answer runs, so a later tick
            // cannot answer the same modal twice. The answer may also close the modal, or arm
            // another watcher, without this one getting in the way.
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start(5);
}

// Matches the button text exactly, including its & mnemonic, and clicks only the first match. When
// no button matches, it records a non-fatal failure naming the window's objectName and leaves the
// window as it was.
void clickButton(QWidget *window, const QString &text)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->text() == text) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << window->objectName().toStdString();
}

// Sends a move with no buttons held at (10, 10) inside the widget. It goes straight through
// sendEvent, so hover handling has run by the next line, wherever the real cursor is.
void sendMouseMove(QWidget *widget)
{
    const QPointF at(10, 10);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

class MainFormTest : public TAppFolderTest {
protected:
    // Tests that rebuild the window delete it themselves and reset form to null. The delete here
    // then does nothing, so the window is never freed twice.
    void TearDown() override
    {
        delete form;
        TAppFolderTest::TearDown();
    }

    // Builds the two long-lived windows as the program does, shows the main window and
    // waits for its first deal.
    void start()
    {
        // Known deals, on a clock the test can move ahead of the real one.
        form = new TMainForm;
        // A fixed seed gives every start the same deal, so a search for a playable card finds the
        // same layout each run. The clock adds clockAhead to the real steady time, so a test can
        // move game time forward without waiting.
        form->Host().setSeedSource([] { return std::uint32_t(0x12345678); });
        form->Host().setClock([this] { return TWindowHost::steadyMSecs() + clockAhead; });
        options = new TOptionsDialog(form);
        form->SetOptionsDialog(options);
        // The smallest frame interval keeps animated card moves short, so the clicks in the tests
        // finish quickly.
        form->Flight().setFrameInterval(1);
        form->show();
        form->activateWindow();
        // A fatal assertion inside this helper returns only from start(). Callers keep running
        // after a failed deal unless a later check stops them.
        ASSERT_TRUE(waitFor([this] { return dealt(); }));
    }

    // The board counts as dealt once the state holds 35 board cards and the stock's top card is
    // visible. Checking the widget as well as the state waits until the deal has actually been
    // drawn.
    bool dealt() const
    {
        const TGameState &s = form->Game().state();
        return s.iCardsOnBoard == 35 && s.FirstCardOnDeck != NoCard && card(s.FirstCardOnDeck)->isVisible();
    }

    const TGameState &state() const { return form->Game().state(); }
    TCard *card(CardId id) const { return form->CardControl(id); }

    // Scans ids from 0 upward and returns the lowest visible card whose action value equals
    // actions exactly. It returns NoCard when no card matches.
    CardId firstWithActions(TCardActions actions) const
    {
        for (CardId id = 0; id < CardCount; ++id)
            if (state().Actions[id] == actions && card(id)->isVisible())
                return id;
        return NoCard;
    }

    // QTest sends a real press and release at a fixed point inside the card, so the card's own
    // mouse handlers run.
    void click(CardId id) { QTest::mouseClick(card(id), Qt::LeftButton, Qt::NoModifier, QPoint(36, 10)); }

    // Owned by the fixture and deleted in TearDown.
    TMainForm *form = nullptr;
    // Handed to the form through SetOptionsDialog. The fixture never deletes it.
    TOptionsDialog *options = nullptr;
    // How far the game's clock runs ahead of the real one, as if the timer had been late.
    std::int64_t clockAhead = 0;
};

TEST_F(MainFormTest, FirstActivationDealsTheBoardOnce)
{
    start();
    // Every vertical position below depends on the menu bar's height, so it is read once from the
    // shown window.
    const int m = form->menuBarHeight();
    EXPECT_GT(m, 0);
    // CardDeck is read from index 1. Positions 1 to 35 are the board, 36 is the waste and 52 is
    // the stock's top card.
    for (int n = 1; n <= 35; ++n) {
        const TCard *c = card(state().CardDeck[n]);
        EXPECT_TRUE(c->isVisible());
        EXPECT_TRUE(c->ShowCard());
        EXPECT_EQ(c->pos(), QPoint(Layout::boardX(n), Layout::boardY(n, m))) << "position " << n;
    }
    EXPECT_EQ(card(state().CardDeck[36])->pos(), QPoint(Layout::WasteX, Layout::pileY(m)));
    EXPECT_EQ(card(state().CardDeck[52])->pos(), QPoint(Layout::StockX, Layout::pileY(m)));
    // The stock's top card lies face down, unlike every board card.
    EXPECT_FALSE(card(state().CardDeck[52])->ShowCard());
    EXPECT_EQ(form->L_Statistics->text(), QStringLiteral("Cards on board: 35    Cards left on deck: 16"));
    EXPECT_EQ(form->LTime->text(), QStringLiteral("00:00"));
    EXPECT_EQ(form->size(), QSize(573, 406));

    // Coming back to the window does not deal again.
    const TCardDeck deck = state().CardDeck;
    // The events are sent straight to the form instead of switching windows, which makes the
    // activation handler run a second time. The 50 ms wait gives any queued deal time to happen
    // before the decks are compared.
    QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
    QApplication::sendEvent(form, &deactivate);
    QApplication::sendEvent(form, &activate);
    QTest::qWait(50);
    EXPECT_EQ(state().CardDeck, deck);
}

// The program shows the window before it makes the Options dialog, and the cards before the
// first deal: an activation that comes first waits, and the deal follows the dialog.
TEST_F(MainFormTest, TheCardsAndTheFirstDealWaitForTheOptionsDialog)
{
    // Bypasses start(): there is no seed or clock injection and no options dialog yet, so the
    // window's first activation comes before the dialog exists.
    form = new TMainForm;
    form->Flight().setFrameInterval(1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == form; }));
    // After this wait, a deal that did not wait for the dialog would already have made cards.
    QTest::qWait(50);
    // cardCount() is a static count of live TCard objects, shared by every form in the process.
    EXPECT_EQ(TCard::cardCount(), 0) << "cards made before they were needed";
    EXPECT_EQ(state().FirstCardOnDeck, NoCard);

    options = new TOptionsDialog(form);
    form->SetOptionsDialog(options);
    ASSERT_TRUE(waitFor([this] { return dealt(); }));
    EXPECT_EQ(TCard::cardCount(), CardCount);
}

// Each tick arms the clock's timer for the moment the game's next second begins, so the clock
// never lags the true elapsed time by a timer's drift; a repeating one-second timer would.
TEST_F(MainFormTest, TheClockTimerIsArmedForTheMomentTheNextSecondBegins)
{
    // Time attack is switched on so the game clock runs and GameTimer is armed.
    writeIni("[Options]\r\nTimeAttack=1\r\n");
    start();
    ASSERT_TRUE(form->GameTimer->isActive());
    EXPECT_EQ(form->GameTimer->timerType(), Qt::PreciseTimer);
    EXPECT_LE(form->GameTimer->remainingTime(), 1000);

    // Example: the timer was armed at real 0 ms for game 1000 ms, and it fires at real 1000 ms,
    // which is now game 1300 ms. The label shows 00:01, and the next game second, 2000, is 700 ms
    // away. A fixed one-second repeat would leave close to 1000 ms instead.
    clockAhead = 300;
    ASSERT_TRUE(waitFor([this] { return form->LTime->text() == QStringLiteral("00:01"); }));
    ASSERT_TRUE(form->GameTimer->isActive());
    const int toNextSecond = form->GameTimer->remainingTime();
    EXPECT_GT(toNextSecond, 0);
    EXPECT_LE(toNextSecond, 700) << "the timer does not follow the game's seconds";
}

// Under the platform's own look the menus keep their colour map: the selected entry in black
// on white, disabled entries in grey 109, 109, 109.
TEST_F(MainFormTest, TheMenusShowTheirSelectedAndDisabledEntriesInTheirOwnColours)
{
    start();
    // The first action on the menu bar carries the game menu, which holds New game and Score.
    QMenu *game = form->ActionMainMenuBar->actions().at(0)->menu();
    ASSERT_NE(game, nullptr);
    // Score is disabled so the grabbed image contains one disabled entry.
    form->FileScoreAction->setEnabled(false);
    game->popup(form->mapToGlobal(QPoint(0, form->menuBarHeight())));
    ASSERT_TRUE(waitFor([game] { return game->isVisible(); }));
    // Marking New game as the active action draws it as the selected entry without moving the
    // mouse.
    game->setActiveAction(form->FileNewGameAction);
    // Converting to RGB32 gives pixel() one fixed format to compare against.
    const QImage image = game->grab().toImage().convertToFormat(QImage::Format_RGB32);
    game->hide();

    // Builds a colour histogram of the area, masking off alpha so colours compare by RGB only.
    const auto colours = [&image](const QRect &area) {
        std::map<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[image.pixel(x, y) & 0xffffff];
        return counts;
    };
    // The edges of the entry rectangle are trimmed so only its inside is counted.
    const QRect selected = game->actionGeometry(form->FileNewGameAction).adjusted(2, 1, -2, -1);
    const std::map<QRgb, int> inSelected = colours(selected);
    // The most frequent colour in the selected entry is taken as its background.
    const auto most = std::max_element(inSelected.begin(), inSelected.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    EXPECT_EQ(most->first, 0xffffffu) << "the selected entry's background";
    EXPECT_TRUE(inSelected.count(0x000000)) << "the selected entry's text";

    const std::map<QRgb, int> inDisabled = colours(game->actionGeometry(form->FileScoreAction));
    EXPECT_TRUE(inDisabled.count(qRgb(109, 109, 109) & 0xffffff)) << "the disabled entry's text";
    // Every pixel in the disabled entry must be at least as light as its grey text, so the entry
    // is checked for darker shades as well as for the text colour.
    for (const auto &[colour, count] : inDisabled)
        EXPECT_GE(qGray(colour), 109) << std::hex << colour << ": darker than the disabled text";
}

// Every dialog and question box the window opens stays a window of its own: none of them
// turns the cards, the menu bar or the statistics strip into native windows.
TEST_F(MainFormTest, OpeningEachDialogLeavesTheWindowsControlsNonNative)
{
    start();
    // A child counts as native if it carries WA_NativeWindow or already holds a platform window
    // id. Top-level children such as the dialogs themselves are skipped by isWindow().
    const auto nativeControls = [this] {
        QStringList native;
        for (const QWidget *child : form->findChildren<QWidget *>())
            if (!child->isWindow() && (child->testAttribute(Qt::WA_NativeWindow) || child->internalWinId()))
                native << child->objectName() + QLatin1Char(':') + QLatin1String(child->metaObject()->className());
        return native;
    };
    // Pairs each action that opens a modal with the button that dismisses that modal.
    const struct {
        const char *what;
        QAction *action;
        QString button;
    } dialogs[] = {
        {"Options", form->FileOptionsAction, QStringLiteral("&Cancel")},
        {"Score", form->FileScoreAction, QStringLiteral("&OK")},
        {"About", form->HelpAboutAction, QStringLiteral("&OK")},
        {"New game question", form->FileNewGameAction, QStringLiteral("&No")},
    };
    for (const auto &dialog : dialogs) {
        SCOPED_TRACE(dialog.what);
        bool opened = false;
        const QString button = dialog.button;
        // The answer is armed before trigger(), which returns only after the modal has closed.
        // That is why opened can be checked right after it.
        whenModalAppears([&opened, button](QWidget *modal) {
            opened = true;
            clickButton(modal, button);
        });
        dialog.action->trigger();
        EXPECT_TRUE(opened);
        EXPECT_EQ(nativeControls(), QStringList());
    }
}

TEST_F(MainFormTest, HoverHighlightsAPlayableCardAndAClickLandsItOnTheWaste)
{
    start();
    // The fixed seed decides whether a playable column card exists, so the test is skipped when
    // none does.
    const CardId playable = firstWithActions(TCardActions::Playable);
    if (playable == NoCard)
        GTEST_SKIP() << "the seed's first deal has no playable column card";

    // Hovering alone marks the card selected. The flag is cleared again once the card lands on the
    // waste.
    sendMouseMove(card(playable));
    EXPECT_TRUE(card(playable)->SelectedCard());

    const CardId oldWaste = state().OnCardToPlay;
    click(playable);
    EXPECT_EQ(state().OnCardToPlay, playable);
    EXPECT_EQ(card(playable)->pos(), QPoint(Layout::WasteX, Layout::pileY(form->menuBarHeight())));
    EXPECT_TRUE(card(playable)->isVisible());
    EXPECT_FALSE(card(playable)->SelectedCard());
    // The former waste card is hidden once the played card covers it.
    EXPECT_FALSE(card(oldWaste)->isVisible());
    EXPECT_FALSE(form->Flight().hasFlightObjects());
    EXPECT_EQ(form->L_Statistics->text(), QStringLiteral("Cards on board: 34    Cards left on deck: 16"));
}

TEST_F(MainFormTest, AClickOnACardWithoutAClickActionChangesNothing)
{
    start();
    // Taking a full copy of the state lets one equality check cover every field after both clicks.
    const TGameState before = state();
    click(state().CardDeck[1]); // top row: covered by the cards below it
    click(state().CardDeck[36]); // the waste
    EXPECT_EQ(state(), before);
}

TEST_F(MainFormTest, TheStockTurnsOnceNoColumnCardPlays)
{
    start();
    // Plays column cards until none is playable, which leaves the stock's top card as the only
    // move.
    for (CardId id = firstWithActions(TCardActions::Playable); id != NoCard;
         id = firstWithActions(TCardActions::Playable))
        click(id);
    const CardId top = state().FirstCardOnDeck;
    ASSERT_NE(top, NoCard);
    ASSERT_EQ(state().Actions[top], TCardActions::Drawable);

    click(top);
    EXPECT_EQ(state().OnCardToPlay, top);
    EXPECT_TRUE(card(top)->ShowCard());
    EXPECT_EQ(card(top)->pos(), QPoint(Layout::WasteX, Layout::pileY(form->menuBarHeight())));
    // Drawing one card takes the stock from 16 to 15.
    EXPECT_EQ(state().iCardsLeftOnDeck, 15);
}

TEST_F(MainFormTest, AWholeGamePlayedByClicksEndsWithTheQuestion)
{
    writeIni("[Options]\r\nTimeAttack=0\r\n\r\n");
    start();
    bool asked = false;
    whenModalAppears([&asked](QWidget *box) {
        asked = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text()
                == QStringLiteral("Do you want to play again?");
        clickButton(box, QStringLiteral("&No"));
    });
    // A deal holds at most 35 board cards and 16 stock cards, so 51 clicks finish any game and a
    // limit of 60 is enough. The loop also stops once answering No has hidden the window.
    for (int moves = 0; moves < 60 && form->isVisible(); ++moves) {
        CardId next = firstWithActions(TCardActions::Playable);
        if (next == NoCard)
            next = firstWithActions(TCardActions::Drawable);
        ASSERT_NE(next, NoCard) << "no move left, but the game did not end";
        click(next);
    }
    EXPECT_TRUE(asked);
    EXPECT_FALSE(form->isVisible()) << "No ends the program";
    // Ending the game saves the window position the same way closing it does.
    EXPECT_TRUE(readIni().contains("[Position]\r\nLeft="));
}

TEST_F(MainFormTest, PositionIsSavedOnCloseAndRestoredAtTheNextStart)
{
    start();
    form->move(123, 77);
    form->close();
    const QByteArray ini = readIni();
    EXPECT_TRUE(ini.contains("Left=123\r\nTop=77\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("StyleName=Windows\r\n")) << ini.toStdString();
    // The form is deleted and reset to null, so the second start() builds a fresh window that
    // reads the saved ini and TearDown does not free it twice.
    delete form;
    form = nullptr;

    start();
    EXPECT_EQ(form->pos(), QPoint(123, 77));
}

// A saved position is kept as long as some of the title bar lies on a screen, where the
// player can drag the window back; one entirely off every screen (a monitor unplugged) puts
// the window in the middle of the primary screen.
TEST_F(MainFormTest, AWindowSavedOffEveryScreenComesBackCentred)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // kept says whether the saved Left and Top are used as they are or replaced by the centred
    // position.
    const struct {
        int left, top;
        bool kept;
    } cases[] = {
        {-40, 10, true},
        {screen.right() - 10, screen.bottom() - 10, true},
        {10, -20, true},        // the lowest rows of the title bar are on the screen
        {5000, 40, false},
        {40, 5000, false},
        {-5000, -5000, false},
        {10, -30, false},       // the title bar is above the screen, only the table shows
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "Left=" << c.left << " Top=" << c.top);
        writeIni(QStringLiteral("[Position]\r\nLeft=%1\r\nTop=%2\r\n").arg(c.left).arg(c.top).toLatin1());
        start();
        // Example: with a 1920-pixel-wide screen, the 573-pixel form gives an outer width of 579,
        // so the centred left edge is (1920 − 579) / 2 = 670 pixels from the screen's left.
        const QSize outer = form->size() + QSize(6, 28);
        const QPoint centred = screen.topLeft() + QPoint((screen.width() - outer.width()) / 2,
                                                         (screen.height() - outer.height()) / 2);
        EXPECT_EQ(form->pos(), c.kept ? QPoint(c.left, c.top) : centred);
        // Each case gets a fresh window, which reads the ini written just before it.
        delete form;
        form = nullptr;
    }
}

TEST_F(MainFormTest, OptionsOkAppliesAtOnceAndCancelLeavesEverything)
{
    start();
    // The deal is kept so the test can show that changing options with OK does not start a new
    // game.
    const TCardDeck deck = state().CardDeck;

    whenModalAppears([](QWidget *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("TimeAttackCheckbox"))->setChecked(false);
        clickButton(dialog, QStringLiteral("&Cancel"));
    });
    form->FileOptionsAction->trigger();
    EXPECT_TRUE(options->TimeAttack());
    // The fixture begins without an ini file, so an empty file proves that Cancel saved nothing.
    EXPECT_TRUE(readIni().isEmpty()) << "cancel writes nothing";

    whenModalAppears([](QWidget *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("TimeAttackCheckbox"))->setChecked(false);
        clickButton(dialog, QStringLiteral("&OK"));
    });
    form->FileOptionsAction->trigger();
    EXPECT_FALSE(options->TimeAttack());
    EXPECT_TRUE(readIni().contains("TimeAttack=0\r\n"));
    // With time attack off, the clock label is emptied at once, not at the next game.
    EXPECT_EQ(form->LTime->text(), QString());
    EXPECT_EQ(state().CardDeck, deck) << "the game goes on without Time attack";
    EXPECT_TRUE(form->PStatistics->isVisible());

    whenModalAppears([](QWidget *dialog) {
        // Turning off time attack and both card counts leaves the statistics strip with nothing to
        // show.
        for (const char *name : {"TimeAttackCheckbox", "CardsOnBoardCheckBox", "CardsLeftOnDeckCheckBox"})
            dialog->findChild<QCheckBox *>(QString::fromLatin1(name))->setChecked(false);
        clickButton(dialog, QStringLiteral("&OK"));
    });
    form->FileOptionsAction->trigger();
    EXPECT_FALSE(form->PStatistics->isVisible()) << "all three statistics off hide the strip";
}

TEST_F(MainFormTest, ALanguageFileTranslatesTheThreeWindows)
{
    // The language file is placed in a Languages folder inside the test's app folder, named after
    // the Language option's value.
    QDir(dir.path()).mkdir(QStringLiteral("Languages"));
    QFile lng(dir.filePath(QStringLiteral("Languages/Test.lng")));
    ASSERT_TRUE(lng.open(QIODevice::WriteOnly));
    // Each section is named after a window. Caption sets that window's title, and the other keys
    // are named after the window's actions.
    lng.write("[MainForm]\r\nCaption=Tisch\r\nFileNewGameAction=&Neues Spiel\r\nSelectStyleAction=&Stil\r\n"
              "[OptionsDialog]\r\nCaption=Optionen\r\n"
              "[AboutDialog]\r\nCaption=Über Morvane\r\n");
    lng.close();
    writeIni("[Options]\r\nLanguage=Test\r\n");
    start();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tisch"));
    EXPECT_EQ(form->FileNewGameAction->text(), QStringLiteral("&Neues Spiel"));
    EXPECT_EQ(form->StyleMenu->title(), QStringLiteral("&Stil"));

    QString optionsTitle, aboutTitle;
    whenModalAppears([&optionsTitle](QWidget *dialog) {
        optionsTitle = dialog->windowTitle();
        clickButton(dialog, QStringLiteral("&Cancel"));
    });
    form->FileOptionsAction->trigger();
    EXPECT_EQ(optionsTitle, QStringLiteral("Optionen"));

    whenModalAppears([&aboutTitle](QWidget *dialog) {
        aboutTitle = dialog->windowTitle();
        clickButton(dialog, QStringLiteral("&OK"));
    });
    form->HelpAboutAction->trigger();
    EXPECT_EQ(aboutTitle, QStringLiteral("Über Morvane"));
}

TEST_F(MainFormTest, ClosingDuringAFlightStopsTheMove)
{
    start();
    const CardId playable = firstWithActions(TCardActions::Playable);
    if (playable == NoCard)
        GTEST_SKIP() << "the seed's first deal has no playable column card";
    const CardId waste = state().OnCardToPlay;
    // The window is closed when the first frame is reported, so the flight is cut short after its
    // first frame.
    QObject::connect(&form->Flight(), &TCardFlight::frameDrawn, form, [this](int t) {
        if (t == 1)
            form->close();
    });
    click(playable);
    EXPECT_FALSE(form->isVisible());
    // The waste is unchanged, so the move's bookkeeping after the flight never ran.
    EXPECT_EQ(state().OnCardToPlay, waste) << "the move's later steps did not run";
    EXPECT_FALSE(form->Flight().hasFlightObjects());
}

TEST_F(MainFormTest, NewGameDuringAFlightWaitsForTheMove)
{
    start();
    const CardId playable = firstWithActions(TCardActions::Playable);
    if (playable == NoCard)
        GTEST_SKIP() << "the seed's first deal has no playable column card";
    // A longer frame interval keeps the flight running long enough for the command to arrive in
    // the middle of it.
    form->Flight().setFrameInterval(20);
    bool askedDuringFlight = false;
    bool asked = false;
    QObject::connect(&form->Flight(), &TCardFlight::frameDrawn, form, [&, this](int t) {
        if (t != 1)
            return;
        whenModalAppears([&](QWidget *box) {
            asked = true;
            clickButton(box, QStringLiteral("&Yes"));
        });
        form->FileNewGameAction->trigger();
        // This records whether the question was answered before trigger() returned. It should not
        // have been, because the command waits for the flight to end.
        askedDuringFlight = asked;
    });
    click(playable);
    // The move finished on the old deal before the New Game command ran.
    EXPECT_FALSE(askedDuringFlight);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(waitFor([this] { return dealt(); }));
    // The Yes answer starts a new deal, which again leaves 16 cards on the stock.
    EXPECT_EQ(state().iCardsLeftOnDeck, 16);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The automated player: plays many games through the real main window, by clicks on the
// cards and answers in the real dialogs, and checks the game after every move and the
// settings file after every save.
//
// MORVANE_SOAK_GAMES sets the number of games (deals), 50 by default; MORVANE_SOAK_SEED
// replays a run whose seed a failure printed, and MORVANE_SOAK_TRACE=1 lists its actions.

#include "soak_support.h"

#include "common/common.h"
#include "dialogs/radiogroup.h"
#include "core/layout.h"
#include "scores/gamestatistics.h"
#include "scores/scoretable.h"
#include "scores/yournamedialog.h"
#include "settings/bigini.h"
#include "tests/support/storedkeys.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

namespace {

using namespace soak;

// Exact texts of the four message boxes the player expects; answerBox picks its answer by them,
// and any other box text fails the test.
const QString ConfirmNewGameText = QStringLiteral("Current game is not finished. Are you sure to start a new game?");
const QString PlayAgainText = QStringLiteral("Do you want to play again?");
const QString ResetText = QStringLiteral("Reset records, are you sure?");
const QString EnterNameText = QStringLiteral("Enter name.");

// An unset variable, or one that does not read as a whole number, gives nullopt so that the
// caller's default applies.
std::optional<unsigned long long> envNumber(const char *name)
{
    const QByteArray text = qgetenv(name);
    bool ok = false;
    const unsigned long long value = text.toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// How a question box was answered.
enum class TAnswer { Yes, No, Escape, CloseBox };

// Names an answer for SCOPED_TRACE output.
const char *answerText(TAnswer answer)
{
    switch (answer) {
    case TAnswer::Yes: return "Yes";
    case TAnswer::No: return "No";
    case TAnswer::Escape: return "Escape";
    case TAnswer::CloseBox: return "close box";
    }
    return "?";
}

// Commands the player issues in the middle of a flight or a deal.
enum class TInterruption { NewGame, Options, Score, About, Click, Close };

// The four Options settings as the dialog shows them; the defaulted == compares all four, so an
// unchanged dialog equals its earlier reading.
struct TOptionValues {
    bool cardsOnBoard = true;
    bool cardsLeftOnDeck = true;
    bool timeAttack = true;
    int animSpeed = 1;
    bool operator==(const TOptionValues &) const = default;
};

// What the player did in the Options dialog, checked once the dialog has closed.
struct TOptionsCheck {
    // Read from the dialog before any box is clicked.
    TOptionValues before;
    // Read after the clicks and before OK, Cancel or the close box.
    TOptionValues chosen;
    // The settings file as it was before the answer, so that Cancel can be shown to write nothing.
    QByteArray iniBefore;
    // True only when the answer was OK.
    bool ok = false;
};

// Counts for the summary line at the end of the run; saves counts calls to checkSettingsFile, not
// the program's own writes.
struct TTotals {
    int windows = 0;
    int finished = 0;
    int moves = 0;
    int refusedClicks = 0;
    int hovers = 0;
    int commands = 0;
    int midFlight = 0;
    int midDeal = 0;
    int scoreDialogs = 0;
    int names = 0;
    int resets = 0;
    int saves = 0;
};

class SoakTest : public TAppFolderTest {
protected:
    void SetUp() override
    {
        TAppFolderTest::SetUp();
        // The host's separator, read once, builds the pattern that every stored score time must
        // match.
        timeSeparator = SystemTimeSeparator();
    }

    void TearDown() override
    {
        delete form.data();
        TAppFolderTest::TearDown();
    }

    // --- the two long-lived windows, built as the program builds them -------------------

    void startWindow()
    {
        // Each window takes its deal seed from the run's generator, so the whole run replays from
        // MORVANE_SOAK_SEED.
        form = new TMainForm;
        seeded = seedDeals(*form, std::uint32_t(random()));
        options = new TOptionsDialog(form);
        form->SetOptionsDialog(options);
        // Frames as fast as the event loop turns, or a millisecond apart.
        form->Flight().setFrameInterval(below(2));
        QObject::connect(&form->Flight(), &TCardFlight::frameDrawn, form, [this](int t) { onFrame(t); });
        ++totals.windows;
        // One window in five gets a command during its first deal.
        if (chance(0.2))
            armDealInterruption();
        // Options dialogs answered from here until the first deal belong to this window's
        // start-up; only an OK among them makes the strip follow the options rule.
        const std::size_t answered = optionsResults.size();
        form->show();
        form->activateWindow();
        // A command during the deal may close the window again.
        ASSERT_TRUE(waitFor([this] { return dealt() || !form->isVisible(); })) << "the first deal of a window did not come";
        panelRuleApplies = false;
        for (std::size_t i = answered; i < optionsResults.size(); ++i)
            panelRuleApplies = panelRuleApplies || optionsResults[i].has_value();
        // At start-up the strip is shown whatever the options say.
        if (!panelRuleApplies) {
            EXPECT_FALSE(form->PStatistics->isHidden());
        }
    }

    // A Left key under [Position] must be in the file once the window has closed. The Options
    // dialog and any pending check go with the window.
    void endWindow()
    {
        checkSettingsFile("after the window closed");
        const QByteArray ini = readIni();
        EXPECT_TRUE(ini.contains("[Position]\r\nLeft=")) << ini.toStdString();
        delete form.data();
        form = nullptr;
        options = nullptr;
        pendingOptionsCheck.reset();
    }

    // A deal is over when no move runs, the board is full and the stock's top card is shown; with
    // no window nothing counts as dealt.
    bool dealt() const
    {
        if (!form)
            return false;
        const TGameState &s = state();
        return !form->Game().moveInProgress() && s.iCardsOnBoard == Layout::BoardCards
               && s.FirstCardOnDeck != NoCard && card(s.FirstCardOnDeck)->isVisible();
    }

    const TGameState &state() const { return form->Game().state(); }
    TCard *card(CardId id) const { return form->CardControl(id); }
    // Zero while no window is open.
    int deals() const { return form && seeded ? seeded->deals : 0; }

    // With MORVANE_SOAK_TRACE set, every action goes to standard error, for a replay.
    void trace(const std::string &what) const
    {
        // Games are numbered from 1 and include the deals of windows already closed.
        if (tracing)
            std::cerr << "soak[" << gamesDealt() + 1 << "]: " << what << std::endl;
    }

    // --- randomness ---------------------------------------------------------------------

    std::uint32_t random() { return rng(); }
    // below(n) needs n of at least 1 and returns 0 to n - 1, so pick needs a non-empty vector.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    template <class T> T pick(const std::vector<T> &items) { return items[std::size_t(below(int(items.size())))]; }

    // --- the settings file --------------------------------------------------------------

    QByteArray readIni() const
    {
        // A missing file reads as empty, and checkSettingsFile skips an empty file.
        QFile file(iniFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList scoreRows() const
    {
        QStringList rows;
        TBigIniFile(iniFile).ReadSectionValues(QString::fromLatin1(Ini::ScoreTableSection), rows);
        return rows;
    }

    // The file parses as the store writes it, holds only the program's sections, and every
    // stored score row decodes into a name, a date, a score and a time, best first.
    void checkSettingsFile(const char *when)
    {
        SCOPED_TRACE(when);
        ++totals.saves;
        const QByteArray bytes = readIni();
        // A file that is absent or empty leaves nothing to check.
        if (bytes.isEmpty())
            return;
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // Splitting on LF leaves one empty element after the final CR LF, so the loop stops one
        // short of the end.
        const QList<QByteArray> lines = bytes.split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QByteArray &line = lines[i];
            ASSERT_TRUE(line.endsWith('\r')) << "line " << i + 1 << " does not end in CR LF";
            const QByteArray text = line.chopped(1);
            // Each line is blank, a [section] header or key=value with a non-empty key; indexOf >
            // 0 refuses a line that starts with '='.
            EXPECT_TRUE(text.isEmpty() || (text.startsWith('[') && text.endsWith(']')) || text.indexOf('=') > 0)
                << "line " << i + 1 << ": " << text.toStdString();
        }

        std::optional<TBigIniFile> store;
        // The whole file must also parse without throwing.
        ASSERT_NO_THROW(store.emplace(iniFile));
        for (const QString &section : store->sectionNames())
            EXPECT_TRUE(section == QLatin1String(Ini::OptionsSection) || section == QLatin1String(Ini::PositionSection)
                        || section == QLatin1String(Ini::ScoreTableSection)
                        || section == QLatin1String(Ini::StatisticsSection))
                << section.toStdString();
        const QString optionsSection = QString::fromLatin1(Ini::OptionsSection);
        // A missing flag reads as "1" and passes; a stored one must be 0 or 1.
        for (const char *key : {Ini::CardsOnBoardKey, Ini::CardsLeftOnDeckKey, Ini::TimeAttackKey}) {
            const QString value = store->ReadString(optionsSection, QString::fromLatin1(key), QStringLiteral("1"));
            EXPECT_TRUE(value == QLatin1String("0") || value == QLatin1String("1")) << key << "=" << value.toStdString();
        }
        // A missing AnimSpeed reads as 1; a stored one must lie in 0 to 2, one for each radio
        // button.
        const int speed = store->ReadInteger(optionsSection, QString::fromLatin1(Ini::AnimSpeedKey), 1);
        EXPECT_TRUE(speed >= 0 && speed <= 2) << "AnimSpeed=" << speed;

        // Two digits, the host separator and two digits; escaping keeps a separator such as '.'
        // from matching any character.
        const QRegularExpression timePattern(
            QStringLiteral("^\\d\\d%1\\d\\d$").arg(QRegularExpression::escape(timeSeparator)));
        // One to twelve ASCII letters, which is what the name dialog lets through.
        const QRegularExpression namePattern(QStringLiteral("^[A-Za-z]{1,12}$"));
        QStringList rows;
        store->ReadSectionValues(QString::fromLatin1(Ini::ScoreTableSection), rows);
        EXPECT_LE(rows.size(), TScoreTable::SlotCount);
        // -1 is below any score, so the first row always passes.
        std::pair<int, QString> previous{-1, QString()};
        for (const QString &row : rows) {
            // The text after the first '=' is decoded and split into name, date, score and time.
            const QStringList fields = DecodeText(TextAfter(u'=', row)).split(u';');
            ASSERT_EQ(fields.size(), 4) << "score row " << row.toStdString();
            EXPECT_TRUE(namePattern.match(fields[0]).hasMatch()) << "name " << fields[0].toStdString();
            EXPECT_FALSE(fields[1].isEmpty()) << "date of " << row.toStdString();
            bool ok = false;
            const int score = fields[2].toInt(&ok);
            EXPECT_TRUE(ok && score >= 0 && score <= Layout::BoardCards) << "score " << fields[2].toStdString();
            EXPECT_TRUE(timePattern.match(fields[3]).hasMatch()) << "time " << fields[3].toStdString();
            // Rows must ascend by (score, time), and fixed-width times order correctly as text:
            // (3, "01:20") comes before (3, "01:45"), which comes before (5, "00:30").
            const std::pair<int, QString> key{score, fields[3]};
            EXPECT_LE(previous, key) << "rows out of order at " << row.toStdString();
            previous = key;
        }
    }

    // --- the game's invariants ----------------------------------------------------------

    TOptionValues optionValues() const
    {
        // Read from the dialog itself, so a cancelled change is seen undone only after the dialog
        // has put its values back.
        return {options->CardsOnBoard(), options->CardsLeftOnDeck(), options->TimeAttack(), int(options->AnimSpeed())};
    }

    // With both counters on, 20 cards on the board and 15 in the stock, the text is "Cards on
    // board: 20    Cards left on deck: 15"; with one counter on it is that part alone, and with
    // neither it is empty.
    QString expectedStatistics() const
    {
        const TOptionValues o = optionValues();
        QString text;
        if (o.cardsOnBoard)
            text = QStringLiteral("Cards on board: %1").arg(state().iCardsOnBoard);
        if (o.cardsOnBoard && o.cardsLeftOnDeck)
            text += QStringLiteral("    ");
        if (o.cardsLeftOnDeck)
            text += QStringLiteral("Cards left on deck: %1").arg(state().iCardsLeftOnDeck);
        return text;
    }

    // Values one apart in either direction; nothing here wraps from the highest value to the
    // lowest.
    static bool adjacent(CardId a, CardId b)
    {
        const int d = int(cardValue(a)) - int(cardValue(b));
        return d == 1 || d == -1;
    }

    // Where every card lies, read from the card controls, not from the game's fields.
    struct TTableView {
        // Indexed by deck position 1 to CardCount; entry 0 is unused.
        std::array<bool, CardCount + 1> onBoard{};
        std::array<bool, CardCount + 1> inStock{};
        int boardCount = 0;
        int stockCount = 0;
    };

    // A board position counts only if its card is visible at that position's exact layout point; a
    // stock position counts only if its card is visible, face down and on the stock pile.
    TTableView viewTable() const
    {
        TTableView view;
        const int m = form->menuBarHeight();
        for (int n = 1; n <= Layout::BoardCards; ++n) {
            const TCard *c = card(state().CardDeck[n]);
            view.onBoard[n] = c->isVisible() && c->pos() == QPoint(Layout::boardX(n), Layout::boardY(n, m));
            view.boardCount += view.onBoard[n];
        }
        for (int n = Layout::LastStockPosition; n <= CardCount; ++n) {
            const TCard *c = card(state().CardDeck[n]);
            view.inStock[n] = c->isVisible() && !c->ShowCard() && c->pos() == QPoint(Layout::StockX, Layout::pileY(m));
            view.stockCount += view.inStock[n];
        }
        return view;
    }

    // A game in progress, between moves.
    void checkInvariants()
    {
        const TGameState &s = state();
        const int m = form->menuBarHeight();

        // Each card id must occur exactly once, so CardDeck is a permutation.
        std::array<int, CardCount> seen{};
        for (int n = 1; n <= CardCount; ++n) {
            ASSERT_TRUE(s.CardDeck[n] >= 0 && s.CardDeck[n] < CardCount) << "CardDeck[" << n << "]";
            ++seen[std::size_t(s.CardDeck[n])];
        }
        for (CardId id = 0; id < CardCount; ++id)
            ASSERT_EQ(seen[std::size_t(id)], 1) << "card " << id << " in CardDeck";
        for (int n = 1; n <= CardCount; ++n) {
            // Tag maps each card back to its position, except at the waste position.
            if (n != Layout::WastePosition) {
                EXPECT_EQ(s.Tag[std::size_t(s.CardDeck[n])], n) << "Tag of the card at position " << n;
            }
        }

        const TTableView view = viewTable();
        EXPECT_EQ(s.iCardsOnBoard, view.boardCount);
        EXPECT_EQ(s.iCardsLeftOnDeck, view.stockCount);
        // The stock is packed upwards from the waste: each checked position up to WastePosition +
        // stockCount is in it and none above is. With 3 stock cards, positions up to W + 3 are in
        // and W + 4 onwards are not, and FirstCardOnDeck is the one at W + 3.
        for (int n = Layout::LastStockPosition; n <= CardCount; ++n)
            EXPECT_EQ(view.inStock[n], n <= Layout::WastePosition + view.stockCount) << "stock position " << n;
        EXPECT_EQ(s.FirstCardOnDeck, view.stockCount > 0 ? s.CardDeck[Layout::WastePosition + view.stockCount] : NoCard);

        // A column holds positions c, c + Columns, c + 2 * Columns and so on. Once one is off the
        // board no later one may be on it, and the last one still on the board is
        // PlayableCards[c], or NoCard for an empty column.
        for (int c = 1; c <= Layout::Columns; ++c) {
            CardId exposed = NoCard;
            bool gap = false;
            for (int n = c; n <= Layout::BoardCards; n += Layout::Columns) {
                if (view.onBoard[n]) {
                    EXPECT_FALSE(gap) << "position " << n << " is on the board under a played card";
                    exposed = s.CardDeck[n];
                } else {
                    gap = true;
                }
            }
            EXPECT_EQ(s.PlayableCards[c], exposed) << "PlayableCards[" << c << "]";
        }

        // Every card that left the board or the stock lies on the waste, hidden but for the top.
        ASSERT_NE(s.OnCardToPlay, NoCard);
        // A card neither on the board nor in the stock has been played; only the waste top may
        // stay visible, face up at WasteX, or at WasteXEmpty once the stock is empty.
        bool wasteTopPlayed = false;
        for (int n = 1; n <= CardCount; ++n) {
            const CardId id = s.CardDeck[n];
            if ((n <= Layout::BoardCards && view.onBoard[n]) || (n >= Layout::LastStockPosition && view.inStock[n]))
                continue;
            if (id == s.OnCardToPlay) {
                wasteTopPlayed = true;
                continue;
            }
            EXPECT_FALSE(card(id)->isVisible()) << "played card at position " << n << " is visible";
        }
        EXPECT_TRUE(wasteTopPlayed) << "the waste top is still on the board or in the stock";
        const TCard *top = card(s.OnCardToPlay);
        EXPECT_TRUE(top->isVisible());
        EXPECT_TRUE(top->ShowCard());
        EXPECT_EQ(top->pos(), QPoint(view.stockCount > 0 ? Layout::WasteX : Layout::WasteXEmpty, Layout::pileY(m)));

        // An exposed card is playable when its value is one away from the waste top and the top is
        // no King. Between moves the game must offer such a card or a stock card, or it should
        // have ended.
        bool anyPlayable = false;
        for (int c = 1; c <= Layout::Columns; ++c) {
            const CardId id = s.PlayableCards[c];
            anyPlayable = anyPlayable
                          || (id != NoCard && adjacent(id, s.OnCardToPlay) && cardValue(s.OnCardToPlay) != TCardValue::King);
        }
        EXPECT_FALSE(s.GameOver) << "a game between moves";
        EXPECT_TRUE(anyPlayable || s.FirstCardOnDeck != NoCard) << "no move left, but the game did not end";
        EXPECT_GT(s.iCardsOnBoard, 0) << "an empty board, but the game did not end";
        // Each card's action follows that rule: Playable for those exposed cards, Drawable for the
        // stock top only when nothing is playable, and Inactive otherwise. The pointing-hand
        // cursor marks exactly the clickable cards.
        for (CardId id = 0; id < CardCount; ++id) {
            TCardActions expected = TCardActions::Inactive;
            for (int c = 1; c <= Layout::Columns; ++c)
                if (s.PlayableCards[c] == id && adjacent(id, s.OnCardToPlay)
                    && cardValue(s.OnCardToPlay) != TCardValue::King)
                    expected = TCardActions::Playable;
            if (id == s.FirstCardOnDeck && !anyPlayable)
                expected = TCardActions::Drawable;
            EXPECT_EQ(s.Actions[std::size_t(id)], expected) << "actions of card " << id;
            EXPECT_EQ(card(id)->cursor().shape(),
                      expected == TCardActions::Inactive ? Qt::ArrowCursor : Qt::PointingHandCursor)
                << "cursor of card " << id;
            EXPECT_FALSE(card(id)->Moving()) << "card " << id;
        }

        EXPECT_EQ(form->L_Statistics->text(), expectedStatistics());
        if (options->TimeAttack()) {
            // The '.' stands for any separator.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d.\\d\\d$")).match(form->LTime->text()).hasMatch())
                << form->LTime->text().toStdString();
            EXPECT_TRUE(form->GameTimer->isActive());
        } else {
            EXPECT_EQ(form->LTime->text(), QString());
            EXPECT_FALSE(form->GameTimer->isActive());
        }
        // Only after an OK in Options must the strip be hidden exactly when all three displays are
        // off.
        if (panelRuleApplies) {
            const TOptionValues o = optionValues();
            EXPECT_EQ(form->PStatistics->isHidden(), !(o.cardsOnBoard || o.cardsLeftOnDeck || o.timeAttack));
        }

        EXPECT_FALSE(form->Flight().isFlying());
        EXPECT_FALSE(form->Flight().hasFlightObjects());
        // No FViewingBox child may be left between moves.
        EXPECT_EQ(form->findChild<QWidget *>(QStringLiteral("FViewingBox")), nullptr);
        EXPECT_FALSE(form->Game().moveInProgress());
    }

    // The end of a game, while it asks whether to play again.
    void checkGameEnd()
    {
        // A game ends either with an empty board, or with no stock, no playable card and GameOver
        // set; an empty board also leaves every PlayableCards entry at NoCard.
        const TGameState &s = state();
        bool anyPlayable = false;
        for (int c = 1; c <= Layout::Columns; ++c)
            anyPlayable = anyPlayable
                          || (s.PlayableCards[c] != NoCard
                              && s.Actions[std::size_t(s.PlayableCards[c])] == TCardActions::Playable);
        const bool boardEmpty = s.iCardsOnBoard == 0;
        EXPECT_TRUE(boardEmpty || (s.FirstCardOnDeck == NoCard && !anyPlayable && s.GameOver))
            << "asked to play again with " << s.iCardsOnBoard << " cards on the board and " << s.iCardsLeftOnDeck
            << " in the stock";
        for (int c = 1; c <= Layout::Columns && boardEmpty; ++c)
            EXPECT_EQ(s.PlayableCards[c], NoCard);
        EXPECT_FALSE(form->GameTimer->isActive()) << "the clock runs after the game ended";
        // The score dialog must have opened at this end exactly when Time attack is on.
        EXPECT_EQ(scoreDialogThisEnd, options->TimeAttack()) << "the score dialog opens at the end of timed games only";
        // rowsBeforeEnd holds the table size at the first end dialog; with a free slot, a name
        // must have been asked for.
        if (scoreDialogThisEnd && rowsBeforeEnd < TScoreTable::SlotCount) {
            EXPECT_TRUE(nameDialogThisEnd) << "a result with a free slot asks for a name";
        }
        // Every finished game of every window is in the history, once.
        history.Record(s.iCardsOnBoard);
        // The stored history must equal the test's own record of every finished game in every
        // window, so a game that was lost or counted twice fails here.
        EXPECT_EQ(LoadGameStatistics(iniFile), history) << "the history does not hold the games played";
        ++totals.finished;
    }

    // --- answering the dialogs ----------------------------------------------------------

    std::function<void()> answer(QWidget *modal, int step)
    {
        // Each answered window counts as progress for the watchdog.
        lastProgress.restart();
        trace("modal " + modal->objectName().toStdString() + " \"" + boxText(modal).toStdString() + "\" step "
              + std::to_string(step));
        // A cancelled Options change is put back only after the dialog has closed, so the check of
        // that dialog waits for the next answer or step.
        if (options)
            checkClosedOptions();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            return answerBox(box);
        const QString name = modal->objectName();
        if (name == QLatin1String("OptionsDialog"))
            return answerOptions(modal);
        if (name == QLatin1String("YourNameDialog"))
            return answerName(modal, step);
        if (name == QLatin1String("ScoreDialog"))
            return answerScore(modal, step);
        // Escape three times in ten, OK otherwise; either must close the box.
        if (name == QLatin1String("AboutDialog")) {
            const bool escape = chance(0.3);
            return [this, modal, escape] {
                if (escape)
                    QTest::keyClick(modal, Qt::Key_Escape);
                else
                    clickButton(modal, QStringLiteral("&OK"));
                EXPECT_FALSE(modal->isVisible()) << "the About box stays open";
            };
        }
        // The run is marked failed but goes on, and the window is closed so that it blocks
        // nothing.
        ADD_FAILURE() << "an unexpected modal window " << name.toStdString() << " \"" << modal->windowTitle().toStdString()
                      << "\"";
        return [modal] { modal->close(); };
    }

    // Nothing is clicked yet; the responder runs the returned answer later, inside the box's own
    // loop.
    std::function<void()> answerQuestion(QWidget *box, TAnswer answer)
    {
        return [box, answer] {
            switch (answer) {
            case TAnswer::Yes: clickButton(box, QStringLiteral("&Yes")); break;
            case TAnswer::No: clickButton(box, QStringLiteral("&No")); break;
            case TAnswer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
            case TAnswer::CloseBox: box->close(); break;
            }
        };
    }

    std::function<void()> answerBox(QMessageBox *box)
    {
        const QString text = box->text();
        // A box captioned "Morvane" is the program's error box, which a soak run must never see.
        if (box->windowTitle() == QLatin1String("Morvane")) {
            ADD_FAILURE() << "the error box appeared: " << text.toStdString();
            return [box] { clickButton(box, QStringLiteral("OK")); };
        }
        if (text == ConfirmNewGameText) {
            const TAnswer a = pick<TAnswer>({TAnswer::Yes, TAnswer::No, TAnswer::Escape, TAnswer::CloseBox});
            newGameAnswers.push_back(a);
            // Yes and the close box both start a new game, while No and Escape keep the current
            // one, as newGameCommand checks.
            const bool deals = a == TAnswer::Yes || a == TAnswer::CloseBox;
            auto click = answerQuestion(box, a);
            // One time in five the next deal gets a command. It is armed before the click, so its
            // first tries see the box still open and wait for later turns of the event loop until
            // the deal is under way.
            if (deals && chance(0.2))
                return [this, click] {
                    armDealInterruption();
                    click();
                };
            return click;
        }
        if (text == PlayAgainText) {
            // The end-of-game checks run while the question is open, before an answer can deal
            // again.
            checkGameEnd();
            const bool again = chance(0.85);
            playAgainAnswers.push_back(again ? TAnswer::Yes : TAnswer::No);
            // The flags for one game end start afresh for the next.
            scoreDialogThisEnd = nameDialogThisEnd = false;
            rowsBeforeEnd = -1;
            auto click = answerQuestion(box, again ? TAnswer::Yes : TAnswer::No);
            if (again && chance(0.2))
                return [this, click] {
                    armDealInterruption();
                    click();
                };
            return click;
        }
        if (text == ResetText) {
            // The reply was planned when the score dialog opened; a Yes stays noted until the
            // dialog's OK checks the emptied table.
            const bool yes = plannedReset == TAnswer::Yes;
            resetConfirmed = resetConfirmed || yes;
            totals.resets += yes;
            return answerQuestion(box, yes ? TAnswer::Yes : TAnswer::No);
        }
        if (text == EnterNameText) {
            // The refusal of an empty name; the count lets answerName check that exactly one came.
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Error"));
            ++enterNameErrors;
            return [box] { clickButton(box, QStringLiteral("OK")); };
        }
        ADD_FAILURE() << "an unexpected message: " << box->windowTitle().toStdString() << ": " << text.toStdString();
        return [box] { box->close(); };
    }

    std::function<void()> answerOptions(QWidget *dialog)
    {
        // Three quarters of the boxes stay as they were, so that most games are timed.
        std::vector<QCheckBox *> toggles;
        // Each box is toggled one time in four.
        for (const char *name : {"CardsOnBoardCheckBox", "CardsLeftOnDeckCheckBox", "TimeAttackCheckbox"})
            if (chance(0.25))
                toggles.push_back(dialog->findChild<QCheckBox *>(QString::fromLatin1(name)));
        // Half the time a speed of 0 to 2 is chosen; -1 leaves the speed as it is.
        const int speed = chance(0.5) ? below(3) : -1;
        const int how = below(10); // 0..5 OK, 6..8 Cancel, 9 close box
        return [this, dialog, toggles, speed, how] {
            TOptionsCheck check;
            check.before = optionValues();
            for (QCheckBox *box : toggles)
                box->click();
            if (speed >= 0)
                dialog->findChild<TRadioGroup *>(QStringLiteral("RGAnimSpeed"))->Button(speed)->click();
            check.chosen = optionValues();
            check.iniBefore = readIni();
            if (how <= 5) {
                check.ok = true;
                clickButton(dialog, QStringLiteral("&OK"));
                checkSettingsFile("after Options OK");
                const TBigIniFile ini(iniFile);
                const QString section = QString::fromLatin1(Ini::OptionsSection);
                const TOptionValues &chosen = check.chosen;
                // The default is the opposite of the chosen value, so a key missing from the file
                // fails the check.
                const auto stored = [&](const char *key, bool missing) {
                    return ini.ReadBool(section, QString::fromLatin1(key), missing);
                };
                EXPECT_EQ(stored(Ini::CardsOnBoardKey, !chosen.cardsOnBoard), chosen.cardsOnBoard);
                EXPECT_EQ(stored(Ini::CardsLeftOnDeckKey, !chosen.cardsLeftOnDeck), chosen.cardsLeftOnDeck);
                EXPECT_EQ(stored(Ini::TimeAttackKey, !chosen.timeAttack), chosen.timeAttack);
                // -1 likewise makes a missing AnimSpeed fail.
                EXPECT_EQ(ini.ReadInteger(section, QString::fromLatin1(Ini::AnimSpeedKey), -1), chosen.animSpeed);
                // An OK that changed nothing must leave the file byte for byte as it was, but only
                // if the file already held all four keys; otherwise the file is not compared.
                if (check.before == chosen && holdsAllOptions(check.iniBefore)) {
                    EXPECT_EQ(readIni(), check.iniBefore) << "an OK without changes rewrote the file";
                }
                // OK with Time attack on deals a new game, so that deal gets a command one time in
                // five.
                if (chosen.timeAttack && chance(0.2))
                    armDealInterruption();
            } else if (how <= 8) {
                clickButton(dialog, QStringLiteral("&Cancel"));
            } else {
                dialog->close();
            }
            EXPECT_FALSE(dialog->isVisible());
            // nullopt records Cancel or the close box for optionsCommand and startWindow.
            optionsResults.push_back(check.ok ? std::optional(check.chosen) : std::nullopt);
            // The dialog puts a cancelled change back only once it has closed.
            pendingOptionsCheck = check;
        };
    }

    void checkClosedOptions()
    {
        // Runs only once the dialog is hidden; while it is still open the check stays pending.
        if (!pendingOptionsCheck || options->isVisible())
            return;
        const TOptionsCheck check = *pendingOptionsCheck;
        pendingOptionsCheck.reset();
        if (check.ok) {
            EXPECT_EQ(optionValues(), check.chosen) << "OK did not keep the options chosen";
        } else {
            EXPECT_EQ(optionValues(), check.before) << "cancel kept a change";
            EXPECT_EQ(readIni(), check.iniBefore) << "cancel wrote the settings file";
        }
    }

    static bool holdsAllOptions(const QByteArray &ini)
    {
        // Parses the saved bytes; "?" as the default marks a key that was absent.
        const TBigIniFile store = TBigIniFile::fromBytes(ini);
        for (const char *key : {Ini::CardsOnBoardKey, Ini::CardsLeftOnDeckKey, Ini::TimeAttackKey, Ini::AnimSpeedKey})
            if (store.ReadString(QString::fromLatin1(Ini::OptionsSection), QString::fromLatin1(key), QStringLiteral("?"))
                == QLatin1String("?"))
                return false;
        return true;
    }

    void noteEndDialog()
    {
        // Only the first end dialog records the row count, before a result could be stored.
        if (rowsBeforeEnd < 0)
            rowsBeforeEnd = int(scoreRows().size());
    }

    std::function<void()> answerName(QWidget *dialog, int step)
    {
        EXPECT_TRUE(atGameEnd()) << "a name is asked for outside the end of a game";
        noteEndDialog();
        // Step 0 is the first answer in this showing of the dialog; later steps answer it again
        // after a refused name.
        if (step == 0) {
            nameDialogThisEnd = true;
            ++totals.names;
            enterNameErrors = 0;
        }
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("NameEdit"));
        // Now and then OK on an empty field first: the dialog refuses it and stays.
        if (step == 0 && chance(0.3))
            return [this, dialog, edit] {
                edit->clear();
                clickButton(dialog, QStringLiteral("&OK"));
                EXPECT_TRUE(dialog->isVisible()) << "an empty name closed the dialog";
                // The responder answers the refusal box from inside that box's own loop, so
                // answerBox has counted it by the time the click returns.
                EXPECT_EQ(enterNameErrors, 1) << "an empty name gave no \"Enter name.\"";
            };
        // Letters, digits and blanks: only the letters reach the field, twelve at most.
        static const char typeable[] = "abcXYZqWeRtY 0123-;";
        QString typed;
        // One to sixteen characters, so more than twelve letters can be typed.
        const int length = 1 + below(16);
        for (int i = 0; i < length; ++i)
            typed += QChar::fromLatin1(typeable[below(int(sizeof typeable) - 1)]);
        return [this, dialog, edit, typed] {
            QTest::keyClicks(edit, typed);
            QString letters;
            for (const QChar c : typed)
                if (c.isLetter())
                    letters += c;
            // Typing "a0 Xq-", for example, leaves "aXq"; letters beyond MaxNameLength are cut.
            const QString expected = letters.left(TYourNameDialog::MaxNameLength);
            EXPECT_EQ(edit->text(), expected) << "typed \"" << typed.toStdString() << "\"";
            enteredName = edit->text();
            clickButton(dialog, QStringLiteral("&OK"));
            // Typing only non-letters leaves the field empty, so the dialog must stay and the next
            // step answers it again.
            EXPECT_EQ(dialog->isVisible(), enteredName.isEmpty()) << "name \"" << enteredName.toStdString() << "\"";
        };
    }

    std::function<void()> answerScore(QWidget *dialog, int step)
    {
        const bool end = atGameEnd();
        if (end)
            noteEndDialog();
        if (step == 0) {
            ++totals.scoreDialogs;
            scoreDialogThisEnd = scoreDialogThisEnd || end;
            resetConfirmed = false;
            const int plan = below(10); // 0..5 OK, 6..7 Reset + No, 8..9 Reset + Yes
            // With no plan the first step presses OK. Otherwise step 0 presses Reset Records,
            // answerBox answers the question as planned, and step 1 presses OK.
            plannedReset = plan < 6 ? std::nullopt : std::optional(plan < 8 ? TAnswer::No : TAnswer::Yes);
            if (plannedReset)
                return [dialog] { clickButton(dialog, QStringLiteral("&Reset Records")); };
        }
        return [this, dialog, end] {
            // A name is looked for only when this dialog belongs to a game end that asked for one.
            const QString name = end && nameDialogThisEnd ? enteredName : QString();
            clickButton(dialog, QStringLiteral("&OK"));
            EXPECT_FALSE(dialog->isVisible()) << "OK left the score dialog open";
            checkSettingsFile("after the score dialog's OK");
            const QStringList rows = scoreRows();
            // A confirmed reset must leave the table empty even if a name was entered.
            if (resetConfirmed) {
                EXPECT_TRUE(rows.isEmpty()) << "a reset table still holds " << rows.size() << " rows";
            } else if (!name.isEmpty()) {
                bool found = false;
                for (const QString &row : rows)
                    found = found || DecodeText(TextAfter(u'=', row)).startsWith(name + u';');
                EXPECT_TRUE(found) << "the name " << name.toStdString() << " was not stored";
            }
            plannedReset.reset();
        };
    }

    // --- commands in the middle of a flight or a deal -----------------------------------

    // A command by its shortcut or from the menu. Shortcuts reach only the active window.
    void command(QAction *action, Qt::Key shortcut)
    {
        if (QApplication::activeWindow() == form && chance(0.5))
            QTest::keyClick(form, shortcut);
        else
            action->trigger();
    }

    void interrupt(TInterruption what)
    {
        trace("interruption " + std::to_string(int(what)));
        switch (what) {
        case TInterruption::NewGame: command(form->FileNewGameAction, Qt::Key_F2); break;
        case TInterruption::Options: form->FileOptionsAction->trigger(); break;
        case TInterruption::Score: form->FileScoreAction->trigger(); break;
        case TInterruption::About: form->HelpAboutAction->trigger(); break;
        case TInterruption::Close: form->close(); break;
        case TInterruption::Click: {
            // Through the window, as the pointer would: the flight's surface or the deal
            // must swallow it.
            const CardId id = CardId(below(CardCount));
            if (card(id)->isVisible())
                QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, card(id)->geometry().center());
            break;
        }
        }
    }

    TInterruption randomInterruption()
    {
        // Out of 40: 14 New Game, 12 Options, 7 Click, 3 Score, 3 About and 1 Close.
        const int r = below(40);
        return r < 14 ? TInterruption::NewGame
               : r < 26 ? TInterruption::Options
               : r < 33 ? TInterruption::Click
               : r < 36 ? TInterruption::Score
               : r < 39 ? TInterruption::About
                        : TInterruption::Close;
    }

    void onFrame(int t)
    {
        // Fires once per planned flight, at frame interruptAtFrame; the plan is cleared before the
        // command, so a nested frame cannot fire it again.
        if (!flightInterruption || t != interruptAtFrame)
            return;
        const TInterruption what = *flightInterruption;
        flightInterruption.reset();
        ++totals.midFlight;
        // Tells move() that its check for a plain move does not hold.
        interruptedFlight = true;
        interrupt(what);
    }

    // Issues a command once a deal is under way: the deal lets the window process events
    // after every board card. Gives up after a while when no deal comes.
    void armDealInterruption() { tryDealInterruption(randomInterruption(), 1000); }

    void tryDealInterruption(TInterruption what, int triesLeft)
    {
        // Gives up when the window is gone or after 1000 turns without a deal.
        if (!form || triesLeft == 0)
            return;
        if (!dealing()) {
            // Tries again on the next turn of the event loop; with form as context, the retry is
            // dropped if the window is deleted.
            QTimer::singleShot(0, form, [this, what, triesLeft] { tryDealInterruption(what, triesLeft - 1); });
            return;
        }
        ++totals.midDeal;
        interrupt(what);
    }

    bool dealing() const
    {
        // A deal is under way while a move runs with nothing flying and no modal window open, and
        // the board and the stock are both full.
        return form->Game().moveInProgress() && !form->Flight().isFlying() && !QApplication::activeModalWidget()
               && state().iCardsLeftOnDeck == Layout::StockCards && state().iCardsOnBoard == Layout::BoardCards;
    }

    // The end of a game: its move is still in progress, but nothing flies any more.
    bool atGameEnd() const
    {
        return form && form->Game().moveInProgress() && !form->Flight().isFlying()
               && (state().GameOver || state().iCardsOnBoard == 0);
    }

    // --- the player's moves -------------------------------------------------------------

    std::vector<CardId> cardsWith(TCardActions actions) const
    {
        // Only visible cards, since a hidden one cannot be clicked.
        std::vector<CardId> cards;
        for (CardId id = 0; id < CardCount; ++id)
            if (state().Actions[std::size_t(id)] == actions && card(id)->isVisible())
                cards.push_back(id);
        return cards;
    }

    void clickCard(CardId id)
    {
        // Any button makes a move.
        const Qt::MouseButton button =
            pick<Qt::MouseButton>({Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
        if (chance(0.5)) {
            QTest::mouseClick(card(id), button, Qt::NoModifier, QPoint(36, 10));
        } else {
            // Through the window: the card must be the topmost control at its visible part.
            const QPoint at = card(id)->geometry().topLeft() + QPoint(36, 10);
            // The click lands 36 by 10 pixels inside the card's top-left corner, so it reaches the
            // card only if nothing covers that point.
            QTest::mouseClick(form->windowHandle(), button, {}, at);
        }
    }

    void move()
    {
        // Playable cards come first, and the stock top only when none is playable, which matches
        // how actions are assigned.
        std::vector<CardId> movable = cardsWith(TCardActions::Playable);
        if (movable.empty())
            movable = cardsWith(TCardActions::Drawable);
        ASSERT_FALSE(movable.empty()) << "no card can be clicked, but the game goes on";
        const CardId id = pick(movable);
        const TGameState before = state();
        const bool fromStock = before.Actions[std::size_t(id)] == TCardActions::Drawable;
        const int dealsBefore = deals();
        const std::size_t endsBefore = playAgainAnswers.size();

        interruptedFlight = false;
        // Three moves in a hundred get a command during their flight, at one of the first three
        // frames.
        if (chance(0.03)) {
            flightInterruption = randomInterruption();
            interruptAtFrame = 1 + below(3);
        }
        trace("move card " + std::to_string(id) + (fromStock ? " from the stock" : " from column"));
        clickCard(id);
        // Clears a plan for a frame the flight never reached.
        flightInterruption.reset();
        ++totals.moves;
        // A command during the flight may have closed the window.
        if (!form || !form->isVisible())
            return;

        // A plain move changes one card and nothing else that could be seen from here.
        if (!interruptedFlight && playAgainAnswers.size() == endsBefore && deals() == dealsBefore) {
            EXPECT_EQ(state().OnCardToPlay, id) << "the clicked card is not the waste top";
            // A column card leaves the board and a stock card leaves the stock: 20 on the board
            // and 15 in the stock become 19 and 15, or 20 and 14.
            EXPECT_EQ(state().iCardsOnBoard, before.iCardsOnBoard - (fromStock ? 0 : 1));
            EXPECT_EQ(state().iCardsLeftOnDeck, before.iCardsLeftOnDeck - (fromStock ? 1 : 0));
            EXPECT_EQ(state().CardDeck, before.CardDeck);
        }
    }

    void clickInactiveCard()
    {
        std::vector<CardId> inactive = cardsWith(TCardActions::Inactive);
        if (inactive.empty())
            return;
        const CardId id = pick(inactive);
        const TGameState before = state();
        QTest::mouseClick(card(id), Qt::LeftButton, Qt::NoModifier, QPoint(36, 10));
        // A refused click must leave the whole game state unchanged.
        EXPECT_EQ(state(), before) << "a click on inactive card " << id << " changed the game";
        ++totals.refusedClicks;
    }

    void hover()
    {
        std::vector<CardId> visible;
        for (CardId id = 0; id < CardCount; ++id)
            if (card(id)->isVisible())
                visible.push_back(id);
        const CardId id = pick(visible);
        const QPointF at(36, 10);
        // A move with no button pressed, sent straight to the card.
        QMouseEvent moveEvent(QEvent::MouseMove, at, card(id)->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(card(id), &moveEvent);
        ++totals.hovers;
        const TGameState &s = state();
        // A clickable card must be highlighted and no other exposed column card. Hovering an
        // inactive card highlights no exposed column card and not the stock top.
        if (s.Actions[std::size_t(id)] != TCardActions::Inactive) {
            EXPECT_TRUE(card(id)->SelectedCard()) << "hover on clickable card " << id;
            for (int c = 1; c <= Layout::Columns; ++c) {
                if (s.PlayableCards[c] != NoCard && s.PlayableCards[c] != id) {
                    EXPECT_FALSE(card(s.PlayableCards[c])->SelectedCard());
                }
            }
        } else {
            for (int c = 1; c <= Layout::Columns; ++c) {
                if (s.PlayableCards[c] != NoCard) {
                    EXPECT_FALSE(card(s.PlayableCards[c])->SelectedCard());
                }
            }
            if (s.FirstCardOnDeck != NoCard) {
                EXPECT_FALSE(card(s.FirstCardOnDeck)->SelectedCard());
            }
        }
    }

    void newGameCommand()
    {
        const TGameState before = state();
        const int dealsBefore = deals();
        const std::size_t asked = newGameAnswers.size();
        trace("New Game command");
        // The question is answered while the command runs, so its answer is already recorded when
        // the command returns.
        command(form->FileNewGameAction, Qt::Key_F2);
        ++totals.commands;
        ASSERT_GT(newGameAnswers.size(), asked) << "New Game during a game did not ask";
        const TAnswer a = newGameAnswers[asked];
        SCOPED_TRACE(answerText(a));
        if (a == TAnswer::No || a == TAnswer::Escape) {
            EXPECT_EQ(state(), before) << "the game changed although the player kept it";
            EXPECT_EQ(deals(), dealsBefore);
        } else {
            EXPECT_GT(deals(), dealsBefore) << "no new game";
        }
    }

    void optionsCommand()
    {
        const TGameState before = state();
        const int dealsBefore = deals();
        const std::size_t answered = optionsResults.size();
        trace("Options command");
        command(form->FileOptionsAction, Qt::Key_F7);
        ++totals.commands;
        ASSERT_GT(optionsResults.size(), answered) << "the Options dialog did not open";
        const std::optional<TOptionValues> result = optionsResults[answered];
        if (!result) {
            EXPECT_EQ(state(), before) << "a cancelled Options dialog changed the game";
            return;
        }
        // From now on this window's strip follows the options rule.
        panelRuleApplies = true;
        // OK with Time attack on deals anew; without it the deck order and the deal count must
        // stay unchanged.
        if (result->timeAttack) {
            EXPECT_GT(deals(), dealsBefore) << "OK with Time attack on deals a new game";
        } else {
            EXPECT_EQ(state().CardDeck, before.CardDeck) << "OK without Time attack keeps the game";
            EXPECT_EQ(deals(), dealsBefore);
        }
    }

    void scoreCommand()
    {
        const int opened = totals.scoreDialogs;
        command(form->FileScoreAction, Qt::Key_F9);
        ++totals.commands;
        EXPECT_EQ(totals.scoreDialogs, opened + 1) << "the score dialog did not open";
        // A score dialog opened by command is no game end, and clearing these flags keeps it from
        // being taken for one.
        scoreDialogThisEnd = nameDialogThisEnd = false;
        rowsBeforeEnd = -1;
    }

    void aboutCommand()
    {
        form->HelpAboutAction->trigger();
        ++totals.commands;
    }

    void step()
    {
        // Mostly moves, so that most games are played to their end.
        const int r = below(1000);
        if (r < 860)
            move();
        else if (r < 910)
            clickInactiveCard();
        else if (r < 950)
            hover();
        else if (r < 955)
            newGameCommand();
        else if (r < 961)
            optionsCommand();
        else if (r < 981)
            scoreCommand();
        else if (r < 997)
            aboutCommand();
        else if (chance(0.5))
            form->FileExitAction->trigger();
        else
            form->close();
    }

    void play(int games)
    {
        // One responder answers every modal window for the whole run, across all windows.
        ModalResponder responder([this](QWidget *modal, int n) { return answer(modal, n); });
        // A window nobody answers would hang the run; say where it stopped instead.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [this] {
            // After two minutes without progress it prints the seed, the game and the open window,
            // then aborts, because a window nobody answers would otherwise wait forever.
            if (lastProgress.elapsed() < 120000)
                return;
            QWidget *modal = QApplication::activeModalWidget();
            std::cerr << "soak: stuck for two minutes; seed " << seed << ", game " << gamesDealt() << ", modal "
                      << (modal ? modal->objectName().toStdString() + " " + boxText(modal).toStdString() : "none")
                      << std::endl;
            std::abort();
        });
        watchdog.start(1000);
        lastProgress.start();

        QElapsedTimer clock;
        clock.start();
        int step = 0;
        // Stops at the requested number of deals or at the first failure; whenever no window is
        // open, the next turn opens one.
        while (gamesDealt() < games && !HasFailure()) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", game " << gamesDealt() + 1 << ", step " << step);
            lastProgress.restart();
            if (!form) {
                startWindow();
                if (HasFailure())
                    break;
            } else {
                ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal window outlived its command";
                // The window manager hands the focus back to the window when a dialog closes.
                if (QApplication::activeWindow() != form) {
                    form->activateWindow();
                    // A timeout is only traced; the step still runs, and command then uses the
                    // menu action instead of the shortcut.
                    if (!waitFor([this] { return QApplication::activeWindow() == form; }, 1000))
                        trace("activation timed out");
                }
                this->step();
                ++step;
            }
            // A closed Options dialog is checked here even when no further modal window appears.
            checkClosedOptions();
            // A closed window ends: its deals are added to the total before it is deleted, and the
            // next turn opens a new one.
            if (!form->isVisible()) {
                finishedDeals += deals();
                endWindow();
                continue;
            }
            // Between steps the game must keep every rule.
            checkInvariants();
        }
        std::cout << "soak: seed " << seed << ": " << gamesDealt() << " games dealt in " << totals.windows
                  << " windows, " << totals.finished << " played to the end, " << totals.moves << " moves, "
                  << totals.refusedClicks << " clicks on inactive cards, " << totals.hovers << " hovers, "
                  << totals.commands << " commands, " << totals.midFlight << " commands during flights, "
                  << totals.midDeal << " during deals, " << totals.scoreDialogs << " score dialogs, " << totals.names
                  << " names, " << totals.resets << " resets, " << totals.saves << " settings checks, "
                  << clock.elapsed() / 1000.0 << " s" << std::endl;
        // The seed and counts also go into the test's recorded properties.
        RecordProperty("seed", std::to_string(seed));
        RecordProperty("games", gamesDealt());
        RecordProperty("moves", totals.moves);
    }

    // Deals of closed windows plus those of the open one; the run ends when this reaches the
    // requested number of games.
    int gamesDealt() const { return finishedDeals + deals(); }

    QChar timeSeparator;
    QPointer<TMainForm> form;
    std::shared_ptr<TSeededDeals> seeded;
    QPointer<TOptionsDialog> options;

    // Printed in every failure trace and in the summary, so the run can be replayed.
    unsigned long long seed = 0;
    bool tracing = !qEnvironmentVariableIsEmpty("MORVANE_SOAK_TRACE");
    std::mt19937 rng;
    TTotals totals;
    TGameStatistics history; // what the settings file's history must hold
    // Deals of windows already closed.
    int finishedDeals = 0;
    // Restarted at each turn of the loop and at each answer; the watchdog measures from it.
    QElapsedTimer lastProgress;

    // What the dialogs were answered, for the command that opened them to check.
    std::vector<TAnswer> newGameAnswers;
    // One entry per play-again question, so a new entry during move() means that the game ended.
    std::vector<TAnswer> playAgainAnswers;
    // One entry per Options dialog: its values on OK, nullopt otherwise.
    std::vector<std::optional<TOptionValues>> optionsResults;
    // An answered Options dialog whose outcome is checked once it has closed.
    std::optional<TOptionsCheck> pendingOptionsCheck;
    // The planned reply to the reset question, set at the score dialog's first step.
    std::optional<TAnswer> plannedReset;
    bool resetConfirmed = false;
    QString enteredName;
    int enterNameErrors = 0;
    // Whether the current game end opened the score dialog and the name dialog.
    bool scoreDialogThisEnd = false;
    bool nameDialogThisEnd = false;
    // Number of score rows when the first end dialog opened; -1 until then.
    int rowsBeforeEnd = -1;
    // True once an Options OK makes the strip follow the options.
    bool panelRuleApplies = false;

    // A command planned for the next move's flight, to run at frame interruptAtFrame.
    std::optional<TInterruption> flightInterruption;
    int interruptAtFrame = 1;
    bool interruptedFlight = false;
};

TEST_F(SoakTest, PlaysManyGamesThroughTheWindowAndKeepsEveryRule)
{
    const auto games = envNumber("MORVANE_SOAK_GAMES");
    // Without MORVANE_SOAK_SEED the seed comes from random_device and is printed; only its low 32
    // bits seed the generator.
    seed = envNumber("MORVANE_SOAK_SEED").value_or(std::random_device{}());
    rng.seed(std::uint32_t(seed));
    std::cout << "soak: seed " << seed << " (MORVANE_SOAK_SEED=" << seed << " replays it), " << games.value_or(50)
              << " games" << std::endl;
    play(int(games.value_or(50)));
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The history of games and the rules through the real main window: games played to their
// end are counted across a restart, timed or not; the Statistics window shows them and
// resets them only when the question is answered Yes; both new windows speak the shipped
// languages.
#include "scores/gamestatistics.h"
#include "scores/resultschart.h"
#include "scores/statisticsdialog.h"
#include "settings/bigini.h"
#include "shell/howtoplaydialog.h"
#include "shell/windowhost.h"
#include "tests/soak/soak_support.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <functional>
#include <vector>

namespace {

using soak::boxText;
using soak::clickButton;
using soak::ModalResponder;

// Deals from a list of seeds. From the first deal of a run, playing the leftmost playable
// column card, else the stock, these seeds give: 136 then 654 two cleared boards; 0 ten
// cards left, then 408 a cleared board.
std::function<std::uint32_t()> seedSeries(std::deque<std::uint32_t> seeds)
{
    return [seeds = std::move(seeds)]() mutable -> std::uint32_t {
        if (seeds.empty()) {
            ADD_FAILURE() << "a deal the test did not plan";
            return 0;
        }
        const std::uint32_t seed = seeds.front();
        seeds.pop_front();
        return seed;
    };
}

const QString PlayAgain = QStringLiteral("Do you want to play again?");
const QString ResetQuestion = QStringLiteral("Reset statistics, are you sure?");

struct TFigures {
    QString played, cleared, currentStreak, longestStreak, average, best;
    std::array<int, TGameStatistics::ResultCount> charted{};
    bool operator==(const TFigures &) const = default;
};

void PrintTo(const TFigures &f, std::ostream *os)
{
    *os << "played " << f.played.toStdString() << ", cleared " << f.cleared.toStdString() << ", streaks "
        << f.currentStreak.toStdString() << '/' << f.longestStreak.toStdString() << ", average "
        << f.average.toStdString() << ", best " << f.best.toStdString() << ", charted";
    for (int n = 0; n < TGameStatistics::ResultCount; ++n)
        if (f.charted[n])
            *os << ' ' << n << ':' << f.charted[n];
}

TFigures figuresOf(const TStatisticsDialog *dialog)
{
    return {dialog->PlayedFigure->text(),        dialog->ClearedFigure->text(),
            dialog->CurrentStreakFigure->text(), dialog->LongestStreakFigure->text(),
            dialog->AverageFigure->text(),       dialog->BestFigure->text(),
            dialog->ResultsChart->Statistics().Results};
}

class HistoryTest : public TAppFolderTest {
protected:
    void TearDown() override
    {
        delete form;
        TAppFolderTest::TearDown();
    }

    void useShippedLanguage(const QString &language)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Languages")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MORVANE_SOURCE_DIR "/Languages/") + language + ".lng",
                                dir.filePath(QStringLiteral("Languages/")) + language + ".lng"));
        TBigIniFile ini(iniFile);
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("Language"), language);
        ini.UpdateFile();
    }

    QString shippedText(const QString &language, const QString &section, const QString &key) const
    {
        QFile file(QStringLiteral(MORVANE_SOURCE_DIR "/Languages/") + language + ".lng");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return TBigIniFile::fromBytes(file.readAll()).ReadString(section, key, QString());
    }

    // Builds the two long-lived windows as the program does and waits for the first deal.
    void start(std::deque<std::uint32_t> seeds)
    {
        delete form;
        form = new TMainForm;
        form->Host().setSeedSource(seedSeries(std::move(seeds)));
        auto *options = new TOptionsDialog(form);
        form->SetOptionsDialog(options);
        form->Flight().setFrameInterval(1);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(waitFor([this] { return form->Game().state().FirstCardOnDeck != NoCard; }));
    }

    // Answers every window the end of a game opens: a name and OK for a timed result, then
    // the question with the next planned answer. Other windows go to `other`.
    ModalResponder respond(std::function<std::function<void()>(QWidget *, int)> other = nullptr)
    {
        return ModalResponder([this, other](QWidget *modal, int step) -> std::function<void()> {
            const QString name = modal->objectName();
            if (name == QLatin1String("YourNameDialog"))
                return [modal] {
                    modal->findChild<QLineEdit *>(QStringLiteral("NameEdit"))->setText(QStringLiteral("Robin"));
                    clickButton(modal, QStringLiteral("&OK"));
                };
            if (name == QLatin1String("ScoreDialog")) {
                ++scoreDialogs;
                return [modal] { modal->findChild<QAbstractButton *>(QStringLiteral("OKButton"))->click(); };
            }
            if (boxText(modal) == PlayAgain) {
                results.push_back(form->Game().state().iCardsOnBoard);
                const bool yes = answers.front();
                answers.pop_front();
                return [modal, yes] { clickButton(modal, yes ? QStringLiteral("&Yes") : QStringLiteral("&No")); };
            }
            if (other)
                return other(modal, step);
            ADD_FAILURE() << "unexpected window " << name.toStdString() << " \"" << boxText(modal).toStdString() << '"';
            return [modal] { modal->close(); };
        });
    }

    // Plays the game on the table to its end, as a player would: the leftmost playable
    // column card, else the stock.
    void playToEnd()
    {
        const std::size_t ended = results.size();
        for (int moves = 0; moves < 60 && results.size() == ended; ++moves) {
            const TGameState &s = form->Game().state();
            CardId next = NoCard;
            for (int c = 1; c <= 7 && next == NoCard; ++c)
                if (s.PlayableCards[c] != NoCard && s.Actions[s.PlayableCards[c]] == TCardActions::Playable)
                    next = s.PlayableCards[c];
            if (next == NoCard && s.FirstCardOnDeck != NoCard && s.Actions[s.FirstCardOnDeck] == TCardActions::Drawable)
                next = s.FirstCardOnDeck;
            ASSERT_NE(next, NoCard) << "no move left, but the game did not end";
            QTest::mouseClick(form->CardControl(next), Qt::LeftButton, Qt::NoModifier, QPoint(36, 10));
        }
        ASSERT_EQ(results.size(), ended + 1) << "the game did not end";
    }

    TMainForm *form = nullptr;
    std::deque<bool> answers;
    std::vector<int> results;
    int scoreDialogs = 0;
};

TEST_F(HistoryTest, TheStatisticsWindowShowsEveryFinishedGameAcrossARestartAndResetsOnlyOnYes)
{
    // A first run of two timed games, ended by No.
    writeIni("[Options]\r\nTimeAttack=1\r\n\r\n");
    {
        const ModalResponder responder = respond();
        answers = {true, false};
        start({136, 654});
        playToEnd();
        playToEnd();
        ASSERT_FALSE(form->isVisible()) << "No ends the program";
    }
    EXPECT_EQ(scoreDialogs, 2);
    EXPECT_EQ(results, (std::vector<int>{0, 0}));
    delete form;
    form = nullptr;

    // The next start, untimed: a lost game and a cleared one; the game dealt after them is
    // abandoned for the Statistics window, which counts only finished games.
    {
        TBigIniFile ini(iniFile);
        ini.WriteBool(QStringLiteral("Options"), QStringLiteral("TimeAttack"), false);
        ini.UpdateFile();
    }
    std::vector<TFigures> shown;
    int resetQuestions = 0;
    const ModalResponder responder = respond([&](QWidget *modal, int step) -> std::function<void()> {
        if (boxText(modal) == ResetQuestion) {
            ++resetQuestions;
            // The file is untouched while the question is open.
            EXPECT_TRUE(readIni().contains("[Statistics]"));
            const bool yes = resetQuestions == 2;
            return [modal, yes] { clickButton(modal, yes ? QStringLiteral("&Yes") : QStringLiteral("&No")); };
        }
        auto *dialog = qobject_cast<TStatisticsDialog *>(modal);
        if (!dialog) {
            ADD_FAILURE() << "unexpected window " << modal->objectName().toStdString();
            return [modal] { modal->close(); };
        }
        return [&shown, dialog, step] {
            shown.push_back(figuresOf(dialog));
            if (step == 0) {
                // The chart's shape: the cleared games' bar three times as high as the other.
                const TResultsChart *chart = dialog->ResultsChart;
                EXPECT_EQ(chart->BarRect(0).height(), chart->ColumnRect(0).height());
                EXPECT_NEAR(chart->BarRect(10).height(), chart->ColumnRect(10).height() / 3.0, 1.0);
                EXPECT_EQ(chart->BarRect(0).bottom(), chart->BarRect(10).bottom());
                for (const int empty : {1, 9, 11, 35})
                    EXPECT_TRUE(chart->BarRect(empty).isEmpty()) << empty;
            }
            if (step < 2)
                dialog->ResetButton->click();
            else
                dialog->CloseButton->click();
        };
    });
    answers = {true, true};
    start({0, 408, 1});
    playToEnd();
    playToEnd();
    EXPECT_EQ(results, (std::vector<int>{0, 0, 10, 0}));
    form->FileStatisticsAction->trigger();

    TFigures four{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"),
                  QLocale().toString(2.5, 'f', 1), QStringLiteral("0"), {}};
    four.charted[0] = 3;
    four.charted[10] = 1;
    const QString none = QStringLiteral("\u2013");
    const TFigures zero{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), none, none, {}};
    EXPECT_EQ(resetQuestions, 2);
    EXPECT_EQ(shown, (std::vector<TFigures>{four, four, zero})) << "No keeps the figures, Yes clears them";
    EXPECT_FALSE(readIni().contains("[Statistics]"));
    EXPECT_EQ(LoadGameStatistics(iniFile), TGameStatistics());
}

TEST_F(HistoryTest, TheMenusOfferStatisticsAfterTheScoresAndTheRulesFirstUnderHelp)
{
    start({1});
    const auto entries = [this](int menu) {
        QStringList texts;
        for (QAction *action : form->ActionMainMenuBar->actions().at(menu)->menu()->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    };
    EXPECT_EQ(entries(0), QStringList({QStringLiteral("&New Game"), QStringLiteral("&Restart Deal"),
                                       QStringLiteral("&Deal Number..."), QStringLiteral("Only Deals That &Can Be Cleared"),
                                       QStringLiteral("-"), QStringLiteral("&Hint"), QStringLiteral("&Undo"),
                                       QStringLiteral("-"), QStringLiteral("&Options..."),
                                       QStringLiteral("&Score..."), QStringLiteral("S&tatistics..."),
                                       QStringLiteral("-"), QStringLiteral("&Exit")}));
    EXPECT_EQ(entries(2), QStringList({QStringLiteral("&How to Play..."), QStringLiteral("&About...")}));
    EXPECT_EQ(form->HelpHowToPlayAction->shortcut(), QKeySequence(Qt::Key_F1));

    // Neither window costs anything before it is asked for, nor after it has closed.
    const auto windows = [] {
        int count = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            count += qobject_cast<TStatisticsDialog *>(window) || qobject_cast<THowToPlayDialog *>(window);
        return count;
    };
    EXPECT_EQ(windows(), 0) << "built at start-up";
    QStringList opened;
    const ModalResponder responder([&opened](QWidget *modal, int) -> std::function<void()> {
        opened << modal->objectName();
        return [modal] { QTest::keyClick(modal, Qt::Key_Escape); };
    });
    form->FileStatisticsAction->trigger();
    form->HelpHowToPlayAction->trigger();
    EXPECT_EQ(opened, QStringList({QStringLiteral("StatisticsDialog"), QStringLiteral("HowToPlayDialog")}));
    EXPECT_TRUE(waitFor([&] { return windows() == 0; })) << "a closed window stays";
    EXPECT_EQ(TCard::cardCount(), CardCount) << "the picture's cards outlive it";
}

// A history that cannot be written does not stop the game: the error is shown, and the end
// of the game goes on to its question and the next deal.
TEST_F(HistoryTest, AResultThatCannotBeStoredIsReportedAndTheGameEndsAsUsual)
{
    QStringList errors;
    const ModalResponder responder = respond([&errors](QWidget *modal, int) -> std::function<void()> {
        errors << boxText(modal);
        return [modal] { clickButton(modal, QStringLiteral("OK")); };
    });
    writeIni("[Options]\r\nTimeAttack=0\r\n\r\n");
    answers = {true};
    start({0, 1});
    // Once the window is up, the settings "file" becomes a folder.
    ASSERT_TRUE(QFile::remove(iniFile) || !QFile::exists(iniFile));
    ASSERT_TRUE(QDir().mkdir(iniFile));
    playToEnd();
    ASSERT_EQ(errors.size(), 1) << errors.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(errors[0].contains(iniFile)) << errors[0].toStdString();
    EXPECT_EQ(results, std::vector<int>{10});
    EXPECT_EQ(form->Game().state().iCardsOnBoard, 35) << "Yes deals the next game";
}

// Both new windows in English and in each shipped language: every text from the language
// file where it gives one, and every text whole, not cut off at the window's edge.
TEST_F(HistoryTest, TheNewWindowsSpeakTheShippedLanguagesAndShowTheirTextsWhole)
{
    for (const QString &language : {QString(), QStringLiteral("Deutsch"), QStringLiteral("Francais")}) {
        SCOPED_TRACE(language.isEmpty() ? std::string("English") : language.toStdString());
        if (!language.isEmpty())
            useShippedLanguage(language);
        const auto expected = [&](const char *section, const char *key, const QString &english) {
            return language.isEmpty() ? english
                                      : shippedText(language, QString::fromLatin1(section), QString::fromLatin1(key));
        };
        const auto expectWhole = [](const QLabel *label) {
            const QString name = label->objectName();
            EXPECT_FALSE(label->text().isEmpty()) << name.toStdString();
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name.toStdString();
            else
                EXPECT_LE(label->sizeHint().width(), label->width()) << name.toStdString();
            const QWidget *window = label->window();
            EXPECT_TRUE(window->rect().contains(QRect(label->mapTo(window, QPoint(0, 0)), label->size())))
                << name.toStdString();
        };

        QString emptyText;
        soak::ModalResponder statistics([&](QWidget *modal, int) -> std::function<void()> {
            auto *dialog = qobject_cast<TStatisticsDialog *>(modal);
            if (!dialog)
                return [modal] { modal->close(); };
            return [&, dialog] {
                EXPECT_EQ(dialog->windowTitle(), expected("StatisticsDialog", "Caption", QStringLiteral("Statistics")));
                EXPECT_EQ(dialog->PlayedLabel->text(),
                          expected("StatisticsDialog", "PlayedLabel", QStringLiteral("Games played:")));
                EXPECT_EQ(dialog->CloseButton->text(), expected("StatisticsDialog", "CloseButton", QStringLiteral("&Close")));
                EXPECT_EQ(dialog->PlayedFigure->text(), QStringLiteral("0")) << "a language file never hides a figure";
                for (const QLabel *label : dialog->findChildren<QLabel *>())
                    expectWhole(label);
                emptyText = dialog->ResultsChart->EmptyText();
                dialog->CloseButton->click();
            };
        });
        GetStatisticsDialog()->Open();
        EXPECT_EQ(emptyText, expected("StatisticsDialog", "NoGames", QStringLiteral("No games played yet")));

        soak::ModalResponder rules([&](QWidget *modal, int) -> std::function<void()> {
            auto *dialog = qobject_cast<THowToPlayDialog *>(modal);
            if (!dialog)
                return [modal] { modal->close(); };
            return [&, dialog] {
                EXPECT_EQ(dialog->windowTitle(), expected("HowToPlayDialog", "Caption", QStringLiteral("How to Play")));
                EXPECT_EQ(dialog->StockLabel->text(),
                          expected("HowToPlayDialog", "StockLabel",
                                   QStringLiteral("Only when no column card fits, click the stock to turn its next "
                                                  "card onto the waste.")));
                EXPECT_FALSE(dialog->RulesImage->pixmap().isNull());
                for (const QLabel *label : {dialog->GoalLabel, dialog->MoveLabel, dialog->RanksLabel,
                                            dialog->StockLabel, dialog->EndLabel})
                    expectWhole(label);
                dialog->OKButton->click();
            };
        });
        GetHowToPlayDialog()->Open();
    }
}

// The picture is drawn with the game's own cards: the playable ones as the game highlights
// them, on the table's green.
TEST(RulesPicture, ShowsTheGamesCardsOnTheTable)
{
    const QImage picture = RulesPicture().toImage();
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(0, 128, 0));
    TCard six;
    six.SetCardSuit(TCardSuit::Spades);
    six.SetCardValue(TCardValue::Six);
    six.SetShowCard(true);
    six.SetSelectedCard(true);
    // The exposed Six at (8, 38), highlighted: its pixels are those of the card control.
    const QImage work = six.CardWork();
    for (const QPoint at : {QPoint(36, 48), QPoint(10, 10), QPoint(60, 90)})
        EXPECT_EQ(picture.pixel(QPoint(8, 38) + at), work.pixel(at)) << at.x() << ',' << at.y();
}

} // namespace

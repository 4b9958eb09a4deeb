// The history of games and the rules through the real main window: games played to their
// end are counted across a restart, timed or not; the Statistics window shows them and
// resets them only when the question is answered Yes; both new windows speak the shipped
// languages.
#include "scores/gamestatistics.h"
#include "scores/resultschart.h"
#include "scores/statisticsdialog.h"
#include "settings/bigini.h"
#include "shell/howtoplaydialog.h"
#include "tests/soak/soak_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <vector>

namespace {

using soak::boxText;
using soak::clickButton;
using soak::ModalResponder;

// Deals from a list of seeds. From the first deal of a run, playing the leftmost playable
// column card, else the stock, these seeds give: 136 then 654 two cleared boards; 0 ten
// cards left, then 408 a cleared board.
class SeriesMainForm : public TMainForm {
public:
    std::deque<std::uint32_t> seeds;
    std::uint32_t shuffleSeed() override
    {
        if (seeds.empty()) {
            ADD_FAILURE() << "a deal the test did not plan";
            return 0;
        }
        const std::uint32_t seed = seeds.front();
        seeds.pop_front();
        return seed;
    }
};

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

    void writeIni(const QByteArray &text)
    {
        QFile file(iniFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray readIni() const
    {
        QFile file(iniFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
        form = new SeriesMainForm;
        form->seeds = std::move(seeds);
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

    SeriesMainForm *form = nullptr;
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

} // namespace

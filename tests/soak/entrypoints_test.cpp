// SPDX-License-Identifier: GPL-3.0-or-later
// An error raised from each kind of entry point that Qt calls (a command, a timer, a mouse
// event on a card, a link in the About box) ends in the standard error box, and the program
// carries on: afterwards a click still moves a card.

#include "soak_support.h"

#include "common/common.h"
#include "base/error.h"
#include "common/regional.h"
#include "core/layout.h"
#include "shell/aboutdialog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace soak;

// The clock's text separator is the one thing the game asks of its host on every tick; it
// fails once on request.
struct TFailingClock {
    bool failNextTick = false;
    int ticks = 0;
};

struct TErrorBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
};

class EntryPointTest : public TAppFolderTest {
protected:
    void SetUp() override
    {
        TAppFolderTest::SetUp();
        // Untimed games: the end of a game asks only whether to play again.
        QFile ini(iniFile);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Options]\r\nTimeAttack=0\r\n");
        // With a Styles folder the style menu offers at least the platform's own look.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Styles")));
    }

    void TearDown() override
    {
        delete form.data();
        SetMemInfoPathOverride(QString());
        TAppFolderTest::TearDown();
    }

    // Opens the window on known deals, after prepare has set it up further.
    void start(const std::function<void(TMainForm &)> &prepare = {})
    {
        form = new TMainForm;
        seedDeals(*form, 0x12345678);
        if (prepare)
            prepare(*form);
        auto *options = new TOptionsDialog(form);
        form->SetOptionsDialog(options);
        form->Flight().setFrameInterval(1);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(waitFor([this] {
            const TGameState &s = state();
            return !form->Game().moveInProgress() && s.iCardsOnBoard == Layout::BoardCards && s.FirstCardOnDeck != NoCard
                   && form->CardControl(s.FirstCardOnDeck)->isVisible();
        }));
    }

    const TGameState &state() const { return form->Game().state(); }

    CardId clickable() const
    {
        CardId drawable = NoCard;
        for (CardId id = 0; id < CardCount; ++id) {
            if (state().Actions[std::size_t(id)] == TCardActions::Playable)
                return id;
            if (state().Actions[std::size_t(id)] == TCardActions::Drawable)
                drawable = id;
        }
        return drawable;
    }

    void click(CardId id) { QTest::mouseClick(form->CardControl(id), Qt::LeftButton, Qt::NoModifier, QPoint(36, 10)); }

    // The program carries on: the window is there, nothing is half done, and a click moves
    // a card onto the waste.
    void expectTheGameGoesOn()
    {
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(form->Game().moveInProgress());
        EXPECT_FALSE(form->Flight().hasFlightObjects());
        const CardId id = clickable();
        ASSERT_NE(id, NoCard);
        const int cardsBefore = state().iCardsOnBoard + state().iCardsLeftOnDeck;
        click(id);
        EXPECT_EQ(state().OnCardToPlay, id) << "a click after the error did not move the card";
        EXPECT_EQ(state().iCardsOnBoard + state().iCardsLeftOnDeck, cardsBefore - 1);
        EXPECT_EQ(form->CardControl(id)->pos().y(), Layout::pileY(form->menuBarHeight()));
    }

    // Error boxes are noted and closed with OK; every other window goes to the test's own
    // answer.
    ModalResponder respond(std::function<std::function<void()>(QWidget *, int)> other)
    {
        return ModalResponder([this, other](QWidget *modal, int step) -> std::function<void()> {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (box && box->icon() == QMessageBox::Critical) {
                errors.push_back({box->windowTitle(), box->text(), box->icon()});
                return [box] { box->button(QMessageBox::Ok)->click(); };
            }
            return other(modal, step);
        });
    }

    void expectOneErrorBox(const QString &messagePart)
    {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].caption, QStringLiteral("Morvane"));
        EXPECT_TRUE(errors[0].text.contains(messagePart))
            << "\"" << errors[0].text.toStdString() << "\" does not name \"" << messagePart.toStdString() << "\"";
    }

    QPointer<TMainForm> form;
    std::vector<TErrorBox> errors;
};

// Commands whose own handler raises: the error box, then nothing more of the command.
TEST_F(EntryPointTest, ACommandThatFailsShowsTheErrorAndChangesNothing)
{
    struct TCase {
        const char *name;
        std::function<QString(const QDir &)> breakIt; // returns what the message names
        std::function<QAction *(TMainForm &)> action;
    };
    const TCase cases[] = {
        {"About without a memory figure",
         [](const QDir &folder) {
             const QString missing = folder.filePath(QStringLiteral("no-meminfo"));
             SetMemInfoPathOverride(missing);
             return missing;
         },
         [](TMainForm &window) { return window.HelpAboutAction; }},
        {"Score with a settings file that cannot be read",
         [](const QDir &folder) {
             const QString unreadable = folder.filePath(QStringLiteral("a-folder.ini"));
             folder.mkpath(unreadable);
             SetIniFileNameOverride(unreadable);
             return unreadable;
         },
         [](TMainForm &window) { return window.FileScoreAction; }},
        {"a style choice that cannot be stored: the settings file's folder is a file",
         [](const QDir &folder) {
             QFile blocker(folder.filePath(QStringLiteral("blocker")));
             blocker.open(QIODevice::WriteOnly);
             const QString unwritable = folder.filePath(QStringLiteral("blocker/morvane.ini"));
             SetIniFileNameOverride(unwritable);
             return unwritable;
         },
         [](TMainForm &window) { return window.findChild<QAction *>(QStringLiteral("WindowsStyleSelectAction")); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        start();
        const QString named = c.breakIt(QDir(dir.path()));
        int otherWindows = 0;
        const auto responder = respond([&](QWidget *modal, int) -> std::function<void()> {
            ++otherWindows;
            return [modal] { modal->close(); };
        });
        const TGameState before = state();
        QAction *action = c.action(*form);
        ASSERT_NE(action, nullptr);
        action->trigger();
        expectOneErrorBox(named);
        EXPECT_EQ(otherWindows, 0) << "the command went on after its error";
        EXPECT_EQ(state(), before);
        SetIniFileNameOverride(iniFile);
        SetMemInfoPathOverride(QString());
        expectTheGameGoesOn();
        delete form.data();
    }
}

// A timer: a flight frame raises (a handler of the frame's signal does). The flight still
// lands.
TEST_F(EntryPointTest, AFlightFrameThatFailsShowsTheErrorAndTheCardStillLands)
{
    start();
    QObject::connect(&form->Flight(), &TCardFlight::frameDrawn, form, [](int t) {
        if (t == 1)
            throw MorvaneError(QStringLiteral("The frame failed."));
    });
    const auto responder = respond([](QWidget *modal, int) { return [modal] { modal->close(); }; });
    const CardId id = clickable();
    ASSERT_NE(id, NoCard);
    click(id);
    expectOneErrorBox(QStringLiteral("The frame failed."));
    EXPECT_EQ(state().OnCardToPlay, id) << "the move stopped at the failed frame";
    EXPECT_TRUE(form->CardControl(id)->isVisible());
    QObject::disconnect(&form->Flight(), &TCardFlight::frameDrawn, form, nullptr);
    expectTheGameGoesOn();
}

// A timer: the game clock's tick. Nothing in the tick can fail on its own, so the host's
// time separator, which every tick asks for, fails once.
TEST_F(EntryPointTest, AClockTickThatFailsShowsTheErrorAndTheClockGoesOn)
{
    QFile ini(iniFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Options]\r\nTimeAttack=1\r\n");
    ini.close();
    const auto clock = std::make_shared<TFailingClock>();
    start([clock](TMainForm &window) {
        window.Host().setTimeSeparatorSource([clock] {
            ++clock->ticks;
            if (clock->failNextTick) {
                clock->failNextTick = false;
                throw MorvaneError(QStringLiteral("The clock failed."));
            }
            return QString(SystemTimeSeparator());
        });
    });
    const auto responder = respond([](QWidget *modal, int) { return [modal] { modal->close(); }; });
    clock->failNextTick = true;
    ASSERT_TRUE(waitFor([this] { return !errors.empty(); }));
    expectOneErrorBox(QStringLiteral("The clock failed."));
    EXPECT_TRUE(form->GameTimer->isActive());
    const int ticks = clock->ticks;
    EXPECT_TRUE(waitFor([&] { return clock->ticks > ticks + 2; })) << "the clock stopped after the error";
    EXPECT_EQ(errors.size(), 1u);
    expectTheGameGoesOn();
}

// A mouse event on a card: the last move of a timed game opens the score table from a
// settings file that cannot be read. The move stops there, without the question to play
// again, and the window goes on to the next game.
TEST_F(EntryPointTest, AMoveThatFailsAtTheEndOfTheGameShowsTheErrorAndTheWindowGoesOn)
{
    QFile ini(iniFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Options]\r\nTimeAttack=1\r\n");
    ini.close();
    start();
    const QString folder = dir.filePath(QStringLiteral("a-folder.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a-folder.ini")));
    SetIniFileNameOverride(folder);

    int questions = 0;
    const auto responder = respond([&](QWidget *modal, int) -> std::function<void()> {
        ++questions;
        return [modal] { clickButton(modal, QStringLiteral("&Yes")); };
    });
    for (int moves = 0; moves < 60 && errors.empty(); ++moves) {
        const CardId id = clickable();
        ASSERT_NE(id, NoCard) << "no move left, but the game did not end";
        click(id);
    }
    expectOneErrorBox(folder);
    EXPECT_EQ(questions, 0) << "the end of the game went on after its error";
    EXPECT_TRUE(state().GameOver || state().iCardsOnBoard == 0);
    EXPECT_FALSE(form->GameTimer->isActive());
    EXPECT_FALSE(form->Game().moveInProgress());

    SetIniFileNameOverride(iniFile);
    form->FileNewGameAction->trigger();
    EXPECT_EQ(state().iCardsOnBoard, Layout::BoardCards);
    expectTheGameGoesOn();
}

// A link in the About box whose opener cannot be started.
TEST_F(EntryPointTest, ALinkThatCannotBeOpenedShowsTheErrorAndTheAboutBoxStays)
{
    start();
    QFile opener(dir.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/nonexistent/interpreter\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()));

    bool boxStayed = false;
    const auto responder = respond([&](QWidget *modal, int step) -> std::function<void()> {
        if (modal->objectName() != QLatin1String("AboutDialog"))
            return [modal] { modal->close(); };
        if (step == 0)
            return [modal] {
                auto *link = modal->findChild<QLabel *>(QStringLiteral("QuorvaneLinkLabel"));
                QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(8, link->height() / 2));
            };
        return [&, modal] {
            boxStayed = modal->isVisible();
            clickButton(modal, QStringLiteral("&OK"));
        };
    });
    form->HelpAboutAction->trigger();
    qputenv("PATH", path);

    expectOneErrorBox(QStringLiteral("Cannot start"));
    EXPECT_TRUE(boxStayed);
    expectTheGameGoesOn();
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Times the deal and the card flight on the real main window.
//
//   morvane-bench-flight [--deals N] [--repeats R]
//   morvane-bench-flight --startup-only [--after-dialogs] [--style-file FILE]
//   morvane-bench-flight --game SEEDS [--record FILE]
//
// Builds the main window and the Options dialog the way the program does, with its settings
// file in a temporary folder, and reports how long each step of the start-up took, up to the
// end of the first deal (from the process's start when SETTLE_START_NS gives it, otherwise
// from main()). With --startup-only it stops there and keeps the window open until it is
// ended, for morvane-bench-settle to watch (with --after-dialogs, after opening every dialog
// once; with --style-file, wearing that style of Styles/ from the start: not --style, which
// QApplication takes for itself). With --game it plays SEEDS whole games of fixed deals at
// Medium speed, clicking as a player would (a column card that fits, else the stock), and
// reports the CPU time of the process over those games and every flight against its n + 1
// frames and (n + 1) x 20 ms; --record writes each flight (from, to, step) for
// morvane-bench-blit to replay. Otherwise it then
//  - deals N more games, once as the program does (pending events processed after each board
//    card) and once with those per-card passes left out and the table painted once at the
//    end, and reports what a deal costs either way;
//  - flies cards to the waste and back at each speed, R times over each of three paths, and
//    reports per flight the frames shown against the path's n + 1 points, the time the frame
//    handler takes to compose a frame and put it on the screen, and the flight's duration
//    against (n + 1) frame intervals.
// Run it under a real X server (Xvfb) to include the cost of getting frames to the screen.

#include "cards/card.h"
#include "cards/cardflight.h"
#include "cards/flightpath.h"
#include "common/common.h"
#include "core/gamehost.h"
#include "dialogs/guard.h"
#include "core/layout.h"
#include "options/optionsdialog.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "shell/tableview.h"
#include "shell/windowhost.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QAbstractButton>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start, Clock::time_point end = Clock::now())
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const auto low = std::size_t(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

double median(const std::vector<double> &values) { return percentile(values, 0.5); }

struct Phase {
    const char *name;
    Clock::time_point end;
};

// Times every delivery of the flight's frame tick. The frame timer is a member of the
// flight object, so a timer event whose receiver lies inside that object is a frame tick.
// Also notes the main window's first activation, first paint and first deal.
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;

    const TCardFlight *flight = nullptr;
    std::vector<double> handlerMs;        // the whole tick: compose, paint, flush
    std::vector<Clock::time_point> ticks; // when each tick was delivered

    TMainForm *form = nullptr;
    std::vector<Phase> *phases = nullptr;
    std::function<void()> afterFirstDeal;
    bool activated = false;
    bool painted = false;
    bool dealt = false;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (form && receiver == form && !dealt)
            return notifyForm(receiver, event);
        const auto *at = reinterpret_cast<const char *>(receiver);
        const auto *begin = reinterpret_cast<const char *>(flight);
        if (!flight || event->type() != QEvent::Timer || at < begin || at >= begin + sizeof(TCardFlight))
            return QApplication::notify(receiver, event);
        const Clock::time_point start = Clock::now();
        const bool result = QApplication::notify(receiver, event);
        handlerMs.push_back(msSince(start));
        ticks.push_back(start);
        return result;
    }

private:
    bool notifyForm(QObject *receiver, QEvent *event)
    {
        const Clock::time_point start = Clock::now();
        const bool result = QApplication::notify(receiver, event);
        if (event->type() == QEvent::WindowActivate && !activated) {
            activated = true;
            phases->push_back({"event loop: until the window is activated", start});
        } else if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            phases->push_back({"event loop: until the first paint", start});
            phases->push_back({"first paint of the table", Clock::now()});
        } else if (event->type() == QEvent::MetaCall && form->Game().state().OnCardToPlay != NoCard) {
            // The first activation deals from a queued call.
            dealt = true;
            phases->push_back({"event loop: until the deal starts", start});
            phases->push_back({"first deal (a pass over events per board card)", Clock::now()});
            if (afterFirstDeal)
                QTimer::singleShot(0, this, afterFirstDeal);
        }
        return result;
    }
};

// The passes over pending events during a deal of the main window: timed, and left out on
// request.
struct DealPasses {
    bool perCardEvents = true;
    int passes = 0;
    double passMs = 0;

    explicit DealPasses(TMainForm &form)
    {
        form.Table().setPendingEventsPass([this] {
            if (!perCardEvents)
                return;
            const Clock::time_point start = Clock::now();
            QCoreApplication::processEvents();
            passMs += msSince(start);
            ++passes;
        });
    }
};

// While the main window plays games by itself: each flight as it was asked for and as it
// went, the question at a game's end answered No, and the window kept open meanwhile.
class GamePlayer : public QObject {
public:
    struct FlightRecord {
        QPoint from, to;
        int step = 0;
        int frames = 0;
        double ms = 0;
    };
    bool automated = false;
    std::vector<FlightRecord> flights;

    explicit GamePlayer(TMainForm &form) : FForm(form)
    {
        connect(&form.Flight(), &TCardFlight::flightStarted, this, [this](QPoint from, QPoint to, int step) {
            FFlight = {from, to, step};
            FStart = Clock::now();
        });
        connect(&form.Flight(), &TCardFlight::flightLanded, this, [this] {
            if (!automated)
                return;
            FFlight.ms = msSince(FStart);
            FFlight.frames = FForm.Flight().framesDrawn();
            flights.push_back(FFlight);
        });
        form.Host().setQuestionAnswerer([this](const QString &message) {
            return automated ? ModalResult::No : FForm.Host().askPlayer(message);
        });
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A game ended with No closes the window: not while the games play.
        if (automated && watched == &FForm && event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm &FForm;
    FlightRecord FFlight;
    Clock::time_point FStart;
};

bool waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

struct DealFigures {
    std::vector<double> dealMs;
    std::vector<double> passMs; // per pass over pending events
    int passesPerDeal = 0;
};

// One deal, ending with the table on the screen either way.
void timeDeal(TMainForm &form, DealPasses &passes, bool perCardEvents, DealFigures &figures)
{
    // Settle whatever the previous deal left pending before timing the next.
    QCoreApplication::processEvents();
    passes.perCardEvents = perCardEvents;
    passes.passes = 0;
    passes.passMs = 0;
    const Clock::time_point start = Clock::now();
    form.Game().NewGame();
    QCoreApplication::processEvents();
    figures.dealMs.push_back(msSince(start));
    if (passes.passes > 0)
        figures.passMs.push_back(passes.passMs / passes.passes);
    figures.passesPerDeal = passes.passes;
    passes.perCardEvents = true;
}

struct FlightFigures {
    QString path;
    const char *speed = "";
    int distance = 0;
    int expectedFrames = 0;
    int minFrames = 1 << 30;
    int maxFrames = 0;
    int dropped = 0;
    int flights = 0;
    std::vector<double> frameMs;
    std::vector<double> durationMs;
    std::vector<double> intervalMs;
    std::vector<double> setupMs;    // from the call to one interval before the first tick
    std::vector<double> teardownMs; // from the end of the last frame to the return
};

void fly(BenchApplication &app, TMainForm &form, TCard *card, QPoint to, int step, int interval,
         FlightFigures &figures)
{
    TCardFlight &flight = form.Flight();
    app.handlerMs.clear();
    app.ticks.clear();
    const Clock::time_point start = Clock::now();
    const bool landed = flight.MoveCard(card, to.x(), to.y(), step);
    const Clock::time_point end = Clock::now();
    const double duration = msSince(start, end);
    if (!landed) {
        std::fprintf(stderr, "a flight was abandoned\n");
        return;
    }
    if (flight.framesDrawn() > 0 && app.handlerMs.empty()) {
        // The frame timer no longer lies inside the flight object: nothing here would be true.
        std::fprintf(stderr, "the flight drew frames, but no frame tick was seen; the tick timing needs updating\n");
        std::exit(1);
    }
    figures.minFrames = std::min(figures.minFrames, flight.framesDrawn());
    figures.maxFrames = std::max(figures.maxFrames, flight.framesDrawn());
    figures.dropped += flight.pointsDropped();
    ++figures.flights;
    figures.durationMs.push_back(duration);
    figures.frameMs.insert(figures.frameMs.end(), app.handlerMs.begin(), app.handlerMs.end());
    for (std::size_t i = 1; i < app.ticks.size(); ++i)
        figures.intervalMs.push_back(msSince(app.ticks[i - 1], app.ticks[i]));
    if (!app.ticks.empty()) {
        figures.setupMs.push_back(msSince(start, app.ticks.front()) - interval);
        figures.teardownMs.push_back(msSince(app.ticks.back(), end) - app.handlerMs.back());
    }
}

// The start-up steps, each with its duration and its end since the origin.
// Resident memory of this process in KiB, from /proc.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

int nativeControls(const QWidget &window)
{
    int count = 0;
    for (const QWidget *child : window.findChildren<QWidget *>())
        if (!child->isWindow() && (child->testAttribute(Qt::WA_NativeWindow) || child->internalWinId()))
            ++count;
    return count;
}

// Opens the Options dialog, the score table, the About box and the question of a new game
// once each, answering each as soon as it shows, so that what follows is measured on a window
// that has been through every dialog.
void openEachDialogOnce(TMainForm &form)
{
    const long before = residentKiB();
    const int nativeBefore = nativeControls(form);
    const std::pair<QAction *, QString> dialogs[] = {{form.FileOptionsAction, QStringLiteral("&Cancel")},
                                                      {form.FileScoreAction, QStringLiteral("&OK")},
                                                      {form.HelpAboutAction, QStringLiteral("&OK")},
                                                      {form.FileNewGameAction, QStringLiteral("&No")}};
    for (const auto &[action, answer] : dialogs) {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&poll, text = answer] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                poll.stop();
                for (QAbstractButton *button : modal->findChildren<QAbstractButton *>())
                    if (button->text() == text)
                        return button->click();
                std::fprintf(stderr, "no button %s in %s\n", qPrintable(text), qPrintable(modal->objectName()));
                modal->close();
            }
        });
        poll.start(10);
        action->trigger();
    }
    waitFor([] { return false; }, 300);
    std::printf("\nEvery dialog opened once\n");
    std::printf("  %-56s %7ld -> %ld\n", "VmRSS before -> after (KiB)", before, residentKiB());
    std::printf("  %-56s %7d -> %d\n", "native controls of the main window before -> after", nativeBefore,
                nativeControls(form));
}

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One click as a player would make it: the first column card that fits onto the waste, else
// the stock's top card. False when neither is there: the game is over.
bool playOneMove(TGame &game)
{
    const TGameState &state = game.state();
    for (int column = 1; column <= 7; ++column) {
        const CardId card = state.PlayableCards[column];
        if (card != NoCard && state.Actions[card] == TCardActions::Playable) {
            game.cardMouseDown(card);
            return true;
        }
    }
    const CardId stock = state.FirstCardOnDeck;
    if (stock != NoCard && state.Actions[stock] == TCardActions::Drawable) {
        game.cardMouseDown(stock);
        return true;
    }
    return false;
}

// Plays whole games of the deals seed, seed + 1, ... and reports the process's CPU time
// over them and how every flight kept time.
int playGames(TMainForm &form, GamePlayer &player, std::uint32_t &seed, int games, int step,
              const QString &recordFile)
{
    // Whatever the first deal left pending is not part of the games.
    waitFor([] { return false; }, 300);
    player.automated = true;
    const std::uint32_t firstSeed = 1000;
    const double cpuStart = processCpuMs();
    const Clock::time_point start = Clock::now();
    int moves = 0;
    for (int g = 0; g < games; ++g) {
        seed = firstSeed + std::uint32_t(g);
        form.Game().NewGame();
        QCoreApplication::processEvents();
        // A game of 52 cards has at most 52 moves; more means the clicks do nothing.
        for (int m = 0; m < 60 && playOneMove(form.Game()); ++m, ++moves)
            QCoreApplication::processEvents();
    }
    const double cpuMs = processCpuMs() - cpuStart;
    const double wallMs = msSince(start);
    player.automated = false;

    const int interval = form.Flight().frameInterval();
    int exact = 0;
    int within = 0;
    for (const GamePlayer::FlightRecord &f : player.flights) {
        const int points = int(FlightPath::Points(f.from, f.to, f.step).size());
        exact += f.frames == points ? 1 : 0;
        within += std::abs(f.ms - points * interval) <= 0.1 * points * interval ? 1 : 0;
    }
    std::printf("Automated games: %d (deals %u..%u), %d moves, %zu flights at step %d, frame interval %d ms\n", games,
                firstSeed, firstSeed + std::uint32_t(games) - 1, moves, player.flights.size(), step, interval);
    std::printf("game cpu_ms=%.1f wall_ms=%.1f flights=%zu exact=%d within10=%d\n", cpuMs, wallMs, player.flights.size(),
                exact, within);
    if (!recordFile.isEmpty()) {
        QFile file(recordFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(recordFile));
            return 1;
        }
        QTextStream out(&file);
        for (const GamePlayer::FlightRecord &f : player.flights)
            out << f.from.x() << ' ' << f.from.y() << ' ' << f.to.x() << ' ' << f.to.y() << ' ' << f.step << '\n';
    }
    return player.flights.empty() ? 1 : 0;
}

void printPhases(Clock::time_point origin, bool fromProcessStart, const std::vector<Phase> &phases)
{
    std::printf("Start-up steps (ms; from the %s)\n", fromProcessStart ? "process's start" : "start of main()");
    Clock::time_point previous = origin;
    for (const Phase &phase : phases) {
        std::printf("  %-48s %8.2f  at %8.2f\n", phase.name, msSince(previous, phase.end), msSince(origin, phase.end));
        previous = phase.end;
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const Clock::time_point mainStart = Clock::now();
    Clock::time_point origin = mainStart;
    const QByteArray startNs = qgetenv("SETTLE_START_NS");
    const bool fromProcessStart = !startNs.isEmpty();
    if (fromProcessStart)
        origin = Clock::time_point(std::chrono::nanoseconds(startNs.toLongLong()));
    std::vector<Phase> phases;
    if (fromProcessStart)
        phases.push_back({"before main(): exec, loading and linking", mainStart});

    BenchApplication app(argc, argv);
    phases.push_back({"QApplication", Clock::now()});
    int deals = 20;
    int repeats = 10;
    bool startupOnly = false;
    bool afterDialogs = false;
    int games = 0;
    QString recordFile;
    QByteArray style; // a style file of Styles/ to start in
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--startup-only"))
            startupOnly = true;
        else if (args[i] == QLatin1String("--deals") && i + 1 < args.size())
            deals = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--repeats") && i + 1 < args.size())
            repeats = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--after-dialogs"))
            afterDialogs = true;
        else if (args[i] == QLatin1String("--style-file") && i + 1 < args.size())
            style = args[++i].toUtf8();
        else if (args[i] == QLatin1String("--game") && i + 1 < args.size())
            games = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--record") && i + 1 < args.size())
            recordFile = args[++i];
    }

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    const QString ini = folder.filePath(QStringLiteral("morvane.ini"));
    {
        // No clock: nothing but the deal and the flights draws while they are timed. Medium speed.
        QFile file(ini);
        const QByteArray options = "[Options]\nTimeAttack=0\nAnimSpeed=1\n"
                                   + (style.isEmpty() ? QByteArray() : "StyleFilename=" + style + "\n");
        if (!file.open(QIODevice::WriteOnly) || file.write(options) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(ini));
            return 1;
        }
    }
    SetIniFileNameOverride(ini);
    // The styles and languages of the build's runnable folder, when this runs from the build.
    const QDir runnable(QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin"));
    SetExecutableDirOverride((runnable.exists(QStringLiteral("Styles")) ? runnable.absolutePath() : folder.path())
                             + QLatin1Char('/'));

    RegisterDesignFonts();
    DisablePixmapCache();
    phases.push_back({"registering the design fonts", Clock::now()});
    QString styleFileName = QStringLiteral("Windows");
    guarded([&] { styleFileName = TidySettings(GetIniFileName()); });
    LoadStartupStyle(styleFileName);
    phases.push_back({"settings and style", Clock::now()});

    TMainForm form;
    std::uint32_t seed = 0x2545F491;
    form.Host().setSeedSource([&seed] { return seed; });
    DealPasses dealPasses(form);
    GamePlayer player(form);
    phases.push_back({"main window (menus, style menu)", Clock::now()});
    app.form = &form;
    app.phases = &phases;
    form.show();
    form.activateWindow();
    phases.push_back({"show()", Clock::now()});
    // As the program does: the Options dialog once the window is on its way to the screen.
    TOptionsDialog options(&form);
    form.SetOptionsDialog(&options);
    phases.push_back({"Options dialog", Clock::now()});

    if (startupOnly) {
        app.afterFirstDeal = [&] {
            printPhases(origin, fromProcessStart, phases);
            if (afterDialogs)
                openEachDialogOnce(form);
        };
        return app.exec();
    }

    const auto dealt = [&form] { return form.Game().state().OnCardToPlay != NoCard && !form.Game().moveInProgress(); };
    if (!waitFor(dealt, 5000)) {
        std::printf("note: the window was not activated within 5 s; dealing directly\n");
        form.Game().NewGame();
    }
    app.form = nullptr;
    if (games > 0)
        return playGames(form, player, seed, games, options.AnimStep(), recordFile);
    printPhases(origin, fromProcessStart, phases);
    waitFor([] { return false; }, 300);

    if (afterDialogs)
        openEachDialogOnce(form);

    std::printf("\nDeal (%d deals each; median, min..max in ms)\n", deals);
    // Alternately, so that a change in the machine's load falls on both alike.
    DealFigures perCard, atEnd;
    for (int i = 0; i < deals; ++i) {
        timeDeal(form, dealPasses, true, perCard);
        timeDeal(form, dealPasses, false, atEnd);
    }
    std::printf("  %-56s %7.2f  %6.2f..%-6.2f\n", "as the program deals (a pass per board card)", median(perCard.dealMs),
                percentile(perCard.dealMs, 0), percentile(perCard.dealMs, 1));
    std::printf("  %-56s %7.2f  %6.2f..%-6.2f\n", "one paint at the end instead", median(atEnd.dealMs),
                percentile(atEnd.dealMs, 0), percentile(atEnd.dealMs, 1));
    std::printf("  %-56s %7.3f  (%d passes per deal)\n", "one pass over pending events", median(perCard.passMs),
                perCard.passesPerDeal);

    app.flight = &form.Flight();
    const int menu = form.menuBarHeight();
    const QPoint waste(Layout::WasteX, Layout::pileY(menu));
    struct Speed {
        const char *name;
        int step;
    };
    const Speed speeds[] = {{"Fast", 30}, {"Medium", 20}, {"Low", 10}};
    const TGameState &state = form.Game().state();
    struct Path {
        QString name;
        CardId card;
    };
    const Path paths[] = {{QStringLiteral("column 1 <-> waste"), state.PlayableCards[1]},
                          {QStringLiteral("column 7 <-> waste"), state.PlayableCards[7]},
                          {QStringLiteral("stock <-> waste"), state.FirstCardOnDeck}};
    const int interval = form.Flight().frameInterval();

    std::vector<FlightFigures> results;
    for (const Speed &speed : speeds) {
        for (const Path &path : paths) {
            TCard *card = form.CardControl(path.card);
            const QPoint home = card->pos();
            FlightFigures figures;
            figures.path = path.name;
            figures.speed = speed.name;
            figures.distance = FlightPath::Distance(home, waste);
            figures.expectedFrames = int(FlightPath::Points(home, waste, speed.step).size());
            for (int r = 0; r < repeats; ++r) {
                fly(app, form, card, waste, speed.step, interval, figures);
                fly(app, form, card, home, speed.step, interval, figures);
            }
            results.push_back(figures);
        }
    }
    app.flight = nullptr;

    // The flight's set-up before its first frame, step by step, and one way to capture the
    // table that does not paint it again.
    std::vector<double> hideMs, grabMs, screenMs;
    {
        TCard *card = form.CardControl(state.PlayableCards[4]);
        QScreen *screen = form.screen();
        for (int r = 0; r < 2 * repeats; ++r) {
            card->hide();
            Clock::time_point start = Clock::now();
            QCoreApplication::processEvents();
            hideMs.push_back(msSince(start));
            start = Clock::now();
            QImage area(TCardFlight::AreaRect.size(), QImage::Format_RGB32);
            area.fill(Qt::black);
            {
                QPainter painter(&area);
                painter.drawPixmap(QPoint(0, 0), form.grab(TCardFlight::AreaRect));
            }
            grabMs.push_back(msSince(start));
            start = Clock::now();
            const QImage shown = screen->grabWindow(form.winId(), 0, 0, TCardFlight::AreaRect.width(),
                                                    TCardFlight::AreaRect.height())
                                     .toImage();
            screenMs.push_back(msSince(start));
            card->show();
            QCoreApplication::processEvents();
        }
    }
    std::printf("\nFlight set-up (%d times; median, min..max in ms)\n", 2 * repeats);
    std::printf("  %-56s %7.2f  %6.2f..%-6.2f\n", "hide the card, process events (repaint its place)", median(hideMs),
                percentile(hideMs, 0), percentile(hideMs, 1));
    std::printf("  %-56s %7.2f  %6.2f..%-6.2f\n", "capture the table: QWidget::grab (paints it all again)",
                median(grabMs), percentile(grabMs, 0), percentile(grabMs, 1));
    std::printf("  %-56s %7.2f  %6.2f..%-6.2f\n", "capture the table: QScreen::grabWindow (for comparison)",
                median(screenMs), percentile(screenMs, 0), percentile(screenMs, 1));

    std::printf("\nFlight (%d flights a row; frame interval %d ms; times in ms)\n", 2 * repeats, interval);
    std::printf("  %-6s %-18s %4s %4s %7s %7s %9s %9s %8s %7s %8s %9s %11s\n", "speed", "path", "dist", "n+1",
                "frames", "dropped", "frame med", "frame max", "interval", "set-up", "end", "duration",
                "target");
    for (const FlightFigures &f : results) {
        const double target = double(f.expectedFrames) * interval;
        const double duration = median(f.durationMs);
        char frames[32];
        if (f.minFrames == f.maxFrames)
            std::snprintf(frames, sizeof frames, "%d", f.minFrames);
        else
            std::snprintf(frames, sizeof frames, "%d..%d", f.minFrames, f.maxFrames);
        std::printf("  %-6s %-18s %4d %4d %7s %7d %9.3f %9.3f %8.2f %7.2f %8.2f %9.1f %4.0f %+4.0f%%\n", f.speed,
                    qPrintable(f.path), f.distance, f.expectedFrames, frames, f.dropped, median(f.frameMs),
                    percentile(f.frameMs, 1), median(f.intervalMs), median(f.setupMs), median(f.teardownMs),
                    duration, target, 100.0 * (duration - target) / target);
    }
    bool exactFrames = true;
    std::vector<double> allFrames;
    int withinTen = 0;
    for (const FlightFigures &f : results) {
        exactFrames = exactFrames && f.minFrames == f.expectedFrames && f.maxFrames == f.expectedFrames;
        allFrames.insert(allFrames.end(), f.frameMs.begin(), f.frameMs.end());
        const double target = double(f.expectedFrames) * interval;
        if (std::abs(median(f.durationMs) - target) <= 0.1 * target)
            ++withinTen;
    }
    const auto slow = std::count_if(allFrames.begin(), allFrames.end(), [](double ms) { return ms >= 1.0; });
    std::printf("\n  n + 1 frames in every flight: %s\n", exactFrames ? "met" : "MISSED");
    std::printf("  a frame under 1 ms: median %.3f ms, 95th percentile %.3f ms, %lld of %zu frames took 1 ms or more: %s\n",
                median(allFrames), percentile(allFrames, 0.95), static_cast<long long>(slow), allFrames.size(),
                median(allFrames) < 1.0 ? "met" : "MISSED");
    std::printf("  duration within 10 %% of (n + 1) x %d ms: %d of %zu rows: %s\n\n", interval, withinTen,
                results.size(), withinTen == int(results.size()) ? "met" : "MISSED");
    std::printf("  frame: the frame tick's handler, composing the frame and putting it on the screen\n"
                "  interval: between frame ticks; set-up: from the call to one interval before the first tick;\n"
                "  end: from the last frame to the return; duration: from the call to the return;\n"
                "  target: (n + 1) x %d ms. Medians, except frame max.\n",
                interval);
    return 0;
}

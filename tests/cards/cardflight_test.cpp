// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/card.h"
#include "cards/cardflight.h"
#include "cards/timing.h"
#include "base/error.h"
#include "tests/cards/cardtable.h"
#include "tests/cards/pointprint.h"

#include <QBackingStore>
#include <QDir>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using namespace CardTable;

// Every row position below is offset by M so it sits under the menu bar.
constexpr int M = 25; // menu bar height
// Places where a card flies between: the stock, the waste and the bottom of the first column.
const QPoint Stock(291, M + 250);
const QPoint Waste(208, M + 250);
const QPoint Column1Bottom(10, M + 130);
// The points a flight from Stock to Waste with step 20 draws: 20 to the left each frame, from 291
// to 211, and then the 3 left to 208.
const QList<QPoint> StockToWaste{{271, M + 250}, {251, M + 250}, {231, M + 250}, {211, M + 250}, Waste};

// Counts the mouse presses that reach a widget.
class MouseCounter : public QObject {
public:
    // Counts presses only; the filter returns false, so every event still reaches the watched
    // widget.
    int presses = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

// A table like the main window's: a menu bar along the top, a statistics strip along the
// bottom and cards in between, with a flight that runs fast.
class Table {
public:
    // The statistics strip runs from 381 to 406, the window's bottom, and the menu bar covers the
    // top M rows.
    explicit Table(QWidget *widget) : widget(widget)
    {
        widget->resize(573, 406);
        makeGreen(widget);
        menu = new QMenuBar(widget);
        menu->addMenu(QStringLiteral("&File"));
        menu->setGeometry(0, 0, 573, M);
        statistics = new QWidget(widget);
        statistics->setGeometry(0, 381, 573, 25);
        flight = new TCardFlight(widget);
        // The flight is told which widgets stay above it.
        flight->setWidgetsAbove({menu, statistics});
        flight->setFrameInterval(1);
    }

    TCard *addCard(QPoint at, TCardValue value, TCardSuit suit, bool faceUp)
    {
        return placeCard(widget, at, value, suit, faceUp);
    }

    // Runs hook after every frame that the flight puts on the screen.
    void onFrame(std::function<void(int)> hook)
    {
        // The widget is the connection's context, so the hook is disconnected once the widget is
        // destroyed.
        QObject::connect(flight, &TCardFlight::frameDrawn, widget, std::move(hook));
    }

    // The menu bar, strip and flight are the widget's children and are destroyed with it.
    QWidget *widget;
    QMenuBar *menu;
    QWidget *statistics;
    TCardFlight *flight;
};

class CardFlight : public ::testing::Test {
protected:
    // Declared before the table so it outlives the Table that points into it.
    QWidget window;
    Table table{&window};
};

TEST_F(CardFlight, StockCardLandsOnTheWasteAfterFiveFrames)
{
    TCard *card = table.addCard(Stock, TCardValue::Nine, TCardSuit::Hearts, true);
    // A flight of its own keeps the program's frame interval, not the table's fast one, so the
    // elapsed time can be checked.
    TCardFlight flight(table.widget); // at the program's own frame rate
    ASSERT_EQ(flight.frameInterval(), Timing::FlightFrameInterval);
    std::vector<int> frames;
    // During every frame the card is hidden and moving, and a viewing box exists on the table.
    QObject::connect(&flight, &TCardFlight::frameDrawn, [&](int t) {
        frames.push_back(t);
        EXPECT_TRUE(card->Moving());
        EXPECT_TRUE(card->isHidden());
        EXPECT_TRUE(flight.hasFlightObjects());
        EXPECT_NE(table.widget->findChild<QWidget *>(QStringLiteral("FViewingBox")), nullptr);
    });

    QElapsedTimer clock;
    clock.start();
    // MoveCard returns only when the flight is over, so the checks below see the landed card.
    ASSERT_TRUE(flight.MoveCard(card, Waste.x(), Waste.y(), 20));
    // One tick after the timer starts comes the first frame, then one per tick.
    EXPECT_GE(clock.elapsed(), 5 * Timing::FlightFrameInterval - 5);

    // Frames are numbered from 1 to the frame count.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(flight.framesDrawn(), 5);
    EXPECT_EQ(flight.pointsDrawn(), StockToWaste);
    // No tick came while a frame was being drawn, so no point was dropped.
    EXPECT_EQ(flight.pointsDropped(), 0);
    EXPECT_EQ(card->pos(), Waste);
    EXPECT_FALSE(card->isHidden());
    EXPECT_FALSE(card->Moving());
    EXPECT_FALSE(flight.isFlying());
    EXPECT_FALSE(flight.hasFlightObjects());
    // Landing removes the viewing box from the table again.
    EXPECT_EQ(table.widget->findChild<QWidget *>(QStringLiteral("FViewingBox")), nullptr);
}

TEST_F(CardFlight, FrameCountFollowsTheStep)
{
    TCard *card = table.addCard(Column1Bottom, TCardValue::Two, TCardSuit::Clubs, true);
    // The distance from Column1Bottom to Waste is about 231.5; the expected counts are that
    // distance over the step rounded up, such as 231.5 / 30 giving 8, and a step of 0 gives the
    // same 12 frames as 20.
    for (auto [step, frames] : {std::pair{30, 8}, {20, 12}, {10, 24}, {0, 12}}) {
        // Each round starts at the same place, since the previous round left the card at Waste.
        card->move(Column1Bottom);
        ASSERT_TRUE(table.flight->MoveCard(card, Waste.x(), Waste.y(), step));
        EXPECT_EQ(table.flight->framesDrawn(), frames) << "step " << step;
        EXPECT_EQ(table.flight->pointsDrawn().last(), Waste);
        EXPECT_EQ(card->pos(), Waste);
    }
    // Nowhere to go: one frame, at the destination.
    ASSERT_TRUE(table.flight->MoveCard(card, Waste.x(), Waste.y(), 20));
    EXPECT_EQ(table.flight->pointsDrawn(), QList<QPoint>{Waste});
}

TEST_F(CardFlight, EachFrameShowsTheCardOverTheTableAsItWas)
{
    TCard *waste = table.addCard(Waste, TCardValue::Ace, TCardSuit::Spades, true);
    TCard *card = table.addCard(Stock, TCardValue::Jack, TCardSuit::Diamonds, true);
    table.widget->show();
    const QRgb green = Green.rgb() & Rgb;
    bool checked = false;
    // Only the second frame is checked, when the card is partly over the waste card.
    table.onFrame([&](int t) {
        if (t != 2)
            return;
        checked = true;
        const QImage shown = CardTable::shown(table.widget);
        const QPoint at = StockToWaste[1]; // (251, M + 250), partly over the waste card
        const QImage work = card->CardWork();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // The same corners as isCorner.
                const bool corner = (x == 0 || x == W - 1) && (y == 0 || y == H - 1);
                if (!corner) {
                    ASSERT_EQ(shown.pixel(at + QPoint(x, y)) & Rgb, work.pixel(x, y) & Rgb) << x << ", " << y;
                }
            }
        // The corners show what lies beneath: the waste card on the left, the table on the right.
        EXPECT_EQ(shown.pixel(at) & Rgb, waste->CardWork().pixel(at - Waste) & Rgb);
        // The right-hand corners lie past the waste card and show the table.
        EXPECT_EQ(shown.pixel(at + QPoint(W - 1, 0)) & Rgb, green);
        EXPECT_EQ(shown.pixel(at + QPoint(W - 1, H - 1)) & Rgb, green);
        // Where the card was one frame earlier, the table shows again.
        EXPECT_EQ(shown.pixel(StockToWaste[0] + QPoint(W - 1, H / 2)) & Rgb, green);
        // The card's right edge at its previous and its starting position is now table again, so
        // the flight has not left trails.
        EXPECT_EQ(shown.pixel(Stock + QPoint(W - 1, H / 2)) & Rgb, green);
    });
    ASSERT_TRUE(table.flight->MoveCard(card, Waste.x(), Waste.y(), 20));
    // Fails if the second frame never ran the checks.
    EXPECT_TRUE(checked);
}

TEST_F(CardFlight, PointerInputOverTheTableReachesNothingDuringAFlight)
{
    TCard *other = table.addCard(Column1Bottom, TCardValue::Six, TCardSuit::Clubs, true);
    TCard *card = table.addCard(Stock, TCardValue::Seven, TCardSuit::Clubs, false);
    table.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.widget));
    QWindow *window = table.widget->windowHandle();
    // A point inside the other card, well away from its edges.
    const QPoint onOther = Column1Bottom + QPoint(30, 50);

    int presses = 0;
    int moves = 0;
    QObject::connect(other, &TCard::mousePressed, [&] { ++presses; });
    QObject::connect(other, &TCard::mouseMoved, [&] { ++moves; });
    MouseCounter tableInput;
    // Counts presses reaching the table widget itself.
    table.widget->installEventFilter(&tableInput);

    // A click outside a flight reaches the other card.
    QTest::mouseClick(window, Qt::LeftButton, {}, onOther);
    ASSERT_EQ(presses, 1) << "a click reaches the card outside a flight";
    // Zeroed so that only moves during the flight are counted below.
    moves = 0;

    table.onFrame([&](int t) {
        if (t != 2)
            return;
        const QWidget *box = table.widget->findChild<QWidget *>(QStringLiteral("FViewingBox"));
        // During the flight the viewing box covers the other card.
        EXPECT_EQ(table.widget->childAt(onOther), box);
        // Points on the menu bar and strip still find them, not the box.
        EXPECT_EQ(table.widget->childAt(QPoint(10, 5)), table.menu) << "the menu bar stays above";
        EXPECT_EQ(table.widget->childAt(QPoint(10, 390)), table.statistics) << "the statistics stay above";
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseClick(window, button, {}, onOther);
        // Two moves, so a move to a new place is sent even if the first was taken as where the
        // pointer already was.
        QTest::mouseMove(window, onOther + QPoint(1, 1));
        QTest::mouseMove(window, onOther + QPoint(2, 2));
    });
    ASSERT_TRUE(table.flight->MoveCard(card, Waste.x(), Waste.y(), 20));
    // Nothing sent during the flight reached the other card or the table.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(tableInput.presses, 0);

    // After landing the click reaches the other card again.
    QTest::mouseClick(window, Qt::RightButton, {}, onOther);
    EXPECT_EQ(presses, 2) << "clicks reach the cards again once the card has landed";
}

TEST_F(CardFlight, AbandonedFlightStopsAtOnceAndLeavesTheCardAlone)
{
    TCard *card = table.addCard(Stock, TCardValue::Eight, TCardSuit::Spades, true);
    table.onFrame([&](int t) {
        // Abandoning from the second frame's hook ends the flight at once.
        if (t == 2)
            table.flight->abandon();
    });
    // An abandoned flight makes MoveCard return false.
    EXPECT_FALSE(table.flight->MoveCard(card, Waste.x(), Waste.y(), 20));
    EXPECT_EQ(table.flight->framesDrawn(), 2);
    EXPECT_FALSE(table.flight->isFlying());
    EXPECT_FALSE(table.flight->hasFlightObjects());
    EXPECT_EQ(table.widget->findChild<QWidget *>(QStringLiteral("FViewingBox")), nullptr);
    // The card is left where it started, still hidden and flagged as moving.
    EXPECT_EQ(card->pos(), Stock);
    EXPECT_TRUE(card->Moving());
    EXPECT_TRUE(card->isHidden());

    // Nothing of the abandoned flight lingers into the next one.
    QTest::qWait(10);
    // No frame came after the wait, so the abandoned flight's timer did not keep ticking.
    EXPECT_EQ(table.flight->framesDrawn(), 2);
    // Drops the hook, otherwise the next flight would be abandoned as well.
    QObject::disconnect(table.flight, &TCardFlight::frameDrawn, nullptr, nullptr);
    card->move(Column1Bottom);
    // From Column1Bottom with step 30 takes 8 frames, as in FrameCountFollowsTheStep.
    EXPECT_TRUE(table.flight->MoveCard(card, Waste.x(), Waste.y(), 30));
    EXPECT_EQ(table.flight->framesDrawn(), 8);
    EXPECT_EQ(card->pos(), Waste);
}

// What the window's own pixels show of the table, as the screen gets them.
QImage onScreen(QWidget *window)
{
    // The backing store holds what was last painted for the window; the test expects it to be an
    // image.
    const QPaintDevice *device = window->backingStore()->paintDevice();
    EXPECT_EQ(device->devType(), QInternal::Image);
    return static_cast<const QImage *>(device)->convertToFormat(QImage::Format_RGB32);
}

::testing::AssertionResult samePixels(const QImage &got, const QImage &want)
{
    // Sizes are compared first, then colours up to the first difference.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "size " << got.width() << " x " << got.height() << ", not "
                                             << want.width() << " x " << want.height();
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if ((got.pixel(x, y) & Rgb) != (want.pixel(x, y) & Rgb))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << got.pixel(x, y) << ", not " << want.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// After a flight the window shows the table as it is, also where something beneath the
// viewing box changed during the flight.
TEST_F(CardFlight, WindowShowsTheTableAsItIsAfterAFlight)
{
    const struct {
        const char *name;
        std::function<void(TCard *other)> duringFlight;
    } cases[] = {
        {"nothing changes beneath", [](TCard *) {}},
        {"a card beneath is highlighted", [](TCard *other) { other->SetSelectedCard(true); }},
        {"a card beneath is turned over", [](TCard *other) { other->SetShowCard(false); }},
    };
    // The other card lies under the flight's path; the third card sits on the waste.
    TCard *other = table.addCard(Column1Bottom, TCardValue::Six, TCardSuit::Clubs, true);
    TCard *card = table.addCard(Stock, TCardValue::Seven, TCardSuit::Hearts, false);
    table.addCard(Waste, TCardValue::Ace, TCardSuit::Spades, true);
    table.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.widget));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the other card face up and unselected, and the flying card back on
        // the stock.
        other->SetSelectedCard(false);
        other->SetShowCard(true);
        card->move(Stock);
        // Lets the repaints from resetting the cards land before the flight.
        QCoreApplication::processEvents();
        // A connection for this case alone, removed after the flight so later cases do not run it.
        const QMetaObject::Connection hook = QObject::connect(table.flight, &TCardFlight::frameDrawn, [&](int t) {
            if (t == 2)
                c.duringFlight(other);
        });
        ASSERT_TRUE(table.flight->MoveCard(card, Waste.x(), Waste.y(), 20));
        QObject::disconnect(hook);
        // The repaints that the landing asks for, and those they post in turn.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        // The backing store must match a fresh grab of the table.
        EXPECT_TRUE(samePixels(onScreen(table.widget), CardTable::shown(table.widget)));
    }
}

// Composing, painting and flying cards is done on the program's own thread: Qt's raster
// blends would hand such small images to its thread pool and leave its threads behind.
TEST(CardThreads, ComposingPaintingAndFlyingCardsStartNoThread)
{
    // Linux lists one directory per thread of the process under /proc/self/task.
    const auto threads = [] {
        std::set<QString> ids;
        for (const QString &id : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            ids.insert(id);
        return ids;
    };
    const std::set<QString> before = threads();
    // An empty list would mean the listing does not work, and the test would prove nothing.
    ASSERT_FALSE(before.empty());
    {
        QWidget window;
        Table table(&window);
        std::vector<TCard *> cards;
        for (int i = 0; i < 52; ++i) {
            // Seven columns 80 apart and rows 20 apart; every third card is face down and every
            // other one is highlighted, so card 8 lies at (90, M + 30).
            TCard *card = table.addCard({10 + (i % 7) * 80, M + 10 + (i / 7) * 20}, TCardValue(i % 13),
                                        TCardSuit(i / 13), i % 3 != 0);
            card->SetSelectedCard(i % 2 == 0);
            cards.push_back(card);
        }
        const QImage composed = cards.front()->CardWork();
        // Painted off the screen before the window is shown, then on it.
        CardTable::shown(&window); // painted off the screen
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        // One flight with the window shown and one with it hidden.
        ASSERT_TRUE(table.flight->MoveCard(cards.back(), Waste.x(), Waste.y(), 20));
        window.hide();
        ASSERT_TRUE(table.flight->MoveCard(cards.front(), Stock.x(), Stock.y(), 20));
    }
    // Lets the deletions of the destroyed widgets run.
    QCoreApplication::processEvents();
    const std::set<QString> after = threads();
    // Only threads that are new count; threads that have ended are not reported.
    for (const QString &id : after)
        EXPECT_TRUE(before.count(id)) << "thread " << id.toStdString() << " was started";
}

TEST(CardFlightTeardown, DestroyingTheTableMidFlightEndsTheFlight)
{
    // Created without a parent so the timer below can delete it.
    auto *widget = new QWidget;
    Table table(widget);
    TCard *card = table.addCard(Stock, TCardValue::Ten, TCardSuit::Hearts, true);
    // The guarded pointer becomes null once the widget destroys the flight.
    QPointer<TCardFlight> flight = table.flight;
    QObject context;
    // The delete is posted, not done inside the hook, so it happens between the flight's frames.
    table.onFrame([&](int t) {
        if (t == 2)
            QTimer::singleShot(0, &context, [widget] { delete widget; });
    });
    // The flight ends when its table is destroyed, and MoveCard returns false.
    EXPECT_FALSE(flight->MoveCard(card, Waste.x(), Waste.y(), 10));
    EXPECT_TRUE(flight.isNull());
    // The cards, children of the widget, were all destroyed with it.
    EXPECT_EQ(TCard::cardCount(), 0);
}

// A tick that comes while a frame is still being drawn drops its point; the flight still
// ends at the destination, also when the dropped point was the last one.
struct DropCase {
    // The frame whose hook sends the extra tick, and the points expected to be drawn.
    int busyFrame;
    QList<QPoint> drawn;
    // Lets the test's output name each case by its busy frame.
    friend void PrintTo(const DropCase &c, std::ostream *os) { *os << "busy frame " << c.busyFrame; }
};

class DroppedPoints : public CardFlight, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DroppedPoints, NeverDelayOrOverrunThePath)
{
    TCard *card = table.addCard(Stock, TCardValue::Four, TCardSuit::Diamonds, true);
    table.onFrame([&](int t) {
        if (t != GetParam().busyFrame)
            return;
        // Calls the tick handler directly from inside the frame hook, so the tick arrives while
        // that frame is being drawn.
        table.flight->MoveCardThreadedTimerTimer(); // a tick while this frame is being drawn
    });
    ASSERT_TRUE(table.flight->MoveCard(card, Waste.x(), Waste.y(), 20));
    EXPECT_EQ(table.flight->pointsDropped(), 1);
    EXPECT_EQ(table.flight->pointsDrawn(), GetParam().drawn);
    EXPECT_EQ(card->pos(), Waste);
    EXPECT_FALSE(table.flight->hasFlightObjects());
}

// A tick in frame 1 drops the second point, 251, leaving four drawn points; a tick in frame 4
// falls on the last point, and the path still ends at Waste with all five points drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedPoints,
    ::testing::Values(DropCase{1, {StockToWaste[0], StockToWaste[2], StockToWaste[3], Waste}},
                      DropCase{4, StockToWaste}));

TEST_F(CardFlight, RefusesACardOffTheTableAndASecondFlight)
{
    QWidget elsewhere;
    // A card on another widget, not on the flight's table.
    TCard stray(&elsewhere);
    EXPECT_THROW(table.flight->MoveCard(&stray, 0, 0, 20), MorvaneError);
    EXPECT_THROW(table.flight->MoveCard(nullptr, 0, 0, 20), MorvaneError);
    // The refused card is not marked as moving.
    EXPECT_FALSE(stray.Moving());

    TCard *card = table.addCard(Stock, TCardValue::Three, TCardSuit::Hearts, true);
    TCard *second = table.addCard(Column1Bottom, TCardValue::Two, TCardSuit::Hearts, true);
    table.onFrame([&](int t) {
        if (t == 2) {
            // A second flight, asked for while one is under way, throws.
            EXPECT_THROW(table.flight->MoveCard(second, Waste.x(), Waste.y(), 20), MorvaneError);
        }
    });
    EXPECT_TRUE(table.flight->MoveCard(card, Waste.x(), Waste.y(), 20));
    // The first flight runs its full five frames, and the second card stays where it was.
    EXPECT_EQ(table.flight->framesDrawn(), 5);
    EXPECT_EQ(second->pos(), Column1Bottom);
    EXPECT_FALSE(second->Moving());
}

} // namespace

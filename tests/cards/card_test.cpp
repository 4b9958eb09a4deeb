// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/card.h"
#include "cards/rasterop.h"
#include "base/error.h"
#include "resources/resources.h"
#include "tests/cards/cardtable.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace CardTable;

// The four pixels that isCorner accepts, in a card's own coordinates; the tests expect the mask to
// be white exactly here and the beneath to show through here.
const QPoint Corners[] = {{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}};

// Flips every colour bit and drops the alpha byte, so 0xff102030 becomes 0x00efdfcf; it is only
// compared with pixels that are also masked with Rgb.
QRgb inverse(QRgb c) { return ~c & Rgb; }

// Records a test failure naming the path when the image cannot be read, and converts to RGB32 so
// that pixel() gives opaque colours whatever the file's own format.
QImage reference(const QString &path)
{
    QImage image(path);
    EXPECT_FALSE(image.isNull()) << path.toStdString();
    return image.convertToFormat(QImage::Format_RGB32);
}

// Compares the inside of a card picture (all but the corners) with the expected one.
::testing::AssertionResult insideMatches(const QImage &shown, const QImage &picture, QPoint origin, bool inverted)
{
    // Alpha is masked off on both sides, so a picture with a colour table or an alpha channel
    // still compares by its colours alone.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (isCorner(x, y))
                continue;
            // origin picks the cell of a larger picture; for a sheet cell it is (value * W, suit *
            // H), and for a single card (0, 0).
            const QRgb want = picture.pixel(origin + QPoint(x, y)) & Rgb;
            const QRgb got = shown.pixel(x, y) & Rgb;
            // Stops at the first differing pixel and names it with both colours, so a failure
            // shows one place, not a flood.
            if (got != (inverted ? inverse(want) : want))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << got
                                                     << ", picture " << want;
        }
    return ::testing::AssertionSuccess();
}

// Checks both raster formulas against plain bit arithmetic with a random beneath, a random picture
// that is black at the corners and a mask that is white only at the corners.
TEST(ComposeCard, RasterOperationsGiveThePictureOrItsNegativeWithTheBeneathAtTheCorners)
{
    // The fixed seed makes the random pixels, and so any failure, the same on every run.
    QRandomGenerator random(7);
    QImage beneath(W, H, QImage::Format_RGB32);
    QImage picture(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // ORing 0xff000000 makes each random colour opaque.
            beneath.setPixel(x, y, random.generate() | 0xff000000);
            // The picture's corners are black so that ORing it in leaves the beneath's bits there
            // untouched.
            picture.setPixel(x, y, isCorner(x, y) ? 0xff000000 : random.generate() | 0xff000000);
        }
    // Index 0 is black and index 1 white; fill(0) makes the whole mask black before the four
    // corners are set white.
    QImage mask(W, H, QImage::Format_Mono);
    mask.setColor(0, qRgb(0, 0, 0));
    mask.setColor(1, qRgb(255, 255, 255));
    mask.fill(0);
    for (QPoint c : Corners)
        mask.setPixel(c, 1);

    for (bool highlighted : {false, true}) {
        QImage work = beneath.copy();
        RasterOp::ComposeCard(work, mask, picture, picture.rect(), highlighted);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const QRgb b = beneath.pixel(x, y) & Rgb;
                // The mask's colour as bits: all ones at a corner, zero inside.
                const QRgb m = isCorner(x, y) ? Rgb : 0;
                const QRgb p = picture.pixel(x, y) & Rgb;
                const QRgb got = work.pixel(x, y) & Rgb;
                // Unhighlighted is (beneath AND mask) OR picture; highlighted inverts the beneath
                // before the AND and the whole result after it. At a corner p is 0 and m all ones,
                // giving b, and ~(~b) = b when highlighted; inside m is 0, giving p or ~p.
                const QRgb formula = highlighted ? ~((m & ~b) | p) & Rgb : (b & m) | p;
                ASSERT_EQ(got, formula) << "highlighted " << highlighted << " at " << x << ", " << y;
                // Restates the formula as the test's name puts it: the beneath at the corners, the
                // picture or its negative inside.
                if (isCorner(x, y))
                    ASSERT_EQ(got, b) << "corner " << x << ", " << y;
                else
                    ASSERT_EQ(got, highlighted ? inverse(p) : p) << "inside " << x << ", " << y;
            }
    }
}

// A 1-bit or 8-bit image of random indices into a colour table of random opaque colours.
QImage randomImage(QSize size, QImage::Format format, QRandomGenerator &random)
{
    QImage image(size, format);
    // Only 1-bit and 8-bit images have a colour table: two entries for a mono image, 256 for an
    // indexed one.
    if (image.depth() <= 8) {
        const int colours = image.depth() == 1 ? 2 : 256;
        for (int i = 0; i < colours; ++i)
            image.setColor(i, random.generate() | 0xff000000);
    }
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Indexed pixels take an index below the table's size; deeper formats take an opaque
            // colour directly.
            if (image.depth() == 1)
                image.setPixel(x, y, random.bounded(2));
            else if (image.depth() == 8)
                image.setPixel(x, y, random.bounded(256));
            else
                image.setPixel(x, y, random.generate() | 0xff000000);
        }
    return image;
}

// The raster operations give QPainter's bits, for the pictures' formats and the table's,
// where the source reaches beyond either image too.
TEST(Combine, GivesTheBitsOfQPaintersRasterOperations)
{
    // A seed of its own keeps this test's images independent of the order the tests run in.
    QRandomGenerator random(11);
    const QImage beneath = randomImage({40, 30}, QImage::Format_RGB32, random);
    // The modes RasterOp offers; each is checked against QPainter painting the same image with the
    // same mode.
    const QPainter::CompositionMode modes[] = {RasterOp::Copy, RasterOp::And, RasterOp::Or, RasterOp::Erase,
                                               RasterOp::NotOr};
    // Direct colour with and without alpha, an 8-bit colour table, and both bit orders of 1-bit
    // images.
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8,
                                      QImage::Format_Mono, QImage::Format_MonoLSB};
    const struct {
        QPoint at;
        QRect sourceRect;
    } placings[] = {
        {{5, 4}, {2, 3, 20, 15}},    // inside both
        {{30, 22}, {0, 0, 25, 20}},  // past the right and bottom of dest
        {{-6, -3}, {0, 0, 25, 20}},  // before the left and top of dest
        {{10, 10}, {-4, -2, 25, 20}}, // partly before the source
        {{0, 0}, {20, 15, 25, 20}},  // partly past the source
    };
    // The source is regenerated for each format, so the random stream, and thus every image,
    // depends on this order.
    for (QImage::Format format : formats) {
        const QImage source = randomImage({30, 25}, format, random);
        for (QPainter::CompositionMode mode : modes)
            for (const auto &placing : placings) {
                // The painter lives in its own block so that its painting has ended before want is
                // compared.
                QImage want = beneath.copy();
                {
                    QPainter painter(&want);
                    painter.setCompositionMode(mode);
                    painter.drawImage(placing.at, source, placing.sourceRect);
                }
                QImage got = beneath.copy();
                RasterOp::Combine(got, placing.at, source, placing.sourceRect, mode);
                // QImage equality compares size, format and pixels; ASSERT stops the test at the
                // first failing combination.
                ASSERT_EQ(got, want) << "format " << format << ", mode " << mode << ", at " << placing.at.x()
                                     << ", " << placing.at.y();
            }
    }
}

TEST(Combine, RefusesOtherModesAndTargets)
{
    QImage dest(4, 4, QImage::Format_RGB32);
    const QImage source(4, 4, QImage::Format_RGB32);
    // SourceOver is not among the modes Combine accepts, so it throws MorvaneError instead of
    // drawing.
    EXPECT_THROW(RasterOp::Combine(dest, {0, 0}, source, source.rect(), QPainter::CompositionMode_SourceOver),
                 MorvaneError);
    QImage argb(4, 4, QImage::Format_ARGB32);
    // An ARGB32 destination throws even with an accepted mode.
    EXPECT_THROW(RasterOp::Combine(argb, {0, 0}, source, source.rect(), RasterOp::Copy), MorvaneError);
}

// A card composed alone is the card composed over black, from the cards' own formats and
// from others.
TEST(ComposeCard, AloneIsOverBlack)
{
    QRandomGenerator random(3);
    // The sheet is three cards wide and the card is taken from its middle cell, so a non-zero
    // source offset is exercised.
    const QImage sheet = randomImage({3 * W, H}, QImage::Format_Indexed8, random);
    const QImage mask = randomImage({W, H}, QImage::Format_Mono, random);
    // The same sheet, once with its colour table and once converted to RGB32.
    for (const QImage &picture : {sheet, sheet.convertToFormat(QImage::Format_RGB32)})
        for (bool highlighted : {false, true}) {
            // The expected card is the ordinary composition over a black destination.
            QImage want(W, H, QImage::Format_RGB32);
            want.fill(Qt::black);
            RasterOp::ComposeCard(want, mask, picture, {W, 0, W, H}, highlighted);
            // The destination starts random, so any pixel ComposeCardOverBlack left unwritten
            // would show as a difference.
            QImage got = randomImage({W, H}, QImage::Format_RGB32, random);
            RasterOp::ComposeCardOverBlack(got, mask, picture, {W, 0, W, H}, highlighted);
            EXPECT_EQ(got, want) << "format " << picture.format() << ", highlighted " << highlighted;
        }
}

// Each test gets a 200 by 200 green table and the card sheet and back loaded from the resources.
class CardControl : public ::testing::Test {
protected:
    CardControl()
    {
        table.resize(200, 200);
        makeGreen(&table);
    }

    QWidget table;
    const QImage sheet = reference(Resource::CardSet);
    const QImage back = reference(Resource::CardBack);
};

TEST_F(CardControl, NewCardShowsItsBackAndHoldsItsOwnMask)
{
    // A card with nothing set: the test expects the ace of clubs, face down, unselected, not
    // moving and card-sized.
    TCard card(&table);
    EXPECT_EQ(card.Card(), TCardValue::Ace);
    EXPECT_EQ(card.Suit(), TCardSuit::Clubs);
    EXPECT_FALSE(card.ShowCard());
    EXPECT_FALSE(card.SelectedCard());
    EXPECT_FALSE(card.Moving());
    EXPECT_EQ(card.size(), QSize(W, H));
    EXPECT_TRUE(insideMatches(card.CardWork(), back, {0, 0}, false));

    // The mask must be 1-bit and card-sized, with white at exactly the four corners and black
    // elsewhere.
    const QImage &mask = card.CardMask();
    ASSERT_EQ(mask.depth(), 1);
    ASSERT_EQ(mask.size(), QSize(W, H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(mask.pixel(x, y) & Rgb, isCorner(x, y) ? Rgb : 0u) << x << ", " << y;
}

TEST_F(CardControl, EveryFaceIsItsSheetCellAndHighlightedItsNegative)
{
    TCard card(&table);
    // Face up first, so that every value and suit set below is drawn.
    card.SetShowCard(true);
    for (int s = 0; s < 4; ++s)
        for (int v = 0; v < 13; ++v) {
            card.SetCardValue(TCardValue(v));
            card.SetCardSuit(TCardSuit(s));
            for (bool highlighted : {false, true}) {
                card.SetSelectedCard(highlighted);
                // Values run along the sheet's rows and suits down its columns, so the cell starts
                // at (v * W, s * H).
                EXPECT_TRUE(insideMatches(card.CardWork(), sheet, {v * W, s * H}, highlighted))
                    << "value " << v << ", suit " << s << ", highlighted " << highlighted;
                // The card on its own has nothing beneath it, so its corners come out black.
                for (QPoint c : Corners)
                    EXPECT_EQ(card.CardWork().pixel(c) & Rgb, 0u) << "corners are composed over black";
            }
            // Resets the highlight so each face's first check is unhighlighted.
            card.SetSelectedCard(false);
        }
}

TEST_F(CardControl, HighlightedBackIsTheNegativeOfTheBack)
{
    TCard card(&table);
    card.SetSelectedCard(true);
    EXPECT_TRUE(insideMatches(card.CardWork(), back, {0, 0}, true));
    card.SetSelectedCard(false);
    EXPECT_TRUE(insideMatches(card.CardWork(), back, {0, 0}, false));
}

TEST_F(CardControl, ScreenShowsTheCardWithWhatLiesBeneathAtItsCorners)
{
    // The lower card sits at the table's origin, so table and card coordinates coincide for it.
    TCard *lower = placeCard(&table, {0, 0}, TCardValue::King, TCardSuit::Hearts, true);
    TCard *upper = placeCard(&table, {5, 5}, TCardValue::Two, TCardSuit::Spades, false);
    upper->SetSelectedCard(true);
    const QImage shown = CardTable::shown(&table);

    const QRgb green = Green.rgb() & Rgb;
    EXPECT_EQ(shown.pixel(0, 0) & Rgb, green) << "the lower card's corner shows the table";
    // The upper card's top-left corner at (5, 5) lies on the lower card, so the screen shows the
    // lower card's pixel at that same offset.
    EXPECT_EQ(shown.pixel(5, 5) & Rgb, lower->CardWork().pixel(5, 5) & Rgb)
        << "the upper card's corner shows the lower card";
    // The other three corners of the upper card lie past the lower card's right or bottom edge, so
    // they show the table's green.
    EXPECT_EQ(shown.pixel(5 + W - 1, 5) & Rgb, green);
    EXPECT_EQ(shown.pixel(5, 5 + H - 1) & Rgb, green);
    EXPECT_EQ(shown.pixel(5 + W - 1, 5 + H - 1) & Rgb, green);
    // The upper card's work already holds its negative, so the screen is compared with it as it
    // is, not inverted again.
    EXPECT_TRUE(insideMatches(shown.copy(5, 5, W, H), upper->CardWork(), {0, 0}, false));
}

TEST_F(CardControl, SizeStaysFixedWhateverIsAsked)
{
    TCard card(&table);
    // The position asked for is kept, but width and height always come out as W and H.
    card.SetBounds(12, 34, 200, 10);
    EXPECT_EQ(card.geometry(), QRect(12, 34, W, H));
    card.setGeometry(1, 2, 5, 500);
    EXPECT_EQ(card.geometry(), QRect(1, 2, W, H));
    card.resize(100, 100);
    EXPECT_EQ(card.size(), QSize(W, H));
}

TEST_F(CardControl, RedrawsOnlyWhenThePictureChanges)
{
    TCard card(&table);
    const QImage backShown = card.CardWork().copy();
    // The count is read after construction, so only the redraws caused below are counted.
    int redraws = card.redrawCount();

    // Face down, the value and suit do not show.
    card.SetCardValue(TCardValue::Queen);
    // Face down, changing value and suit neither redraws nor alters the back shown.
    card.SetCardSuit(TCardSuit::Diamonds);
    EXPECT_EQ(card.redrawCount(), redraws);
    EXPECT_EQ(card.CardWork(), backShown);

    card.SetShowCard(true);
    // Turning face up redraws once, showing the queen of diamonds: column 11, row 1 of the sheet.
    EXPECT_EQ(card.redrawCount(), ++redraws);
    EXPECT_TRUE(insideMatches(card.CardWork(), sheet, {11 * W, 1 * H}, false));

    // Setting what is already set draws nothing.
    card.SetShowCard(true);
    card.SetSelectedCard(false);
    card.SetCardValue(TCardValue::Queen);
    card.SetCardSuit(TCardSuit::Diamonds);
    // Setting any property to the value it already has adds no redraw.
    EXPECT_EQ(card.redrawCount(), redraws);

    // Face up, a new value or suit shows at once.
    card.SetCardValue(TCardValue::Three);
    // Each change face up redraws on its own, one per setter call.
    EXPECT_EQ(card.redrawCount(), ++redraws);
    card.SetCardSuit(TCardSuit::Clubs);
    EXPECT_EQ(card.redrawCount(), ++redraws);
    // The three of clubs is column 2 of the sheet's first row.
    EXPECT_TRUE(insideMatches(card.CardWork(), sheet, {2 * W, 0}, false));
}

TEST(CardImages, SharedImagesLiveFromTheFirstCardToTheLast)
{
    // This test needs no card to be alive when it starts, since it checks the images load with the
    // first card.
    ASSERT_EQ(TCard::cardCount(), 0);
    EXPECT_FALSE(TCard::sharedImagesLoaded());
    {
        QWidget table;
        std::vector<std::unique_ptr<TCard>> cards;
        for (int i = 0; i < 52; ++i) {
            cards.push_back(std::make_unique<TCard>(&table));
            // The images are loaded from the first card on, and stay loaded as more cards are
            // made.
            EXPECT_TRUE(TCard::sharedImagesLoaded());
        }
        EXPECT_EQ(TCard::cardCount(), 52);
        // On a screen of one device pixel to a pixel, the larger pictures stay unloaded.
        EXPECT_EQ(TCard::loadedScales(), QList<qreal>{1});
        // Removing cards one by one keeps the images loaded while any card remains.
        while (cards.size() > 1) {
            cards.pop_back();
            ASSERT_TRUE(TCard::sharedImagesLoaded()) << cards.size() << " cards left";
        }
        // Destroying the last card unloads the shared images.
        cards.clear();
        EXPECT_EQ(TCard::cardCount(), 0);
        EXPECT_FALSE(TCard::sharedImagesLoaded());

        // A card made afterwards loads them again and draws correctly.
        TCard again(&table);
        EXPECT_TRUE(TCard::sharedImagesLoaded());
        EXPECT_TRUE(insideMatches(again.CardWork(), reference(Resource::CardBack), {0, 0}, false));
    }
    // Leaving the block destroys again, the last card, so the images are unloaded once more.
    EXPECT_FALSE(TCard::sharedImagesLoaded());
}

TEST(CardImages, ScreenRatioPicksTheNearestPictureScaleAtOrAbove)
{
    // Each pair is a screen ratio and the scale expected: the smallest of 1, 1.5 and 2 that is at
    // or above the ratio, with 2 for any ratio above it, so 1.25 gives 1.5 and 3 gives 2.
    const std::pair<qreal, qreal> cases[] = {{0.5, 1}, {1, 1}, {1.25, 1.5}, {1.5, 1.5}, {1.75, 2}, {2, 2}, {3, 2}};
    for (auto [ratio, scale] : cases)
        EXPECT_EQ(TCard::pictureScale(ratio), scale) << "ratio " << ratio;
}

TEST_F(CardControl, ReportsPressesOfAnyButtonAndMoves)
{
    TCard *card = placeCard(&table, {20, 20}, TCardValue::Five, TCardSuit::Clubs, true);
    // The spies record each emission with its arguments.
    QSignalSpy pressed(card, &TCard::mousePressed);
    QSignalSpy moved(card, &TCard::mouseMoved);
    // Each button clicks at (30, 40) on the table, inside the card placed at (20, 20).
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(card, button, {}, QPoint(30, 40));
    ASSERT_EQ(pressed.count(), 3);
    // The signal's first argument is the card that sent it.
    EXPECT_EQ(pressed.at(2).at(0).value<TCard *>(), card);
    // The move is sent through the window, so the table is shown and exposed first.
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // (50, 60) on the table is (30, 40) on the card, so the card reports the move.
    QTest::mouseMove(table.windowHandle(), QPoint(50, 60));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).value<TCard *>(), card);
}

} // namespace

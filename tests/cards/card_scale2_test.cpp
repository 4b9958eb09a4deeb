// SPDX-License-Identifier: GPL-3.0-or-later
// The cards on a screen of two device pixels to a pixel.
#include "cards/card.h"
#include "cards/cardflight.h"
#include "resources/resources.h"
#include "tests/cards/cardtable.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Set before the test program makes its application, which reads it.
const bool Scaled = qputenv("QT_SCALE_FACTOR", "2");

using namespace CardTable;

// A card of W by H pixels covers W2 by H2 device pixels at this scale.
constexpr int Scale = 2;
constexpr int W2 = Scale * W;
constexpr int H2 = Scale * H;

// Whether device pixel (x, y) of a card lies in one of its corner pixels.
bool inCorner(int x, int y) { return isCorner(x / Scale, y / Scale); }

// Compares the device pixels of a card shown at `at` (in pixels of the table) with the
// picture's cell at `cell`, or its negative.
::testing::AssertionResult cardMatches(const QImage &shown, QPoint at, const QImage &picture, QPoint cell,
                                       bool inverted)
{
    // A card placed at table point `at` begins at device pixel 2 × at. Corner pixels must show the
    // green table; in the negative every other pixel must equal the complement of the picture's
    // pixel, masked with Rgb, while corners stay green.
    for (int y = 0; y < H2; ++y)
        for (int x = 0; x < W2; ++x) {
            const QRgb got = shown.pixel(Scale * at + QPoint(x, y)) & Rgb;
            const QRgb want = inCorner(x, y) ? Green.rgb() & Rgb : picture.pixel(cell + QPoint(x, y)) & Rgb;
            if (got != (inverted && !inCorner(x, y) ? ~want & Rgb : want))
                return ::testing::AssertionFailure() << "device pixel (" << x << ", " << y << ") is " << std::hex
                                                     << got << ", picture " << want;
        }
    return ::testing::AssertionSuccess();
}

class CardAtScale2 : public ::testing::Test {
protected:
    CardAtScale2()
    {
        // The table is given a known green, so corners and spots a card has left can be told apart
        // from card pixels.
        table.resize(300, 200);
        makeGreen(&table);
    }

    QImage shown()
    {
        // The ratio check confirms the grab is in device pixels, which cardMatches indexes;
        // converting to RGB32 matches the format the pictures are converted to.
        const QPixmap grabbed = table.grab();
        EXPECT_EQ(grabbed.devicePixelRatio(), Scale);
        return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget table;
    // Both pictures are taken at scale 2, so one device pixel of a card corresponds to one pixel
    // of its cell.
    const QImage sheet = QImage(Resource::AtScale(Resource::CardSet, Scale)).convertToFormat(QImage::Format_RGB32);
    const QImage back = QImage(Resource::AtScale(Resource::CardBack, Scale)).convertToFormat(QImage::Format_RGB32);
};

TEST_F(CardAtScale2, CardsAreDrawnFromThe2xPicturesAndHighlightedAsTheirNegative)
{
    // Scaled shows the variable was set, and the application's ratio shows it took effect; the
    // sheet holds 13 by 4 cards at double size.
    ASSERT_TRUE(Scaled);
    ASSERT_EQ(qApp->devicePixelRatio(), Scale);
    ASSERT_EQ(sheet.size(), QSize(13 * W2, 4 * H2));

    TCard *queen = placeCard(&table, {10, 10}, TCardValue::Queen, TCardSuit::Hearts, true);
    TCard *ten = placeCard(&table, {100, 10}, TCardValue::Ten, TCardSuit::Spades, true);
    TCard *faceDown = placeCard(&table, {190, 10}, TCardValue::Ace, TCardSuit::Clubs, false);
    EXPECT_EQ(TCard::loadedScales(), QList<qreal>{Scale}) << "the 1x pictures are not needed";
    EXPECT_EQ(queen->CardWork().size(), QSize(W2, H2));
    EXPECT_EQ(queen->CardWork().devicePixelRatio(), Scale);
    EXPECT_EQ(queen->CardMask().size(), QSize(W2, H2));

    // Cells in device pixels: the queen of hearts lies 11 card widths across and 2 card heights
    // down, the ten of spades 9 across and 3 down.
    const QPoint queenCell(11 * W2, 2 * H2), tenCell(9 * W2, 3 * H2);
    QImage image = shown();
    EXPECT_TRUE(cardMatches(image, queen->pos(), sheet, queenCell, false));
    EXPECT_TRUE(cardMatches(image, ten->pos(), sheet, tenCell, false));
    EXPECT_TRUE(cardMatches(image, faceDown->pos(), back, {0, 0}, false));

    // Only the selected cards turn negative; the ten stays as drawn.
    queen->SetSelectedCard(true);
    faceDown->SetSelectedCard(true);
    image = shown();
    EXPECT_TRUE(cardMatches(image, queen->pos(), sheet, queenCell, true));
    EXPECT_TRUE(cardMatches(image, ten->pos(), sheet, tenCell, false));
    EXPECT_TRUE(cardMatches(image, faceDown->pos(), back, {0, 0}, true));
}

TEST_F(CardAtScale2, FlightFramesShowTheCardPixelForPixel)
{
    TCard *card = placeCard(&table, {200, 90}, TCardValue::Jack, TCardSuit::Diamonds, true);
    TCardFlight flight(&table);
    flight.setFrameInterval(1);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));

    // Distance 80 at step 20: (180, 90), (160, 90), (140, 90), (120, 90), then (120, 90).
    const QPoint second(160, 90);
    bool checked = false;
    // Only the second frame is grabbed; checked lets the test confirm afterwards that this frame
    // was drawn at all.
    QObject::connect(&flight, &TCardFlight::frameDrawn, [&](int t) {
        if (t != 2)
            return;
        checked = true;
        const QImage image = shown();
        EXPECT_TRUE(cardMatches(image, second, sheet, {10 * W2, 1 * H2}, false));
        // Where the card was one frame earlier, the table shows again.
        EXPECT_EQ(image.pixel(Scale * QPoint(180 + W - 1, 90 + H / 2)) & Rgb, Green.rgb() & Rgb);
    });
    ASSERT_TRUE(flight.MoveCard(card, 120, 90, 20));
    // The test expects every frame to be drawn before MoveCard returns, with the card left at its
    // destination.
    EXPECT_TRUE(checked);
    EXPECT_EQ(card->pos(), QPoint(120, 90));
}

} // namespace

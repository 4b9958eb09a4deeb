// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/qvimagelist.h"

#include "base/error.h"

#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

// Marker colour the cache writes into column 0, at row i for image i, once image i has been
// converted; the first test shows marker 1 set while marker 0 is not.
constexpr QRgb Magenta = 0xFFFF00FF;
// Opaque canvas colour; any canvas pixel that still holds it was not painted by the list.
constexpr QRgb Background = 0xFF2050A0;

class TQVImageListTest : public ::testing::Test {
protected:
    // Reaches the list's cached disabled bitmap directly, so a test can alter a cached pixel and
    // then tell a copy from the cache apart from a fresh conversion.
    static QImage &cache(TQVImageList &list) { return list.FDisabledBitmap; }

    // A 16 x 16 image of one colour, with its left half transparent.
    static QImage halfTransparent(QRgb opaque)
    {
        // Columns 8 to 15 keep the opaque colour, so tests read image pixels at x = 10 or 12 and
        // the transparent half at x below 8.
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(opaque);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, qRgba(255, 0, 0, 0));
        return image;
    }

    static QImage drawn(TQVImageList &list, int index, bool enabled)
    {
        // DoDraw is asked to draw at (2, 3), so image pixel (x, y) lands on canvas pixel (2 + x, 3
        // + y); image (12, 5), for example, is canvas (14, 8).
        QImage canvas(20, 20, QImage::Format_RGB32);
        canvas.fill(Background);
        QPainter painter(&canvas);
        list.DoDraw(index, painter, 2, 3, enabled);
        return canvas;
    }

    // A cell is the band of rows index * 16 to index * 16 + 15 in columns 1 to 16, because column
    // 0 holds the markers; a cell that was never converted is still opaque black.
    static bool cellIsUntouched(const QImage &cache, int index)
    {
        for (int y = index * 16; y < index * 16 + 16; ++y)
            for (int x = 1; x < 17; ++x)
                if (cache.pixel(x, y) != 0xFF000000)
                    return false;
        return true;
    }

    TQVImageList list;
};

// Enabled drawing copies the image with its transparency, so the left half shows Background, and
// it never creates the cache.
TEST_F(TQVImageListTest, EnabledDrawingShowsTheImageAndNeverTouchesTheCache)
{
    list.Add(halfTransparent(0xFF123456));
    const QImage canvas = drawn(list, 0, true);
    EXPECT_EQ(canvas.pixel(2 + 12, 3 + 5), 0xFF123456u);
    EXPECT_EQ(canvas.pixel(2 + 3, 3 + 5), Background);
    EXPECT_TRUE(list.DisabledBitmap().isNull());
}

// Drawing image 1 disabled sizes the cache for both images (17 x 32) but converts only cell 1 and
// sets only marker 1; image 0 is converted only when it is itself drawn disabled, and cell 1 is
// kept.
TEST_F(TQVImageListTest, EachImageIsConvertedTheFirstTimeItIsDrawnDisabled)
{
    list.Add(halfTransparent(qRgb(0, 0, 0)));
    list.Add(halfTransparent(qRgb(128, 128, 128)));

    drawn(list, 1, false);
    const QImage &bitmap = list.DisabledBitmap();
    ASSERT_EQ(bitmap.size(), QSize(17, 32));
    EXPECT_NE(bitmap.pixel(0, 0), Magenta);
    EXPECT_EQ(bitmap.pixel(0, 1), Magenta);
    EXPECT_TRUE(cellIsUntouched(bitmap, 0));
    EXPECT_EQ(bitmap.pixel(1 + 12, 16 + 4), qRgb(166, 166, 166));
    EXPECT_EQ(bitmap.pixel(1 + 2, 16 + 4), qRgb(255, 255, 255)); // transparent: white beneath

    drawn(list, 0, false);
    EXPECT_EQ(bitmap.pixel(0, 0), Magenta);
    EXPECT_EQ(bitmap.pixel(1 + 12, 4), qRgb(38, 38, 38));
    EXPECT_EQ(bitmap.pixel(1 + 12, 16 + 4), qRgb(166, 166, 166));
}

// Each source colour gives one grey, and the grey clips at white: 216 already gives 254 and 217
// gives 255. The whole transparent half must still show Background on the canvas, although the
// cache holds white beneath it.
TEST_F(TQVImageListTest, DisabledGreyRisesWithBrightnessAndLeavesTransparentPixelsAlone)
{
    struct Case {
        QRgb source;
        int grey;
    };
    const Case cases[] = {
        {qRgb(255, 255, 255), 255}, {qRgb(128, 128, 128), 166}, {qRgb(0, 0, 0), 38},
        {qRgb(217, 217, 217), 255}, {qRgb(216, 216, 216), 254}, {qRgb(255, 0, 0), 123},
    };
    for (const Case &c : cases) {
        TQVImageList one;
        one.Add(halfTransparent(c.source));
        const QImage canvas = drawn(one, 0, false);
        SCOPED_TRACE(QString::number(c.source, 16).toStdString());
        EXPECT_EQ(canvas.pixel(2 + 10, 3 + 10), qRgb(c.grey, c.grey, c.grey));
        for (int y = 3; y < 19; ++y)
            for (int x = 2; x < 10; ++x)
                ASSERT_EQ(canvas.pixel(x, y), Background) << x << "," << y;
    }
}

// The planted pixel shows on the second drawing while its neighbour keeps the converted grey, so
// the image was copied from the cache and not converted again; the cache also stays one cell tall.
TEST_F(TQVImageListTest, LaterDisabledDrawingsComeFromTheCache)
{
    list.Add(halfTransparent(qRgb(0, 0, 0)));
    drawn(list, 0, false);
    cache(list).setPixel(1 + 12, 7, qRgb(1, 2, 3)); // only a copy from the cache shows this

    const QImage again = drawn(list, 0, false);
    EXPECT_EQ(again.pixel(2 + 12, 3 + 7), qRgb(1, 2, 3));
    EXPECT_EQ(again.pixel(2 + 11, 3 + 7), qRgb(38, 38, 38));
    EXPECT_EQ(list.DisabledBitmap().size(), QSize(17, 16));
}

// Adding an image after a conversion enlarges the cache to two cells without losing cell 0 or its
// marker.
TEST_F(TQVImageListTest, AnImageAddedLaterGrowsTheCacheAndKeepsWhatItHolds)
{
    list.Add(halfTransparent(qRgb(0, 0, 0)));
    drawn(list, 0, false);
    list.Add(halfTransparent(qRgb(255, 255, 255)));
    drawn(list, 1, false);

    const QImage &bitmap = list.DisabledBitmap();
    ASSERT_EQ(bitmap.size(), QSize(17, 32));
    EXPECT_EQ(bitmap.pixel(0, 0), Magenta);
    EXPECT_EQ(bitmap.pixel(0, 1), Magenta);
    EXPECT_EQ(bitmap.pixel(1 + 12, 4), qRgb(38, 38, 38));
    EXPECT_EQ(bitmap.pixel(1 + 12, 16 + 4), qRgb(255, 255, 255));
}

// The icon's Disabled form has the same grey as a disabled drawing and keeps transparent pixels
// transparent; asking for it fills the cache, as marker 0 shows.
TEST_F(TQVImageListTest, IconsDrawEnabledAndGreyFormsOverTransparency)
{
    list.Add(halfTransparent(qRgb(0, 0, 0)));
    const QIcon icon = list.Icon(0);

    const QImage normal = icon.pixmap(QSize(16, 16), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    ASSERT_EQ(normal.size(), QSize(16, 16));
    ASSERT_EQ(disabled.size(), QSize(16, 16));
    EXPECT_EQ(normal.pixel(12, 8), qRgb(0, 0, 0));
    EXPECT_EQ(disabled.pixel(12, 8), qRgb(38, 38, 38));
    EXPECT_EQ(qAlpha(normal.pixel(3, 8)), 0);
    EXPECT_EQ(qAlpha(disabled.pixel(3, 8)), 0);
    EXPECT_EQ(list.DisabledBitmap().pixel(0, 0), Magenta);
}

// Once its list is deleted, the icon's pixmap is transparent even where the image was opaque.
TEST_F(TQVImageListTest, AnIconOutlivingItsListDrawsNothing)
{
    auto *owned = new TQVImageList;
    owned->Add(halfTransparent(qRgb(0, 0, 0)));
    const QIcon icon = owned->Icon(0);
    delete owned;
    EXPECT_EQ(qAlpha(icon.pixmap(QSize(16, 16), QIcon::Normal).toImage().pixel(12, 8)), 0);
}

// With one image, indexes -1 and 1 paint nothing and create no cache; a 16 x 15 image raises a
// MorvaneError naming its size, and Count stays 1.
TEST_F(TQVImageListTest, BadIndexDrawsNothingAndBadSizeIsRefused)
{
    list.Add(halfTransparent(qRgb(0, 0, 0)));
    for (int index : {-1, 1}) {
        const QImage canvas = drawn(list, index, false);
        EXPECT_EQ(canvas.pixel(2 + 12, 3 + 5), Background);
    }
    EXPECT_TRUE(list.DisabledBitmap().isNull());

    try {
        list.Add(QImage(16, 15, QImage::Format_ARGB32));
        FAIL() << "a 16 x 15 image was accepted";
    } catch (const MorvaneError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("16 x 15"))) << e.what();
    }
    EXPECT_EQ(list.Count(), 1);
}

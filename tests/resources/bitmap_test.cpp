// SPDX-License-Identifier: GPL-3.0-or-later
// The face sheet read where it lies gives, part by part, exactly what decoding it gives; what
// it cannot read in place it refuses, so that the caller decodes it.
#include "resources/resources.h"

#include <QResource>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BitmapInPlace, EveryPartOfTheCompiledBitmapsIsWhatDecodingGives)
{
    for (const QString &path : {Resource::CardSet, Resource::CardBack}) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<Resource::TBitmapInPlace> bitmap = Resource::TBitmapInPlace::open(path);
        ASSERT_TRUE(bitmap.has_value()) << "not readable in place";
        const QImage decoded = Resource::Picture(path);
        ASSERT_EQ(decoded.format(), QImage::Format_Indexed8);
        ASSERT_EQ(bitmap->size(), decoded.size());
        const QSize card(73, 97);
        // Every cell of the sheet, odd and even columns at both edges, and the whole picture.
        std::vector<QRect> parts = {decoded.rect(), QRect(1, 0, 3, 2), QRect(0, decoded.height() - 1, 2, 1),
                                    QRect(decoded.width() - 3, 5, 3, 7)};
        for (int y = 0; y + card.height() <= decoded.height(); y += card.height())
            for (int x = 0; x + card.width() <= decoded.width(); x += card.width())
                parts.emplace_back(QPoint(x, y), card);
        for (const QRect &part : parts) {
            const QImage region = bitmap->region(part);
            EXPECT_EQ(region.colorTable(), decoded.colorTable());
            EXPECT_EQ(region, decoded.copy(part)) << part.x() << "," << part.y() << " " << part.width() << "x"
                                                  << part.height();
        }
    }
}

// A bitmap whose header is cut short or says something else is left to the decoder.
TEST(BitmapInPlace, WhatCannotBeReadInPlaceIsRefused)
{
    const QResource sheet(Resource::CardSet);
    ASSERT_TRUE(sheet.isValid());
    const QByteArray bytes(reinterpret_cast<const char *>(sheet.data()), qsizetype(sheet.size()));
    const auto readable = [](const QByteArray &file) {
        return Resource::TBitmapInPlace::fromBytes(reinterpret_cast<const uchar *>(file.constData()), file.size())
            .has_value();
    };
    ASSERT_TRUE(readable(bytes));

    struct Case {
        const char *name;
        int offset;
        QByteArray value; // written at offset; empty: the file is cut at offset
    };
    const Case cases[] = {
        {"not a bitmap", 0, "PN"},
        {"cut in the header", 30, {}},
        {"cut in the pixels", int(bytes.size()) - 1, {}},
        {"24 bits a pixel", 28, QByteArray("\x18\x00", 2)},
        {"run-length compressed", 30, QByteArray("\x02\x00\x00\x00", 4)},
        {"no width", 18, QByteArray(4, '\0')},
        {"no height", 22, QByteArray(4, '\0')},
        {"pixels said to start inside the colours", 10, QByteArray("\x40\x00\x00\x00", 4)},
    };
    for (const Case &c : cases) {
        QByteArray changed = c.value.isEmpty() ? bytes.left(c.offset) : bytes;
        if (!c.value.isEmpty())
            changed.replace(c.offset, c.value.size(), c.value);
        EXPECT_FALSE(readable(changed)) << c.name;
    }
    EXPECT_FALSE(Resource::TBitmapInPlace::open(Resource::MenuExit).has_value()) << "a PNG file";
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/error.h"
#include "resources/resources.h"
#include "tools/artgen/artwork.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtMath>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Size of one card in pixels at 1x; it matches the first entry of Scales and the mask's size.
constexpr int CardW = 73;
constexpr int CardH = 97;

// QRect's right and bottom are the last pixel inside, so every point returned is a readable pixel
// of an image with this rect.
std::array<QPoint, 4> Corners(const QRect &r)
{
    return {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
}

// The sheet holds 13 values across and 4 suits down; at 1x value 2 of suit 1 starts at (146, 97).
QRect Cell(int value, int suit, QSize card = {CardW, CardH})
{
    return QRect(QPoint(value * card.width(), suit * card.height()), card);
}

// The scales the card pictures come at, and a card's size in pixels at each.
const struct PictureScale {
    qreal scale;
    QSize card;
} Scales[] = {{1, {73, 97}}, {1.5, {110, 146}}, {2, {146, 194}}};

// The header fields of a BMP file that QImage does not tell, or nothing if it is no BMP file.
struct BmpFile {
    // The whole file is kept so StoredBit can read pixel bits straight from it after the header
    // fields are taken.
    QByteArray bytes;
    int bitsPerPixel = 0;
    int width = 0;
    int height = 0;
    qsizetype pixelsOffset = 0;
};

// A file that cannot be opened, is shorter than the 54 bytes of the BMP file and info headers, or
// does not start with "BM" gives the default value, whose bitsPerPixel is 0.
BmpFile ReadBmp(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    BmpFile bmp{file.readAll()};
    if (bmp.bytes.size() < 54 || !bmp.bytes.startsWith("BM"))
        return {};
    const char *data = bmp.bytes.constData();
    // The header fields are little-endian, read from their fixed BMP offsets.
    bmp.pixelsOffset = qFromLittleEndian<quint32>(data + 10);
    bmp.width = qFromLittleEndian<qint32>(data + 18);
    bmp.height = qFromLittleEndian<qint32>(data + 22);
    bmp.bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
    return bmp;
}

// The stored bit of pixel (x, y) of a 1-bit BMP file, whose rows run bottom-up.
int StoredBit(const BmpFile &bmp, int x, int y)
{
    // Each row is padded to a multiple of 4 bytes: a width of 73 bits takes (73 + 31) / 32 = 3
    // words, so 12 bytes.
    const int stride = (bmp.width + 31) / 32 * 4;
    // The row is flipped because rows are stored bottom-up: with height 97, y = 0 is the 97th
    // stored row.
    const qsizetype at = bmp.pixelsOffset + qsizetype(bmp.height - 1 - y) * stride + x / 8;
    // The leftmost pixel of each byte sits in its highest bit, hence the shift by 7 - x % 8.
    return (uchar(bmp.bytes.at(at)) >> (7 - x % 8)) & 1;
}

// Any colour a pip or letter is drawn in, red or black, as against the paper.
bool IsInk(QRgb c) { return qGray(c) < 160; }

// Red ink has a strong red channel and weak green and blue; IsDark needs every channel under 100,
// so no pixel can be both red and dark.
bool IsRed(QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; }

bool IsDark(QRgb c) { return qMax(qMax(qRed(c), qGreen(c)), qBlue(c)) < 100; }

// Separate marks (4-connected groups of ink pixels) inside `area`.
int CountMarks(const QImage &image, const QRect &area)
{
    // The seen flags cover only the area, indexed from its top-left corner, so each ink pixel is
    // claimed by exactly one mark.
    std::vector<bool> seen(size_t(area.width() * area.height()), false);
    auto index = [&](QPoint p) {
        return size_t((p.y() - area.top()) * area.width() + p.x() - area.left());
    };
    int marks = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (seen[index({x, y})] || !IsInk(image.pixel(x, y)))
                continue;
            // An unseen ink pixel starts a new mark; the flood fill from it, using an explicit
            // stack, claims every ink pixel joined to it by edges, so diagonal contact does not
            // join two marks.
            ++marks;
            std::vector<QPoint> todo{{x, y}};
            seen[index({x, y})] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + step;
                    // Neighbours outside the area are not followed, so a mark cut by the area's
                    // edge counts only its inside part.
                    if (area.contains(n) && !seen[index(n)] && IsInk(image.pixel(n))) {
                        seen[index(n)] = true;
                        todo.push_back(n);
                    }
                }
            }
        }
    return marks;
}

} // namespace

// The set is 13 cards of 73 by 4 of 97, giving 949 by 388; its 4-bit pixels load as an 8-bit
// indexed image with 16 colours, while the 1-bit mask loads as Mono.
TEST(Artwork, CardPicturesAreBmpFilesOfTheirSizeAndDepth)
{
    const struct {
        QString path;
        QSize size;
        int bitsPerPixel;
        QImage::Format format;
        int colours;
    } cases[] = {
        {Resource::CardSet, {949, 388}, 4, QImage::Format_Indexed8, 16},
        {Resource::CardBack, {73, 97}, 8, QImage::Format_Indexed8, 256},
        {Resource::CardMask, {73, 97}, 1, QImage::Format_Mono, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The format is checked through the image reader, and the header's bit depth is checked
        // separately because QImage widens 4-bit pictures when it loads them.
        EXPECT_EQ(QImageReader(c.path).format(), "bmp");
        EXPECT_EQ(ReadBmp(c.path).bitsPerPixel, c.bitsPerPixel);
        const QImage image(c.path);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.colorCount(), c.colours);
    }
}

TEST(Artwork, LargerCardPicturesArePngFilesOfTheirScale)
{
    for (const PictureScale &at : Scales) {
        // The 1x pictures are the BMP files checked in the test above, so only the larger scales
        // are taken here.
        if (at.scale == 1)
            continue;
        const struct {
            QString path;
            QSize size;
            QImage::Format format;
            int colours;
        } cases[] = {
            {Resource::CardSet, {13 * at.card.width(), 4 * at.card.height()}, QImage::Format_Indexed8, 16},
            {Resource::CardBack, at.card, QImage::Format_Indexed8, 256},
            {Resource::CardMask, at.card, QImage::Format_Mono, 2},
        };
        for (const auto &c : cases) {
            // AtScale gives the name of the larger picture for a scale, which must be a PNG
            // keeping the 1x picture's palette size and format.
            const QString path = Resource::AtScale(c.path, at.scale);
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(QImageReader(path).format(), "png");
            const QImage image(path);
            EXPECT_EQ(image.size(), c.size);
            EXPECT_EQ(image.format(), c.format);
            EXPECT_EQ(image.colorCount(), c.colours);
        }
    }
}

TEST(Artwork, EveryFaceAndTheBackAreBlackWhereTheMaskShowsWhatLiesBeneath)
{
    for (const PictureScale &at : Scales) {
        SCOPED_TRACE(testing::Message() << "scale " << at.scale);
        const QImage sheet(Resource::AtScale(Resource::CardSet, at.scale));
        const QImage back(Resource::AtScale(Resource::CardBack, at.scale));
        const QImage mask(Resource::AtScale(Resource::CardMask, at.scale));
        ASSERT_FALSE(sheet.isNull() || back.isNull() || mask.isNull());
        ASSERT_EQ(mask.size(), at.card);
        int maskedPixels = 0;
        for (int y = 0; y < at.card.height(); ++y)
            for (int x = 0; x < at.card.width(); ++x) {
                // A black mask pixel means the card is drawn there; any other pixel is where the
                // table shows through, and there every face and the back must be black.
                if (mask.pixel(x, y) == qRgb(0, 0, 0))
                    continue;
                ++maskedPixels;
                for (int suit = 0; suit < 4; ++suit)
                    for (int value = 0; value < 13; ++value)
                        ASSERT_EQ(sheet.pixel(Cell(value, suit, at.card).topLeft() + QPoint(x, y)), qRgb(0, 0, 0))
                            << "value " << value << " suit " << suit << " at " << x << ", " << y;
                ASSERT_EQ(back.pixel(x, y), qRgb(0, 0, 0)) << x << ", " << y;
            }
        // The four corners, each a square as wide as a pixel at this scale.
        const int corner = qCeil(at.scale);
        EXPECT_EQ(maskedPixels, 4 * corner * corner);
        for (QPoint p : Corners(mask.rect()))
            EXPECT_EQ(mask.pixel(p), qRgb(255, 255, 255));
        // Inside the border the back is a picture, not black.
        EXPECT_NE(back.pixel(at.card.width() / 2, at.card.height() / 2), qRgb(0, 0, 0));
    }
}

TEST(Artwork, FacesAreDistinctWithRedIndicesForRedSuitsOnly)
{
    for (const PictureScale &at : Scales) {
        const QImage sheet(Resource::AtScale(Resource::CardSet, at.scale));
        ASSERT_FALSE(sheet.isNull());
        // The top-left index, in pixels of the card at 1x.
        const QRect index = QRectF(2 * at.scale, 2 * at.scale, 11 * at.scale, 24 * at.scale).toAlignedRect();
        std::vector<QImage> faces;
        for (int suit = 0; suit < 4; ++suit)
            for (int value = 0; value < 13; ++value) {
                SCOPED_TRACE(testing::Message() << "scale " << at.scale << " value " << value << " suit " << suit);
                const QImage face = sheet.copy(Cell(value, suit, at.card));
                // Each face is compared with every face before it, so any two equal cards among
                // the 52 fail.
                for (const QImage &other : faces)
                    EXPECT_NE(face, other);
                faces.push_back(face);

                // Clubs and Spades in black, Diamonds and Hearts in red.
                int red = 0, dark = 0;
                for (int y = index.top(); y <= index.bottom(); ++y)
                    for (int x = index.left(); x <= index.right(); ++x) {
                        red += IsRed(face.pixel(x, y));
                        dark += IsDark(face.pixel(x, y));
                    }
                // Suits 1 and 2 are the red ones; the required count grows with the area, for
                // example more than 45 red pixels at 1.5x, and the other colour must not appear at
                // all.
                if (suit == 1 || suit == 2) {
                    EXPECT_GT(red, 20 * at.scale * at.scale);
                    EXPECT_EQ(dark, 0);
                } else {
                    EXPECT_GT(dark, 20 * at.scale * at.scale);
                    EXPECT_EQ(red, 0);
                }
            }
    }
}

TEST(Artwork, AceToTenShowAsManyPipsAsTheirRank)
{
    for (const PictureScale &at : Scales) {
        const QImage sheet(Resource::AtScale(Resource::CardSet, at.scale));
        ASSERT_FALSE(sheet.isNull());
        // Between the two corner indices, inside the border: the pixels wholly inside
        // (14, 1) .. (CardW - 14, CardH - 1) at 1x.
        const QRect pipArea(QPoint(qCeil(14 * at.scale), qCeil(1 * at.scale)),
                            QPoint(qFloor((CardW - 14) * at.scale) - 1, qFloor((CardH - 1) * at.scale) - 1));
        for (int suit = 0; suit < 4; ++suit)
            for (int value = 0; value < 10; ++value)
                EXPECT_EQ(CountMarks(sheet, pipArea.translated(Cell(value, suit, at.card).topLeft())), value + 1)
                    << "scale " << at.scale << " value " << value << " suit " << suit;
    }
}

TEST(Artwork, MaskIsZeroExceptForFourCornerOnesThatReadWhite)
{
    // The raw bits are read as well as the decoded image, so a palette that maps the bits the
    // other way round still fails.
    const BmpFile bmp = ReadBmp(Resource::CardMask);
    ASSERT_EQ(bmp.bitsPerPixel, 1);
    const QImage mask(Resource::CardMask);
    ASSERT_EQ(mask.size(), QSize(CardW, CardH));
    const auto corners = Corners(mask.rect());
    for (int y = 0; y < CardH; ++y)
        for (int x = 0; x < CardW; ++x) {
            const bool corner =
                std::find(corners.begin(), corners.end(), QPoint(x, y)) != corners.end();
            // A corner pixel stores 1 and reads white, and every other pixel stores 0 and reads
            // black.
            EXPECT_EQ(StoredBit(bmp, x, y), corner ? 1 : 0) << x << "," << y;
            EXPECT_EQ(mask.pixel(x, y), corner ? qRgb(255, 255, 255) : qRgb(0, 0, 0))
                << x << "," << y;
        }
}

TEST(Artwork, MenuPicturesAndIconsAreDrawnOnATransparentGround)
{
    // The menu pictures are 16 pixels square, and each icon file is as wide as the number in its
    // name.
    std::vector<std::pair<QString, int>> cases = {{Resource::MenuExit, 16},
                                                  {Resource::MenuAbout, 16}};
    for (int size : {16, 24, 32, 48, 64, 256})
        cases.emplace_back(QStringLiteral(":/icon/morvane-%1.png").arg(size), size);
    for (const auto &[path, size] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(QImageReader(path).format(), "png");
        const QImage image(path);
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.depth(), 32);
        EXPECT_TRUE(image.hasAlphaChannel());
        // The corners must be fully transparent while more than a third of the pixels are fully
        // opaque: at 16 pixels that is more than 85 of 256.
        for (QPoint p : Corners(image.rect()))
            EXPECT_EQ(qAlpha(image.pixel(p)), 0);
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        EXPECT_GT(opaque, size * size / 3);
    }

    // The larger menu pictures are their 16-pixel picture times the scale: 24 and 32 pixels.
    for (qreal scale : {1.5, 2.0})
        for (const QString &path : {Resource::MenuExit, Resource::MenuAbout}) {
            const QImage image(Resource::AtScale(path, scale));
            EXPECT_EQ(image.size(), QSize(16, 16) * scale) << path.toStdString() << " at " << scale;
            EXPECT_TRUE(image.hasAlphaChannel());
        }

    // Every size at 1x, 1.5x and 2x, for the desktop's icon theme; the icon knows its sizes
    // without listing the folder, so each must name a picture that is there, and the other
    // way round.
    const QList<QSize> sizes = Resource::ProgramIcon(512).availableSizes();
    // Sizes such as 36, 72, 96 and 512 are the 1.5x and 2x forms of smaller sizes, so the icon
    // must offer each.
    for (int size : {16, 24, 32, 36, 48, 64, 72, 96, 128, 256, 512})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    QStringList named;
    for (const QSize size : sizes) {
        EXPECT_EQ(QImage(QStringLiteral(":/icon/morvane-%1.png").arg(size.width())).size(), size);
        named << QStringLiteral("morvane-%1.png").arg(size.width());
    }
    // Both lists are sorted before they are compared, so their order does not matter, but a file
    // in the resource folder that the icon does not name, or the other way round, fails.
    QStringList compiled = QDir(QStringLiteral(":/icon")).entryList(QDir::Files);
    named.sort();
    compiled.sort();
    EXPECT_EQ(named, compiled);
    // The window icon is built with an upper bound and must offer no size above it.
    for (const QSize size : Resource::ProgramIcon(Resource::WindowIconMaxSize).availableSizes())
        EXPECT_LE(size.width(), Resource::WindowIconMaxSize);
}

TEST(Artwork, GeneratorWritesTheSameFilesEveryTime)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    // Two runs into separate folders must give identical bytes, so anything that changes between
    // runs, such as a time stamp, would fail here.
    Artwork::WriteResources(first.path());
    Artwork::WriteResources(second.path());

    const QStringList files = {
        QStringLiteral("cards/CARDSET.bmp"),   QStringLiteral("cards/CARDBACK.bmp"),
        QStringLiteral("cards/CARDMASK.bmp"),  QStringLiteral("menu/MENU_EXIT.png"),
        QStringLiteral("menu/MENU_ABOUT.png"), QStringLiteral("icon/morvane-16.png"),
        QStringLiteral("icon/morvane-256.png"), QStringLiteral("icon/morvane.svg"),
        QStringLiteral("cards/CARDBACK@1.5x.png"), QStringLiteral("cards/CARDMASK@2x.png"),
        QStringLiteral("menu/MENU_EXIT@2x.png")};
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile a(first.filePath(name)), b(second.filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray bytes = a.readAll();
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, b.readAll());
    }
    // The scalable icon is a well-formed picture on the bitmaps' 64-unit canvas.
    QFile svg(first.filePath(QStringLiteral("icon/morvane.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QStringLiteral("svg"));
    EXPECT_EQ(xml.attributes().value("viewBox"), QStringLiteral("0 0 64 64"));
    int paths = 0;
    while (!xml.atEnd())
        paths += xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("path");
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(paths, 3); // one suit on each card of the fan
    // What the generator writes is what the program reads back.
    EXPECT_EQ(QImage(first.filePath(QStringLiteral("cards/CARDSET.bmp"))), Artwork::CardSet());
    // The program's larger pictures are the generator's, under the names the program asks for.
    for (qreal scale : {1.5, 2.0}) {
        // Comparing decoded images rather than bytes checks the pixels and palette that the
        // program sees.
        EXPECT_EQ(QImage(Resource::AtScale(Resource::CardBack, scale)), Artwork::CardBack(scale)) << scale;
        EXPECT_EQ(QImage(Resource::AtScale(Resource::CardMask, scale)), Artwork::CardMask(scale)) << scale;
    }
}

TEST(Artwork, WritingWhereNoFolderCanBeMadeNamesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file named "cards" stops the generator from making the folder it needs.
    QFile blocker(dir.filePath(QStringLiteral("cards")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder must go
    blocker.close();
    try {
        Artwork::WriteResources(dir.path());
        // FAIL ends the test at once, so it is reached only when WriteResources returns without
        // throwing.
        FAIL() << "no error raised";
    } catch (const MorvaneError &e) {
        // The message must name the first file that cannot be written, by its full path under the
        // temporary folder.
        EXPECT_TRUE(e.message().contains(dir.filePath(QStringLiteral("cards/CARDSET.bmp"))))
            << e.what();
    }
}

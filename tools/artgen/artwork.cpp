// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/artwork.h"

#include "base/error.h"
#include "tools/artgen/faces.h"
#include "tools/artgen/palette.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QtMath>

namespace {

void Save(const QImage &image, const QString &fileName, const char *format)
{
    // Creates the parent folder first; failing either to create it or to encode the picture raises
    // an error naming the file.
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()) || !image.save(fileName, format))
        throw MorvaneError(QStringLiteral("Cannot write the picture \"%1\".").arg(fileName));
}

void SaveText(const QByteArray &text, const QString &fileName)
{
    // QSaveFile replaces the target only on commit, so a failed or short write leaves any earlier
    // file in place.
    QSaveFile file(fileName);
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
        file.write(text) != text.size() || !file.commit())
        throw MorvaneError(QStringLiteral("Cannot write the picture \"%1\".").arg(fileName));
}

} // namespace

namespace Artwork {

QImage CardSet(double scale)
{
    const QSize cell = CardSizeAt(scale);
    // Thirteen value columns by four suit rows, each one card cell; the cell size comes from
    // CardSizeAt for this scale.
    QImage sheet(13 * cell.width(), 4 * cell.height(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 0; value < 13; ++value)
            painter.drawImage(value * cell.width(), suit * cell.height(),
                              DrawFace(TCardValue(value), TCardSuit(suit), scale));
    painter.end();
    // The finished sheet is reduced to the face palette, with FaceEdgeColours passed to Quantized
    // alongside it.
    return Quantized(sheet, FacePalette(), FaceEdgeColours);
}

QImage CardBack(double scale)
{
    const QList<QRgb> palette = BackPalette();
    // The back is reduced to its own palette, with the palette's full size passed as the colour
    // count.
    return Quantized(DrawBack(scale), palette, int(palette.size()));
}

QImage CardMask(double scale)
{
    const QSize size = CardSizeAt(scale);
    QImage mask = BlankImage(size, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // The corner pixel of the card covers this many pixels each way.
    const int corner = qCeil(scale);
    for (int y = 0; y < corner; ++y)
        for (int x = 0; x < corner; ++x)
            for (QPoint at : {QPoint(x, y), QPoint(size.width() - 1 - x, y),
                              QPoint(x, size.height() - 1 - y),
                              QPoint(size.width() - 1 - x, size.height() - 1 - y)})
                mask.setPixel(at, 1);
    // The mask is two-colour with index 1 mapped to white; only the corner blocks are set
    // explicitly here.
    return mask;
}

QImage Preview()
{
    constexpr int margin = 8, scale = 2;
    const QImage sheet = CardSet(scale);
    const QImage back = CardBack(scale);
    // Margins are scaled with the cards: three horizontal gaps (left, between the sheet and the
    // back, right) and two vertical ones, each 16 pixels at scale 2.
    QImage preview(sheet.width() + scale * 3 * margin + back.width(),
                   sheet.height() + scale * 2 * margin, QImage::Format_RGB32);
    preview.fill(QColor::fromRgb(TableGreen));
    QPainter painter(&preview);
    painter.drawImage(scale * margin, scale * margin, sheet);
    painter.drawImage(scale * 2 * margin + sheet.width(), scale * margin, back);
    return preview;
}

QString ScaleSuffix(double scale)
{
    // For example, 2 gives "@2x" and 1.5 gives "@1.5x"; scale 1 gets no suffix.
    return scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
}

void WriteResources(const QString &resourceDir)
{
    const QDir dir(resourceDir);
    // Scale-1 pictures keep their plain names and, for the card files, the BMP format; the loop
    // below skips scale 1 so those files are not written twice.
    Save(CardSet(), dir.filePath(QStringLiteral("cards/CARDSET.bmp")), "BMP");
    Save(CardBack(), dir.filePath(QStringLiteral("cards/CARDBACK.bmp")), "BMP");
    Save(CardMask(), dir.filePath(QStringLiteral("cards/CARDMASK.bmp")), "BMP");
    Save(MenuExit(), dir.filePath(QStringLiteral("menu/MENU_EXIT.png")), "PNG");
    Save(MenuAbout(), dir.filePath(QStringLiteral("menu/MENU_ABOUT.png")), "PNG");
    // The larger pictures are PNG files: a tenth of the size of a BMP file for the same pixels.
    for (double scale : Scales) {
        if (scale == 1)
            continue;
        const QString suffix = ScaleSuffix(scale) + QStringLiteral(".png");
        Save(CardSet(scale), dir.filePath(QStringLiteral("cards/CARDSET") + suffix), "PNG");
        Save(CardBack(scale), dir.filePath(QStringLiteral("cards/CARDBACK") + suffix), "PNG");
        Save(CardMask(scale), dir.filePath(QStringLiteral("cards/CARDMASK") + suffix), "PNG");
        Save(MenuExit(scale), dir.filePath(QStringLiteral("menu/MENU_EXIT") + suffix), "PNG");
        Save(MenuAbout(scale), dir.filePath(QStringLiteral("menu/MENU_ABOUT") + suffix), "PNG");
    }
    // One icon file per size, with the size in pixels in its name.
    for (int size : IconSizes)
        Save(ProgramIcon(size), dir.filePath(QStringLiteral("icon/morvane-%1.png").arg(size)),
             "PNG");
    SaveText(ProgramIconSvg(), dir.filePath(QStringLiteral("icon/morvane.svg")));
}

void WritePreview(const QString &fileName) { Save(Preview(), fileName, "PNG"); }

} // namespace Artwork

#include "tools/artgen/artwork.h"

#include "common/error.h"
#include "tools/artgen/faces.h"
#include "tools/artgen/palette.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

namespace {

void Save(const QImage &image, const QString &fileName, const char *format)
{
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()) || !image.save(fileName, format))
        throw MorvaneError(QStringLiteral("Cannot write the picture \"%1\".").arg(fileName));
}

void SaveText(const QByteArray &text, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
        file.write(text) != text.size() || !file.commit())
        throw MorvaneError(QStringLiteral("Cannot write the picture \"%1\".").arg(fileName));
}

} // namespace

namespace Artwork {

QImage CardSet()
{
    QImage sheet(13 * CardWidth, 4 * CardHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 0; value < 13; ++value)
            painter.drawImage(value * CardWidth, suit * CardHeight,
                              DrawFace(TCardValue(value), TCardSuit(suit)));
    painter.end();
    return Quantized(sheet, FacePalette(), FaceEdgeColours);
}

QImage CardBack()
{
    const QList<QRgb> palette = BackPalette();
    return Quantized(DrawBack(), palette, int(palette.size()));
}

QImage CardMask()
{
    QImage mask = BlankImage({CardWidth, CardHeight}, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (QPoint corner : {QPoint(0, 0), QPoint(CardWidth - 1, 0), QPoint(0, CardHeight - 1),
                          QPoint(CardWidth - 1, CardHeight - 1)})
        mask.setPixel(corner, 1);
    return mask;
}

QImage Preview()
{
    constexpr int margin = 8, scale = 2;
    const QImage sheet = CardSet();
    const QImage back = CardBack();
    QImage preview(scale * (sheet.width() + 3 * margin + back.width()),
                   scale * (sheet.height() + 2 * margin), QImage::Format_RGB32);
    preview.fill(QColor::fromRgb(TableGreen));
    QPainter painter(&preview);
    painter.scale(scale, scale);
    painter.drawImage(margin, margin, sheet);
    painter.drawImage(2 * margin + sheet.width(), margin, back);
    return preview;
}

void WriteResources(const QString &resourceDir)
{
    const QDir dir(resourceDir);
    Save(CardSet(), dir.filePath(QStringLiteral("cards/CARDSET.bmp")), "BMP");
    Save(CardBack(), dir.filePath(QStringLiteral("cards/CARDBACK.bmp")), "BMP");
    Save(CardMask(), dir.filePath(QStringLiteral("cards/CARDMASK.bmp")), "BMP");
    Save(MenuExit(), dir.filePath(QStringLiteral("menu/MENU_EXIT.png")), "PNG");
    Save(MenuAbout(), dir.filePath(QStringLiteral("menu/MENU_ABOUT.png")), "PNG");
    for (int size : IconSizes)
        Save(ProgramIcon(size), dir.filePath(QStringLiteral("icon/morvane-%1.png").arg(size)),
             "PNG");
    SaveText(ProgramIconSvg(), dir.filePath(QStringLiteral("icon/morvane.svg")));
}

void WritePreview(const QString &fileName) { Save(Preview(), fileName, "PNG"); }

} // namespace Artwork

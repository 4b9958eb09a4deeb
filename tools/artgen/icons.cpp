#include "tools/artgen/artwork.h"

#include "tools/artgen/palette.h"
#include "tools/artgen/suits.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage Transparent(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The menu pictures are drawn in 16 x 16 units; the 1x picture without any transformation.
void ScaleFrom16(QPainter &painter, double scale)
{
    if (scale != 1)
        painter.scale(scale, scale);
}

} // namespace

namespace Artwork {

QImage MenuExit(double scale)
{
    QImage image = Transparent(qRound(16 * scale));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ScaleFrom16(painter, scale);
    // An open door in its frame...
    painter.setPen(QPen(QColor(60, 40, 20), 1));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRect(QRectF(1.5, 1.5, 8, 13));
    QPainterPath door;
    door.moveTo(1.5, 1.5);
    door.lineTo(6.5, 3.5);
    door.lineTo(6.5, 15.5);
    door.lineTo(1.5, 14.5);
    door.closeSubpath();
    painter.setBrush(QColor(170, 110, 50));
    painter.drawPath(door);
    painter.fillRect(QRect(5, 9, 1, 1), QColor(250, 210, 60));
    // ...and an arrow leading out of it.
    QPainterPath arrow;
    arrow.moveTo(8, 7);
    arrow.lineTo(11, 7);
    arrow.lineTo(11, 4.5);
    arrow.lineTo(15.5, 8.5);
    arrow.lineTo(11, 12.5);
    arrow.lineTo(11, 10);
    arrow.lineTo(8, 10);
    arrow.closeSubpath();
    painter.setPen(QPen(QColor(20, 100, 20), 1));
    painter.setBrush(QColor(60, 180, 60));
    painter.drawPath(arrow);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage MenuAbout(double scale)
{
    QImage image = Transparent(qRound(16 * scale));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ScaleFrom16(painter, scale);
    painter.setPen(QPen(QColor(20, 50, 130), 1));
    painter.setBrush(QColor(50, 100, 210));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(6.5, 2.5, 3, 3));
    painter.drawRect(QRectF(6.5, 6.5, 3, 6));
    painter.drawRect(QRectF(5.5, 6.5, 1, 1));
    painter.drawRect(QRectF(5.5, 12.5, 5, 1));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage ProgramIcon(int size)
{
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64-unit canvas and scaled, so every size shows the same picture.
    painter.scale(size / 64.0, size / 64.0);
    painter.setPen(QPen(QColor(0, 70, 0), 2));
    painter.setBrush(QColor::fromRgb(TableGreen));
    painter.drawEllipse(QRectF(2, 2, 60, 60));

    // A fan of three cards, each covering the right part of the one before it: the two
    // behind show their suit at the left, the front card a large one in its middle.
    const struct {
        double angle;
        TCardSuit suit;
    } fan[] = {{-28, TCardSuit::Spades}, {0, TCardSuit::Diamonds}, {28, TCardSuit::Hearts}};
    for (const auto &card : fan) {
        painter.save();
        painter.translate(32, 54);
        painter.rotate(card.angle);
        const QRectF face(-11, -40, 22, 31);
        painter.setPen(QPen(QColor(40, 40, 40), 1.2));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(face, 2.5, 2.5);
        const bool front = &card == &fan[2];
        QTransform place;
        place.translate(front ? face.center().x() : face.left() + 6.5,
                        front ? face.center().y() : face.top() + 8);
        place.scale(front ? 15 : 9, front ? 15 : 9);
        const QRgb ink = IsRedSuit(card.suit) ? FaceColour::Red : FaceColour::Black;
        painter.fillPath(place.map(SuitPath(card.suit)), QColor::fromRgb(ink));
        painter.restore();
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace Artwork

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/artwork.h"

#include "tools/artgen/palette.h"
#include "tools/artgen/suits.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage Transparent(int size)
{
    // The image is painted in premultiplied form, and each picture is converted to Format_ARGB32
    // only after its painter ends.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The menu pictures are drawn in 16 x 16 units; the 1x picture without any transformation.
void ScaleFrom16(QPainter &painter, double scale)
{
    // At 1x the unit coordinates are used exactly; at 1.5 the 16-unit drawing fills a 24-pixel
    // image.
    if (scale != 1)
        painter.scale(scale, scale);
}

} // namespace

namespace Artwork {

namespace {

// The program icon on a 64-unit canvas: a green disc with a fan of three cards, each covering
// the right part of the one before it; the two behind show their suit at the left, the front
// card a large one in its middle. The bitmaps and the scalable picture are drawn from it.
namespace IconDesign {

const QRectF Disc(2, 2, 60, 60);
constexpr QRgb DiscInk = 0xff004600;
constexpr double DiscPen = 2;
const QPointF FanPivot(32, 54);
// This is relative to the pivot, running x -11 to 11 and y -40 to -9. The card therefore stands
// above FanPivot, and its bottom edge sits at y 45 before any rotation.
const QRectF Face(-11, -40, 22, 31);
constexpr double FaceRadius = 2.5;
constexpr QRgb FaceInk = 0xff282828;
constexpr double FacePen = 1.2;

struct TFanCard {
    double angle;
    TCardSuit suit;
    bool front;
};
// The cards are drawn in array order, so each covers the one before it. Qt turns positive angles
// clockwise, so the front Hearts card leans right.
constexpr TFanCard Fan[] = {{-28, TCardSuit::Spades, false},
                            {0, TCardSuit::Diamonds, false},
                            {28, TCardSuit::Hearts, true}};

// The card's suit symbol in the card's own frame (pivot at the origin, not rotated).
QPainterPath SuitOnCard(const TFanCard &card)
{
    QTransform place;
    // The front card's suit is centred on its face at (0, -24.5) and scaled by 15. A card behind
    // has a smaller one (scale 9) at (-4.5, -32), near its upper left corner, the part the next
    // card leaves uncovered.
    place.translate(card.front ? Face.center().x() : Face.left() + 6.5,
                    card.front ? Face.center().y() : Face.top() + 8);
    place.scale(card.front ? 15 : 9, card.front ? 15 : 9);
    return place.map(SuitPath(card.suit));
}

QRgb SuitInk(const TFanCard &card) { return IsRedSuit(card.suit) ? FaceColour::Red : FaceColour::Black; }

} // namespace IconDesign

} // namespace

QImage MenuExit(double scale)
{
    // qRound keeps the sizes whole: 1.5 gives 24 pixels and 2 gives 32.
    QImage image = Transparent(qRound(16 * scale));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ScaleFrom16(painter, scale);
    // An open door in its frame...
    painter.setPen(QPen(QColor(60, 40, 20), 1));
    painter.setBrush(QColor(250, 250, 250));
    // The door frame is drawn first; the open leaf is filled over its left part.
    painter.drawRect(QRectF(1.5, 1.5, 8, 13));
    QPainterPath door;
    door.moveTo(1.5, 1.5);
    door.lineTo(6.5, 3.5);
    door.lineTo(6.5, 15.5);
    door.lineTo(1.5, 14.5);
    door.closeSubpath();
    painter.setBrush(QColor(170, 110, 50));
    painter.drawPath(door);
    // The doorknob is a single unit on the leaf.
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
    // The painter must end before the image is converted, so that every stroke is in the copy
    // returned.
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
    // A blue disc bearing a white letter i: a dot, a stem, a serif to its left and a foot.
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
    painter.setPen(QPen(QColor::fromRgb(IconDesign::DiscInk), IconDesign::DiscPen));
    painter.setBrush(QColor::fromRgb(TableGreen));
    painter.drawEllipse(IconDesign::Disc);

    for (const auto &card : IconDesign::Fan) {
        painter.save();
        // Translating and then rotating turns each card about the fan's pivot; save and restore
        // keep one card's turn from adding to the next.
        painter.translate(IconDesign::FanPivot);
        painter.rotate(card.angle);
        painter.setPen(QPen(QColor::fromRgb(IconDesign::FaceInk), IconDesign::FacePen));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(IconDesign::Face, IconDesign::FaceRadius, IconDesign::FaceRadius);
        painter.fillPath(IconDesign::SuitOnCard(card), QColor::fromRgb(IconDesign::SuitInk(card)));
        painter.restore();
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray ProgramIconSvg()
{
    // Numbers are written with up to six significant digits, so values such as 2.5 and -28 come
    // out exactly.
    const auto number = [](double value) { return QByteArray::number(value, 'g', 6); };
    // QColor::name gives the "#rrggbb" form that SVG accepts.
    const auto colour = [](QRgb rgb) { return QColor::fromRgb(rgb).name().toLatin1(); };
    const QRectF disc = IconDesign::Disc;
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n";
    // With Disc, this becomes cx 32, cy 32, r 30.
    svg += "  <circle cx=\"" + number(disc.center().x()) + "\" cy=\"" + number(disc.center().y()) + "\" r=\"" +
           number(disc.width() / 2) + "\" fill=\"" + colour(TableGreen) + "\" stroke=\"" +
           colour(IconDesign::DiscInk) + "\" stroke-width=\"" + number(IconDesign::DiscPen) + "\"/>\n";
    const QRectF face = IconDesign::Face;
    for (const auto &card : IconDesign::Fan) {
        // SVG applies this list to a point right to left, rotate then translate, the same order as
        // the painter's translate and rotate in ProgramIcon.
        svg += "  <g transform=\"translate(" + number(IconDesign::FanPivot.x()) + " " +
               number(IconDesign::FanPivot.y()) + ") rotate(" + number(card.angle) + ")\">\n";
        svg += "    <rect x=\"" + number(face.x()) + "\" y=\"" + number(face.y()) + "\" width=\"" +
               number(face.width()) + "\" height=\"" + number(face.height()) + "\" rx=\"" +
               number(IconDesign::FaceRadius) + "\" fill=\"#ffffff\" stroke=\"" + colour(IconDesign::FaceInk) +
               "\" stroke-width=\"" + number(IconDesign::FacePen) + "\"/>\n";
        // The path already carries SuitOnCard's placement, so its coordinates are in the group's
        // frame.
        const QPainterPath suit = IconDesign::SuitOnCard(card);
        QByteArray data;
        for (int i = 0; i < suit.elementCount(); ++i) {
            const QPainterPath::Element e = suit.elementAt(i);
            const QByteArray point = number(e.x) + " " + number(e.y);
            switch (e.type) {
            // Only the first M has no leading space. A cubic's element comes first with its first
            // control point and opens C; the two data elements that follow it add the second
            // control point and the end point.
            case QPainterPath::MoveToElement: data += (data.isEmpty() ? "M" : " M") + point; break;
            case QPainterPath::LineToElement: data += " L" + point; break;
            case QPainterPath::CurveToElement: data += " C" + point; break;
            case QPainterPath::CurveToDataElement: data += " " + point; break;
            }
        }
        svg += "    <path d=\"" + data + "\" fill=\"" + colour(IconDesign::SuitInk(card)) + "\" fill-rule=\"" +
               (suit.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero") + "\"/>\n";
        svg += "  </g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace Artwork

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/faces.h"

#include "base/error.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/suits.h"

#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace Artwork {

namespace {

using namespace FaceColour;

// Pixel centres sit on half units, so a turn about the card's centre maps pixels onto pixels
// and the lower half of every face is the exact mirror of the upper half.
const QPointF CardCentre(CardWidth / 2.0, CardHeight / 2.0);

QColor Ink(TCardSuit suit) { return QColor::fromRgb(IsRedSuit(suit) ? Red : Black); }

// Runs draw turned by 180 degrees about the card's centre.
template <class Draw>
void Turned(QPainter &painter, Draw draw)
{
    // Translating by the full card size and then turning 180 degrees maps (x, y) to (73 - x, 97 -
    // y), a point reflection about CardCentre (36.5, 48.5); for example, the index at (7.5, 13)
    // lands at (65.5, 84). The save and restore keep the turn from reaching any drawing that
    // follows.
    painter.save();
    painter.translate(CardWidth, CardHeight);
    painter.rotate(180);
    draw();
    painter.restore();
}

// Runs draw as it is and turned, for the two ends of a card.
template <class Draw>
void BothEnds(QPainter &painter, Draw draw)
{
    // The upright pass runs first and the turned pass second, and draw is called both times.
    // Anything it changes on the painter must be undone inside it, as DrawCourt's lambda does with
    // its own save and restore.
    draw();
    Turned(painter, draw);
}

void FillSuit(QPainter &painter, TCardSuit suit, QPointF centre, double size)
{
    // The point is scaled by size first and then moved to centre, so SuitPath's origin ends up at
    // centre and its units are multiplied by size.
    QTransform place;
    place.translate(centre.x(), centre.y());
    place.scale(size, size);
    painter.fillPath(place.map(SuitPath(suit)), Ink(suit));
}

QFont RankFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    // Font merging is turned off so that no glyph comes from another font. QFontInfo then reports
    // the family actually matched, and anything other than bold DejaVu Sans stops the run rather
    // than letting the faces be drawn in a fallback font.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontInfo info(font);
    if (info.family() != font.family() || !info.bold())
        throw MorvaneError(QStringLiteral("The font \"DejaVu Sans\" Bold is not installed; the "
                                          "card faces cannot be drawn (found \"%1\").")
                               .arg(info.family()));
    return font;
}

// The outline of text whose baseline centre is at `anchor`, squeezed sideways to maxWidth.
QPainterPath TextPath(const QString &text, const QFont &font, QPointF anchor, double maxWidth)
{
    QPainterPath path;
    // With addText at (0, 0), the baseline lies on y = 0, so anchor.y() becomes the baseline.
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // Text is only ever narrowed, never widened. For example, an outline 14 units wide with
    // maxWidth 11 gives a squeeze of 11 / 14, about 0.79.
    const double squeeze = box.width() > maxWidth ? maxWidth / box.width() : 1.0;
    // The steps apply last to first: centre the box horizontally on x = 0, squeeze about that
    // centre, then move to the anchor.
    QTransform place;
    place.translate(anchor.x(), anchor.y());
    place.scale(squeeze, 1);
    place.translate(-box.center().x(), 0);
    return place.map(path);
}

QString RankText(TCardValue value)
{
    static const std::array<const char *, 13> texts = {"A", "2", "3", "4", "5", "6", "7",
                                                       "8", "9", "10", "J", "Q", "K"};
    // The table runs Ace .. King and is indexed by the value's number, so it depends on TCardValue
    // keeping that order.
    return QString::fromLatin1(texts[size_t(value)]);
}

void DrawBody(QPainter &painter)
{
    // This is drawn before antialiasing is switched on, so the one-unit black border and corner
    // pixels keep hard edges.
    painter.fillRect(0, 0, CardWidth, CardHeight, QColor::fromRgb(Black));
    painter.fillRect(1, 1, CardWidth - 2, CardHeight - 2, QColor::fromRgb(White));
    // The black pixel inside each corner rounds the card off.
    for (QPoint corner : {QPoint(1, 1), QPoint(CardWidth - 2, 1), QPoint(1, CardHeight - 2),
                          QPoint(CardWidth - 2, CardHeight - 2)})
        painter.fillRect(QRect(corner, QSize(1, 1)), QColor::fromRgb(Black));
}

void DrawIndex(QPainter &painter, const QFont &font, TCardValue value, TCardSuit suit)
{
    // The rank's baseline is at y = 13 and the small suit is centred below it at y = 20, both on
    // the pixel-centre column x = 7.5. The turned copy puts them at (65.5, 84) and (65.5, 77).
    painter.fillPath(TextPath(RankText(value), font, QPointF(7.5, 13), 11), Ink(suit));
    FillSuit(painter, suit, QPointF(7.5, 20), 8);
}

// Pip places for Two .. Ten: a column (-1, 0, 1) and a height from 0 (top row) to 1 (bottom).
struct Pip {
    // The column is multiplied by columnStep (15) to give the offset from the card's centre line.
    int column;
    double row;
};

const std::vector<Pip> &PipLayout(TCardValue value)
{
    static const std::array<std::vector<Pip>, 9> layouts = {{
        {{0, 0}, {0, 1}},
        {{0, 0}, {0, 0.5}, {0, 1}},
        {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {0, 0.75}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {-1, 1 / 3.0}, {1, 1 / 3.0}, {0, 0.5}, {-1, 2 / 3.0}, {1, 2 / 3.0},
         {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 1 / 6.0}, {-1, 1 / 3.0}, {1, 1 / 3.0}, {-1, 2 / 3.0},
         {1, 2 / 3.0}, {0, 5 / 6.0}, {-1, 1}, {1, 1}},
    }};
    // There are nine layouts, Two first, so only Two .. Ten may be passed; DrawFace sends Ace and
    // the court cards elsewhere.
    return layouts[size_t(value) - size_t(TCardValue::Two)];
}

void DrawPips(QPainter &painter, TCardValue value, TCardSuit suit)
{
    // The rows span y 15.5 to 81.5, which is 66 units.
    constexpr double columnStep = 15, top = 15.5, bottom = CardHeight - top, size = 14;
    for (const Pip &pip : PipLayout(value)) {
        // A pip of the lower half is its upper-half partner turned about the card's centre, so
        // that it stands on its head as on a printed card.
        const bool lower = pip.row > 0.5;
        const double row = lower ? 1 - pip.row : pip.row;
        // The column is negated for the lower half because the turn also mirrors x. A lower pip in
        // column 1 is placed at 21.5 and turned to 73 - 21.5 = 51.5, which is 36.5 + 15.
        const QPointF at(CardCentre.x() + (lower ? -pip.column : pip.column) * columnStep,
                         qFloor(top + row * (bottom - top)) + 0.5);
        if (lower)
            Turned(painter, [&] { FillSuit(painter, suit, at, size); });
        else
            FillSuit(painter, suit, at, size);
    }
}

void DrawAce(QPainter &painter, TCardSuit suit)
{
    // The spade is given a larger size (38) than the other three suits (30).
    FillSuit(painter, suit, CardCentre, suit == TCardSuit::Spades ? 38 : 30);
}

// Court cards: a framed picture, the upper half a figure and the lower half its mirror.
const QRect CourtFrame(14, 10, CardWidth - 28, CardHeight - 20);
// Integer division gives 48. The divider is pixel row 48, and each half's clip stops just short of
// it.
constexpr int MiddleRow = CardHeight / 2;

// Shapes use coordinates on half units, so this one-unit pen covers exactly one pixel row or
// column at 1x.
QPen Outline() { return QPen(QColor::fromRgb(Black), 1); }

void Dot(QPainter &painter, int x, int y, QRgb colour)
{
    painter.fillRect(QRect(x, y, 1, 1), QColor::fromRgb(colour));
}

void DrawShape(QPainter &painter, const QPainterPath &shape, QRgb fill)
{
    painter.setPen(Outline());
    painter.setBrush(QColor::fromRgb(fill));
    painter.drawPath(shape);
}

void DrawRobe(QPainter &painter, QRgb robe, QRgb trim)
{
    QPainterPath body;
    // The robe is drawn down to MiddleRow + 1, past the clip, so it meets the divider with no gap.
    body.moveTo(19.5, MiddleRow + 1);
    body.lineTo(19.5, 41);
    body.cubicTo(19.5, 36, 24, 33.5, 30, 33.5);
    body.lineTo(43, 33.5);
    body.cubicTo(49, 33.5, 53.5, 36, 53.5, 41);
    body.lineTo(53.5, MiddleRow + 1);
    // The inner edges of the sleeves.
    body.moveTo(25.5, 39);
    body.lineTo(25.5, MiddleRow + 1);
    body.moveTo(47.5, 39);
    body.lineTo(47.5, MiddleRow + 1);
    DrawShape(painter, body, robe);
    painter.setPen(Outline());
    painter.setBrush(QColor::fromRgb(trim));
    // The trim runs from y 33.5 down to 48.5, just beyond the clip's lower edge.
    painter.drawRect(QRectF(33.5, 33.5, 6, MiddleRow - 33));
}

void DrawFaceOval(QPainter &painter)
{
    painter.setPen(Outline());
    painter.setBrush(QColor::fromRgb(Skin));
    // The neck is drawn before the head so that the oval covers its top edge.
    painter.drawRect(QRectF(34.5, 29.5, 4, 4)); // neck
    painter.drawEllipse(QPointF(36.5, 24.5), 5.5, 6.5);
    Dot(painter, 34, 23, Black);
    Dot(painter, 38, 23, Black);
    Dot(painter, 36, 27, Red);
}

void DrawKingHalf(QPainter &painter)
{
    DrawRobe(painter, Red, Gold);
    QPainterPath ermine;
    // The ermine collar is drawn after the robe so it covers the shoulders' upper edge.
    ermine.addRoundedRect(QRectF(23.5, 32.5, 26, 5), 2.5, 2.5);
    DrawShape(painter, ermine, White);
    for (int x : {26, 30, 43, 47})
        Dot(painter, x, 35, Black);
    DrawFaceOval(painter);
    // The beard is drawn after the face and covers its lower part, so a mouth is dotted onto it
    // again afterwards.
    QPainterPath beard;
    beard.moveTo(31, 24);
    beard.cubicTo(31, 33, 34, 36, 36.5, 37);
    beard.cubicTo(39, 36, 42, 33, 42, 24);
    beard.cubicTo(41, 28.5, 32, 28.5, 31, 24);
    DrawShape(painter, beard, Brown);
    Dot(painter, 36, 28, Red);
    QPainterPath crown;
    crown.moveTo(30.5, 20.5);
    crown.lineTo(29.5, 12.5);
    crown.lineTo(33, 16);
    crown.lineTo(36.5, 11.5);
    crown.lineTo(40, 16);
    crown.lineTo(43.5, 12.5);
    crown.lineTo(42.5, 20.5);
    crown.closeSubpath();
    DrawShape(painter, crown, Gold);
    Dot(painter, 33, 18, Red);
    Dot(painter, 36, 18, Blue);
    Dot(painter, 39, 18, Red);
    // The sceptre.
    painter.fillRect(QRect(50, 20, 2, MiddleRow - 20), QColor::fromRgb(Brown));
    painter.setPen(Outline());
    painter.setBrush(QColor::fromRgb(Gold));
    painter.drawEllipse(QPointF(51, 18), 3, 3);
}

void DrawQueenHalf(QPainter &painter)
{
    // Long hair falls behind the head onto the shoulders.
    QPainterPath hair;
    // The hair is drawn first, so the robe and the face cover all of it except what shows around
    // them.
    hair.addRoundedRect(QRectF(27.5, 17.5, 18, 20), 7, 7);
    DrawShape(painter, hair, Brown);
    DrawRobe(painter, Blue, Gold);
    DrawFaceOval(painter);
    QPainterPath fringe;
    fringe.moveTo(31, 24);
    fringe.cubicTo(30.5, 16, 42.5, 16, 42, 24);
    fringe.cubicTo(40, 20, 33, 20, 31, 24);
    DrawShape(painter, fringe, Brown);
    QPainterPath tiara;
    tiara.moveTo(31.5, 19.5);
    tiara.lineTo(33, 14.5);
    tiara.lineTo(36.5, 12);
    tiara.lineTo(40, 14.5);
    tiara.lineTo(41.5, 19.5);
    tiara.closeSubpath();
    DrawShape(painter, tiara, Gold);
    Dot(painter, 36, 16, Red);
    // A rose in her hand.
    painter.fillRect(QRect(50, 22, 1, MiddleRow - 22), QColor::fromRgb(Green));
    painter.setPen(Outline());
    painter.setBrush(QColor::fromRgb(Red));
    painter.drawEllipse(QPointF(50.5, 19.5), 3.5, 3.5);
    Dot(painter, 50, 19, Pink);
}

void DrawJackHalf(QPainter &painter)
{
    DrawRobe(painter, Green, Gold);
    // A column of buttons down the robe's trim.
    for (int y : {37, 41, 45})
        Dot(painter, 36, y, Brown);
    DrawFaceOval(painter);
    painter.setPen(Outline());
    painter.setBrush(QColor::fromRgb(Brown));
    painter.drawRect(QRectF(30.5, 20.5, 2, 6));
    painter.drawRect(QRectF(40.5, 20.5, 2, 6));
    // A beret worn aslant, with a gold band.
    QPainterPath cap;
    cap.moveTo(28.5, 20.5);
    cap.cubicTo(27, 13, 40, 9, 47.5, 15.5);
    // The cap closes back along a straight line at y 20.5, the bottom of the head's outline.
    cap.cubicTo(46, 18, 45, 19, 44.5, 20.5);
    cap.closeSubpath();
    DrawShape(painter, cap, Red);
    // The gold band is filled without antialiasing offsets, on whole pixels, after the cap.
    painter.fillRect(QRect(29, 19, 16, 2), QColor::fromRgb(Gold));
    // The halberd.
    painter.fillRect(QRect(51, 18, 2, MiddleRow - 18), QColor::fromRgb(Brown));
    QPainterPath blade;
    blade.moveTo(52, 11.5);
    blade.lineTo(55.5, 16);
    blade.lineTo(52, 20.5);
    blade.lineTo(48.5, 16);
    blade.closeSubpath();
    DrawShape(painter, blade, LightGrey);
}

void DrawCourt(QPainter &painter, TCardValue value, TCardSuit suit)
{
    painter.fillRect(CourtFrame, QColor::fromRgb(PaleYellow));
    BothEnds(painter, [&] {
        // Only the upper inner half of the frame, y 11 to 48, is clipped. The turned pass clips y
        // 49 to 86 and x 15 to 58 again, so the two halves meet at the divider row.
        painter.save();
        painter.setClipRect(QRect(CourtFrame.left() + 1, CourtFrame.top() + 1,
                                  CourtFrame.width() - 2, MiddleRow - CourtFrame.top() - 1));
        switch (value) {
        case TCardValue::King: DrawKingHalf(painter); break;
        case TCardValue::Queen: DrawQueenHalf(painter); break;
        // Any value other than King or Queen gets the Jack's figure.
        default: DrawJackHalf(painter); break;
        }
        // The clip is lifted before the suit is drawn, so the suit at the frame's upper left, and
        // its turned copy at (52.5, 80.5), can lie over the frame's edge.
        painter.restore();
        FillSuit(painter, suit, QPointF(20.5, 16.5), 8);
    });
    // The divider is filled after both halves, so it covers whatever either half painted on row
    // 48.
    painter.fillRect(QRect(CourtFrame.left(), MiddleRow, CourtFrame.width(), 1),
                     QColor::fromRgb(Black));
    painter.setPen(Outline());
    painter.setBrush(Qt::NoBrush);
    // The half-unit inset puts the one-unit stroke on the frame's outermost pixel columns 14 and
    // 58 and rows 10 and 86. With no brush set, the figures inside are not covered.
    painter.drawRect(QRectF(CourtFrame).adjusted(0.5, 0.5, -0.5, -0.5));
}

// An image of the card's size at scale, with a painter that draws on it in the card's own
// 73 x 97 units. The 1x picture is drawn without any transformation.
QImage CardCanvas(double scale)
{
    return QImage(CardSizeAt(scale), QImage::Format_ARGB32_Premultiplied);
}

void ScaleToCanvas(QPainter &painter, const QImage &canvas)
{
    if (canvas.size() != QSize(CardWidth, CardHeight))
        painter.scale(double(canvas.width()) / CardWidth, double(canvas.height()) / CardHeight);
}

} // namespace

QSize CardSizeAt(double scale)
{
    // For example, 1.5 gives 73 × 1.5 = 109.5 → 110 and 145.5 → 146, and 2 gives 146 x 194.
    return QSize(qCeil(CardWidth * scale), qCeil(CardHeight * scale));
}

QImage DrawFace(TCardValue value, TCardSuit suit, double scale)
{
    // The font is checked before any image is made, so a missing font throws before anything is
    // drawn. Its 13 pixels are card units, enlarged by the painter's scale at the larger sizes.
    const QFont rankFont = RankFont(13);
    QImage face = CardCanvas(scale);
    QPainter painter(&face);
    // The scale must be set before DrawBody so that the body also covers the whole scaled image.
    ScaleToCanvas(painter, face);
    DrawBody(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    BothEnds(painter, [&] { DrawIndex(painter, rankFont, value, suit); });
    // This relies on Jack, Queen and King coming after Ten in TCardValue.
    if (value == TCardValue::Ace)
        DrawAce(painter, suit);
    else if (value >= TCardValue::Jack)
        DrawCourt(painter, value, suit);
    else
        DrawPips(painter, value, suit);
    return face;
}

QImage DrawBack(double scale)
{
    const QColor navy = QColor::fromRgb(BackColour::Navy), blue = QColor::fromRgb(BackColour::Blue),
                 sky = QColor::fromRgb(BackColour::Sky), gold = QColor::fromRgb(BackColour::Gold);
    QImage back = CardCanvas(scale);
    QPainter painter(&back);
    ScaleToCanvas(painter, back);
    DrawBody(painter);
    painter.setRenderHint(QPainter::Antialiasing);

    // A blue field, lighter towards its middle, inside the white margin.
    const QRectF field(4, 4, CardWidth - 8, CardHeight - 8);
    // The gradient runs from blue at the card's centre to navy at radius 48, so the field's far
    // corners are fully navy.
    QRadialGradient glow(CardCentre, 48);
    glow.setColorAt(0, blue);
    glow.setColorAt(1, navy);
    painter.fillRect(field, glow);
    painter.setPen(QPen(sky, 1));
    // The 2.5 inset places the sky-blue stroke on whole pixel columns 6 and 66 and rows 6 and 90.
    painter.drawRect(field.adjusted(2.5, 2.5, -2.5, -2.5));

    // A lattice of fine diagonals with a bead at every crossing.
    painter.save();
    // The lattice is clipped to x 8 to 65 and y 8 to 89; each diagonal extends CardHeight units
    // either way, so it crosses the whole clip.
    painter.setClipRect(field.adjusted(4, 4, -4, -4));
    // Crossings on pixel centres, one of them the card's centre, keep the lattice symmetric.
    constexpr int step = 4;
    painter.setPen(QPen(sky, 0.8));
    // k takes only even values. A down-right line through x1 = 36.5 + 4k and an up-right line
    // through x2 = 36.5 + 4k' cross at ((x1 + x2) / 2, 48.5 + (x2 - x1) / 2), which is the centre
    // offset by (4i, 4j) with i + j = k' even. For example, k = 0 and k' = 2 cross at (40.5,
    // 52.5).
    for (int k = -CardHeight / step; k <= CardHeight / step; k += 2) {
        const double x = CardCentre.x() + k * step;
        painter.drawLine(QPointF(x - CardHeight, CardCentre.y() - CardHeight),
                         QPointF(x + CardHeight, CardCentre.y() + CardHeight));
        painter.drawLine(QPointF(x - CardHeight, CardCentre.y() + CardHeight),
                         QPointF(x + CardHeight, CardCentre.y() - CardHeight));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (int j = -CardHeight / step; j <= CardHeight / step; ++j)
        for (int i = -CardWidth / step; i <= CardWidth / step; ++i)
            if ((i + j) % 2 == 0)
                painter.drawEllipse(CardCentre + QPointF(i * step, j * step), 0.8, 0.8);
    painter.restore();

    // A medallion with a gold star in the middle.
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(navy);
    // The medallion is 14 by 18 with a white two-unit rim, and the sky ring sits 3 units inside
    // it.
    painter.drawEllipse(CardCentre, 14, 18);
    painter.setPen(QPen(sky, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(CardCentre, 11, 15);
    QPainterPath star;
    for (int i = 0; i < 16; ++i) {
        // Odd indices are inner vertices at radius 3; indices 0, 4, 8 and 12 are the four long
        // points (11) straight up, right, down and left; 2, 6, 10 and 14 are the diagonal points
        // (7).
        const double radius = i % 2 ? 3 : (i % 4 ? 7 : 11);
        const double angle = i * std::numbers::pi / 8;
        const QPointF point(CardCentre.x() + radius * std::sin(angle),
                            CardCentre.y() - radius * std::cos(angle) * 1.2);
        // The first point starts the path and every later one extends it.
        i ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.fillPath(star, gold);
    return back;
}

} // namespace Artwork

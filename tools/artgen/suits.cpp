// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/suits.h"

namespace Artwork {

namespace {

QPainterPath Heart()
{
    QPainterPath p;
    p.moveTo(0, 0.5);
    p.cubicTo(-0.12, 0.3, -0.5, 0.12, -0.5, -0.2);
    p.cubicTo(-0.5, -0.4, -0.37, -0.5, -0.25, -0.5);
    p.cubicTo(-0.1, -0.5, -0.02, -0.4, 0, -0.3);
    p.cubicTo(0.02, -0.4, 0.1, -0.5, 0.25, -0.5);
    p.cubicTo(0.37, -0.5, 0.5, -0.4, 0.5, -0.2);
    p.cubicTo(0.5, 0.12, 0.12, 0.3, 0, 0.5);
    p.closeSubpath();
    return p;
}

QPainterPath Diamond()
{
    // Slightly hollow sides give the classic lozenge.
    QPainterPath p;
    // Each control point leans towards the centre: (0.2, -0.2) lies below the straight edge from
    // (0, -0.5) to (0.4, 0), which passes y -0.25 at x 0.2.
    p.moveTo(0, -0.5);
    p.quadTo(0.2, -0.2, 0.4, 0);
    p.quadTo(0.2, 0.2, 0, 0.5);
    p.quadTo(-0.2, 0.2, -0.4, 0);
    p.quadTo(-0.2, -0.2, 0, -0.5);
    p.closeSubpath();
    return p;
}

// The flared foot shared by spades and clubs.
QPainterPath Stem()
{
    QPainterPath p;
    // The stem's top edge at y 0.05 lies above the spade's lobe join at (0, 0.2) and inside the
    // club's centre circle, so each union overlaps and leaves no gap.
    p.moveTo(-0.04, 0.05);
    p.lineTo(0.04, 0.05);
    p.quadTo(0.06, 0.4, 0.2, 0.5);
    p.lineTo(-0.2, 0.5);
    p.quadTo(-0.06, 0.4, -0.04, 0.05);
    p.closeSubpath();
    return p;
}

QPainterPath Spade()
{
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.cubicTo(0.12, -0.3, 0.5, -0.14, 0.5, 0.12);
    p.cubicTo(0.5, 0.29, 0.38, 0.36, 0.26, 0.36);
    p.cubicTo(0.14, 0.36, 0.05, 0.3, 0, 0.2);
    p.cubicTo(-0.05, 0.3, -0.14, 0.36, -0.26, 0.36);
    p.cubicTo(-0.38, 0.36, -0.5, 0.29, -0.5, 0.12);
    p.cubicTo(-0.5, -0.14, -0.12, -0.3, 0, -0.5);
    p.closeSubpath();
    // united merges the overlapping stem and blade into one outline.
    return p.united(Stem());
}

QPainterPath Club()
{
    // The radius keeps the lobes inside the unit box: the top circle reaches -0.27 - 0.215 =
    // -0.485, the side ones ±0.485.
    constexpr double r = 0.215;
    QPainterPath p;
    p.addEllipse(QPointF(0, -0.27), r, r);
    p.addEllipse(QPointF(-0.27, 0.1), r, r);
    p.addEllipse(QPointF(0.27, 0.1), r, r);
    // This smaller circle fills the hollow between the three lobes where the stem meets them.
    p.addEllipse(QPointF(0, 0.02), 0.14, 0.14);
    p.setFillRule(Qt::WindingFill);
    // simplified removes the edges left where the circles overlap, so only the outer outline
    // remains.
    return p.united(Stem()).simplified();
}

} // namespace

QPainterPath SuitPath(TCardSuit suit)
{
    switch (suit) {
    case TCardSuit::Clubs: return Club();
    case TCardSuit::Diamonds: return Diamond();
    case TCardSuit::Hearts: return Heart();
    case TCardSuit::Spades: return Spade();
    }
    // Reached only by a value outside the four cases, giving an empty path.
    return {};
}

} // namespace Artwork

#include "cards/rasterop.h"

namespace RasterOp {

void Combine(QImage &dest, const QPoint &at, const QImage &source, const QRect &sourceRect,
             QPainter::CompositionMode mode)
{
    QPainter painter(&dest);
    painter.setCompositionMode(mode);
    painter.drawImage(at, source, sourceRect);
}

void ComposeCard(QImage &work, const QImage &mask, const QImage &picture, const QRect &pictureRect,
                 bool highlighted)
{
    Combine(work, QPoint(0, 0), mask, mask.rect(), highlighted ? Erase : And);
    Combine(work, QPoint(0, 0), picture, pictureRect, highlighted ? NotOr : Or);
}

} // namespace RasterOp

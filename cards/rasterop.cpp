// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/rasterop.h"

namespace RasterOp {

void Combine(QImage &dest, const QPoint &at, const QImage &source, const QRect &sourceRect,
             QPainter::CompositionMode mode)
{
    QPainter painter(&dest);
    painter.setCompositionMode(mode);
    if (dest.devicePixelRatio() == 1 && source.devicePixelRatio() == 1) {
        painter.drawImage(at, source, sourceRect);
        return;
    }
    // The painter works in dest's device-independent pixels and sizes source by its own
    // ratio; undo both.
    const qreal ratio = dest.devicePixelRatio();
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(QRectF(at, sourceRect.size()), source, sourceRect);
}

void ComposeCard(QImage &work, const QImage &mask, const QImage &picture, const QRect &pictureRect,
                 bool highlighted)
{
    Combine(work, QPoint(0, 0), mask, mask.rect(), highlighted ? Erase : And);
    Combine(work, QPoint(0, 0), picture, pictureRect, highlighted ? NotOr : Or);
}

} // namespace RasterOp

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardflight.h"

#include "cards/card.h"
#include "cards/flightpath.h"
#include "cards/rasterop.h"
#include "cards/timing.h"
#include "base/error.h"
#include "dialogs/guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

// The surface that covers the table during a flight. It takes every pointer event over the
// table and does nothing with it. Until it is given the flight's picture it paints nothing,
// so the table shows through.
class TViewingBox : public QWidget {
public:
    explicit TViewingBox(QWidget *table) : QWidget(table)
    {
        setObjectName(QStringLiteral("FViewingBox"));
        setGeometry(TCardFlight::AreaRect);
        setMouseTracking(true);
        setAttribute(Qt::WA_NoMousePropagation);
        setFocusPolicy(Qt::NoFocus);
    }

    // From now on the box shows image, which covers it wholly.
    void showImage(const QImage *image)
    {
        FImage = image;
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }

    void paintEvent(QPaintEvent *event) override
    {
        if (!FImage)
            return;
        // The image may have more pixels than the box, as many as its ratio says.
        const qreal ratio = FImage->devicePixelRatio();
        const QRectF rect(event->rect());
        QPainter painter(this);
        painter.drawImage(rect, *FImage, QRectF(rect.topLeft() * ratio, rect.size() * ratio));
    }

private:
    const QImage *FImage = nullptr;
};

namespace {

// The pixels the table shows in AreaRect, `ratio` of them to a pixel each way; black where
// the area reaches beyond the table.
QImage captureArea(QWidget *table, qreal ratio)
{
    QImage area(TCardFlight::AreaRect.size() * ratio, QImage::Format_RGB32);
    area.setDevicePixelRatio(ratio);
    area.fill(Qt::black);
    QPainter painter(&area);
    painter.drawPixmap(QPoint(0, 0), table->grab(TCardFlight::AreaRect));
    return area;
}

} // namespace

TCardFlight::TCardFlight(QWidget *table) : QObject(table), FTable(table)
{
    if (!table)
        throw MorvaneError(QStringLiteral("A card flight needs a table to fly over."));
    MoveCardThreadedTimer.setTimerType(Qt::PreciseTimer);
    MoveCardThreadedTimer.setInterval(Timing::FlightFrameInterval);
    connect(&MoveCardThreadedTimer, &QTimer::timeout, this,
            [this] { guarded([this] { MoveCardThreadedTimerTimer(); }); });
}

TCardFlight::~TCardFlight() { abandon(); }

void TCardFlight::setWidgetsAbove(const QList<QWidget *> &widgets)
{
    FWidgetsAbove.clear();
    for (QWidget *widget : widgets)
        FWidgetsAbove.append(widget);
}

bool TCardFlight::hasFlightObjects() const
{
    return FViewingBox || !FBackgroundBitmap.isNull() || !FBufferBitmap.isNull() || !FLocationArray.isEmpty();
}

bool TCardFlight::MoveCard(TCard *Card, int X, int Y, int step)
{
    if (!Card || Card->parentWidget() != FTable)
        throw MorvaneError(QStringLiteral("The card to fly to (%1, %2) does not lie on the table.").arg(X).arg(Y));
    if (FFlying)
        throw MorvaneError(QStringLiteral("A card is already in flight; another cannot fly to (%1, %2).").arg(X).arg(Y));

    const QPointer<TCardFlight> self(this);
    FFlying = true;
    FAbandoned = false;
    FFramesDrawn = 0;
    FPointsDropped = 0;
    FPointsDrawn.clear();

    FMovedCard = Card;
    Card->SetMoving(true);

    FViewingBox = new TViewingBox(FTable);
    FViewingBox->show();
    FViewingBox->raise();
    for (const QPointer<QWidget> &widget : std::as_const(FWidgetsAbove))
        if (widget)
            widget->raise();

    const QPoint start = Card->pos();
    FLocationArray = FlightPath::Points(start, QPoint(X, Y), step);

    Card->hide();
    QCoreApplication::processEvents();
    if (!self || FAbandoned)
        return false;

    FLastDestX = start.x();
    FLastDestY = start.y();
    FMovingCard = false;

    // The first interval starts before the table is captured, so the capture does not add
    // to the flight's duration; no tick can run before this function returns to the loop.
    MoveCardThreadedTimer.Tag = 0;
    MoveCardThreadedTimer.start();

    // At the scale of the card's pictures, so that the frames copy them pixel for pixel.
    FBackgroundBitmap = captureArea(FTable, Card->CardWork().devicePixelRatio());
    // The box repaints from the buffer whenever it is exposed, so the buffer starts as the
    // table itself rather than blank.
    FBufferBitmap = FBackgroundBitmap.copy();
    FViewingBox->showImage(&FBufferBitmap);

    QEventLoop loop;
    FLoop = &loop;
    loop.exec();
    if (!self)
        return false;
    FLoop = nullptr;
    if (FAbandoned || !FMovedCard)
        return false;

    freeFlightObjects();
    FMovedCard->move(X, Y);
    FMovedCard->show();
    FMovedCard->SetMoving(false);
    FMovedCard = nullptr;
    FFlying = false;
    return true;
}

void TCardFlight::MoveCardThreadedTimerTimer()
{
    const int t = ++MoveCardThreadedTimer.Tag;
    if (FMovingCard) {
        ++FPointsDropped;
        return;
    }
    if (!FFlying || FLocationArray.isEmpty())
        return;
    if (!FMovedCard) {
        abandon();
        return;
    }
    FMovingCard = true;

    // A dropped last point must not send the next tick past the end of the path.
    const qsizetype last = FLocationArray.size() - 1;
    const QPoint p = FLocationArray.at(std::min<qsizetype>(t - 1, last));

    // In the buffer's pixels, which are the card pictures' pixels: as many to a pixel of the
    // table as the ratio of both says (one at 1x, where these are CardRect, MaskRect and
    // ImageRect).
    const QImage &work = FMovedCard->CardWork();
    const QImage &mask = FMovedCard->CardMask();
    const qreal ratio = FBufferBitmap.devicePixelRatio();
    const auto pixelRect = [&](int x, int y) { return QRect(QPoint(qRound(x * ratio), qRound(y * ratio)), work.size()); };
    const QRect newRect = pixelRect(p.x(), p.y());
    const QRect unionPixels = newRect.united(pixelRect(FLastDestX, FLastDestY));
    UnionRect = QRectF(unionPixels.x() / ratio, unionPixels.y() / ratio, unionPixels.width() / ratio,
                       unionPixels.height() / ratio)
                    .toAlignedRect();

    RasterOp::Combine(FBufferBitmap, unionPixels.topLeft(), FBackgroundBitmap, unionPixels, RasterOp::Copy);
    RasterOp::Combine(FBufferBitmap, newRect.topLeft(), mask, mask.rect(), RasterOp::And);
    RasterOp::Combine(FBufferBitmap, newRect.topLeft(), work, work.rect(), RasterOp::Or);
    if (FViewingBox)
        FViewingBox->repaint(UnionRect);

    FLastDestX = p.x();
    FLastDestY = p.y();
    ++FFramesDrawn;
    FPointsDrawn.append(p);

    if (t - 1 >= last) {
        MoveCardThreadedTimer.stop();
        FLocationArray.clear();
        if (FLoop)
            FLoop->quit();
    }

    const QPointer<TCardFlight> self(this);
    guarded([this, t] { emit frameDrawn(t); });
    if (self)
        FMovingCard = false;
}

void TCardFlight::abandon()
{
    if (!FFlying)
        return;
    FAbandoned = true;
    FFlying = false;
    MoveCardThreadedTimer.stop();
    if (FLoop)
        FLoop->quit();
    freeFlightObjects();
    FMovedCard = nullptr;
}

void TCardFlight::freeFlightObjects()
{
    delete FViewingBox.data();
    FBackgroundBitmap = QImage();
    FBufferBitmap = QImage();
    FLocationArray.clear();
    UnionRect = QRect();
}

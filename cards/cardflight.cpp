// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardflight.h"

#include "cards/card.h"
#include "cards/flightpath.h"
#include "cards/rasterop.h"
#include "cards/timing.h"
#include "base/error.h"
#include "dialogs/guard.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>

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

    // Shows the box, or removes and deletes it, without asking Qt to repaint what it covers:
    // the window shows already, pixel for pixel, what the box shows or what lies beneath it.
    void showInPlace()
    {
        inPlace([this] {
            show();
            // Qt posts the repaint of a widget being shown.
            QCoreApplication::removePostedEvents(this, QEvent::UpdateLater);
        });
    }
    static void deleteInPlace(TViewingBox *box)
    {
        box->inPlace([box] { delete box; });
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
    // Runs change with the repaints that the box and the table ask of Qt held back.
    template <typename Change>
    void inPlace(Change change)
    {
        const QPointer<QWidget> table = parentWidget();
        const QPointer<QWidget> box = this;
        const bool tableUpdates = table->testAttribute(Qt::WA_UpdatesDisabled);
        setAttribute(Qt::WA_UpdatesDisabled, true);
        table->setAttribute(Qt::WA_UpdatesDisabled, true);
        change();
        if (table)
            table->setAttribute(Qt::WA_UpdatesDisabled, tableUpdates);
        if (box)
            box->setAttribute(Qt::WA_UpdatesDisabled, false);
    }

    const QImage *FImage = nullptr;
};

namespace {

// The pixels that the table's window shows in AreaRect, copied from the window's backing
// store, `ratio` of them to a pixel each way; black where the area reaches beyond the table.
// A null image when the store cannot give them: the window is not on the screen, has updates
// still to paint, or holds its pixels at another ratio or in another format.
QImage copyFromWindow(QWidget *table, qreal ratio)
{
    QWidget *window = table->window();
    QBackingStore *store = window->backingStore();
    if (!table->isVisible() || !store || !window->windowHandle() || !window->windowHandle()->isExposed())
        return {};
    QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return {};
    const QImage &shown = *static_cast<QImage *>(device);
    if (shown.devicePixelRatio() != ratio
        || (shown.format() != QImage::Format_RGB32 && shown.format() != QImage::Format_ARGB32_Premultiplied))
        return {};
    const QPoint offset = table->mapTo(window, QPoint(0, 0)) * ratio;
    QImage area(TCardFlight::AreaRect.size() * ratio, QImage::Format_RGB32);
    area.setDevicePixelRatio(ratio);
    const QRect from = QRect(offset, area.size()) & shown.rect();
    if (from.isEmpty())
        return {};
    if (from.size() != area.size())
        area.fill(Qt::black);
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(area.scanLine(from.y() - offset.y() + y) + (from.x() - offset.x()) * 4,
                    shown.constScanLine(from.y() + y) + from.x() * 4, size_t(from.width()) * 4);
    return area;
}

// The same drawn afresh, for a window that is not on the screen.
QImage drawArea(QWidget *table, qreal ratio)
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
    return FViewingBox || !FCardPicture.isNull() || !FBackgroundBitmap.isNull() || !FBufferBitmap.isNull() || !FLocationArray.isEmpty();
}

bool TCardFlight::MoveCard(TCard *Card, int X, int Y, int step)
{
    if (!Card || Card->parentWidget() != FTable)
        throw MorvaneError(QStringLiteral("The card to fly to (%1, %2) does not lie on the table.").arg(X).arg(Y));
    if (FFlying)
        throw MorvaneError(QStringLiteral("A card is already in flight; another cannot fly to (%1, %2).").arg(X).arg(Y));

    const QPointer<TCardFlight> self(this);
    emit flightStarted(Card->pos(), QPoint(X, Y), step);
    FFlying = true;
    FAbandoned = false;
    FFramesDrawn = 0;
    FPointsDropped = 0;
    FPointsDrawn.clear();

    FMovedCard = Card;
    Card->SetMoving(true);

    // The box shows nothing of its own until it has the picture of the table, so showing it
    // changes nothing on the screen.
    FViewingBox = new TViewingBox(FTable);
    FViewingBox->showInPlace();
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

    // At the scale of the card's pictures, so that the frames copy them pixel for pixel. The
    // window shows the table already; drawing it again is for a window off the screen.
    FCardPicture = Card->CardWork();
    // The mask in 32 bits, to be ANDed in every frame without unpacking its bits each time.
    FCardMask = QImage(Card->CardMask().size(), QImage::Format_RGB32);
    RasterOp::Combine(FCardMask, QPoint(0, 0), Card->CardMask(), Card->CardMask().rect(), RasterOp::Copy);
    // The box repaints from the buffer whenever it is exposed, so the buffer starts as the
    // table itself rather than blank; each frame puts back what the card covered in the last.
    FBufferBitmap = copyFromWindow(FTable, FCardPicture.devicePixelRatio());
    FCopiedFromWindow = !FBufferBitmap.isNull();
    if (!FCopiedFromWindow)
        FBufferBitmap = drawArea(FTable, FCardPicture.devicePixelRatio());
    FBackgroundBitmap = QImage(FCardPicture.size(), QImage::Format_RGB32);
    FViewingBox->showImage(&FBufferBitmap);
    FOtherUpdates = false;
    FWatchedWindow = FTable->window();
    FWatchedWindow->installEventFilter(this);

    QEventLoop loop;
    FLoop = &loop;
    loop.exec();
    if (!self)
        return false;
    FLoop = nullptr;
    if (FAbandoned || !FMovedCard)
        return false;

    // The window shows the last frame: the table as captured with the card at (X, Y). Unless
    // something asked to be repainted meanwhile (and may have changed beneath the box), only
    // the card is painted again, as it lies among the others.
    if (FCopiedFromWindow && !FOtherUpdates && FViewingBox)
        TViewingBox::deleteInPlace(FViewingBox);
    freeFlightObjects();
    FMovedCard->move(X, Y);
    FMovedCard->show();
    FMovedCard->SetMoving(false);
    FMovedCard = nullptr;
    FFlying = false;
    emit flightLanded();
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
    const QImage &work = FCardPicture;
    const QImage &mask = FCardMask;
    const qreal ratio = FBufferBitmap.devicePixelRatio();
    const auto pixelRect = [&](int x, int y) { return QRect(QPoint(qRound(x * ratio), qRound(y * ratio)), work.size()); };
    const QRect newRect = pixelRect(p.x(), p.y());
    const QRect unionPixels = newRect.united(pixelRect(FLastDestX, FLastDestY));
    UnionRect = QRectF(unionPixels.x() / ratio, unionPixels.y() / ratio, unionPixels.width() / ratio,
                       unionPixels.height() / ratio)
                    .toAlignedRect();

    if (FFramesDrawn > 0)
        RasterOp::Combine(FBufferBitmap, pixelRect(FLastDestX, FLastDestY).topLeft(), FBackgroundBitmap,
                          FBackgroundBitmap.rect(), RasterOp::Copy);
    RasterOp::Combine(FBackgroundBitmap, QPoint(0, 0), FBufferBitmap, newRect, RasterOp::Copy);
    RasterOp::Combine(FBufferBitmap, newRect.topLeft(), mask, mask.rect(), RasterOp::And);
    RasterOp::Combine(FBufferBitmap, newRect.topLeft(), work, work.rect(), RasterOp::Or);
    if (FViewingBox) {
        FPaintingFrame = true;
        FViewingBox->repaint(UnionRect);
        FPaintingFrame = false;
    }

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

bool TCardFlight::eventFilter(QObject *watched, QEvent *event)
{
    // Qt asks the window to repaint what has changed: at once for a frame, later for others.
    if (event->type() == QEvent::UpdateRequest && !FPaintingFrame)
        FOtherUpdates = true;
    return QObject::eventFilter(watched, event);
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
    if (FWatchedWindow)
        FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = nullptr;
    delete FViewingBox.data();
    FCardPicture = QImage();
    FCardMask = QImage();
    FBackgroundBitmap = QImage();
    FBufferBitmap = QImage();
    FLocationArray.clear();
    UnionRect = QRect();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cards/cardgeometry.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QEventLoop;
class QWidget;
class TCard;
class TViewingBox;

// The flight's frame timer; its Tag counts the frames of the current flight.
class TFrameTimer : public QTimer {
public:
    using QTimer::QTimer;
    int Tag = 0;
};

// Flies a card in a straight line across the table, one path point per frame, over a
// snapshot of the table that a viewing box covers for the duration of the flight, so that
// the flight takes no pointer input. The flight belongs to the table widget (its parent),
// whose children the cards are; destroying the table abandons a flight in progress.
class TCardFlight : public QObject {
    Q_OBJECT

public:
    explicit TCardFlight(QWidget *table);
    ~TCardFlight() override;

    // Flies Card from where it lies to (X, Y), step pixels per frame (a step that is not
    // positive flies at the Medium step), and returns once it lies there, visible, with
    // Moving false. Returns false when the flight was abandoned; the card is then left as
    // it was at that moment.
    bool MoveCard(TCard *Card, int X, int Y, int step);

    // The frame timer's tick: draws the card at the next point of the path.
    void MoveCardThreadedTimerTimer();

    // Ends a flight in progress at once: no further frame is drawn and MoveCard returns
    // false. Does nothing when no card is flying.
    void abandon();
    bool isFlying() const { return FFlying; }

    // The widgets of the table that stay above the viewing box and keep working during a
    // flight (the menu bar and the statistics panel).
    void setWidgetsAbove(const QList<QWidget *> &widgets);

    void setFrameInterval(int milliseconds) { MoveCardThreadedTimer.setInterval(milliseconds); }
    int frameInterval() const { return MoveCardThreadedTimer.interval(); }

    // What the last (or current) flight did.
    int framesDrawn() const { return FFramesDrawn; }
    int pointsDropped() const { return FPointsDropped; }
    const QList<QPoint> &pointsDrawn() const { return FPointsDrawn; }
    // Whether any of the flight's images, its viewing box or its path exist.
    bool hasFlightObjects() const;

    static constexpr QRect AreaRect{0, 0, Layout::AreaWidth, Layout::AreaHeight};
    static constexpr QRect ImageRect{0, 0, Layout::CardWidth, Layout::CardHeight};
    static constexpr QRect MaskRect{0, 0, Layout::CardWidth, Layout::CardHeight};
    static QRect CardRect(int X, int Y) { return QRect(X, Y, Layout::CardWidth, Layout::CardHeight); }

signals:
    // For tools that time flights: a card is about to fly from `from` to `to`, step pixels
    // a frame (as MoveCard was asked); it has landed (not sent for an abandoned flight).
    void flightStarted(QPoint from, QPoint to, int step);
    void flightLanded();
    // Frame t of the flight is on the screen (while it is still being drawn).
    void frameDrawn(int t);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void freeFlightObjects();

    QWidget *FTable;
    QList<QPointer<QWidget>> FWidgetsAbove;
    TFrameTimer MoveCardThreadedTimer;

    QPointer<TCard> FMovedCard;
    QList<QPoint> FLocationArray;
    int FLastDestX = 0;
    int FLastDestY = 0;
    bool FMovingCard = false;
    QImage FCardPicture; // the flying card's picture, as it was when it took off
    QImage FCardMask;
    QImage FBackgroundBitmap; // what the card covers in the frame on the screen
    QImage FBufferBitmap;     // the frame on the screen
    bool FCopiedFromWindow = false; // whether FBufferBitmap came from the window's pixels
    bool FPaintingFrame = false;
    bool FOtherUpdates = false; // whether anything but a frame was to be repainted during the flight
    QPointer<QWidget> FWatchedWindow; // the window whose repaints the flight watches for that
    QPointer<TViewingBox> FViewingBox;
    QRect UnionRect;

    QEventLoop *FLoop = nullptr;
    bool FFlying = false;
    bool FAbandoned = false;
    int FFramesDrawn = 0;
    int FPointsDropped = 0;
    QList<QPoint> FPointsDrawn;
};

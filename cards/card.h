// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

#include <QImage>
#include <QList>
#include <QWidget>

// One card on the table: a 73 x 97 control that draws the card face up or face down,
// optionally highlighted as a colour negative, with its four corner pixels transparent so
// that whatever lies beneath (the table or another card) shows there.
//
// CardWork is the picture the card shows, composed over black when asked for: its corner
// pixels are black, so a card flight that ORs it over the table leaves the table untouched
// there. The card keeps no picture of its own: it draws from the face sheet and back that
// all cards share, kept with their 8-bit colour tables.
//
// On a screen with more device pixels to a pixel, the card is composed from the pictures
// drawn for that scale (1.5 or 2; the nearest at or above the screen's ratio): CardWork and
// CardMask then have that many more pixels and carry the scale as their device pixel ratio.
class TCard : public QWidget {
    Q_OBJECT

public:
    explicit TCard(QWidget *parent = nullptr);
    ~TCard() override;

    TCardValue Card() const { return FCardValue; }
    void SetCardValue(TCardValue CardValue);
    TCardSuit Suit() const { return FCardSuit; }
    void SetCardSuit(TCardSuit CardSuitValue);
    bool ShowCard() const { return FShowCard; }
    void SetShowCard(bool CardShowValue);
    bool SelectedCard() const { return FSelectedCard; }
    void SetSelectedCard(bool CardSelectedValue);

    bool Moving() const { return FMoving; }
    void SetMoving(bool Moving) { FMoving = Moving; }
    int Tag() const { return FTag; }
    void SetTag(int Tag) { FTag = Tag; }

    // The card's own mask (1 bit per pixel: 0 inside, 1 at the four corners) and the
    // picture it shows, composed afresh on each call.
    const QImage &CardMask() const { return FCardMask; }
    QImage CardWork() const;

    // Places the card at (ALeft, ATop); the size stays 73 x 97 whatever is asked for, as it
    // does for setGeometry and resize.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    // How often the card's picture has changed and been scheduled for the screen.
    int redrawCount() const { return FRedrawCount; }
    // The card controls that exist, and whether the face sheet and back they share are
    // loaded (from the first card's creation to the last card's destruction), and at which
    // scales: only those that a card has been drawn at.
    static int cardCount();
    static bool sharedImagesLoaded();
    static QList<qreal> loadedScales();
    // The scale of the pictures that draw the cards on a screen of this device pixel ratio.
    static qreal pictureScale(qreal devicePixelRatio);

signals:
    void mousePressed(TCard *card); // any button
    void mouseMoved(TCard *card);   // with or without a button held

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Schedules the card's changed picture for the screen.
    void Redraw();
    // Composes the card's picture into work, an image of CardMask's size.
    void Compose(QImage &work) const;
    // Whether the card draws from the pictures that its screen's ratio asks for, and makes it so.
    bool atScreenScale() const;
    void useScreenScale();

    TCardValue FCardValue = TCardValue::Ace;
    TCardSuit FCardSuit = TCardSuit::Clubs;
    bool FShowCard = false;
    bool FSelectedCard = false;
    size_t FScale = 0; // which of the pictures' scales the card draws from
    QImage FCardMask;
    bool FMoving = false;
    int FTag = 0;
    int FRedrawCount = 0;
};

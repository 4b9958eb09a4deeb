// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

// What a card's mouse events do: the three combinations of hover and click action.
enum class TCardActions : std::uint8_t {
    Inactive, // hover UnSelectCardsMouseMove, no click action
    Playable, // hover SelectCardMouseMove, click CardMouseDown
    Drawable, // hover SelectCardMouseMove, click DeckMouseDown
};

// The screen as the game core sees it. The main window implements it with its 52 card
// controls; tests implement it with a recorder.
class TableDisplay {
public:
    virtual ~TableDisplay() = default;

    virtual void setCardPosition(CardId card, int left, int top) = 0;
    virtual void setCardFaceUp(CardId card, bool faceUp) = 0;       // ShowCard
    virtual void setCardSelected(CardId card, bool selected) = 0;   // SelectedCard
    virtual void setCardVisible(CardId card, bool visible) = 0;
    virtual void bringCardToFront(CardId card) = 0;
    virtual void sendCardToBack(CardId card) = 0;
    virtual void setCardActions(CardId card, TCardActions actions) = 0;
    virtual bool isCardMoving(CardId card) const = 0;               // Moving

    virtual int menuBarHeight() const = 0; // M, read afresh each time
    virtual void processPendingEvents() = 0;

    // Flies the card from where it lies to (x, y) and returns once it lies there, visible.
    // Returns false when the flight was abandoned because the window is going away; the
    // move then stops where it is.
    virtual bool moveCard(CardId card, int x, int y) = 0;
};

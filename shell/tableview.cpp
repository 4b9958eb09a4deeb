// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/tableview.h"

#include "cards/card.h"
#include "cards/cardflight.h"
#include "cards/cardgeometry.h"
#include "core/deck.h"

#include <QCoreApplication>
#include <QWidget>

// The pending-events pass defaults to one QCoreApplication::processEvents call and stays that way
// until setPendingEventsPass replaces it. The widgets handed over here are passed to the flight
// once and never again.
TTableView::TTableView(QWidget *window, QWidget *menuBar, const QList<QWidget *> &widgetsAbove)
    : FWindow(window), FMenuBar(menuBar), FFlight(new TCardFlight(window)),
      FPendingEventsPass([] { QCoreApplication::processEvents(); })
{
    FFlight->setWidgetsAbove(widgetsAbove);
}

TTableView::~TTableView()
{
    // A flight still running would otherwise outlive the cards it draws.
    FFlight->abandon();
}

// Makes every control from id 0 up. Each one starts hidden and face up, and its mouse signals are
// relayed with its own id captured. cardsCreated is emitted only after FCards is full, so its
// handlers can already call Card for any id.
void TTableView::MakeCards()
{
    for (CardId id = 0; id < CardCount; ++id) {
        auto *card = new TCard(FWindow);
        card->setVisible(false);
        // Suit and value first: a face-down card does not redraw for them.
        card->SetCardSuit(cardSuit(id));
        card->SetCardValue(cardValue(id));
        card->SetShowCard(true);
        connect(card, &TCard::mousePressed, this, [this, id] { emit cardPressed(id); });
        connect(card, &TCard::mouseMoved, this, [this, id] { emit cardHovered(id); });
        FCards[id] = card;
    }
    emit cardsCreated();
}

TCard *TTableView::Card(CardId card)
{
    // cardsMade looks only at FCards[0]. MakeCards fills the array from index 0, so the first card
    // asked for, whatever its id, makes all of them.
    if (!cardsMade())
        MakeCards();
    return FCards[card];
}

void TTableView::setCardPosition(CardId card, int left, int top)
{
    Card(card)->SetBounds(left, top, Layout::CardWidth, Layout::CardHeight);
}

void TTableView::setCardFaceUp(CardId card, bool faceUp) { Card(card)->SetShowCard(faceUp); }
void TTableView::setCardSelected(CardId card, bool selected) { Card(card)->SetSelectedCard(selected); }
void TTableView::setCardVisible(CardId card, bool visible) { Card(card)->setVisible(visible); }
void TTableView::bringCardToFront(CardId card) { Card(card)->raise(); }
void TTableView::sendCardToBack(CardId card) { Card(card)->lower(); }

void TTableView::setCardActions(CardId card, TCardActions actions)
{
    // Inactive gets the arrow cursor. Every other TCardActions value gets the pointing hand.
    Card(card)->setCursor(actions == TCardActions::Inactive ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Before the cards are made this answers false and makes nothing, which keeps it const.
bool TTableView::isCardMoving(CardId card) const { return FCards[card] && FCards[card]->Moving(); }
int TTableView::menuBarHeight() const { return FMenuBar->height(); }
void TTableView::processPendingEvents() { FPendingEventsPass(); }

bool TTableView::moveCard(CardId card, int x, int y)
{
    // With no step source set, the step passed is 0.
    return FFlight->MoveCard(Card(card), x, y, FFlightStep ? FFlightStep() : 0);
}

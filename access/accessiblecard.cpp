// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/accessiblecard.h"

#include "access/cardregister.h"
#include "access/cardtexts.h"
#include "cards/card.h"
#include "core/game.h"
#include "core/placement.h"

#include <QPointer>
#include <QTimer>

// Role Button; card() casts the widget back to TCard, so this interface is only built for a TCard,
// as the factory does for class name TCard.
TAccessibleCard::TAccessibleCard(TCard *card) : QAccessibleWidget(card, QAccessible::Button) {}

TCard *TAccessibleCard::card() const { return static_cast<TCard *>(widget()); }

// Finds the register through the card's parent, then the card's index in it. A table without a
// register, or a card missing from it, gives nothing, and the texts fall back to what the card
// itself shows.
std::optional<TAccessibleCard::TFacts> TAccessibleCard::facts() const
{
    const TCardRegister *table = TCardRegister::of(card());
    if (!table)
        return std::nullopt;
    const std::optional<CardId> id = table->idOf(card());
    if (!id)
        return std::nullopt;
    return TFacts{*id, &table->game().state()};
}

QString TAccessibleCard::name() const
{
    const TCard *shown = card();
    const std::optional<TFacts> known = facts();
    // Face down: only the card at FirstCardOnDeck is named as the stock with its count, for
    // example "Stock, 12 cards"; every other one is "Face-down card".
    if (!shown->ShowCard()) {
        // A face-down card never gives its face away.
        if (known && known->id == known->state->FirstCardOnDeck)
            return CardTexts::Stock(StockCount(*known->state));
        return CardTexts::FaceDown();
    }
    const QString face = CardTexts::CardName(shown->Card(), shown->Suit());
    // A face-up card in the waste is prefixed, for example "Waste, Seven of hearts"; anywhere
    // else, or unregistered, it is its bare face.
    if (known && CardSituation(*known->state, known->id).Place == TCardPlace::Waste)
        return CardTexts::Waste(face);
    return face;
}

QString TAccessibleCard::description() const
{
    const std::optional<TFacts> known = facts();
    // Unregistered, waste and off-table cards have no description.
    if (!known)
        return {};
    const TCardSituation situation = CardSituation(*known->state, known->id);
    const bool pressable = known->state->Actions[known->id] != TCardActions::Inactive;
    switch (situation.Place) {
    case TCardPlace::Board:
        // Covered is checked before the action, so a covered card says "Covered" whatever its
        // action is.
        if (situation.Covered)
            return CardTexts::Covered();
        return pressable ? CardTexts::Playable() : CardTexts::NotPlayable();
    case TCardPlace::Stock:
        if (situation.Covered)
            return CardTexts::Covered();
        return pressable ? CardTexts::Drawable() : CardTexts::NotDrawable();
    case TCardPlace::Waste:
    case TCardPlace::OffTable:
        break;
    }
    return {};
}

bool TAccessibleCard::canBePressed() const
{
    const std::optional<TFacts> known = facts();
    return known && known->state->Actions[known->id] != TCardActions::Inactive;
}

QString TAccessibleCard::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return name();
    case QAccessible::Description:
        return description();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State TAccessibleCard::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Only a card with an action takes focus, so the reader skips the others; an unregistered card
    // is never focusable.
    state.focusable = canBePressed();
    // Adds covered to the base state's disabled flag rather than replacing it.
    if (const std::optional<TFacts> known = facts())
        state.disabled = state.disabled || CardSituation(*known->state, known->id).Covered;
    // The hover highlight, and the card a hint points at.
    state.selected = card()->SelectedCard();
    return state;
}

QStringList TAccessibleCard::actionNames() const
{
    return canBePressed() ? QStringList{pressAction()} : QStringList{};
}

void TAccessibleCard::doAction(const QString &actionName)
{
    // Checked again at request time, since the state may have changed after actionNames was read.
    if (actionName != pressAction() || !canBePressed())
        return;
    // A move flies the card and may end the game with a question: it runs from the event loop,
    // not inside the request of the assistive technology, which would wait for it meanwhile.
    QTimer::singleShot(0, card(), [pressed = QPointer<TCard>(card())] {
        // The same signal a mouse press emits, so the game treats it as a click.
        if (pressed)
            emit pressed->mousePressed(pressed);
    });
}

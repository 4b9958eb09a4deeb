// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/cardregister.h"

#include "cards/card.h"

#include <algorithm>

// Copies the pointer array but holds the game by reference: the game must outlive the register.
TCardRegister::TCardRegister(const std::array<TCard *, CardCount> &cards, const TGame &game, QObject *parent)
    : QObject(parent), FCards(cards), FGame(game)
{
    setObjectName(QStringLiteral("AccessibleCards"));
}

const TCardRegister *TCardRegister::of(const TCard *card)
{
    const QObject *table = card ? card->parent() : nullptr;
    // Looks only among the direct children of the card's parent, where RegisterAccessibleCards
    // puts it; no parent gives nothing.
    return table ? table->findChild<TCardRegister *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::optional<CardId> TCardRegister::idOf(const TCard *card) const
{
    // Linear search; the position is the id, so cards[5] gives CardId 5.
    const auto at = std::find(FCards.begin(), FCards.end(), card);
    if (at == FCards.end())
        return std::nullopt;
    return CardId(at - FCards.begin());
}

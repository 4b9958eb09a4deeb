// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cardcode.h"

#include "base/error.h"

QString CardCode(CardId card)
{
    if (card < 0 || card >= CardCount)
        throw MorvaneError(QStringLiteral("Not a card: %1").arg(card));
    // Both tables are indexed by enum ordinal.
    static const char ranks[] = "A23456789TJQK";
    static const char suits[] = "CDHS";
    // Card 1 has value ordinal 2 and suit ordinal 2, giving "3H".
    return QString(QLatin1Char(ranks[int(cardValue(card))])) + QLatin1Char(suits[int(cardSuit(card))]);
}

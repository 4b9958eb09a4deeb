// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/statistics.h"

// Each part appears only when its option is on, both off giving an empty string; both on give
// "Cards on board: 35    Cards left on deck: 16".
QString StatisticsText(bool showCardsOnBoard, bool showCardsLeftOnDeck, int cardsOnBoard,
                       int cardsLeftOnDeck)
{
    QString text;
    if (showCardsOnBoard)
        text = QStringLiteral("Cards on board: %1").arg(cardsOnBoard);
    if (!showCardsLeftOnDeck)
        return text;
    if (showCardsOnBoard)
        text += QStringLiteral("    ");
    return text + QStringLiteral("Cards left on deck: %1").arg(cardsLeftOnDeck);
}

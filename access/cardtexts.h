// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

#include <QString>

// What the table says about its cards to assistive technology, in the configured language
// (section Cards of the language file). A language file that cannot be read leaves the
// program's own English: the texts are asked for at any moment, where no error box can show.
namespace CardTexts {

QString CardName(TCardValue value, TCardSuit suit); // "Seven of hearts"
QString FaceDown();                                 // a face-down card away from the stock top
QString Stock(int cardCount);                       // "Stock, 12 cards"
QString Waste(const QString &cardName);             // "Waste, Seven of hearts"

// What a card can do, or why it cannot.
QString Playable();
QString NotPlayable();
QString Covered();
QString Drawable();
QString NotDrawable();

} // namespace CardTexts

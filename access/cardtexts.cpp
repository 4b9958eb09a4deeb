// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/cardtexts.h"

#include "dialogs/dlg.h"
#include "base/error.h"

#include <array>

namespace {

// Reads the key from section Cards with the English as default. A MorvaneError, such as an
// unreadable language file, gives the English instead, since callers answer assistive technology
// and cannot show an error.
QString text(const char *key, const QString &designed)
{
    try {
        return LanguageText(QStringLiteral("Cards"), QString::fromLatin1(key), designed);
    } catch (const MorvaneError &) {
        return designed;
    }
}

// key names the entry in the language file; designed is the English used when it is absent or
// unreadable.
struct TNamedText {
    const char *key;
    const char *designed;
};

// Indexed by TCardValue and TCardSuit.
constexpr std::array<TNamedText, 13> Ranks{{{"Ace", "Ace"},
                                            {"Two", "Two"},
                                            {"Three", "Three"},
                                            {"Four", "Four"},
                                            {"Five", "Five"},
                                            {"Six", "Six"},
                                            {"Seven", "Seven"},
                                            {"Eight", "Eight"},
                                            {"Nine", "Nine"},
                                            {"Ten", "Ten"},
                                            {"Jack", "Jack"},
                                            {"Queen", "Queen"},
                                            {"King", "King"}}};
// Suit names are lowercase because they follow "of" in the card pattern; the keys stay
// capitalised.
constexpr std::array<TNamedText, 4> Suits{{{"Clubs", "clubs"},
                                           {"Diamonds", "diamonds"},
                                           {"Hearts", "hearts"},
                                           {"Spades", "spades"}}};

// Each rank or suit is translated on its own before it is placed in the pattern.
QString named(const TNamedText &entry) { return text(entry.key, QString::fromLatin1(entry.designed)); }

} // namespace

namespace CardTexts {

// For example Seven and Hearts give "%1 of %2" with "Seven" and "hearts": "Seven of hearts". at()
// throws std::out_of_range for a value past either table, and text does not catch it.
QString CardName(TCardValue value, TCardSuit suit)
{
    // The pattern places rank and suit, so that each language keeps its own order.
    return text("CardName", QStringLiteral("%1 of %2"))
        .arg(named(Ranks.at(std::size_t(value))), named(Suits.at(std::size_t(suit))));
}

QString FaceDown() { return text("FaceDown", QStringLiteral("Face-down card")); }

QString Stock(int cardCount)
{
    // One card has its own key so a language can word the singular; 0 and 12 both take the plural
    // pattern, for example "Stock, 12 cards".
    if (cardCount == 1)
        return text("StockOneCard", QStringLiteral("Stock, 1 card"));
    return text("Stock", QStringLiteral("Stock, %1 cards")).arg(cardCount);
}

// The card's name is placed by the pattern, so a language can put it before or after the word for
// the waste.
QString Waste(const QString &cardName) { return text("Waste", QStringLiteral("Waste, %1")).arg(cardName); }

QString Playable() { return text("Playable", QStringLiteral("Playable")); }
QString NotPlayable() { return text("NotPlayable", QStringLiteral("Not playable now")); }
QString Covered() { return text("Covered", QStringLiteral("Covered")); }
QString Drawable() { return text("Drawable", QStringLiteral("Draws its top card onto the waste")); }
// The description of a stock top that has no action.
QString NotDrawable() { return text("NotDrawable", QStringLiteral("Closed while a column card can be played")); }

} // namespace CardTexts

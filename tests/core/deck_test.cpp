// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/error.h"
#include "core/cardcode.h"
#include "core/deck.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <optional>
#include <set>

namespace {

// Searches every id for the one with this value and suit, so the tests name cards by rank and suit
// instead of by raw id; it returns NoCard when nothing matches, which makes a comparison fail
// rather than index out of range.
CardId cardOf(TCardValue value, TCardSuit suit)
{
    for (CardId id = 0; id < CardCount; ++id)
        if (cardValue(id) == value && cardSuit(id) == suit)
            return id;
    return NoCard;
}

} // namespace

TEST(Deck, CreationOrderNamesEachSuitAndValueOnce)
{
    std::set<std::pair<int, int>> seen;
    // Each id adds its (value, suit) pair to a set, so a size of 52 shows that no two ids share a
    // pair and every one of the 52 combinations is present.
    for (CardId id = 0; id < CardCount; ++id)
        seen.insert({int(cardValue(id)), int(cardSuit(id))});
    EXPECT_EQ(seen.size(), 52u);

    // The deck is indexed from 1 to CardCount and slot 0 is unused. These five positions pin down
    // the creation order that numbered deals and the golden deals start from.
    const TCardDeck deck = creationOrderDeck();
    EXPECT_EQ(deck[1], cardOf(TCardValue::Two, TCardSuit::Diamonds));
    EXPECT_EQ(deck[4], cardOf(TCardValue::Five, TCardSuit::Clubs));
    EXPECT_EQ(deck[12], cardOf(TCardValue::King, TCardSuit::Clubs));
    EXPECT_EQ(deck[13], cardOf(TCardValue::Ace, TCardSuit::Diamonds));
    EXPECT_EQ(deck[52], cardOf(TCardValue::Ace, TCardSuit::Clubs));
}

TEST(Deck, GeneratorFromZeroDrawsTheKnownPartners)
{
    // The generator's sequence is fixed by its seed, so these exact draws fail as soon as the
    // generator's arithmetic changes. Adding 1 turns each draw into a partner position in the
    // range 1 to 51.
    TRandom random(0);
    const int expected[] = {1, 2, 44, 11, 14, 35, 17, 9};
    for (int r : expected)
        EXPECT_EQ(1 + random.Random(51), r);
}

TEST(Deck, ShuffleFromCreationOrderWithSeedZero)
{
    TCardDeck deck = creationOrderDeck();
    ShuffleDeck(deck, 0);
    // Sample positions after one shuffle of creation order with seed 0; the sort below checks the
    // rest of the deck.
    EXPECT_EQ(deck[1], cardOf(TCardValue::Three, TCardSuit::Clubs));
    EXPECT_EQ(deck[2], cardOf(TCardValue::King, TCardSuit::Spades));
    EXPECT_EQ(deck[3], cardOf(TCardValue::Jack, TCardSuit::Clubs));
    EXPECT_EQ(deck[36], cardOf(TCardValue::Queen, TCardSuit::Clubs));
    EXPECT_EQ(deck[52], cardOf(TCardValue::Seven, TCardSuit::Clubs));

    // Copying positions 1 to 52 and sorting them must give exactly 0 to 51. That proves the
    // shuffle only rearranges cards and never drops or duplicates one.
    std::vector<CardId> cards(deck.begin() + 1, deck.end());
    std::sort(cards.begin(), cards.end());
    for (int i = 0; i < CardCount; ++i)
        EXPECT_EQ(cards[i], i);
}

// Whole deals from creation order, one shuffle each. The first partners drawn are 41, 25, 44
// for 0x12345678 and 50, 11, 27 for 0xFFFFFFFF; with 0xFFFFFFFF the state after the first
// step is 2^32 - 134775812, and 51 times that over 2^32 is 49.4, hence 50.
TEST(Deck, GoldenDeals)
{
    struct Case {
        std::uint32_t seed;
        std::vector<int> firstPartners;
        const char *deal;
    };
    // Each deal is compared as one string of 52 space-separated rank-and-suit codes, so a failure
    // shows the whole order at once.
    const Case cases[] = {
        {0x12345678u, {41, 25, 44},
         "AS 6S 2H 3C 4D AC QC KS 2D 6C 5H JS 8D TC KH 9D 8C 5S 6D 2C 3S 4S QS 4C KC KD "
         "JC 3D TS 5C 7C QD AH 9C 7S 6H QH 5D 7H 9H 4H JH 2S TH 8S 9S AD 3H TD 7D JD 8H"},
        {0xFFFFFFFFu, {50, 11, 27},
         "5C 4H 5H JS 4S 7D AD 3H AH QH TD 2S 3C 6S TC 9D 6C 8H 8C 5S KC 4D JD 6D 9S 9H "
         "9C 3D 7C 5D 4C JH QC 2H QD AC 3S TS QS AS 2D 8S KS 8D 7S 2C 6H TH JC 7H KD KH"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seed);
        // A fresh generator with the same seed, so firstPartners are the first three draws that
        // ShuffleDeck would make.
        TRandom random(c.seed);
        for (int r : c.firstPartners)
            EXPECT_EQ(1 + random.Random(51), r);

        TCardDeck deck = creationOrderDeck();
        ShuffleDeck(deck, c.seed);
        QStringList codes;
        for (int i = 1; i <= CardCount; ++i)
            codes << CardCode(deck[i]);
        EXPECT_EQ(codes.join(QLatin1Char(' ')).toStdString(), c.deal);
    }
}

TEST(Deck, ShuffleDependsOnTheSeedAndTheOrderItStartsFrom)
{
    TCardDeck once = creationOrderDeck();
    ShuffleDeck(once, 7);
    TCardDeck again = creationOrderDeck();
    ShuffleDeck(again, 7);
    // Two shuffles with the same seed from the same order must be equal, so the shuffle has no
    // hidden state between calls.
    EXPECT_EQ(once, again);

    // The same seed applies the same exchanges to any order: shuffling a relabelled deck
    // gives the relabelled result.
    TCardDeck reversed{};
    // Position 1 holds 51 and position 52 holds 0. The check below maps each id x in once to 51 -
    // x. That holds only because this deck is creation order with the same relabelling, so the
    // shuffle must move positions without looking at the ids.
    for (int i = 1; i <= CardCount; ++i)
        reversed[i] = CardCount - i;
    TCardDeck shuffledReversed = reversed;
    ShuffleDeck(shuffledReversed, 7);
    for (int i = 1; i <= CardCount; ++i)
        EXPECT_EQ(shuffledReversed[i], CardCount - 1 - once[i]);
}

TEST(Deck, ParseSeedTakesDecimalAndHexUpTo32Bits)
{
    const struct {
        const char *text;
        std::optional<std::uint32_t> seed;
    } cases[] = {
        {"0", 0u}, {"728", 728u}, {"0x0", 0u}, {"0X1f", 31u}, {"4294967295", 0xFFFFFFFFu}, {"0xFFFFFFFF", 0xFFFFFFFFu},
        {"007", 7u}, {"", std::nullopt}, {"0x", std::nullopt}, {"12x", std::nullopt}, {"0x1G", std::nullopt},
        {"1f", std::nullopt}, {"-1", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt},
        {"4294967296", std::nullopt}, {"0x100000000", std::nullopt}, {"99999999999999999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseSeed(QString::fromLatin1(c.text)), c.seed) << '"' << c.text << '"';
}

TEST(CardCode, WritesRankThenSuit)
{
    EXPECT_EQ(CardCode(cardOf(TCardValue::Three, TCardSuit::Clubs)), QStringLiteral("3C"));
    EXPECT_EQ(CardCode(cardOf(TCardValue::Ten, TCardSuit::Diamonds)), QStringLiteral("TD"));
    EXPECT_EQ(CardCode(cardOf(TCardValue::Ace, TCardSuit::Hearts)), QStringLiteral("AH"));
    EXPECT_EQ(CardCode(cardOf(TCardValue::King, TCardSuit::Spades)), QStringLiteral("KS"));
    // NoCard and CardCount, one past the last id, are both outside 0 to CardCount - 1 and must
    // throw rather than produce a code.
    EXPECT_THROW(CardCode(NoCard), MorvaneError);
    EXPECT_THROW(CardCode(CardCount), MorvaneError);
}

#include "core/deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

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
    for (CardId id = 0; id < CardCount; ++id)
        seen.insert({int(cardValue(id)), int(cardSuit(id))});
    EXPECT_EQ(seen.size(), 52u);

    const TCardDeck deck = creationOrderDeck();
    EXPECT_EQ(deck[1], cardOf(TCardValue::Two, TCardSuit::Diamonds));
    EXPECT_EQ(deck[4], cardOf(TCardValue::Five, TCardSuit::Clubs));
    EXPECT_EQ(deck[12], cardOf(TCardValue::King, TCardSuit::Clubs));
    EXPECT_EQ(deck[13], cardOf(TCardValue::Ace, TCardSuit::Diamonds));
    EXPECT_EQ(deck[52], cardOf(TCardValue::Ace, TCardSuit::Clubs));
}

TEST(Deck, GeneratorFromZeroDrawsTheKnownPartners)
{
    TRandom random(0);
    const int expected[] = {1, 2, 44, 11, 14, 35, 17, 9};
    for (int r : expected)
        EXPECT_EQ(1 + random.Random(51), r);
}

TEST(Deck, ShuffleFromCreationOrderWithSeedZero)
{
    TCardDeck deck = creationOrderDeck();
    ShuffleDeck(deck, 0);
    EXPECT_EQ(deck[1], cardOf(TCardValue::Three, TCardSuit::Clubs));
    EXPECT_EQ(deck[2], cardOf(TCardValue::King, TCardSuit::Spades));
    EXPECT_EQ(deck[3], cardOf(TCardValue::Jack, TCardSuit::Clubs));
    EXPECT_EQ(deck[36], cardOf(TCardValue::Queen, TCardSuit::Clubs));
    EXPECT_EQ(deck[52], cardOf(TCardValue::Seven, TCardSuit::Clubs));

    std::vector<CardId> cards(deck.begin() + 1, deck.end());
    std::sort(cards.begin(), cards.end());
    for (int i = 0; i < CardCount; ++i)
        EXPECT_EQ(cards[i], i);
}

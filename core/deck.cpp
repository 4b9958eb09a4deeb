#include "core/deck.h"

#include <ctime>
#include <utility>

TCardDeck creationOrderDeck()
{
    TCardDeck deck{};
    deck[0] = NoCard;
    for (int i = 1; i <= CardCount; ++i)
        deck[i] = i - 1;
    return deck;
}

std::int32_t TRandom::Random(std::int32_t n)
{
    FState = FState * 134775813u + 1u;
    return static_cast<std::int32_t>((std::uint64_t{FState} * static_cast<std::uint32_t>(n)) >> 32);
}

void ShuffleDeck(TCardDeck &deck, std::uint32_t seed)
{
    TRandom random(seed);
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 1; i <= CardCount; ++i)
            std::swap(deck[i], deck[1 + random.Random(51)]);
}

std::uint32_t ClockSeed()
{
    timespec ts{};
    if (clock_gettime(CLOCK_MONOTONIC, &ts) == 0)
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u
                                          + static_cast<std::uint64_t>(ts.tv_nsec));
    return static_cast<std::uint32_t>(std::clock() * 1000 / CLOCKS_PER_SEC);
}
